/*
 * Plays the server side of an online dice game for tests, with one loopback frame server per seat
 * and a real `ZindoGame` as referee. Received frames wait until the test calls `serve`, which
 * passes each new one to `handle`; that asks the referee, answers the sender with a status and
 * then notifies the seats. Seats given to `playSeat` are moved by feeding made-up requests through
 * the same `handle`. The seat lists share one index, and a player is known by the server a frame
 * came in on, not by an id in the frame. `loopbackJoin` and `joinedSettings` build the client's
 * side of the same game.
 */
#include "brisora/support/ScriptedGameServer.h"

#include <algorithm>
#include <optional>

#include "brisora/Player.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/training/ZindoGame.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"

namespace brisora::testsupport {

using nubo::zindo::enums::ScoringSequenceOrder;
using training::ZindoGame;
namespace notifications = nubo::zindo::notifications;

namespace {

// The game server's request ids (the game's requests) and the plugin layer's.
constexpr int32_t ANNOUNCE = 0;
constexpr int32_t START_GAME = 2;
// A frame with this request id is told apart by its "code" field. PING and CHAT are such codes,
// not request ids, which is why PING may share the value 8 with READY_TO_START.
constexpr int32_t LOW_LEVEL = 255;
constexpr int32_t PING = 8;
constexpr int32_t CHAT = 9;
constexpr int32_t ROLL_DICE = 4;
constexpr int32_t PICK_COMBINATION = 5;
constexpr int32_t HOLD_DICE = 6;
constexpr int32_t UNHOLD_DICE = 7;
constexpr int32_t READY_TO_START = 8;
constexpr int32_t GAME_STATE = 17;
constexpr int32_t TIMER_INFO = 20;

// Sent as the time left for a turn wherever one is reported. Nothing here counts it down, so a
// slow test does not lose its turn through this server.
constexpr int32_t TURN_SECONDS = 30;

// Builds the direct answer to a request, with status 0 for accepted and 1 for refused: status(4,
// true) gives {"request":4,"status":0}.
std::string status(int32_t request, bool ok) {
    return R"({"request":)" + std::to_string(request) + R"(,"status":)" + (ok ? "0" : "1") + "}";
}

// Groups the referee's open fields by scoring sequence. A field without a score still adds its
// entry, so the positions in each list keep following the referee's field order. When the referee
// offers no picks the map stays empty.
nubo::zindo::common::AllowedPicks allowedPicksOf(const ZindoGame& game) {
    nubo::zindo::common::AllowedPicks picks(nullptr);
    if (const auto fields = game.getAllowedPicks()) {
        for (const auto& field : *fields) picks.getAllowedPicksMap()[field.sseq].push_back(field.score);
    }
    return picks;
}

}  // namespace

ScriptedGameServer::ScriptedGameServer(const doz::support::TestCertificate& certificate, std::string gameSessionId,
                                       std::shared_ptr<const nubo::zindo::common::GameConfig> config, std::vector<Seat> seats,
                                       std::string playerSession)
    : gameSessionId(std::move(gameSessionId)), playerSession(std::move(playerSession)), seatList(std::move(seats)) {
    // Each pass adds one player, one server and one state, which keeps the index the same in all
    // of the lists. The loop reads `seatList` because `seats` has already been moved from.
    for (const Seat& seat : seatList) {
        auto player = std::make_shared<Player>();
        player->id = seat.playerId;
        player->name = seat.name;
        player->type = enums::PlayerType::OnlinePlayer;
        players.push_back(std::move(player));
        servers.push_back(std::make_unique<doz::support::LoopbackFrameServer>(certificate));
        // With echo left on, a client would get its own requests back among the scripted answers.
        servers.back()->setEcho(false);
        seatsState.emplace_back();
    }
    referee = std::make_unique<ZindoGame>(std::move(config), players);
}

ScriptedGameServer::~ScriptedGameServer() {
    // The servers are stopped while the rest of the object is still whole, before any member is
    // destroyed.
    for (auto& server : servers) server->stop();
}

// The seat whose turn it is, or -1 while the game is not in progress or when the referee's current
// player sits at none of the seats.
int32_t ScriptedGameServer::currentSeat() const {
    const int64_t current = referee->getCurrentPlayerId();
    for (size_t seat = 0; seat < seatList.size(); ++seat) {
        if (seatList[seat].playerId == current && referee->isInProgress()) return static_cast<int32_t>(seat);
    }
    return -1;
}

void ScriptedGameServer::serve() {
    for (size_t seat = 0; seat < servers.size(); ++seat) {
        // `received` is read as the full history of the connection's frames, and `handled` marks
        // how far it has been worked through. With 5 frames received and `handled` at 3, frames 3
        // and 4 are handled now. The list is a snapshot, so frames arriving meanwhile wait for the
        // next call.
        const std::vector<std::string> frames = servers[seat]->received();
        while (seatsState[seat].handled < frames.size()) handle(seat, frames[seatsState[seat].handled++]);
    }
    // Robots come after the waiting frames, so a robot whose turn begins with a pick just handled
    // answers it within the same call.
    playRobotTurns();
}

// Hands the seat to the robot and counts it as ready, which may start the game at once if the
// other seats are ready too. Its moves are made later, by the next `serve`.
void ScriptedGameServer::playSeat(size_t seat) {
    seatsState[seat].robot = true;
    seatsState[seat].ready = true;
    startWhenAllReady();
}

void ScriptedGameServer::playRobotTurns() {
    // The seat is looked up anew after each turn, so robots sitting next to each other play on in
    // one call, and a game of robots alone can run through to its end. The loop stops at a seat
    // the test plays or when the game is over.
    for (int32_t seat = currentSeat(); seat >= 0 && seatsState[static_cast<size_t>(seat)].robot; seat = currentSeat()) {
        const auto robot = static_cast<size_t>(seat);
        // The robot's roll goes the same way as a client's, so it also uses up the next entry of
        // `nextRolls` if there is one.
        handle(robot, R"({"request":4})");
        const auto allowed = referee->getAllowedPicks();
        // Leaving here and below when there is nothing to pick keeps the loop from circling on a
        // seat that cannot move.
        if (!allowed) return;
        const training::ZindoGame::FieldInfo* weakest = nullptr;
        for (const auto& field : *allowed) {
            // Takes the lowest score offered, and the first of equal ones: for 12, 0, 0 it picks
            // the second field. Fields without a score are passed over.
            if (field.sseq == ScoringSequenceOrder::Any && field.score && (weakest == nullptr || *field.score < *weakest->score)) weakest = &field;
        }
        if (weakest == nullptr) return;
        handle(robot, R"({"request":5,"combinationId":)" + std::to_string(doz::utils::enumId(weakest->comb)) + "}");
    }
}

// Cuts the seat's connection and tells the other seats. The seat stays `away` until its next
// accepted announce, and `gameState` reports it as offline for that time.
void ScriptedGameServer::dropSeat(size_t seat) {
    seatsState[seat].away = true;
    servers[seat]->dropConnections();
    notifications::PlayerDisconnectedNotification away;
    away.playerId = seatList[seat].playerId;
    away.secondsLeftForReconnect = 60;
    tellOthers(seat, away.toJson());
}

void ScriptedGameServer::answer(size_t seat, const std::string& json) { servers[seat]->sendFrame(json); }

void ScriptedGameServer::tellAll(const std::string& json) {
    for (size_t seat = 0; seat < servers.size(); ++seat) answer(seat, json);
}

void ScriptedGameServer::tellOthers(size_t seat, const std::string& json) {
    for (size_t other = 0; other < servers.size(); ++other) {
        if (other != seat) answer(other, json);
    }
}

void ScriptedGameServer::handle(size_t seat, const std::string& frame) {
    const auto message = doz::utils::JsonReader().parse(frame);
    // An unreadable frame and one without a request id both become -1. That matches none of the
    // ids below, so `message` is not touched when it is null and the frame ends up in
    // `unexpectedFrames`.
    const int32_t request = message ? message->getInt("request", -1) : -1;
    const int64_t playerId = seatList[seat].playerId;
    if (request == LOW_LEVEL && message->getInt("code", -1) == PING) {
        // The sender's timestamp is returned unchanged, so the answer can be matched to its ping.
        answer(seat, R"({"request":255,"status":0,"code":8,"ts":)" + std::to_string(message->getLong("ts", 0)) + "}");
        return;
    }
    if (request == LOW_LEVEL && message->getInt("code", -1) == CHAT) {
        // Chat goes to every seat of the game, the sender's own included.
        nubo::core::notifications::ChatMessageNotification chat;
        chat.sender = playerId;
        chat.message = message->getString("msg", "");
        chat.gameSessionId = gameSessionId;
        ++chatMessages;
        tellAll(chat.toJson());
        return;
    }
    if (request == ANNOUNCE) {
        const std::string session = message->getString("gameSessionId", "");
        // The player session must match in any case. A bet game also accepts an announce without a
        // game session id, while other games insist on the right one.
        const bool accepted = message->getString("sessionId", "") == playerSession &&
                              (session == gameSessionId || (betGame && session.empty()));
        answer(seat, status(ANNOUNCE, accepted));
        if (!accepted) {
            unexpectedFrames.push_back(frame);
            return;
        }
        ++seatsState[seat].announces;
        // An announce from a seat that was dropped is a reconnect, so the others hear that the
        // player is back. A first announce leaves them undisturbed.
        if (seatsState[seat].away) {
            seatsState[seat].away = false;
            notifications::PlayerConnectedNotification back;
            back.playerId = playerId;
            back.curPlayerId = referee->getCurrentPlayerId();
            back.secondsLeftForTurn = TURN_SECONDS;
            tellOthers(seat, back.toJson());
        }
        return;
    }
    switch (request) {
        case READY_TO_START:
            // The status goes out before the start check, so the last seat to get ready sees its
            // answer ahead of the game's start notification.
            answer(seat, status(READY_TO_START, true));
            seatsState[seat].ready = true;
            startWhenAllReady();
            return;
        case START_GAME:
            // Outside a bet game this request gets no answer and is kept as unexpected.
            if (!betGame) break;
            // Counts refused starts as well, since `acceptBetStart` is looked at afterwards.
            ++betStarts;
            answer(seat, status(START_GAME, acceptBetStart));
            if (!acceptBetStart) return;
            seatsState[seat].ready = true;
            startWhenAllReady();
            return;
        case ROLL_DICE: {
            std::optional<std::vector<int32_t>> fixed;
            // A scripted roll is taken off the queue before the referee decides, so a refused roll
            // uses it up too. With the queue empty the referee is given null in place of dice
            // values.
            if (!nextRolls.empty()) {
                fixed = std::move(nextRolls.front());
                nextRolls.erase(nextRolls.begin());
            }
            const auto result = referee->roll(playerId, fixed ? &*fixed : nullptr);
            answer(seat, status(ROLL_DICE, result.has_value()));
            if (!result) break;
            notifications::DiceRolledNotification rolled;
            rolled.playerId = playerId;
            rolled.curPlayerId = referee->getCurrentPlayerId();
            rolled.rollsLeft = referee->getNumberOfRollsLeft();
            rolled.diceValues = *referee->getDiceValues();
            rolled.rolledDieIndexes.emplace();
            // The dice not held are the ones that were rolled: with five dice and 1 and 3 held,
            // the list is 0, 2, 4.
            for (int32_t i = 0; i < referee->getNumberOfDice(); ++i) {
                if (referee->getHeldDiceIndices()->count(i) == 0) rolled.rolledDieIndexes->push_back(i);
            }
            rolled.allowedPicks = allowedPicksOf(*referee);
            rolled.bonuses.emplace();
            if (result->hasAdditionalZindo) rolled.additionalZindoBonus = result->additionalZindoScore;
            tellAll(rolled.toJson());
            return;
        }
        case HOLD_DICE:
        case UNHOLD_DICE: {
            const int32_t index = message->getInt("dieIndex", -1);
            // Both requests share this path and differ in the referee's method and the
            // notification's class. A missing index is passed on as -1 for the referee to judge.
            const bool accepted = request == HOLD_DICE ? referee->hold(playerId, index) : referee->unhold(playerId, index);
            answer(seat, status(request, accepted));
            if (!accepted) break;
            std::shared_ptr<notifications::DieNotification> die;
            if (request == HOLD_DICE) {
                die = std::make_shared<notifications::DieHeldNotification>();
            } else {
                die = std::make_shared<notifications::DieUnheldNotification>();
            }
            die->playerId = playerId;
            die->dieIndex = index;
            tellAll(die->toJson());
            return;
        }
        case PICK_COMBINATION: {
            const int32_t combinationId = message->getInt("combinationId", -1);
            const auto result = referee->pick(playerId, ScoringSequenceOrder::Any, combinationId);
            answer(seat, status(PICK_COMBINATION, result.has_value()));
            if (!result) break;
            // The referee's result is also written to the seat's own sheet, from which `gameState`
            // later rebuilds the picks, total and bonuses for a client that reloads. The sheet
            // gathers the bonuses of all its picks, whereas the notification below carries those
            // of this pick alone.
            SeatState& sheet = seatsState[seat];
            sheet.picks.emplace_back(combinationId, result->score);
            sheet.lastPick = combinationId;
            sheet.total = result->total;
            sheet.bonuses.insert(sheet.bonuses.end(), result->bonuses.begin(), result->bonuses.end());
            notifications::CombinationPickedNotification picked;
            picked.playerId = playerId;
            // Read after the pick, so this is whoever the referee has in turn by now, not
            // necessarily the player who picked.
            picked.curPlayerId = referee->getCurrentPlayerId();
            picked.combinationId = combinationId;
            picked.sso = ScoringSequenceOrder::Any;
            picked.score = result->score;
            picked.totalScore = result->total;
            picked.rollsLeft = referee->getNumberOfRollsLeft();
            picked.bonuses = result->bonuses;
            // After the last pick no turn follows, so the time is left unset. The finish is
            // announced after the pick, so clients can enter the final score before the results
            // arrive.
            if (!referee->isFinished()) picked.secondsLeftForTurn = TURN_SECONDS;
            tellAll(picked.toJson());
            if (referee->isFinished()) tellFinished();
            return;
        }
        case GAME_STATE:
            ++seatsState[seat].gameStateRequests;
            answer(seat, gameState());
            return;
        case TIMER_INFO: {
            nubo::zindo::messages::TimerInfoResponse timers;
            timers.curPlayerId = referee->getCurrentPlayerId();
            timers.secondsLeftForTurn = TURN_SECONDS;
            answer(seat, timers.toJson());
            return;
        }
        default: break;
    }
    // Reached by unknown or unreadable requests and by those that left the switch with break, such
    // as a roll, hold or pick the referee refused. Accepted requests have returned by now, so a
    // test can check that this list is empty.
    unexpectedFrames.push_back(frame);
}

// Ends the game early with the scores as they stand. It does nothing once the finish has been
// announced, be it by an earlier call or by the last pick.
void ScriptedGameServer::endGame() {
    if (ended) return;
    tellFinished();
}

void ScriptedGameServer::tellFinished() {
    ended = true;
    notifications::GameFinishedNotification finished;
    finished.scores.emplace();
    const auto lines = referee->getPlayerScores();
    // Counts the players sharing first place, by whom the pot is divided below. An entry fee of
    // 100 and two players make a pot of 200: a sole winner gets 200, a tie 100 each. Division
    // drops any remainder, so 75 between two gives 37 each. A line of rank 1 is itself counted, so
    // the divisor is not zero where it is used.
    const auto winners = std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.rank == 1; });
    for (const auto& line : lines) {
        notifications::GameFinishedNotification::PlayerInfo info;
        info.clid = line.clid;
        // The pot goes to the first, shared when they tie.
        if (line.rank == 1) info.award = int64_t{entryFee} * static_cast<int64_t>(lines.size()) / winners;
        info.rank = line.rank;
        info.score = line.score;
        finished.scores->push_back(info);
    }
    tellAll(finished.toJson());
}

// Starts the game when the last seat gets ready; until then each call returns without effect.
void ScriptedGameServer::startWhenAllReady() {
    for (const SeatState& state : seatsState) {
        if (!state.ready) return;
    }
    // A repeated ready, as after a reconnect, must not start or announce the game a second time.
    if (referee->isStarted() || !referee->start()) return;
    notifications::GameStartedNotification started;
    started.gameSessionId = gameSessionId;
    started.gameModId = doz::utils::enumId(referee->getVariation());
    started.curPlayerId = referee->getCurrentPlayerId();
    started.secondsLeftForTurn = TURN_SECONDS;
    started.players.emplace();
    for (const Seat& seat : seatList) {
        notifications::GameStartedNotification::PlayerInfo info;
        info.clid = seat.playerId;
        info.name = seat.name;
        info.gameRank = 1;
        started.players->push_back(info);
    }
    tellAll(started.toJson());
}

// The whole game as a client needs it after reconnecting: the table comes from the referee, and
// what each player has scored comes from the seats' sheets.
std::string ScriptedGameServer::gameState() const {
    nubo::zindo::messages::GameStateResponse response;
    auto state = std::make_shared<nubo::zindo::common::GameState>();
    state->gameSessionId = gameSessionId;
    state->variation = referee->getVariation();
    state->curPlayerId = referee->getCurrentPlayerId();
    state->rollsLeft = referee->getNumberOfRollsLeft();
    state->entryFee = entryFee;
    state->allowedPicks = allowedPicksOf(*referee);
    // The referee may have no dice values or held dice to give, in which case the fields stay
    // unset.
    if (const auto* dice = referee->getDiceValues()) state->diceValues = *dice;
    if (const auto* held = referee->getHeldDiceIndices()) state->heldDieIndices = std::vector<int32_t>(held->begin(), held->end());
    state->players.emplace();
    for (size_t seat = 0; seat < seatList.size(); ++seat) {
        nubo::zindo::common::GameState::PlayerData data;
        data.playerId = seatList[seat].playerId;
        data.name = seatList[seat].name;
        data.rank = 1;
        data.online = !seatsState[seat].away;
        const SeatState& sheet = seatsState[seat];
        data.totalScore = sheet.total;
        if (!sheet.picks.empty()) {
            nubo::zindo::common::GameState::PickedCombination group;
            group.sso = ScoringSequenceOrder::Any;
            group.combinationScores.emplace();
            for (const auto& [combination, score] : sheet.picks) {
                nubo::zindo::common::GameState::CombinationScore line;
                // An id the enum does not know leaves the line at its default type, so the score
                // is still listed.
                line.combinationType = doz::utils::enumFromId<nubo::zindo::enums::CombinationType>(combination).value_or(line.combinationType);
                line.score = score;
                group.combinationScores->push_back(line);
            }
            // Picks are all made under the one sequence Any, so a single group holds them. A seat
            // without picks leaves both this and its last pick unset.
            data.pickedCombinations.emplace(1, group);
            nubo::zindo::common::GameState::Pick last;
            last.sso = ScoringSequenceOrder::Any;
            last.combinationType = doz::utils::enumFromId<nubo::zindo::enums::CombinationType>(sheet.lastPick);
            data.lastPick = last;
        }
        if (!sheet.bonuses.empty()) {
            nubo::zindo::common::GameState::ScoredBonus paid;
            paid.bonusIds = sheet.bonuses;
            data.scoredBonuses.emplace(1, paid);
        }
        state->players->push_back(data);
    }
    response.state = std::move(state);
    return response.toJson();
}

// The join answer a platform would give, pointing the client at a server on this machine. Each
// seat has its own server, so the port decides which seat the client plays.
std::shared_ptr<nubo::core::tournament::MatchJoinResponse> loopbackJoin(int64_t matchId, int64_t registrationId,
                                                                       const std::string& session, int32_t entryFee,
                                                                       int32_t port) {
    auto join = std::make_shared<nubo::core::tournament::MatchJoinResponse>();
    join->matchId = matchId;
    join->registrationId = registrationId;
    join->gameSessionId = session;
    join->entryFee = entryFee;
    join->host = "127.0.0.1";
    // Makes a list of one entry, which the two lines after it fill in; at(0) would throw on an
    // empty list.
    join->ports.emplace(1);
    join->ports->at(0).type = nubo::core::common::ConnType::TcpSsl;
    join->ports->at(0).port = port;
    return join;
}

std::shared_ptr<gamesettings::H2HGameSettings> joinedSettings(std::shared_ptr<const nubo::zindo::common::GameConfig> config,
                                                              std::shared_ptr<const nubo::core::tournament::MatchJoinResponse> join) {
    auto settings = std::make_shared<gamesettings::H2HGameSettings>();
    // The pointers are taken over, not the objects copied, so the settings refer to the same
    // config and join answer the caller passed in.
    settings->config = std::move(config);
    settings->matchJoinResponse = std::move(join);
    return settings;
}

}  // namespace brisora::testsupport
