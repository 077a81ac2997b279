/*
 * Adds a direction to a coloured light, with setters that return the light itself so calls chain.
 * Colour and direction are stored by value, so later changes to the arguments do not reach the
 * light.
 */
#pragma once

// A light from one direction (normalised by the set forms, kept as given by setDirection).

#include "doz/graphics/d3i/environment/BaseLight.h"
#include "doz/math/Vector3.h"

namespace doz::graphics::d3i::environment {

class DirectionalLight : public BaseLightOf<DirectionalLight> {
public:
    DirectionalLight& setDirection(float x, float y, float z) {
        direction.set(x, y, z);
        return *this;
    }
    DirectionalLight& setDirection(const math::Vector3& value) {
        direction.set(value);
        return *this;
    }
    // Goes through the pointer form, so the direction is normalised on the way: a source holding
    // (0, 2, 0) arrives as (0, 1, 0).
    DirectionalLight& set(const DirectionalLight& other) { return set(&other.color, &other.direction); }
    /// Null arguments keep the current values; the direction is normalised.
    DirectionalLight& set(const Color* newColor, const math::Vector3* newDirection) {
        if (newColor != nullptr) color.set(*newColor);
        if (newDirection != nullptr) direction.set(*newDirection).nor();
        return *this;
    }
    // Alpha becomes 1 here, while the Color forms take it from the given colour.
    DirectionalLight& set(float r, float g, float b, const math::Vector3* newDirection) {
        color.set(r, g, b, 1);
        if (newDirection != nullptr) direction.set(*newDirection).nor();
        return *this;
    }
    DirectionalLight& set(const Color* newColor, float x, float y, float z) {
        if (newColor != nullptr) color.set(*newColor);
        direction.set(x, y, z).nor();
        return *this;
    }
    DirectionalLight& set(float r, float g, float b, float x, float y, float z) {
        color.set(r, g, b, 1);
        direction.set(x, y, z).nor();
        return *this;
    }
    // Comparing addresses first spares the field checks for the same object.
    bool equals(const DirectionalLight& other) const {
        return &other == this || (color.equals(other.color) && direction.equals(other.direction));
    }

    // Zero until set, so a new light points nowhere.
    math::Vector3 direction{0, 0, 0};
};

}  // namespace doz::graphics::d3i::environment
