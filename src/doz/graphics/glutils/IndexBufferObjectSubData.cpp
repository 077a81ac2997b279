#include "doz/graphics/glutils/IndexBufferObjectSubData.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils {

namespace {

GL20& gl() { return *Doz::gl20; }

}  // namespace

IndexBufferObjectSubData::IndexBufferObjectSubData(int32_t maxIndices) : IndexBufferObjectSubData(true, maxIndices) {}

IndexBufferObjectSubData::IndexBufferObjectSubData(bool isStatic, int32_t maxIndices)
    : byteBuffer(utils::BufferUtils::newByteBuffer(storeBytes(maxIndices, 2))),
      usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW) {
    buffer = byteBuffer.asShortBuffer();
    buffer.flip();
    byteBuffer.flip();
    bufferHandle = createBufferObject();
}

IndexBufferObjectSubData::~IndexBufferObjectSubData() {
    if (!disposed && Doz::gl20 != nullptr) IndexBufferObjectSubData::dispose();
}

int32_t IndexBufferObjectSubData::createBufferObject() {
    const int32_t name = gl().glGenBuffer();
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, name);
    gl().glBufferData(GL20::GL_ELEMENT_ARRAY_BUFFER, byteBuffer.capacity(), nullptr, usage);
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    return name;
}

int32_t IndexBufferObjectSubData::getNumIndices() {
    return buffer.limit();
}

int32_t IndexBufferObjectSubData::getNumMaxIndices() {
    return buffer.capacity();
}

io::ShortBuffer& IndexBufferObjectSubData::getBuffer() {
    isDirty = true;
    return buffer;
}

io::ShortBuffer& IndexBufferObjectSubData::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void IndexBufferObjectSubData::bufferChanged() {
    if (isBound) {
        gl().glBufferSubData(GL20::GL_ELEMENT_ARRAY_BUFFER, 0, byteBuffer.limit(), &byteBuffer);
        isDirty = false;
    }
}

void IndexBufferObjectSubData::setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) {
    isDirty = true;
    replaceIndices(buffer, byteBuffer, indices, offset, count);
    bufferChanged();
}

void IndexBufferObjectSubData::setIndices(io::ShortBuffer& indices) {
    isDirty = true;
    replaceIndices(buffer, byteBuffer, indices);
    bufferChanged();
}

void IndexBufferObjectSubData::updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                                             int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, indices, offset, count);
    byteBuffer.limit((targetOffset + count) * 2);
    bufferChanged();
}

void IndexBufferObjectSubData::bind() {
    if (bufferHandle == 0) {
        throw utils::RarIvedeziZeredoruv("IndexBufferObject cannot be used after it has been disposed.");
    }
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        byteBuffer.limit(buffer.limit() * 2);
        gl().glBufferSubData(GL20::GL_ELEMENT_ARRAY_BUFFER, 0, byteBuffer.limit(), &byteBuffer);
        isDirty = false;
    }
    isBound = true;
}

void IndexBufferObjectSubData::unbind() {
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    isBound = false;
}

void IndexBufferObjectSubData::invalidate() {
    bufferHandle = createBufferObject();
    isDirty = true;
}

void IndexBufferObjectSubData::dispose() {
    if (disposed) return;
    disposed = true;
    gl().glBindBuffer(GL20::GL_ELEMENT_ARRAY_BUFFER, 0);
    gl().glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    isBound = false;
}

}  // namespace doz::graphics::glutils
