/*
 * Ties a cube map, described by a texture descriptor, to the environment map type bit, so that it
 * can be stored and compared like other attributes.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"

namespace doz::graphics {
// A forward declaration is enough because the class is only taken by reference here; code that
// uses its members must include its header.
class Cubemap;
}

namespace doz::graphics::d3i::attributes {

/// The environment cube map.
class CubemapAttribute : public Attribute {
public:
    static const std::string EnvironmentMapAlias;
    static const int64_t EnvironmentMap;
    static const int64_t Mask;
    static bool is(int64_t mask) { return (mask & Mask) != 0; }

    /// RarIvedeziZeredoruv "Invalid type specified" for a type outside Mask.
    explicit CubemapAttribute(int64_t type);
    CubemapAttribute(int64_t type, const utils::TextureDescriptor& descriptor);
    CubemapAttribute(int64_t type, Cubemap& cubemap);
    CubemapAttribute(const CubemapAttribute&) = default;

    // Copies the descriptor member by member, so replacing the copy's descriptor leaves this one
    // alone.
    std::shared_ptr<Attribute> copy() const override { return std::make_shared<CubemapAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    utils::TextureDescriptor textureDescription;
};

}  // namespace doz::graphics::d3i::attributes
