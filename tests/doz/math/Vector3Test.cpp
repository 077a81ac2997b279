/*
 * Checks the three-component vector against hand-computed products, rotations, interpolations,
 * random directions and text. Matrices hold their elements column by column, and the product tests
 * use vectors such as (1, 10, 100) so that a wrong element or a swapped row changes a recognisable
 * part of the sum. As operations alter the vector and return it, the tests either follow one
 * vector through a chain or work on copies. Short input arrays must throw before anything is
 * written, and the tests that replace the shared generator must restore it.
 */
#include "doz/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/RandomXS128.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"
#include "support/ScriptedRandom.h"

namespace doz::math {
namespace {

std::string text(const Vector3& v) { return v.toString(); }

// Copies the values in storage order, so the first four form the first column. The list may hold
// at most 16, as the loop has no check of its own; elements beyond a shorter list keep their
// identity values.
Matrix4 matrixOf(std::initializer_list<float> columnMajor) {
    Matrix4 m;
    int i = 0;
    for (const float value : columnMajor) m.val[i++] = value;
    return m;
}

TEST(Vector3Test, ClassConstants) {
    EXPECT_TRUE(Vector3::X.equals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3::Y.equals(Vector3(0, 1, 0)));
    EXPECT_TRUE(Vector3::Z.equals(Vector3(0, 0, 1)));
    EXPECT_TRUE(Vector3::Zero.equals(Vector3()));
}

TEST(Vector3Test, ConstructionAndSetFromOtherShapes) {
    const float values[] = {1, 2, 3, 4};
    // The array may be longer than needed: the first three floats are taken and the fourth is
    // ignored.
    EXPECT_TRUE(Vector3(values).equals(Vector3(1, 2, 3)));
    EXPECT_TRUE(Vector3(Vector2(5, 6), 7).equals(Vector3(5, 6, 7)));
    Vector3 v;
    EXPECT_TRUE(v.set(Vector2(8, 9), 10).equals(Vector3(8, 9, 10)));
    // The view starts at the second element, so it holds exactly the three floats required.
    EXPECT_TRUE(v.set(std::span<const float>(values).subspan(1)).equals(Vector3(2, 3, 4)));
}

TEST(Vector3Test, ShortArraysFailBeforeAnyChange) {
    const float two[] = {1, 2};
    const float eleven[11] = {};
    try {
        Vector3 v{two};
        ADD_FAILURE() << "constructed from two floats: " << text(v);
    } catch (const utils::ArrayIndexOutOfBoundsException& e) {
        // The message names the first missing index, 2 for a z that is not there.
        EXPECT_STREQ(e.what(), "Index 2 out of bounds for length 2");
    }
    Vector3 v(7, 8, 9);
    EXPECT_THROW(v.set(two), utils::ArrayIndexOutOfBoundsException);
    // Eleven floats are one short of the twelve that mul4x3 reads.
    EXPECT_THROW(v.mul4x3(eleven), utils::ArrayIndexOutOfBoundsException);
    // Both failed calls come before this, so an x or y written ahead of the length check would be
    // seen here.
    EXPECT_TRUE(v.equals(Vector3(7, 8, 9))) << text(v);
}

TEST(Vector3Test, NorMultipliesByTheReciprocalLength) {
    Vector3 v(0, 3, 4);
    v.nor();
    EXPECT_TRUE(v.equals(Vector3(0, 0.6f, 0.8f))) << text(v);
    // Division would give 0.986393869 here; the reciprocal product rounds differently.
    Vector3 w(1, 6, 0);
    w.nor();
    EXPECT_EQ(w.y, 0.986393929f) << text(w);
}

TEST(Vector3Test, ArithmeticForms) {
    // One vector goes through all five steps, so each expected value builds on the line before:
    // (2, 3, 4), (0, 1, 2), (1, 3, 5), (0, 2, 4), (0, 6, 2). An early failure makes the later ones
    // fail too.
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(v.add(1).equals(Vector3(2, 3, 4)));
    EXPECT_TRUE(v.sub(2).equals(Vector3(0, 1, 2)));
    EXPECT_TRUE(v.add(1, 2, 3).equals(Vector3(1, 3, 5)));
    EXPECT_TRUE(v.sub(1, 1, 1).equals(Vector3(0, 2, 4)));
    EXPECT_TRUE(v.scl(2, 3, 0.5f).equals(Vector3(0, 6, 2)));
    EXPECT_EQ(Vector3::len(2, 3, 6), 7.0f);
    EXPECT_EQ(Vector3::len2(2, 3, 6), 49.0f);
    // The points differ by (2, 3, 6), whose squares add up to 49.
    EXPECT_EQ(Vector3::dst(1, 1, 1, 3, 4, 7), 7.0f);
    EXPECT_EQ(Vector3::dst2(1, 1, 1, 3, 4, 7), 49.0f);
    EXPECT_EQ(Vector3(1, 1, 1).dst(3, 4, 7), 7.0f);
    EXPECT_EQ(Vector3(1, 1, 1).dst2(3, 4, 7), 49.0f);
    EXPECT_EQ(Vector3::dot(1, 2, 3, 4, 5, 6), 32.0f);
    EXPECT_EQ(Vector3(1, 2, 3).dot(4, 5, 6), 32.0f);
}

TEST(Vector3Test, CrossProduct) {
    struct Case { Vector3 a, b, expected; };
    // Swapping the operands flips the sign, as the first two cases show. The third is (2*6 - 3*5,
    // 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3), in which every component takes part.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.a.cpy().crs(c.b).equals(c.expected)) << text(c.a) << " x " << text(c.b);
        EXPECT_TRUE(c.a.cpy().crs(c.b.x, c.b.y, c.b.z).equals(c.expected)) << text(c.a) << " x " << text(c.b);
    }
}

TEST(Vector3Test, SphericalUsesTheSineTable) {
    // The first angle turns about z and the second is measured from the z axis. At pi/2 the height
    // must be exactly 0, which the table gives and the cosine of the rounded pi/2 would not.
    EXPECT_TRUE(Vector3().setFromSpherical(0, MathUtils::HALF_PI).equals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector3().setFromSpherical(MathUtils::HALF_PI, MathUtils::HALF_PI).epsilonEquals(Vector3(0, 1, 0)));
    // With a polar angle of 0 the vector points along z whatever the first angle is.
    EXPECT_TRUE(Vector3().setFromSpherical(1.0f, 0).epsilonEquals(Vector3(0, 0, 1)));
}

TEST(Vector3Test, RandomDirectionTakesTwoDrawsInOrder) {
    struct Case { float u, v; Vector3 expected; };
    // u turns about z, v picks the height: 2v - 1 is the cosine of the polar angle.
    const Case cases[] = {{0, 0.5f, {1, 0, 0}}, {0.5f, 0.5f, {-1, 0, 0}}, {0.25f, 0.75f, {0, 0.8660254f, 0.5f}}};
    for (const Case& c : cases) {
        support::ScriptedRandom& script = support::ScriptedRandom::install({c.u, c.v});
        Vector3 v;
        v.setToRandomDirection();
        // The tolerance is wide because table lookups are coarser than the true sine and cosine.
        EXPECT_TRUE(v.epsilonEquals(c.expected, 0.001f)) << c.u << ", " << c.v << ": " << text(v);
        EXPECT_TRUE(script.floats.empty());
    }
    // A fixed seed makes the hundred directions the same on each run, so a failure can be
    // repeated.
    MathUtils::setGenerator(std::make_unique<RandomXS128>(5));
    for (int i = 0; i < 100; ++i) {
        Vector3 v;
        v.setToRandomDirection();
        EXPECT_TRUE(v.isUnit(0.001f)) << text(v);
    }
    // Puts the shared generator back, so that neither the script nor the seeded one reaches later
    // tests.
    MathUtils::resetForTests();
}

TEST(Vector3Test, LerpAndSlerp) {
    Vector3 v(1, 2, 3);
    v.lerp(Vector3(3, 6, -1), 0.5f);
    EXPECT_TRUE(v.equals(Vector3(2, 4, 1))) << text(v);

    Vector3 halfway(1, 0, 0);
    // Halfway between two perpendicular unit vectors is 45 degrees, and the result keeps length 1,
    // where a plain lerp would shrink to about 0.707.
    halfway.slerp(Vector3(0, 1, 0), 0.5f);
    EXPECT_TRUE(halfway.epsilonEquals(Vector3(0.70710683f, 0.70710683f, 0))) << text(halfway);
    EXPECT_TRUE(halfway.isUnit(0.000001f)) << text(halfway);

    Vector3 quarter(1, 0, 0);
    // A third of 90 degrees is 30 degrees, which gives cos 30 = 0.866 and sin 30 = 0.5.
    quarter.slerp(Vector3(0, 0, 1), 1.0f / 3);
    EXPECT_TRUE(quarter.epsilonEquals(Vector3(0.8660254f, 0, 0.5f))) << text(quarter);

    // Nearly parallel directions take the plain lerp, which is not normalised.
    Vector3 near(1, 0, 0);
    near.slerp(Vector3(1, 0.02f, 0), 0.5f);
    EXPECT_TRUE(near.equals(Vector3(1, 0.01f, 0))) << text(near);
    Vector3 opposite(1, 0, 0);
    // Opposite directions have no unique arc between them, so this too is the plain lerp: 0.75 * 1
    // + 0.25 * -1 = 0.5, not a unit vector.
    opposite.slerp(Vector3(-1, 0, 0), 0.25f);
    EXPECT_TRUE(opposite.equals(Vector3(0.5f, 0, 0))) << text(opposite);
}

TEST(Vector3Test, OnLineComparesTheSquaredCrossLength) {
    // The cross product is 0.0005, but its square 2.5E-7 is within 0.000001.
    EXPECT_TRUE(Vector3(1, 0, 0).isOnLine(Vector3(1, 0.0005f, 0)));
    // 0.002 squared is 4E-6, above the limit of 1E-6.
    EXPECT_FALSE(Vector3(1, 0, 0).isOnLine(Vector3(1, 0.002f, 0)));
    // NaN runs into the cross product and every ordered comparison with it is false, so the answer
    // is no.
    EXPECT_FALSE(Vector3(1, 0, 0).isOnLine(Vector3(kNaN, 0, 1)));
}

TEST(Vector3Test, HashCodesAndEquality) {
    struct Case { Vector3 v; int32_t hash; };
    // Three zero components leave 31 * 31 * 31 = 29791.
    const Case cases[] = {{{0, 0, 0}, 29791}, {{1, 2, 3}, 1606448223}};
    for (const Case& c : cases) EXPECT_EQ(c.v.hashCode(), c.hash) << text(c.v);

    EXPECT_TRUE(Vector3(kNaN, 0, 0).equals(Vector3(kNaN, 0, 0)));
    EXPECT_FALSE(Vector3(kNaN, 0, 0).idt(Vector3(kNaN, 0, 0)));
    EXPECT_TRUE(Vector3(0, 0, 0).idt(Vector3(-0.0f, 0, 0)));
    EXPECT_FALSE(Vector3(0, 0, 0).equals(Vector3(-0.0f, 0, 0)));
    // Since equals tells the two zeros apart, their hashes may differ as well, even though idt
    // treats the vectors as the same.
    EXPECT_NE(Vector3(0, 0, 0).hashCode(), Vector3(-0.0f, 0, 0).hashCode());
    EXPECT_FALSE(Vector3(1, 2, 3).equals(Vector3(1, 2, 4)));
}

TEST(Vector3Test, TextForm) {
    EXPECT_EQ(Vector3(1, 2, 3).toString(), "(1.0,2.0,3.0)");
    const Vector3 values[] = {
        {0, -0.0f, 1}, {0.1f, -1e-10f, 3.4028235E38f}, {kNaN, kInf, -kInf}, {1.4E-45f, 1e7f, 0.001f}};
    for (const Vector3& original : values) {
        Vector3 v;
        v.fromString(original.toString());
        EXPECT_TRUE(v.equals(original)) << original.toString() << " read back as " << text(v);
    }
    // Input may be looser than toString output: spaces, whole numbers and exponents without a
    // decimal point are read.
    EXPECT_TRUE(Vector3().fromString("(1.5, -2,3e1)").equals(Vector3(1.5f, -2, 30)));
}

TEST(Vector3Test, ProductsWithATranslationMatrix) {
    Matrix4 translation;
    translation.setToTranslation(1, 2, 3);
    const Vector3 p(10, 20, 30);
    EXPECT_TRUE(p.cpy().mul(translation).equals(Vector3(11, 22, 33)));
    // rot and unrotate use just the upper 3x3 block, which is the identity here, so the
    // translation has no effect.
    EXPECT_TRUE(p.cpy().rot(translation).equals(p));
    EXPECT_TRUE(p.cpy().unrotate(translation).equals(p));
    // A translation leaves w at 1, so the division in prj changes nothing and the result matches
    // mul.
    EXPECT_TRUE(p.cpy().prj(translation).equals(Vector3(11, 22, 33)));
    EXPECT_TRUE(p.cpy().untransform(translation).equals(Vector3(9, 18, 27)));
    // The transposed product reads the translation from elements 3, 7 and 11 instead.
    EXPECT_TRUE(p.cpy().traMul(translation).equals(p));
    Matrix4 bottomRow;
    bottomRow.val[3] = 1;
    bottomRow.val[7] = 2;
    bottomRow.val[11] = 3;
    EXPECT_TRUE(p.cpy().traMul(bottomRow).equals(Vector3(11, 22, 33)));
}

TEST(Vector3Test, ProductsReadColumnMajorElements) {
    // val[i] = i + 1: element (row r, column c) sits at r + 4c.
    const Matrix4 m = matrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // The digits of p keep the terms apart: an element's factor of 1, 10 or 100 shows which
    // component it was multiplied by.
    const Vector3 p(1, 10, 100);
    struct Case {
        std::string what;
        std::function<Vector3&(Vector3&)> op;
        Vector3 expected;
    };
    // untransform first takes the translation (13, 14, 15) from p, leaving (-12, -4, 85), and then
    // applies the transposed 3x3 block. prj divides by w = 4*1 + 8*10 + 12*100 + 16 = 1300.
    const std::vector<Case> cases = {
        {"mul", [&](Vector3& v) -> Vector3& { return v.mul(m); },
         {1 + 50 + 900 + 13, 2 + 60 + 1000 + 14, 3 + 70 + 1100 + 15}},
        {"traMul", [&](Vector3& v) -> Vector3& { return v.traMul(m); },
         {1 + 20 + 300 + 4, 5 + 60 + 700 + 8, 9 + 100 + 1100 + 12}},
        {"rot", [&](Vector3& v) -> Vector3& { return v.rot(m); }, {1 + 50 + 900, 2 + 60 + 1000, 3 + 70 + 1100}},
        {"unrotate", [&](Vector3& v) -> Vector3& { return v.unrotate(m); },
         {1 + 20 + 300, 5 + 60 + 700, 9 + 100 + 1100}},
        {"untransform", [&](Vector3& v) -> Vector3& { return v.untransform(m); },
         {-12 * 1 + -4 * 2 + 85 * 3, -12 * 5 + -4 * 6 + 85 * 7, -12 * 9 + -4 * 10 + 85 * 11}},
        {"prj", [&](Vector3& v) -> Vector3& { return v.prj(m); },
         {(1 + 50 + 900 + 13) / 1300.0f, (2 + 60 + 1000 + 14) / 1300.0f, (3 + 70 + 1100 + 15) / 1300.0f}},
    };
    for (const Case& c : cases) {
        Vector3 v = p;
        EXPECT_EQ(&c.op(v), &v) << c.what;
        // The tolerance is smaller than the gap between neighbouring floats at these sizes, so the
        // whole-number results must be exact. It matters just for the divided prj values.
        EXPECT_TRUE(v.epsilonEquals(c.expected, 0.0000001f)) << c.what << ": " << text(v);
    }
}

TEST(Vector3Test, ProjectiveDivideIsNotGuarded) {
    Matrix4 m;
    m.val[15] = 0;  // w = 0 for the origin
    Vector3 origin(0, 0, 0);
    origin.prj(m);
    // The origin gives 0 with a w of 0, which yields NaN in every component.
    EXPECT_TRUE(std::isnan(origin.x) && std::isnan(origin.y) && std::isnan(origin.z)) << text(origin);
    Vector3 p(1, 2, 3);
    p.prj(m);
    // Positive components over a zero w become positive infinity; no exception and no fallback
    // value is involved.
    EXPECT_TRUE(p.equals(Vector3(kInf, kInf, kInf))) << text(p);
}

TEST(Vector3Test, UntransformUndoesRotationAndTranslation) {
    Matrix4 m;
    // The axis (0, 0.6, 0.8) has length 1 and nothing scales the matrix, so the transposed 3x3
    // block is its inverse. untransform depends on that.
    m.setToRotation(0, 0.6f, 0.8f, 40).trn(5, -7, 11);
    const Vector3 start(0.5f, -3, 8);
    Vector3 v = start;
    v.mul(m);
    // Without this check, two products that both did nothing would pass the test.
    EXPECT_FALSE(v.epsilonEquals(start, 0.1f));
    v.untransform(m);
    EXPECT_TRUE(v.epsilonEquals(start, 0.00001f)) << text(v);
}

TEST(Vector3Test, ProductsWithMatrix3) {
    Matrix3 m;
    const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 9; ++i) m.val[i] = values[i];
    const Vector3 p(1, 10, 100);
    // mul runs along rows, stepping three elements at a time, while traMul runs down the columns,
    // three neighbours at a time.
    EXPECT_TRUE(p.cpy().mul(m).equals(Vector3(1 + 40 + 700, 2 + 50 + 800, 3 + 60 + 900)));
    EXPECT_TRUE(p.cpy().traMul(m).equals(Vector3(1 + 20 + 300, 4 + 50 + 600, 7 + 80 + 900)));
}

TEST(Vector3Test, Mul4x3ReadsTwelveFloats) {
    // Four columns of three floats, with no bottom row; the last column, 10, 11, 12, is the
    // translation added at the end.
    const float m[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_TRUE(Vector3(1, 10, 100).mul4x3(m).equals(Vector3(1 + 40 + 700 + 10, 2 + 50 + 800 + 11, 3 + 60 + 900 + 12)));
}

TEST(Vector3Test, RotationsAboutAnAxis) {
    // Positive angles turn counter-clockwise when seen from the tip of the axis. So a quarter turn
    // about z takes x to y, and one about y takes x to -z, while a turn about x leaves the x axis
    // in place.
    struct Case {
        std::string what;
        std::function<Vector3&(Vector3&)> op;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"rotate(90, z)", [](Vector3& v) -> Vector3& { return v.rotate(90, 0, 0, 1); }, {0, 1, 0}},
        {"rotate(z axis, -90)", [](Vector3& v) -> Vector3& { return v.rotate(Vector3::Z, -90); }, {0, -1, 0}},
        {"rotateRad(pi/2, y)", [](Vector3& v) -> Vector3& { return v.rotateRad(MathUtils::HALF_PI, 0, 1, 0); },
         {0, 0, -1}},
        {"rotateRad(x axis, pi)", [](Vector3& v) -> Vector3& { return v.rotateRad(Vector3::X, MathUtils::PI); },
         {1, 0, 0}},
        {"rotate(0) is exact", [](Vector3& v) -> Vector3& { return v.rotate(0, 1, 1, 1); }, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Every case starts again from the x axis, so an earlier rotation cannot affect a later
        // one.
        Vector3 v(1, 0, 0);
        EXPECT_EQ(&c.op(v), &v) << c.what;
        EXPECT_TRUE(v.epsilonEquals(c.expected, 0.000001f)) << c.what << ": " << text(v);
    }
}

TEST(Vector3Test, QuaternionProductRotates) {
    const Quaternion quarterTurnAboutZ(Vector3(0, 0, 1), 90);
    Vector3 v(2, 0, 5);
    EXPECT_EQ(&v.mul(quarterTurnAboutZ), &v);
    // The x part of 2 swings onto y and the 5 along the axis stays put. The length is kept, though
    // the vector is not a unit one.
    EXPECT_TRUE(v.epsilonEquals(Vector3(0, 2, 5), 0.000001f)) << text(v);
}

}  // namespace
}  // namespace doz::math
