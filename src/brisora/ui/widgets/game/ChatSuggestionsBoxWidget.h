#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::game {

class ChatSuggestionsWidget;

/// The titled frame around the predefined chat messages on tablets in landscape. It sizes and
/// places the list it is given (held without owning it); the list stays a child of the chat
/// panel. Render thread only.
class ChatSuggestionsBoxWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float TITLE_OFFSET_X = 10;
    static constexpr float TITLE_OFFSET_Y = 10;

    ChatSuggestionsBoxWidget();

    virtual void setChatSuggestionsWidget(const std::shared_ptr<ChatSuggestionsWidget>& list);
    virtual void retranslateUI();

    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getTitleLabel() const { return lblTitle; }

    float getPrefWidth() override;
    void layout() override;

private:
    std::weak_ptr<ChatSuggestionsWidget> chatSuggestionsWidgetRef;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgSeparator;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
};

}  // namespace brisora::ui::widgets::game
