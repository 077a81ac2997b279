#pragma once

#include <memory>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class ScrollPane;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::profile {

class UserFriendsPane;

/// The buddies board of the user area: the board picture, the buddy-request and buddy lists in a
/// scroll pane (60 board units free at the top, 106 at the bottom), a centred message when both
/// are empty, and the add-buddies button that opens the player search. It refills the lists from
/// the buddy manager on each buddy or request change event (not when built). Render thread only;
/// made with std::make_shared; dispose() before it goes.
class UserFriendsWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    UserFriendsWidget();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    /// Disposes the pane and unsubscribes the board's listeners.
    virtual void dispose();

    UserFriendsPane& getFriendsPane() const { return *friendsPane; }
    doz::scenes::scene2d::ui::ScrollPane& getScrollPane() const { return *friendsScrollPane; }
    doz::scenes::scene2d::ui::Label& getNoFriendsLabel() const { return *lblNoFriends; }
    doz::scenes::scene2d::ui::TextButton& getAddBuddiesButton() const { return *btnAddBuddies; }

private:
    void retranslateUI();
    void friendsChanged();
    void reloadBuddies();
    void reloadBuddyRequests();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBoard;
    std::shared_ptr<UserFriendsPane> friendsPane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> friendsScrollPane;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnAddBuddies;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblNoFriends;
    std::shared_ptr<events::LanguageChangeListener> languageChangeListener;
    std::shared_ptr<events::BuddyListChangedListener> buddyListChangedListener;
    std::shared_ptr<events::BuddyRequestsChangedListener> buddyRequestsChangedListener;
};

}  // namespace brisora::ui::widgets::profile
