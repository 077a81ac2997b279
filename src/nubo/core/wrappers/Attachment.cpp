/*
 * Serves a chosen file's bytes, either handed in at construction or read on demand. getData()
 * reads on the calling thread and keeps the result in mData, while readFileAsync() runs the same
 * readFile() on one shared worker and posts the outcome back through the application, without
 * touching an Attachment object.
 */
#include "nubo/core/wrappers/Attachment.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/async/AsyncExecutor.h"

namespace nubo::core::wrappers {

// mPath is taken from mFile, since the parameter has already been moved from; this relies on mFile
// being declared before mPath.
Attachment::Attachment(doz::files::FileHandle file) : mFile(std::move(file)), mPath(mFile.path()) {}

Attachment::Attachment(const std::string& path, std::vector<uint8_t> data)
    : mFile(path), mPath(path), mData(std::move(data)) {}

const std::optional<std::vector<uint8_t>>& Attachment::getData() {
    if (!mData) {
        try {
            // One below the largest value, so in effect there is no size limit here.
            Contents contents = readFile(mFile.file(), std::numeric_limits<int64_t>::max() - 1);
            // Unreadable: no data, asked again next time.
            if (contents.outcome == Contents::Outcome::Read) mData = std::move(contents.data);
        } catch (const std::exception&) {
            // A path the handle refuses: no data.
        }
    }
    return mData;
}

Attachment::Contents Attachment::readFile(const std::string& path, int64_t maxBytes) {
    doz::io::RegularFileContents read = doz::io::readRegularFile(path, maxBytes);
    Contents contents;
    switch (read.outcome) {
        case doz::io::RegularFileContents::Outcome::Read:
            contents.outcome = Contents::Outcome::Read;
            contents.data = std::move(read.data);
            break;
        case doz::io::RegularFileContents::Outcome::TooLarge: contents.outcome = Contents::Outcome::TooLarge; break;
        // Callers get one outcome for both cases: a missing file is reported as Unreadable.
        case doz::io::RegularFileContents::Outcome::Missing:
        case doz::io::RegularFileContents::Outcome::Unreadable: contents.outcome = Contents::Outcome::Unreadable; break;
    }
    return contents;
}

void Attachment::readFileAsync(std::string path, int64_t maxBytes, std::function<void(Contents)> done,
                               std::function<void(Contents&)> work) {
    // One reader for the process: attachments are read one after the other, never on the
    // render thread.
    static doz::utils::async::AsyncExecutor reader(1, "attachments");
    reader.submit([path = std::move(path), maxBytes, done = std::move(done), work = std::move(work)]() mutable {
        // Shared, so that the posted lambda stays copyable and its const call operator can still
        // move the contents out.
        auto contents = std::make_shared<Contents>(readFile(path, maxBytes));
        if (work) work(*contents);
        // Without an application there is no queue to post to, and `done` is not called.
        if (doz::Doz::app == nullptr) return;
        doz::Doz::app->postRunnable([contents, done = std::move(done)] { done(std::move(*contents)); });
    });
}

std::string Attachment::getType() const {
    std::string type = mFile.extension();
    // The unsigned char parameter matters: toupper is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type;
}

}  // namespace nubo::core::wrappers
