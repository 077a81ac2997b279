#pragma once

// The native pixmap module behind Doz2DPixmap: decoding (PNG and JPEG), allocation, and the
// pixel operations with their format conversion, source-over blending and scaling.
//
// An image is named by a handle (a non-zero 64-bit value); every operation on handle 0 does
// nothing and reads 0. Drawing is clipped to the image: nothing is ever written outside the pixel
// memory. Allocating and decoding fill the record with {handle, width, height, format} and return
// the pixel memory, or nullopt with a reason for getFailureReason(). Images are capped at
// MAX_PIXEL_BYTES so a hostile size in a file cannot exhaust memory.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "doz/io/ByteBuffer.h"

namespace doz::graphics::g2d::native {

using Record = std::array<int64_t, 4>;

/// The largest pixel memory an image may have.
constexpr int64_t MAX_PIXEL_BYTES = int64_t{1} << 28;
/// The largest width or height a decoded image may have.
constexpr int32_t MAX_DECODED_DIMENSION = 16384;

/// Bytes per pixel of a native format code; 0 for an unknown code.
int32_t bytesPerPixel(int32_t format);

std::optional<io::ByteBuffer> load(Record& nativeData, std::span<const uint8_t> bytes, int32_t offset, int32_t len);
std::optional<io::ByteBuffer> loadByteBuffer(Record& nativeData, const io::ByteBuffer& buffer, int32_t offset,
                                             int32_t len);
std::optional<io::ByteBuffer> newPixmap(Record& nativeData, int32_t width, int32_t height, int32_t format);
void free(int64_t handle);
void clear(int64_t handle, int32_t color);
void setPixel(int64_t handle, int32_t x, int32_t y, int32_t color);
int32_t getPixel(int64_t handle, int32_t x, int32_t y);
void drawLine(int64_t handle, int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color);
void drawRect(int64_t handle, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
void drawCircle(int64_t handle, int32_t x, int32_t y, int32_t radius, int32_t color);
void fillRect(int64_t handle, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
void fillCircle(int64_t handle, int32_t x, int32_t y, int32_t radius, int32_t color);
void fillTriangle(int64_t handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t color);
void drawPixmap(int64_t src, int64_t dst, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
void setBlend(int64_t handle, int32_t blend);
void setScale(int64_t handle, int32_t scale);
/// The reason of this thread's last failed decode or allocation.
std::string getFailureReason();

}  // namespace doz::graphics::g2d::native
