/*
 * Evaluates the easing curves and hands out one shared instance of each. Simple curves wrap a
 * plain function, while the parameterised families compute their constants in the constructor and
 * only read them in apply. In-out curves squeeze the ease-in shape into progress up to 0.5 and its
 * point mirror into the rest, so the halves usually need separate formulas. Out curves are mostly
 * the in shape turned around, 1 - in(1 - a).
 */
#include "doz/math/Interpolation.h"

#include <cmath>
#include <string>
#include <utility>

#include "doz/math/MathUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::math {

namespace {

// A parameterless curve: one object per shared constant.
class Curve final : public Interpolation {
public:
    // Takes a bare function pointer, so a lambda passed here must not capture anything.
    explicit Curve(float (*function)(float)) : function(function) {}
    using Interpolation::apply;
    float apply(float a) const override { return function(a); }

private:
    float (*function)(float);
};

// The power in double, narrowed at once.
float narrowPow(float base, double exponent) { return static_cast<float>(std::pow(static_cast<double>(base), exponent)); }

// The cubic 3a^2 - 2a^3, whose slope is 0 at both ends. 0.25 maps to 0.0625 * 2.5 = 0.15625.
float smoothStep(float a) { return a * a * (3 - (a + a)); }

std::vector<float> bounceWidths(int32_t bounces) {
    if (bounces < 2 || bounces > 5) {
        utils::throwIllegalArgumentException("bounces cannot be < 2 or > 5: " + std::to_string(bounces));
    }
    std::vector<float> widths;
    switch (bounces) {
        case 2: widths = {0.6f, 0.4f}; break;
        case 3: widths = {0.4f, 0.4f, 0.2f}; break;
        case 4: widths = {0.34f, 0.34f, 0.2f, 0.15f}; break;
        default: widths = {0.3f, 0.3f, 0.2f, 0.1f, 0.1f}; break;
    }
    // BounceOut::apply starts in the middle of the first arc, so only half of it is seen. Doubling
    // makes that visible half as wide as the table entry: 0.34 for four bounces, stored as 0.68.
    widths[0] *= 2;
    return widths;
}

// The default case stands for 5 only because bounceWidths runs first and has already refused
// counts outside 2 to 5.
std::vector<float> bounceHeights(int32_t bounces) {
    switch (bounces) {
        case 2: return {1, 0.33f};
        case 3: return {1, 0.33f, 0.1f};
        case 4: return {1, 0.26f, 0.11f, 0.03f};
        default: return {1, 0.45f, 0.3f, 0.15f, 0.06f};
    }
}

std::vector<float> checkedHeights(const std::vector<float>& widths, std::vector<float> heights) {
    if (widths.size() != heights.size()) utils::throwIllegalArgumentException("Must be the same number of widths and heights.");
    return heights;
}

}  // namespace

float Interpolation::Pow::apply(float a) const {
    if (a <= 0.5f) return narrowPow(a + a, power) * 0.5f;
    // x runs from -1 to 0 here, and a negative base needs a whole exponent, which the integer
    // power ensures.
    const float x = (a - 1) + (a - 1);
    // An even power loses the sign of x, so the divisor supplies it to approach 1 from below. At a
    // = 0.75, x is -0.5: power 2 gives 0.25 / -2 + 1 = 0.875, power 3 gives -0.125 / 2 + 1 =
    // 0.9375.
    return narrowPow(x, power) / (power % 2 == 0 ? -2 : 2) + 1;
}

float Interpolation::PowIn::apply(float a) const { return narrowPow(a, power); }

float Interpolation::PowOut::apply(float a) const { return narrowPow(a - 1, power) * (power % 2 == 0 ? -1 : 1) + 1; }

// min is the raw curve's value at its low end, and scale stretches the range from min to 1 onto 0
// to 1. Value 2 and power 10 give 1/1024 and 1024/1023. scale reads min, so min must stay declared
// first. A value of 1 or a power of 0 would make min 1 and the divisor 0.
Interpolation::Exp::Exp(float value, float power)
    : value(value), power(power), min(narrowPow(value, -static_cast<double>(power))), scale(1 / (1 - min)) {}

float Interpolation::Exp::apply(float a) const {
    // t runs from -power through 0 at the midpoint to power. The second half negates it, so both
    // halves evaluate to 0.5 where they meet.
    const float t = power * ((a + a) - 1);
    if (a <= 0.5f) return ((narrowPow(value, t) - min) * scale) * 0.5f;
    return (2 - (narrowPow(value, -t) - min) * scale) * 0.5f;
}

float Interpolation::ExpIn::apply(float a) const { return (narrowPow(value, power * (a - 1)) - min) * scale; }

float Interpolation::ExpOut::apply(float a) const { return 1 - scale * (narrowPow(value, -(power * a)) - min); }

// In this list bounces is the integer parameter, while the member receives the signed frequency.
// The sign keeps the sine just below 0 as x nears 1 for odd and even counts alike.
Interpolation::Elastic::Elastic(float value, float power, int32_t bounces, float scale)
    : value(value), power(power), scale(scale),
      bounces(static_cast<float>(bounces) * MathUtils::PI * (bounces % 2 == 0 ? 1 : -1)) {}

// The envelope grows from value^-power at x = 0 to 1 at x = 1, so the swings get larger towards
// the end.
float Interpolation::Elastic::wave(float x) const {
    return (MathUtils::sin(bounces * x) * narrowPow(value, power * (x - 1))) * scale;
}

float Interpolation::Elastic::apply(float a) const {
    if (a <= 0.5f) return wave(a + a) * 0.5f;
    return wave((1 - a) + (1 - a)) * -0.5f + 1;
}

// The oscillation never quite reaches 1, so the last stretch is cut off to it.
float Interpolation::ElasticIn::apply(float a) const {
    if (static_cast<double>(a) >= 0.99) return 1;
    return wave(a);
}

float Interpolation::ElasticOut::apply(float a) const {
    // wave(1) is about 0, because the sine's argument is then a multiple of PI, so the formula
    // below would start near 1 rather than 0.
    if (a == 0) return 0;
    return 1 - wave(1 - a);
}

float Interpolation::Swing::apply(float a) const {
    if (a <= 0.5f) {
        const float x = a + a;
        return x * x * ((scale + 1) * x - scale) * 0.5f;
    }
    const float x = (a - 1) + (a - 1);
    return x * x * ((scale + 1) * x + scale) * 0.5f + 1;
}

float Interpolation::SwingIn::apply(float a) const { return a * a * ((scale + 1) * a - scale); }

float Interpolation::SwingOut::apply(float a) const {
    const float x = a - 1;
    return x * x * ((scale + 1) * x + scale) + 1;
}

// The check reads this->widths because the parameter has been moved from by then. This relies on
// widths being declared before heights.
Interpolation::BounceOut::BounceOut(std::vector<float> widths, std::vector<float> heights)
    : widths(std::move(widths)), heights(checkedHeights(this->widths, std::move(heights))) {}

Interpolation::BounceOut::BounceOut(int32_t bounces) : widths(bounceWidths(bounces)), heights(bounceHeights(bounces)) {}

float Interpolation::BounceOut::apply(float a) const {
    // Rounding, or widths that add up to more than 1, can leave a = 1 inside the last arc, so the
    // end value is fixed here.
    if (a == 1) return 1;
    if (widths.empty()) utils::throwArrayIndexOutOfBoundsException("index=0");
    // Shifts the start to the first arc's lowest point, so that the curve begins with a fall and
    // not with a full bounce.
    a += widths[0] * 0.5f;
    float w = widths.back();
    // If a lies beyond all arcs, h stays 0 and the result is 1.
    float h = 0;
    for (size_t i = 0; i < widths.size(); i++) {
        if (a <= widths[i]) {
            w = widths[i];
            h = heights[i];
            break;
        }
        a -= widths[i];
    }
    a /= w;
    const float z = a * ((4 / w) * h);
    // With a now the position within the arc, this equals 1 - 4 * h * a * (1 - a): 1 at both ends
    // and 1 - h in the middle. For four bounces, input 0.51 lands halfway through the second arc
    // and gives 1 - 0.26 = 0.74.
    return 1 - w * (z - a * z);
}

float Interpolation::Bounce::out(float a) const {
    if (widths.empty()) utils::throwArrayIndexOutOfBoundsException("index=0");
    const float t = widths[0] * 0.5f + a;
    // Replaces the first fall with a straight line from 0 to 1, so the two halves of apply pass
    // through 0.5 at a steady slope.
    if (t < widths[0]) return t / (widths[0] * 0.5f) - 1;
    // Passes a rather than t, since the callee adds the half width itself. The qualified name
    // avoids the virtual call, which would lead back into Bounce::apply.
    return BounceOut::apply(a);
}

float Interpolation::Bounce::apply(float a) const {
    if (a <= 0.5f) return (1 - out(1 - (a + a))) * 0.5f;
    return out((a + a) - 1) * 0.5f + 0.5f;
}

float Interpolation::BounceIn::apply(float a) const { return 1 - BounceOut::apply(1 - a); }

// A function-local static is ready even when another static initializer asks for it, and the
// language makes its creation thread-safe. The accessors below rely on the same.
const Interpolation& Interpolation::linear() {
    static const Curve curve([](float a) { return a; });
    return curve;
}

const Interpolation& Interpolation::smooth() {
    static const Curve curve(smoothStep);
    return curve;
}

const Interpolation& Interpolation::smooth2() {
    static const Curve curve([](float a) { return smoothStep(smoothStep(a)); });
    return curve;
}

const Interpolation& Interpolation::smoother() {
    // 6a^5 - 15a^4 + 10a^3 has zero first and second derivatives at both ends, so it starts and
    // stops more gently than smooth().
    static const Curve curve([](float a) { return a * a * a * (a * (a * 6 - 15) + 10); });
    return curve;
}

const Interpolation& Interpolation::fade() { return smoother(); }

const Interpolation::Pow& Interpolation::pow2() {
    static const Pow curve(2);
    return curve;
}

const Interpolation::PowIn& Interpolation::pow2In() {
    static const PowIn curve(2);
    return curve;
}

const Interpolation::PowIn& Interpolation::slowFast() { return pow2In(); }

const Interpolation::PowOut& Interpolation::pow2Out() {
    static const PowOut curve(2);
    return curve;
}

const Interpolation::PowOut& Interpolation::fastSlow() { return pow2Out(); }

const Interpolation& Interpolation::pow2InInverse() {
    // Undoes pow2In. Negative input falls under the tolerance and gives 0, so it never reaches the
    // square root.
    static const Curve curve([](float a) { return a < MathUtils::FLOAT_ROUNDING_ERROR ? 0 : std::sqrt(a); });
    return curve;
}

const Interpolation& Interpolation::pow2OutInverse() {
    // Solves pow2Out for its input, so 0.75 gives 1 - sqrt(0.25) = 0.5. Input above 1 is cut off
    // before the root would turn negative. The return type is spelled out because the branches mix
    // int and float.
    static const Curve curve([](float a) -> float {
        if (a < MathUtils::FLOAT_ROUNDING_ERROR) return 0;
        if (a > 1) return 1;
        return 1 - std::sqrt(-(a - 1));
    });
    return curve;
}

const Interpolation::Pow& Interpolation::pow3() {
    static const Pow curve(3);
    return curve;
}

const Interpolation::PowIn& Interpolation::pow3In() {
    static const PowIn curve(3);
    return curve;
}

const Interpolation::PowOut& Interpolation::pow3Out() {
    static const PowOut curve(3);
    return curve;
}

const Interpolation& Interpolation::pow3InInverse() {
    // A cube root exists for negative numbers too, so no cut-off is needed here.
    static const Curve curve([](float a) { return static_cast<float>(std::cbrt(static_cast<double>(a))); });
    return curve;
}

const Interpolation& Interpolation::pow3OutInverse() {
    static const Curve curve([](float a) { return 1 - static_cast<float>(std::cbrt(static_cast<double>(-(a - 1)))); });
    return curve;
}

const Interpolation::Pow& Interpolation::pow4() {
    static const Pow curve(4);
    return curve;
}

const Interpolation::PowIn& Interpolation::pow4In() {
    static const PowIn curve(4);
    return curve;
}

const Interpolation::PowOut& Interpolation::pow4Out() {
    static const PowOut curve(4);
    return curve;
}

const Interpolation::Pow& Interpolation::pow5() {
    static const Pow curve(5);
    return curve;
}

const Interpolation::PowIn& Interpolation::pow5In() {
    static const PowIn curve(5);
    return curve;
}

const Interpolation::PowOut& Interpolation::pow5Out() {
    static const PowOut curve(5);
    return curve;
}

const Interpolation& Interpolation::sine() {
    static const Curve curve([](float a) { return (1 - MathUtils::cos(a * MathUtils::PI)) * 0.5f; });
    return curve;
}

const Interpolation& Interpolation::sineIn() {
    static const Curve curve([](float a) { return 1 - MathUtils::cos(a * MathUtils::HALF_PI); });
    return curve;
}

const Interpolation& Interpolation::sineOut() {
    static const Curve curve([](float a) { return MathUtils::sin(a * MathUtils::HALF_PI); });
    return curve;
}

const Interpolation::Exp& Interpolation::exp10() {
    static const Exp curve(2, 10);
    return curve;
}

const Interpolation::ExpIn& Interpolation::exp10In() {
    static const ExpIn curve(2, 10);
    return curve;
}

const Interpolation::ExpOut& Interpolation::exp10Out() {
    static const ExpOut curve(2, 10);
    return curve;
}

const Interpolation::Exp& Interpolation::exp5() {
    static const Exp curve(2, 5);
    return curve;
}

const Interpolation::ExpIn& Interpolation::exp5In() {
    static const ExpIn curve(2, 5);
    return curve;
}

const Interpolation::ExpOut& Interpolation::exp5Out() {
    static const ExpOut curve(2, 5);
    return curve;
}

const Interpolation& Interpolation::circle() {
    // Each half is a quarter circle: a = 0.3 doubles to 0.6 and gives (1 - 0.8) * 0.5 = 0.1.
    // Progress below -0.5 or above 1.5 puts a negative number under the root and yields NaN.
    static const Curve curve([](float a) {
        if (a <= 0.5f) {
            a += a;
            return (1 - std::sqrt(1 - a * a)) * 0.5f;
        }
        a = (a - 1) + (a - 1);
        return (std::sqrt(1 - a * a) + 1) * 0.5f;
    });
    return curve;
}

const Interpolation& Interpolation::circleIn() {
    static const Curve curve([](float a) { return 1 - std::sqrt(1 - a * a); });
    return curve;
}

const Interpolation& Interpolation::circleOut() {
    static const Curve curve([](float a) {
        a -= 1;
        return std::sqrt(1 - a * a);
    });
    return curve;
}

const Interpolation::Elastic& Interpolation::elastic() {
    static const Elastic curve(2, 10, 7, 1);
    return curve;
}

const Interpolation::ElasticIn& Interpolation::elasticIn() {
    static const ElasticIn curve(2, 10, 6, 1);
    return curve;
}

const Interpolation::ElasticOut& Interpolation::elasticOut() {
    static const ElasticOut curve(2, 10, 7, 1);
    return curve;
}

const Interpolation::Swing& Interpolation::swing() {
    // Swing doubles its argument, so this curve stores 3, whereas swingIn and swingOut store their
    // 2 unchanged.
    static const Swing curve(1.5f);
    return curve;
}

const Interpolation::SwingIn& Interpolation::swingIn() {
    static const SwingIn curve(2);
    return curve;
}

const Interpolation::SwingOut& Interpolation::swingOut() {
    static const SwingOut curve(2);
    return curve;
}

const Interpolation::Bounce& Interpolation::bounce() {
    static const Bounce curve(4);
    return curve;
}

const Interpolation::BounceIn& Interpolation::bounceIn() {
    static const BounceIn curve(4);
    return curve;
}

const Interpolation::BounceOut& Interpolation::bounceOut() {
    static const BounceOut curve(4);
    return curve;
}

}  // namespace doz::math
