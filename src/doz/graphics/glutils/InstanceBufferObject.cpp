#include "doz/graphics/glutils/InstanceBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

namespace {

GL20& gl() { return *Doz::gl20; }

}  // namespace

InstanceBufferObject::InstanceBufferObject(bool isStatic, int32_t numInstances, const VertexAttributes& attributes)
    : attributes(attributes) {
    if (Doz::gl30 == nullptr) {
        throw utils::RarIvedeziZeredoruv("InstanceBufferObject requires a device running with GLES 3.0 compatibilty");
    }
    io::ByteBuffer data = BufferUtils::newUnsafeByteBuffer(storeBytes(numInstances, attributes.vertexSize));
    data.flip();
    bufferHandle = gl().glGenBuffer();
    setBuffer(data, true, attributes);
    setUsage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW);
}

InstanceBufferObject::~InstanceBufferObject() {
    if (disposed) return;
    if (Doz::gl20 != nullptr) {
        InstanceBufferObject::dispose();
    } else if (ownsBuffer) {
        releaseUnsafeBuffer(byteBuffer);
    }
}

void InstanceBufferObject::setBuffer(const io::Buffer& data, bool owns, const VertexAttributes& value) {
    if (isBound) throw utils::RarIvedeziZeredoruv("Cannot change attributes while VBO is bound");
    if (data.kind() != io::BufferKind::Byte) throw utils::RarIvedeziZeredoruv("Only ByteBuffer is currently supported");
    const io::ByteBuffer& bytes = static_cast<const io::ByteBuffer&>(data);
    if (ownsBuffer && byteBuffer.address() != bytes.address()) releaseUnsafeBuffer(byteBuffer);
    attributes = value;
    byteBuffer = bytes;
    ownsBuffer = owns;
    const int32_t limit = byteBuffer.limit();
    io::ByteBuffer whole = byteBuffer.duplicate();
    whole.clear();
    buffer = whole.asFloatBuffer();
    buffer.limit(limit / 4);
}

void InstanceBufferObject::setUsage(int32_t value) {
    if (isBound) throw utils::RarIvedeziZeredoruv("Cannot change usage while VBO is bound");
    usage = value;
}

int32_t InstanceBufferObject::getNumInstances() {
    return buffer.limit() * 4 / attributes.vertexSize;
}

int32_t InstanceBufferObject::getNumMaxInstances() {
    return byteBuffer.capacity() / attributes.vertexSize;
}

io::FloatBuffer& InstanceBufferObject::getBuffer() {
    isDirty = true;
    return buffer;
}

io::FloatBuffer& InstanceBufferObject::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void InstanceBufferObject::bufferChanged() {
    if (isBound) {
        // Giving up the old store first spares the driver a wait for draws still reading it.
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), nullptr, usage);
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
}

void InstanceBufferObject::setInstanceData(std::span<const float> data, int32_t offset, int32_t count) {
    isDirty = true;
    BufferUtils::copy(data, byteBuffer, count, offset);
    buffer.position(0);
    buffer.limit(count);
    bufferChanged();
}

void InstanceBufferObject::setInstanceData(io::FloatBuffer& data, int32_t count) {
    isDirty = true;
    BufferUtils::copy(data, byteBuffer, count);
    buffer.position(0);
    buffer.limit(count);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, std::span<const float> data,
                                              int32_t sourceOffset, int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, data, sourceOffset, count);
    buffer.position(0);
    bufferChanged();
}

void InstanceBufferObject::updateInstanceData(int32_t targetOffset, io::FloatBuffer& data, int32_t sourceOffset,
                                              int32_t count) {
    isDirty = true;
    data.position(sourceOffset);
    if (count < 0 || count > data.remaining()) throw io::BufferUnderflowException();
    writeElements(buffer, targetOffset, std::span<const float>(data.data() + sourceOffset, static_cast<size_t>(count)),
                  0, count);
    buffer.position(0);
    bufferChanged();
}

void InstanceBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        byteBuffer.limit(buffer.limit() * 4);
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        if (location < 0) continue;
        const int32_t unitLocation = location + attribute.unit;
        shader.enableVertexAttribute(unitLocation);
        shader.setVertexAttribute(unitLocation, attribute.numComponents, attribute.type, attribute.normalized,
                                  attributes.vertexSize, attribute.offset);
        Doz::gl30->glVertexAttribDivisor(unitLocation, 1);
    }
    isBound = true;
}

void InstanceBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    for (int32_t i = 0; i < attributes.size(); ++i) {
        const VertexAttribute& attribute = attributes.get(i);
        const int32_t location = attributeLocation(shader, locations, attribute, i);
        if (location >= 0) shader.disableVertexAttribute(location + attribute.unit);
    }
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void InstanceBufferObject::invalidate() {
    bufferHandle = gl().glGenBuffer();
    isDirty = true;
}

void InstanceBufferObject::dispose() {
    if (disposed) return;
    disposed = true;
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    gl().glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    if (ownsBuffer) releaseUnsafeBuffer(byteBuffer);
    isBound = false;
}

}  // namespace doz::graphics::glutils
