/*
 * Handles the answers and notifications of one server connection and passes their results to the
 * owning Brisora, to the shared state in Zindo and to event listeners. A successful announcement
 * starts the session: it reuses game data and leaderboard infos that are already present and
 * requests what is missing. Handlers that both store a result and publish an event store first, so
 * listeners find the new state. Null messages are tolerated throughout, and in most handlers a
 * refused answer leaves the stored state as it was.
 */
#include "brisora/BrisoraZindoConnection.h"

#include <utility>
#include <vector>

#include "brisora/Brisora.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/SearchPlayersReceivedEvent.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/utils/Enums.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "brisora/events/LeaderboardDataReceivedEvent.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/core/plugin/GetLeaderboardInfosRequest.h"
#include "nubo/core/plugin/GetLeaderboardInfosResponse.h"
#include "nubo/zindo/messages/GameDataRequest.h"
#include "nubo/zindo/messages/GameDataResponse.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceRequest.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"
#include "nubo/core/common/ChangeLogEntry.h"
#include "nubo/core/notifications/ChangeLogNotification.h"
#include "nubo/zindo/notifications/BonusNotification.h"

namespace brisora {

using global::Zindo;
using nubo::core::logger::Log;

// The owner is held by reference and used by the handlers without a check, so it must outlive the
// connection.
BrisoraZindoConnection::BrisoraZindoConnection(Brisora& owner, const nubo::core::net::HostAndPort& endpoint,
                                               nubo::core::common::ConnType type, Clock clock)
    : ZindoConnection(endpoint, type, std::move(clock)), owner(owner) {}

std::string BrisoraZindoConnection::toString() {
    const auto endpoint = getHostAndPort();
    return "BrisoraZindoConnection[" + (endpoint ? endpoint->toString() : std::string("null")) + "]";
}

// A failed announcement refetches the version file, unless an update is already known to be
// required, and schedules a new connection. The fetch is limited by its own interval, so quick
// reconnects do not repeat it.
void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::core::plugin::AnnounceResponse> response) {
    if (!response || response->status != nubo::core::enums::PluginResponseStatus::OK) {
        Log::e("Announce failed");
        if (!owner.isUpdateRequired()) owner.retrieveSosData();
        owner.resetPlatformConnection(Brisora::RESTART_DELAY);
        return;
    }
    Log::i("Announced: " + toString());
    owner.clearAsyncGameState();
    // This one snapshot decides both the game data branch and the balance request further down.
    const auto gameData = Zindo::getGameData();
    if (gameData) {
        // Data kept from an earlier connection goes through the same owner call as a fresh
        // GameDataResponse, so both routes end alike.
        Log::d("Already received: GameData");
        owner.onGameDataReceived(gameData);
    } else {
        const nubo::zindo::messages::GameDataRequest request(gamesettings::Settings::compressionType);
        sendRequest(&request);
    }
    const auto leaderboards = Zindo::getLeaderboardInfos();
    // An empty list is treated like a missing one and requested again.
    if (!leaderboards || leaderboards->empty()) {
        const nubo::core::plugin::GetLeaderboardInfosRequest request;
        sendRequest(static_cast<const nubo::core::plugin::LowLevelRequest*>(&request));
    } else {
        Log::d("Already received: LeaderboardInfos");
        // No answer will arrive in this branch, so the event is published here for listeners that
        // wait for it.
        publish(events::LeaderboardInfosReceivedEvent());
    }
    // The balance is requested only if game data was present at the start of this handler. On a
    // first connection without it, this step is skipped.
    if (gameData) {
        const nubo::zindo::messages::VirtualMoneyBalanceRequest request;
        sendRequest(&request);
    }
    owner.updateUserPushNotificationsState(gamesettings::Settings::enablePushNotifications);
}

void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::zindo::messages::GameDataResponse> response) {
    // An OK status alone is not enough: the data pointer must be set too before the owner gets it.
    if (response && response->status == nubo::zindo::enums::ZindoNetResponseStatus::OK && response->gameData) {
        owner.onGameDataReceived(response->gameData);
    } else {
        Log::e("Failed to get game data!");
    }
}

void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse> response) {
    if (!response) return;
    if (response->status != nubo::zindo::enums::ZindoNetResponseStatus::OK) {
        Log::e("SearchPlayersResponse failed. Status: " + std::string(doz::utils::enumName(response->status)));
    }
    // A failed search is published as well, so listeners must look at the status before using the
    // results.
    publish(events::SearchPlayersReceivedEvent(response));
}

void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::zindo::messages::VirtualMoneyBalanceResponse> response) {
    if (!response) return;
    // A refused answer carries no balance: applying it would wipe the player's chips.
    if (response->status != nubo::zindo::enums::ZindoNetResponseStatus::OK) {
        Log::e("VirtualMoneyBalanceResponse failed. Status: " + std::string(doz::utils::enumName(response->status)));
        return;
    }
    Log::i("VirtualMoneyBalanceResponse. Balance: " + std::to_string(response->credits));
    // Without a user the balance is not stored, but the change event still goes out.
    if (const auto user = Zindo::getUser()) user->balance = response->credits;
    publish(events::BalanceChangeEvent());
}

void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardInfosResponse> response) {
    if (!response || response->status != nubo::core::enums::PluginResponseStatus::OK) {
        Log::e("Failed to get leaderboard infos!");
        return;
    }
    // The list is copied into a new constant vector, so holders of the former list keep it
    // unchanged.
    Zindo::setLeaderboardInfos(std::make_shared<const std::vector<nubo::core::common::LeaderboardInfo>>(response->leaderboards));
    publish(events::LeaderboardInfosReceivedEvent());
}

void BrisoraZindoConnection::onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardDataResponse> response) {
    if (!response) return;
    // The manager is told of every non-null answer, before the status is tested, so a refused
    // request also counts as answered.
    net::ZindoConnectionManager::getInstance().leaderboardDataAnswered(*response);
    if (response->status != nubo::core::enums::PluginResponseStatus::OK) {
        // An index of -1 means none is given and is left out of the log text.
        Log::e("Failed to get leaderboard data! " +
               (response->data.index != -1 ? "Index: " + std::to_string(response->data.index) : std::string()));
        return;
    }
    // One copy is made, and the same object is both stored and sent with the event.
    auto data = std::make_shared<nubo::core::common::LeaderboardData>(response->data);
    Zindo::setLeaderboardData(data);
    publish(events::LeaderboardDataReceivedEvent(data));
}

void BrisoraZindoConnection::onNotification(std::shared_ptr<nubo::zindo::notifications::BonusNotification> notification) {
    if (notification) Zindo::handleBonusNotification(*notification);
}

void BrisoraZindoConnection::onNotification(std::shared_ptr<nubo::core::notifications::ChangeLogNotification> notification) {
    // The list inside the notification is optional and may be null on its own. Each entry is then
    // judged separately, so one that is dropped does not stop the rest.
    if (!notification || !notification->notifications) return;
    for (const auto& entry : *notification->notifications) owner.showServerNotification(entry);
}

void BrisoraZindoConnection::onConnectionQualityUpdate(enums::ConnectionQuality quality) { Zindo::setConnectionQuality(quality); }

}  // namespace brisora
