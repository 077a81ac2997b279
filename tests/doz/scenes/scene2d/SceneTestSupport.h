#pragma once

// Fixtures of the scene tests: a stage on the headless GL context that real input reaches
// through the headless application, listeners that record what they hear, and widgets,
// drawables and actors with fixed sizes and colours.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doz/backends/headless/HeadlessInput.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/graphics/g2d/G2DTestSupport.h"

namespace doz::scenes::scene2d::testing {

/// Appends one line per callback to a shared log: "<name> touchDown 10,20 p0 b0"; positions are
/// rounded to whole units. touchDown claims the touch unless told otherwise.
class RecordingListener : public InputListener {
public:
    RecordingListener(std::vector<std::string>& log, std::string name, bool claim = true)
        : log(log), name(std::move(name)), claim(claim) {}

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override;
    void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override;
    void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override;
    bool scrolled(InputEvent& event, float x, float y, float amountX, float amountY) override;
    bool keyDown(InputEvent& event, int32_t keycode) override;

    std::vector<std::string>& log;
    std::string name;
    bool claim;
};

/// A widget reporting fixed sizes.
class SizedWidget : public ui::Widget {
public:
    SizedWidget(float prefWidth, float prefHeight) : prefWidth(prefWidth), prefHeight(prefHeight) {}

    float getMinWidth() override { return minWidth; }
    float getMinHeight() override { return minHeight; }
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    float getMaxWidth() override { return maxWidth; }
    float getMaxHeight() override { return maxHeight; }

    float minWidth = 0, minHeight = 0;
    float prefWidth, prefHeight;
    float maxWidth = 0, maxHeight = 0;
};

/// A drawable that fills its rectangle with a texture, with set paddings and minimum size;
/// without a texture it is only measured.
class SolidDrawable : public utils::Drawable {
public:
    explicit SolidDrawable(graphics::Texture* texture) : texture(texture) {}

    void draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) override;
    float getLeftWidth() const override { return left; }
    void setLeftWidth(float leftWidth) override { left = leftWidth; }
    float getRightWidth() const override { return right; }
    void setRightWidth(float rightWidth) override { right = rightWidth; }
    float getTopHeight() const override { return top; }
    void setTopHeight(float topHeight) override { top = topHeight; }
    float getBottomHeight() const override { return bottom; }
    void setBottomHeight(float bottomHeight) override { bottom = bottomHeight; }
    float getMinWidth() const override { return minWidth; }
    void setMinWidth(float width) override { minWidth = width; }
    float getMinHeight() const override { return minHeight; }
    void setMinHeight(float height) override { minHeight = height; }

private:
    graphics::Texture* texture;
    float left = 0, right = 0, top = 0, bottom = 0;
    float minWidth = 0, minHeight = 0;
};

/// An actor that fills its bounds with a texture, tinted by its colour and the parent alpha.
class SolidActor : public Actor {
public:
    explicit SolidActor(graphics::Texture& texture) : texture(texture) {}
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

private:
    graphics::Texture& texture;
};

/// A stage over a `size` x `size` drawable, fed by the headless application's scripted input,
/// with a clock the test moves (clockNanos); the process-wide scene state starts clean.
class SceneTest : public graphics::g2d::testing::G2DTest {
protected:
    explicit SceneTest(int32_t size = 64) : G2DTest(size) {}
    void SetUp() override;
    void TearDown() override;
    /// Adjusts the headless application's configuration before it is made.
    virtual void configure(backends::headless::HeadlessApplicationConfiguration&) {}

    /// One frame: the queued input reaches the stage.
    void frame();
    backends::headless::HeadlessInput& input();
    /// The screen point (y down) of a stage point.
    static std::pair<int32_t, int32_t> screenOf(const Stage& stage, float stageX, float stageY);
    std::pair<int32_t, int32_t> screenOf(float stageX, float stageY) const { return screenOf(*stage, stageX, stageY); }
    /// Clears the drawable, then acts and draws the stage once.
    void render();

    int64_t clockNanos = 0;
    std::unique_ptr<support::TestApplication> sceneApplication;
    std::unique_ptr<Stage> stage;
};

/// Puts back the scene graph's process-wide state (debug switch, click visual-press time, cell
/// defaults, table pools, scissor stack, test clocks).
void resetSceneState();

}  // namespace doz::scenes::scene2d::testing
