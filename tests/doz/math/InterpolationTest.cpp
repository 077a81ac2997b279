/*
 * Pins down the easing curves: their end points, exact sample values, closed formulas, stored
 * parameters and error cases. One list of named references to the shared curves feeds the checks
 * that apply to the whole set, while curves with special parameters are constructed in the tests
 * that need them. The last tests cover the form of apply that maps a curve onto a range, and a
 * curve defined by the caller.
 */
#include "doz/math/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::math {
namespace {

// Holds a reference, not a copy, so the dynamic type survives and two names can be compared by
// address. The curve has to outlive the entry.
struct Named {
    const char* name;
    const Interpolation& curve;
};

// Lists each name, aliases included. A new shared curve belongs here, and then the counts 44 and
// 41 in the tests change with it.
std::vector<Named> sharedCurves() {
    using I = Interpolation;
    return {
        {"linear", I::linear()}, {"smooth", I::smooth()}, {"smooth2", I::smooth2()}, {"smoother", I::smoother()},
        {"fade", I::fade()}, {"pow2", I::pow2()}, {"pow2In", I::pow2In()}, {"slowFast", I::slowFast()},
        {"pow2Out", I::pow2Out()}, {"fastSlow", I::fastSlow()}, {"pow2InInverse", I::pow2InInverse()},
        {"pow2OutInverse", I::pow2OutInverse()}, {"pow3", I::pow3()}, {"pow3In", I::pow3In()},
        {"pow3Out", I::pow3Out()}, {"pow3InInverse", I::pow3InInverse()}, {"pow3OutInverse", I::pow3OutInverse()},
        {"pow4", I::pow4()}, {"pow4In", I::pow4In()}, {"pow4Out", I::pow4Out()}, {"pow5", I::pow5()},
        {"pow5In", I::pow5In()}, {"pow5Out", I::pow5Out()}, {"sine", I::sine()}, {"sineIn", I::sineIn()},
        {"sineOut", I::sineOut()}, {"exp10", I::exp10()}, {"exp10In", I::exp10In()}, {"exp10Out", I::exp10Out()},
        {"exp5", I::exp5()}, {"exp5In", I::exp5In()}, {"exp5Out", I::exp5Out()}, {"circle", I::circle()},
        {"circleIn", I::circleIn()}, {"circleOut", I::circleOut()}, {"elastic", I::elastic()},
        {"elasticIn", I::elasticIn()}, {"elasticOut", I::elasticOut()}, {"swing", I::swing()},
        {"swingIn", I::swingIn()}, {"swingOut", I::swingOut()}, {"bounce", I::bounce()},
        {"bounceIn", I::bounceIn()}, {"bounceOut", I::bounceOut()},
    };
}

TEST(InterpolationTest, EverySharedCurveRunsFromZeroToOne) {
    const auto curves = sharedCurves();
    ASSERT_EQ(curves.size(), 44u);
    for (const Named& c : curves) {
        // The tolerance allows for rounding in curves that reach their end points through powers
        // or roots.
        EXPECT_NEAR(c.curve.apply(0), 0, 0.000001) << c.name;
        EXPECT_NEAR(c.curve.apply(1), 1, 0.000001) << c.name;
    }
}

TEST(InterpolationTest, SharedCurvesAreSingleObjectsAndAliasesShareThem) {
    EXPECT_EQ(&Interpolation::fade(), &Interpolation::smoother());
    EXPECT_EQ(&Interpolation::slowFast(), &Interpolation::pow2In());
    EXPECT_EQ(&Interpolation::fastSlow(), &Interpolation::pow2Out());
    // Two calls must yield one object: the accessor may not build a new curve each time.
    EXPECT_EQ(&Interpolation::linear(), &Interpolation::linear());
    const auto curves = sharedCurves();
    int distinct = 0;
    for (size_t i = 0; i < curves.size(); i++) {
        bool seen = false;
        // Counts an entry only if no earlier one has the same address. fade, slowFast and fastSlow
        // are repeats, so 44 - 3 = 41 remain.
        for (size_t j = 0; j < i; j++) seen = seen || &curves[i].curve == &curves[j].curve;
        if (!seen) distinct++;
    }
    EXPECT_EQ(distinct, 41) << "three names are aliases";
}

TEST(InterpolationTest, KnownValues) {
    using I = Interpolation;
    struct Case { const char* call; float actual; float expected; };
    // In the second half an in-out power curve is 1 - (2(1 - a))^n / 2: at 0.75 this gives 1 -
    // 0.25 / 2 = 0.875 for n = 2 and 1 - 0.125 / 2 = 0.9375 for n = 3. Even and odd powers are
    // both listed because the sign of a negative base raised to n differs between them.
    const Case cases[] = {
        {"pow2(0.75), even power", I::pow2().apply(0.75f), 0.875f},
        {"pow2(0.25)", I::pow2().apply(0.25f), 0.125f},
        {"pow3(0.75), odd power", I::pow3().apply(0.75f), 0.9375f},
        {"pow4(0.75)", I::pow4().apply(0.75f), 0.96875f},
        {"pow5(0.25)", I::pow5().apply(0.25f), 0.015625f},
        {"pow3In(0.5)", I::pow3In().apply(0.5f), 0.125f},
        {"pow2Out(0.5)", I::pow2Out().apply(0.5f), 0.75f},
        {"pow3Out(0.5)", I::pow3Out().apply(0.5f), 0.875f},
        {"pow2InInverse(0.0000005), under the cut-off", I::pow2InInverse().apply(0.0000005f), 0},
        {"pow2InInverse(0.25)", I::pow2InInverse().apply(0.25f), 0.5f},
        {"pow2OutInverse(1.5), over the cut-off", I::pow2OutInverse().apply(1.5f), 1},
        {"pow2OutInverse(0.75)", I::pow2OutInverse().apply(0.75f), 0.5f},
        {"pow3InInverse(0.125)", I::pow3InInverse().apply(0.125f), 0.5f},
        {"pow3InInverse(-8)", I::pow3InInverse().apply(-8), -2},
        {"pow3OutInverse(0.875)", I::pow3OutInverse().apply(0.875f), 0.5f},
        {"smooth(0.25)", I::smooth().apply(0.25f), 0.15625f},
        {"smooth2(0.5)", I::smooth2().apply(0.5f), 0.5f},
        {"smoother(0.25)", I::smoother().apply(0.25f), 0.103515625f},
        {"sine(0.5)", I::sine().apply(0.5f), 0.5f},
        {"sineOut(1)", I::sineOut().apply(1), 1},
        {"circleIn(0.6)", I::circleIn().apply(0.6f), 0.2f},
        {"circleOut(0.4)", I::circleOut().apply(0.4f), 0.8f},
        {"swingIn(0.5)", I::swingIn().apply(0.5f), -0.125f},
        {"swingOut(0.5)", I::swingOut().apply(0.5f), 1.125f},
        {"swing(0.25), scale stored doubled", I::swing().apply(0.25f), -0.125f},
        {"swing(0.75)", I::swing().apply(0.75f), 1.125f},
        {"exp10(0.5)", I::exp10().apply(0.5f), 0.5f},
        {"exp10In(1)", I::exp10In().apply(1), 1},
        {"exp10Out(0)", I::exp10Out().apply(0), 0},
        {"elastic(0.5)", I::elastic().apply(0.5f), 0},
        {"elastic(0.51), the step at the midpoint", I::elastic().apply(0.51f), 1.1854249f},
        {"elasticIn(0.98), still oscillating", I::elasticIn().apply(0.98f), -0.32061383f},
        {"elasticIn(0.99), cut off", I::elasticIn().apply(0.99f), 1},
        {"elasticIn(3)", I::elasticIn().apply(3), 1},
        {"bounceOut(0.34), top of the first arc", I::bounceOut().apply(0.34f), 1},
        {"bounceOut(0.5)", I::bounceOut().apply(0.5f), 0.7408997f},
        {"bounceOut(0.99)", I::bounceOut().apply(0.99f), 0.97653335f},
        {"bounce(0.5)", I::bounce().apply(0.5f), 0.5f},
        {"bounceIn(0.5)", I::bounceIn().apply(0.5f), 1 - 0.7408997f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.call;
}

TEST(InterpolationTest, CurvesFollowTheirClosedForms) {
    using I = Interpolation;
    const double pi = 3.14159265358979;
    // The step is 1/32, which a float holds exactly, so the loop meets 0.5 and 1 without drift and
    // takes 33 samples.
    for (float a = 0; a <= 1; a += 0.03125f) {
        const double d = a;
        // The sine curves get a wider tolerance than the others, which leaves room for an
        // approximated sine.
        EXPECT_NEAR(I::sineIn().apply(a), 1 - std::cos(d * pi / 2), 0.0006) << a;
        EXPECT_NEAR(I::sineOut().apply(a), std::sin(d * pi / 2), 0.0006) << a;
        EXPECT_NEAR(I::sine().apply(a), (1 - std::cos(d * pi)) / 2, 0.0006) << a;
        EXPECT_NEAR(I::pow4In().apply(a), std::pow(d, 4), 0.000001) << a;
        EXPECT_NEAR(I::pow5Out().apply(a), 1 + std::pow(d - 1, 5), 0.000001) << a;
        // Subtracting 2^-5 = 1/32 moves the start to 0, and the factor 32/31 stretches the end
        // back to 1: (1 - 1/32) * 32/31 = 1.
        const double exp5In = (std::pow(2, 5 * (d - 1)) - 1.0 / 32) * 32 / 31;
        EXPECT_NEAR(I::exp5In().apply(a), exp5In, 0.000001) << a;
        EXPECT_NEAR(I::exp5Out().apply(a), 1 - (std::pow(2, -5 * d) - 1.0 / 32) * 32 / 31, 0.000001) << a;
        // Two quarter circles of half size meet at the midpoint, where both formulas give 0.5.
        EXPECT_NEAR(I::circle().apply(a), a <= 0.5 ? (1 - std::sqrt(1 - 4 * d * d)) / 2 : (1 + std::sqrt(1 - 4 * (d - 1) * (d - 1))) / 2,
                    0.000001) << a;
        // The in-out curves are point-symmetric about the midpoint.
        for (const Interpolation* curve : {static_cast<const Interpolation*>(&I::pow3()), static_cast<const Interpolation*>(&I::exp10()),
                                           static_cast<const Interpolation*>(&I::swing()), &I::smoother()}) {
            // For example, swing gives -0.125 at 0.25 and 1.125 at 0.75, which add up to 1.
            EXPECT_NEAR(curve->apply(a) + curve->apply(1 - a), 1, 0.000002) << a;
        }
    }
}

TEST(InterpolationTest, ParametersOfTheSharedCurves) {
    // min is 2^-10 = 1/1024 for exp10 and 2^-5 = 1/32 for exp5. Both are exact floats, so plain
    // equality works. The scales are 1 / (1 - min), that is 1024/1023 and 32/31.
    EXPECT_EQ(Interpolation::exp10().min, 0.0009765625f);
    EXPECT_FLOAT_EQ(Interpolation::exp10().scale, 1.0009775f);
    EXPECT_EQ(Interpolation::exp5().min, 0.03125f);
    EXPECT_FLOAT_EQ(Interpolation::exp5().scale, 1.032258f);
    EXPECT_EQ(Interpolation::pow3Out().power, 3);
    // The field holds the count times pi with a sign that depends on parity: 7 is stored as -7 pi,
    // 6 as 6 pi.
    EXPECT_FLOAT_EQ(Interpolation::elastic().bounces, -7 * MathUtils::PI) << "an odd count turns the wave over";
    EXPECT_FLOAT_EQ(Interpolation::elasticIn().bounces, 6 * MathUtils::PI);
    EXPECT_EQ(Interpolation::swing().scale, 3.0f) << "swing stores twice its scale";
    EXPECT_EQ(Interpolation::swingIn().scale, 2.0f);
    EXPECT_EQ(Interpolation::bounceOut().widths, (std::vector<float>{0.68f, 0.34f, 0.2f, 0.15f}));
    EXPECT_EQ(Interpolation::bounceOut().heights, (std::vector<float>{1, 0.26f, 0.11f, 0.03f}));
}

// The curve starts in the middle of the first arc, so only half of the first width counts. For 5
// bounces that is 0.3 + 0.3 + 0.2 + 0.1 + 0.1 = 1, the whole input range.
TEST(InterpolationTest, BounceTablesByCount) {
    struct Case { int32_t bounces; std::vector<float> widths; std::vector<float> heights; };
    const Case cases[] = {
        {2, {1.2f, 0.4f}, {1, 0.33f}},
        {3, {0.8f, 0.4f, 0.2f}, {1, 0.33f, 0.1f}},
        {4, {0.68f, 0.34f, 0.2f, 0.15f}, {1, 0.26f, 0.11f, 0.03f}},
        {5, {0.6f, 0.3f, 0.2f, 0.1f, 0.1f}, {1, 0.45f, 0.3f, 0.15f, 0.06f}},
    };
    for (const Case& c : cases) {
        const Interpolation::BounceOut out(c.bounces);
        EXPECT_EQ(out.widths, c.widths) << c.bounces;
        EXPECT_EQ(out.heights, c.heights) << c.bounces;
        // The in, out and in-out variants must all take their arcs from the same table for a given
        // count.
        const Interpolation::Bounce inOut(c.bounces);
        EXPECT_EQ(inOut.widths, c.widths) << c.bounces;
        EXPECT_EQ(Interpolation::BounceIn(c.bounces).heights, c.heights) << c.bounces;
        // At 0 the first arc is half over and its height of 1 is subtracted in full, which leaves
        // 0.
        EXPECT_FLOAT_EQ(out.apply(0), 0) << c.bounces;
        EXPECT_FLOAT_EQ(inOut.apply(0.5f), 0.5f) << c.bounces;
    }
}

TEST(InterpolationTest, BounceCountOutOfRangeFails) {
    // 1 and 6 lie directly outside the accepted range of 2 to 5; 0 and -3 check that smaller
    // values are refused with the same message.
    for (int32_t bounces : {1, 6, 0, -3}) {
        try {
            Interpolation::Bounce curve(bounces);
            ADD_FAILURE() << "no failure for " << bounces;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), "bounces cannot be < 2 or > 5: " + std::to_string(bounces));
        }
    }
}

TEST(InterpolationTest, BounceFromArrays) {
    // Half of the first width is already used up at 0, so the first arc ends at 0.25 and the
    // second spans 0.25 to 0.75. Its middle at 0.5 yields 1 - 0.5 = 0.5.
    const Interpolation::BounceOut curve({0.5f, 0.5f}, {1, 0.5f});
    EXPECT_EQ(curve.widths, (std::vector<float>{0.5f, 0.5f})) << "arrays are kept without doubling";
    EXPECT_FLOAT_EQ(curve.apply(0.25f), 1) << "top of the first arc";
    EXPECT_FLOAT_EQ(curve.apply(0.5f), 0.5f) << "top of the second arc, half the height";
    EXPECT_FLOAT_EQ(curve.apply(0.9f), 1) << "past the last arc the height is 0";

    try {
        // Different lengths are refused during construction, before apply could read past the
        // shorter array.
        Interpolation::BounceIn mismatched({0.5f, 0.5f}, {1});
        ADD_FAILURE() << "no failure for mismatched arrays";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Must be the same number of widths and heights.");
    }

    // Two empty arrays have equal lengths, so construction succeeds. The failure comes only with
    // apply, which finds no first width to read.
    const Interpolation::Bounce empty({}, {});
    EXPECT_THROW(empty.apply(0.5f), utils::IndexOutOfBoundsException);
    EXPECT_THROW(Interpolation::BounceIn({}, {}).apply(0.5f), utils::IndexOutOfBoundsException);
}

TEST(InterpolationTest, ApplyBetweenTwoValues) {
    struct Case { float start; float end; float a; float expected; };
    // The result is start + (end - start) * curve(a). A falling range works too: 20 - 10 * 0.25 =
    // 17.5. Nothing is clamped, so a = 2 on the range 1 to 3 gives 5.
    const Case cases[] = {{10, 20, 0.25f, 12.5f}, {20, 10, 0.25f, 17.5f}, {-4, 4, 0.5f, 0}, {1, 3, 2, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(Interpolation::linear().apply(c.start, c.end, c.a), c.expected) << c.start << ".." << c.end << " at " << c.a;
    }
    EXPECT_EQ(Interpolation::pow2In().apply(0, 8, 0.5f), 2.0f);
    const Interpolation::PowOut cubic(3);
    // The curve value is 1 - 0.5^3 = 0.875, and 0.875 * 8 = 7. A subclass that overrides the
    // one-argument apply would hide this form unless it brings the name back in.
    EXPECT_EQ(cubic.apply(0, 8, 0.5f), 7.0f) << "reachable on a subclass object";
}

TEST(InterpolationTest, CallersCanWriteTheirOwnCurves) {
    // Overriding apply(float) is all a new curve needs. The using declaration keeps the inherited
    // range form visible on the subclass, since the override would otherwise hide it.
    class Step : public Interpolation {
    public:
        using Interpolation::apply;
        float apply(float a) const override { return a < 0.5f ? 0 : 1; }
    };
    const Step step;
    const Interpolation& curve = step;
    EXPECT_EQ(curve.apply(0.4f), 0.0f);
    // The range form reaches the override through virtual dispatch: the step yields 1 at 0.6, so 5
    // + (9 - 5) * 1 = 9.
    EXPECT_EQ(curve.apply(5, 9, 0.6f), 9.0f);
}

}  // namespace
}  // namespace doz::math
