// A small anti-aliased software rasteriser for the game's pictures. Shapes are signed distance
// functions in pixels (negative inside); a pixel's coverage is how far its centre lies inside the
// edge, clamped to one pixel, which gives smooth edges without supersampling. Paints give a colour
// per point (solid, linear and radial gradients). Images hold premultiplied float colour.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

/// A colour from 0xRRGGBB and an alpha.
Rgba hex(uint32_t rgb, float alpha = 1.0f);
Rgba mixColor(const Rgba& a, const Rgba& b, float t);
/// Lighter towards white for `amount` > 0, darker towards black for `amount` < 0.
Rgba shade(const Rgba& c, float amount);
Rgba withAlpha(const Rgba& c, float alpha);

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

/// A signed distance field with the box outside which it is known to be positive.
struct Shape {
    std::function<float(float, float)> distance;
    Box box;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float radius);
Shape capsule(float ax, float ay, float bx, float by, float r);
Shape polygon(const std::vector<float>& xy);  // x0, y0, x1, y1 ...
/// A regular star of `points` tips around (cx, cy).
Shape star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
/// An arc stroke of width `w` on a circle of radius r from angle a0 to a1 (radians, y down).
Shape arc(float cx, float cy, float r, float a0, float a1, float w);

Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
/// Grows (positive) or shrinks (negative) the shape by `by` pixels.
Shape inflate(const Shape& s, float by);
/// The band of width `w` centred on the outline.
Shape outline(const Shape& s, float w);
Shape moved(const Shape& s, float dx, float dy);
/// Turned by `angle` radians around (cx, cy).
Shape rotated(const Shape& s, float cx, float cy, float angle);

using Paint = std::function<Rgba(float, float)>;
Paint solid(const Rgba& c);
Paint linearGradient(float x0, float y0, const Rgba& c0, float x1, float y1, const Rgba& c1);
Paint verticalGradient(float y0, const Rgba& c0, float y1, const Rgba& c1);
Paint radialGradient(float cx, float cy, float r, const Rgba& c0, const Rgba& c1);
/// Stops at positions 0..1 along (x0, y0)-(x1, y1).
Paint gradientStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops);

class Image {
public:
    Image() = default;
    Image(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    /// Paints the shape with coverage from its distance; `softness` widens the edge (a blur of
    /// about that many pixels); `opacity` scales the paint's alpha.
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f, float softness = 1.0f);
    void fill(const Shape& shape, const Rgba& color, float opacity = 1.0f, float softness = 1.0f) {
        fill(shape, solid(color), opacity, softness);
    }
    /// A soft drop shadow of the shape.
    void shadow(const Shape& shape, float dx, float dy, float blur, const Rgba& color);
    /// Paints over the whole image.
    void fillAll(const Paint& paint);
    /// Draws `source` scaled by `scale` with its top-left at (x, y), bilinear, source-over.
    void draw(const Image& source, float x, float y, float scale = 1.0f, float opacity = 1.0f);

    /// An image of 8-bit straight-alpha RGBA pixels, rows top first.
    static Image fromRgba8(int32_t width, int32_t height, const uint8_t* pixels);

    /// Premultiplied pixel (x, y).
    const float* pixel(int32_t x, int32_t y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    /// 8-bit straight-alpha RGBA, rows top first.
    std::vector<uint8_t> toRgba8() const;
    /// Writes a PNG, creating the folders on the way; throws std::runtime_error on failure.
    void writePng(const std::string& path, int level = 3) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<float> px_;
};

}  // namespace art
