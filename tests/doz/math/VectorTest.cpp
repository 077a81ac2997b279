/*
 * Runs one set of typed tests over Vector2, Vector3 and Vector4, so that a rule the three share is
 * written down once. Small templates build a value of the type under test, either from two leading
 * components with the rest zero or from an array with one entry per component, and the tests then
 * use only operations that the three types have in common. Many tests are tables of cases with a
 * description that is printed on failure. Where a type departs from the others, as Vector3 does
 * when interpolating, the test picks the expected value by type.
 */
#include "doz/math/Vector.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <tuple>
#include <vector>

#include "doz/math/Interpolation.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "doz/math/Vector4.h"
#include "doz/utils/Exceptions.h"
#include "support/MathTestValues.h"

// The rules the three vector types share, checked once through the common operation set.
namespace doz::math {
namespace {

// A vector whose first two components are a and b and whose others are 0.
template <typename T> T vec(float a, float b);
// T appears only in the return type and cannot be deduced, so callers write vec<T>(a, b). A
// further vector type needs its own specialisation here, in filled and in Shape.
template <> Vector2 vec(float a, float b) { return {a, b}; }
template <> Vector3 vec(float a, float b) { return {a, b, 0}; }
template <> Vector4 vec(float a, float b) { return {a, b, 0, 0}; }

// Every component set to value.
template <typename T> T filled(float value);
template <> Vector2 filled(float v) { return {v, v}; }
template <> Vector3 filled(float v) { return {v, v, v}; }
template <> Vector4 filled(float v) { return {v, v, v, v}; }

// The number of components and the class name of each type.
template <typename T> struct Shape;
// The name is compared with the start of the message that a failed fromString carries, so it must
// match the class name used there.
template <> struct Shape<Vector2> { static constexpr size_t size = 2; static constexpr const char* name = "Vector2"; };
template <> struct Shape<Vector3> { static constexpr size_t size = 3; static constexpr const char* name = "Vector3"; };
template <> struct Shape<Vector4> { static constexpr size_t size = 4; static constexpr const char* name = "Vector4"; };

template <typename T>
using Components = std::array<float, Shape<T>::size>;

template <typename T>
T fromComponents(const Components<T>& c) {
    // Unpacks the array into separate constructor arguments, so one function serves the
    // constructors with two, three and four floats.
    return std::apply([](auto... v) { return T(v...); }, c);
}

// 1, 2, ... in every component.
template <typename T>
Components<T> counting() {
    Components<T> c{};
    // The values differ from each other, so a component that is skipped or read from the wrong
    // place shows up in a comparison.
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<float>(i + 1);
    return c;
}

template <typename T>
class VectorTest : public ::testing::Test {};

using VectorTypes = ::testing::Types<Vector2, Vector3, Vector4>;
// Must come before the first TYPED_TEST of the suite. Each test below is then instantiated once
// per listed type, with the type available as TypeParam.
TYPED_TEST_SUITE(VectorTest, VectorTypes);

// Generic code can be written against the operation set alone.
template <Vector T>
T halfwayThenUnit(T from, const T& to) {
    // from is a copy, so changing it in place leaves the caller's vector alone. The chain yields a
    // reference to that copy, and returning by value copies it out before it goes away.
    return from.lerp(to, 0.5f).nor();
}

TYPED_TEST(VectorTest, GenericCodeUsesTheCommonOperations) {
    using T = TypeParam;
    // Halfway between (2, 0) and (0, 2) is (1, 1), whose length is the square root of 2, so each
    // component becomes about 0.7071.
    const T result = halfwayThenUnit(vec<T>(2, 0), vec<T>(0, 2));
    EXPECT_TRUE(result.epsilonEquals(vec<T>(0.70710677f, 0.70710677f))) << result.toString();
}

TYPED_TEST(VectorTest, LengthRescalingAtZeroBoundaryAndNaN) {
    using T = TypeParam;
    struct Case {
        std::string what;
        T start;
        // Returns a reference so that the loop can check which object came back. The lambdas spell
        // out -> T& because a deduced return type would drop the reference and hand back a copy.
        std::function<T&(T&)> op;
        T expected;
    };
    // With min above max, clamp tests max first and stops there: length 10 is cut to 2 and not
    // raised to 3, while length 2 does not exceed max and so goes on to min. Comparisons with NaN
    // are false, which leaves limit and clamp without effect, but setLength multiplies by a NaN
    // factor, and 0 * NaN is NaN in the zero components too. For limit2(-1), 0 exceeds -1 and the
    // root of -1 / 0 is NaN.
    const std::vector<Case> cases = {
        {"nor of zero", vec<T>(0, 0), [](T& v) -> T& { return v.nor(); }, vec<T>(0, 0)},
        {"setLength(5) of zero", vec<T>(0, 0), [](T& v) -> T& { return v.setLength(5); }, vec<T>(0, 0)},
        {"setLength(5) already 5", vec<T>(3, 4), [](T& v) -> T& { return v.setLength(5); }, vec<T>(3, 4)},
        {"setLength(10) doubles", vec<T>(3, 4), [](T& v) -> T& { return v.setLength(10); }, vec<T>(6, 8)},
        {"limit(5) not strictly longer", vec<T>(3, 4), [](T& v) -> T& { return v.limit(5); }, vec<T>(3, 4)},
        {"limit(5) shortens", vec<T>(6, 8), [](T& v) -> T& { return v.limit(5); }, vec<T>(3, 4)},
        {"clamp of zero", vec<T>(0, 0), [](T& v) -> T& { return v.clamp(1, 2); }, vec<T>(0, 0)},
        {"clamp raises to min", vec<T>(0.5f, 0), [](T& v) -> T& { return v.clamp(1, 2); }, vec<T>(1, 0)},
        {"clamp inside range", vec<T>(1.5f, 0), [](T& v) -> T& { return v.clamp(1, 2); }, vec<T>(1.5f, 0)},
        {"clamp min>max, longer than max", vec<T>(10, 0), [](T& v) -> T& { return v.clamp(3, 2); }, vec<T>(2, 0)},
        {"clamp min>max, equal to max", vec<T>(2, 0), [](T& v) -> T& { return v.clamp(3, 2); }, vec<T>(3, 0)},
        {"clamp min>max, short", vec<T>(1, 0), [](T& v) -> T& { return v.clamp(3, 2); }, vec<T>(3, 0)},
        {"limit(NaN) unchanged", vec<T>(3, 4), [](T& v) -> T& { return v.limit(kNaN); }, vec<T>(3, 4)},
        {"clamp(NaN, NaN) unchanged", vec<T>(3, 4), [](T& v) -> T& { return v.clamp(kNaN, kNaN); }, vec<T>(3, 4)},
        {"setLength(NaN) gives NaN", vec<T>(3, 4), [](T& v) -> T& { return v.setLength(kNaN); }, filled<T>(kNaN)},
        {"limit2(-1) of zero gives NaN", vec<T>(0, 0), [](T& v) -> T& { return v.limit2(-1); }, filled<T>(kNaN)},
    };
    for (const Case& c : cases) {
        T v = c.start;
        T& returned = c.op(v);
        // Compares addresses, since an operation that returned an equal copy would pass the value
        // check but break chaining.
        EXPECT_EQ(&returned, &v) << c.what;
        EXPECT_TRUE(v.equals(c.expected))
            << c.what << ": got " << v.toString() << ", expected " << c.expected.toString();
    }
}

TYPED_TEST(VectorTest, DirectionTests) {
    using T = TypeParam;
    struct Case {
        std::string what;
        T self;
        T other;
        bool onLine, collinear, opposite, perpendicular, same, oppositeDirection;
    };
    // Collinear means on the line with a positive dot product, and opposite means on the line with
    // a negative one. A zero vector lies on the line but has dot product 0, so it is perpendicular
    // and neither of the other two. The last case has dot product -1, which is enough for an
    // opposite direction but not for being collinear.
    const std::vector<Case> cases = {
        {"zero other", vec<T>(1, 0), vec<T>(0, 0), true, false, false, true, false, false},
        {"same direction", vec<T>(1, 2), vec<T>(2, 4), true, true, false, false, true, false},
        {"opposite direction", vec<T>(1, 2), vec<T>(-2, -4), true, false, true, false, false, true},
        {"perpendicular", vec<T>(1, 2), vec<T>(-2, 1), false, false, false, true, false, false},
        {"obtuse, not on line", vec<T>(1, 0), vec<T>(-1, 1), false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.self.isOnLine(c.other), c.onLine) << c.what;
        EXPECT_EQ(c.self.isCollinear(c.other), c.collinear) << c.what;
        EXPECT_EQ(c.self.isCollinearOpposite(c.other), c.opposite) << c.what;
        EXPECT_EQ(c.self.isPerpendicular(c.other), c.perpendicular) << c.what;
        EXPECT_EQ(c.self.hasSameDirection(c.other), c.same) << c.what;
        EXPECT_EQ(c.self.hasOppositeDirection(c.other), c.oppositeDirection) << c.what;
    }
}

TYPED_TEST(VectorTest, ToleranceFormsTakeTheGivenEpsilon) {
    using T = TypeParam;
    const T self = vec<T>(1, 0);
    // The deviation of 0.01 lies between the default tolerance and the 0.02 passed explicitly, so
    // a form that ignored its argument would fail.
    const T nearlyAlong = vec<T>(1, 0.01f);
    EXPECT_FALSE(self.isOnLine(nearlyAlong));
    EXPECT_TRUE(self.isOnLine(nearlyAlong, 0.02f));
    EXPECT_FALSE(self.isCollinear(nearlyAlong));
    EXPECT_TRUE(self.isCollinear(nearlyAlong, 0.02f));
    EXPECT_TRUE(self.isCollinearOpposite(vec<T>(-1, -0.01f), 0.02f));

    // The dot product with self is 0.01, the value that the perpendicular test holds against the
    // tolerance.
    const T nearlyUp = vec<T>(0.01f, 1);
    EXPECT_FALSE(self.isPerpendicular(nearlyUp));
    EXPECT_TRUE(self.isPerpendicular(nearlyUp, 0.02f));
}

TYPED_TEST(VectorTest, UnitAndZeroMarginsAreStrict) {
    using T = TypeParam;
    // The margin applies to the squared length: 1.0001 squared is about 1.0002, already outside
    // the default margin.
    EXPECT_TRUE(vec<T>(0, -1).isUnit());
    EXPECT_FALSE(vec<T>(1.0001f, 0).isUnit());
    EXPECT_FALSE(vec<T>(2, 0).isUnit(3));  // |4 - 1| is not below 3
    EXPECT_TRUE(vec<T>(2, 0).isUnit(3.001f));

    EXPECT_TRUE(vec<T>(0, -0.0f).isZero());
    // Squaring 1e-30 underflows to 0 in a float, so the form without a margin has to look at the
    // components. The form with a margin compares the squared length, and the length 2 gives 4,
    // which is not below 4.
    EXPECT_FALSE(vec<T>(1e-30f, 0).isZero());
    EXPECT_TRUE(vec<T>(1e-30f, 0).isZero(0.000001f));
    EXPECT_FALSE(vec<T>(2, 0).isZero(4));
    EXPECT_TRUE(vec<T>(2, 0).isZero(4.001f));
}

TYPED_TEST(VectorTest, EpsilonEqualsFailsOnlyOnALargerDifference) {
    using T = TypeParam;
    struct Case {
        std::string what;
        T other;
        float epsilon;
        bool expected;
    };
    // The test rejects a component when its absolute difference is greater than epsilon. A
    // difference of exactly 0.5 is therefore accepted, and so is NaN, because NaN > 0.5 is false.
    const std::vector<Case> cases = {
        {"difference equal to epsilon", vec<T>(1.5f, 2), 0.5f, true},
        {"first component too far", vec<T>(1.75f, 2), 0.5f, false},
        {"second component too far", vec<T>(1, 2.75f), 0.5f, false},
        {"NaN difference passes", vec<T>(kNaN, 2), 0.5f, true},
        {"infinite difference fails", vec<T>(1, std::numeric_limits<float>::infinity()), 0.5f, false},
    };
    const T self = vec<T>(1, 2);
    for (const Case& c : cases) EXPECT_EQ(self.epsilonEquals(c.other, c.epsilon), c.expected) << c.what;

    // The default tolerance is 0.000001.
    EXPECT_TRUE(vec<T>(0, 0).epsilonEquals(vec<T>(0.000001f, 0)));
    EXPECT_FALSE(vec<T>(0, 0).epsilonEquals(vec<T>(0.0000011f, 0)));
}

TYPED_TEST(VectorTest, EpsilonEqualsOnComponentsComparesEachOne) {
    using T = TypeParam;
    const Components<T> own = counting<T>();
    const T self = fromComponents<T>(own);
    // Passes the components as separate arguments, followed by epsilon when there is one. Without
    // it the shorter overload is called, which is how the default tolerance gets tested.
    const auto near = [&](const Components<T>& other, std::optional<float> epsilon) {
        return std::apply([&](auto... c) { return epsilon ? self.epsilonEquals(c..., *epsilon) : self.epsilonEquals(c...); },
                          other);
    };
    struct Case {
        std::string what;
        float offset;
        std::optional<float> epsilon;
        bool expected;
    };
    // The sum with the offset is rounded to a float: 0.000001 added to any of 1 to 4 moves the
    // value by about 0.00000095, which is still inside the default tolerance.
    const std::vector<Case> cases = {
        {"difference equal to epsilon", 0.5f, 0.5f, true},
        {"difference beyond epsilon", 0.75f, 0.5f, false},
        {"within the default tolerance", 0.000001f, std::nullopt, true},
        {"beyond the default tolerance", 0.00001f, std::nullopt, false},
        {"NaN difference passes", kNaN, 0.5f, true},
    };
    // Only one component is changed at a time, so a comparison that leaves one out fails for that
    // component. A NaN offset turns the component itself into NaN.
    for (size_t component = 0; component < own.size(); ++component) {
        for (const Case& c : cases) {
            Components<T> other = own;
            other[component] += c.offset;
            EXPECT_EQ(near(other, c.epsilon), c.expected) << c.what << " in component " << component;
        }
    }
}

// "1,2,..." with `count` numbers between the separators.
std::string numberList(size_t count, const std::string& separator = ",") {
    std::string text;
    // The separator goes before each number except the first, so a count of 3 gives "1,2,3" with
    // nothing trailing.
    for (size_t i = 1; i <= count; ++i) text += (i > 1 ? separator : "") + std::to_string(i);
    return text;
}

TYPED_TEST(VectorTest, MalformedTextFailsAndLeavesTheVector) {
    using T = TypeParam;
    constexpr size_t n = Shape<T>::size;
    const std::string whole = "(" + numberList(n) + ")";
    // These vary the frame: the number of components, the parentheses, the separator, and extra
    // characters before or after. The entry made of n - 1 commas has the right number of
    // separators but nothing between them, as in "(,,)" for Vector3.
    std::vector<std::string> texts = {
        "",
        "(",
        "(" + numberList(n - 1) + ")",
        "(" + numberList(n + 1) + ")",
        numberList(n),
        "(" + numberList(n),
        numberList(n) + ")",
        "(" + std::string(n - 1, ',') + ")",
        "(" + numberList(n, ";") + ")",
        whole + "x",
        whole + "(",
        "," + whole,
    };
    // One bad component, first or last: none, a word, words for the special values (only
    // "NaN" and "Infinity" are read), hexadecimal, an exponent without digits, a doubled sign.
    for (const std::string bad : {"", "x", "inf", "nan", "0x1p3", "1e", "--1"}) {
        // The bad component replaces one number, so the count stays right and only its content can
        // cause the failure. For Vector3, "x" gives "(x,1,2)" and "(1,2,x)".
        texts.push_back("(" + bad + "," + numberList(n - 1) + ")");
        texts.push_back("(" + numberList(n - 1) + "," + bad + ")");
    }
    // Scaled to 5, 10, ... so that the start shares no leading values with the texts. If "(1,2,x)"
    // were stored while it is being read, the first component would change from 5 to 1 and the
    // check after the catch would see it.
    const T start = fromComponents<T>(counting<T>()).scl(5);
    for (const std::string& text : texts) {
        T v = start;
        try {
            v.fromString(text);
            ADD_FAILURE() << "no failure for '" << text << "'";
        } catch (const utils::RarIvedeziZeredoruv& e) {
            // The message holds the complete input and not just the component that failed.
            EXPECT_EQ(std::string(e.what()), std::string("Malformed ") + Shape<T>::name + ": " + text);
        }
        EXPECT_TRUE(v.equals(start)) << text;
    }
}

TYPED_TEST(VectorTest, OperationsChainOnTheReceiver) {
    using T = TypeParam;
    T v;
    T& result =
        v.set(vec<T>(1, 2)).add(vec<T>(3, 4)).sub(vec<T>(1, 1)).scl(2).scl(vec<T>(0.5f, 2)).mulAdd(vec<T>(1, 1), 3);
    EXPECT_EQ(&result, &v);
    EXPECT_TRUE(v.equals(vec<T>(6, 23))) << v.toString();  // ((1+3-1)*2*0.5 + 3, (2+4-1)*2*2 + 3)

    // With a vector as second argument the product is taken per component: 6 + 2 * 0.5 = 7 and 23
    // + 3 * -1 = 20.
    v.mulAdd(vec<T>(2, 3), vec<T>(0.5f, -1));
    EXPECT_TRUE(v.equals(vec<T>(7, 20))) << v.toString();

    // Taken before setZero, so a copy that shared storage with v would turn to zero along with it.
    const T copy = v.cpy();
    v.setZero();
    EXPECT_TRUE(v.equals(T{}));
    EXPECT_TRUE(copy.equals(vec<T>(7, 20))) << "cpy is independent of the original";
}

TYPED_TEST(VectorTest, LengthsDistancesAndDot) {
    using T = TypeParam;
    // b is twice a, so their difference is a again and the distance equals the length 5. The dot
    // product is 18 + 32 = 50.
    const T a = vec<T>(3, 4);
    const T b = vec<T>(6, 8);
    EXPECT_EQ(a.len(), 5.0f);
    EXPECT_EQ(a.len2(), 25.0f);
    EXPECT_EQ(a.dst(b), 5.0f);
    EXPECT_EQ(a.dst2(b), 25.0f);
    EXPECT_EQ(a.dot(b), 50.0f);
}

TYPED_TEST(VectorTest, LerpAtZeroIsTheReceiverExactly) {
    using T = TypeParam;
    T v = vec<T>(0.1f, -7.3f);
    // At progress 0 the target must add nothing, however large it is. The comparison is exact, so
    // even a rounding error in the last bit would fail.
    v.lerp(vec<T>(1e20f, 3), 0);
    EXPECT_TRUE(v.equals(vec<T>(0.1f, -7.3f))) << v.toString();
    // Halfway gives 0.1 + 2.4 * 0.5 = 1.3 and -7.3 + 10.3 * 0.5 = -2.15, checked with a tolerance
    // because these steps round.
    v.lerp(vec<T>(2.5f, 3), 0.5f);
    EXPECT_TRUE(v.epsilonEquals(vec<T>(1.3f, -2.15f))) << v.toString();
}

// Squares the progress in its one-argument form but passes it through in its three-argument
// form, so a result tells which form the vector used.
class TellingCurve : public Interpolation {
public:
    float apply(float a) const override { return a * a; }
    float apply(float, float, float a) const override { return a; }
};

TYPED_TEST(VectorTest, InterpolateEasesTheProgress) {
    using T = TypeParam;
    // The 3D type takes the curve's three-argument form (0 to 1), the others the one-argument form.
    const T expected = std::is_same_v<T, Vector3> ? vec<T>(2, 4) : vec<T>(1, 2);
    T v = vec<T>(0, 0);
    // At progress 0.5 the one-argument form returns 0.25, so (4, 8) contributes (1, 2). The
    // three-argument form returns 0.5 and contributes (2, 4).
    EXPECT_EQ(&v.interpolate(vec<T>(4, 8), 0.5f, TellingCurve()), &v);
    EXPECT_TRUE(v.equals(expected)) << v.toString();

    T eased = vec<T>(0, 0);
    // For this curve both forms give 0.5 squared, 0.25, when the range is 0 to 1, so the three
    // types agree.
    eased.interpolate(vec<T>(4, 8), 0.5f, Interpolation::pow2In());
    EXPECT_TRUE(eased.equals(vec<T>(1, 2))) << eased.toString();
}

}  // namespace
}  // namespace doz::math
