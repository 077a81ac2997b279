#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace doz::graphics {

/// An RGBA colour of four float components, nominally 0..1. Only the operations that clamp (the
/// four-component constructor, set, mul, add, sub, clamp itself) keep the components in range. Packing truncates each component times its channel
/// maximum and ORs the channels unmasked, so an out-of-range component spills into its
/// neighbour. Equality and the hash both look at the packed ABGR8888 form, so colours closer
/// than one 8-bit step are equal and hash alike. The named constants are const: recolouring
/// one would recolour it for every user.
class Color {
public:
    static const Color WHITE, LIGHT_GRAY, GRAY, DARK_GRAY, BLACK, CLEAR, CLEAR_WHITE;
    static const Color BLUE, NAVY, ROYAL, SLATE, SKY, CYAN, TEAL;
    static const Color GREEN, CHARTREUSE, LIME, FOREST, OLIVE;
    static const Color YELLOW, GOLD, GOLDENROD, ORANGE;
    static const Color BROWN, TAN, FIREBRICK;
    static const Color RED, SCARLET, CORAL, SALMON, PINK, MAGENTA;
    static const Color PURPLE, VIOLET, MAROON;

    /// The packed colour float of WHITE: ABGR all ones with the lowest alpha bit cleared.
    static constexpr float WHITE_FLOAT_BITS = std::bit_cast<float>(static_cast<int32_t>(0xFEFFFFFFu));

    constexpr Color() = default;
    /// As rgba8888ToColor.
    explicit constexpr Color(int32_t rgba8888)
        : r(channel(rgba8888, 24)), g(channel(rgba8888, 16)), b(channel(rgba8888, 8)), a(channel(rgba8888, 0)) {}
    /// Assigns, then clamps.
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) { clamp(); }

    Color cpy() const { return *this; }

    Color& set(const Color& color) { return setRaw(color.r, color.g, color.b, color.a); }
    /// Copies r, g, b; alpha is clamped to 0..1.
    Color& set(const Color& rgb, float alpha);
    Color& set(float r, float g, float b, float a) { return setRaw(r, g, b, a).clamp(); }
    Color& set(int32_t rgba8888) { return setRaw(channel(rgba8888, 24), channel(rgba8888, 16), channel(rgba8888, 8),
                                                 channel(rgba8888, 0)); }

    Color& mul(const Color& color) { return setRaw(r * color.r, g * color.g, b * color.b, a * color.a).clamp(); }
    Color& mul(float value) { return setRaw(r * value, g * value, b * value, a * value).clamp(); }
    Color& mul(float r, float g, float b, float a) { return setRaw(this->r * r, this->g * g, this->b * b, this->a * a).clamp(); }
    Color& add(const Color& color) { return setRaw(r + color.r, g + color.g, b + color.b, a + color.a).clamp(); }
    Color& add(float r, float g, float b, float a) { return setRaw(this->r + r, this->g + g, this->b + b, this->a + a).clamp(); }
    Color& sub(const Color& color) { return setRaw(r - color.r, g - color.g, b - color.b, a - color.a).clamp(); }
    Color& sub(float r, float g, float b, float a) { return setRaw(this->r - r, this->g - g, this->b - b, this->a - a).clamp(); }
    /// Each component moves t of the way to the target's.
    Color& lerp(const Color& target, float t) { return lerp(target.r, target.g, target.b, target.a, t); }
    Color& lerp(float r, float g, float b, float a, float t);
    /// r, g, b times a; a unchanged; no clamp.
    Color& premultiplyAlpha() { return setRaw(r * a, g * a, b * a, a); }
    /// Below 0 becomes 0, above 1 becomes 1; NaN stays.
    constexpr Color& clamp() {
        r = clampComponent(r);
        g = clampComponent(g);
        b = clampComponent(b);
        a = clampComponent(a);
        return *this;
    }

    /// h in degrees, s and v in 0..1; alpha unchanged; clamps.
    Color& fromHsv(float h, float s, float v);
    /// Needs at least three elements (hue, saturation, value).
    Color& fromHsv(std::span<const float> hsv);
    /// Writes hue, saturation and value into elements 0..2 and returns the array.
    std::span<float> toHsv(std::span<float> hsv) const;

    /// ABGR8888.
    int32_t toIntBits() const;
    /// The packed colour float of toIntBits(), never NaN.
    float toFloatBits() const;

    bool equals(const Color& other) const { return toIntBits() == other.toIntBits(); }
    bool operator==(const Color& other) const { return equals(other); }
    /// Agrees with equals: the hash of the packed ABGR8888 value.
    int32_t hashCode() const { return toIntBits(); }
    /// RRGGBBAA in lower-case hexadecimal, eight digits.
    std::string toString() const;

    // Packing. Integers are 0..255 channel values; floats are components.
    static float toFloatBits(int32_t r, int32_t g, int32_t b, int32_t a);
    static float toFloatBits(float r, float g, float b, float a);
    static int32_t toIntBits(int32_t r, int32_t g, int32_t b, int32_t a);
    static int32_t alpha(float alpha);
    static int32_t luminanceAlpha(float luminance, float alpha);
    static int32_t rgb565(float r, float g, float b);
    static int32_t rgba4444(float r, float g, float b, float a);
    static int32_t rgb888(float r, float g, float b);
    static int32_t rgba8888(float r, float g, float b, float a);
    static int32_t argb8888(float a, float r, float g, float b);
    static int32_t rgb565(const Color& color) { return rgb565(color.r, color.g, color.b); }
    static int32_t rgba4444(const Color& color) { return rgba4444(color.r, color.g, color.b, color.a); }
    static int32_t rgb888(const Color& color) { return rgb888(color.r, color.g, color.b); }
    static int32_t rgba8888(const Color& color) { return rgba8888(color.r, color.g, color.b, color.a); }
    static int32_t argb8888(const Color& color) { return argb8888(color.a, color.r, color.g, color.b); }

    // Unpacking into a colour; the three-channel forms leave alpha unchanged.
    static void rgb565ToColor(Color& color, int32_t value);
    static void rgba4444ToColor(Color& color, int32_t value);
    static void rgb888ToColor(Color& color, int32_t value);
    static void rgba8888ToColor(Color& color, int32_t value);
    static void argb8888ToColor(Color& color, int32_t value);
    static void abgr8888ToColor(Color& color, int32_t value);
    /// A packed colour float; an alpha byte of 254 unpacks as 255.
    static void abgr8888ToColor(Color& color, float value);

    /// "RRGGBB" or "RRGGBBAA", an optional leading "#", hex digits of either case. Text shorter
    /// than six digits fails with StringIndexOutOfBoundsException, other characters with
    /// NumberFormatException; the colour is left as it was when parsing fails.
    static Color valueOf(std::string_view hex);
    static Color& valueOf(std::string_view hex, Color& color);

    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

private:
    static constexpr float channel(int32_t packed, int shift) {
        return static_cast<float>((static_cast<uint32_t>(packed) >> shift) & 0xFFu) / 255.0f;
    }
    static constexpr float clampComponent(float value) { return value < 0 ? 0.0f : (value > 1 ? 1.0f : value); }
    Color& setRaw(float r, float g, float b, float a) {
        this->r = r;
        this->g = g;
        this->b = b;
        this->a = a;
        return *this;
    }
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::LIGHT_GRAY{static_cast<int32_t>(0xbfbfbfffu)};
inline constexpr Color Color::GRAY{0x7f7f7fff};
inline constexpr Color Color::DARK_GRAY{0x3f3f3fff};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::CLEAR_WHITE{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::NAVY{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr Color Color::ROYAL{0x4169e1ff};
inline constexpr Color Color::SLATE{0x708090ff};
inline constexpr Color Color::SKY{static_cast<int32_t>(0x87ceebffu)};
inline constexpr Color Color::CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::TEAL{0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::GREEN{0x00ff00ff};
inline constexpr Color Color::CHARTREUSE{0x7fff00ff};
inline constexpr Color Color::LIME{0x32cd32ff};
inline constexpr Color Color::FOREST{0x228b22ff};
inline constexpr Color Color::OLIVE{0x6b8e23ff};
inline constexpr Color Color::YELLOW{static_cast<int32_t>(0xffff00ffu)};
inline constexpr Color Color::GOLD{static_cast<int32_t>(0xffd700ffu)};
inline constexpr Color Color::GOLDENROD{static_cast<int32_t>(0xdaa520ffu)};
inline constexpr Color Color::ORANGE{static_cast<int32_t>(0xffa500ffu)};
inline constexpr Color Color::BROWN{static_cast<int32_t>(0x8b4513ffu)};
inline constexpr Color Color::TAN{static_cast<int32_t>(0xd2b48cffu)};
inline constexpr Color Color::FIREBRICK{static_cast<int32_t>(0xb22222ffu)};
inline constexpr Color Color::RED{static_cast<int32_t>(0xff0000ffu)};
inline constexpr Color Color::SCARLET{static_cast<int32_t>(0xff341cffu)};
inline constexpr Color Color::CORAL{static_cast<int32_t>(0xff7f50ffu)};
inline constexpr Color Color::SALMON{static_cast<int32_t>(0xfa8072ffu)};
inline constexpr Color Color::PINK{static_cast<int32_t>(0xff69b4ffu)};
inline constexpr Color Color::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::PURPLE{static_cast<int32_t>(0xa020f0ffu)};
inline constexpr Color Color::VIOLET{static_cast<int32_t>(0xee82eeffu)};
inline constexpr Color Color::MAROON{static_cast<int32_t>(0xb03060ffu)};

}  // namespace doz::graphics
