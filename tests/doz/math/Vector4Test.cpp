/*
 * Checks the four-component vector for the points where it has rules of its own: construction from
 * other shapes, the on-line test by component ratios, random directions, hash codes and the text
 * form. Most checks build a vector, call one operation and compare through equals, which tells 0
 * from -0 and accepts NaN as equal to NaN, so results must match exactly and not just closely. The
 * random direction test is the one that touches shared state: it swaps the generator held by
 * MathUtils and resets it at its end.
 */
#include "doz/math/Vector4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"
#include "support/ScriptedRandom.h"

namespace doz::math {
namespace {

std::string text(const Vector4& v) { return v.toString(); }

TEST(Vector4Test, ClassConstants) {
    EXPECT_TRUE(Vector4::X.equals(Vector4(1, 0, 0, 0)));
    EXPECT_TRUE(Vector4::Y.equals(Vector4(0, 1, 0, 0)));
    EXPECT_TRUE(Vector4::Z.equals(Vector4(0, 0, 1, 0)));
    EXPECT_TRUE(Vector4::W.equals(Vector4(0, 0, 0, 1)));
    EXPECT_TRUE(Vector4::Zero.equals(Vector4()));
}

TEST(Vector4Test, ConstructionAndSetFromOtherShapes) {
    // One value more than the four components: the constructor reads the first four and ignores
    // the rest. Below, subspan(1) leaves exactly four, so the set reads 2 to 5.
    const float values[] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(Vector4(values).equals(Vector4(1, 2, 3, 4)));
    EXPECT_TRUE(Vector4(Vector2(5, 6), 7, 8).equals(Vector4(5, 6, 7, 8)));
    EXPECT_TRUE(Vector4(Vector3(5, 6, 7), 8).equals(Vector4(5, 6, 7, 8)));
    Vector4 v;
    EXPECT_TRUE(v.set(Vector2(1, 2), 3, 4).equals(Vector4(1, 2, 3, 4)));
    EXPECT_TRUE(v.set(Vector3(4, 3, 2), 1).equals(Vector4(4, 3, 2, 1)));
    EXPECT_TRUE(v.set(std::span<const float>(values).subspan(1)).equals(Vector4(2, 3, 4, 5)));
}

TEST(Vector4Test, ShortArraysFailBeforeAnyChange) {
    const float three[] = {1, 2, 3};
    try {
        // Construction has to throw, so the next statement runs only when the length check is
        // absent. The index in the message is the first missing one, which equals the array's
        // length.
        Vector4 v{three};
        ADD_FAILURE() << "constructed from three floats: " << text(v);
    } catch (const utils::ArrayIndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Index 3 out of bounds for length 3");
    }
    Vector4 v(7, 8, 9, 10);
    // The length must be checked before the first write. A set that copied as it went would leave
    // (1, 2, 3, 10) here.
    EXPECT_THROW(v.set(three), utils::ArrayIndexOutOfBoundsException);
    EXPECT_TRUE(v.equals(Vector4(7, 8, 9, 10))) << text(v);
}

TEST(Vector4Test, ArithmeticForms) {
    // The first five checks share this vector, and each works on the result of the one before it.
    // Reordering or removing one changes the expected values of those that follow.
    Vector4 v(1, 2, 3, 4);
    EXPECT_TRUE(v.add(1).equals(Vector4(2, 3, 4, 5)));
    EXPECT_TRUE(v.sub(2).equals(Vector4(0, 1, 2, 3)));
    EXPECT_TRUE(v.add(1, 2, 3, 4).equals(Vector4(1, 3, 5, 7)));
    EXPECT_TRUE(v.sub(1, 1, 1, 1).equals(Vector4(0, 2, 4, 6)));
    EXPECT_TRUE(v.scl(2, 3, 0.5f, -1).equals(Vector4(0, 6, 2, -6)));
    // The squares 1 + 4 + 4 + 16 give 25. The distance checks reuse that sum, as (1, 1, 1, 1) and
    // (2, 3, 3, 5) differ by 1, 2, 2 and 4.
    EXPECT_EQ(Vector4::len(1, 2, 2, 4), 5.0f);
    EXPECT_EQ(Vector4::len2(1, 2, 2, 4), 25.0f);
    EXPECT_EQ(Vector4::dst(1, 1, 1, 1, 2, 3, 3, 5), 5.0f);
    EXPECT_EQ(Vector4::dst2(1, 1, 1, 1, 2, 3, 3, 5), 25.0f);
    EXPECT_EQ(Vector4(1, 1, 1, 1).dst(2, 3, 3, 5), 5.0f);
    EXPECT_EQ(Vector4(1, 1, 1, 1).dst2(2, 3, 3, 5), 25.0f);
    EXPECT_EQ(Vector4::dot(1, 2, 3, 4, 5, 6, 7, 8), 70.0f);
    EXPECT_EQ(Vector4(1, 2, 3, 4).dot(5, 6, 7, 8), 70.0f);
}

TEST(Vector4Test, NorKeepsZeroAndUnitVectors) {
    // A zero vector has no direction, so it stays as it is; dividing by its length would fill it
    // with NaN.
    EXPECT_TRUE(Vector4().nor().equals(Vector4()));
    EXPECT_TRUE(Vector4(0, 0, 0, 1).nor().equals(Vector4(0, 0, 0, 1)));
    EXPECT_TRUE(Vector4(0, 0, 3, 4).nor().equals(Vector4(0, 0, 0.6f, 0.8f)));
    // Multiplied by the reciprocal length, as the 3D type does.
    EXPECT_EQ(Vector4(1, 6, 0, 0).nor().y, 0.986393929f);
}

TEST(Vector4Test, OnLineByComponentRatios) {
    // The ratios are self over other, so the roles matter. A component that is zero in both
    // vectors takes no part, one that is zero only in self rules the line out, and one that is
    // zero only in other gives an infinite ratio. Two infinite ratios fail because their
    // difference is NaN. In the w case, 4 / 8.0001 is about 0.000006 below 0.5.
    struct Case { Vector4 self, other; bool expected; const char* why; };
    const Case cases[] = {
        {{1, 2, 0, 0}, {2, 4, 0, 0}, true, "ratios 0.5 and 0.5"},
        {{1, 2, 0, 0}, {2, 4, 1, 0}, false, "this z is 0, that z is not"},
        {{0, 2, 0, 0}, {0, 5, 0, 0}, true, "a single ratio"},
        {{1, 0, 0, 0}, {0, 0, 0, 0}, true, "a single, infinite ratio"},
        {{0, 0, 0, 0}, {1, 0, 0, 0}, false, "not symmetric"},
        {{1, 2, 3, 4}, {2, 4, 6, 8.0001f}, false, "w ratio differs beyond epsilon"},
        {{1, 2, 3, 4}, {-1, -2, -3, -4}, true, "all four ratios -1"},
        {{1, 2, 0, 0}, {0, 0, 0, 0}, false, "two infinite ratios never compare equal"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.self.isOnLine(c.other), c.expected) << c.why;

    // One epsilon serves both the zero tests and the ratio comparisons.
    EXPECT_TRUE(Vector4(1, 2, 0, 0).isOnLine(Vector4(2, 4, 0.05f, 0), 0.1f));
    // The ratios are 0.5 and 2 / 3.8, about 0.526, which is within 0.1. In the next check 2 / 2.5
    // is 0.8, which is 0.3 away.
    EXPECT_TRUE(Vector4(1, 2, 0, 0).isOnLine(Vector4(2, 3.8f, 0, 0), 0.1f));
    EXPECT_FALSE(Vector4(1, 2, 0, 0).isOnLine(Vector4(2, 2.5f, 0, 0), 0.1f));
}

TEST(Vector4Test, CollinearNeedsLineAndDirection) {
    // Both other vectors lie on the same line, so the sign of the dot product decides: 2 + 8 = 10
    // for the first and -10 for the second.
    const Vector4 v(1, 2, 0, 0);
    EXPECT_TRUE(v.isCollinear(Vector4(2, 4, 0, 0)));
    EXPECT_FALSE(v.isCollinearOpposite(Vector4(2, 4, 0, 0)));
    EXPECT_FALSE(v.isCollinear(Vector4(-2, -4, 0, 0)));
    EXPECT_TRUE(v.isCollinearOpposite(Vector4(-2, -4, 0, 0)));
}

TEST(Vector4Test, RandomDirectionRunsThePolarMethodTwice) {
    // Rejected pairs (s >= 1, then s = 0) are drawn again; then a = 0.5, b = 0 and a = 0, b = 0.5.
    support::ScriptedRandom& script = support::ScriptedRandom::install({0, 0, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f, 0.75f});
    Vector4 v;
    v.setToRandomDirection();
    // An empty queue shows that all eight draws were used, so both rejected pairs really were
    // drawn and thrown away.
    EXPECT_TRUE(script.floats.empty()) << script.floats.size() << " draws left";
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.x, v.w) << "both pairs share s, so both get the same factor";
    EXPECT_TRUE(v.epsilonEquals(Vector4(0.70710677f, 0, 0, 0.70710677f))) << text(v);

    // A seeded generator takes the place of the script in MathUtils, so the hundred directions
    // repeat from run to run.
    MathUtils::setGenerator(std::make_unique<RandomXS128>(9));
    for (int i = 0; i < 100; ++i) {
        Vector4 random;
        random.setToRandomDirection();
        EXPECT_TRUE(random.isUnit(0.000001f)) << text(random);
    }
    // EXPECT failures do not leave the test, so this reset is still reached after one, and later
    // tests do not inherit the seeded generator.
    MathUtils::resetForTests();
}

TEST(Vector4Test, LerpMovesEachComponent) {
    Vector4 v(1, 2, 3, 4);
    v.lerp(Vector4(3, 6, -1, 0), 0.5f);
    EXPECT_TRUE(v.equals(Vector4(2, 4, 1, 2))) << text(v);
}

TEST(Vector4Test, HashCodesAndEquality) {
    struct Case { Vector4 v; int32_t hash; };
    // The hash starts at 1 and does 31 * hash + bits for x, y, z and w in turn. Zero has no bits
    // set, which leaves 31 to the fourth power, 923521. The second sum wraps around 32 bits and
    // ends up negative.
    const Case cases[] = {{{0, 0, 0, 0}, 923521}, {{1, 2, 3, 4}, -657582207}};
    for (const Case& c : cases) EXPECT_EQ(c.v.hashCode(), c.hash) << text(c.v);

    // equals looks at the bits while idt uses ordinary float comparison, so the two disagree on
    // NaN and on signed zeros, in opposite ways.
    EXPECT_TRUE(Vector4(0, 0, 0, kNaN).equals(Vector4(0, 0, 0, kNaN)));
    EXPECT_FALSE(Vector4(0, 0, 0, kNaN).idt(Vector4(0, 0, 0, kNaN)));
    EXPECT_TRUE(Vector4(0, 0, 0, 0).idt(Vector4(0, 0, 0, -0.0f)));
    EXPECT_FALSE(Vector4(0, 0, 0, 0).equals(Vector4(0, 0, 0, -0.0f)));
    EXPECT_FALSE(Vector4(1, 2, 3, 4).equals(Vector4(1, 2, 3, 5)));
}

TEST(Vector4Test, TextForm) {
    EXPECT_EQ(Vector4(1, 2, 3, 4).toString(), "(1.0,2.0,3.0,4.0)");
    const Vector4 values[] = {
        {0, -0.0f, 1, -1}, {0.1f, -1e-10f, 3.4028235E38f, 1.4E-45f}, {kNaN, kInf, -kInf, 9999999.0f}};
    for (const Vector4& original : values) {
        Vector4 v;
        // The text must carry enough digits to rebuild the very same float, including -0, the
        // smallest subnormal 1.4E-45 and the special values.
        v.fromString(original.toString());
        EXPECT_TRUE(v.equals(original)) << original.toString() << " read back as " << text(v);
    }
}

}  // namespace
}  // namespace doz::math
