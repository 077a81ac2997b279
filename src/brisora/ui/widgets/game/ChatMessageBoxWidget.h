#pragma once

#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class BitmapFont;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextField;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::game {

/// The chat's input line: a write button, the text field (or, while the opponents are away, a
/// line saying so) and a send button that calls onSendClicked(). Render thread only.
class ChatMessageBoxWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    ChatMessageBoxWidget();

    virtual void setMessageFont(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font);
    virtual void setCustomMessagesAllowed(bool allowed);
    virtual void setOpponentsDisconnected(bool disconnected);
    virtual void retranslateUI();
    virtual void setMessage(const std::string& message);
    virtual std::string getMessage() const;
    /// Hook: the send button was tapped.
    virtual void onSendClicked() {}

    const std::shared_ptr<doz::scenes::scene2d::ui::TextField>& getTextField() const { return txtMessage; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getSendButton() const { return btnSend; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getWriteButton() const { return btnWrite; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getDisconnectedLabel() const {
        return lblOpponentsDisconnected;
    }

    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::TextField> txtMessage;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblOpponentsDisconnected;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnSend;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgSend;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnWrite;
};

}  // namespace brisora::ui::widgets::game
