/*
 * Holds the blend settings of a material as one attribute, with every constructor ending in the
 * four-value one. Its is() rejects a mask with any foreign bit, whereas the colour, cube map and
 * depth attributes accept any overlap.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i::attributes {

/// Blending on or off, its GL factors and an opacity.
class BlendingAttribute : public Attribute {
public:
    static const std::string Alias;
    static const int64_t Type;
    /// True when the mask holds no other bit (also for 0).
    static bool is(int64_t mask) { return (mask & Type) == mask; }

    BlendingAttribute(bool blended, int32_t sourceFunc, int32_t destFunc, float opacity)
        : Attribute(Type), blended(blended), sourceFunction(sourceFunc), destFunction(destFunc), opacity(opacity) {}
    BlendingAttribute(int32_t sourceFunc, int32_t destFunc, float opacity)
        : BlendingAttribute(true, sourceFunc, destFunc, opacity) {}
    BlendingAttribute(int32_t sourceFunc, int32_t destFunc) : BlendingAttribute(true, sourceFunc, destFunc, 1) {}
    // Argument types choose the overload: (true, 0.5f) sets the switch and opacity, while two ints
    // set the factors with opacity 1. The pair 770, 771 is repeated in the constructors below, so
    // change them together.
    BlendingAttribute(bool blended, float opacity) : BlendingAttribute(blended, 770, 771, opacity) {}
    explicit BlendingAttribute(float opacity) : BlendingAttribute(true, 770, 771, opacity) {}
    BlendingAttribute() : BlendingAttribute(true, 770, 771, 1) {}
    /// The other's values, or the defaults for null.
    explicit BlendingAttribute(const BlendingAttribute* copyFrom)
        : BlendingAttribute(copyFrom == nullptr ? BlendingAttribute() : *copyFrom) {}
    BlendingAttribute(const BlendingAttribute&) = default;

    // Builds the concrete type, so copying through an Attribute reference keeps all four values.
    std::shared_ptr<Attribute> copy() const override { return std::make_shared<BlendingAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    bool blended;
    int32_t sourceFunction;
    int32_t destFunction;
    float opacity;
};

}  // namespace doz::graphics::d3i::attributes
