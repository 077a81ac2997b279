#include "nubo/core/wrappers/Attachment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/async/AsyncExecutor.h"

namespace nubo::core::wrappers {

Attachment::Attachment(doz::files::FileHandle file) : mFile(std::move(file)), mPath(mFile.path()) {}

Attachment::Attachment(const std::string& path, std::vector<uint8_t> data)
    : mFile(path), mPath(path), mData(std::move(data)) {}

const std::optional<std::vector<uint8_t>>& Attachment::getData() {
    if (!mData) {
        try {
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
    Contents contents;
    // Opened without waiting, so a pipe with no writer cannot hold the reader; only a regular
    // file is read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return contents;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return contents;
    }
    std::vector<uint8_t> data;
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0) {
            ::close(descriptor);
            return contents;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
        // The size is checked again here: the file may have grown since it was chosen.
        if (static_cast<int64_t>(data.size()) > maxBytes) {
            ::close(descriptor);
            contents.outcome = Contents::Outcome::TooLarge;
            return contents;
        }
    }
    ::close(descriptor);
    contents.outcome = Contents::Outcome::Read;
    contents.data = std::move(data);
    return contents;
}

void Attachment::readFileAsync(std::string path, int64_t maxBytes, std::function<void(Contents)> done,
                               std::function<void(Contents&)> work) {
    // One reader for the process: attachments are read one after the other, never on the
    // render thread.
    static doz::utils::async::AsyncExecutor reader(1, "attachments");
    reader.submit([path = std::move(path), maxBytes, done = std::move(done), work = std::move(work)]() mutable {
        auto contents = std::make_shared<Contents>(readFile(path, maxBytes));
        if (work) work(*contents);
        if (doz::Doz::app == nullptr) return;
        doz::Doz::app->postRunnable([contents, done = std::move(done)] { done(std::move(*contents)); });
    });
}

std::string Attachment::getType() const {
    std::string type = mFile.extension();
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type;
}

}  // namespace nubo::core::wrappers
