/*
 * Keeps a block of raw pixels in a chosen format and draws lines, shapes and other images into it
 * on the CPU. Colours travel as 32-bit RGBA8888 values, and encode and decode translate them where
 * they meet the pixel memory. Shapes and converted copies end in plot, which applies the blend
 * setting; clear and the raw row copy write bytes directly and bypass it. Clipping happens before
 * plot, in 64-bit arithmetic so that sums such as x plus width cannot overflow. The pixel pointer
 * aims into a vector held by shared pointer, so that vector must not reallocate while an image
 * uses it.
 */
#include "doz/graphics/g2d/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace doz::graphics::g2d {

namespace {

// Nothing is masked here: a channel above 255 would spill into its neighbour, so callers pass
// values already limited to 0..255.
uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (r << 24) | (g << 16) | (b << 8) | a; }

/// The pixel bytes of an RGBA8888 colour in `format`.
void encode(PixelFormat format, uint32_t rgba, uint8_t* out) {
    const uint32_t r = rgba >> 24;
    const uint32_t g = (rgba >> 16) & 0xFF;
    const uint32_t b = (rgba >> 8) & 0xFF;
    const uint32_t a = rgba & 0xFF;
    switch (format) {
        case PixelFormat::Alpha:
            out[0] = static_cast<uint8_t>(a);
            break;
        case PixelFormat::LuminanceAlpha:
            // Integer weights summing to 256, so white stays 255.
            out[0] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
            out[1] = static_cast<uint8_t>(a);
            break;
        case PixelFormat::RGB888:
            out[0] = static_cast<uint8_t>(r);
            out[1] = static_cast<uint8_t>(g);
            out[2] = static_cast<uint8_t>(b);
            break;
        case PixelFormat::RGBA8888:
            out[0] = static_cast<uint8_t>(r);
            out[1] = static_cast<uint8_t>(g);
            out[2] = static_cast<uint8_t>(b);
            out[3] = static_cast<uint8_t>(a);
            break;
        case PixelFormat::RGB565: {
            // The low bits of each channel are dropped: red 255, green 128, blue 0 gives 31, 32, 0
            // and the value 0xFC00. Alpha is lost.
            const auto v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            // Copies the 16-bit value in the machine's own byte order, without needing an aligned
            // target. decode reads it back the same way, and pixelBuffer sets its order to match.
            std::memcpy(out, &v, 2);
            break;
        }
        case PixelFormat::RGBA4444: {
            const auto v = static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
            std::memcpy(out, &v, 2);
            break;
        }
    }
}

/// The RGBA8888 colour of stored pixel bytes. Missing channels read as 255 (alpha of the opaque
/// formats, the colour of Alpha); narrow channels are widened by repeating their top bits.
uint32_t decode(PixelFormat format, const uint8_t* in) {
    switch (format) {
        case PixelFormat::Alpha:
            return 0xFFFFFF00u | in[0];
        case PixelFormat::LuminanceAlpha:
            return pack(in[0], in[0], in[0], in[1]);
        case PixelFormat::RGB888:
            return pack(in[0], in[1], in[2], 0xFF);
        case PixelFormat::RGBA8888:
            return pack(in[0], in[1], in[2], in[3]);
        case PixelFormat::RGB565: {
            uint16_t v;
            std::memcpy(&v, in, 2);
            const uint32_t r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
            // Repeating the top bits makes the full range reachable: 31 becomes 248 | 7 = 255, and
            // 16 becomes 128 | 4 = 132. A plain shift would leave white at 248.
            return pack((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 0xFF);
        }
        case PixelFormat::RGBA4444: {
            uint16_t v;
            std::memcpy(&v, in, 2);
            // Multiplying by 17 repeats the four bits in both halves of the byte, so 15 becomes
            // 255 and 8 becomes 136.
            return pack((v >> 12) * 17u, ((v >> 8) & 0xF) * 17u, ((v >> 4) & 0xF) * 17u, (v & 0xF) * 17u);
        }
    }
    return 0;
}

/// Non-premultiplied source-over of `src` onto `dst`.
uint32_t blendOver(uint32_t src, uint32_t dst) {
    const uint32_t sa = src & 0xFF;
    if (sa == 0xFF) return src;
    // Leaving early for a transparent source also guarantees that oa below is not zero, since sa
    // is then at least 1.
    if (sa == 0) return dst;
    const uint32_t da = dst & 0xFF;
    const uint32_t t = da * (255 - sa) / 255;  // what shows through of the destination
    const uint32_t oa = sa + t;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        // Each colour is weighted by its share of the final alpha and divided by their sum, so the
        // result stays within 255. Red at alpha 128 over opaque blue: t is 127, oa is 255, red is
        // 128 and blue is 127.
        return (s * sa + d * t) / oa;
    };
    return pack(channel(24), channel(16), channel(8), oa);
}

// Largest integer whose square does not exceed a non-negative value, so 24 gives 4. A double
// cannot hold every large 64-bit value exactly, so the floating-point root is only a first guess
// and the two loops correct it in either direction.
int64_t isqrt(int64_t value) {
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

std::string sizeText(int64_t width, int64_t height, PixelFormat format) {
    return std::to_string(width) + "x" + std::to_string(height) + " " + std::string(formatName(format));
}

}  // namespace

// Makes room for `more` bytes, doubling the capacity but letting `expected` cap that growth. With
// size and capacity 100, 10 more bytes and 150 expected, it reserves 150 rather than 200. The
// needed size wins when `expected` is too small. An empty vector without capacity gets just what
// is needed, so a huge `expected` cannot cause a huge first allocation.
void reserveFor(std::vector<uint8_t>& bytes, size_t more, size_t expected) {
    const size_t needed = bytes.size() + more;
    if (needed <= bytes.capacity()) return;
    bytes.reserve(std::max(needed, std::min(expected, 2 * bytes.capacity())));
}

// The pointer is read through this->memory because the parameter of that name has been moved from
// by then. That requires the class to declare memory before pixels, as members are initialised in
// declaration order.
Image::Image(int32_t width, int32_t height, PixelFormat format, std::shared_ptr<std::vector<uint8_t>> memory)
    : width(width), height(height), format(format), bpp(bytesPerPixel(format)), memory(std::move(memory)),
      pixels(this->memory->data()) {}

std::unique_ptr<Image> Image::allocate(int32_t width, int32_t height, PixelFormat format) {
    const auto bytes = pixelBytes(width, height, format);
    if (!bytes) throw ImageError("cannot hold a " + sizeText(width, height, format) + " image");
    // One byte at least, so the pixel pointer of an empty image is valid too.
    auto memory = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(std::max<int64_t>(*bytes, 1)));
    // Shrinking a vector keeps its buffer, so the size becomes exact, even zero, while data()
    // still points at the allocated byte. The pixels start as zero bytes.
    memory->resize(static_cast<size_t>(*bytes));
    return std::unique_ptr<Image>(new Image(width, height, format, std::move(memory)));
}

// Takes over the pixel bytes given by value; a caller that moves its vector in avoids a copy. The
// byte count must match the size and format exactly, otherwise an ImageError is thrown.
std::unique_ptr<Image> Image::adopt(int32_t width, int32_t height, PixelFormat format, std::vector<uint8_t> pixels) {
    const auto bytes = pixelBytes(width, height, format);
    if (!bytes || static_cast<uint64_t>(*bytes) != pixels.size()) {
        throw ImageError(std::to_string(pixels.size()) + " bytes are no " + sizeText(width, height, format) + " image");
    }
    // Gives an empty vector a real buffer, for the same reason as in allocate. It has to come
    // before the move, which carries the buffer along to the shared vector.
    if (pixels.capacity() == 0) pixels.reserve(1);
    return std::unique_ptr<Image>(
        new Image(width, height, format, std::make_shared<std::vector<uint8_t>>(std::move(pixels))));
}

// The buffer wraps the image's own memory instead of a copy, and is handed the shared pointer
// along with the raw address. Native order lets 16-bit pixels be read as the values encode stored.
io::ByteBuffer Image::pixelBuffer() const {
    auto buffer = io::ByteBuffer::wrapMemory(memory, pixels, static_cast<int32_t>(memory->size()));
    buffer.order(io::nativeOrder());
    return buffer;
}

// Does no bounds check: the caller must have clipped the position already. With blending on, a
// transparent colour leaves the pixel alone and a translucent one is mixed with the decoded pixel.
// With BLEND_NONE the colour replaces the pixel, its alpha included where the format stores one.
void Image::plot(int64_t x, int64_t y, uint32_t color) {
    uint8_t* p = at(x, y);
    if (blend != BLEND_NONE) {
        if ((color & 0xFF) == 0) return;
        if ((color & 0xFF) != 0xFF) color = blendOver(color, decode(format, p));
    }
    encode(format, color, p);
}

void Image::plotClipped(int64_t x, int64_t y, uint32_t color) {
    if (contains(x, y)) plot(x, y, color);
}

// Draws a row with both ends included, given in either order. Clipping here lets the loop call
// plot without a test per pixel: in an image 10 wide, 12 to -3 becomes 0 to 9. A span wholly off
// one side ends with x1 above x2 and draws nothing.
void Image::hline(int64_t x1, int64_t x2, int64_t y, uint32_t color) {
    if (y < 0 || y >= height) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, width - 1);
    for (int64_t x = x1; x <= x2; ++x) plot(x, y, color);
}

// Overwrites every pixel whatever the blend setting. The colour is encoded once and its bytes
// repeated; four bytes hold the widest format.
void Image::clear(uint32_t color) {
    uint8_t bytes[4];
    encode(format, color, bytes);
    const int64_t count = int64_t{width} * height;
    uint8_t* p = pixels;
    for (int64_t i = 0; i < count; ++i, p += bpp) std::memcpy(p, bytes, static_cast<size_t>(bpp));
}

void Image::setPixel(int32_t x, int32_t y, uint32_t color) { plotClipped(x, y, color); }

// Outside the image the result is 0, the same value as a transparent black pixel. Narrow formats
// return the widened stored colour, which can differ from the one that was set.
uint32_t Image::getPixel(int32_t x, int32_t y) const { return contains(x, y) ? decode(format, at(x, y)) : 0; }

void Image::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, uint32_t color) {
    // A line wholly beyond one edge draws nothing; skip walking it.
    if ((x < 0 && x2 < 0) || (y < 0 && y2 < 0) || (x >= width && x2 >= width) || (y >= height && y2 >= height)) {
        return;
    }
    int64_t px = x, py = y;
    // dy is kept negative, so err holds the balance between the two directions as a single sum.
    // Widening before the subtraction keeps extreme end points from overflowing.
    const int64_t dx = std::abs(int64_t{x2} - x), dy = -std::abs(int64_t{y2} - y);
    const int64_t stepX = x < x2 ? 1 : -1, stepY = y < y2 ? 1 : -1;
    int64_t err = dx + dy;
    while (true) {
        plotClipped(px, py, color);
        if (px == x2 && py == y2) break;
        // Both tests must use this one value, taken before err changes, so that a step can be
        // diagonal. From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1),
        // (3,1).
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            py += stepY;
        }
    }
}

void Image::drawRect(int32_t x, int32_t y, int32_t rectWidth, int32_t rectHeight, uint32_t color) {
    if (rectWidth <= 0 || rectHeight <= 0) return;
    const int64_t x2 = int64_t{x} + rectWidth - 1, y2 = int64_t{y} + rectHeight - 1;
    // Each outline pixel once, so a translucent colour is not blended twice at the corners.
    hline(x, x2, y, color);
    if (rectHeight > 1) hline(x, x2, y2, color);
    // The sides skip the top and bottom rows, which are already drawn. Limiting the rows to the
    // image keeps a very tall rectangle from looping over rows nobody sees.
    const int64_t first = std::max<int64_t>(int64_t{y} + 1, 0), last = std::min<int64_t>(y2 - 1, height - 1);
    for (int64_t row = first; row <= last; ++row) {
        plotClipped(x, row, color);
        if (rectWidth > 1) plotClipped(x2, row, color);
    }
}

void Image::drawCircle(int32_t x, int32_t y, int32_t radius, uint32_t color) {
    if (radius < 0) return;
    // Walks one eighth of the circle from the top to the diagonal, with the sign of d deciding
    // whether py shrinks. Radius 3 visits (0,3), (1,3) and (2,2).
    int64_t px = 0, py = radius, d = 1 - int64_t{radius};
    while (px <= py) {
        // The eight mirrored points, each drawn once even where the mirrors coincide.
        const int64_t points[8][2] = {{px, py}, {-px, py}, {px, -py}, {-px, -py},
                                      {py, px}, {-py, px}, {py, -px}, {-py, -px}};
        for (int k = 0; k < 8; ++k) {
            bool seen = false;
            // Mirrors coincide when px is 0 or equals py; at radius 0 all eight are the centre.
            // Without this check a translucent colour would blend there repeatedly.
            for (int m = 0; m < k && !seen; ++m) seen = points[m][0] == points[k][0] && points[m][1] == points[k][1];
            if (!seen) plotClipped(x + points[k][0], y + points[k][1], color);
        }
        if (d < 0) {
            d += 2 * px + 3;
        } else {
            // Uses px and py from before the step, so d must be updated ahead of both changes.
            d += 2 * (px - py) + 5;
            --py;
        }
        ++px;
    }
}

void Image::fillRect(int32_t x, int32_t y, int32_t rectWidth, int32_t rectHeight, uint32_t color) {
    if (rectWidth <= 0 || rectHeight <= 0) return;
    const int64_t first = std::max<int64_t>(y, 0), last = std::min<int64_t>(int64_t{y} + rectHeight, height) - 1;
    for (int64_t row = first; row <= last; ++row) hline(x, int64_t{x} + rectWidth - 1, row, color);
}

void Image::fillCircle(int32_t x, int32_t y, int32_t radius, uint32_t color) {
    if (radius < 0) return;
    // Every pixel within the radius of the centre, one span per row.
    const int64_t r = radius;
    // dy is an offset from the centre row. Its limits keep r * r - dy * dy from going negative,
    // and keep the loop within the image height even for a huge radius.
    const int64_t first = std::max<int64_t>(-r, -int64_t{y}), last = std::min<int64_t>(r, height - 1 - int64_t{y});
    for (int64_t dy = first; dy <= last; ++dy) {
        // With radius 5 and dy 3 this is 4, so the row spans nine pixels; at dy 5 it is 0 and one
        // pixel remains.
        const int64_t half = isqrt(r * r - dy * dy);
        hline(x - half, x + half, y + dy, color);
    }
}

void Image::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t color) {
    const int64_t xs[3] = {x1, x2, x3};
    const int64_t ys[3] = {y1, y2, y3};
    const int64_t top = std::max<int64_t>(std::min({ys[0], ys[1], ys[2]}), 0);
    const int64_t bottom = std::min<int64_t>(std::max({ys[0], ys[1], ys[2]}), height - 1);
    for (int64_t row = top; row <= bottom; ++row) {
        // The span between the leftmost and rightmost crossing of the row by the three edges.
        double left = 0, right = 0;
        bool any = false;
        for (int e = 0; e < 3; ++e) {
            const int64_t ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            if (row < std::min(ay, by) || row > std::max(ay, by)) continue;
            double from, to;
            // A horizontal edge contributes both of its ends. The crossing formula would divide by
            // zero here.
            if (ay == by) {
                from = static_cast<double>(ax);
                to = static_cast<double>(bx);
            } else {
                // For the corners (0,0), (4,0), (0,4), row 2 meets the slanted edge at 4 + 2 * -4
                // / 4 = 2 and the vertical edge at 0, so it fills columns 0 to 2.
                from = to = static_cast<double>(ax) +
                            static_cast<double>(row - ay) * static_cast<double>(bx - ax) / static_cast<double>(by - ay);
            }
            const double lo = std::min(from, to), hi = std::max(from, to);
            left = any ? std::min(left, lo) : lo;
            right = any ? std::max(right, hi) : hi;
            any = true;
        }
        if (!any) continue;
        // Round to pixels, limited to the image before converting so no value overflows.
        const double limit = static_cast<double>(width);
        // The limits lie one pixel beyond the image on each side, so a span wholly outside becomes
        // -1 to -1 or width to width and hline drops it. Clamping to 0 and width - 1 would paint
        // the border column instead.
        const auto from = static_cast<int64_t>(std::floor(std::clamp(left + 0.5, -1.0, limit)));
        const auto to = static_cast<int64_t>(std::floor(std::clamp(right + 0.5, -1.0, limit)));
        hline(from, to, row, color);
    }
}

void Image::copyRegion(const Image& src, int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h) {
    // Clip the destination range so both the source and destination pixels exist.
    const int64_t i0 = std::max<int64_t>({0, -dx, -sx});
    const int64_t i1 = std::min<int64_t>({w, width - dx, src.width - sx});
    const int64_t j0 = std::max<int64_t>({0, -dy, -sy});
    const int64_t j1 = std::min<int64_t>({h, height - dy, src.height - sy});
    if (i0 >= i1 || j0 >= j1) return;
    // Rows can be copied as bytes only when no conversion or blending is due. memcpy also needs
    // separate memory, which drawImage ensures by taking a snapshot when the source is this image.
    const bool raw = src.format == format && blend == BLEND_NONE;
    for (int64_t j = j0; j < j1; ++j) {
        if (raw) {
            std::memcpy(at(dx + i0, dy + j), src.at(sx + i0, sy + j), static_cast<size_t>((i1 - i0) * bpp));
            continue;
        }
        for (int64_t i = i0; i < i1; ++i) plot(dx + i, dy + j, decode(src.format, src.at(sx + i, sy + j)));
    }
}

// Walks the visible destination pixels and looks up a source colour for each, so enlarging leaves
// no gaps. dw and dh must be positive because they are divisors; drawImage checks that.
void Image::scaleRegion(const Image& src, int64_t sx, int64_t sy, int64_t sw, int64_t sh, int64_t dx, int64_t dy,
                        int64_t dw, int64_t dh) {
    const int64_t i0 = std::max<int64_t>(0, -dx), i1 = std::min<int64_t>(dw, width - dx);
    const int64_t j0 = std::max<int64_t>(0, -dy), j1 = std::min<int64_t>(dh, height - dy);
    // Bilinear samples stay inside the part of the source region that exists.
    const int64_t minX = std::max<int64_t>(sx, 0), maxX = std::min<int64_t>(sx + sw, src.width) - 1;
    const int64_t minY = std::max<int64_t>(sy, 0), maxY = std::min<int64_t>(sy + sh, src.height) - 1;
    // Besides skipping an empty source, this keeps the bounds ordered, which std::clamp requires
    // below.
    if (minX > maxX || minY > maxY) return;
    for (int64_t j = j0; j < j1; ++j) {
        for (int64_t i = i0; i < i1; ++i) {
            uint32_t color;
            if (scale == SCALE_NEAREST) {
                // The source pixel under the destination pixel's centre.
                const int64_t x = sx + ((2 * i + 1) * sw) / (2 * dw);
                const int64_t y = sy + ((2 * j + 1) * sh) / (2 * dh);
                // The region may reach past the source; destination pixels that map there stay
                // unchanged.
                if (!src.contains(x, y)) continue;
                color = decode(src.format, src.at(x, y));
            } else {
                // The last half converts back from pixel centres to pixel indexes. Stretching 2 to
                // 4, i = 1 gives 0.25: three quarters of pixel 0 and one quarter of pixel 1.
                const double u = static_cast<double>(sx) + (static_cast<double>(i) + 0.5) * sw / dw - 0.5;
                const double v = static_cast<double>(sy) + (static_cast<double>(j) + 0.5) * sh / dh - 0.5;
                // floor, not truncation, keeps the fractions in 0..1 for negative positions. At i
                // = 0 above, u is -0.25, and both neighbours clamp to pixel 0, giving its plain
                // colour.
                const double fu = std::floor(u), fv = std::floor(v);
                const double ax = u - fu, ay = v - fv;
                const int64_t x0 = std::clamp<int64_t>(static_cast<int64_t>(fu), minX, maxX);
                const int64_t x1 = std::clamp<int64_t>(static_cast<int64_t>(fu) + 1, minX, maxX);
                const int64_t y0 = std::clamp<int64_t>(static_cast<int64_t>(fv), minY, maxY);
                const int64_t y1 = std::clamp<int64_t>(static_cast<int64_t>(fv) + 1, minY, maxY);
                const uint32_t c00 = decode(src.format, src.at(x0, y0)), c10 = decode(src.format, src.at(x1, y0));
                const uint32_t c01 = decode(src.format, src.at(x0, y1)), c11 = decode(src.format, src.at(x1, y1));
                color = 0;
                for (int shift = 24; shift >= 0; shift -= 8) {
                    auto c = [shift](uint32_t value) { return static_cast<double>((value >> shift) & 0xFF); };
                    const double top = c(c00) * (1 - ax) + c(c10) * ax;
                    const double bottom = c(c01) * (1 - ax) + c(c11) * ax;
                    // Adding 0.5 rounds to the nearest value, as the cast alone would cut the
                    // fraction off.
                    const auto value = static_cast<uint32_t>(top * (1 - ay) + bottom * ay + 0.5);
                    color |= std::min<uint32_t>(value, 255) << shift;
                }
            }
            plot(dx + i, dy + j, color);
        }
    }
}

// Draws a source rectangle into a destination rectangle, copying when the sizes match and scaling
// otherwise. The blend and scale settings used are this image's, not the source's. An empty or
// negative size draws nothing.
void Image::drawImage(const Image& source, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                      int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    const Image* src = &source;
    std::unique_ptr<Image> snapshot;
    if (src == this) {
        // A copy onto itself reads the pixels as they were.
        snapshot = adopt(width, height, format, *memory);
        // The snapshot is declared outside this block so that it outlives the copy or scaling that
        // reads from it.
        src = snapshot.get();
    }
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        copyRegion(*src, srcX, srcY, dstX, dstY, dstWidth, dstHeight);
    } else {
        scaleRegion(*src, srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight);
    }
}

}  // namespace doz::graphics::g2d
