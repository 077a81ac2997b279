#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace brisora {
class HistoryEntry;
}

namespace brisora::ui::widgets::profile {

class HistoryWidgetItem;

/// The history view's list: the games finished on this device, newest first, at most
/// kMaxItems. Kept are the games played on this device whose players all have names and the
/// online games the signed-in player took part in; an entry that breaks the 1-to-4-player rule
/// (a damaged history file) is skipped with a warning. Rebuilt on each history, language or
/// connection change; after each rebuild the hook onItemsChanged runs. Cards overlap by 26 and
/// reach 5 above the top and 15 below the bottom. Render thread only; made with
/// std::make_shared; initialize() to start, dispose() to stop.
class HistoryWidgetPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr size_t kMaxItems = 100;

    HistoryWidgetPane() = default;

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    /// Subscribes to the events, then fills the list.
    virtual void initialize();
    /// Drops the rows and unsubscribes.
    virtual void dispose();
    bool isEmpty() const { return !items || items->empty(); }
    /// Runs after every rebuild; empty here.
    virtual void onItemsChanged() {}

    const std::optional<std::vector<std::shared_ptr<HistoryWidgetItem>>>& getItems() const { return items; }

    /// Whether the game belongs in the list for the signed-in player `userId`.
    static bool shouldShowEntry(const HistoryEntry* entry, int64_t userId);

private:
    void updateItems();
    void setItems(std::optional<std::vector<std::shared_ptr<HistoryWidgetItem>>> rows);
    void calculatePrefSizes();
    void retranslateUI();

    std::optional<std::vector<std::shared_ptr<HistoryWidgetItem>>> items;
    float prefWidth = 0;
    float prefHeight = 0;
    float topSpacing = -5;
    float midSpacing = -26;
    float botSpacing = -15;
    std::shared_ptr<events::LanguageChangeListener> languageChangeListener;
    std::shared_ptr<events::HistoryChangeListener> historyChangeListener;
    std::shared_ptr<events::PlatformConnectionStateChangedListener> platformConnectionStateChangedListener;
};

}  // namespace brisora::ui::widgets::profile
