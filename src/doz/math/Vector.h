#pragma once

// The operation set every vector type offers, as a compile-time constraint: the vectors are
// plain values of bare floats (no virtual table), and generic code constrains its template
// parameter with `Vector<T>` instead of calling through a base class.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace doz::math {

class Interpolation;

template <typename T>
concept Vector = requires(T& v, const T& c, const T& o, float f, const Interpolation& curve) {
    { c.cpy() } -> std::same_as<T>;
    { c.len() } -> std::same_as<float>;
    { c.len2() } -> std::same_as<float>;
    { v.limit(f) } -> std::same_as<T&>;
    { v.limit2(f) } -> std::same_as<T&>;
    { v.setLength(f) } -> std::same_as<T&>;
    { v.setLength2(f) } -> std::same_as<T&>;
    { v.clamp(f, f) } -> std::same_as<T&>;
    { v.set(o) } -> std::same_as<T&>;
    { v.sub(o) } -> std::same_as<T&>;
    { v.nor() } -> std::same_as<T&>;
    { v.add(o) } -> std::same_as<T&>;
    { c.dot(o) } -> std::same_as<float>;
    { v.scl(f) } -> std::same_as<T&>;
    { v.scl(o) } -> std::same_as<T&>;
    { c.dst(o) } -> std::same_as<float>;
    { c.dst2(o) } -> std::same_as<float>;
    { v.lerp(o, f) } -> std::same_as<T&>;
    { v.interpolate(o, f, curve) } -> std::same_as<T&>;
    { v.setToRandomDirection() } -> std::same_as<T&>;
    { c.isUnit() } -> std::same_as<bool>;
    { c.isUnit(f) } -> std::same_as<bool>;
    { c.isZero() } -> std::same_as<bool>;
    { c.isZero(f) } -> std::same_as<bool>;
    { c.isOnLine(o, f) } -> std::same_as<bool>;
    { c.isOnLine(o) } -> std::same_as<bool>;
    { c.isCollinear(o, f) } -> std::same_as<bool>;
    { c.isCollinear(o) } -> std::same_as<bool>;
    { c.isCollinearOpposite(o, f) } -> std::same_as<bool>;
    { c.isCollinearOpposite(o) } -> std::same_as<bool>;
    { c.isPerpendicular(o) } -> std::same_as<bool>;
    { c.isPerpendicular(o, f) } -> std::same_as<bool>;
    { c.hasSameDirection(o) } -> std::same_as<bool>;
    { c.hasOppositeDirection(o) } -> std::same_as<bool>;
    { c.epsilonEquals(o, f) } -> std::same_as<bool>;
    { v.mulAdd(o, f) } -> std::same_as<T&>;
    { v.mulAdd(o, o) } -> std::same_as<T&>;
    { v.setZero() } -> std::same_as<T&>;
};

// Helpers the vector types (and, for text, Rectangle) share; the non-templates are defined in
// Vector2.cpp.
namespace vector_detail {

/// Reads "(c0,c1,...)" into 2 to 4 components, one float each: the first comma is searched
/// from index 1, each next one after the previous; the last text runs up to the closing
/// parenthesis. Returns false, writing nothing, for any other text.
bool parseComponents(std::string_view text, std::span<float> components);

/// "(c0,c1,...)" in the shortest float text.
std::string componentsToString(std::span<const float> components);

/// h = 31 h + canonical bits of each component, from h = 1.
int32_t componentsHash(std::span<const float> components);

template <typename V>
V& limit2(V& v, float maxLength2) {
    const float length2 = v.len2();
    if (length2 > maxLength2) return v.scl(std::sqrt(maxLength2 / length2));
    return v;
}

template <typename V>
V& setLength2(V& v, float length2) {
    const float oldLength2 = v.len2();
    return oldLength2 == 0 || oldLength2 == length2 ? v : v.scl(std::sqrt(length2 / oldLength2));
}

template <typename V>
V& clamp(V& v, float min, float max) {
    const float length2 = v.len2();
    if (length2 == 0) return v;
    const float max2 = max * max;
    if (length2 > max2) return v.scl(std::sqrt(max2 / length2));
    const float min2 = min * min;
    if (length2 < min2) return v.scl(std::sqrt(min2 / length2));
    return v;
}

}  // namespace vector_detail

}  // namespace doz::math
