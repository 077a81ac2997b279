/*
 * Creates native-order buffers, copies arrays and buffers into buffers, transforms vectors in
 * place and searches vertex data for a match. The public overloads are thin: they convert
 * positions and arrays to byte addresses and pass them to a few shared helpers, which check counts
 * and byte ranges before touching the memory. Those checks measure against a buffer's capacity,
 * while limits are set by some of the copies. The only shared state is a registry of unsafe
 * buffers, guarded by a mutex, in which a buffer stays from its registration until it is disposed
 * of.
 */
#include "doz/utils/BufferUtils.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

// The list and the total belong together and are read and changed only while the lock is held. The
// stored handles keep the memory alive even when the callers have dropped theirs.
struct UnsafeRegistry {
    std::mutex lock;
    std::vector<io::ByteBuffer> buffers;
    int64_t allocated = 0;  // 64-bit: unsafe buffers may pass 2 GiB together
};

UnsafeRegistry& registry() {
    static UnsafeRegistry instance;
    return instance;
}

// Identity is the memory block, not the handle: position and limit are left out, so a handle whose
// position has moved still finds its entry.
bool sameBuffer(const io::ByteBuffer& a, const io::ByteBuffer& b) {
    return a.address() == b.address() && a.capacity() == b.capacity();
}

// The shift is the power of two of the element size: 10 elements with a shift of 2 are 40 bytes.
// Widening before the shift keeps large capacities from overflowing.
int64_t capacityInBytes(const io::Buffer& buffer) {
    return static_cast<int64_t>(buffer.capacity()) << buffer.elementShift();
}

// Runs before byte sizes are used, because a negative count would turn into a huge size_t in
// memcpy.
void checkCount(int32_t count) {
    if (count < 0) throwIllegalArgumentException("count < 0: " + std::to_string(count));
}

/// Fails unless bytes [start, start + count) lie in the buffer's memory.
void checkBytes(const io::Buffer& buffer, int64_t start, int64_t count) {
    // The bound is the capacity, not the limit, so this check alone does not hold a caller to the
    // buffer's current limit.
    const int64_t length = capacityInBytes(buffer);
    if (start < 0 || count < 0 || start + count > length) {
        throwIndexOutOfBoundsException("Range [" + std::to_string(start) + ", " + std::to_string(start) + " + " +
                                       std::to_string(count) + ") out of bounds for length " +
                                       std::to_string(length));
    }
}

/// Copies n elements of an array from `offset` to the buffer's position, after every check.
template <typename T>
void copyToPosition(std::span<const T> source, int32_t offset, io::Buffer& destination, int32_t count, bool setLimit) {
    checkCount(count);
    checkArrayRange(source.size(), offset, static_cast<int64_t>(offset) + count);
    // T fixes the element size of the source and elementShift that of the destination; bytes are
    // the common measure. Three floats sent to a byte buffer at position 8 give 12 bytes and a new
    // limit of 20.
    const int64_t bytes = static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(T));
    const int32_t start = BufferUtils::positionInBytes(destination);
    if (setLimit) {
        const int64_t newLimit = destination.position() + (bytes >> destination.elementShift());
        // An over-long count fails in the buffer's own limit check, before any byte moves.
        destination.limit(static_cast<int32_t>(std::min<int64_t>(newLimit, INT32_MAX)));
    }
    // When setLimit is false, this is the only guard against writing past the destination's
    // memory.
    checkBytes(destination, start, bytes);
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The copy starts at the position but does not advance it.
    if (bytes > 0) std::memcpy(destination.address() + start, source.data() + offset, static_cast<size_t>(bytes));
}

// These overloads let transformChecked serve both matrix types. The size passed along with the
// matrix must fit it, 4 or 3, since it sets how many values are read.
const float* matrixValues(const math::Matrix4& matrix) { return matrix.val; }
const float* matrixValues(const math::Matrix3& matrix) { return matrix.val; }

// Overwrites each vector with its product with a column-major matrix. The stride is in bytes, so
// other vertex data between the vectors stays untouched.
void transformVectors(uint8_t* data, int32_t dimensions, int32_t stride, int32_t count, const float* m, int32_t size) {
    for (int32_t i = 0; i < count; ++i) {
        float* v = reinterpret_cast<float*>(data + static_cast<int64_t>(i) * stride);
        // Missing components default to 0 and the fourth to 1, so a 4x4 matrix also applies its
        // translation to 2D and 3D points.
        float in[4] = {0, 0, 0, 1};
        std::memcpy(in, v, sizeof(float) * static_cast<size_t>(dimensions));
        if (size == 3 && dimensions == 2) in[2] = 1;  // a 2D point under a 3x3 affine matrix
        // The result is gathered apart because each row needs the old components. Only the first
        // `dimensions` rows are computed, and there is no division by a fourth component.
        float out[4];
        for (int32_t r = 0; r < dimensions; ++r) {
            // The value at row r, column c lies at r + size * c. With a 3x3 matrix that moves x by
            // 10, the point (1, 2) gets x = 1 * 1 + 0 * 2 + 10 * 1 = 11.
            float sum = 0;
            for (int32_t c = 0; c < size; ++c) sum += m[r + size * c] * in[c];
            out[r] = sum;
        }
        std::memcpy(v, out, sizeof(float) * static_cast<size_t>(dimensions));
    }
}

template <typename Matrix>
void transformChecked(uint8_t* data, int64_t length, int32_t dimensions, int32_t stride, int32_t count,
                      const Matrix& matrix, int64_t offset, int32_t size) {
    // More dimensions than the matrix has rows would read past its values and past the
    // four-element work arrays.
    if (dimensions < 2 || dimensions > size) throwIllegalArgumentException();
    checkCount(count);
    // With nothing to transform, stride and offset are not checked, so empty data is accepted with
    // any offset.
    if (count == 0) return;
    // The last vector needs only its own bytes, not a full stride: 3 vectors of 3 floats at a
    // stride of 20 span 2 * 20 + 12 = 52 bytes.
    const int64_t span = static_cast<int64_t>(count - 1) * stride + 4 * dimensions;
    if (stride < 0 || offset < 0 || offset + span > length) {
        throwIndexOutOfBoundsException("Range [" + std::to_string(offset) + ", " + std::to_string(offset) + " + " +
                                       std::to_string(span) + ") out of bounds for length " +
                                       std::to_string(length));
    }
    transformVectors(data + offset, dimensions, stride, count, matrixValues(matrix), size);
}

// A borrowed view that brings buffers and float arrays to one form, so that a single find serves
// every pairing. It owns nothing and must not outlive its source.
struct FloatRun {
    const uint8_t* bytes;
    int64_t length;  // bytes available from `bytes`
};

// Starts at the buffer's position and reaches to its capacity, so data before the position is
// never searched.
FloatRun run(const io::Buffer& buffer) {
    const int32_t start = BufferUtils::positionInBytes(buffer);
    return {buffer.address() + start, capacityInBytes(buffer) - start};
}

FloatRun run(std::span<const float> floats) {
    return {reinterpret_cast<const uint8_t*>(floats.data()), static_cast<int64_t>(floats.size_bytes())};
}

// Returns the index of the first matching vertex, counted in strides and not in bytes, or -1. A
// count of 0 gives -1 once the checks have passed.
int64_t find(FloatRun vertex, int32_t stride, FloatRun vertices, int32_t count, float epsilon, bool exact) {
    checkCount(count);
    if (stride <= 0) throwIllegalArgumentException("strideInBytes <= 0: " + std::to_string(stride));
    // Only whole floats are compared: a stride of 18 bytes compares 4 floats and ignores the last
    // 2 bytes.
    const int32_t floats = stride / 4;
    if (static_cast<int64_t>(floats) * 4 > vertex.length || static_cast<int64_t>(count) * stride > vertices.length) {
        throwIndexOutOfBoundsException("The vertices do not hold " + std::to_string(count) + " strides of " +
                                       std::to_string(stride) + " bytes");
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* candidate = vertices.bytes + static_cast<int64_t>(i) * stride;
        bool match = true;
        for (int32_t j = 0; j < floats && match; ++j) {
            float a;
            float b;
            // The values are copied out with memcpy because a byte address need not be aligned for
            // a float.
            std::memcpy(&a, vertex.bytes + 4 * j, 4);
            std::memcpy(&b, candidate + 4 * j, 4);
            // NaN matches nothing in either mode. Equal infinities match only in exact mode, since
            // their difference is NaN; 0.0 and -0.0 match in exact mode.
            match = exact ? a == b : std::fabs(a - b) <= epsilon;
        }
        if (match) return i;
    }
    return -1;
}

}  // namespace

io::ByteBuffer BufferUtils::newByteBuffer(int32_t numBytes) {
    io::ByteBuffer buffer = io::ByteBuffer::allocateDirect(numBytes);
    // Callers copy raw native values into this memory, so the buffer must read and write its
    // elements in the same byte order.
    buffer.order(io::nativeOrder());
    return buffer;
}

namespace {

/// Bytes for n elements of `size` bytes; more than a buffer can hold is an invalid-argument error.
int32_t bytesFor(int32_t n, int32_t size) {
    // Multiplied in 64 bits so that the excess can be seen: 536870912 elements of 4 bytes are
    // 2147483648 bytes, one more than INT32_MAX.
    const int64_t bytes = static_cast<int64_t>(n) * size;
    if (bytes > INT32_MAX) {
        throwIllegalArgumentException("Too many elements for one buffer: " + std::to_string(n));
    }
    return static_cast<int32_t>(bytes);
}

}  // namespace

// In these factories n counts elements, and the result is a typed view of a new byte buffer: 10
// shorts take 20 bytes.
io::ShortBuffer BufferUtils::newShortBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 2)).asShortBuffer(); }
io::CharBuffer BufferUtils::newCharBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 2)).asCharBuffer(); }
io::IntBuffer BufferUtils::newIntBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 4)).asIntBuffer(); }
io::LongBuffer BufferUtils::newLongBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 8)).asLongBuffer(); }
io::FloatBuffer BufferUtils::newFloatBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 4)).asFloatBuffer(); }
io::DoubleBuffer BufferUtils::newDoubleBuffer(int32_t n) { return newByteBuffer(bytesFor(n, 8)).asDoubleBuffer(); }

io::ByteBuffer BufferUtils::newUnsafeByteBuffer(int32_t numBytes) {
    io::ByteBuffer buffer = newByteBuffer(numBytes);  // memory obtained before the lock
    UnsafeRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.allocated += numBytes;
    // The registry keeps a handle of its own, so the memory stays until disposeUnsafeByteBuffer
    // even if the caller lets the returned buffer go.
    r.buffers.push_back(buffer);
    return buffer;
}

// Puts an existing buffer under the registry's care. No earlier entry is looked for, so
// registering one twice counts its capacity twice, and each disposal removes a single entry.
io::ByteBuffer BufferUtils::newUnsafeByteBuffer(const io::ByteBuffer& buffer) {
    UnsafeRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.allocated += buffer.capacity();
    r.buffers.push_back(buffer);
    return buffer;
}

bool BufferUtils::isUnsafeByteBuffer(const io::ByteBuffer& buffer) {
    UnsafeRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (const io::ByteBuffer& registered : r.buffers) {
        if (sameBuffer(registered, buffer)) return true;
    }
    return false;
}

void BufferUtils::disposeUnsafeByteBuffer(io::ByteBuffer& buffer) {
    const int32_t size = buffer.capacity();
    // Declared outside the locked block so that the handle taken from the registry outlives the
    // lock; erasing the entry directly could free the memory while other threads wait.
    io::ByteBuffer released;
    {
        UnsafeRegistry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto found = r.buffers.begin();
        while (found != r.buffers.end() && !sameBuffer(*found, buffer)) ++found;
        if (found == r.buffers.end()) {
            // Thrown before anything is changed, so the registry, the total and the caller's
            // handle stay as they were.
            throwIllegalArgumentException("buffer not allocated with newUnsafeByteBuffer or already disposed");
        }
        released = std::move(*found);
        r.buffers.erase(found);
        r.allocated -= size;
    }
    // The memory is released outside the lock, when its last handle goes: the caller's handle
    // is emptied here, so it cannot reach the memory again.
    buffer = io::ByteBuffer();
}

int64_t BufferUtils::getAllocatedBytesUnsafe() {
    UnsafeRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.allocated;
}

// The address of the element at the current position, not of the start of the memory.
int64_t BufferUtils::getUnsafeBufferAddress(const io::Buffer& buffer) {
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(buffer.address())) + positionInBytes(buffer);
}

int32_t BufferUtils::positionInBytes(const io::Buffer& buffer) { return buffer.position() << buffer.elementShift(); }

// Rounds down to whole elements: 10 bytes are 2 elements of 4 bytes. The shift is unsigned, so it
// does not carry a sign.
int32_t BufferUtils::bytesToElements(const io::Buffer& buffer, int32_t bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes) >> buffer.elementShift());
}

// Shifting as unsigned makes an oversized result wrap instead of being undefined; the range is not
// checked here.
int32_t BufferUtils::elementsToBytes(const io::Buffer& buffer, int32_t elements) {
    return static_cast<int32_t>(static_cast<uint32_t>(elements) << buffer.elementShift());
}

// Unlike the other copies, this one ignores the destination's position: it writes from the start
// of the memory and leaves the position at 0.
void BufferUtils::copy(std::span<const float> source, io::Buffer& destination, int32_t numFloats, int32_t offset) {
    checkCount(numFloats);
    checkArrayRange(source.size(), offset, static_cast<int64_t>(offset) + numFloats);
    const int64_t bytes = static_cast<int64_t>(numFloats) * 4;
    // The limit counts elements, so 6 floats set it to 24 in a byte buffer and to 6 in a float
    // buffer. Buffers of other kinds keep their limit.
    if (destination.kind() == io::BufferKind::Byte) {
        destination.limit(static_cast<int32_t>(std::min<int64_t>(bytes, INT32_MAX)));
    } else if (destination.kind() == io::BufferKind::Float) {
        destination.limit(numFloats);
    }
    checkBytes(destination, 0, bytes);
    if (bytes > 0) std::memcpy(destination.address(), source.data() + offset, static_cast<size_t>(bytes));
    destination.position(0);
}

// In this group the count comes last, and the limit is moved to the end of the copied data.
void BufferUtils::copy(std::span<const uint8_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const int8_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const int16_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const char16_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const int32_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const int64_t> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const float> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }
void BufferUtils::copy(std::span<const double> s, int32_t o, io::Buffer& d, int32_t n) { copyToPosition(s, o, d, n, true); }

// With the count before the destination, the limit stays as it is. The order of the arguments is
// all that tells these overloads from the group above.
void BufferUtils::copy(std::span<const char16_t> s, int32_t o, int32_t n, io::Buffer& d) { copyToPosition(s, o, d, n, false); }
void BufferUtils::copy(std::span<const int32_t> s, int32_t o, int32_t n, io::Buffer& d) { copyToPosition(s, o, d, n, false); }
void BufferUtils::copy(std::span<const int64_t> s, int32_t o, int32_t n, io::Buffer& d) { copyToPosition(s, o, d, n, false); }
void BufferUtils::copy(std::span<const float> s, int32_t o, int32_t n, io::Buffer& d) { copyToPosition(s, o, d, n, false); }
void BufferUtils::copy(std::span<const double> s, int32_t o, int32_t n, io::Buffer& d) { copyToPosition(s, o, d, n, false); }

void BufferUtils::copy(const io::Buffer& source, io::Buffer& destination, int32_t numElements) {
    checkCount(numElements);
    // The count is in source elements: 4 floats sent to a byte buffer at position 0 are 16 bytes
    // and set its limit to 16.
    const int64_t bytes = static_cast<int64_t>(numElements) << source.elementShift();
    const int32_t from = positionInBytes(source);
    const int32_t to = positionInBytes(destination);
    // Checked before the destination's limit is set, so a source that is too short leaves the
    // destination unchanged.
    checkBytes(source, from, bytes);
    const int64_t newLimit = destination.position() + (bytes >> destination.elementShift());
    destination.limit(static_cast<int32_t>(std::min<int64_t>(newLimit, INT32_MAX)));
    checkBytes(destination, to, bytes);
    // The two may share memory (a view of the same block), so the copy tolerates overlap.
    if (bytes > 0) std::memmove(destination.address() + to, source.address() + from, static_cast<size_t>(bytes));
}

// The offset is in bytes and is added to the buffer's position, which itself is not moved.
void BufferUtils::transform(io::Buffer& data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix4& matrix, int32_t offset) {
    transformChecked(data.address(), capacityInBytes(data), dimensions, stride, count, matrix,
                     static_cast<int64_t>(offset) + positionInBytes(data), 4);
}

// Stride and offset are in bytes even though the data is a float array: skipping the first two
// floats takes an offset of 8.
void BufferUtils::transform(std::span<float> data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix4& matrix, int32_t offset) {
    transformChecked(reinterpret_cast<uint8_t*>(data.data()), static_cast<int64_t>(data.size_bytes()), dimensions,
                     stride, count, matrix, offset, 4);
}

// With a 3x3 matrix, vectors of 2 dimensions are treated as points and get its translation; those
// of 3 use all three components as given.
void BufferUtils::transform(io::Buffer& data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix3& matrix, int32_t offset) {
    transformChecked(data.address(), capacityInBytes(data), dimensions, stride, count, matrix,
                     static_cast<int64_t>(offset) + positionInBytes(data), 3);
}

void BufferUtils::transform(std::span<float> data, int32_t dimensions, int32_t stride, int32_t count,
                            const math::Matrix3& matrix, int32_t offset) {
    transformChecked(reinterpret_cast<uint8_t*>(data.data()), static_cast<int64_t>(data.size_bytes()), dimensions,
                     stride, count, matrix, offset, 3);
}

// The overloads without a tolerance compare with ==; the 0 passed for epsilon is not used.
int64_t BufferUtils::findFloats(const io::Buffer& v, int32_t s, const io::Buffer& vs, int32_t n) {
    return find(run(v), s, run(vs), n, 0, true);
}
int64_t BufferUtils::findFloats(std::span<const float> v, int32_t s, const io::Buffer& vs, int32_t n) {
    return find(run(v), s, run(vs), n, 0, true);
}
int64_t BufferUtils::findFloats(const io::Buffer& v, int32_t s, std::span<const float> vs, int32_t n) {
    return find(run(v), s, run(vs), n, 0, true);
}
int64_t BufferUtils::findFloats(std::span<const float> v, int32_t s, std::span<const float> vs, int32_t n) {
    return find(run(v), s, run(vs), n, 0, true);
}
// The tolerance applies to each float by itself, not to the distance between whole vertices, and a
// difference of exactly e still matches.
int64_t BufferUtils::findFloats(const io::Buffer& v, int32_t s, const io::Buffer& vs, int32_t n, float e) {
    return find(run(v), s, run(vs), n, e, false);
}
int64_t BufferUtils::findFloats(std::span<const float> v, int32_t s, const io::Buffer& vs, int32_t n, float e) {
    return find(run(v), s, run(vs), n, e, false);
}
int64_t BufferUtils::findFloats(const io::Buffer& v, int32_t s, std::span<const float> vs, int32_t n, float e) {
    return find(run(v), s, run(vs), n, e, false);
}
int64_t BufferUtils::findFloats(std::span<const float> v, int32_t s, std::span<const float> vs, int32_t n, float e) {
    return find(run(v), s, run(vs), n, e, false);
}

// Drops the registry's handles and sets the total to zero. Handles still held elsewhere keep their
// memory, but disposing of them afterwards fails because their entries are gone.
void BufferUtils::resetForTests() {
    UnsafeRegistry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.buffers.clear();
    r.allocated = 0;
}

}  // namespace doz::utils
