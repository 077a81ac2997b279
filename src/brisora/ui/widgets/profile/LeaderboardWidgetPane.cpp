/*
 * Holds an optional list of rows as child actors and stacks them downwards from the pane's top
 * edge. Each change of the list recomputes the preferred size before layout(), which divides by
 * that height to scale the overlap.
 */
#include "brisora/ui/widgets/profile/LeaderboardWidgetPane.h"

#include <algorithm>
#include <utility>

#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

void LeaderboardWidgetPane::setItems(std::optional<Rows> rows) {
    // The old rows must be detached while items still lists them; after the assignment they could
    // no longer be reached here.
    clearItems();
    items = std::move(rows);
    if (items) {
        for (const auto& row : *items) addActor(row);
    }
    calculatePrefSizes();
    layout();
}

void LeaderboardWidgetPane::clearItems() {
    if (!items) return;
    for (const auto& row : *items) row->remove();
    items.reset();
    calculatePrefSizes();
    layout();
}

void LeaderboardWidgetPane::calculatePrefSizes() {
    prefWidth = 0;
    prefHeight = 0;
    if (!items || items->empty()) return;
    for (const auto& row : *items) {
        prefWidth = std::max(prefWidth, row->getPrefWidth());
        prefHeight += row->getPrefHeight();
    }
    // The spacing is negative, so three rows of 51 need 153 - 8 = 145. The early return for an
    // empty list keeps size() - 1 from wrapping round.
    prefHeight += prefSpacing * static_cast<float>(items->size() - 1);
}

void LeaderboardWidgetPane::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    if (!items || items->empty() || prefHeight <= 0) return;
    const float w = getWidth();
    const float h = getHeight();
    // A pane stretched taller than its rows keeps their overlap: a grown overlap would hide the
    // texts of a short list under the next row.
    const float gap = prefSpacing * std::min(1.0f, h / prefHeight);
    float y = h;
    for (const auto& row : *items) {
        y -= row->getPrefHeight();
        row->setBounds(0, y, w, row->getPrefHeight());
        // gap is zero or negative, so this moves y back up and the next row covers the bottom edge
        // of this one.
        y -= gap;
    }
}

}  // namespace brisora::ui::widgets::profile
