#pragma once

// Stream copies through one buffer per call, and closing without failures. None of the copies
// closes the streams it is given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"

namespace doz::io {
class Buffer;
}

namespace doz::utils {

class StreamUtils {
public:
    StreamUtils() = delete;

    static constexpr int32_t DEFAULT_BUFFER_SIZE = 4096;
    static inline const std::vector<uint8_t> EMPTY_BYTES{};

    /// Collects bytes in memory; when a write does not fit, the buffer grows to twice the bytes
    /// then needed. Not thread-safe.
    class OptimizedByteArrayOutputStream : public io::OutputStream {
    public:
        explicit OptimizedByteArrayOutputStream(int32_t initialCapacity);

        using io::OutputStream::write;
        void write(int32_t byte) override;
        void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;

        /// A copy of the bytes written.
        std::vector<uint8_t> toByteArray() const;
        /// The bytes written, handing over the buffer itself when it is exactly full (no copy);
        /// the stream is empty afterwards.
        std::vector<uint8_t> releaseByteArray();
        /// The whole buffer, of which the first `size()` bytes were written.
        const std::vector<uint8_t>& getBuffer() const { return buffer; }
        int32_t size() const { return static_cast<int32_t>(count); }

    private:
        void ensureRoom(size_t extra);

        std::vector<uint8_t> buffer;
        size_t count = 0;
    };

    static void copyStream(io::InputStream& input, io::OutputStream& output);
    static void copyStream(io::InputStream& input, io::OutputStream& output, int32_t bufferSize);
    /// Reads into `buffer` until the end, writing each read's bytes.
    static void copyStream(io::InputStream& input, io::OutputStream& output, std::span<uint8_t> buffer);

    // Copies into a native buffer from its position, setting its limit to the end of the bytes
    // copied and leaving its position where it was; the number of bytes copied.
    static int32_t copyStream(io::InputStream& input, io::Buffer& destination);
    static int32_t copyStream(io::InputStream& input, io::Buffer& destination, int32_t bufferSize);
    static int32_t copyStream(io::InputStream& input, io::Buffer& destination, std::span<uint8_t> buffer);

    /// Every byte left, sized first by the stream's available count.
    static std::vector<uint8_t> copyStreamToByteArray(io::InputStream& input);
    static std::vector<uint8_t> copyStreamToByteArray(io::InputStream& input, int32_t estimatedSize);

    /// Every byte left, decoded from `charset` into UTF-8.
    static std::string copyStreamToString(io::InputStream& input);
    static std::string copyStreamToString(io::InputStream& input, int32_t estimatedSize,
                                          const std::string& charset = "UTF-8");

    /// Closes the stream (reader, writer...) unless it is null, swallowing any failure.
    template <typename Closeable>
    static void closeQuietly(Closeable* closeable) noexcept {
        if (closeable == nullptr) return;
        try {
            closeable->close();
        } catch (...) {
        }
    }
};

}  // namespace doz::utils
