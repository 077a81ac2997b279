#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "doz/io/Reader.h"

namespace doz::io {

/// Buffers another reader (owned) and reads it line by line. A line ends at "\n", "\r" or
/// "\r\n"; the terminator is not part of the line. The position can be marked and returned to,
/// as long as no more than the mark's read-ahead limit was read since. Not thread-safe.
class BufferedReader : public Reader {
public:
    explicit BufferedReader(std::unique_ptr<Reader> in, int32_t bufferSize = 8192);

    using Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override;
    /// The next line, or nullopt at the end of the text.
    std::optional<std::string> readLine();

    bool markSupported() const { return true; }
    /// Remembers the position; reset() may return to it while at most `readAheadLimit` units
    /// were read since. A negative limit fails with IllegalArgumentException.
    void mark(int32_t readAheadLimit);
    /// Returns to the mark; IOException "Stream not marked" without one, "Mark invalid" when
    /// more than the limit was read since.
    void reset();
    /// Closes the reader underneath; idempotent.
    void close() override;

private:
    /// Makes more text available after pos_; false at the end.
    bool fill();
    /// Skips the "\n" of a "\r\n" split over two reads.
    void skipPendingLineFeed();
    void checkOpen() const;

    std::unique_ptr<Reader> in_;
    std::string buffer_;
    size_t pos_ = 0;
    size_t chunk_;
    std::optional<size_t> mark_;
    size_t markLimit_ = 0;
    bool markSkipLF_ = false;
    bool markInvalid_ = false;  // a mark was set and then read past
    bool skipLF_ = false;  // the last line ended with "\r": a following "\n" belongs to it
    bool ended_ = false;
    bool closed_ = false;
};

}  // namespace doz::io
