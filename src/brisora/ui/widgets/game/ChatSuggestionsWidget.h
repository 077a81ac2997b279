#pragma once

#include <memory>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ScrollPane;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::game {

/// The predefined chat messages, one button each in a vertical scroll pane, in the reader's
/// language; a tap calls onSuggestionClicked with the button's text. Render thread only.
class ChatSuggestionsWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    class Pane : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        static constexpr float SPACING = 26;
        static constexpr float OFFSET_TOP = 0;
        static constexpr float OFFSET_BOTTOM = 0;

        explicit Pane(ChatSuggestionsWidget& owner);
        virtual void retranslateUI();
        const std::vector<std::shared_ptr<TextButton>>& getButtons() const { return widgets; }

        float getPrefWidth() override { return prefWidth; }
        float getPrefHeight() override { return prefHeight; }
        void layout() override;

    private:
        std::vector<std::shared_ptr<TextButton>> widgets;
        std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Image>> lines;
        std::shared_ptr<TextButton::TextButtonStyle> buttonStyle;
        float prefWidth = 0, prefHeight = 0;
    };

    ChatSuggestionsWidget();

    virtual void setShowBorderFrame(bool show);
    virtual void retranslateUI();
    /// Hook: a predefined message was picked.
    virtual void onSuggestionClicked(const std::string& text) { (void)text; }

    Pane& getPane() { return *widgetPane; }

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::shared_ptr<Pane> widgetPane;
};

}  // namespace brisora::ui::widgets::game
