/*
 * Keeps a vector of player rows in step with the widget's child actors and places them by index.
 * setItems converts plain buddy records into rows that react to taps, while addItem appends a row
 * without a tap action. Both finish with layout(), as does clearItems, so positions match the
 * vector after each call.
 */
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"

#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlayerCard.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace searchresultsdetail {

// A found player's row: a tap opens the player card.
class SearchResultRow : public FriendItemWidget {
public:
    explicit SearchResultRow(const nubo::core::common::BuddyInfoEx& info) : FriendItemWidget(info) {}
    void onClick() override { showPlayerCard(getBuddyInfo()); }
};

}  // namespace searchresultsdetail

float PlayerSearchResultsWidget::getPrefHeight() { return itemHeight * static_cast<float>(friendWidgets.size()); }

void PlayerSearchResultsWidget::addItem(const nubo::core::common::BuddyInfoEx& info) {
    auto row = std::make_shared<FriendItemWidget>(info);
    row->setShowAcceptDeclineButtons(false);
    friendWidgets.push_back(row);
    addActor(row);
    layout();
}

void PlayerSearchResultsWidget::clearItems() {
    // Rows are detached from the widget before the vector drops its pointers, since the vector is
    // what finds them.
    for (const auto& row : friendWidgets) row->remove();
    friendWidgets.clear();
    layout();
}

void PlayerSearchResultsWidget::setItems(const std::vector<nubo::core::common::BuddyInfo>* items) {
    clearItems();
    if (items != nullptr) {
        // A list of 250 records logs "Player list cut to 100 of 250"; one of exactly 100 passes
        // without a warning.
        if (items->size() > kMaxItems) {
            nubo::core::logger::Log::w("Player list cut to " + std::to_string(kMaxItems) + " of " +
                                       std::to_string(items->size()));
        }
        for (const auto& item : *items) {
            // The vector was emptied above, so its size counts the rows added by this call.
            if (friendWidgets.size() >= kMaxItems) break;
            // Rows take a BuddyInfoEx, so the shared fields are copied over one by one and the
            // others keep their defaults.
            nubo::core::common::BuddyInfoEx copy;
            copy.userName = item.userName;
            copy.balance = item.balance;
            copy.clid = item.clid;
            copy.level = item.level;
            copy.rank = item.rank;
            auto row = std::make_shared<searchresultsdetail::SearchResultRow>(copy);
            row->setShowAcceptDeclineButtons(false);
            friendWidgets.push_back(row);
            addActor(row);
        }
    }
    layout();
}

void PlayerSearchResultsWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    for (size_t k = 0; k < friendWidgets.size(); ++k) {
        // y is a row's bottom edge: in a widget 222 high, rows 0, 1 and 2 land at 148, 74 and 0.
        friendWidgets[k]->setBounds(0, h - static_cast<float>(k + 1) * itemHeight, w, itemHeight);
    }
}

}  // namespace brisora::ui::widgets::profile
