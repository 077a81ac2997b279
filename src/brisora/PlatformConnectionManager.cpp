/*
 * Owns the one channel to the platform and the authenticator that works on it, and builds the
 * requests the application sends. start() makes the channel, then the authenticator, and opens the
 * channel last; stop() takes both down again. Each send method fills a request and passes it to
 * sendRequest(), which returns false while there is no connection. The answers do not come back
 * through those methods: the channel publishes what it receives as events, and authentication
 * answers go to the authenticator first.
 */
#include "brisora/PlatformConnectionManager.h"

#include <chrono>
#include <utility>

#include "brisora/Authenticator.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/PlatformKnockoutResponseEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/enums/ChallengeAnswer.h"
#include "nubo/core/enums/SocialContactFriendsStatus.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/general/AddDeviceInformationRequest.h"
#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/general/CollectPendingPlayerAwardRequest.h"
#include "nubo/core/general/GameResultRequest.h"
#include "nubo/core/general/GameStatisticsRequest.h"
#include "nubo/core/general/GetAllBuddyRequestsRequest.h"
#include "nubo/core/general/GetFriendSuggestionsRequest.h"
#include "nubo/core/general/GetLocalesRequest.h"
#include "nubo/core/general/GetLocalizedDataRequest.h"
#include "nubo/core/general/GetPlatformBuddiesRequest.h"
#include "nubo/core/general/GetPlayerLevelRequest.h"
#include "nubo/core/general/GetPlayerRankRequest.h"
#include "nubo/core/general/JoinGameRequest.h"
#include "nubo/core/general/OnlineStatusRequest.h"
#include "nubo/core/general/PingRequest.h"
#include "nubo/core/general/UnfinishedActiveGamesRequest.h"
#include "nubo/core/general/UpdateFriendsStatusRequest.h"
#include "nubo/core/general/UpgradeGuestUserRequest.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/PlatformConnection.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/tournament/AsyncActiveMatchesRequest.h"
#include "nubo/core/tournament/AsyncCancelRequestRequest.h"
#include "nubo/core/tournament/AsyncClientRequestsRequest.h"
#include "nubo/core/tournament/AsyncHideRequestsRequest.h"
#include "nubo/core/tournament/AsyncJoinGameRequest.h"
#include "nubo/core/tournament/AsyncNudgeClientRequest.h"
#include "nubo/core/tournament/AvailableMatchesRequest.h"
#include "nubo/core/tournament/ChallengeAnswerRequest.h"
#include "nubo/core/tournament/MatchUnregisterRequest.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::logger::Log;
namespace general = nubo::core::general;
namespace tournament = nubo::core::tournament;
namespace packets = nubo::core::packets;

namespace {

std::unique_ptr<PlatformConnectionManager>& platformConnectionManagerInstance() {
    static std::unique_ptr<PlatformConnectionManager> manager;
    return manager;
}

}  // namespace

// The platform channel: every message it delivers becomes a game event.
class PlatformConnectionManager::Channel : public nubo::core::net::PlatformConnection {
public:
    // The channel keeps a plain reference to the manager, so the manager has to outlive its use;
    // stop(), which the destructor also calls, closes the channel before the manager is gone.
    Channel(PlatformConnectionManager& manager, const nubo::core::net::HostAndPort& endpoint,
            nubo::core::common::ConnType type)
        : PlatformConnection(endpoint, type), manager(manager) {}

    void onNotification(std::shared_ptr<packets::PlatformNotification> notification) override {
        publish(events::PlatformNotificationEvent(std::move(notification)));
    }
    void onGeneralResponse(std::shared_ptr<packets::GeneralResponse> response) override {
        // The response must not be null. The authenticator may already be gone, since stop() drops
        // it before closing the channel; the answer is then only published.
        if (response->requestType == nubo::core::enums::GeneralRequestType::Authenticate && manager.authenticator) {
            // The request type alone does not prove the class: an answer of another class skips
            // the authenticator and is still published.
            if (const auto* answer = dynamic_cast<const general::AuthenticationResponse*>(response.get())) {
                manager.authenticator->handleResponse(*answer);
            }
        }
        // Published after the authenticator has handled the answer, so listeners meet its updated
        // state. The pointer is moved here, so nothing may use the response afterwards.
        publish(events::PlatformGeneralResponseEvent(std::move(response)));
    }
    void onTournamentMatchResponse(std::shared_ptr<packets::MatchResponse> response) override {
        publish(events::PlatformMatchResponseEvent(std::move(response)));
    }
    void onTournamentKnockoutResponse(std::shared_ptr<packets::KnockoutResponse> response) override {
        publish(events::PlatformKnockoutResponseEvent(std::move(response)));
    }

private:
    PlatformConnectionManager& manager;
};

// Makes the manager but does not start it: until start() is called there is no connection and
// every send returns false.
PlatformConnectionManager& PlatformConnectionManager::getInstance() {
    if (!platformConnectionManagerInstance()) platformConnectionManagerInstance() = std::make_unique<PlatformConnectionManager>();
    return *platformConnectionManagerInstance();
}

// Does nothing when no manager was made. The next getInstance() after this makes a new one, which
// has to be started again.
void PlatformConnectionManager::dispose() {
    if (!platformConnectionManagerInstance()) return;
    platformConnectionManagerInstance()->stop();
    platformConnectionManagerInstance().reset();
}

PlatformConnectionManager::PlatformConnectionManager() = default;

// After dispose() this second stop() finds both pointers empty and returns at once; it matters
// when the manager is destroyed in another way.
PlatformConnectionManager::~PlatformConnectionManager() { stop(); }

void PlatformConnectionManager::start() {
    // A second start() first takes the old channel and authenticator down, so two channels are
    // never held side by side.
    stop();
    connection = std::make_shared<Channel>(*this, Settings::nuboAddress, Settings::connectionType);
    // Made before the channel opens, so that an authentication answer finds an authenticator to
    // handle it.
    authenticator = Authenticator::create(connection);
    connection->open();
}

// May be called at any time and repeatedly; with nothing to stop it returns before logging.
void PlatformConnectionManager::stop() {
    if (!connection && !authenticator) return;
    Log::i("Stopping");
    // The authenticator is disposed of first, while the connection it was created with has not yet
    // been closed.
    if (authenticator) authenticator->dispose();
    authenticator.reset();
    if (connection) connection->close();
    connection.reset();
}

// Pausing and resuming keep the channel and the authenticator, unlike stop(); both do nothing
// without a connection.
void PlatformConnectionManager::pause() {
    if (connection) connection->pause();
}

void PlatformConnectionManager::resume() {
    if (connection) connection->resume();
}

// Replaces the stored credentials and invalidates those of the authenticator before the connection
// is reset, so the old ones are gone from both places by the time it reconnects. Without a
// connection it returns at once and the stored credentials stay.
void PlatformConnectionManager::logout() {
    if (!connection) return;
    Settings::saveCredentials("", nubo::core::enums::TokenProvider::Default);
    if (authenticator) authenticator->invalidateCredentials();
    connection->resetConnection();
}

// Unlike logout(), this leaves the credentials in Settings alone; the flag concerns only those the
// authenticator holds.
void PlatformConnectionManager::resetConnection(bool invalidateCredentials) {
    if (!connection) return;
    if (invalidateCredentials && authenticator) authenticator->invalidateCredentials();
    connection->resetConnection();
}

// Null before start() and after stop(), so callers have to check it.
std::shared_ptr<PlatformConnectionState> PlatformConnectionManager::getConnectionState() const {
    return authenticator ? authenticator->getConnectionState() : nullptr;
}

// The common way out for all requests below. Their requests are local objects, so the pointer
// handed to the connection is valid only until this call returns.
bool PlatformConnectionManager::sendRequest(const packets::PlatformRequest& request) {
    if (!connection) {
        Log::i("PCM. sendRequest. no connection");
        return false;
    }
    return connection->sendRequest(&request);
}

bool PlatformConnectionManager::sendAddDeviceInformationRequest() {
    const std::shared_ptr<const nubo::core::DeviceInfo> device = Zindo::getDeviceInfo();
    // Without device information nothing is sent, even when a connection exists; false therefore
    // has two possible causes here, told apart by the log.
    if (!device) {
        Log::e("No device info");
        return false;
    }
    general::AddDeviceInformationRequest request;
    request.deviceInfo = *device;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendUpgradeGuestUserRequest(const std::string& token,
                                                            nubo::core::enums::TokenProvider provider) {
    general::UpgradeGuestUserRequest request;
    request.token = token;
    request.provider = provider;
    return sendRequest(request);
}

// The session id is passed on as given, none included; the game itself is named by the config id.
bool PlatformConnectionManager::sendJoinGameRequest(const std::optional<std::string>& gameSessionId) {
    general::JoinGameRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetPlayerLevelRequest() {
    general::GetPlayerLevelRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetPlayerRankRequest() {
    general::GetPlayerRankRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    // The request takes a list of players; here it holds one id, that of the current user.
    request.playerIds = std::vector<int64_t>{Zindo::getUserId()};
    return sendRequest(request);
}

bool PlatformConnectionManager::sendOnlineStatusRequest() {
    general::OnlineStatusRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetLocalesRequest() {
    general::GetLocalesRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetPlatformBuddiesRequest(bool onlineOnly) {
    general::GetPlatformBuddiesRequest request;
    // The field is called compressionType in this request, but compression in the others that
    // carry the same setting.
    request.compressionType = Settings::compressionType;
    request.gameConfigId = Zindo::getGameConfigId();
    request.onlineOnly = onlineOnly;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetAllBuddyRequestsRequest() {
    general::GetAllBuddyRequestsRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendUnfinishedActiveGamesRequest() {
    general::UnfinishedActiveGamesRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendAvailableMatchesRequest() {
    tournament::AvailableMatchesRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.compression = Settings::compressionType;
    return sendRequest(request);
}

// As in sendJoinGameRequest(), the session id may be none and is then passed on as none.
bool PlatformConnectionManager::sendAsyncActiveMatchesRequest(const std::optional<std::string>& gameSessionId) {
    tournament::AsyncActiveMatchesRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    request.compression = Settings::compressionType;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendAsyncClientRequestsRequest() {
    tournament::AsyncClientRequestsRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.compression = Settings::compressionType;
    return sendRequest(request);
}

// The language is sent exactly as the caller gives it; it is not checked or converted here.
bool PlatformConnectionManager::sendGetLocalizedDataRequest(const std::string& language) {
    general::GetLocalizedDataRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.compression = Settings::compressionType;
    request.language = language;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGameStatisticsRequest() {
    general::GameStatisticsRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGameResultRequest(const std::string& gameSessionId) {
    general::GameResultRequest request;
    // The session id alone names the game; no config id is set for this request.
    request.gsid = gameSessionId;
    return sendRequest(request);
}

// Serves all the buddy actions of BuddyManager, which differ only in the status: removeBuddy(42)
// arrives here as friend 42 with Delete.
bool PlatformConnectionManager::sendUpdateFriendsStatusRequest(int64_t friendId,
                                                               nubo::core::enums::SocialContactFriendsStatus status) {
    general::UpdateFriendsStatusRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.status = status;
    request.friendId = friendId;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendGetFriendSuggestionsRequest() {
    general::GetFriendSuggestionsRequest request;
    request.compression = Settings::compressionType;
    request.gameConfigId = Zindo::getGameConfigId();
    return sendRequest(request);
}

// The match id and the answer are all that is set; no game config id goes with them.
bool PlatformConnectionManager::sendH2HChallengeAnswerRequest(int64_t matchId, nubo::core::enums::ChallengeAnswer answer) {
    tournament::ChallengeAnswerRequest request;
    request.matchId = matchId;
    request.answer = answer;
    return sendRequest(request);
}

// Takes the id of the registration, not the match id that sendH2HChallengeAnswerRequest() takes.
bool PlatformConnectionManager::sendMatchUnregisterRequest(int64_t registrationId) {
    tournament::MatchUnregisterRequest request;
    request.registrationId = registrationId;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendPingRequest() {
    // Wall-clock time in whole milliseconds, the rest cut off: 1.2345 seconds after the epoch
    // gives 1234. It can jump when the device's clock is set, so it is no steady measure of
    // elapsed time.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return sendRequest(general::PingRequest(now));
}

bool PlatformConnectionManager::sendAsyncHideRequestsRequest(const std::string& gameSessionId) {
    // The vector type has to be written out: a bare {gameSessionId} would choose this same
    // overload and recurse without end.
    return sendAsyncHideRequestsRequest(std::vector<std::string>{gameSessionId});
}

// Hides several sessions with one request. The list is taken by value and moved into the request,
// so a caller that hands over a temporary pays for no copy; an empty list is sent as it is.
bool PlatformConnectionManager::sendAsyncHideRequestsRequest(std::vector<std::string> gameSessions) {
    tournament::AsyncHideRequestsRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessions = std::move(gameSessions);
    return sendRequest(request);
}

bool PlatformConnectionManager::sendAsyncCancelRequest(const std::string& gameSessionId) {
    tournament::AsyncCancelRequestRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    return sendRequest(request);
}

bool PlatformConnectionManager::sendAsyncJoinGameRequest(const std::string& gameSessionId) {
    tournament::AsyncJoinGameRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    return sendRequest(request);
}

// The award is named by the session of its game. True says only that the request went out; the
// outcome arrives as an event.
bool PlatformConnectionManager::sendCollectPendingPlayerAwardRequest(const std::string& gameSessionId) {
    general::CollectPendingPlayerAwardRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    return sendRequest(request);
}

// Needs both ids: the session names the game and the player id says who in it is meant.
bool PlatformConnectionManager::sendAsyncNudgeClientRequest(const std::string& gameSessionId, int64_t playerId) {
    tournament::AsyncNudgeClientRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.gameSessionId = gameSessionId;
    request.playerId = playerId;
    return sendRequest(request);
}

}  // namespace brisora
