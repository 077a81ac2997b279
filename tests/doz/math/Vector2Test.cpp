/*
 * Pins the exact float behaviour of the two-component vector: lengths, angles, rotations,
 * interpolation, matrix products, hashing and the text form. Most checks use equals, which
 * compares bit patterns, so the sign of a zero and the last bit of a rounding count; epsilonEquals
 * appears where a rotation leaves a small error. Operations change the vector they are called on
 * and return it, so tests that need the start value again work on cpy(). The random direction test
 * replaces the shared generator in MathUtils and has to put it back.
 */
#include "doz/math/Vector2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "support/MathTestValues.h"
#include "support/ScriptedRandom.h"

namespace doz::math {
namespace {

std::string text(const Vector2& v) { return v.toString(); }

TEST(Vector2Test, ClassConstants) {
    EXPECT_TRUE(Vector2::X.equals(Vector2(1, 0)));
    EXPECT_TRUE(Vector2::Y.equals(Vector2(0, 1)));
    EXPECT_TRUE(Vector2::Zero.equals(Vector2()));
}

TEST(Vector2Test, NorDividesByTheLength) {
    Vector2 v(3, 4);
    v.nor();
    EXPECT_TRUE(v.equals(Vector2(0.6f, 0.8f))) << text(v);
    // Division and a multiplied reciprocal differ in the last bit here.
    Vector2 w(1, 6);
    w.nor();
    EXPECT_EQ(w.y, 0.986393869f) << text(w);
}

TEST(Vector2Test, StaticFormsMatchTheMembers) {
    EXPECT_EQ(Vector2::len(3, 4), 5.0f);
    EXPECT_EQ(Vector2::len2(3, 4), 25.0f);
    EXPECT_EQ(Vector2::dot(1, 2, 3, 4), 11.0f);
    // The difference is (3, 4), so the distance is 5 and its square 25.
    EXPECT_EQ(Vector2::dst(1, 1, 4, 5), 5.0f);
    EXPECT_EQ(Vector2::dst2(1, 1, 4, 5), 25.0f);
    const Vector2 v(1, 1);
    EXPECT_EQ(v.dst(4, 5), 5.0f);
    EXPECT_EQ(v.dst2(4, 5), 25.0f);
    EXPECT_EQ(v.dot(3, 4), 7.0f);
    // The cross product is x1 * y2 - y1 * x2 = 2 * 7 - 3 * 5 = -1; the sign says on which side the
    // second vector lies.
    EXPECT_EQ(Vector2(2, 3).crs(Vector2(5, 7)), -1.0f);
    EXPECT_EQ(Vector2(2, 3).crs(5, 7), -1.0f);
}

TEST(Vector2Test, AnglesOfTheVector) {
    // Degrees are lifted into the range from 0 to 360 by adding 360 to negative angles, while
    // radians stay between -pi and pi. So (0, -1) reads 270 in one form and -pi/2 in the other,
    // and (-1, -0.0) gives 180 beside -pi because the sign of zero selects the side.
    struct Case { float x, y, degrees, radians; };
    const Case cases[] = {
        {1, 0, 0, 0},
        {0, 1, 90, MathUtils::HALF_PI},
        {-1, 0, 180, MathUtils::PI},
        {0, -1, 270, -MathUtils::HALF_PI},
        {0, 0, 0, 0},
        {-1, -0.0f, 180, -MathUtils::PI},
        // A hair below the x axis: the tiny negative angle plus 360 rounds to 360.
        {1, -1e-10f, 360, -1e-10f},
    };
    for (const Case& c : cases) {
        const Vector2 v(c.x, c.y);
        EXPECT_EQ(v.angleDeg(), c.degrees) << text(v);
        EXPECT_EQ(Vector2::angleDeg(c.x, c.y), c.degrees) << text(v);
        EXPECT_EQ(v.angleRad(), c.radians) << text(v);
        EXPECT_EQ(Vector2::angleRad(c.x, c.y), c.radians) << text(v);
    }
}

TEST(Vector2Test, AnglesAgainstAReference) {
    const Vector2 self(1, 0);
    const Vector2 reference(0, 1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The call is deprecated, hence the warning is switched off around it. Its direction is
    // opposite to that of angleDeg(reference) below, so one cannot replace the other without
    // changing results.
    EXPECT_EQ(self.angle(reference), 90.0f);  // from this to the reference, not wrapped
    EXPECT_EQ(Vector2(0, -1).angle(), 270.0f);
#pragma GCC diagnostic pop
    // From the reference (0, 1) to (1, 0) is a quarter turn clockwise, -90, which becomes 270. The
    // radian form keeps the negative value.
    EXPECT_EQ(self.angleDeg(reference), 270.0f);  // from the reference to this
    EXPECT_EQ(self.angleRad(reference), -MathUtils::HALF_PI);
    EXPECT_EQ(reference.angleDeg(self), 90.0f);
}

TEST(Vector2Test, Rotations) {
    // A tolerance of 0 selects the bitwise comparison, which is what makes the -0.0f of
    // rotate90(0) and the tiny cosine -4.371139E-8 of rotateDeg(90) count.
    struct Case {
        std::string what;
        Vector2 start;
        std::function<Vector2&(Vector2&)> op;
        Vector2 expected;
        float tolerance;  // 0: exact
    };
    const std::vector<Case> cases = {
        {"rotate90(0) negates the old y", {1, 0}, [](Vector2& v) -> Vector2& { return v.rotate90(0); }, {-0.0f, 1}, 0},
        {"rotate90(-1)", {1, 0}, [](Vector2& v) -> Vector2& { return v.rotate90(-1); }, {0, -1}, 0},
        {"rotate90(1) of (2,3)", {2, 3}, [](Vector2& v) -> Vector2& { return v.rotate90(1); }, {-3, 2}, 0},
        {"rotateDeg(90)", {1, 0}, [](Vector2& v) -> Vector2& { return v.rotateDeg(90); }, {-4.371139E-8f, 1}, 0},
        {"rotateRad(-pi/2)", {0, 2}, [](Vector2& v) -> Vector2& { return v.rotateRad(-MathUtils::HALF_PI); },
         {2, 0}, 1e-6f},
        {"rotateAroundDeg", {2, 1}, [](Vector2& v) -> Vector2& { return v.rotateAroundDeg({1, 1}, 180); },
         {0, 1}, 1e-6f},
        {"rotateAroundRad", {2, 1},
         [](Vector2& v) -> Vector2& { return v.rotateAroundRad({1, 1}, MathUtils::HALF_PI); }, {1, 2}, 1e-6f},
        {"setAngleDeg keeps length", {3, 4}, [](Vector2& v) -> Vector2& { return v.setAngleDeg(90); }, {0, 5}, 1e-6f},
        {"setAngleRad of zero", {0, 0}, [](Vector2& v) -> Vector2& { return v.setAngleRad(1); }, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        Vector2 v = c.start;
        // This runs the operation as well as checking that it returns the vector it was called on.
        // The comparisons below depend on it having run.
        EXPECT_EQ(&c.op(v), &v) << c.what;
        if (c.tolerance == 0) {
            EXPECT_TRUE(v.equals(c.expected)) << c.what << ": " << text(v);
        } else {
            EXPECT_TRUE(v.epsilonEquals(c.expected, c.tolerance)) << c.what << ": " << text(v);
        }
    }
}

TEST(Vector2Test, DeprecatedNamesWorkInDegrees) {
    const Vector2 start(3, -2);
    const Vector2 pivot(1, 5);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // An angle of 33 turns both components into a mix of x and y, and the two units give clearly
    // different results, so a name that took radians would be noticed.
    EXPECT_TRUE(start.cpy().rotate(33).equals(start.cpy().rotateDeg(33)));
    EXPECT_TRUE(start.cpy().rotateAround(pivot, 33).equals(start.cpy().rotateAroundDeg(pivot, 33)));
    EXPECT_TRUE(start.cpy().setAngle(33).equals(start.cpy().setAngleDeg(33)));
    EXPECT_EQ(start.angle(), start.angleDeg());
#pragma GCC diagnostic pop
}

// A blend that merely came close to its end point would fail here, as the comparison is bitwise.
// The y values lie five orders of magnitude apart, which gives rounding a chance to show.
TEST(Vector2Test, LerpHitsBothEndsExactly) {
    const Vector2 from(0.1f, 0.7f);
    const Vector2 to(0.3f, 1e5f);
    EXPECT_TRUE(from.cpy().lerp(to, 0).equals(from));
    EXPECT_TRUE(from.cpy().lerp(to, 1).equals(to));
}

TEST(Vector2Test, RandomDirectionUsesOneDrawAndTheSineTable) {
    struct Case { float draw; Vector2 expected; };
    // The draw is a fraction of a full turn: 0.25 is 90 degrees. An exact 0 for x needs the table,
    // since the cosine of the float nearest pi/2 is about -4.37E-8.
    const Case cases[] = {{0, {1, 0}}, {0.25f, {0, 1}}, {0.5f, {-1, 0}}};
    for (const Case& c : cases) {
        support::ScriptedRandom& script = support::ScriptedRandom::install({c.draw});
        Vector2 v;
        v.setToRandomDirection();
        EXPECT_TRUE(v.equals(c.expected)) << "draw " << c.draw << ": " << text(v);
        // An empty script means that the one prepared number was used up.
        EXPECT_TRUE(script.floats.empty());
    }
    // The generator is shared by all users of MathUtils, so the scripted one must not outlast the
    // test.
    MathUtils::resetForTests();
}

TEST(Vector2Test, HashCodes) {
    struct Case { Vector2 v; int32_t hash; };
    // The hash starts at 1 and for each component multiplies by 31 and adds the float's bits. Two
    // zeros give 31 * 31 = 961. A negative zero sets the top bit, which adds 2^31 and wraps to
    // -2147482687.
    const Case cases[] = {{{0, 0}, 961}, {{-0.0f, 0}, -2147482687}, {{1, 2}, -260045887}};
    for (const Case& c : cases) EXPECT_EQ(c.v.hashCode(), c.hash) << text(c.v);
}

TEST(Vector2Test, EqualsComparesBitsWhileIdtComparesFloats) {
    const Vector2 nan(kNaN, 0);
    // Bitwise equality keeps equals in step with hashCode: equal NaNs share a hash, while idt
    // follows float rules, where NaN differs from itself and -0.0 equals 0.0.
    EXPECT_TRUE(nan.equals(Vector2(kNaN, 0)));
    EXPECT_FALSE(nan.idt(Vector2(kNaN, 0)));
    EXPECT_EQ(nan.hashCode(), Vector2(kNaN, 0).hashCode());

    const Vector2 zero(0, 0);
    EXPECT_TRUE(zero.idt(Vector2(-0.0f, 0)));
    EXPECT_FALSE(zero.equals(Vector2(-0.0f, 0)));
    // The literal becomes the smallest float above zero, so not even that much difference is
    // tolerated.
    EXPECT_FALSE(zero.equals(Vector2(0, 1e-45f)));
}

TEST(Vector2Test, MatrixProduct) {
    const Matrix3 identity;
    EXPECT_TRUE(Vector2(3, -4).mul(identity).equals(Vector2(3, -4)));

    Matrix3 m;
    // A new Matrix3 is the identity, so setting these two elements makes a pure translation.
    m.val[6] = 10;   // translation x
    m.val[7] = -20;  // translation y
    EXPECT_TRUE(Vector2(3, -4).mul(m).equals(Vector2(13, -24)));

    // Column-major: x' = x*v0 + y*v3 + v6, y' = x*v1 + y*v4 + v7; the third row is ignored.
    Matrix3 general;
    // The 100s fill the third row. If they leaked into the result, it would be far from the
    // expected (36, 48).
    const float values[9] = {1, 2, 100, 3, 4, 100, 5, 6, 100};
    for (int i = 0; i < 9; ++i) general.val[i] = values[i];
    EXPECT_TRUE(Vector2(1, 10).mul(general).equals(Vector2(1 + 30 + 5, 2 + 40 + 6)));
}

TEST(Vector2Test, ToStringUsesTheShortestFloatText) {
    EXPECT_EQ(Vector2(1, 2).toString(), "(1.0,2.0)");
    // The sign of a negative zero survives, and small numbers switch to an exponent.
    EXPECT_EQ(Vector2(-0.0f, 1e-4f).toString(), "(-0.0,1.0E-4)");
    EXPECT_EQ(Vector2(kNaN, -kInf).toString(), "(NaN,-Infinity)");
}

TEST(Vector2Test, FromStringReadsTheTextForm) {
    struct Case { std::string text; Vector2 expected; };
    // Spaces, a plus sign, f or D suffixes and bare decimal points are accepted. A number too
    // large for a float becomes infinity, and one too small becomes a zero that keeps its sign.
    const Case cases[] = {
        {"(1.5,-2)", {1.5f, -2}},
        {"(1.0,2.0)", {1, 2}},
        {"( +3 , 4e2 )", {3, 400}},
        {"(1f,2D)", {1, 2}},
        {"(NaN,-Infinity)", {kNaN, -kInf}},
        {"(1e39,-1e-50)", {kInf, -0.0f}},
        {"(.5,7.)", {0.5f, 7}},
    };
    for (const Case& c : cases) {
        Vector2 v;
        EXPECT_EQ(&v.fromString(c.text), &v);
        EXPECT_TRUE(v.equals(c.expected)) << c.text << " gave " << text(v);
    }
}

TEST(Vector2Test, FromStringRestoresEveryToString) {
    const Vector2 values[] = {
        {0, -0.0f}, {1, 2}, {0.1f, -1e-10f}, {3.4028235E38f, 1.4E-45f}, {kNaN, kInf}, {123456.79f, -9876543.0f}};
    for (const Vector2& original : values) {
        // Starting from (7, 7) exposes a component that was never written. The values include the
        // largest and the smallest positive float, where lost digits would show.
        Vector2 v(7, 7);
        v.fromString(original.toString());
        EXPECT_TRUE(v.equals(original)) << original.toString() << " read back as " << text(v);
    }
}

}  // namespace
}  // namespace doz::math
