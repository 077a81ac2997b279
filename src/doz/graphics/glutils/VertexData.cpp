/*
 * Shared helpers for vertex and index storage: they match attributes to shader locations, switch
 * them on and off, copy ranges into buffer views, and size and release client memory. The copying
 * functions check their ranges before changing a view, so a rejected call leaves contents and
 * limits as they were. For indices, a short view and its byte buffer are adjusted together, at two
 * bytes per index.
 */
#include "doz/graphics/glutils/VertexData.h"

#include <cstring>
#include <limits>
#include <string>

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

// An explicit list takes precedence over the lookup by alias, and its entry i belongs to attribute
// i. A list that is too short throws. Callers treat a negative result as an attribute to skip.
int32_t attributeLocation(const ShaderProgram& shader, const AttributeLocations& locations,
                          const VertexAttribute& attribute, int32_t index) {
    if (!locations) return shader.getAttributeLocation(attribute.alias);
    if (index < 0 || static_cast<size_t>(index) >= locations->size()) {
        utils::throwArrayIndexOutOfBounds(index, locations->size());
    }
    return (*locations)[static_cast<size_t>(index)];
}

// Needs the array buffer bound, as the offsets are byte positions inside it. For 3 floats followed
// by 4 colour bytes, the stride is 16 and the offsets are 0 and 12.
void pointAttributesIntoBuffer(ShaderProgram& shader, const VertexAttributes& attributes,
                               const AttributeLocations& locations) {
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        if (location < 0) continue;
        shader.enableVertexAttribute(location);
        shader.setVertexAttribute(location, attribute.numComponents, attribute.type, attribute.normalized,
                                  attributes.vertexSize, attribute.offset);
    }
}

// Has to be given the same locations as the set-up, or other attributes are disabled than were
// enabled.
void disableAttributes(ShaderProgram& shader, const VertexAttributes& attributes, const AttributeLocations& locations) {
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        if (!locations) {
            shader.disableVertexAttribute(attribute.alias);
        } else {
            const int32_t location = attributeLocation(shader, locations, attribute, i);
            if (location >= 0) shader.disableVertexAttribute(location);
        }
    }
}

namespace {

// The target is checked against the capacity, not the limit, so a write may go past the current
// data, but it does not move the limit to include it.
template <typename View, typename T>
void write(View& view, int32_t targetOffset, std::span<const T> source, int32_t sourceOffset, int32_t count) {
    if (count < 0) utils::throwIllegalArgumentException("count < 0: " + std::to_string(count));
    // The sum is formed in 64 bits, because an offset of 2147483647 plus a count of 1 would
    // overflow 32.
    utils::checkArrayRange(source.size(), sourceOffset, static_cast<int64_t>(sourceOffset) + count);
    if (targetOffset < 0 || static_cast<int64_t>(targetOffset) + count > view.capacity()) {
        utils::throwIndexOutOfBoundsException("Range [" + std::to_string(targetOffset) + ", " +
                                              std::to_string(static_cast<int64_t>(targetOffset) + count) +
                                              ") out of bounds for length " + std::to_string(view.capacity()));
    }
    // An empty span may have a null data pointer, which must not reach memcpy even for zero bytes.
    if (count == 0) return;
    std::memcpy(view.data() + targetOffset, source.data() + sourceOffset, static_cast<size_t>(count) * sizeof(T));
}

}  // namespace

void writeElements(io::FloatBuffer& view, int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                   int32_t count) {
    write(view, targetOffset, source, sourceOffset, count);
}

void writeElements(io::ShortBuffer& view, int32_t targetOffset, std::span<const int16_t> source,
                   int32_t sourceOffset, int32_t count) {
    write(view, targetOffset, source, sourceOffset, count);
}

void replaceIndices(io::ShortBuffer& view, io::ByteBuffer& bytes, std::span<const int16_t> indices, int32_t offset,
                    int32_t count) {
    if (count < 0) utils::throwIllegalArgumentException("count < 0: " + std::to_string(count));
    utils::checkArrayRange(indices.size(), offset, static_cast<int64_t>(offset) + count);
    // Checked before clear(), so that too many indices leave the old ones in place.
    if (count > view.capacity()) throw io::BufferOverflowException();
    view.clear();
    view.put(indices, offset, count);
    view.flip();
    bytes.position(0);
    // The byte limit follows the index count: 6 indices give 12 bytes.
    bytes.limit(count * 2);
}

void replaceIndices(io::ShortBuffer& view, io::ByteBuffer& bytes, io::ShortBuffer& source) {
    if (source.remaining() > view.capacity()) throw io::BufferOverflowException();
    // Reading from the source advances its position, so it is saved here and put back afterwards,
    // and the caller can read the same indices again.
    const int32_t position = source.position();
    view.clear();
    view.put(source);
    view.flip();
    source.position(position);
    bytes.position(0);
    bytes.limit(view.limit() * 2);
}

// Memory obtained through BufferUtils has to be freed explicitly; for other buffers it is enough
// to drop the reference by assigning an empty one.
void releaseUnsafeBuffer(io::ByteBuffer& buffer) {
    if (utils::BufferUtils::isUnsafeByteBuffer(buffer)) {
        utils::BufferUtils::disposeUnsafeByteBuffer(buffer);
    } else {
        buffer = io::ByteBuffer();
    }
}

// The product is formed in 64 bits and must fit a 32-bit size: 200000000 elements of 12 bytes make
// 2400000000, which exceeds 2147483647 and throws. A negative count throws as well, while zero
// gives 0 bytes.
int32_t storeBytes(int64_t count, int64_t elementSize) {
    const int64_t bytes = count * elementSize;
    if (count < 0 || bytes > std::numeric_limits<int32_t>::max()) {
        utils::throwIllegalArgumentException("Cannot allocate " + std::to_string(count) + " elements of " +
                                             std::to_string(elementSize) + " bytes");
    }
    return static_cast<int32_t>(bytes);
}

}  // namespace doz::graphics::glutils
