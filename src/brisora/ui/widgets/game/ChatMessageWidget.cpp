/*
 * Turns a raw chat message into a balloon: the constructor picks the side and the art, and the
 * text runs from the stored raw string through decoding and markup escaping into the label. The
 * raw string is kept so that retranslateUI() can decode it again in another language. Sizing takes
 * two steps: the unwrapped text gives the preferred width, then the owner sets a real width, and
 * only after that is the preferred height meaningful.
 */
#include "brisora/ui/widgets/game/ChatMessageWidget.h"

#include <algorithm>

#include "brisora/ChatHelper.h"
#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/global/Assets.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"

namespace brisora::ui::widgets::game {

namespace {

// Colour markup in a received text is written out, not obeyed, when the font reads markup.
std::string chatPlainText(const std::string& text, const doz::graphics::g2d::BitmapFont& font) {
    // With markup on, a doubled bracket draws as one, so "[RED]" is stored as "[[RED]" and shows
    // as typed. With markup off, doubling would show both brackets, hence the early return.
    if (!font.getData().markupEnabled) return text;
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '[') escaped += '[';
    }
    return escaped;
}

}  // namespace

ChatMessageWidget::ChatMessageWidget(const Player& player, int32_t index, const std::string& message)
    : messageSide(player.type == enums::PlayerType::LocalHuman ? MessageSide::RIGHT : MessageSide::LEFT),
      playerOrder(index == 0 ? PlayerOrder::FIRST : PlayerOrder::SECOND) {
    std::shared_ptr<doz::graphics::g2d::TextureRegion> art;
    // The side nearest the sender's edge gets a 70-unit border that does not stretch, while the
    // other keeps its 20. The two add up to 90 in both cases.
    if (messageSide == MessageSide::LEFT) {
        patchOffsetL = 70;
        art = playerOrder == PlayerOrder::FIRST ? global::Assets::texChatBalloonP1L : global::Assets::texChatBalloonP2L;
    } else {
        patchOffsetR = 70;
        art = playerOrder == PlayerOrder::FIRST ? global::Assets::texChatBalloonP1R : global::Assets::texChatBalloonP2R;
    }
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(*art, patchOffsetL, patchOffsetR, patchOffsetT, patchOffsetB));
    addActor(imgBackground);
    lblMessage = doz::scenes::scene2d::ui::Label::create(
        "", std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font32,
                                                                           doz::graphics::Color::WHITE));
    lblMessage->setAlignment(doz::utils::Align::center);
    lblMessage->setWrap(true);
    lblMessage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblMessage);
    setMessage(message);
}

std::string ChatMessageWidget::getMessage() const { return lblMessage->getTextUtf8(); }

void ChatMessageWidget::setMessage(const std::string& message) {
    this->message = message;
    retranslateUI();
}

void ChatMessageWidget::retranslateUI() {
    // A message that cannot be decoded shows as an empty balloon.
    const std::string decoded = ChatHelper::decodeMessage(message).value_or("");
    const std::string text = chatPlainText(decoded, *lblMessage->getStyle()->font);
    // Unchanged text skips the relayout. The width test lets the first call through even for an
    // empty text, which already equals the new label's.
    if (text == lblMessage->getTextUtf8() && prefWidth > 0) return;
    lblMessage->setText(text);
    computePrefWidth();
}

void ChatMessageWidget::computePrefWidth() {
    // Wrapping is switched off for the measurement, since the length of the text on one line is
    // wanted, and switched on again for display.
    lblMessage->setWrap(false);
    const float textWidth = lblMessage->getPrefWidth() + OFFSET_L + OFFSET_R;
    lblMessage->setWrap(true);
    // Never narrower than the fixed borders plus padding, 90 + 20 = 110: a text 40 wide gives 110,
    // one 200 wide gives 220.
    prefWidth = std::max(textWidth, static_cast<float>(patchOffsetL + patchOffsetR) + OFFSET_L + OFFSET_R);
    invalidateHierarchy();
}

// Sets the label's width as a side effect, so call it after the balloon has its width. A balloon
// 220 wide wraps its text at 200.
float ChatMessageWidget::getPrefHeight() {
    // The wrapped height at the balloon's text width.
    lblMessage->setWidth(std::max(10.0f, getWidth() - OFFSET_L - OFFSET_R));
    return lblMessage->getPrefHeight() + OFFSET_B + OFFSET_T;
}

void ChatMessageWidget::layout() {
    WidgetGroup::layout();
    imgBackground->setBounds(0, 0, getWidth(), getHeight());
    lblMessage->setWidth(std::max(10.0f, getWidth() - OFFSET_L - OFFSET_R));
    lblMessage->setHeight(lblMessage->getPrefHeight());
    lblMessage->setPosition(OFFSET_L, OFFSET_B);
}

}  // namespace brisora::ui::widgets::game
