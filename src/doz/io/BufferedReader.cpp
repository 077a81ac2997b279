/*
 * Serves text and lines from a string refilled in chunks from the underlying reader. Reads go
 * through fill(), which returns at once while unread text remains and otherwise drops consumed
 * text and appends a chunk. A line ending in "\r" is returned without looking further; a flag
 * makes the next read drop a "\n" that follows.
 */
#include "doz/io/BufferedReader.h"

#include <algorithm>
#include <cstring>

#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

BufferedReader::BufferedReader(std::unique_ptr<Reader> in, int32_t bufferSize) : in_(std::move(in)) {
    if (!in_) utils::throwNullPointerException("in cannot be null.");
    if (bufferSize <= 0) utils::throwIllegalArgumentException("Buffer size <= 0");
    chunk_ = static_cast<size_t>(bufferSize);
}

void BufferedReader::checkOpen() const {
    if (closed_) throw IOException("Stream closed");
}

bool BufferedReader::fill() {
    if (pos_ < buffer_.size()) return true;
    if (ended_) return false;
    // Keep the text from the mark on while the mark is within its limit; drop the rest.
    size_t keepFrom = pos_;
    // With a limit of 100, the mark at 50 and pos_ at 120, 70 units were read: text from 50 on
    // stays, the mark becomes 0 and pos_ 70.
    if (mark_ && pos_ - *mark_ <= markLimit_) {
        keepFrom = *mark_;
    } else if (mark_) {
        mark_.reset();
        markInvalid_ = true;
    }
    buffer_.erase(0, keepFrom);
    pos_ -= keepFrom;
    if (mark_) mark_ = *mark_ - keepFrom;
    const size_t old = buffer_.size();
    buffer_.resize(old + chunk_);
    int32_t n;
    // A result of 0 is neither text nor the end, so the read is repeated.
    while ((n = in_->read(std::span<char>(buffer_.data() + old, chunk_), 0, static_cast<int32_t>(chunk_))) == 0) {
    }
    if (n < 0) {
        // Takes back the unused room, so pos_ equals the size again and reset() can still return
        // to a valid mark after the end.
        buffer_.resize(old);
        ended_ = true;
        return false;
    }
    buffer_.resize(old + static_cast<size_t>(n));
    return true;
}

void BufferedReader::skipPendingLineFeed() {
    if (!skipLF_) return;
    if (fill() && buffer_[pos_] == '\n') pos_++;
    skipLF_ = false;
}

int32_t BufferedReader::read(std::span<char> buffer, int32_t offset, int32_t count) {
    checkOpen();
    checkRange(buffer.size(), offset, count);
    if (count == 0) return 0;
    skipPendingLineFeed();
    if (!fill()) return -1;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), buffer_.size() - pos_);
    std::memcpy(buffer.data() + offset, buffer_.data() + pos_, n);
    pos_ += n;
    return static_cast<int32_t>(n);
}

std::optional<std::string> BufferedReader::readLine() {
    checkOpen();
    skipPendingLineFeed();
    if (!fill()) return std::nullopt;
    std::string line;
    while (true) {
        const char* start = buffer_.data() + pos_;
        const size_t available = buffer_.size() - pos_;
        size_t i = 0;
        while (i < available && start[i] != '\n' && start[i] != '\r') i++;
        line.append(start, i);
        pos_ += i;
        if (i < available) {
            skipLF_ = start[i] == '\r';
            pos_++;
            return line;
        }
        // The text ended without a terminator. The line is not empty, since the first fill()
        // guaranteed at least one unit.
        if (!fill()) return line;
    }
}

void BufferedReader::mark(int32_t readAheadLimit) {
    checkOpen();
    if (readAheadLimit < 0) utils::throwIllegalArgumentException("Read-ahead limit < 0");
    mark_ = pos_;
    markInvalid_ = false;
    markLimit_ = static_cast<size_t>(readAheadLimit);
    // A mark set right after a "\r" must skip the same "\n" again after reset().
    markSkipLF_ = skipLF_;
}

void BufferedReader::reset() {
    checkOpen();
    if (!mark_) throw IOException(markInvalid_ ? "Mark invalid" : "Stream not marked");
    // fill() tests the limit only when it refills, so the mark can be overrun while its text is
    // still buffered.
    if (pos_ - *mark_ > markLimit_) {
        mark_.reset();
        markInvalid_ = true;
        throw IOException("Mark invalid");
    }
    pos_ = *mark_;
    skipLF_ = markSkipLF_;
}

void BufferedReader::close() {
    if (closed_) return;
    closed_ = true;
    buffer_.clear();
    in_->close();
}

}  // namespace doz::io
