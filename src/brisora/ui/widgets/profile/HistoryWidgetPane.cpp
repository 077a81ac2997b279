/*
 * Fills a vertical stack of cards from HistoryManager and keeps it current through three event
 * listeners. History and connection events lead to updateItems(), which filters the entries,
 * builds new rows and hands them to setItems() for the swap, the measuring and the layout. A
 * language event only changes the texts of the existing rows. The listeners hold a plain pointer
 * to the pane, so dispose() has to run before the pane is destroyed.
 */
#include "brisora/ui/widgets/profile/HistoryWidgetPane.h"

#include <algorithm>
#include <string>
#include <utility>

#include "brisora/HistoryEntry.h"
#include "brisora/HistoryManager.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/profile/HistoryWidgetItem.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace historypanedetail {

// Missing, empty and whitespace-only names all count as blank. The cast matters for UTF-8: where
// char is signed, a byte such as 0xC3 would be negative and pass as a blank.
bool isBlankName(const std::optional<std::string>& name) {
    if (!name) return true;
    return std::all_of(name->begin(), name->end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace historypanedetail

// In Training and Nearby games one blank name hides the entry and userId plays no part; in other
// modes one player with that clid is enough. The count check comes first because both tests
// dereference the list, and because the row's constructor would throw for such an entry.
bool HistoryWidgetPane::shouldShowEntry(const HistoryEntry* entry, int64_t userId) {
    using nubo::zindo::enums::ZindoGameMode;
    if (entry == nullptr) return false;
    if (!HistoryWidgetItem::hasValidPlayerCount(*entry)) {
        nubo::core::logger::Log::w("History entry skipped: " +
                                   (entry->playerScores ? "invalid number of player scores: " +
                                                              std::to_string(entry->playerScores->size())
                                                        : std::string("null player scores")));
        return false;
    }
    if (entry->mode == ZindoGameMode::Training || entry->mode == ZindoGameMode::Nearby) {
        return std::none_of(entry->playerScores->begin(), entry->playerScores->end(),
                            [](const auto& player) { return historypanedetail::isBlankName(player.name); });
    }
    return std::any_of(entry->playerScores->begin(), entry->playerScores->end(),
                       [userId](const auto& player) { return player.clid == userId; });
}

// The listeners are kept in members since dispose() needs the same pointers to remove them. Call
// dispose() before initializing again, as a second call replaces those pointers. Without a
// dispatcher the list is still filled once.
void HistoryWidgetPane::initialize() {
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    historyChangeListener =
        events::LambdaEventListener<events::HistoryChangeEvent>::create([this](const auto&) { updateItems(); });
    platformConnectionStateChangedListener =
        events::LambdaEventListener<events::PlatformConnectionStateChangedEvent>::create(
            [this](const auto&) { updateItems(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(historyChangeListener);
        dispatcher->addListener(platformConnectionStateChangedListener);
    }
    updateItems();
}

// May run before initialize() or twice, because each pointer is tested and then cleared. It does
// not call onItemsChanged().
void HistoryWidgetPane::dispose() {
    if (items) {
        for (const auto& row : *items) row->remove();
        items.reset();
    }
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (historyChangeListener) dispatcher->removeListener(historyChangeListener);
        if (platformConnectionStateChangedListener) dispatcher->removeListener(platformConnectionStateChangedListener);
    }
    languageChangeListener = nullptr;
    historyChangeListener = nullptr;
    platformConnectionStateChangedListener = nullptr;
}

void HistoryWidgetPane::updateItems() {
    const int64_t userId = global::Zindo::getUserId();
    if (userId == 0) {
        // User id 0 empties the list, local games included. An already empty list is left alone,
        // so the hook does not run again.
        if (!isEmpty()) setItems(std::vector<std::shared_ptr<HistoryWidgetItem>>());
        return;
    }
    std::vector<std::shared_ptr<HistoryWidgetItem>> rows;
    for (const HistoryEntry& entry : HistoryManager::getInstance().getItems()) {
        // The limit counts accepted rows, not entries read: skipped entries do not use up places,
        // and reading stops once 100 rows exist.
        if (rows.size() >= kMaxItems) break;
        if (shouldShowEntry(&entry, userId)) rows.push_back(std::make_shared<HistoryWidgetItem>(entry));
    }
    setItems(std::move(rows));
}

// Old rows leave the pane before the new ones replace them, so the children and items stay in
// step. The hook comes last and sees final sizes and positions. Passing no value empties an
// existing list.
void HistoryWidgetPane::setItems(std::optional<std::vector<std::shared_ptr<HistoryWidgetItem>>> rows) {
    if (items) {
        for (const auto& row : *items) row->remove();
        items->clear();
    }
    if (rows) {
        items = std::move(rows);
        for (const auto& row : *items) addActor(row);
    }
    calculatePrefSizes();
    layout();
    onItemsChanged();
}

void HistoryWidgetPane::calculatePrefSizes() {
    prefWidth = 0;
    prefHeight = 0;
    // Also protects the unsigned size() - 1 below, which would wrap around for an empty list.
    if (isEmpty()) return;
    for (const auto& row : *items) {
        prefWidth = std::max(prefWidth, row->getPrefWidth());
        prefHeight += row->getPrefHeight();
    }
    // The spacings are negative and shrink the sum. Three cards of 140 give 420 - 5 - 52 - 15 =
    // 348.
    prefHeight += topSpacing + midSpacing * static_cast<float>(items->size() - 1) + botSpacing;
}

void HistoryWidgetPane::retranslateUI() {
    if (!items) return;
    for (const auto& row : *items) row->retranslate();
}

void HistoryWidgetPane::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    if (isEmpty()) return;
    // Rows are placed from the top down, at their preferred height and the pane's full width. With
    // height 348 and three cards of 140, y starts at 353 and the rows land at 213, 99 and -15,
    // each later one drawn over the lower edge of the one before.
    float y = getHeight() - topSpacing;
    for (const auto& row : *items) {
        y -= row->getPrefHeight();
        row->setBounds(0, y, getWidth(), row->getPrefHeight());
        y -= midSpacing;
    }
}

}  // namespace brisora::ui::widgets::profile
