/*
 * Draws a full-screen picture with an animated spinner on top while the game loads. resize()
 * derives the orientation from the window's shape, drops the picture of the other one and makes
 * the one needed; render() draws the stage and then the spinner with the stage's own batch. A
 * non-null image marks its orientation as already on the stage, so repeated resizes do not load it
 * again.
 */
#include "brisora/ui/screens/SplashScreen.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/viewport/ScreenViewport.h"

namespace brisora::ui::screens {

SplashScreen::SplashScreen(doz::graphics::g2d::Batch* batch) {
    viewport = std::make_shared<doz::utils::viewport::ScreenViewport>();
    stage = batch != nullptr ? std::make_unique<doz::scenes::scene2d::Stage>(viewport, batch)
                             : std::make_unique<doz::scenes::scene2d::Stage>(viewport);
    animation = std::make_unique<doz::graphics::g2d::Animation<std::shared_ptr<doz::graphics::g2d::TextureRegion>>>(
        1.0f / 12.0f, global::Assets::texLoadingSpinner);
    animation->setPlayMode(doz::graphics::g2d::AnimationPlayMode::LOOP);
    // Comes last because resize() uses both the viewport and the stage. Without graphics no
    // picture is made until resize() is called.
    if (doz::Doz::graphics != nullptr) resize(doz::Doz::graphics->getWidth(), doz::Doz::graphics->getHeight());
}

SplashScreen::~SplashScreen() { dispose(); }

// Portrait, 400 wide with a frame 200 wide: 100 / 200 = 0.5. Landscape, 720 high with a frame 90
// high: 180 / 90 = 2, held at 1.
float SplashScreen::spinnerScale(doz::Input::Orientation orientation, float width, float height, float rw, float rh) {
    if (orientation == doz::Input::Orientation::Portrait) return std::min(1.0f, width * 0.25f / rw);
    return std::min(1.0f, height * 0.25f / rh);
}

void SplashScreen::resize(int32_t width, int32_t height) {
    // A square window counts as landscape.
    currentOrientation = width < height ? doz::Input::Orientation::Portrait : doz::Input::Orientation::Landscape;
    updateBackground();
    viewport->update(width, height, true);
}

void SplashScreen::updateBackground() {
    removeBackground(currentOrientation == doz::Input::Orientation::Portrait ? doz::Input::Orientation::Landscape
                                                                              : doz::Input::Orientation::Portrait);
    createBackground(currentOrientation);
}

void SplashScreen::createBackground(doz::Input::Orientation orientation) {
    const bool portrait = orientation == doz::Input::Orientation::Portrait;
    auto& image = portrait ? imgPort : imgLand;
    auto& texture = portrait ? texturePort : textureLand;
    if (image != nullptr) return;
    texture = global::Assets::getSplashScreenTexture(orientation);
    // The image stays null here, so the next resize tries again.
    if (texture == nullptr) return;
    image = doz::scenes::scene2d::ui::Image::create(*texture);
    image->setFillParent(true);
    image->setScaling(doz::utils::Scaling::fill);
    stage->addActor(image);
}

void SplashScreen::removeBackground(doz::Input::Orientation orientation) {
    const bool portrait = orientation == doz::Input::Orientation::Portrait;
    auto& image = portrait ? imgPort : imgLand;
    // The stage has the image as an actor too, so it must be taken off there before the pointer is
    // dropped.
    if (image != nullptr) image->remove();
    image = nullptr;
    (portrait ? texturePort : textureLand) = nullptr;
}

void SplashScreen::render(float delta) {
    if (doz::Doz::gl != nullptr) doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
    stage->act(delta);
    stage->draw();
    stateTime += delta;
    // Without frames there is nothing to pick, and the picture alone is shown.
    if (animation->getKeyFrames().empty()) return;
    const auto& frame = animation->getKeyFrame(stateTime);
    if (frame == nullptr) return;
    const float width = stage->getWidth();
    const float height = stage->getHeight();
    const float rw = static_cast<float>(frame->getRegionWidth());
    const float rh = static_cast<float>(frame->getRegionHeight());
    const float scale = spinnerScale(currentOrientation, width, height, rw, rh);
    auto& batch = stage->getBatch();
    batch.begin();
    // Half the scaled width is taken off the middle: 480 wide with a spinner of 64 starts at 240 -
    // 32 = 208. The y of 0 is the bottom edge.
    batch.draw(*frame, width / 2 - scale * rw / 2, 0, scale * rw, scale * rh);
    batch.end();
}

void SplashScreen::dispose() {
    // The destructor calls this as well, so a second call must do nothing.
    if (disposed) return;
    disposed = true;
    removeBackground(doz::Input::Orientation::Portrait);
    removeBackground(doz::Input::Orientation::Landscape);
    stage->dispose();
}

}  // namespace brisora::ui::screens
