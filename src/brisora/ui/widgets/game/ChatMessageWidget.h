#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace brisora {
class Player;
}

namespace brisora::ui::widgets::game {

/// One chat balloon: the local player's on the right, everyone else's on the left, in the first
/// player's colour for the sender at index 0 and the second's for any other. A predefined message
/// arrives as its code and shows in the reader's language. Text from other players is shown as
/// plain text, never as colour markup. Render thread only.
class ChatMessageWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class MessageSide { LEFT, RIGHT };
    enum class PlayerOrder { FIRST, SECOND };

    static constexpr float OFFSET_L = 10;
    static constexpr float OFFSET_R = 10;
    static constexpr float OFFSET_T = 8;
    static constexpr float OFFSET_B = 34;

    ChatMessageWidget(const Player& player, int32_t index, const std::string& message);

    virtual PlayerOrder getPlayerOrder() const { return playerOrder; }
    virtual MessageSide getMessageSide() const { return messageSide; }
    /// The text shown (a code decoded).
    virtual std::string getMessage() const;
    virtual void setMessage(const std::string& message);
    virtual void retranslateUI();

    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getMessageLabel() const { return lblMessage; }

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override;
    void layout() override;

private:
    void computePrefWidth();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMessage;
    std::string message;
    std::string shown;
    MessageSide messageSide;
    PlayerOrder playerOrder;
    int32_t patchOffsetL = 20, patchOffsetR = 20, patchOffsetT = 20, patchOffsetB = 44;
    float prefWidth = 0;
};

}  // namespace brisora::ui::widgets::game
