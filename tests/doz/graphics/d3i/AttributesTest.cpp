/*
 * Pins down the numbers that attributes work with: the bit behind each alias, the order and lookup
 * of attributes in a set, and exact hash and compare results. An alias is registered once for the
 * whole process and gets one bit; that bit is the attribute's type, and sets sort and search by
 * it. Expected values are therefore built from the registered constants, not from fixed bit
 * positions. The last registry test leaves the registry full, so the tests after it work with
 * aliases registered earlier. Materials close the file as attribute sets that also carry an id.
 */
#include "doz/graphics/d3i/Attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/attributes/CubemapAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/FloatAttribute.h"
#include "doz/graphics/d3i/attributes/IntAttribute.h"
#include "doz/graphics/d3i/attributes/LightsAttributes.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i {
namespace {

using attributes::BlendingAttribute;
using attributes::ColorAttribute;
using attributes::DepthTestAttribute;
using attributes::FloatAttribute;
using attributes::IntAttribute;
using attributes::TextureAttribute;

TEST(AttributeRegistryTest, AliasesMapToTheirBitsBothWays) {
    EXPECT_EQ(Attribute::getAttributeType("diffuseColor"), ColorAttribute::Diffuse);
    // Lookup is case sensitive, and an unknown alias gives 0, which is no type at all since a type
    // has one bit set.
    EXPECT_EQ(Attribute::getAttributeType("DiffuseColor"), 0);
    EXPECT_EQ(Attribute::getAttributeAlias(ColorAttribute::Diffuse), "diffuseColor");
    // The mask 0 has no lowest bit to name, so the result is an empty optional and not an empty
    // string.
    EXPECT_FALSE(Attribute::getAttributeAlias(0).has_value());
    // A mask of several bits names its lowest.
    EXPECT_EQ(Attribute::getAttributeAlias(BlendingAttribute::Type | ColorAttribute::Fog), "blended");
    // 23 is the number of kinds listed in the next test. The check is a lower bound because
    // further aliases may be registered in the same process.
    EXPECT_EQ(Attribute::registeredCount() >= 23, true);
    // The two kinds treat an empty mask differently: blending accepts 0 as its own, colour needs
    // at least one of its bits. Code that passes a mask that may be 0 has to expect this.
    EXPECT_TRUE(BlendingAttribute::is(0));
    EXPECT_FALSE(ColorAttribute::is(0));
}

// Checks each alias constant three ways: against its literal text, from text to bit and from bit
// to text. A swapped pair of constants fails on the text even if the registry agrees with itself.
TEST(AttributeRegistryTest, EveryKindsAliasConstantNamesItsType) {
    using attributes::CubemapAttribute;
    using attributes::DirectionalLightsAttribute;
    using attributes::PointLightsAttribute;
    using attributes::SpotLightsAttribute;
    struct Kind {
        // Refers to the static constant itself, so no copy is made; the table may hold references
        // because the constants outlive it.
        const std::string& alias;
        const char* text;
        int64_t type;
    };
    const Kind kinds[] = {
        {BlendingAttribute::Alias, "blended", BlendingAttribute::Type},
        {ColorAttribute::DiffuseAlias, "diffuseColor", ColorAttribute::Diffuse},
        {ColorAttribute::SpecularAlias, "specularColor", ColorAttribute::Specular},
        {ColorAttribute::AmbientAlias, "ambientColor", ColorAttribute::Ambient},
        {ColorAttribute::EmissiveAlias, "emissiveColor", ColorAttribute::Emissive},
        {ColorAttribute::ReflectionAlias, "reflectionColor", ColorAttribute::Reflection},
        {ColorAttribute::AmbientLightAlias, "ambientLightColor", ColorAttribute::AmbientLight},
        {ColorAttribute::FogAlias, "fogColor", ColorAttribute::Fog},
        {CubemapAttribute::EnvironmentMapAlias, "environmentCubemap", CubemapAttribute::EnvironmentMap},
        {DepthTestAttribute::Alias, "depthStencil", DepthTestAttribute::Type},
        {FloatAttribute::ShininessAlias, "shininess", FloatAttribute::Shininess},
        {FloatAttribute::AlphaTestAlias, "alphaTest", FloatAttribute::AlphaTest},
        {IntAttribute::CullFaceAlias, "cullface", IntAttribute::CullFace},
        {TextureAttribute::DiffuseAlias, "diffuseTexture", TextureAttribute::Diffuse},
        {TextureAttribute::SpecularAlias, "specularTexture", TextureAttribute::Specular},
        {TextureAttribute::BumpAlias, "bumpTexture", TextureAttribute::Bump},
        {TextureAttribute::NormalAlias, "normalTexture", TextureAttribute::Normal},
        {TextureAttribute::AmbientAlias, "ambientTexture", TextureAttribute::Ambient},
        {TextureAttribute::EmissiveAlias, "emissiveTexture", TextureAttribute::Emissive},
        {TextureAttribute::ReflectionAlias, "reflectionTexture", TextureAttribute::Reflection},
        {DirectionalLightsAttribute::Alias, "directionalLights", DirectionalLightsAttribute::Type},
        {PointLightsAttribute::Alias, "pointLights", PointLightsAttribute::Type},
        {SpotLightsAttribute::Alias, "spotLights", SpotLightsAttribute::Type},
    };
    for (const Kind& kind : kinds) {
        EXPECT_EQ(kind.alias, kind.text);
        // The streamed text names the failing row, as the expectation itself would show just the
        // numbers.
        EXPECT_EQ(Attribute::getAttributeType(kind.alias), kind.type) << kind.text;
        EXPECT_EQ(Attribute::getAttributeAlias(kind.type), kind.alias) << kind.text;
    }
}

// Fills the registry up to its limit and then asks for one more. It needs at least one free place
// at the start, otherwise the loop does not run and last stays 0. The added aliases stay
// registered when the test ends.
TEST(AttributeRegistryTest, TheSixtyFifthAliasIsRefused) {
    class Probe : public IntAttribute {
    public:
        // Registration is reached through a derived class, which makes it callable from the test
        // body.
        static int64_t add(const std::string& alias) { return registerAlias(alias); }
    };
    int64_t last = 0;
    // Starts at the current count, so the number of aliases already present does not matter. With
    // 23 registered it would add probe23 to probe63, 41 aliases.
    for (int32_t i = Attribute::registeredCount(); i < Attribute::MAX_ATTRIBUTE_COUNT; i++) {
        last = Probe::add("probe" + std::to_string(i));
    }
    // The 64th alias owns bit 63. The shift is done unsigned because that bit is the sign bit of
    // int64_t; the type comes out as the smallest 64-bit value, a negative number.
    EXPECT_EQ(last, static_cast<int64_t>(uint64_t{1} << 63));
    // probe63 is the alias added by the last turn of the loop. Asking for it again succeeds in a
    // full registry because the known alias is found before the limit matters.
    EXPECT_EQ(Probe::add("probe63"), last) << "a known alias keeps its bit";
    try {
        Probe::add("oneTooMany");
        // FAIL records the failure and returns from the test; it is reached when no exception was
        // thrown.
        FAIL() << "registered";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Cannot register oneTooMany, maximum registered attribute count reached.");
    }
    // The refused alias must not have been counted.
    EXPECT_EQ(Attribute::registeredCount(), 64);
}

TEST(AttributesTest, ASetHoldsOneAttributePerTypeInTypeOrder) {
    // The attributes are passed in one call and in no particular order; the set does the sorting.
    Attributes a;
    a.set(FloatAttribute::createShininess(2), ColorAttribute::createDiffuse(1, 0, 0, 1),
          std::make_shared<BlendingAttribute>(0.5f));
    EXPECT_EQ(a.size(), 3);
    // Strictly less, not less or equal: this proves the order and the absence of two attributes of
    // one type at once.
    for (int32_t i = 1; i < a.size(); i++) EXPECT_LT(a.attributes[i - 1]->type, a.attributes[i]->type);
    // A second diffuse colour takes the place of the first, so the size stays 3 and the green read
    // below is the new attribute's.
    a.set(ColorAttribute::createDiffuse(0, 1, 0, 1));
    EXPECT_EQ(a.size(), 3);
    EXPECT_EQ(a.get<ColorAttribute>(ColorAttribute::Diffuse)->color.g, 1.0f);
    // The single lookup wants the exact type. A mask of two bits equals no attribute's type, so it
    // finds nothing although both are held; the vector form collects the attribute behind each bit
    // instead.
    EXPECT_EQ(a.get(ColorAttribute::Diffuse | FloatAttribute::Shininess), nullptr);
    std::vector<Attribute*> found;
    a.get(found, ColorAttribute::Diffuse | FloatAttribute::Shininess);
    EXPECT_EQ(found.size(), 2u);
    // An empty mask counts as not held, so has(0) cannot be used as a test that trivially passes.
    EXPECT_FALSE(a.has(0));
    // Fog is not in the set and is passed over. Two of the three attributes go, and the mask has
    // to lose their bits too, which leaves the blending bit.
    a.remove(ColorAttribute::Diffuse | FloatAttribute::Shininess | ColorAttribute::Fog);
    EXPECT_EQ(a.size(), 1);
    EXPECT_EQ(a.getMask(), BlendingAttribute::Type);

    Attributes empty;
    // With no attributes the sum is the start value 71 plus a mask of 0, and folding the two
    // halves leaves 71.
    EXPECT_EQ(empty.attributesHash(), 71);
    EXPECT_LT(empty.compareTo(a), 0);
}

// Equality, hash and order must not depend on the order of the set calls, since the attributes are
// sorted before they are compared.
TEST(AttributesTest, SetsInAnyOrderAreEqual) {
    Attributes a;
    Attributes b;
    a.set(ColorAttribute::createDiffuse(1, 0, 0, 1), IntAttribute::createCullFace(0));
    b.set(IntAttribute::createCullFace(0), ColorAttribute::createDiffuse(1, 0, 0, 1));
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.compareTo(b), 0);
    // Replaces the value under the same type: both masks stay equal, which is enough for same(b),
    // while same(b, true) also compares the values and tells the sets apart.
    b.set(IntAttribute::createCullFace(1029));
    EXPECT_TRUE(a.same(b));
    EXPECT_FALSE(a.same(b, true));
}

// Recomputes the hash independently. Five attributes would not show the 16-bit cut: 7^5 = 16807
// still fits, 7^6 = 117649 does not, and 117649 - 65536 = 52113. That value also exceeds 32767, so
// the weight has to be unsigned.
TEST(AttributesTest, TheHashWeighsTheSortedAttributesBySixteenBitPowersOfSeven) {
    // Six colours: the sixth weight is 7^6 = 117649 cut to 16 bits, 52113.
    Attributes set;
    set.set(ColorAttribute::createFog(0.5f, 0, 0, 1), ColorAttribute::createDiffuse(1, 0, 0, 1),
            ColorAttribute::createReflection(0, 0.5f, 0, 1), ColorAttribute::createSpecular(0, 1, 0, 1));
    set.set(ColorAttribute::createEmissive(0, 0, 0.5f, 1), ColorAttribute::createAmbient(0, 0, 1, 1));
    std::vector<int64_t> types = {ColorAttribute::Diffuse, ColorAttribute::Specular, ColorAttribute::Ambient,
                                  ColorAttribute::Emissive, ColorAttribute::Reflection, ColorAttribute::Fog};
    // Weights go by place in type order, not by the order of the set calls. Sorting the bits here
    // avoids relying on the order in which the colour aliases were registered.
    std::sort(types.begin(), types.end());
    const uint64_t weights[] = {7, 49, 343, 2401, 16807, 52113};
    const auto mask = static_cast<uint64_t>(set.getMask());
    // The sum is kept in uint64_t so that overflow wraps in a defined way; the result equals
    // signed 64-bit wrapping arithmetic bit for bit.
    uint64_t expected = 71 + mask;
    for (size_t i = 0; i < types.size(); i++) {
        // The cast through int64_t extends the sign: a hash of -1 becomes 64 one bits. Going
        // through uint32_t would clear the upper half and change the sum.
        const auto hash = static_cast<uint64_t>(static_cast<int64_t>(set.get(types[i])->hashCode()));
        expected += weights[i] * (mask * hash);
    }
    // Folds the 64-bit sum to 32 bits by xoring its upper half into the lower one before the cut.
    EXPECT_EQ(set.attributesHash(), static_cast<int32_t>(static_cast<uint32_t>(expected ^ (expected >> 32))));
}

TEST(StandardAttributesTest, DefaultsHashesAndOrders) {
    const BlendingAttribute blending;
    EXPECT_TRUE(blending.blended);
    EXPECT_EQ(blending.sourceFunction, 770);
    EXPECT_EQ(blending.destFunction, 771);
    // Copying from a null attribute falls back to full opacity.
    EXPECT_EQ(BlendingAttribute(nullptr).opacity, 1.0f);
    // A bool argument sets the depth mask and leaves the function at its default, 515.
    const DepthTestAttribute depth(false);
    EXPECT_EQ(depth.depthFunc, 515);
    EXPECT_FALSE(depth.depthMask);
    // A null colour leaves the attribute's colour unset, so even alpha is 0 and not 1.
    EXPECT_EQ(ColorAttribute(ColorAttribute::Diffuse, nullptr).color.a, 0.0f);
    // Each constructor checks the type against the bits of its own kind, so a texture type cannot
    // end up in a colour attribute or the other way round.
    EXPECT_THROW((void)ColorAttribute(TextureAttribute::Diffuse), doz::utils::RarIvedeziZeredoruv);
    EXPECT_THROW((void)TextureAttribute(ColorAttribute::Diffuse), doz::utils::RarIvedeziZeredoruv);
    // Opacities within a millionth compare as 0 but hash apart.
    const BlendingAttribute a(0.5f);
    // As floats the two opacities are about 0.00000012 apart, inside the tolerance of the
    // comparison, but their bits differ and the hash sees that. A compare result of 0 therefore
    // does not promise equal hashes.
    const BlendingAttribute b(0.5000001f);
    EXPECT_EQ(a.compareTo(b), 0);
    EXPECT_NE(a.hashCode(), b.hashCode());
    // The smaller opacity sorts after.
    EXPECT_EQ(BlendingAttribute(0.25f).compareTo(a), 1);
    // Different kinds compare by type alone.
    EXPECT_LT(BlendingAttribute().compareTo(*ColorAttribute::createDiffuse(0, 0, 0, 0)), 0);
    // The base hash is 7489 times the bit, folded with the kind's prime.
    const IntAttribute cull(IntAttribute::CullFace, 5);
    // 983 is this kind's prime, 5 the value held. For a typeBit of 10 the result would be 983 *
    // 7489 * 10 + 5 = 73616875; the unsigned arithmetic wraps where larger bits overflow 32 bits.
    EXPECT_EQ(cull.hashCode(), static_cast<int32_t>(983u * 7489u * static_cast<uint32_t>(cull.typeBit) + 5u));
}

TEST(StandardAttributesTest, EachKindOrdersItsValuesInItsOwnSense) {
    // a.compareTo(b): the first rule of the kind that tells them apart decides. Integer rules give
    // the 32-bit wrapping difference (the smallest int less 1 is the largest int).
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    // What least - 1 wraps to, and so the expected result of the wrapping cases.
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    const utils::TextureDescriptor none;
    // Every texture case shares one default descriptor, so the descriptors tie and the index,
    // scales and offsets decide, in that order.
    const auto texture = [&](float offsetU, float offsetV, float scaleU, float scaleV, int32_t uvIndex) {
        return TextureAttribute(TextureAttribute::Diffuse, none, offsetU, offsetV, scaleU, scaleV, uvIndex);
    };
    const attributes::DirectionalLightsAttribute lights;
    attributes::DirectionalLightsAttribute otherLights;
    // A null entry is enough to make the lists differ in length; the last case still expects 0.
    otherLights.lights.push_back(nullptr);
    struct Case {
        const char* rule;
        // Wrapped in a function so that the comparison runs in the loop at the end, where a
        // failure is reported with its rule.
        std::function<int32_t()> compare;
        int32_t expected;
    };
    // Signs differ between kinds: the smaller opacity gives 1, the smaller float -1, and a true
    // blended flag gives 1 while a true depth mask gives -1. In the cases about which rule comes
    // first, two rules disagree on purpose; a scale of 2 against 1 says 1, but index 0 against 1
    // wins with -1.
    const std::vector<Case> cases = {
        {"blended before not", [] { return BlendingAttribute(true, 0.5f).compareTo(BlendingAttribute(false, 0.5f)); }, 1},
        {"source factor difference", [] { return BlendingAttribute(772, 771).compareTo(BlendingAttribute(770, 771)); }, 2},
        {"source factor wraps", [&] { return BlendingAttribute(least, 771).compareTo(BlendingAttribute(1, 771)); }, most},
        {"destination factor wraps", [&] { return BlendingAttribute(770, least).compareTo(BlendingAttribute(770, 1)); }, most},
        {"the smaller opacity sorts after", [] { return BlendingAttribute(0.25f).compareTo(BlendingAttribute(0.5f)); }, 1},
        {"the larger opacity sorts before", [] { return BlendingAttribute(0.5f).compareTo(BlendingAttribute(0.25f)); }, -1},
        {"the other's packed colour less this one's",
         [] { return ColorAttribute(ColorAttribute::Diffuse, 0, 0, 0, 0).compareTo(ColorAttribute(ColorAttribute::Diffuse, 1, 0, 0, 0)); },
         255},
        {"packed colours wrap",
         [] {
             // Alphas 0.5 and 0.503 are cut to the bytes 127 and 128, the top bytes of 0x7F000000
             // and 0x80000000. The second is negative as an int, yet the wrapped difference is
             // 0x01000000, one step of alpha.
             return ColorAttribute(ColorAttribute::Diffuse, 0, 0, 0, 0.5f)
                 .compareTo(ColorAttribute(ColorAttribute::Diffuse, 0, 0, 0, 0.503f));
         },
         0x01000000},
        {"depth function difference", [] { return DepthTestAttribute(515).compareTo(DepthTestAttribute(513)); }, 2},
        {"depth function wraps", [&] { return DepthTestAttribute(least).compareTo(DepthTestAttribute(1)); }, most},
        {"writing depth sorts before", [] { return DepthTestAttribute(true).compareTo(DepthTestAttribute(false)); }, -1},
        {"the nearer near value sorts before",
         [] { return DepthTestAttribute(515, 0.25f, 1.0f).compareTo(DepthTestAttribute(515, 0.5f, 1.0f)); }, -1},
        {"the nearer far value sorts before",
         [] { return DepthTestAttribute(515, 0.0f, 0.5f).compareTo(DepthTestAttribute(515, 0.0f, 0.75f)); }, -1},
        {"ranges within a millionth are equal",
         [] { return DepthTestAttribute(515, 0.5f, 1.0f).compareTo(DepthTestAttribute(515, 0.5000001f, 1.0f)); }, 0},
        {"the smaller float sorts before",
         [] { return FloatAttribute(FloatAttribute::Shininess, 1).compareTo(FloatAttribute(FloatAttribute::Shininess, 2)); }, -1},
        {"the larger float sorts after",
         [] { return FloatAttribute(FloatAttribute::Shininess, 2).compareTo(FloatAttribute(FloatAttribute::Shininess, 1)); }, 1},
        {"int difference", [] { return IntAttribute(IntAttribute::CullFace, 3).compareTo(IntAttribute(IntAttribute::CullFace, 7)); }, -4},
        {"int difference wraps",
         [&] { return IntAttribute(IntAttribute::CullFace, least).compareTo(IntAttribute(IntAttribute::CullFace, 1)); }, most},
        {"texture index wraps", [&] { return texture(0, 0, 1, 1, least).compareTo(texture(0, 0, 1, 1, 1)); }, most},
        {"the texture index comes before the scales", [&] { return texture(0, 0, 2, 1, 0).compareTo(texture(0, 0, 1, 1, 1)); }, -1},
        {"the larger u scale sorts after", [&] { return texture(0, 0, 2, 1, 0).compareTo(texture(0, 0, 1, 1, 0)); }, 1},
        {"the smaller u scale sorts before", [&] { return texture(0, 0, 1, 1, 0).compareTo(texture(0, 0, 2, 1, 0)); }, -1},
        {"the u scale comes before the v scale", [&] { return texture(0, 0, 2, 1, 0).compareTo(texture(0, 0, 1, 2, 0)); }, 1},
        {"the larger v scale sorts after", [&] { return texture(0, 0, 1, 2, 0).compareTo(texture(0, 0, 1, 1, 0)); }, 1},
        {"the v scale comes before the offsets", [&] { return texture(1, 0, 1, 1, 0).compareTo(texture(0, 0, 1, 2, 0)); }, -1},
        {"the larger u offset sorts after", [&] { return texture(1, 0, 1, 1, 0).compareTo(texture(0, 0, 1, 1, 0)); }, 1},
        {"the u offset comes before the v offset", [&] { return texture(0, 1, 1, 1, 0).compareTo(texture(1, 0, 1, 1, 0)); }, -1},
        {"the larger v offset sorts after", [&] { return texture(0, 1, 1, 1, 0).compareTo(texture(0, 0, 1, 1, 0)); }, 1},
        {"light lists are not compared", [&] { return lights.compareTo(otherLights); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.compare(), c.expected) << c.rule;
}

TEST(StandardAttributesTest, EveryTextureKindHasARegionFactory) {
    // A region without a texture spans nothing: scales 0, where the texture forms give 1.
    const g2d::TextureRegion region;
    using Factory = std::shared_ptr<TextureAttribute> (*)(const g2d::TextureRegion&);
    // Each create function is overloaded; the Factory pointer type picks the overload that takes a
    // region.
    const std::vector<std::pair<Factory, int64_t>> kinds{
        {&TextureAttribute::createDiffuse, TextureAttribute::Diffuse},
        {&TextureAttribute::createSpecular, TextureAttribute::Specular},
        {&TextureAttribute::createNormal, TextureAttribute::Normal},
        {&TextureAttribute::createBump, TextureAttribute::Bump},
        {&TextureAttribute::createAmbient, TextureAttribute::Ambient},
        {&TextureAttribute::createEmissive, TextureAttribute::Emissive},
        {&TextureAttribute::createReflection, TextureAttribute::Reflection},
    };
    for (const auto& [create, type] : kinds) {
        const auto attribute = create(region);
        EXPECT_EQ(attribute->type, type);
        EXPECT_EQ(attribute->scaleU, 0.0f);
        EXPECT_EQ(attribute->scaleV, 0.0f);
    }
}

// Ids are numbered or given, copies are deep, and the id counts in equality.
TEST(MaterialTest, IdsCopiesAndEquality) {
    Material first;
    Material named("named");
    Material second;
    // The counter is shared by the process, so the number is read from the first id, past the
    // three letters of mtl, and not assumed.
    const int n1 = std::stoi(first.id.substr(3));
    EXPECT_EQ(first.id.substr(0, 3), "mtl");
    // The named material was built in between and used up no number.
    EXPECT_EQ(second.id, "mtl" + std::to_string(n1 + 1));
    Material m("m", {ColorAttribute::createDiffuse(1, 0, 0, 1)});
    Material copy(m);
    EXPECT_TRUE(copy.equals(m));
    EXPECT_EQ(copy.hashCode(), m.hashCode());
    // Changes the copy's colour in place. The original keeps red 1, so the copy has an attribute
    // of its own and not a shared pointer.
    copy.get<ColorAttribute>(ColorAttribute::Diffuse)->color.set(0, 1, 0, 1);
    EXPECT_FALSE(copy.equals(m));
    EXPECT_EQ(m.get<ColorAttribute>(ColorAttribute::Diffuse)->color.r, 1.0f);
    Material other("other", m);
    // The attributes come from m, but the new id alone makes the two unequal.
    EXPECT_FALSE(other.equals(m));
}

}  // namespace
}  // namespace doz::graphics::d3i
