// The application's side of push notifications: registration with the host's push service and
// acting once on a notification that opened or reached the game.

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "brisora/Brisora.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/events/UserAboutToChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/BackofficeRequester.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationUnregisterRequest.h"
#include "nubo/core/common/NuboInfo.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/wrappers/AbstractTimeZone.h"
#include "nubo/core/enums/TurnBasedNotificationType.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"
#include "nubo/core/notifications/PushNotification.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::logger::Log;

namespace {

// The back office's answer to one register or unregister request: a success hands the status key
// of the state it confirmed to the render thread; anything else is only logged, so the request
// is made again at the next trigger.
class PushStatusRequester final : public nubo::core::backoffice::BackofficeRequester {
public:
    // Both strings and the callback are taken over by value, so the requester depends on nothing
    // in the caller's frame once sendPushStatusRequest has returned. The callback must not be
    // empty, since onRequestFinished calls it untested.
    PushStatusRequester(const std::string& base, std::string receivedLine, std::function<void()> confirmed)
        : BackofficeRequester(base), receivedLine(std::move(receivedLine)), confirmed(std::move(confirmed)) {}

    // The answer's content is not looked at: reaching this method at all counts as the
    // confirmation. A failure or a cancellation leaves the callback uncalled, so the stored status
    // key stays as it was and the same state is sent again next time.
    void onRequestFinished(const Request&, const std::shared_ptr<nubo::core::backoffice::packets::BackofficeResponse>&) override {
        Log::d(receivedLine);
        confirmed();
    }
    void onRequestFailed(const Request&) override { Log::w("Failed"); }
    void onRequestCancelled(const Request&) override { Log::w("Cancelled"); }

private:
    std::string receivedLine;
    std::function<void()> confirmed;
};

// Without an application object the answer is iOS, so the channel and the platform type still
// resolve to values in that case.
doz::Application::ApplicationType pushApplicationType() {
    return doz::Doz::app != nullptr ? doz::Doz::app->getType() : doz::Application::ApplicationType::iOS;
}

// At most the first 8 characters of a device token, for log lines.
std::string pushTokenPrefix(const std::string& token) { return token.substr(0, 8) + (token.size() > 8 ? "..." : ""); }

}  // namespace

// Names the back office channel for this build and device, or nothing on a platform without one.
// Registering stops when there is none. Within a platform the name also depends on the build
// flavor, the screen or the server in use.
std::optional<std::string> Brisora::getPushNotificationsRequestChannel() {
    using Type = doz::Application::ApplicationType;
    switch (pushApplicationType()) {
        case Type::iOS: return std::string(Zindo::getBuildFlavor() == nubo::core::enums::BuildFlavor::Free ? "ZindoFree" : "Zindo");
        case Type::Android: {
            // A missing helper or missing screen information falls back to the phone channel; the
            // tablet channel needs a positive isTablet.
            const auto helper = Zindo::getPlatformHelper();
            const auto screen = helper ? helper->getScreenInfo() : nullptr;
            return std::string(screen && screen->isTablet ? "ZindoAndroidTablet" : "ZindoAndroidPhone");
        }
        case Type::WebGL: return std::string(Settings::isUsingProductionServers() ? "ZindoFreeFB" : "ZindoFreeFB_TL");
        default: return std::nullopt;
    }
}

// Covers the same three platforms as getPushNotificationsRequestChannel. A platform added to one
// switch has to be added to the other, because enableUserPushNotifications refuses to register
// unless both give a value.
std::optional<std::string> Brisora::getPushNotificationsPlatformType() {
    using Type = doz::Application::ApplicationType;
    switch (pushApplicationType()) {
        case Type::iOS: return std::string("Apple");
        case Type::Android: return std::string("Google Android");
        case Type::WebGL: return std::string("Facebook");
        default: return std::nullopt;
    }
}

// Turns an offset in hours into whole hours as text, cutting the fraction toward zero: 2.0 gives
// "2", 5.5 gives "5", -3.5 gives "-3" and -0.5 gives "0". The result is never empty, which the log
// line in enableUserPushNotifications needs when it looks at the first character.
std::string Brisora::getUtcOffsetText(float hours) {
    // This test must come before the cast, because converting NaN, an infinity or a float too
    // large for int32_t is undefined behavior. Exactly 24 and -24 still pass.
    if (!std::isfinite(hours) || std::fabs(hours) > 24.0f) return "0";
    return std::to_string(static_cast<int32_t>(hours));
}

// Creates the three listeners and keeps them in fields, since removal needs the same objects
// again. The lambdas capture this, so the listeners must be removed before the object goes away.
void Brisora::addPushNotificationsEventListeners(events::ZindoEventDispatcher* dispatcher) {
    // Dropping the earlier listeners first makes a second call harmless. Otherwise the fields
    // would be overwritten while the old listeners stayed with the dispatcher, and each event
    // would be handled twice.
    removePushNotificationsEventListeners(dispatcher);
    // The state is switched off for the user the event carries, not for whichever user
    // Zindo::getUser() returns at that moment, so the unregister request goes out with that
    // account's token.
    userAboutToChangeListener = events::LambdaEventListener<events::UserAboutToChangeEvent>::create(
        [this](const events::UserAboutToChangeEvent& event) { updateUserPushNotificationsState(event.getUser().get(), false); });
    pushSettingChangeListener = events::LambdaEventListener<events::PushSettingChangeEvent>::create(
        [this](const events::PushSettingChangeEvent&) { updateUserPushNotificationsState(Settings::enablePushNotifications); });
    pushServiceRegistrationListener = events::LambdaEventListener<events::PushServiceRegistrationEvent>::create(
        [this](const events::PushServiceRegistrationEvent& event) { updatePushNotificationsToken(event.token); });
    if (dispatcher == nullptr) return;
    dispatcher->addListener(userAboutToChangeListener);
    dispatcher->addListener(pushSettingChangeListener);
    dispatcher->addListener(pushServiceRegistrationListener);
}

// Can be called at any time: listeners that were never created are skipped, and a null dispatcher
// still clears the fields.
void Brisora::removePushNotificationsEventListeners(events::ZindoEventDispatcher* dispatcher) {
    if (dispatcher != nullptr) {
        if (userAboutToChangeListener) dispatcher->removeListener(userAboutToChangeListener);
        if (pushSettingChangeListener) dispatcher->removeListener(pushSettingChangeListener);
        if (pushServiceRegistrationListener) dispatcher->removeListener(pushServiceRegistrationListener);
    }
    userAboutToChangeListener = nullptr;
    pushSettingChangeListener = nullptr;
    pushServiceRegistrationListener = nullptr;
}

// Takes the token from the push service's registration event. An empty token means the
// registration failed; the token saved earlier is then kept and no request is made.
void Brisora::updatePushNotificationsToken(const std::string& token) {
    if (token.empty()) {
        Log::w("PUSH. Registration failed");
        return;
    }
    Log::d("PUSH. Registered. Token: " + pushTokenPrefix(token));
    // The settings are written only when the token differs, and before the state update below,
    // which reads the token from Settings rather than from this parameter.
    if (token != Settings::pushNotificationsToken) {
        Settings::pushNotificationsToken = token;
        Settings::save();
    }
    // Runs for an unchanged token too. That gives a request that failed earlier another chance,
    // while a state already confirmed is stopped by the status key.
    updateUserPushNotificationsState(Settings::enablePushNotifications);
}

void Brisora::updateUserPushNotificationsState(bool enable) { updateUserPushNotificationsState(Zindo::getUser().get(), enable); }

// Brings the back office in line with the wanted state for one account. It needs platform support,
// a user, an account token and a push token; if one is missing it returns without touching the
// stored key, so a later call can still do the work.
void Brisora::updateUserPushNotificationsState(const User* user, bool enable) {
    const auto helper = Zindo::getPlatformHelper();
    if (!helper || !helper->supportsPushNotifications()) return;
    if (user == nullptr) {
        Log::w("No user.");
        return;
    }
    if (user->plexaToken.empty()) {
        Log::w("No token.");
        return;
    }
    if (Settings::pushNotificationsToken.empty()) {
        Log::w("No push token.");
        return;
    }
    // The key stands for the account's token: it stays in the private settings and never reaches
    // a log line.
    const std::string key = nubo::core::common::Utility::sha256(std::string(enable ? "true" : "false") + "\n" + user->plexaToken +
                                                                "\n" + Settings::pushNotificationsToken)
                                .value_or("");
    // The key covers the wanted state, the account token and the push token, so a change in one of
    // them leads to a new request. Say K1 is stored for "on": asking for "off" yields K2, which
    // differs, and an unregister request is sent. Once K2 is stored, asking for "off" again stops
    // here. An empty key, left when no hash could be made, never counts as unchanged.
    if (!key.empty() && key == Settings::pushNotificationsStatusKey) {
        Log::d("PushStatus: unchanged");
        return;
    }
    Log::d(std::string("PushStatus: changed (enable: ") + (enable ? "true" : "false") + ")");
    if (enable) {
        enableUserPushNotifications(user->plexaToken, Settings::pushNotificationsToken, key);
    } else {
        disableUserPushNotifications(user->plexaToken, Settings::pushNotificationsToken, key);
    }
}

// Sends either kind of request and arranges for the key to be stored after success. The key
// travels with the callback, so what is stored is the state that was requested, even if the
// settings have changed meanwhile.
void Brisora::sendPushStatusRequest(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                                    const std::string& receivedLine, const std::string& key) {
    // The callback holds a copy of the alive token instead of this, because the answer may come
    // after the object is gone.
    const auto requester = std::make_shared<PushStatusRequester>(Settings::backofficeUrl.value_or(""), receivedLine, [token = alive, key] {
        if (doz::Doz::app == nullptr) return;
        doz::Doz::app->postRunnable([token, key] {
            // The owner is tested here, when the runnable runs, and not when it is posted, since
            // it may have been cleared between the two. A null owner drops the key.
            if (token->owner != nullptr) token->owner->savePushNotificationsStatusKey(key);
        });
    });
    requester->sendRequest(std::move(request));
}

// Builds the register request from the account, the device and the current language. The helper,
// time zone and device information may each be missing; empty text or a zero offset then takes
// their place and the request still goes out.
void Brisora::enableUserPushNotifications(const std::string& accountToken, const std::string& pushToken, const std::string& key) {
    Log::d("PUSH");
    namespace push = nubo::core::backoffice::pushnotification;
    const std::optional<std::string> channel = getPushNotificationsRequestChannel();
    const std::optional<std::string> platformType = getPushNotificationsPlatformType();
    if (!channel || !platformType) {
        Log::w("PUSH. Unsupported platform: " + std::string(doz::utils::enumName(pushApplicationType())));
        return;
    }
    auto request = std::make_shared<push::PushNotificationRegisterRequest>();
    request->channel = channel;
    request->token = accountToken;
    request->uri = pushToken;
    request->provider = nubo::core::enums::TokenProvider::Default;
    push::PushNotificationRegisterRequest::Parameters parameters;
    parameters.platformType = platformType;
    parameters.isDebug = false;
    parameters.language = enums::toStringISO_639_1(Zindo::getCurrentLanguage());
    const auto helper = Zindo::getPlatformHelper();
    parameters.clientVersion = helper ? helper->getVersion().toString() : std::string();
    parameters.pluginVersion = nubo::core::common::NuboInfo::getNuboVersion();
    const auto zone = helper ? helper->createAbstractTimeZone() : nullptr;
    const std::string zoneName = zone ? zone->getLocalTimeZoneDisplayName() : std::string();
    const std::string offset = getUtcOffsetText(zone ? zone->getLocalTimeZoneUTCOffsetInHours() : 0.0f);
    parameters.localTimeZoneDisplayName = zoneName;
    parameters.localTimeBaseUTCOffsetHours = offset;
    const auto device = Zindo::getDeviceInfo();
    // Each link is tested from left to right before the version is read, so a gap at any level
    // gives an empty version.
    parameters.osVersion = device && device->os && device->os->version ? *device->os->version : std::string();
    // A negative offset brings its own sign, so a plus is added only to the others: "2" is logged
    // as UTC +2, "-3" as UTC -3 and "0" as UTC +0.
    Log::d("TimeZone: " + zoneName + " (UTC " + (offset.front() == '-' ? "" : "+") + offset + ")");
    request->parameters = std::move(parameters);
    sendPushStatusRequest(std::move(request), "PushNotificationRegisterResponse received", key);
}

void Brisora::disableUserPushNotifications(const std::string& accountToken, const std::string& pushToken, const std::string& key) {
    Log::d("PUSH");
    namespace push = nubo::core::backoffice::pushnotification;
    auto request = std::make_shared<push::PushNotificationUnregisterRequest>();
    request->uri = pushToken;
    request->token = accountToken;
    request->provider = nubo::core::enums::TokenProvider::Default;
    request->channel = getPushNotificationsRequestChannel();
    sendPushStatusRequest(std::move(request), "PushNotificationUnregisterResponse received", key);
}

// Reached from the runnable posted by sendPushStatusRequest, after the back office has answered.
// From then on updateUserPushNotificationsState treats this state as settled. A key that is
// already stored causes no second write.
void Brisora::savePushNotificationsStatusKey(const std::string& key) {
    if (key == Settings::pushNotificationsStatusKey) return;
    Log::d("PushStatus: stored");
    Settings::pushNotificationsStatusKey = key;
    Settings::save();
}

// Takes effect once per object. The flag is set before support is tested, so an unsupported
// platform is not tried again either.
void Brisora::initializePushNotifications() {
    if (pushNotificationsInitialized) {
        Log::w("PUSH. Already initialized");
        return;
    }
    pushNotificationsInitialized = true;
    const auto helper = Zindo::getPlatformHelper();
    if (helper && helper->supportsPushNotifications()) {
        // The listeners must be in place before the helper is asked to register, or a token event
        // published straight away would be missed.
        addPushNotificationsEventListeners(Zindo::getEventDispatcher());
        Log::d("PUSH. Registering");
        helper->registerForPushNotifications();
    } else {
        removePushNotificationsEventListeners(Zindo::getEventDispatcher());
        Log::d("PUSH. Notifications not supported");
    }
}

// Fetches the platform's current notification and tries to act on it. It is called after match
// configurations and after the full list of active games arrive, so the same notification may turn
// up repeatedly; the id check in handlePendingPushNotification keeps it from being acted on twice.
void Brisora::handleCurrentPushNotification() {
    const auto helper = Zindo::getPlatformHelper();
    auto notification = helper ? helper->getPushNotification() : nullptr;
    if (!notification) {
        Log::d("PUSH. No notification");
        return;
    }
    // A newly fetched notification replaces one still waiting; there is no queue.
    pendingPushNotification = std::move(notification);
    handlePendingPushNotification();
}

// Reads the id before clearing the field, because the field may be what keeps the notification
// alive. Only the latest id is remembered.
void Brisora::setPushNotificationHandled(const nubo::core::notifications::PushNotification& notification) {
    lastHandledPushNotificationId = notification.id;
    pendingPushNotification = nullptr;
}

void Brisora::handlePendingPushNotification() {
    // Without a main screen the notification stays pending, and a later call can pick it up.
    if (!pendingPushNotification || Zindo::getMainScreen() == nullptr) return;
    // This copy shares ownership, so the object outlives setPushNotificationHandled, which clears
    // the field while this method still holds a reference to the notification.
    const auto notification = pendingPushNotification;
    if (notification->id == lastHandledPushNotificationId) {
        pendingPushNotification = nullptr;
        Log::d("PUSH. Handled: " + std::to_string(notification->id));
        return;
    }
    if (Zindo::getMainScreen()->hasActiveGameSession()) {
        // A game in progress is never interrupted.
        Log::d("PUSH. Ignoring.");
        // Marking it as handled drops it for good: it will not come up again when the game ends.
        setPushNotificationHandled(*notification);
        return;
    }
    Log::d("PUSH. Handling: " + std::to_string(notification->id));
    namespace push = nubo::core::notifications;
    if (const auto* friendStatus = dynamic_cast<const push::FriendStatusPushNotification*>(notification.get())) {
        Log::d("PUSH. Invitation: " + std::to_string(friendStatus->invitation));
        Zindo::activateMainScreen();
        Zindo::showMainUserView(ui::views::UserTabSection::FRIENDS, true);
        setPushNotificationHandled(*notification);
        return;
    }
    const auto* playAndWait = dynamic_cast<const push::PlayAndWaitPushNotification*>(notification.get());
    // A notification of another kind, or one without a turn-based type, is left pending and its id
    // is not recorded.
    if (playAndWait == nullptr || !playAndWait->turnBasedNotificationType) return;
    using nubo::core::enums::TurnBasedNotificationType;
    switch (*playAndWait->turnBasedNotificationType) {
        case TurnBasedNotificationType::Nudge:
        case TurnBasedNotificationType::TimeLeft:
        case TurnBasedNotificationType::PickScore:
        case TurnBasedNotificationType::ChallengeAccepted:
            // These types lead into one particular game, so they need its session id. The
            // notification counts as handled only if the join request was sent; with no id or a
            // failed send it stays pending and can be tried again.
            if (!playAndWait->gameSessionId || playAndWait->gameSessionId->empty()) {
                Log::w("PUSH. ActiveAsyncGame: No gsid.");
            } else if (PlatformConnectionManager::getInstance().sendAsyncJoinGameRequest(*playAndWait->gameSessionId)) {
                setPushNotificationHandled(*notification);
            } else {
                Log::w("PUSH. ActiveAsyncGame: Failed to send request.");
            }
            break;
        // These types have no game to join, so they open the play and wait view and are finished
        // at once.
        case TurnBasedNotificationType::GameEnd:
        case TurnBasedNotificationType::SendRequest:
        case TurnBasedNotificationType::MatchCanceled:
        case TurnBasedNotificationType::ChallengeDeclined:
            Zindo::activateMainScreen();
            Zindo::showPlayAndWaitView(false);
            setPushNotificationHandled(*notification);
            break;
        default:
            break;
    }
}

}  // namespace brisora
