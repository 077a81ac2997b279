#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"

namespace nubo::core::wrappers {

/// A file chosen for a support ticket; its contents are read once, at the first getData().
/// Render thread only, except readFile and readFileAsync.
class Attachment {
public:
    /// What reading a chosen file gave: its bytes, or why there are none.
    struct Contents {
        enum class Outcome { Read, TooLarge, Unreadable };
        Outcome outcome = Outcome::Unreadable;
        std::vector<uint8_t> data;
    };

    explicit Attachment(doz::files::FileHandle file);
    /// An absolute file at `path` whose contents are already known.
    Attachment(const std::string& path, std::vector<uint8_t> data);

    const std::string& getPath() const { return mPath; }
    /// Whether the contents are known without reading the file.
    bool hasData() const { return mData.has_value(); }
    /// The contents: the data given, or the file's bytes read at the first call and kept (by
    /// readFile, so nothing but a regular file is read); nullopt when there is neither.
    const std::optional<std::vector<uint8_t>>& getData();
    /// Reads the regular file at `path`, at most `maxBytes` of it (doz::io::readRegularFile).
    /// Anything else (a pipe, a device, a folder, a file that went away) is Unreadable and is
    /// never waited on; a file longer than `maxBytes` (also one that grew since it was chosen)
    /// is TooLarge.
    static Contents readFile(const std::string& path, int64_t maxBytes);
    /// readFile on a worker thread; `done` runs on the render thread with what it gave. `work`,
    /// when given, runs on the worker first and may change the contents (decode, convert).
    static void readFileAsync(std::string path, int64_t maxBytes, std::function<void(Contents)> done,
                              std::function<void(Contents&)> work = nullptr);
    std::string getName() const { return mFile.name(); }
    /// The file's extension in upper case.
    std::string getType() const;

private:
    doz::files::FileHandle mFile;
    std::string mPath;
    std::optional<std::vector<uint8_t>> mData;
};

}  // namespace nubo::core::wrappers
