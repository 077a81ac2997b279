/*
 * Forwards GL ES 2.0 calls to the native library, adapting strings and buffers on the way. Where
 * 16-bit conversion is on, by default when the simulator's environment variable is set, texture
 * uploads in the three packed formats are expanded to RGBA8888 first; other uploads pass through
 * unchanged. glViewport also records its rectangle in static fields shared by all instances, which
 * the frame loop reads to set the viewport again at each draw. Text queries ask GL for a length,
 * fetch into a string of that size and trim it.
 */
#include "doz/backends/ios/IOSGLES20.h"

#include <GLES2/gl2.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "doz/backends/ios/GLESCallSupport.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::ios {

namespace {

constexpr int32_t UNSIGNED_SHORT_4_4_4_4 = 0x8033;
constexpr int32_t UNSIGNED_SHORT_5_5_5_1 = 0x8034;
constexpr int32_t UNSIGNED_SHORT_5_6_5 = 0x8363;

// The three packed formats that convert16bitBufferToRGBA8888 can decode; float, byte and other
// types are not touched.
bool is16bitType(int32_t type) {
    return type == UNSIGNED_SHORT_4_4_4_4 || type == UNSIGNED_SHORT_5_5_5_1 || type == UNSIGNED_SHORT_5_6_5;
}

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255
// and 16 gives 128 | 4 = 132. A plain shift would stop at 248.
uint8_t widen5(uint32_t bits) { return static_cast<uint8_t>((bits << 3) | (bits >> 2)); }
// The same for six bits: 63 gives 252 | 3 = 255 and 32 gives 128 | 2 = 130.
uint8_t widen6(uint32_t bits) { return static_cast<uint8_t>((bits << 2) | (bits >> 4)); }

// GL_INFO_LOG_LENGTH and similar counts include the terminating NUL.
std::string fetchText(GLint length, auto&& fetch) {
    if (length <= 0) return {};
    // Room for the text and its NUL. For "color" GL reports 6 and writes 5 characters plus the
    // NUL, and the resize below cuts the string to 5.
    std::string text(static_cast<size_t>(length), '\0');
    // Stays 0 when the GL call fails, so the result is then empty rather than a run of NULs.
    GLsizei written = 0;
    fetch(length, &written, text.data());
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

void putFirst(io::IntBuffer* buffer, int32_t value) {
    // A null buffer means that the caller does not want this value.
    if (buffer != nullptr) buffer->put(0, value);
}

}  // namespace

io::ByteBuffer convertedPixels(io::Buffer* pixels, int32_t type) {
    // Null pixels are legal in an upload that only allocates storage. The callers pass null on to
    // GL themselves in that case, so this empty buffer is not used as data.
    if (pixels == nullptr) return {};
    if (pixels->kind() != io::BufferKind::Byte) {
        utils::throwIllegalArgumentException("16-bit pixel data must be in a byte buffer");
    }
    // The cast holds because the kind was checked above. Decoding moves the position of the
    // caller's buffer to its limit.
    return IOSGLES20::convert16bitBufferToRGBA8888(static_cast<io::ByteBuffer&>(*pixels), type);
}

bool converts16bit(bool shouldConvert16bit, int32_t type) { return shouldConvert16bit && is16bitType(type); }

// Only the presence of the variable counts, not its value.
bool runsInSimulator() { return std::getenv("SIMULATOR_DEVICE_NAME") != nullptr; }

IOSGLES20::IOSGLES20() : IOSGLES20(runsInSimulator()) {}

IOSGLES20::IOSGLES20(bool convert16bit) : shouldConvert16bit(convert16bit) {}

// The viewport fields are static, so they would otherwise carry over from one test to the next.
void IOSGLES20::resetForTests() {
    x = 0;
    y = 0;
    width = 0;
    height = 0;
}

io::ByteBuffer IOSGLES20::convert16bitBufferToRGBA8888(io::ByteBuffer& pixels, int32_t type) {
    // Checked before anything is read, since a trailing single byte could not form a pixel.
    if (pixels.remaining() % 2 != 0) {
        utils::throwIllegalArgumentException("16-bit pixel data has an odd number of bytes: " +
                                             std::to_string(pixels.remaining()));
    }
    // Sets the order on the caller's own buffer, where it remains after the call.
    pixels.order(io::ByteOrder::LittleEndian);
    // Two bytes per pixel become four. Sizing by the limit leaves room for whatever remains,
    // wherever the position stands.
    io::ByteBuffer converted = io::ByteBuffer::allocateDirect(pixels.limit() * 2);
    while (pixels.hasRemaining()) {
        const uint32_t v = static_cast<uint16_t>(pixels.getShort());
        uint8_t r, g, b, a;
        if (type == UNSIGNED_SHORT_4_4_4_4) {
            // Multiplying by 17 repeats the four bits: 0xF gives 255 and 0x8 gives 136, so 0xF08F
            // becomes 255, 0, 136, 255.
            r = static_cast<uint8_t>(((v >> 12) & 0xF) * 17);
            g = static_cast<uint8_t>(((v >> 8) & 0xF) * 17);
            b = static_cast<uint8_t>(((v >> 4) & 0xF) * 17);
            a = static_cast<uint8_t>((v & 0xF) * 17);
        } else if (type == UNSIGNED_SHORT_5_6_5) {
            // 565 has no alpha bits, so pixels are opaque: 0xF800 becomes 255, 0, 0, 255.
            r = widen5((v >> 11) & 0x1F);
            g = widen6((v >> 5) & 0x3F);
            b = widen5(v & 0x1F);
            a = 255;
        } else {
            // Any remaining type is read as 5551, which is why callers filter with converts16bit
            // first. The lowest bit alone decides alpha: 0x07C1 becomes 0, 255, 0, 255.
            r = widen5((v >> 11) & 0x1F);
            g = widen5((v >> 6) & 0x1F);
            b = widen5((v >> 1) & 0x1F);
            a = (v & 1) != 0 ? 255 : 0;
        }
        converted.put(r).put(g).put(b).put(a);
    }
    // Writing left the position at the end of the pixels; the upload has to start at the first
    // one.
    converted.position(0);
    return converted;
}

void IOSGLES20::glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    // The class name is needed because the parameters hide the static fields of the same names.
    IOSGLES20::x = x;
    IOSGLES20::y = y;
    IOSGLES20::width = width;
    IOSGLES20::height = height;
    ::glViewport(x, y, width, height);
}

void IOSGLES20::glTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                             int32_t border, int32_t format, int32_t type, io::Buffer* pixels) {
    if (!converts16bit(shouldConvert16bit, type)) {
        ::glTexImage2D(target, level, internalformat, width, height, border, format, type, bufferPointer(pixels));
        return;
    }
    // Format, internal format and type are all replaced together, because ES 2.0 wants the two
    // formats to match and the data is now four bytes per pixel. The buffer lives until GL has
    // copied from it.
    const io::ByteBuffer converted = convertedPixels(pixels, type);
    ::glTexImage2D(target, level, GL_RGBA, width, height, border, GL_RGBA, GL_UNSIGNED_BYTE,
                   bufferPointer(pixels != nullptr ? &converted : nullptr));
}

void IOSGLES20::glTexSubImage2D(int32_t target, int32_t level, int32_t xoffset, int32_t yoffset, int32_t width,
                                int32_t height, int32_t format, int32_t type, io::Buffer* pixels) {
    if (!converts16bit(shouldConvert16bit, type)) {
        ::glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, bufferPointer(pixels));
        return;
    }
    // The texture was allocated as RGBA bytes by the converting glTexImage2D, so a partial update
    // must arrive in the same layout.
    const io::ByteBuffer converted = convertedPixels(pixels, type);
    ::glTexSubImage2D(target, level, xoffset, yoffset, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      bufferPointer(pixels != nullptr ? &converted : nullptr));
}

std::string IOSGLES20::glGetString(int32_t name) {
    const GLubyte* text = ::glGetString(name);
    // GL returns null for an unknown name or without a current context, and a std::string must not
    // be built from null.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string IOSGLES20::glGetActiveAttrib(int32_t program, int32_t index, io::IntBuffer* size, io::IntBuffer* type) {
    // The longest name in the program, terminator included, so one size suits any index.
    GLint maxLength = 0;
    ::glGetProgramiv(program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    GLint arraySize = 0;
    GLenum variableType = 0;
    std::string name = fetchText(maxLength, [&](GLint length, GLsizei* written, char* text) {
        ::glGetActiveAttrib(program, index, length, written, &arraySize, &variableType, text);
    });
    // For a bad index GL leaves both values alone, so 0 is stored and the name is empty.
    putFirst(size, arraySize);
    putFirst(type, static_cast<int32_t>(variableType));
    return name;
}

std::string IOSGLES20::glGetActiveUniform(int32_t program, int32_t index, io::IntBuffer* size, io::IntBuffer* type) {
    GLint maxLength = 0;
    ::glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    GLint arraySize = 0;
    GLenum variableType = 0;
    std::string name = fetchText(maxLength, [&](GLint length, GLsizei* written, char* text) {
        ::glGetActiveUniform(program, index, length, written, &arraySize, &variableType, text);
    });
    // The size is the number of array elements, 1 for a plain uniform.
    putFirst(size, arraySize);
    putFirst(type, static_cast<int32_t>(variableType));
    return name;
}

std::string IOSGLES20::glGetProgramInfoLog(int32_t program) {
    GLint length = 0;
    ::glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    return fetchText(length, [&](GLint bufSize, GLsizei* written, char* text) {
        ::glGetProgramInfoLog(program, bufSize, written, text);
    });
}

std::string IOSGLES20::glGetShaderInfoLog(int32_t shader) {
    GLint length = 0;
    ::glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    return fetchText(length, [&](GLint bufSize, GLsizei* written, char* text) {
        ::glGetShaderInfoLog(shader, bufSize, written, text);
    });
}

void IOSGLES20::glShaderSource(int32_t shader, const std::string& source) {
    const GLchar* text = source.c_str();
    // The length is passed explicitly, so GL does not search for a terminator; it is capped to
    // what GLint can hold.
    const GLint length = source.size() > INT_MAX ? INT_MAX : static_cast<GLint>(source.size());
    ::glShaderSource(shader, 1, &text, &length);
}

}  // namespace doz::backends::ios
