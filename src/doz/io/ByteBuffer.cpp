/*
 * Holds the checked moves of position, limit and mark, the throwing helpers of the inline
 * accessors, and the factories for byte buffers. The moves keep mark <= position <= limit <=
 * capacity, with -1 for no mark. They check before assigning, so a failed call changes nothing.
 */
#include "doz/io/ByteBuffer.h"

#include <cstdlib>
#include <new>

#include "doz/io/ReadOnlyBufferException.h"
#include "doz/utils/Exceptions.h"

namespace doz::io {

namespace {

std::string pair(const char* text, int32_t a, const char* relation, int32_t b) {
    return std::string(text) + ": (" + std::to_string(a) + relation + std::to_string(b) + ")";
}

}  // namespace

Buffer& Buffer::position(int32_t newPosition) {
    if (newPosition > limit_) throw utils::IllegalArgumentException(pair("newPosition > limit", newPosition, " > ", limit_));
    if (newPosition < 0) throw utils::IllegalArgumentException(pair("newPosition < 0", newPosition, " < ", 0));
    if (mark_ > newPosition) mark_ = -1;
    position_ = newPosition;
    return *this;
}

Buffer& Buffer::limit(int32_t newLimit) {
    if (newLimit > capacity_) throw utils::IllegalArgumentException(pair("newLimit > capacity", newLimit, " > ", capacity_));
    if (newLimit < 0) throw utils::IllegalArgumentException(pair("newLimit < 0", newLimit, " < ", 0));
    limit_ = newLimit;
    // With position 8 and mark 6, a new limit of 4 pulls the position to 4 and drops the mark.
    if (position_ > newLimit) position_ = newLimit;
    if (mark_ > newLimit) mark_ = -1;
    return *this;
}

Buffer& Buffer::reset() {
    if (mark_ < 0) throw utils::IllegalStateException("No mark set");
    position_ = mark_;
    return *this;
}

// The length reported is the limit, not the capacity. A four-byte read at index 6 with limit 8
// reports index 6, although that byte itself exists.
void Buffer::throwIndex(int32_t index) const {
    throw utils::IndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " +
                                           std::to_string(limit_));
}

void Buffer::throwReadOnly() { throw ReadOnlyBufferException(); }

ByteBuffer ByteBuffer::allocateDirect(int32_t capacity) {
    if (capacity < 0) throw utils::IllegalArgumentException(pair("capacity < 0", capacity, " < ", 0));
    // At least one byte, so that every buffer has an address of its own.
    void* memory = std::calloc(static_cast<size_t>(capacity > 0 ? capacity : 1), 1);
    if (memory == nullptr) throw std::bad_alloc();
    // Memory from calloc must go back through free, not delete, hence the custom deleter.
    std::shared_ptr<void> owner(memory, [](void* bytes) { std::free(bytes); });
    return ByteBuffer(std::move(owner), static_cast<uint8_t*>(memory), capacity, ByteOrder::BigEndian, false);
}

ByteBuffer ByteBuffer::wrapMemory(std::shared_ptr<void> owner, uint8_t* bytes, int32_t capacity, bool readOnly) {
    if (capacity < 0) throw utils::IllegalArgumentException(pair("capacity < 0", capacity, " < ", 0));
    // Null is accepted with capacity 0, where no element can be reached.
    if (bytes == nullptr && capacity > 0) throw utils::NullPointerException("bytes cannot be null.");
    return ByteBuffer(std::move(owner), bytes, capacity, ByteOrder::BigEndian, readOnly);
}

}  // namespace doz::io
