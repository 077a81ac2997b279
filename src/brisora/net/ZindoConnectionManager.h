#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/events/LeaderboardDataReceivedEvent.h"
#include "brisora/events/SearchPlayersReceivedEvent.h"
#include "nubo/core/common/BuddyInfo.h"

namespace nubo::core::common {
class LeaderboardInfo;
class PeriodicTask;
}  // namespace nubo::core::common
namespace nubo::core::plugin {
class GetLeaderboardDataResponse;
}

namespace brisora::net {

class ZindoConnection;

/// The registry of the open game-server connections, with the default connection (the
/// application's, for requests that belong to no match). It opens, pauses, resumes and closes
/// them all at once, and sends on the default connection the leaderboard pages, player searches
/// and balance requests. It keeps the leaderboard requests still waiting for their answer (one
/// per leaderboard) and caches search results for 10 s.
///
/// A leaderboard request stops waiting when its page arrives, when any answer for it arrives
/// (the owner of the default connection passes every leaderboard answer, failed ones included,
/// to leaderboardDataAnswered), or LEADERBOARD_ANSWER_TIMEOUT_MS after it was sent; a request
/// for a leaderboard that is still waiting sends nothing and says so (AlreadyPending).
///
/// One process-wide instance, made by getInstance() with its two event listeners registered
/// with the facade's dispatcher, ended by dispose(). Render thread only. The registry keeps its
/// connections alive until they are removed.
class ZindoConnectionManager {
public:
    /// One cached search result.
    class SearchPlayersCacheData {
    public:
        SearchPlayersCacheData(std::optional<std::string> userName, std::vector<nubo::core::common::BuddyInfo> results, int64_t timestamp)
            : userName(std::move(userName)), results(std::move(results)), timestamp(timestamp) {}

        std::optional<std::string> userName;
        std::vector<nubo::core::common::BuddyInfo> results;
        /// Wall-clock milliseconds of its making.
        int64_t timestamp;
    };

    /// What became of a leaderboard request.
    enum class LeaderboardRequestResult { Sent, AlreadyPending, NotSent };

    /// How long a search result is served from the cache.
    static constexpr int64_t SEARCH_CACHE_MS = 10000;
    /// How long a leaderboard request waits for its answer before it may be sent again.
    static constexpr int64_t LEADERBOARD_ANSWER_TIMEOUT_MS = 30000;

    /// The manager, made on first use.
    static ZindoConnectionManager& getInstance();
    /// Unregisters the listeners, closes every connection, empties the registry, the cache and the
    /// waiting requests, and forgets the instance; nothing when there is none.
    static void dispose();

    ~ZindoConnectionManager();
    ZindoConnectionManager(const ZindoConnectionManager&) = delete;
    ZindoConnectionManager& operator=(const ZindoConnectionManager&) = delete;

    /// Registers the connection (false, with a warning, for null or one already registered);
    /// with makeDefault it becomes the default connection even when it was already registered.
    bool addConnection(std::shared_ptr<ZindoConnection> connection, bool makeDefault = false);
    /// Unregisters it, clearing the default when it was the default; false for null or one not
    /// registered.
    bool removeConnection(const std::shared_ptr<ZindoConnection>& connection);
    const std::shared_ptr<ZindoConnection>& getDefaultConnection() const { return defaultConnection; }

    // The same operation on every registered connection, in registration order.
    void open();
    void close();
    void pause();
    void resume();
    void resetDefaultConnection();

    /// Asks for the first 50 entries of the leaderboard, ascending, the caller included, for the
    /// current time.
    LeaderboardRequestResult sendGetLeaderboardDataRequest(const nubo::core::common::LeaderboardInfo& info);
    /// A request for every leaderboard the facade knows; true when none failed to send.
    bool sendGetLeaderboardDataRequests();
    /// The answer from the cache when a search of that name answered less than 10 s ago (its
    /// result event is published after 0.01 s of frame time), else a request; false when the
    /// request could not be sent.
    bool sendSearchPlayersRequest(const std::string& userName);
    bool sendVirtualMoneyBalanceRequest();
    /// Every leaderboard answer of the default connection: a page ends the wait of its
    /// leaderboard; a failed answer, which names none, ends the oldest wait (the server answers
    /// in the order it was asked).
    void leaderboardDataAnswered(const nubo::core::plugin::GetLeaderboardDataResponse& response);

    /// The wall clock of the cache and the waits (milliseconds since 1970).
    void setClockForTests(std::function<int64_t()> clock);

private:
    struct PendingRequest {
        int32_t index;
        int64_t sentAt;
    };

    ZindoConnectionManager();

    void onSearchPlayersReceived(const events::SearchPlayersReceivedEvent& event);
    void onLeaderboardDataReceived(const events::LeaderboardDataReceivedEvent& event);
    void forgetPending(int32_t index);
    int64_t now() const;

    std::vector<std::shared_ptr<ZindoConnection>> connections;
    std::shared_ptr<ZindoConnection> defaultConnection;
    std::vector<PendingRequest> pendingGetLeaderboardDataRequests;
    std::map<std::string, SearchPlayersCacheData> searchPlayersCache;
    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> cachedResultTasks;
    std::shared_ptr<events::SearchPlayersReceivedListener> searchPlayersReceivedListener;
    std::shared_ptr<events::LeaderboardDataReceivedListener> leaderboardDataReceivedListener;
    std::function<int64_t()> clock;
};

}  // namespace brisora::net
