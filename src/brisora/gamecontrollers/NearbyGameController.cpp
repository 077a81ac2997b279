/*
 * Plays one game between devices linked peer to peer: each device runs its own rules engine, and
 * moves travel as messages that the others replay. A local move goes through the engine, then to
 * the local listeners, then to the links. A received message is checked, forwarded, replayed and
 * shown to the listeners. start() collects the open links and proposes the game, answers a
 * proposal or begins a rematch; lost links turn into players who left. A shared_ptr must own the
 * controller, because message handling and the start timeout refer to it.
 */
#include "brisora/gamecontrollers/NearbyGameController.h"

#include <algorithm>

#include "brisora/Player.h"
#include "brisora/gamecontrollers/LocalGameNotifications.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/training/ZindoGame.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PAdapter.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace brisora::gamecontrollers {

using nubo::core::logger::Log;
using nubo::zindo::enums::ScoringSequenceOrder;

/// Forwards one link's events to the controller.
class NearbyGameController::ConnectionListener : public nubo::core::p2p::P2PConnection::Listener {
public:
    // The link is held weakly, so a listener does not prolong its life; once the link is gone its
    // events are dropped. The controller is a plain reference, so it has to unregister its
    // listeners before it is destroyed.
    ConnectionListener(NearbyGameController& controller, std::weak_ptr<nubo::core::p2p::P2PConnection> connection)
        : controller(controller), connection(std::move(connection)) {}
    void stateChanged() override {
        if (auto link = connection.lock()) controller.handleStateChanged(link);
    }
    void messageReceived(const std::shared_ptr<nubo::core::p2p::P2PMessage>& message) override {
        if (auto link = connection.lock()) controller.handleMessageReceived(link, message);
    }
    NearbyGameController& controller;
    std::weak_ptr<nubo::core::p2p::P2PConnection> connection;
};

// Inside the initialiser list, context means the parameter, not the member; a null one selects the
// context from P2PContext::process().
NearbyGameController::NearbyGameController(std::shared_ptr<gamesettings::NearbyGameSettings> settings, PlayerList players,
                                           std::shared_ptr<nubo::core::p2p::P2PContext> context)
    : GameController(settings), nearbySettings(settings), context(context ? std::move(context) : nubo::core::p2p::P2PContext::process()) {
    // The engine has to be built before players is moved into the base class on the next line, or
    // it would be given a moved-from list.
    game = std::make_unique<training::ZindoGame>(settings->config, players);
    setPlayerList(std::move(players));
}

NearbyGameController::~NearbyGameController() {
    // The links hold raw pointers to listeners owned by this controller, so these are unregistered
    // before the map frees them.
    removeConnectionListeners();
    stopGameStartMonitorTask();
}

nubo::core::p2p::P2PManager* NearbyGameController::manager() const { return context->manager; }

std::string NearbyGameController::getGameSessionId() const { return nearbySettings->gsid.value_or(""); }

bool NearbyGameController::isGameStarted() const { return game->isStarted(); }

bool NearbyGameController::isGameFinished() const { return game->isFinished(); }

bool NearbyGameController::isPlayerConnected(const std::shared_ptr<Player>& player) const {
    return player != nullptr && game->isPlayerActive(player->id);
}

GameController::PlayerList NearbyGameController::getPlayers(bool active, bool inactive) const {
    // Both flags together ask for all seats, neither flag asks for none. Past these two tests
    // exactly one flag is set, so comparing with active alone serves both remaining cases.
    if (active && inactive) return getPlayers();
    PlayerList found;
    if (!active && !inactive) return found;
    for (const auto& player : getPlayers()) {
        if (player != nullptr && game->isPlayerActive(player->id) == active) found.push_back(player);
    }
    return found;
}

int32_t NearbyGameController::getNumberOfRollsLeft() const { return game->getNumberOfRollsLeft(); }

nubo::zindo::common::AllowedPicks NearbyGameController::getAllowedPicks() const {
    return local_game::allowedPicksOf(*game);
}

// Returns the first seat of type LocalHuman. start() refuses a game that does not have exactly
// one, so in a started game the choice is unambiguous.
std::shared_ptr<Player> NearbyGameController::getLocalPlayer() const {
    for (const auto& player : getPlayers()) {
        if (player != nullptr && player->type == enums::PlayerType::LocalHuman) return player;
    }
    Log::e("Local player not found!");
    return nullptr;
}

bool NearbyGameController::isLocalPlayer(int64_t id) const {
    const auto local = getLocalPlayer();
    if (local == nullptr) {
        Log::e("No local player");
        return false;
    }
    return local->id == id;
}

std::shared_ptr<Player> NearbyGameController::findPlayerForUdid(const std::optional<std::string>& udid) const {
    // An empty or absent device id matches nobody; otherwise a link that has not identified itself
    // could be taken for a seat whose udid is empty.
    if (udid && !udid->empty()) {
        for (const auto& player : getPlayers()) {
            if (player != nullptr && player->udid == *udid) return player;
        }
    }
    Log::w("No player found for UDID: " + udid.value_or("null"));
    return nullptr;
}

std::shared_ptr<Player> NearbyGameController::findPlayerForNode(const nubo::core::p2p::P2PNode* node) const {
    return node != nullptr ? findPlayerForUdid(node->udid) : nullptr;
}

std::shared_ptr<Player> NearbyGameController::findPlayerForConnection(const ConnectionPtr& connection) const {
    return findPlayerForUdid(connection->getRemoteDeviceId());
}

// One device may have several links, so the result is a list. Only links in state CONNECTED count
// as open.
std::vector<NearbyGameController::ConnectionPtr> NearbyGameController::getOpenConnectionsForDeviceId(
    const std::string& udid, const std::vector<ConnectionPtr>& list) {
    std::vector<ConnectionPtr> found;
    for (const auto& connection : list) {
        if (connection->getState() == nubo::core::p2p::P2PConnection::State::CONNECTED && connection->getRemoteDeviceId() == udid) found.push_back(connection);
    }
    return found;
}

bool NearbyGameController::canSendGameRequest() const {
    if (!isGameInProgess()) {
        Log::e("Game not in progress.");
        return false;
    }
    return true;
}

void NearbyGameController::setGameStarted() {
    timeStarted = doz::utils::TimeUtils::millis();
    stopGameStartMonitorTask();
}

// Common exit for a failed start: the timeout is cancelled first so that it does not report again,
// the hook lets a derived class react, and stop() then gives up the links.
void NearbyGameController::notifyGameStartError() {
    stopGameStartMonitorTask();
    onGameStartError();
    stop();
}

void NearbyGameController::addConnectionListener(const ConnectionPtr& connection) {
    // One listener per link; a second registration would make every event of that link arrive
    // twice.
    if (connectionListeners.count(connection.get()) != 0) return;
    auto listener = std::make_unique<ConnectionListener>(*this, connection);
    connection->addListener(listener.get());
    // The link was given a raw pointer only. The map owns the listener, so an entry may be erased
    // only after removeListener(), as long as the link still exists.
    connectionListeners[connection.get()] = std::move(listener);
}

void NearbyGameController::removeConnectionListeners() {
    for (auto& [connection, listener] : connectionListeners) {
        if (auto link = listener->connection.lock()) link->removeListener(listener.get());
    }
    connectionListeners.clear();
}

void NearbyGameController::startGameStartMonitorTask() {
    stopGameStartMonitorTask();
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    // The task holds a weak reference, so a pending timeout does not keep the controller alive.
    // weak_from_this() is empty until a shared_ptr owns the object, so start() must not be called
    // from the constructor.
    std::weak_ptr<NearbyGameController> weak = weak_from_this();
    gameStartMonitorTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [weak] {
            auto self = weak.lock();
            // Tested when the task runs, because the game may have started between scheduling and
            // now.
            if (self != nullptr && !self->isGameStarted()) self->notifyGameStartError();
        },
        GAME_START_TIMEOUT_SECONDS);
    tasks->add(gameStartMonitorTask);
}

void NearbyGameController::stopGameStartMonitorTask() {
    if (gameStartMonitorTask == nullptr) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(gameStartMonitorTask);
    // Clearing the pointer turns a repeated call into a no-op. Start, stop, failure and
    // destruction all come through here, often one after another.
    gameStartMonitorTask.reset();
}

void NearbyGameController::broadcastMessage(const MessagePtr& message) {
    // The loop runs over a copy, because connections may change while sending, for example when a
    // link reports a new state through its listener.
    const auto targets = connections;
    int sent = 0;
    // A failed send is counted for the warning below but neither repeated nor treated as a lost
    // player; that is left to the state events of the link.
    for (const auto& connection : targets) sent += connection->sendMessage(message) ? 1 : 0;
    if (sent != static_cast<int>(targets.size())) {
        Log::w("Message sent to " + std::to_string(sent) + " of " + std::to_string(targets.size()) + ": " + message->toString());
    }
}

// Checks the line-up and the links before taking the links over: exactly one local player, at
// least one online player, no other type, and link directions that fit together. Each failed check
// ends in notifyGameStartError().
void NearbyGameController::start() {
    nubo::core::p2p::P2PManager* p2pManager = manager();
    if (p2pManager == nullptr) {
        Log::e("No P2P manager");
        notifyGameStartError();
        return;
    }
    const auto all = p2pManager->getConnections();
    int locals = 0;
    int remotes = 0;
    int others = 0;
    std::vector<ConnectionPtr> collected;
    for (const auto& player : getPlayers()) {
        if (player->type == enums::PlayerType::LocalHuman) {
            ++locals;
        } else if (player->type == enums::PlayerType::OnlinePlayer) {
            ++remotes;
            const auto open = getOpenConnectionsForDeviceId(player->udid, all);
            // A player without a direct link is only logged. Devices forward messages, so that
            // player may still be reached through another one.
            if (open.empty()) {
                Log::w("No connections found for player UDID: " + player->udid);
            } else {
                connectedPlayers.insert(player->id);
                // Takes every open link to the player, not just the first.
                collected.insert(collected.end(), open.begin(), open.end());
            }
        } else {
            ++others;
        }
    }
    if (locals != 1) {
        Log::e("Invalid number of local players: " + std::to_string(locals));
        notifyGameStartError();
        return;
    }
    if (remotes == 0) {
        Log::e("No online players");
        notifyGameStartError();
        return;
    }
    if (others != 0) {
        Log::e("Other players: " + std::to_string(others));
        notifyGameStartError();
        return;
    }
    int incoming = 0;
    int outgoing = 0;
    ConnectionPtr lastIncoming;
    // The direction of the links decides the role: the device that opened them proposes the game,
    // the one that accepted a link answers. With three devices, the proposer has 2 outgoing links
    // and each of the others has 1 incoming. One incoming plus one outgoing, or two incoming,
    // leaves the role unclear and is refused.
    for (const auto& connection : collected) {
        if (connection->isIncoming()) {
            ++incoming;
            lastIncoming = connection;
        } else {
            ++outgoing;
        }
    }
    if (incoming > 1 || (incoming > 0 && outgoing > 0)) {
        Log::e("Inconsistent connections. Incoming" + std::to_string(incoming) + ". Outgoing: " + std::to_string(outgoing));
        notifyGameStartError();
        return;
    }
    if (!nearbySettings->rematch && collected.empty()) {
        // Nobody can be reached: neither the proposal nor the answer could be sent.
        Log::e("No connections to any player");
        notifyGameStartError();
        return;
    }
    removeConnectionListeners();
    connections = collected;
    for (const auto& connection : connections) addConnectionListener(connection);
    // For a rematch the players have already agreed through RematchMessage, so the ready exchange
    // and its timeout are skipped.
    if (nearbySettings->rematch) {
        startGame();
    } else {
        if (outgoing > 0) {
            broadcastReadyToStartRequest();
        } else {
            // With no outgoing link and a list that is not empty, the checks above leave exactly
            // one incoming link, so lastIncoming is set here.
            sendReadyToStartResponse(lastIncoming, true);
        }
        startGameStartMonitorTask();
    }
    Log::d("Starting. Players: " + std::to_string(getPlayers().size()) + ". Connections: " + std::to_string(connections.size()));
}

void NearbyGameController::stop() {
    Log::i("Stop");
    game->stop();
    // Unregistered before the links close, so that closing them does not come back as players
    // disconnecting.
    removeConnectionListeners();
    // The list is moved aside and emptied first, so nothing is broadcast over the links while the
    // manager closes them.
    const auto closing = connections;
    connections.clear();
    if (nubo::core::p2p::P2PManager* p2pManager = manager()) p2pManager->closeConnections(closing);
    stopGameStartMonitorTask();
}

// Describes how a player's device can be reached as seen from here: the own adapters for the local
// player, and for an online player the remote devices at the end of links carrying that udid.
// Another player type or a missing manager gives an empty list.
std::vector<nubo::core::p2p::P2PNodeAdapter> NearbyGameController::getNodeAdaptersForPlayer(const Player& player) const {
    std::vector<nubo::core::p2p::P2PNodeAdapter> records;
    nubo::core::p2p::P2PManager* p2pManager = manager();
    if (p2pManager == nullptr) {
        Log::e("No P2P manager");
        return records;
    }
    if (player.type == enums::PlayerType::LocalHuman) {
        for (const auto& adapter : p2pManager->getAdapters()) records.push_back({adapter->getType(), adapter->getName(), adapter->getAddress()});
    } else if (player.type == enums::PlayerType::OnlinePlayer) {
        for (const auto& adapter : p2pManager->getAdapters()) {
            for (const auto& connection : adapter->getConnections()) {
                if (connection->getRemoteDeviceId() != player.udid) continue;
                if (auto device = adapter->findDeviceForConnection(connection)) {
                    records.push_back({adapter->getType(), device->getFriendlyName(), device->getAddress()});
                }
            }
        }
    }
    return records;
}

void NearbyGameController::broadcastReadyToStartRequest() {
    auto request = std::make_shared<nubo::core::p2p::ReadyToStartRequest>();
    request->gsid = getGameSessionId();
    request->players.emplace();
    // The set has to be complete before the request goes out at the end: each answer removes its
    // sender, and the game starts when the set becomes empty.
    pendingReadyToStart.clear();
    for (const auto& player : getPlayers()) {
        nubo::core::p2p::ReadyToStartRequest::PlayerInfo info;
        info.id = player->id;
        info.node.emplace();
        info.node->udid = player->udid;
        info.node->adapters = getNodeAdaptersForPlayer(*player);
        request->players->push_back(std::move(info));
        if (player->type == enums::PlayerType::OnlinePlayer) pendingReadyToStart.insert(player->udid);
        Log::d("SEND ReadyToStartRequest:Player: " + std::to_string(player->id) + ". UDID: " + player->udid);
    }
    broadcastMessage(request);
}

void NearbyGameController::sendReadyToStartResponse(const ConnectionPtr& connection, bool result) {
    auto response = std::make_shared<nubo::core::p2p::ReadyToStartResponse>();
    response->result = result;
    // The proposer drops an answer whose id is not that of its current game, so the id must be
    // sent along even with a refusal.
    response->gsid = getGameSessionId();
    connection->sendMessage(response);
}

void NearbyGameController::startGame() {
    // The engine starts first, because the notification below reads the variation and the first
    // player from it.
    if (!game->start()) {
        Log::e("Failed to start game");
        notifyGameStartError();
        return;
    }
    auto message = std::make_shared<nubo::core::p2p::GameStartedMessage>();
    auto started = local_game::gameStarted(*game, getGameSessionId(), getPlayers());
    message->notification = started;
    // Start time and current player are set before the listeners are told, so a listener that asks
    // the controller during the call gets the new values.
    setGameStarted();
    setCurrentPlayer(game->getCurrentPlayer());
    notifyNotificationListeners(started);
    broadcastMessage(message);
    openAdditionalConnections();
}

// The unnamed joker flag has no effect in this kind of game. The engine decides whether the roll
// is allowed, and a null player is treated like a refusal.
bool NearbyGameController::roll(const std::shared_ptr<Player>& player, bool) {
    if (!canSendGameRequest()) {
        Log::e("Cannot send request.");
        return false;
    }
    const auto result = player != nullptr ? game->roll(player->id) : std::nullopt;
    if (!result) {
        Log::e("Roll failed.");
        return false;
    }
    // The engine owns the turn order, so the current player is read back from it instead of being
    // worked out here.
    setCurrentPlayer(game->getCurrentPlayer());
    auto rolled = local_game::diceRolled(*game, player->id, *result);
    auto message = std::make_shared<nubo::core::p2p::DiceRolledMessage>();
    message->notification = rolled;
    notifyNotificationListeners(rolled);
    broadcastMessage(message);
    return true;
}

bool NearbyGameController::pick(const std::shared_ptr<Player>& player, int32_t combinationId) {
    if (!canSendGameRequest()) {
        Log::e("Cannot send request.");
        return false;
    }
    // A local pick uses column Any, while a received one uses the column named in its message.
    const auto result = player != nullptr ? game->pick(player->id, ScoringSequenceOrder::Any, combinationId) : std::nullopt;
    if (!result) {
        Log::e("Pick failed");
        return false;
    }
    setCurrentPlayer(game->getCurrentPlayer());
    auto picked = local_game::combinationPicked(*game, player->id, combinationId, *result);
    auto message = std::make_shared<nubo::core::p2p::CombinationPickedMessage>();
    message->notification = picked;
    notifyNotificationListeners(picked);
    broadcastMessage(message);
    // Comes after the notification and the broadcast, so that listeners see the last pick before
    // the end of the game.
    checkGameFinished();
    return true;
}

bool NearbyGameController::hold(const std::shared_ptr<Player>& player, int32_t dieIndex) {
    if (!canSendGameRequest()) {
        Log::e("Cannot send request.");
        return false;
    }
    // When the engine refuses, neither the listeners nor the other devices hear of the attempt;
    // sending it anyway would let the engines drift apart. The current player is not touched,
    // unlike after a roll or a pick.
    if (player == nullptr || !game->hold(player->id, dieIndex)) {
        Log::e("Hold failed");
        return false;
    }
    auto held = std::make_shared<nubo::zindo::notifications::DieHeldNotification>();
    held->playerId = player->id;
    held->dieIndex = dieIndex;
    auto message = std::make_shared<nubo::core::p2p::DieHeldMessage>();
    message->notification = held;
    notifyNotificationListeners(held);
    broadcastMessage(message);
    return true;
}

bool NearbyGameController::unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) {
    if (!canSendGameRequest()) {
        Log::e("Cannot send request.");
        return false;
    }
    // Same path as hold(): engine first, then the local listeners, then the links.
    if (player == nullptr || !game->unhold(player->id, dieIndex)) {
        Log::e("Unhold failed");
        return false;
    }
    auto unheld = std::make_shared<nubo::zindo::notifications::DieUnheldNotification>();
    unheld->playerId = player->id;
    unheld->dieIndex = dieIndex;
    auto message = std::make_shared<nubo::core::p2p::DieUnheldMessage>();
    message->notification = unheld;
    notifyNotificationListeners(unheld);
    broadcastMessage(message);
    return true;
}

// Only tells the other devices. The local engine, the listeners and the links are left as they
// are.
bool NearbyGameController::leaveGame() {
    if (!canSendGameRequest()) {
        Log::e("Cannot send request.");
        return false;
    }
    const auto local = getLocalPlayer();
    if (local == nullptr) {
        Log::e("No local player");
        return false;
    }
    auto left = std::make_shared<nubo::zindo::notifications::PlayerLeftNotification>();
    left->playerId = local->id;
    // An id of -1 stands for no current player.
    left->curPlayerId = getCurrentPlayer() != nullptr ? getCurrentPlayer()->id : -1;
    left->gameSessionId = getGameSessionId();
    auto message = std::make_shared<nubo::core::p2p::PlayerLeftMessage>();
    message->notification = left;
    broadcastMessage(message);
    return true;
}

void NearbyGameController::checkGameFinished() {
    if (!game->isFinished()) return;
    // Not broadcast: the other devices replay the same moves and build the result from their own
    // engines.
    notifyNotificationListeners(local_game::gameFinished(*game));
}

bool NearbyGameController::isSentBySeatOf(const MessagePtr& message, int64_t playerId) const {
    // The origin counts, not the device that passed the message on, because a move may arrive by
    // way of a third device. The local player is refused as well: local moves were applied when
    // they were made, and an echo must not be applied again.
    const auto sender = findPlayerForNode(message->getOrigin());
    if (sender == nullptr || sender->id != playerId || isLocalPlayer(sender->id)) {
        Log::e("Move for player " + std::to_string(playerId) + " not sent by that player's device. Dropping " + message->toString());
        return false;
    }
    return true;
}

void NearbyGameController::handleMessageReceived(const ConnectionPtr& connection, const MessagePtr& message) {
    Log::d("Connection: " + connection->toString() + ". Message: " + message->toString());
    // Types that are not flooded are neither forwarded nor handled by this method.
    if (!nubo::core::p2p::isFloodedMessageType(message->type)) return;
    if (connection->getRemoteDeviceId().empty()) {
        Log::e("No UDID");
        return;
    }
    const nubo::core::p2p::P2PNode* lastSender = message->getLastSender();
    // The last device named in the message must be the one at the other end of this link. The test
    // stands before the broadcast, so a message that fails it is not passed on either.
    if (lastSender == nullptr || lastSender->udid != connection->getRemoteDeviceId()) {
        Log::e("Message not handed over by the linked device. Dropping " + message->toString());
        return;
    }
    // Keeps the controller alive until the method ends, since a listener called on the way may
    // release the last other reference.
    const auto self = shared_from_this();
    // Forwarded before it is handled, because handling may stop the game and empty the list of
    // links. The path is looked at last: a GameStartedMessage has by then filled
    // neededConnectionsToOpen, and its own path can already supply addresses.
    broadcastMessage(message);
    handleMessage(connection, message);
    openAdditionalConnections(message);
}

void NearbyGameController::handleMessage(const ConnectionPtr& connection, const MessagePtr& message) {
    (void)connection;
    // The casts below rely on type matching the class of the message object. Types without a case
    // have already been forwarded and need nothing more here.
    switch (message->type) {
        case nubo::core::p2p::P2PMessageType::ReadyToStartResponse: {
            const auto& response = static_cast<const nubo::core::p2p::ReadyToStartResponse&>(*message);
            // An absent gsid compares unequal to every string, so an answer without an id is
            // dropped too.
            if (response.gsid != getGameSessionId()) {
                Log::e("ReadyToStartResponse. GSID: " + response.gsid.value_or("null") + ". Current GSID: " + getGameSessionId());
                return;
            }
            const auto sender = findPlayerForNode(message->getOrigin());
            if (sender == nullptr) {
                Log::e("Rematch. Unknown player");
                return;
            }
            // A result of 0 covers both a device that has answered already and one that was never
            // asked. With two devices pending, the first answer leaves 1 and the second starts the
            // game; a repeated answer changes nothing.
            if (pendingReadyToStart.erase(sender->udid) == 0) {
                Log::e("ReadyToStartResponse. Not waiting response from: " + sender->udid);
                return;
            }
            // A single refusal gives up the whole start, even if other devices have agreed.
            if (!response.result) {
                Log::e("ReadyToStartResponse. Result: false");
                notifyGameStartError();
                return;
            }
            if (pendingReadyToStart.empty()) {
                startGame();
            } else {
                Log::e("ReadyToStartResponse. Waiting for " + std::to_string(pendingReadyToStart.size()) + " players");
            }
            return;
        }
        case nubo::core::p2p::P2PMessageType::RematchMessage: {
            const auto& rematch = static_cast<const nubo::core::p2p::RematchMessage&>(*message);
            // The sender names the id of the game to come, so a message belonging to another round
            // does not match.
            const std::string next = getNextGameSessionId(getGameSessionId());
            if (rematch.gsid != next) {
                Log::e("Rematch. GSID: " + rematch.gsid.value_or("null") + ". Current GSID: " + getGameSessionId() + ". Next GSID: " + next);
                return;
            }
            const auto sender = findPlayerForNode(message->getOrigin());
            if (sender == nullptr) {
                Log::e("Rematch. Unknown player");
                return;
            }
            // insert() reports whether the player is new, so only a first registration can trigger
            // the check for a complete set.
            if (rematchPlayers.insert(sender->id).second) {
                Log::d("Rematch. CLID: " + std::to_string(sender->id) + ". Name: " + sender->name + ". CurrGSID: " + getGameSessionId() +
                       ". NextGSID: " + next);
                checkToStartRematch();
            } else {
                Log::e("Rematch. Already registered. CLID: " + std::to_string(sender->id));
            }
            return;
        }
        case nubo::core::p2p::P2PMessageType::PlayerDisconnectedMessage: {
            const auto& disconnected = static_cast<const nubo::core::p2p::PlayerDisconnectedMessage&>(*message);
            if (disconnected.notification == nullptr) {
                Log::e("No notification!");
                return;
            }
            if (disconnected.gsid != getGameSessionId()) {
                Log::e("PlayerDisconnectedMessage. GSID: " + disconnected.gsid.value_or("null") + ". Current GSID: " + getGameSessionId());
                return;
            }
            // A link held here outweighs a report from elsewhere: another device may have lost its
            // link to a player who is still connected to this one, and that player stays in the
            // game.
            if (connectedPlayers.count(disconnected.notification->playerId) != 0) return;
            handlePlayerDisconnected(disconnected.notification->playerId);
            return;
        }
        case nubo::core::p2p::P2PMessageType::GameStartedMessage: {
            const auto& started = static_cast<const nubo::core::p2p::GameStartedMessage&>(*message);
            if (started.notification == nullptr) {
                Log::e("No notification!");
                return;
            }
            const auto sender = findPlayerForNode(message->getOrigin());
            // The message must come from another seat of this game; local_game::gameStarted() was
            // already announced locally if this device started it.
            if (sender == nullptr || isLocalPlayer(sender->id)) {
                Log::e("GameStarted not sent by a player of the game");
                return;
            }
            const auto& n = *started.notification;
            Log::i("Received notification: GameStarted");
            const auto& players = getPlayers();
            const size_t theirs = n.players ? n.players->size() : 0;
            // Each device builds its engine from its own seat list, so number, order and ids have
            // to agree before this engine starts. Seats 4, 7, 9 against 4, 9, 7 fail at index 1.
            if (players.size() != theirs) {
                Log::e("Players: " + std::to_string(players.size()) + ". GSN Players: " + std::to_string(theirs));
                return;
            }
            for (size_t i = 0; i < players.size(); ++i) {
                if (players[i]->id != (*n.players)[i].clid) {
                    Log::e("Index: " + std::to_string(i) + ". ID1: " + std::to_string(players[i]->id) + ". ID2: " +
                           std::to_string((*n.players)[i].clid));
                    return;
                }
            }
            if (game->isStarted()) {
                Log::e("Game already started");
                return;
            }
            game->start();
            const auto current = game->getCurrentPlayer();
            if (current == nullptr) {
                Log::e("Not current player");
                return;
            }
            // Both engines must name the same first player; otherwise the listeners are not told
            // of a start.
            if (current->id != n.curPlayerId) {
                Log::e("CurID1: " + std::to_string(current->id) + ". CurID2: " + std::to_string(n.curPlayerId));
                return;
            }
            setGameStarted();
            setCurrentPlayer(current);
            notifyNotificationListeners(started.notification);
            openAdditionalConnections();
            return;
        }
        case nubo::core::p2p::P2PMessageType::DiceRolledMessage: {
            const auto& rolledMessage = static_cast<const nubo::core::p2p::DiceRolledMessage&>(*message);
            if (rolledMessage.notification == nullptr) {
                Log::e("No notification!");
                return;
            }
            const auto& n = *rolledMessage.notification;
            Log::i("Received notification: DiceRolled");
            if (!isSentBySeatOf(message, n.playerId)) return;
            // The sender's dice are handed to the engine so that the replay uses the same values
            // as the original roll. Absent values become an empty list.
            const std::vector<int32_t> values = n.diceValues.value_or(std::vector<int32_t>{});
            if (!game->roll(n.playerId, &values)) {
                Log::e("Roll failed.");
                return;
            }
            // After the replay, the turn must be where the sender's engine had it. A mismatch is
            // logged and the listeners are not notified.
            if (game->getCurrentPlayerId() != n.curPlayerId) {
                Log::e("CurrentPlayerId: " + std::to_string(game->getCurrentPlayerId()) + ". Got: " + std::to_string(n.curPlayerId));
                return;
            }
            setCurrentPlayer(getPlayer(n.curPlayerId));
            notifyNotificationListeners(rolledMessage.notification);
            return;
        }
        case nubo::core::p2p::P2PMessageType::CombinationPickedMessage: {
            const auto& pickedMessage = static_cast<const nubo::core::p2p::CombinationPickedMessage&>(*message);
            if (pickedMessage.notification == nullptr) {
                Log::e("No notification!");
                return;
            }
            const auto& n = *pickedMessage.notification;
            Log::i("Received notification: CombinationPicked");
            if (!isSentBySeatOf(message, n.playerId)) return;
            if (!game->pick(n.playerId, n.sso, n.combinationId)) {
                Log::e("Pick failed");
                return;
            }
            if (game->getCurrentPlayerId() != n.curPlayerId) {
                Log::e("CurrentPlayerId: " + std::to_string(game->getCurrentPlayerId()) + ". Got: " + std::to_string(n.curPlayerId));
                return;
            }
            const auto current = getPlayer(n.curPlayerId);
            // getPlayer() returns null for an id without a seat, so the log needs this test;
            // setCurrentPlayer() accepts null.
            if (current != nullptr) {
                Log::i("CurrentPlayer. ID: " + std::to_string(current->id) + ". UDID: " + current->udid + ". Name: " + current->name +
                       ". Type: " + std::string(doz::utils::enumName(current->type)));
            }
            setCurrentPlayer(current);
            notifyNotificationListeners(pickedMessage.notification);
            checkGameFinished();
            return;
        }
        case nubo::core::p2p::P2PMessageType::DieHeldMessage:
        case nubo::core::p2p::P2PMessageType::DieUnheldMessage: {
            const bool held = message->type == nubo::core::p2p::P2PMessageType::DieHeldMessage;
            // Both notifications are handled through their common DieNotification type, so the
            // checks below serve holding and releasing alike.
            std::shared_ptr<nubo::zindo::notifications::DieNotification> n;
            if (held) {
                n = static_cast<const nubo::core::p2p::DieHeldMessage&>(*message).notification;
            } else {
                n = static_cast<const nubo::core::p2p::DieUnheldMessage&>(*message).notification;
            }
            if (n == nullptr) {
                Log::e("No notification!");
                return;
            }
            Log::i(held ? "Received notification: DieHeld" : "Received notification: DieUnheld");
            if (!isSentBySeatOf(message, n->playerId)) return;
            if (held ? game->hold(n->playerId, n->dieIndex) : game->unhold(n->playerId, n->dieIndex)) {
                notifyNotificationListeners(n);
            } else {
                Log::e(held ? "Hold failed" : "Unhold failed");
            }
            return;
        }
        case nubo::core::p2p::P2PMessageType::PlayerLeftMessage: {
            const auto& leftMessage = static_cast<const nubo::core::p2p::PlayerLeftMessage&>(*message);
            if (leftMessage.notification == nullptr) {
                Log::e("No notification!");
                return;
            }
            const auto& n = *leftMessage.notification;
            Log::i("Received notification: PlayerLeft");
            if (isLocalPlayer(n.playerId)) {
                Log::e("PlayerLeftNotification. Local Player");
                return;
            }
            if (!isSentBySeatOf(message, n.playerId)) return;
            // The departure is announced only if the engine reports that it took the player out.
            // It may end the game, hence the check afterwards.
            if (game->setPlayerLeft(n.playerId)) {
                setCurrentPlayer(game->getCurrentPlayer());
                notifyNotificationListeners(leftMessage.notification);
                checkGameFinished();
            }
            return;
        }
        default:
            return;
    }
}

void NearbyGameController::openAdditionalConnections() {
    if (additionalConnectionsRequested) return;
    // Set before the checks, so the list of needed links is drawn up once per controller, even if
    // an attempt ends early.
    additionalConnectionsRequested = true;
    nubo::core::p2p::P2PManager* p2pManager = manager();
    if (p2pManager == nullptr) {
        Log::e("No P2P manager");
        return;
    }
    const auto local = getLocalPlayer();
    if (local == nullptr) {
        Log::e("OpenAdditionalConnections. No local player");
        return;
    }
    const auto all = p2pManager->getConnections();
    for (const auto& player : getPlayers()) {
        // Of two devices, the one with the lower player id opens the link, so that they do not
        // both dial each other. With ids 5, 8 and 12, device 5 looks for 8 and 12, device 8 for
        // 12, and device 12 for nobody.
        if (!game->isPlayerActive(player->id) || player->id <= local->id) continue;
        // Only the need is noted here. The address to dial comes later, from the path of a
        // received message.
        if (getOpenConnectionsForDeviceId(player->udid, all).empty()) neededConnectionsToOpen.insert(player->udid);
    }
    Log::e("NeededConnectionsToOpen: " + std::to_string(neededConnectionsToOpen.size()));
}

void NearbyGameController::openAdditionalConnections(const MessagePtr& message) {
    // Without a needed link or a path there is nothing to look up. This runs for each accepted
    // message, so the usual case leaves early.
    if (neededConnectionsToOpen.empty() || !message->path) return;
    const auto path = *message->path;
    for (const auto& node : path) {
        if (node.udid && neededConnectionsToOpen.count(*node.udid) != 0) openAdditionalConnection(node);
    }
}

void NearbyGameController::openAdditionalConnection(const nubo::core::p2p::P2PNode& node) {
    const std::string udid = node.udid.value_or("");
    // Erased before dialling, so a device that appears in the paths of many messages is tried
    // once.
    if (neededConnectionsToOpen.erase(udid) == 0) {
        Log::e("UDID not in needed conn to open: " + udid);
        return;
    }
    Log::e("Trying to open additional connection to " + udid);
    nubo::core::p2p::P2PManager* p2pManager = manager();
    if (p2pManager == nullptr || !node.adapters) return;
    // Every adapter record that leads to a known device is dialled, not just the first. Records
    // lacking a type or an address are skipped.
    for (const auto& adapter : *node.adapters) {
        if (!adapter.type || !adapter.address) continue;
        if (auto device = p2pManager->findDevice(*adapter.type, *adapter.address)) {
            Log::e("Opening additional connection to " + udid + ". Address: " + device->getAddress());
            Log::e("NeededConnectionsToOpen: " + std::to_string(neededConnectionsToOpen.size()));
            device->connect();
        } else {
            Log::w("Device not found. Type: " + std::string(doz::utils::enumName(*adapter.type)) + ". Address: " + *adapter.address);
        }
    }
}

// Returns true if the link belongs to a seat of this game, also when it is already listed, and
// false if no player has its device id.
bool NearbyGameController::handleConnected(const ConnectionPtr& connection) {
    const auto player = findPlayerForConnection(connection);
    if (player == nullptr) return false;
    // Without this test a repeated CONNECTED event would list the link twice, and each broadcast
    // would go over it twice.
    if (std::find(connections.begin(), connections.end(), connection) != connections.end()) return true;
    connections.push_back(connection);
    connectedPlayers.insert(player->id);
    addConnectionListener(connection);
    auto connected = std::make_shared<nubo::zindo::notifications::PlayerConnectedNotification>();
    connected->playerId = player->id;
    connected->curPlayerId = game->getCurrentPlayerId();
    notifyNotificationListeners(connected);
    Log::e("Opened additional connection to " + player->name);
    return true;
}

void NearbyGameController::handleStateChanged(const ConnectionPtr& connection) {
    Log::i("Connection: " + connection->toString() + ". State: " + std::string(doz::utils::enumName(connection->getState())));
    const auto player = findPlayerForConnection(connection);
    if (player == nullptr) {
        Log::w("No player found!");
        return;
    }
    if (connection->getState() == nubo::core::p2p::P2PConnection::State::CONNECTED) {
        Log::d("Player connected! ID: " + std::to_string(player->id) + ". UDID: " + player->udid);
        handleConnected(connection);
        return;
    }
    // Any state other than CONNECTED takes the link off the list. The reference passed by the
    // listener points to its own locked copy, so it stays valid when the list entry goes.
    std::erase(connections, connection);
    // A player with a second open link stays connected. erase() returns nonzero only once, so
    // further events from the same link do not report the loss again.
    if (getOpenConnectionsForDeviceId(player->udid, connections).empty() && connectedPlayers.erase(player->id) != 0) {
        handlePlayerDisconnected(player->id);
    }
}

void NearbyGameController::notifyPlayerDisconnected(int64_t id) {
    auto notification = std::make_shared<nubo::zindo::notifications::PlayerDisconnectedNotification>();
    notification->playerId = id;
    auto message = std::make_shared<nubo::core::p2p::PlayerDisconnectedMessage>();
    // Receivers compare this id with their own game and drop the message if it differs.
    message->gsid = getGameSessionId();
    message->notification = notification;
    notifyNotificationListeners(notification);
    broadcastMessage(message);
}

void NearbyGameController::handlePlayerDisconnected(int64_t id) {
    if (isLocalPlayer(id)) {
        Log::e("HandlePlayerDisconnected. Local Player");
        return;
    }
    // In a running game the engine takes the player out, which can move the turn on or end the
    // game. The current player is therefore updated before the listeners are told, and the end is
    // checked last.
    if (game->isInProgress()) {
        if (game->setPlayerLeft(id)) {
            setCurrentPlayer(game->getCurrentPlayer());
            notifyPlayerDisconnected(id);
            checkGameFinished();
        }
        // With no link left, players who were reached through others are lost too. If this device
        // is linked only to player 2 and player 3 is reached through 2, losing 2 empties
        // connectedPlayers and 3 is taken out as well.
        if (connectedPlayers.empty() && game->isInProgress()) {
            for (const auto& player : getPlayers()) {
                if (player->type == enums::PlayerType::OnlinePlayer && game->isPlayerActive(player->id)) {
                    handlePlayerDisconnected(player->id);
                    // One nested call is enough, since it repeats the same check for the next
                    // remaining player.
                    break;
                }
            }
        }
    } else if (game->isPlayerActive(id)) {
        // Outside a running game the engine is left unchanged and the loss is only announced.
        notifyPlayerDisconnected(id);
    }
}

GameController::PlayerList NearbyGameController::getActiveConnectedPlayers() const {
    PlayerList found;
    for (const auto& player : getPlayers()) {
        // Both tests are needed: a link may outlast the player's part in the game, and an active
        // player may be reached only through another device. The latter is not waited for in a
        // rematch.
        if (connectedPlayers.count(player->id) != 0 && game->isPlayerActive(player->id)) found.push_back(player);
    }
    return found;
}

void NearbyGameController::requestPlayAgain() {
    const auto local = getLocalPlayer();
    if (local == nullptr) {
        Log::e("No local player");
        return;
    }
    // The local player registers once; a repeated request sends no second message.
    if (!rematchPlayers.insert(local->id).second) {
        Log::e("Local player already registered for rematch. CLID: " + std::to_string(local->id));
        return;
    }
    auto message = std::make_shared<nubo::core::p2p::RematchMessage>();
    message->gsid = getNextGameSessionId(getGameSessionId());
    broadcastMessage(message);
    // The others may have asked before, in which case this registration completes the set.
    checkToStartRematch();
}

void NearbyGameController::checkToStartRematch() {
    if (rematchRequested) {
        Log::w("Rematch already requested");
        return;
    }
    const auto local = getLocalPlayer();
    if (local == nullptr) {
        Log::e("Cannot start Rematch. No local player");
        return;
    }
    if (rematchPlayers.count(local->id) == 0) {
        Log::d("Cannot start Rematch. Local player not registered");
        return;
    }
    const auto active = getActiveConnectedPlayers();
    if (active.empty()) {
        Log::d("Cannot start Rematch. No active connected players");
        return;
    }
    // The extra 1 is the local player, whose registration was checked above. With 2 active
    // connected players the total is 3; if one of them has registered, 2 of 3 is not enough and
    // the next RematchMessage checks again.
    const size_t total = active.size() + 1;
    size_t registered = 1;
    for (const auto& player : active) registered += rematchPlayers.count(player->id);
    if (registered < total) {
        Log::d("Cannot start Rematch. Registered: " + std::to_string(registered) + ". Total: " + std::to_string(total));
        return;
    }
    // Set before the start, so a later registration does not begin a second rematch.
    rematchRequested = true;
    startRematch();
}

void NearbyGameController::startRematch() {
    nubo::core::p2p::P2PManager* p2pManager = manager();
    if (p2pManager == nullptr) {
        Log::e("No P2P manager");
        return;
    }
    // The settings object is shared with the next controller, so getGameSessionId() returns the
    // new id on this controller too from here on.
    nearbySettings->gsid = getNextGameSessionId(getGameSessionId());
    nearbySettings->rematch = true;
    const auto local = getLocalPlayer();
    PlayerList players;
    for (const auto& player : getPlayers()) {
        // The local player is matched by identity; the others must have asked for the rematch and
        // still be active.
        if (game->isPlayerActive(player->id) && (player == local || rematchPlayers.count(player->id) != 0)) players.push_back(player);
    }
    if (players.size() <= 1) {
        Log::e("Not enough players: " + std::to_string(players.size()));
        return;
    }
    std::vector<ConnectionPtr> kept;
    for (const auto& connection : connections) {
        const auto player = findPlayerForConnection(connection);
        if (player != nullptr && std::find(players.begin(), players.end(), player) != players.end()) kept.push_back(connection);
    }
    // Fewer links than opponents is only worth a warning, since messages are forwarded between
    // devices. With 3 players and 1 kept link, 1 is below 2 and the rematch still goes ahead.
    if (kept.size() < players.size() - 1) {
        Log::w("Not enough connections: " + std::to_string(kept.size()) + ". Players: " + std::to_string(players.size()));
    }
    for (const auto& connection : p2pManager->getConnections()) {
        if (std::find(kept.begin(), kept.end(), connection) != kept.end()) {
            // A kept link leaves this controller's list and loses its listener, so a later stop()
            // here does not close a link the next game is using. The loop covers the manager's
            // whole list, so other links are closed whether or not this game used them.
            std::erase(connections, connection);
            if (const auto found = connectionListeners.find(connection.get()); found != connectionListeners.end()) {
                connection->removeListener(found->second.get());
                connectionListeners.erase(found);
            }
        } else {
            p2pManager->closeConnections({connection});
        }
    }
    // Another player moves to the front: seats A, B, C become B, C, A. The size check above
    // guarantees a second element.
    std::rotate(players.begin(), players.begin() + 1, players.end());
    // This controller holds a reference to its successor, so the next game does not end with this
    // method.
    rematchController = startNearbyGame(nearbySettings, players);
}

std::shared_ptr<NearbyGameController> NearbyGameController::startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                                                            PlayerList players) {
    auto next = std::make_shared<NearbyGameController>(std::move(settings), std::move(players), context);
    // Started only once a shared_ptr owns the object, because the timeout takes a weak reference
    // and message handling a shared one. A failed start is not visible in the return value; it is
    // reported through the onGameStartError() hook.
    next->start();
    return next;
}

// Derives the next id from the current one alone, so devices that share an id arrive at the same
// result without agreeing on it first. Input that cannot be processed gives an empty string.
std::string NearbyGameController::getNextGameSessionId(const std::string& gsid) {
    if (gsid.size() != 32) {
        Log::e("Invalid gsid length");
        return "";
    }
    std::string lower = gsid;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Compared in lower case, so upper-case ids wrap around as well. Handling this case here also
    // means that the pair chosen below is never ff.
    if (lower == std::string(32, 'f')) return std::string(32, '0');
    size_t i = 30;
    while (i > 0 && lower.compare(i, 2, "ff") == 0) --i;
    // Taken from the original text while the search ignored case, which is why hexValue() accepts
    // both cases. Only these two characters are checked for being hex digits.
    const std::string window = gsid.substr(i, 2);
    const auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const int high = hexValue(window[0]);
    const int low = hexValue(window[1]);
    if (high < 0 || low < 0) {
        Log::e("GSID: " + gsid + ". Index: " + std::to_string(i) + ". Hex: " + window + ". NumberFormatException: For input string: \"" +
               window + "\"");
        return "";
    }
    static constexpr char digits[] = "0123456789abcdef";
    // For an id ending in 1f, the sum is 1 * 16 + 15 + 1 = 32, written back as 20. As the pair is
    // not ff, the sum is at most 255 and fits into two digits.
    const int sum = high * 16 + low + 1;
    std::string next = gsid;
    // The two new digits are written in lower case, while the other 30 characters keep theirs: a
    // final A9 becomes aa.
    next[i] = digits[(sum >> 4) & 15];
    next[i + 1] = digits[sum & 15];
    return next;
}

}  // namespace brisora::gamecontrollers
