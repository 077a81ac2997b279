/*
 * Keeps a CPU-side byte buffer in step with a GL buffer object for the vertex and index stores.
 * Writers change the memory through a typed view and mark it dirty; a later upload hands the bytes
 * to GL and clears the mark. The view and the byte buffer share memory but have separate limits,
 * so the byte limit is brought into line with the view before the upload. The owner flag decides
 * whether the memory is given back on replacement, disposal or destruction.
 */
#include "doz/graphics/glutils/detail/GLBufferStore.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/CurrentGL.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils::detail {

using utils::BufferUtils;

GLBufferState::~GLBufferState() {
    if (!disposed && ownsBuffer) releaseUnsafeBuffer(byteBuffer);
}

void GLBufferState::specify(int32_t target, int32_t bytes) {
    gl().glBufferData(target, bytes, &byteBuffer, usage);
    isDirty = false;
}

void GLBufferState::writeSubData(int32_t target) {
    gl().glBufferSubData(target, 0, byteBuffer.limit(), &byteBuffer);
    isDirty = false;
}

int32_t GLBufferState::createAllocated(int32_t target) const {
    const int32_t name = gl().glGenBuffer();
    gl().glBindBuffer(target, name);
    gl().glBufferData(target, byteBuffer.capacity(), nullptr, usage);
    gl().glBindBuffer(target, 0);
    return name;
}

void GLBufferState::setUsage(int32_t value) {
    if (isBound) utils::throwRarIvedeziZeredoruv("Cannot change usage while VBO is bound");
    usage = value;
}

void GLBufferState::dispose(int32_t target) {
    if (disposed) return;
    // Set before any GL call, so that a second call, or the destructor, does not release the
    // memory again.
    disposed = true;
    gl().glBindBuffer(target, 0);
    gl().glDeleteBuffer(handle);
    handle = 0;
    if (ownsBuffer) releaseUnsafeBuffer(byteBuffer);
    isBound = false;
}

void FloatBufferStore::wrap(const io::ByteBuffer& bytes, bool owns) {
    byteBuffer = bytes;
    ownsBuffer = owns;
    // The view is taken before the flips: flipping fresh memory sets its limit to 0, and a view
    // made after that would have no room.
    buffer = byteBuffer.asFloatBuffer();
    buffer.flip();
    byteBuffer.flip();
}

void FloatBufferStore::allocate(int32_t bytes, bool unsafe) {
    wrap(unsafe ? BufferUtils::newUnsafeByteBuffer(bytes) : BufferUtils::newByteBuffer(bytes), unsafe);
}

void FloatBufferStore::adopt(const io::Buffer& data, bool owns) {
    if (isBound) utils::throwRarIvedeziZeredoruv("Cannot change attributes while VBO is bound");
    if (data.kind() != io::BufferKind::Byte) utils::throwRarIvedeziZeredoruv("Only ByteBuffer is currently supported");
    const io::ByteBuffer& bytes = static_cast<const io::ByteBuffer&>(data);
    // Memory at the same address is being adopted again, so releasing it here would free what the
    // store is about to use.
    if (ownsBuffer && byteBuffer.address() != bytes.address()) releaseUnsafeBuffer(byteBuffer);
    byteBuffer = bytes;
    ownsBuffer = owns;
    const int32_t limit = byteBuffer.limit();
    // The view is built over a cleared duplicate, so it spans the full capacity while byteBuffer
    // keeps its own limit. A limit of 48 bytes becomes a float limit of 12.
    io::ByteBuffer whole = byteBuffer.duplicate();
    whole.clear();
    buffer = whole.asFloatBuffer();
    buffer.limit(limit / 4);
}

void FloatBufferStore::replace(std::span<const float> source, int32_t offset, int32_t count) {
    isDirty = true;
    BufferUtils::copy(source, byteBuffer, count, offset);
    buffer.position(0);
    buffer.limit(count);
}

void FloatBufferStore::uploadIfDirty(int32_t target) {
    if (!isDirty) return;
    // Callers may have moved the float view's limit through getBuffer, so it decides the upload
    // size: 12 floats give 48 bytes.
    byteBuffer.limit(buffer.limit() * 4);
    specify(target, byteBuffer.limit());
}

void ShortBufferStore::allocate(int32_t bytes, bool unsafe) {
    byteBuffer = unsafe ? BufferUtils::newUnsafeByteBuffer(bytes) : BufferUtils::newByteBuffer(bytes);
    ownsBuffer = unsafe;
    buffer = byteBuffer.asShortBuffer();
    buffer.flip();
    byteBuffer.flip();
}

}  // namespace doz::graphics::glutils::detail
