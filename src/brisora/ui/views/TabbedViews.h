#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "brisora/ui/views/UserTabSection.h"
#include "brisora/ui/views/ZindoView.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class TextButton;
}
namespace brisora::ui::widgets::common {
class NumberNotificationWidget;
}
namespace brisora::ui::widgets::profile {
class LeaderboardPanelWidget;
class UserFriendsWidget;
class UserProfileWidget;
}  // namespace brisora::ui::widgets::profile

namespace brisora::ui::views {

/// The player's own account: a profile tab and a buddies tab (with the badge of pending buddy
/// notifications) over the two boards. Made with create(). Render thread only.
class MainUserView : public ZindoView {
public:
    using TabSection = UserTabSection;
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    MainUserView() = default;
    ~MainUserView() override;
    static std::shared_ptr<MainUserView> create();

    float getPrefWidth() override { return 458; }
    float getPrefHeight() override { return 673; }
    void dispose() override;
    void layout() override;
    std::string getViewName() const override { return "MainUserView"; }

    TabSection getActiveTabSection() const { return activeTabSection; }
    /// The section's tab disabled (it is the active one) and its board shown; the other's hidden.
    void setActiveTabSection(TabSection section);
    void setPlayerRank(int32_t rank);
    void setNumberOfFriendNotifications(int32_t count);

    const std::shared_ptr<TextButton>& getProfileTab() const { return btnProfile; }
    const std::shared_ptr<TextButton>& getFriendsTab() const { return btnFriends; }
    const std::shared_ptr<widgets::profile::UserProfileWidget>& getUserProfileWidget() const { return userProfileWidget; }

private:
    void retranslateUI();

    std::shared_ptr<widgets::profile::UserProfileWidget> userProfileWidget;
    std::shared_ptr<widgets::profile::UserFriendsWidget> userFriendsWidget;
    std::shared_ptr<TextButton> btnProfile, btnFriends;
    std::shared_ptr<widgets::common::NumberNotificationWidget> friendNotificationsNumberWidget;
    TabSection activeTabSection = TabSection::PROFILE;
    std::function<void()> unregisterListener;
};

/// The three leaderboards (hi-score, hall of fame, top players), one per tab; a tab change is
/// logged for analytics. Made with create(). Render thread only.
class LeaderboardsView : public ZindoView {
public:
    enum class TabSection { HI_SCORE, HALL_OF_FAME, TOP_PLAYERS };
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    LeaderboardsView() = default;
    ~LeaderboardsView() override;
    static std::shared_ptr<LeaderboardsView> create();

    void dispose() override;
    void layout() override;
    std::string getViewName() const override { return "LeaderboardsView"; }

    TabSection getActiveTabSection() const { return activeTabSection; }
    /// Nothing when the section is active already, unless forced.
    void setActiveTabSection(TabSection section, bool force = false);
    const std::shared_ptr<TextButton>& getTab(TabSection section) const { return tabs[static_cast<size_t>(section)]; }

private:
    void retranslateUI();

    std::array<std::shared_ptr<widgets::profile::LeaderboardPanelWidget>, 3> boards;
    std::array<std::shared_ptr<TextButton>, 3> tabs;
    TabSection activeTabSection = TabSection::HI_SCORE;
    std::function<void()> unregisterListener;
};

}  // namespace brisora::ui::views

template <>
struct doz::utils::EnumTraits<brisora::ui::views::LeaderboardsView::TabSection> {
    static constexpr std::string_view typeName = "LeaderboardsView.TabSection";
    static constexpr std::array<std::string_view, 3> names{"HI_SCORE", "HALL_OF_FAME", "TOP_PLAYERS"};
};
