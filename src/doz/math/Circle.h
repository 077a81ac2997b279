#pragma once

#include <cstdint>
#include <string>

#include "doz/math/Shape2D.h"

namespace doz::math {

class Vector2;

/// A circle given by its centre and radius.
///
/// Equality compares the numbers (0 equals -0, NaN equals nothing); the hash treats -0 as 0 so
/// that equal circles hash alike.
class Circle : public Shape2D {
public:
    constexpr Circle() = default;
    constexpr Circle(float x, float y, float radius) : x(x), y(y), radius(radius) {}
    Circle(const Vector2& position, float radius);
    /// Centred on center, through edge.
    Circle(const Vector2& center, const Vector2& edge);
    constexpr Circle(const Circle&) = default;
    constexpr Circle& operator=(const Circle&) = default;

    void set(float x, float y, float radius);
    void set(const Vector2& position, float radius);
    void set(const Circle& circle);
    void set(const Vector2& center, const Vector2& edge);

    void setPosition(const Vector2& position);
    void setPosition(float x, float y);
    void setX(float x) { this->x = x; }
    void setY(float y) { this->y = y; }
    void setRadius(float radius) { this->radius = radius; }

    /// The rim belongs to the circle.
    bool contains(float x, float y) const override;
    bool contains(const Vector2& point) const override;
    /// The other circle lies inside this one; an identical circle counts.
    bool contains(const Circle& c) const;
    /// Touching circles do not overlap.
    bool overlaps(const Circle& c) const;

    float circumference() const;
    float area() const;

    /// "x,y,radius" in the shortest float text.
    std::string toString() const;

    bool equals(const Circle& other) const;
    int32_t hashCode() const;

    float x = 0;
    float y = 0;
    float radius = 0;
};

}  // namespace doz::math
