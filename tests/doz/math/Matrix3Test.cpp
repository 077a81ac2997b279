/*
 * Checks Matrix3 in two ways: small matrices worked out by hand are compared exactly, and seeded
 * random matrices are compared with glm within a tolerance. Literals written row by row go in
 * through fromRows3 and are checked by expectRows3, while storage stays column-major and passes to
 * glm without reordering. The operations under test change their receiver and return it, so a test
 * copies its start matrix whenever it needs the old values again. Random tests own their generator
 * and seed, so they share no state and can run in any order.
 */
#include "doz/math/Matrix3.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using Rows3 = std::array<float, 9>;

// Builds a matrix from its elements written row by row, as a reader sees it.
Matrix3 fromRows3(const Rows3& rows) {
    // Storage is column-major: row 1, column 2 is rows[5] in the literal and lands in val[7]. Both
    // loops together overwrite all nine default values.
    Matrix3 m;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m.val[r + 3 * c] = rows[3 * r + c];
    }
    return m;
}

// Compares without tolerance, so it suits results whose arithmetic is exact in float. 0 and -0
// count as equal here, while a NaN on either side fails. Failures are non-fatal, so one run lists
// each wrong element.
void expectRows3(const Matrix3& m, const Rows3& rows, const std::string& what) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m.val[r + 3 * c], rows[3 * r + c]) << what << ": row " << r << ", column " << c;
        }
    }
}

// A byte comparison tells -0 from 0 and accepts identical NaNs, which EXPECT_EQ on floats can't
// do. It serves to prove that a call left a matrix untouched or that two calls do the same
// arithmetic.
void expectSameBits(const Matrix3& actual, const Matrix3& expected, const std::string& what) {
    EXPECT_EQ(std::memcmp(actual.val, expected.val, sizeof actual.val), 0)
        << what << "\nactual:\n" << actual.toString() << "\nexpected:\n" << expected.toString();
}

glm::mat3 toGlm(const Matrix3& m) { return glm::make_mat3(m.val); }

// Both layouts are column-major, so element i of one is element i of the other.
void expectNearGlm(const Matrix3& actual, const glm::mat3& expected, float tolerance, const std::string& what) {
    const float* e = glm::value_ptr(expected);
    for (int i = 0; i < 9; ++i) {
        // The tolerance is absolute for expected values up to 1 and relative above that: with
        // 1e-5, an expected 0.01 may be off by 1e-5 and an expected 50 by 5e-4. A NaN result
        // fails.
        EXPECT_NEAR(actual.val[i], e[i], tolerance * std::max(1.0f, std::abs(e[i])))
            << what << ": index " << i << "\nactual:\n" << actual.toString();
    }
}

// The 2D homogeneous transforms as glm 3x3 matrices.
glm::mat3 glm3Translation(float x, float y) {
    glm::mat3 m(1.0f);
    // glm indexes the column first, so m[2][0] is row 0 of the last column, where x belongs.
    m[2][0] = x;
    m[2][1] = y;
    return m;
}

glm::mat3 glm3Rotation(float radians) {
    glm::mat3 m(1.0f);
    m[0][0] = std::cos(radians);
    // Column 0, row 1 holds the positive sine, which makes the turn counter-clockwise: 90 degrees
    // takes (1, 0) to (0, 1).
    m[0][1] = std::sin(radians);
    m[1][0] = -std::sin(radians);
    m[1][1] = std::cos(radians);
    return m;
}

glm::mat3 glm3Scaling(float x, float y) {
    glm::mat3 m(1.0f);
    m[0][0] = x;
    m[1][1] = y;
    return m;
}

// Fixed seeds make the engine's sequence repeatable, but the standard leaves the distribution's
// algorithm open, so the floats may differ between standard libraries. Adding or removing a draw
// shifts the values of all later cases in that test.
class Matrix3Random {
public:
    explicit Matrix3Random(uint32_t seed) : engine_(seed) {}
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
    Matrix3 matrix(float low, float high) {
        Matrix3 m;
        for (float& v : m.val) v = uniform(low, high);
        return m;
    }
    // Draws from a cube until the vector is at least 0.1 long, because normalising a tiny vector
    // magnifies rounding and a zero one would divide by zero. The braces fix the drawing order as
    // x, y, z.
    glm::vec3 axis() {
        glm::vec3 v;
        do v = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
        while (glm::length(v) < 0.1f);
        return glm::normalize(v);
    }

private:
    std::mt19937 engine_;
};

TEST(Matrix3Test, NewMatrixIsTheIdentityAndPrintsThreeRows) {
    const Matrix3 m;
    expectRows3(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}, "new matrix");
    EXPECT_EQ(m.toString(), "[1.0|0.0|0.0]\n[0.0|1.0|0.0]\n[0.0|0.0|1.0]");
    // Pins the text edge cases: the sign of -0 is kept, whole numbers get ".0", 1e-4 and 1.5e7
    // switch to exponent form, and no newline follows the last row.
    EXPECT_EQ(fromRows3({0.1f, -0.0f, 1e-4f, 1.5e7f, kNaN, 3, 7, 8, 9}).toString(),
              "[0.1|-0.0|1.0E-4]\n[1.5E7|NaN|3.0]\n[7.0|8.0|9.0]");
}

TEST(Matrix3Test, ArrayFormsCopyNineValuesAndRejectShorterArrays) {
    // Ten values are one too many, so this also shows that the surplus is ignored. The array is
    // taken in storage order, column by column, with no transposing.
    const std::vector<float> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Matrix3 constructed(ten);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(constructed.val[i], ten[i]) << "index " << i;

    Matrix3 m = fromRows3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const Matrix3 before = m;
    // One element short. The length has to be checked before the first write, or the comparison
    // with the earlier copy would find 0.5 in m.
    const std::vector<float> eight(8, 0.5f);
    EXPECT_THROW(m.set(eight), utils::ArrayIndexOutOfBoundsException);
    expectSameBits(m, before, "after a failed set");
    EXPECT_THROW(Matrix3{eight}, utils::ArrayIndexOutOfBoundsException);

    Matrix3 copy;
    expectSameBits(copy.set(m), m, "set(Matrix3)");
    EXPECT_EQ(m.getValues().data(), m.val);
    // getValues gives a view of the storage rather than a copy, so a write through it must show up
    // in val.
    m.getValues()[Matrix3::M12] = 42.0f;
    EXPECT_EQ(m.val[Matrix3::M12], 42.0f);
}

TEST(Matrix3Test, IndexConstantsNameRowThenColumn) {
    // Each value is 10 * row + column, so M12 must read 12; a constant with row and column swapped
    // would read 21.
    const Matrix3 m = fromRows3({0, 1, 2, 10, 11, 12, 20, 21, 22});
    const std::array<std::pair<int32_t, float>, 9> cases = {{{Matrix3::M00, 0},
                                                             {Matrix3::M01, 1},
                                                             {Matrix3::M02, 2},
                                                             {Matrix3::M10, 10},
                                                             {Matrix3::M11, 11},
                                                             {Matrix3::M12, 12},
                                                             {Matrix3::M20, 20},
                                                             {Matrix3::M21, 21},
                                                             {Matrix3::M22, 22}}};
    for (const auto& [index, value] : cases) EXPECT_EQ(m.val[index], value) << "index " << index;
}

TEST(Matrix3Test, ProductsMatchReference) {
    Matrix3Random random(1);
    for (int i = 0; i < 50; ++i) {
        const Matrix3 a = random.matrix(-5, 5);
        const Matrix3 b = random.matrix(-5, 5);
        const std::string label = "case " + std::to_string(i);
        // mul changes its receiver, so it works on a copy. a is still needed for the reference
        // product and for mulLeft, which puts b on the left instead.
        Matrix3 product = a;
        expectNearGlm(product.mul(b), toGlm(a) * toGlm(b), 1e-5f, "mul " + label);
        Matrix3 left = a;
        expectNearGlm(left.mulLeft(b), toGlm(b) * toGlm(a), 1e-5f, "mulLeft " + label);
    }
}

TEST(Matrix3Test, ProductWithItselfSquares) {
    const Matrix3 m = fromRows3({1, 2, 3, 4, 5, 6, 7, 8, 10});
    Matrix3 square = m;
    // The argument is the receiver itself, so the whole product must be computed before any
    // element is stored. The top left element is 1*1 + 2*4 + 3*7 = 30; the integers are small
    // enough to be exact in float.
    square.mul(square);
    expectRows3(square, {30, 36, 45, 66, 81, 102, 109, 134, 169}, "m.mul(m)");
    Matrix3 left = m;
    left.mulLeft(left);
    expectSameBits(left, square, "m.mulLeft(m)");
}

TEST(Matrix3Test, DeterminantAndInverseMatchReference) {
    Matrix3Random random(2);
    for (int i = 0; i < 50; ++i) {
        const Matrix3 m = random.matrix(-5, 5);
        const float det = glm::determinant(toGlm(m));
        if (std::abs(det) < 1.0f) continue;  // keep the reference well conditioned
        const std::string label = "case " + std::to_string(i);
        // The allowed error grows with the determinant: 0.02 for a determinant of 200.
        EXPECT_NEAR(m.det(), det, 1e-4f * std::abs(det)) << label;
        Matrix3 inverse = m;
        expectNearGlm(inverse.inv(), glm::inverse(toGlm(m)), 1e-4f, label);
    }
}

TEST(Matrix3Test, InverseOfSingularMatrixFailsAndChangesNothing) {
    struct Case {
        const char* name;
        Rows3 rows;
    };
    // Each determinant is exactly zero in float. For the dependent rows it is 1*(4-6) - 2*(2-6) +
    // 3*(2-4) = -2 + 8 - 6 = 0.
    const std::vector<Case> cases = {
        {"zero matrix", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"dependent rows", {1, 2, 3, 2, 4, 6, 1, 1, 1}},
        {"zero scale", {0, 0, 5, 0, 5, 6, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Matrix3 m = fromRows3(c.rows);
        try {
            m.inv();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const utils::RarIvedeziZeredoruv& e) {
            EXPECT_STREQ(e.what(), "Can't invert a singular matrix") << c.name;
        }
        expectRows3(m, c.rows, c.name);
    }
}

TEST(Matrix3Test, InverseWithNaNDeterminantGoesOn) {
    // NaN compares unequal to zero, so this matrix isn't reported as singular; the NaN spreads
    // into the result instead of raising an exception.
    Matrix3 m = fromRows3({kNaN, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_NO_THROW(m.inv());
    EXPECT_TRUE(std::isnan(m.val[Matrix3::M00]));
}

TEST(Matrix3Test, RotationWorkedExamples) {
    Matrix3 m;
    m.rotate(90);
    // The float nearest to pi/2 is slightly above it, so its cosine is this tiny negative number
    // rather than 0. The exact value pins a computed cosine, unlike the axis rotation tested
    // below, which gives a clean 0.
    EXPECT_EQ(m.val[Matrix3::M00], -4.371139e-08f);
    EXPECT_EQ(m.val[Matrix3::M11], -4.371139e-08f);
    EXPECT_EQ(m.val[Matrix3::M10], 1.0f);
    EXPECT_EQ(m.val[Matrix3::M01], -1.0f);
    Matrix3 set;
    expectSameBits(set.setToRotation(90), m, "setToRotation(90) equals rotate(90) on the identity");

    // An infinite element would turn into NaN through a product with the zero sine.
    const Matrix3 before = fromRows3({std::numeric_limits<float>::infinity(), -0.0f, 3, 0.25f, 5, -7, 1, 2, 3});
    // Both zeros must take the path that skips the product. Besides the infinity, the -0 in the
    // matrix has to keep its sign, which only the bit comparison can see.
    for (const float zero : {0.0f, -0.0f}) {
        Matrix3 rotated = before;
        expectSameBits(rotated.rotate(zero), before, "rotate(" + std::to_string(zero) + ")");
        expectSameBits(rotated.rotateRad(zero), before, "rotateRad of zero");
    }
}

TEST(Matrix3Test, RotationsMatchReference) {
    Matrix3Random random(4);
    for (int i = 0; i < 50; ++i) {
        const float radians = random.uniform(-6, 6);
        const std::string label = "case " + std::to_string(i);
        Matrix3 m;
        for (float& v : m.val) v = kNaN;  // every element must be written
        expectNearGlm(m.setToRotationRad(radians), glm3Rotation(radians), 1e-6f, label);
        // The angle read back is the same turn, within (-pi, pi].
        EXPECT_NEAR(std::remainder(m.getRotationRad() - radians, 2 * glm::pi<float>()), 0.0f, 1e-5f) << label;
        // remainder drops whole turns: 300 degrees may read back as -60, and the difference of
        // -360 then leaves 0.
        EXPECT_NEAR(std::remainder(m.getRotation() - glm::degrees(radians), 360.0f), 0.0f, 1e-3f) << label;

        const Matrix3 start = random.matrix(-5, 5);
        Matrix3 rotated = start;
        expectNearGlm(rotated.rotateRad(radians), toGlm(start) * glm3Rotation(radians), 1e-5f, "rotateRad " + label);
    }
}

TEST(Matrix3Test, AxisRotationUsesTheSineTable) {
    Matrix3 m;
    // Exact zeros and ones at a quarter turn allow a comparison without tolerance, which a cosine
    // computed from float radians would not pass.
    m.setToRotation(Vector3(0, 0, 1), 90);
    expectRows3(m, {0, -1, 0, 1, 0, 0, 0, 0, 1}, "quarter turn about z is exact");
    m.setToRotation(Vector3(1, 0, 0), 90);
    expectRows3(m, {1, 0, 0, 0, 0, -1, 0, 1, 0}, "quarter turn about x is exact");

    Matrix3Random random(5);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 axis = random.axis();
        const float degrees = random.uniform(-360, 360);
        const std::string label = "case " + std::to_string(i);
        const glm::mat3 expected = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis));
        Matrix3 fromTable;
        fromTable.setToRotation(Vector3(axis.x, axis.y, axis.z), degrees);
        // The table lookup gets a far wider tolerance than the overload below, which is handed its
        // cosine and sine and so has only rounding error left.
        expectNearGlm(fromTable, expected, 1e-3f, "table " + label);
        const float radians = glm::radians(degrees);
        Matrix3 exact;
        // Cosine comes before sine; swapping them would turn by 90 degrees minus the angle.
        exact.setToRotation(Vector3(axis.x, axis.y, axis.z), std::cos(radians), std::sin(radians));
        expectNearGlm(exact, expected, 1e-6f, "given cosine and sine " + label);
    }
}

TEST(Matrix3Test, PostOperationsActFirstAndTrnActsLast) {
    Matrix3 m;
    // translate multiplies on the right, so its 5 passes through the scale and becomes 10. trn
    // below adds straight to the last column and stays 5.
    m.scale(2, 2).translate(5, 0);
    EXPECT_EQ(m.val[Matrix3::M02], 10.0f);
    Matrix3 n;
    n.scale(2, 2).trn(5, 0);
    EXPECT_EQ(n.val[Matrix3::M02], 5.0f);

    Matrix3Random random(6);
    for (int i = 0; i < 30; ++i) {
        const Matrix3 start = random.matrix(-3, 3);
        const float tx = random.uniform(-9, 9), ty = random.uniform(-9, 9);
        const float sx = random.uniform(0.5f, 2), sy = random.uniform(0.5f, 2);
        const float degrees = random.uniform(-180, 180);
        const std::string label = "case " + std::to_string(i);
        Matrix3 chain = start;
        // Each call multiplies on the right, so a point is scaled first, then rotated, then moved,
        // and the glm factors stand in the same order as the calls.
        chain.translate(tx, ty).rotate(degrees).scale(sx, sy);
        const glm::mat3 expected =
            toGlm(start) * glm3Translation(tx, ty) * glm3Rotation(glm::radians(degrees)) * glm3Scaling(sx, sy);
        expectNearGlm(chain, expected, 1e-4f, label);

        Matrix3 vectors = start;
        vectors.translate(Vector2(tx, ty)).scale(Vector2(sx, sy));
        Matrix3 floats = start;
        expectSameBits(vectors, floats.translate(tx, ty).scale(sx, sy), "Vector2 forms " + label);
    }
}

TEST(Matrix3Test, TrnAddsToTheTranslationOnly) {
    const Matrix3 start = fromRows3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const std::vector<std::pair<const char*, std::function<void(Matrix3&)>>> cases = {
        {"floats", [](Matrix3& m) { m.trn(10, 20); }},
        {"Vector2", [](Matrix3& m) { m.trn(Vector2(10, 20)); }},
        {"Vector3 ignores z", [](Matrix3& m) { m.trn(Vector3(10, 20, 30)); }},
    };
    for (const auto& [name, apply] : cases) {
        Matrix3 m = start;
        apply(m);
        // 3 + 10 = 13 and 6 + 20 = 26. The 9 in the corner shows that the z of 30 went nowhere.
        expectRows3(m, {1, 2, 13, 4, 5, 26, 7, 8, 9}, name);
    }
}

TEST(Matrix3Test, SclMultipliesTheFirstTwoDiagonalElementsOnly) {
    const Matrix3 start = fromRows3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const std::vector<std::pair<const char*, std::function<void(Matrix3&)>>> cases = {
        {"float", [](Matrix3& m) { m.scl(2.0f).scl(1.5f); }},
        {"Vector2", [](Matrix3& m) { m.scl(Vector2(3, 3)); }},
        {"Vector3 ignores z", [](Matrix3& m) { m.scl(Vector3(3, 3, 4)); }},
    };
    for (const auto& [name, apply] : cases) {
        Matrix3 m = start;
        apply(m);
        // 1 * 3 = 3 and 5 * 3 = 15, while 2 and 4 stay; scale, which multiplies whole columns,
        // would turn them into 6 and 12. The float case reaches 3 as 2 * 1.5, which also covers
        // chaining.
        expectRows3(m, {3, 2, 3, 4, 15, 6, 7, 8, 9}, name);
    }
}

TEST(Matrix3Test, SettersWriteEveryElement) {
    struct Case {
        const char* name;
        std::function<void(Matrix3&)> build;
        Rows3 expected;
    };
    const std::vector<Case> cases = {
        {"idt", [](Matrix3& m) { m.idt(); }, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"setToTranslation", [](Matrix3& m) { m.setToTranslation(3, 4); }, {1, 0, 3, 0, 1, 4, 0, 0, 1}},
        {"setToTranslation(Vector2)", [](Matrix3& m) { m.setToTranslation(Vector2(3, 4)); },
         {1, 0, 3, 0, 1, 4, 0, 0, 1}},
        {"setToScaling", [](Matrix3& m) { m.setToScaling(3, 4); }, {3, 0, 0, 0, 4, 0, 0, 0, 1}},
        {"setToScaling(Vector2)", [](Matrix3& m) { m.setToScaling(Vector2(3, 4)); }, {3, 0, 0, 0, 4, 0, 0, 0, 1}},
        {"setToRotationRad(0)", [](Matrix3& m) { m.setToRotationRad(0); }, {1, -0.0f, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Matrix3 m;
        // A NaN never equals an expected value, so an element the setter forgets makes the test
        // fail.
        for (float& v : m.val) v = kNaN;
        c.build(m);
        expectRows3(m, c.expected, c.name);
    }
}

TEST(Matrix3Test, ReadingParts) {
    Matrix3 m;
    m.setToTranslation(7, -8).rotate(30).scale(2, 2);
    Vector2 out;
    EXPECT_EQ(&m.getTranslation(out), &out);
    EXPECT_TRUE(out.equals(Vector2(7, -8))) << out.toString();
    EXPECT_EQ(&m.getScale(out), &out);
    // The scale is mixed with the rotation in the elements, M00 being 2 * cos(30) = 1.732, so
    // reading it back needs a small tolerance.
    EXPECT_NEAR(out.x, 2.0f, 1e-6f);
    EXPECT_NEAR(out.y, 2.0f, 1e-6f);
    EXPECT_NEAR(m.getRotation(), 30.0f, 1e-4f);

    const Matrix3 quarter = fromRows3({0, -1, 0, 1, 0, 0, 0, 0, 1});
    // With a cosine of exactly 0 and a sine of exactly 1, the angle is the float nearest to pi/2,
    // so it can be compared exactly. The conversion to degrees may round, hence the looser check
    // below.
    EXPECT_EQ(quarter.getRotationRad(), 1.5707964f);
    EXPECT_FLOAT_EQ(quarter.getRotation(), 90.0f);
}

TEST(Matrix3Test, TransposeMirrorsAboutTheDiagonal) {
    Matrix3 m = fromRows3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    expectRows3(m.transpose(), {1, 4, 7, 2, 5, 8, 3, 6, 9}, "transpose");
    // Runs on the already transposed m, so the two checks depend on their order.
    expectRows3(m.transpose(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, "twice");
}

}  // namespace
}  // namespace doz::math
