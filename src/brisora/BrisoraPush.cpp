// The application's side of push notifications: registration with the host's push service and
// acting once on a notification that opened or reached the game.

#include <memory>
#include <string>

#include "brisora/Brisora.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/screens/MainScreen.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/enums/TurnBasedNotificationType.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"
#include "nubo/core/notifications/PushNotification.h"

namespace brisora {

using global::Zindo;
using nubo::core::logger::Log;

void Brisora::initializePushNotifications() {
    if (pushNotificationsInitialized) {
        Log::w("PUSH. Already initialized");
        return;
    }
    pushNotificationsInitialized = true;
    const auto helper = Zindo::getPlatformHelper();
    if (helper && helper->supportsPushNotifications()) {
        Log::d("PUSH. Registering");
        helper->registerForPushNotifications();
    } else {
        Log::d("PUSH. Notifications not supported");
    }
}

void Brisora::handleCurrentPushNotification() {
    const auto helper = Zindo::getPlatformHelper();
    auto notification = helper ? helper->getPushNotification() : nullptr;
    if (!notification) {
        Log::d("PUSH. No notification");
        return;
    }
    pendingPushNotification = std::move(notification);
    handlePendingPushNotification();
}

void Brisora::setPushNotificationHandled(const nubo::core::notifications::PushNotification& notification) {
    lastHandledPushNotificationId = notification.id;
    pendingPushNotification = nullptr;
}

void Brisora::handlePendingPushNotification() {
    if (!pendingPushNotification || Zindo::getMainScreen() == nullptr) return;
    const auto notification = pendingPushNotification;
    if (notification->id == lastHandledPushNotificationId) {
        pendingPushNotification = nullptr;
        Log::d("PUSH. Handled: " + std::to_string(notification->id));
        return;
    }
    if (Zindo::getMainScreen()->hasActiveGameSession()) {
        // A game in progress is never interrupted; the notification waits for the next chance.
        Log::d("PUSH. Ignoring.");
        return;
    }
    Log::d("PUSH. Handling: " + std::to_string(notification->id));
    namespace push = nubo::core::notifications;
    if (const auto* friendStatus = dynamic_cast<const push::FriendStatusPushNotification*>(notification.get())) {
        Log::d("PUSH. Invitation: " + std::to_string(friendStatus->invitation));
        Zindo::activateMainScreen();
        setPushNotificationHandled(*notification);
        return;
    }
    const auto* playAndWait = dynamic_cast<const push::PlayAndWaitPushNotification*>(notification.get());
    if (playAndWait == nullptr || !playAndWait->turnBasedNotificationType) return;
    using nubo::core::enums::TurnBasedNotificationType;
    switch (*playAndWait->turnBasedNotificationType) {
        case TurnBasedNotificationType::Nudge:
        case TurnBasedNotificationType::TimeLeft:
        case TurnBasedNotificationType::PickScore:
        case TurnBasedNotificationType::ChallengeAccepted:
            if (!playAndWait->gameSessionId || playAndWait->gameSessionId->empty()) {
                Log::w("PUSH. ActiveAsyncGame: No gsid.");
            } else if (PlatformConnectionManager::getInstance().sendAsyncJoinGameRequest(*playAndWait->gameSessionId)) {
                setPushNotificationHandled(*notification);
            } else {
                Log::w("PUSH. ActiveAsyncGame: Failed to send request.");
            }
            break;
        case TurnBasedNotificationType::GameEnd:
        case TurnBasedNotificationType::SendRequest:
        case TurnBasedNotificationType::MatchCanceled:
        case TurnBasedNotificationType::ChallengeDeclined:
            Zindo::activateMainScreen();
            setPushNotificationHandled(*notification);
            break;
        default:
            break;
    }
}

}  // namespace brisora
