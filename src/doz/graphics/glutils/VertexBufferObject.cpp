/*
 * Keeps vertices in client memory and copies them to one GL array buffer. A write made while the
 * object is bound goes up at once, and any other waits for the next bind, so bind and unbind have
 * to be paired for the bound flag to stay true. Memory and usage can be exchanged later, but only
 * between an unbind and the next bind.
 */
#include "doz/graphics/glutils/VertexBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

VertexBufferObject::VertexBufferObject(bool isStatic, int32_t numVertices, const VertexAttributes& attributes)
    : attributes(attributes) {
    io::ByteBuffer data = BufferUtils::newUnsafeByteBuffer(storeBytes(numVertices, attributes.vertexSize));
    // Flipping the untouched buffer puts its limit at 0, so a new object starts with no vertices
    // although its capacity is complete.
    data.flip();
    store.handle = gl().glGenBuffer();
    setBuffer(data, true, attributes);
    setUsage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW);
}

VertexBufferObject::VertexBufferObject(int32_t usage, const io::ByteBuffer& data, bool ownsBuffer,
                                       const VertexAttributes& attributes)
    : attributes(attributes) {
    store.handle = gl().glGenBuffer();
    setBuffer(data, ownsBuffer, attributes);
    setUsage(usage);
}

VertexBufferObject::~VertexBufferObject() {
    // Deleting the buffer needs the GL interface, so nothing is attempted once that is null.
    if (!store.disposed && Doz::gl20 != nullptr) VertexBufferObject::dispose();
}

void VertexBufferObject::setBuffer(const io::Buffer& data, bool owns, const VertexAttributes& value) {
    store.adopt(data, owns);
    attributes = value;
}

void VertexBufferObject::setUsage(int32_t value) {
    store.setUsage(value);
}

int32_t VertexBufferObject::getNumVertices() {
    return store.count(attributes.vertexSize);
}

int32_t VertexBufferObject::getNumMaxVertices() {
    return store.maxCount(attributes.vertexSize);
}

io::FloatBuffer& VertexBufferObject::getBuffer() {
    return store.getBuffer();
}

io::FloatBuffer& VertexBufferObject::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void VertexBufferObject::bufferChanged() {
    // The limit is in bytes and covers just the filled part: 100 vertices of 20 bytes send 2000
    // bytes, whatever the capacity.
    if (store.isBound) store.specify(GL20::GL_ARRAY_BUFFER, store.byteBuffer.limit());
}

void VertexBufferObject::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    store.replace(vertices, offset, count);
    bufferChanged();
}

void VertexBufferObject::updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                        int32_t count) {
    // Marked so that a change made while unbound reaches GL at the next bind.
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, vertices, sourceOffset, count);
    store.buffer.position(0);
    bufferChanged();
}

void VertexBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    // The buffer has to be bound first, because both the upload and the attribute pointers act on
    // whatever GL_ARRAY_BUFFER holds at that moment.
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
    store.uploadIfDirty(GL20::GL_ARRAY_BUFFER);
    pointAttributesIntoBuffer(shader, attributes, locations);
    store.isBound = true;
}

void VertexBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    disableAttributes(shader, attributes, locations);
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    store.isBound = false;
}

// The old name is not deleted, so this fits the case where the context that owned it is gone. The
// client memory still has the vertices, and the dirty flag makes the next bind upload them.
void VertexBufferObject::invalidate() {
    store.handle = gl().glGenBuffer();
    store.isDirty = true;
}

void VertexBufferObject::dispose() {
    store.dispose(GL20::GL_ARRAY_BUFFER);
}

}  // namespace doz::graphics::glutils
