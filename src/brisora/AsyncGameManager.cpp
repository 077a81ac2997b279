/*
 * Holds the active matches, the incoming and outgoing requests and one reward offer in memory, and
 * keeps the lists in step with the platform. Whole lists handed in replace what is held, while
 * notifications, registration answers and user actions patch entries in place or ask the platform
 * connection for fresh data. A change event goes out after the list it announces has been altered,
 * so a listener that reads back sees the new contents. Entries are matched by session id through
 * shared templates that take the session field as a member pointer, because matches and requests
 * name that field differently. The reward offer is separate from the lists and raises no event.
 */
#include "brisora/AsyncGameManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/detail/WallClock.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/ManualSynchroType.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora {

using global::Zindo;
using nubo::core::common::equalsIgnoreCase;
using nubo::core::enums::AsyncGameStatus;
using nubo::core::enums::Status;
using nubo::core::enums::TurnBasedNotificationType;
using nubo::core::logger::Log;

namespace {

// The static holds a pointer rather than the manager itself, so that resetForTests can destroy the
// manager and getInstance can build a new one.
std::unique_ptr<AsyncGameManager>& asyncGameManagerInstance() {
    static std::unique_ptr<AsyncGameManager> manager;
    return manager;
}

// Without a dispatcher the list change still stands; it is just not announced.
void publishMatchesChanged() {
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->publish(events::AsyncActiveMatchesChangedEvent());
    }
}

void publishRequestsChanged() {
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->publish(events::AsyncClientRequestsChangedEvent());
    }
}

// Whether the entry's session is `gameSessionId`, ignoring letter case.
bool isSession(const std::optional<std::string>& session, const std::string& gameSessionId) {
    // An entry without a session matches no id at all, since the optional is tested before it is
    // read.
    return session && equalsIgnoreCase(*session, gameSessionId);
}

// `session` is a pointer to the entry's session field, such as &Game::gameSessionId or
// &IncomingRequest::gsid. The result holds copies in list order, so a caller can keep using it
// after the list itself has changed.
template <typename T, typename Session>
std::vector<T> ofSession(const std::vector<T>& list, const std::string& gameSessionId, Session session) {
    std::vector<T> found;
    for (const T& entry : list) {
        if (isSession(entry.*session, gameSessionId)) found.push_back(entry);
    }
    return found;
}

// Removes every entry of the session, not just the first, and returns how many went. Callers
// publish a change event only when that count is above zero.
template <typename T, typename Session>
size_t removeSession(std::vector<T>& list, const std::string& gameSessionId, Session session) {
    return std::erase_if(list, [&](const T& entry) { return isSession(entry.*session, gameSessionId); });
}

std::string statusName(Status status) { return std::string(doz::utils::enumName(status)); }

}  // namespace

AsyncGameManager::PendingRewardOffer::PendingRewardOffer(bool won, int64_t amount, enums::VideoRewardType videoRewardType,
                                                         std::string gameSessionId, int64_t timestamp)
    : won(won), amount(amount), videoRewardType(videoRewardType), gameSessionId(std::move(gameSessionId)), timestamp(timestamp) {}

bool AsyncGameManager::PendingRewardOffer::isValid(int64_t nowMillis) const {
    // The age limit is inclusive: an offer stamped at 1000000 is still valid at 1120000 and no
    // longer at 1120001.
    return amount > 0 && !gameSessionId.empty() && nowMillis - timestamp <= VALID_FOR_MS;
}

// Reads the same clock that setPendingRewardOffer stamps offers with, so the two times can be
// compared.
bool AsyncGameManager::PendingRewardOffer::isValid() const { return isValid(wallClockMillis()); }

AsyncGameManager& AsyncGameManager::getInstance() {
    if (!asyncGameManagerInstance()) asyncGameManagerInstance() = std::make_unique<AsyncGameManager>();
    return *asyncGameManagerInstance();
}

// References obtained from getInstance before this call dangle afterwards; the next getInstance
// makes an empty manager.
void AsyncGameManager::resetForTests() { asyncGameManagerInstance().reset(); }

AsyncGameManager::AsyncGameManager() = default;

// Goes through the setters with null, so each list that held something is emptied and announced,
// and an empty one stays silent. The pending reward offer is left as it is.
void AsyncGameManager::clear() {
    if (!activeMatches.empty()) setActiveMatches(nullptr);
    if (!getIncomingRequests().empty() || !getOutgoingRequests().empty()) setClientRequests(nullptr);
}

void AsyncGameManager::setActiveMatches(const std::vector<Game>* games) {
    // Compares addresses, not contents: handing back the reference from getActiveMatches() does
    // nothing, while an equal list stored elsewhere is copied in and announced.
    if (games == &activeMatches) return;
    activeMatches = games ? *games : std::vector<Game>();
    publishMatchesChanged();
}

void AsyncGameManager::setActiveMatch(const Game* game) {
    if (game == nullptr) return;
    // Copied first because `game` may point into activeMatches, where the removal below would
    // shift or destroy it.
    const Game copy = *game;
    const std::string session = copy.gameSessionId.value_or("");
    // Removing and then appending moves an updated match to the end: with A, B, C held, a new
    // version of A leaves B, C, A.
    removeSession(activeMatches, session, &Game::gameSessionId);
    activeMatches.push_back(copy);
    // A session that has become a match is no longer a request. Both removals must run, which `+`
    // guarantees; `||` would skip the second once the first had removed something.
    const size_t removed = removeSession(*clientRequests.incoming, session, &IncomingRequest::gsid) +
                           removeSession(*clientRequests.outgoing, session, &OutgoingRequest::gsid);
    // Both lists are up to date before the first event, so a listener to either one never sees the
    // session as match and request at once.
    if (removed > 0) publishRequestsChanged();
    publishMatchesChanged();
}

void AsyncGameManager::setClientRequests(const ClientRequests* requests) {
    if (requests == &clientRequests) return;
    // A list absent from `requests` leaves the default of a fresh record in place. Copying the
    // absence across would break the getters, which dereference both lists without a check.
    ClientRequests replaced;
    if (requests) {
        if (requests->incoming) replaced.incoming = *requests->incoming;
        if (requests->outgoing) replaced.outgoing = *requests->outgoing;
    }
    clientRequests = std::move(replaced);
    publishRequestsChanged();
}

std::vector<AsyncGameManager::Game> AsyncGameManager::getActiveMatches(const std::string& gameSessionId) const {
    return ofSession(activeMatches, gameSessionId, &Game::gameSessionId);
}

std::vector<AsyncGameManager::IncomingRequest> AsyncGameManager::getIncomingRequests(const std::string& gameSessionId) const {
    return ofSession(getIncomingRequests(), gameSessionId, &IncomingRequest::gsid);
}

std::vector<AsyncGameManager::OutgoingRequest> AsyncGameManager::getOutgoingRequests(const std::string& gameSessionId) const {
    return ofSession(getOutgoingRequests(), gameSessionId, &OutgoingRequest::gsid);
}

// Three kinds of reaction: PickScore, GameEnd and ChallengeAccepted ask the platform for the
// session's matches instead of editing the held ones, MatchCanceled and ChallengeDeclined patch
// the requests locally, and TimeLeft and Nudge only show a popup.
void AsyncGameManager::handleNotification(const nubo::core::notifications::GameNotification& notification) {
    const std::string gsid = notification.gsid.value_or("");
    Log::d("GameNotification: " + std::string(doz::utils::enumName(notification.type)));
    PlatformConnectionManager& platform = PlatformConnectionManager::getInstance();
    switch (notification.type) {
        case TurnBasedNotificationType::PickScore:
            platform.sendAsyncActiveMatchesRequest(gsid);
            // The sound is kept for a player with no game session open.
            if (Zindo::getActiveGameSessions().empty()) Zindo::playSoundAsyncNotification();
            break;
        case TurnBasedNotificationType::GameEnd: platform.sendAsyncActiveMatchesRequest(gsid); break;
        case TurnBasedNotificationType::TimeLeft:
            Zindo::showMessagePopup(Zindo::getFormattedText("PAW_X_MINUTES_LEFT_TO_PICK", notification.value.value_or("")));
            break;
        case TurnBasedNotificationType::Nudge: {
            // The notification carries just the sender's id, so the name to show is looked up
            // among the players of the held matches. A sender found in none of them leads to no
            // popup.
            const std::vector<Game> matches = getActiveMatches(gsid);
            if (matches.empty()) {
                Log::w("No match found for gsid: " + gsid);
                break;
            }
            for (const Game& match : matches) {
                if (!match.players) continue;
                for (const auto& player : *match.players) {
                    if (player.clid != notification.sender) continue;
                    Zindo::showMessagePopup(Zindo::getFormattedText("PAW_NUDGED_BY_X", player.name.value_or("")));
                    // A `break` would leave only the inner loop, and a second match of the same
                    // session could then show the popup again.
                    return;
                }
            }
            break;
        }
        case TurnBasedNotificationType::ChallengeAccepted:
            // The outcome is shown at once, without waiting for the platform's answer. The request
            // stays in the list and only its status changes.
            setOutgoingRequestStatus(gsid, AsyncGameStatus::Accepted);
            platform.sendAsyncActiveMatchesRequest(gsid);
            Zindo::playSoundAsyncNotification();
            break;
        case TurnBasedNotificationType::SendRequest:
            Log::w("Unhandled GameNotification: " + std::string(doz::utils::enumName(notification.type)));
            break;
        case TurnBasedNotificationType::MatchCanceled: {
            // The cancelled game may sit in either list, so both are searched. The entry is
            // removed here, whereas a declined challenge stays listed as Rejected.
            const size_t removed = removeSession(*clientRequests.incoming, gsid, &IncomingRequest::gsid) +
                                   removeSession(*clientRequests.outgoing, gsid, &OutgoingRequest::gsid);
            if (removed > 0) publishRequestsChanged();
            else Log::w("No request found for GSID: " + gsid);
            break;
        }
        case TurnBasedNotificationType::ChallengeDeclined: setOutgoingRequestStatus(gsid, AsyncGameStatus::Rejected); break;
        case TurnBasedNotificationType::Unknown: break;
    }
}

void AsyncGameManager::setOutgoingRequestStatus(const std::string& gameSessionId, AsyncGameStatus status) {
    for (OutgoingRequest& request : *clientRequests.outgoing) {
        if (!isSession(request.gsid, gameSessionId)) continue;
        // A repeated notification ends here, with neither a second event nor the "Not found"
        // warning below.
        if (request.status == status) return;
        request.status = status;
        publishRequestsChanged();
        return;
    }
    Log::w("GSID: " + gameSessionId + ". Status: " + std::string(doz::utils::enumName(status)) + ". Not found!");
}

void AsyncGameManager::hideClientRequest(const std::string& gameSessionId) {
    const bool hasMatches = !getActiveMatches(gameSessionId).empty();
    const bool hasRequests = !getIncomingRequests(gameSessionId).empty() || !getOutgoingRequests(gameSessionId).empty();
    if (!hasMatches && !hasRequests) {
        Log::w("No requests found for gsid: " + gameSessionId);
        return;
    }
    // The entries are dropped only after the channel has taken the request. On refusal both lists
    // stay untouched, so the player still sees the entry and can try again.
    if (!PlatformConnectionManager::getInstance().sendAsyncHideRequestsRequest(gameSessionId)) {
        Log::w("Hide request failed for gsid: " + gameSessionId);
        return;
    }
    Log::d("Client request hidden: " + gameSessionId);
    // This event goes out before the requests are removed, so its listeners can still find the
    // session's requests.
    if (removeSession(activeMatches, gameSessionId, &Game::gameSessionId) > 0) publishMatchesChanged();
    const size_t removed = removeSession(*clientRequests.incoming, gameSessionId, &IncomingRequest::gsid) +
                           removeSession(*clientRequests.outgoing, gameSessionId, &OutgoingRequest::gsid);
    if (removed > 0) publishRequestsChanged();
}

void AsyncGameManager::removeGame(const std::string& gameSessionId) {
    // Purely local: unlike hideClientRequest, the platform is not told, and requests of the
    // session stay.
    if (removeSession(activeMatches, gameSessionId, &Game::gameSessionId) == 0) {
        Log::w("No match found for gsid: " + gameSessionId);
        return;
    }
    publishMatchesChanged();
}

void AsyncGameManager::addClientRequest(const IncomingRequest* request) {
    if (request == nullptr) return;
    for (const IncomingRequest& held : getIncomingRequests()) {
        // The check is by address. An equal request held elsewhere in memory is appended as a
        // further entry.
        if (&held == request) return;
    }
    clientRequests.incoming->push_back(*request);
    publishRequestsChanged();
}

void AsyncGameManager::removeOutgoingRequest(const std::optional<std::string>& gameSessionId) {
    // A missing id is ignored without a log line, while an id that matches nothing is logged
    // below.
    if (!gameSessionId) return;
    if (removeSession(*clientRequests.outgoing, *gameSessionId, &OutgoingRequest::gsid) == 0) {
        Log::w("No outgoing requests found for gsid: " + *gameSessionId);
        return;
    }
    publishRequestsChanged();
}

void AsyncGameManager::handleResponse(const nubo::core::tournament::MatchRegisterResponse& response) {
    if (response.synchroType != nubo::core::enums::ManualSynchroType::Async) return;
    if (response.status == Status::NoCredits) {
        // The rejected entry needs the level from the match config and the name and rank from the
        // buddy list. If either is missing, the code logs which one and falls through to the
        // refresh.
        const std::optional<nubo::zindo::common::MatchConfig> config = Zindo::getH2HConfig(response.mcid);
        const std::optional<nubo::core::common::BuddyInfoEx> buddy =
            BuddyManager::getInstance().getBuddy(response.challengedPlayerId);
        if (config && buddy) {
            OutgoingRequest rejected;
            rejected.status = AsyncGameStatus::Rejected;
            rejected.playerId = response.challengedPlayerId;
            rejected.gsid = "";
            rejected.playerName = buddy->userName;
            rejected.playerRank = buddy->rank;
            rejected.matchId = response.maid;
            rejected.configId = response.mcid;
            rejected.level = config->leid;
            rejected.dateCreated = wallClockMillis();
            rejected.entryFee = 0;
            clientRequests.outgoing->push_back(std::move(rejected));
            // Returns without asking for a refresh, because this entry exists only in the local
            // list and a list passed to setClientRequests would replace it.
            publishRequestsChanged();
            return;
        }
        if (!config) Log::i("No config for mcid: " + std::to_string(response.mcid));
        if (!buddy) Log::w("No buddy info for clid: " + std::to_string(response.challengedPlayerId));
    }
    // A failure is only logged; the refresh below is sent whatever the status, so the held
    // requests can follow the platform's view.
    if (response.status != Status::OK) Log::w("MatchRegisterResponse failed. Status: " + statusName(response.status));
    PlatformConnectionManager::getInstance().sendAsyncClientRequestsRequest();
}

void AsyncGameManager::setPendingRewardOffer(bool won, int64_t amount, enums::VideoRewardType type,
                                             const std::string& gameSessionId) {
    // The amount and session are not checked here; isValid judges them when the offer is used.
    pendingRewardOffer.emplace(won, amount, type, gameSessionId, wallClockMillis());
}

// Keeps the timestamp the offer came with, so its validity period does not start again. An empty
// optional discards the held offer.
void AsyncGameManager::setPendingRewardOffer(std::optional<PendingRewardOffer> offer) { pendingRewardOffer = std::move(offer); }

std::optional<AsyncGameManager::PendingRewardOffer> AsyncGameManager::takePendingRewardOffer() {
    std::optional<PendingRewardOffer> offer = std::move(pendingRewardOffer);
    // Moving from an optional leaves it engaged with a moved-from value. Without the reset, a
    // second call would return a hollow offer instead of none. Expired offers are returned too, so
    // the caller has to ask isValid.
    pendingRewardOffer.reset();
    return offer;
}

}  // namespace brisora
