/*
 * Asks a question with an accept and a cancel button and can add two further buttons under the
 * message. The inner widget owns the label and those extra buttons, and it reserves height and
 * places them according to which ones exist. The popup creates them on request and routes their
 * taps to virtual hooks, so a subclass decides what they do.
 */
#include "brisora/ui/popups/ConfirmationPopup.h"

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

ConfirmationPopup::CentralWidget::CentralWidget() {
    label = doz::scenes::scene2d::ui::Label::create("", detail::whiteLabelStyle(global::Assets::font32));
    label->setAlignment(doz::utils::Align::center);
    label->setWrap(true);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    // Matches getPrefWidth(), so the wrapped message already has its real width when
    // getPrefHeight() asks for its height.
    label->setWidth(513);
    addActor(label);
}

// A message 100 high with both bottom buttons gives 100 + 86 + 86 = 272.
float ConfirmationPopup::CentralWidget::getPrefHeight() {
    float height = label->getPrefHeight();
    if (bottomButton1 != nullptr) height += kBottomButtonHeight;
    if (bottomButton2 != nullptr) height += kBottomButtonHeight;
    return height + kBottomButtonPadding;
}

// Stacks from the bottom up, and the message gets what is left. At 513 by 272 with both buttons,
// each is 359.1 wide at x 76.95, button 2 at y 0 and button 1 at y 86, and the label takes y 172
// with height 100. With button 1 alone, that button drops to y 0 and the label starts at 86.
void ConfirmationPopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    if (bottomButton1 == nullptr && bottomButton2 == nullptr) {
        label->setBounds(0, 0, width, height);
        return;
    }
    const float buttonWidth = 0.7f * width;
    const float x = width / 2 - buttonWidth / 2;
    float y = 0;
    float labelY = 0;
    float labelHeight = height;
    if (bottomButton2 != nullptr) {
        bottomButton2->setBounds(x, 0, buttonWidth, kBottomButtonHeight);
        y += kBottomButtonHeight;
        labelY += kBottomButtonHeight;
        labelHeight -= kBottomButtonHeight;
    }
    if (bottomButton1 != nullptr) {
        bottomButton1->setBounds(x, y, buttonWidth, kBottomButtonHeight);
        labelY += kBottomButtonHeight;
        labelHeight -= kBottomButtonHeight;
    }
    label->setBounds(0, labelY, width, labelHeight);
}

ConfirmationPopup::ConfirmationPopup(const std::string& message, CancelStyle cancelStyle)
    : PlexaPopup(PopupStyle::Green, cancelStyle) {
    // Must exist before setMessage() below, which writes straight to its label.
    questionWidget = std::make_shared<CentralWidget>();
    setCentralWidget(questionWidget);
    setShowTitle(false);
    setShowIcon(false);
    setShowAcceptButton(true);
    setShowCancelButton(true);
    setCentralWidgetPadding(30, 30, 30, 30);
    // The text setters are virtual, but during construction this class's versions run, so an
    // override in a subclass does not see these first texts.
    setAcceptButtonText(global::Zindo::getText("OK"));
    setCancelButtonText(global::Zindo::getText("CANCEL"));
    setMessage(message);
}

void ConfirmationPopup::setMessage(const std::string& message) { questionWidget->label->setText(message); }
std::string ConfirmationPopup::getMessage() const { return questionWidget->label->getTextUtf8(); }
// The constructor hides the title, so a text set here stays out of sight unless the title is
// switched on.
void ConfirmationPopup::setTitle(const std::string& title) { getTitleLabel()->setText(title); }
void ConfirmationPopup::setAcceptButtonText(const std::string& text) { getAcceptButton()->setText(text); }
std::string ConfirmationPopup::getAcceptButtonText() const { return getAcceptButton()->getText().toString(); }
void ConfirmationPopup::setCancelButtonText(const std::string& text) { getCancelButton()->setText(text); }
std::string ConfirmationPopup::getCancelButtonText() const { return getCancelButton()->getText().toString(); }

std::shared_ptr<doz::scenes::scene2d::ui::TextButton> ConfirmationPopup::newBottomButton(const std::string& text,
                                                                                         bool first) {
    auto button = doz::scenes::scene2d::ui::TextButton::create(
        text, detail::popupButtonStyle(global::Assets::texGreenButton, global::Assets::font24));
    // The hook is looked up at the tap, not here, so overrides in subclasses take effect. The
    // listener holds a plain pointer to the popup, which must therefore outlive the button's use.
    widgets::common::GuardedClickListener::on(button, [this, first] {
        if (first) {
            onBottomButton1();
        } else {
            onBottomButton2();
        }
    });
    questionWidget->addActor(button);
    return button;
}

void ConfirmationPopup::setBottomButton1Enabled(const std::string& text) {
    if (questionWidget->bottomButton1 != nullptr) return;
    // Storing the pointer is what makes getPrefHeight() and layout() count the button; adding it
    // as a child alone would leave it without a place.
    questionWidget->bottomButton1 = newBottomButton(text, true);
}

void ConfirmationPopup::setBottomButton2Enabled(const std::string& text) {
    if (questionWidget->bottomButton2 != nullptr) return;
    questionWidget->bottomButton2 = newBottomButton(text, false);
}

}  // namespace brisora::ui::popups
