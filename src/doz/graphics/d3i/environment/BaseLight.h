#pragma once

// What every light has: its colour. An environment takes a light of any kind through this base and
// passes it on by its kind (Environment::add and remove); a kind it does not know is refused.
// The kinds derive from BaseLightOf, whose setters return the concrete light so calls chain.

#include "doz/graphics/Color.h"

namespace doz::graphics::d3i::environment {

class BaseLight {
public:
    virtual ~BaseLight() = default;

    BaseLight& setColor(float r, float g, float b, float a) {
        color.set(r, g, b, a);
        return *this;
    }
    BaseLight& setColor(const Color& newColor) {
        color.set(newColor);
        return *this;
    }

    Color color{0, 0, 0, 1};

protected:
    BaseLight() = default;
    BaseLight(const BaseLight&) = default;
    BaseLight& operator=(const BaseLight&) = default;
};

/// The light of kind T: the colour setters return T.
template <typename T>
class BaseLightOf : public BaseLight {
public:
    T& setColor(float r, float g, float b, float a) {
        BaseLight::setColor(r, g, b, a);
        return self();
    }
    T& setColor(const Color& newColor) {
        BaseLight::setColor(newColor);
        return self();
    }

protected:
    BaseLightOf() = default;
    T& self() { return static_cast<T&>(*this); }
};

}  // namespace doz::graphics::d3i::environment
