/*
 * Builds the two rewarded-video offers on a common base. The base constructor creates the content
 * with empty texts and switches off the popup's own icon and buttons; the derived constructor then
 * picks the texts by reward type and hands them to setTexts. A tap on the watch button travels
 * through a stored function to onWatchClicked, which each offer forwards to its own overridable
 * hook. The content's layout stacks lines from the top and from the buttons upwards, and gives the
 * coins what is left between them.
 */
#include "brisora/ui/popups/VideoRewardOfferPopups.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/CoinsWidget.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/WatchVideoButton.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Enums.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace videoofferdetail {
/// The offer's watch button: its taps go to the popup, which owns it through its content.
class OfferWatchButton : public widgets::common::WatchVideoButton {
public:
    // The function must not be empty, as onClick calls it without a test.
    OfferWatchButton(std::function<void()> clicked) : WatchVideoButton(Theme::Green), clicked(std::move(clicked)) {}
    void onClick() override { clicked(); }

private:
    std::function<void()> clicked;
};

// Looks the key up in the language current at the call; the result is a plain string that does not
// follow a later change.
std::string upperText(const std::string& key) { return widgets::common::detail::upperCase(global::Zindo::getText(key)); }
}  // namespace videoofferdetail

// topLines must not exceed 2, the size of the label array. The popup is still under construction
// here, so its reference may only be stored for later taps and not used for virtual calls.
VideoRewardOfferPopup::CentralWidget::CentralWidget(VideoRewardOfferPopup& popup, int64_t amount, int32_t topLines)
    : topMargin(topLines == 2 ? 10.0f : 16.0f) {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Label;
    using doz::scenes::scene2d::ui::TextButton;
    using global::Assets;
    const auto newLine = [this] {
        auto label = Label::create("", std::make_shared<Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE));
        label->setAlignment(doz::utils::Align::center);
        label->setTouchable(Touchable::disabled);
        addActor(label);
        return label;
    };
    // Places beyond topLines stay null; setTexts and layout test for that.
    for (int32_t i = 0; i < topLines; ++i) lblTopMessage[static_cast<size_t>(i)] = newLine();
    coinsWidget = std::make_shared<widgets::common::CoinsWidget>(widgets::common::CoinsWidget::Type::FULL, amount, false);
    addActor(coinsWidget);
    lblBottomMessage[0] = newLine();
    lblBottomMessage[1] = newLine();

    auto style = std::make_shared<TextButton::TextButtonStyle>();
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texBtnPopupRed, 20, 27, 22, 26));
    style->up = up;
    style->over = up->tint(Utility::TINT_COLOR_OVER);
    style->down = up->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    style->font = Assets::font24;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 4, 3);
    btnClose = TextButton::create("", style);
    // Lets a long translation of the decline text break into lines within the button's fixed
    // width.
    btnClose->getLabel()->setWrap(true);
    addActor(btnClose);
    widgets::common::GuardedClickListener::on(btnClose, [&popup] { popup.close(); });
    // onWatchClicked is pure virtual in the base, which is fine because the lambda runs only on a
    // tap, when the derived offer is complete.
    btnWatchVideo = std::make_shared<videoofferdetail::OfferWatchButton>([&popup] { popup.onWatchClicked(); });
    addActor(btnWatchVideo);
}

// Works from both ends towards the middle. At 482.4 x 420 with two top lines, these sit at 380 and
// 350, the bottom lines at 140 and 110, and the coins get the 180 between 170 and 350. With one
// top line at 374 they get 204.
void VideoRewardOfferPopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / 482.4f;
    const float sy = height / 420;
    const float boxWidth = 0.8f * width;
    const float boxHeight = 30 * sy;
    const float boxX = (width - boxWidth) / 2;
    // The buttons keep 190 x 90 at any size; only the gap between them (4 * sx) and their distance
    // from the bottom scale. They are placed first because the bottom lines are stacked on the
    // watch button's top.
    btnClose->setBounds(width / 2 - 190 - 2 * sx, 10 * sy, 190, 90);
    btnWatchVideo->setBounds(width / 2 + 2 * sx, 10 * sy, 190, 90);

    // Tracks the lower edge of the top lines placed so far, and stays at the full height if there
    // are none.
    float topBottom = height;
    if (lblTopMessage[0] != nullptr) {
        lblTopMessage[0]->setBounds(boxX, height - boxHeight - topMargin * sy, boxWidth, boxHeight);
        topBottom = lblTopMessage[0]->getY();
    }
    if (lblTopMessage[1] != nullptr) {
        lblTopMessage[1]->setBounds(boxX, topBottom - boxHeight, boxWidth, boxHeight);
        topBottom = lblTopMessage[1]->getY();
    }
    lblBottomMessage[1]->setBounds(boxX, btnWatchVideo->getTop() + 10 * sy, boxWidth, boxHeight);
    lblBottomMessage[0]->setBounds(boxX, lblBottomMessage[1]->getTop(), boxWidth, boxHeight);
    // Longer languages: every line at the one scale that fits the widest in the box. The lines
    // stand a box apart: at most that scale at which a line of the font is as high as its box,
    // or one line's descenders ran into the capitals of the next.
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> lines{lblBottomMessage[0], lblBottomMessage[1]};
    for (const auto& line : lblTopMessage) {
        if (line != nullptr) lines.push_back(line);
    }
    // The two bottom lines always exist, so front() is valid. A line height of 40 in a box of 30
    // caps the scale at 0.75; one of 25 would allow 1.2 but is held at 1. A line height of 0 skips
    // the division.
    const float lineHeight = lines.front()->getStyle()->font->getLineHeight();
    Utility::adjustFontScale(lines, boxWidth, lineHeight > 0 ? std::min(1.0f, boxHeight / lineHeight) : 1.0f);

    const float freeHeight = topBottom - lblBottomMessage[0]->getTop();
    // In a low popup the gap can shrink or even turn negative; below 50 the coins are hidden and
    // their bounds left as they were.
    coinsWidget->setVisible(freeHeight >= 50);
    if (coinsWidget->isVisible()) {
        // The width follows the height so that the picture keeps its proportions: a preferred 200
        // x 100 in a gap of 180 becomes 360 x 180.
        const float coinsWidth = coinsWidget->getPrefWidth() * freeHeight / coinsWidget->getPrefHeight();
        coinsWidget->setBounds(width / 2 - coinsWidth / 2, lblBottomMessage[0]->getTop(), coinsWidth, freeHeight);
    }
}

// The accept, cancel and X buttons are off because the content brings its own two. With taps
// outside ignored as well, the offer is answered through those.
VideoRewardOfferPopup::VideoRewardOfferPopup(int64_t amount, enums::VideoRewardType type, int32_t topLines)
    : amount(amount), videoRewardType(type) {
    offerWidget = std::make_shared<CentralWidget>(*this, amount, topLines);
    setCentralWidget(offerWidget);
    setShowIcon(false);
    setShowAcceptButton(false);
    setShowCancelButton(false);
    setShowCloseXButton(false);
    setCentralWidgetPadding(25, 20, 25, 30);
}

// Called from the derived constructors, once the content exists. A text for a top line that was
// not created is dropped, so a one-line offer can pass anything as top2. The decline text is the
// same for each offer and is set here.
void VideoRewardOfferPopup::setTexts(const std::string& top1, const std::string& top2, const std::string& bottom1,
                                     const std::string& bottom2, const std::string& watchTop,
                                     const std::string& watchBottom) {
    if (offerWidget->lblTopMessage[0] != nullptr) offerWidget->lblTopMessage[0]->setText(top1);
    if (offerWidget->lblTopMessage[1] != nullptr) offerWidget->lblTopMessage[1]->setText(top2);
    offerWidget->lblBottomMessage[0]->setText(bottom1);
    offerWidget->lblBottomMessage[1]->setText(bottom2);
    offerWidget->btnWatchVideo->setTopText(watchTop);
    offerWidget->btnWatchVideo->setBottomText(watchBottom);
    offerWidget->btnClose->setText(videoofferdetail::upperText("NO_THANKS"));
    offerWidget->btnWatchVideo->retranslateUI();
}

// Sets the content's size after the base layout, so that this size is the one that stays. The
// paddings are taken as the popup reports them, while the border, counted on both sides, is scaled
// here: at twice the preferred width it takes 4 * getBorderWidth().
void VideoRewardOfferPopup::layout() {
    PlexaPopup::layout();
    const float sx = getWidth() / getPrefWidth();
    const float sy = getHeight() / getPrefHeight();
    offerWidget->setSize(getWidth() - getCentralWidgetLeftPadding() - getCentralWidgetRightPadding() - 2 * getBorderWidth() * sx,
                         getHeight() - getCentralWidgetTopPadding() - getCentralWidgetBottomPadding() -
                             2 * getBorderWidth() * sy);
}

// Two top lines are created for either type. The double offer leaves them empty, but they still
// take their space, so the coins have the same size in both.
MultiplyWinPopup::MultiplyWinPopup(int64_t amount, enums::VideoRewardType type) : VideoRewardOfferPopup(amount, type, 2) {
    using enums::VideoRewardType;
    using videoofferdetail::upperText;
    if (type == VideoRewardType::TripleFirstDailyWin) {
        setTexts(global::Zindo::getText("FIRST_DAILY_WIN_TOP_MESSAGE_TOP"), upperText("FIRST_DAILY_WIN_TOP_MESSAGE_BOTTOM"),
                 upperText("WOULD_YOU_LIKE_TO"), upperText("TRIPLE_YOUR_REWARD"), upperText("MULTIPLY_REWARD_3X"),
                 upperText("MULTIPLY_REWARD_REWARD"));
    } else if (type == VideoRewardType::DoubleOtherDailyWin) {
        setTexts("", "", upperText("WOULD_YOU_LIKE_TO"), upperText("DOUBLE_YOUR_REWARD"), upperText("MULTIPLY_REWARD_2X"),
                 upperText("MULTIPLY_REWARD_REWARD"));
    } else {
        // An unexpected type does not stop the popup: it opens with empty messages, and the
        // decline button keeps its text.
        nubo::core::logger::Log::w("Unhandled video reward type: " + std::string(doz::utils::enumName(type)));
        setTexts("", "", "", "", "", "");
    }
}

// One top line, so the empty second text is dropped by setTexts. Half and all differ only in the
// second bottom line and the watch button's top text.
SaveLostChipsPopup::SaveLostChipsPopup(int64_t amount, enums::VideoRewardType type)
    : VideoRewardOfferPopup(amount, type, 1) {
    using enums::VideoRewardType;
    using videoofferdetail::upperText;
    const std::string top = upperText("SAVE_LOST_CHIPS_TOP_MESSAGE");
    const std::string bottom1 = upperText("SAVE_LOST_CHIPS_BOTTOM_MESSAGE_TOP");
    const std::string watchBottom = upperText("SAVE_LOST_CHIPS_BUTTON_MESSAGE_BOTTOM");
    if (type == VideoRewardType::SaveHalfOfLostChips) {
        setTexts(top, "", bottom1, upperText("SAVE_HALF_CHIPS_BOTTOM_MESSAGE_BOTTOM"),
                 upperText("SAVE_HALF_CHIPS_BUTTON_MESSAGE_TOP"), watchBottom);
    } else if (type == VideoRewardType::SaveAllLostChips) {
        setTexts(top, "", bottom1, upperText("SAVE_FULL_CHIPS_BOTTOM_MESSAGE_BOTTOM"),
                 upperText("SAVE_FULL_CHIPS_BUTTON_MESSAGE_TOP"), watchBottom);
    } else {
        // The shared texts are kept for an unexpected type; only the two that depend on it stay
        // empty.
        nubo::core::logger::Log::w("Unhandled video reward type: " + std::string(doz::utils::enumName(type)));
        setTexts(top, "", bottom1, "", "", watchBottom);
    }
}

}  // namespace brisora::ui::popups
