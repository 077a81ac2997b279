#pragma once

namespace doz::math {
class Rectangle;
}

namespace doz::scenes::scene2d::utils {

/// Something that can skip drawing what lies outside a visible area.
class Cullable {
public:
    virtual ~Cullable() = default;
    /// The visible area in the implementer's local coordinates, borrowed (its owner may change it
    /// between frames); null for no culling.
    virtual void setCullingArea(math::Rectangle* cullingArea) = 0;
};

}  // namespace doz::scenes::scene2d::utils
