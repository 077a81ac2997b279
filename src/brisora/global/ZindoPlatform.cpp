// The facade's side of the platform's news: the player's figures, buddy requests, cancelled
// matches, and the game sessions on the main screen.

#include <memory>
#include <optional>
#include <string>

#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"

namespace brisora::global {

// Both guards return before the first write, so a notification that finds no user, or carries
// another player's id, changes no figure and publishes no event.
void Zindo::updatePluginData(const nubo::core::notifications::PluginDataChangedNotification& notification) {
    using nubo::core::logger::Log;
    const auto user = getUser();
    if (user == nullptr) {
        Log::e("No user!");
        return;
    }
    if (notification.playerId != user->id) {
        Log::e("Unknown id: " + std::to_string(notification.playerId) + ". Expected: " + std::to_string(user->id));
        return;
    }
    user->balance = notification.balance;
    user->leid = notification.leid;
    user->levelsPaid = notification.levelsPaid;
    user->gameCount = notification.gameCount;
    setPlayerRank(notification.playerId, notification.rank);
    // The event is built without any figures, so it goes out last, once the balance, leid, levels,
    // game count and rank have all been handed over.
    publish(events::UserDataChangeEvent());
}

// A missing main screen also gives false, so false alone does not tell the caller that a screen
// was asked.
bool Zindo::hasActiveGameSession() {
    const auto* screen = getMainScreen();
    return screen != nullptr && screen->hasActiveGameSession();
}

bool Zindo::isGameSessionActive(const std::optional<std::string>& gameSessionId) {
    if (!gameSessionId) {
        nubo::core::logger::Log::e("Null GSID");
        return false;
    }
    // Letter case is ignored, so "ab1F" matches an active "AB1f". An empty id is not null: it
    // passes the check above and is compared like any other.
    for (const std::string& active : getActiveGameSessions()) {
        if (nubo::core::common::equalsIgnoreCase(active, *gameSessionId)) return true;
    }
    return false;
}

void Zindo::showBuddyRequestPopup(const nubo::core::common::BuddyInfoEx& buddy) {
    // Recorded before the screen check, so a request that ends without a popup is recorded too.
    recordInterfaceRequest("UserInfoPopup: " + std::to_string(buddy.clid));
    if (getMainScreen() == nullptr) {
        nubo::core::logger::Log::e("ShowPopup. No main screen!");
        return;
    }
    auto popup = ui::popups::ZindoPopup::create<ui::popups::UserInfoPopup>(buddy);
    // Set before showPopup, so the popup is already marked as a buddy request when it is handed
    // over.
    popup->setIsBuddyRequestNotification(true);
    showPopup(popup);
}

void Zindo::handleMatchCanceledNotification(const nubo::core::notifications::MatchCanceledNotification& notification) {
    auto* screen = getMainScreen();
    // Without a main screen the notification is logged and dropped; nothing here keeps it for a
    // later screen.
    if (screen == nullptr) {
        nubo::core::logger::Log::e("HandleMatchCanceledNotification. No main screen!");
        return;
    }
    screen->handleMatchCanceledNotification(notification);
}

}  // namespace brisora::global
