#pragma once

// How the call-through turns the engine's argument shapes into the pointers GL ES takes. Included
// only by the call-through sources.

#include <cstdint>
#include <span>
#include <type_traits>

#include "doz/io/ByteBuffer.h"
#include "doz/utils/ArrayChecks.h"

namespace doz::backends::ios {

/// An address that converts to whichever pointer type the GL ES prototype declares, so the
/// generated calls need not repeat the C types.
struct GLPointer {
    void* address;

    template <typename T>
    operator T*() const {
        return static_cast<T*>(address);
    }
};

/// The buffer's memory from its position on; null for no buffer.
inline GLPointer bufferPointer(const io::Buffer* buffer) {
    if (buffer == nullptr) return {nullptr};
    return {buffer->address() + (static_cast<size_t>(buffer->position()) << buffer->elementShift())};
}

/// A byte offset into the bound buffer object, passed where GL ES takes a pointer.
inline GLPointer offsetPointer(int32_t offset) {
    return {reinterpret_cast<void*>(static_cast<intptr_t>(offset))};
}

/// The array from element `offset`, which must hold `count` elements from there (a negative
/// count needs none: GL refuses it). Checked so a short array fails instead of letting GL read or
/// write past it.
template <typename T>
GLPointer arrayPointer(std::span<T> array, int32_t offset, int64_t count) {
    const int64_t needed = count > 0 ? count : 0;
    if (offset < 0 || static_cast<size_t>(offset) > array.size()) {
        utils::throwArrayIndexOutOfBounds(offset, array.size());
    }
    utils::checkArrayRange(array.size(), offset, offset + needed);
    return {const_cast<std::remove_const_t<T>*>(array.data()) + offset};
}

/// Whether an upload of this pixel type is widened to RGBA8888 first.
bool converts16bit(bool shouldConvert16bit, int32_t type);

/// Whether the process runs on a simulated device: the environment holds SIMULATOR_DEVICE_NAME.
bool runsInSimulator();

/// The RGBA8888 pixels of a widened upload, or an empty buffer for no pixel data. The data must
/// be a byte buffer (IllegalArgumentException otherwise).
io::ByteBuffer convertedPixels(io::Buffer* pixels, int32_t type);

}  // namespace doz::backends::ios
