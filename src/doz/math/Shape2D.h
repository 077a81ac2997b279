#pragma once

namespace doz::math {

class Vector2;

/// A 2D shape that can tell whether it contains a point. Coordinates are y up.
class Shape2D {
public:
    virtual ~Shape2D() = default;

    virtual bool contains(const Vector2& point) const = 0;
    virtual bool contains(float x, float y) const = 0;

protected:
    constexpr Shape2D() = default;
    constexpr Shape2D(const Shape2D&) = default;
    constexpr Shape2D& operator=(const Shape2D&) = default;
};

}  // namespace doz::math
