#pragma once

#include <cstdint>
#include <vector>

namespace doz::math {

/// An easing curve: maps progress, normally in [0, 1], to an eased value that is 0 at 0 and 1
/// at 1 (some curves overshoot on the way). Progress outside [0, 1] is evaluated by the same
/// formula.
///
/// The shared curves are created on first use and never change; like every curve object they
/// are immutable, so any thread may use them. fade(), slowFast() and fastSlow() are the very
/// objects of smoother(), pow2In() and pow2Out().
class Interpolation {
public:
    class Pow;
    class PowIn;
    class PowOut;
    class Exp;
    class ExpIn;
    class ExpOut;
    class Elastic;
    class ElasticIn;
    class ElasticOut;
    class Swing;
    class SwingIn;
    class SwingOut;
    class BounceOut;
    class Bounce;
    class BounceIn;

    virtual ~Interpolation() = default;

    virtual float apply(float a) const = 0;
    /// start + (end - start) * apply(a).
    virtual float apply(float start, float end, float a) const { return apply(a) * (end - start) + start; }

    static const Interpolation& linear();
    static const Interpolation& smooth();
    static const Interpolation& smooth2();
    static const Interpolation& smoother();
    static const Interpolation& fade();
    static const Pow& pow2();
    static const PowIn& pow2In();
    static const PowIn& slowFast();
    static const PowOut& pow2Out();
    static const PowOut& fastSlow();
    static const Interpolation& pow2InInverse();
    static const Interpolation& pow2OutInverse();
    static const Pow& pow3();
    static const PowIn& pow3In();
    static const PowOut& pow3Out();
    static const Interpolation& pow3InInverse();
    static const Interpolation& pow3OutInverse();
    static const Pow& pow4();
    static const PowIn& pow4In();
    static const PowOut& pow4Out();
    static const Pow& pow5();
    static const PowIn& pow5In();
    static const PowOut& pow5Out();
    static const Interpolation& sine();
    static const Interpolation& sineIn();
    static const Interpolation& sineOut();
    static const Exp& exp10();
    static const ExpIn& exp10In();
    static const ExpOut& exp10Out();
    static const Exp& exp5();
    static const ExpIn& exp5In();
    static const ExpOut& exp5Out();
    static const Interpolation& circle();
    static const Interpolation& circleIn();
    static const Interpolation& circleOut();
    static const Elastic& elastic();
    static const ElasticIn& elasticIn();
    static const ElasticOut& elasticOut();
    static const Swing& swing();
    static const SwingIn& swingIn();
    static const SwingOut& swingOut();
    static const Bounce& bounce();
    static const BounceIn& bounceIn();
    static const BounceOut& bounceOut();
};

/// In-out power curve.
class Interpolation::Pow : public Interpolation {
public:
    explicit Pow(int32_t power) : power(power) {}
    using Interpolation::apply;
    float apply(float a) const override;

    const int32_t power;
};

class Interpolation::PowIn : public Interpolation::Pow {
public:
    using Pow::Pow;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::PowOut : public Interpolation::Pow {
public:
    using Pow::Pow;
    using Interpolation::apply;
    float apply(float a) const override;
};

/// In-out exponential curve of value^(power * x), shifted and scaled to meet 0 and 1.
class Interpolation::Exp : public Interpolation {
public:
    Exp(float value, float power);
    using Interpolation::apply;
    float apply(float a) const override;

    const float value;
    const float power;
    const float min;
    const float scale;
};

class Interpolation::ExpIn : public Interpolation::Exp {
public:
    using Exp::Exp;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ExpOut : public Interpolation::Exp {
public:
    using Exp::Exp;
    using Interpolation::apply;
    float apply(float a) const override;
};

/// In-out oscillation under an exponential envelope; `bounces` holds the sine frequency
/// (bounces * PI, negated for an odd count).
class Interpolation::Elastic : public Interpolation {
public:
    Elastic(float value, float power, int32_t bounces, float scale);
    using Interpolation::apply;
    float apply(float a) const override;

    const float value;
    const float power;
    const float scale;
    const float bounces;

protected:
    // value^(power * (x - 1)) * sin(bounces * x) * scale
    float wave(float x) const;
};

class Interpolation::ElasticIn : public Interpolation::Elastic {
public:
    using Elastic::Elastic;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ElasticOut : public Interpolation::Elastic {
public:
    using Elastic::Elastic;
    using Interpolation::apply;
    float apply(float a) const override;
};

/// In-out curve that backs up before starting and overshoots before settling.
class Interpolation::Swing : public Interpolation {
public:
    /// Stores scale * 2, the overshoot of each half.
    explicit Swing(float scale) : scale(scale * 2) {}
    using Interpolation::apply;
    float apply(float a) const override;

    const float scale;
};

class Interpolation::SwingIn : public Interpolation {
public:
    explicit SwingIn(float scale) : scale(scale) {}
    using Interpolation::apply;
    float apply(float a) const override;

    const float scale;
};

class Interpolation::SwingOut : public Interpolation {
public:
    explicit SwingOut(float scale) : scale(scale) {}
    using Interpolation::apply;
    float apply(float a) const override;

    const float scale;
};

/// Falls in and bounces on arcs of the given widths and heights.
class Interpolation::BounceOut : public Interpolation {
public:
    /// Arrays of different lengths fail with IllegalArgumentException; empty arrays are
    /// accepted, and apply then fails with ArrayIndexOutOfBoundsException.
    BounceOut(std::vector<float> widths, std::vector<float> heights);
    /// 2 to 5 bounces, else IllegalArgumentException.
    explicit BounceOut(int32_t bounces);
    using Interpolation::apply;
    float apply(float a) const override;

    const std::vector<float> widths;
    const std::vector<float> heights;
};

class Interpolation::Bounce : public Interpolation::BounceOut {
public:
    using BounceOut::BounceOut;
    using Interpolation::apply;
    float apply(float a) const override;

private:
    float out(float a) const;
};

class Interpolation::BounceIn : public Interpolation::BounceOut {
public:
    using BounceOut::BounceOut;
    using Interpolation::apply;
    float apply(float a) const override;
};

}  // namespace doz::math
