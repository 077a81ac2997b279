/*
 * Checks quaternion arithmetic, conversions, interpolation and decomposition, using GLM as an
 * independent reference and hand-worked values for the edge cases. Converters at the top bridge
 * the two component orders, and comparison helpers offer three strengths: within a tolerance, the
 * same rotation with either sign, or identical bits. Randomised tests draw from a generator with a
 * fixed seed of their own, so no test depends on the draws of another. Tables cover inputs where a
 * branch or bound decides the result, such as zero, NaN, poles and the switch to linear blending.
 */
#include "doz/math/Quaternion.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "support/MathTestValues.h"

namespace doz::math {
namespace {

using utils::floatToRawIntBits;

// Sine and cosine of 45 degrees. Quaternions hold half angles, so this is the component pair of
// any quarter turn about a coordinate axis.
constexpr float kHalfSqrt2 = 0.70710678f;

// The GLM constructor takes w first, whereas Quaternion takes it last. All the arguments are
// floats, so a mix-up would compile and silently give another rotation.
glm::quat toGlm(const Quaternion& q) { return {q.w, q.x, q.y, q.z}; }
Quaternion fromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 fromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Compares component by component, so q and -q count as different. Tests using it therefore also
// pin down the sign that a method returns.
void expectNear(const Quaternion& actual, const Quaternion& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": " << actual.toString() << " vs " << expected.toString();
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what << ": " << actual.toString() << " vs " << expected.toString();
}

void expectNear(const Quaternion& actual, const glm::quat& expected, float tolerance, const std::string& what) {
    expectNear(actual, fromGlm(expected), tolerance, what);
}

// q and -q are the same rotation; matrix extraction may return either.
void expectSameRotation(const Quaternion& actual, const glm::quat& expected, float tolerance, const std::string& what) {
    // A negative dot product means the two lie in opposite hemispheres, so the reference is
    // negated before the componentwise comparison.
    const float sign = glm::dot(toGlm(actual), expected) < 0 ? -1.0f : 1.0f;
    expectNear(actual, fromGlm(expected * sign), tolerance, what);
}

void expectNear(const Vector3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << ": " << actual.toString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << ": " << actual.toString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << ": " << actual.toString();
}

// Relies on equals comparing raw bits: 0 and -0 differ, and a NaN matches a NaN with the same
// bits. Use it where a result has to be exact, not merely close.
void expectSameBits(const Quaternion& actual, const Quaternion& expected, const std::string& what) {
    EXPECT_TRUE(actual.equals(expected)) << what << ": " << actual.toString() << " vs " << expected.toString();
}

// Holds the engine as its single piece of state. Where two draws are arguments of one function
// call, as in rotation(), C++ leaves their order open, so a seed may yield different cases with
// another compiler. The tests therefore must not depend on particular values.
class QuaternionRandom {
public:
    explicit QuaternionRandom(uint32_t seed) : engine_(seed) {}
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
    glm::vec3 axis() {
        glm::vec3 v;
        // Vectors shorter than 0.1 are drawn again, since normalising one near zero would magnify
        // rounding error and a zero vector would give NaN.
        do v = {uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
        while (glm::length(v) < 0.1f);
        return glm::normalize(v);
    }
    // The upper bound of 6.2 stays just under a full turn of about 6.283. The result is of unit
    // length, as the rotation tests require.
    glm::quat rotation() { return glm::angleAxis(uniform(0.0f, 6.2f), axis()); }
    // Components are free, so the length is arbitrary. This suits algebraic identities such as
    // products, which hold for non-unit quaternions too.
    glm::quat any() { return {uniform(-2, 2), uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)}; }

private:
    std::mt19937 engine_;
};

// Construction, text, equality.

TEST(QuaternionTest, ConstructorsAndIdentity) {
    const Quaternion identity;
    expectSameBits(identity, Quaternion(0, 0, 0, 1), "new quaternion");
    EXPECT_EQ(identity.toString(), "[0.0|0.0|0.0|1.0]");
    expectSameBits(Quaternion(Quaternion(1, 2, 3, 4)), Quaternion(1, 2, 3, 4), "copy");
    expectNear(Quaternion(Vector3(0, 0, 1), 90), Quaternion(0, 0, kHalfSqrt2, kHalfSqrt2), 1e-6f, "axis and degrees");
    Quaternion q(1, 2, 3, 4);
    q.idt();
    expectSameBits(q, identity, "idt");
    EXPECT_EQ(Quaternion(0.5f, -0.0f, 1e-4f, kNaN).toString(), "[0.5|-0.0|1.0E-4|NaN]");
}

TEST(QuaternionTest, EqualityComparesRawBitsAndHashFollowsWxyz) {
    EXPECT_TRUE(Quaternion(0, 0, 0, 1).equals(Quaternion(0, 0, 0, 1)));
    EXPECT_FALSE(Quaternion(0, 0, 0, 1).equals(Quaternion(-0.0f, 0, 0, 1)));
    EXPECT_TRUE(Quaternion(kNaN, 0, 0, 1).equals(Quaternion(kNaN, 0, 0, 1)));
    // A NaN with a different payload. Comparing bits makes a NaN equal to itself, unlike ==, but
    // also tells two NaNs apart.
    const float otherNaN = utils::intBitsToFloat(0x7FC00001);
    EXPECT_FALSE(Quaternion(kNaN, 0, 0, 1).equals(Quaternion(otherNaN, 0, 0, 1)));
    EXPECT_FALSE(Quaternion(1, 2, 3, 4).equals(Quaternion(1, 2, 4, 3)));

    // h = 31 h + bits over w, x, y, z from h = 1, wrapping.
    EXPECT_EQ(Quaternion().hashCode(), -1869736063);
    // Only the sign bit of x changes, worth 2^31. It is later multiplied by 31 * 31 = 961, which
    // is odd, so modulo 2^32 the hash moves by exactly 2^31: -1869736063 + 2147483648 = 277747585.
    EXPECT_EQ(Quaternion(-0.0f, 0, 0, 1).hashCode(), 277747585);
    EXPECT_EQ(Quaternion(1, 2, 3, 4).hashCode(), 1330517889);
}

// Length and normalisation.

TEST(QuaternionTest, NorLeavesZeroAndNearUnitLengthsAlone) {
    struct Case {
        const char* name;
        Quaternion input;
        Quaternion expected;
    };
    const float nearOne = 1.0000004f;  // squared length within 0.000001 of 1
    // A zero length is left alone because dividing by it would give NaN. A length already close to
    // 1 is also skipped, so repeated calls do not make a unit quaternion drift. For the scaled
    // case the length is sqrt(9 + 16) = 5, giving 3 / 5 and 4 / 5.
    const std::vector<Case> cases = {
        {"zero", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"near unit, unchanged bit for bit", {0, 0, 0, nearOne}, {0, 0, 0, nearOne}},
        {"scaled", {0, 0, 3, 4}, {0, 0, 0.6f, 0.8f}},
        {"NaN takes the dividing path", {kNaN, 0, 0, 1}, {kNaN, kNaN, kNaN, kNaN}},
    };
    for (const Case& c : cases) {
        Quaternion q = c.input;
        q.nor();
        expectSameBits(q, c.expected, c.name);
    }
    EXPECT_FLOAT_EQ(Quaternion(1, 2, 2, 4).len(), 5.0f);
    EXPECT_EQ(Quaternion(1, 2, 2, 4).len2(), 25.0f);
    EXPECT_EQ(Quaternion::len(1, 2, 2, 4), 5.0f);
    EXPECT_EQ(Quaternion::len2(1, 2, 2, 4), 25.0f);
}

// Products, sums, dot.

TEST(QuaternionTest, ProductsMatchReference) {
    QuaternionRandom random(1);
    for (int i = 0; i < 50; ++i) {
        const glm::quat a = random.any();
        const glm::quat b = random.any();
        const std::string label = " case " + std::to_string(i);
        // Quaternion products do not commute: mul puts the argument on the right and mulLeft puts
        // it on the left. Random operands make a swapped order show up as a mismatch.
        expectNear(fromGlm(a).mul(fromGlm(b)), a * b, 1e-5f, "mul" + label);
        expectNear(fromGlm(a).mul(b.x, b.y, b.z, b.w), a * b, 1e-5f, "mul of floats" + label);
        expectNear(fromGlm(a).mulLeft(fromGlm(b)), b * a, 1e-5f, "mulLeft" + label);
        expectNear(fromGlm(a).mulLeft(b.x, b.y, b.z, b.w), b * a, 1e-5f, "mulLeft of floats" + label);
        EXPECT_NEAR(fromGlm(a).dot(fromGlm(b)), glm::dot(a, b), 1e-5f) << "dot" << label;
    }
}

TEST(QuaternionTest, ProductWithItselfSquares) {
    const Quaternion q(1, 2, 3, 4);
    Quaternion square = q;
    // Receiver and argument are the same object, so all four components have to be read before any
    // is written. For (1, 2, 3, 4) the square is (8, 16, 24, 2), with w = 16 - (1 + 4 + 9). Both
    // orders agree here because a quaternion commutes with itself.
    square.mul(square);
    expectSameBits(square, q.cpy().mul(q.cpy()), "q.mul(q)");
    expectNear(square, toGlm(q) * toGlm(q), 1e-5f, "reference square");
    Quaternion left = q;
    left.mulLeft(left);
    expectSameBits(left, square, "q.mulLeft(q)");
}

TEST(QuaternionTest, ComponentwiseOperations) {
    expectSameBits(Quaternion(1, 2, 3, 4).add(Quaternion(10, 20, 30, 40)), Quaternion(11, 22, 33, 44), "add");
    expectSameBits(Quaternion(1, 2, 3, 4).add(1, 1, 1, 1), Quaternion(2, 3, 4, 5), "add of floats");
    expectSameBits(Quaternion(1, 2, 3, 4).mul(2.0f), Quaternion(2, 4, 6, 8), "mul by scalar");
    expectSameBits(Quaternion(1, -2, 3, 4).conjugate(), Quaternion(-1, 2, -3, 4), "conjugate");
    // 1 * 5 + 2 * 6 + 3 * 7 + 4 * 8 = 70. These small whole numbers are exact in float, so no
    // tolerance is needed.
    EXPECT_EQ(Quaternion(1, 2, 3, 4).dot(5, 6, 7, 8), 70.0f);
    EXPECT_EQ(Quaternion::dot(1, 2, 3, 4, 5, 6, 7, 8), 70.0f);
}

// Axis and angle.

TEST(QuaternionTest, SetFromAxisWorkedExamples) {
    struct Case {
        const char* name;
        float ax, ay, az, degrees;
        Quaternion expected;
    };
    // An angle of -90 is taken as 270, whose half is 135 degrees, hence the negative w. A full
    // turn has to wrap to 0 before halving; half of 360 would otherwise give w = cos 180 = -1.
    const std::vector<Case> cases = {
        {"zero axis gives the identity", 0, 0, 0, 45, {0, 0, 0, 1}},
        {"axis is normalised", 0, 0, 2, 90, {0, 0, kHalfSqrt2, kHalfSqrt2}},
        {"negative angle is 2 pi minus its size", 0, 0, 1, -90, {0, 0, kHalfSqrt2, -kHalfSqrt2}},
        {"full turn", 1, 0, 0, 360, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The start values are nonzero and away from every expected result, so a component that a
        // method forgets to write is caught.
        Quaternion q(5, 5, 5, 5);
        expectNear(q.setFromAxis(c.ax, c.ay, c.az, c.degrees), c.expected, 1e-6f, c.name);
        Quaternion fromVector;
        expectSameBits(fromVector.setFromAxis(Vector3(c.ax, c.ay, c.az), c.degrees), q, c.name);
        expectSameBits(Quaternion().setFromAxisRad(Vector3(c.ax, c.ay, c.az), c.degrees * MathUtils::degreesToRadians),
                       q, c.name);
    }
    // The loop above allows 1e-6. A zero axis has to give the identity exactly, without passing
    // through a division by its length.
    expectSameBits(Quaternion().setFromAxis(0, 0, 0, 45), Quaternion(), "zero axis, exactly");
}

TEST(QuaternionTest, SetFromAxisMatchesReference) {
    QuaternionRandom random(2);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 axis = random.axis();
        const float angle = random.uniform(0.0f, 6.2f);
        const std::string label = "case " + std::to_string(i);
        Quaternion q;
        // The axis need not be unit length.
        q.setFromAxisRad(axis.x * 3, axis.y * 3, axis.z * 3, angle);
        expectNear(q, glm::angleAxis(angle, axis), 2e-6f, label);
        // A negative angle gives the other sign of the same rotation.
        q.setFromAxisRad(axis.x, axis.y, axis.z, -angle);
        // The angle becomes 2 pi - a, so the half angle is pi - a / 2: the sine stays the same and
        // the cosine changes sign. That is the negated GLM quaternion, and expectNear would reject
        // the other sign.
        expectNear(q, -glm::angleAxis(-angle, axis), 2e-6f, label + ", negative angle");
    }
}

TEST(QuaternionTest, AxisAngleReadBack) {
    QuaternionRandom random(3);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 axis = random.axis();
        // The range stays clear of 0, where the axis is lost because it is recovered by dividing
        // by the sine of the half angle. At 0.1 the largest w is cos 0.05, about 0.99875, so
        // rounding cannot push it above 1 and trigger normalisation.
        const float angle = random.uniform(0.1f, 3.0f);
        const std::string label = "case " + std::to_string(i);
        Quaternion q = fromGlm(glm::angleAxis(angle, axis));
        Vector3 outAxis;
        EXPECT_NEAR(q.getAxisAngleRad(outAxis), angle, 1e-5f) << label;
        expectNear(outAxis, axis, 1e-5f, label);
        EXPECT_NEAR(q.getAngleRad(), angle, 1e-5f) << label;
        EXPECT_NEAR(q.getAngle(), angle * MathUtils::radiansToDegrees, 1e-3f) << label;
        EXPECT_NEAR(q.getAxisAngle(outAxis), angle * MathUtils::radiansToDegrees, 1e-3f) << label;
    }
}

TEST(QuaternionTest, AxisAngleOfIdentityAndOfOverlongQuaternions) {
    Quaternion identity;
    // The nonzero start shows that the axis is really overwritten. The identity has no axis, so
    // the output is a zero vector and not a unit one; callers have to allow for that.
    Vector3 axis(9, 9, 9);
    EXPECT_EQ(identity.getAxisAngle(axis), 0.0f);
    EXPECT_TRUE(axis.equals(Vector3(0, 0, 0))) << axis.toString();

    // w > 1: getAxisAngle normalises the receiver, getAngle only reads.
    Quaternion longer(0, 0, 2, 2);
    // getAngle has to run first, because getAxisAngle changes the receiver. The length is sqrt(8),
    // so w / length is 0.7071 and twice its arc cosine is 90 degrees.
    const float angle = longer.getAngle();
    expectSameBits(longer, Quaternion(0, 0, 2, 2), "getAngle leaves the receiver");
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_NEAR(longer.getAxisAngle(axis), 90.0f, 1e-4f);
    expectNear(longer, Quaternion(0, 0, kHalfSqrt2, kHalfSqrt2), 1e-6f, "normalised by getAxisAngle");
    expectNear(axis, {0, 0, 1}, 1e-6f, "axis");
}

// Euler angles.

TEST(QuaternionTest, EulerAnglesComposeYawPitchRoll) {
    Quaternion yaw;
    yaw.setEulerAngles(90, 0, 0);
    Vector3 v(1, 0, 0);
    // transform changes the vector in place and returns a reference to that same vector, which
    // allows chaining.
    EXPECT_EQ(&yaw.transform(v), &v);
    expectNear(v, {0, 0, -1}, 1e-6f, "a yaw of 90 turns x about y");

    QuaternionRandom random(4);
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    for (int i = 0; i < 50; ++i) {
        // Yaw and roll stay inside plus or minus pi and pitch inside plus or minus pi / 2, so the
        // angles read back can equal the inputs without wrapping.
        const float yawRad = random.uniform(-3.0f, 3.0f);
        const float pitchRad = random.uniform(-1.5f, 1.5f);
        const float rollRad = random.uniform(-3.0f, 3.0f);
        // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
        // Changing the order gives a different rotation for the same three angles.
        const glm::quat expected = glm::angleAxis(yawRad, y) * glm::angleAxis(pitchRad, x) * glm::angleAxis(rollRad, z);
        const std::string label = "case " + std::to_string(i);
        Quaternion q;
        expectNear(q.setEulerAnglesRad(yawRad, pitchRad, rollRad), expected, 2e-6f, label);
        Quaternion degrees;
        degrees.setEulerAngles(yawRad * MathUtils::radiansToDegrees, pitchRad * MathUtils::radiansToDegrees,
                               rollRad * MathUtils::radiansToDegrees);
        expectNear(degrees, expected, 2e-6f, label + " in degrees");
        // Reading back uses the approximate arc tangent for yaw and roll.
        if (q.getGimbalPole() == 0) {
            // The round trip is checked only when no pole is reported. At a pole the getters
            // switch to another rule under which yaw is 0, so the original angles cannot be
            // expected back.
            EXPECT_NEAR(q.getYawRad(), yawRad, 1e-4f) << label;
            EXPECT_NEAR(q.getPitchRad(), pitchRad, 1e-4f) << label;
            EXPECT_NEAR(q.getRollRad(), rollRad, 1e-4f) << label;
            EXPECT_NEAR(q.getYaw(), yawRad * MathUtils::radiansToDegrees, 1e-2f) << label;
            EXPECT_NEAR(q.getPitch(), pitchRad * MathUtils::radiansToDegrees, 1e-2f) << label;
            EXPECT_NEAR(q.getRoll(), rollRad * MathUtils::radiansToDegrees, 1e-2f) << label;
        }
    }
}

TEST(QuaternionTest, GimbalPoleBoundsAreStrict) {
    struct Case {
        const char* name;
        Quaternion q;  // x * y + z * w is the tested value
        int32_t pole;
    };
    // This is the next float above 0.499, so the table tests both sides of the bound one
    // representable step apart. The zeros and ones in the cases keep the tested value exact.
    const float above = std::nextafter(0.499f, 1.0f);
    // Exactly 0.499 is not yet a pole, as the comparison is strict. NaN fails both comparisons and
    // reports 0. The rotation with four halves gives 0.25 + 0.25 = 0.5, which is past the bound.
    const std::vector<Case> cases = {
        {"exactly 0.499", {1, 0.499f, 0, 0}, 0},
        {"just above 0.499", {1, above, 0, 0}, 1},
        {"exactly -0.499", {0, 0, 1, -0.499f}, 0},
        {"just below -0.499", {0, 0, 1, -above}, -1},
        {"NaN", {kNaN, 1, 0, 0}, 0},
        {"north pole rotation", {0.5f, 0.5f, 0.5f, 0.5f}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.q.getGimbalPole(), c.pole) << c.name;
}

TEST(QuaternionTest, EulerAnglesAtThePoles) {
    struct Case {
        const char* name;
        Quaternion q;
        int32_t pole;
        float pitch, roll;  // radians
    };
    const float pi = 3.14159265f;
    // The expected roll equals the pole times twice atan2(y, w). North: 2 * atan2(0.5, 0.5) = pi /
    // 2. South: -2 * atan2(0.5, -0.5) = -2 * 3 pi / 4 = -3 pi / 2. The roll is not wrapped into
    // plus or minus pi.
    const std::vector<Case> cases = {
        {"north", {0.5f, 0.5f, 0.5f, 0.5f}, 1, pi / 2, pi / 2},
        {"south", {-0.5f, 0.5f, 0.5f, -0.5f}, -1, -pi / 2, -3 * pi / 2},
    };
    for (const Case& c : cases) {
        // The angles below follow the pole rule, so they mean nothing if the pole is misjudged;
        // the test stops here in that case.
        ASSERT_EQ(c.q.getGimbalPole(), c.pole) << c.name;
        EXPECT_EQ(c.q.getYawRad(), 0.0f) << c.name;
        EXPECT_EQ(c.q.getYaw(), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(c.q.getPitchRad(), c.pitch) << c.name;
        EXPECT_NEAR(c.q.getRollRad(), c.roll, 1e-5f) << c.name;
        EXPECT_NEAR(c.q.getRoll(), c.roll * 180 / pi, 1e-3f) << c.name;
    }
}

// Applying to vectors and to matrices.

TEST(QuaternionTest, TransformRotatesAndScalesByTheSquaredLength) {
    QuaternionRandom random(5);
    for (int i = 0; i < 50; ++i) {
        const glm::quat q = random.rotation();
        const glm::vec3 v(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5));
        const std::string label = "case " + std::to_string(i);
        Vector3 rotated = fromGlm(v);
        fromGlm(q).transform(rotated);
        expectNear(rotated, q * v, 2e-5f, label);
        Vector3 scaled = fromGlm(v);
        // The vector is multiplied by q on one side and its conjugate on the other, so the length
        // counts twice: length 2 scales by 4. The tolerance is wider because the values are four
        // times larger.
        fromGlm(q * 2.0f).transform(scaled);
        expectNear(scaled, (q * v) * 4.0f, 1e-4f, label + ", length 2");
    }
}

TEST(QuaternionTest, ToMatrixMatchesReferenceAndChecksLength) {
    QuaternionRandom random(6);
    for (int i = 0; i < 20; ++i) {
        const glm::quat q = random.rotation();
        std::array<float, 16> m{};
        fromGlm(q).toMatrix(m);
        const glm::mat4 expected = glm::mat4_cast(q);
        // Both arrays are column-major, so equal indices name the same element. Comparing all 16
        // also covers the zeros of the translation part and the final 1.
        for (int k = 0; k < 16; ++k) {
            EXPECT_NEAR(m[k], glm::value_ptr(expected)[k], 2e-6f) << "case " << i << ", index " << k;
        }
    }
    // One element too few. The length has to be checked before the first write, which the fill
    // value of 7 proves by surviving the exception.
    std::array<float, 15> shortArray{};
    shortArray.fill(7.0f);
    EXPECT_THROW(Quaternion().toMatrix(shortArray), utils::ArrayIndexOutOfBoundsException);
    for (const float v : shortArray) EXPECT_EQ(v, 7.0f);
}

TEST(QuaternionTest, IsIdentityWithDefaultAndGivenTolerance) {
    EXPECT_TRUE(Quaternion().isIdentity());
    // Each component is compared on its own, w against 1 and the others against 0. The default
    // tolerance accepts a deviation of 1e-6 and rejects 2e-6. NaN fails its comparison whatever
    // the tolerance.
    EXPECT_TRUE(Quaternion(1e-6f, -1e-6f, 0, 1.000001f).isIdentity());
    EXPECT_FALSE(Quaternion(2e-6f, 0, 0, 1).isIdentity());
    EXPECT_FALSE(Quaternion(0, 0, 0, 1.00001f).isIdentity());
    EXPECT_TRUE(Quaternion(0.01f, 0, 0, 1).isIdentity(0.02f));
    EXPECT_FALSE(Quaternion(0, 0, 0.03f, 1).isIdentity(0.02f));
    EXPECT_FALSE(Quaternion(0, 0, 0, 1.03f).isIdentity(0.02f));
    EXPECT_FALSE(Quaternion(kNaN, 0, 0, 1).isIdentity(1.0f));
}

// From matrices and vectors.

TEST(QuaternionTest, SetFromAxesTakesEachBranch) {
    struct Case {
        const char* name;
        std::array<float, 9> rows;
        Quaternion expected;
    };
    // With trace t >= 0, w is sqrt(t + 1) / 2. The second case is no rotation at all; it is there
    // for its trace 1 - 1 + 0 = 0, giving w = 0.5. The half turns have trace -1 and w = 0, so each
    // goes through the branch of its largest diagonal element, where dividing by w would fail.
    const std::vector<Case> cases = {
        {"identity: trace branch", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 1}},
        {"trace exactly 0 takes the trace branch", {1, 0, 0, 0, -1, 0, 0, 0, 0}, {0, 0, 0, 0.5f}},
        {"half turn about x", {1, 0, 0, 0, -1, 0, 0, 0, -1}, {1, 0, 0, 0}},
        {"half turn about y", {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0, 0}},
        {"half turn about z", {-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 1, 0}},
        {"quarter turn about z", {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, kHalfSqrt2, kHalfSqrt2}},
    };
    for (const Case& c : cases) {
        const auto& r = c.rows;
        Quaternion q;
        q.setFromAxes(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
        expectNear(q, c.expected, 1e-7f, c.name);
    }
}

TEST(QuaternionTest, SetFromAxesMatchesReferenceAndNormalisesRowsOnRequest) {
    QuaternionRandom random(7);
    for (int i = 0; i < 50; ++i) {
        const glm::quat expected = random.rotation();
        const glm::mat3 m = glm::mat3_cast(expected);  // m[c][r]
        const std::string label = "case " + std::to_string(i);
        Quaternion q;
        // GLM indexes by column and then row, while setFromAxes takes its nine values row by row.
        // The first index therefore runs fastest here; swapping the two would pass the transpose,
        // which is the inverse rotation.
        q.setFromAxes(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
        expectSameRotation(q, expected, 1e-5f, label);
        const float sx = 2, sy = 3, sz = 0.5f;
        Quaternion scaled;
        // Each row gets a scale of its own, so the test passes only if the rows are normalised
        // separately and not by one common factor.
        scaled.setFromAxes(true, m[0][0] * sx, m[1][0] * sx, m[2][0] * sx, m[0][1] * sy, m[1][1] * sy, m[2][1] * sy,
                           m[0][2] * sz, m[1][2] * sz, m[2][2] * sz);
        expectSameRotation(scaled, expected, 1e-5f, label + ", scaled rows");
    }
}

TEST(QuaternionTest, SetFromMatrix3ReadsRowByRow) {
    Matrix3 m;
    m.setToRotation(Vector3(0, 0, 1), 90);
    Quaternion q;
    expectNear(q.setFromMatrix(m), Quaternion(0, 0, kHalfSqrt2, kHalfSqrt2), 1e-7f, "quarter turn about z");
    for (float& v : m.val) v *= 2.0f;
    expectNear(q.setFromMatrix(true, m), Quaternion(0, 0, kHalfSqrt2, kHalfSqrt2), 1e-6f, "scaled, normalised");
    // The doubled matrix has trace 2, so w = sqrt(3) / 2 = 0.866, and z = 4 * 0.5 / sqrt(3) =
    // 1.155. The length is about 1.44, far from 1, so scaled matrices need the normalising form.
    q.setFromMatrix(false, m);
    EXPECT_GT(std::abs(q.len() - 1.0f), 0.1f) << "without normalisation a scaled matrix is not unit: " << q.toString();
}

TEST(QuaternionTest, SetFromCrossTurnsTheFirstVectorOntoTheSecond) {
    expectNear(Quaternion().setFromCross(Vector3(1, 0, 0), Vector3(0, 1, 0)),
               Quaternion(0, 0, kHalfSqrt2, kHalfSqrt2), 1e-6f, "x onto y");
    // The cross product of parallel vectors is zero and gives no axis, so the result is the
    // identity. The receiver starts with other values to show that it is fully replaced.
    expectSameBits(Quaternion(1, 2, 3, 4).setFromCross(Vector3(0, 1, 0), Vector3(0, 1, 0)), Quaternion(),
                   "parallel vectors");

    QuaternionRandom random(8);
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 a = random.axis();
        const glm::vec3 b = random.axis();
        const std::string label = "case " + std::to_string(i);
        Quaternion q;
        // Both vectors are of unit length, so their dot product is the cosine of the angle between
        // them. The axis comes from the cross product, first times second, which sets the
        // direction of the turn.
        q.setFromCross(fromGlm(a), fromGlm(b));
        Vector3 turned = fromGlm(a);
        q.transform(turned);
        expectNear(turned, b, 1e-5f, label);
        Quaternion floats;
        expectSameBits(floats.setFromCross(a.x, a.y, a.z, b.x, b.y, b.z), q, label + ", float form");
    }
}

// Interpolation.

TEST(QuaternionTest, SlerpMatchesReferenceAwayFromTheLinearZone) {
    QuaternionRandom random(9);
    int compared = 0;
    while (compared < 50) {
        const glm::quat a = random.rotation();
        const glm::quat b = random.rotation();
        // Above a dot product of about 0.9 slerp switches to linear weights and departs from the
        // reference, so close pairs are skipped with some margin. The counter advances after this
        // check, which means 50 pairs are really compared.
        if (std::abs(glm::dot(a, b)) > 0.85f) continue;
        const float alpha = random.uniform(0, 1);
        const std::string label = "case " + std::to_string(compared++);
        expectNear(fromGlm(a).slerp(fromGlm(b), alpha), glm::slerp(a, b, alpha), 1e-5f, label);
    }
}

TEST(QuaternionTest, SlerpTowardTheNegationLeavesTheQuaternion) {
    const Quaternion q = fromGlm(glm::angleAxis(1.0f, glm::normalize(glm::vec3(1, 2, 3))));
    Quaternion negated = q;
    negated.mul(-1.0f);
    for (const float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // The dot product is -1, so the weight of the end changes sign to take the short way. For
        // alpha 0.25 that is 0.75 q - 0.25 (-q) = q: the result stays at q and does not pass
        // through zero.
        expectNear(q.cpy().slerp(negated, alpha), q, 1e-7f, "alpha " + std::to_string(alpha));
    }
}

TEST(QuaternionTest, SlerpSwitchesToLinearWeightsAtTheDoubleTenth) {
    struct Case {
        const char* name;
        float dot;
        bool spherical;
    };
    const std::vector<Case> cases = {
        {"the float 0.9: 1 - |d| is 0.100000024", 0.9f, true},
        {"one float step above 0.9", std::nextafter(0.9f, 1.0f), false},
    };
    for (const Case& c : cases) {
        const Quaternion start;
        // The start is the identity, so the dot product is simply w of the end. The x component
        // fills the length up to 1.
        const Quaternion end(std::sqrt(1.0f - c.dot * c.dot), 0, 0, c.dot);  // start . end is exactly c.dot
        const Quaternion blend = start.cpy().slerp(end, 0.5f);
        // Halfway between unit quaternions, a linear blend has length sqrt((1 + dot) / 2), about
        // 0.975 here. That is well short of 1, so the length check below clearly tells the two
        // kinds of weights apart.
        const Quaternion linear(end.x * 0.5f, 0, 0, 0.5f + end.w * 0.5f);
        if (c.spherical) {
            EXPECT_NEAR(blend.len(), 1.0f, 1e-6f) << c.name << ": " << blend.toString();
        } else {
            expectSameBits(blend, linear, c.name);
        }
    }
}

TEST(QuaternionTest, ExpRaisesToAPower) {
    QuaternionRandom random(10);
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 axis = random.axis();
        const float angle = random.uniform(0.2f, 3.0f);
        const float alpha = random.uniform(0.1f, 1.5f);
        const std::string label = "case " + std::to_string(i);
        Quaternion q = fromGlm(glm::angleAxis(angle, axis));
        expectNear(q.exp(alpha), glm::angleAxis(angle * alpha, axis), 2e-5f, label);
        // exp normalises first, so a length of 3 must not affect the result; the power applies to
        // the rotation and not to the size.
        Quaternion longer = fromGlm(glm::angleAxis(angle, axis) * 3.0f);
        expectNear(longer.exp(alpha), glm::angleAxis(angle * alpha, axis), 2e-5f, label + ", length 3");
    }
    // The angle is so small that dividing by its sine would be unreliable. The vector part is
    // multiplied by alpha instead: 2 * 1e-5 = 2e-5.
    Quaternion tiny(0, 0, 1e-5f, 1);
    expectNear(tiny.exp(2.0f), Quaternion(0, 0, 2e-5f, 1), 1e-7f, "near identity uses the linear coefficient");
}

TEST(QuaternionTest, SlerpOfArraysBlendsTheRotations) {
    const glm::vec3 axis = glm::normalize(glm::vec3(1, -2, 0.5f));
    // All three turn about one axis, so their products commute and the blend is the weighted mean
    // of the angles: (0.4 + 1.0 + 1.6) / 3 = 1.0, and with the weights below 0.5 * 0.4 + 0.5 * 1.6
    // = 1.0.
    const std::vector<Quaternion> qs = {fromGlm(glm::angleAxis(0.4f, axis)), fromGlm(glm::angleAxis(1.0f, axis)),
                                        fromGlm(glm::angleAxis(1.6f, axis))};
    Quaternion mean;
    expectNear(mean.slerp(qs), glm::angleAxis(1.0f, axis), 2e-6f, "equal weights about one axis");
    const std::vector<float> weights = {0.5f, 0.0f, 0.5f};
    Quaternion weighted;
    expectNear(weighted.slerp(qs, weights), glm::angleAxis(1.0f, axis), 2e-6f, "given weights");
    const std::vector<float> onlyFirst = {1.0f, 0.0f, 0.0f};
    // The receiver still holds the previous blend, which must not leak into the new result.
    // Weights of 0 contribute the identity.
    expectNear(weighted.slerp(qs, onlyFirst), qs[0], 2e-6f, "all weight on the first");
}

TEST(QuaternionTest, SlerpOfArraysChecksLengthsBeforeChanging) {
    const Quaternion before(1, 2, 3, 4);
    const std::vector<Quaternion> two = {Quaternion(), Quaternion(0, 0, 1, 0)};
    const std::vector<float> oneWeight = {0.5f};
    struct Case {
        const char* name;
        // Spans do not own their data, so the vectors above have to outlive the table. The flag
        // chooses the overload, because an empty span of weights could not be told from none.
        std::span<const Quaternion> qs;
        std::span<const float> weights;
        bool weighted;
    };
    const std::vector<Case> cases = {
        {"empty array", {}, {}, false},
        {"empty array with weights", {}, oneWeight, true},
        {"fewer weights than quaternions", two, oneWeight, true},
    };
    for (const Case& c : cases) {
        Quaternion q = before;
        if (c.weighted) {
            EXPECT_THROW(q.slerp(c.qs, c.weights), utils::ArrayIndexOutOfBoundsException) << c.name;
        } else {
            EXPECT_THROW(q.slerp(c.qs), utils::ArrayIndexOutOfBoundsException) << c.name;
        }
        // A throw has to leave the receiver as it was. With two quaternions and one weight, the
        // first could be blended before the missing weight is noticed, so the lengths are checked
        // up front.
        expectSameBits(q, before, c.name);
    }
}

// Decomposition about an axis.

TEST(QuaternionTest, SwingTwistRecomposesAndTwistsAboutTheAxis) {
    QuaternionRandom random(11);
    for (int i = 0; i < 50; ++i) {
        const glm::quat q = random.rotation();
        const glm::vec3 axis = random.axis();
        const std::string label = "case " + std::to_string(i);
        const Quaternion receiver = fromGlm(q);
        Quaternion swing, twist;
        receiver.getSwingTwist(fromGlm(axis), swing, twist);
        expectSameBits(receiver, fromGlm(q), label + ", receiver unchanged");
        // The product means that the twist acts first and the swing second. The comparison is sign
        // sensitive, so flipping the twist has to be matched by the swing.
        expectNear(swing.cpy().mul(twist), q, 1e-5f, label + ", swing x twist");
        const glm::vec3 twistVector(twist.x, twist.y, twist.z);
        // A zero cross product means that the twist vector is parallel to the axis; the dot
        // product below shows that the swing vector is perpendicular to it. Together they make the
        // split what it claims to be.
        EXPECT_NEAR(glm::length(glm::cross(twistVector, axis)), 0.0f, 1e-5f) << label << ": twist off the axis";
        EXPECT_NEAR(glm::dot(glm::vec3(swing.x, swing.y, swing.z), axis), 0.0f, 1e-5f) << label << ": swing";
        // The twist vector points along the axis and its w carries the sign instead. Angles around
        // the axis thus run from 0 up to a full turn and do not become negative.
        EXPECT_GE(glm::dot(twistVector, axis), 0.0f) << label << ": twist turns the other way about the axis";

        const float around = receiver.getAngleAroundRad(fromGlm(axis));
        EXPECT_NEAR(around, twist.getAngleRad(), 1e-4f) << label;
        EXPECT_NEAR(receiver.getAngleAround(axis.x, axis.y, axis.z), around * MathUtils::radiansToDegrees, 1e-2f)
            << label;
    }
}

TEST(QuaternionTest, SwingTwistOutputsMayBeTheReceiver) {
    const Quaternion q = fromGlm(glm::angleAxis(1.2f, glm::normalize(glm::vec3(1, 1, 0))));
    Quaternion swing, twist;
    q.getSwingTwist(0, 0, 1, swing, twist);
    Quaternion asTwist = q;
    Quaternion otherSwing;
    // The method writes through a reference to its own receiver. Whatever the swing needs from the
    // original has to be used before the twist overwrites it, or the bits would differ from the
    // run with separate outputs.
    asTwist.getSwingTwist(0, 0, 1, otherSwing, asTwist);
    expectSameBits(asTwist, twist, "twist into the receiver");
    expectSameBits(otherSwing, swing, "swing beside it");
}

TEST(QuaternionTest, AngleAroundAnAxis) {
    struct Case {
        const char* name;
        Quaternion q;
        float ax, ay, az;
        float degrees;
    };
    const glm::quat sixtyAboutZ = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
    // Seen along the opposite axis, 60 degrees is -60, reported as 360 - 60 = 300. About a
    // perpendicular axis there is no twist, so the angle is 0. The zero quaternion has no length
    // to normalise by and must give 0 instead of NaN.
    const std::vector<Case> cases = {
        {"about the same axis", fromGlm(sixtyAboutZ), 0, 0, 1, 60},
        {"about the opposite axis", fromGlm(sixtyAboutZ), 0, 0, -1, 300},
        {"about a perpendicular axis", fromGlm(sixtyAboutZ), 1, 0, 0, 0},
        {"zero quaternion", {0, 0, 0, 0}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.q.getAngleAround(c.ax, c.ay, c.az), c.degrees, 1e-3f) << c.name;
        EXPECT_NEAR(c.q.getAngleAround(Vector3(c.ax, c.ay, c.az)), c.degrees, 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace doz::math
