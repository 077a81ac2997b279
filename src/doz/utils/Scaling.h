#pragma once

#include "doz/math/Vector2.h"

namespace doz::utils {

/// A rule that sizes a source rectangle into a target rectangle. The nine rules are shared
/// constant instances. Every apply() writes into the one shared `temp` vector and returns it, so
/// a result is valid only until the next apply() of any rule. Render thread only.
class Scaling {
public:
    constexpr Scaling() = default;
    virtual ~Scaling() = default;
    Scaling(const Scaling&) = delete;
    Scaling& operator=(const Scaling&) = delete;

    /// The size the source gets inside the target, in `temp`.
    virtual math::Vector2& apply(float sourceWidth, float sourceHeight, float targetWidth, float targetHeight) const = 0;

    /// The whole source visible (the smaller scale).
    static const Scaling& fit;
    /// As fit, but never enlarging.
    static const Scaling& contain;
    /// The whole target covered (the larger scale).
    static const Scaling& fill;
    static const Scaling& fillX;
    static const Scaling& fillY;
    static const Scaling& stretch;
    static const Scaling& stretchX;
    static const Scaling& stretchY;
    static const Scaling& none;

    static inline math::Vector2 temp;
};

}  // namespace doz::utils
