/*
 * Checks Matrix4 from storage and setters through projections, views and model transforms to
 * inverses, averages and the static functions on raw float arrays. Exact expectations are worked
 * out by hand and written row by row; random cases are compared with glm, which shares the
 * column-major layout and so takes the floats unchanged. Most operations change their receiver, so
 * tests call cpy or copy first when the old values are needed. Random tests create their own
 * generator with their own seed and share nothing. Failure tests also check that the target kept
 * its old contents.
 */
#include "doz/math/Matrix4.h"

#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/math/Affine2.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using Rows4 = std::array<float, 16>;

// Lets the tests address elements as row and column; the column is multiplied by 4 because the
// storage runs down the columns.
float at(const Matrix4& m, int r, int c) { return m.val[r + 4 * c]; }

// Builds a matrix from its elements written row by row, as a reader sees it.
Matrix4 fromRows4(const Rows4& rows) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r) {
        // Row 1, column 2 is rows[6] in the literal and lands in val[9].
        for (int c = 0; c < 4; ++c) m.val[r + 4 * c] = rows[4 * r + c];
    }
    return m;
}

// Exact comparison: 0 and -0 pass as equal and NaN fails, which is why several tests fill a matrix
// with NaN before calling a setter.
void expectRows4(const Matrix4& m, const Rows4& rows, const std::string& what) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(at(m, r, c), rows[4 * r + c]) << what << ": row " << r << ", column " << c;
        }
    }
}

// Compares bytes, so a changed sign of zero shows up and equal NaN patterns pass. toString ends
// with a newline here, so the message adds none before "expected:".
void expectSameBits(const Matrix4& actual, const Matrix4& expected, const std::string& what) {
    EXPECT_EQ(std::memcmp(actual.val, expected.val, sizeof actual.val), 0)
        << what << "\nactual:\n" << actual.toString() << "expected:\n" << expected.toString();
}

glm::mat4 toGlm(const Matrix4& m) { return glm::make_mat4(m.val); }

// Both layouts are column-major, so element i of one is element i of the other.
void expectNearGlm(const Matrix4& actual, const glm::mat4& expected, float tolerance, const std::string& what) {
    const float* e = glm::value_ptr(expected);
    for (int i = 0; i < 16; ++i) {
        // Absolute tolerance for expected values up to 1, relative above. A tolerance of 0 turns
        // this into an exact comparison, which the transpose and lerp tests use.
        EXPECT_NEAR(actual.val[i], e[i], tolerance * std::max(1.0f, std::abs(e[i])))
            << what << ": index " << i << "\nactual:\n" << actual.toString();
    }
}

void expectNearMatrix(const Matrix4& actual, const Matrix4& expected, float tolerance, const std::string& what) {
    expectNearGlm(actual, toGlm(expected), tolerance, what);
}

// The draws form one sequence per seed, so adding a draw in the middle of a test changes all its
// later cases. The distribution's algorithm is left to the standard library, so no test should
// rely on particular values.
class Matrix4Random {
public:
    explicit Matrix4Random(uint32_t seed) : engine_(seed) {}
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
    glm::vec3 vec(float low, float high) { return {uniform(low, high), uniform(low, high), uniform(low, high)}; }
    glm::vec3 axis() {
        glm::vec3 v;
        // Vectors shorter than 0.1 are drawn again, since normalising them would magnify rounding
        // or divide by zero.
        do v = vec(-1.0f, 1.0f);
        while (glm::length(v) < 0.1f);
        return glm::normalize(v);
    }
    // A unit vector at least some way off the given direction, so look-at bases are well conditioned.
    glm::vec3 axisAwayFrom(const glm::vec3& direction) {
        glm::vec3 v;
        // A dot product of at most 0.9 keeps the vector about 26 degrees or more away from the
        // direction and from its opposite. Nearer than that, the cross product in a look-at would
        // become short and imprecise.
        do v = axis();
        while (std::abs(glm::dot(v, glm::normalize(direction))) > 0.9f);
        return v;
    }
    // The angle is in radians and stays below half a turn either way, so w, the cosine of half the
    // angle, is positive.
    glm::quat rotation() { return glm::angleAxis(uniform(-3.0f, 3.0f), axis()); }
    // Arbitrary elements can come close to singular, so this suits products and determinants;
    // tests that invert use transform instead.
    Matrix4 matrix(float low, float high) {
        Matrix4 m;
        for (float& v : m.val) v = uniform(low, high);
        return m;
    }
    // Translation x rotation x positive scale: well conditioned, always invertible.
    Matrix4 transform() {
        const glm::mat4 g = glm::translate(glm::mat4(1.0f), vec(-10.0f, 10.0f)) * glm::mat4_cast(rotation()) *
                            glm::scale(glm::mat4(1.0f), vec(0.5f, 2.0f));
        Matrix4 m;
        // Both matrices hold sixteen floats column by column, so a plain byte copy keeps rows and
        // columns right.
        std::memcpy(m.val, glm::value_ptr(g), sizeof m.val);
        return m;
    }

private:
    std::mt19937 engine_;
};

using BatchForm = void (*)(std::span<const float>, std::span<float>, int32_t, int32_t, int32_t);
using SingleForm = void (*)(std::span<const float>, std::span<float>);

// Calls through a function pointer do not convert an array member to a span by themselves.
std::span<const float> valuesOf(const Matrix4& m) { return m.val; }

Vector3 toVector(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// The components are passed by name because the orders differ: glm's quaternion constructor takes
// w first by default, while Quaternion takes it last.
Quaternion toQuaternion(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// Storage, setters and the product.

TEST(Matrix4Test, NewMatrixIsTheIdentityAndPrintsFourLines) {
    const Matrix4 m;
    expectRows4(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "new matrix");
    EXPECT_EQ(m.toString(), "[1.0|0.0|0.0|0.0]\n[0.0|1.0|0.0|0.0]\n[0.0|0.0|1.0|0.0]\n[0.0|0.0|0.0|1.0]\n");
}

TEST(Matrix4Test, ToStringWritesRowsInOrderWithShortestFloatText) {
    // Covers the special spellings: -0 keeps its sign, infinities are written out, and 1e-4 and
    // 1.5e7 use exponent form. Unlike Matrix3, each row ends with a newline, the last one too.
    const Matrix4 m = fromRows4({0.1f, -0.0f, 1e-4f, 1.5e7f, kNaN, kInf, -kInf, 3.0f, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(m.toString(),
              "[0.1|-0.0|1.0E-4|1.5E7]\n[NaN|Infinity|-Infinity|3.0]\n[9.0|10.0|11.0|12.0]\n[13.0|14.0|15.0|16.0]\n");
}

TEST(Matrix4Test, ArraySetCopiesSixteenValuesAndRejectsShorterArrays) {
    // Seventeen values, one more than fits, so the surplus has to be ignored.
    std::vector<float> values(17);
    for (int i = 0; i < 17; ++i) values[i] = static_cast<float>(i + 1);
    const Matrix4 fromArray(values);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(fromArray.val[i], static_cast<float>(i + 1)) << "index " << i;

    Matrix4 m = fromRows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4 before = m;
    // One value short. The check must precede the first write, or some elements of m would have
    // become 7.
    const std::vector<float> tooShort(15, 7.0f);
    EXPECT_THROW(m.set(tooShort), utils::ArrayIndexOutOfBoundsException);
    expectSameBits(m, before, "after a failed set");
    EXPECT_THROW(Matrix4{tooShort}, utils::ArrayIndexOutOfBoundsException);
}

TEST(Matrix4Test, CopiesAreIndependentAndGetValuesIsTheStorage) {
    Matrix4 m = fromRows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    Matrix4 copy = m.cpy();
    Matrix4 constructed(m);
    // Changes the copy while m must keep its 7 at row 1, column 2. The write through getValues
    // further down is the opposite case: that view shares the storage of m.
    copy.val[Matrix4::M12] = 99.0f;
    constructed.set(Matrix4());
    EXPECT_EQ(at(m, 1, 2), 7.0f);
    EXPECT_EQ(at(copy, 1, 2), 99.0f);
    m.getValues()[Matrix4::M23] = 42.0f;
    EXPECT_EQ(at(m, 2, 3), 42.0f);
    EXPECT_EQ(m.getValues().data(), m.val);
}

TEST(Matrix4Test, QuaternionSettersFollowTheWorkedExamples) {
    struct Case {
        const char* name;
        std::function<void(Matrix4&)> build;
        Rows4 expected;
    };
    // Quaternion components come as x, y, z, w, after the position and before the scale. They are
    // used without normalising: for (0, 0, 1, 1), M00 is 1 - 2*1*1 = -1 and M10 is 2*1*1 = 2,
    // whereas a unit quaternion of the same direction would give 0 and 1. In the last case the
    // three axes fill the rows and the position fills column 3.
    const std::vector<Case> cases = {
        {"identity quaternion, no translation", [](Matrix4& m) { m.set(0, 0, 0, 0, 0, 0, 1); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"identity quaternion with translation", [](Matrix4& m) { m.set(1, 2, 3, 0, 0, 0, 1); },
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        {"unnormalised quaternion (0, 0, 1, 1)", [](Matrix4& m) { m.set(0, 0, 1, 1); },
         {-1, -2, 0, 0, 2, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"Quaternion overload", [](Matrix4& m) { m.set(Quaternion(0, 0, 1, 1)); },
         {-1, -2, 0, 0, 2, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"identity rotation with scale", [](Matrix4& m) { m.set(0, 0, 0, 0, 0, 0, 1, 2, 3, 4); },
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"vector overloads", [](Matrix4& m) { m.set(Vector3(5, 6, 7), Quaternion(), Vector3(2, 3, 4)); },
         {2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1}},
        {"position and quaternion", [](Matrix4& m) { m.set(Vector3(5, 6, 7), Quaternion()); },
         {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}},
        {"axes go into rows", [](Matrix4& m) { m.set(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9), Vector3(10, 11, 12)); },
         {1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        for (float& v : m.val) v = kNaN;  // every element must be written
        c.build(m);
        expectRows4(m, c.expected, c.name);
    }
}

TEST(Matrix4Test, QuaternionSetMatchesTranslationRotationScale) {
    Matrix4Random random(11);
    for (int i = 0; i < 50; ++i) {
        const glm::quat q = random.rotation();
        const glm::vec3 t = random.vec(-10.0f, 10.0f);
        const glm::vec3 s = random.vec(0.1f, 3.0f);
        Matrix4 m;
        // The result must equal translation x rotation x scale, so a point is scaled along its own
        // axes before it is turned. Scaling after the rotation would differ because the three
        // factors are drawn separately.
        m.set(toVector(t), toQuaternion(q), toVector(s));
        const glm::mat4 expected =
            glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
        expectNearGlm(m, expected, 1e-5f, "set(position, rotation, scale) case " + std::to_string(i));
        expectNearGlm(Matrix4(toQuaternion(q)), glm::mat4_cast(q), 1e-6f, "Matrix4(q) case " + std::to_string(i));
    }
}

TEST(Matrix4Test, TranslationAccessors) {
    Matrix4 m = fromRows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // trn adds, so the two calls build up: 4 + 1 + 10 = 15, 8 + 2 + 20 = 30 and 12 + 3 + 30 = 45.
    // The corner 16 stays, since no product is involved.
    m.trn(1, 2, 3).trn(Vector3(10, 20, 30));
    expectRows4(m, {1, 2, 3, 15, 5, 6, 7, 30, 9, 10, 11, 45, 13, 14, 15, 16}, "trn");
    Vector3 out;
    EXPECT_EQ(&m.getTranslation(out), &out);
    EXPECT_EQ(out.x, 15.0f);
    EXPECT_EQ(out.y, 30.0f);
    EXPECT_EQ(out.z, 45.0f);
    // Replaces the translation instead of adding to it; adding would give 14 in the first row.
    m.setTranslation(-1, -2, -3);
    expectRows4(m, {1, 2, 3, -1, 5, 6, 7, -2, 9, 10, 11, -3, 13, 14, 15, 16}, "setTranslation");
    m.setTranslation(Vector3(7, 8, 9));
    expectRows4(m, {1, 2, 3, 7, 5, 6, 7, 8, 9, 10, 11, 9, 13, 14, 15, 16}, "setTranslation(Vector3)");
}

TEST(Matrix4Test, ProductsWithTheIdentityAndWithItself) {
    Matrix4Random random(1);
    const Matrix4 m = random.matrix(-3.0f, 3.0f);
    // Multiplying by 1 and adding zeros is exact for finite values, so even the bits must match.
    // An element of -0 would be an exception, because -0 + 0 gives +0.
    expectSameBits(Matrix4().mul(m), m, "identity x m");
    expectSameBits(m.cpy().mul(Matrix4()), m, "m x identity");

    Matrix4 square = m;
    // The receiver is also the argument, so the product must be finished before it is stored;
    // writing element by element would feed new values into later sums.
    square.mul(square);
    expectNearGlm(square, toGlm(m) * toGlm(m), 1e-5f, "m x m");

    Matrix4 raw = m;
    // The static form stores its result in the first array, which here is also the second operand,
    // and must do the same arithmetic as the method.
    Matrix4::mul(raw.val, raw.val);
    expectSameBits(raw, square, "static mul with one array for both operands");
}

TEST(Matrix4Test, ProductsMatchReferenceOnRandomMatrices) {
    Matrix4Random random(2);
    for (int i = 0; i < 50; ++i) {
        const Matrix4 a = random.matrix(-5.0f, 5.0f);
        const Matrix4 b = random.matrix(-5.0f, 5.0f);
        const std::string label = " case " + std::to_string(i);
        // Each call works on a fresh copy, so a stays valid for the glm side whichever argument is
        // evaluated first.
        expectNearGlm(a.cpy().mul(b), toGlm(a) * toGlm(b), 5e-5f, "mul" + label);
        expectNearGlm(a.cpy().mulLeft(b), toGlm(b) * toGlm(a), 5e-5f, "mulLeft" + label);
        // Transposing only moves values, so the tolerance is 0.
        expectNearGlm(a.cpy().tra(), glm::transpose(toGlm(a)), 0.0f, "tra" + label);
    }
}

TEST(Matrix4Test, StaticProductRejectsShortArraysBeforeWriting) {
    Matrix4 a = fromRows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4 before = a;
    std::vector<float> shortArray(15, 2.0f);
    // Both lengths must be checked before anything is written. The first call has a short source
    // and the second a short destination, and the destination has to survive in both.
    EXPECT_THROW(Matrix4::mul(a.val, shortArray), utils::ArrayIndexOutOfBoundsException);
    expectSameBits(a, before, "left operand after a short right operand");
    EXPECT_THROW(Matrix4::mul(shortArray, a.val), utils::ArrayIndexOutOfBoundsException);
    EXPECT_EQ(shortArray, std::vector<float>(15, 2.0f));
}

TEST(Matrix4Test, IdtWritesEveryElement) {
    Matrix4 m;
    for (float& v : m.val) v = kNaN;
    m.idt();
    expectRows4(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "idt");
}

TEST(Matrix4Test, TwoDimensionalSetters) {
    Matrix3 m3;
    m3.val[Matrix3::M00] = 1;
    m3.val[Matrix3::M01] = 2;
    m3.val[Matrix3::M02] = 3;
    m3.val[Matrix3::M10] = 4;
    m3.val[Matrix3::M11] = 8;
    m3.val[Matrix3::M12] = 9;
    m3.val[Matrix3::M20] = 5;
    m3.val[Matrix3::M21] = 6;
    m3.val[Matrix3::M22] = 7;
    // Starts full of NaN to prove that the setter writes all sixteen elements, including the zeros
    // in row 2 and row 3.
    Matrix4 fromMatrix3 = fromRows4({kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,
                                    kNaN, kNaN});
    fromMatrix3.set(m3);
    // The 3x3's third row goes to M20, M21 and M33, never to row 3.
    expectRows4(fromMatrix3, {1, 2, 0, 3, 4, 8, 0, 9, 5, 6, 1, 0, 0, 0, 0, 7}, "set(Matrix3)");

    Affine2 affine;
    affine.m00 = 1;
    affine.m01 = 2;
    affine.m02 = 3;
    affine.m10 = 4;
    affine.m11 = 5;
    affine.m12 = 6;
    // Starts from the previous result, so the 5, 6 and 7 left there must be replaced with identity
    // values. A setter that wrote just the six affine elements would fail.
    Matrix4 fromAffine = fromMatrix3;
    fromAffine.set(affine);
    expectRows4(fromAffine, {1, 2, 0, 3, 4, 5, 0, 6, 0, 0, 1, 0, 0, 0, 0, 1}, "set(Affine2)");

    const Rows4 other = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    Matrix4 asAffine = fromRows4(other);
    // In contrast to set, this writes six elements, M00, M01, M03, M10, M11 and M13; the others
    // must keep their values between 13 and 26.
    asAffine.setAsAffine(affine);
    expectRows4(asAffine, {1, 2, 13, 3, 4, 5, 17, 6, 19, 20, 21, 22, 23, 24, 25, 26}, "setAsAffine(Affine2)");

    Matrix4 asAffine4 = fromRows4(other);
    // The 90s mark the source elements that must not be copied, so a 90 in the result gives a
    // stray read away.
    asAffine4.setAsAffine(fromRows4({1, 2, 90, 3, 4, 5, 90, 6, 90, 90, 90, 90, 90, 90, 90, 90}));
    expectRows4(asAffine4, {1, 2, 13, 3, 4, 5, 17, 6, 19, 20, 21, 22, 23, 24, 25, 26}, "setAsAffine(Matrix4)");
}

TEST(Matrix4Test, SclChangesOnlyTheDiagonal) {
    Matrix4 m = fromRows4({0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1});
    // On a quarter turn about z the first two diagonal elements are 0, so doubling the diagonal
    // changes just M22. This is why scl can't stand in for scale on a rotated matrix.
    m.scl(2);
    expectRows4(m, {0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 2, 7, 0, 0, 0, 1}, "scl(2) on a 90 degree rotation");
    Matrix4 n = fromRows4({2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2});
    // 2 * 3 = 6, 2 * 4 = 8 and 2 * 5 = 10, while M33 keeps its 2.
    n.scl(Vector3(3, 4, 5));
    expectRows4(n, {6, 1, 1, 1, 1, 8, 1, 1, 1, 1, 10, 1, 1, 1, 1, 2}, "scl(Vector3)");
}

TEST(Matrix4Test, Extract4x3Matrix) {
    // Twelve values are written; the thirteenth stays -1 and exposes a write past the end.
    std::array<float, 13> dst;
    dst.fill(-1.0f);
    Matrix4().extract4x3Matrix(dst);
    const std::array<float, 13> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_EQ(dst, identity);

    fromRows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}).extract4x3Matrix(dst);
    // The values come out column by column with row 3 left out: 1, 5, 9 is the first column and 4,
    // 8, 12 the translation.
    const std::array<float, 13> columns = {1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12, -1};
    EXPECT_EQ(dst, columns);

    std::vector<float> shortDst(11, -1.0f);
    EXPECT_THROW(Matrix4().extract4x3Matrix(shortDst), utils::ArrayIndexOutOfBoundsException);
    EXPECT_EQ(shortDst, std::vector<float>(11, -1.0f)) << "a short array is not partly written";
}

// Projections, views and model transforms.

TEST(Matrix4Test, Ortho2DWorkedExample) {
    Matrix4 m;
    // The arguments are x, y, width and height: 2 / 800 = 0.0025 and 2 / 480 = 0.0041667, and the
    // -1 translations put (0, 0) in the lower left corner. M22 = -2 and M23 = -1 are what a near
    // plane of 0 and a far plane of 1 give.
    m.setToOrtho2D(0, 0, 800, 480);
    expectRows4(m, {0.0025f, 0, 0, -1, 0, 0.0041666669f, 0, -1, 0, 0, -2, -1, 0, 0, 0, 1}, "setToOrtho2D(0, 0, 800, 480)");
}

TEST(Matrix4Test, PerspectiveWorkedExample) {
    Matrix4 m;
    // Leaves a translation behind that the projection has to clear; the zero checks below would
    // find it otherwise.
    m.trn(5, 5, 5);
    // Near 1, far 100, 90 degrees, aspect 1: 1 / tan(45) = 1 on the diagonal, (100 + 1) / (1 -
    // 100) = -1.0202 in M22 and 2 * 100 * 1 / (1 - 100) = -2.0202 in M23. The -1 in M32 makes w
    // equal to -z.
    m.setToProjection(1, 100, 90, 1);
    EXPECT_EQ(at(m, 0, 0), 1.0f);
    EXPECT_EQ(at(m, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(at(m, 2, 2), -1.0202020f);
    EXPECT_FLOAT_EQ(at(m, 2, 3), -2.0202019f);
    EXPECT_EQ(at(m, 3, 2), -1.0f);
    EXPECT_EQ(at(m, 3, 3), 0.0f);
    for (const auto& [r, c] : std::initializer_list<std::pair<int, int>>{
             {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}) {
        EXPECT_EQ(at(m, r, c), 0.0f) << "row " << r << ", column " << c;
    }

    // The near plane's centre lands at depth -1 within float rounding.
    std::array<float, 4> point = {0, 0, -1, 123};
    // For z = -1 the sum is 1.0202 - 2.0202 = -1 and w is 1, so the division changes nothing here.
    // The 123 behind the point shows that a fourth value isn't touched.
    Matrix4::prj(m.val, point);
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(point[1], 0.0f);
    EXPECT_EQ(point[2], -0.99999988f);
    EXPECT_EQ(point[3], 123.0f);
}

TEST(Matrix4Test, ProjectionsMatchReference) {
    Matrix4Random random(3);
    for (int i = 0; i < 30; ++i) {
        const std::string label = " case " + std::to_string(i);
        const float near = random.uniform(0.1f, 5.0f);
        // Built on top of near, so far is always larger and far - near can't be zero.
        const float far = near + random.uniform(1.0f, 500.0f);
        const float fovy = random.uniform(20.0f, 120.0f);
        const float aspect = random.uniform(0.5f, 2.5f);
        // One matrix is reused for four projections, so each setter also has to clear what the one
        // before it wrote.
        Matrix4 m;
        expectNearGlm(m.setToProjection(near, far, fovy, aspect),
                      glm::perspective(glm::radians(fovy), aspect, near, far), 1e-5f, "perspective" + label);

        // left and bottom are negative, right and top positive, so width and height are at least 2
        // and the frustum is usually off centre.
        const float left = random.uniform(-10.0f, -1.0f), right = random.uniform(1.0f, 10.0f);
        const float bottom = random.uniform(-10.0f, -1.0f), top = random.uniform(1.0f, 10.0f);
        expectNearGlm(m.setToProjection(left, right, bottom, top, near, far),
                      glm::frustum(left, right, bottom, top, near, far), 1e-5f, "frustum" + label);
        expectNearGlm(m.setToOrtho(left, right, bottom, top, near, far),
                      glm::ortho(left, right, bottom, top, near, far), 1e-5f, "ortho" + label);
        // The third and fourth arguments are a width and a height, so the values named right and
        // top act as sizes: left = -4 with right = 6 spans -4 to 2. The glm call therefore adds
        // them to left and bottom.
        expectNearGlm(m.setToOrtho2D(left, bottom, right, top, near, far),
                      glm::ortho(left, left + right, bottom, bottom + top, near, far), 1e-5f, "ortho2D" + label);
    }
}

TEST(Matrix4Test, TranslationAndScalingBuildersOverwriteTheMatrix) {
    struct Case {
        const char* name;
        std::function<void(Matrix4&)> build;
        Rows4 expected;
    };
    const std::vector<Case> cases = {
        {"setToTranslation", [](Matrix4& m) { m.setToTranslation(1, 2, 3); },
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        {"setToTranslation(Vector3)", [](Matrix4& m) { m.setToTranslation(Vector3(1, 2, 3)); },
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        {"setToScaling", [](Matrix4& m) { m.setToScaling(2, 3, 4); },
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"setToScaling(Vector3)", [](Matrix4& m) { m.setToScaling(Vector3(2, 3, 4)); },
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"setToTranslationAndScaling", [](Matrix4& m) { m.setToTranslationAndScaling(1, 2, 3, 4, 5, 6); },
         {4, 0, 0, 1, 0, 5, 0, 2, 0, 0, 6, 3, 0, 0, 0, 1}},
        {"setToTranslationAndScaling(Vector3)",
         [](Matrix4& m) { m.setToTranslationAndScaling(Vector3(1, 2, 3), Vector3(4, 5, 6)); },
         {4, 0, 0, 1, 0, 5, 0, 2, 0, 0, 6, 3, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        // No expected matrix contains a 9, so any element the builder leaves alone is noticed.
        for (float& v : m.val) v = 9.0f;
        c.build(m);
        expectRows4(m, c.expected, c.name);
    }
}

TEST(Matrix4Test, ZeroAngleRotationBuildersGiveTheIdentity) {
    const std::vector<std::pair<const char*, std::function<void(Matrix4&)>>> builders = {
        {"setToRotation(Vector3, 0)", [](Matrix4& m) { m.setToRotation(Vector3(0, 0, 1), 0.0f); }},
        {"setToRotationRad(Vector3, -0)", [](Matrix4& m) { m.setToRotationRad(Vector3(0, 0, 1), -0.0f); }},
        {"setToRotation(4 floats, 0)", [](Matrix4& m) { m.setToRotation(1, 0, 0, 0.0f); }},
        {"setToRotationRad(4 floats, 0)", [](Matrix4& m) { m.setToRotationRad(1, 0, 0, 0.0f); }},
    };
    for (const auto& [name, build] : builders) {
        Matrix4 m;
        // Begins with a translated, scaled matrix because a zero angle must still reset it to the
        // identity. Returning early without writing is right for rotate, tested further down, but
        // would be wrong for these builders.
        m.setToTranslation(4, 5, 6).scl(3);
        build(m);
        expectRows4(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, name);
    }
}

TEST(Matrix4Test, AxisAngleRotationsMatchReference) {
    Matrix4Random random(4);
    for (int i = 0; i < 50; ++i) {
        const std::string label = " case " + std::to_string(i);
        const glm::vec3 axis = random.axis() * random.uniform(0.5f, 3.0f);  // unnormalised on purpose
        // Goes past a full turn both ways, so angles beyond 360 degrees are covered too.
        const float degrees = random.uniform(-400.0f, 400.0f);
        const glm::mat4 expected = glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::normalize(axis));
        const float radians = degrees * 0.017453292f;
        // Reused for the four overloads, which must each overwrite the result of the one before.
        Matrix4 m;
        expectNearGlm(m.setToRotation(toVector(axis), degrees), expected, 2e-5f, "setToRotation(Vector3)" + label);
        expectNearGlm(m.setToRotation(axis.x, axis.y, axis.z, degrees), expected, 2e-5f, "setToRotation(floats)" + label);
        expectNearGlm(m.setToRotationRad(toVector(axis), radians), expected, 2e-5f, "setToRotationRad(Vector3)" + label);
        expectNearGlm(m.setToRotationRad(axis.x, axis.y, axis.z, radians), expected, 2e-5f,
                      "setToRotationRad(floats)" + label);
    }
}

TEST(Matrix4Test, RotationBetweenVectorsTurnsOneOntoTheOther) {
    Matrix4Random random(5);
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 from = random.axis();
        const glm::vec3 to = random.axis();
        Matrix4 viaVectors;
        viaVectors.setToRotation(toVector(from), toVector(to));
        Matrix4 viaFloats;
        viaFloats.setToRotation(from.x, from.y, from.z, to.x, to.y, to.z);
        // Both forms must run the same arithmetic, so the bits are compared and just one of them
        // is checked for its geometry.
        expectSameBits(viaFloats, viaVectors, "float and vector forms");
        std::array<float, 3> v = {from.x, from.y, from.z};
        // rot applies the upper 3x3 block to v in place, so v should now hold the target
        // direction.
        Matrix4::rot(viaVectors.val, v);
        EXPECT_NEAR(v[0], to.x, 1e-4f) << "case " << i;
        EXPECT_NEAR(v[1], to.y, 1e-4f) << "case " << i;
        EXPECT_NEAR(v[2], to.z, 1e-4f) << "case " << i;
    }
}

TEST(Matrix4Test, EulerAnglesApplyRollThenPitchThenYaw) {
    Matrix4Random random(6);
    for (int i = 0; i < 30; ++i) {
        const float yaw = random.uniform(-180.0f, 180.0f);
        const float pitch = random.uniform(-89.0f, 89.0f);
        const float roll = random.uniform(-180.0f, 180.0f);
        // The glm function multiplies the turns as Y x X x Z. The factor on the right acts on a
        // point first, so roll comes first and yaw last, although the arguments start with yaw.
        const glm::mat4 expected = glm::eulerAngleYXZ(glm::radians(yaw), glm::radians(pitch), glm::radians(roll));
        Matrix4 m;
        expectNearGlm(m.setFromEulerAngles(yaw, pitch, roll), expected, 2e-5f, "degrees case " + std::to_string(i));
        expectNearGlm(m.setFromEulerAnglesRad(glm::radians(yaw), glm::radians(pitch), glm::radians(roll)), expected,
                      2e-5f, "radians case " + std::to_string(i));
    }
}

TEST(Matrix4Test, LookAtWorkedExamples) {
    Matrix4 m;
    // This overload takes a direction and an up vector. Looking along -z with y up is the resting
    // pose of a view, so the result is the identity.
    m.setToLookAt(Vector3(0, 0, -1), Vector3(0, 1, 0));
    expectRows4(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "looking down -z");
    // This overload takes position, target and up. The direction is again (0, 0, -1), so there is
    // no rotation, and the view moves the eye to the origin by adding (-1, -2, -3).
    m.setToLookAt(Vector3(1, 2, 3), Vector3(1, 2, 2), Vector3(0, 1, 0));
    expectRows4(m, {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1}, "from (1, 2, 3) toward (1, 2, 2)");
}

TEST(Matrix4Test, LookAtMatchesReference) {
    Matrix4Random random(7);
    for (int i = 0; i < 30; ++i) {
        const std::string label = " case " + std::to_string(i);
        const glm::vec3 eye = random.vec(-10.0f, 10.0f);
        // At least 1 away from the eye, so the viewing direction can always be normalised.
        const glm::vec3 target = eye + random.axis() * random.uniform(1.0f, 20.0f);
        const glm::vec3 up = random.axisAwayFrom(target - eye);
        Matrix4 m;
        m.setToLookAt(toVector(eye), toVector(target), toVector(up));
        expectNearGlm(m, glm::lookAt(eye, target, up), 1e-4f, "view matrix" + label);
        // The matrix still holds the translation of the full view, which the direction form must
        // clear: the reference looks from the origin and has none.
        m.setToLookAt(toVector(target - eye), toVector(up));
        expectNearGlm(m, glm::lookAt(glm::vec3(0.0f), target - eye, up), 1e-5f, "view rotation" + label);
    }
}

TEST(Matrix4Test, ParallelDirectionAndUpGiveZeroRows) {
    Matrix4 m;
    // The cross product of direction and up is zero, and normalising it must leave zeros rather
    // than NaN. Row 2 is the negated unit direction, (0, 2, 0) becoming (0, -1, 0); the result
    // can't be inverted.
    m.setToLookAt(Vector3(0, 2, 0), Vector3(0, 1, 0));
    expectRows4(m, {0, 0, 0, 0, 0, 0, 0, 0, -0.0f, -1, -0.0f, 0, 0, 0, 0, 1}, "direction along up");
}

TEST(Matrix4Test, WorldMatrix) {
    Matrix4 m;
    m.setToWorld(Vector3(1, 2, 3), Vector3(0, 0, -1), Vector3(0, 1, 0));
    expectRows4(m, {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}, "world matrix looking down -z");

    Matrix4Random random(8);
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 position = random.vec(-5.0f, 5.0f);
        // Length 3 on purpose, so setToWorld has to normalise the direction.
        const glm::vec3 forward = random.axis() * 3.0f;
        const glm::vec3 up = random.axisAwayFrom(forward);
        // Rows4 right, up and -forward: the look-at rotation, moved to the position.
        glm::mat4 expected = glm::lookAt(glm::vec3(0.0f), forward, up);
        // glm indexes columns first, so this replaces the last column with the position.
        expected[3] = glm::vec4(position, 1.0f);
        expectNearGlm(m.setToWorld(toVector(position), toVector(forward), toVector(up)), expected, 1e-5f,
                      "world case " + std::to_string(i));
    }
}

TEST(Matrix4Test, TranslateComposesOnTheRightIncludingRowThree) {
    Matrix4 m;
    expectRows4(m.translate(1, 0, 0), {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "translate on the identity");
    m.setToScaling(2, 2, 2).translate(Vector3(1, 0, 0));
    // The shift of 1 goes through the scale already in the matrix and becomes 2; adding it to the
    // translation directly, as trn does, would give 1.
    EXPECT_EQ(at(m, 0, 3), 2.0f);

    Matrix4 projection;
    projection.setToProjection(1, 100, 60, 1.5f);
    // Taken before the next call, which changes projection in place.
    const glm::mat4 expected = glm::translate(toGlm(projection), glm::vec3(1, 2, 3));
    projection.translate(1, 2, 3);
    // Row 3 of a perspective matrix is (0, 0, -1, 0), so M33 becomes -1 * 3 + 0 = -3. Updating
    // just the first three rows would leave it at 0.
    EXPECT_EQ(at(projection, 3, 3), -3.0f) << "the perspective row changes M33";
    expectNearGlm(projection, expected, 1e-6f, "translate on a projection");
}

TEST(Matrix4Test, RotateAndScaleComposeOnTheRight) {
    Matrix4Random random(9);
    for (int i = 0; i < 30; ++i) {
        const std::string label = " case " + std::to_string(i);
        // A well-scaled start matrix with a translation, so a product in the wrong order moves the
        // last column and is noticed.
        const Matrix4 start = random.transform();
        const glm::quat q = random.rotation();
        expectNearGlm(start.cpy().rotate(toQuaternion(q)), toGlm(start) * glm::mat4_cast(q), 1e-5f, "rotate(q)" + label);

        const glm::vec3 axis = random.axis();
        const float degrees = random.uniform(-180.0f, 180.0f);
        const glm::mat4 expected = glm::rotate(toGlm(start), glm::radians(degrees), axis);
        const float radians = degrees * 0.017453292f;
        expectNearGlm(start.cpy().rotate(toVector(axis), degrees), expected, 1e-4f, "rotate(Vector3)" + label);
        expectNearGlm(start.cpy().rotate(axis.x, axis.y, axis.z, degrees), expected, 1e-4f, "rotate(floats)" + label);
        expectNearGlm(start.cpy().rotateRad(toVector(axis), radians), expected, 1e-4f, "rotateRad(Vector3)" + label);
        expectNearGlm(start.cpy().rotateRad(axis.x, axis.y, axis.z, radians), expected, 1e-4f,
                      "rotateRad(floats)" + label);

        // Negative and very small factors are fine here, since nothing is inverted.
        const glm::vec3 s = random.vec(-3.0f, 3.0f);
        expectNearGlm(start.cpy().scale(s.x, s.y, s.z), glm::scale(toGlm(start), s), 1e-6f, "scale" + label);
    }
}

TEST(Matrix4Test, ZeroAngleRotateChangesNothingButVectorRotateAlwaysMultiplies) {
    // The -0 in M01 is the detector: a product would turn it into +0, so the bit comparison
    // reveals whether a zero angle really skips the multiplication.
    Matrix4 m = fromRows4({1, -0.0f, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1});
    const Matrix4 before = m;
    m.rotate(Vector3(0, 0, 1), 0.0f).rotateRad(Vector3(0, 1, 0), -0.0f).rotate(1, 0, 0, 0.0f).rotateRad(0, 0, 1, 0.0f);
    expectSameBits(m, before, "zero-angle rotations");

    // With from == to the quaternion is the identity, yet the product still runs: -0 + 0 becomes +0.
    m.rotate(Vector3(0, 1, 0), Vector3(0, 1, 0));
    expectRows4(m, {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}, "rotate(v, v)");
    // Needed as well as the row check, because EXPECT_EQ treats -0 and +0 as equal. It proves that
    // the multiplication did run.
    EXPECT_FALSE(std::signbit(at(m, 0, 1)));
}

TEST(Matrix4Test, ScaleKeepsTheTranslation) {
    Matrix4 m = fromRows4({1, 2, 3, 5, 4, 5, 6, 6, 7, 8, 9, 7, 1, 1, 1, 1});
    // Columns 0, 1 and 2 are multiplied by 2, 3 and 4, row 3 included: its 1, 1, 1 becomes 2, 3,
    // 4. Column 3 keeps 5, 6, 7, so the scale happens about the local origin.
    m.scale(2, 3, 4);
    expectRows4(m, {2, 6, 12, 5, 8, 15, 24, 6, 14, 24, 36, 7, 2, 3, 4, 1}, "scale(2, 3, 4)");
}

TEST(Matrix4Test, RotateTowardDirectionPointsLocalMinusZAlongIt) {
    Matrix4Random random(10);
    for (int i = 0; i < 20; ++i) {
        const std::string label = " case " + std::to_string(i);
        const Matrix4 start = random.transform();
        const glm::vec3 direction = random.axis() * random.uniform(0.5f, 5.0f);
        const glm::vec3 up = random.axisAwayFrom(direction);
        Matrix4 lookAt;
        lookAt.setToLookAt(toVector(direction), toVector(up));
        // A look-at rotation turns the direction onto -z. Its transpose is its inverse, so it
        // turns -z onto the direction, which is what the rotation toward it has to do.
        expectNearMatrix(start.cpy().rotateTowardDirection(toVector(direction), toVector(up)),
                         start.cpy().mul(lookAt.cpy().tra()), 1e-5f, "start x transposed look-at" + label);

        std::array<float, 3> minusZ = {0, 0, -1};
        // The temporary matrix lives until the end of this statement, so handing its storage to
        // rot is valid; a reference kept for later would dangle.
        Matrix4::rot(Matrix4().rotateTowardDirection(toVector(direction), toVector(up)).val, minusZ);
        const glm::vec3 unit = glm::normalize(direction);
        EXPECT_NEAR(minusZ[0], unit.x, 1e-5f) << label;
        EXPECT_NEAR(minusZ[1], unit.y, 1e-5f) << label;
        EXPECT_NEAR(minusZ[2], unit.z, 1e-5f) << label;

        // Toward a target: the direction is seen from the matrix's own translation.
        const glm::vec3 position = random.vec(-5.0f, 5.0f);
        Matrix4 placed;
        placed.setToTranslation(toVector(position));
        // Copied before placed is rotated below, so both ways start from the same translation.
        Matrix4 expected = placed;
        expected.rotateTowardDirection(toVector(direction), toVector(up));
        // The target is position + direction, and the method has to get the direction back by
        // subtracting its own translation. That round trip costs accuracy, hence the wider
        // tolerance.
        expectNearMatrix(placed.rotateTowardTarget(toVector(position + direction), toVector(up)), expected, 1e-4f,
                         "rotateTowardTarget" + label);
    }
}

// Inverse, determinants, decomposition and vector transforms.

TEST(Matrix4Test, InverseWorkedExamples) {
    Matrix4 diagonal;
    // Powers of two have exact reciprocals, so 2, 4 and 8 give 0.5, 0.25 and 0.125 without
    // rounding.
    diagonal.setToScaling(2, 4, 8).inv();
    expectRows4(diagonal, {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1}, "inverse of a diagonal");
    Matrix4 translation;
    translation.setToTranslation(1, 2, 3).inv();
    expectRows4(translation, {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1}, "inverse of a translation");
}

TEST(Matrix4Test, InverseMatchesReference) {
    Matrix4Random random(12);
    for (int i = 0; i < 50; ++i) {
        const std::string label = " case " + std::to_string(i);
        const Matrix4 m = random.transform();
        Matrix4 inverse = m;
        inverse.inv();
        expectNearGlm(inverse, glm::inverse(toGlm(m)), 1e-4f, "inverse" + label);
        // Checks the defining property as well, so the result doesn't rest on the glm inverse
        // alone.
        expectNearMatrix(inverse.cpy().mul(m), Matrix4(), 1e-5f, "inverse x m" + label);

        Matrix4 raw = m;
        // The static form inverts the array in place and reports success as a bool, where the
        // method throws on failure.
        EXPECT_TRUE(Matrix4::inv(raw.val));
        expectSameBits(raw, inverse, "static inverse" + label);
    }
}

TEST(Matrix4Test, SingularInverseFailsAndChangesNothing) {
    Matrix4 m = fromRows4({1, 2, 0, 4, 5, 6, 0, 8, 9, 10, 0, 12, 13, 14, 0, 16});
    const Matrix4 before = m;
    // Unlike Matrix3, which throws RarIvedeziZeredoruv here, this inverse must throw a plain
    // std::runtime_error. The handler for the unwanted type stands first so that a more general
    // handler can't take it before.
    try {
        m.inv();
        FAIL() << "a matrix with a zero column was inverted";
    } catch (const utils::RarIvedeziZeredoruv&) {
        FAIL() << "the failure is the plain runtime kind, not the engine's misuse failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "non-invertible matrix");
    }
    expectSameBits(m, before, "after a failed inv");
    // The static form signals the same failure with false and must leave the array alone too.
    EXPECT_FALSE(Matrix4::inv(m.val));
    expectSameBits(m, before, "after a failed static inv");

    Matrix4 zero;
    // A zero in M00 of the identity makes the determinant zero.
    zero.scl(0.0f, 1.0f, 1.0f);
    EXPECT_THROW(zero.inv(), std::runtime_error);
}

TEST(Matrix4Test, NaNDeterminantInvertsToNaN) {
    Matrix4 m;
    // One NaN is enough: the determinant becomes NaN, which isn't equal to zero, so no failure is
    // raised. Dividing by it then makes all sixteen elements NaN.
    m.val[Matrix4::M12] = kNaN;
    m.inv();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isnan(m.val[i])) << "index " << i;
}

TEST(Matrix4Test, Determinants) {
    EXPECT_EQ(Matrix4().det(), 1.0f);
    Matrix4 scaling;
    scaling.setToScaling(2, 3, 4);
    EXPECT_EQ(scaling.det(), 24.0f);
    EXPECT_EQ(scaling.det3x3(), 24.0f);

    // det3x3 ignores row 3 and column 3.
    Matrix4 perspective = scaling;
    // Spoils row 3 and column 3; the 3x3 block still gives 2 * 3 * 4 = 24, although the
    // determinant of the full matrix is now different.
    perspective.val[Matrix4::M30] = 7;
    perspective.val[Matrix4::M03] = 9;
    perspective.val[Matrix4::M33] = 0;
    EXPECT_EQ(perspective.det3x3(), 24.0f);

    Matrix4Random random(13);
    for (int i = 0; i < 50; ++i) {
        const Matrix4 m = random.matrix(-2.0f, 2.0f);
        const float expected = glm::determinant(toGlm(m));
        EXPECT_NEAR(m.det(), expected, 1e-4f) << "case " << i;
        // The static and the member form must agree exactly, so no tolerance is given here, unlike
        // the comparison with glm.
        EXPECT_EQ(Matrix4::det(m.val), m.det()) << "case " << i;
        EXPECT_NEAR(m.det3x3(), glm::determinant(glm::mat3(toGlm(m))), 1e-5f) << "case " << i;
    }
    const std::vector<float> shortArray(15, 1.0f);
    EXPECT_THROW(Matrix4::det(shortArray), utils::ArrayIndexOutOfBoundsException);
}

TEST(Matrix4Test, NormalMatrix) {
    Matrix4 m;
    m.setToRotation(Vector3(1, 2, 3), 30.0f);
    Matrix4 rotation = m;
    // The inverse transpose of a pure rotation is the rotation itself, so the result must match
    // the copy taken before the translation was added, with 4, 5, 6 gone.
    m.trn(4, 5, 6).toNormalMatrix();
    expectNearMatrix(m, rotation, 1e-6f, "rotation with translation");

    Matrix4Random random(14);
    for (int i = 0; i < 20; ++i) {
        Matrix4 t = random.transform();
        // Computed before t is converted in place. The cast to mat3 cuts out the upper left block,
        // so the translation plays no part.
        const glm::mat3 expected = glm::transpose(glm::inverse(glm::mat3(toGlm(t))));
        t.toNormalMatrix();
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(at(t, r, c), expected[c][r], 1e-4f) << "case " << i;
        }
        EXPECT_EQ(at(t, 0, 3), 0.0f);
        EXPECT_EQ(at(t, 1, 3), 0.0f);
        EXPECT_EQ(at(t, 2, 3), 0.0f);
    }
}

TEST(Matrix4Test, FailedNormalMatrixKeepsTheTranslation) {
    // Row 0 of the 3x3 block is zero, so the inversion step must fail. The translation 4, 5, 6 is
    // there to show that it hasn't been cleared before the failure.
    Matrix4 m = fromRows4({0, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6, 0, 0, 0, 1});
    const Matrix4 before = m;
    EXPECT_THROW(m.toNormalMatrix(), std::runtime_error);
    expectSameBits(m, before, "after a failed toNormalMatrix");
}

TEST(Matrix4Test, ScaleReadsRowLengths) {
    struct Case {
        const char* name;
        Rows4 rows;
        float x, y, z;
    };
    // Scale is the length of a row and so never negative: -2 reads as 2. The row (3, 4, 0) gives 5
    // where column 0 would give 3, and (5, 12) and (8, 6) give 13 and 10. An off-diagonal
    // 0.0000005 is too small to affect the result.
    const Case cases[] = {
        {"negative diagonal", {-2, 0, 0, 9, 0, 1, 0, 9, 0, 0, -3, 9, 0, 0, 0, 1}, 2, 1, 3},
        {"off-diagonal within tolerance", {-2, 0.0000005f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 2, 1, 1},
        {"rows, not columns", {3, 4, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 5, 1, 1},
        {"y and z rows", {1, 0, 0, 0, 0, 5, 12, 0, 0, 8, 6, 0, 0, 0, 0, 1}, 1, 13, 10},
    };
    for (const Case& c : cases) {
        const Matrix4 m = fromRows4(c.rows);
        EXPECT_EQ(m.getScaleX(), c.x) << c.name;
        EXPECT_EQ(m.getScaleY(), c.y) << c.name;
        EXPECT_EQ(m.getScaleZ(), c.z) << c.name;
        Vector3 scale;
        EXPECT_EQ(&m.getScale(scale), &scale);
        EXPECT_EQ(scale.x, c.x) << c.name;
        EXPECT_EQ(scale.y, c.y) << c.name;
        EXPECT_EQ(scale.z, c.z) << c.name;
    }
    const Matrix4 m = fromRows4({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1});
    // Sums of squares along the rows: 1 + 4 + 9 = 14, 16 + 25 + 36 = 77 and 49 + 64 + 81 = 194.
    EXPECT_EQ(m.getScaleXSquared(), 14.0f);
    EXPECT_EQ(m.getScaleYSquared(), 77.0f);
    EXPECT_EQ(m.getScaleZSquared(), 194.0f);
}

TEST(Matrix4Test, HasRotationOrScaling) {
    struct Case {
        const char* name;
        int index;
        float value;
        bool expected;
    };
    // Each case changes one element of the identity. Just the upper 3x3 block counts, with a small
    // tolerance around 1 and 0. NaN fails any closeness test, so it must be reported as a rotation
    // or scaling.
    const Case cases[] = {
        {"translation only", Matrix4::M03, 5.0f, false},
        {"M00 within tolerance", Matrix4::M00, 1.0000005f, false},
        {"M00 beyond tolerance", Matrix4::M00, 1.00001f, true},
        {"M22 scaled", Matrix4::M22, 2.0f, true},
        {"M12 beyond tolerance", Matrix4::M12, 0.00001f, true},
        {"M21 beyond tolerance", Matrix4::M21, -0.00001f, true},
        {"row 3 is not looked at", Matrix4::M31, 3.0f, false},
        {"NaN on the diagonal", Matrix4::M11, kNaN, true},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        m.val[c.index] = c.value;
        EXPECT_EQ(m.hasRotationOrScaling(), c.expected) << c.name;
    }
}

TEST(Matrix4Test, Lerp) {
    Matrix4Random random(15);
    const Matrix4 a = random.matrix(-5.0f, 5.0f);
    const Matrix4 b = random.matrix(-5.0f, 5.0f);
    // Both ends must be exact. A formula of the form a + (b - a) * alpha can miss b by a rounding
    // error at alpha 1, which a tolerance of 0 would show.
    expectNearMatrix(a.cpy().lerp(b, 0.0f), a, 0.0f, "alpha 0");
    expectNearMatrix(a.cpy().lerp(b, 1.0f), b, 0.0f, "alpha 1");
    const Matrix4 half = a.cpy().lerp(b, 0.5f);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(half.val[i], (a.val[i] + b.val[i]) * 0.5f) << "index " << i;
}

TEST(Matrix4Test, GetRotation) {
    Matrix4Random random(16);
    for (int i = 0; i < 20; ++i) {
        const glm::quat q = random.rotation();
        Matrix4 m;
        m.set(toVector(random.vec(-5.0f, 5.0f)), toQuaternion(q));
        Quaternion plain;
        EXPECT_EQ(&m.getRotation(plain), &plain);
        // plain was read before this, from an unscaled block. Now the rotation axes have length 2
        // and must be normalised, which the argument true asks for.
        m.scale(2, 2, 2);
        Quaternion normalised;
        EXPECT_EQ(&m.getRotation(normalised, true), &normalised);
        for (const Quaternion& found : {plain, normalised}) {
            // q and -q describe the same rotation, so the expected quaternion is flipped when the
            // signs of w differ.
            const float sign = found.w * q.w < 0 ? -1.0f : 1.0f;
            EXPECT_NEAR(found.x, sign * q.x, 1e-4f) << "case " << i;
            EXPECT_NEAR(found.y, sign * q.y, 1e-4f) << "case " << i;
            EXPECT_NEAR(found.z, sign * q.z, 1e-4f) << "case " << i;
            EXPECT_NEAR(found.w, sign * q.w, 1e-4f) << "case " << i;
        }
    }
    // Without normalised axes a scaled block gives a quaternion of other than unit length.
    Matrix4 scaled;
    scaled.setToScaling(2, 2, 2);
    Quaternion q;
    EXPECT_GT(std::abs(scaled.getRotation(q).len() - 1.0f), 0.1f);
    EXPECT_NEAR(scaled.getRotation(q, true).len(), 1.0f, 1e-6f);
}

// Builds translation x rotation x scale. The scale is uniform, so it commutes with the rotation
// and the three parts can be recovered without ambiguity, which lets the averages be predicted
// part by part.
Matrix4 transformOf(float scale, float degreesAboutZ, const Vector3& translation) {
    Matrix4 m;
    m.setToTranslation(translation).rotate(0, 0, 1, degreesAboutZ).scale(scale, scale, scale);
    return m;
}

TEST(Matrix4Test, AverageOfTwoTransforms) {
    const Matrix4 a = transformOf(2, 10, Vector3(0, 0, 0));
    const Matrix4 b = transformOf(4, 70, Vector3(10, 20, 30));
    // The parts are averaged one by one, not the elements: scale (2 + 4) / 2 = 3, angle (10 + 70)
    // / 2 = 40 and half the translation.
    expectNearMatrix(a.cpy().avg(b, 0.5f), transformOf(3, 40, Vector3(5, 10, 15)), 1e-5f, "halfway");
    expectNearMatrix(a.cpy().avg(b, 1.0f), a, 1e-5f, "weight 1 keeps the receiver");
    // The weight is the receiver's share: 2 * 0.25 + 4 * 0.75 = 3.5, 10 * 0.25 + 70 * 0.75 = 55
    // degrees, and 10 * 0.75 = 7.5 for x.
    expectNearMatrix(a.cpy().avg(b, 0.25f), transformOf(3.5f, 55, Vector3(7.5f, 15, 22.5f)), 1e-5f, "weight 0.25");
    Matrix4 self = b;
    // Receiver and argument are one object, so its parts must be read before any element is
    // overwritten.
    expectNearMatrix(self.avg(self, 0.3f), b, 1e-5f, "with itself");
}

TEST(Matrix4Test, AverageOfManyTransforms) {
    const std::vector<Matrix4> t = {transformOf(1, 0, Vector3(3, 0, 0)), transformOf(2, 30, Vector3(0, 6, 0)),
                                    transformOf(3, 60, Vector3(0, 0, 9))};
    Matrix4 mean;
    // The receiver's own value takes no part: the mean of the three scales is 2, of the angles 30
    // and of the translations (1, 2, 3).
    expectNearMatrix(mean.avg(t), transformOf(2, 30, Vector3(1, 2, 3)), 1e-5f, "equal weights");

    // The first three weights add up to 1 and the fourth has no matrix, so its 99 must be ignored.
    // Scale is 0.5 + 0.5 + 0.75 = 1.75 and the angle 7.5 + 15 = 22.5 degrees. mean still holds the
    // previous average, which must not leak in.
    const std::vector<float> weights = {0.5f, 0.25f, 0.25f, 99.0f};
    expectNearMatrix(mean.avg(t, weights), transformOf(1.75f, 22.5f, Vector3(1.5f, 1.5f, 2.25f)), 1e-5f,
                     "weights 0.5, 0.25, 0.25");
}

TEST(Matrix4Test, AverageRejectsMissingInputBeforeChangingAnything) {
    Matrix4 m = transformOf(2, 45, Vector3(1, 2, 3));
    const Matrix4 before = m;
    EXPECT_THROW(m.avg(std::span<const Matrix4>()), utils::ArrayIndexOutOfBoundsException);
    expectSameBits(m, before, "empty list");
    const std::vector<Matrix4> t = {Matrix4(), Matrix4(), Matrix4()};
    // Two weights for three matrices. The count has to be checked up front, because finding out at
    // the third matrix could leave m half changed.
    const std::vector<float> weights = {0.5f, 0.5f};
    EXPECT_THROW(m.avg(t, weights), utils::ArrayIndexOutOfBoundsException);
    expectSameBits(m, before, "too few weights");
}

TEST(Matrix4Test, SingleVectorTransforms) {
    Matrix4Random random(17);
    for (int i = 0; i < 30; ++i) {
        const std::string label = "case " + std::to_string(i);
        Matrix4 m = random.transform();
        // Values in row 3 move w away from 1, which separates the forms: prj divides by w, mulVec
        // leaves row 3 out and doesn't divide, and rot uses neither row 3 nor the translation.
        // With w = 1.2, an x of 6 stays 6 in mulVec and becomes 5 in prj.
        m.val[Matrix4::M30] = random.uniform(-0.2f, 0.2f);
        m.val[Matrix4::M31] = random.uniform(-0.2f, 0.2f);
        const glm::vec4 point(random.vec(-3.0f, 3.0f), 1.0f);
        const glm::vec4 full = toGlm(m) * point;
        const glm::vec3 direction = glm::mat3(toGlm(m)) * glm::vec3(point);
        const struct {
            const char* name;
            void (*transform)(std::span<const float>, std::span<float>);
            glm::vec3 expected;
        } forms[] = {{"mulVec", Matrix4::mulVec, glm::vec3(full)},
                     {"prj", Matrix4::prj, glm::vec3(full) / full.w},
                     {"rot", Matrix4::rot, direction}};
        for (const auto& form : forms) {
            // The fourth float is a marker behind the vector; the transforms may write just the
            // first three.
            std::array<float, 4> v = {point.x, point.y, point.z, 77.0f};
            form.transform(valuesOf(m), v);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(v[k], form.expected[k], 1e-4f * std::max(1.0f, std::abs(form.expected[k])))
                    << form.name << " " << label;
            }
            EXPECT_EQ(v[3], 77.0f) << form.name << " touches only three values";
        }
    }
}

TEST(Matrix4Test, SingleVectorTransformsRejectShortArrays) {
    std::array<float, 2> shortVec = {1, 2};
    std::array<float, 15> shortMat{};
    std::array<float, 3> vec = {1, 2, 3};
    const SingleForm forms[] = {Matrix4::mulVec, Matrix4::prj, Matrix4::rot};
    for (SingleForm form : forms) {
        // The temporary matrix outlives the call, so the span made from it is valid inside form.
        EXPECT_THROW(form(valuesOf(Matrix4()), shortVec), utils::ArrayIndexOutOfBoundsException);
        EXPECT_THROW(form(shortMat, vec), utils::ArrayIndexOutOfBoundsException);
        // The vector was long enough but the matrix wasn't, so the vector must still hold 1, 2, 3.
        EXPECT_EQ(vec, (std::array<float, 3>{1, 2, 3}));
    }
}

TEST(Matrix4Test, BatchFormsTransformEachPointInPlace) {
    Matrix4Random random(18);
    Matrix4 m = random.transform();
    // Makes w depend on z, so the batch form of prj has to divide each point by its own w.
    m.val[Matrix4::M32] = 0.1f;
    const struct {
        const char* name;
        BatchForm batch;
        SingleForm single;
    } forms[] = {{"mulVec", Matrix4::mulVec, Matrix4::mulVec},
                 {"prj", Matrix4::prj, Matrix4::prj},
                 {"rot", Matrix4::rot, Matrix4::rot}};
    // The layouts cover packed points, points with gaps, an empty batch and a backward walk:
    // offset 12 with stride -5 visits 12, 7 and 2, and each point still reads upward from its
    // start.
    const struct {
        int32_t offset, count, stride;
    } layouts[] = {{0, 4, 3}, {1, 3, 4}, {2, 2, 5}, {0, 0, 3}, {12, 3, -5}};
    for (const auto& form : forms) {
        for (const auto& layout : layouts) {
            std::vector<float> data(15);
            for (float& v : data) v = random.uniform(-4.0f, 4.0f);
            std::vector<float> expected = data;
            for (int32_t i = 0; i < layout.count; ++i) {
                // Builds the expectation one point at a time with the single form. Floats between
                // the points stay as they were, so the comparison of the whole arrays also catches
                // writes into the gaps.
                form.single(valuesOf(m), std::span<float>(expected).subspan(layout.offset + i * layout.stride, 3));
            }
            form.batch(valuesOf(m), data, layout.offset, layout.count, layout.stride);
            EXPECT_EQ(data, expected) << form.name << " offset " << layout.offset << ", count " << layout.count
                                      << ", stride " << layout.stride;
        }
    }
}

TEST(Matrix4Test, BatchFormsRejectPointsBeyondTheArrayBeforeWriting) {
    // Each layout leaves the 15 floats somewhere: six packed points need 18, the fourth point from
    // offset 4 covers 13 to 15, offset -1 begins too early, stride -3 from 2 reaches -1, and a
    // point at 13 needs index 15.
    const struct {
        int32_t offset, count, stride;
    } layouts[] = {{0, 6, 3}, {4, 4, 3}, {-1, 1, 3}, {2, 2, -3}, {13, 1, 3}};
    const BatchForm forms[] = {Matrix4::mulVec, Matrix4::prj, Matrix4::rot};
    for (BatchForm batch : forms) {
        for (const auto& layout : layouts) {
            std::vector<float> data(15, 1.0f);
            Matrix4 m;
            m.setToScaling(2, 2, 2);
            EXPECT_THROW(batch(valuesOf(m), data, layout.offset, layout.count, layout.stride),
                         utils::ArrayIndexOutOfBoundsException)
                << "offset " << layout.offset << ", count " << layout.count << ", stride " << layout.stride;
            // In the first layout five points do fit, so the whole range must be checked before
            // the loop starts; the scale of 2 would turn any processed 1 into 2.
            EXPECT_EQ(data, std::vector<float>(15, 1.0f)) << "nothing written";
        }
    }
}

TEST(Matrix4Test, BatchProjectionUnprojectsTheFrustumCorners) {
    Matrix4 projection;
    projection.setToProjection(2, 50, 70, 1.25f);
    Matrix4 inverse = projection;
    inverse.inv();
    std::array<float, 24> corners = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
                                     -1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1};
    // The inverse projection takes the corners of the cube from -1 to 1 back to view space, eight
    // packed points at once. This works because prj also divides by w, which the inverse makes
    // different from 1.
    Matrix4::prj(inverse.val, corners, 0, 8, 3);
    for (int i = 0; i < 8; ++i) {
        // The first four corners have depth -1 and belong to the near plane at distance 2; the
        // others belong to the far plane at 50. The view looks along -z, hence the signs.
        const float expectedZ = i < 4 ? -2.0f : -50.0f;
        EXPECT_NEAR(corners[3 * i + 2], expectedZ, 1e-3f * std::abs(expectedZ)) << "corner " << i;
        std::array<float, 3> back = {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]};
        Matrix4::prj(projection.val, back);
        // Each group of four goes round a square: corners 0 and 3 have x = -1, and corners 0 and 1
        // have y = -1. Projecting the view-space point must bring these signs back.
        EXPECT_NEAR(back[0], i % 4 == 0 || i % 4 == 3 ? -1.0f : 1.0f, 1e-4f) << "corner " << i;
        EXPECT_NEAR(back[1], i % 4 < 2 ? -1.0f : 1.0f, 1e-4f) << "corner " << i;
    }
}

}  // namespace
}  // namespace doz::math
