#include "doz/backends/ios/IOSHoldingGLES20.h"

#include <GLES2/gl2.h>

#include <utility>

#include "doz/io/ByteBuffer.h"

namespace doz::backends::ios {

void IOSHoldingGLES20::beginFrame() {
    frame.clear();
    mode = Mode::Holding;
}

bool IOSHoldingGLES20::endFrame() {
    if (mode == Mode::PassingInFrame) {
        // Part of the frame reached GL ES as it came: what it held ran then, and no record of
        // the whole frame is left to compare the next one with.
        mode = Mode::Passing;
        shownRuns = 0;
        changed = false;
        return true;
    }
    mode = Mode::Passing;
    if (changed || frame != shown) {
        shownRuns = 0;
    } else if (shownRuns >= 2) {
        ++dropped;
        return false;
    }
    run(frame);
    std::swap(frame, shown);
    ++shownRuns;
    changed = false;
    return true;
}

void IOSHoldingGLES20::release() {
    if (mode == Mode::Passing) {
        changed = true;
    } else if (mode == Mode::Holding) {
        mode = Mode::PassingInFrame;
        run(frame);
    }
}

bool IOSHoldingGLES20::bufferHoldable(const io::Buffer* buffer, int64_t bytes, bool nullable) {
    if (buffer == nullptr) return nullable;
    if (bytes < 0 || bytes >= UINT32_MAX) return false;
    const int64_t available = int64_t{buffer->remaining()} << buffer->elementShift();
    return bytes <= available;
}

void IOSHoldingGLES20::hold(Call call) { put(call); }

void IOSHoldingGLES20::putBytes(const void* bytes, size_t size) {
    const auto* begin = static_cast<const uint8_t*>(bytes);
    frame.insert(frame.end(), begin, begin + size);
}

void IOSHoldingGLES20::putData(const void* bytes, uint32_t size) {
    put(size);
    // Zeros up to the boundary, so equal frames stay equal byte for byte.
    frame.resize(aligned(frame.size()), 0);
    putBytes(bytes, size);
}

void IOSHoldingGLES20::putBuffer(const io::Buffer* buffer, int64_t bytes) {
    if (buffer == nullptr) {
        put(UINT32_MAX);
        return;
    }
    putData(buffer->address() + (static_cast<size_t>(buffer->position()) << buffer->elementShift()),
            static_cast<uint32_t>(bytes));
}

int64_t IOSHoldingGLES20::indexBytes(int64_t type) {
    if (type == GL_UNSIGNED_BYTE) return 1;
    if (type == GL_UNSIGNED_SHORT) return 2;
    return 4;
}

void IOSHoldingGLES20::glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (holding()) {
        // The viewport record is everyone's at once; GL ES gets the viewport with the frame.
        IOSGLES20::x = x;
        IOSGLES20::y = y;
        IOSGLES20::width = width;
        IOSGLES20::height = height;
        hold(Call::glViewport);
        put(x);
        put(y);
        put(width);
        put(height);
        return;
    }
    IOSGLES20::glViewport(x, y, width, height);
}

}  // namespace doz::backends::ios
