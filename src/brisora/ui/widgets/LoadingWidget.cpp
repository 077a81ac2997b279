/*
 * Leaves the backing to the group as an ordinary child and paints the spinner by hand on top of
 * it, picking the frame from the time added up over the draws so far.
 */
#include "brisora/ui/widgets/LoadingWidget.h"

#include "brisora/global/Assets.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"

namespace brisora::ui::widgets {

std::shared_ptr<LoadingWidget> LoadingWidget::create() {
    auto widget = std::make_shared<LoadingWidget>();
    widget->initialize();
    return widget;
}

void LoadingWidget::initialize() {
    imgBackground = doz::scenes::scene2d::ui::Image::create(global::Assets::texOverlayLight);
    imgBackground->setFillParent(true);
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    addActor(imgBackground);
    animation = std::make_unique<doz::graphics::g2d::Animation<std::shared_ptr<doz::graphics::g2d::TextureRegion>>>(
        FRAME_DURATION, global::Assets::texLoadingSpinner);
    animation->setPlayMode(doz::graphics::g2d::AnimationPlayMode::LOOP);
    setTouchable(doz::scenes::scene2d::Touchable::enabled);
}

void LoadingWidget::draw(doz::graphics::g2d::Batch& batch, float parentAlpha) {
    // Comes first so that the backing ends up under the spinner.
    WidgetGroup::draw(batch, parentAlpha);
    if (doz::Doz::graphics != nullptr) stateTime += doz::Doz::graphics->getDeltaTime();
    if (animation == nullptr || animation->getKeyFrames().empty()) return;
    const auto& frame = animation->getKeyFrame(stateTime);
    if (frame == nullptr) return;
    // The spinner is no child, so position and scale are applied by hand. At x 100, width 600 and
    // scale 0.5, a frame 64 wide is drawn 32 wide at 100 + 150 - 16 = 234.
    const float w = static_cast<float>(frame->getRegionWidth()) * getScaleX();
    const float h = static_cast<float>(frame->getRegionHeight()) * getScaleY();
    const float x = getX() + getScaleX() * getWidth() / 2 - w / 2;
    const float y = getY() + getScaleY() * getHeight() / 2 - h / 2;
    batch.draw(*frame, x, y, w, h);
}

}  // namespace brisora::ui::widgets
