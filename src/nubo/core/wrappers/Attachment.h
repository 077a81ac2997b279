#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"

namespace nubo::core::wrappers {

/// A file chosen for a support ticket; its contents are read once, at the first getData().
/// Render thread only.
class Attachment {
public:
    explicit Attachment(doz::files::FileHandle file);
    /// An absolute file at `path` whose contents are already known.
    Attachment(const std::string& path, std::vector<uint8_t> data);

    const std::string& getPath() const { return mPath; }
    /// The contents: the data given, or the file's bytes read at the first call and kept; nullopt
    /// when there is neither.
    const std::optional<std::vector<uint8_t>>& getData();
    std::string getName() const { return mFile.name(); }
    /// The file's extension in upper case.
    std::string getType() const;

private:
    doz::files::FileHandle mFile;
    std::string mPath;
    std::optional<std::vector<uint8_t>> mData;
};

}  // namespace nubo::core::wrappers
