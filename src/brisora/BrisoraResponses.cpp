// The application's answers to the platform channel: its general responses, match responses and
// notifications, each taken on the render thread from the event the connection manager published.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "brisora/AsyncGameManager.h"
#include "brisora/Brisora.h"
#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/utils/Enums.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/general/GetAllBuddyRequestsResponse.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/general/GetPlayerLevelResponse.h"
#include "nubo/core/general/GetPlayerRankResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/OnlineStatusResponse.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/UpdateFriendsStatusResponse.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/notifications/BalanceChangedNotification.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/notifications/VirtBalanceChangedNotification.h"
#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"
#include "nubo/core/tournament/AvailableMatchesResponse.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::logger::Log;

namespace {

std::string platformStatusName(nubo::core::enums::Status status) { return std::string(doz::utils::enumName(status)); }

// Whether the message's game configuration is this title's (ignoring case); logs the other
// title's id when `logged`.
bool isOwnTitle(const std::optional<std::string>& gameConfigId, bool logged) {
    if (gameConfigId && nubo::core::common::equalsIgnoreCase(*gameConfigId, Zindo::getGameConfigId())) return true;
    if (logged) Log::e("Unknown GameConfigId: " + gameConfigId.value_or("null"));
    return false;
}

}  // namespace

int64_t Brisora::balanceOf(double balance) {
    if (std::isnan(balance)) return 0;
    if (balance >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (balance <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(balance);
}

void Brisora::onPlatformGeneralResponse(const events::PlatformGeneralResponseEvent& event) {
    const auto& response = event.getResponse();
    if (!response) return;
    namespace general = nubo::core::general;
    if (const auto* join = dynamic_cast<const general::JoinGameResponse*>(response.get())) {
        handlePlatformGeneralResponse(*join);
    } else if (const auto* online = dynamic_cast<const general::OnlineStatusResponse*>(response.get())) {
        handlePlatformGeneralResponse(*online);
    } else if (const auto* level = dynamic_cast<const general::GetPlayerLevelResponse*>(response.get())) {
        handlePlatformGeneralResponse(*level);
    } else if (const auto* rank = dynamic_cast<const general::GetPlayerRankResponse*>(response.get())) {
        handlePlatformGeneralResponse(*rank);
    } else if (const auto* requests = dynamic_cast<const general::GetAllBuddyRequestsResponse*>(response.get())) {
        handlePlatformGeneralResponse(*requests);
    } else if (const auto* buddies = dynamic_cast<const general::GetPlatformBuddiesResponse*>(response.get())) {
        handlePlatformGeneralResponse(*buddies);
    } else if (const auto* friends = dynamic_cast<const general::UpdateFriendsStatusResponse*>(response.get())) {
        handlePlatformGeneralResponse(*friends);
    } else if (const auto* ping = dynamic_cast<const general::PingResponse*>(response.get())) {
        handlePlatformGeneralResponse(*ping);
    }
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::JoinGameResponse& response) {
    Log::i("Received JoinGameResponse");
    if (!response.gameConfigId) {
        Log::e("Null GameConfigId");
        resetPlatformConnection(RESTART_DELAY);
        return;
    }
    if (!isOwnTitle(response.gameConfigId, false)) return;
    std::optional<nubo::core::net::HostAndPort> endpoint;
    if (response.status == nubo::core::enums::Status::OK && response.ports) {
        for (const auto& address : *response.ports) {
            if (address.type == Settings::connectionType) {
                endpoint = nubo::core::net::HostAndPort(response.host, address.port);
                break;
            }
        }
    }
    if (response.gameSessionId && !response.gameSessionId->empty()) {
        // Restoring unfinished sessions is offered through the resume popup, which arrives with
        // the main screen; until then no controller waits for its join answer.
        Log::e("JoinGame. GSID: " + *response.gameSessionId + ". No controller!");
        return;
    }
    closeZindoConnection();
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("JoinGame failed. Status: " + platformStatusName(response.status));
        return;
    }
    if (!endpoint || !endpoint->isValid()) {
        // Left without a game server, the game tries the whole start again later rather than end
        // or stay without one.
        Log::e("JoinGame. No TCP endpoint. Aborting!");
        resetPlatformConnection(RESTART_DELAY);
        return;
    }
    Log::i("JoinGame. TCP endpoint: " + endpoint->toString());
    Zindo::setDefaultZindoEndpoint(*endpoint);
    startZindoConnection();
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::OnlineStatusResponse& response) {
    if (response.status == nubo::core::enums::Status::OK && response.data) Zindo::setOnlinePlayerCount(response.data->onlinePlayers);
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetPlayerLevelResponse& response) {
    if (const auto user = Zindo::getUser()) {
        user->gameCount = response.gameCount;
        user->levelsPaid = response.levelsPaid;
        user->levelsUnlocked = response.levelsUnlocked;
    }
    Zindo::setLevelInfos(response.levels.value_or(std::vector<nubo::core::common::LevelInfo>{}));
    publish(events::UserDataChangeEvent());
    publish(events::LevelInfosReceivedEvent());
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetPlayerRankResponse& response) {
    if (!response.ranks) return;
    for (const auto& rank : *response.ranks) Zindo::setPlayerRank(rank.playerId, rank.rank);
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetAllBuddyRequestsResponse& response) {
    BuddyManager::getInstance().setBuddyRequests(response.buddies);
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetPlatformBuddiesResponse& response) {
    BuddyManager::getInstance().setBuddies(response.buddies);
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::UpdateFriendsStatusResponse& response) {
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("UpdateFriendsStatusRequest failed. Status: " + platformStatusName(response.status));
    } else if (!response.result) {
        Log::e("UpdateFriendsStatusRequest failed");
    }
    PlatformConnectionManager::getInstance().sendGetPlatformBuddiesRequest();
    PlatformConnectionManager::getInstance().sendGetAllBuddyRequestsRequest();
}

void Brisora::handlePlatformGeneralResponse(const nubo::core::general::PingResponse& response) {
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("PlatformPingResponse failed. Status: " + platformStatusName(response.status));
        return;
    }
    pendingPlatformPingResponses = 0;
    Log::d("PlatformPingResponse. Elapsed: " + std::to_string(doz::utils::TimeUtils::millis() - response.timestamp) + " ms");
}

void Brisora::onPlatformMatchResponse(const events::PlatformMatchResponseEvent& event) {
    const auto& response = event.getResponse();
    if (!response) return;
    namespace tournament = nubo::core::tournament;
    if (const auto* available = dynamic_cast<const tournament::AvailableMatchesResponse*>(response.get())) {
        handlePlatformMatchResponse(*available);
    } else if (const auto* registered = dynamic_cast<const tournament::MatchRegisterResponse*>(response.get())) {
        handlePlatformMatchResponse(*registered);
    } else if (const auto* active = dynamic_cast<const tournament::AsyncActiveMatchesResponse*>(response.get())) {
        handlePlatformMatchResponse(*active);
    } else if (const auto* requests = dynamic_cast<const tournament::AsyncClientRequestsResponse*>(response.get())) {
        handlePlatformMatchResponse(*requests);
    }
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AvailableMatchesResponse& response) {
    Zindo::setH2HConfigs(response.h2hConfigs.value_or(std::vector<nubo::zindo::common::MatchConfig>{}));
    Zindo::setSNGConfigs(response.sngConfigs.value_or(std::vector<nubo::zindo::common::MatchConfig>{}));
    publish(events::MatchConfigsReceivedEvent());
    requestAsyncGameState();
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::MatchRegisterResponse& response) {
    if (response.synchroType == nubo::core::enums::ManualSynchroType::Async) AsyncGameManager::getInstance().handleResponse(response);
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncActiveMatchesResponse& response) {
    if (!isOwnTitle(response.gameConfigId, true)) return;
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("AsyncActiveMatchesResponse. Status: " + platformStatusName(response.status));
        return;
    }
    if (response.gameSessionId) {
        if (response.games && response.games->size() == 1) {
            Log::d("AsyncActiveMatchesResponse. Updating: " + *response.gameSessionId);
            AsyncGameManager::getInstance().setActiveMatch(&response.games->front());
        }
        return;
    }
    Log::d("AsyncActiveMatchesResponse. Games: " + std::to_string(response.games ? response.games->size() : 0));
    AsyncGameManager::getInstance().setActiveMatches(response.games ? &*response.games : nullptr);
}

void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncClientRequestsResponse& response) {
    if (!isOwnTitle(response.gameConfigId, true)) return;
    if (response.status == nubo::core::enums::Status::OK) {
        AsyncGameManager::getInstance().setClientRequests(response.requests ? &*response.requests : nullptr);
    } else {
        Log::e("AsyncClientRequestsResponse. Status: " + platformStatusName(response.status));
    }
}

void Brisora::onPlatformNotification(const events::PlatformNotificationEvent& event) {
    const auto& notification = event.getNotification();
    if (!notification) return;
    namespace notifications = nubo::core::notifications;
    if (const auto* balance = dynamic_cast<const notifications::BalanceChangedNotification*>(notification.get())) {
        if (const auto user = Zindo::getUser()) user->balance = balanceOf(balance->balance);
        publish(events::BalanceChangeEvent());
    } else if (const auto* virtualBalance = dynamic_cast<const notifications::VirtBalanceChangedNotification*>(notification.get())) {
        if (const auto user = Zindo::getUser()) user->balance = virtualBalance->balance;
        publish(events::BalanceChangeEvent());
    } else if (auto game = std::dynamic_pointer_cast<notifications::GameNotification>(notification)) {
        handlePlatformNotification(game);
    }
}

void Brisora::handlePlatformNotification(const std::shared_ptr<nubo::core::notifications::GameNotification>& notification) {
    if (!notification || !isOwnTitle(notification->gameConfigId, false)) return;
    AsyncGameManager::getInstance().handleNotification(*notification);
}

}  // namespace brisora
