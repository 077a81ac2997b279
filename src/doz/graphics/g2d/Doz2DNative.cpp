/*
 * Software drawing on CPU-side images, addressed by integer handles that are really pointers to
 * heap-allocated Image objects. An image is born in decodeImage or newPixmap, leaves through
 * bufferOf as a handle plus a buffer over its pixels, and lives until free is called on that
 * handle. Colours cross the interface as RGBA8888; the shapes and the converting copies end in
 * plot, which blends if asked and encodes into the image's own format, while clear and same-format
 * copies with blending off write bytes directly. Blend and scale modes are kept per image and read
 * from the destination, so set them before drawing. Nothing here takes a lock.
 */
#include "doz/graphics/g2d/Doz2DNative.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// Only the decoders the game's assets need; no file access through the decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb_image reads this while its implementation is compiled, so it must stand before the include.
// Images wider or taller than this are refused by the decoder.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

namespace doz::graphics::g2d::native {

// Ties the decoder's limit to the constant the rest of the code sees: changing one without the
// other stops the build.
static_assert(STBI_MAX_DIMENSIONS == MAX_DECODED_DIMENSION);

namespace {

// Values 1 to 4 equal the channel count of their format. decodeImage relies on this when it stores
// stb_image's channel count as the format, so these four must not be renumbered.
constexpr int32_t ALPHA = 1;
constexpr int32_t LUMINANCE_ALPHA = 2;
constexpr int32_t RGB888 = 3;
constexpr int32_t RGBA8888 = 4;
constexpr int32_t RGB565 = 5;
constexpr int32_t RGBA4444 = 6;

// blend is off at 0 and on otherwise; scale picks nearest sampling at 0 and bilinear otherwise. A
// new image therefore starts with blending and smooth scaling on.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;
    int32_t bpp = 0;
    int32_t blend = 1;
    int32_t scale = 1;
    std::shared_ptr<uint8_t> pixels;  // shared with the buffers handed out, so none dangles

    // No bounds check: callers clip first or go through plotClipped. Rows are packed without
    // padding, so in an image 10 wide with 2 bytes per pixel, (3, 2) lies at byte (2 * 10 + 3) * 2
    // = 46.
    uint8_t* at(int64_t x, int64_t y) const {
        return pixels.get() + (y * width + x) * bpp;
    }
    // Takes 64-bit coordinates so that sums such as centre plus radius can be tested without
    // wrapping.
    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// One per thread, and written only on failure: a later success leaves the old text in place, so
// read it right after a call that returned nothing, on the same thread.
thread_local std::string failureReason;

// Handle 0 becomes a null pointer, which the drawing functions check for. Any other value is
// dereferenced as it is, so it must come from bufferOf and not have been freed.
Image* imageOf(int64_t handle) { return reinterpret_cast<Image*>(static_cast<intptr_t>(handle)); }

/// The pixel bytes of an RGBA8888 colour in `format`.
void encode(int32_t format, uint32_t rgba, uint8_t* out) {
    const uint32_t r = rgba >> 24;
    const uint32_t g = (rgba >> 16) & 0xFF;
    const uint32_t b = (rgba >> 8) & 0xFF;
    const uint32_t a = rgba & 0xFF;
    switch (format) {
        case ALPHA:
            out[0] = static_cast<uint8_t>(a);
            break;
        case LUMINANCE_ALPHA:
            // Integer weights summing to 256, so white stays 255.
            out[0] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8);
            out[1] = static_cast<uint8_t>(a);
            break;
        case RGB888:
            out[0] = static_cast<uint8_t>(r);
            out[1] = static_cast<uint8_t>(g);
            out[2] = static_cast<uint8_t>(b);
            break;
        case RGBA8888:
            out[0] = static_cast<uint8_t>(r);
            out[1] = static_cast<uint8_t>(g);
            out[2] = static_cast<uint8_t>(b);
            out[3] = static_cast<uint8_t>(a);
            break;
        case RGB565: {
            // Keeps the top 5, 6 and 5 bits; alpha is dropped. 0x80FF40FF gives 16, 63 and 8,
            // stored as 0x87E8.
            const auto v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            // Copied as a native-order 16-bit value, matching the order bufferOf sets on the
            // buffer; memcpy also avoids assuming that the address is aligned.
            std::memcpy(out, &v, 2);
            break;
        }
        case RGBA4444: {
            const auto v = static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
            std::memcpy(out, &v, 2);
            break;
        }
        default:
            break;
    }
}

// Each argument must be at most 255, since nothing is masked and a larger value would spill into
// the channel above it.
uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return (r << 24) | (g << 16) | (b << 8) | a; }

/// The RGBA8888 colour of stored pixel bytes. Missing channels read as 255 (alpha of the opaque
/// formats, the colour of Alpha); narrow channels are widened by repeating their top bits.
uint32_t decode(int32_t format, const uint8_t* in) {
    switch (format) {
        case ALPHA:
            // An Alpha pixel acts as white with that alpha, so copying an Alpha image onto a
            // colour image paints white through the mask.
            return 0xFFFFFF00u | in[0];
        case LUMINANCE_ALPHA:
            return pack(in[0], in[0], in[0], in[1]);
        case RGB888:
            return pack(in[0], in[1], in[2], 0xFF);
        case RGBA8888:
            return pack(in[0], in[1], in[2], in[3]);
        case RGB565: {
            uint16_t v;
            std::memcpy(&v, in, 2);
            const uint32_t r = v >> 11, g = (v >> 5) & 0x3F, b = v & 0x1F;
            // Repeating the top bits lets full intensity come back as 255 rather than 248. The
            // stored 0x87E8 reads as red 132, green 255, blue 66, so a trip through this format is
            // lossy.
            return pack((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), 0xFF);
        }
        case RGBA4444: {
            uint16_t v;
            std::memcpy(&v, in, 2);
            // Multiplying by 17 repeats the four bits: 0x8 becomes 0x88 and 0xF becomes 0xFF.
            return pack((v >> 12) * 17u, ((v >> 8) & 0xF) * 17u, ((v >> 4) & 0xF) * 17u, (v & 0xF) * 17u);
        }
        default:
            return 0;
    }
}

/// Non-premultiplied source-over of `src` onto `dst`.
uint32_t blendOver(uint32_t src, uint32_t dst) {
    const uint32_t sa = src & 0xFF;
    // These two exits also serve the division below: past them sa is at least 1, so oa cannot be
    // zero.
    if (sa == 0xFF) return src;
    if (sa == 0) return dst;
    const uint32_t da = dst & 0xFF;
    // Half-transparent red 0xFF000080 over opaque blue 0x0000FFFF: sa is 128, t is 255 * 127 / 255
    // = 127 and oa is 255. Red becomes 128 and blue 127, giving 0x80007FFF.
    const uint32_t t = da * (255 - sa) / 255;  // what shows through of the destination
    const uint32_t oa = sa + t;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF;
        const uint32_t d = (dst >> shift) & 0xFF;
        // Dividing by the resulting alpha keeps the colour non-premultiplied, as the stored pixels
        // are. Over a fully transparent destination t is 0, and the source colour comes through
        // unchanged.
        return (s * sa + d * t) / oa;
    };
    return pack(channel(24), channel(16), channel(8), oa);
}

/// Writes one in-bounds pixel, blending when the image says so.
void plot(Image& image, int64_t x, int64_t y, uint32_t color) {
    // The caller guarantees that the pixel is inside the image.
    uint8_t* p = image.at(x, y);
    if (image.blend != 0) {
        // With blending on, a fully transparent colour changes nothing, and an opaque one skips
        // reading the destination. With blending off the colour replaces the pixel, alpha
        // included, so drawing with alpha 0 erases in formats that store alpha.
        if ((color & 0xFF) == 0) return;
        if ((color & 0xFF) != 0xFF) color = blendOver(color, decode(image.format, p));
    }
    encode(image.format, color, p);
}

void plotClipped(Image& image, int64_t x, int64_t y, uint32_t color) {
    if (image.contains(x, y)) plot(image, x, y, color);
}

/// Pixels x1..x2 (inclusive) of row y, clipped.
void hline(Image& image, int64_t x1, int64_t x2, int64_t y, uint32_t color) {
    if (y < 0 || y >= image.height) return;
    // Ends may come in either order. After clipping, a span wholly outside has x1 greater than x2
    // and the loop does not run.
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, image.width - 1);
    for (int64_t x = x1; x <= x2; ++x) plot(image, x, y, color);
}

// Fills the record with handle, width, height and format, in that order. Ownership of the image
// passes to whoever holds the handle.
std::optional<io::ByteBuffer> bufferOf(Image* image, Record& nativeData) {
    nativeData[0] = static_cast<int64_t>(reinterpret_cast<intptr_t>(image));
    nativeData[1] = image->width;
    nativeData[2] = image->height;
    nativeData[3] = image->format;
    // Both creators check the size against MAX_PIXEL_BYTES before coming here, which the narrowing
    // to 32 bits below depends on.
    const int64_t bytes = int64_t{image->width} * image->height * image->bpp;
    auto buffer = io::ByteBuffer::wrapMemory(image->pixels, image->pixels.get(), static_cast<int32_t>(bytes));
    buffer.order(io::nativeOrder());
    return buffer;
}

// The deleter is std::free, so only memory from malloc or calloc may be passed. stb_image's
// default allocator is malloc too, which lets decoded pixels be adopted without a copy.
std::shared_ptr<uint8_t> ownMalloced(uint8_t* memory) {
    return std::shared_ptr<uint8_t>(memory, [](uint8_t* p) { std::free(p); });
}

std::optional<io::ByteBuffer> decodeImage(Record& nativeData, const uint8_t* data, int32_t len) {
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so an oversized image is turned away before memory for its pixels is
    // allocated.
    if (stbi_info_from_memory(data, len, &w, &h, &channels) == 0) {
        failureReason = stbi_failure_reason();
        return std::nullopt;
    }
    // Counts four bytes per pixel whatever the file's channel count, so a grey image meets the
    // same limit on its dimensions as an RGBA one.
    if (int64_t{w} * h * 4 > MAX_PIXEL_BYTES) {
        failureReason = "image too large: " + std::to_string(w) + "x" + std::to_string(h);
        return std::nullopt;
    }
    // The final 0 asks for the file's own channel count instead of a conversion.
    uint8_t* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 0);
    if (pixels == nullptr) {
        failureReason = stbi_failure_reason();
        return std::nullopt;
    }
    // One to four channels decode as alpha, luminance alpha, RGB888 and RGBA8888.
    auto image = std::make_unique<Image>();
    image->width = w;
    image->height = h;
    image->format = channels;
    image->bpp = channels;
    image->pixels = ownMalloced(pixels);
    return bufferOf(image.release(), nativeData);
}

/// Snapshot of an image, so a copy onto itself reads the pixels as they were.
Image copyOf(const Image& image) {
    // The struct copy still shares the original's pixels; replacing the pointer below is what
    // separates the two.
    Image copy = image;
    const size_t bytes = static_cast<size_t>(image.width) * image.height * image.bpp;
    // At least one byte is requested, because malloc(0) may return null and an empty image would
    // then look like a failed allocation, which drawPixmap detects by the null pointer.
    copy.pixels = ownMalloced(static_cast<uint8_t*>(std::malloc(std::max<size_t>(bytes, 1))));
    if (copy.pixels) std::memcpy(copy.pixels.get(), image.pixels.get(), bytes);
    return copy;
}

// Copies without scaling. The caller has made sure that src and dst do not share pixels, as memcpy
// needs and as blending relies on.
void copyRegion(const Image& src, Image& dst, int64_t sx, int64_t sy, int64_t dx, int64_t dy, int64_t w, int64_t h) {
    // Clip the destination range so both the source and destination pixels exist.
    const int64_t i0 = std::max<int64_t>({0, -dx, -sx});
    // Offsets i and j count from the region's corner, so clipping moves source and destination
    // together. With dx = -3, w = 10, a destination 5 wide and ample source, i runs from 3 to 7
    // and fills columns 0 to 4.
    const int64_t i1 = std::min<int64_t>({w, dst.width - dx, src.width - sx});
    const int64_t j0 = std::max<int64_t>({0, -dy, -sy});
    const int64_t j1 = std::min<int64_t>({h, dst.height - dy, src.height - sy});
    if (i0 >= i1 || j0 >= j1) return;
    // Bytes can be moved unchanged only when formats match and nothing is blended; otherwise each
    // pixel is decoded and plotted.
    const bool raw = src.format == dst.format && dst.blend == 0;
    for (int64_t j = j0; j < j1; ++j) {
        if (raw) {
            std::memcpy(dst.at(dx + i0, dy + j), src.at(sx + i0, sy + j), static_cast<size_t>((i1 - i0) * dst.bpp));
            continue;
        }
        for (int64_t i = i0; i < i1; ++i) plot(dst, dx + i, dy + j, decode(src.format, src.at(sx + i, sy + j)));
    }
}

void scaleRegion(const Image& src, Image& dst, int64_t sx, int64_t sy, int64_t sw, int64_t sh, int64_t dx, int64_t dy,
                 int64_t dw, int64_t dh) {
    // Only the loop range is clipped. The mapping below keeps using the full sw and dw, so a
    // picture partly off the image keeps its scale and position.
    const int64_t i0 = std::max<int64_t>(0, -dx), i1 = std::min<int64_t>(dw, dst.width - dx);
    const int64_t j0 = std::max<int64_t>(0, -dy), j1 = std::min<int64_t>(dh, dst.height - dy);
    // Bilinear samples stay inside the part of the source region that exists.
    const int64_t minX = std::max<int64_t>(sx, 0), maxX = std::min<int64_t>(sx + sw, src.width) - 1;
    const int64_t minY = std::max<int64_t>(sy, 0), maxY = std::min<int64_t>(sy + sh, src.height) - 1;
    if (minX > maxX || minY > maxY) return;
    for (int64_t j = j0; j < j1; ++j) {
        for (int64_t i = i0; i < i1; ++i) {
            uint32_t color;
            // The destination's mode decides; the source's is ignored.
            if (dst.scale == 0) {
                // The source pixel under the destination pixel's centre.
                const int64_t x = sx + ((2 * i + 1) * sw) / (2 * dw);
                // Doubling both sides keeps the half-pixel centre in integers. Stretching 2 rows
                // to 4 gives 1*2/8, 3*2/8, 5*2/8 and 7*2/8, that is 0, 0, 1, 1.
                const int64_t y = sy + ((2 * j + 1) * sh) / (2 * dh);
                // Nearest sampling leaves destination pixels untouched where the source region
                // reaches outside its image, whereas the bilinear branch clamps and repeats the
                // nearest edge pixel.
                if (!src.contains(x, y)) continue;
                color = decode(src.format, src.at(x, y));
            } else {
                // Pixel centres sit at half coordinates, hence adding and then subtracting 0.5.
                // Stretching 2 columns to 4 with sx = 0, i = 1 gives u = 0.25: three quarters of
                // column 0 and one quarter of column 1.
                const double u = static_cast<double>(sx) + (static_cast<double>(i) + 0.5) * sw / dw - 0.5;
                const double v = static_cast<double>(sy) + (static_cast<double>(j) + 0.5) * sh / dh - 0.5;
                const double fu = std::floor(u), fv = std::floor(v);
                const double ax = u - fu, ay = v - fv;
                // Clamping comes after the weights are taken. For i = 0 in the same example u is
                // -0.25 and the floor is -1, so both neighbours become column 0 and the weights no
                // longer matter.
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
                    // Adding 0.5 rounds to nearest, since the cast truncates.
                    const auto value = static_cast<uint32_t>(top * (1 - ay) + bottom * ay + 0.5);
                    color |= std::min<uint32_t>(value, 255) << shift;
                }
            }
            plot(dst, dx + i, dy + j, color);
        }
    }
}

// Largest integer whose square does not exceed value, which must not be negative. A double holds
// 53 bits, so for big inputs the first estimate can be slightly off; the two loops correct it in
// either direction.
int64_t isqrt(int64_t value) {
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value) --root;
    while ((root + 1) * (root + 1) <= value) ++root;
    return root;
}

}  // namespace

// Returns 0 for an unknown format, which newPixmap uses to reject it.
int32_t bytesPerPixel(int32_t format) {
    switch (format) {
        case ALPHA:
            return 1;
        case LUMINANCE_ALPHA:
        case RGB565:
        case RGBA4444:
            return 2;
        case RGB888:
            return 3;
        case RGBA8888:
            return 4;
        default:
            return 0;
    }
}

// The caller must keep offset and len within the bytes, since both go to the decoder as given.
std::optional<io::ByteBuffer> load(Record& nativeData, std::span<const uint8_t> bytes, int32_t offset, int32_t len) {
    return decodeImage(nativeData, bytes.data() + offset, len);
}

std::optional<io::ByteBuffer> loadByteBuffer(Record& nativeData, const io::ByteBuffer& buffer, int32_t offset,
                                             int32_t len) {
    return decodeImage(nativeData, buffer.address() + offset, len);
}

std::optional<io::ByteBuffer> newPixmap(Record& nativeData, int32_t width, int32_t height, int32_t format) {
    const int32_t bpp = bytesPerPixel(format);
    const int64_t bytes = int64_t{width} * height * bpp;
    // Each side is bounded too, so an empty image cannot carry a row length that overflows.
    if (bpp == 0 || width < 0 || height < 0 || width > MAX_PIXEL_BYTES / 4 || height > MAX_PIXEL_BYTES / 4 ||
        bytes > MAX_PIXEL_BYTES) {
        failureReason = "invalid size or format";
        return std::nullopt;
    }
    // Zeroed memory makes a new image transparent black, or black in the formats without alpha.
    // Asking for at least one byte keeps a null result meaning out of memory even when a side is
    // 0.
    auto* memory = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(std::max<int64_t>(bytes, 1)), 1));
    if (memory == nullptr) {
        failureReason = "out of memory";
        return std::nullopt;
    }
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->format = format;
    image->bpp = bpp;
    image->pixels = ownMalloced(memory);
    return bufferOf(image.release(), nativeData);
}

// Ends the handle, but the pixels live on for as long as a buffer handed out by bufferOf shares
// them. Handle 0 does nothing.
void free(int64_t handle) { delete imageOf(handle); }

// Overwrites the whole image whatever the blend mode: the colour is encoded once and its bytes
// repeated.
void clear(int64_t handle, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr) return;
    uint8_t bytes[4];
    encode(image->format, static_cast<uint32_t>(color), bytes);
    const int64_t count = int64_t{image->width} * image->height;
    uint8_t* p = image->pixels.get();
    for (int64_t i = 0; i < count; ++i, p += image->bpp) std::memcpy(p, bytes, static_cast<size_t>(image->bpp));
}

void setPixel(int64_t handle, int32_t x, int32_t y, int32_t color) {
    if (Image* image = imageOf(handle)) plotClipped(*image, x, y, static_cast<uint32_t>(color));
}

int32_t getPixel(int64_t handle, int32_t x, int32_t y) {
    const Image* image = imageOf(handle);
    // Outside the image the answer is 0, the same as for a transparent black pixel.
    if (image == nullptr || !image->contains(x, y)) return 0;
    return static_cast<int32_t>(decode(image->format, image->at(x, y)));
}

void drawLine(int64_t handle, int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr) return;
    // A line wholly beyond one edge draws nothing; skip walking it.
    if ((x < 0 && x2 < 0) || (y < 0 && y2 < 0) || (x >= image->width && x2 >= image->width) ||
        (y >= image->height && y2 >= image->height)) {
        return;
    }
    int64_t px = x, py = y;
    // Bresenham's algorithm with dy kept negative, so one error term serves all directions. From
    // (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2; the pixels are (0,0), (1,0), (2,1),
    // (3,1).
    const int64_t dx = std::abs(int64_t{x2} - x), dy = -std::abs(int64_t{y2} - y);
    const int64_t stepX = x < x2 ? 1 : -1, stepY = y < y2 ? 1 : -1;
    int64_t err = dx + dy;
    while (true) {
        // Clipping is per pixel, so the slope stays exact for a line that starts outside, at the
        // cost of walking its hidden part as well.
        plotClipped(*image, px, py, static_cast<uint32_t>(color));
        if (px == x2 && py == y2) break;
        // Both tests use the same e2, taken before either update, so one step may move in x and y
        // together.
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

void drawRect(int64_t handle, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr || width <= 0 || height <= 0) return;
    const auto c = static_cast<uint32_t>(color);
    // Last column and row, inclusive: x = 2 with width 3 ends at 4. The sums are 64-bit so they
    // cannot wrap.
    const int64_t x2 = int64_t{x} + width - 1, y2 = int64_t{y} + height - 1;
    // Each outline pixel once, so a translucent colour is not blended twice at the corners.
    hline(*image, x, x2, y, c);
    if (height > 1) hline(*image, x, x2, y2, c);
    // The sides skip the top and bottom rows already drawn and are limited to the image's rows, so
    // a huge height costs no extra steps. For height 1 or 2 the range is empty.
    const int64_t first = std::max<int64_t>(int64_t{y} + 1, 0), last = std::min<int64_t>(y2 - 1, image->height - 1);
    for (int64_t row = first; row <= last; ++row) {
        plotClipped(*image, x, row, c);
        if (width > 1) plotClipped(*image, x2, row, c);
    }
}

void drawCircle(int64_t handle, int32_t x, int32_t y, int32_t radius, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr || radius < 0) return;
    const auto c = static_cast<uint32_t>(color);
    // Midpoint circle: d tells whether the next point falls inside the ideal circle, in which case
    // py stays, or not, in which case it drops by one. For radius 3 the walked points are (0,3),
    // (1,3) and (2,2).
    int64_t px = 0, py = radius, d = 1 - int64_t{radius};
    while (px <= py) {
        // The eight mirrored points, each drawn once even where the mirrors coincide.
        const int64_t points[8][2] = {{px, py}, {-px, py}, {px, -py}, {-px, -py},
                                      {py, px}, {-py, px}, {py, -px}, {-py, -px}};
        for (int k = 0; k < 8; ++k) {
            bool seen = false;
            // Mirrors coincide when px is 0 or px equals py. Without this check a translucent
            // colour would be blended several times there; radius 0 draws its single pixel once.
            for (int m = 0; m < k && !seen; ++m) seen = points[m][0] == points[k][0] && points[m][1] == points[k][1];
            if (!seen) plotClipped(*image, x + points[k][0], y + points[k][1], c);
        }
        if (d < 0) {
            d += 2 * px + 3;
        } else {
            d += 2 * (px - py) + 5;
            --py;
        }
        ++px;
    }
}

void fillRect(int64_t handle, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr || width <= 0 || height <= 0) return;
    // Rows are clipped here and columns in hline. A rectangle wholly above or below the image
    // gives last less than first.
    const int64_t first = std::max<int64_t>(y, 0), last = std::min<int64_t>(int64_t{y} + height, image->height) - 1;
    for (int64_t row = first; row <= last; ++row) {
        hline(*image, x, int64_t{x} + width - 1, row, static_cast<uint32_t>(color));
    }
}

void fillCircle(int64_t handle, int32_t x, int32_t y, int32_t radius, int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr || radius < 0) return;
    // Every pixel within the radius of the centre, one span per row.
    const int64_t r = radius;
    // dy is relative to the centre and stays within -r to r, so the value passed to isqrt is not
    // negative.
    const int64_t first = std::max<int64_t>(-r, -int64_t{y}), last = std::min<int64_t>(r, image->height - 1 - int64_t{y});
    for (int64_t dy = first; dy <= last; ++dy) {
        // For radius 5 and dy = 3, 25 - 9 = 16 gives half = 4, a span of 9 pixels.
        const int64_t half = isqrt(r * r - dy * dy);
        hline(*image, x - half, x + half, y + dy, static_cast<uint32_t>(color));
    }
}

void fillTriangle(int64_t handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t color) {
    Image* image = imageOf(handle);
    if (image == nullptr) return;
    const int64_t xs[3] = {x1, x2, x3};
    const int64_t ys[3] = {y1, y2, y3};
    // Corners may come in any order, as only the smallest and largest y matter here.
    const int64_t top = std::max<int64_t>(std::min({ys[0], ys[1], ys[2]}), 0);
    const int64_t bottom = std::min<int64_t>(std::max({ys[0], ys[1], ys[2]}), image->height - 1);
    for (int64_t row = top; row <= bottom; ++row) {
        // The span between the leftmost and rightmost crossing of the row by the three edges.
        double left = 0, right = 0;
        bool any = false;
        for (int e = 0; e < 3; ++e) {
            const int64_t ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            // Both ends of an edge count as touching the row, so a row through a corner still
            // finds its crossing.
            if (row < std::min(ay, by) || row > std::max(ay, by)) continue;
            double from, to;
            // A horizontal edge contributes its whole length; this also keeps the division below
            // from dividing by zero.
            if (ay == by) {
                from = static_cast<double>(ax);
                to = static_cast<double>(bx);
            } else {
                // For corners (0,0), (4,0), (0,4), row 1 meets the slanted edge at 4 + 1 * -4 / 4
                // = 3 and the upright one at 0, so columns 0 to 3 are filled.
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
        const double limit = static_cast<double>(image->width);
        // The limits lie one pixel outside on either side, so a span wholly beyond an edge stays
        // outside and hline draws nothing.
        const auto from = static_cast<int64_t>(std::floor(std::clamp(left + 0.5, -1.0, limit)));
        const auto to = static_cast<int64_t>(std::floor(std::clamp(right + 0.5, -1.0, limit)));
        hline(*image, from, to, row, static_cast<uint32_t>(color));
    }
}

void drawPixmap(int64_t src, int64_t dst, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    Image* source = imageOf(src);
    Image* target = imageOf(dst);
    if (source == nullptr || target == nullptr) return;
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    Image snapshot;
    // Drawing an image onto itself would read pixels already overwritten where the regions
    // overlap. The snapshot frees its memory when the function returns.
    if (source == target) {
        snapshot = copyOf(*source);
        if (!snapshot.pixels) return;
        source = &snapshot;
    }
    // Equal sizes take the plain copy, so the scale mode has no effect on them.
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        copyRegion(*source, *target, srcX, srcY, dstX, dstY, dstWidth, dstHeight);
    } else {
        scaleRegion(*source, *target, srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight);
    }
}

// Affects drawing into this image, not its use as a source; 0 turns blending off.
void setBlend(int64_t handle, int32_t blend) {
    if (Image* image = imageOf(handle)) image->blend = blend;
}

void setScale(int64_t handle, int32_t scale) {
    if (Image* image = imageOf(handle)) image->scale = scale;
}

std::string getFailureReason() { return failureReason; }

}  // namespace doz::graphics::g2d::native
