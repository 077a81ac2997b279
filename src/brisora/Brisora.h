#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brisora/events/PlainEvents.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventListener.h"
#include "doz/Game.h"
#include "doz/utils/Disposable.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"

namespace nubo::core {
class PlatformHelper;
}
namespace nubo::core::common {
class ChangeLogEntry;
class PeriodicTask;
}
namespace nubo::core::general {
class JoinGameResponse;
class OnlineStatusResponse;
class GetPlayerLevelResponse;
class GetPlayerRankResponse;
class GetAllBuddyRequestsResponse;
class GetPlatformBuddiesResponse;
class UpdateFriendsStatusResponse;
class PingResponse;
class GetLocalesResponse;
class GetLocalizedDataResponse;
class CollectPendingPlayerAwardResponse;
class GameResultResponse;
}  // namespace nubo::core::general
namespace nubo::core::net {
class HostAndPort;
}
namespace nubo::core::tournament {
class AvailableMatchesResponse;
class MatchRegisterResponse;
class AsyncActiveMatchesResponse;
class AsyncClientRequestsResponse;
class MatchJoinResponse;
class AsyncJoinGameResponse;
class ChallengeAnswerResponse;
class AsyncHideRequestsResponse;
class AsyncNudgeClientResponse;
class AsyncCancelRequestResponse;
}  // namespace nubo::core::tournament
namespace nubo::core::notifications {
class GameNotification;
class PushNotification;
class H2HChallengeReceivedNotification;
class FriendRequestReceivedNotification;
class MatchCanceledNotification;
class PluginDataChangedNotification;
class ExtraRollJokerDataChangedNotification;
}
namespace nubo::core::wrappers {
class AbstractThread;
}
namespace nubo::core::backoffice::packets {
class BackofficeRequest;
}
namespace nubo::zindo::common {
class GameData;
class MatchConfig;
}
namespace brisora::gamesettings {
class BetGameSettings;
class H2HGameSettings;
}
namespace nubo::zindo::enums {
enum class ConsentState;
}
namespace brisora::enums {
enum class Language;
}
namespace brisora::events {
class PlatformConnectionStateChangedEvent;
class PlatformGeneralResponseEvent;
class PlatformMatchResponseEvent;
class PlatformNotificationEvent;
class PushServiceRegistrationEvent;
class ReadyOnlineStateChangeEvent;
class UserAboutToChangeEvent;
class ZindoEventDispatcher;
}  // namespace brisora::events
namespace brisora::gamecontrollers {
class OnlineGameController;
}
namespace brisora::global {
class SosData;
}
namespace brisora::ui::screens {
class MainScreen;
class SplashScreen;
}
namespace doz::graphics::g2d {
class SpriteBatch;
}
namespace brisora::net {
class ZindoConnection;
}

namespace brisora {

class BrisoraZindoConnection;
class User;

/// The game's application listener, one per process, made by the launcher with the host's
/// platform helper and handed to the application shell:
///
///     auto helper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration);
///     brisora::Brisora game(helper);   // installs the helper in the facade
///     // the shell (IOSApplication(game, config)) then calls create, resize, render each
///     // frame, pause/resume and dispose; destroying the game after the shell is safe.
///
/// It starts the game (settings and assets, then the network once), reacts to the platform
/// channel's state, answers and notifications and to its own game-server channel, keeps the
/// platform channel healthy with a ping check, and closes, pauses or reopens the connections
/// around background periods. Every delay is a periodic task of the facade, ticked by render().
///
/// Threads: everything on the render thread. Web answers and the background jobs hand their
/// results to the render thread (Doz::app->postRunnable); a posted result that arrives after the
/// object is gone is dropped.
class Brisora : public doz::Game, public doz::utils::Disposable {
public:
    // Delays and limits of the connection supervision, in seconds and counts.
    static constexpr float PUSH_START_DELAY = 0.3f;
    static constexpr float PING_CHECK_DELAY = 2.0f;
    static constexpr float PING_CHECK_INTERVAL = 2.0f;
    static constexpr int32_t MAX_PENDING_PING_RESPONSES = 2;
    static constexpr int32_t MAX_FAILED_PING_SENDS = 3;
    static constexpr float RESET_DELAY = 0.2f;
    static constexpr float RESTART_DELAY = 3.0f;
    /// Version-file requests closer than this to the previous one are skipped.
    static constexpr int64_t SOS_REQUEST_INTERVAL_MS = 10000;

    /// Installs the platform helper in the facade and makes the permanent listeners.
    explicit Brisora(std::shared_ptr<nubo::core::PlatformHelper> helper);
    ~Brisora() override;
    Brisora(const Brisora&) = delete;
    Brisora& operator=(const Brisora&) = delete;

    // The application's lifecycle.
    void create() override;
    void render() override;
    void pause() override;
    void resume() override;
    void dispose() override;
    /// Advances the facade's periodic tasks by the frame's delta time.
    void update();

    // Start-up.
    void initDuringSplashScreen(int64_t startTime);
    void switchToMainScreen(bool showPrivacyPolicy, bool showPersonalizedExperience);
    /// Takes the splash screen down (off the shell first when it is the current screen).
    void disposeSplashScreen();
    /// The player accepted the privacy policy: stored and saved, then the personalisation
    /// question follows.
    void acceptPrivacyPolicy();
    /// The consent question of a start whose privacy policy is accepted: the personalised
    /// experience's popup.
    void showPersonalizedAdsOrPersonalizedExperiencePopup();
    /// The player answered the personalisation question: the choice is stored (Granted only on
    /// an explicit accept), then the network starts.
    void answerPersonalizedExperience(bool accepted);
    /// Stores a changed consent, saves and publishes a ConsentSettingChangeEvent; an equal
    /// value changes nothing.
    void updatePersonalizedAdsConsentState(nubo::zindo::enums::ConsentState state);
    void setStartupComplete();
    void updateShowBannerAdAllowed();
    void saveSettings();
    void loadSettings();
    void incrementGameStartCount();
    void updateLastStartedVersion();

    // The network.
    /// Starts the network once; with `beforeMainScreen` false the start-up is then complete.
    void startNetworkComponents(bool beforeMainScreen);
    void startPlatformConnection();
    void closePlatformConnection();
    void startZindoConnection();
    void closeZindoConnection();
    /// Closes both connections now and opens the platform channel after `delay` seconds (unless
    /// an update is required by then). A newer reset replaces a pending reopen, so restarts never
    /// stack; a channel that signed in meanwhile is still reopened when the delay is up.
    void resetPlatformConnection(float delay);
    void resetNetworkConnections();
    void closeNetworkConnections();
    void startPlatformConnectionPingCheck();
    /// Register a fresh listener of the ad networks' start (which allows the banner once the
    /// start-up is complete) or of confirmed rewarded videos (handleVideoRewardedEvent), after
    /// removing the one held; the removals unregister and forget it. Nothing reaches a null
    /// dispatcher.
    void addAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher);
    void removeAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher);
    void addVideoRewardedListeners(events::ZindoEventDispatcher* dispatcher);
    void removeVideoRewardedListeners(events::ZindoEventDispatcher* dispatcher);
    void onGameDataReceived(std::shared_ptr<nubo::zindo::common::GameData> gameData);
    void requestAsyncGameState();
    void clearAsyncGameState();

    // Exception logs of earlier runs.
    /// Once per process (again after a failed upload): sends the exception logs to the platform.
    void reportExceptions();
    /// Sends each exception log as an application note and deletes the sent ones; whether every
    /// one was sent.
    bool sendExceptionLogs();

    // Push notifications. The host may have no push service: registration then reports none.
    /// Once: registers the device with the host's push service when it has one.
    void initializePushNotifications();
    /// Takes the host's current notification and handles it.
    void handleCurrentPushNotification();
    /// Acts on the pending notification once the main screen exists; one already handled (same
    /// id) is dropped, and one that arrives during a game is marked handled and ignored: a game
    /// in progress is never interrupted.
    void handlePendingPushNotification();
    std::shared_ptr<nubo::core::notifications::PushNotification> getPendingPushNotification() const {
        return pendingPushNotification;
    }
    /// Registers or removes the listeners of a user change, the player's push setting and the
    /// device's push token (adding first removes).
    void addPushNotificationsEventListeners(events::ZindoEventDispatcher* dispatcher);
    void removePushNotificationsEventListeners(events::ZindoEventDispatcher* dispatcher);
    /// Stores a changed device token and brings the back office in line with the push setting;
    /// an empty token only logs "PUSH. Registration failed".
    void updatePushNotificationsToken(const std::string& token);
    /// Registers (`enable`) or unregisters the player's device with the back office's push
    /// service, unless the back office already confirmed that state for this account and device
    /// token. Nothing without push support, a user, its account token or a device token.
    void updateUserPushNotificationsState(bool enable);
    void updateUserPushNotificationsState(const User* user, bool enable);
    void enableUserPushNotifications(const std::string& accountToken, const std::string& pushToken, const std::string& key);
    void disableUserPushNotifications(const std::string& accountToken, const std::string& pushToken, const std::string& key);
    /// Stores the status key of a state the back office confirmed.
    void savePushNotificationsStatusKey(const std::string& key);
    /// The push channel and platform type of this application; none on a host without push.
    static std::optional<std::string> getPushNotificationsRequestChannel();
    static std::optional<std::string> getPushNotificationsPlatformType();
    /// The UTC offset in whole hours, the fraction dropped toward zero ("-3" for -3.5 hours).
    static std::string getUtcOffsetText(float hours);

    // The version file and the rewarded-video table.
    void retrieveSosData();
    void processSosData();
    void retrieveVideoRewardsPerLevel();
    /// Whether `uri` may be opened for the player: an https address of a configured host.
    static bool isTrustedUpdateUri(const std::string& uri);
    /// Shows the result of a confirmed rewarded video, by its kind and the amount it carries (the
    /// offer's): the multiplied daily bonus, the multiplied win or the saved chips. Nothing for an
    /// amount of 0 or less, a multiple that does not fit in 64 bits, or another kind; a daily
    /// bonus refused so releases the balance display it held.
    void handleVideoRewardedEvent(const events::VideoRewardedEvent& event);
    /// Shows a server notice with its link for this platform; a link with a title and addresses
    /// but none for this platform shows nothing, and a link to a host the game does not know is
    /// left out.
    void showServerNotification(const nubo::core::common::ChangeLogEntry& entry);
    /// The start-up messages of the switch to the main screen, in this order, each answering
    /// whether it showed a popup. The welcome message clears the welcome setting (saved) and shows
    /// nothing; the what's-new message shows nothing.
    bool showWelcomeMessage();
    bool showWhatsNewMessage();
    /// After them, once: another of the maker's games, when the facade allows cross promotion and
    /// the setting still offers it (cleared and saved when shown).
    void showCrossPromotionPopup();

    // Platform answers and notifications, on the render thread.
    void handlePlatformGeneralResponse(const nubo::core::general::JoinGameResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::OnlineStatusResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlayerLevelResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlayerRankResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetAllBuddyRequestsResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlatformBuddiesResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::UpdateFriendsStatusResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::PingResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetLocalesResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetLocalizedDataResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::CollectPendingPlayerAwardResponse& response);
    /// The language of a server localisation code: its two-letter code ignoring case, or the
    /// country codes "dk" (Danish) and "se" (Swedish); none otherwise.
    static std::optional<enums::Language> getLanguageFromLocalizedData(const std::optional<std::string>& code);
    void handlePlatformMatchResponse(const nubo::core::tournament::AvailableMatchesResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::MatchRegisterResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncActiveMatchesResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncClientRequestsResponse& response);
    void handlePlatformNotification(const std::shared_ptr<nubo::core::notifications::GameNotification>& notification);
    void handlePlatformNotification(const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& notification);
    void handlePlatformNotification(const nubo::core::notifications::FriendRequestReceivedNotification& notification);
    void handlePlatformNotification(const nubo::core::notifications::MatchCanceledNotification& notification);
    void handlePlatformNotification(const nubo::core::notifications::PluginDataChangedNotification& notification);
    void handlePlatformNotification(const nubo::core::notifications::ExtraRollJokerDataChangedNotification& notification);
    void handlePlatformMatchResponse(const std::shared_ptr<const nubo::core::tournament::MatchJoinResponse>& response);
    void handlePlatformMatchResponse(const std::shared_ptr<const nubo::core::tournament::AsyncJoinGameResponse>& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::ChallengeAnswerResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncHideRequestsResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncNudgeClientResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncCancelRequestResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::UnfinishedActiveGamesResponse& response);
    /// A play-and-wait game's result with no game on screen starts a controller that reports it.
    void handlePlatformGeneralResponse(const std::shared_ptr<nubo::core::general::GameResultResponse>& response);

    // Unfinished games offered again after a restart, and live challenges.
    using ActiveGameSessInfo = nubo::core::general::UnfinishedActiveGamesResponse::ActiveGameSessInfo;
    /// Builds the session's controller, keeps it until its join answer and asks to join; whether
    /// the join request went out.
    bool restoreUnfinishedGameSession(const ActiveGameSessInfo& info);
    /// The settings of an unfinished head-to-head or bet session; null when they cannot be built
    /// (no game configuration, ids that are not numbers, no level holding both bet and multiplier).
    static std::shared_ptr<gamesettings::H2HGameSettings> getH2HGameSettingsForActiveGame(const ActiveGameSessInfo& info);
    static std::shared_ptr<gamesettings::BetGameSettings> getBetGameSettingsForActiveGame(const ActiveGameSessInfo& info);
    /// The stakes of a challenge: the fee with its unit and " *", or the range of fees.
    static std::string getStakesString(const nubo::zindo::common::MatchConfig& config);
    /// The live challenges waiting for their match to start.
    const std::vector<std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>>& getPendingChallenges() const {
        return pendingChallenges;
    }
    void removePendingChallenge(const std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>& challenge);
    /// The restored sessions' controllers waiting for their join answer.
    const std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>>& getPendingControllers() const { return pendingControllers; }
    /// The controllers of matches this object started, until their game finished.
    const std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>>& getStartedControllers() const { return startedControllers; }
    /// A chip balance of the platform as a whole number: the fraction dropped, NaN as 0, values
    /// beyond the 64-bit range saturated.
    static int64_t balanceOf(double balance);

    // State, for the game and its tests.
    bool isNetInitialized() const { return netInitialized; }
    bool isStartupComplete() const { return startupComplete; }
    bool isUpdateRequired() const { return updateRequired; }
    bool isUpdateAvailable() const { return updateAvailable; }
    int32_t getPendingPlatformPingResponses() const { return pendingPlatformPingResponses; }
    int32_t getFailedToSendPlatformPingRequests() const { return failedToSendPlatformPingRequests; }
    bool areConnectionsClosedOnPause() const { return connectionsClosedOnPause; }
    bool areConnectionsPausedOnPause() const { return connectionsPausedOnPause; }
    std::shared_ptr<BrisoraZindoConnection> getZindoConnection() const { return zindoConnection; }
    std::shared_ptr<const global::SosData> getSosData() const;
    /// The address the update popup opens: the version check's, when it is trusted.
    const std::string& getPendingUpdateUri() const { return pendingUpdateUri; }
    /// The one game screen; null on a host that does not draw, and before the loading.
    ui::screens::MainScreen* getMainScreen() const { return mainScreen.get(); }
    /// The screen shown from create() until the switch to the main screen; null on a host that
    /// does not draw, and after the switch.
    ui::screens::SplashScreen* getSplashScreen() const { return splashScreen.get(); }

    // What the posted web answers, background jobs and the game's popups share with the object;
    // `owner` is cleared by the destructor and read on the render thread only.
    struct Alive {
        Brisora* owner = nullptr;
    };

private:

    void unInitialize(bool full);
    void addPlatformListeners();
    void removePlatformListeners();
    void onPlatformConnectionStateChanged(const events::PlatformConnectionStateChangedEvent& event);
    void onPlatformGeneralResponse(const events::PlatformGeneralResponseEvent& event);
    void onPlatformMatchResponse(const events::PlatformMatchResponseEvent& event);
    void onPlatformNotification(const events::PlatformNotificationEvent& event);
    void onZindoConnectionStateChanged(bool connected);
    void checkPlatformPing();
    void cancelPendingRestart();
    void showUpdate(const std::string& textKey, const std::string& updateUri);
    void showPrivacyPolicyPopup();
    void showPersonalizedExperiencePopup();
    void openUpdateUri();
    void setPushNotificationHandled(const nubo::core::notifications::PushNotification& notification);
    void storeSosData(std::shared_ptr<const global::SosData> data);
    void postToRenderThread(std::function<void(Brisora&)> work);
    bool startPendingController(const nubo::core::general::JoinGameResponse& response,
                                const std::optional<nubo::core::net::HostAndPort>& endpoint);
    std::shared_ptr<gamecontrollers::OnlineGameController> startMatchController(std::shared_ptr<gamesettings::H2HGameSettings> settings,
                                                                              bool playAndWait);
    void sendPushStatusRequest(std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                               const std::string& receivedLine, const std::string& key);

    std::shared_ptr<Alive> alive;
    std::unique_ptr<doz::graphics::g2d::SpriteBatch> batcher;
    std::unique_ptr<ui::screens::SplashScreen> splashScreen;
    std::unique_ptr<ui::screens::MainScreen> mainScreen;
    std::shared_ptr<BrisoraZindoConnection> zindoConnection;
    class ZindoStateListener;
    std::shared_ptr<ZindoStateListener> zindoConnectionStateChangedListener;
    std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>> pendingControllers;
    std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>> startedControllers;
    std::vector<std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>> pendingChallenges;
    std::set<int64_t> displayedFriendRequests;

    std::shared_ptr<const global::SosData> sosData;
    int64_t sosRequestedTime = 0;
    bool updateAvailable = false;
    bool updateRequired = false;
    bool serverMaintenanceInProgress = false;
    std::string pendingUpdateUri;

    std::atomic<bool> exceptionsSent{false};
    bool connectionsClosedOnPause = false;
    bool connectionsPausedOnPause = false;
    bool resumeZindoConnections = false;
    bool asyncGameStateRequested = false;
    int32_t pendingPlatformPingResponses = 0;
    int32_t failedToSendPlatformPingRequests = 0;
    bool startupComplete = false;
    bool pushNotificationsInitialized = false;
    int64_t lastHandledPushNotificationId = -1;
    std::shared_ptr<nubo::core::notifications::PushNotification> pendingPushNotification;
    bool netInitialized = false;
    bool adsInitialized = false;
    bool created = false;

    std::shared_ptr<nubo::core::common::PeriodicTask> pingCheckTask;
    std::shared_ptr<nubo::core::common::PeriodicTask> restartTask;
    std::unique_ptr<nubo::core::wrappers::AbstractThread> startupThread;

    // The permanent listeners, registered while the platform channel is open, and the one made
    // on demand (null while unregistered).
    std::shared_ptr<events::EventListener<events::PlatformConnectionStateChangedEvent>> platformConnectionStateChangedListener;
    std::shared_ptr<events::EventListener<events::PlatformGeneralResponseEvent>> platformGeneralResponseListener;
    std::shared_ptr<events::EventListener<events::PlatformMatchResponseEvent>> platformMatchResponseListener;
    std::shared_ptr<events::EventListener<events::PlatformNotificationEvent>> platformNotificationListener;
    std::shared_ptr<events::UserDataChangeListener> userDataChangeListener;
    std::shared_ptr<events::LevelInfosReceivedListener> levelInfosReceivedListener;
    std::shared_ptr<events::LeaderboardInfosReceivedListener> leaderboardInfosReceivedListener;
    std::shared_ptr<events::MatchConfigsReceivedListener> matchConfigsReceivedListener;
    std::shared_ptr<events::EventListener<events::ReadyOnlineStateChangeEvent>> readyOnlineStateChangeListener;
    std::shared_ptr<events::EventListener<events::AdsInitializedEvent>> adsInitializedListener;
    std::shared_ptr<events::EventListener<events::UserAboutToChangeEvent>> userAboutToChangeListener;
    std::shared_ptr<events::EventListener<events::PushSettingChangeEvent>> pushSettingChangeListener;
    std::shared_ptr<events::EventListener<events::PushServiceRegistrationEvent>> pushServiceRegistrationListener;
    std::shared_ptr<events::EventListener<events::VideoRewardedEvent>> videoRewardedListener;
};

}  // namespace brisora
