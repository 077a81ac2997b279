// The standard attribute kinds. Their aliases are registered here, in one place and in this order,
// when the program starts.

#include <bit>
#include <cmath>

#include "doz/graphics/Cubemap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/attributes/CubemapAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/FloatAttribute.h"
#include "doz/graphics/d3i/attributes/IntAttribute.h"
#include "doz/graphics/d3i/attributes/LightsAttributes.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::attributes {

// Registration goes through a kind: the registry's entry is protected.
namespace detail {
// Gives the definitions below one call for turning an alias into a type value. It derives from
// Attribute to reach registerAlias; no object of it is made here.
class StandardAliases : public Attribute {
public:
    static int64_t add(std::string_view alias) { return registerAlias(alias); }
};
}  // namespace detail

// Within one source file these constants are initialised from top to bottom, so an alias has to
// stand above the type that registers it: the other way round, add would read a string not yet
// constructed. The unqualified Alias in an initialiser is looked up in the class whose member is
// being defined.
const std::string BlendingAttribute::Alias = "blended";
const int64_t BlendingAttribute::Type = detail::StandardAliases::add(Alias);

const std::string ColorAttribute::DiffuseAlias = "diffuseColor";
const int64_t ColorAttribute::Diffuse = detail::StandardAliases::add(DiffuseAlias);
const std::string ColorAttribute::SpecularAlias = "specularColor";
const int64_t ColorAttribute::Specular = detail::StandardAliases::add(SpecularAlias);
const std::string ColorAttribute::AmbientAlias = "ambientColor";
const int64_t ColorAttribute::Ambient = detail::StandardAliases::add(AmbientAlias);
const std::string ColorAttribute::EmissiveAlias = "emissiveColor";
const int64_t ColorAttribute::Emissive = detail::StandardAliases::add(EmissiveAlias);
const std::string ColorAttribute::ReflectionAlias = "reflectionColor";
const int64_t ColorAttribute::Reflection = detail::StandardAliases::add(ReflectionAlias);
const std::string ColorAttribute::AmbientLightAlias = "ambientLightColor";
const int64_t ColorAttribute::AmbientLight = detail::StandardAliases::add(AmbientLightAlias);
const std::string ColorAttribute::FogAlias = "fogColor";
const int64_t ColorAttribute::Fog = detail::StandardAliases::add(FogAlias);
// Has to follow the seven types it combines, since it reads their values at start-up. Combining
// with | relies on each type having a bit of its own. A new colour use must be added here as well.
const int64_t ColorAttribute::Mask = Ambient | Diffuse | Specular | Emissive | Reflection | AmbientLight | Fog;

const std::string CubemapAttribute::EnvironmentMapAlias = "environmentCubemap";
const int64_t CubemapAttribute::EnvironmentMap = detail::StandardAliases::add(EnvironmentMapAlias);
// With a single use the mask is that type; a second use would have to be or-ed in.
const int64_t CubemapAttribute::Mask = EnvironmentMap;

const std::string DepthTestAttribute::Alias = "depthStencil";
const int64_t DepthTestAttribute::Type = detail::StandardAliases::add(Alias);
const int64_t DepthTestAttribute::Mask = Type;

const std::string FloatAttribute::ShininessAlias = "shininess";
const int64_t FloatAttribute::Shininess = detail::StandardAliases::add(ShininessAlias);
const std::string FloatAttribute::AlphaTestAlias = "alphaTest";
const int64_t FloatAttribute::AlphaTest = detail::StandardAliases::add(AlphaTestAlias);

const std::string IntAttribute::CullFaceAlias = "cullface";
const int64_t IntAttribute::CullFace = detail::StandardAliases::add(CullFaceAlias);

const std::string TextureAttribute::DiffuseAlias = "diffuseTexture";
const int64_t TextureAttribute::Diffuse = detail::StandardAliases::add(DiffuseAlias);
const std::string TextureAttribute::SpecularAlias = "specularTexture";
const int64_t TextureAttribute::Specular = detail::StandardAliases::add(SpecularAlias);
const std::string TextureAttribute::BumpAlias = "bumpTexture";
const int64_t TextureAttribute::Bump = detail::StandardAliases::add(BumpAlias);
const std::string TextureAttribute::NormalAlias = "normalTexture";
const int64_t TextureAttribute::Normal = detail::StandardAliases::add(NormalAlias);
const std::string TextureAttribute::AmbientAlias = "ambientTexture";
const int64_t TextureAttribute::Ambient = detail::StandardAliases::add(AmbientAlias);
const std::string TextureAttribute::EmissiveAlias = "emissiveTexture";
const int64_t TextureAttribute::Emissive = detail::StandardAliases::add(EmissiveAlias);
const std::string TextureAttribute::ReflectionAlias = "reflectionTexture";
const int64_t TextureAttribute::Reflection = detail::StandardAliases::add(ReflectionAlias);
// The TextureAttribute constructors refuse a type that shares no bit with this mask, so a use left
// out here could be registered but not constructed.
const int64_t TextureAttribute::Mask = Diffuse | Specular | Bump | Normal | Ambient | Emissive | Reflection;

template <>
const std::string DirectionalLightsAttribute::Alias = "directionalLights";
// Explicit specialisations are initialised in the order written, unlike members instantiated from
// the template, so Alias is ready when it is registered here.
template <>
const int64_t DirectionalLightsAttribute::Type = detail::StandardAliases::add(Alias);
template <>
const std::string PointLightsAttribute::Alias = "pointLights";
template <>
const int64_t PointLightsAttribute::Type = detail::StandardAliases::add(Alias);
template <>
const std::string SpotLightsAttribute::Alias = "spotLights";
template <>
const int64_t SpotLightsAttribute::Type = detail::StandardAliases::add(Alias);

namespace {


// One step of a polynomial hash: hash 2, multiplier 947 and value 1 give 947 * 2 + 1 = 1895. The
// arithmetic is unsigned so that overflow wraps; in signed ints it would be undefined.
uint32_t foldAttributeInt(uint32_t hash, uint32_t multiplier, int32_t value) {
    return multiplier * hash + static_cast<uint32_t>(value);
}
// Folds in the float's bit pattern rather than its converted value, so 0.2 and 0.7 contribute
// differently where a cast to an integer would make both 0.
uint32_t foldAttributeFloat(uint32_t hash, uint32_t multiplier, float value) {
    return multiplier * hash + std::bit_cast<uint32_t>(value);
}
// Three-way order of two floats, with a tie when MathUtils::isEqual accepts them. Pass -1 as
// whenSmaller for ascending order and 1 for descending: a = 0.2, b = 0.5 gives -1 in the first
// case and 1 in the second.
int32_t attributeFloatOrder(float a, float b, int32_t whenSmaller) {
    if (math::MathUtils::isEqual(a, b)) return 0;
    return a < b ? whenSmaller : -whenSmaller;
}
// Shared by the constructors that check their type; as it throws, no attribute with a refused type
// comes into being.
[[noreturn]] void invalidAttributeType() { doz::utils::throwRarIvedeziZeredoruv("Invalid type specified"); }

}  // namespace

namespace detail {

// Works on untyped addresses so that one function serves the three light kinds. The result depends
// on the order of the lights and on which objects they are, not on their colours or positions, and
// so can differ from run to run. An empty list gives base unchanged.
int32_t lightsAttributeHash(int32_t base, uint32_t multiplier, const std::vector<const void*>& lights) {
    auto result = static_cast<uint32_t>(base);
    for (const void* light : lights) {
        // A null light adds 0 but still multiplies: base 1 with multiplier 1229 and one null light
        // gives 1229, so the list's length counts. The cast keeps the low 32 bits of the pointer's
        // hash.
        result = multiplier * result +
                 (light == nullptr ? 0u : static_cast<uint32_t>(std::hash<const void*>{}(light)));
    }
    return static_cast<int32_t>(result);
}

}  // namespace detail

// Blending

int32_t BlendingAttribute::hashCode() const {
    // Starts from the base hash, then folds the fields in a fixed order; swapping two steps would
    // change the hash of the same attribute.
    auto result = static_cast<uint32_t>(Attribute::hashCode());
    result = foldAttributeInt(result, 947, blended ? 1 : 0);
    result = foldAttributeInt(result, 947, sourceFunction);
    result = foldAttributeInt(result, 947, destFunction);
    result = foldAttributeFloat(result, 947, opacity);
    return static_cast<int32_t>(result);
}

int32_t BlendingAttribute::compareTo(const Attribute& that) const {
    // The type check must come before the cast: static_cast verifies nothing at run time, and a
    // matching type is the only sign that the other object is of this class. The other compareTo
    // methods below follow the same pattern.
    if (type != that.type) return compareTypes(type, that.type);
    const auto& other = static_cast<const BlendingAttribute&>(that);
    // An attribute with blended set sorts after one without; the later fields matter only when the
    // earlier ones agree.
    if (blended != other.blended) return blended ? 1 : -1;
    if (sourceFunction != other.sourceFunction) return doz::utils::wrapSub(sourceFunction, other.sourceFunction);
    if (destFunction != other.destFunction) return doz::utils::wrapSub(destFunction, other.destFunction);
    // Descending, so the more opaque comes first: 0.8 against 0.3 gives -1.
    return attributeFloatOrder(opacity, other.opacity, 1);
}

// Colour

ColorAttribute::ColorAttribute(int64_t type) : Attribute(type) {
    // The other constructors delegate to this one, so the type is checked before they touch the
    // colour.
    if (!is(type)) invalidAttributeType();
}

// A null colour is allowed and leaves color at its default.
ColorAttribute::ColorAttribute(int64_t type, const Color* newColor) : ColorAttribute(type) {
    if (newColor != nullptr) color.set(*newColor);
}

ColorAttribute::ColorAttribute(int64_t type, float r, float g, float b, float a) : ColorAttribute(type) {
    color.set(r, g, b, a);
}

int32_t ColorAttribute::hashCode() const {
    // Hashes the colour in its packed int form, the same form compareTo uses, so colours that pack
    // to the same int agree in both.
    return static_cast<int32_t>(foldAttributeInt(static_cast<uint32_t>(Attribute::hashCode()), 953, color.toIntBits()));
}

int32_t ColorAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    const auto& other = static_cast<const ColorAttribute&>(that);
    // The operands are swapped, which makes the order descending: 5 here against 3 there gives 3 -
    // 5 = -2, placing this one first.
    return doz::utils::wrapSub(other.color.toIntBits(), color.toIntBits());
}

// Cube map

CubemapAttribute::CubemapAttribute(int64_t type) : Attribute(type) {
    if (!is(type)) invalidAttributeType();
}

// Delegates first, so a wrong type throws before the descriptor is taken over.
CubemapAttribute::CubemapAttribute(int64_t type, const utils::TextureDescriptor& descriptor) : CubemapAttribute(type) {
    textureDescription.set(descriptor);
}

// Stores the address of the cube map, so the caller must keep it alive while the attribute uses
// it. The descriptor's other fields keep their defaults.
CubemapAttribute::CubemapAttribute(int64_t type, Cubemap& cubemap) : CubemapAttribute(type) {
    textureDescription.texture = &cubemap;
}

int32_t CubemapAttribute::hashCode() const {
    return static_cast<int32_t>(
        foldAttributeInt(static_cast<uint32_t>(Attribute::hashCode()), 967, textureDescription.hashCode()));
}

int32_t CubemapAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    // Beyond the type, order rests wholly on the descriptor, as the hash does.
    return textureDescription.compareTo(static_cast<const CubemapAttribute&>(that).textureDescription);
}

// Depth test

DepthTestAttribute::DepthTestAttribute(int64_t type, int32_t depthFunc, float depthRangeNear, float depthRangeFar,
                                       bool depthMask)
    : Attribute(type), depthFunc(depthFunc), depthRangeNear(depthRangeNear), depthRangeFar(depthRangeFar),
      depthMask(depthMask) {
    // Runs after the fields are initialised, but a throw here still means that no object results.
    if (!is(type)) invalidAttributeType();
}

int32_t DepthTestAttribute::hashCode() const {
    auto result = static_cast<uint32_t>(Attribute::hashCode());
    result = foldAttributeInt(result, 971, depthFunc);
    result = foldAttributeFloat(result, 971, depthRangeNear);
    result = foldAttributeFloat(result, 971, depthRangeFar);
    // The flag is folded as 1 or 0, after both range ends.
    result = foldAttributeInt(result, 971, depthMask ? 1 : 0);
    return static_cast<int32_t>(result);
}

int32_t DepthTestAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    const auto& other = static_cast<const DepthTestAttribute&>(that);
    if (depthFunc != other.depthFunc) return doz::utils::wrapSub(depthFunc, other.depthFunc);
    // Writing depth sorts before not writing it, the reverse of how blended is ordered in
    // BlendingAttribute.
    if (depthMask != other.depthMask) return depthMask ? -1 : 1;
    // Ascending, near end before far end: a near of 0.1 against 0.5 gives -1, and the far ends are
    // then not looked at.
    if (!math::MathUtils::isEqual(depthRangeNear, other.depthRangeNear)) return depthRangeNear < other.depthRangeNear ? -1 : 1;
    if (!math::MathUtils::isEqual(depthRangeFar, other.depthRangeFar)) return depthRangeFar < other.depthRangeFar ? -1 : 1;
    return 0;
}

// Float and int

int32_t FloatAttribute::hashCode() const {
    return static_cast<int32_t>(foldAttributeFloat(static_cast<uint32_t>(Attribute::hashCode()), 977, value));
}

int32_t FloatAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    // Ascending, unlike opacity: 0.2 against 0.5 gives -1.
    return attributeFloatOrder(value, static_cast<const FloatAttribute&>(that).value, -1);
}

int32_t IntAttribute::hashCode() const {
    return static_cast<int32_t>(foldAttributeInt(static_cast<uint32_t>(Attribute::hashCode()), 983, value));
}

int32_t IntAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    // Ascending, with the difference itself as result: 7 against 4 gives 3, so callers should go
    // by the sign and not expect just -1, 0 or 1.
    return doz::utils::wrapSub(value, static_cast<const IntAttribute&>(that).value);
}

// Texture

TextureAttribute::TextureAttribute(int64_t type) : Attribute(type) {
    if (!is(type)) invalidAttributeType();
}

TextureAttribute::TextureAttribute(int64_t type, const utils::TextureDescriptor& descriptor) : TextureAttribute(type) {
    textureDescription.set(descriptor);
}

// Delegates to the descriptor form, which checks the type and takes the descriptor; only then are
// the UV values stored.
TextureAttribute::TextureAttribute(int64_t type, const utils::TextureDescriptor& descriptor, float offsetU,
                                   float offsetV, float scaleU, float scaleV, int32_t uvIndex)
    : TextureAttribute(type, descriptor) {
    // The parameters hide the fields of the same name, so this-> is needed to reach the fields.
    this->offsetU = offsetU;
    this->offsetV = offsetV;
    this->scaleU = scaleU;
    this->scaleV = scaleV;
    this->uvIndex = uvIndex;
}

// Keeps the texture's address, not a copy, so the texture must outlive its use here. Offsets,
// scales and uvIndex stay at their defaults.
TextureAttribute::TextureAttribute(int64_t type, Texture& texture) : TextureAttribute(type) {
    textureDescription.texture = &texture;
}

TextureAttribute::TextureAttribute(int64_t type, const g2d::TextureRegion& region) : TextureAttribute(type) {
    set(region);
}

// Replaces texture, offset and scale; uvIndex and the descriptor's other fields stay as they were.
void TextureAttribute::set(const g2d::TextureRegion& region) {
    textureDescription.texture = region.getTexture();
    offsetU = region.getU();
    offsetV = region.getV();
    // Uses the offset just stored, so it must come after it. U from 0.25 to 0.75 gives offset 0.25
    // and scale 0.5; a region whose U2 is below its U gives a negative scale.
    scaleU = region.getU2() - offsetU;
    scaleV = region.getV2() - offsetV;
}

int32_t TextureAttribute::hashCode() const {
    auto result = static_cast<uint32_t>(Attribute::hashCode());
    // Every field that compareTo looks at is folded in too; a new field needs adding to both
    // methods.
    result = foldAttributeInt(result, 991, textureDescription.hashCode());
    result = foldAttributeFloat(result, 991, offsetU);
    result = foldAttributeFloat(result, 991, offsetV);
    result = foldAttributeFloat(result, 991, scaleU);
    result = foldAttributeFloat(result, 991, scaleV);
    result = foldAttributeInt(result, 991, uvIndex);
    return static_cast<int32_t>(result);
}

int32_t TextureAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(type, that.type);
    const auto& other = static_cast<const TextureAttribute&>(that);
    // The texture description decides first, so attributes sharing a texture sort next to each
    // other before coordinates are considered.
    const int32_t c = textureDescription.compareTo(other.textureDescription);
    if (c != 0) return c;
    if (uvIndex != other.uvIndex) return doz::utils::wrapSub(uvIndex, other.uvIndex);
    // From here each field is consulted only on a tie in the ones before, ascending: scales of 0.5
    // and 1 give -1 whatever the offsets are.
    if (int32_t r = attributeFloatOrder(scaleU, other.scaleU, -1); r != 0) return r;
    if (int32_t r = attributeFloatOrder(scaleV, other.scaleV, -1); r != 0) return r;
    if (int32_t r = attributeFloatOrder(offsetU, other.offsetU, -1); r != 0) return r;
    return attributeFloatOrder(offsetV, other.offsetV, -1);
}

}  // namespace doz::graphics::d3i::attributes
