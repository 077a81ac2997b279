#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora {
class Player;
}

namespace brisora::ui::widgets::game {

class ChatCentralWidget;
class ChatMessageBoxWidget;
class ChatSuggestionsBoxWidget;
class ChatSuggestionsWidget;

/// The chat panel over the table in online head-to-head games: the message list, the input line
/// and the predefined messages (in a titled box beside the list on tablets in landscape). It knows
/// nothing of the network: the table passes received messages to acceptChatMessage, sends through
/// onSendMessage and closes it through onClose. Render thread only.
class ChatWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    ChatWidget();

    virtual void retranslateUI();
    virtual void acceptChatMessage(const Player& player, int32_t index, const std::string& message);
    virtual void setShowCloseXButton(bool show);
    virtual void setCustomMessagesAllowed(bool allowed);
    virtual void setOpponentsDisconnected(bool disconnected);
    /// Once per drawn frame while shown: polls the keyboard height every 50th call.
    virtual void update();
    /// Hook: the close button was tapped.
    virtual void onClose() {}
    /// Hook: the message to send, already encoded; whether it was handed on.
    virtual bool onSendMessage(const std::string& message);

    ChatCentralWidget& getCentralWidget() { return *centralWidget; }
    ChatMessageBoxWidget& getMessageBox() { return *messageBoxWidget; }
    ChatSuggestionsWidget& getSuggestionsWidget() { return *suggestionsWidget; }
    ChatSuggestionsBoxWidget* getSuggestionsBox() { return suggestionsBoxWidget.get(); }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseButton() const { return btnCloseX; }
    bool isLandscapeArrangement() const { return isLandscapeMode; }

    void layout() override;

private:
    void sendMessage();
    float getMessageBoxY(bool landscape) const;
    bool updateSoftKeyboardHeight(bool reset);
    /// The reported keyboard height (from 101 pixels) divided by the game view's y scale, less
    /// the table's y, found among the panel's ancestors; kept as the last height seen too. 0 for
    /// a smaller keyboard, or outside a table and a game view.
    void calculateSoftKeyboardHeight();

    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnCloseX;
    std::shared_ptr<ChatCentralWidget> centralWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgSuggestionsWidgetForeground;
    std::shared_ptr<ChatMessageBoxWidget> messageBoxWidget;
    std::shared_ptr<ChatSuggestionsBoxWidget> suggestionsBoxWidget;
    std::shared_ptr<ChatSuggestionsWidget> suggestionsWidget;
    float lastSoftKeyboardHeight = 0;
    float softKeyboardHeight = 0;
    int32_t softKeyboardRealHeight = 0;
    int32_t softKeyboardUpdateCounter = 0;
    bool isLandscapeMode = false;
};

}  // namespace brisora::ui::widgets::game
