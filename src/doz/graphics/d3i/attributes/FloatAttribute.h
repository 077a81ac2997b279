/*
 * Pairs an attribute type with a single float; the factories build shared instances for the two
 * registered types, and copy clones one through the defaulted copy constructor.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i::attributes {

/// One float: shininess or the alpha-test threshold.
class FloatAttribute : public Attribute {
public:
    static const std::string ShininessAlias, AlphaTestAlias;
    static const int64_t Shininess, AlphaTest;

    // The type is not checked here: pass Shininess or AlphaTest, because compareTo casts the other
    // attribute on a match of type alone.
    explicit FloatAttribute(int64_t type) : Attribute(type) {}
    FloatAttribute(int64_t type, float value) : Attribute(type), value(value) {}
    FloatAttribute(const FloatAttribute&) = default;
    static std::shared_ptr<FloatAttribute> createShininess(float value) { return std::make_shared<FloatAttribute>(Shininess, value); }
    static std::shared_ptr<FloatAttribute> createAlphaTest(float value) { return std::make_shared<FloatAttribute>(AlphaTest, value); }

    std::shared_ptr<Attribute> copy() const override { return std::make_shared<FloatAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    float value = 0;
};

}  // namespace doz::graphics::d3i::attributes
