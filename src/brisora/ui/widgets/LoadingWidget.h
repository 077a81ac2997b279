#pragma once

#include <memory>

#include "doz/graphics/g2d/Animation.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
}

namespace brisora::ui::widgets {

/// A busy overlay: a light backing over the whole area and a looping spinner in its centre. It
/// swallows touches, so nothing behind it can be tapped. The spinner moves on as it is drawn.
/// Made with create(). Render thread only.
class LoadingWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// Seconds per spinner frame.
    static constexpr float FRAME_DURATION = 1.0f / 12.0f;

    LoadingWidget() = default;
    static std::shared_ptr<LoadingWidget> create();

    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    float getStateTime() const { return stateTime; }

private:
    void initialize();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::unique_ptr<doz::graphics::g2d::Animation<std::shared_ptr<doz::graphics::g2d::TextureRegion>>> animation;
    float stateTime = 0;
};

}  // namespace brisora::ui::widgets
