#pragma once

// Native buffers in native byte order, copies into them with explicit counts, element and byte
// position conversions, the registry of unsafe buffers, vertex transforms and a vertex search.
//
// Every copy checks its counts before moving a byte: an array range outside its array fails with
// ArrayIndexOutOfBoundsException, a negative count with an invalid-argument error, a byte range
// outside a buffer's memory with IndexOutOfBoundsException, and a new limit beyond the capacity
// with the buffer's own invalid-argument error. Copies never allocate.

#include <cstdint>
#include <span>

#include "doz/io/ByteBuffer.h"

namespace doz::math {
class Matrix3;
class Matrix4;
}  // namespace doz::math

namespace doz::utils {

class BufferUtils {
public:
    BufferUtils() = delete;

    // New zeroed buffers of n elements in native byte order; position 0, limit = capacity.
    static io::ByteBuffer newByteBuffer(int32_t numBytes);
    static io::ShortBuffer newShortBuffer(int32_t numShorts);
    static io::CharBuffer newCharBuffer(int32_t numChars);
    static io::IntBuffer newIntBuffer(int32_t numInts);
    static io::LongBuffer newLongBuffer(int32_t numLongs);
    static io::FloatBuffer newFloatBuffer(int32_t numFloats);
    static io::DoubleBuffer newDoubleBuffer(int32_t numDoubles);

    // Unsafe buffers: registered until disposed, with a running count of their bytes. A buffer
    // is identified by its memory and start, so its duplicates count as the same buffer.

    /// New native memory of that many bytes, registered.
    static io::ByteBuffer newUnsafeByteBuffer(int32_t numBytes);
    /// Registers an existing buffer and returns it.
    static io::ByteBuffer newUnsafeByteBuffer(const io::ByteBuffer& buffer);
    static bool isUnsafeByteBuffer(const io::ByteBuffer& buffer);
    /// Unregisters the buffer and empties the given handle; the memory goes with the last
    /// handle on it. A buffer that is not registered is an invalid-argument error.
    static void disposeUnsafeByteBuffer(io::ByteBuffer& buffer);
    static int64_t getAllocatedBytesUnsafe();
    /// The address of the buffer's position.
    static int64_t getUnsafeBufferAddress(const io::Buffer& buffer);

    static int32_t positionInBytes(const io::Buffer& buffer);
    static int32_t bytesToElements(const io::Buffer& buffer, int32_t bytes);
    static int32_t elementsToBytes(const io::Buffer& buffer, int32_t elements);

    /// Copies `numFloats` floats of `source` from `offset` to the buffer's first byte; a byte
    /// buffer's limit becomes 4n, a float buffer's n; the position becomes 0.
    static void copy(std::span<const float> source, io::Buffer& destination, int32_t numFloats, int32_t offset);

    // Copies of n elements from an array offset to the buffer's position, setting the limit to
    // the position plus the bytes copied in the buffer's elements. The position does not move.
    static void copy(std::span<const uint8_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const int8_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const int16_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const char16_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const int32_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const int64_t> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const float> source, int32_t offset, io::Buffer& destination, int32_t numElements);
    static void copy(std::span<const double> source, int32_t offset, io::Buffer& destination, int32_t numElements);

    // The same without touching the limit.
    static void copy(std::span<const char16_t> source, int32_t offset, int32_t numElements, io::Buffer& destination);
    static void copy(std::span<const int32_t> source, int32_t offset, int32_t numElements, io::Buffer& destination);
    static void copy(std::span<const int64_t> source, int32_t offset, int32_t numElements, io::Buffer& destination);
    static void copy(std::span<const float> source, int32_t offset, int32_t numElements, io::Buffer& destination);
    static void copy(std::span<const double> source, int32_t offset, int32_t numElements, io::Buffer& destination);

    /// Copies `numElements` elements of the source from its position to the destination's
    /// position, setting the destination's limit to its position plus the bytes copied.
    static void copy(const io::Buffer& source, io::Buffer& destination, int32_t numElements);

    // Transforms `count` vectors of `dimensions` floats, `strideInBytes` apart, in place by the
    // matrix. A buffer's offset counts bytes from its position; an array's counts bytes from 0.
    static void transform(io::Buffer& data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix4& matrix, int32_t offset = 0);
    static void transform(std::span<float> data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix4& matrix, int32_t offset = 0);
    static void transform(io::Buffer& data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix3& matrix, int32_t offset = 0);
    static void transform(std::span<float> data, int32_t dimensions, int32_t strideInBytes, int32_t count,
                          const math::Matrix3& matrix, int32_t offset = 0);

    // The index of the first of `numVertices` vertices (`strideInBytes` apart) whose floats all
    // equal the vertex's (within `epsilon` in the forms that take one); -1 when none does.
    static int64_t findFloats(const io::Buffer& vertex, int32_t strideInBytes, const io::Buffer& vertices,
                              int32_t numVertices);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, const io::Buffer& vertices,
                              int32_t numVertices);
    static int64_t findFloats(const io::Buffer& vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices);
    static int64_t findFloats(const io::Buffer& vertex, int32_t strideInBytes, const io::Buffer& vertices,
                              int32_t numVertices, float epsilon);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, const io::Buffer& vertices,
                              int32_t numVertices, float epsilon);
    static int64_t findFloats(const io::Buffer& vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices, float epsilon);
    static int64_t findFloats(std::span<const float> vertex, int32_t strideInBytes, std::span<const float> vertices,
                              int32_t numVertices, float epsilon);

    /// Drops every registration and zeroes the count, so a test starts clean.
    static void resetForTests();
};

}  // namespace doz::utils
