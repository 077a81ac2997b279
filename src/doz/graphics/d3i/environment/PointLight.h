/*
 * Holds the position and intensity of a light whose colour comes from the base class, with setters
 * that return the light itself so calls can be chained. The set overloads write colour, position
 * and intensity together; the copying one passes the other light's members by address to the
 * pointer overload. Intensity is stored as given, with no range check.
 */
#pragma once

// A light at a position with an intensity.

#include "doz/graphics/d3i/environment/BaseLight.h"
#include "doz/math/Vector3.h"

namespace doz::graphics::d3i::environment {

class PointLight : public BaseLightOf<PointLight> {
public:
    PointLight& setPosition(float x, float y, float z) {
        position.set(x, y, z);
        return *this;
    }
    PointLight& setPosition(const math::Vector3& value) {
        position.set(value);
        return *this;
    }
    PointLight& setIntensity(float value) {
        intensity = value;
        return *this;
    }
    PointLight& set(const PointLight& other) { return set(&other.color, &other.position, other.intensity); }
    /// Null arguments keep the current values.
    PointLight& set(const Color* newColor, const math::Vector3* newPosition, float newIntensity) {
        if (newColor != nullptr) color.set(*newColor);
        if (newPosition != nullptr) position.set(*newPosition);
        intensity = newIntensity;
        return *this;
    }
    // Three colour floats carry no alpha, so it is written as 1; a null position leaves the light
    // where it is.
    PointLight& set(float r, float g, float b, const math::Vector3* newPosition, float newIntensity) {
        color.set(r, g, b, 1);
        if (newPosition != nullptr) position.set(*newPosition);
        intensity = newIntensity;
        return *this;
    }
    PointLight& set(const Color* newColor, float x, float y, float z, float newIntensity) {
        if (newColor != nullptr) color.set(*newColor);
        position.set(x, y, z);
        intensity = newIntensity;
        return *this;
    }
    PointLight& set(float r, float g, float b, float x, float y, float z, float newIntensity) {
        color.set(r, g, b, 1);
        position.set(x, y, z);
        intensity = newIntensity;
        return *this;
    }
    // The address test comes first, so a light equals itself even if its intensity is NaN.
    // Otherwise intensity must match exactly, without a tolerance.
    bool equals(const PointLight& other) const {
        return &other == this ||
               (color.equals(other.color) && position.equals(other.position) && intensity == other.intensity);
    }

    math::Vector3 position{0, 0, 0};
    float intensity = 0;
};

}  // namespace doz::graphics::d3i::environment
