#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brisora/ui/views/ZindoView.h"

namespace doz::scenes::scene2d::ui {
class ScrollPane;
}
namespace brisora::ui::widgets::profile {
class HistoryWidgetPane;
class InstructionsPane;
}  // namespace brisora::ui::widgets::profile

namespace brisora::ui::views {

/// The local game history: one card per finished game in a vertical scroll pane, or a centred
/// text when there is none; it switches between the two as the history changes. Made with
/// create(). Render thread only.
class HistoryView : public ZindoView {
public:
    HistoryView() = default;
    ~HistoryView() override;
    static std::shared_ptr<HistoryView> create();

    void dispose() override;
    void layout() override;
    std::string getViewName() const override { return "HistoryView"; }
    /// The text shows exactly while the history is empty, the list exactly while it is not.
    void historyChanged();

    const std::shared_ptr<Label>& getNoHistoryLabel() const { return lblNoHistory; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane>& getScrollPane() const { return scrollPane; }

private:
    void retranslateUI();

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Label> lblNoHistory;
    std::shared_ptr<widgets::profile::HistoryWidgetPane> pane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::function<void()> unregisterListener;
};

/// The instructions: the folding sections in a vertical scroll pane; every section is folded
/// again when the view is hidden. Made with create(). Render thread only.
class InstructionsView : public ZindoView {
public:
    InstructionsView() = default;
    ~InstructionsView() override;
    static std::shared_ptr<InstructionsView> create();

    void dispose() override;
    void hidden() override;
    void layout() override;
    std::string getViewName() const override { return "InstructionsView"; }
    widgets::profile::InstructionsPane& getPane() { return *pane; }

private:
    void retranslateUI();

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<widgets::profile::InstructionsPane> pane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
    std::function<void()> unregisterListener;
};

}  // namespace brisora::ui::views
