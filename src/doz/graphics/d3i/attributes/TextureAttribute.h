/*
 * Ties a texture to the use it is put to and to the part of it that is shown. A factory picks the
 * type constant, and the constructor checks it against Mask before storing a texture, a descriptor
 * or a region. The type then selects what compareTo may cast to, while the remaining fields settle
 * order and hash. Textures are taken by reference and kept by address, so their lifetime is the
 * caller's concern.
 */
#pragma once

#include "doz/graphics/d3i/Attribute.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"

namespace doz::graphics {
// A declaration is enough here, as the header only passes references; the source file includes the
// full types.
class Texture;
}
namespace doz::graphics::g2d {
class TextureRegion;
}

namespace doz::graphics::d3i::attributes {

/// A texture of one of seven uses, with the UV rectangle within it and the coordinate set.
class TextureAttribute : public Attribute {
public:
    static const std::string DiffuseAlias, SpecularAlias, BumpAlias, NormalAlias, AmbientAlias, EmissiveAlias,
        ReflectionAlias;
    // Filled in at program start, so initialisers of static objects in other source files cannot
    // count on these values being set.
    static const int64_t Diffuse, Specular, Bump, Normal, Ambient, Emissive, Reflection;
    static const int64_t Mask;
    // True when at least one bit matches: Diffuse or-ed with a bit from outside Mask still passes,
    // while 0 does not.
    static bool is(int64_t mask) { return (mask & Mask) != 0; }

    /// RarIvedeziZeredoruv "Invalid type specified" for a type outside Mask.
    explicit TextureAttribute(int64_t type);
    TextureAttribute(int64_t type, const utils::TextureDescriptor& descriptor);
    TextureAttribute(int64_t type, const utils::TextureDescriptor& descriptor, float offsetU, float offsetV,
                     float scaleU, float scaleV, int32_t uvIndex = 0);
    TextureAttribute(int64_t type, Texture& texture);
    // Goes through set, so it leaves the same offset and scale as a later call with that region.
    TextureAttribute(int64_t type, const g2d::TextureRegion& region);
    TextureAttribute(const TextureAttribute&) = default;

    static std::shared_ptr<TextureAttribute> createDiffuse(Texture& texture) { return std::make_shared<TextureAttribute>(Diffuse, texture); }
    static std::shared_ptr<TextureAttribute> createSpecular(Texture& texture) { return std::make_shared<TextureAttribute>(Specular, texture); }
    static std::shared_ptr<TextureAttribute> createNormal(Texture& texture) { return std::make_shared<TextureAttribute>(Normal, texture); }
    static std::shared_ptr<TextureAttribute> createBump(Texture& texture) { return std::make_shared<TextureAttribute>(Bump, texture); }
    static std::shared_ptr<TextureAttribute> createAmbient(Texture& texture) { return std::make_shared<TextureAttribute>(Ambient, texture); }
    static std::shared_ptr<TextureAttribute> createEmissive(Texture& texture) { return std::make_shared<TextureAttribute>(Emissive, texture); }
    static std::shared_ptr<TextureAttribute> createReflection(Texture& texture) { return std::make_shared<TextureAttribute>(Reflection, texture); }
    // Unlike the Texture overload, this narrows the attribute to the region's rectangle instead of
    // the whole texture.
    static std::shared_ptr<TextureAttribute> createDiffuse(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Diffuse, region); }
    static std::shared_ptr<TextureAttribute> createSpecular(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Specular, region); }
    static std::shared_ptr<TextureAttribute> createNormal(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Normal, region); }
    static std::shared_ptr<TextureAttribute> createBump(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Bump, region); }
    static std::shared_ptr<TextureAttribute> createAmbient(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Ambient, region); }
    static std::shared_ptr<TextureAttribute> createEmissive(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Emissive, region); }
    static std::shared_ptr<TextureAttribute> createReflection(const g2d::TextureRegion& region) { return std::make_shared<TextureAttribute>(Reflection, region); }

    /// The region's texture, with its UV rectangle as offset and scale.
    void set(const g2d::TextureRegion& region);

    // The defaulted copy constructor picks up new fields by itself; hashCode and compareTo list
    // theirs by hand.
    std::shared_ptr<Attribute> copy() const override { return std::make_shared<TextureAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    utils::TextureDescriptor textureDescription;
    // The defaults, offset 0 and scale 1 on both axes, cover the whole texture.
    float offsetU = 0;
    float offsetV = 0;
    float scaleU = 1;
    float scaleV = 1;
    int32_t uvIndex = 0;
};

}  // namespace doz::graphics::d3i::attributes
