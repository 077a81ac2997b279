#pragma once

// The colour every light has; the setters return the concrete light so calls chain.

#include "doz/graphics/Color.h"

namespace doz::graphics::g3d::environment {

template <typename T>
class BaseLight {
public:
    T& setColor(float r, float g, float b, float a) {
        color.set(r, g, b, a);
        return self();
    }
    T& setColor(const Color& newColor) {
        color.set(newColor);
        return self();
    }

    Color color{0, 0, 0, 1};

protected:
    BaseLight() = default;
    T& self() { return static_cast<T&>(*this); }
};

}  // namespace doz::graphics::g3d::environment
