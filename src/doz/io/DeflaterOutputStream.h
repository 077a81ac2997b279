#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "doz/io/OutputStream.h"
#include "doz/io/ZlibFraming.h"

struct z_stream_s;

namespace doz::io {

/// Compresses what is written into zlib or gzip data on another stream, which it owns. The data
/// is complete only after finish() or close(); destroying the stream without either abandons the
/// compressed tail. Writes reuse one output buffer made at construction.
class DeflaterOutputStream : public OutputStream {
public:
    static constexpr int32_t DEFAULT_BUFFER_SIZE = 8192;

    /// `level` is -1 (zlib's default) or 0..9; anything else is IllegalArgumentException
    /// "invalid compression level: <n>".
    explicit DeflaterOutputStream(std::unique_ptr<OutputStream> out, int32_t level = -1,
                                  ZlibFraming framing = ZlibFraming::ZLIB, int32_t bufferSize = DEFAULT_BUFFER_SIZE);
    ~DeflaterOutputStream() override;
    DeflaterOutputStream(const DeflaterOutputStream&) = delete;
    DeflaterOutputStream& operator=(const DeflaterOutputStream&) = delete;

    using OutputStream::write;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    /// Ends the compressed data, writing its tail to the target without closing it; idempotent.
    /// Writing afterwards is an IOException.
    void finish();
    /// Flushes the target; bytes still held by the compressor leave only with finish().
    void flush() override;
    /// Finishes, then closes the target; idempotent. A failure of either is reported, and the
    /// target is closed in every case.
    void close() override;

private:
    void checkOpen() const;
    /// One compressor call; hands what it produced to the target.
    int pump(int flush);

    std::unique_ptr<OutputStream> out;
    std::unique_ptr<z_stream_s> stream;
    std::vector<uint8_t> output;
    const char* name;
    bool finished = false;
    bool closed = false;
};

}  // namespace doz::io
