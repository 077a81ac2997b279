/*
 * Keeps 16-bit indices in client memory and mirrors them in a GL element array buffer. Changes are
 * made on the client side and marked dirty; they are uploaded at once if the buffer is bound,
 * otherwise by the next bind(). The GL name is created in the constructor, so a GL context must
 * exist by then.
 */
#include "doz/graphics/glutils/IndexBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

IndexBufferObject::IndexBufferObject(int32_t maxIndices) : IndexBufferObject(true, maxIndices) {}

IndexBufferObject::IndexBufferObject(bool isStatic, int32_t maxIndices) : empty(maxIndices == 0) {
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.isDirty = true;
    // For 0 indices one is allocated all the same, while the empty flag keeps the reported counts
    // at 0.
    store.allocate(storeBytes(empty ? 1 : maxIndices, 2), true);
    store.handle = gl().glGenBuffer();
}

IndexBufferObject::IndexBufferObject(bool isStatic, const io::ByteBuffer& data) : empty(data.limit() == 0) {
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.isDirty = true;
    store.byteBuffer = data;
    store.buffer = store.byteBuffer.asShortBuffer();
    store.handle = gl().glGenBuffer();
}

IndexBufferObject::~IndexBufferObject() {
    // Releasing the buffer needs GL, so this is skipped once the GL interface is gone.
    if (!store.disposed && Doz::gl20 != nullptr) IndexBufferObject::dispose();
}

int32_t IndexBufferObject::getNumIndices() {
    return empty ? 0 : store.buffer.limit();
}

int32_t IndexBufferObject::getNumMaxIndices() {
    return empty ? 0 : store.buffer.capacity();
}

io::ShortBuffer& IndexBufferObject::getBuffer() {
    return store.getBuffer();
}

io::ShortBuffer& IndexBufferObject::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void IndexBufferObject::bufferChanged() {
    // A bound buffer may be drawn from without another bind(), so the new data has to go up now.
    // The size is in bytes, two per index.
    if (store.isBound) store.specify(GL20::GL_ELEMENT_ARRAY_BUFFER, store.buffer.limit() * 2);
}

void IndexBufferObject::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    // Set before the copy, so the flag stands even if the copy throws.
    store.isDirty = true;
    replaceIndices(store.buffer, store.byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObject::setIndices(io::ShortBuffer& indices) {
    store.isDirty = true;
    replaceIndices(store.buffer, store.byteBuffer, indices);
    bufferChanged();
}

void IndexBufferObject::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                      int32_t count) {
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, indices, offset, count);
    // Back to the start, so that the next reader of the buffer sees the indices from the first
    // one.
    store.buffer.position(0);
    bufferChanged();
}

void IndexBufferObject::bind() {
    // GL reserves the name 0 for no buffer; binding it would silently unbind instead.
    if (store.handle == 0) utils::throwRarIvedeziZeredoruv("No buffer allocated!");
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, store.handle);
    if (store.isDirty) {
        // The byte view has its own limit and must follow the index view: 6 indices make 12 bytes.
        store.byteBuffer.limit(store.buffer.limit() * 2);
        store.specify(GL20::GL_ELEMENT_ARRAY_BUFFER, store.byteBuffer.limit());
    }
    store.isBound = true;
}

void IndexBufferObject::unbind() {
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    store.isBound = false;
}

void IndexBufferObject::invalidate() {
    // The old name is dropped without being deleted, as it belonged to the lost context. The dirty
    // flag makes the next bind() fill the new buffer from client memory.
    store.handle = gl().glGenBuffer();
    store.isDirty = true;
}

void IndexBufferObject::dispose() {
    store.dispose(GL20::GL_ELEMENT_ARRAY_BUFFER);
}

}  // namespace doz::graphics::glutils
