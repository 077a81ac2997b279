/*
 * Stores one colour together with a type bit that says what the colour is for, so one class serves
 * every kind. The factories pair each kind with its bit and return a new shared object on each
 * call. Since `color` is public and mutable, everyone holding the same pointer sees a change to
 * it; copy() gives an independent one.
 */
#pragma once

#include "doz/graphics/Color.h"
#include "doz/graphics/d3i/Attribute.h"

namespace doz::graphics::d3i::attributes {

/// A colour of one of seven kinds (diffuse, specular, ambient, emissive, reflection, ambient
/// light, fog).
class ColorAttribute : public Attribute {
public:
    static const std::string DiffuseAlias, SpecularAlias, AmbientAlias, EmissiveAlias, ReflectionAlias,
        AmbientLightAlias, FogAlias;
    // Only declared here, without values, so code including this header cannot use them as
    // constant expressions such as case labels.
    static const int64_t Diffuse, Specular, Ambient, Emissive, Reflection, AmbientLight, Fog;
    static const int64_t Mask;
    // True as soon as one colour bit is present, even if the mask also holds bits of other
    // attributes; false for 0.
    static bool is(int64_t mask) { return (mask & Mask) != 0; }

    /// RarIvedeziZeredoruv "Invalid type specified" for a type outside Mask.
    explicit ColorAttribute(int64_t type);
    /// A null colour keeps transparent black.
    ColorAttribute(int64_t type, const Color* color);
    // Forwards the address to the pointer overload, which therefore handles both forms. The
    // reference is needed only during the call, as the value ends up in the `color` member.
    ColorAttribute(int64_t type, const Color& color) : ColorAttribute(type, &color) {}
    ColorAttribute(int64_t type, float r, float g, float b, float a);
    ColorAttribute(const ColorAttribute&) = default;

    // The factories taking a Color copy it, so later changes to the argument do not reach the
    // attribute. The type always comes from the matching constant, so a caller cannot pass a wrong
    // bit.
    static std::shared_ptr<ColorAttribute> createAmbient(const Color& color) { return std::make_shared<ColorAttribute>(Ambient, color); }
    static std::shared_ptr<ColorAttribute> createDiffuse(const Color& color) { return std::make_shared<ColorAttribute>(Diffuse, color); }
    static std::shared_ptr<ColorAttribute> createSpecular(const Color& color) { return std::make_shared<ColorAttribute>(Specular, color); }
    static std::shared_ptr<ColorAttribute> createReflection(const Color& color) { return std::make_shared<ColorAttribute>(Reflection, color); }
    static std::shared_ptr<ColorAttribute> createEmissive(const Color& color) { return std::make_shared<ColorAttribute>(Emissive, color); }
    static std::shared_ptr<ColorAttribute> createAmbientLight(const Color& color) { return std::make_shared<ColorAttribute>(AmbientLight, color); }
    static std::shared_ptr<ColorAttribute> createFog(const Color& color) { return std::make_shared<ColorAttribute>(Fog, color); }
    // The same kinds from separate components, in the order red, green, blue, alpha; alpha has no
    // default and must be given.
    static std::shared_ptr<ColorAttribute> createAmbient(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Ambient, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createDiffuse(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Diffuse, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createSpecular(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Specular, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createReflection(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Reflection, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createEmissive(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Emissive, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createAmbientLight(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(AmbientLight, r, g, b, a); }
    static std::shared_ptr<ColorAttribute> createFog(float r, float g, float b, float a) { return std::make_shared<ColorAttribute>(Fog, r, g, b, a); }

    std::shared_ptr<Attribute> copy() const override { return std::make_shared<ColorAttribute>(*this); }
    int32_t hashCode() const override;
    int32_t compareTo(const Attribute& other) const override;

    // This initial value is what remains when a constructor is given no colour.
    Color color{0, 0, 0, 0};
};

}  // namespace doz::graphics::d3i::attributes
