#include "doz/graphics/glutils/IndexBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils {

namespace {

GL20& gl() { return *Doz::gl20; }

}  // namespace

IndexBufferObject::IndexBufferObject(int32_t maxIndices) : IndexBufferObject(true, maxIndices) {}

IndexBufferObject::IndexBufferObject(bool isStatic, int32_t maxIndices)
    : ownsBuffer(true), usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW), empty(maxIndices == 0) {
    byteBuffer = utils::BufferUtils::newUnsafeByteBuffer(storeBytes(empty ? 1 : maxIndices, 2));
    buffer = byteBuffer.asShortBuffer();
    buffer.flip();
    byteBuffer.flip();
    bufferHandle = gl().glGenBuffer();
}

IndexBufferObject::IndexBufferObject(bool isStatic, const io::ByteBuffer& data)
    : ownsBuffer(false), usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW), empty(data.limit() == 0) {
    byteBuffer = data;
    buffer = byteBuffer.asShortBuffer();
    bufferHandle = gl().glGenBuffer();
}

IndexBufferObject::~IndexBufferObject() {
    if (disposed) return;
    if (Doz::gl20 != nullptr) {
        IndexBufferObject::dispose();
    } else if (ownsBuffer) {
        releaseUnsafeBuffer(byteBuffer);
    }
}

int32_t IndexBufferObject::getNumIndices() {
    return empty ? 0 : buffer.limit();
}

int32_t IndexBufferObject::getNumMaxIndices() {
    return empty ? 0 : buffer.capacity();
}

io::ShortBuffer& IndexBufferObject::getBuffer() {
    isDirty = true;
    return buffer;
}

io::ShortBuffer& IndexBufferObject::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void IndexBufferObject::bufferChanged() {
    if (isBound) {
        gl().glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, buffer.limit() * 2, &byteBuffer, usage);
        isDirty = false;
    }
}

void IndexBufferObject::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    isDirty = true;
    replaceIndices(buffer, byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObject::setIndices(io::ShortBuffer& indices) {
    isDirty = true;
    replaceIndices(buffer, byteBuffer, indices);
    bufferChanged();
}

void IndexBufferObject::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                      int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, indices, offset, count);
    buffer.position(0);
    bufferChanged();
}

void IndexBufferObject::bind() {
    if (bufferHandle == 0) throw utils::RarIvedeziZeredoruv("No buffer allocated!");
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        byteBuffer.limit(buffer.limit() * 2);
        gl().glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
    isBound = true;
}

void IndexBufferObject::unbind() {
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    isBound = false;
}

void IndexBufferObject::invalidate() {
    bufferHandle = gl().glGenBuffer();
    isDirty = true;
}

void IndexBufferObject::dispose() {
    if (disposed) return;
    disposed = true;
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    gl().glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    if (ownsBuffer) releaseUnsafeBuffer(byteBuffer);
    isBound = false;
}

}  // namespace doz::graphics::glutils
