/*
 * Builds one text button per predefined chat message and stacks the buttons as equal rows with
 * thin lines between them. The outer widget puts this pane in a scroll pane that moves only
 * vertically, over a nine-patch background. The pane measures its preferred size whenever the
 * texts are set, and the outer widget reports that size as its own. A tap goes from the button's
 * listener to the owner's virtual onSuggestionClicked, where subclasses receive the text.
 */
#include "brisora/ui/widgets/game/ChatSuggestionsWidget.h"

#include <algorithm>

#include "brisora/ChatHelper.h"
#include "brisora/global/Assets.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

// ---- The pane.

ChatSuggestionsWidget::Pane::Pane(ChatSuggestionsWidget& owner) {
    buttonStyle = std::make_shared<TextButton::TextButtonStyle>();
    buttonStyle->font = global::Assets::font32;
    buttonStyle->fontColor = doz::graphics::Color::WHITE;
    buttonStyle->disabledFontColor = doz::graphics::Color::GRAY;
    auto dot = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texChatSuggestionBackDot);
    buttonStyle->down = dot;
    buttonStyle->over = dot;
    const auto count = ChatHelper::getPredefinedMessages().size();
    for (size_t i = 0; i < count; ++i) {
        auto button = TextButton::create("", buttonStyle);
        TextButton* tapped = button.get();
        ChatSuggestionsWidget* list = &owner;
        button->addListener(TapListener::create([tapped, list] {
            // The text is read at tap time, so after a language change the click delivers the new
            // wording. The captures are raw pointers because a shared pointer to the button would
            // let it keep itself alive through its own listener.
            if (InputGuard::canAcceptUserInput()) list->onSuggestionClicked(tapped->getText().toString());
        }));
        widgets.push_back(button);
        addActor(button);
    }
    // The buttons are created with empty texts; this call fills them in and sets the first
    // preferred size.
    retranslateUI();
}

void ChatSuggestionsWidget::Pane::retranslateUI() {
    const auto messages = ChatHelper::getPredefinedMessages();
    // The buttons are made once, in the constructor, so messages beyond their number are ignored
    // and buttons beyond the message list keep their old text.
    for (size_t i = 0; i < widgets.size() && i < messages.size(); ++i) widgets[i]->setText(messages[i].getText());
    prefWidth = 0;
    prefHeight = 0;
    for (const auto& button : widgets) {
        prefWidth = std::max(prefWidth, button->getPrefWidth());
        prefHeight += button->getPrefHeight();
    }
    // Gaps lie only between rows: three buttons of height 40 give 120 + 2 * 26 = 172.
    if (widgets.size() >= 2) prefHeight += SPACING * static_cast<float>(widgets.size() - 1);
    invalidateHierarchy();
}

void ChatSuggestionsWidget::Pane::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    // One line fewer than rows. The empty case is tested first because size() - 1 would wrap
    // around on an unsigned zero.
    const size_t wantedLines = widgets.empty() ? 0 : widgets.size() - 1;
    while (lines.size() > wantedLines) {
        lines.back()->remove();
        lines.pop_back();
    }
    while (lines.size() < wantedLines) {
        auto line = doz::scenes::scene2d::ui::Image::create(global::Assets::texWhiteDot);
        addActor(line);
        lines.push_back(line);
    }
    if (widgets.empty()) return;
    const float rowHeight = getHeight() / static_cast<float>(widgets.size());
    const float rowWidth = getWidth() * 0.95f;
    float top = getHeight();
    for (size_t i = 0; i < widgets.size(); ++i) {
        widgets[i]->setBounds(getWidth() / 2 - rowWidth / 2, top - rowHeight, rowWidth, rowHeight);
        top -= rowHeight;
        // The line is 2 high and straddles the border between two rows. The last row has no entry
        // in lines, so nothing is drawn under it.
        if (i < lines.size()) lines[i]->setBounds(getWidth() / 2 - rowWidth / 2, top - 1, rowWidth, 2);
    }
    Utility::adjustFontScale(widgets, 0.85f * rowWidth);
}

// ---- The list.

ChatSuggestionsWidget::ChatSuggestionsWidget() {
    imgBackground = doz::scenes::scene2d::ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16)));
    addActor(imgBackground);
    widgetPane = std::make_shared<Pane>(*this);
    scrollPane = doz::scenes::scene2d::ui::ScrollPane::create(widgetPane);
    scrollPane->setScrollingDisabled(true, false);
    scrollPane->setOverscroll(false, true);
    addActor(scrollPane);
}

void ChatSuggestionsWidget::setShowBorderFrame(bool show) { imgBackground->setVisible(show); }

void ChatSuggestionsWidget::retranslateUI() { widgetPane->retranslateUI(); }

float ChatSuggestionsWidget::getPrefWidth() { return widgetPane->getPrefWidth(); }
float ChatSuggestionsWidget::getPrefHeight() { return widgetPane->getPrefHeight(); }

void ChatSuggestionsWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    imgBackground->setBounds(0, 0, getWidth(), getHeight());
    scrollPane->setBounds(0, 0, getWidth(), getHeight());
}

}  // namespace brisora::ui::widgets::game
