#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Label;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui
namespace brisora {
class Player;
}

namespace brisora::ui::widgets::game {

class ChatMessageWidget;

/// The message list of the in-game chat: a vertical scroll pane of balloons, each with its
/// sender's name under it, the newest lowest and scrolled into view. It keeps the latest
/// MAX_MESSAGES messages. It shows what the chat panel passes to it and sends nothing. Render
/// thread only.
class ChatCentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// Older messages leave the list beyond this many.
    static constexpr int32_t MAX_MESSAGES = 100;

    /// The scrolled content: balloons and name labels, laid out from the bottom.
    class Pane : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        static constexpr float SPACING = 16;
        static constexpr float OFFSET_TOP = 20;
        static constexpr float OFFSET_BOTTOM = 20;

        virtual void addMessage(const Player& player, int32_t index, const std::string& message);
        virtual void retranslateUI();
        const std::vector<std::shared_ptr<ChatMessageWidget>>& getWidgets() const { return widgets; }
        const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>& getLabels() const { return labels; }

        void setWidth(float width) override;
        float getPrefWidth() override;
        float getPrefHeight() override { return prefHeight; }
        void layout() override;

    private:
        void updateWidths();
        void computePrefHeight();

        std::vector<std::shared_ptr<ChatMessageWidget>> widgets;
        std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> labels;
        float prefHeight = 0;
    };

    ChatCentralWidget();

    virtual void addMessage(const Player& player, int32_t index, const std::string& message);
    virtual void retranslateUI();

    Pane& getPane() { return *widgetPane; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() { return *scrollPane; }

    void layout() override;

private:
    std::shared_ptr<Pane> widgetPane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
};

}  // namespace brisora::ui::widgets::game
