// What a frame of the main screen asks the software renderer to fill, on a phone-sized window
// (390 x 844): each full-screen layer costs a shading of every pixel, so a layer that nothing
// shows of must not be drawn, and leaving it out must change no pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/TrainingView.h"
#include "doz/Doz.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Scaling.h"
#include "support/gl/FillMeterGL.h"
#include "support/gl/HeadlessGL.h"

namespace brisora {
namespace {

// The window size in pixels. The bed is resized to it and the read-backs cover the same 390 x 844
// = 329160 pixels, so both uses have to change together.
constexpr int32_t kFillWidth = 390;
constexpr int32_t kFillHeight = 844;

class MainScreenFillTest : public ::testing::Test, protected testsupport::MainScreenRun {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        bed.resize(kFillWidth, kFillHeight);
        // Size and metering are set before the screen opens, so its first layout is already the
        // phone-sized one.
        bed.measureFill();
        ASSERT_TRUE(openMainScreen());
        // The screen keeps ownership of its views. These plain pointers hold only while it lives,
        // and a view of another type gives null, which the asserts below catch.
        menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        training = dynamic_cast<ui::views::TrainingView*>(screen->getViews().training.get());
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(training, nullptr);
        auto theme = global::Zindo::getTheme();
        ASSERT_NE(theme, nullptr);
        background = theme->getBackground();
        ASSERT_NE(background, nullptr);
    }

    /// Whether the last frame drew the screen's background picture.
    bool drewBackground() const {
        const auto& draws = bed.lastFrameFill().draws;
        // Draws are matched by the texture's GL handle, so a single draw that samples the
        // background picture counts, whatever its size or place.
        const int32_t handle = background->getTextureObjectHandle();
        return std::any_of(draws.begin(), draws.end(), [handle](const auto& draw) { return draw.texture == handle; });
    }

    // Blended and opaque layers are added up because both shade the whole window; a sum of 1
    // allows one layer of either kind.
    static int32_t screenLayers(const doz::support::FillCount& fill) {
        return fill.blendedScreenLayers + fill.opaqueScreenLayers;
    }

    ui::views::MainMenuView* menu = nullptr;
    ui::views::TrainingView* training = nullptr;
    std::shared_ptr<doz::graphics::Texture> background;
};

TEST_F(MainScreenFillTest, TheMenuFillsTheScreenOnceUnderItsButtons) {
    frames(2);
    const doz::support::FillCount& fill = bed.lastFrameFill();
    EXPECT_EQ(fill.clears, 1) << fill.describe();
    EXPECT_EQ(screenLayers(fill), 1) << "only the background covers the screen\n" << fill.describe();
    EXPECT_TRUE(drewBackground());
    bed.screenshot("fill-menu");
}

TEST_F(MainScreenFillTest, TheTableLeavesOutTheBackgroundItCoversAndNoPixelChanges) {
    tap(*menu->getTrainingButton());
    settle();
    bed.tap(training->getStartGameButton());
    // Four frames end before the slide does, so the table still leaves part of the window
    // uncovered.
    frames(4);
    EXPECT_TRUE(drewBackground()) << "while the table slides in, the background shows beside it";
    settle();
    frames(30);
    ASSERT_EQ(screen->getActiveView(), screen->getGameView());
    const doz::support::FillCount& fill = bed.lastFrameFill();
    EXPECT_FALSE(drewBackground()) << fill.describe();
    EXPECT_EQ(screenLayers(fill), 1) << "only the table's picture covers the screen\n" << fill.describe();
    EXPECT_EQ(fill.clears, 1);

    // The frame as shown, and the same frame with the background drawn under it.
    bed.pixel(0, 0);
    bed.screenshot("fill-table");
    // The shown frame is copied out before the clear below wipes the colour buffer.
    const std::vector<uint8_t> shown = doz::support::HeadlessGL::readPixels(0, 0, kFillWidth, kFillHeight);
    // From here the frame is built again from the bottom up: black, then the background, then the
    // stage.
    doz::Doz::gl->glClearColor(0, 0, 0, 1);
    doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
    auto& stage = screen->getStage();
    auto under = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*background));
    // The image belongs to no stage, so its size and layout are set by hand to cover the stage's
    // whole area.
    under->setScaling(doz::utils::Scaling::fill);
    under->setBounds(0, 0, stage.getWidth(), stage.getHeight());
    under->validate();
    // The camera's projection makes the image's bounds count in stage units. The batch has to be
    // ended before stage.draw(), which begins it again for itself.
    stage.getBatch().setProjectionMatrix(stage.getCamera().combined);
    stage.getBatch().begin();
    under->draw(stage.getBatch(), 1);
    stage.getBatch().end();
    // Drawing without acting moves no actor on, so the background underneath is the one difference
    // between the two pictures.
    stage.draw();
    const std::vector<uint8_t> withBackground = doz::support::HeadlessGL::readPixels(0, 0, kFillWidth, kFillHeight);
    EXPECT_TRUE(shown == withBackground) << "leaving the covered background out changed pixels";

    // With the banner's place kept, the table leaves a strip of the background to show.
    screen->setShowAds(true);
    frames(2);
    EXPECT_TRUE(drewBackground());
    // Taking the banner's place away again shows that the background is decided on anew as the
    // layout changes, not once for the screen's life.
    screen->setShowAds(false);
    frames(2);
    EXPECT_FALSE(drewBackground());
}

}  // namespace
}  // namespace brisora
