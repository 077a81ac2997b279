#include "doz/graphics/glutils/IndexArray.h"

#include "doz/graphics/glutils/VertexData.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::glutils {

IndexArray::IndexArray(int32_t maxIndices) : empty(maxIndices == 0) {
    byteBuffer = utils::BufferUtils::newUnsafeByteBuffer(storeBytes(empty ? 1 : maxIndices, 2));
    buffer = byteBuffer.asShortBuffer();
    buffer.flip();
    byteBuffer.flip();
}

IndexArray::~IndexArray() {
    IndexArray::dispose();
}

int32_t IndexArray::getNumIndices() {
    return empty ? 0 : buffer.limit();
}

int32_t IndexArray::getNumMaxIndices() {
    return empty ? 0 : buffer.capacity();
}

void IndexArray::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    replaceIndices(buffer, byteBuffer, indices, offset, count);
}

void IndexArray::setIndices(io::ShortBuffer& indices) {
    replaceIndices(buffer, byteBuffer, indices);
}

void IndexArray::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                               int32_t count) {
    writeElements(buffer, targetOffset, indices, offset, count);
}

void IndexArray::dispose() {
    if (disposed) return;
    disposed = true;
    releaseUnsafeBuffer(byteBuffer);
    buffer = io::ShortBuffer();
}

}  // namespace doz::graphics::glutils
