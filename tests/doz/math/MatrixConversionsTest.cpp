/*
 * Checks the conversions between matrix, affine and quaternion types by filling a source with
 * known values, converting it and comparing the target element by element. Exact comparison is
 * used where the expected values are small whole numbers, and a tolerance where rotations bring in
 * rounding. Comparing the address of a setter's result with its target pins down that the setter
 * returns the object itself, so calls can be chained.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>
#include <string>

#include "doz/math/Affine2.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"

namespace doz::math {
namespace {

// Fills a Matrix4 with 1..16 row by row, so every element is distinct.
Matrix4 numbered() {
    // Storage is column by column while the values count along rows: row 1, column 2 holds 7 and
    // sits at index 1 + 4 * 2 = 9. A conversion that mixes up rows and columns therefore yields
    // visibly wrong numbers.
    Matrix4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m.val[r + 4 * c] = static_cast<float>(4 * r + c + 1);
    }
    return m;
}

// Takes the expected values in reading order and transposes the index to match the column-wise
// storage. EXPECT_EQ doesn't stop the test, so one run reports every mismatching element.
void expectMatrix3Rows(const Matrix3& m, const float (&rows)[9], const std::string& what) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m.val[r + 3 * c], rows[3 * r + c]) << what << ": row " << r << ", column " << c;
        }
    }
}

TEST(MatrixConversionsTest, Matrix3FromAffine2) {
    Affine2 affine;
    affine.m00 = 1;
    affine.m01 = 2;
    affine.m02 = 5;
    affine.m10 = 3;
    affine.m11 = 4;
    affine.m12 = 6;
    Matrix3 m;
    // Dirties the third row first, so the check fails if set() leaves it untouched instead of
    // writing 0, 0, 1.
    m.val[Matrix3::M20] = 8;
    m.val[Matrix3::M21] = 9;
    m.val[Matrix3::M22] = 10;
    EXPECT_EQ(&m.set(affine), &m);
    expectMatrix3Rows(m, {1, 2, 5, 3, 4, 6, 0, 0, 1}, "translation (5, 6) and the third row (0, 0, 1)");
}

TEST(MatrixConversionsTest, Matrix3FromMatrix4TakesTheUpperLeftBlock) {
    Matrix3 m;
    EXPECT_EQ(&m.set(numbered()), &m);
    expectMatrix3Rows(m, {1, 2, 3, 5, 6, 7, 9, 10, 11}, "numbered matrix");

    Matrix4 translated;
    translated.setToTranslation(1, 2, 3).scale(2, 3, 4);
    m.set(translated);
    expectMatrix3Rows(m, {2, 0, 0, 0, 3, 0, 0, 0, 4}, "translation dropped");
}

TEST(MatrixConversionsTest, Affine2FromMatrix4TakesThePlaneTransform) {
    Affine2 affine;
    EXPECT_EQ(&affine.set(numbered()), &affine);
    EXPECT_EQ(affine.m00, 1.0f);
    EXPECT_EQ(affine.m01, 2.0f);
    // Column 2 (the value 3) is skipped: the translation comes from column 3.
    EXPECT_EQ(affine.m02, 4.0f);
    EXPECT_EQ(affine.m10, 5.0f);
    EXPECT_EQ(affine.m11, 6.0f);
    EXPECT_EQ(affine.m12, 8.0f);

    Matrix4 translation;
    translation.setToTranslation(7, 8, 9);
    affine.set(translation);
    EXPECT_EQ(affine.m00, 1.0f);
    EXPECT_EQ(affine.m01, 0.0f);
    EXPECT_EQ(affine.m02, 7.0f);
    EXPECT_EQ(affine.m10, 0.0f);
    EXPECT_EQ(affine.m11, 1.0f);
    EXPECT_EQ(affine.m12, 8.0f) << "the z translation is lost";
}

TEST(MatrixConversionsTest, QuaternionFromMatrix4) {
    Quaternion q(5, 6, 7, 8);
    EXPECT_EQ(&q.setFromMatrix(Matrix4()), &q);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);

    Matrix4 quarterTurn;
    quarterTurn.setToRotation(0, 0, 1, 90);
    q.setFromMatrix(quarterTurn);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    // A turn by 90 degrees has z = sin(45°) and w = cos(45°), both about 0.7071.
    EXPECT_NEAR(q.z, 0.70710677f, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710677f, 1e-6f);
}

TEST(MatrixConversionsTest, QuaternionFromMatrix4MatchesReference) {
    std::mt19937 engine(21);
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f), coordinate(-1.0f, 1.0f), scale(0.5f, 3.0f);
    for (int i = 0; i < 30; ++i) {
        glm::vec3 axis;
        // Draws again while the axis is very short, since normalising a near-zero vector is
        // ill-conditioned or divides by zero.
        do axis = glm::vec3(coordinate(engine), coordinate(engine), coordinate(engine));
        while (glm::length(axis) < 0.1f);
        const glm::quat expected = glm::angleAxis(angle(engine), glm::normalize(axis));
        const Quaternion rotation(expected.x, expected.y, expected.z, expected.w);
        Matrix4 m;
        m.set(rotation);
        Quaternion plain;
        plain.setFromMatrix(m);
        // Scaling before the rotation scales the rows, which normalised axes undo.
        Matrix4 scaled;
        scaled.setToScaling(scale(engine), scale(engine), scale(engine)).rotate(rotation);
        Quaternion normalised;
        EXPECT_EQ(&normalised.setFromMatrix(true, scaled), &normalised);
        for (const Quaternion& q : {plain, normalised}) {
            // q and -q describe the same rotation, so the expected value is flipped to the sign of
            // the result. Angles stay within 3 radians, which keeps expected.w at or above
            // cos(1.5), about 0.07, and the sign clear.
            const float sign = q.w * expected.w < 0 ? -1.0f : 1.0f;
            EXPECT_NEAR(q.x, sign * expected.x, 1e-5f) << "case " << i;
            EXPECT_NEAR(q.y, sign * expected.y, 1e-5f) << "case " << i;
            EXPECT_NEAR(q.z, sign * expected.z, 1e-5f) << "case " << i;
            EXPECT_NEAR(q.w, sign * expected.w, 1e-5f) << "case " << i;
        }
    }
}

TEST(MatrixConversionsTest, QuaternionFromScaledMatrix4IsNotNormalisedWithoutTheFlag) {
    Matrix4 m;
    m.setToScaling(2, 2, 2).rotate(0, 0, 1, 90);
    Quaternion plain;
    plain.setFromMatrix(false, m);
    // The matrix has trace 2, so the usual trace formula gives w = sqrt(3) / 2 = 0.866 and z = 4 /
    // (2 * sqrt(3)) = 1.155, a length of about 1.4434.
    EXPECT_NEAR(plain.len(), 1.4433757f, 1e-5f);
    Quaternion normalised;
    normalised.setFromMatrix(true, m);
    EXPECT_NEAR(normalised.len(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace doz::math
