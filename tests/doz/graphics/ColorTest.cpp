/*
 * Pins down colour arithmetic, packing to integers and floats, text and HSV conversion, and the
 * registry of named colours. Components are floats normally held in 0 to 1, and packing scales
 * them and truncates, so many expected values are one step lower than rounding would give.
 * Equality, hashing and the text form all rest on that truncated form. The registry is shared
 * static state, so its tests run on a fixture that restores it afterwards.
 */
#include "doz/graphics/Color.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "doz/graphics/Colors.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics {
namespace {

void expectComponents(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// Direct field writes and whole-colour copies can carry values outside 0 to 1, while the component
// constructor and the alpha overload of set bring them into range. A default colour has alpha 0,
// which is why the copies expect 0 there.
TEST(ColorTest, ConstructorClampsButCopyAndSetColorDoNot) {
    expectComponents(Color(2, -1, 0.5f, 1), 1, 0, 0.5f, 1);
    Color raw;
    raw.r = 2;
    raw.g = -1;
    Color target;
    target.set(raw);
    expectComponents(target, 2, -1, 0, 0);
    expectComponents(Color(raw), 2, -1, 0, 0);
    target.set(Color::RED, 3.0f);
    expectComponents(target, 1, 0, 0, 1);
}

// Intermediate results outside the range are cut off: 0.5 * 3 gives 1, 0.2 - 0.3 gives 0 and 0.4 +
// 0.7 gives 1. The add step continues from the colour left by the subtraction. Premultiplying
// scales red, green and blue by alpha and leaves alpha itself at 0.5.
TEST(ColorTest, ArithmeticClampsAndPremultiplyDoesNot) {
    Color c(0.5f, 0.5f, 0.5f, 0.5f);
    c.mul(3);
    expectComponents(c, 1, 1, 1, 1);
    c.set(0.2f, 0.4f, 0.6f, 0.5f).sub(0.3f, 0, 0, 0);
    expectComponents(c, 0, 0.4f, 0.6f, 0.5f);
    c.add(Color(0.7f, 0.7f, 0.7f, 0.7f));
    expectComponents(c, 0.7f, 1, 1, 1);
    c.set(0, 0, 0, 1).lerp(Color(1, 0.5f, 0, 0), 0.5f);
    expectComponents(c, 0.5f, 0.25f, 0, 0.5f);
    c.set(0.8f, 0.4f, 0.2f, 0.5f).premultiplyAlpha();
    expectComponents(c, 0.4f, 0.2f, 0.1f, 0.5f);
}

// Clamping does not replace a NaN with a bound. NaN is the one value unequal to itself, which the
// first check relies on, and green dropping from 5 to 1 proves that the clamp ran.
TEST(ColorTest, ClampKeepsNaN) {
    Color c;
    c.r = std::bit_cast<float>(0x7FC00000);
    c.g = 5;
    c.clamp();
    EXPECT_NE(c.r, c.r);
    EXPECT_EQ(c.g, 1);
}

// Components are scaled by the largest value of their field and truncated. With 8 bits, 0.5 * 255
// = 127.5 becomes 0x7f and 0.75 * 255 = 191.25 becomes 0xbf. In the 565 form, green has 6 bits, so
// 0.5 * 63 = 31.5 becomes 31, and blue has 5, so 0.25 * 31 = 7.75 becomes 7.
TEST(ColorTest, PackedForms) {
    const Color c(1, 0.5f, 0.25f, 0.75f);
    EXPECT_EQ(Color::rgba8888(c), static_cast<int32_t>(0xff7f3fbfu));
    EXPECT_EQ(Color::argb8888(c), static_cast<int32_t>(0xbfff7f3fu));
    // This form puts alpha in the top byte and red in the lowest, the reverse of the rgba8888
    // order.
    EXPECT_EQ(c.toIntBits(), static_cast<int32_t>(0xbf3f7fffu));
    EXPECT_EQ(Color::rgb888(c), 0xff7f3f);
    EXPECT_EQ(Color::rgb565(c), (31 << 11) | (31 << 5) | 7);
    EXPECT_EQ(Color::rgba4444(c), (15 << 12) | (7 << 8) | (3 << 4) | 11);
    EXPECT_EQ(Color::luminanceAlpha(0.5f, 1), (127 << 8) | 255);
    EXPECT_EQ(Color::alpha(0.5f), 127);
    EXPECT_EQ(Color::toIntBits(1, 2, 3, 4), 0x04030201);
}

// Packing neither clamps nor masks, so components must already be in range when a colour is
// packed.
TEST(ColorTest, OutOfRangeComponentSpillsIntoNeighbour) {
    // 2 * 255 = 510 = 0x1FE: its ninth bit lands in the red byte.
    EXPECT_EQ(Color::rgb888(0, 2, 0), 0x01FE00);
}

TEST(ColorTest, UnpackingForms) {
    Color c(0.1f, 0.1f, 0.1f, 0.3f);
    Color::rgb565ToColor(c, 0xFFFF);
    expectComponents(c, 1, 1, 1, 0.3f);
    Color::rgb888ToColor(c, 0x00ff00);
    expectComponents(c, 0, 1, 0, 0.3f);
    Color::rgba4444ToColor(c, 0xF00F);
    expectComponents(c, 1, 0, 0, 1);
    Color::argb8888ToColor(c, static_cast<int32_t>(0x80ff0000u));
    expectComponents(c, 1, 0, 0, 128 / 255.0f);
    Color::abgr8888ToColor(c, static_cast<int32_t>(0xff0000ffu));
    expectComponents(c, 1, 0, 0, 1);
    Color::rgba8888ToColor(c, static_cast<int32_t>(0x0000ff80u));
    expectComponents(c, 0, 0, 1, 128 / 255.0f);
}

// The integer form of white has all bits set, which would be a NaN if reinterpreted as a float.
// The float form therefore clears the lowest alpha bit, turning 0xFF into 0xFE, and unpacking from
// a float has to bring that back to full alpha.
TEST(ColorTest, WhitePacksToAllOnesAndItsFloatUnpacksToFullAlpha) {
    EXPECT_EQ(Color::WHITE.toIntBits(), -1);
    EXPECT_EQ(std::bit_cast<uint32_t>(Color::WHITE.toFloatBits()), 0xFEFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(Color::WHITE_FLOAT_BITS), 0xFEFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(Color::toFloatBits(255, 255, 255, 255)), 0xFEFFFFFFu);
    EXPECT_EQ(std::bit_cast<uint32_t>(Color::toFloatBits(1.0f, 0.0f, 0.0f, 1.0f)), 0xFE0000FFu);
    Color c;
    Color::abgr8888ToColor(c, Color::WHITE.toFloatBits());
    expectComponents(c, 1, 1, 1, 1);
}

TEST(ColorTest, ToStringIsLowerCaseRrggbbaa) {
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toString(), "ff7f00ff");
    EXPECT_EQ(Color::CLEAR.toString(), "00000000");
    // 0.0625 * 255 = 15.9375 truncates to 15, and the leading zeros must be kept so that the text
    // has eight digits.
    EXPECT_EQ(Color(0, 0, 0.0625f, 0).toString(), "00000f00");
}

TEST(ColorTest, ValueOfParsesSixOrEightDigits) {
    struct Case {
        const char* text;
        float r, g, b, a;
    };
    // A leading hash is skipped and letter case does not matter. Alpha is read only when eight
    // digits are present, so the seven-digit row ignores its last digit and gets alpha 1.
    const std::vector<Case> cases = {
        {"#ff0000", 1, 0, 0, 1},
        {"00ff0080", 0, 1, 0, 128 / 255.0f},
        {"ff00000", 1, 0, 0, 1},
        {"ABcdEF", 0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectComponents(Color::valueOf(c.text), c.r, c.g, c.b, c.a);
    }
}

// Red parses successfully in both caught cases before a later component fails, yet the target must
// keep its old values. Parsing therefore has to finish before anything is stored.
TEST(ColorTest, ValueOfFailuresLeaveTheColourUntouched) {
    Color target(0.25f, 0.5f, 0.75f, 1);
    try {
        Color::valueOf("ff00", target);
        FAIL() << "short text accepted";
    } catch (const utils::StringIndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "begin 4, end 6, length 4");
    }
    try {
        Color::valueOf("ffzz00", target);
        FAIL() << "non-hex text accepted";
    } catch (const utils::NumberFormatException& e) {
        EXPECT_STREQ(e.what(), "For input string: \"zz\" under radix 16");
    }
    EXPECT_THROW(Color::valueOf("", target), utils::StringIndexOutOfBoundsException);
    // A sign is not accepted as a digit, so the pair "-f" is refused instead of being read as -15.
    EXPECT_THROW(Color::valueOf("-f0000", target), utils::NumberFormatException);
    expectComponents(target, 0.25f, 0.5f, 0.75f, 1);
}

TEST(ColorTest, EqualityAndHashAgreeOnThePackedForm) {
    const Color a(0.5f, 0.5f, 0.5f, 1);
    const Color b(0.5f + 0.2f / 255.0f, 0.5f, 0.5f, 1);  // 127.7 truncates to 127 too
    // Guards the test's premise: the two colours must really differ as floats, or the equality
    // below would prove nothing.
    ASSERT_NE(a.r, b.r);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(Color(0.6f, 0.5f, 0.5f, 1)));
    EXPECT_EQ(Color::WHITE.hashCode(), -1);
}

TEST(ColorTest, HsvToRgb) {
    struct Case {
        float h, s, v;
        float r, g, b;
    };
    // Hue is in degrees, with a sector for each 60. Hue 90 lies halfway between yellow at 60 and
    // green at 120, so red has fallen to 0.5 while green stays at 1.
    const std::vector<Case> cases = {
        {360, 1, 1, 1, 0, 0},      // x wraps to 0
        {0, 1, 1, 1, 0, 0},        // i = 0
        {90, 1, 1, 0.5f, 1, 0},    // i = 1
        {120, 1, 1, 0, 1, 0},      // i = 2
        {210, 1, 1, 0, 0.5f, 1},   // i = 3
        {240, 1, 1, 0, 0, 1},      // i = 4
        {330, 1, 1, 1, 0, 0.5f},   // i = 5 through the other branch
        {-420, 1, 1, 1, 0, 2},     // x = -1: other branch (v, p, q), q clamped
        {0, 0, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.h);
        Color color(0, 0, 0, 0.5f);
        color.fromHsv(c.h, c.s, c.v);
        // Blue in the table may exceed 1 and is capped here, so the 2 in the -420 row is compared
        // as 1. Alpha stays at 0.5 because the conversion does not touch it.
        expectComponents(color, c.r, c.g, c.b > 1 ? 1 : c.b, 0.5f);
    }
}

TEST(ColorTest, RgbToHsv) {
    std::array<float, 3> hsv{};
    // Grey has no spread between its components, so hue and saturation are defined as 0. Black
    // also has a maximum of 0, which must not end up as a divisor for the saturation.
    Color(0.5f, 0.5f, 0.5f, 1).toHsv(hsv);
    EXPECT_EQ(hsv, (std::array<float, 3>{0, 0, 0.5f}));
    Color::BLACK.toHsv(hsv);
    EXPECT_EQ(hsv, (std::array<float, 3>{0, 0, 0}));
    // With red largest, the hue is 60 * (0 - 0.5) = -30, which wraps to 330. The green and blue
    // cases below start from 120 and 240 and add 30.
    Color(1, 0, 0.5f, 1).toHsv(hsv);
    EXPECT_FLOAT_EQ(hsv[0], 330);
    EXPECT_FLOAT_EQ(hsv[1], 1);
    Color(0, 1, 0.5f, 1).toHsv(hsv);
    EXPECT_FLOAT_EQ(hsv[0], 150);
    Color(0.5f, 0, 1, 1).toHsv(hsv);
    EXPECT_FLOAT_EQ(hsv[0], 270);
    EXPECT_FLOAT_EQ(hsv[2], 1);
    Color c;
    c.fromHsv(hsv);
    expectComponents(c, 0.5f, 0, 1, 0);
}

// The reported index is 2 because two elements cover hue and saturation but leave no slot for the
// value.
TEST(ColorTest, HsvArraysShorterThanThreeFail) {
    std::array<float, 2> shortArray{};
    try {
        Color::RED.toHsv(shortArray);
        FAIL();
    } catch (const utils::ArrayIndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Index 2 out of bounds for length 2");
    }
    Color c;
    EXPECT_THROW(c.fromHsv(std::span<const float>(shortArray)), utils::ArrayIndexOutOfBoundsException);
}

TEST(ColorTest, ConstantsHaveTheirValues) {
    EXPECT_EQ(Color::GRAY.toString(), "7f7f7fff");
    // Text goes through truncation again, so this also checks that a byte divided by 255 survives
    // being scaled back without dropping by one.
    EXPECT_EQ(Color::SCARLET.toString(), "ff341cff");
    EXPECT_EQ(Color::MAROON.toString(), "b03060ff");
    expectComponents(Color::NAVY, 0, 0, 0.5f, 1);
    expectComponents(Color::TEAL, 0, 0.5f, 0.5f, 1);
    expectComponents(Color::CLEAR_WHITE, 1, 1, 1, 0);
    EXPECT_FLOAT_EQ(Color::FOREST.g, 0x8b / 255.0f);
}

class ColorsTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so a recoloured or added entry cannot leak into the next
    // test.
    void TearDown() override { Colors::resetForTests(); }
};

TEST_F(ColorsTest, RegistryHoldsTheStandardColoursByUpperCaseName) {
    EXPECT_EQ(Colors::getColors().size, 35);
    const std::vector<std::pair<std::string, Color>> some = {
        {"CLEAR", Color::CLEAR}, {"WHITE", Color::WHITE}, {"SKY", Color::SKY}, {"MAROON", Color::MAROON}};
    for (const auto& [name, color] : some) {
        SCOPED_TRACE(name);
        // Stops the test if the name is missing, since the next line dereferences the optional.
        ASSERT_TRUE(Colors::get(name).has_value());
        EXPECT_EQ(Colors::get(name)->toString(), color.toString());
    }
    // Lookup is case sensitive: the entry is stored as "RED".
    EXPECT_FALSE(Colors::get("red").has_value());
}

TEST_F(ColorsTest, RecolouringARegisteredColourLeavesTheConstantAndResetRestores) {
    // put hands back the colour it replaced, or an empty optional for a new name. Replacing RED
    // keeps the count at 35, so only INK raises it to 36.
    const auto previous = Colors::put("RED", Color::BLUE);
    ASSERT_TRUE(previous.has_value());
    EXPECT_EQ(previous->toString(), "ff0000ff");
    EXPECT_EQ(Colors::get("RED")->toString(), "0000ffff");
    EXPECT_EQ(Color::RED.toString(), "ff0000ff");
    EXPECT_FALSE(Colors::put("INK", Color(0.1f, 0.2f, 0.3f, 1)).has_value());
    EXPECT_EQ(Colors::getColors().size, 36);
    // Reset must both restore changed entries and drop added ones; refilling the standard names
    // alone would leave INK behind.
    Colors::reset();
    EXPECT_EQ(Colors::get("RED")->toString(), "ff0000ff");
    EXPECT_FALSE(Colors::get("INK").has_value());
}

}  // namespace
}  // namespace doz::graphics
