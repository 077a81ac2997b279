/*
 * Holds per-instance float data in CPU memory and feeds it to instanced draws through a GL array
 * buffer. Writers mark the store dirty and call bufferChanged, which uploads immediately while
 * bound; otherwise bind does it. bind also points the shader's attributes at the buffer, and
 * unbind switches them off again. The attribute layout gives the stride, which turns the amount of
 * stored data into an instance count.
 */
#include "doz/graphics/glutils/InstanceBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

InstanceBufferObject::InstanceBufferObject(bool isStatic, int32_t numInstances, const VertexAttributes& attributes)
    : attributes(attributes) {
    if (Doz::gl30 == nullptr) {
        utils::throwRarIvedeziZeredoruv("InstanceBufferObject requires a device running with GLES 3.0 compatibilty");
    }
    io::ByteBuffer data = BufferUtils::newUnsafeByteBuffer(storeBytes(numInstances, attributes.vertexSize));
    // Flipping moves the limit down to position 0, so setBuffer receives memory that has its full
    // capacity but no content yet.
    data.flip();
    store.handle = gl().glGenBuffer();
    setBuffer(data, true, attributes);
    setUsage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW);
}

InstanceBufferObject::~InstanceBufferObject() {
    if (!store.disposed && Doz::gl20 != nullptr) InstanceBufferObject::dispose();
}

void InstanceBufferObject::setBuffer(const io::Buffer& data, bool owns, const VertexAttributes& value) {
    store.adopt(data, owns);
    attributes = value;
}

void InstanceBufferObject::setUsage(int32_t value) {
    store.setUsage(value);
}

int32_t InstanceBufferObject::getNumInstances() {
    return store.count(attributes.vertexSize);
}

int32_t InstanceBufferObject::getNumMaxInstances() {
    return store.maxCount(attributes.vertexSize);
}

io::FloatBuffer& InstanceBufferObject::getBuffer() {
    return store.getBuffer();
}

io::FloatBuffer& InstanceBufferObject::getBuffer(bool forWriting) {
    return store.getBuffer(forWriting);
}

void InstanceBufferObject::bufferChanged() {
    // While unbound nothing is sent to GL; the dirty flag set by the writer lets bind upload
    // later.
    if (store.isBound) {
        // Giving up the old store first spares the driver a wait for draws still reading it.
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, store.byteBuffer.limit(), nullptr, store.usage);
        store.specify(GL20::GL_ARRAY_BUFFER, store.byteBuffer.limit());
    }
}

void InstanceBufferObject::setInstanceData(std::span<const float> data, int32_t offset, int32_t count) {
    store.replace(data, offset, count);
    bufferChanged();
}

void InstanceBufferObject::setInstanceData(io::FloatBuffer& data, int32_t count) {
    store.isDirty = true;
    BufferUtils::copy(data, store.byteBuffer, count);
    // The copy goes into the byte view, so the float view's range is set by hand. The count is in
    // floats, not instances: 10 instances of 4 floats need a count of 40.
    store.buffer.position(0);
    store.buffer.limit(count);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, std::span<const float> data,
                                              int32_t sourceOffset, int32_t count) {
    store.isDirty = true;
    writeElements(store.buffer, targetOffset, data, sourceOffset, count);
    store.buffer.position(0);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, io::FloatBuffer& data, int32_t sourceOffset,
                                              int32_t count) {
    store.isDirty = true;
    data.position(sourceOffset);
    // The position was set first, so remaining() counts from sourceOffset: with a limit of 20 and
    // an offset of 12, at most 8 floats may be taken. The check must precede the span, because a
    // negative count cast to size_t would become a huge length.
    if (count < 0 || count > data.remaining()) throw io::BufferUnderflowException();
    writeElements(store.buffer, targetOffset,
                  std::span<const float>(data.data() + sourceOffset, static_cast<size_t>(count)), 0, count);
    store.buffer.position(0);
    bufferChanged();
}

void InstanceBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    // The buffer has to be bound before the attributes are set, since GL ties each attribute
    // pointer to the array buffer bound at that moment.
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, store.handle);
    store.uploadIfDirty(GL20::GL_ARRAY_BUFFER);
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        // A negative location means the shader has no such active attribute, so it is left out.
        if (location < 0) continue;
        // The unit spreads attributes that share a base location: units 0 to 3 at location 5
        // occupy 5 to 8.
        const int32_t unitLocation = location + attribute.unit;
        shader.enableVertexAttribute(unitLocation);
        shader.setVertexAttribute(unitLocation, attribute.numComponents, attribute.type, attribute.normalized,
                                  attributes.vertexSize, attribute.offset);
        Doz::gl30->glVertexAttribDivisor(unitLocation, 1);
    }
    store.isBound = true;
}

void InstanceBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        // Locations are resolved again, not remembered from bind, so pass the same shader and
        // locations to both calls.
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        if (location >= 0) shader.disableVertexAttribute(location + attribute.unit);
    }
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    store.isBound = false;
}

void InstanceBufferObject::invalidate() {
    // A new name replaces the old one without a delete, and the dirty flag has the next bind
    // upload the CPU copy again.
    store.handle = gl().glGenBuffer();
    store.isDirty = true;
}

void InstanceBufferObject::dispose() {
    store.dispose(GL20::GL_ARRAY_BUFFER);
}

}  // namespace doz::graphics::glutils
