/*
 * Checks a 2D affine transform field by field, against values worked out by hand and against the
 * same operations carried out as 3x3 matrices in glm. Flat arrays of six floats are turned into
 * transforms and back, and three comparers of different strictness judge the results: float
 * equality, bit equality and nearness to a glm matrix. Tests with random input seed their own
 * generator, so no test depends on another or on the order they run in.
 */
#include "doz/math/Affine2.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using Fields = std::array<float, 6>;  // m00, m01, m02, m10, m11, m12

// Takes the fields row by row: {1, 2, 3, 4, 5, 6} stands for x' = 1x + 2y + 3 and y' = 4x + 5y +
// 6. The constant third row 0 0 1 has no place in the array.
Affine2 make(const Fields& f) {
    Affine2 a;
    a.m00 = f[0];
    a.m01 = f[1];
    a.m02 = f[2];
    a.m10 = f[3];
    a.m11 = f[4];
    a.m12 = f[5];
    return a;
}

Fields fieldsOf(const Affine2& a) { return {a.m00, a.m01, a.m02, a.m10, a.m11, a.m12}; }

// Compares with float equality, so -0 passes for 0, while a NaN field fails whatever was expected
// because NaN equals nothing.
void expectFields(const Affine2& a, const Fields& expected, const std::string& what) {
    const Fields actual = fieldsOf(a);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(actual[i], expected[i]) << what << ": field " << i << "\n" << a.toString();
}

// Compares bit patterns, which tells -0 from 0 and lets a NaN match itself. It is for results that
// must be identical and not just numerically equal.
void expectSameBits(const Affine2& actual, const Affine2& expected, const std::string& what) {
    const Fields a = fieldsOf(actual);
    const Fields e = fieldsOf(expected);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(utils::floatToRawIntBits(a[i]), utils::floatToRawIntBits(e[i]))
            << what << ": field " << i << "\nactual:\n" << actual.toString() << "\nexpected:\n" << expected.toString();
    }
}

// glm stores columns, so the six fields are passed transposed: {1, 2, 3, 4, 5, 6} becomes the
// columns (1 4 0), (2 5 0) and (3 6 1).
glm::mat3 toGlm(const Affine2& a) {
    return {a.m00, a.m10, 0.0f, a.m01, a.m11, 0.0f, a.m02, a.m12, 1.0f};  // column by column
}

// The tolerance is absolute for expected values up to 1 in size and relative above that: with
// 1e-3, an expected 20 may be off by 0.02, an expected 0.1 by 0.001.
void expectNearGlm(const Affine2& actual, const glm::mat3& e, float tolerance, const std::string& what) {
    EXPECT_FLOAT_EQ(e[0][2], 0.0f) << what << ": reference is not affine";
    // glm indexes as [column][row], so e[2][0] is the x translation and lands in the slot of m02.
    const Fields expected = {e[0][0], e[1][0], e[2][0], e[0][1], e[1][1], e[2][1]};
    const Fields a = fieldsOf(actual);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(a[i], expected[i], tolerance * std::max(1.0f, std::abs(expected[i])))
            << what << ": field " << i << "\n" << actual.toString();
    }
}

// These builders also list columns, which puts x and y in the third column even though they stand
// at the end of the argument list.
glm::mat3 glmTranslation(float x, float y) { return {1, 0, 0, 0, 1, 0, x, y, 1}; }
glm::mat3 glmScaling(float x, float y) { return {x, 0, 0, 0, y, 0, 0, 0, 1}; }
// The first column (c, s) is where the point (1, 0) ends up, so a positive angle turns x towards
// y.
glm::mat3 glmRotation(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}
// shx lands in m01 and shy in m10: x' = x + shx * y and y' = shx-free shy * x + y.
glm::mat3 glmShear(float shx, float shy) { return {1, shy, 0, shx, 1, 0, 0, 0, 1}; }

// Fixed seeds give the same sequence on each run with a given standard library, so the case number
// in a failure message is enough to reproduce it.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
    // The six draws are independent, so the result may be close to singular. A test that inverts
    // it has to filter by determinant first.
    Affine2 affine() {
        Fields f;
        for (float& v : f) v = uniform(-3, 3);
        return make(f);
    }

private:
    std::mt19937 engine_;
};

TEST(Affine2Test, NewTransformIsTheIdentityAndPrintsThreeRows) {
    const Affine2 a;
    expectFields(a, {1, 0, 0, 0, 1, 0}, "new transform");
    EXPECT_EQ(a.toString(), "[1.0|0.0|0.0]\n[0.0|1.0|0.0]\n[0.0|0.0|1.0]");
    // The expected text follows Java's float format: an exponent appears for 1e-4 and 1.5e7, the
    // sign of zero is kept, and whole numbers get a trailing .0.
    EXPECT_EQ(make({0.1f, -0.0f, 1e-4f, 1.5e7f, kNaN, 3}).toString(),
              "[0.1|-0.0|1.0E-4]\n[1.5E7|NaN|3.0]\n[0.0|0.0|1.0]");
    const Affine2 copy(make({1, 2, 3, 4, 5, 6}));
    expectFields(copy, {1, 2, 3, 4, 5, 6}, "copy");
}

TEST(Affine2Test, SettersWriteEveryField) {
    struct Case {
        const char* name;
        std::function<void(Affine2&)> build;
        Fields expected;
    };
    Matrix3 matrix;
    // val runs down the columns, so the first row is val[0], val[3], val[6] = 1, 4, 7.
    for (int i = 0; i < 9; ++i) matrix.val[i] = static_cast<float>(i + 1);  // rows (1 4 7) (2 5 8) (3 6 9)
    // The expectations are exact, including the quarter turns. In the case with translation (10,
    // 20), 90 degrees and scale (2, 3), cosine 0 and sine 1 give m01 = -1 * 3 = -3 and m10 = 1 * 2
    // = 2.
    const std::vector<Case> cases = {
        {"idt", [](Affine2& a) { a.idt(); }, {1, 0, 0, 0, 1, 0}},
        {"set(Affine2)", [](Affine2& a) { a.set(make({1, 2, 3, 4, 5, 6})); }, {1, 2, 3, 4, 5, 6}},
        {"set(Matrix3) takes the upper two rows", [&](Affine2& a) { a.set(matrix); }, {1, 4, 7, 2, 5, 8}},
        {"setToTranslation", [](Affine2& a) { a.setToTranslation(3, 4); }, {1, 0, 3, 0, 1, 4}},
        {"setToTranslation(Vector2)", [](Affine2& a) { a.setToTranslation(Vector2(3, 4)); }, {1, 0, 3, 0, 1, 4}},
        {"setToScaling", [](Affine2& a) { a.setToScaling(3, 4); }, {3, 0, 0, 0, 4, 0}},
        {"setToScaling(Vector2)", [](Affine2& a) { a.setToScaling(Vector2(3, 4)); }, {3, 0, 0, 0, 4, 0}},
        {"setToRotation(cos, sin)", [](Affine2& a) { a.setToRotation(0.6f, 0.8f); }, {0.6f, -0.8f, 0, 0.8f, 0.6f, 0}},
        {"setToRotation(90) from the table", [](Affine2& a) { a.setToRotation(90); }, {0, -1, 0, 1, 0, 0}},
        {"setToRotationRad(half pi) from the table", [](Affine2& a) { a.setToRotationRad(MathUtils::HALF_PI); },
         {0, -1, 0, 1, 0, 0}},
        {"setToShearing", [](Affine2& a) { a.setToShearing(3, 4); }, {1, 3, 0, 4, 1, 0}},
        {"setToShearing(Vector2)", [](Affine2& a) { a.setToShearing(Vector2(3, 4)); }, {1, 3, 0, 4, 1, 0}},
        {"setToTrnScl", [](Affine2& a) { a.setToTrnScl(5, 6, 3, 4); }, {3, 0, 5, 0, 4, 6}},
        {"setToTrnScl(Vector2, Vector2)", [](Affine2& a) { a.setToTrnScl(Vector2(5, 6), Vector2(3, 4)); },
         {3, 0, 5, 0, 4, 6}},
        {"setToTrnRotScl without rotation", [](Affine2& a) { a.setToTrnRotScl(10, 20, 0, 2, 3); },
         {2, 0, 10, 0, 3, 20}},
        {"setToTrnRotScl(Vector2, float, Vector2)",
         [](Affine2& a) { a.setToTrnRotScl(Vector2(10, 20), 90, Vector2(2, 3)); }, {0, -3, 10, 2, 0, 20}},
        {"setToTrnRotRadScl(Vector2, float, Vector2)",
         [](Affine2& a) { a.setToTrnRotRadScl(Vector2(10, 20), MathUtils::HALF_PI, Vector2(2, 3)); },
         {0, -3, 10, 2, 0, 20}},
    };
    for (const Case& c : cases) {
        // Starting from NaN exposes a setter that skips a field or computes from the old value,
        // since the leftover NaN fails the comparison. Starting from the identity would hide a
        // forgotten 0 or 1.
        Affine2 a = make({kNaN, kNaN, kNaN, kNaN, kNaN, kNaN});
        c.build(a);
        expectFields(a, c.expected, c.name);
    }
}

TEST(Affine2Test, TrnRotSclTakesNoSineForZeroAngles) {
    Affine2 a;
    // With both scales 1 the fields are the bare cosine and sine, so they can be compared exactly
    // with the lookup functions.
    a.setToTrnRotScl(0, 0, 90, 1, 1);
    EXPECT_EQ(a.m00, MathUtils::cosDeg(90));
    EXPECT_EQ(a.m10, MathUtils::sinDeg(90));

    // The rotation branch would write -(0 * sy) = -0 into m01.
    for (const float zero : {0.0f, -0.0f}) {
        // Both signs of zero have to give a plain scale and translation. Only the bit comparison
        // notices a -0 in m01, as float equality would accept it.
        a.setToTrnRotScl(1, 2, zero, 2, 3);
        expectSameBits(a, make({2, 0, 1, 0, 3, 2}), "setToTrnRotScl with a zero angle");
        a.setToTrnRotRadScl(1, 2, zero, 2, 3);
        expectSameBits(a, make({2, 0, 1, 0, 3, 2}), "setToTrnRotRadScl with a zero angle");
    }
    // NaN is not equal to 0, so it does not count as a zero angle. The equality below also needs
    // cosDeg to return a number for NaN, because a NaN would not equal itself.
    a.setToTrnRotScl(1, 2, kNaN, 2, 3);
    EXPECT_EQ(a.m00, MathUtils::cosDeg(kNaN) * 2) << "a NaN angle takes the rotation branch";
}

TEST(Affine2Test, TrnRotSclMatchesReference) {
    Random random(1);
    for (int i = 0; i < 50; ++i) {
        const float x = random.uniform(-9, 9), y = random.uniform(-9, 9);
        const float degrees = random.uniform(-360, 360);
        const float sx = random.uniform(0.5f, 2), sy = random.uniform(0.5f, 2);
        // The rightmost factor acts first: a point is scaled, then rotated, then moved. Any other
        // order would scale or turn the translation as well.
        const glm::mat3 expected = glmTranslation(x, y) * glmRotation(glm::radians(degrees)) * glmScaling(sx, sy);
        const std::string label = "case " + std::to_string(i);
        Affine2 a;
        expectNearGlm(a.setToTrnRotScl(x, y, degrees, sx, sy), expected, 1e-3f, label);
        Affine2 rad;
        expectNearGlm(rad.setToTrnRotRadScl(x, y, glm::radians(degrees), sx, sy), expected, 1e-3f, label + " radians");
    }
}

TEST(Affine2Test, PostOperationsActFirstAndPreOperationsLast) {
    Affine2 post;
    // The translation acts before the scaling, so its 1 is doubled and m02 is 2. In the pre form
    // below it acts afterwards and m02 stays 1.
    post.setToScaling(2, 2).translate(1, 0);
    EXPECT_EQ(post.m02, 2.0f);
    Affine2 pre;
    pre.setToScaling(2, 2).preTranslate(1, 0);
    EXPECT_EQ(pre.m02, 1.0f);

    // x is the matrix of the operation alone. The post form must equal start * x and the pre form
    // x * start, so one matrix serves as reference for both.
    struct Case {
        const char* name;
        std::function<void(Affine2&)> post;
        std::function<void(Affine2&)> pre;
        glm::mat3 x;
        float tolerance;  // the table sine is good to about 1e-4
    };
    const float radians = 0.7f;
    const std::vector<Case> cases = {
        {"translate", [](Affine2& a) { a.translate(3, -4); }, [](Affine2& a) { a.preTranslate(3, -4); },
         glmTranslation(3, -4), 1e-5f},
        {"translate(Vector2)", [](Affine2& a) { a.translate(Vector2(3, -4)); },
         [](Affine2& a) { a.preTranslate(Vector2(3, -4)); }, glmTranslation(3, -4), 1e-5f},
        {"scale", [](Affine2& a) { a.scale(2, 0.5f); }, [](Affine2& a) { a.preScale(2, 0.5f); }, glmScaling(2, 0.5f),
         1e-6f},
        {"scale(Vector2)", [](Affine2& a) { a.scale(Vector2(2, 0.5f)); },
         [](Affine2& a) { a.preScale(Vector2(2, 0.5f)); },
         glmScaling(2, 0.5f), 1e-6f},
        {"rotate", [&](Affine2& a) { a.rotate(glm::degrees(radians)); },
         [&](Affine2& a) { a.preRotate(glm::degrees(radians)); }, glmRotation(radians), 1e-3f},
        {"rotateRad", [&](Affine2& a) { a.rotateRad(radians); }, [&](Affine2& a) { a.preRotateRad(radians); },
         glmRotation(radians), 1e-3f},
        {"shear", [](Affine2& a) { a.shear(0.5f, -1.5f); }, [](Affine2& a) { a.preShear(0.5f, -1.5f); },
         glmShear(0.5f, -1.5f), 1e-5f},
        {"shear(Vector2)", [](Affine2& a) { a.shear(Vector2(0.5f, -1.5f)); },
         [](Affine2& a) { a.preShear(Vector2(0.5f, -1.5f)); }, glmShear(0.5f, -1.5f), 1e-5f},
    };
    Random random(2);
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            // Both forms start from copies of the same transform, so a failure in only one of them
            // points to the multiplication order.
            const Affine2 start = random.affine();
            Affine2 a = start;
            c.post(a);
            expectNearGlm(a, toGlm(start) * c.x, c.tolerance, std::string(c.name) + " post");
            Affine2 b = start;
            c.pre(b);
            expectNearGlm(b, c.x * toGlm(start), c.tolerance, std::string(c.name) + " pre");
        }
    }
}

TEST(Affine2Test, ZeroRotationsLeaveEveryBit) {
    // An infinite element would turn into NaN through a product with the zero sine.
    const Affine2 start = make({std::numeric_limits<float>::infinity(), -0.0f, 3, 0.25f, kNaN, -7});
    // The lambdas take the angle as a parameter so that 0 and -0 both pass through each of the
    // four operations. Bit comparison is required here, since the start value holds a -0 and a
    // NaN.
    const std::vector<std::pair<const char*, std::function<void(Affine2&, float)>>> cases = {
        {"rotate", [](Affine2& a, float z) { a.rotate(z); }},
        {"rotateRad", [](Affine2& a, float z) { a.rotateRad(z); }},
        {"preRotate", [](Affine2& a, float z) { a.preRotate(z); }},
        {"preRotateRad", [](Affine2& a, float z) { a.preRotateRad(z); }},
    };
    for (const auto& [name, rotate] : cases) {
        for (const float zero : {0.0f, -0.0f}) {
            Affine2 a = start;
            rotate(a, zero);
            expectSameBits(a, start, name);
        }
    }
}

TEST(Affine2Test, ProductsMatchReferenceAndAcceptTheReceiver) {
    Random random(4);
    for (int i = 0; i < 50; ++i) {
        const Affine2 a = random.affine();
        const Affine2 b = random.affine();
        const std::string label = "case " + std::to_string(i);
        Affine2 m = a;
        // mul puts the argument on the right and preMul on the left. Random matrices rarely
        // commute, so swapped factors would show up.
        expectNearGlm(m.mul(b), toGlm(a) * toGlm(b), 1e-5f, "mul " + label);
        Affine2 p = a;
        expectNearGlm(p.preMul(b), toGlm(b) * toGlm(a), 1e-5f, "preMul " + label);
        Affine2 product;
        // Holds setToProduct to the bits that mul produced, not merely to a tolerance.
        expectSameBits(product.setToProduct(a, b), m, "setToProduct " + label);

        Affine2 left = a;
        // The receiver is also an input here. All fields must be computed before the first is
        // written, or later sums would read results in place of factors.
        expectSameBits(left.setToProduct(left, b), m, "setToProduct into the left factor " + label);
        Affine2 right = b;
        expectSameBits(right.setToProduct(a, right), m, "setToProduct into the right factor " + label);
    }
    const Affine2 a = make({1, 2, 3, 4, 5, 6});
    Affine2 square = a;
    // First row by hand: 1*1 + 2*4 = 9, 1*2 + 2*5 = 12, 1*3 + 2*6 + 3 = 18. Had m00 been
    // overwritten with 9 too early, m01 would come out as 9*2 + 2*5 = 28.
    expectFields(square.mul(square), {9, 12, 18, 24, 33, 48}, "a.mul(a)");
    Affine2 preSquare = a;
    expectFields(preSquare.preMul(preSquare), {9, 12, 18, 24, 33, 48}, "a.preMul(a)");
}

TEST(Affine2Test, InverseMatchesReference) {
    Random random(5);
    for (int i = 0; i < 50; ++i) {
        const Affine2 a = random.affine();
        // Inversion divides by the determinant, so a small one would magnify rounding errors
        // beyond the tolerance. Skipped draws are not replaced, which leaves fewer than 50 checks.
        if (std::abs(a.det()) < 0.5f) continue;  // keep the reference well conditioned
        const std::string label = "case " + std::to_string(i);
        // The bottom row 0 0 1 reduces the 3x3 determinant to m00 * m11 - m01 * m10, so both sides
        // measure the same quantity.
        EXPECT_NEAR(a.det(), glm::determinant(toGlm(a)), 1e-5f) << label;
        Affine2 inverse = a;
        expectNearGlm(inverse.inv(), glm::inverse(toGlm(a)), 1e-4f, label);
    }
}

TEST(Affine2Test, InverseOfSingularTransformFailsAndChangesNothing) {
    // The three determinants are 0*5 - 0*0 = 0, -0*5 - 0*0 = -0 and 1*4 - 2*2 = 0. The translation
    // takes no part in them.
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"setToScaling(0, 5)", {0, 0, 0, 0, 5, 0}},
        {"negative zero determinant", {-0.0f, 0, 7, 0, 5, 8}},
        {"dependent rows", {1, 2, 3, 2, 4, 6}},
    };
    for (const auto& [name, fields] : cases) {
        Affine2 a = make(fields);
        try {
            a.inv();
            ADD_FAILURE() << name << ": no failure";
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_STREQ(e.what(), "Can't invert a singular affine matrix") << name;
        }
        // Runs after the exception was caught: the determinant has to be tested before any field
        // is changed.
        expectSameBits(a, make(fields), name);
    }
}

// isTranslation depends on the 2x2 block alone, so a NaN in m02 does not disturb it, while isIdt
// needs the translation to be zero too. Equality is exact: -0 counts as 0, but 1e-7 does not.
TEST(Affine2Test, PredicatesCompareExactly) {
    struct Case {
        const char* name;
        Fields fields;
        bool translation;
        bool idt;
    };
    const std::vector<Case> cases = {
        {"identity", {1, 0, 0, 0, 1, 0}, true, true},
        {"identity with m01 = -0", {1, -0.0f, 0, 0, 1, 0}, true, true},
        {"pure translation", {1, 0, 5, 0, 1, -6}, true, false},
        {"scaled", {2, 0, 0, 0, 1, 0}, false, false},
        {"nearly the identity", {1, 1e-7f, 0, 0, 1, 0}, false, false},
        {"NaN in the block", {1, 0, 0, kNaN, 1, 0}, false, false},
        {"NaN in the translation", {1, 0, kNaN, 0, 1, 0}, true, false},
    };
    for (const Case& c : cases) {
        const Affine2 a = make(c.fields);
        EXPECT_EQ(a.isTranslation(), c.translation) << c.name;
        EXPECT_EQ(a.isIdt(), c.idt) << c.name;
    }
}

TEST(Affine2Test, ApplyToAndTranslation) {
    Random random(6);
    for (int i = 0; i < 20; ++i) {
        const Affine2 a = random.affine();
        // The third coordinate 1 makes the glm product add the translation column, as applyTo
        // does.
        const glm::vec3 p(random.uniform(-5, 5), random.uniform(-5, 5), 1.0f);
        const glm::vec3 expected = toGlm(a) * p;
        Vector2 point(p.x, p.y);
        // The point is overwritten in place, so a new one is built for each round.
        a.applyTo(point);
        EXPECT_NEAR(point.x, expected.x, 1e-5f) << "case " << i;
        EXPECT_NEAR(point.y, expected.y, 1e-5f) << "case " << i;
    }
    Vector2 out;
    const Affine2 a = make({1, 2, 3, 4, 5, 6});
    // The returned reference must be the argument itself, not a copy, so that callers can chain on
    // it.
    EXPECT_EQ(&a.getTranslation(out), &out);
    EXPECT_TRUE(out.equals(Vector2(3, 6))) << out.toString();
}

}  // namespace
}  // namespace doz::math
