/*
 * Builds and lays out the contents of the rewarded-video result popups. A constructor turns the
 * reward type into texts and amounts and adds the actors. The later layout pass gives them their
 * bounds, messages first, because the coins take the height that the messages leave. Coins that
 * would get less than 50 are hidden. A reward type that a content doesn't handle is only logged,
 * and the content is still built.
 */
#include "brisora/ui/popups/VideoRewardResultPopups.h"

#include <algorithm>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/common/CoinsWidget.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "doz/utils/CheckedArithmetic.h"
#include "doz/utils/Enums.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace videoresultdetail {
std::shared_ptr<doz::scenes::scene2d::ui::Label> messageLabel(const std::string& text) {
    using doz::scenes::scene2d::ui::Label;
    auto label =
        Label::create(text, std::make_shared<Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE));
    // The text wraps within whatever width layout() gives the label. With touch disabled, a tap on
    // the message goes to what lies beneath it.
    label->setAlignment(doz::utils::Align::center);
    label->setWrap(true);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

std::string upperText(const std::string& key) { return widgets::common::detail::upperCase(global::Zindo::getText(key)); }

void warnUnhandled(enums::VideoRewardType type) {
    nubo::core::logger::Log::w("Unhandled video reward type: " + std::string(doz::utils::enumName(type)));
}

std::shared_ptr<widgets::common::CoinsWidget> coins(int64_t amount, bool overlay) {
    return std::make_shared<widgets::common::CoinsWidget>(widgets::common::CoinsWidget::Type::FULL, amount, overlay);
}

/// The coins' width at `height`, from their preferred aspect ratio.
float widthAt(widgets::common::CoinsWidget& widget, float height) {
    // The preferred height must not be 0. Coins that prefer 200 by 100 become 120 wide at height
    // 60.
    return widget.getPrefWidth() * height / widget.getPrefHeight();
}
}  // namespace videoresultdetail

void VideoRewardResultPopup::install(const std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup>& content) {
    // The template subclass calls this after it has made its content, so the widget handed over
    // here is complete.
    setCentralWidget(content);
    setShowIcon(false);
    setShowAcceptButton(false);
    setShowCancelButton(false);
    setCentralWidgetPadding(25, 20, 25, 30);
}

void VideoRewardResultPopup::layout() {
    // The base class arranges the frame first; the content's size is then set again here.
    PlexaPopup::layout();
    // The ratios scale only the border: at the preferred width of 572.85 the factor is 1, at half
    // of it 0.5. The paddings are subtracted as the getters return them.
    const float sx = getWidth() / getPrefWidth();
    const float sy = getHeight() / getPrefHeight();
    if (const auto& content = getCentralWidget()) {
        content->setSize(getWidth() - getCentralWidgetLeftPadding() - getCentralWidgetRightPadding() -
                             2 * getBorderWidth() * sx,
                         getHeight() - getCentralWidgetTopPadding() - getCentralWidgetBottomPadding() -
                             2 * getBorderWidth() * sy);
    }
}

float VideoRewardResultPopup::Content::coinsY(float y) const {
    // Lifted 20 over the middle, the coins came down onto a message of two lines: they stand
    // on the message's box at the lowest.
    return std::max(y, lblBottomMessage->getTop());
}

float VideoRewardResultPopup::Content::layoutBottomMessage() {
    // Needs lblBottomMessage, so a subclass's constructor must have set it before the first
    // layout.
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    // At height 220 the message ends at 80 and the returned height is (220 - 80) * 0.95 = 133; at
    // height 110 it ends at 40 and 66.5 is left.
    lblBottomMessage->setBounds(0.05f * width, 0, 0.9f * width, 80 * height / 220);
    return (height - lblBottomMessage->getTop()) * 0.95f;
}

WinMultipliedCentralWidget::WinMultipliedCentralWidget(int64_t amount, enums::VideoRewardType type) : Content(220) {
    using enums::VideoRewardType;
    coinsWidget = videoresultdetail::coins(amount, false);
    addActor(coinsWidget);
    std::string text;
    if (type == VideoRewardType::TripleFirstDailyWin) {
        text = videoresultdetail::upperText("YOU_TRIPLED_YOUR_REWARD");
    } else if (type == VideoRewardType::DoubleOtherDailyWin) {
        text = videoresultdetail::upperText("YOU_DOUBLED_YOUR_REWARD");
    } else {
        // The message stays empty here, but the label and the coins are still shown.
        videoresultdetail::warnUnhandled(type);
    }
    lblBottomMessage = videoresultdetail::messageLabel(text);
    addActor(lblBottomMessage);
}

void WinMultipliedCentralWidget::layout() {
    // This must come first: coinsY() below reads the top edge that it gives the message.
    const float free = layoutBottomMessage();
    const float width = getWidth();
    const float height = getHeight();
    const float sy = height / 220;
    // The limit of 50 isn't scaled with the height. Visibility is set on each pass, so coins
    // hidden in a small popup come back when it grows.
    coinsWidget->setVisible(free >= 50);
    if (!coinsWidget->isVisible()) return;
    const float coinsWidth = videoresultdetail::widthAt(*coinsWidget, free);
    // At height 220 free is 133, so the wanted y is 110 - 66.5 + 20 = 63.5. coinsY() raises it to
    // 80, the message's top, and the coins end at 213.
    coinsWidget->setBounds(width / 2 - coinsWidth / 2, coinsY(height / 2 - free / 2 + 20 * sy), coinsWidth, free);
}

SavedLostChipsCentralWidget::SavedLostChipsCentralWidget(int64_t amount, enums::VideoRewardType type) : Content(220) {
    using enums::VideoRewardType;
    int64_t lost = 0;
    std::string text;
    if (type == VideoRewardType::SaveHalfOfLostChips) {
        // The right-hand picture shows what stays lost, not what was saved. Integer division
        // rounds down for a positive amount: 101 shows 50.
        lost = amount / 2;
        text = videoresultdetail::upperText("SAVED_HALF_CHIPS_MESSAGE");
    } else if (type == VideoRewardType::SaveAllLostChips) {
        // Nothing stays lost here, so the right-hand picture shows 0.
        text = videoresultdetail::upperText("SAVED_FULL_CHIPS_MESSAGE");
    } else {
        videoresultdetail::warnUnhandled(type);
    }
    coinsWidgetFull = videoresultdetail::coins(amount, true);
    addActor(coinsWidgetFull);
    coinsWidgetLost = videoresultdetail::coins(lost, false);
    addActor(coinsWidgetLost);
    lblBottomMessage = videoresultdetail::messageLabel(text);
    addActor(lblBottomMessage);
}

void SavedLostChipsCentralWidget::layout() {
    const float free = layoutBottomMessage();
    const float width = getWidth();
    const float height = getHeight();
    const float sy = height / 220;
    const bool shown = free >= 50;
    coinsWidgetFull->setVisible(shown);
    coinsWidgetLost->setVisible(shown);
    if (!shown) return;
    // Both pictures share one y and one height, so they stand on the same line.
    const float y = coinsY(height / 2 - free / 2 + 20 * sy);
    const float fullWidth = videoresultdetail::widthAt(*coinsWidgetFull, free);
    // The full amount ends at the middle and the lost one starts there. Their widths may differ,
    // so it is the seam that is centred, not the pair.
    coinsWidgetFull->setBounds(width / 2 - fullWidth, y, fullWidth, free);
    coinsWidgetLost->setBounds(width / 2, y, videoresultdetail::widthAt(*coinsWidgetLost, free), free);
}

DailyBonusMultipliedCentralWidget::DailyBonusMultipliedCentralWidget(int64_t bonusAmount, enums::VideoRewardType type)
    : Content(300) {
    using enums::VideoRewardType;
    // The facade refuses an award whose multiple does not fit; here it only never overflows.
    int64_t shown = bonusAmount;
    std::string top;
    if (type == VideoRewardType::TripleDailyBonus) {
        // A bonus of 100 shows 300. When the product doesn't fit, the plain bonus is shown.
        shown = doz::utils::checkedMul(bonusAmount, int64_t{3}).value_or(bonusAmount);
        top = global::Zindo::getText("MULTIPLIED_DAILY_BONUS_3X_TOP_MESSAGE");
    } else if (type == VideoRewardType::DoubleDailyBonus) {
        shown = doz::utils::checkedMul(bonusAmount, int64_t{2}).value_or(bonusAmount);
        top = global::Zindo::getText("MULTIPLIED_DAILY_BONUS_2X_TOP_MESSAGE");
    } else {
        videoresultdetail::warnUnhandled(type);
    }
    lblTopMessage = videoresultdetail::messageLabel(top);
    addActor(lblTopMessage);
    coinsWidget = videoresultdetail::coins(shown, false);
    addActor(coinsWidget);
    lblBottomMessage = videoresultdetail::messageLabel(videoresultdetail::upperText("MULTIPLIED_DAILY_BONUS_BOTTOM_MESSAGE"));
    addActor(lblBottomMessage);
}

void DailyBonusMultipliedCentralWidget::layout() {
    // layoutBottomMessage() isn't used here, because it assumes a design 220 high and this one is
    // 300 high with a message at both ends.
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sy = height / 300;
    lblTopMessage->setBounds(0.2f * width, height - 80 * sy, 0.6f * width, 80 * sy);
    lblBottomMessage->setBounds(0.1f * width, 0, 0.8f * width, 80 * sy);
    // At height 300 the top message starts at 220 and the bottom one ends at 80, which leaves 140.
    const float free = lblTopMessage->getY() - lblBottomMessage->getTop();
    coinsWidget->setVisible(free >= 50);
    if (!coinsWidget->isVisible()) return;
    const float coinsWidth = videoresultdetail::widthAt(*coinsWidget, free);
    // The two message bands are equally high, so centring fills the gap exactly: at height 300 the
    // coins run from 150 - 70 = 80 to 220.
    coinsWidget->setBounds(width / 2 - coinsWidth / 2, height / 2 - free / 2, coinsWidth, free);
}

}  // namespace brisora::ui::popups
