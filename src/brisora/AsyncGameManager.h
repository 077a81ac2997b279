#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/tournament/AsyncActiveMatchesResponse.h"
#include "nubo/core/tournament/AsyncClientRequestsResponse.h"

namespace nubo::core::notifications {
class GameNotification;
}
namespace nubo::core::tournament {
class MatchRegisterResponse;
}  // namespace nubo::core::tournament
namespace brisora::enums {
enum class VideoRewardType;
}

namespace brisora {

/// The player's play-and-wait matches and game requests as the platform last reported them,
/// patched by turn notifications and the player's own actions between reports, and announced
/// with AsyncActiveMatchesChangedEvent and AsyncClientRequestsChangedEvent. It also keeps the
/// reward offer made at the end of such a game. Nothing is stored on the device. Game session ids
/// are compared ignoring letter case. Render thread only.
class AsyncGameManager {
public:
    using Game = nubo::core::tournament::AsyncActiveMatchesResponse::Game;
    using ClientRequests = nubo::core::tournament::AsyncClientRequestsResponse::ClientRequests;
    using IncomingRequest = nubo::core::tournament::AsyncClientRequestsResponse::IncomingRequest;
    using OutgoingRequest = nubo::core::tournament::AsyncClientRequestsResponse::OutgoingRequest;

    /// The offer, after a finished game, to multiply a win or save lost chips with a rewarded
    /// video; honoured for VALID_FOR_MS.
    class PendingRewardOffer {
    public:
        static constexpr int64_t VALID_FOR_MS = 120000;

        PendingRewardOffer(bool won, int64_t amount, enums::VideoRewardType videoRewardType, std::string gameSessionId,
                           int64_t timestamp);

        bool isWin() const { return won; }
        int64_t getAmount() const { return amount; }
        enums::VideoRewardType getVideoRewardType() const { return videoRewardType; }
        const std::string& getGameSessionId() const { return gameSessionId; }
        int64_t getTimestamp() const { return timestamp; }
        /// A positive amount, a session, and at most VALID_FOR_MS old at `nowMillis` (the wall
        /// clock by default).
        bool isValid(int64_t nowMillis) const;
        bool isValid() const;

    private:
        bool won;
        int64_t amount;
        enums::VideoRewardType videoRewardType;
        std::string gameSessionId;
        int64_t timestamp;
    };

    /// The one manager, made empty at first use.
    static AsyncGameManager& getInstance();
    /// Forgets the manager, for the next test.
    static void resetForTests();

    AsyncGameManager();

    /// Empties the matches and the requests, each with its event when it held any.
    void clear();
    /// Replaces the matches with `games` (null: none); the manager's own list changes nothing.
    void setActiveMatches(const std::vector<Game>* games);
    const std::vector<Game>& getActiveMatches() const { return activeMatches; }
    /// Replaces the game's session among the matches, appended last, and drops that session's
    /// requests; null does nothing.
    void setActiveMatch(const Game* game);
    /// Replaces the requests with those of `requests` (null: none); the manager's own record
    /// changes nothing.
    void setClientRequests(const ClientRequests* requests);
    const ClientRequests& getClientRequests() const { return clientRequests; }
    const std::vector<IncomingRequest>& getIncomingRequests() const { return *clientRequests.incoming; }
    const std::vector<OutgoingRequest>& getOutgoingRequests() const { return *clientRequests.outgoing; }

    /// The entries of that session, in list order.
    std::vector<Game> getActiveMatches(const std::string& gameSessionId) const;
    std::vector<IncomingRequest> getIncomingRequests(const std::string& gameSessionId) const;
    std::vector<OutgoingRequest> getOutgoingRequests(const std::string& gameSessionId) const;

    /// Applies a turn notification of a play-and-wait game.
    void handleNotification(const nubo::core::notifications::GameNotification& notification);
    /// Asks the platform to hide the session's matches and requests and drops them at once when
    /// the channel took the request; nothing when it has none or the request was refused.
    void hideClientRequest(const std::string& gameSessionId);
    void removeGame(const std::string& gameSessionId);
    /// Appends the request unless it is null or one of the incoming list itself.
    void addClientRequest(const IncomingRequest* request);
    void removeOutgoingRequest(const std::optional<std::string>& gameSessionId);
    /// A play-and-wait registration's answer: a challenge the player cannot afford is shown as a
    /// rejected request; otherwise the requests are asked for again.
    void handleResponse(const nubo::core::tournament::MatchRegisterResponse& response);

    /// Stores a new offer stamped with the wall clock, replacing any earlier one.
    void setPendingRewardOffer(bool won, int64_t amount, enums::VideoRewardType type, const std::string& gameSessionId);
    void setPendingRewardOffer(std::optional<PendingRewardOffer> offer);
    /// The offer, forgotten here.
    std::optional<PendingRewardOffer> takePendingRewardOffer();

private:
    void setOutgoingRequestStatus(const std::string& gameSessionId, nubo::core::enums::AsyncGameStatus status);

    std::vector<Game> activeMatches;
    ClientRequests clientRequests;
    std::optional<PendingRewardOffer> pendingRewardOffer;
};

}  // namespace brisora
