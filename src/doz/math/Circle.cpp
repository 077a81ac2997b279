/*
 * Stores, measures and tests a circle whose centre and radius are plain floats. The setters and
 * constructors that take vectors read out the coordinates and keep no reference to them.
 * Containment and overlap compare squared distances with squared radii, which spares a square
 * root; only the forms that take an edge point need a real length. The equality test and the hash
 * read the same three numbers and must change together.
 */
#include "doz/math/Circle.h"

#include <typeinfo>

#include "doz/math/MathUtils.h"
#include "doz/math/Vector2.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::math {

namespace {

/// The bit pattern with -0 read as 0, so that numerically equal values hash alike.
int32_t hashBits(float value) { return value == 0 ? 0 : utils::floatToRawIntBits(value); }

}  // namespace

Circle::Circle(const Vector2& position, float radius) : x(position.x), y(position.y), radius(radius) {}

Circle::Circle(const Vector2& center, const Vector2& edge)
    : x(center.x), y(center.y), radius(Vector2::len(center.x - edge.x, center.y - edge.y)) {}

void Circle::set(float x, float y, float radius) {
    this->x = x;
    this->y = y;
    this->radius = radius;
}

void Circle::set(const Vector2& position, float radius) { set(position.x, position.y, radius); }

void Circle::set(const Circle& circle) { set(circle.x, circle.y, circle.radius); }

void Circle::set(const Vector2& center, const Vector2& edge) {
    set(center.x, center.y, Vector2::len(center.x - edge.x, center.y - edge.y));
}

void Circle::setPosition(const Vector2& position) { setPosition(position.x, position.y); }

void Circle::setPosition(float x, float y) {
    this->x = x;
    this->y = y;
}

bool Circle::contains(float x, float y) const {
    const float dx = this->x - x;
    const float dy = this->y - y;
    return dx * dx + dy * dy <= radius * radius;
}

bool Circle::contains(const Vector2& point) const { return contains(point.x, point.y); }

bool Circle::contains(const Circle& c) const {
    const float radiusDiff = radius - c.radius;
    // A smaller circle cannot hold a larger one, and the squaring below would lose the sign of the
    // difference.
    if (radiusDiff < 0) return false;
    const float dx = x - c.x;
    const float dy = y - c.y;
    const float dst = dx * dx + dy * dy;
    const float radiusSum = radius + c.radius;
    // With radii 5 and 2 the centres may be up to 3 apart: 9 against 9 still passes. The second
    // comparison matters when c has radius 0, where it excludes a centre exactly on the rim.
    return !(radiusDiff * radiusDiff < dst) && dst < radiusSum * radiusSum;
}

bool Circle::overlaps(const Circle& c) const {
    const float dx = x - c.x;
    const float dy = y - c.y;
    const float radiusSum = radius + c.radius;
    return dx * dx + dy * dy < radiusSum * radiusSum;
}

float Circle::circumference() const { return radius * MathUtils::PI2; }

float Circle::area() const { return radius * radius * MathUtils::PI; }

std::string Circle::toString() const {
    using utils::floatToString;
    return floatToString(x) + "," + floatToString(y) + "," + floatToString(radius);
}

bool Circle::equals(const Circle& other) const {
    if (this == &other) return true;
    // Keeps a subclass instance from equalling a plain circle, whichever of the two is the
    // receiver.
    if (typeid(*this) != typeid(other)) return false;
    return x == other.x && y == other.y && radius == other.radius;
}

int32_t Circle::hashCode() const {
    using utils::wrapAdd;
    using utils::wrapMul;
    int32_t h = hashBits(radius);
    h = wrapAdd(wrapMul(41, h), hashBits(x));
    h = wrapAdd(wrapMul(41, h), hashBits(y));
    // 68921 is 41 cubed, so the result is the same as starting the three rounds from 1 instead of
    // 0.
    return wrapAdd(h, 68921);
}

}  // namespace doz::math
