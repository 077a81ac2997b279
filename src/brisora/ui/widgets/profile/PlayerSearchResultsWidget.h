#pragma once

#include <memory>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/common/BuddyInfo.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora::ui::widgets::profile {

class FriendItemWidget;

/// The column of players the player-search view shows (found players or suggestions): one buddy
/// row per player, 74 high, stacked from the top edge down in list order; a tap on a row opens
/// the player card. The view puts it in a vertical scroll pane and hands over each list with
/// setItems. At most kMaxItems rows are shown, however long the server's list. Render thread
/// only; made with std::make_shared.
class PlayerSearchResultsWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// The most rows shown; a longer list from the server is cut after it.
    static constexpr size_t kMaxItems = 100;

    PlayerSearchResultsWidget() = default;

    float getPrefHeight() override;
    void layout() override;

    /// Appends one plain row for the record (no tap action) and lays out.
    virtual void addItem(const nubo::core::common::BuddyInfoEx& info);
    /// Removes every row, then lays out.
    virtual void clearItems();
    /// Replaces the rows by one row per record, in list order (copies without the online flag);
    /// null leaves the widget empty.
    virtual void setItems(const std::vector<nubo::core::common::BuddyInfo>* items);

    const std::vector<std::shared_ptr<FriendItemWidget>>& getRows() const { return friendWidgets; }

private:
    float itemHeight = 74;
    std::vector<std::shared_ptr<FriendItemWidget>> friendWidgets;
};

}  // namespace brisora::ui::widgets::profile
