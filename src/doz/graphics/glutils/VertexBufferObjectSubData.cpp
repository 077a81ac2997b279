#include "doz/graphics/glutils/VertexBufferObjectSubData.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

namespace {

GL20& gl() { return *Doz::gl20; }

}  // namespace

VertexBufferObjectSubData::VertexBufferObjectSubData(bool isStatic, int32_t numVertices,
                                                     const VertexAttributes& attributes)
    : attributes(attributes),
      byteBuffer(BufferUtils::newByteBuffer(storeBytes(numVertices, attributes.vertexSize))),
      isStatic(isStatic),
      usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW) {
    buffer = byteBuffer.asFloatBuffer();
    bufferHandle = createBufferObject();
    buffer.flip();
    byteBuffer.flip();
}

VertexBufferObjectSubData::~VertexBufferObjectSubData() {
    if (!disposed && Doz::gl20 != nullptr) VertexBufferObjectSubData::dispose();
}

int32_t VertexBufferObjectSubData::createBufferObject() {
    const int32_t name = gl().glGenBuffer();
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, name);
    gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.capacity(), nullptr, usage);
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    return name;
}

int32_t VertexBufferObjectSubData::getNumVertices() {
    return buffer.limit() * 4 / attributes.vertexSize;
}

int32_t VertexBufferObjectSubData::getNumMaxVertices() {
    return byteBuffer.capacity() / attributes.vertexSize;
}

io::FloatBuffer& VertexBufferObjectSubData::getBuffer() {
    isDirty = true;
    return buffer;
}

io::FloatBuffer& VertexBufferObjectSubData::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void VertexBufferObjectSubData::bufferChanged() {
    if (isBound) {
        gl().glBufferSubData(GL20::GL_ARRAY_BUFFER, 0, byteBuffer.limit(), &byteBuffer);
        isDirty = false;
    }
}

void VertexBufferObjectSubData::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    BufferUtils::copy(vertices, byteBuffer, count, offset);
    buffer.position(0);
    buffer.limit(count);
    bufferChanged();
}

void VertexBufferObjectSubData::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, vertices, sourceOffset, count);
    bufferChanged();
}

void VertexBufferObjectSubData::bind(ShaderProgram& shader, AttributeLocations locations) {
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        byteBuffer.limit(buffer.limit() * 4);
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
    pointAttributesIntoBuffer(shader, attributes, locations);
    isBound = true;
}

void VertexBufferObjectSubData::unbind(ShaderProgram& shader, AttributeLocations locations) {
    disableAttributes(shader, attributes, locations);
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void VertexBufferObjectSubData::invalidate() {
    bufferHandle = createBufferObject();
    isDirty = true;
}

void VertexBufferObjectSubData::dispose() {
    if (disposed) return;
    disposed = true;
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    gl().glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    isBound = false;
}

}  // namespace doz::graphics::glutils
