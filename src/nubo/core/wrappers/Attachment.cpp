#include "nubo/core/wrappers/Attachment.h"

#include <algorithm>
#include <cctype>

namespace nubo::core::wrappers {

Attachment::Attachment(doz::files::FileHandle file) : mFile(std::move(file)), mPath(mFile.path()) {}

Attachment::Attachment(const std::string& path, std::vector<uint8_t> data)
    : mFile(path), mPath(path), mData(std::move(data)) {}

const std::optional<std::vector<uint8_t>>& Attachment::getData() {
    if (!mData && mFile.exists()) {
        try {
            mData = mFile.readBytes();
        } catch (const std::exception&) {
            // Unreadable: no data, asked again next time.
        }
    }
    return mData;
}

std::string Attachment::getType() const {
    std::string type = mFile.extension();
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type;
}

}  // namespace nubo::core::wrappers
