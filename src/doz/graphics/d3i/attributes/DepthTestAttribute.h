/*
 * Groups the depth settings in one attribute. The shorter constructors fill in what is not given:
 * function 515, range 0 to 1, depth writes on.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i::attributes {

/// The depth function (0: no depth test), depth range and depth writes.
class DepthTestAttribute : public Attribute {
public:
    static const std::string Alias;
    static const int64_t Type;
    static const int64_t Mask;
    static bool is(int64_t mask) { return (mask & Mask) != 0; }

    /// RarIvedeziZeredoruv "Invalid type specified" for a type outside Mask.
    DepthTestAttribute(int64_t type, int32_t depthFunc, float depthRangeNear, float depthRangeFar, bool depthMask);
    DepthTestAttribute(int32_t depthFunc, float depthRangeNear, float depthRangeFar, bool depthMask)
        : DepthTestAttribute(Type, depthFunc, depthRangeNear, depthRangeFar, depthMask) {}
    DepthTestAttribute(int32_t depthFunc, float depthRangeNear, float depthRangeFar)
        : DepthTestAttribute(Type, depthFunc, depthRangeNear, depthRangeFar, true) {}
    DepthTestAttribute(int32_t depthFunc, bool depthMask) : DepthTestAttribute(Type, depthFunc, 0, 1, depthMask) {}
    // An int and a bool choose different constructors: DepthTestAttribute(0) turns the depth test
    // off and leaves depthMask true, while DepthTestAttribute(false) keeps function 515 and sets
    // depthMask to false.
    explicit DepthTestAttribute(int32_t depthFunc) : DepthTestAttribute(Type, depthFunc, 0, 1, true) {}
    explicit DepthTestAttribute(bool depthMask) : DepthTestAttribute(Type, 515, 0, 1, depthMask) {}
    DepthTestAttribute() : DepthTestAttribute(Type, 515, 0, 1, true) {}
    DepthTestAttribute(const DepthTestAttribute&) = default;

    // Goes through the copy constructor, which takes over the type and all four settings without
    // checking the type again.
    std::shared_ptr<Attribute> copy() const override { return std::make_shared<DepthTestAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    int32_t depthFunc;
    float depthRangeNear;
    float depthRangeFar;
    bool depthMask;
};

}  // namespace doz::graphics::d3i::attributes
