#pragma once

#include <cstdint>
#include <memory>

#include "doz/Input.h"
#include "doz/ScreenAdapter.h"
#include "doz/graphics/g2d/Animation.h"

namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class Batch;
class TextureRegion;
}  // namespace doz::graphics::g2d
namespace doz::scenes::scene2d {
class Stage;
}
namespace doz::scenes::scene2d::ui {
class Image;
}
namespace doz::utils::viewport {
class ScreenViewport;
}

namespace brisora::ui::screens {

/// The first screen, shown while the game starts: the splash picture of the current
/// orientation over the whole screen and a looping spinner at the bottom centre, never larger
/// than its pixel size nor than a quarter of the screen's width (portrait) or height
/// (landscape). Render thread only.
class SplashScreen : public doz::ScreenAdapter {
public:
    /// `batch` is borrowed (null: the stage makes its own).
    explicit SplashScreen(doz::graphics::g2d::Batch* batch);
    ~SplashScreen() override;
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    void render(float delta) override;
    void resize(int32_t width, int32_t height) override;
    void dispose() override;

    doz::Input::Orientation getCurrentOrientation() const { return currentOrientation; }
    /// The spinner's scale for a frame of rw x rh pixels on a w x h screen.
    static float spinnerScale(doz::Input::Orientation orientation, float width, float height, float rw, float rh);

private:
    void updateBackground();
    void createBackground(doz::Input::Orientation orientation);
    void removeBackground(doz::Input::Orientation orientation);

    std::shared_ptr<doz::utils::viewport::ScreenViewport> viewport;
    std::unique_ptr<doz::scenes::scene2d::Stage> stage;
    std::unique_ptr<doz::graphics::g2d::Animation<std::shared_ptr<doz::graphics::g2d::TextureRegion>>> animation;
    float stateTime = 0;
    doz::Input::Orientation currentOrientation = doz::Input::Orientation::Portrait;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgPort, imgLand;
    std::shared_ptr<doz::graphics::Texture> texturePort, textureLand;
    bool disposed = false;
};

}  // namespace brisora::ui::screens
