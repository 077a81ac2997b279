#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/ui/widgets/carousel/HeadToHeadLevelPopupWidget.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora::gamesettings {
class H2HGameSettings;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ScrollPane;
class TextButton;
class TextField;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::ui::widgets::profile {
class FriendItemWidget;
}

namespace brisora::ui::widgets::carousel {

/// The level popup for a game against a chosen buddy: a name filter over the buddies who have
/// reached the level (one of them checked at most), and a low-stakes and a high-stakes button
/// with their entry fees. Without a buddy to list, a text and a button to the player search
/// take their place. Live (online carousel), a challenge shows the versus panel until the buddy
/// accepts and the game starts, which goes to the main screen at once; a decline or a failure is
/// shown for 4 s, then the stake buttons come back. In play-and-wait mode a challenge is only a
/// registration, confirmed by a popup. Within 3 s of a live game's start the popup refuses to be
/// closed; once the controller is handed over the popup forgets it.
///
/// Made with create() (or build() after constructing a subclass). Render thread only.
class WithBuddiesLevelPopupWidget : public HeadToHeadLevelPopupWidget {
public:
    using BuddyInfoEx = nubo::core::common::BuddyInfoEx;

    static constexpr float ITEM_HEIGHT = 74;
    /// Seconds before the live popup first fills its buddy list.
    static constexpr float FIRST_FILL_DELAY = 5.0f;
    /// Seconds a declined or failed challenge is shown.
    static constexpr float DECLINED_DISPLAY = 4.0f;

    /// The rows of buddies, stacked from the top; only visible rows count.
    class BuddiesPane : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        explicit BuddiesPane(WithBuddiesLevelPopupWidget& popup) : popup(popup) {}
        float getPrefHeight() override;
        void layout() override;
        bool isEmpty() const { return getVisibleItemCount() == 0; }
        /// Merges: rows of buddies no longer listed (same id and name) go, new buddies get a row,
        /// rows that stay keep their checked state.
        void setBuddies(const std::vector<BuddyInfoEx>& buddies);
        const BuddyInfoEx* getBuddyById(int64_t clid) const;
        profile::FriendItemWidget* getCheckedBuddy() const;
        bool hasCheckedBuddy() const { return getCheckedBuddy() != nullptr; }
        void clearBuddies();
        std::vector<profile::FriendItemWidget*> getVisibleItems() const;
        int32_t getVisibleItemCount() const { return static_cast<int32_t>(getVisibleItems().size()); }
        bool shouldShowItem(const profile::FriendItemWidget& item, const Level* level) const;
        void setUserNameFilter(const std::string& text);
        void updateItemVisibility();
        const std::vector<std::shared_ptr<profile::FriendItemWidget>>& getItems() const { return friendWidgets; }
        /// The row's single-choice rule: a checked row unchecks the others.
        void rowClicked(profile::FriendItemWidget& row);

    private:
        WithBuddiesLevelPopupWidget& popup;
        std::vector<std::shared_ptr<profile::FriendItemWidget>> friendWidgets;
        std::string userNameFilter;
    };

    explicit WithBuddiesLevelPopupWidget(bool asyncMode = false);
    ~WithBuddiesLevelPopupWidget() override;
    static std::shared_ptr<WithBuddiesLevelPopupWidget> create(bool asyncMode = false);
    /// The base's children, then this popup's, the listeners and the first fill; once.
    void build();

    void layout() override;
    void dispose() override;
    void setLevel(const Level* level) override;
    using CarouselPopupWidget::setLevel;

    /// Asks the platform for the buddy list; the answer arrives as a buddy-list event.
    virtual void requestOnlineBuddies();
    /// Challenges with those settings (live, or a play-and-wait registration).
    virtual void registerForMatch(const std::shared_ptr<gamesettings::H2HGameSettings>& settings, int32_t opponentRank,
                                  const std::string& opponentName);
    /// After a play-and-wait registration: true for the confirmation's accept, false otherwise.
    virtual void onAsyncMatchRegistrationSent(bool accepted) { (void)accepted; }

    void onMatchRegister(const std::optional<MatchConfig>& config) override;
    void updateBuddyList();
    void updateMatchButtonsState();

    bool isAsyncMode() const { return asyncMode; }
    bool isLoaded() const { return loaded; }
    BuddiesPane& getBuddiesPane() const { return *buddiesPane; }
    doz::scenes::scene2d::ui::TextField& getSearchField() const { return *txtSearch; }
    doz::scenes::scene2d::ui::TextButton& getAddBuddyButton() const { return *btnAddBuddy; }
    doz::scenes::scene2d::ui::Label& getNoBuddiesLabel() const { return *lblNoBuddies; }
    doz::scenes::scene2d::ui::ScrollPane& getBuddiesScrollPane() const { return *buddiesScrollPane; }

protected:
    void onControllerMatchJoinFinished(const std::string& opponentName) override;
    void onControllerGameStartError(const std::string& opponentName) override;
    void onControllerChallengeDeclined(const std::string& opponentName) override;
    void handleGameStarted() override;
    void matchConfigsChanged() override;
    void retranslateUI() override;

private:
    void setChallengeDeclinedState(const std::string& opponentName);
    void layoutInitialWidgets(float scaleX, float scaleY);
    void layoutMatchingWidget(float scaleX, float scaleY);

    const bool asyncMode;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNoBuddies;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnAddBuddy;
    std::shared_ptr<doz::scenes::scene2d::ui::TextField> txtSearch;
    std::shared_ptr<BuddiesPane> buddiesPane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> buddiesScrollPane;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgLowHigh;
    bool loaded = false;
    bool challengeDeclined = false;
    std::shared_ptr<events::BuddyListChangedListener> buddyListChangedListener;
};

}  // namespace brisora::ui::widgets::carousel
