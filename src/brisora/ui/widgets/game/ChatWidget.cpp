/*
 * Arranges the chat panel and carries text from the input line to the onSendMessage hook. Picking
 * a predefined message only fills the input line; sendMessage then trims, encodes and hands on
 * whatever is there. The layout starts from the message box's y, which depends on the keyboard
 * height, and fits the message list into the space above the box. update polls that height and
 * repeats the layout when it has changed noticeably, while a switch of arrangement discards the
 * heights remembered so far.
 */
#include "brisora/ui/widgets/game/ChatWidget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "brisora/ChatHelper.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/widgets/game/ChatCentralWidget.h"
#include "brisora/ui/widgets/game/ChatMessageBoxWidget.h"
#include "brisora/ui/widgets/game/ChatSuggestionsBoxWidget.h"
#include "brisora/ui/widgets/game/ChatSuggestionsWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

namespace {

// Leading and trailing characters up to the blank removed.
std::string chatTrimmed(const std::string& text) {
    size_t begin = 0;
    // Shrinks the range from both ends, so " hi " gives begin 1, end 3 and "hi", and a text of
    // blanks alone gives an empty string. The bytes are compared as unsigned because bytes of
    // multi-byte UTF-8 characters could be negative as plain char and would be cut off as blanks.
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// Turns the message box's virtual send hook into a callback, so the panel can pass a lambda
// instead of the box having to know the panel.
class PanelMessageBox : public ChatMessageBoxWidget {
public:
    explicit PanelMessageBox(std::function<void()> send) : send(std::move(send)) {}
    void onSendClicked() override { send(); }

private:
    std::function<void()> send;
};

class PanelSuggestions : public ChatSuggestionsWidget {
public:
    explicit PanelSuggestions(std::function<void(const std::string&)> pick) : pick(std::move(pick)) {}
    void onSuggestionClicked(const std::string& text) override { pick(text); }

private:
    std::function<void(const std::string&)> pick;
};

}  // namespace

ChatWidget::ChatWidget() {
    imgBackground = doz::scenes::scene2d::ui::Image::create(global::Assets::texChatBackground);
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    addActor(imgBackground);
    centralWidget = std::make_shared<ChatCentralWidget>();
    addActor(centralWidget);
    // The lambda holds a raw this, so the box must not report a send after the panel is destroyed.
    // The same goes for the suggestions callback below.
    messageBoxWidget = std::make_shared<PanelMessageBox>([this] { sendMessage(); });
    addActor(messageBoxWidget);
    // Created on tablets only. Elsewhere the pointer stays null, which also rules out the
    // landscape arrangement in layout().
    if (nubo::core::common::Utility::isTablet()) {
        suggestionsBoxWidget = std::make_shared<ChatSuggestionsBoxWidget>();
        addActor(suggestionsBoxWidget);
    }
    // Replaces whatever is in the input line with the picked text; nothing is sent until the
    // player presses send.
    suggestionsWidget = std::make_shared<PanelSuggestions>([this](const std::string& text) { messageBoxWidget->setMessage(text); });
    addActor(suggestionsWidget);
    imgSuggestionsWidgetForeground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRectFrame, 16, 16, 16, 16));
    // The frame is added after the suggestions and so lies over them; with touch disabled, taps
    // reach the buttons beneath it.
    imgSuggestionsWidgetForeground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgSuggestionsWidgetForeground);
}

void ChatWidget::retranslateUI() {
    centralWidget->retranslateUI();
    messageBoxWidget->retranslateUI();
    suggestionsWidget->retranslateUI();
    if (suggestionsBoxWidget) suggestionsBoxWidget->retranslateUI();
}

void ChatWidget::acceptChatMessage(const Player& player, int32_t index, const std::string& message) {
    centralWidget->addMessage(player, index, message);
}

void ChatWidget::setShowCloseXButton(bool show) {
    // Both branches look at the current state first, so repeating a call neither adds a second
    // button nor removes a missing one.
    if (show && btnCloseX == nullptr) {
        btnCloseX = Utility::createImageButton(global::Assets::texCloseCircle);
        btnCloseX->addListener(TapListener::create([this] {
            if (InputGuard::canAcceptUserInput(btnCloseX.get())) onClose();
        }));
        addActor(btnCloseX);
        // The new button has no bounds yet; the next layout() sizes and places it.
        invalidate();
    } else if (!show && btnCloseX != nullptr) {
        btnCloseX->remove();
        btnCloseX.reset();
    }
}

void ChatWidget::setCustomMessagesAllowed(bool allowed) {
    messageBoxWidget->setCustomMessagesAllowed(allowed);
    // Allowing custom messages leaves a draft alone. Forbidding them clears the draft, drops the
    // keyboard focus and hides the on-screen keyboard, so no typing continues in a line that is
    // now restricted.
    if (allowed) return;
    messageBoxWidget->setMessage("");
    if (auto* stage = getStage()) stage->setKeyboardFocus(nullptr);
    if (doz::Doz::input != nullptr) doz::Doz::input->setOnscreenKeyboardVisible(false);
}

void ChatWidget::setOpponentsDisconnected(bool disconnected) { messageBoxWidget->setOpponentsDisconnected(disconnected); }

// The default reports failure, so without an override sendMessage keeps the text in the input
// line.
bool ChatWidget::onSendMessage(const std::string&) { return false; }

void ChatWidget::sendMessage() {
    const std::string text = chatTrimmed(messageBoxWidget->getMessage());
    if (!text.empty()) {
        // When the encoder returns no value, the trimmed text itself is sent.
        const std::string encoded = ChatHelper::encodeMessage(text).value_or(text);
        if (!onSendMessage(encoded)) {
            nubo::core::logger::Log::w("Failed to send the message");
            // Returning before the line is cleared keeps the text for another try. A blank text
            // skips the sending but still clears the line and closes the keyboard.
            return;
        }
    }
    messageBoxWidget->setMessage("");
    if (auto* stage = getStage()) stage->setKeyboardFocus(nullptr);
    if (doz::Doz::input != nullptr) doz::Doz::input->setOnscreenKeyboardVisible(false);
}

void ChatWidget::update() {
    if (++softKeyboardUpdateCounter < 50) return;
    // The counter is reset inside updateSoftKeyboardHeight, so the count to 50 restarts after each
    // poll.
    if (updateSoftKeyboardHeight(false)) layout();
}

bool ChatWidget::updateSoftKeyboardHeight(bool reset) {
    softKeyboardUpdateCounter = 0;
    // Zeroing the pixel height as well makes any nonzero reading below count as a change, which
    // forces a new calculation.
    if (reset) {
        lastSoftKeyboardHeight = 0;
        softKeyboardHeight = 0;
        softKeyboardRealHeight = 0;
    }
    const auto helper = global::Zindo::getPlatformHelper();
    const int32_t real = helper != nullptr ? helper->getSoftKeyboardHeight() : 0;
    // The conversion runs only when the pixel reading differs from the stored one.
    if (real == softKeyboardRealHeight) return false;
    softKeyboardRealHeight = real;
    const float before = softKeyboardHeight;
    calculateSoftKeyboardHeight();
    // Differences of up to one unit are stored but don't ask for a new layout.
    return std::abs(softKeyboardHeight - before) > 1;
}

void ChatWidget::calculateSoftKeyboardHeight() {
    // Only the current height is cleared. lastSoftKeyboardHeight survives a closing keyboard, and
    // getMessageBoxY relies on that in portrait.
    softKeyboardHeight = 0;
    if (softKeyboardRealHeight < 101) return;
    // The keyboard's height in the panel's units: the screen pixels through the game view's
    // scale, less the table's place in the view. Outside a table and a game view it counts as 0.
    const auto* stage = getStage();
    const doz::scenes::scene2d::Group* root = stage != nullptr ? stage->getRoot().get() : nullptr;
    const GameWidget* table = nullptr;
    const views::GameView* view = nullptr;
    // Walks up from the parent and keeps the nearest match of each kind, stopping at the stage's
    // root.
    for (const doz::scenes::scene2d::Group* ancestor = getParent(); ancestor != nullptr && ancestor != root;
         ancestor = ancestor->getParent()) {
        if (table == nullptr) table = dynamic_cast<const GameWidget*>(ancestor);
        if (view == nullptr) view = dynamic_cast<const views::GameView*>(ancestor);
    }
    if (table == nullptr || view == nullptr || view->getScaleY() <= 0) return;
    // With 600 pixels, a scale of 1.5 and the table at y 20, the height is 600 / 1.5 - 20 = 380.
    const float height = static_cast<float>(softKeyboardRealHeight) / view->getScaleY() - table->getY();
    softKeyboardHeight = height;
    lastSoftKeyboardHeight = height;
    const int32_t screenHeight = doz::Doz::graphics != nullptr ? doz::Doz::graphics->getHeight() : 0;
    using doz::utils::floatToString;
    nubo::core::logger::Log::w("RH: " + std::to_string(softKeyboardRealHeight) + ". H: " + floatToString(height) +
                               ". GVH: " + floatToString(view->getHeight()) + ". GWY: " + floatToString(table->getY()) +
                               ". SH: " + std::to_string(screenHeight) + ". SY: " + floatToString(view->getScaleY()));
}

// An open keyboard comes first in both arrangements. In portrait the box then stays at the last
// keyboard height, so it doesn't jump when the keyboard closes; before any keyboard was seen it
// sits at 30% of the height, or 300 in a panel 1000 high. Heights up to 100 count as no keyboard.
float ChatWidget::getMessageBoxY(bool landscape) const {
    if (softKeyboardHeight > 100) return softKeyboardHeight;
    if (landscape) return 0;
    if (lastSoftKeyboardHeight > 100) return lastSoftKeyboardHeight;
    return getHeight() * 0.3f;
}

void ChatWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    imgBackground->setBounds(0, 0, w, h);
    if (btnCloseX) {
        const auto& region = *global::Assets::texCloseCircle;
        const float cw = static_cast<float>(region.getRegionWidth());
        const float ch = static_cast<float>(region.getRegionHeight());
        Utility::setImageButtonSize(*btnCloseX, cw, ch);
        // Leaves a quarter of the button's size free at the right and top: a 40 wide button starts
        // at w - 50 and ends at w - 10.
        btnCloseX->setPosition(w - 1.25f * cw, h - 1.25f * ch);
    }
    const bool landscape =
        suggestionsBoxWidget != nullptr && global::Zindo::getOrientation() == doz::Input::Orientation::Landscape;
    // Must come before getMessageBoxY is used below, or the box would be placed by a keyboard
    // height measured in the other arrangement.
    if (landscape != isLandscapeMode) {
        isLandscapeMode = landscape;
        updateSoftKeyboardHeight(true);
    }
    if (landscape) {
        suggestionsBoxWidget->setVisible(true);
        suggestionsBoxWidget->setChatSuggestionsWidget(suggestionsWidget);
        // The box takes its preferred width up to half the panel: with w at 1200, a preference of
        // 700 is cut to 600.
        suggestionsBoxWidget->setBounds(0, 0, std::min(w * 0.5f, suggestionsBoxWidget->getPrefWidth()), h);
        suggestionsBoxWidget->layout();
        imgSuggestionsWidgetForeground->setBounds(suggestionsBoxWidget->getX(), suggestionsBoxWidget->getY(),
                                                  suggestionsBoxWidget->getWidth(), suggestionsBoxWidget->getHeight());
        suggestionsWidget->setShowBorderFrame(false);
        const float boxRight = suggestionsBoxWidget->getRight();
        messageBoxWidget->setBounds(boxRight, getMessageBoxY(true), w - boxRight, 80);
        messageBoxWidget->setMessageFont(global::Assets::font38);
    } else {
        if (suggestionsBoxWidget) {
            suggestionsBoxWidget->setVisible(false);
            suggestionsBoxWidget->setChatSuggestionsWidget(nullptr);
        }
        // The suggestions fill the space below the message box, so their height equals the box's
        // y. At 300, the box covers 300 to 360 and the message list starts at 360.
        suggestionsWidget->setBounds(0, 0, w, getMessageBoxY(false));
        suggestionsWidget->setShowBorderFrame(true);
        imgSuggestionsWidgetForeground->setBounds(0, 0, w, suggestionsWidget->getHeight());
        messageBoxWidget->setBounds(0, suggestionsWidget->getTop(), w, 60);
        messageBoxWidget->setMessageFont(global::Assets::font32);
    }
    // Comes last because it takes its x, width and bottom edge from the message box bounds set in
    // either branch.
    centralWidget->setBounds(messageBoxWidget->getX(), messageBoxWidget->getTop(), messageBoxWidget->getWidth(),
                             h - messageBoxWidget->getTop());
    centralWidget->validate();
}

}  // namespace brisora::ui::widgets::game
