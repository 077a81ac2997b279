/*
 * Encodes images to ETC1, decodes them back, and reads and writes the PKM container, all on the
 * CPU. An image is walked in 4x4 blocks, row by row, each becoming 8 bytes. encodeBlock tries four
 * layouts and keeps the one with the least squared error; decodeBlock reverses the bit packing, so
 * the two must change together. ETC1Data holds a buffer of such blocks, with or without the header
 * in front. Sizes and ranges are checked before the pixel loops, which work on raw pointers
 * without further checks.
 */
#include "doz/graphics/glutils/ETC1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

#include "doz/files/FileHandle.h"
#include "doz/graphics/glutils/GzipFiles.h"
#include "doz/io/IOException.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

// The modifier pairs of the published format; a pixel index picks +small, +large, -small, -large.
constexpr std::array<std::array<int32_t, 2>, 8> MODIFIERS{{{2, 8},
                                                           {5, 17},
                                                           {9, 29},
                                                           {13, 42},
                                                           {18, 60},
                                                           {24, 80},
                                                           {33, 106},
                                                           {47, 183}}};

// Bit 0 of index picks the magnitude and bit 1 the sign: table 2 gives 9, 29, -9 and -29 for
// indexes 0 to 3.
constexpr int32_t modifier(int32_t table, int32_t index) {
    const int32_t magnitude = MODIFIERS[static_cast<size_t>(table)][static_cast<size_t>(index & 1)];
    return (index & 2) != 0 ? -magnitude : magnitude;
}

constexpr int32_t clamp255(int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
// Repeating the bits spreads the short range over 0 to 255: four-bit 10 becomes 170 and 15 becomes
// 255. A plain shift would stop at 240.
constexpr int32_t expand4(int32_t value) { return (value << 4) | value; }
// The top three bits fill the gap at the bottom, so 16 becomes 128 | 4 = 132 and 31 becomes 255.
constexpr int32_t expand5(int32_t value) { return (value << 3) | (value >> 2); }

using Rgb = std::array<int32_t, 3>;
using Block = std::array<Rgb, 16>;  // pixel (x, y) at x * 4 + y, as the index bits are ordered

[[noreturn]] void outOfRange(const std::string& what, int64_t needed, int32_t available) {
    utils::throwIllegalArgumentException(what + " needs " + std::to_string(needed) + " bytes, the buffer has " +
                                         std::to_string(available));
}

// The sum is made in 64 bits, so a large offset plus size cannot wrap and slip through. It is held
// against the capacity; the buffer's position and limit play no part.
void checkRange(const io::ByteBuffer& buffer, int32_t offset, int64_t size, const std::string& what) {
    if (offset < 0 || size < 0 || static_cast<int64_t>(offset) + size > buffer.capacity()) {
        outOfRange(what + " at offset " + std::to_string(offset), size, buffer.capacity());
    }
}

// Sides of zero pass: they need no blocks and the pixel loops do not run.
void checkImage(int32_t width, int32_t height, int32_t pixelSize) {
    if (width < 0 || height < 0) {
        utils::throwIllegalArgumentException("Invalid image size: " + std::to_string(width) + "x" +
                                             std::to_string(height));
    }
    if (pixelSize != 2 && pixelSize != 3) {
        utils::throwIllegalArgumentException("Invalid pixel size: " + std::to_string(pixelSize));
    }
}

// Sides are rounded up to whole blocks of 8 bytes: 5x4 takes 2 * 1 * 8 = 16. Even two sides at the
// int32_t maximum fit in the 64-bit result, so callers can compare it before narrowing.
int64_t compressedSize(int64_t width, int64_t height) { return ((width + 3) / 4) * ((height + 3) / 4) * 8; }

// Two-byte pixels are RGB565 in the machine's own byte order; memcpy is used because the address
// need not be aligned. The top bits are repeated below, so a full 31 or 63 becomes 255.
Rgb readPixel(const uint8_t* at, int32_t pixelSize) {
    if (pixelSize == 3) return {at[0], at[1], at[2]};
    uint16_t value;
    std::memcpy(&value, at, 2);
    const int32_t r = value >> 11, g = (value >> 5) & 0x3F, b = value & 0x1F;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Expects channels of 0 to 255. For RGB565 the low bits are cut off, and a value that readPixel
// expanded comes back unchanged.
void writePixel(uint8_t* at, const Rgb& rgb, int32_t pixelSize) {
    if (pixelSize == 3) {
        at[0] = static_cast<uint8_t>(rgb[0]);
        at[1] = static_cast<uint8_t>(rgb[1]);
        at[2] = static_cast<uint8_t>(rgb[2]);
        return;
    }
    const auto value = static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
    std::memcpy(at, &value, 2);
}

// Pixel is x * 4 + y. With flip the halves lie one above the other, split by y; without it side by
// side, split by x. Pixel 6 is x 1, y 2: in the first half unflipped, in the second flipped.
bool inFirstHalf(int32_t pixel, bool flip) { return flip ? (pixel & 3) < 2 : pixel / 4 < 2; }

// The first four bytes, big-endian, carry the base colours, the two table numbers and the mode
// bits; the last four carry the pixel indexes. All 16 entries of out are overwritten.
void decodeBlock(const uint8_t* in, Block& out) {
    const uint32_t high = (static_cast<uint32_t>(in[0]) << 24) | (static_cast<uint32_t>(in[1]) << 16) |
                          (static_cast<uint32_t>(in[2]) << 8) | in[3];
    const uint32_t low = (static_cast<uint32_t>(in[4]) << 24) | (static_cast<uint32_t>(in[5]) << 16) |
                         (static_cast<uint32_t>(in[6]) << 8) | in[7];
    const bool diff = (high & 2) != 0;
    const bool flip = (high & 1) != 0;
    std::array<Rgb, 2> base{};
    for (int32_t c = 0; c < 3; ++c) {
        const int32_t shift = 24 - c * 8;
        if (diff) {
            const auto first = static_cast<int32_t>((high >> (shift + 3)) & 0x1F);
            int32_t delta = static_cast<int32_t>((high >> shift) & 7);
            // The delta is a three-bit two's complement number, so 6 stands for -2 and the range
            // is -4 to 3.
            if (delta >= 4) delta -= 8;
            base[0][static_cast<size_t>(c)] = expand5(first);
            // The mask keeps the sum within five bits; encodeWith only packs deltas between two
            // codes of 0 to 31, so for its blocks the mask changes nothing.
            base[1][static_cast<size_t>(c)] = expand5((first + delta) & 0x1F);
        } else {
            base[0][static_cast<size_t>(c)] = expand4(static_cast<int32_t>((high >> (shift + 4)) & 0xF));
            base[1][static_cast<size_t>(c)] = expand4(static_cast<int32_t>((high >> shift) & 0xF));
        }
    }
    const std::array<int32_t, 2> tables{static_cast<int32_t>((high >> 5) & 7), static_cast<int32_t>((high >> 2) & 7)};
    for (int32_t pixel = 0; pixel < 16; ++pixel) {
        const int32_t half = inFirstHalf(pixel, flip) ? 0 : 1;
        // The two bits of an index lie 16 apart: pixel 5 takes its high bit from bit 21 and its
        // low bit from bit 5.
        const auto index = static_cast<int32_t>((((low >> (pixel + 16)) & 1) << 1) | ((low >> pixel) & 1));
        const int32_t delta = modifier(tables[static_cast<size_t>(half)], index);
        for (size_t c = 0; c < 3; ++c) {
            out[static_cast<size_t>(pixel)][c] = clamp255(base[static_cast<size_t>(half)][c] + delta);
        }
    }
}

// The best result for one half of a block. indexes is addressed by the block's pixel number, and
// entries for the other half stay 0. The starting error is the maximum, so the first table tried
// replaces it.
struct HalfChoice {
    int64_t error = std::numeric_limits<int64_t>::max();
    int32_t table = 0;
    std::array<int32_t, 16> indexes{};
};

/// The best table and pixel indexes for the pixels of one half around `base`.
HalfChoice chooseTable(const Block& block, bool flip, int32_t half, const Rgb& base) {
    HalfChoice best;
    for (int32_t table = 0; table < 8; ++table) {
        HalfChoice choice;
        choice.error = 0;
        choice.table = table;
        for (int32_t pixel = 0; pixel < 16; ++pixel) {
            if ((inFirstHalf(pixel, flip) ? 0 : 1) != half) continue;
            int64_t bestError = std::numeric_limits<int64_t>::max();
            for (int32_t index = 0; index < 4; ++index) {
                const int32_t delta = modifier(table, index);
                int64_t error = 0;
                for (size_t c = 0; c < 3; ++c) {
                    // Clamped just as decodeBlock does, so the error measures the colour that will
                    // really come out. For base 250 and delta 8 that is 255, not 258.
                    const int64_t d = clamp255(base[c] + delta) - block[static_cast<size_t>(pixel)][c];
                    error += d * d;
                }
                // The strict comparison keeps the lower index on a tie, and the one on tables
                // below likewise keeps the lower table, so the result is repeatable.
                if (error < bestError) {
                    bestError = error;
                    choice.indexes[static_cast<size_t>(pixel)] = index;
                }
            }
            choice.error += bestError;
        }
        if (choice.error < best.error) best = choice;
    }
    return best;
}

// Either split puts exactly 8 of the 16 pixels in a half, hence the fixed divisor.
std::array<double, 3> average(const Block& block, bool flip, int32_t half) {
    std::array<double, 3> sum{};
    for (int32_t pixel = 0; pixel < 16; ++pixel) {
        if ((inFirstHalf(pixel, flip) ? 0 : 1) != half) continue;
        for (size_t c = 0; c < 3; ++c) sum[c] += block[static_cast<size_t>(pixel)][c];
    }
    for (double& s : sum) s /= 8.0;
    return sum;
}

// Rounds to the nearest code: 128 with max 15 gives 7.53, so 8, which expand4 turns into 136; with
// max 31 it gives 15.56, so 16, which becomes 132.
int32_t quantize(double value, int32_t max) {
    return std::clamp(static_cast<int32_t>(value * max / 255.0 + 0.5), 0, max);
}

// A packed block and its squared error. An error still at the maximum marks a layout that could
// not be used.
struct Encoded {
    int64_t error = std::numeric_limits<int64_t>::max();
    uint32_t high = 0;
    uint32_t low = 0;
};

// Encodes the block in one given layout. Each half's average is quantised and expanded again
// before the tables are tried, because the decoder will only see the expanded base.
Encoded encodeWith(const Block& block, bool flip, bool diff) {
    Encoded result;
    const std::array<std::array<double, 3>, 2> averages{average(block, flip, 0), average(block, flip, 1)};
    std::array<std::array<int32_t, 3>, 2> codes{};
    std::array<Rgb, 2> bases{};
    for (size_t half = 0; half < 2; ++half) {
        for (size_t c = 0; c < 3; ++c) {
            codes[half][c] = quantize(averages[half][c], diff ? 31 : 15);
            bases[half][c] = diff ? expand5(codes[half][c]) : expand4(codes[half][c]);
        }
    }
    // The second colour is stored as a difference in this mode. Codes 10 and 14 differ by 4, which
    // is out of range, so result goes back with its maximum error and loses in encodeBlock.
    if (diff) {
        for (size_t c = 0; c < 3; ++c) {
            const int32_t delta = codes[1][c] - codes[0][c];
            if (delta < -4 || delta > 3) return result;  // not expressible: the caller tries the other modes
        }
    }
    const HalfChoice first = chooseTable(block, flip, 0, bases[0]);
    const HalfChoice second = chooseTable(block, flip, 1, bases[1]);
    uint32_t high = 0;
    for (size_t c = 0; c < 3; ++c) {
        const int32_t shift = 24 - static_cast<int32_t>(c) * 8;
        if (diff) {
            // Masking keeps the three low bits of the two's complement: -2 is stored as 6, which
            // decodeBlock turns back into -2.
            const auto delta = static_cast<uint32_t>(codes[1][c] - codes[0][c]) & 7u;
            high |= (static_cast<uint32_t>(codes[0][c]) << (shift + 3)) | (delta << shift);
        } else {
            high |= (static_cast<uint32_t>(codes[0][c]) << (shift + 4)) | (static_cast<uint32_t>(codes[1][c]) << shift);
        }
    }
    high |= static_cast<uint32_t>(first.table) << 5 | static_cast<uint32_t>(second.table) << 2;
    high |= (diff ? 2u : 0u) | (flip ? 1u : 0u);
    uint32_t low = 0;
    for (int32_t pixel = 0; pixel < 16; ++pixel) {
        const int32_t index = (inFirstHalf(pixel, flip) ? first : second).indexes[static_cast<size_t>(pixel)];
        // The mirror of the read in decodeBlock: index 2 at pixel 5 sets bit 21 and leaves bit 5
        // clear.
        low |= static_cast<uint32_t>((index >> 1) & 1) << (pixel + 16) | static_cast<uint32_t>(index & 1) << pixel;
    }
    result.error = first.error + second.error;
    result.high = high;
    result.low = low;
    return result;
}

// Tries both splits with both colour modes. The mode without differences can express any pair of
// colours, so best is set in the end even when both difference attempts fail; on a tie the earlier
// attempt stays.
void encodeBlock(const Block& block, uint8_t* out) {
    Encoded best;
    for (const bool flip : {false, true}) {
        for (const bool diff : {true, false}) {
            const Encoded candidate = encodeWith(block, flip, diff);
            if (candidate.error < best.error) best = candidate;
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(best.high >> (24 - i * 8));
        out[4 + i] = static_cast<uint8_t>(best.low >> (24 - i * 8));
    }
}

// Gives 0 to 65535 and checks no range itself; the callers make sure beforehand that the header
// fits.
int32_t readShortBE(const io::ByteBuffer& buffer, int32_t at) {
    const uint8_t* bytes = buffer.address() + at;
    return (bytes[0] << 8) | bytes[1];
}

void writeShortBE(io::ByteBuffer& buffer, int32_t at, int32_t value) {
    buffer.address()[at] = static_cast<uint8_t>(value >> 8);
    buffer.address()[at + 1] = static_cast<uint8_t>(value);
}

// Shared by both public encoders, which differ only in withHeader. The arguments are checked
// before the output is allocated, so bad input costs no buffer.
io::ByteBuffer encode(const io::ByteBuffer& image, int32_t offset, int32_t width, int32_t height, int32_t pixelSize,
                      bool withHeader) {
    checkImage(width, height, pixelSize);
    checkRange(image, offset, static_cast<int64_t>(width) * height * pixelSize, "A " + std::to_string(width) + "x" +
                                                                                   std::to_string(height) + " image");
    if (withHeader && (width > 0xFFFF || height > 0xFFFF)) {
        utils::throwIllegalArgumentException("A PKM header holds sides up to 65535");
    }
    const int64_t blocksSize = compressedSize(width, height);
    const int32_t headerSize = withHeader ? ETC1::PKM_HEADER_SIZE : 0;
    // The buffer's size is an int32_t, so blocks and header together must stay within it before
    // the sum is narrowed.
    if (blocksSize + headerSize > std::numeric_limits<int32_t>::max()) {
        utils::throwIllegalArgumentException("The image is too large for ETC1 data");
    }
    io::ByteBuffer out = utils::BufferUtils::newUnsafeByteBuffer(static_cast<int32_t>(blocksSize) + headerSize);
    if (withHeader) ETC1::formatHeader(out, 0, width, height);
    const uint8_t* pixels = image.address() + offset;
    uint8_t* blocks = out.address() + headerSize;
    Block block{};
    for (int32_t by = 0; by < height; by += 4) {
        for (int32_t bx = 0; bx < width; bx += 4) {
            // Pixels past the image's edge repeat the edge.
            for (int32_t x = 0; x < 4; ++x) {
                for (int32_t y = 0; y < 4; ++y) {
                    // With a width of 5 the second block starts at bx 4, and its four columns all
                    // read column 4.
                    const int32_t px = std::min(bx + x, width - 1);
                    const int32_t py = std::min(by + y, height - 1);
                    const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) *
                                      static_cast<size_t>(pixelSize);
                    block[static_cast<size_t>(x * 4 + y)] = readPixel(pixels + at, pixelSize);
                }
            }
            encodeBlock(block, blocks);
            blocks += 8;
        }
    }
    return out;
}

std::string pathOf(const files::FileHandle& file) { return file.path(); }

}  // namespace

// Takes over the buffer as it is. dataOffset tells where the blocks begin: 0 for bare blocks,
// PKM_HEADER_SIZE when a header precedes them.
ETC1::ETC1Data::ETC1Data(int32_t width, int32_t height, io::ByteBuffer compressedData, int32_t dataOffset)
    : width(width), height(height), compressedData(std::move(compressedData)), dataOffset(dataOffset) {
    checkNPOT();
}

ETC1::ETC1Data::ETC1Data(const files::FileHandle& pkmFile) : width(0), height(0), dataOffset(PKM_HEADER_SIZE) {
    const std::string message = "Couldn't load pkm file '" + pathOf(pkmFile) + "'";
    try {
        compressedData = GzipFiles::readLengthPrefixed(pkmFile);
    } catch (...) {
        utils::throwRarIvedeziZeredoruv(message, std::current_exception());
    }
    // The header decides how much the upload reads: it must fit the blocks that arrived.
    std::string problem;
    // The capacity test comes first, and only a valid header lets the size getters below run. Data
    // longer than the blocks need is accepted.
    if (compressedData.capacity() < PKM_HEADER_SIZE || !isValidPKM(compressedData, 0)) {
        problem = "Invalid PKM header";
    } else if (compressedData.capacity() - PKM_HEADER_SIZE <
               compressedSize(getWidthPKM(compressedData, 0), getHeightPKM(compressedData, 0))) {
        problem = "The ETC1 blocks are shorter than the header's image size needs";
    }
    // A constructor that throws never reaches the destructor, so the buffer is released here by
    // hand.
    if (!problem.empty()) {
        utils::BufferUtils::disposeUnsafeByteBuffer(compressedData);
        utils::throwRarIvedeziZeredoruv(message, std::make_exception_ptr(io::IOException(problem)));
    }
    width = getWidthPKM(compressedData, 0);
    height = getHeightPKM(compressedData, 0);
    // Leaves the buffer positioned at the first block, past the header.
    compressedData.position(PKM_HEADER_SIZE);
    checkNPOT();
}

// Only buffers of the BufferUtils kind are given back here, and only if dispose has not run yet;
// another kind of buffer is left to its own destructor.
ETC1::ETC1Data::~ETC1Data() {
    if (!disposed && utils::BufferUtils::isUnsafeByteBuffer(compressedData)) dispose();
}

void ETC1::ETC1Data::checkNPOT() const {
    if (!math::MathUtils::isPowerOfTwo(width) || !math::MathUtils::isPowerOfTwo(height)) {
        std::puts("ETC1Data warning: non-power-of-two ETC1 textures may crash the driver of PowerVR GPUs");
    }
}

// Writes the buffer from its very start, header included if it has one, then puts the position
// back to dataOffset on success and on failure.
void ETC1::ETC1Data::write(const files::FileHandle& file) {
    compressedData.position(0);
    compressedData.limit(compressedData.capacity());
    try {
        GzipFiles::writeLengthPrefixed(file, compressedData);
    } catch (...) {
        compressedData.position(dataOffset);
        utils::throwRarIvedeziZeredoruv("Couldn't write PKM file to '" + pathOf(file) + "'", std::current_exception());
    }
    compressedData.position(dataOffset);
    compressedData.limit(compressedData.capacity());
}

// The flag is set before the release, so a second call, or the destructor afterwards, does not
// release the buffer again.
void ETC1::ETC1Data::dispose() {
    if (disposed) return;
    disposed = true;
    utils::BufferUtils::disposeUnsafeByteBuffer(compressedData);
}

std::string ETC1::ETC1Data::toString() const {
    const std::string compressed = ", compressed: " + std::to_string(compressedData.capacity() - PKM_HEADER_SIZE);
    if (hasPKMHeader()) {
        return std::string(isValidPKM(compressedData, 0) ? "valid" : "invalid") + " pkm [" +
               std::to_string(getWidthPKM(compressedData, 0)) + "x" + std::to_string(getHeightPKM(compressedData, 0)) +
               "]" + compressed;
    }
    return "raw [" + std::to_string(width) + "x" + std::to_string(height) + "]" + compressed;
}

// The result is the bytes per pixel that checkImage accepts; other formats throw before any
// encoding or decoding starts.
int32_t ETC1::getPixelSize(Pixmap::Format format) {
    if (format == Pixmap::Format::RGB565) return 2;
    if (format == Pixmap::Format::RGB888) return 3;
    utils::throwRarIvedeziZeredoruv("Can only handle RGB565 or RGB888 images");
}

std::unique_ptr<ETC1::ETC1Data> ETC1::encodeImage(Pixmap& pixmap) {
    const int32_t pixelSize = getPixelSize(pixmap.getFormat());
    io::ByteBuffer data = encodeImage(pixmap.getPixels(), 0, pixmap.getWidth(), pixmap.getHeight(), pixelSize);
    return std::make_unique<ETC1Data>(pixmap.getWidth(), pixmap.getHeight(), std::move(data), 0);
}

// Unlike encodeImage, the buffer starts with a header, so the ETC1Data gets PKM_HEADER_SIZE as its
// data offset.
std::unique_ptr<ETC1::ETC1Data> ETC1::encodeImagePKM(Pixmap& pixmap) {
    const int32_t pixelSize = getPixelSize(pixmap.getFormat());
    io::ByteBuffer data = encodeImagePKM(pixmap.getPixels(), 0, pixmap.getWidth(), pixmap.getHeight(), pixelSize);
    return std::make_unique<ETC1Data>(pixmap.getWidth(), pixmap.getHeight(), std::move(data), PKM_HEADER_SIZE);
}

std::unique_ptr<Pixmap> ETC1::decodeImage(const ETC1Data& etc1Data, Pixmap::Format format) {
    int32_t width = etc1Data.width;
    int32_t height = etc1Data.height;
    int32_t dataOffset = 0;
    // With a header present, its size is used instead of the width and height fields, and the
    // blocks start behind it.
    if (etc1Data.hasPKMHeader()) {
        dataOffset = PKM_HEADER_SIZE;
        width = getWidthPKM(etc1Data.compressedData, 0);
        height = getHeightPKM(etc1Data.compressedData, 0);
    }
    const int32_t pixelSize = getPixelSize(format);
    auto pixmap = std::make_unique<Pixmap>(width, height, format);
    decodeImage(etc1Data.compressedData, dataOffset, pixmap->getPixels(), 0, width, height, pixelSize);
    return pixmap;
}

int32_t ETC1::getCompressedDataSize(int32_t width, int32_t height) {
    // The block size does not depend on the pixel format; the 2 is just a value that passes, so
    // only the sides are tested.
    checkImage(width, height, 2);
    const int64_t size = compressedSize(width, height);
    if (size > std::numeric_limits<int32_t>::max()) {
        utils::throwIllegalArgumentException("The image is too large for ETC1 data");
    }
    return static_cast<int32_t>(size);
}

void ETC1::formatHeader(io::ByteBuffer& header, int32_t offset, int32_t width, int32_t height) {
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) {
        utils::throwIllegalArgumentException("A PKM header holds sides of 0 to 65535, not " + std::to_string(width) +
                                             "x" + std::to_string(height));
    }
    checkRange(header, offset, PKM_HEADER_SIZE, "A PKM header");
    uint8_t* at = header.address() + offset;
    const std::array<uint8_t, 6> magic{'P', 'K', 'M', ' ', '1', '0'};
    std::copy(magic.begin(), magic.end(), at);
    writeShortBE(header, offset + 6, 0);  // ETC1 RGB, no mipmaps
    // The padded sides are rounded up to a multiple of 4, 5 becoming 8. For sides from 65533 that
    // would be 65536, which 16 bits cannot hold, so it is capped at 65535, still close enough for
    // isValidPKM.
    writeShortBE(header, offset + 8, std::min((width + 3) & ~3, 0xFFFF));
    writeShortBE(header, offset + 10, std::min((height + 3) & ~3, 0xFFFF));
    writeShortBE(header, offset + 12, width);
    writeShortBE(header, offset + 14, height);
}

int32_t ETC1::getWidthPKM(const io::ByteBuffer& header, int32_t offset) {
    checkRange(header, offset, PKM_HEADER_SIZE, "A PKM header");
    return readShortBE(header, offset + 12);
}

int32_t ETC1::getHeightPKM(const io::ByteBuffer& header, int32_t offset) {
    checkRange(header, offset, PKM_HEADER_SIZE, "A PKM header");
    return readShortBE(header, offset + 14);
}

// Answers false for a header that does not fit, where the size getters throw, so it can be asked
// first about a buffer of any length.
bool ETC1::isValidPKM(const io::ByteBuffer& header, int32_t offset) {
    if (offset < 0 || static_cast<int64_t>(offset) + PKM_HEADER_SIZE > header.capacity()) return false;
    const uint8_t* at = header.address() + offset;
    const std::array<uint8_t, 6> magic{'P', 'K', 'M', ' ', '1', '0'};
    if (!std::equal(magic.begin(), magic.end(), at)) return false;
    const int32_t format = readShortBE(header, offset + 6);
    const int32_t encodedWidth = readShortBE(header, offset + 8);
    const int32_t encodedHeight = readShortBE(header, offset + 10);
    const int32_t width = readShortBE(header, offset + 12);
    const int32_t height = readShortBE(header, offset + 14);
    // Padding may add at most 3: a width of 5 stored with 8 passes, with 9 it does not.
    return format == 0 && encodedWidth >= width && encodedWidth - width < 4 && encodedHeight >= height &&
           encodedHeight - height < 4;
}

void ETC1::decodeImage(const io::ByteBuffer& compressed, int32_t offset, io::ByteBuffer& decoded,
                       int32_t decodedOffset, int32_t width, int32_t height, int32_t pixelSize) {
    checkImage(width, height, pixelSize);
    checkRange(compressed, offset, compressedSize(width, height),
               "The ETC1 blocks of a " + std::to_string(width) + "x" + std::to_string(height) + " image");
    checkRange(decoded, decodedOffset, static_cast<int64_t>(width) * height * pixelSize,
               "A decoded " + std::to_string(width) + "x" + std::to_string(height) + " image");
    const uint8_t* blocks = compressed.address() + offset;
    uint8_t* pixels = decoded.address() + decodedOffset;
    Block block{};
    for (int32_t by = 0; by < height; by += 4) {
        for (int32_t bx = 0; bx < width; bx += 4) {
            decodeBlock(blocks, block);
            blocks += 8;
            // Blocks at the right and bottom edge are decoded in full, but pixels past the image
            // are dropped. With a width of 5 the second block gives only its first column.
            for (int32_t x = 0; x < 4 && bx + x < width; ++x) {
                for (int32_t y = 0; y < 4 && by + y < height; ++y) {
                    const size_t at =
                        (static_cast<size_t>(by + y) * static_cast<size_t>(width) + static_cast<size_t>(bx + x)) *
                        static_cast<size_t>(pixelSize);
                    writePixel(pixels + at, block[static_cast<size_t>(x * 4 + y)], pixelSize);
                }
            }
        }
    }
}

io::ByteBuffer ETC1::encodeImage(const io::ByteBuffer& image, int32_t offset, int32_t width, int32_t height,
                                 int32_t pixelSize) {
    return encode(image, offset, width, height, pixelSize, false);
}

io::ByteBuffer ETC1::encodeImagePKM(const io::ByteBuffer& image, int32_t offset, int32_t width, int32_t height,
                                    int32_t pixelSize) {
    return encode(image, offset, width, height, pixelSize, true);
}

}  // namespace doz::graphics::glutils
