#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "doz/io/InputStream.h"
#include "doz/io/ZlibFraming.h"

struct z_stream_s;

namespace doz::io {

/// Reads the decompressed bytes of zlib or gzip data from another stream, which it owns and
/// closes with itself. Gzip data may hold several members one after another, read as one. Data
/// that ends before the compressed stream does, or damaged data, raises IOException; bytes after
/// the end of zlib data are ignored. Reads reuse one input buffer made at construction.
class InflaterInputStream : public InputStream {
public:
    static constexpr int32_t DEFAULT_BUFFER_SIZE = 8192;

    explicit InflaterInputStream(std::unique_ptr<InputStream> in, ZlibFraming framing = ZlibFraming::ZLIB,
                                 int32_t bufferSize = DEFAULT_BUFFER_SIZE);
    ~InflaterInputStream() override;
    InflaterInputStream(const InflaterInputStream&) = delete;
    InflaterInputStream& operator=(const InflaterInputStream&) = delete;

    using InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    /// Closes the source; idempotent.
    void close() override;

private:
    bool fill();

    std::unique_ptr<InputStream> in;
    std::unique_ptr<z_stream_s> stream;
    std::vector<uint8_t> input;
    ZlibFraming framing;
    bool memberEnded = false;  // a gzip member ended; another may follow
    bool ended = false;
    bool closed = false;
};

}  // namespace doz::io
