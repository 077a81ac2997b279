/*
 * Keeps vertices in client memory and a GL array buffer, with a vertex array object that stores
 * the attribute set-up. Each bind compares the shader's locations with the cached ones and redoes
 * the set-up only if they differ, then uploads changed data. The cache describes what the current
 * vertex array object contains, so the two must be renewed together. The vertex array object has
 * to be bound before attributes are touched, or the set-up would land in another one.
 */
#include "doz/graphics/glutils/VertexBufferObjectWithVAO.h"

#include <array>

#include "doz/Doz.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

GL30& gl30() {
    if (Doz::gl30 == nullptr) {
        utils::throwRarIvedeziZeredoruv("VertexBufferObjectWithVAO requires a device running with GLES 3.0");
    }
    return *Doz::gl30;
}

}  // namespace

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices,
                                                     const VertexAttributes& attributes)
    : attributes(attributes) {
    // Called for its check alone, so that an unsupported device fails before memory or GL names
    // are taken.
    gl30();
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.allocate(storeBytes(numVertices, attributes.vertexSize), true);
    store.handle = Doz::gl20->glGenBuffer();
    createVAO();
}

VertexBufferObjectWithVAO::VertexBufferObjectWithVAO(bool isStatic, const io::ByteBuffer& unmanagedBuffer,
                                                     const VertexAttributes& attributes)
    : attributes(attributes) {
    gl30();
    store.usage = isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW;
    store.wrap(unmanagedBuffer, false);
    store.handle = Doz::gl20->glGenBuffer();
    createVAO();
}

VertexBufferObjectWithVAO::~VertexBufferObjectWithVAO() {
    // Tests gl30 because dispose() throws without it, and an exception leaving a destructor ends
    // the program.
    if (!store.disposed && Doz::gl30 != nullptr) VertexBufferObjectWithVAO::dispose();
}

int32_t VertexBufferObjectWithVAO::getNumVertices() {
    return store.count(attributes.vertexSize);
}

int32_t VertexBufferObjectWithVAO::getNumMaxVertices() {
    return store.maxCount(attributes.vertexSize);
}

io::FloatBuffer& VertexBufferObjectWithVAO::getBuffer() {
    return store.getBuffer();
}

io::FloatBuffer& VertexBufferObjectWithVAO::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void VertexBufferObjectWithVAO::bufferChanged() {
    if (store.isBound) {
        // A vertex array object does not carry the GL_ARRAY_BUFFER binding, so another buffer may
        // be current even while this object is bound.
        Doz::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
        store.specify(GL20::GL_ARRAY_BUFFER, store.byteBuffer.limit());
    }
}

void VertexBufferObjectWithVAO::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    store.replace(vertices, offset, count);
    bufferChanged();
}

void VertexBufferObjectWithVAO::updateVertices(int32_t targetOffset, std::span<const float> vertices,
                                               int32_t sourceOffset, int32_t count) {
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, vertices, sourceOffset, count);
    store.buffer.position(0);
    bufferChanged();
}

void VertexBufferObjectWithVAO::bind(ShaderProgram& shader, AttributeLocations locations) {
    gl30().glBindVertexArray(vaoHandle);
    bindAttributes(shader, locations);
    // The upload may follow the attribute set-up, as the pointers refer to the buffer's name and
    // offsets, not to its contents.
    bindData();
    store.isBound = true;
}

void VertexBufferObjectWithVAO::bindAttributes(ShaderProgram& shader, const AttributeLocations& locations) {
    const int32_t count = attributes.size();
    // An empty cache means that no set-up has been recorded yet.
    bool stillValid = cachedLocations.size != 0;
    // A list of another length counts as changed without comparing entries, which also avoids
    // reading past a shorter list here.
    if (stillValid && locations) stillValid = static_cast<int32_t>(locations->size()) == cachedLocations.size;
    for (int32_t i = 0; stillValid && i < count; ++i) {
        // With 0, 1, 2 cached and 0, 2, 1 reported, the loop stops after index 1 and everything is
        // set up again.
        stillValid = attributeLocation(shader, locations, attributes.get(i), i) == cachedLocations.get(i);
    }
    if (stillValid) return;

    // Each attribute pointer records the buffer bound at the time it is set, so this has to come
    // before the loop below.
    Doz::gl->glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
    for (int32_t i = 0; i < cachedLocations.size; ++i) {
        const int32_t location = cachedLocations.get(i);
        // The old locations come from the cache, since the present shader may not use them and
        // they would otherwise remain enabled in the vertex array object.
        if (location >= 0) shader.disableVertexAttribute(location);
    }
    cachedLocations.clear();
    for (int32_t i = 0; i < count; ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        // Negative locations are cached too, so that entry i still belongs to attribute i in the
        // next comparison.
        cachedLocations.add(location);
        if (location < 0) continue;
        shader.enableVertexAttribute(location);
        shader.setVertexAttribute(location, attribute.numComponents, attribute.type, attribute.normalized,
                                  attributes.vertexSize, attribute.offset);
    }
}

void VertexBufferObjectWithVAO::bindData() {
    if (!store.isDirty) return;
    Doz::gl20->glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
    store.uploadIfDirty(GL20::GL_ARRAY_BUFFER);
}

// No attribute is disabled here: the enabled flags belong to the vertex array object and go out of
// effect with it.
void VertexBufferObjectWithVAO::unbind(ShaderProgram&, AttributeLocations) {
    gl30().glBindVertexArray(0);
    store.isBound = false;
}

void VertexBufferObjectWithVAO::invalidate() {
    store.handle = Doz::gl20->glGenBuffer();
    createVAO();
    // The new vertex array object has no attribute set-up yet.
    cachedLocations.clear();
    store.isDirty = true;
}

void VertexBufferObjectWithVAO::dispose() {
    // Returns before the gl30() check, so a repeated call does not throw when GL ES 3.0 is no
    // longer there.
    if (store.disposed) return;
    gl30();
    store.dispose(GL20::GL_ARRAY_BUFFER);
    deleteVAO();
}

void VertexBufferObjectWithVAO::createVAO() {
    std::array<int32_t, 1> handle{0};
    gl30().glGenVertexArrays(1, handle, 0);
    vaoHandle = handle[0];
}

void VertexBufferObjectWithVAO::deleteVAO() {
    // The value -1 marks that there is no vertex array object, which makes a second call do
    // nothing.
    if (vaoHandle == -1) return;
    const std::array<int32_t, 1> handle{vaoHandle};
    gl30().glDeleteVertexArrays(1, handle, 0);
    vaoHandle = -1;
}

}  // namespace doz::graphics::glutils
