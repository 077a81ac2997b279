/*
 * Builds the daily bonus dialog's content and keeps it in step with the language and with video
 * availability. The popup stores the day and the notification first, then creates the central
 * widget, which reads both through a reference back to the popup. Texts are set in one method, so
 * that a language event can redo them, while positions and font fitting belong to layout(). The
 * multiply parts are made once, where such videos are supported, and are afterwards only shown or
 * hidden. The event listeners hold a plain pointer to the popup, so dispose() has to unregister
 * them.
 */
#include "brisora/ui/popups/ProgressiveDailyBonusPopup.h"

#include <string>
#include <vector>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace dailybonusdetail {
// Stands in for days the notification gives no value for. It is indexed by the ordinal of Day, so
// it needs one entry per enumerator.
constexpr int64_t defaultAwards[] = {100, 150, 200, 300, 500};

// Touch is disabled because some of these labels lie over the multiply button as its siblings, not
// its children; otherwise they could take taps meant for it.
std::shared_ptr<doz::scenes::scene2d::ui::Label> label(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                       float scale = 1) {
    using doz::scenes::scene2d::ui::Label;
    auto made = Label::create("", std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::WHITE));
    made->setAlignment(doz::utils::Align::center);
    made->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    if (scale != 1) made->setFontScale(scale);
    return made;
}

// The over, down and disabled looks are tints of one nine-patch, so a button needs just a single
// region. The text starts empty and is filled in by retranslateUI().
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> faceButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    using doz::scenes::scene2d::ui::TextButton;
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 20, 27, 22, 26));
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    style->font = global::Assets::font32;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 4, 3);
    return TextButton::create("", style);
}

// The lookup comes before the upper-casing, so the translated text is changed and not the key.
std::string upperText(const std::string& key) { return widgets::common::detail::upperCase(global::Zindo::getText(key)); }
}  // namespace dailybonusdetail

// Children are added from back to front: the picture precedes the day labels, awards and coins
// that stand on it, and the multiply button precedes its icon and labels.
ProgressiveDailyBonusPopup::CentralWidget::CentralWidget(ProgressiveDailyBonusPopup& owner) : popup(owner) {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Image;
    using global::Assets;
    namespace db = dailybonusdetail;
    const auto dayIndex = static_cast<size_t>(doz::utils::ordinal(popup.day));
    imgBonus = Image::create(*Assets::texDailyBonusDays.at(dayIndex));
    imgBonus->setTouchable(Touchable::disabled);
    addActor(imgBonus);
    lblTitle = db::label(Assets::font38, 1.1f);
    lblTitle->setWrap(true);
    addActor(lblTitle);
    lblMessage = db::label(Assets::font24);
    lblMessage->setWrap(true);
    addActor(lblMessage);
    const auto type = getVideoRewardType();
    // Support is tested once, here. Where it is missing, the five multiply members stay null for
    // the widget's whole life, which is why later code tests btnMultiply before using any of them.
    if (type && global::Zindo::supportsVideoAdvertisements(*type)) {
        btnMultiply = db::faceButton(Assets::texBtnPopupOrange);
        addActor(btnMultiply);
        imgVideo = Image::create(Assets::texIconVideo);
        imgVideo->setRotation(-15);
        imgVideo->setTouchable(Touchable::disabled);
        addActor(imgVideo);
        lblMultiplier = db::label(Assets::font24);
        addActor(lblMultiplier);
        lblReward = db::label(Assets::font24);
        addActor(lblReward);
        lblWatchVideo = db::label(Assets::font18, 0.75f);
        addActor(lblWatchVideo);
        const auto chosen = *type;
        widgets::common::GuardedClickListener::on(btnMultiply, [this, chosen] { multiply(chosen); });
    }
    btnClose = db::faceButton(Assets::texBtnPopupGreen);
    addActor(btnClose);
    widgets::common::GuardedClickListener::on(btnClose, [this] { popup.close(); });
    for (size_t i = 0; i < lblDays.size(); ++i) {
        lblDays[i] = db::label(Assets::font24, 0.9f);
        addActor(lblDays[i]);
    }
    for (size_t i = 0; i < lblAwards.size(); ++i) {
        lblAwards[i] = db::label(Assets::font32);
        addActor(lblAwards[i]);
    }
    for (size_t i = 0; i < imgCoins.size(); ++i) {
        imgCoins[i] = Image::create(Assets::texPlexaCoin);
        // The size is fixed here at 1.2 times the preferred one. layout() only moves the coins, so
        // they do not scale with the popup.
        imgCoins[i]->setSize(imgCoins[i]->getPrefWidth() * 1.2f, imgCoins[i]->getPrefHeight() * 1.2f);
        imgCoins[i]->setTouchable(Touchable::disabled);
        addActor(imgCoins[i]);
    }
    // The order matters: the texts need every label to exist, packing needs the texts because the
    // preferred height depends on them, and the button state comes last because it may hide the
    // multiply parts and lay the widget out again.
    retranslateUI();
    pack();
    updateMultiplyRewardButtonState();
}

// The fallback works per day, not for the list as a whole. With three values in the notification,
// DAY_2 (position 1) takes the second of them, while DAY_4 (position 3) takes 300 from the
// defaults.
int64_t ProgressiveDailyBonusPopup::CentralWidget::getAwardForDay(Day forDay) const {
    const auto position = static_cast<size_t>(doz::utils::ordinal(forDay));
    const auto& values = popup.bonusNotification.values;
    if (values && position < values->size()) return (*values)[position];
    return dailybonusdetail::defaultAwards[position];
}

// The award's factor depends on the day alone; None is never returned here, though callers still
// handle it.
ProgressiveDailyBonusPopup::RewardMultiplier ProgressiveDailyBonusPopup::CentralWidget::getRewardMultiplier() const {
    return popup.day == Day::DAY_5 ? RewardMultiplier::X3 : RewardMultiplier::X2;
}

std::optional<enums::VideoRewardType> ProgressiveDailyBonusPopup::CentralWidget::getVideoRewardType() const {
    switch (getRewardMultiplier()) {
        case RewardMultiplier::X2: return enums::VideoRewardType::DoubleDailyBonus;
        case RewardMultiplier::X3: return enums::VideoRewardType::TripleDailyBonus;
        case RewardMultiplier::None: break;
    }
    return std::nullopt;
}

void ProgressiveDailyBonusPopup::CentralWidget::retranslateUI() {
    using global::Zindo;
    lblTitle->setText(Zindo::getText("DAILY_BONUS"));
    lblMessage->setText(Zindo::getText("DAILY_BONUS_MESSAGE"));
    // One index serves both arrays and the enum: i = 0 is DAY_1 and is shown as 1, i = 4 is DAY_5
    // and is shown as 5.
    for (size_t i = 0; i < lblDays.size(); ++i) {
        lblDays[i]->setText(Zindo::getText("DAY") + " " + std::to_string(i + 1));
        lblAwards[i]->setText(
            Utility::getStringWithUnit(static_cast<double>(getAwardForDay(static_cast<Day>(i)))));
    }
    // The multiply labels are created together with the button, so this one test covers them too.
    if (btnMultiply != nullptr) {
        const auto multiplier = getRewardMultiplier();
        lblMultiplier->setText(multiplier == RewardMultiplier::X2   ? dailybonusdetail::upperText("MULTIPLY_REWARD_2X")
                               : multiplier == RewardMultiplier::X3 ? dailybonusdetail::upperText("MULTIPLY_REWARD_3X")
                                                                    : std::string());
        lblReward->setText(dailybonusdetail::upperText("MULTIPLY_REWARD_REWARD"));
        lblWatchVideo->setText(dailybonusdetail::upperText("MULTIPLY_REWARD_WATCH_VIDEO"));
    }
    btnClose->setText(dailybonusdetail::upperText("DAILY_BONUS_COLLECT"));
}

// Runs at construction and again whenever the playable event arrives. The button's own visibility
// is the stored state, so an event that changes nothing costs no layout.
void ProgressiveDailyBonusPopup::CentralWidget::updateMultiplyRewardButtonState() {
    if (btnMultiply == nullptr) return;
    const auto type = getVideoRewardType();
    const bool shown = type && global::Zindo::canShowVideoAdvertisement(*type);
    if (shown == btnMultiply->isVisible()) return;
    // The icon and labels are siblings of the button, so hiding the button alone would leave them
    // on screen.
    for (doz::scenes::scene2d::Actor* actor : std::initializer_list<doz::scenes::scene2d::Actor*>{
             btnMultiply.get(), imgVideo.get(), lblMultiplier.get(), lblReward.get(), lblWatchVideo.get()}) {
        actor->setVisible(shown);
    }
    // The collect button has to move between the centre and the left half, so the layout is redone
    // at once.
    invalidate();
    layout();
}

void ProgressiveDailyBonusPopup::CentralWidget::multiply(enums::VideoRewardType type) {
    if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent("click_double_daily_bonus");
    // The task captures only the reward type and not the widget, because the popup is closed below
    // and may be gone by the time the task runs.
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
        // A video that cannot start pays nothing: the balance held for it is shown whole.
        tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
            [type] {
                if (!global::Zindo::showVideoAdvertisement(type)) global::Zindo::rewardedVideoEnded(false);
            },
            0.3f));
    }
    // Set before close(), so that code reacting to the closing already sees isMultiplying() return
    // true.
    popup.multiplying = true;
    popup.close();
}

// layout() divides the actual height by this sum to get its vertical scale, so adding or dropping
// a term here rescales every vertical distance there. One day label stands for the whole row.
float ProgressiveDailyBonusPopup::CentralWidget::getPrefHeight() {
    return lblTitle->getPrefHeight() + imgBonus->getPrefHeight() + lblDays[0]->getPrefHeight() +
           2 * btnClose->getPrefHeight() + lblMessage->getPrefHeight();
}

// Works inwards from both ends, with y growing upwards: the title hangs from the top and the
// picture below it, while the message sits at the bottom and the buttons above it. Later positions
// are read back from widgets already placed, so the order of the steps must be kept.
void ProgressiveDailyBonusPopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // 603 is the width getPrefWidth() returns. At a width of 512.85 the scale is about 0.85, and
    // the 118-unit column step becomes about 100.4.
    const float sx = width / 603;
    const float sy = height / getPrefHeight();
    // Leaves a margin of 60 units on each side: at a width of 603 the title starts at 60 and is
    // 483 wide.
    lblTitle->setBounds(width / 2 - (width - 120 * sx) / 2, height - 90 * sy, width - 120 * sx, 90 * sy);
    Utility::adjustFontScale({lblTitle}, lblTitle->getWidth(), 1.1f);  // one line, smaller where long
    const float pictureHeight = Utility::scaledHeight(*imgBonus, width);
    imgBonus->setBounds(0, lblTitle->getY() - pictureHeight - 25 * sy, width, pictureHeight);
    const float pictureY = imgBonus->getY();
    lblMessage->setBounds(0, 0, width, 26 * sy);
    // One line under the buttons in every language: a longer message is drawn smaller.
    Utility::adjustFontScale(lblMessage);
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> awards;
    for (size_t i = 0; i < lblDays.size(); ++i) {
        // At scale 1 the day labels start at 65, 183, 301, 419 and 537, and the award boxes at 46,
        // 164, 282, 400 and 518.
        const float step = 118 * sx * static_cast<float>(i);
        lblDays[i]->setPosition(65 * sx + step, pictureY);
        lblAwards[i]->setBounds(46 * sx + step, pictureY + 76 * sy, 46 * sx, 20 * sy);
        // The coins stand 32 design units over the picture's edge at every size.
        imgCoins[i]->setPosition(50 * sx + step, pictureY + 32 * sy);
        awards.push_back(lblAwards[i]);
    }
    // Small corrections for the second and fourth columns. They must follow the loop, whose
    // setBounds() starts from fresh positions each time, so the shifts do not add up over repeated
    // layouts.
    lblAwards[1]->moveBy(4 * sx, 0);
    lblAwards[3]->moveBy(-2 * sx, 0);
    Utility::adjustFontScale(awards, 46 * sx);

    const float buttonWidth = 228 * sx;
    const float buttonHeight = 114 * sy;
    btnClose->setSize(buttonWidth, buttonHeight);
    // The message is 26 units high from the bottom edge, so the buttons stand at 36 units and
    // reach up to 150.
    btnClose->setY(lblMessage->getTop() + 10 * sy);
    // A long word for collect shrinks to the button's face, as the popups' buttons do.
    Utility::adjustFontScale(btnClose, buttonWidth - 52 * sx);
    if (btnMultiply != nullptr && btnMultiply->isVisible()) {
        // The pair is centred with a gap of 4 units. At a width of 603, collect runs from 71.5 to
        // 299.5 and multiply from 303.5 to 531.5.
        btnClose->setX(width / 2 - buttonWidth - 2 * sx);
        btnMultiply->setBounds(width / 2 + 2 * sx, btnClose->getY(), buttonWidth, buttonHeight);
        const float x = btnMultiply->getX();
        const float y = btnMultiply->getY();
        const float iconHeight = buttonHeight * 0.5f;
        // The width follows from the icon's own proportions. The factor 1.64 below leaves 0.64 of
        // that width free at the right, and 0.7 puts most of the spare height under the icon: 39.9
        // of 57 units on a 114-unit button.
        const float iconWidth = imgVideo->getPrefWidth() * iconHeight / imgVideo->getPrefHeight();
        imgVideo->setBounds(btnMultiply->getRight() - iconWidth * 1.64f, y + (buttonHeight - iconHeight) * 0.7f, iconWidth,
                            iconHeight);
        const float textWidth = buttonWidth * 0.5f;
        const float textHeight = buttonHeight * 0.2f;
        // Three lines share a column half the button wide, each placed from the one above. On a
        // 114-unit button at scale 1 their lower edges are at 68.4, 43.6 and 28.2 units.
        lblMultiplier->setBounds(x + buttonWidth * 0.1f, y + buttonHeight * 0.6f, textWidth, textHeight);
        lblReward->setBounds(x + buttonWidth * 0.1f, lblMultiplier->getY() - textHeight - 2 * sy, textWidth, textHeight);
        lblWatchVideo->setBounds(x + buttonWidth * 0.1f, lblReward->getY() - textHeight * 0.5f - 4 * sy, textWidth,
                                 textHeight * 0.5f);
    } else {
        // Collect stands alone in the centre when multiply is either absent or hidden.
        btnClose->setX(width / 2 - buttonWidth / 2);
    }
}

ProgressiveDailyBonusPopup::ProgressiveDailyBonusPopup(Day bonusDay,
                                                       nubo::zindo::notifications::BonusNotification notification)
    : day(bonusDay), bonusNotification(std::move(notification)) {
    // The widget's constructor already reads the day and the notification, so both must be
    // initialised before this. bonusWidget must in turn be set before the padding call below,
    // which lays the popup out at once and so reaches this class's layout(), where the widget is
    // used unchecked.
    bonusWidget = std::make_shared<CentralWidget>(*this);
    setCentralWidget(bonusWidget);
    setShowIcon(false);
    setShowAcceptButton(false);
    setShowCancelButton(false);
    setShowCloseXButton(false);
    setCentralWidgetPadding(25, 40, 25, 40);
    // Both listeners are kept as members because dispose() needs the same objects to remove them.
    languageChangeListener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const auto&) { bonusWidget->retranslateUI(); });
    playableListener = events::LambdaEventListener<events::AdMobRewardedVideoPlayableChangedEvent>::create(
        [this](const auto&) { bonusWidget->updateMultiplyRewardButtonState(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(playableListener);
    }
}

// Covers a popup destroyed without an earlier dispose(). After an earlier one the listeners are
// null and are skipped, though the base dispose() runs again.
ProgressiveDailyBonusPopup::~ProgressiveDailyBonusPopup() { ProgressiveDailyBonusPopup::dispose(); }

void ProgressiveDailyBonusPopup::dispose() {
    PlexaPopup::dispose();
    // Without a dispatcher there is nothing to unregister from, but the listeners are still
    // released below.
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (playableListener) dispatcher->removeListener(playableListener);
    }
    languageChangeListener.reset();
    playableListener.reset();
}

void ProgressiveDailyBonusPopup::layout() {
    // The base layout goes first, so the size set below is the one that stays.
    PlexaPopup::layout();
    const float sx = getWidth() / getPrefWidth();
    const float sy = getHeight() / getPrefHeight();
    // At the preferred 572.85 by 460, with paddings of 25 and 40 and a border of 5, the widget
    // gets 512.85 by 370.
    bonusWidget->setSize(getWidth() - getCentralWidgetLeftPadding() - getCentralWidgetRightPadding() -
                             2 * getBorderWidth() * sx,
                         getHeight() - getCentralWidgetTopPadding() - getCentralWidgetBottomPadding() -
                             2 * getBorderWidth() * sy);
}

}  // namespace brisora::ui::popups
