/*
 * Sends requests on a default game-server connection, turns search answers into result events, and
 * opens, closes, pauses and resumes its registered connections together. A request leaves through
 * a send method; its answer comes back through the listeners made in the constructor or through
 * leaderboardDataAnswered(). The two directions meet in the list of waiting leaderboard requests,
 * which blocks a second request for the same index, and in the search cache, which answers a
 * repeated name without the network. Until addConnection() has set a default, a request is logged
 * as an error and not sent.
 */
#include "brisora/net/ZindoConnectionManager.h"

#include <algorithm>
#include <string>

#include "brisora/events/SearchPlayersResultEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/net/ZindoConnection.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/plugin/GetLeaderboardDataRequest.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/zindo/messages/SearchPlayersRequest.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceRequest.h"

namespace brisora::net {

using events::LambdaEventListener;
using events::LeaderboardDataReceivedEvent;
using events::SearchPlayersReceivedEvent;
using events::SearchPlayersResultEvent;
using global::Zindo;
using nubo::core::common::BuddyInfo;
using nubo::core::common::LeaderboardInfo;
using nubo::core::common::PeriodicTask;
using nubo::core::logger::Log;

namespace {

std::unique_ptr<ZindoConnectionManager>& zindoConnectionManagerInstance() {
    static std::unique_ptr<ZindoConnectionManager> manager;
    return manager;
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

// After dispose() the holder is null again, so the next call here builds a new manager with an
// empty registry.
ZindoConnectionManager& ZindoConnectionManager::getInstance() {
    std::unique_ptr<ZindoConnectionManager>& manager = zindoConnectionManagerInstance();
    if (!manager) manager.reset(new ZindoConnectionManager());
    return *manager;
}

void ZindoConnectionManager::dispose() {
    // The manager leaves the holder before anything is torn down, so code reached from a close()
    // below that calls dispose() again finds null and returns. The object itself is destroyed when
    // this local goes out of scope, after the last step.
    std::unique_ptr<ZindoConnectionManager> manager = std::move(zindoConnectionManagerInstance());
    if (!manager) return;
    // Both listeners hold a raw this, so they have to leave the dispatcher before the manager is
    // destroyed.
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->removeListener(manager->searchPlayersReceivedListener);
        dispatcher->removeListener(manager->leaderboardDataReceivedListener);
    }
    for (const auto& connection : manager->connections) connection->close();
    if (nubo::core::common::PeriodicTaskManager* tasks = Zindo::getPeriodicTaskManager()) {
        for (const auto& task : manager->cachedResultTasks) tasks->remove(task);
    }
}

ZindoConnectionManager::ZindoConnectionManager()
    : searchPlayersReceivedListener(
          LambdaEventListener<SearchPlayersReceivedEvent>::create([this](const SearchPlayersReceivedEvent& e) { onSearchPlayersReceived(e); })),
      leaderboardDataReceivedListener(LambdaEventListener<LeaderboardDataReceivedEvent>::create(
          [this](const LeaderboardDataReceivedEvent& e) { onLeaderboardDataReceived(e); })),
      clock(&doz::utils::TimeUtils::millis) {
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->addListener(searchPlayersReceivedListener);
        dispatcher->addListener(leaderboardDataReceivedListener);
    } else {
        Log::w("No event dispatcher: answers will not be heard");
    }
}

ZindoConnectionManager::~ZindoConnectionManager() = default;

bool ZindoConnectionManager::addConnection(std::shared_ptr<ZindoConnection> connection, bool makeDefault) {
    if (!connection) {
        Log::w("Null connection");
        return false;
    }
    // Set before the duplicate check, because that check returns early: adding a registered
    // connection again with makeDefault changes the default and still returns false.
    if (makeDefault) {
        if (defaultConnection && defaultConnection != connection) Log::i("Changing default connection");
        defaultConnection = connection;
    }
    if (std::find(connections.begin(), connections.end(), connection) != connections.end()) {
        Log::w("Connection already added");
        return false;
    }
    connections.push_back(std::move(connection));
    Log::i(std::string("Done. Default: ") + yesNo(makeDefault) + ". Connections: " + std::to_string(connections.size()));
    return true;
}

bool ZindoConnectionManager::removeConnection(const std::shared_ptr<ZindoConnection>& connection) {
    if (!connection) {
        Log::w("Null connection");
        return false;
    }
    const bool wasDefault = connection == defaultConnection;
    if (wasDefault) {
        defaultConnection.reset();
        Log::i("Removing default connection");
    }
    const auto found = std::find(connections.begin(), connections.end(), connection);
    if (found == connections.end()) {
        Log::w("Connection not found");
        return false;
    }
    connections.erase(found);
    Log::i(std::string("Done. Default: ") + yesNo(wasDefault) + ". Connections: " + std::to_string(connections.size()));
    return true;
}

void ZindoConnectionManager::open() {
    // The loop runs over a copy of the list, here and in the three methods below. The registry may
    // therefore gain or lose entries during a call without invalidating the iteration, and the
    // copied pointers keep the connections alive until the loop ends.
    for (const auto& connection : std::vector(connections)) connection->open();
}

void ZindoConnectionManager::close() {
    for (const auto& connection : std::vector(connections)) connection->close();
}

void ZindoConnectionManager::pause() {
    for (const auto& connection : std::vector(connections)) connection->pause();
}

void ZindoConnectionManager::resume() {
    for (const auto& connection : std::vector(connections)) connection->resume();
}

void ZindoConnectionManager::resetDefaultConnection() {
    if (!defaultConnection) {
        Log::w("No default connection!");
        return;
    }
    Log::i("Resetting the default connection...");
    defaultConnection->resetConnection();
}

// The order matters: drop expired waits, refuse an index still waiting, send, then record the
// wait. Without the expiry first, a lost answer could go on blocking its leaderboard.
ZindoConnectionManager::LeaderboardRequestResult ZindoConnectionManager::sendGetLeaderboardDataRequest(const LeaderboardInfo& info) {
    if (!defaultConnection) {
        Log::e("No default connection!");
        return LeaderboardRequestResult::NotSent;
    }
    const int64_t time = now();
    // The comparison is strict: a request sent at 1000 still waits at 31000 and is dropped at
    // 31001.
    std::erase_if(pendingGetLeaderboardDataRequests, [&](const PendingRequest& pending) {
        const bool expired = time - pending.sentAt > LEADERBOARD_ANSWER_TIMEOUT_MS;
        if (expired) Log::w("GetLeaderboardDataRequest for index " + std::to_string(pending.index) + " timed out");
        return expired;
    });
    for (const PendingRequest& pending : pendingGetLeaderboardDataRequests) {
        if (pending.index == info.index) {
            Log::e("GetLeaderboardDataRequest for index " + std::to_string(info.index) + " already sent.");
            return LeaderboardRequestResult::AlreadyPending;
        }
    }
    nubo::core::plugin::GetLeaderboardDataRequest request(gamesettings::Settings::compressionType);
    request.index = info.index;
    request.numResults = 50;
    request.startFrom = 0;
    request.ascending = true;
    request.includeCaller = true;
    request.dateFrom = time;
    request.dateTo = time;
    // The wait is recorded after a successful send, so a request that failed to go out can be
    // repeated at once. Appending keeps the oldest wait in front, where leaderboardDataAnswered()
    // looks for it.
    if (defaultConnection->sendRequest(&request)) {
        pendingGetLeaderboardDataRequests.push_back({info.index, time});
        return LeaderboardRequestResult::Sent;
    }
    Log::e("Failed to send GetLeaderboardDataRequest. Index: " + std::to_string(info.index));
    return LeaderboardRequestResult::NotSent;
}

bool ZindoConnectionManager::sendGetLeaderboardDataRequests() {
    const std::shared_ptr<const std::vector<LeaderboardInfo>> infos = Zindo::getLeaderboardInfos();
    if (!infos) {
        Log::e("No leaderboard infos!");
        return false;
    }
    bool all = true;
    // The call stands left of && so that it runs even after a failure; with the operands swapped,
    // the first NotSent would skip the remaining leaderboards. AlreadyPending counts as success.
    for (const LeaderboardInfo& info : *infos) all = sendGetLeaderboardDataRequest(info) != LeaderboardRequestResult::NotSent && all;
    return all;
}

bool ZindoConnectionManager::sendSearchPlayersRequest(const std::string& userName) {
    if (!defaultConnection) {
        Log::e("No default connection!");
        return false;
    }
    const int64_t time = now();
    // Old entries go before the lookup, so a hit needs no further check of its age.
    std::erase_if(searchPlayersCache, [&](const auto& entry) { return time - entry.second.timestamp > SEARCH_CACHE_MS; });
    if (const auto cached = searchPlayersCache.find(userName); cached != searchPlayersCache.end()) {
        Log::d("Search cached: " + userName);
        // The event gets its own copy of the results, since the cache entry may expire or be
        // replaced before the task runs.
        const SearchPlayersResultEvent event(cached->second.userName, std::make_shared<std::vector<BuddyInfo>>(cached->second.results));
        // Publishing from a task lets this method return before listeners hear the result. The
        // dispatcher is looked up when the task runs, not now.
        auto task = std::make_shared<PeriodicTask>(
            [event] {
                if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) dispatcher->publish(event);
            },
            0.01f);
        // Tasks are remembered so that dispose() can remove those still waiting; dropping the
        // finished ones here keeps the list from growing with each cached search.
        std::erase_if(cachedResultTasks, [](const auto& done) { return done->isFinished(); });
        cachedResultTasks.push_back(task);
        if (nubo::core::common::PeriodicTaskManager* tasks = Zindo::getPeriodicTaskManager()) tasks->add(std::move(task));
        return true;
    }
    Log::d("Sending search request: " + userName);
    nubo::zindo::messages::SearchPlayersRequest request;
    request.userName = userName;
    if (defaultConnection->sendRequest(&request)) return true;
    Log::e("Failed to send SearchPlayersRequest. UserName: " + userName);
    return false;
}

bool ZindoConnectionManager::sendVirtualMoneyBalanceRequest() {
    if (!defaultConnection) {
        Log::e("No default connection!");
        return false;
    }
    const nubo::zindo::messages::VirtualMoneyBalanceRequest request;
    if (defaultConnection->sendRequest(&request)) return true;
    Log::e("Failed to send request.");
    return false;
}

void ZindoConnectionManager::leaderboardDataAnswered(const nubo::core::plugin::GetLeaderboardDataResponse& response) {
    // An OK status with index -1 names no leaderboard and is handled like a failure. With waits
    // for 3, 5 and 7 in that order, such an answer ends the wait for 3, while a page for 5 ends
    // just that one.
    if (response.status == nubo::core::enums::PluginResponseStatus::OK && response.data.index != -1) {
        forgetPending(response.data.index);
    } else if (!pendingGetLeaderboardDataRequests.empty()) {
        Log::w("GetLeaderboardDataRequest for index " + std::to_string(pendingGetLeaderboardDataRequests.front().index) + " failed");
        pendingGetLeaderboardDataRequests.erase(pendingGetLeaderboardDataRequests.begin());
    }
}

void ZindoConnectionManager::setClockForTests(std::function<int64_t()> newClock) { clock = std::move(newClock); }

void ZindoConnectionManager::onSearchPlayersReceived(const SearchPlayersReceivedEvent& event) {
    const std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse>& response = event.getResponse();
    if (!response) return;
    if (response->status != nubo::zindo::enums::ZindoNetResponseStatus::OK) {
        Log::e("SearchPlayersRequest failed. UserName: " + response->userName.value_or("null"));
        return;
    }
    // A missing list becomes an empty one, which is cached and published like other results, so a
    // search without hits can also be answered from the cache.
    std::vector<BuddyInfo> results = response->data.value_or(std::vector<BuddyInfo>());
    // An answer without a name matches no later search.
    if (response->userName) searchPlayersCache.insert_or_assign(*response->userName, SearchPlayersCacheData(response->userName, results, now()));
    // The results are moved into the event, so this has to follow the caching, which copies them.
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->publish(SearchPlayersResultEvent(response->userName, std::make_shared<std::vector<BuddyInfo>>(std::move(results))));
    }
}

// A page may end its wait here or through leaderboardDataAnswered(), in either order, because
// forgetPending() does nothing when the index is already gone.
void ZindoConnectionManager::onLeaderboardDataReceived(const LeaderboardDataReceivedEvent& event) {
    if (event.getLeaderboardData()) forgetPending(event.getLeaderboardData()->index);
}

// Walks backwards: erase() returns the position after the removed element, from which the next
// --it reaches the one before it. With {4, 9, 4} and index 4 it erases the last entry, passes 9,
// erases the first and stops at begin().
void ZindoConnectionManager::forgetPending(int32_t index) {
    for (auto it = pendingGetLeaderboardDataRequests.end(); it != pendingGetLeaderboardDataRequests.begin();) {
        --it;
        if (it->index == index) it = pendingGetLeaderboardDataRequests.erase(it);
    }
}

int64_t ZindoConnectionManager::now() const { return clock(); }

}  // namespace brisora::net
