/*
 * Adds the GL ES 3.0 calls on top of IOSGLES20, whose 16-bit switch and conversion helpers it
 * reuses for 3D textures. Lists of names are handed to GL through CStrings, which turns them into
 * C string arrays for the length of one call. Mapped buffer memory is returned as ByteBuffer views
 * made by bufferOver, which GL keeps owning. Such a view must not be used after the buffer is
 * unmapped.
 */
#include "doz/backends/ios/IOSGLES30.h"

#include <GLES3/gl3.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "doz/backends/ios/GLESCallSupport.h"
#include "doz/io/ByteBuffer.h"

namespace doz::backends::ios {

namespace {

// The texts as the array of C strings GL ES takes; short lists stay on the stack.
class CStrings {
public:
    // Keeps pointers into the caller's strings, not copies, so the strings must outlive this
    // object and stay unchanged. The heap array is sized before data() is taken, as data() picks
    // the array by the count: 16 names fit inline, 17 go to the heap.
    explicit CStrings(std::span<const std::string> texts) : count_(texts.size()) {
        if (count_ > inline_.size()) heap_.resize(count_);
        const char** to = data();
        for (size_t i = 0; i < count_; ++i) to[i] = texts[i].c_str();
    }
    const char** data() { return count_ > inline_.size() ? heap_.data() : inline_.data(); }
    // GL takes a signed 32-bit count, so a larger one is capped instead of turning negative.
    GLsizei size() const { return count_ > INT_MAX ? INT_MAX : static_cast<GLsizei>(count_); }

private:
    size_t count_;
    std::array<const char*, 16> inline_{};
    std::vector<const char*> heap_;
};

io::ByteBuffer bufferOver(void* memory, int64_t length, bool readOnly) {
    // A null address means that nothing is mapped or the mapping failed; the caller gets an empty
    // buffer.
    if (memory == nullptr) return {};
    // Buffer capacities are 32-bit: a negative length becomes 0 and a mapping above INT_MAX shows
    // only its first INT_MAX bytes.
    const int32_t capacity = length < 0 ? 0 : length > INT_MAX ? INT_MAX : static_cast<int32_t>(length);
    io::ByteBuffer buffer = io::ByteBuffer::wrapMemory(nullptr, static_cast<uint8_t*>(memory), capacity, readOnly);
    // GL reads and writes mapped values in the machine's own byte order, so multi-byte access
    // through the view has to use it too.
    buffer.order(io::nativeOrder());
    return buffer;
}

}  // namespace

// Decides on conversion the same way as the ES 2.0 default constructor, so both versions treat
// 16-bit textures alike on one device.
IOSGLES30::IOSGLES30() : IOSGLES20(runsInSimulator()) {}

IOSGLES30::IOSGLES30(bool convert16bit) : IOSGLES20(convert16bit) {}

void IOSGLES30::glTexImage3D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                             int32_t depth, int32_t border, int32_t format, int32_t type, io::Buffer* pixels) {
    if (!converts16bit(shouldConvert16bit, type)) {
        ::glTexImage3D(target, level, internalformat, width, height, depth, border, format, type,
                       bufferPointer(pixels));
        return;
    }
    // The requested internal format gives way to GL_RGBA, since a sized one such as GL_RGB565
    // cannot be combined with RGBA byte data. Null pixels stay null, so the call only allocates
    // storage.
    const io::ByteBuffer converted = convertedPixels(pixels, type);
    ::glTexImage3D(target, level, GL_RGBA, width, height, depth, border, GL_RGBA, GL_UNSIGNED_BYTE,
                   bufferPointer(pixels != nullptr ? &converted : nullptr));
}

void IOSGLES30::glTexSubImage3D(int32_t target, int32_t level, int32_t xoffset, int32_t yoffset, int32_t zoffset,
                                int32_t width, int32_t height, int32_t depth, int32_t format, int32_t type,
                                io::Buffer* pixels) {
    if (!converts16bit(shouldConvert16bit, type)) {
        ::glTexSubImage3D(target, level, xoffset, yoffset, zoffset, width, height, depth, format, type,
                          bufferPointer(pixels));
        return;
    }
    // Matches the RGBA byte layout that the converting glTexImage3D gave the texture.
    const io::ByteBuffer converted = convertedPixels(pixels, type);
    ::glTexSubImage3D(target, level, xoffset, yoffset, zoffset, width, height, depth, GL_RGBA, GL_UNSIGNED_BYTE,
                      bufferPointer(pixels != nullptr ? &converted : nullptr));
}

io::ByteBuffer IOSGLES30::glGetBufferPointerv(int32_t target, int32_t pname) {
    void* memory = nullptr;
    ::glGetBufferPointerv(target, pname, &memory);
    // Asked for as 64 bits, the size GL keeps it in, and narrowed in bufferOver. It stays 0 if the
    // query fails.
    GLint64 length = 0;
    ::glGetBufferParameteri64v(target, GL_BUFFER_MAP_LENGTH, &length);
    return bufferOver(memory, length, false);
}

io::ByteBuffer IOSGLES30::glMapBufferRange(int32_t target, int32_t offset, int32_t length, int32_t access) {
    // A mapping without write access must not be written through the buffer.
    return bufferOver(::glMapBufferRange(target, offset, length, access), length, (access & GL_MAP_WRITE_BIT) == 0);
}

void IOSGLES30::glTransformFeedbackVaryings(int32_t program, std::span<const std::string> varyings,
                                            int32_t bufferMode) {
    // A named local, so the pointer array lasts through the GL call. The order of the names is
    // kept, as it sets the order of the captured outputs.
    CStrings names(varyings);
    ::glTransformFeedbackVaryings(program, names.size(), names.data(), bufferMode);
}

std::string IOSGLES30::glGetStringi(int32_t name, int32_t index) {
    const GLubyte* text = ::glGetStringi(name, index);
    // An index past the last string makes GL return null, which becomes an empty string.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

void IOSGLES30::glGetUniformIndices(int32_t program, std::span<const std::string> uniformNames,
                                    io::IntBuffer* uniformIndices) {
    // GL writes one index per name, in the same order, so the caller's buffer needs room for as
    // many values as there are names.
    CStrings names(uniformNames);
    ::glGetUniformIndices(program, names.size(), names.data(), bufferPointer(uniformIndices));
}

void IOSGLES30::glGetActiveUniformBlockName(int32_t program, int32_t uniformBlockIndex, io::IntBuffer* length,
                                            io::ByteBuffer* uniformBlockName) {
    // GL may write no more than the space left in the caller's buffer, terminator included; a
    // longer name is cut short. Without a buffer the size is 0.
    const GLsizei bufSize = uniformBlockName != nullptr ? uniformBlockName->remaining() : 0;
    ::glGetActiveUniformBlockName(program, uniformBlockIndex, bufSize, bufferPointer(length),
                                  bufferPointer(uniformBlockName));
}

std::string IOSGLES30::glGetActiveUniformBlockName(int32_t program, int32_t uniformBlockIndex) {
    // This length belongs to the one block asked for and counts the NUL. It stays 0 for a bad
    // index, which returns an empty name without a second call.
    GLint length = 0;
    ::glGetActiveUniformBlockiv(program, uniformBlockIndex, GL_UNIFORM_BLOCK_NAME_LENGTH, &length);
    if (length <= 0) return {};
    std::string name(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    ::glGetActiveUniformBlockName(program, uniformBlockIndex, length, &written, name.data());
    // The written count leaves out the NUL, so the string ends at the last character of the name.
    name.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return name;
}

}  // namespace doz::backends::ios
