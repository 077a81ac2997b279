#include "doz/utils/Scaling.h"

namespace doz::utils {

namespace {

// The scale that fits the source inside the target; equal or not-a-number ratios take the
// height ratio.
float fitScale(float sw, float sh, float tw, float th) {
    const float targetRatio = th / tw;
    const float sourceRatio = sh / sw;
    return targetRatio > sourceRatio ? tw / sw : th / sh;
}

math::Vector2& scaled(float sw, float sh, float scale) { return Scaling::temp.set(sw * scale, sh * scale); }

class Fit final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        return scaled(sw, sh, fitScale(sw, sh, tw, th));
    }
};

class Contain final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        const float scale = fitScale(sw, sh, tw, th);
        return scaled(sw, sh, scale > 1 ? 1.0f : scale);
    }
};

class Fill final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        const float targetRatio = th / tw;
        const float sourceRatio = sh / sw;
        return scaled(sw, sh, targetRatio < sourceRatio ? tw / sw : th / sh);
    }
};

class FillX final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float tw, float) const override { return scaled(sw, sh, tw / sw); }
};

class FillY final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float, float th) const override { return scaled(sw, sh, th / sh); }
};

class Stretch final : public Scaling {
public:
    math::Vector2& apply(float, float, float tw, float th) const override { return temp.set(tw, th); }
};

class StretchX final : public Scaling {
public:
    math::Vector2& apply(float, float sh, float tw, float) const override { return temp.set(tw, sh); }
};

class StretchY final : public Scaling {
public:
    math::Vector2& apply(float sw, float, float, float th) const override { return temp.set(sw, th); }
};

class None final : public Scaling {
public:
    math::Vector2& apply(float sw, float sh, float, float) const override { return temp.set(sw, sh); }
};

// Constant-initialised, so the rules are usable from any other static initialiser.
constinit const Fit fitRule{};
constinit const Contain containRule{};
constinit const Fill fillRule{};
constinit const FillX fillXRule{};
constinit const FillY fillYRule{};
constinit const Stretch stretchRule{};
constinit const StretchX stretchXRule{};
constinit const StretchY stretchYRule{};
constinit const None noneRule{};

}  // namespace

const Scaling& Scaling::fit = fitRule;
const Scaling& Scaling::contain = containRule;
const Scaling& Scaling::fill = fillRule;
const Scaling& Scaling::fillX = fillXRule;
const Scaling& Scaling::fillY = fillYRule;
const Scaling& Scaling::stretch = stretchRule;
const Scaling& Scaling::stretchX = stretchXRule;
const Scaling& Scaling::stretchY = stretchYRule;
const Scaling& Scaling::none = noneRule;

}  // namespace doz::utils
