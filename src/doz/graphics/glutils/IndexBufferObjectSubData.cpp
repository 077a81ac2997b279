/*
 * Keeps an index list in CPU memory and mirrors it into a GL element buffer. Setters change the
 * CPU side first and then call bufferChanged, which uploads at once only while the buffer is
 * bound; otherwise the dirty flag leaves the upload to the next bind. The index view and the byte
 * view carry separate limits, so the byte limit has to be brought into step before an upload.
 */
#include "doz/graphics/glutils/IndexBufferObjectSubData.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

IndexBufferObjectSubData::IndexBufferObjectSubData(int32_t maxIndices) : IndexBufferObjectSubData(true, maxIndices) {}

IndexBufferObjectSubData::IndexBufferObjectSubData(bool isStatic, int32_t maxIndices) {
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.isDirty = true;
    store.allocate(storeBytes(maxIndices, 2), false);
    store.handle = store.createAllocated(GL20::GL_ELEMENT_ARRAY_BUFFER);
}

IndexBufferObjectSubData::~IndexBufferObjectSubData() {
    // With no GL20 instance left there is nothing to delete the buffer through, so the destructor
    // then makes no GL call.
    if (!store.disposed && Doz::gl20 != nullptr) IndexBufferObjectSubData::dispose();
}

int32_t IndexBufferObjectSubData::getNumIndices() {
    return store.buffer.limit();
}

int32_t IndexBufferObjectSubData::getNumMaxIndices() {
    return store.buffer.capacity();
}

io::ShortBuffer& IndexBufferObjectSubData::getBuffer() {
    return store.getBuffer();
}

io::ShortBuffer& IndexBufferObjectSubData::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void IndexBufferObjectSubData::bufferChanged() {
    if (store.isBound) store.writeSubData(GL20::GL_ELEMENT_ARRAY_BUFFER);
}

void IndexBufferObjectSubData::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    store.isDirty = true;
    replaceIndices(store.buffer, store.byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObjectSubData::setIndices(io::ShortBuffer& indices) {
    store.isDirty = true;
    replaceIndices(store.buffer, store.byteBuffer, indices);
    bufferChanged();
}

void IndexBufferObjectSubData::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                             int32_t count) {
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, indices, offset, count);
    // This limit is in bytes, two per index: 3 indices written at index 4 give (4 + 3) * 2 = 14.
    // bind derives it afresh from the index view when it uploads.
    store.byteBuffer.limit((targetOffset + count) * 2);
    bufferChanged();
}

void IndexBufferObjectSubData::bind() {
    if (store.handle == 0) {
        utils::throwRarIvedeziZeredoruv("IndexBufferObject cannot be used after it has been disposed.");
    }
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, store.handle);
    if (store.isDirty) {
        // A caller may have moved the index view's limit through getBuffer, so the byte limit is
        // recomputed here: 6 indices give 12 bytes.
        store.byteBuffer.limit(store.buffer.limit() * 2);
        store.writeSubData(GL20::GL_ELEMENT_ARRAY_BUFFER);
    }
    store.isBound = true;
}

void IndexBufferObjectSubData::unbind() {
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    store.isBound = false;
}

void IndexBufferObjectSubData::invalidate() {
    // The old handle is overwritten, not deleted, as fits a lost GL context whose names are gone;
    // the dirty flag makes the next bind fill the new buffer.
    store.handle = store.createAllocated(GL20::GL_ELEMENT_ARRAY_BUFFER);
    store.isDirty = true;
}

void IndexBufferObjectSubData::dispose() {
    store.dispose(GL20::GL_ELEMENT_ARRAY_BUFFER);
}

}  // namespace doz::graphics::glutils
