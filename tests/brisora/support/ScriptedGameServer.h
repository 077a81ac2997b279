#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackFrameServer.h"
#include "support/TestCertificateAuthority.h"

namespace nubo::core::tournament {
class MatchJoinResponse;
}
namespace nubo::zindo::common {
class GameConfig;
}
namespace brisora {
class Player;
}
namespace brisora::gamesettings {
class H2HGameSettings;
}
namespace brisora::training {
class ZindoGame;
}

namespace brisora::testsupport {

/// A game server on loopback that referees one live head-to-head game with the game's own rules
/// engine, as the real server does: one TLS frame server per seat (the port that seat's join
/// answer names), answering the announce, pings, ready-to-start, rolls, holds, picks, timer and
/// game-state requests, and telling every seat each move, the start and the end. A seat whose
/// link drops is reported to the others as disconnected, and as connected again at its next
/// announce. Nothing runs by itself: serve(), called by the test between frames, answers every
/// frame that arrived since the last call, in order. Test thread only.
class ScriptedGameServer {
public:
    struct Seat {
        int64_t playerId;
        std::string name;
    };

    /// The session every announce must name, the rule set, the seats in turn order, and the
    /// platform session every announce must carry.
    ScriptedGameServer(const doz::support::TestCertificate& certificate, std::string gameSessionId,
                       std::shared_ptr<const nubo::zindo::common::GameConfig> config, std::vector<Seat> seats,
                       std::string playerSession);
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    int32_t port(size_t seat) const { return servers[seat]->port(); }
    doz::support::LoopbackFrameServer& server(size_t seat) { return *servers[seat]; }
    /// Answers what arrived since the last call.
    void serve();
    /// Drops the seat's link and tells the other seats it is away for 60 s.
    void dropSeat(size_t seat);
    /// Makes the seat a computer player of the server's own: it needs no connection, is ready at
    /// once, and plays each of its turns when serve() runs (one roll, then the lowest score
    /// offered, the first of equals: a weak player, so that a person in another seat wins),
    /// telling the other seats every move.
    void playSeat(size_t seat);

    const training::ZindoGame& game() const { return *referee; }
    /// The seat whose turn it is; -1 once the game is over.
    int32_t currentSeat() const;
    /// Announces accepted from the seat, and its game-state requests.
    int32_t announces(size_t seat) const { return seatsState[seat].announces; }
    int32_t gameStateRequests(size_t seat) const { return seatsState[seat].gameStateRequests; }
    /// The entry fee the game state reports (0 until set).
    void setEntryFee(int32_t fee) { entryFee = fee; }
    /// Plays a bet game: a seat's announce may name no session (the server names it in the
    /// start), and its start request is answered as `accept` says; an accepted one starts the
    /// game once every seat is ready.
    void playBetGame(bool accept) {
        betGame = true;
        acceptBetStart = accept;
    }
    /// The dice of the next rolls, in order, as they are (a rolled die takes its value from the
    /// list); the rolls after them are random again.
    void setNextRolls(std::vector<std::vector<int32_t>> rolls) { nextRolls = std::move(rolls); }
    /// Bet games' start requests answered so far.
    int32_t betStartRequests() const { return betStarts; }
    /// Ends the game at once, as the server does a game cut short: every seat hears it finished
    /// with its total so far, ranked by totals, the pot to the first.
    void endGame();
    /// Chat messages relayed to the seats.
    int32_t chatMessagesRelayed() const { return chatMessages; }
    /// Frames of the seat that no case answers, or that were refused.
    const std::vector<std::string>& unexpected() const { return unexpectedFrames; }

private:
    struct SeatState {
        size_t handled = 0;
        int32_t announces = 0;
        int32_t gameStateRequests = 0;
        bool ready = false;
        bool away = false;
        bool robot = false;
        /// The seat's sheet as the game state reports it: the fields scored, the last one, the
        /// total and the bonuses paid.
        std::vector<std::pair<int32_t, int32_t>> picks;
        int32_t lastPick = -1;
        int32_t total = 0;
        std::vector<int32_t> bonuses;
    };

    void handle(size_t seat, const std::string& frame);
    void answer(size_t seat, const std::string& json);
    void tellAll(const std::string& json);
    void tellOthers(size_t seat, const std::string& json);
    void startWhenAllReady();
    void playRobotTurns();
    std::string gameState() const;
    void tellFinished();

    std::string gameSessionId;
    std::string playerSession;
    int32_t chatMessages = 0;
    int32_t entryFee = 0;
    bool betGame = false;
    bool acceptBetStart = true;
    int32_t betStarts = 0;
    bool ended = false;
    std::vector<Seat> seatList;
    std::vector<std::shared_ptr<Player>> players;
    std::unique_ptr<training::ZindoGame> referee;
    std::vector<std::unique_ptr<doz::support::LoopbackFrameServer>> servers;
    std::vector<SeatState> seatsState;
    std::vector<std::string> unexpectedFrames;
    std::vector<std::vector<int32_t>> nextRolls;
};

/// The platform's answer that a player joined head-to-head match `matchId` as `registrationId`
/// for `entryFee` chips: the game session `session` on `port` of loopback, over TLS (a
/// referee's seat, or any frame server).
std::shared_ptr<nubo::core::tournament::MatchJoinResponse> loopbackJoin(int64_t matchId, int64_t registrationId,
                                                                       const std::string& session, int32_t entryFee,
                                                                       int32_t port);
/// Head-to-head settings on the rules `config` that already hold the platform's join answer, as
/// an opponent's device has them: a controller made with them goes to the game server when it
/// starts.
std::shared_ptr<gamesettings::H2HGameSettings> joinedSettings(std::shared_ptr<const nubo::zindo::common::GameConfig> config,
                                                              std::shared_ptr<const nubo::core::tournament::MatchJoinResponse> join);

/// Frames of `seconds` on the bed (the test's wall clock moving with them), every server
/// answering between them, until `done`; false when it did not come within 20 s of real time.
template <typename Bed, typename WallClock, typename Servers, typename Done>
bool serveFramesUntil(Bed& bed, WallClock& clock, const Servers& servers, Done done, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (const auto& server : servers) server->serve();
        clock.advance(static_cast<int64_t>(seconds * 1000.0f));
        bed.frame(seconds);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace brisora::testsupport
