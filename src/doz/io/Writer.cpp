#include "doz/io/Writer.h"

#include "doz/io/Charsets.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

// Converts UTF-8 to the named charset; a character split between two writes stays in the
// converter until the rest arrives.
struct OutputStreamWriter::Encoder {
    detail::Transcoder transcoder;
    std::string bytes;  // reused output of each conversion
    explicit Encoder(const std::string& charset) : transcoder("UTF-8", charset) {}
};

OutputStreamWriter::OutputStreamWriter(std::unique_ptr<OutputStream> out, const std::string& charset)
    : out_(std::move(out)) {
    if (!out_) throw utils::NullPointerException("out cannot be null.");
    if (!detail::isUtf8(charset)) encoder_ = std::make_unique<Encoder>(charset);
}

OutputStreamWriter::~OutputStreamWriter() = default;

void OutputStreamWriter::write(std::string_view text) {
    if (closed_) throw IOException("Stream closed");
    auto input = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!encoder_) {
        out_->write(input);
        return;
    }
    encoder_->bytes.clear();
    encoder_->transcoder.convert(input, encoder_->bytes, false);
    const std::string& bytes = encoder_->bytes;
    out_->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void OutputStreamWriter::flush() {
    if (closed_) throw IOException("Stream closed");
    out_->flush();
}

void OutputStreamWriter::close() {
    if (closed_) return;
    closed_ = true;
    if (encoder_) {
        // End the text: a dangling partial character becomes the charset's substitute.
        encoder_->bytes.clear();
        encoder_->transcoder.convert({}, encoder_->bytes, true);
        const std::string& bytes = encoder_->bytes;
        if (!bytes.empty()) {
            out_->write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        }
    }
    out_->close();
}

}  // namespace doz::io
