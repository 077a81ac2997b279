#include "doz/io/Writer.h"

#include "doz/io/Charsets.h"
#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

// Converts UTF-8 to the named charset; a character split between two writes stays in the
// converter until the rest arrives.
struct OutputStreamWriter::Encoder {
    detail::Transcoder transcoder;
    std::string bytes;  // reused output of each conversion
    explicit Encoder(const std::string& charset) : transcoder("UTF-8", charset) {}
};

OutputStreamWriter::OutputStreamWriter(std::unique_ptr<OutputStream> out, const std::string& charset)
    : out(std::move(out)) {
    if (!this->out) utils::throwNullPointerException("out cannot be null.");
    if (!detail::isUtf8(charset)) encoder = std::make_unique<Encoder>(charset);
}

OutputStreamWriter::~OutputStreamWriter() = default;

void OutputStreamWriter::write(std::string_view text) {
    if (closed) throw IOException("Stream closed");
    auto input = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!encoder) {
        out->write(input);
        return;
    }
    encoder->bytes.clear();
    encoder->transcoder.convert(input, encoder->bytes, false);
    const std::string& bytes = encoder->bytes;
    out->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void OutputStreamWriter::flush() {
    if (closed) throw IOException("Stream closed");
    out->flush();
}

void OutputStreamWriter::close() {
    if (closed) return;
    closed = true;
    if (encoder) {
        // End the text: a dangling partial character becomes the charset's substitute.
        encoder->bytes.clear();
        encoder->transcoder.convert({}, encoder->bytes, true);
        const std::string& bytes = encoder->bytes;
        if (!bytes.empty()) {
            out->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        }
    }
    out->close();
}

}  // namespace doz::io
