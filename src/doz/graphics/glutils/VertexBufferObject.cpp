#include "doz/graphics/glutils/VertexBufferObject.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils {

using utils::BufferUtils;

namespace {

GL20& gl() { return *Doz::gl20; }

}  // namespace

VertexBufferObject::VertexBufferObject(bool isStatic, int32_t numVertices, const VertexAttributes& attributes)
    : attributes(attributes) {
    io::ByteBuffer data = BufferUtils::newUnsafeByteBuffer(storeBytes(numVertices, attributes.vertexSize));
    data.flip();
    bufferHandle = gl().glGenBuffer();
    setBuffer(data, true, attributes);
    setUsage(isStatic ? GL20::GL_STATIC_DRAW : GL20::GL_DYNAMIC_DRAW);
}

VertexBufferObject::VertexBufferObject(int32_t usage, const io::ByteBuffer& data, bool ownsBuffer,
                                       const VertexAttributes& attributes)
    : attributes(attributes) {
    bufferHandle = gl().glGenBuffer();
    setBuffer(data, ownsBuffer, attributes);
    setUsage(usage);
}

VertexBufferObject::~VertexBufferObject() {
    if (disposed) return;
    if (Doz::gl20 != nullptr) {
        VertexBufferObject::dispose();
    } else if (ownsBuffer) {
        releaseUnsafeBuffer(byteBuffer);
    }
}

void VertexBufferObject::setBuffer(const io::Buffer& data, bool owns, const VertexAttributes& value) {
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

void VertexBufferObject::setUsage(int32_t value) {
    if (isBound) throw utils::RarIvedeziZeredoruv("Cannot change usage while VBO is bound");
    usage = value;
}

int32_t VertexBufferObject::getNumVertices() {
    return buffer.limit() * 4 / attributes.vertexSize;
}

int32_t VertexBufferObject::getNumMaxVertices() {
    return byteBuffer.capacity() / attributes.vertexSize;
}

io::FloatBuffer& VertexBufferObject::getBuffer() {
    isDirty = true;
    return buffer;
}

io::FloatBuffer& VertexBufferObject::getBuffer(bool forWriting) {
    isDirty |= forWriting;
    return buffer;
}

void VertexBufferObject::bufferChanged() {
    if (isBound) {
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
}

void VertexBufferObject::setVertices(std::span<const float> vertices, int32_t offset, int32_t count) {
    isDirty = true;
    BufferUtils::copy(vertices, byteBuffer, count, offset);
    buffer.position(0);
    buffer.limit(count);
    bufferChanged();
}

void VertexBufferObject::updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                        int32_t count) {
    isDirty = true;
    writeElements(buffer, targetOffset, vertices, sourceOffset, count);
    buffer.position(0);
    bufferChanged();
}

void VertexBufferObject::bind(ShaderProgram& shader, AttributeLocations locations) {
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, bufferHandle);
    if (isDirty) {
        byteBuffer.limit(buffer.limit() * 4);
        gl().glBufferData(GL20::GL_ARRAY_BUFFER, byteBuffer.limit(), &byteBuffer, usage);
        isDirty = false;
    }
    pointAttributesIntoBuffer(shader, attributes, locations);
    isBound = true;
}

void VertexBufferObject::unbind(ShaderProgram& shader, AttributeLocations locations) {
    disableAttributes(shader, attributes, locations);
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    isBound = false;
}

void VertexBufferObject::invalidate() {
    bufferHandle = gl().glGenBuffer();
    isDirty = true;
}

void VertexBufferObject::dispose() {
    if (disposed) return;
    disposed = true;
    gl().glBindBuffer(GL20::GL_ARRAY_BUFFER, 0);
    gl().glDeleteBuffer(bufferHandle);
    bufferHandle = 0;
    if (ownsBuffer) releaseUnsafeBuffer(byteBuffer);
    isBound = false;
}

}  // namespace doz::graphics::glutils
