#include "doz/io/Reader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>

#include "doz/io/Charsets.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

int32_t Reader::read() {
    char unit = 0;
    int32_t n;
    while ((n = read(std::span<char>(&unit, 1), 0, 1)) == 0) {
    }
    return n < 0 ? -1 : static_cast<uint8_t>(unit);
}

std::string Reader::readAll() {
    std::string text;
    char chunk[8192];
    int32_t n;
    while ((n = read(std::span<char>(chunk), 0, static_cast<int32_t>(sizeof chunk))) >= 0) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

int32_t StringReader::read(std::span<char> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (count == 0) return 0;
    if (position_ >= text_.size()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), text_.size() - position_);
    std::memcpy(buffer.data() + offset, text_.data() + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
}

// Converts the named charset to UTF-8 through ICU's pivot; the converters keep any partial
// sequence between chunks, so a character split across reads decodes whole.
struct InputStreamReader::Decoder {
    detail::Transcoder transcoder;
    explicit Decoder(const std::string& charset) : transcoder(charset, "UTF-8") {}
};

InputStreamReader::InputStreamReader(std::unique_ptr<InputStream> in, const std::string& charset)
    : in_(std::move(in)) {
    if (!in_) throw utils::NullPointerException("in cannot be null.");
    if (!detail::isUtf8(charset)) decoder_ = std::make_unique<Decoder>(charset);
}

InputStreamReader::~InputStreamReader() = default;

bool InputStreamReader::decodeMore() {
    uint8_t bytes[4096];
    while (pending_.size() == pendingPosition_ && !ended_) {
        pending_.clear();
        pendingPosition_ = 0;
        const int32_t n = in_->read(std::span<uint8_t>(bytes));
        if (n < 0) {
            ended_ = true;
            decoder_->transcoder.convert({}, pending_, true);
        } else {
            decoder_->transcoder.convert({bytes, static_cast<size_t>(n)}, pending_, false);
        }
    }
    return pending_.size() > pendingPosition_;
}

int32_t InputStreamReader::read(std::span<char> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed_) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (!decoder_) {
        auto bytes = std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
        return in_->read(bytes, offset, count);
    }
    if (!decodeMore()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), pending_.size() - pendingPosition_);
    std::memcpy(buffer.data() + offset, pending_.data() + pendingPosition_, n);
    pendingPosition_ += n;
    return static_cast<int32_t>(n);
}

void InputStreamReader::close() {
    if (closed_) return;
    closed_ = true;
    in_->close();
}

}  // namespace doz::io
