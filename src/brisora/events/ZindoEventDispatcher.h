#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

class PlatformConnectionStateChangedEvent;
class ReadyOnlineStateChangeEvent;
class ThemeChangeEvent;
class LanguageChangeEvent;
class UserAboutToChangeEvent;
class LeaderboardDataReceivedEvent;
class SearchPlayersReceivedEvent;
class SearchPlayersResultEvent;
class PlatformNotificationEvent;
class PlatformGeneralResponseEvent;
class PlatformMatchResponseEvent;
class PlatformKnockoutResponseEvent;
class PushServiceRegistrationEvent;
class FreezeBalanceStateChangedEvent;
class VideoRewardedEvent;

// Every event class the dispatcher carries, with the name its warning gives when nobody listens
// ("No Listeners: " + name).
#define BRISORA_ZINDO_EVENT_TABLE(X)                                               \
    X(PlatformConnectionStateChangedEvent, "PlatformConnectionStateChanged")       \
    X(ReadyOnlineStateChangeEvent, "ReadyOnlineStateChange")                       \
    X(ThemeChangeEvent, "ThemeChangeListeners")                                    \
    X(LanguageChangeEvent, "LanguageChange")                                       \
    X(UserAboutToChangeEvent, "UserAboutToChange")                                 \
    X(UserChangeEvent, "UserChange")                                               \
    X(UserDataChangeEvent, "UserDataChange")                                       \
    X(BalanceChangeEvent, "BalanceChange")                                         \
    X(GameDataReceivedEvent, "GameDataReceived")                                   \
    X(LevelInfosReceivedEvent, "LevelInfosReceived")                               \
    X(MatchConfigsReceivedEvent, "MatchConfigsReceived")                           \
    X(LeaderboardInfosReceivedEvent, "LeaderboardInfosReceived")                   \
    X(LeaderboardDataReceivedEvent, "LeaderboardDataReceived")                     \
    X(SearchPlayersReceivedEvent, "SearchPlayersReceived")                         \
    X(SearchPlayersResultEvent, "SearchPlayersResult")                             \
    X(OnlinePlayerCountChangeEvent, "OnlinePlayerCountChange")                     \
    X(PlatformNotificationEvent, "PlatformNotification")                           \
    X(PlatformGeneralResponseEvent, "PlatformGeneralResponse")                     \
    X(PlatformMatchResponseEvent, "PlatformMatchResponse")                         \
    X(PlatformKnockoutResponseEvent, "PlatformKnockoutResponse")                   \
    X(BuddyListChangedEvent, "BuddyListChanged")                                   \
    X(BuddyRequestsChangedEvent, "BuddyRequestsChanged")                           \
    X(HistoryChangeEvent, "HistoryChange")                                         \
    X(ChatSettingChangeEvent, "ChatSettingChange")                                 \
    X(ConsentSettingChangeEvent, "ConsentSettingChange")                           \
    X(PushSettingChangeEvent, "PushSettingChange")                                 \
    X(AsyncActiveMatchesChangedEvent, "AsyncActiveMatchesChanged")                 \
    X(AsyncClientRequestsChangedEvent, "AsyncClientRequestsChanged")               \
    X(PushServiceRegistrationEvent, "PushServiceRegistration")                     \
    X(AdMobRewardedVideoPlayableChangedEvent, "AdMobRewardedVideoPlayableChanged") \
    X(RestAccessChangedEvent, "RestAccessChanged")                                 \
    X(VideoRewardedEvent, "VideoRewarded")                                         \
    X(VideoRewardsPerLevelChangedEvent, "VideoRewardsPerLevelChanged")             \
    X(FreezeBalanceStateChangedEvent, "FreezeBalanceStateChanged")                 \
    X(NearbySupportedChangedEvent, "NearbySupportedChanged")                       \
    X(AdsInitializedEvent, "AdsInitialized")

/// The game's typed publish/subscribe hub, one per process (Zindo::getEventDispatcher()).
///
/// publish() may be called on any thread: it only posts one task to the application
/// (Doz::app->postRunnable) and returns, so a listener never runs inside the publisher's call.
/// The task runs on the render thread with the other posted tasks: it copies the event's
/// listener list as it is then and calls handle() on each listener of the copy in registration
/// order, always with the same event object. A listener added after publish() but before the
/// task runs gets the event; one removed during a delivery is still called for that event; one
/// added during a delivery is not. An event nobody listens to logs the warning
/// "No Listeners: " + its name. A failure that escapes handle() ends that delivery and reaches the
/// application's task processing.
///
/// Listeners are held without being owned (weak references): each registrant removes its own
/// again (widgets in their dispose()). A delivery holds the listeners of its copy for its own
/// duration, and a listener already destroyed is skipped. Identity is the object's.
///
/// addListener, removeListener, the deliveries and dumpListenerData run on the render thread only.
class ZindoEventDispatcher {
public:
    /// A diagnostic record of who registered what.
    struct ListenerData {
        std::string caller;
        std::string listener;
        int32_t count = 0;
    };

    ZindoEventDispatcher();
    ~ZindoEventDispatcher();
    ZindoEventDispatcher(const ZindoEventDispatcher&) = delete;
    ZindoEventDispatcher& operator=(const ZindoEventDispatcher&) = delete;

    // For each event class E: addListener is false for a null or already registered listener;
    // removeListener is false for a null or unregistered one; publish queues E for delivery.
#define BRISORA_DECLARE_EVENT_OPERATIONS(E, warning)                        \
    bool addListener(const std::shared_ptr<EventListener<E>>& listener);    \
    bool removeListener(const std::shared_ptr<EventListener<E>>& listener); \
    void publish(E event);
    BRISORA_ZINDO_EVENT_TABLE(BRISORA_DECLARE_EVENT_OPERATIONS)
#undef BRISORA_DECLARE_EVENT_OPERATIONS

    /// The first record of that caller and listener, made with count 0 when there is none.
    ListenerData& getListenerData(const std::string& caller, const std::string& listener);
    /// Logs "Clean" when there are no records; else "Listeners: " + their number, then one line
    /// per record, as warnings.
    void dumpListenerData();

private:
    struct Lists;
    // Shared with the posted delivery tasks, which do nothing once the dispatcher is gone.
    std::shared_ptr<Lists> lists;
};

}  // namespace brisora::events
