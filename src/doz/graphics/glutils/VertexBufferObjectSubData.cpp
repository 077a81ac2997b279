/*
 * Keeps vertices in client memory beside a GL array buffer whose storage is allocated once at full
 * capacity, so later writes replace contents without resizing it. While bound, a write is sent at
 * once; otherwise it stays in client memory until the next bind uploads it.
 */
#include "doz/graphics/glutils/VertexBufferObjectSubData.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"

namespace doz::graphics::glutils {

VertexBufferObjectSubData::VertexBufferObjectSubData(bool isStatic, int32_t numVertices,
                                                     const VertexAttributes& attributes)
    : attributes(attributes) {
    // Usage and client memory are set before createAllocated, which is passed only the target and
    // so depends on the store for the hint and the size.
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.allocate(storeBytes(numVertices, attributes.vertexSize), false);
    store.handle = store.createAllocated(GL20::GL_ARRAY_BUFFER);
}

VertexBufferObjectSubData::~VertexBufferObjectSubData() {
    if (!store.disposed && Doz::gl20 != nullptr) VertexBufferObjectSubData::dispose();
}

int32_t VertexBufferObjectSubData::getNumVertices() {
    return store.count(attributes.vertexSize);
}

int32_t VertexBufferObjectSubData::getNumMaxVertices() {
    return store.maxCount(attributes.vertexSize);
}

io::FloatBuffer& VertexBufferObjectSubData::getBuffer() {
    return store.getBuffer();
}

io::FloatBuffer& VertexBufferObjectSubData::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void VertexBufferObjectSubData::bufferChanged() {
    // Nothing is sent while unbound, since glBufferSubData writes to whichever buffer currently
    // holds the target.
    if (store.isBound) store.writeSubData(GL20::GL_ARRAY_BUFFER);
}

void VertexBufferObjectSubData::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    store.replace(vertices, offset, count);
    bufferChanged();
}

void VertexBufferObjectSubData::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    // The target offset counts floats: with 5 floats per vertex, vertex 10 begins at 50.
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, vertices, sourceOffset, count);
    bufferChanged();
}

void VertexBufferObjectSubData::bind(ShaderProgram& shader, AttributeLocations locations) {
    // Binding comes first because the attribute pointers are tied to the buffer bound when they
    // are set.
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
    store.uploadIfDirty(GL20::GL_ARRAY_BUFFER);
    pointAttributesIntoBuffer(shader, attributes, locations);
    store.isBound = true;
}

void VertexBufferObjectSubData::unbind(ShaderProgram& shader, AttributeLocations locations) {
    disableAttributes(shader, attributes, locations);
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    store.isBound = false;
}

// The new GL buffer has the full size but not the vertices, so the dirty flag is needed to have
// them copied from client memory at the next bind.
void VertexBufferObjectSubData::invalidate() {
    store.handle = store.createAllocated(GL20::GL_ARRAY_BUFFER);
    store.isDirty = true;
}

void VertexBufferObjectSubData::dispose() {
    store.dispose(GL20::GL_ARRAY_BUFFER);
}

}  // namespace doz::graphics::glutils
