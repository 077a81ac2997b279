#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace brisora::ui::widgets::profile {

class LeaderboardWidgetItem;

/// The column of leaderboard rows in a board's scroll pane: rows at their preferred height from
/// the top edge down, overlapping by 4 (less in a pane shorter than its rows, never more).
/// Preferred height 47n + 4 for n rows. Render thread only; made with std::make_shared.
class LeaderboardWidgetPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Rows = std::vector<std::shared_ptr<LeaderboardWidgetItem>>;

    LeaderboardWidgetPane() = default;

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    /// Replaces the rows (none for nullopt), recomputes the preferred size and lays out.
    void setItems(std::optional<Rows> rows);
    /// Drops the rows held, if any, recomputes the preferred size and lays out.
    void clearItems();
    const std::optional<Rows>& getItems() const { return items; }

private:
    void calculatePrefSizes();

    std::optional<Rows> items;
    float prefWidth = 0;
    float prefHeight = 0;
    float prefSpacing = -4;
};

}  // namespace brisora::ui::widgets::profile
