#pragma once

// Fixtures of the widget tests: the scene test's stage with real input, the block font of the
// drawing tests as the widgets' font, drawables of solid colours, gestures and keys as the
// headless application delivers them, and frames run until a timer task has come.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace doz::scenes::scene2d::ui::testing {

/// A sprite batch that also records every texture quad drawn with texture coordinates
/// (the form drawables and tiles use): "x,y wxh".
class RecordingBatch : public graphics::g2d::SpriteBatch {
public:
    using SpriteBatch::draw;
    void draw(graphics::Texture& texture, float x, float y, float width, float height, float u, float v, float u2,
              float v2) override;

    struct Quad {
        float x, y, width, height, u, v, u2, v2;
    };
    std::vector<Quad> quads;
};

/// Base of the widget tests: a `size` x `size` stage (one unit per pixel) fed by scripted input,
/// with the block font (glyphs are 4 x 8 white blocks, advance 5, line height 10).
class WidgetTest : public scene2d::testing::SceneTest {
protected:
    explicit WidgetTest(int32_t size = 128) : SceneTest(size) {}
    void SetUp() override;
    void TearDown() override;
    /// A desktop application, so that the mouse hovers over widgets.
    void configure(backends::headless::HeadlessApplicationConfiguration& configuration) override;

    /// A drawable filling its rectangle with the colour (RGBA8888), of that minimum size.
    std::shared_ptr<utils::TextureRegionDrawable> solid(int32_t color, float minWidth = 0, float minHeight = 0);
    /// Touches at stage points, one frame each.
    void touchDown(float x, float y, int32_t pointer = 0, int32_t button = 0);
    void touchDragged(float x, float y, int32_t pointer = 0);
    void touchUp(float x, float y, int32_t pointer = 0, int32_t button = 0);
    /// The mouse moves there, then the stage acts (without time) so that enter and exit fire.
    void mouseMoved(float x, float y);
    void tap(float x, float y) {
        touchDown(x, y);
        touchUp(x, y);
    }
    /// A key pressed and released, one frame each; keyDown alone leaves it held.
    void keyDown(int32_t keycode);
    void keyUp(int32_t keycode);
    void press(int32_t keycode) {
        keyDown(keycode);
        keyUp(keycode);
    }
    /// The characters as typed (one key-typed event each), in one frame.
    void type(std::u16string_view text);
    /// Moves the test clocks (nanoseconds and milliseconds together).
    void advanceMillis(int64_t millis);
    /// Runs frames until the condition holds (the timer thread hands tasks over between frames);
    /// false after a generous bound.
    bool frameUntil(const std::function<bool()>& condition);

    std::shared_ptr<graphics::g2d::BitmapFont> font;

private:
    std::vector<std::unique_ptr<graphics::Texture>> textures;
};

}  // namespace doz::scenes::scene2d::ui::testing
