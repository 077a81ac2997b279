#pragma once

// The corners of a quad scaled and rotated about an origin, as the batch and sprites place them.

#include "doz/math/MathUtils.h"

namespace doz::graphics::g2d::detail {

struct Corners {
    float x1, y1, x2, y2, x3, y3, x4, y4;
};

/// Where a rotated quad's fourth corner is completed: the batch completes the parallelogram
/// before moving the corners to the origin, a sprite after; the float results may differ in the
/// last bit, so each keeps its own order.
enum class FourthCorner { BeforeOffset, AfterOffset };

/// The corners of a `width` × `height` quad whose origin lies at (originX, originY) from (x, y):
/// lower left, upper left, upper right, lower right, scaled, then rotated (degrees,
/// counter-clockwise, table sine and cosine) about the origin. The fourth corner of a rotated
/// quad completes the parallelogram of the other three.
inline Corners transformedQuad(float x, float y, float originX, float originY, float width, float height,
                               float scaleX, float scaleY, float rotation, FourthCorner fourth) {
    const float worldOriginX = x + originX;
    const float worldOriginY = y + originY;
    float fx = -originX;
    float fy = -originY;
    float fx2 = width - originX;
    float fy2 = height - originY;
    if (scaleX != 1 || scaleY != 1) {
        fx *= scaleX;
        fy *= scaleY;
        fx2 *= scaleX;
        fy2 *= scaleY;
    }
    if (rotation == 0) {
        const float x1 = fx + worldOriginX, y1 = fy + worldOriginY;
        const float x2 = fx2 + worldOriginX, y2 = fy2 + worldOriginY;
        return {x1, y1, x1, y2, x2, y2, x2, y1};
    }
    const float cos = math::MathUtils::cosDeg(rotation);
    const float sin = math::MathUtils::sinDeg(rotation);
    Corners c{cos * fx - sin * fy,   sin * fx + cos * fy,   cos * fx - sin * fy2, sin * fx + cos * fy2,
              cos * fx2 - sin * fy2, sin * fx2 + cos * fy2, 0,                    0};
    const auto complete = [&c] {
        c.x4 = c.x1 + (c.x3 - c.x2);
        c.y4 = c.y3 - (c.y2 - c.y1);
    };
    if (fourth == FourthCorner::BeforeOffset) complete();
    c.x1 += worldOriginX;
    c.y1 += worldOriginY;
    c.x2 += worldOriginX;
    c.y2 += worldOriginY;
    c.x3 += worldOriginX;
    c.y3 += worldOriginY;
    if (fourth == FourthCorner::AfterOffset) {
        complete();
    } else {
        c.x4 += worldOriginX;
        c.y4 += worldOriginY;
    }
    return c;
}

}  // namespace doz::graphics::g2d::detail
