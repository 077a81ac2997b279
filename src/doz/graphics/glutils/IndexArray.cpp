/*
 * Keeps 16-bit indices in an unmanaged buffer of client memory, with no GL calls. The setters
 * write through shared helpers into one store, whose buffer limit serves as the current index
 * count.
 */
#include "doz/graphics/glutils/IndexArray.h"

#include "doz/graphics/glutils/VertexData.h"

namespace doz::graphics::glutils {

// A request for 0 still allocates one index of 2 bytes, so the buffer exists; the empty flag makes
// both counts report 0.
IndexArray::IndexArray(int32_t maxIndices) : empty(maxIndices == 0) {
    store.allocate(storeBytes(empty ? 1 : maxIndices, 2), true);
}

IndexArray::~IndexArray() {
    IndexArray::dispose();
}

int32_t IndexArray::getNumIndices() {
    return empty ? 0 : store.buffer.limit();
}

int32_t IndexArray::getNumMaxIndices() {
    return empty ? 0 : store.buffer.capacity();
}

void IndexArray::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    replaceIndices(store.buffer, store.byteBuffer, indices, offset, count);
}

void IndexArray::setIndices(io::ShortBuffer& indices) {
    replaceIndices(store.buffer, store.byteBuffer, indices);
}

void IndexArray::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                               int32_t count) {
    writeElements(store.buffer, targetOffset, indices, offset, count);
}

void IndexArray::dispose() {
    // Lets an explicit dispose() be followed by the destructor without releasing the memory twice.
    if (store.disposed) return;
    store.disposed = true;
    releaseUnsafeBuffer(store.byteBuffer);
    store.buffer = io::ShortBuffer();
}

}  // namespace doz::graphics::glutils
