/*
 * Converts colours between float components, HSV, packed integers, packed floats and hex text. The
 * packing methods scale each component to its channel maximum and join the results through pack();
 * the unpacking ones mask each channel out and divide by the same maximum, so a full channel
 * returns as exactly 1. Because packing truncates, a round trip can lose up to one channel step.
 * Methods that store through setRaw() clamp only where they ask for it.
 */
#include "doz/graphics/Color.h"

#include <cmath>
#include <cstdio>

#include "doz/math/MathUtils.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/NumberUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics {

using utils::f2i;
using utils::NumberUtils;

namespace {

// Channel values are combined unmasked, so out-of-range components spill into their neighbours;
// the shifts run on unsigned values to keep that spill well defined.
int32_t pack(int32_t high, int32_t mid1, int32_t mid2, int32_t low, int s1, int s2, int s3) {
    // A negative low channel sets every bit above it too: -1 in the lowest place turns the whole
    // result into ones.
    return static_cast<int32_t>((static_cast<uint32_t>(high) << s1) | (static_cast<uint32_t>(mid1) << s2) |
                                (static_cast<uint32_t>(mid2) << s3) | static_cast<uint32_t>(low));
}

float unsignedChannel(int32_t value, int shift, uint32_t mask, float max) {
    // The unsigned shift brings in zeros, and the mask drops the higher channels: 0xF800 shifted
    // by 11 is 31, and 31 / 31 is 1.
    return static_cast<float>((static_cast<uint32_t>(value) >> shift) & mask) / max;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two characters of hex as one byte value.
int32_t parseHexPair(std::string_view text, std::size_t begin) {
    // Checked before indexing. "fff" yields its first pair, then fails at begin 2 because 4 is
    // past length 3.
    if (begin + 2 > text.size()) {
        utils::throwStringIndexOutOfBoundsException("begin " + std::to_string(begin) + ", end " +
                                                    std::to_string(begin + 2) + ", length " +
                                                    std::to_string(text.size()));
    }
    const int high = hexDigit(text[begin]);
    const int low = hexDigit(text[begin + 1]);
    // hexDigit() answers -1 for other characters, so both digits are tested before they are
    // combined; "7f" gives 7 * 16 + 15 = 127.
    if (high < 0 || low < 0) {
        utils::throwNumberFormatException("For input string: \"" + std::string(text.substr(begin, 2)) +
                                          "\" under radix 16");
    }
    return high * 16 + low;
}

}  // namespace

Color& Color::set(const Color& rgb, float alpha) {
    // Only alpha is clamped; r, g and b are copied even when out of range.
    return setRaw(rgb.r, rgb.g, rgb.b, math::MathUtils::clamp(alpha, 0.0f, 1.0f));
}

Color& Color::lerp(float tr, float tg, float tb, float ta, float t) {
    // t itself is not limited: from 0.2 towards 0.6, t = 0.25 gives 0.3, while t = 3 overshoots to
    // 1.4 and is clamped to 1.
    return setRaw(r + t * (tr - r), g + t * (tg - g), b + t * (tb - b), a + t * (ta - a)).clamp();
}

Color& Color::fromHsv(float h, float s, float v) {
    // Adding 6 before the remainder wraps hues from -360 upwards into six sectors of 60 degrees:
    // -30 becomes 5.5, and 360 becomes 0.
    const float x = std::fmod(h / 60.0f + 6.0f, 6.0f);
    const int32_t i = f2i(x);
    const float f = x - static_cast<float>(i);
    // p is the lowest component, q falls across the sector and t rises. Hue 90 with s and v at 1
    // gives sector 1, f 0.5, q 0.5 and p 0, hence (0.5, 1, 0).
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - (1.0f - f) * s) * v;
    switch (i) {
        case 0: setRaw(v, t, p, a); break;
        case 1: setRaw(q, v, p, a); break;
        case 2: setRaw(p, v, t, a); break;
        case 3: setRaw(p, q, v, a); break;
        case 4: setRaw(t, p, v, a); break;
        default: setRaw(v, p, q, a); break;
    }
    return clamp();
}

Color& Color::fromHsv(std::span<const float> hsv) {
    utils::checkArrayRange(hsv.size(), 0, 3);
    return fromHsv(hsv[0], hsv[1], hsv[2]);
}

std::span<float> Color::toHsv(std::span<float> hsv) const {
    utils::checkArrayRange(hsv.size(), 0, 3);
    const float max = utils::floatMax(utils::floatMax(r, g), b);
    const float min = utils::floatMin(utils::floatMin(r, g), b);
    const float range = max - min;
    // Greys have no hue; answering 0 here also avoids dividing by a zero range below.
    if (range == 0) {
        hsv[0] = 0;
    } else if (max == r) {
        // g - b is negative for hues just below 360, so a full turn is added and wrapped: (1, 0,
        // 0.5) gives -30 + 360 = 330.
        hsv[0] = std::fmod((g - b) * 60.0f / range + 360.0f, 360.0f);
    } else if (max == g) {
        hsv[0] = (b - r) * 60.0f / range + 120.0f;
    } else {
        hsv[0] = (r - g) * 60.0f / range + 240.0f;
    }
    // Black has max 0, so its saturation is set to 0 instead of dividing by it.
    hsv[1] = max > 0 ? 1.0f - min / max : 0.0f;
    hsv[2] = max;
    return hsv;
}

int32_t Color::toIntBits() const {
    // Alpha goes in the top byte and red in the lowest: (1, 0.5, 0, 1) packs to 0xff007fff, as
    // 127.5 truncates to 127. equals() and hashCode() rest on this value.
    return pack(f2i(255 * a), f2i(255 * b), f2i(255 * g), f2i(255 * r), 24, 16, 8);
}

// Alpha's lowest bit lies in the float's exponent; clearing it keeps the exponent from being all
// ones, which would mean infinity or NaN.
float Color::toFloatBits() const { return NumberUtils::intToFloatColor(toIntBits()); }

std::string Color::toString() const {
    // Eight digits and the terminator. The zero padding keeps a red below 16 from shortening the
    // text, so valueOf() can read it back.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<uint32_t>(rgba8888(r, g, b, a)));
    return text;
}

// Argument types pick the overload: toFloatBits(1, 1, 1, 1) means channel values of 1 out of 255,
// not white.
float Color::toFloatBits(int32_t r, int32_t g, int32_t b, int32_t a) {
    return NumberUtils::intToFloatColor(toIntBits(r, g, b, a));
}

float Color::toFloatBits(float r, float g, float b, float a) {
    return toFloatBits(f2i(r * 255), f2i(g * 255), f2i(b * 255), f2i(a * 255));
}

int32_t Color::toIntBits(int32_t r, int32_t g, int32_t b, int32_t a) { return pack(a, b, g, r, 24, 16, 8); }

int32_t Color::alpha(float alpha) { return f2i(alpha * 255.0f); }

int32_t Color::luminanceAlpha(float luminance, float alpha) {
    // The unused high places are zero, leaving luminance in bits 8 to 15 and alpha below: (1, 0.5)
    // packs to 0xff7f.
    return pack(0, 0, f2i(luminance * 255.0f), f2i(alpha * 255.0f), 0, 0, 8);
}

// Green has six bits, so it scales by 63 and red starts at bit 11: (1, 0.5, 0) gives 0xfbe0.
int32_t Color::rgb565(float r, float g, float b) { return pack(0, f2i(r * 31), f2i(g * 63), f2i(b * 31), 0, 11, 5); }

int32_t Color::rgba4444(float r, float g, float b, float a) {
    return pack(f2i(r * 15), f2i(g * 15), f2i(b * 15), f2i(a * 15), 12, 8, 4);
}

int32_t Color::rgb888(float r, float g, float b) { return pack(0, f2i(r * 255), f2i(g * 255), f2i(b * 255), 0, 16, 8); }

int32_t Color::rgba8888(float r, float g, float b, float a) {
    return pack(f2i(r * 255), f2i(g * 255), f2i(b * 255), f2i(a * 255), 24, 16, 8);
}

int32_t Color::argb8888(float a, float r, float g, float b) {
    return pack(f2i(a * 255), f2i(r * 255), f2i(g * 255), f2i(b * 255), 24, 16, 8);
}

void Color::rgb565ToColor(Color& color, int32_t value) {
    color.r = unsignedChannel(value, 11, 0x1F, 31.0f);
    color.g = unsignedChannel(value, 5, 0x3F, 63.0f);
    color.b = unsignedChannel(value, 0, 0x1F, 31.0f);
}

void Color::rgba4444ToColor(Color& color, int32_t value) {
    color.setRaw(unsignedChannel(value, 12, 0xF, 15.0f), unsignedChannel(value, 8, 0xF, 15.0f),
                 unsignedChannel(value, 4, 0xF, 15.0f), unsignedChannel(value, 0, 0xF, 15.0f));
}

void Color::rgb888ToColor(Color& color, int32_t value) {
    color.r = unsignedChannel(value, 16, 0xFF, 255.0f);
    color.g = unsignedChannel(value, 8, 0xFF, 255.0f);
    color.b = unsignedChannel(value, 0, 0xFF, 255.0f);
}

void Color::rgba8888ToColor(Color& color, int32_t value) { color.set(value); }

void Color::argb8888ToColor(Color& color, int32_t value) {
    color.setRaw(channel(value, 16), channel(value, 8), channel(value, 0), channel(value, 24));
}

void Color::abgr8888ToColor(Color& color, int32_t value) {
    // Reads the order toIntBits() writes, with red in the lowest byte.
    color.setRaw(channel(value, 0), channel(value, 8), channel(value, 16), channel(value, 24));
}

void Color::abgr8888ToColor(Color& color, float value) {
    abgr8888ToColor(color, NumberUtils::floatToIntColor(value));
}

Color Color::valueOf(std::string_view hex) {
    Color color;
    valueOf(hex, color);
    return color;
}

Color& Color::valueOf(std::string_view hex, Color& color) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    // Every channel is read before any is stored, so a bad text leaves the colour untouched.
    const int32_t red = parseHexPair(hex, 0);
    const int32_t green = parseHexPair(hex, 2);
    const int32_t blue = parseHexPair(hex, 4);
    // The length is taken after the "#" is removed; at any length but 8, alpha is 255 and digits
    // past the sixth are not read.
    const int32_t alphaByte = hex.size() == 8 ? parseHexPair(hex, 6) : 255;
    return color.setRaw(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                        static_cast<float>(blue) / 255.0f, static_cast<float>(alphaByte) / 255.0f);
}

}  // namespace doz::graphics
