/*
 * Shows a score as a tube that fills towards a target, with a percentage badge that rises along it
 * and the target near the top. Both setters store their number and go through updateProgress(),
 * which either refreshes the labels and asks for a layout, or animates the badge and the fill.
 * badgeY() and fillHeight() turn the achieved fraction into lengths for both ways, so an animation
 * ends where layout() would put the parts at the same size. While the animating flag is set,
 * layout() leaves the badge's height and the fill's length to the actions.
 */
#include "brisora/ui/widgets/game/ScoreProgressWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/actions/MoveToAction.h"
#include "doz/scenes/scene2d/actions/SizeToAction.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

// The design size of the tube that every length below is measured in, whatever the size of the
// packaged picture.
constexpr float kTubeDesignWidth = 102;
constexpr float kTubeDesignHeight = 702;

}  // namespace

ScoreProgressWidget::ScoreProgressWidget() {
    imgBackground = Image::create(global::Assets::texSliderBackground);
    addActor(imgBackground);
    imgFill = Image::create(std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSliderFill, 12, 12, 13, 14)));
    addActor(imgFill);
    auto progressStyle = std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE);
    progressStyle->background =
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texSliderProgress);
    lblProgress = Label::create("0%", progressStyle);
    lblProgress->setAlignment(doz::utils::Align::center);
    addActor(lblProgress);
    lblTargetScore =
        Label::create("0", std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE));
    lblTargetScore->setAlignment(doz::utils::Align::center);
    addActor(lblTargetScore);
    // Forced, so that both go through updateProgress() even if the fields already hold 0.
    // Afterwards the badge reads 100%, not the 0% it was created with, because 0 of 0 counts as
    // reached.
    setTargetScore(0, false, true);
    setCurrentScore(0, false, true);
}

void ScoreProgressWidget::setTargetScore(int32_t score, bool animate, bool force) {
    if (!force && score == targetScore) return;
    targetScore = score;
    updateProgress(animate);
}

void ScoreProgressWidget::setCurrentScore(int32_t score, bool animate, bool force) {
    if (!force && score == currentScore) return;
    currentScore = score;
    updateProgress(animate);
}

float ScoreProgressWidget::getAchievedFraction() const {
    // A score at the target is a full tube first: 0 of 0 too.
    if (currentScore >= targetScore) return 1;
    // Also keeps a zero or negative target out of the division: a score of -5 against a target of
    // -2 gives 0.
    if (targetScore <= 0 || currentScore <= 0) return 0;
    return static_cast<float>(currentScore) / static_cast<float>(targetScore);
}

int32_t ScoreProgressWidget::getAchievedPercentage() const {
    if (currentScore >= targetScore) return 100;
    if (targetScore <= 0 || currentScore <= 0) return 0;
    // In integers: 149 of 150 is 99, never rounded up to 100.
    return static_cast<int32_t>(static_cast<int64_t>(currentScore) * 100 / targetScore);
}

float ScoreProgressWidget::getPrefWidth() {
    return std::max(imgBackground->getPrefWidth(), lblProgress->getPrefWidth());
}

float ScoreProgressWidget::getPrefHeight() { return imgBackground->getPrefHeight(); }

float ScoreProgressWidget::badgeY() const {
    const float sy = getHeight() / kTubeDesignHeight;
    // In design units the badge travels from 14 when empty to 590 when full. Half full in a 351
    // high widget (sy = 0.5) it sits at (288 + 14) * 0.5 = 151.
    return (getAchievedFraction() * 576 + 14) * sy;
}

float ScoreProgressWidget::fillHeight() const {
    const float sy = getHeight() / kTubeDesignHeight;
    // Never shorter than the fill picture itself, so its rounded ends are not squashed; a stub
    // therefore remains visible at 0. Half full at a height of 351, the scaled length is 0.5 * 0.5
    // * 639 = 159.75.
    return std::max(static_cast<float>(global::Assets::texSliderFill->getRegionHeight()),
                    sy * getAchievedFraction() * 639);
}

void ScoreProgressWidget::refreshLabels() {
    lblTargetScore->setText(std::to_string(targetScore));
    lblProgress->setText(std::to_string(getAchievedPercentage()) + "%");
}

void ScoreProgressWidget::updateProgress(bool animate) {
    if (!animate) {
        refreshLabels();
        invalidate();
        return;
    }
    namespace actions = doz::scenes::scene2d::actions;
    animating = true;
    // Drops a running animation together with its closing step, which would otherwise clear the
    // flag while the new one is still moving. The new one starts from wherever the parts are now.
    clearActions();
    auto* move = actions::Actions::moveTo(lblProgress->getX(), badgeY(), 0.2f, &doz::math::Interpolation::linear());
    // The actions run on this widget but change its children, so each needs its target set
    // explicitly. This also lets the single clearActions() above stop both.
    move->setTarget(lblProgress.get());
    auto* resize = actions::Actions::sizeTo(imgFill->getWidth(), fillHeight(), 0.2f, &doz::math::Interpolation::linear());
    resize->setTarget(imgFill.get());
    // The closing step runs after both movements, so the numbers change only once the badge has
    // arrived.
    addAction(actions::Actions::sequence(actions::Actions::parallel(move, resize), actions::Actions::run([this] {
                                             refreshLabels();
                                             animating = false;
                                         })));
}

void ScoreProgressWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // Scale from design units to the real size: a widget of 204 by 1404 gives 2 for both.
    const float sx = w / kTubeDesignWidth;
    const float sy = h / kTubeDesignHeight;
    imgBackground->setBounds(0, 0, w, h);

    // 79 of the 102 design units. Width and height both follow the widget's width, which keeps the
    // badge square.
    const float badge = 0.7745098f * w;
    lblProgress->setSize(badge, badge);
    lblProgress->setX(w / 2 - badge / 2);
    if (!animating) lblProgress->setY(badgeY());
    Utility::adjustFontScale(std::vector<std::shared_ptr<Label>>{lblProgress}, 0.75f * badge);

    const float fillWidth = 25 * sx;
    imgFill->setX(w / 2 - fillWidth / 2);
    imgFill->setY(16 * sy);
    // The width follows the widget even during an animation; setting the height here as well would
    // make the fill jump to its end.
    if (animating) {
        imgFill->setWidth(fillWidth);
    } else {
        imgFill->setSize(fillWidth, fillHeight());
    }

    const float targetWidth = 0.6960784f * w;
    // In design units 71 wide and 34 high, from 656 up to 690 of 702.
    lblTargetScore->setBounds(w / 2 - targetWidth / 2, 656 * sy, targetWidth, 0.0484330f * h);
    // Changing the font scale makes a scene2d label ask for another layout, so it is set only when
    // it really differs; the tolerance absorbs rounding.
    if (std::abs(lblTargetScore->getFontScaleX() - sx) > 0.001f) lblTargetScore->setFontScale(sx);
}

}  // namespace brisora::ui::widgets::game
