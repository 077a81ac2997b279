#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "doz/math/Shape2D.h"

namespace doz::math {

class Circle;
class Vector2;

/// An axis-aligned rectangle: (x, y) is the corner with the smallest coordinates; width and
/// height are not forced to be positive. Setters return the rectangle for chaining.
///
/// Equality and hash compare the raw bit patterns (0 differs from -0, equal NaNs match).
class Rectangle : public Shape2D {
public:
    /// Shared scratch rectangles for temporary results: one thread, one operation at a time.
    static Rectangle tmp;
    static Rectangle tmp2;

    constexpr Rectangle() = default;
    constexpr Rectangle(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rectangle(const Rectangle&) = default;
    constexpr Rectangle& operator=(const Rectangle&) = default;

    Rectangle& set(float x, float y, float width, float height);
    Rectangle& set(const Rectangle& rect) { return set(rect.x, rect.y, rect.width, rect.height); }

    float getX() const { return x; }
    Rectangle& setX(float x);
    float getY() const { return y; }
    Rectangle& setY(float y);
    float getWidth() const { return width; }
    Rectangle& setWidth(float width);
    float getHeight() const { return height; }
    Rectangle& setHeight(float height);

    Vector2& getPosition(Vector2& position) const;
    Rectangle& setPosition(const Vector2& position);
    Rectangle& setPosition(float x, float y);
    Rectangle& setSize(float width, float height);
    /// Both sides to size.
    Rectangle& setSize(float size) { return setSize(size, size); }
    Vector2& getSize(Vector2& size) const;

    /// Every edge belongs to the rectangle.
    bool contains(float x, float y) const override;
    bool contains(const Vector2& point) const override;
    /// The circle lies inside; touching the edges is allowed.
    bool contains(const Circle& circle) const;
    /// The other lies strictly inside, sharing no edge.
    bool contains(const Rectangle& rectangle) const;
    /// Touching edges do not overlap.
    bool overlaps(const Rectangle& r) const;

    /// Grows to the smallest rectangle holding both.
    Rectangle& merge(const Rectangle& rect);
    /// Grows to include the point.
    Rectangle& merge(float x, float y);
    Rectangle& merge(const Vector2& vec);
    Rectangle& merge(std::span<const Vector2> vecs);

    /// width / height; NaN when height is 0.
    float getAspectRatio() const;
    Vector2& getCenter(Vector2& vector) const;
    Rectangle& setCenter(float x, float y);
    Rectangle& setCenter(const Vector2& position);

    /// Keeps the aspect ratio and takes the smallest size covering rect, centred on it.
    Rectangle& fitOutside(const Rectangle& rect);
    /// Keeps the aspect ratio and takes the largest size inside rect, centred on it.
    Rectangle& fitInside(const Rectangle& rect);

    /// "[x,y,width,height]" in the shortest float text.
    std::string toString() const;
    /// Reads the `toString` form. Malformed text fails with RarIvedeziZeredoruv
    /// "Malformed Rectangle: " + text and leaves the rectangle unchanged.
    Rectangle& fromString(std::string_view v);

    float area() const { return width * height; }
    float perimeter() const { return 2 * (width + height); }

    /// The same type and the same bit patterns.
    bool equals(const Rectangle& other) const;
    int32_t hashCode() const;

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

}  // namespace doz::math
