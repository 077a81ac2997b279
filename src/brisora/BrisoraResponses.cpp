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
#include "brisora/enums/Language.h"
#include "nubo/core/common/LocalizationData.h"
#include "nubo/core/general/CollectPendingPlayerAwardResponse.h"
#include "nubo/core/general/GetAllBuddyRequestsResponse.h"
#include "nubo/core/general/GetLocalesResponse.h"
#include "nubo/core/general/GetLocalizedDataResponse.h"
#include "nubo/core/general/GetPlatformBuddiesResponse.h"
#include "nubo/core/general/GetPlayerLevelResponse.h"
#include "nubo/core/general/GetPlayerRankResponse.h"
#include "nubo/core/general/JoinGameResponse.h"
#include "nubo/core/general/OnlineStatusResponse.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/UpdateFriendsStatusResponse.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/general/UnfinishedActiveGamesResponse.h"
#include "nubo/core/notifications/ExtraRollJokerDataChangedNotification.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"
#include "nubo/core/tournament/AsyncCancelRequestResponse.h"
#include "nubo/core/tournament/AsyncHideRequestsResponse.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/AsyncNudgeClientResponse.h"
#include "nubo/core/tournament/ChallengeAnswerResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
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
    // A message without a configuration id counts as another title's, so callers may use the
    // message only after a true result.
    if (gameConfigId && nubo::core::common::equalsIgnoreCase(*gameConfigId, Zindo::getGameConfigId())) return true;
    if (logged) Log::e("Unknown GameConfigId: " + gameConfigId.value_or("null"));
    return false;
}

}  // namespace

// Converts a balance to whole units, cutting the fraction toward zero: 250.75 becomes 250 and
// -12.9 becomes -12. Casting a double that does not fit is undefined behavior, so NaN and both
// ends of the range are dealt with before the cast.
int64_t Brisora::balanceOf(double balance) {
    if (std::isnan(balance)) return 0;
    // As a double this literal rounds up to 2^63, one more than int64_t can hold, so the
    // comparison must include equality. The largest double below it, 2^63 - 1024, still converts
    // exactly. Positive infinity ends here as well.
    if (balance >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (balance <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(balance);
}

// Finds the concrete type of the response and passes it to the matching overload; the first cast
// that succeeds wins. An empty event or a type not listed is ignored without a log line. A new
// response type needs both an overload and a branch here.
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
    } else if (const auto* locales = dynamic_cast<const general::GetLocalesResponse*>(response.get())) {
        handlePlatformGeneralResponse(*locales);
    } else if (const auto* localized = dynamic_cast<const general::GetLocalizedDataResponse*>(response.get())) {
        handlePlatformGeneralResponse(*localized);
    } else if (const auto* award = dynamic_cast<const general::CollectPendingPlayerAwardResponse*>(response.get())) {
        handlePlatformGeneralResponse(*award);
    } else if (const auto* unfinished = dynamic_cast<const general::UnfinishedActiveGamesResponse*>(response.get())) {
        // This handler gets a shared pointer rather than a reference, so it can hold on to the
        // response after the event is gone.
        handlePlatformGeneralResponse(*unfinished);
    } else if (auto result = std::dynamic_pointer_cast<general::GameResultResponse>(response)) {
        handlePlatformGeneralResponse(result);
    }
}

// Deals with two kinds of join. An answer with a game session id belongs to a pending controller;
// one without it names the server for the default game connection, which is then opened anew.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::JoinGameResponse& response) {
    Log::i("Received JoinGameResponse");
    // A missing id is told apart from a foreign one: it resets the platform connection after
    // RESTART_DELAY, while an answer for another title is skipped quietly.
    if (!response.gameConfigId) {
        Log::e("Null GameConfigId");
        resetPlatformConnection(RESTART_DELAY);
        return;
    }
    if (!isOwnTitle(response.gameConfigId, false)) return;
    // Stays empty unless the status is OK and a port of the configured connection type is listed.
    // The first such port is taken, and later ones of the same type are not looked at.
    std::optional<nubo::core::net::HostAndPort> endpoint;
    if (response.status == nubo::core::enums::Status::OK && response.ports) {
        for (const auto& address : *response.ports) {
            if (address.type == Settings::connectionType) {
                endpoint = nubo::core::net::HostAndPort(response.host, address.port);
                break;
            }
        }
    }
    // This comes before the status test, so startPendingController also receives failed joins and
    // must cope with an empty endpoint. The default connection is left alone on this path.
    if (response.gameSessionId && !response.gameSessionId->empty()) {
        startPendingController(response, endpoint);
        return;
    }
    // The old connection is closed before the status is known to be good, so a refused join also
    // leaves the game without its former connection.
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
    // The default endpoint has to be set before startZindoConnection, which is given no address of
    // its own.
    Zindo::setDefaultZindoEndpoint(*endpoint);
    startZindoConnection();
}

// On a failed status or without data the previous player count stays in place.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::OnlineStatusResponse& response) {
    if (response.status == nubo::core::enums::Status::OK && response.data) Zindo::setOnlinePlayerCount(response.data->onlinePlayers);
}

// The user and the level list are both updated before either event is published, so a listener
// that reads them back sees the new values. Without a user the level list is still replaced and
// both events still go out.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetPlayerLevelResponse& response) {
    if (const auto user = Zindo::getUser()) {
        user->gameCount = response.gameCount;
        user->levelsPaid = response.levelsPaid;
        user->levelsUnlocked = response.levelsUnlocked;
    }
    // A missing list is stored as an empty one, so levels from an earlier answer do not linger.
    Zindo::setLevelInfos(response.levels.value_or(std::vector<nubo::core::common::LevelInfo>{}));
    publish(events::UserDataChangeEvent());
    publish(events::LevelInfosReceivedEvent());
}

// Ranks are set player by player; players not named in the answer, or all of them if the list is
// missing, keep the rank they had.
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

// Failures are only logged. Both lists are requested again in every case, because after a failure
// too the server's lists are what the local ones should match.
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
    // One good answer clears the whole count rather than taking one off: with three pings
    // outstanding, a single answer brings it from 3 to 0. A failed status returns earlier and
    // leaves the count standing.
    pendingPlatformPingResponses = 0;
    // The difference is a round trip only if the timestamp comes from this device's clock: sent at
    // 10380 and answered at 10500 is logged as 120 ms.
    Log::d("PlatformPingResponse. Elapsed: " + std::to_string(doz::utils::TimeUtils::millis() - response.timestamp) + " ms");
}

// Maps a server's language code to a Language, ignoring case, or to nothing if the code is missing
// or unknown. A caller that gets a language back therefore knows that the code it passed had a
// value.
std::optional<enums::Language> Brisora::getLanguageFromLocalizedData(const std::optional<std::string>& code) {
    if (!code) return std::nullopt;
    for (const enums::Language language : doz::utils::enumValues<enums::Language>()) {
        if (nubo::core::common::equalsIgnoreCase(enums::toStringISO_639_1(language), *code)) return language;
    }
    // Besides the ISO 639-1 codes "da" and "sv", the country codes for Denmark and Sweden are
    // accepted, so "DK" gives Danish. They are tried after the loop, so a language whose own code
    // matches takes precedence.
    if (nubo::core::common::equalsIgnoreCase(*code, "dk")) return enums::Language::Danish;
    if (nubo::core::common::equalsIgnoreCase(*code, "se")) return enums::Language::Swedish;
    return std::nullopt;
}

// Compares the server's list of languages with what is held here and requests those that are newer
// or missing. Each entry is judged by itself: an unknown or unsupported language is logged and
// skipped, and the rest are still checked.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetLocalesResponse& response) {
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("GetLocalesResponse failed. Status: " + platformStatusName(response.status));
        return;
    }
    if (!response.data) return;
    for (const auto& entry : *response.data) {
        // A result here proves that entry.language is set, which is why the requests below may
        // dereference it. They send the server's own code back, so an entry listed as "dk" is
        // requested as "dk" and not as "da".
        const std::optional<enums::Language> language = getLanguageFromLocalizedData(entry.language);
        if (!language) {
            Log::e("No language defined for: " + entry.language.value_or("null"));
            continue;
        }
        const std::string name(doz::utils::enumName(*language));
        if (!enums::isLanguageSupported(*language)) {
            Log::i("Unsupported language: " + name);
            continue;
        }
        // Only a strictly older stored date counts as outdated: with 100 stored, an entry dated
        // 100 is current and one dated 101 is requested.
        const auto stored = Settings::languageLastModifiedMap.find(*language);
        // A language without a stored date counts as never downloaded.
        if (stored == Settings::languageLastModifiedMap.end() || stored->second < entry.lastModified) {
            Log::i("Updated version found for language: " + name);
            PlatformConnectionManager::getInstance().sendGetLocalizedDataRequest(*entry.language);
        } else if (!Zindo::hasLanguageData(*language)) {
            // The date alone is not enough: it can be current while the data itself is absent, and
            // without this branch such a language would not be fetched until the server changed
            // it.
            Log::e("Language file missing: " + name + ". Updating.");
            PlatformConnectionManager::getInstance().sendGetLocalizedDataRequest(*entry.language);
        }
    }
}

// Receives the texts requested by the GetLocalesResponse handler and resolves the code through the
// same mapping, so an answer for "se" updates Swedish as well.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::GetLocalizedDataResponse& response) {
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("GetLocalizedDataResponse failed. Status: " + platformStatusName(response.status));
        return;
    }
    const std::optional<enums::Language> language = getLanguageFromLocalizedData(response.language);
    if (!language) {
        Log::e("No language defined for: " + response.language.value_or("null"));
        return;
    }
    const std::string name(doz::utils::enumName(*language));
    // Missing data is passed on as an empty map, and updateLanguageData decides whether the update
    // succeeded.
    if (Zindo::updateLanguageData(*language, response.data.value_or(std::map<std::string, std::string>{}))) {
        // The date is recorded only after a successful update. After a failure the old date, or
        // none, remains, so the next list of locales finds the language outdated and requests it
        // again.
        Settings::languageLastModifiedMap[*language] = response.lastModified;
        Log::i("Updated language: " + name + ". Modified: " + std::to_string(response.lastModified));
    } else {
        Log::e("Failed to update language: " + name);
    }
}

// The status affects only the log line. The client request for the session is hidden either way,
// so a refused award does not leave its entry showing. A missing session id is passed on as empty
// text.
void Brisora::handlePlatformGeneralResponse(const nubo::core::general::CollectPendingPlayerAwardResponse& response) {
    if (!isOwnTitle(response.gameConfigId, true)) return;
    const std::string session = response.gameSessionId.value_or("");
    if (response.status == nubo::core::enums::Status::OK) {
        Log::i("GSID: " + session + ". Collected " + std::to_string(response.amount));
    } else {
        Log::e("CollectPendingPlayerAwardRequest failed. Status: " + platformStatusName(response.status));
    }
    AsyncGameManager::getInstance().hideClientRequest(session);
}

// Works like onPlatformGeneralResponse, for match responses: the first matching type wins, and a
// missing or unlisted response is ignored.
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
    } else if (auto join = std::dynamic_pointer_cast<const tournament::MatchJoinResponse>(response)) {
        // The two join handlers receive shared pointers, so they can keep the response for work
        // that goes on after this call; the other handlers get references that are good only for
        // its duration.
        handlePlatformMatchResponse(join);
    } else if (auto asyncJoin = std::dynamic_pointer_cast<const tournament::AsyncJoinGameResponse>(response)) {
        handlePlatformMatchResponse(asyncJoin);
    } else if (const auto* answer = dynamic_cast<const tournament::ChallengeAnswerResponse*>(response.get())) {
        handlePlatformMatchResponse(*answer);
    } else if (const auto* hide = dynamic_cast<const tournament::AsyncHideRequestsResponse*>(response.get())) {
        handlePlatformMatchResponse(*hide);
    } else if (const auto* nudge = dynamic_cast<const tournament::AsyncNudgeClientResponse*>(response.get())) {
        handlePlatformMatchResponse(*nudge);
    } else if (const auto* cancel = dynamic_cast<const tournament::AsyncCancelRequestResponse*>(response.get())) {
        handlePlatformMatchResponse(*cancel);
    }
}

// The order matters here. Both configuration lists are stored before the event tells listeners
// about them, then the asynchronous games are requested, and last comes a notification that may
// open a view or join a game. A missing list replaces the old one with an empty list.
void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AvailableMatchesResponse& response) {
    Zindo::setH2HConfigs(response.h2hConfigs.value_or(std::vector<nubo::zindo::common::MatchConfig>{}));
    Zindo::setSNGConfigs(response.sngConfigs.value_or(std::vector<nubo::zindo::common::MatchConfig>{}));
    publish(events::MatchConfigsReceivedEvent());
    requestAsyncGameState();
    handleCurrentPushNotification();
}

// Registrations of another synchronization type are ignored here.
void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::MatchRegisterResponse& response) {
    if (response.synchroType == nubo::core::enums::ManualSynchroType::Async) AsyncGameManager::getInstance().handleResponse(response);
}

// Serves two kinds of answer. With a game session id it describes a single game and updates that
// one; without it, the answer is the full list and replaces what the manager holds.
void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncActiveMatchesResponse& response) {
    if (!isOwnTitle(response.gameConfigId, true)) return;
    if (response.status != nubo::core::enums::Status::OK) {
        Log::e("AsyncActiveMatchesResponse. Status: " + platformStatusName(response.status));
        return;
    }
    if (response.gameSessionId) {
        // A single-game answer must hold exactly one game. With none or several it is not clear
        // which to use, so the manager is left unchanged.
        if (response.games && response.games->size() == 1) {
            Log::d("AsyncActiveMatchesResponse. Updating: " + *response.gameSessionId);
            AsyncGameManager::getInstance().setActiveMatch(&response.games->front());
        }
        return;
    }
    Log::d("AsyncActiveMatchesResponse. Games: " + std::to_string(response.games ? response.games->size() : 0));
    // The pointer leads into the response, so it is valid only during this call. A null pointer
    // stands for a missing list, as distinct from a list with no games.
    AsyncGameManager::getInstance().setActiveMatches(response.games ? &*response.games : nullptr);
    // The notification is taken up after the list is in place, and only for the full list; the
    // single-game path returns before this.
    handleCurrentPushNotification();
}

// On a failed status the requests already held stay as they are. On success a missing list is
// handed over as a null pointer, as with the active matches.
void Brisora::handlePlatformMatchResponse(const nubo::core::tournament::AsyncClientRequestsResponse& response) {
    if (!isOwnTitle(response.gameConfigId, true)) return;
    if (response.status == nubo::core::enums::Status::OK) {
        AsyncGameManager::getInstance().setClientRequests(response.requests ? &*response.requests : nullptr);
    } else {
        Log::e("AsyncClientRequestsResponse. Status: " + platformStatusName(response.status));
    }
}

// Sorts notifications by concrete type; one that matches no branch is dropped silently. The two
// balance types are dealt with on the spot, the others by overloads.
void Brisora::onPlatformNotification(const events::PlatformNotificationEvent& event) {
    const auto& notification = event.getNotification();
    if (!notification) return;
    namespace notifications = nubo::core::notifications;
    if (const auto* balance = dynamic_cast<const notifications::BalanceChangedNotification*>(notification.get())) {
        // This balance arrives as a double and goes through balanceOf, while the virtual balance
        // below is assigned directly. The user is updated before the event is published, so
        // listeners read the new amount. With no user the event is still published.
        if (const auto user = Zindo::getUser()) user->balance = balanceOf(balance->balance);
        publish(events::BalanceChangeEvent());
    } else if (const auto* virtualBalance = dynamic_cast<const notifications::VirtBalanceChangedNotification*>(notification.get())) {
        if (const auto user = Zindo::getUser()) user->balance = virtualBalance->balance;
        publish(events::BalanceChangeEvent());
    } else if (auto game = std::dynamic_pointer_cast<notifications::GameNotification>(notification)) {
        handlePlatformNotification(game);
    } else if (auto challenge = std::dynamic_pointer_cast<const notifications::H2HChallengeReceivedNotification>(notification)) {
        handlePlatformNotification(challenge);
    } else if (const auto* friendRequest = dynamic_cast<const notifications::FriendRequestReceivedNotification*>(notification.get())) {
        handlePlatformNotification(*friendRequest);
    } else if (const auto* canceled = dynamic_cast<const notifications::MatchCanceledNotification*>(notification.get())) {
        handlePlatformNotification(*canceled);
    } else if (const auto* plugin = dynamic_cast<const notifications::PluginDataChangedNotification*>(notification.get())) {
        handlePlatformNotification(*plugin);
    } else if (const auto* jokers = dynamic_cast<const notifications::ExtraRollJokerDataChangedNotification*>(notification.get())) {
        handlePlatformNotification(*jokers);
    }
}

// Another title's notifications are skipped without a log line, unlike the asynchronous match
// answers, which log the foreign id.
void Brisora::handlePlatformNotification(const std::shared_ptr<nubo::core::notifications::GameNotification>& notification) {
    if (!notification || !isOwnTitle(notification->gameConfigId, false)) return;
    AsyncGameManager::getInstance().handleNotification(*notification);
}

}  // namespace brisora
