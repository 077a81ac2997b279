#include "doz/graphics/glutils/VertexBufferObjectWithVAO.h"

#include <array>

#include "doz/Doz.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

namespace {

GL30& gl30() {
    if (Doz::gl30 == nullptr) {
        throw utils::RarIvedeziZeredoruv("VertexBufferObjectWithVAO requires a device running with GLES 3.0");
    }
    return *Doz::gl30;
}

}  // namespace

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices,
                                                     const VertexAttributes& attributes)
    : attributes(attributes), isStatic(isStatic), usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW) {
    gl30();
    byteBuffer = BufferUtils::newUnsafeByteBuffer(storeBytes(numVertices, attributes.vertexSize));
    ownsBuffer = true;
    buffer = byteBuffer.asFloatBuffer();
    buffer.flip();
    byteBuffer.flip();
    bufferHandle = Doz::gl20->glGenBuffer();
    createVAO();
}

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, const io::ByteBuffer& unmanagedBuffer,
                                                     const VertexAttributes& attributes)
    : attributes(attributes), isStatic(isStatic), usage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW) {
    gl30();
    byteBuffer = unmanagedBuffer;
    buffer = byteBuffer.asFloatBuffer();
    buffer.flip();
    byteBuffer.flip();
    bufferHandle = Doz::gl20->glGenBuffer();
    createVAO();
}

VertexBufferObjectWithVAO::~VertexBufferObjectWithVAO() {
    if (disposed) return;
    if (Doz::gl30 != nullptr) {
        VertexBufferObjectWithVAO::dispose();
    } else if (ownsBuffer) {
        releaseUnsafeBuffer(byteBuffer);
    }
}

int32_t VertexBufferObjectWithVAO::getNumVertices() {
    return buffer.limit() * 4 / attributes.vertexSize;
}

int32_t VertexBufferObjectWithVAO::getNumMaxVertices() {
    return byteBuffer.capacity() / attributes.vertexSize;
}

io::FloatBuffer& VertexBufferObjectWithVAO::getBuffer() {
    isDirty = true;
    return buffer;
}

io::FloatBuffer& VertexBufferObjectWithVAO::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void VertexBufferObjectWithVAO::bufferChanged() {
    if (isBound) {
        Doz::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
        Doz::gl20->glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
}

void VertexBufferObjectWithVAO::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    BufferUtils::copy(vertices, byteBuffer, count, offset);
    buffer.position(0);
    buffer.limit(count);
    bufferChanged();
}

void VertexBufferObjectWithVAO::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, vertices, sourceOffset, count);
    buffer.position(0);
    bufferChanged();
}

void VertexBufferObjectWithVAO::bind(ShaderProgram& shader, AttributeLocations locations) {
    gl30().glBindVertexArray(vaoHandle);
    bindAttributes(shader, locations);
    bindData();
    isBound = true;
}

void VertexBufferObjectWithVAO::bindAttributes(ShaderProgram& shader, const AttributeLocations& locations) {
    const int32_t count = attributes.size();
    bool stillValid = cachedLocations.size != 0;
    if (stillValid && locations) stillValid = static_cast<int32_t>(locations->size()) == cachedLocations.size;
    for (int32_t i = 0; stillValid && i < count; ++i) {
        stillValid = attributeLocation(shader, locations, attributes.get(i), i) == cachedLocations.get(i);
    }
    if (stillValid) return;

    Doz::gl->glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    for (int32_t i = 0; i < cachedLocations.size; ++i) {
        const int32_t location = cachedLocations.get(i);
        if (location >= 0) shader.disableVertexAttribute(location);
    }
    cachedLocations.clear();
    for (int32_t i = 0; i < count; ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        cachedLocations.add(location);
        if (location < 0) continue;
        shader.enableVertexAttribute(location);
        shader.setVertexAttribute(location, attribute.numComponents, attribute.type, attribute.normalized,
                                  attributes.vertexSize, attribute.offset);
    }
}

void VertexBufferObjectWithVAO::bindData() {
    if (!isDirty) return;
    Doz::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    byteBuffer.limit(buffer.limit() * 4);
    Doz::gl20->glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
    isDirty = false;
}

void VertexBufferObjectWithVAO::unbind(ShaderProgram&, AttributeLocations) {
    gl30().glBindVertexArray(0);
    isBound = false;
}

void VertexBufferObjectWithVAO::invalidate() {
    bufferHandle = Doz::gl20->glGenBuffer();
    createVAO();
    // The new vertex array object has no attribute set-up yet.
    cachedLocations.clear();
    isDirty = true;
}

void VertexBufferObjectWithVAO::dispose() {
    if (disposed) return;
    disposed = true;
    GL30& gl = gl30();
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    gl.glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    if (ownsBuffer) releaseUnsafeBuffer(byteBuffer);
    deleteVAO();
    isBound = false;
}

void VertexBufferObjectWithVAO::createVAO() {
    std::array<int32_t, 1> handle{0};
    gl30().glGenVertexArrays(1, handle, 0);
    vaoHandle = handle[0];
}

void VertexBufferObjectWithVAO::deleteVAO() {
    if (vaoHandle == -1) return;
    const std::array<int32_t, 1> handle{vaoHandle};
    gl30().glDeleteVertexArrays(1, handle, 0);
    vaoHandle = -1;
}

}  // namespace doz::graphics::glutils
