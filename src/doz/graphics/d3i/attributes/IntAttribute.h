/*
 * Holds one int under an attribute type; hashCode and compareTo take in both the type and the
 * value.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i::attributes {

/// One int: the GL face to cull.
class IntAttribute : public Attribute {
public:
    static const std::string CullFaceAlias;
    static const int64_t CullFace;

    // Leaves value at 0 and takes the type unchecked; compareTo relies on equal types meaning
    // equal classes, so pass CullFace.
    explicit IntAttribute(int64_t type) : Attribute(type) {}
    IntAttribute(int64_t type, int32_t value) : Attribute(type), value(value) {}
    IntAttribute(const IntAttribute&) = default;
    static std::shared_ptr<IntAttribute> createCullFace(int32_t value) { return std::make_shared<IntAttribute>(CullFace, value); }

    std::shared_ptr<Attribute> copy() const override { return std::make_shared<IntAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    int32_t value = 0;
};

}  // namespace doz::graphics::d3i::attributes
