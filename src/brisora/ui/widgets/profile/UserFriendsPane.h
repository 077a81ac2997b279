#pragma once

#include <memory>
#include <vector>

#include "brisora/events/PlainEvents.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace doz::scenes::scene2d::ui {
class Label;
}

namespace brisora::ui::widgets::profile {

class FriendItemWidget;

/// The scrolled content of the buddies board: the buddy-request section (header and rows with
/// accept and decline) above the buddy section (header and rows). Rows are 74 high and w - 20
/// wide at x 10, shown in reverse list order under a 60-high header, 8 below it, with 36 between
/// the sections. A row's name opens the player card; accept (for a user who may act on buddies)
/// and decline go to the buddy manager. At most kMaxRows rows per section are shown. Render
/// thread only; made with std::make_shared; dispose() before it goes.
class UserFriendsPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// The most rows of one section; the rest of a longer list is not shown.
    static constexpr size_t kMaxRows = 200;

    UserFriendsPane();

    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    /// Unsubscribes the language listener.
    virtual void dispose();
    bool hasFriends() const { return !friendWidgets.empty(); }
    void clearFriends();
    void setFriends(const std::vector<nubo::core::common::BuddyInfoEx>& buddies);
    bool hasFriendRequests() const { return !friendRequestWidgets.empty(); }
    void clearFriendRequests();
    void setFriendRequests(const std::vector<nubo::core::common::BuddyInfoEx>& requests);

    const std::vector<std::shared_ptr<FriendItemWidget>>& getFriendRows() const { return friendWidgets; }
    const std::vector<std::shared_ptr<FriendItemWidget>>& getFriendRequestRows() const { return friendRequestWidgets; }
    doz::scenes::scene2d::ui::Label& getFriendsHeader() const { return *lblFriends; }
    doz::scenes::scene2d::ui::Label& getFriendRequestsHeader() const { return *lblFriendRequests; }

private:
    void retranslateUI();

    float prefHeight = 0;
    std::vector<std::shared_ptr<FriendItemWidget>> friendWidgets;
    std::vector<std::shared_ptr<FriendItemWidget>> friendRequestWidgets;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblFriends;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblFriendRequests;
    std::shared_ptr<events::LanguageChangeListener> languageChangeListener;
};

}  // namespace brisora::ui::widgets::profile
