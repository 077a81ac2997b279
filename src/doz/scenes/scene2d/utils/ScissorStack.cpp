/*
 * Keeps the active clip rectangles in one lazily built state, next to a scratch vector and a
 * viewport rectangle that calls reuse. Typically calculateScissors turns a local area into a
 * window rectangle, pushScissors rounds it and intersects it with the top, and popScissors brings
 * the outer clip back. Because each entry was cut to the one beneath it when pushed, the top alone
 * describes the whole clip and is all that GL is given.
 */
#include "doz/scenes/scene2d/utils/ScissorStack.h"

#include <algorithm>
#include <cmath>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/HdpiUtils.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Array.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::scenes::scene2d::utils {

namespace {

// The array holds addresses, not copies: a pushed rectangle must stay alive and unchanged, since
// nested pushes and pops read it again.
struct State {
    doz::utils::Array<math::Rectangle*> scissors{true, 16};
    math::Vector3 tmp;
    math::Rectangle viewport;
};

State& state() {
    static State instance;
    return instance;
}

// Nearest whole number, halves upwards; NaN is 0 and values beyond int range saturate.
float roundHalfUp(float value) { return static_cast<float>(doz::utils::f2i(std::floor(value + 0.5f))); }

// Rounds first, then flips negative sizes so that x and y are the lower corner again. For example,
// x 10.4 with width -4.5 rounds to 10 and -4, then becomes x 6 with width 4.
void fix(math::Rectangle& rect) {
    rect.x = roundHalfUp(rect.x);
    rect.y = roundHalfUp(rect.y);
    rect.width = roundHalfUp(rect.width);
    rect.height = roundHalfUp(rect.height);
    if (rect.width < 0) {
        rect.width = -rect.width;
        rect.x -= rect.width;
    }
    if (rect.height < 0) {
        rect.height = -rect.height;
        rect.y -= rect.height;
    }
}

void apply(const math::Rectangle& rect) {
    graphics::glutils::HdpiUtils::glScissor(doz::utils::f2i(rect.x), doz::utils::f2i(rect.y),
                                             doz::utils::f2i(rect.width), doz::utils::f2i(rect.height));
}

}  // namespace

bool ScissorStack::pushScissors(math::Rectangle& scissor) {
    // Runs before the size checks, so the caller's rectangle stays rounded even when the push is
    // refused.
    fix(scissor);
    doz::utils::Array<math::Rectangle*>& scissors = state().scissors;
    if (scissors.size == 0) {
        if (scissor.width < 1 || scissor.height < 1) return false;
        // Needed for the outermost rectangle alone; nested pushes find the test already on.
        Doz::gl->glEnable(graphics::GL20::GL_SCISSOR_TEST);
    } else {
        const math::Rectangle& parent = *scissors.peek();
        const float minX = std::max(parent.x, scissor.x);
        const float maxX = std::min(parent.x + parent.width, scissor.x + scissor.width);
        // A parent spanning x 0 to 100 and a scissor spanning 80 to 130 leave 80 to 100, a width
        // of 20. A scissor starting at 100 leaves 0 and is refused.
        if (maxX - minX < 1) return false;
        const float minY = std::max(parent.y, scissor.y);
        const float maxY = std::min(parent.y + parent.height, scissor.y + scissor.height);
        if (maxY - minY < 1) return false;
        // Written only once both axes have passed, so a refused rectangle is never left half cut.
        scissor.x = minX;
        scissor.y = minY;
        scissor.width = maxX - minX;
        scissor.height = std::max(1.0f, maxY - minY);
    }
    scissors.add(&scissor);
    apply(scissor);
    return true;
}

math::Rectangle& ScissorStack::popScissors() {
    doz::utils::Array<math::Rectangle*>& scissors = state().scissors;
    math::Rectangle* old = scissors.pop();
    if (scissors.size == 0) Doz::gl->glDisable(graphics::GL20::GL_SCISSOR_TEST);
    else apply(*scissors.peek());
    return *old;
}

math::Rectangle* ScissorStack::peekScissors() {
    const doz::utils::Array<math::Rectangle*>& scissors = state().scissors;
    return scissors.size == 0 ? nullptr : scissors.peek();
}

math::Rectangle& ScissorStack::getViewport() {
    State& s = state();
    if (s.scissors.size == 0) {
        s.viewport.set(0, 0, static_cast<float>(Doz::graphics->getWidth()), static_cast<float>(Doz::graphics->getHeight()));
    } else {
        // Copied, so a caller that alters the result does not alter the live clip.
        s.viewport.set(*s.scissors.peek());
    }
    return s.viewport;
}

void ScissorStack::calculateScissors(graphics::Camera& camera, const math::Matrix4& batchTransform,
                                     const math::Rectangle& area, math::Rectangle& scissor) {
    calculateScissors(camera, 0, 0, static_cast<float>(Doz::graphics->getWidth()),
                      static_cast<float>(Doz::graphics->getHeight()), batchTransform, area, scissor);
}

void ScissorStack::calculateScissors(graphics::Camera& camera, float viewportX, float viewportY, float viewportWidth,
                                     float viewportHeight, const math::Matrix4& batchTransform,
                                     const math::Rectangle& area, math::Rectangle& scissor) {
    math::Vector3& tmp = state().tmp;
    tmp.set(area.x, area.y, 0);
    tmp.mul(batchTransform);
    camera.project(tmp, viewportX, viewportY, viewportWidth, viewportHeight);
    // The first corner has to be stored before tmp is reused for the opposite one.
    scissor.x = tmp.x;
    scissor.y = tmp.y;

    tmp.set(area.x + area.width, area.y + area.height, 0);
    tmp.mul(batchTransform);
    camera.project(tmp, viewportX, viewportY, viewportWidth, viewportHeight);
    // A mirroring transform makes these differences negative; they are left so here, and
    // pushScissors turns them around.
    scissor.width = tmp.x - scissor.x;
    scissor.height = tmp.y - scissor.y;
}

void ScissorStack::resetForTests() { state().scissors.clear(); }

}  // namespace doz::scenes::scene2d::utils
