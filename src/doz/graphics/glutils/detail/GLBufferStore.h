#pragma once

#include <cstdint>
#include <span>

#include "doz/io/ByteBuffer.h"

namespace doz::graphics::glutils::detail {

/// The memory and GL buffer state every vertex, instance and index store keeps: the byte buffer
/// (owned or not), the GL buffer name, the usage hint and the dirty/bound/disposed flags, with the
/// uploads and the disposal they all share. Render thread only.
class GLBufferState {
public:
    GLBufferState() = default;
    /// Without a GL context to dispose in, owned memory is still given back.
    ~GLBufferState();
    GLBufferState(const GLBufferState&) = delete;
    GLBufferState& operator=(const GLBufferState&) = delete;

    /// Re-specifies the whole GL store at `target` with `bytes` bytes from the byte buffer.
    void specify(int32_t target, int32_t bytes);
    /// Writes the byte buffer up to its limit into the GL store at `target` from offset 0.
    void writeSubData(int32_t target);
    /// A new GL buffer at `target` allocated at the byte buffer's full capacity, left unbound.
    int32_t createAllocated(int32_t target) const;
    /// Refused while bound.
    void setUsage(int32_t value);
    /// Unbinds `target`, deletes the GL buffer and gives back owned memory; only once.
    void dispose(int32_t target);

    io::ByteBuffer byteBuffer;
    bool ownsBuffer = false;
    int32_t handle = 0;
    int32_t usage = 0;
    bool isDirty = false;
    bool isBound = false;
    bool disposed = false;
};

/// A store seen as floats.
class FloatBufferStore : public GLBufferState {
public:
    /// Takes `bytes` (owned or not) and an empty float view over it.
    void wrap(const io::ByteBuffer& bytes, bool owns);
    /// Fresh memory of `bytes` bytes: native and owned, or managed.
    void allocate(int32_t bytes, bool unsafe);
    /// Replaces the memory with a byte buffer, keeping its limit in the float view; refused while
    /// bound and for any other buffer kind.
    void adopt(const io::Buffer& data, bool owns);
    /// Replaces the content with `count` floats of `source` from `offset`, marked as changed.
    void replace(std::span<const float> source, int32_t offset, int32_t count);
    /// Resizes the byte limit to the float view and re-specifies the GL store when changed.
    void uploadIfDirty(int32_t target);

    int32_t count(int32_t itemBytes) const { return buffer.limit() * 4 / itemBytes; }
    int32_t maxCount(int32_t itemBytes) const { return byteBuffer.capacity() / itemBytes; }
    io::FloatBuffer& getBuffer() {
        isDirty = true;
        return buffer;
    }
    io::FloatBuffer& getBuffer(bool forWriting) {
        isDirty |= forWriting;
        return buffer;
    }

    io::FloatBuffer buffer;
};

/// A store seen as 16-bit indices.
class ShortBufferStore : public GLBufferState {
public:
    /// Fresh memory of `bytes` bytes and an empty index view: native and owned, or managed.
    void allocate(int32_t bytes, bool unsafe);

    io::ShortBuffer& getBuffer() {
        isDirty = true;
        return buffer;
    }
    io::ShortBuffer& getBuffer(bool forWriting) {
        isDirty |= forWriting;
        return buffer;
    }

    io::ShortBuffer buffer;
};

}  // namespace doz::graphics::glutils::detail
