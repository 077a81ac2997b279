/*
 * Paints antialiased pictures on a float pixel buffer from shapes given as signed distance
 * functions, negative inside and positive outside. A shape pairs its distance function with a
 * bounding box; combinators wrap the functions of other shapes, and a paint maps a position to a
 * colour. Image::fill joins the two: it walks the pixels of the shape's box, turns distance into
 * coverage and blends the paint over what is there, so call order is layer order. The buffer holds
 * colour premultiplied by alpha, while Rgba values, paints and the 8-bit import and export are
 * straight. Coordinates are in pixels with y growing downward.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "PngFile.h"

namespace art {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Distance from a point to a box, 0 inside it.
float boxDistance(const Box& b, float x, float y) {
    const float dx = std::max({b.x0 - x, 0.0f, x - b.x1}), dy = std::max({b.y0 - y, 0.0f, y - b.y1});
    return (dx > 0 || dy > 0) ? std::hypot(dx, dy) : 0.0f;
}

Box unionBox(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Stops must be non-empty and in ascending order. Positions before the first or after the last
// stop hold the end colours, so callers need not clamp t. Two stops at one position make a hard
// edge: t exactly there gives the earlier colour, anything above it blends on from the later one.
Rgba lerpStops(const std::vector<std::pair<float, Rgba>>& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); i++) {
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            return mixColor(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    }
    return stops.back().second;
}

}  // namespace

// Unpacks 0xRRGGBB into straight components from 0 to 1: 0xE5483F gives r = 229 / 255, about
// 0.898. Alpha stays separate and is not multiplied in here; fill does that.
Rgba hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

Rgba mixColor(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Positive amounts move towards white, negative ones towards black, and alpha is kept. For
// example, -0.25 leaves 75% of each colour component.
Rgba shade(const Rgba& c, float amount) {
    const Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mixColor(c, target, std::fabs(amount));
}

Rgba withAlpha(const Rgba& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // A scaled circle: not an exact distance, but close enough for the edge's coverage.
    const float m = std::min(rx, ry);
    // Takes the scaled radius k, which is 1 on the edge, and divides by its gradient to get back
    // to pixels. On the axes this is exact: at x = cx + 2 * rx, k is 2 and the result is rx. At
    // the centre the gradient is 0, so the shorter radius is returned as the depth instead.
    return {[=](float x, float y) {
                const float nx = (x - cx) / rx, ny = (y - cy) / ry;
                const float k = std::hypot(nx, ny);
                const float grad = std::hypot(nx / rx, ny / ry);
                return grad > 0 ? (k - 1) * k / grad : -m;
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}};
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    // The radius is cut to half the shorter side, so an oversized one yields a pill: 100 x 20 with
    // radius 50 uses 10. That also keeps hx and hy, the half extents of the core that the corners
    // are rounded around, from going negative.
    const float r = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return {[=](float px, float py) {
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                // The first term is the distance outside the core, the second the negative depth
                // inside it; at most one is non-zero. Subtracting r then pushes the edge out to
                // the rounded outline.
                return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape capsule(float ax, float ay, float bx, float by, float r) {
    const float ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
    return {[=](float x, float y) {
                const float wx = x - ax, wy = y - ay;
                // Position of the nearest point along the segment, clamped to its ends, which is
                // what makes the caps round. When both ends coincide len2 is 0 and the shape
                // becomes a circle.
                const float t = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0;
                return std::hypot(wx - ex * t, wy - ey * t) - r;
            },
            {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

// Takes x, y pairs and closes the outline itself by joining the last point to the first. At least
// one point is required, as the distance function reads it unconditionally. The points are copied
// into the function, and each query walks all the edges, so cost grows with the point count.
Shape polygon(const std::vector<float>& xy) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        box = {std::min(box.x0, xy[i]), std::min(box.y0, xy[i + 1]), std::max(box.x1, xy[i]),
               std::max(box.y1, xy[i + 1])};
    const size_t n = xy.size() / 2;
    return {[xy, n](float x, float y) {
                float best = (x - xy[0]) * (x - xy[0]) + (y - xy[1]) * (y - xy[1]);
                float sign = 1;
                for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
                    const float vix = xy[2 * i], viy = xy[2 * i + 1], vjx = xy[2 * j], vjy = xy[2 * j + 1];
                    const float ex = vjx - vix, ey = vjy - viy, wx = x - vix, wy = y - viy;
                    const float len2 = ex * ex + ey * ey;
                    const float t = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0;
                    const float bx = wx - ex * t, by = wy - ey * t;
                    best = std::min(best, bx * bx + by * by);
                    // Even-odd crossing test: the sign flips for each edge crossed, so winding
                    // direction does not matter and doubly enclosed areas of a self-crossing
                    // outline count as outside. Using >= at one end and < at the other counts a
                    // vertex shared by two edges once, and makes horizontal edges never flip the
                    // sign.
                    const bool c1 = y >= viy, c2 = y<vjy, c3 = ex * wy> ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(best);
            },
            box};
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; i++) {
        // The quarter turn puts the first outer tip straight up at rotation 0, at (cx, cy -
        // outer). Outer and inner vertices alternate: 5 points give 10 vertices, 36 degrees apart.
        // At least one point is needed for polygon to have a vertex.
        const float a = rotation - kTwoPi / 4 + static_cast<float>(i) * kTwoPi / static_cast<float>(points * 2);
        const float r = (i % 2 == 0) ? outer : inner;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    return polygon(xy);
}

// A stroke of width w with round ends, running from a0 towards larger angles, which is clockwise
// on screen. Angles are in radians and a1 must not be below a0; a span of a full turn gives a
// closed ring. The box is that of the whole ring, however short the arc.
Shape arc(float cx, float cy, float r, float a0, float a1, float w) {
    const float span = a1 - a0;
    const float ax = cx + r * std::cos(a0), ay = cy + r * std::sin(a0);
    const float bx = cx + r * std::cos(a1), by = cy + r * std::sin(a1);
    const float half = w / 2;
    return {[=](float x, float y) {
                float a = std::atan2(y - cy, x - cx) - a0;
                // Brings the angle past a0 into 0 to a full turn, so arcs may cross the jump in
                // atan2. With a0 = 3 and a point at -3, the difference is -6, which fmod leaves
                // negative; adding a turn gives about 0.28, just past the start.
                a = std::fmod(a, kTwoPi);
                if (a < 0) a += kTwoPi;
                const float ends = std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - half;
                if (a <= span) return std::min(std::fabs(std::hypot(x - cx, y - cy) - r) - half, ends);
                return ends;
            },
            {cx - r - half, cy - r - half, cx + r + half, cy + r + half}};
}

Shape unite(const Shape& a, const Shape& b) {
    // The distance to a shape's box is a lower bound of the distance to the shape: the nearer box
    // is tried first, and the other shape is skipped when its box is farther than that result.
    return {[da = a.distance, db = b.distance, ba = a.box, bb = b.box](float x, float y) {
                const float boxA = boxDistance(ba, x, y), boxB = boxDistance(bb, x, y);
                if (boxA <= boxB) {
                    const float near = da(x, y);
                    // Inside the nearer shape its distance is negative while a box distance is
                    // never below 0, so the other shape is not evaluated at all there.
                    return boxB >= near ? near : std::min(near, db(x, y));
                }
                const float near = db(x, y);
                return boxA >= near ? near : std::min(near, da(x, y));
            },
            unionBox(a.box, b.box)};
}

// The larger distance is negative only where both are. Outside a corner it can be less than the
// true distance, which matters when the result is inflated or given a wide soft edge. Boxes that
// do not overlap give an inverted box, with x0 above x1 or y0 above y1.
Shape intersect(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), db(x, y)); },
            {std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
             std::min(a.box.y1, b.box.y1)}};
}

// Negating b's distance swaps its inside and outside. Cutting cannot enlarge a, so a's box still
// covers the result.
Shape subtract(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.box};
}

Shape inflate(const Shape& s, float by) {
    // A negative amount shrinks the shape; the box then keeps its size, which is larger than
    // needed but still covers it.
    return {[d = s.distance, by](float x, float y) { return d(x, y) - by; }, s.box.grown(std::max(by, 0.0f))};
}

// The band is centred on the edge: a width of 4 reaches 2 pixels to either side, hence the box
// grows by half the width.
Shape outline(const Shape& s, float w) {
    return {[d = s.distance, half = w / 2](float x, float y) { return std::fabs(d(x, y)) - half; }, s.box.grown(w / 2)};
}

Shape moved(const Shape& s, float dx, float dy) {
    // Shapes are moved by shifting the query point the opposite way, while the box moves forwards.
    return {[d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); },
            {s.box.x0 + dx, s.box.y0 + dy, s.box.x1 + dx, s.box.y1 + dy}};
}

// Positive angles turn clockwise on screen. The corners are turned forwards to find the box, while
// the query point is turned back by the inverse, so the signs of sn differ between the two.
// Repeated turns keep enlarging the box, because each one encloses the previous box rather than
// the shape.
Shape rotated(const Shape& s, float cx, float cy, float angle) {
    const float c = std::cos(angle), sn = std::sin(angle);
    // The box of the turned box's corners.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (float bx : {s.box.x0, s.box.x1})
        for (float by : {s.box.y0, s.box.y1}) {
            const float rx = cx + (bx - cx) * c - (by - cy) * sn, ry = cy + (bx - cx) * sn + (by - cy) * c;
            box = {std::min(box.x0, rx), std::min(box.y0, ry), std::max(box.x1, rx), std::max(box.y1, ry)};
        }
    return {[d = s.distance, cx, cy, c, sn](float x, float y) {
                const float dx = x - cx, dy = y - cy;
                return d(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
            },
            box};
}

Paint solid(const Rgba& c) {
    return [c](float, float) { return c; };
}

Paint linearGradient(float x0, float y0, const Rgba& c0, float x1, float y1, const Rgba& c1) {
    return gradientStops(x0, y0, x1, y1, {{0.0f, c0}, {1.0f, c1}});
}

Paint verticalGradient(float y0, const Rgba& c0, float y1, const Rgba& c1) {
    return linearGradient(0, y0, c0, 0, y1, c1);
}

Paint radialGradient(float cx, float cy, float r, const Rgba& c0, const Rgba& c1) {
    return [=](float x, float y) { return mixColor(c0, c1, clamp01(std::hypot(x - cx, y - cy) / r)); };
}

Paint gradientStops(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops) {
    const float ex = x1 - x0, ey = y1 - y0, len2 = ex * ex + ey * ey;
    return [=, stops = std::move(stops)](float x, float y) {
        // Projects the point onto the gradient's axis, 0 at the start and 1 at the end, so colour
        // is constant across it. Values beyond that range are left to lerpStops. If both ends
        // coincide, t is 0 everywhere.
        const float t = len2 > 0 ? ((x - x0) * ex + (y - y0) * ey) / len2 : 0;
        return lerpStops(stops, t);
    };
}

Image::Image(int32_t width, int32_t height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Blends the paint over the existing pixels. Only the shape's box, grown by the softness and
// clipped to the image, is visited, so a shape whose box is too small gets cut off. The floor on
// softness keeps the division below valid for a softness of 0.
void Image::fill(const Shape& shape, const Paint& paint, float opacity, float softness) {
    const float soft = std::max(softness, 0.01f);
    const Box box = shape.box.grown(soft);
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(box.x0)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(box.y0)));
    const int32_t x1 = std::min(width_, static_cast<int32_t>(std::ceil(box.x1)) + 1);
    const int32_t y1 = std::min(height_, static_cast<int32_t>(std::ceil(box.y1)) + 1);
    for (int32_t y = y0; y < y1; y++) {
        float* row = &px_[(static_cast<size_t>(y) * width_) * 4];
        for (int32_t x = x0; x < x1; x++) {
            // Shapes and paints are sampled at the pixel's centre, so a rectangle on whole
            // coordinates keeps crisp edges at a softness of 1.
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float d = shape.distance(fx, fy);
            if (d >= soft * 0.5f) continue;
            // The ramp is centred on the edge: full at soft / 2 inside, half on the edge, none at
            // soft / 2 outside. With soft = 1, a distance of 0.25 gives 0.25.
            const float coverage = clamp01(0.5f - d / soft);
            const Rgba c = paint(fx, fy);
            const float a = c.a * coverage * opacity;
            if (a <= 0) continue;
            float* p = row + x * 4;
            const float keep = 1 - a;
            // The paint's straight colour is multiplied by a here, while the stored pixel is
            // already premultiplied and is only scaled by what stays visible.
            p[0] = c.r * a + p[0] * keep;
            p[1] = c.g * a + p[1] * keep;
            p[2] = c.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

void Image::shadow(const Shape& shape, float dx, float dy, float blur, const Rgba& color) {
    // The ramp is twice the blur, so it fades from blur pixels inside the edge to blur pixels
    // outside. Shapes thinner than that never reach full strength: a circle of radius 4 with blur
    // 10 peaks near 0.7. It paints over existing content, so call it before filling the shape
    // itself.
    fill(moved(shape, dx, dy), color, 1.0f, std::max(1.0f, blur * 2));
}

void Image::fillAll(const Paint& paint) {
    // A constant distance far inside gives full coverage everywhere. The paint is still blended,
    // so a translucent one lets the old pixels show through.
    const Shape all{[](float, float) { return -1e6f; },
                    {0, 0, static_cast<float>(width_), static_cast<float>(height_)}};
    fill(all, paint);
}

// Draws the source scaled with its top-left at (x, y), blending it over this image. Each target
// pixel averages a grid of bilinear samples; averaging is valid without weighting by alpha because
// the pixels are premultiplied. An empty source or a scale of 0 or less draws nothing.
void Image::draw(const Image& source, float x, float y, float scale, float opacity) {
    if (source.width_ == 0 || source.height_ == 0 || scale <= 0) return;
    const int32_t dx0 = std::max(0, static_cast<int32_t>(std::floor(x)));
    const int32_t dy0 = std::max(0, static_cast<int32_t>(std::floor(y)));
    const int32_t dx1 =
        std::min(width_, static_cast<int32_t>(std::ceil(x + static_cast<float>(source.width_) * scale)));
    const int32_t dy1 =
        std::min(height_, static_cast<int32_t>(std::ceil(y + static_cast<float>(source.height_) * scale)));
    // Several taps a pixel when shrinking, so small copies stay smooth.
    const int taps = std::clamp(static_cast<int>(std::ceil(1.0f / scale)), 1, 8);
    auto sample = [&](float sx, float sy, float* out) {
        // Moves from pixel corners to pixel centres, so that a position of 0.5 lands exactly on
        // source pixel 0 with no share from its neighbour.
        sx -= 0.5f;
        sy -= 0.5f;
        const int32_t ix = static_cast<int32_t>(std::floor(sx)), iy = static_cast<int32_t>(std::floor(sy));
        const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
        for (int k = 0; k < 4; k++) out[k] = 0;
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const int32_t cx = ix + i, cy = iy + j;
                // Neighbours outside the source count as transparent and the weights are not
                // rescaled, so the picture's border fades out when it falls between pixels.
                if (cx < 0 || cy < 0 || cx >= source.width_ || cy >= source.height_) continue;
                const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                const float* p = source.pixel(cx, cy);
                for (int k = 0; k < 4; k++) out[k] += p[k] * w;
            }
    };
    for (int32_t py = dy0; py < dy1; py++)
        for (int32_t px = dx0; px < dx1; px++) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < taps; j++)
                for (int i = 0; i < taps; i++) {
                    // Maps the tap back into the source. At scale 0.5 with 2 taps, the first
                    // target pixel samples 0.5 and 1.5, the centres of source pixels 0 and 1.
                    const float sx =
                        (static_cast<float>(px) + (static_cast<float>(i) + 0.5f) / static_cast<float>(taps) - x) /
                        scale;
                    const float sy =
                        (static_cast<float>(py) + (static_cast<float>(j) + 0.5f) / static_cast<float>(taps) - y) /
                        scale;
                    float s[4];
                    sample(sx, sy, s);
                    for (int k = 0; k < 4; k++) sum[k] += s[k];
                }
            const float n = static_cast<float>(taps * taps);
            float* p = &px_[(static_cast<size_t>(py) * width_ + px) * 4];
            const float a = sum[3] / n * opacity;
            // Opacity scales the colour as well as the alpha, as premultiplied values require.
            for (int k = 0; k < 3; k++) p[k] = sum[k] / n * opacity + p[k] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
}

// Expects width * height * 4 bytes of straight RGBA, rows packed without padding, and
// premultiplies them. Colour under zero alpha is lost.
Image Image::fromRgba8(int32_t width, int32_t height, const uint8_t* pixels) {
    Image image(width, height);
    for (size_t i = 0; i < image.px_.size(); i += 4) {
        const float a = static_cast<float>(pixels[i + 3]) / 255.0f;
        for (size_t k = 0; k < 3; k++) image.px_[i + k] = static_cast<float>(pixels[i + k]) / 255.0f * a;
        image.px_[i + 3] = a;
    }
    return image;
}

std::vector<uint8_t> Image::toRgba8() const {
    // A 4 x 4 ordered dither keeps wide gradients free of bands and still compresses well.
    static constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    std::vector<uint8_t> out(px_.size());
    for (int32_t y = 0; y < height_; y++)
        for (int32_t x = 0; x < width_; x++) {
            const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
            // Offsets run from about -0.47 to +0.47, under half a step. A value of exactly 100
            // therefore stays 100 in all cells and flat colours get no pattern, while 100.25
            // becomes 101 in 4 of the 16 cells.
            const float dither = (kBayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f - 0.5f;
            const float a = clamp01(px_[i + 3]);
            for (size_t k = 0; k < 3; k++) {
                // Undoes the premultiplication; fully transparent pixels come out black instead of
                // dividing by zero.
                const float v = a > 0 ? clamp01(px_[i + k] / a) : 0;
                out[i + k] = static_cast<uint8_t>(std::clamp(std::floor(v * 255 + 0.5f + dither), 0.0f, 255.0f));
            }
            // Alpha is rounded without dither.
            out[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return out;
}

void Image::writePng(const std::string& path, int level) const {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // An error in creating the folders is not raised here; the write that follows decides, and a
    // failure it reports is thrown with its message.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    dozpng::RgbaImage image(width_, height_);
    image.pixels = toRgba8();
    std::string error;
    if (!dozpng::writePng(path, image, level, error)) throw std::runtime_error(error);
}

}  // namespace art
