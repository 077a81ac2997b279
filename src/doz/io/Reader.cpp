/*
 * Delivers text as UTF-8 units from an owned string or from a byte stream. For a charset other
 * than UTF-8, bytes go through the decoder into pending, and reads copy out of pending until it is
 * used up. UTF-8 has no decoder and reads straight from the inner stream.
 */
#include "doz/io/Reader.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>

#include "doz/io/Charsets.h"
#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"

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
    // Only a negative result ends the loop, so the reader is left at its end.
    while ((n = read(std::span<char>(chunk), 0, static_cast<int32_t>(sizeof chunk))) >= 0) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

int32_t StringReader::read(std::span<char> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (count == 0) return 0;
    if (position >= text.size()) return -1;
    // Counts units, not characters, so a read may stop inside a multi-byte character.
    const size_t n = std::min<size_t>(static_cast<size_t>(count), text.size() - position);
    std::memcpy(buffer.data() + offset, text.data() + position, n);
    position += n;
    return static_cast<int32_t>(n);
}

// Converts the named charset to UTF-8 through ICU's pivot; the converters keep any partial
// sequence between chunks, so a character split across reads decodes whole.
struct InputStreamReader::Decoder {
    detail::Transcoder transcoder;
    explicit Decoder(const std::string& charset) : transcoder(charset, "UTF-8") {}
};

InputStreamReader::InputStreamReader(std::unique_ptr<InputStream> in, const std::string& charset)
    : in(std::move(in)) {
    if (!this->in) utils::throwNullPointerException("in cannot be null.");
    if (!detail::isUtf8(charset)) decoder = std::make_unique<Decoder>(charset);
}

InputStreamReader::~InputStreamReader() = default;

// Refills pending once it is used up; false means the text is over. It loops because a chunk may
// decode to nothing, such as the first half of a UTF-16 unit, and that must not look like the end.
bool InputStreamReader::decodeMore() {
    uint8_t bytes[4096];
    while (pending.size() == pendingPosition && !ended) {
        pending.clear();
        pendingPosition = 0;
        const int32_t n = in->read(std::span<uint8_t>(bytes));
        if (n < 0) {
            ended = true;
            // The last call has no input but tells the converter to finish, which releases a
            // sequence it still holds. Setting ended keeps this to one time.
            decoder->transcoder.convert({}, pending, true);
        } else {
            decoder->transcoder.convert({bytes, static_cast<size_t>(n)}, pending, false);
        }
    }
    return pending.size() > pendingPosition;
}

int32_t InputStreamReader::read(std::span<char> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed) throw IOException("Stream closed");
    if (count == 0) return 0;
    if (!decoder) {
        // The caller's buffer is viewed as bytes, so UTF-8 lands in it without a copy.
        auto bytes = std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
        return in->read(bytes, offset, count);
    }
    if (!decodeMore()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), pending.size() - pendingPosition);
    std::memcpy(buffer.data() + offset, pending.data() + pendingPosition, n);
    // Advances an index instead of erasing the front; decodeMore clears the string when all of it
    // is handed out.
    pendingPosition += n;
    return static_cast<int32_t>(n);
}

void InputStreamReader::close() {
    if (closed) return;
    closed = true;
    in->close();
}

}  // namespace doz::io
