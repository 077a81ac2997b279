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
#include "brisora/events/ZindoEventListener.h"
#include "doz/Game.h"
#include "doz/utils/Disposable.h"

namespace nubo::core {
class PlatformHelper;
}
namespace nubo::core::common {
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
}  // namespace nubo::core::general
namespace nubo::core::tournament {
class AvailableMatchesResponse;
class MatchRegisterResponse;
class AsyncActiveMatchesResponse;
class AsyncClientRequestsResponse;
}  // namespace nubo::core::tournament
namespace nubo::core::notifications {
class GameNotification;
}
namespace nubo::core::wrappers {
class AbstractThread;
}
namespace nubo::zindo::common {
class GameData;
}
namespace nubo::zindo::enums {
enum class ConsentState;
}
namespace brisora::events {
class PlatformConnectionStateChangedEvent;
class PlatformGeneralResponseEvent;
class PlatformMatchResponseEvent;
class PlatformNotificationEvent;
class ReadyOnlineStateChangeEvent;
class ZindoEventDispatcher;
}  // namespace brisora::events
namespace brisora::gamecontrollers {
class OnlineGameController;
}
namespace brisora::global {
class SosData;
}
namespace brisora::net {
class ZindoConnection;
}

namespace brisora {

class BrisoraZindoConnection;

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
    /// The player accepted the privacy policy: stored and saved, then the personalisation
    /// question follows.
    void acceptPrivacyPolicy();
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
    /// an update is required by then). A newer reset or an authenticated channel cancels a
    /// pending reopen, so restarts never stack.
    void resetPlatformConnection(float delay);
    void resetNetworkConnections();
    void closeNetworkConnections();
    void startPlatformConnectionPingCheck();
    void onGameDataReceived(std::shared_ptr<nubo::zindo::common::GameData> gameData);
    void requestAsyncGameState();
    void clearAsyncGameState();

    // The version file and the rewarded-video table.
    void retrieveSosData();
    void processSosData();
    void retrieveVideoRewardsPerLevel();
    /// Whether `uri` may be opened for the player: an https address of a configured host.
    static bool isTrustedUpdateUri(const std::string& uri);

    // Platform answers and notifications, on the render thread.
    void handlePlatformGeneralResponse(const nubo::core::general::JoinGameResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::OnlineStatusResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlayerLevelResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlayerRankResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetAllBuddyRequestsResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::GetPlatformBuddiesResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::UpdateFriendsStatusResponse& response);
    void handlePlatformGeneralResponse(const nubo::core::general::PingResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AvailableMatchesResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::MatchRegisterResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncActiveMatchesResponse& response);
    void handlePlatformMatchResponse(const nubo::core::tournament::AsyncClientRequestsResponse& response);
    void handlePlatformNotification(const std::shared_ptr<nubo::core::notifications::GameNotification>& notification);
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

private:
    // What the posted web answers and background jobs share with the object; `owner` is
    // cleared by the destructor and read on the render thread only.
    struct Alive {
        Brisora* owner = nullptr;
    };

    void unInitialize(bool full);
    void addPlatformListeners();
    void removePlatformListeners();
    void addAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher);
    void removeAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher);
    void onPlatformConnectionStateChanged(const events::PlatformConnectionStateChangedEvent& event);
    void onPlatformGeneralResponse(const events::PlatformGeneralResponseEvent& event);
    void onPlatformMatchResponse(const events::PlatformMatchResponseEvent& event);
    void onPlatformNotification(const events::PlatformNotificationEvent& event);
    void onZindoConnectionStateChanged(bool connected);
    void checkPlatformPing();
    void cancelPendingRestart();
    void showUpdate(const std::string& textKey, const std::string& updateUri);
    void storeSosData(std::shared_ptr<const global::SosData> data);
    void postToRenderThread(std::function<void(Brisora&)> work);

    std::shared_ptr<Alive> alive;
    std::shared_ptr<BrisoraZindoConnection> zindoConnection;
    class ZindoStateListener;
    std::shared_ptr<ZindoStateListener> zindoConnectionStateChangedListener;
    std::vector<std::shared_ptr<gamecontrollers::OnlineGameController>> pendingControllers;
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
};

}  // namespace brisora
