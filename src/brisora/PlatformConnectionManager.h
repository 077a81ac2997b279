#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nubo::core::enums {
enum class ChallengeAnswer;
enum class SocialContactFriendsStatus;
enum class TokenProvider;
}  // namespace nubo::core::enums
namespace nubo::core::packets {
class PlatformRequest;
}

namespace brisora {

class Authenticator;
class PlatformConnectionState;

/// The game's one owner of the platform channel. start() makes the channel for the settings'
/// endpoint and transport, with an Authenticator that signs in on it, and opens it; every
/// message the channel delivers is published as a game event (an authentication answer goes to
/// the authenticator first). Everything else in the game sends to the platform through the
/// senders here, which answer whether the channel took the request (queued, not yet written).
///
/// start() on a started manager stops the old channel first, so its threads end before a new
/// channel exists. Render thread only.
class PlatformConnectionManager {
public:
    /// The one manager, made at first use.
    static PlatformConnectionManager& getInstance();
    /// Stops the manager and forgets it; the next getInstance() makes a new, stopped one.
    static void dispose();

    PlatformConnectionManager();
    ~PlatformConnectionManager();
    PlatformConnectionManager(const PlatformConnectionManager&) = delete;
    PlatformConnectionManager& operator=(const PlatformConnectionManager&) = delete;

    void start();
    /// Logs "Stopping", drops the authenticator and closes and drops the channel; nothing when
    /// stopped.
    void stop();
    void pause();
    void resume();
    /// Stores empty credentials, drops the stored sign-in request and connects again; nothing
    /// when stopped.
    void logout();
    /// Connects again to the same endpoint; with the flag the next sign-in is made from the
    /// credentials stored then.
    void resetConnection(bool invalidateCredentials);
    /// The authenticator's sign-in state; null while stopped.
    std::shared_ptr<PlatformConnectionState> getConnectionState() const;
    /// The channel's answer; false with "PCM. sendRequest. no connection" while stopped.
    bool sendRequest(const nubo::core::packets::PlatformRequest& request);

    // One sender per request the game sends; each fills the request as its comment says (config
    // id: Zindo::getGameConfigId(); compression: Settings::compressionType).

    /// The host's device information; false with the error "No device info" without it.
    bool sendAddDeviceInformationRequest();
    bool sendUpgradeGuestUserRequest(const std::string& token, nubo::core::enums::TokenProvider provider);
    bool sendJoinGameRequest(const std::optional<std::string>& gameSessionId);
    bool sendGetPlayerLevelRequest();
    /// The current user's id alone.
    bool sendGetPlayerRankRequest();
    bool sendOnlineStatusRequest();
    bool sendGetLocalesRequest();
    bool sendGetPlatformBuddiesRequest(bool onlineOnly = false);
    bool sendGetAllBuddyRequestsRequest();
    bool sendUnfinishedActiveGamesRequest();
    bool sendAvailableMatchesRequest();
    /// None asks for every match.
    bool sendAsyncActiveMatchesRequest(const std::optional<std::string>& gameSessionId = std::nullopt);
    bool sendAsyncClientRequestsRequest();
    bool sendGetLocalizedDataRequest(const std::string& language);
    bool sendGameStatisticsRequest();
    bool sendGameResultRequest(const std::string& gameSessionId);
    bool sendUpdateFriendsStatusRequest(int64_t friendId, nubo::core::enums::SocialContactFriendsStatus status);
    bool sendGetFriendSuggestionsRequest();
    bool sendH2HChallengeAnswerRequest(int64_t matchId, nubo::core::enums::ChallengeAnswer answer);
    bool sendMatchUnregisterRequest(int64_t registrationId);
    /// Stamped with the wall clock in milliseconds.
    bool sendPingRequest();
    bool sendAsyncHideRequestsRequest(const std::string& gameSessionId);
    bool sendAsyncHideRequestsRequest(std::vector<std::string> gameSessions);
    bool sendAsyncCancelRequest(const std::string& gameSessionId);
    bool sendAsyncJoinGameRequest(const std::string& gameSessionId);
    bool sendCollectPendingPlayerAwardRequest(const std::string& gameSessionId);
    bool sendAsyncNudgeClientRequest(const std::string& gameSessionId, int64_t playerId);

private:
    class Channel;

    std::shared_ptr<Authenticator> authenticator;
    std::shared_ptr<Channel> connection;
};

}  // namespace brisora
