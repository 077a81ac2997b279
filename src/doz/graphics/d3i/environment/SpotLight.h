/*
 * Holds the state of a light that shines from a position along a direction, on top of the colour
 * from its base class. Single-value setters store what they are given, while the set overloads and
 * setTarget bring the direction to unit length as they store it. Methods return the light itself
 * for chaining, apart from the comparison. The order of chained calls matters where setTarget is
 * used, because it reads the position held at that moment.
 */
#pragma once

// A light at a position shining in a direction, with an intensity, a cut-off angle and an exponent.

#include "doz/graphics/d3i/environment/BaseLight.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Vector3.h"

namespace doz::graphics::d3i::environment {

class SpotLight : public BaseLightOf<SpotLight> {
public:
    SpotLight& setPosition(float x, float y, float z) {
        position.set(x, y, z);
        return *this;
    }
    SpotLight& setPosition(const math::Vector3& value) {
        position.set(value);
        return *this;
    }
    // The vector is kept at the length given: (0, 0, 2) stays (0, 0, 2), whereas the set overloads
    // would store (0, 0, 1). A caller that needs a unit direction passes one.
    SpotLight& setDirection(float x, float y, float z) {
        direction.set(x, y, z);
        return *this;
    }
    SpotLight& setDirection(const math::Vector3& value) {
        direction.set(value);
        return *this;
    }
    SpotLight& setIntensity(float value) {
        intensity = value;
        return *this;
    }
    SpotLight& setCutoffAngle(float value) {
        cutoffAngle = value;
        return *this;
    }
    SpotLight& setExponent(float value) {
        exponent = value;
        return *this;
    }
    // Copying goes through the pointer overload, so the direction is normalised on the way: a
    // light holding (0, 0, 2) is copied as (0, 0, 1).
    SpotLight& set(const SpotLight& other) {
        return set(&other.color, &other.position, &other.direction, other.intensity, other.cutoffAngle,
                   other.exponent);
    }
    /// Null arguments keep the current values; the direction is normalised.
    SpotLight& set(const Color* newColor, const math::Vector3* newPosition, const math::Vector3* newDirection,
                   float newIntensity, float newCutoffAngle, float newExponent) {
        if (newColor != nullptr) color.set(*newColor);
        if (newPosition != nullptr) position.set(*newPosition);
        // A null direction skips the normalising too, so the old vector keeps whatever length it
        // had.
        if (newDirection != nullptr) direction.set(*newDirection).nor();
        intensity = newIntensity;
        cutoffAngle = newCutoffAngle;
        exponent = newExponent;
        return *this;
    }
    /// Null vectors keep the current values; the direction is normalised.
    SpotLight& set(float r, float g, float b, const math::Vector3* newPosition, const math::Vector3* newDirection,
                   float newIntensity, float newCutoffAngle, float newExponent) {
        color.set(r, g, b, 1);
        if (newPosition != nullptr) position.set(*newPosition);
        if (newDirection != nullptr) direction.set(*newDirection).nor();
        intensity = newIntensity;
        cutoffAngle = newCutoffAngle;
        exponent = newExponent;
        return *this;
    }
    /// A null colour keeps the current one; the direction is normalised.
    SpotLight& set(const Color* newColor, float posX, float posY, float posZ, float dirX, float dirY, float dirZ,
                   float newIntensity, float newCutoffAngle, float newExponent) {
        if (newColor != nullptr) color.set(*newColor);
        position.set(posX, posY, posZ);
        direction.set(dirX, dirY, dirZ).nor();
        intensity = newIntensity;
        cutoffAngle = newCutoffAngle;
        exponent = newExponent;
        return *this;
    }
    // All values are replaced, alpha becomes 1 and the direction is normalised.
    SpotLight& set(float r, float g, float b, float posX, float posY, float posZ, float dirX, float dirY, float dirZ,
                   float newIntensity, float newCutoffAngle, float newExponent) {
        color.set(r, g, b, 1);
        position.set(posX, posY, posZ);
        direction.set(dirX, dirY, dirZ).nor();
        intensity = newIntensity;
        cutoffAngle = newCutoffAngle;
        exponent = newExponent;
        return *this;
    }
    /// The direction towards the target, normalised.
    SpotLight& setTarget(const math::Vector3& target) {
        // The work is done in place on direction, so position must be set before this call, and
        // moving the light later does not turn it. With position (0, 5, 0) and target (0, 0, 0),
        // the difference (0, -5, 0) becomes (0, -1, 0).
        direction.set(target).sub(position).nor();
        return *this;
    }
    // The three floats are compared through MathUtils::isEqual rather than ==, and a light equals
    // itself without looking at its values.
    bool equals(const SpotLight& other) const {
        return &other == this ||
               (color.equals(other.color) && position.equals(other.position) && direction.equals(other.direction) &&
                math::MathUtils::isEqual(intensity, other.intensity) &&
                math::MathUtils::isEqual(cutoffAngle, other.cutoffAngle) &&
                math::MathUtils::isEqual(exponent, other.exponent));
    }

    math::Vector3 position{0, 0, 0};
    // Starts as the zero vector, which points nowhere, until a setter gives it a value.
    math::Vector3 direction{0, 0, 0};
    float intensity = 0;
    float cutoffAngle = 0;
    float exponent = 0;
};

}  // namespace doz::graphics::d3i::environment
