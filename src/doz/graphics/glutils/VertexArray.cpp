/*
 * Feeds vertex attributes to a shader straight from client memory, without a buffer object. Writes
 * go into the store's float view, and each bind hands GL pointers into that same memory, which
 * therefore has to stay alive until the draws that use it are done. Unbind switches the attributes
 * off again and needs the same locations as the bind had.
 */
#include "doz/graphics/glutils/VertexArray.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"

namespace doz::graphics::glutils {

VertexArray::VertexArray(int32_t numVertices, const VertexAttributes& attributes) : attributes(attributes) {
    store.allocate(storeBytes(numVertices, attributes.vertexSize), true);
}

VertexArray::~VertexArray() {
    VertexArray::dispose();
}

int32_t VertexArray::getNumVertices() {
    return store.count(attributes.vertexSize);
}

int32_t VertexArray::getNumMaxVertices() {
    return store.maxCount(attributes.vertexSize);
}

void VertexArray::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    store.replace(vertices, offset, count);
}

// Offsets and count are in floats, not vertices. The view's position and limit stay as they were.
void VertexArray::updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                 int32_t count) {
    writeElements(store.buffer, targetOffset, vertices, sourceOffset, count);
}

void VertexArray::bind(ShaderProgram& shader, AttributeLocations locations) {
    // Client pointers are read as offsets while an array buffer is bound.
    Doz::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    io::FloatBuffer& buffer = store.buffer;
    io::ByteBuffer& byteBuffer = store.byteBuffer;
    // One limit counts floats and the other bytes: 12 floats give a byte limit of 48.
    byteBuffer.limit(buffer.limit() * 4);
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        if (location < 0) continue;
        shader.enableVertexAttribute(location);
        // A pointer view over the whole memory, so that an attribute past the data still binds.
        if (attribute.type == GL20::GL_FLOAT) {
            // The duplicate has its own position and limit, so moving it to the attribute leaves
            // the store's view alone.
            io::FloatBuffer pointer = buffer.duplicate();
            // The attribute offset is in bytes but this view is indexed in floats, so offset 12
            // becomes position 3.
            pointer.limit(pointer.capacity()).position(attribute.offset / 4);
            shader.setVertexAttribute(location, attribute.numComponents, attribute.type, attribute.normalized,
                                      attributes.vertexSize, pointer);
        } else {
            io::ByteBuffer pointer = byteBuffer.duplicate();
            pointer.limit(pointer.capacity()).position(attribute.offset);
            shader.setVertexAttribute(location, attribute.numComponents, attribute.type, attribute.normalized,
                                      attributes.vertexSize, pointer);
        }
    }
    store.isBound = true;
}

void VertexArray::unbind(ShaderProgram& shader, AttributeLocations locations) {
    disableAttributes(shader, attributes, locations);
    store.isBound = false;
}

// The flag lets the destructor run after an explicit dispose without releasing twice. The float
// view is emptied because it would otherwise still refer to the released memory.
void VertexArray::dispose() {
    if (store.disposed) return;
    store.disposed = true;
    releaseUnsafeBuffer(store.byteBuffer);
    store.buffer = io::FloatBuffer();
}

}  // namespace doz::graphics::glutils
