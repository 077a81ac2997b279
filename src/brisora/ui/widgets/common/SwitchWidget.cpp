/*
 * Implements a sliding on/off switch and the title-and-description block that stands beside a
 * setting. A tap on the switch's track goes through the input guard to setState(), which records
 * the state, recolours the captions and sends the knob on its way; onStateChanged() follows after
 * the move. While the knob moves, the animating flag keeps layout() from placing it. The caption
 * block wraps its texts, so its preferred height depends on its current width.
 */
#include "brisora/ui/widgets/common/SwitchWidget.h"

#include <algorithm>
#include <cstdint>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

namespace switchwidgetdetail {
/// A tap on the track: on for its left half, off for the rest. The switch owns the track.
class TrackTapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    TrackTapListener(SwitchWidget* owner, const doz::scenes::scene2d::ui::Button* track) : owner(owner), track(track) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float x, float) override {
        // x is measured on the track, so the halves follow its current width. A tap exactly in the
        // middle counts as off, and a tap on the half already chosen ends in setState() without a
        // change.
        if (InputGuard::canAcceptUserInput(track)) owner->setState(x < track->getWidth() / 2, true);
    }

private:
    SwitchWidget* owner;
    const doz::scenes::scene2d::ui::Button* track;
};

std::string boolText(bool value) { return value ? "true" : "false"; }

std::shared_ptr<doz::scenes::scene2d::ui::Label> whiteLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                             int32_t align) {
    using doz::scenes::scene2d::ui::Label;
    auto label = Label::create("", std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::WHITE));
    label->setAlignment(align);
    // Lets taps on the text fall through to what lies beneath, such as the switch's track.
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}
}  // namespace switchwidgetdetail

SwitchWidget::SwitchWidget(bool initialState) : state(initialState) {
    using doz::scenes::scene2d::ui::ImageButton;
    using global::Assets;
    auto style = std::make_shared<ImageButton::ImageButtonStyle>();
    style->imageUp = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(Assets::texSwitchBorder);
    button = ImageButton::create(style);
    button->addListener(std::make_shared<switchwidgetdetail::TrackTapListener>(this, button.get()));
    addActor(button);
    // The knob is an opaque face: drawn under the captions, it carries the chosen one.
    selectionImage = doz::scenes::scene2d::ui::Image::create(Assets::texSwitchOption);
    // The knob covers half the track, so it too must let taps through.
    selectionImage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(selectionImage);
    labelOn = switchwidgetdetail::whiteLabel(Assets::font32, doz::utils::Align::center);
    addActor(labelOn);
    labelOff = switchwidgetdetail::whiteLabel(Assets::font32, doz::utils::Align::center);
    addActor(labelOff);
    // setState() returns early for an unchanged state, so the captions get their first colours
    // here.
    updateCaptionColours();
    setState(initialState, false);
    // The texts must be in place before pack(), as the preferred width is measured from them.
    retranslateUI();
    pack();
}

// The new state counts from here on, before the knob has moved: getState() already returns it
// while isAnimating() is true.
void SwitchWidget::setState(bool value, bool animate) {
    nubo::core::logger::Log::d("State: " + switchwidgetdetail::boolText(value) +
                               ". CurrentState: " + switchwidgetdetail::boolText(state));
    if (value == state) return;
    state = value;
    animating = true;
    updateCaptionColours();
    using doz::scenes::scene2d::actions::Actions;
    auto* move = Actions::moveTo(getSelectionImagePosX(value), selectionImage->getY(), animate ? 0.2f : 0.0f);
    // The sequence is added to this widget, but the move inside it must act on the knob, hence the
    // explicit target.
    move->setTarget(selectionImage.get());
    addAction(Actions::sequence(move, Actions::run([this] {
        // Cleared before layout(), which otherwise would skip the knob. The layout then puts it at
        // the exact resting place for the current size, even if the widget was resized during the
        // move, and only after that are subclasses told.
        animating = false;
        invalidate();
        layout();
        onStateChanged();
    })));
}

void SwitchWidget::updateCaptionColours() {
    labelOn->getColor().a = state ? 1.0f : kUnchosenCaptionAlpha;
    labelOff->getColor().a = state ? kUnchosenCaptionAlpha : 1.0f;
}

void SwitchWidget::retranslateUI() {
    labelOn->setText(global::Zindo::getText("ON"));
    labelOff->setText(global::Zindo::getText("OFF"));
    // recalculatePrefSize() only ever shrinks the captions, so a shorter language must start again
    // from full scale.
    labelOn->setFontScale(1);
    labelOff->setFontScale(1);
    prefSizeDirty = true;
    recalculatePrefSize();
}

// Works once per dirty mark, which retranslateUI() sets. Three times the wider caption may take up
// at most 300; both captions shrink together in steps of 0.1 until it does. If the wider one
// measures 120, then 360 becomes 324 and then 288 at scale 0.8, giving a width of 288 + 18.2 =
// 306.2. A caption of 50 gives 168.2, so the minimum of 214 holds.
void SwitchWidget::recalculatePrefSize() {
    if (!prefSizeDirty) return;
    prefSizeDirty = false;
    const auto widest = [this] { return 3 * std::max(labelOn->getPrefWidth(), labelOff->getPrefWidth()); };
    float captions = widest();
    while (captions > 300) {
        const float scale = labelOn->getFontScaleX() - 0.1f;
        // A caption that no scale fits stops at the smallest step.
        if (scale <= 0.05f) break;
        labelOn->setFontScale(scale);
        labelOff->setFontScale(scale);
        captions = widest();
    }
    prefWidth = std::max(kMinWidth, captions + 2 * selectionImageSideOffsetX);
    // Wider captions widen the switch only: a switch grown in proportion made every settings row
    // taller in languages with long words, until the rows ran into the panel below them.
    prefHeight = kMinHeight;
}

float SwitchWidget::getPrefWidth() {
    recalculatePrefSize();
    return prefWidth;
}

float SwitchWidget::getPrefHeight() {
    recalculatePrefSize();
    return prefHeight;
}

// Left edge of the knob, which overhangs its half of the track by the side offset at both ends. At
// width 214 the knob is 107 wide and rests at 0 for on, at 107 - 18.2 = 88.8 for off. It reads the
// knob's current width, so the knob must be sized first.
float SwitchWidget::getSelectionImagePosX(bool on) const {
    if (on) return 0;
    const float scale = getWidth() / kMinWidth;
    return selectionImage->getWidth() - 2 * selectionImageSideOffsetX * scale;
}

void SwitchWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / kMinWidth;
    const float sy = height / kMinHeight;
    const float ox = selectionImageSideOffsetX * sx;
    // The track leaves 14 design units below it and 6.15 above: 44.85 high at the design height of
    // 65.
    const float inner = height - 6.15f * sy - 14 * sy;
    Utility::setImageButtonSize(*button, width - 4 * ox, inner);
    button->setPosition(ox, 14 * sy);
    selectionImage->setSize(width / 2, height);
    // During a move the action owns the position; setting it here would make the knob jump to its
    // end.
    if (!animating) selectionImage->setPosition(getSelectionImagePosX(state), 0);
    // Middle of the track, not of the widget: at width 214 the track runs from 9.1 to 186.7, so
    // the captions meet at 97.9.
    const float middle = button->getX() + button->getWidth() / 2;
    labelOn->setSize(button->getWidth() / 2, inner);
    labelOff->setSize(button->getWidth() / 2, inner);
    labelOn->setPosition(middle - labelOn->getWidth(), 14 * sy);
    labelOff->setPosition(middle, 14 * sy);
}

SettingInfoWidget::SettingInfoWidget() {
    using doz::utils::Align;
    lblTitle = switchwidgetdetail::whiteLabel(global::Assets::font38, Align::left);
    lblTitle->setFontScale(kTitleFontScale);
    lblTitle->setWrap(true);
    addActor(lblTitle);
    lblDescription = switchwidgetdetail::whiteLabel(global::Assets::font18, Align::top | Align::left);
    lblDescription->setFontScale(1.2f);
    lblDescription->setWrap(true);
    addActor(lblDescription);
}

void SettingInfoWidget::setTitle(const std::string& title) {
    lblTitle->setText(title);
    // New text can wrap to another number of lines and change the preferred height, so the parents
    // have to lay out again too.
    invalidateHierarchy();
}
std::string SettingInfoWidget::getTitle() const { return lblTitle->getTextUtf8(); }
void SettingInfoWidget::setDescription(const std::string& description) {
    lblDescription->setText(description);
    invalidateHierarchy();
}
std::string SettingInfoWidget::getDescription() const { return lblDescription->getTextUtf8(); }

// A description of nothing but white space counts as none, so it takes up no height.
bool SettingInfoWidget::hasDescription() const {
    return lblDescription->getTextUtf8().find_first_not_of(" \t\n\r\f\v") != std::string::npos;
}

float SettingInfoWidget::getPrefHeight() {
    // The wrapped title's height at the caption's width.
    if (getWidth() > 0) lblTitle->setWidth(getWidth());
    // With a title 40 high and a description 30 high the result is 40 + 30 + 20 = 90; without a
    // description it is 40.
    if (!hasDescription()) return lblTitle->getPrefHeight();
    return lblTitle->getPrefHeight() + lblDescription->getPrefHeight() + kBottomPadding;
}

void SettingInfoWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    if (!hasDescription()) {
        lblTitle->setBounds(0, 0, width, height);
        return;
    }
    // The width comes first, because the wrapped title's height is measured at it.
    lblTitle->setWidth(width);
    const float titleHeight = lblTitle->getPrefHeight();
    lblTitle->setBounds(0, height - titleHeight, width, titleHeight);
    // The text is aligned to the top of this box, so at the preferred height the bottom padding
    // stays free beneath it. The box never gets lower than 20, even if the title fills the height.
    lblDescription->setBounds(0, 0, width, std::max(20.0f, height - titleHeight));
}

}  // namespace brisora::ui::widgets::common
