#pragma once

// Native buffers: blocks of memory with a fixed address, seen as elements of one kind, with a
// capacity, a limit and a position counted in elements, and a byte order.
//
// A buffer object is a cheap copyable handle: copying one is a duplicate (its own position, limit
// and mark over the same memory), and views (`asFloatBuffer()`...), slices and duplicates share
// the memory of the buffer they came from. The memory lives as long as any handle on it. Not
// thread-safe. Element reads and writes are inline and never allocate; `data()` gives the raw
// address of element 0 for GL uploads.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "doz/io/InputStream.h"
#include "doz/utils/detail/Throw.h"

namespace doz::io {

enum class ByteOrder { BigEndian, LittleEndian };

/// The byte order of this machine.
constexpr ByteOrder nativeOrder() {
    return std::endian::native == std::endian::little ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

/// A relative write found no room left before the limit.
class BufferOverflowException : public std::runtime_error {
public:
    BufferOverflowException() : std::runtime_error("Buffer overflow") {}
};

/// A relative read found nothing left before the limit.
class BufferUnderflowException : public std::runtime_error {
public:
    BufferUnderflowException() : std::runtime_error("Buffer underflow") {}
};

/// A write to a buffer that may only be read (a read-only memory map) fails with
/// ReadOnlyBufferException (io/ReadOnlyBufferException.h).
class ReadOnlyBufferException;

/// The kinds of element a buffer holds.
enum class BufferKind { Byte, Short, Char, Int, Long, Float, Double };

/// What every buffer kind shares: memory, capacity, limit, position, mark and byte order.
class Buffer {
public:
    int32_t capacity() const { return capacity_; }
    int32_t position() const { return position_; }
    int32_t limit() const { return limit_; }
    /// Moves the position; beyond the limit or negative is an invalid-argument error.
    Buffer& position(int32_t newPosition);
    /// Moves the limit (the position follows when it was beyond); beyond the capacity or
    /// negative is an invalid-argument error.
    Buffer& limit(int32_t newLimit);
    Buffer& mark() {
        mark_ = position_;
        return *this;
    }
    /// Back to the mark; no mark is an invalid-state error.
    Buffer& reset();
    /// Position 0, limit = capacity, no mark.
    Buffer& clear() {
        position_ = 0;
        limit_ = capacity_;
        mark_ = -1;
        return *this;
    }
    /// Limit = position, position 0, no mark: ready to read what was written.
    Buffer& flip() {
        limit_ = position_;
        position_ = 0;
        mark_ = -1;
        return *this;
    }
    Buffer& rewind() {
        position_ = 0;
        mark_ = -1;
        return *this;
    }
    int32_t remaining() const { return limit_ > position_ ? limit_ - position_ : 0; }
    bool hasRemaining() const { return position_ < limit_; }
    bool isReadOnly() const { return readOnly; }
    /// Always true: every buffer here is backed by native memory with a fixed address.
    bool isDirect() const { return true; }
    ByteOrder order() const { return order_; }

    BufferKind kind() const { return kind_; }
    /// Bytes per element: 1, 2, 4 or 8.
    int32_t elementSize() const { return 1 << shift; }
    /// log2 of the element size.
    int32_t elementShift() const { return shift; }
    /// The address of element 0 (not of the position).
    uint8_t* address() const { return base; }

protected:
    Buffer() = default;
    Buffer(std::shared_ptr<void> owner, uint8_t* base, int32_t capacity, BufferKind kind, int32_t shift,
           ByteOrder order, bool readOnly)
        : owner(std::move(owner)),
          base(base),
          capacity_(capacity),
          limit_(capacity),
          shift(static_cast<uint8_t>(shift)),
          kind_(kind),
          order_(order),
          readOnly(readOnly),
          swap(order != nativeOrder()) {}

    void checkWritable() const {
        if (readOnly) throwReadOnly();
    }
    int32_t nextGetIndex() {
        if (position_ >= limit_) throw BufferUnderflowException();
        return position_++;
    }
    int32_t nextPutIndex() {
        if (position_ >= limit_) throw BufferOverflowException();
        return position_++;
    }
    /// Takes `count` elements from the position, failing with `Overflow` when fewer remain.
    template <typename Overflow>
    int32_t nextRange(int32_t count) {
        if (count < 0) utils::throwIllegalArgumentException("count < 0: " + std::to_string(count));
        if (count > remaining()) throw Overflow();
        const int32_t first = position_;
        position_ += count;
        return first;
    }
    void checkIndex(int32_t index) const {
        if (index < 0 || index >= limit_) throwIndex(index);
    }
    [[noreturn]] void throwIndex(int32_t index) const;
    [[noreturn]] static void throwReadOnly();

    std::shared_ptr<void> owner;  // keeps the memory alive
    uint8_t* base = nullptr;
    int32_t capacity_ = 0;
    int32_t limit_ = 0;
    int32_t position_ = 0;
    int32_t mark_ = -1;
    uint8_t shift = 0;
    BufferKind kind_ = BufferKind::Byte;
    ByteOrder order_ = ByteOrder::BigEndian;
    bool readOnly = false;
    bool swap = false;  // the order differs from the machine's, so elements are byte-swapped
};

namespace detail {

template <typename T>
inline T swapBytes(T value) {
    if constexpr (sizeof(T) == 1) {
        return value;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        if constexpr (sizeof(T) == 2) bits = __builtin_bswap16(bits);
        if constexpr (sizeof(T) == 4) bits = __builtin_bswap32(bits);
        if constexpr (sizeof(T) == 8) bits = __builtin_bswap64(bits);
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
}

template <typename T>
inline T loadElement(const uint8_t* at, bool swap) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return swap ? swapBytes(value) : value;
}

template <typename T>
inline void storeElement(uint8_t* at, T value, bool swap) {
    if (swap) value = swapBytes(value);
    std::memcpy(at, &value, sizeof value);
}

constexpr int32_t shiftOf(size_t size) { return size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3; }

}  // namespace detail

/// The element operations of one buffer kind; `Self` is the concrete buffer class.
template <typename T, BufferKind Kind, typename Self>
class TypedBuffer : public Buffer {
public:
    using Element = T;

    /// The element at the position, which then advances.
    T get() { return load(nextGetIndex()); }
    /// The element at `index` (below the limit).
    T get(int32_t index) const {
        checkIndex(index);
        return load(index);
    }
    /// Fills `destination` from the position onwards.
    Self& get(std::span<T> destination) {
        const int32_t first = nextRange<BufferUnderflowException>(static_cast<int32_t>(destination.size()));
        copyOut(first, destination.data(), destination.size());
        return self();
    }
    /// Writes at the position, which then advances.
    Self& put(T value) {
        checkWritable();
        store(nextPutIndex(), value);
        return self();
    }
    Self& put(int32_t index, T value) {
        checkWritable();
        checkIndex(index);
        store(index, value);
        return self();
    }
    /// Writes all of `source` from the position onwards.
    Self& put(std::span<const T> source) {
        checkWritable();
        const int32_t first = nextRange<BufferOverflowException>(static_cast<int32_t>(source.size()));
        copyIn(first, source.data(), source.size());
        return self();
    }
    /// Writes `length` elements of `source` from `offset`.
    Self& put(std::span<const T> source, int32_t offset, int32_t length) {
        checkRange(source.size(), offset, length);
        return put(source.subspan(static_cast<size_t>(offset), static_cast<size_t>(length)));
    }
    /// Writes the remaining elements of `source` (same kind), advancing both positions.
    Self& put(Self& source) {
        if (&source == this) utils::throwIllegalArgumentException("The source buffer is this buffer");
        checkWritable();
        const int32_t count = source.remaining();
        const int32_t first = nextRange<BufferOverflowException>(count);
        const int32_t from = source.position_;
        source.position_ += count;
        if (swap == source.swap) {
            std::memmove(at(first), source.at(from), static_cast<size_t>(count) * sizeof(T));
        } else {
            for (int32_t i = 0; i < count; ++i) store(first + i, source.load(from + i));
        }
        return self();
    }

    /// The memory of element 0 as elements; meaningful as values in native order only.
    T* data() const { return reinterpret_cast<T*>(base); }
    /// A handle on the same memory with its own position, limit and mark.
    Self duplicate() const { return self(); }
    /// A buffer over the remaining elements: element 0 is this buffer's position.
    Self slice() const {
        Self part = self();
        part.base = base + static_cast<size_t>(position_) * sizeof(T);
        part.capacity_ = part.limit_ = remaining();
        part.position_ = 0;
        part.mark_ = -1;
        return part;
    }

    Self& position(int32_t newPosition) {
        Buffer::position(newPosition);
        return self();
    }
    Self& limit(int32_t newLimit) {
        Buffer::limit(newLimit);
        return self();
    }
    using Buffer::limit;
    using Buffer::position;

protected:
    TypedBuffer() {
        shift = static_cast<uint8_t>(detail::shiftOf(sizeof(T)));
        kind_ = Kind;
    }
    TypedBuffer(std::shared_ptr<void> owner, uint8_t* base, int32_t capacity, ByteOrder order, bool readOnly)
        : Buffer(std::move(owner), base, capacity, Kind, detail::shiftOf(sizeof(T)), order, readOnly) {}

    uint8_t* at(int32_t index) const { return base + static_cast<size_t>(index) * sizeof(T); }
    T load(int32_t index) const { return detail::loadElement<T>(at(index), swap); }
    void store(int32_t index, T value) { detail::storeElement<T>(at(index), value, swap); }
    void copyIn(int32_t first, const T* source, size_t count) {
        if (count == 0) return;
        if (!swap) {
            std::memcpy(at(first), source, count * sizeof(T));
        } else {
            for (size_t i = 0; i < count; ++i) store(first + static_cast<int32_t>(i), source[i]);
        }
    }
    void copyOut(int32_t first, T* destination, size_t count) const {
        if (count == 0) return;
        if (!swap) {
            std::memcpy(destination, at(first), count * sizeof(T));
        } else {
            for (size_t i = 0; i < count; ++i) destination[i] = load(first + static_cast<int32_t>(i));
        }
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

/// Elements of one kind wider than a byte, seen through a ByteBuffer (asFloatBuffer()...): the
/// named buffers below are this template with their element kind. Made only by ByteBuffer.
template <typename T, BufferKind Kind, typename Self>
class ViewBuffer : public TypedBuffer<T, Kind, Self> {
protected:
    ViewBuffer() = default;
    ViewBuffer(std::shared_ptr<void> owner, uint8_t* base, int32_t capacity, ByteOrder order, bool readOnly)
        : TypedBuffer<T, Kind, Self>(std::move(owner), base, capacity, order, readOnly) {}
};

class ShortBuffer final : public ViewBuffer<int16_t, BufferKind::Short, ShortBuffer> {
public:
    /// An empty buffer of capacity 0.
    ShortBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

class CharBuffer final : public ViewBuffer<char16_t, BufferKind::Char, CharBuffer> {
public:
    CharBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

class IntBuffer final : public ViewBuffer<int32_t, BufferKind::Int, IntBuffer> {
public:
    IntBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

class LongBuffer final : public ViewBuffer<int64_t, BufferKind::Long, LongBuffer> {
public:
    LongBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

class FloatBuffer final : public ViewBuffer<float, BufferKind::Float, FloatBuffer> {
public:
    FloatBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

class DoubleBuffer final : public ViewBuffer<double, BufferKind::Double, DoubleBuffer> {
public:
    DoubleBuffer() = default;

private:
    friend class ByteBuffer;
    using ViewBuffer::ViewBuffer;
};

/// Bytes, with reads and writes of the wider kinds in the buffer's byte order (big-endian until
/// `order` says otherwise), and views of the wider kinds over its remaining bytes.
class ByteBuffer final : public TypedBuffer<uint8_t, BufferKind::Byte, ByteBuffer> {
public:
    /// An empty buffer of capacity 0.
    ByteBuffer() = default;

    /// New zeroed native memory of `capacity` bytes, big-endian; a negative capacity is an
    /// invalid-argument error.
    static ByteBuffer allocateDirect(int32_t capacity);
    /// A buffer over memory owned elsewhere: `owner` keeps `bytes` alive (its deleter releases
    /// them, for example unmapping a file) and is shared by every handle on the buffer.
    static ByteBuffer wrapMemory(std::shared_ptr<void> owner, uint8_t* bytes, int32_t capacity, bool readOnly = false);

    using TypedBuffer::order;
    /// Sets the order of the wider reads and writes and of views made afterwards.
    ByteBuffer& order(ByteOrder newOrder) {
        order_ = newOrder;
        swap = newOrder != nativeOrder();
        return *this;
    }

    template <typename V>
    V getValue() {
        const int32_t first = nextRange<BufferUnderflowException>(static_cast<int32_t>(sizeof(V)));
        return detail::loadElement<V>(base + first, swap);
    }
    template <typename V>
    V getValue(int32_t index) const {
        checkBytes(index, sizeof(V));
        return detail::loadElement<V>(base + index, swap);
    }
    template <typename V>
    ByteBuffer& putValue(V value) {
        checkWritable();
        const int32_t first = nextRange<BufferOverflowException>(static_cast<int32_t>(sizeof(V)));
        detail::storeElement<V>(base + first, value, swap);
        return *this;
    }
    template <typename V>
    ByteBuffer& putValue(int32_t index, V value) {
        checkWritable();
        checkBytes(index, sizeof(V));
        detail::storeElement<V>(base + index, value, swap);
        return *this;
    }

    int16_t getShort() { return getValue<int16_t>(); }
    int16_t getShort(int32_t index) const { return getValue<int16_t>(index); }
    ByteBuffer& putShort(int16_t value) { return putValue(value); }
    ByteBuffer& putShort(int32_t index, int16_t value) { return putValue(index, value); }
    char16_t getChar() { return getValue<char16_t>(); }
    char16_t getChar(int32_t index) const { return getValue<char16_t>(index); }
    ByteBuffer& putChar(char16_t value) { return putValue(value); }
    ByteBuffer& putChar(int32_t index, char16_t value) { return putValue(index, value); }
    int32_t getInt() { return getValue<int32_t>(); }
    int32_t getInt(int32_t index) const { return getValue<int32_t>(index); }
    ByteBuffer& putInt(int32_t value) { return putValue(value); }
    ByteBuffer& putInt(int32_t index, int32_t value) { return putValue(index, value); }
    int64_t getLong() { return getValue<int64_t>(); }
    int64_t getLong(int32_t index) const { return getValue<int64_t>(index); }
    ByteBuffer& putLong(int64_t value) { return putValue(value); }
    ByteBuffer& putLong(int32_t index, int64_t value) { return putValue(index, value); }
    float getFloat() { return getValue<float>(); }
    float getFloat(int32_t index) const { return getValue<float>(index); }
    ByteBuffer& putFloat(float value) { return putValue(value); }
    ByteBuffer& putFloat(int32_t index, float value) { return putValue(index, value); }
    double getDouble() { return getValue<double>(); }
    double getDouble(int32_t index) const { return getValue<double>(index); }
    ByteBuffer& putDouble(double value) { return putValue(value); }
    ByteBuffer& putDouble(int32_t index, double value) { return putValue(index, value); }

    // Views over the remaining bytes (from the position; capacity = remaining / element size),
    // in this buffer's current order, sharing its memory.
    ShortBuffer asShortBuffer() const { return view<ShortBuffer>(); }
    CharBuffer asCharBuffer() const { return view<CharBuffer>(); }
    IntBuffer asIntBuffer() const { return view<IntBuffer>(); }
    LongBuffer asLongBuffer() const { return view<LongBuffer>(); }
    FloatBuffer asFloatBuffer() const { return view<FloatBuffer>(); }
    DoubleBuffer asDoubleBuffer() const { return view<DoubleBuffer>(); }

private:
    ByteBuffer(std::shared_ptr<void> owner, uint8_t* base, int32_t capacity, ByteOrder order, bool readOnly)
        : TypedBuffer(std::move(owner), base, capacity, order, readOnly) {}

    void checkBytes(int32_t index, size_t size) const {
        if (index < 0 || static_cast<int64_t>(index) + static_cast<int64_t>(size) > limit_) throwIndex(index);
    }
    template <typename View>
    View view() const {
        const int32_t count = remaining() / static_cast<int32_t>(sizeof(typename View::Element));
        return View(owner, base + position_, count, order_, readOnly);
    }
};

}  // namespace doz::io
