#pragma once

// Decodes PNG (libspng) and JPEG (libjpeg-turbo) images, told apart by their signatures; no
// other format is accepted.
//
// Encoded bytes come from outside (files, downloads), so sizes are checked from the header before
// any pixel is decoded: each side at most MAX_DECODED_DIMENSION, the pixel memory at most
// MAX_PIXEL_BYTES, no chunk longer than the bytes given, a bounded number of progressive scans
// and a bounded working memory for JPEG. Corrupt data is an error, not a partial image.
//
// The decoded format follows the image's channels: grey decodes as Alpha, grey with alpha (or
// a transparent grey) as LuminanceAlpha, colour as RGB888 and colour with alpha (or a transparent
// colour) as RGBA8888; 16-bit channels are reduced to 8 bits. Row 0 is the top row.

#include <cstdint>
#include <memory>
#include <span>

#include "doz/graphics/g2d/Image.h"

namespace doz::graphics::g2d {

/// The most scans a progressive JPEG may have; legitimate files have about ten.
constexpr int32_t MAX_JPEG_SCANS = 500;
/// The most working memory the JPEG decoder may take beside the pixels (a progressive image keeps
/// all its coefficients).
constexpr int64_t MAX_JPEG_WORK_BYTES = MAX_PIXEL_BYTES;

/// The decoded image; ImageError with the reason when the bytes are not a PNG or JPEG image that
/// decodes within the limits.
std::unique_ptr<Image> decodeImage(std::span<const uint8_t> encoded);

}  // namespace doz::graphics::g2d
