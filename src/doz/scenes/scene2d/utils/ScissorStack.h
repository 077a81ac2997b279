#pragma once

namespace doz::math {
class Matrix4;
class Rectangle;
}  // namespace doz::math

namespace doz::graphics {
class Camera;
}

namespace doz::scenes::scene2d::utils {

/// Nested clipping rectangles in window pixels, applied with the GL scissor test. Each push is
/// cut to the rectangle below it; popping the last one switches the test off. One stack for
/// the program (there is one GL context). The stack stores the callers' own rectangles: a pushed
/// rectangle belongs to the stack until popped. Callers flush their batch before each push and
/// pop, and pair every push that returned true with one pop. Render thread only.
class ScissorStack {
public:
    ScissorStack() = delete;

    /// Rounds the rectangle to whole pixels (turning negative sizes around), cuts it to the top of
    /// the stack and pushes it; false, with the stack and GL unchanged, when less than one pixel
    /// is left.
    static bool pushScissors(math::Rectangle& scissor);
    /// Removes the top rectangle and returns it; the new top is applied, or the scissor test is
    /// switched off when none is left. An empty stack is an invalid-state error "Array is empty.".
    static math::Rectangle& popScissors();
    /// The top rectangle, or null.
    static math::Rectangle* peekScissors();
    /// A copy of the top rectangle, or the whole graphics area when the stack is empty; one shared
    /// instance, overwritten by the next call.
    static math::Rectangle& getViewport();

    /// The window rectangle the area covers under the batch transform, with the viewport over the
    /// whole graphics area.
    static void calculateScissors(graphics::Camera& camera, const math::Matrix4& batchTransform,
                                  const math::Rectangle& area, math::Rectangle& scissor);
    static void calculateScissors(graphics::Camera& camera, float viewportX, float viewportY, float viewportWidth,
                                  float viewportHeight, const math::Matrix4& batchTransform,
                                  const math::Rectangle& area, math::Rectangle& scissor);

    /// Empties the stack without touching GL.
    static void resetForTests();
};

}  // namespace doz::scenes::scene2d::utils
