#pragma once

// Decodes PNG (libspng) and JPEG (libjpeg-turbo) images, told apart by their signatures; no
// other format is accepted.
//
// Encoded bytes come from outside (files, downloads), so sizes are checked from the header before
// any pixel is decoded: within the caller's ImageLimits (what its use can take: a texture no
// larger than GL allows, a picked photo no larger than a phone takes), the pixel memory at most
// MAX_PIXEL_BYTES, no chunk longer than the bytes given, a bounded number of progressive scans,
// of blocks all the scans cover, and of working memory for JPEG. A few kilobytes of deflated zeros can describe a
// picture of hundreds of megabytes, so the limits, not the file's size, bound what a decode
// costs. Corrupt data is an error, not a partial image.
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
/// The most blocks (8 x 8 samples of one component) the scans of a JPEG may cover together. Each
/// scan walks every block of its components however few bytes it holds, so this, not the file's
/// size, bounds what the scans cost: sixteen passes over the largest progressive picture the
/// working memory holds (a block's coefficients take 128 bytes), well under a second of decoding.
/// A progressive photo's ten-odd scans cover its blocks five or six times: a 12-megapixel one
/// takes under 2 million of them. A file of a few hundred scans over a large picture is refused at
/// the scan that would go past the bound, before that scan is decoded.
constexpr int64_t MAX_JPEG_SCAN_BLOCKS = 16 * (MAX_JPEG_WORK_BYTES / 128);

/// The largest image one use of the decoder takes: at most `maxSide` pixels a side and
/// `maxPixels` pixels in all. The default is the most any image may have.
struct ImageLimits {
    int32_t maxSide = MAX_DECODED_DIMENSION;
    int64_t maxPixels = int64_t{MAX_DECODED_DIMENSION} * MAX_DECODED_DIMENSION;
};

/// The decoded image; ImageError with the reason when the bytes are not a PNG or JPEG image that
/// decodes within the limits. An image larger than `limits` is refused from its header, before
/// anything is decoded or allocated for it: "PNG size 16384x16384 is too large: at most 8192
/// pixels a side and 50331648 pixels in all".
std::unique_ptr<Image> decodeImage(std::span<const uint8_t> encoded, const ImageLimits& limits = {});

}  // namespace doz::graphics::g2d
