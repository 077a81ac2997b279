/*
 * Implements the geometry of a rectangle stored as a corner and a size, with the far edges
 * computed as x + width and y + height whenever they are needed. Containment and overlap compare
 * those edges, merging works on edges and converts back to a size, and the fitting methods resize
 * first and then centre. Mutating methods change the object in place and return it, while
 * position, size and centre are written into a vector the caller supplies. Text goes through the
 * component parser shared with the vectors.
 */
#include "doz/math/Rectangle.h"

#include <limits>
#include <typeinfo>

#include "doz/math/Circle.h"
#include "doz/math/Vector.h"
#include "doz/math/Vector2.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

using utils::floatMax;
using utils::floatMin;

Rectangle Rectangle::tmp;
Rectangle Rectangle::tmp2;

Rectangle& Rectangle::set(float x, float y, float width, float height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    return *this;
}

Rectangle& Rectangle::setX(float x) {
    this->x = x;
    return *this;
}

Rectangle& Rectangle::setY(float y) {
    this->y = y;
    return *this;
}

Rectangle& Rectangle::setWidth(float width) {
    this->width = width;
    return *this;
}

Rectangle& Rectangle::setHeight(float height) {
    this->height = height;
    return *this;
}

Vector2& Rectangle::getPosition(Vector2& position) const { return position.set(x, y); }

Rectangle& Rectangle::setPosition(const Vector2& position) { return setPosition(position.x, position.y); }

Rectangle& Rectangle::setPosition(float x, float y) {
    this->x = x;
    this->y = y;
    return *this;
}

Rectangle& Rectangle::setSize(float width, float height) {
    this->width = width;
    this->height = height;
    return *this;
}

Vector2& Rectangle::getSize(Vector2& size) const { return size.set(width, height); }

// A rectangle of zero size still contains its own corner, while a negative width or height
// contains no point. A NaN coordinate fails the comparisons and gives false.
bool Rectangle::contains(float x, float y) const {
    return this->x <= x && this->x + width >= x && this->y <= y && this->y + height >= y;
}

bool Rectangle::contains(const Vector2& point) const { return contains(point.x, point.y); }

bool Rectangle::contains(const Circle& circle) const {
    return circle.x - circle.radius >= x && circle.x + circle.radius <= x + width && circle.y - circle.radius >= y &&
           circle.y + circle.radius <= y + height;
}

// Both corners of the other rectangle are tested against both edges on each axis, so the result
// also holds when its width or height is negative. No rectangle contains itself.
bool Rectangle::contains(const Rectangle& rectangle) const {
    const float xmin = rectangle.x;
    const float xmax = xmin + rectangle.width;
    const float ymin = rectangle.y;
    const float ymax = ymin + rectangle.height;
    return xmin > x && xmin < x + width && xmax > x && xmax < x + width && ymin > y && ymin < y + height &&
           ymax > y && ymax < y + height;
}

// With strict comparisons, spans 0 to 10 and 10 to 20 do not overlap, but a zero-width rectangle
// at 5 does overlap the span 0 to 10.
bool Rectangle::overlaps(const Rectangle& r) const {
    return x < r.x + r.width && x + width > r.x && y < r.y + r.height && y + height > r.y;
}

// Both edges are taken from the old x and width before either is written; storing x first would
// shift the right edge. Merging x = 0, width = 1 into x = 2, width = 3 gives edges 0 and 5, so
// width becomes 5.
Rectangle& Rectangle::merge(const Rectangle& rect) {
    const float minX = floatMin(x, rect.x);
    const float maxX = floatMax(x + width, rect.x + rect.width);
    x = minX;
    width = maxX - minX;
    const float minY = floatMin(y, rect.y);
    const float maxY = floatMax(y + height, rect.y + rect.height);
    y = minY;
    height = maxY - minY;
    return *this;
}

// The current corner always counts, so merging the point (5, 5) into a default rectangle gives
// [0,0,5,5], not an empty rectangle at the point.
Rectangle& Rectangle::merge(float x, float y) {
    const float minX = floatMin(this->x, x);
    const float maxX = floatMax(this->x + width, x);
    this->x = minX;
    width = maxX - minX;
    const float minY = floatMin(this->y, y);
    const float maxY = floatMax(this->y + height, y);
    this->y = minY;
    height = maxY - minY;
    return *this;
}

Rectangle& Rectangle::merge(const Vector2& vec) { return merge(vec.x, vec.y); }

// The edges are gathered in locals and converted to a size once at the end. An empty span keeps
// the bounds, though width is still recomputed as (x + width) - x and may round.
Rectangle& Rectangle::merge(std::span<const Vector2> vecs) {
    float minX = x;
    float maxX = x + width;
    float minY = y;
    float maxY = y + height;
    for (const Vector2& v : vecs) {
        minX = floatMin(minX, v.x);
        maxX = floatMax(maxX, v.x);
        minY = floatMin(minY, v.y);
        maxY = floatMax(maxY, v.y);
    }
    x = minX;
    width = maxX - minX;
    y = minY;
    height = maxY - minY;
    return *this;
}

float Rectangle::getAspectRatio() const {
    return height == 0 ? std::numeric_limits<float>::quiet_NaN() : width / height;
}

Vector2& Rectangle::getCenter(Vector2& vector) const { return vector.set(x + width * 0.5f, y + height * 0.5f); }

// Uses the current size, so set width and height before centring.
Rectangle& Rectangle::setCenter(float x, float y) { return setPosition(x - width * 0.5f, y - height * 0.5f); }

Rectangle& Rectangle::setCenter(const Vector2& position) { return setCenter(position.x, position.y); }

Rectangle& Rectangle::fitOutside(const Rectangle& rect) {
    // Saved before setSize, which overwrites the fields the ratio comes from.
    const float ratio = getAspectRatio();
    // A relatively wider shape matches the height of rect and spills over sideways. A 2 by 1
    // rectangle around a 4 by 4 one becomes 8 by 4, with x two units left of rect.x.
    if (ratio > rect.getAspectRatio()) {
        setSize(rect.height * ratio, rect.height);
    } else {
        setSize(rect.width, rect.width / ratio);
    }
    return setPosition(rect.x + rect.width * 0.5f - width * 0.5f, rect.y + rect.height * 0.5f - height * 0.5f);
}

Rectangle& Rectangle::fitInside(const Rectangle& rect) {
    const float ratio = getAspectRatio();
    // The opposite test to fitOutside: 2 by 1 inside 4 by 4 takes the full width and becomes 4 by
    // 2, one unit above rect.y.
    if (ratio < rect.getAspectRatio()) {
        setSize(rect.height * ratio, rect.height);
    } else {
        setSize(rect.width, rect.width / ratio);
    }
    return setPosition(rect.x + rect.width * 0.5f - width * 0.5f, rect.y + rect.height * 0.5f - height * 0.5f);
}

std::string Rectangle::toString() const {
    using utils::floatToString;
    std::string text("[");
    text.append(floatToString(x)).append(",").append(floatToString(y)).append(",").append(floatToString(width));
    return text.append(",").append(floatToString(height)).append("]");
}

Rectangle& Rectangle::fromString(std::string_view v) {
    // The same layout as the vectors' text, with brackets in place of parentheses.
    float values[4];
    // The length check comes first because front() and back() need a non-empty view, and a lone
    // bracket cannot serve as both ends.
    bool wellFormed = v.size() >= 2 && v.front() == '[' && v.back() == ']';
    if (wellFormed) {
        std::string parenthesised(v);
        parenthesised.front() = '(';
        parenthesised.back() = ')';
        wellFormed = vector_detail::parseComponents(parenthesised, values);
    }
    if (!wellFormed) utils::throwRarIvedeziZeredoruv("Malformed Rectangle: " + std::string(v));
    return set(values[0], values[1], values[2], values[3]);
}

bool Rectangle::equals(const Rectangle& other) const {
    if (this == &other) return true;
    // Compares dynamic types, so an instance of a derived class never equals a plain Rectangle,
    // whatever its fields hold.
    if (typeid(*this) != typeid(other)) return false;
    using utils::floatToRawIntBits;
    return floatToRawIntBits(height) == floatToRawIntBits(other.height) &&
           floatToRawIntBits(width) == floatToRawIntBits(other.width) &&
           floatToRawIntBits(x) == floatToRawIntBits(other.x) && floatToRawIntBits(y) == floatToRawIntBits(other.y);
}

int32_t Rectangle::hashCode() const {
    using utils::floatToRawIntBits;
    using utils::wrapAdd;
    using utils::wrapMul;
    int32_t h = floatToRawIntBits(height);
    h = wrapAdd(wrapMul(31, h), floatToRawIntBits(width));
    h = wrapAdd(wrapMul(31, h), floatToRawIntBits(x));
    h = wrapAdd(wrapMul(31, h), floatToRawIntBits(y));
    // 923521 is 31^4, the term a running hash started at 1 would carry after four steps. Adding it
    // last gives the same result, so four zero fields hash to 923521.
    return wrapAdd(h, 923521);
}

}  // namespace doz::math
