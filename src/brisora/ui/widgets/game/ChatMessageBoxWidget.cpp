/*
 * Lays out one row over a stretched background: a pencil button on the left, the text field in the
 * middle and the send button on the right. Taps on the buttons must pass InputGuard; then send
 * calls the onSendClicked() hook and the pencil gives the field the stage's keyboard focus.
 * Sending neither reads nor clears the field here, so an override does that through getMessage()
 * and setMessage(). The field and the disconnected line share the same bounds, and
 * setOpponentsDisconnected() shows one or the other.
 */
#include "brisora/ui/widgets/game/ChatMessageBoxWidget.h"

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

// Makes a new drawable on each call, used for the background and for the send button. The 16-unit
// borders keep their thickness while the middle stretches.
std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> chatBoxPatch() {
    return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16));
}

// A template because tint() is called on the concrete drawable type: a nine-patch for the send
// button, a texture region for the pencil. The over, down and disabled looks are tints of the one
// image, so no further art is needed.
template <typename D>
std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> chatBoxButton(const std::shared_ptr<D>& image) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::ImageButton::ImageButtonStyle>();
    style->imageUp = image;
    style->imageOver = image->tint(Utility::TINT_COLOR_OVER);
    style->imageDown = image->tint(Utility::TINT_COLOR_DOWN);
    style->imageDisabled = image->tint(Utility::TINT_COLOR_DISABLED);
    return doz::scenes::scene2d::ui::ImageButton::create(style);
}

}  // namespace

ChatMessageBoxWidget::ChatMessageBoxWidget() {
    imgBackground = doz::scenes::scene2d::ui::Image::create(chatBoxPatch());
    addActor(imgBackground);
    auto fieldStyle = std::make_shared<doz::scenes::scene2d::ui::TextField::TextFieldStyle>(
        global::Assets::font32, doz::graphics::Color::WHITE,
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texTextCursor),
        std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texTextSelection), nullptr);
    txtMessage = doz::scenes::scene2d::ui::TextField::create("", fieldStyle);
    txtMessage->setAlignment(doz::utils::Align::left);
    txtMessage->setFocusTraversal(false);
    addActor(txtMessage);
    lblOpponentsDisconnected = doz::scenes::scene2d::ui::Label::create(
        "", std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font32,
                                                                           doz::graphics::Color::WHITE));
    lblOpponentsDisconnected->setAlignment(doz::utils::Align::left);
    lblOpponentsDisconnected->setVisible(false);
    addActor(lblOpponentsDisconnected);
    btnSend = chatBoxButton(chatBoxPatch());
    addActor(btnSend);
    imgSend = doz::scenes::scene2d::ui::Image::create(global::Assets::texChatSend);
    // The icon is added after the send button and lies on top of it. Were it touchable, it would
    // take the taps meant for the button.
    imgSend->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgSend);
    btnWrite = chatBoxButton(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texPencil));
    addActor(btnWrite);

    // The listener holds a plain this pointer, so it may only run while this widget is alive.
    btnSend->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput(btnSend.get())) onSendClicked();
    }));
    btnWrite->addListener(TapListener::create([this] {
        if (!InputGuard::canAcceptUserInput(btnWrite.get())) return;
        // There is no stage while the widget is not attached to one, and the tap then does
        // nothing.
        if (auto* stage = getStage()) stage->setKeyboardFocus(txtMessage.get());
    }));
    retranslateUI();
}

void ChatMessageBoxWidget::retranslateUI() {
    lblOpponentsDisconnected->setText(global::Zindo::getText("CHAT_OPPONENT_DISCONNECTED"));
}

void ChatMessageBoxWidget::setMessage(const std::string& message) { txtMessage->setText(message); }

std::string ChatMessageBoxWidget::getMessage() const { return txtMessage->getText(); }

// Closes the field and the pencil to touch but leaves the send button alone, so a text put in by
// setMessage() can still be sent.
void ChatMessageBoxWidget::setCustomMessagesAllowed(bool allowed) {
    const auto touchable = allowed ? doz::scenes::scene2d::Touchable::enabled : doz::scenes::scene2d::Touchable::disabled;
    txtMessage->setTouchable(touchable);
    btnWrite->setTouchable(touchable);
}

void ChatMessageBoxWidget::setOpponentsDisconnected(bool disconnected) {
    // Only visibility changes. A half-written message stays in the hidden field and is there again
    // when the opponents return.
    lblOpponentsDisconnected->setVisible(disconnected);
    txtMessage->setVisible(!disconnected);
}

void ChatMessageBoxWidget::setMessageFont(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    // Compares the font pointers, so setting the font already in use costs nothing and leaves the
    // text and cursor untouched.
    if (txtMessage->getStyle()->font == font) return;
    // The style is copied and only its font replaced, so the colour, cursor and selection carry
    // over and the old style object stays as it was.
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextField::TextFieldStyle>(*txtMessage->getStyle());
    style->font = font;
    txtMessage->setStyle(style);
    auto labelStyle =
        std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(*lblOpponentsDisconnected->getStyle());
    labelStyle->font = font;
    lblOpponentsDisconnected->setStyle(labelStyle);
    // The text is taken out and put back so that the field handles it afresh with the new font.
    // The cursor is read first, because an emptied field cannot keep it: position 3 in "hello" is
    // 3 again afterwards.
    const std::string text = txtMessage->getText();
    if (!text.empty()) {
        const int32_t cursor = txtMessage->getCursorPosition();
        txtMessage->setText("");
        txtMessage->setText(text);
        txtMessage->setCursorPosition(cursor);
    }
}

void ChatMessageBoxWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    imgBackground->setBounds(0, 0, w, h);
    // The order matters, as each part is placed from the one before. With a row of 600 by 60, the
    // send button is 60 square at x 540 and its icon 40 square at 550. The pencil takes the icon's
    // height of 40; if that makes it 40 wide, it spans 13 to 53. The field then starts at 67 and
    // is 540 - 53 - 28 = 459 wide, which leaves 14 units free on either side.
    Utility::setImageButtonSize(*btnSend, h, h);
    btnSend->setPosition(imgBackground->getRight() - btnSend->getWidth(), imgBackground->getY());
    imgSend->setBounds(btnSend->getX() + 10, btnSend->getY() + 10, btnSend->getWidth() - 20, btnSend->getHeight() - 20);
    const float writeHeight = imgSend->getHeight();
    Utility::setImageButtonSize(*btnWrite, Utility::scaledWidth(*btnWrite, writeHeight), writeHeight);
    btnWrite->setPosition(imgBackground->getX() + 13, imgSend->getY() + 1);
    txtMessage->setBounds(btnWrite->getRight() + 14, imgBackground->getY() + 5,
                          btnSend->getX() - btnWrite->getRight() - 28, h - 10);
    lblOpponentsDisconnected->setBounds(txtMessage->getX(), txtMessage->getY(), txtMessage->getWidth(),
                                        txtMessage->getHeight());
}

}  // namespace brisora::ui::widgets::game
