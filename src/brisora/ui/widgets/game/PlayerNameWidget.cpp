/*
 * Draws one seat's name tab and runs its turn countdown. The constructor builds all children once;
 * later setters change text, style or visibility, and invalidate when a child appears or goes,
 * since layout() gives the name the space between icon and badge. The countdown keeps an end time:
 * setTimeoutValue() stores it, startTimerTask() starts a periodic task, and each tick goes through
 * updateTimeout() to setTimeoutLabel(), which rewrites the stored time-out with the seconds left.
 * At zero the task is stopped. The task calls back into the widget through a raw pointer, so it
 * has to be removed before the widget is destroyed.
 */
#include "brisora/ui/widgets/game/PlayerNameWidget.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/Input.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

// The four numbers are the borders of the picture that keep their size while the middle stretches,
// so the tab's corners hold their shape at different widths.
std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> tabNinePatch(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 20, 20, 20, 22));
}

std::shared_ptr<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle> tabStyle(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    auto patch = tabNinePatch(region);
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    // The same patch serves the enabled and the disabled state: a tab without an opponent is
    // disabled only to ignore taps and must not look different.
    style->imageUp = patch;
    style->imageDisabled = patch;
    style->imageOver = patch->tint(Utility::TINT_COLOR_OVER);
    style->imageDown = patch->tint(Utility::TINT_COLOR_DOWN);
    return style;
}

// Width over height, used to scale the badge to the tab's height: a 120 by 60 picture gives 2, so
// a 50 high badge is 100 wide. A picture without height counts as square, which avoids a division
// by zero.
float tabRegionAspect(const doz::graphics::g2d::TextureRegion& region) {
    return region.getRegionHeight() > 0
               ? static_cast<float>(region.getRegionWidth()) / static_cast<float>(region.getRegionHeight())
               : 1.0f;
}

}  // namespace

PlayerNameWidget::PlayerNameWidget(int32_t playerIndex) : playerIndex(playerIndex) {
    const auto& regions = global::Assets::texPlayerLabel.at(static_cast<size_t>(playerIndex));
    // Picture 0 of a seat is the bright one for the player's turn, picture 1 the one for the rest
    // of the time.
    styleActive = tabStyle(regions.at(0));
    styleInactive = tabStyle(regions.at(1));
    button = ImageButton::create(styleInactive);
    // The id is read at the moment of the tap, so setOpponentId() needs no new listener.
    button->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(button.get()) && opponentId != 0) onBuddyInfoClicked(opponentId);
    }));
    addActor(button);

    timerDrawableGreen = tabNinePatch(global::Assets::texTimerGreen);
    timerDrawableRed = tabNinePatch(global::Assets::texTimerRed);
    auto timeoutStyle = std::make_shared<Label::LabelStyle>(global::Assets::font38, doz::graphics::Color::WHITE);
    timeoutStyle->background = timerDrawableGreen;
    lblTimeout = Label::create("", timeoutStyle);
    lblTimeout->setAlignment(doz::utils::Align::center);
    // The button lies under the badge, the icon and the names. They all refuse touches, so that a
    // tap on them still reaches it.
    lblTimeout->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    lblTimeout->setVisible(false);
    addActor(lblTimeout);

    imgAddBuddy = Image::create(*global::Assets::texMultitableAddBuddy);
    imgAddBuddy->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    imgAddBuddy->setVisible(false);
    addActor(imgAddBuddy);

    auto makeName = [this](const doz::graphics::Color& color) {
        auto label = Label::create("", std::make_shared<Label::LabelStyle>(global::Assets::font24, color));
        label->setAlignment(doz::utils::Align::center);
        label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        label->setEllipsis(true);
        addActor(label);
        return label;
    };
    // The order matters: children are drawn in the order they are added, so the black copy has to
    // come before the white one to lie behind it as a shadow.
    lblUserNameBottom = makeName(doz::graphics::Color::BLACK);
    lblUserNameTop = makeName(doz::graphics::Color::WHITE);
    // Matches the initial opponentId of 0, which means there is nobody to tap.
    button->setDisabled(true);
    // Comes last because pack() lays the widget out, and layout() uses all the children made
    // above.
    pack();
}

// The qualified name makes plain that this class's dispose() runs here; an override in a subclass
// is out of reach by now.
PlayerNameWidget::~PlayerNameWidget() { PlayerNameWidget::dispose(); }

void PlayerNameWidget::dispose() { stopTimerTask(); }

void PlayerNameWidget::setPlayerName(const std::string& name) {
    lblUserNameTop->setText(name);
    lblUserNameBottom->setText(name);
}

void PlayerNameWidget::setOpponentId(int64_t id) {
    opponentId = id;
    updateOpponentState();
}

void PlayerNameWidget::updateOpponentState() {
    // The icon moves the left edge of the name, hence the new layout, but only when its visibility
    // really changes.
    const bool showIcon = opponentId != 0 && !BuddyManager::getInstance().isBuddy(opponentId);
    if (imgAddBuddy->isVisible() != showIcon) {
        imgAddBuddy->setVisible(showIcon);
        invalidate();
    }
    button->setDisabled(opponentId == 0);
}

void PlayerNameWidget::buddiesUpdated() { updateOpponentState(); }

void PlayerNameWidget::setIsActivePlayer(bool active) {
    const auto& style = active ? styleActive : styleInactive;
    // Compares pointers, not contents. That works because both styles are made once and kept as
    // long as the widget; isActiveStyle() relies on the same.
    if (button->getStyle() != style) button->setStyle(style);
}

bool PlayerNameWidget::isActiveStyle() const { return button->getStyle() == styleActive; }

void PlayerNameWidget::setShowTimeout(bool show) {
    if (lblTimeout->isVisible() == show) return;
    lblTimeout->setVisible(show);
    invalidate();
}

void PlayerNameWidget::setTimeoutValue(int64_t seconds) {
    // Only a running countdown may keep its end time: a stopped one would count from a past turn.
    if (seconds == timeout && isTimerActive()) return;
    timeout = seconds;
    // The extra 990 ms make the full value show first: for 20 the end is 20990 ms away, which
    // reads 20 at once, 19 after one second (19990) and 0 after twenty (990).
    timerEndTime = doz::utils::TimeUtils::millis() + seconds * 1000 + 990;
    // The stored time-out already equals the new value, so without this flag setTimeoutLabel()
    // would see no change and keep the old text.
    timeoutDirty = true;
}

void PlayerNameWidget::setTimerSoundEnabled(bool enabled) { timerSoundEnabled = enabled; }

bool PlayerNameWidget::isTimerActive() const { return timerTask != nullptr && !timerTask->isFinished(); }

void PlayerNameWidget::startTimerTask() {
    if (!isTimerActive()) {
        // Takes a finished task out of the manager before its pointer is replaced.
        stopTimerTask();
        timerTask = std::make_shared<nubo::core::common::PeriodicTask>([this] { updateTimeout(); }, 0.2f, 0.2f);
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(timerTask);
    }
    // Shows the value now instead of waiting for the first tick.
    updateTimeout();
}

void PlayerNameWidget::stopTimerTask() {
    if (timerTask == nullptr) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(timerTask);
    timerTask.reset();
}

void PlayerNameWidget::updateTimeout() {
    if (timeout > 0 && timerEndTime > 0 && lblTimeout->isVisible()) {
        // Worked out from the clock, not by counting ticks, so late ticks cannot make the
        // countdown drift. The floor of 0 also covers an end time already past.
        const int64_t left = timerEndTime - doz::utils::TimeUtils::millis();
        setTimeoutLabel(left <= 1000 ? 0 : left / 1000);
    }
    if (timeout == 0) stopTimerTask();
}

void PlayerNameWidget::setTimeoutLabel(int64_t seconds) {
    if (seconds < 0) {
        nubo::core::logger::Log::e("Invalid timeout value: " + std::to_string(seconds));
        seconds = 0;
    }
    // Has to be taken before timeout is overwritten below; the beep depends on it as well.
    const int64_t change = std::llabs(timeout - seconds);
    if (timeoutDirty || change != 0) {
        timeoutDirty = false;
        timeout = seconds;
        lblTimeout->setText(std::to_string(seconds));
    }
    const auto& wanted = seconds <= 15 ? timerDrawableRed : timerDrawableGreen;
    if (lblTimeout->getStyle()->background != wanted) {
        // Works on a copy of the style, so the font and colour carry over and only the background
        // differs.
        auto style = std::make_shared<Label::LabelStyle>(*lblTimeout->getStyle());
        style->background = wanted;
        lblTimeout->setStyle(style);
    }
    // A jump of more than 3 stays silent: a badge hidden at 14 and shown again at 9 catches up by
    // 5 without a beep. A newly set value is silent too, as its change is 0.
    if (seconds <= 15 && change != 0 && change <= 3 && timerSoundEnabled && isVisible() && lblTimeout->isVisible()) {
        global::Zindo::playSoundTimerBeep();
    }
}

bool PlayerNameWidget::isTimeoutRed() const { return lblTimeout->getStyle()->background == timerDrawableRed; }

void PlayerNameWidget::onBuddyInfoClicked(int64_t) {}

// The bright picture of seat 0 gives the preferred size for all seats, so the tabs match whatever
// their colour.
float PlayerNameWidget::getPrefWidth() {
    return static_cast<float>(global::Assets::texPlayerLabel.at(0).at(0)->getRegionWidth());
}

float PlayerNameWidget::getPrefHeight() {
    return static_cast<float>(global::Assets::texPlayerLabel.at(0).at(0)->getRegionHeight());
}

void PlayerNameWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    Utility::setImageButtonSize(*button, w, h);
    button->setPosition(0, 0);

    // Badge and icon are placed before the names, because the name's edges are read from their
    // positions.
    if (lblTimeout->isVisible()) {
        const auto& region = isTimeoutRed() ? *global::Assets::texTimerRed : *global::Assets::texTimerGreen;
        const float badgeWidth = h * tabRegionAspect(region);
        lblTimeout->setBounds(w - badgeWidth, 0, badgeWidth, h);
        Utility::adjustFontScale(lblTimeout);
    }
    const float innerHeight = h - topOffset - bottomOffset;
    if (imgAddBuddy->isVisible()) {
        const auto& texture = *global::Assets::texMultitableAddBuddy;
        // With a height of 72 the inner height is 72 - 12 - 16 = 44: the icon is 39.6 high and
        // starts at 18.2, leaving 2.2 free above and below.
        const float iconHeight = 0.9f * innerHeight;
        const float aspect = texture.getHeight() > 0
                                 ? static_cast<float>(texture.getWidth()) / static_cast<float>(texture.getHeight())
                                 : 1.0f;
        imgAddBuddy->setBounds(15, bottomOffset + 0.05f * innerHeight, iconHeight * aspect, iconHeight);
    }
    const float left = imgAddBuddy->isVisible() ? imgAddBuddy->getRight() + 2 : leftOffset;
    // The name may reach 6 units into the badge's bounds. A longer one is cut with an ellipsis.
    const float right = lblTimeout->isVisible() ? lblTimeout->getX() + 6 : w - rightOffset;
    const bool landscape = global::Zindo::getOrientation() == doz::Input::Orientation::Landscape;
    const auto& font = landscape ? global::Assets::font32 : global::Assets::font24;
    for (const auto& label : {lblUserNameBottom, lblUserNameTop}) {
        if (label->getStyle()->font != font) {
            // Copying keeps each label's own colour, black or white, while the font changes.
            auto style = std::make_shared<Label::LabelStyle>(*label->getStyle());
            style->font = font;
            label->setStyle(style);
        }
        label->setSize(right - left, innerHeight);
    }
    lblUserNameBottom->setPosition(left, bottomOffset);
    // One unit left and up of the black copy, so the shadow shows at the lower right.
    lblUserNameTop->setPosition(left - 1, bottomOffset + 1);
}

}  // namespace brisora::ui::widgets::game
