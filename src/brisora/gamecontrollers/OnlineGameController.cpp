/*
 * Runs one networked dice game from joining to the final result. Depending on mode and settings it
 * opens the game socket at once, takes an existing join answer or first registers for a match over
 * the platform channel. A connected socket then sends an announce, and its acceptance sends the
 * start, ready or state request. Server messages pass from Connection through forward into the
 * received overloads, which update turn, players and timers before listeners hear of them. Moves
 * go the other way and may reach listeners ahead of the server's answer. A failed start and a
 * finished game both end in stop.
 */
#include "brisora/gamecontrollers/OnlineGameController.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/Player.h"
#include "brisora/User.h"
#include "brisora/enums/ConnectionQuality.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/net/ZindoConnection.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/general/GameResultResponse.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/notifications/H2HChallengeDeclinedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/ChatRequest.h"
#include "nubo/core/tournament/AsyncJoinGameResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/core/tournament/MatchRegisterRequest.h"
#include "nubo/core/tournament/MatchRegisterResponse.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/messages/GameStateRequest.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/HoldDiceRequest.h"
#include "nubo/zindo/messages/HoldDiceResponse.h"
#include "nubo/zindo/messages/LeaveAsyncGameRequest.h"
#include "nubo/zindo/messages/LeaveGameRequest.h"
#include "nubo/zindo/messages/LeaveGameResponse.h"
#include "nubo/zindo/messages/PickCombinationRequest.h"
#include "nubo/zindo/messages/PickCombinationResponse.h"
#include "nubo/zindo/messages/ReadyToAsyncGameRequest.h"
#include "nubo/zindo/messages/ReadyToAsyncGameResponse.h"
#include "nubo/zindo/messages/ReadyToStartRequest.h"
#include "nubo/zindo/messages/ReadyToStartResponse.h"
#include "nubo/zindo/messages/RollDiceRequest.h"
#include "nubo/zindo/messages/RollDiceResponse.h"
#include "nubo/zindo/messages/StartGameRequest.h"
#include "nubo/zindo/messages/StartGameResponse.h"
#include "nubo/zindo/messages/TimerInfoRequest.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/messages/UnholdDiceRequest.h"
#include "nubo/zindo/messages/UnholdDiceResponse.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/MatchCanceledNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace brisora::gamecontrollers {

namespace core = nubo::core;
namespace messages = nubo::zindo::messages;
namespace notifications = nubo::zindo::notifications;
using core::common::PeriodicTask;
using core::logger::Log;
using core::net::HostAndPort;
using doz::utils::enumName;
using enums::ConnectionQuality;
using global::Zindo;
using gamesettings::Settings;
using nubo::zindo::common::AllowedPicks;
using nubo::zindo::enums::ScoringSequenceOrder;
using nubo::zindo::enums::ZindoGameMode;
using nubo::zindo::enums::ZindoNetResponseStatus;

// A join answer of either kind, live or play-and-wait, as the controller reads it.
struct OnlineGameController::JoinAnswer {
    // Records which kind of answer was read, since the fields alone do not tell; onJoinAnswer uses
    // it to set isAsync_ and to choose its log texts.
    bool async = false;
    core::enums::Status status = core::enums::Status::OK;
    int64_t matchId = 0;
    int64_t registrationId = 0;
    std::optional<std::string> gameSessionId;
    int32_t entryFee = 0;
    std::optional<std::string> host;
    std::vector<core::common::ServiceAddress> ports;

    // One template serves both response types because they share their field names. An absent port
    // list becomes an empty one, which onJoinAnswer later treats as having no endpoint.
    template <typename Answer>
    static JoinAnswer of(const Answer& answer, bool async) {
        return JoinAnswer{async,         answer.status,   answer.matchId, answer.registrationId, answer.gameSessionId,
                          answer.entryFee, answer.host, answer.ports.value_or(std::vector<core::common::ServiceAddress>{})};
    }
};

// The controller's own game-server connection: every handler the controller needs forwards to
// it while it lives and has not let the connection go; the rest keep the empty handlers.
class OnlineGameController::Connection : public net::ZindoConnection {
public:
    using ZindoConnection::onNotification;
    using ZindoConnection::onResponse;

    // The owner is taken weakly: the controller holds this connection through a shared_ptr, so a
    // strong pointer back would keep both alive for good.
    Connection(const HostAndPort& endpoint, core::common::ConnType type, std::weak_ptr<OnlineGameController> owner)
        : ZindoConnection(endpoint, type), owner(std::move(owner)) {}

    /// Nothing reaches the controller any more.
    void detach() { owner.reset(); }

    // Responses are handed on by reference, as the received overloads read them during the call
    // and keep no pointer. A further response type needs both an override here and a received
    // overload, or it ends in the empty base handler.
    void onResponse(std::shared_ptr<core::plugin::AnnounceResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::StartGameResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::LeaveGameResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::RollDiceResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::PickCombinationResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::HoldDiceResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::UnholdDiceResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::ReadyToStartResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::GameStateResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::TimerInfoResponse> r) override { forward(*r); }
    void onResponse(std::shared_ptr<messages::ReadyToAsyncGameResponse> r) override { forward(*r); }
    // Game notifications travel as shared_ptr because received passes the same object on to the
    // notification listeners. The chat notification is the exception: its listeners get the sender
    // and the text, so a reference is enough.
    void onNotification(std::shared_ptr<notifications::PlayerLeftNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::GameStartedNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::DiceRolledNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::CombinationPickedNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::GameFinishedNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::DieHeldNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::DieUnheldNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::MatchCanceledNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::PlayerDisconnectedNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<notifications::PlayerConnectedNotification> n) override { forward(n); }
    void onNotification(std::shared_ptr<core::notifications::ChatMessageNotification> n) override { forward(*n); }
    // A quality report says nothing about the game, so it goes straight to the controller and does
    // not flush the waiting speculative notifications first.
    void onConnectionQualityUpdate(ConnectionQuality quality) override {
        if (const auto controller = owner.lock()) controller->qualityChanged(quality);
    }

private:
    // The controller is held for the whole handler: an owner may let it go from a listener.
    // Moves made before the server's message reach the table before it, also when the server
    // answered within the frame that delivers them.
    template <typename Message>
    void forward(const Message& message) {
        const auto controller = owner.lock();
        if (!controller) return;
        controller->deliverSpeculativeNotifications();
        controller->received(message);
    }

    std::weak_ptr<OnlineGameController> owner;
};

// Hears the socket of one connection; reports of a connection the controller let go are dropped.
class OnlineGameController::SocketStateListener : public net::ZindoConnection::StateChangedListener {
public:
    SocketStateListener(std::weak_ptr<OnlineGameController> owner, const Connection* origin) : owner(std::move(owner)), origin(origin) {}
    void stateChanged(net::ZindoConnection::State state) override {
        if (const auto controller = owner.lock()) controller->onSocketStateChanged(origin, state == net::ZindoConnection::State::CONNECTED);
    }

private:
    std::weak_ptr<OnlineGameController> owner;
    // Serves as an identity to compare with the controller's current connection and is not
    // dereferenced, so it may outlive the object it points to.
    const Connection* origin;
};

namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

std::string orNull(const std::optional<std::string>& text) { return text.value_or("null"); }

// Compares without regard to case. If either id is absent the answer is false, so two games
// without a session do not count as the same one.
bool sameSession(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && core::common::equalsIgnoreCase(*a, *b);
}

// Refuses null and a listener that is already in the list, compared by pointer, so one object is
// not called twice for one event. The result tells whether the list changed.
template <typename L>
bool addListener(std::vector<std::shared_ptr<L>>& list, std::shared_ptr<L> listener) {
    if (!listener || std::find(list.begin(), list.end(), listener) != list.end()) return false;
    list.push_back(std::move(listener));
    return true;
}

// A null listener is mapped to the end of the list, which makes it the same case as a listener
// that was not found: nothing is erased and false is returned.
template <typename L>
bool removeListener(std::vector<std::shared_ptr<L>>& list, const std::shared_ptr<L>& listener) {
    const auto found = listener ? std::find(list.begin(), list.end(), listener) : list.end();
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// May yield null; planTask and cancelTask both check for that before they use it.
core::common::PeriodicTaskManager* tasks() { return Zindo::getPeriodicTaskManager(); }

}  // namespace

// The settings must not be null, as they are read here for the session, the fee and the reconnect
// flag. They are passed to the base by copy, not moved, because the later initializers still read
// them. Without a bet the entry fee is 0.
OnlineGameController::OnlineGameController(std::shared_ptr<gamesettings::BetGameSettings> settings)
    : GameController(settings),
      connectionQuality(ConnectionQuality::VeryPoor),
      gameSessionId(settings->gameSessionId),
      entryFee(settings->bet ? settings->bet->value : 0),
      reconnecting(settings->reconnecting) {}

OnlineGameController::OnlineGameController(std::shared_ptr<gamesettings::H2HGameSettings> settings)
    : GameController(settings),
      connectionQuality(ConnectionQuality::VeryPoor),
      gameSessionId(settings->gameSessionId),
      reconnecting(settings->reconnecting),
      matchId(settings->matchId) {}

// Releases the connection and the planned tasks and nothing else; unregistering and removing the
// platform listeners are the work of stop. Listeners still in the dispatcher hold weak pointers
// and do nothing once the controller is gone.
OnlineGameController::~OnlineGameController() {
    closeConnection();
    cancelPlannedTasks();
}

// Null means either another game mode or settings of another type. Callers use that to ask for the
// mode and the settings in one step.
std::shared_ptr<gamesettings::BetGameSettings> OnlineGameController::getBetSettings() const {
    if (getGameMode() != ZindoGameMode::Bet) return nullptr;
    return std::dynamic_pointer_cast<gamesettings::BetGameSettings>(getGameSettings());
}

std::shared_ptr<gamesettings::H2HGameSettings> OnlineGameController::getH2HSettings() const {
    if (getGameMode() != ZindoGameMode::H2H) return nullptr;
    return std::dynamic_pointer_cast<gamesettings::H2HGameSettings>(getGameSettings());
}

// Between a pick and the next roll nothing is stored, and the caller then gets a default
// AllowedPicks instead of an optional.
AllowedPicks OnlineGameController::getAllowedPicks() const { return allowedPicks.value_or(AllowedPicks()); }

// ---- Start and stop ----

void OnlineGameController::start() {
    // A held connection marks a running game, so a second start is refused. After stop the pointer
    // is null again and this check passes.
    if (connection) {
        Log::e("Start. Already called.");
        return;
    }
    // Cleared before anything is planned, because tasks from planTask and queued speculative
    // notifications do nothing while the flag is set.
    stopped = false;
    if (getGameMode() == ZindoGameMode::Bet) {
        Log::i("Start. Bet mode.");
        openZindoConnection(getZindoEndpoint(), Settings::connectionType);
        startGameStartMonitorTask();
        return;
    }
    const std::shared_ptr<gamesettings::H2HGameSettings> h = getH2HSettings();
    if (!h) return;
    // With the result already at hand there is nothing left to play: no socket is opened, and the
    // controller goes directly to its finished state.
    if (h->gameResultResponse && h->asyncJoinGameResponse) {
        Log::i("Start. Finished H2H Async.");
        // The session comes from the result itself, so the session check in
        // handleGameResultResponse compares equal values. The flag isAsync_ must also be set
        // before that call, or fixGameResultResponseRanks would return without looking at the
        // ranks.
        gameSessionId = h->gameResultResponse->gsid;
        matchId = h->matchId;
        entryFee = h->asyncJoinGameResponse->entryFee;
        isAsync_ = true;
        ready = true;
        setGameStarted();
        handleGameResultResponse(*h->gameResultResponse);
        Zindo::gameStarted(weak_from_this().lock());
        auto finishedNotification = std::make_shared<notifications::GameFinishedNotification>();
        finishedNotification->scores.emplace();
        // By now handleGameResultResponse has corrected the ranks inside this same response, so
        // the entries copied here carry the corrected values.
        for (const auto& player : h->gameResultResponse->data.value_or(std::vector<core::general::GameResultResponse::GamePlayer>{})) {
            notifications::GameFinishedNotification::PlayerInfo info;
            info.clid = player.clid;
            info.rank = player.rank;
            info.award = player.award;
            info.score = static_cast<int32_t>(player.score);
            finishedNotification->scores->push_back(info);
        }
        notifyNotificationListeners(finishedNotification);
        stopGameStartMonitorTask();
        return;
    }
    if (h->matchJoinResponse) {
        Log::i("Start. H2H. Joining...");
        const auto& join = *h->matchJoinResponse;
        // The ids are copied from the answer before onJoinAnswer runs, since it drops an answer
        // whose matchId or registrationId differs from the controller's.
        registrationId = join.registrationId;
        gameSessionId = join.gameSessionId;
        entryFee = join.entryFee;
        matchId = join.matchId;
        onJoinAnswer(JoinAnswer::of(join, false));
    } else if (h->asyncJoinGameResponse) {
        Log::i("Start. H2H Async. Joining...");
        const auto& join = *h->asyncJoinGameResponse;
        registrationId = join.registrationId;
        gameSessionId = join.gameSessionId;
        entryFee = join.entryFee;
        matchId = join.matchId;
        isAsync_ = true;
        onJoinAnswer(JoinAnswer::of(join, true));
    } else if (h->endpoint) {
        // With an endpoint in the settings neither a registration nor a join answer is needed, and
        // the socket can be opened directly.
        Log::i("Start. H2H. Connecting...");
        openZindoConnection(getZindoEndpoint(), Settings::connectionType);
    } else {
        Log::i("Start. H2H. Registering...");
        if (!startMatchRegistration()) {
            Log::w("Start. H2H. Start match registration failed");
            // The failed send has already run notifyGameStartError and with it stop, so no start
            // monitor is planned any more.
            return;
        }
    }
    // If the join above failed, stop has run already. The monitor planned here then finds stopped
    // set when its time comes and does nothing.
    startGameStartMonitorTask();
}

void OnlineGameController::stop() {
    Log::i("Stop");
    // The registration is withdrawn while the game has not started; afterwards there is a game to
    // leave instead. An id of 0 means that no registration was confirmed.
    if (registrationId != 0 && !isGameStarted()) {
        Log::i("Un-registering. ID: " + std::to_string(registrationId));
        PlatformConnectionManager::getInstance().sendMatchUnregisterRequest(registrationId);
    }
    closeConnection();
    stopGameStartMonitorTask();
    removeNotificationListeners(true);
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->removeListener(platformMatchResponseListener);
        dispatcher->removeListener(platformNotificationListener);
        dispatcher->removeListener(platformConnectionStateChangedListener);
    }
    platformMatchResponseListener.reset();
    platformNotificationListener.reset();
    platformConnectionStateChangedListener.reset();
    // Set before the tasks are cancelled, so a task that still gets its turn sees the flag in the
    // wrapper made by planTask and does no work.
    stopped = true;
    cancelPlannedTasks();
}

void OnlineGameController::closeConnection() {
    if (!connection) return;
    // Moving the pointer out leaves connection null before close runs. A state report caused by
    // the close then no longer matches the current connection in onSocketStateChanged and is
    // dropped.
    std::shared_ptr<Connection> closing = std::move(connection);
    linkUp = false;
    closing->detach();
    if (Zindo::getEventDispatcher() != nullptr) net::ZindoConnectionManager::getInstance().removeConnection(closing);
    closing->close();
    // The connection may be delivering the very message that stopped the controller: it is let
    // go in a later frame, after that delivery has returned.
    closedConnections.push_back(std::move(closing));
    if (doz::Doz::app != nullptr) {
        // The weak pointer covers a controller that is gone by that frame. When the destructor is
        // the caller it has already expired, and closedConnections is released together with the
        // other members.
        doz::Doz::app->postRunnable([self = weak_from_this()] {
            if (const auto controller = self.lock()) controller->closedConnections.clear();
        });
    }
}

// Each of the two getters returns null for the other game mode, so at most one of them sets the
// endpoint. If it stays unset, the default endpoint is used.
HostAndPort OnlineGameController::getZindoEndpoint() const {
    std::optional<HostAndPort> endpoint;
    if (const auto bet = getBetSettings()) endpoint = bet->endpoint;
    if (const auto h2h = getH2HSettings()) endpoint = h2h->endpoint;
    return endpoint ? *endpoint : Zindo::getDefaultZindoEndpoint();
}

void OnlineGameController::openZindoConnection(const HostAndPort& endpoint, core::common::ConnType type) {
    const std::weak_ptr<OnlineGameController> self = weak_from_this();
    // Assigned before open is called, because onSocketStateChanged ignores reports whose origin is
    // not the current connection. For the same reason the listener is added before open: the first
    // change to CONNECTED starts the announce and must not be missed.
    connection = std::make_shared<Connection>(endpoint, type, self);
    linkUp = false;
    connection->addStateChangedListener(std::make_shared<SocketStateListener>(self, connection.get()));
    connection->open();
    net::ZindoConnectionManager::getInstance().addConnection(connection);
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        // The former listener is taken out first, so a second opening leaves one registered and
        // one authentication does not lead to two announces.
        dispatcher->removeListener(platformConnectionStateChangedListener);
        platformConnectionStateChangedListener = events::LambdaEventListener<events::PlatformConnectionStateChangedEvent>::create(
            [self](const events::PlatformConnectionStateChangedEvent& event) {
                if (const auto controller = self.lock()) controller->onPlatformConnectionStateChanged(event);
            });
        dispatcher->addListener(platformConnectionStateChangedListener);
    }
}

// Keeps the Connection object, and with it the state listener and its origin, and has it reset
// itself. Clearing linkUp first holds back requests until CONNECTED is reported again, which leads
// to a new announce and, once a first announce was accepted, to a state request.
void OnlineGameController::replaceSocket() {
    if (!connection) return;
    linkUp = false;
    connection->resetConnection();
}

// Two views must agree: isConnected is the connection's own, linkUp is what the state listener
// last reported. The second is cleared at once by replaceSocket and closeConnection, so nothing is
// sent on a link that is about to go.
bool OnlineGameController::hasOpenConnection() const { return connection && connection->isConnected() && linkUp; }

// A missing connection gives false just like a failed send, so callers need one error path for
// both.
bool OnlineGameController::sendGameRequest(const messages::ZindoNetRequest& request) {
    return connection && connection->sendRequest(&request);
}

// ---- The platform channel: registration, join, challenge and cancel ----

bool OnlineGameController::sendMatchRegisterRequest() {
    // Relies on H2H settings being there; start has checked them before the registration is
    // reached.
    const auto h = getH2HSettings();
    core::tournament::MatchRegisterRequest request;
    request.gameConfigId = Zindo::getGameConfigId();
    request.matchConfigId = h->matchConfigId;
    request.matchMakingMode = h->matchMakingMode;
    // A Manual match names the challenged player. The old match and its two type fields go along
    // when oldMatchId is not 0; otherwise the request keeps their defaults.
    if (h->matchMakingMode == core::enums::MatchMakingMode::Manual) {
        request.challengedPlayerId = h->challengedPlayerId;
        if (h->oldMatchId != 0) {
            request.oldMatchId = h->oldMatchId;
            request.manualSynchroType = h->manualSynchroType;
            request.manualMatchingType = h->manualMatchingType;
        }
    }
    if (PlatformConnectionManager::getInstance().sendRequest(request)) return true;
    Log::w("SendMatchRegisterRequest failed");
    // The popup comes before the start error because that stops the controller. The caller sees
    // false and must not go on with the start.
    showConnectionError();
    notifyGameStartError();
    return false;
}

bool OnlineGameController::startMatchRegistration() {
    // The listeners are made after a successful send, so a failed registration leaves none of them
    // in the dispatcher.
    if (!sendMatchRegisterRequest()) return false;
    const std::weak_ptr<OnlineGameController> self = weak_from_this();
    platformMatchResponseListener = events::LambdaEventListener<events::PlatformMatchResponseEvent>::create(
        [self](const events::PlatformMatchResponseEvent& event) {
            if (const auto controller = self.lock()) controller->onPlatformMatchResponse(event);
        });
    platformNotificationListener =
        events::LambdaEventListener<events::PlatformNotificationEvent>::create([self](const events::PlatformNotificationEvent& event) {
            if (const auto controller = self.lock()) controller->onPlatformNotification(event);
        });
    if (events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->addListener(platformMatchResponseListener);
        dispatcher->addListener(platformNotificationListener);
    }
    Log::i("H2H. startMatchRegistration: OK");
    return true;
}

void OnlineGameController::onPlatformMatchResponse(const events::PlatformMatchResponseEvent& event) {
    const auto& response = event.getResponse();
    if (!response) return;
    Log::i("PlatformMatchResponseEvent: " + std::string(enumName(response->requestType)));
    switch (response->requestType) {
        case core::enums::MatchRequestType::Register:
            // The cast checks that the object really has the type its requestType announces. On a
            // mismatch it gives null and the response is ignored.
            if (const auto registered = std::dynamic_pointer_cast<core::tournament::MatchRegisterResponse>(response)) {
                onMatchRegisterResponse(*registered);
            }
            return;
        case core::enums::MatchRequestType::Join:
            if (const auto joined = std::dynamic_pointer_cast<core::tournament::MatchJoinResponse>(response)) {
                onJoinAnswer(JoinAnswer::of(*joined, false));
            }
            return;
        default: return;
    }
}

void OnlineGameController::onPlatformNotification(const events::PlatformNotificationEvent& event) {
    const auto& notification = event.getNotification();
    if (!notification) return;
    // Both branches compare the match id, since the event may concern another match. A decline
    // calls just its hook here, while a cancellation also reports the start error and thereby
    // stops the controller.
    if (const auto declined = std::dynamic_pointer_cast<core::notifications::H2HChallengeDeclinedNotification>(notification)) {
        if (declined->matchId != matchId) return;
        Log::i("H2HChallengeDeclined: " + std::to_string(matchId) + ". Opponent: " + std::to_string(declined->playerId));
        onH2HChallengeDeclined();
    } else if (const auto canceled = std::dynamic_pointer_cast<core::notifications::MatchCanceledNotification>(notification)) {
        if (canceled->matchId != matchId) return;
        Log::i("MatchCanceled: " + std::to_string(matchId));
        onMatchCanceled();
        notifyGameStartError();
    }
}

void OnlineGameController::onMatchRegisterResponse(const core::tournament::MatchRegisterResponse& response) {
    const auto h = getH2HSettings();
    // The answer must fit the match configuration and the mode that were asked for. One that does
    // not is ignored without an error, so it cannot end this start.
    if (!h || response.mcid != h->matchConfigId || response.matchMakingMode != h->matchMakingMode) return;
    if (response.status != core::enums::Status::OK) {
        Log::e("MatchRegisterResponse failed!");
        notifyGameStartError();
        return;
    }
    // These two ids are what onJoinAnswer compares a later MatchJoinResponse with. From here on a
    // registrationId other than 0 also lets stop withdraw the registration.
    matchId = response.maid;
    registrationId = response.registrationId;
    Log::i("MatchRegisterResponse. RegistrationID: " + std::to_string(registrationId) + ". MatchID: " + std::to_string(matchId));
    if (response.pendingChallenges && !response.pendingChallenges->empty()) {
        Log::e("MatchRegisterResponse. Unhandled field: PendingChallenges");
    }
}

void OnlineGameController::onJoinAnswer(const JoinAnswer& answer) {
    // An answer for another match or registration is dropped silently; treating it as an error
    // would stop a start that is still going well.
    if (answer.matchId != matchId || answer.registrationId != registrationId) return;
    const std::string kind = answer.async ? "AsyncJoinGame" : "JoinGame";
    if (answer.status != core::enums::Status::OK) {
        Log::e(answer.async ? "AsyncJoinGameResponse failed!" : "JoinGameResponse failed!");
        notifyGameStartError();
        return;
    }
    gameSessionId = answer.gameSessionId;
    entryFee = answer.entryFee;
    if (answer.async) isAsync_ = true;
    const core::common::ConnType type = Settings::connectionType;
    std::optional<HostAndPort> endpoint;
    // The first port of the configured type wins. If the list holds another type on 7001 and the
    // configured type on 7002 and 7003, the endpoint gets 7002. A list without the configured type
    // leaves the endpoint unset, which ends in a start error below.
    for (const auto& port : answer.ports) {
        if (port.type == type) {
            endpoint = HostAndPort(answer.host, port.port);
            break;
        }
    }
    const std::string endpointText = endpoint ? endpoint->toString() : "null";
    Log::i(std::string(answer.async ? "AsyncJoinGameResponse" : "MatchJoinResponse") + ". GSID: " + orNull(gameSessionId) +
           ". EntryFee: " + std::to_string(entryFee) + ". Endpoint: " + endpointText);
    if (!endpoint) {
        Log::e(kind + ". No endpoint!");
        notifyGameStartError();
        return;
    }
    Log::i(kind + ". Endpoint: " + endpointText);
    // The hook runs before the connection is opened, so its work is done before the new socket can
    // report its first state.
    onMatchJoinFinished();
    openZindoConnection(*endpoint, type);
}

bool OnlineGameController::requestGameResult() {
    // Without a session id there is nothing to ask for. The false tells the announce handler that
    // no result will come and that it has to report a start error itself.
    if (!gameSessionId || gameSessionId->empty()) return false;
    return PlatformConnectionManager::getInstance().sendGameResultRequest(*gameSessionId);
}

// An announce needs an open game socket and a user session. It is tried when the socket connects
// and again here when the platform link is authenticated, so a try that came too early on one side
// is repeated once the other is ready. An early try only logs and returns false.
void OnlineGameController::onPlatformConnectionStateChanged(const events::PlatformConnectionStateChangedEvent& event) {
    if (!event.getConnectionState()) return;
    const PlatformConnectionState::State state = event.getConnectionState()->getState();
    Log::d("PC. State: " + std::string(enumName(state)));
    if (state == PlatformConnectionState::State::Authenticated) {
        sendAnnounceRequest();
    } else {
        Log::w("PC. Ready: false");
    }
}

// ---- The game-server socket, the announce and the rejoin ----

void OnlineGameController::onSocketStateChanged(const Connection* origin, bool connected) {
    if (origin != connection.get()) return;
    Log::d(std::string("ZC. State: ") + (connected ? "CONNECTED" : "DISCONNECTED"));
    // Has to be set before the announce, because sendAnnounceRequest asks hasOpenConnection, which
    // reads it.
    linkUp = connected;
    if (connected) {
        sendAnnounceRequest();
    } else {
        Log::w("ZC. Ready: false");
        // The state stays CONNECTING until an announce has been accepted and its follow-up request
        // sent. A socket that is up again does not count as CONNECTED by itself.
        setConnectionState(ConnectionState::CONNECTING);
    }
}

bool OnlineGameController::sendAnnounceRequest() {
    if (!hasOpenConnection()) {
        Log::i("No connection");
        return false;
    }
    const std::shared_ptr<User> user = Zindo::getUser();
    if (!user || user->sessionId.empty()) {
        Log::e("Cannot announce.");
        return false;
    }
    core::plugin::AnnounceRequest announce;
    announce.sessionId = user->sessionId;
    // Sent as it stands, also when no session is known yet, as can be the case in a Bet game
    // before its start notification.
    announce.gameSessionId = gameSessionId;
    // The cast chooses the sendRequest overload meant for plugin requests; game messages take
    // their own way through sendGameRequest.
    if (!connection->sendRequest(static_cast<const core::plugin::PluginRequest*>(&announce))) {
        Log::e("Failed to send announce request.");
        return false;
    }
    return true;
}

void OnlineGameController::received(const core::plugin::AnnounceResponse& response) {
    if (response.status != core::enums::PluginResponseStatus::OK) {
        Log::w("Announce failed.");
        // With a known session the outcome may still arrive as a game result, so the controller
        // stays up and waits for it. The start error is raised when that request cannot be sent.
        if (requestGameResult()) {
            Log::e("Announce failed. Requested game result. GSID: " + orNull(gameSessionId));
        } else {
            Log::e("Announce failed. GameStart error. GSID: " + orNull(gameSessionId));
            notifyGameStartError();
        }
        return;
    }
    Log::i("Announced. Mode: " + std::string(enumName(getGameMode())) + ". Reconnecting: " + boolText(reconnecting));
    bool sent;
    if (reconnecting) {
        sent = sendGameStateRequest();
    } else if (getGameMode() == ZindoGameMode::Bet) {
        sent = sendStartGameRequest();
    } else {
        sent = isAsync_ ? sendReadyToAsyncGameRequest() : sendReadyToStartRequest();
    }
    if (!sent) {
        notifyGameStartError();
        return;
    }
    // From now on a game has been asked for, so an announce after a socket reset has to fetch its
    // state. Without this a Bet game would send StartGameRequest again, and an H2H game would
    // report ready a second time.
    reconnecting = true;
    setConnectionState(ConnectionState::CONNECTED);
}

bool OnlineGameController::sendGameStateRequest() {
    return sendWhenOpen("GameStateRequest", [&] { return sendGameRequest(messages::GameStateRequest()); });
}

void OnlineGameController::received(const messages::GameStateResponse& response) {
    Log::i("Received GameStateResponse. Status: " + std::string(enumName(response.status)));
    // An answer without a state counts as failed even when its status is OK, since everything
    // below reads the state.
    if (response.status != ZindoNetResponseStatus::OK || !response.state) {
        Log::e("GameStateResponse failed");
        notifyGameStartError();
        // Still possible after the start error, because stop does not clear gameSessionId.
        requestGameResult();
        return;
    }
    const nubo::zindo::common::GameState& state = *response.state;
    // Players, turn and rolls are brought up to date before Zindo::gameStarted and the reconnect
    // listeners run, so both find the new values in the controller.
    updateGameState(state);
    setGameStarted();
    ready = true;
    Zindo::gameStarted(weak_from_this().lock());
    notifyReconnectListenersToUpdate(state);
    // An id of 0 stands for no player, so nobody is to move in this state and the final result is
    // requested as well.
    if (state.curPlayerId == 0) requestGameResult();
}

void OnlineGameController::updateGameState(const nubo::zindo::common::GameState& state) {
    // A state of another session or another variation is refused before the first field is
    // written, so players and turn do not end up as a mix of two games.
    if (!sameSession(state.gameSessionId, gameSessionId)) {
        Log::e("UpdateGameState. Mismatched GSID");
        return;
    }
    const auto& config = getGameSettings()->config;
    if (!config || config->variation != state.variation) {
        Log::e("UpdateGameState. Mismatched variation");
        return;
    }
    const int64_t localId = localUserIdOrStored();
    // The fetched state replaces the online map as a whole. A player who is missing from it loses
    // the entry, and an earlier hasLeft mark survives only if the server repeats it.
    playerOnlineStateMap.clear();
    PlayerList list;
    for (const auto& data : state.players.value_or(std::vector<nubo::zindo::common::GameState::PlayerData>{})) {
        auto player = std::make_shared<Player>();
        player->id = data.playerId;
        player->name = data.name.value_or("");
        player->rank = data.rank;
        player->balance = data.balance;
        player->type = data.playerId == localId ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer;
        playerOnlineStateMap[data.playerId] = PlayerOnlineState{data.online, data.hasLeft};
        list.push_back(std::move(player));
    }
    // The list is set before the current player is looked up, so that getPlayer works on the
    // players just built and not on the former ones.
    setPlayerList(std::move(list));
    setCurrentPlayer(getPlayer(state.curPlayerId));
    entryFee = state.entryFee;
    rollsLeft = state.rollsLeft;
    canUseJoker = state.canUseJoker;
    allowedPicks = state.allowedPicks;
}

void OnlineGameController::setConnectionState(ConnectionState newState) {
    if (newState == connectionState) return;
    const ConnectionState oldState = connectionState;
    Log::i("OLD: " + std::string(enumName(oldState)) + ". NEW: " + std::string(enumName(newState)));
    connectionState = newState;
    // The loop runs over a copy, so a listener may add or remove listeners, itself included, from
    // within the call. The other listener loops in the controller's handlers do the same.
    const auto listeners = connectionStateChangeListeners;
    for (const auto& listener : listeners) listener->stateChanged(oldState, newState);
}

// ---- Requests that start the game, leaving and chat ----

bool OnlineGameController::sendStartGameRequest() {
    const auto bet = getBetSettings();
    const auto& config = getGameSettings()->config;
    messages::StartGameRequest request;
    // An id of 0 is sent for a missing config, bet or multiplier, so the request goes out in that
    // case too and the decision is left to the server.
    request.configId = config ? config->id : 0;
    request.numberOfBots = 0;
    request.numberOfPlayers = 1;
    request.riskModeBetId = bet && bet->bet ? bet->bet->id : 0;
    request.riskModeMultiplierId = bet && bet->multiplier ? bet->multiplier->id : 0;
    return sendWhenOpen("StartGameRequest", [&] { return sendGameRequest(request); });
}

bool OnlineGameController::sendReadyToStartRequest() {
    return sendWhenOpen("ReadyToStartRequest", [&] { return sendGameRequest(messages::ReadyToStartRequest()); });
}

bool OnlineGameController::sendReadyToAsyncGameRequest() {
    return sendWhenOpen("ReadyToAsyncGameRequest", [&] { return sendGameRequest(messages::ReadyToAsyncGameRequest()); });
}

bool OnlineGameController::sendChatRequest(const std::string& text) {
    const core::plugin::ChatRequest request(text);
    // The lambda runs after sendWhenOpen has checked hasOpenConnection, so connection is not null
    // here. Unlike a move, a chat message needs neither ready nor a game in progress.
    return sendWhenOpen("ChatRequest", [&] { return connection->sendRequest(static_cast<const core::plugin::LowLevelRequest*>(&request)); });
}

// For requests that need no more than an open link. The start, ready and state requests could not
// use canSendGameRequest, because ready is not set until the server has spoken about the game.
bool OnlineGameController::sendWhenOpen(std::string_view name, const std::function<bool()>& send) {
    if (!hasOpenConnection()) {
        Log::w(std::string(name) + ". No connection");
        return false;
    }
    if (!send()) {
        Log::e(std::string(name) + ". Failed to send request.");
        return false;
    }
    return true;
}

bool OnlineGameController::sendChatMessage(const std::string& text) { return sendChatRequest(text); }

// Sends the request and changes nothing in the controller: the connection stays open, and ending
// the game locally still takes a later message or a call of stop. A play-and-wait game has its own
// leave request.
bool OnlineGameController::leaveGame() {
    if (!canSendGameRequest()) {
        Log::e("LeaveGame. Cannot send request.");
        return false;
    }
    const bool sent = isAsync_ ? sendGameRequest(messages::LeaveAsyncGameRequest(true)) : sendGameRequest(messages::LeaveGameRequest());
    if (!sent) {
        Log::e("LeaveGame. Failed to send request.");
        return false;
    }
    return true;
}

// ---- Moves ----

bool OnlineGameController::canSendGameRequest() const {
    if (!hasOpenConnection()) {
        Log::w("No connection");
        return false;
    }
    // An accepted announce does not set this flag; a start notification, a fetched state or a
    // finished result does. Moves are thus refused until the players and the turn are known.
    if (!ready) {
        Log::i("Not ready");
        return false;
    }
    if (!isGameInProgess()) {
        Log::e("Game not in progress.");
        return false;
    }
    return true;
}

bool OnlineGameController::roll(const std::shared_ptr<Player>&, bool useJoker) {
    if (!sendMove("Roll", [&] { return sendGameRequest(messages::RollDiceRequest(useJoker)); })) return false;
    // Left at its defaults, as the dice are not known yet. It goes to the listeners without
    // passing through received, so rollsLeft, allowedPicks and canUseJoker stay as they are until
    // the server's own DiceRolledNotification comes.
    sendSpeculativeNotification(std::make_shared<notifications::DiceRolledNotification>());
    return true;
}

bool OnlineGameController::pick(const std::shared_ptr<Player>&, int32_t combinationId) {
    messages::PickCombinationRequest request;
    request.scoringSequenceOrder = ScoringSequenceOrder::Any;
    request.combinationId = combinationId;
    if (!sendMove("Pick", [&] { return sendGameRequest(request); })) return false;
    // Carries the chosen combination but no next player and no times; the turn moves on when the
    // server's CombinationPickedNotification arrives.
    auto picked = std::make_shared<notifications::CombinationPickedNotification>();
    picked->combinationId = combinationId;
    picked->sso = ScoringSequenceOrder::Any;
    sendSpeculativeNotification(std::move(picked));
    return true;
}

bool OnlineGameController::hold(const std::shared_ptr<Player>& player, int32_t dieIndex) { return changeHold(player, dieIndex, true); }

bool OnlineGameController::unhold(const std::shared_ptr<Player>& player, int32_t dieIndex) {
    return changeHold(player, dieIndex, false);
}

bool OnlineGameController::changeHold(const std::shared_ptr<Player>& player, int32_t dieIndex, bool held) {
    const std::string move = held ? "Hold" : "Unhold";
    const bool accepted = sendMove(move, [&] {
        if (!getCanRoll()) {
            // After the last roll of the turn the dice only move on the table.
            Log::d(move + ". Can't roll. Bypass server request.");
            // Counts as accepted although nothing was sent, so the code below still queues the
            // notification that moves the die for the listeners.
            return true;
        }
        return held ? sendGameRequest(messages::HoldDiceRequest(dieIndex)) : sendGameRequest(messages::UnholdDiceRequest(dieIndex));
    });
    if (!accepted) return false;
    std::shared_ptr<notifications::DieNotification> notification;
    if (held) {
        notification = std::make_shared<notifications::DieHeldNotification>();
    } else {
        notification = std::make_shared<notifications::DieUnheldNotification>();
    }
    notification->playerId = player ? player->id : 0;
    notification->dieIndex = dieIndex;
    sendSpeculativeNotification(std::move(notification));
    return true;
}

// Checks the game first and calls send afterwards, so changeHold asks getCanRoll only with an open
// link and a game in progress. A hold that is not sent to the server needs both as well.
bool OnlineGameController::sendMove(std::string_view move, const std::function<bool()>& send) {
    if (!canSendGameRequest()) {
        Log::e(std::string(move) + ". Cannot send request.");
        return false;
    }
    if (!send()) {
        Log::e(std::string(move) + ". Failed to send request.");
        return false;
    }
    return true;
}

// Does not call the listeners from within the move but queues the notification for a planned task.
// With speculative execution off, the table changes when the server's own notification arrives.
void OnlineGameController::sendSpeculativeNotification(std::shared_ptr<Notification> notification) {
    if (!isSpeculativeExecutionEnabled()) return;
    speculativeNotifications.push_back(std::move(notification));
    // One task serves the whole queue: three moves made before it runs give three entries and one
    // delivery, in the order of the moves. Without a task manager planTask returns null, and the
    // queue then waits for the next server message, since forward delivers it too.
    if (speculativeTask) return;
    speculativeTask = planTask(0.0f, [](OnlineGameController& controller) { controller.deliverSpeculativeNotifications(); });
}

void OnlineGameController::deliverSpeculativeNotifications() {
    // Empties speculativeTask before a listener is called. Otherwise a move made by a listener
    // would find a task still set and plan no delivery of its own.
    cancelTask(speculativeTask);
    // The queue is moved out because a listener may make a move and append to it during the loop.
    // The clear below is needed as a moved-from vector is not guaranteed to be empty.
    const std::vector<std::shared_ptr<Notification>> pending = std::move(speculativeNotifications);
    speculativeNotifications.clear();
    for (const auto& notification : pending) {
        // An earlier listener in this loop may have stopped the controller; the remaining moves
        // are then dropped with the game.
        if (stopped) return;
        notifyNotificationListeners(notification);
    }
}

// ---- The game server's answers ----

bool OnlineGameController::checkResponseStatus(ZindoNetResponseStatus status, std::string_view className) {
    if (status == ZindoNetResponseStatus::OK) return true;
    Log::w("Status: " + std::string(enumName(status)) + ". Class: " + std::string(className));
    // A refused request suggests that this side and the server no longer agree on the game, so the
    // link is reset. After stop there is no connection, and the refusal is just logged.
    if (connection) resetAfterRefusal();
    return false;
}

// The first refusal resets the socket at once, further ones wait longer and longer, and above
// MAX_REFUSAL_RESETS the game is given up. A reset leads over CONNECTED and the announce to a
// state request, which replaces the local players and turn with the server's.
void OnlineGameController::resetAfterRefusal() {
    ++refusalsInARow;
    if (refusalsInARow > MAX_REFUSAL_RESETS) {
        Log::e("Refused " + std::to_string(refusalsInARow) + " times in a row. Giving up");
        showConnectionError();
        notifyGameStartError();
        return;
    }
    if (refusalsInARow == 1) {
        replaceSocket();
        return;
    }
    // While a reset is pending, further refusals raise the count but plan nothing, and the pending
    // task keeps its delay.
    if (refusalResetTask) return;
    // Doubles with the count. The second refusal gives 2 to the power of 0, the third 2 to the
    // power of 1, the fourth 2 to the power of 2, so the waits are 1, 2 and 4 times
    // REFUSAL_RESET_BACKOFF_SECONDS.
    const float delay = REFUSAL_RESET_BACKOFF_SECONDS * std::ldexp(1.0f, refusalsInARow - 2);
    Log::w("Refused " + std::to_string(refusalsInARow) + " times in a row. Reset in " + std::to_string(static_cast<int32_t>(delay)) + " s");
    refusalResetTask = planTask(delay, [](OnlineGameController& controller) {
        // Emptied before the reset, so that a refusal after the new announce can plan the next
        // reset instead of returning early.
        controller.refusalResetTask.reset();
        controller.replaceSocket();
    });
}

// A refused start ends in the start error and not in a socket reset, as there is no game yet whose
// state could be fetched. On OK nothing is done here, because the game begins with
// GameStartedNotification.
void OnlineGameController::received(const messages::StartGameResponse& response) {
    Log::i("Received StartGameResponse. Status: " + std::string(enumName(response.status)));
    if (response.status != ZindoNetResponseStatus::OK) {
        Log::e("StartGame failed");
        notifyGameStartError();
    }
}

void OnlineGameController::received(const messages::LeaveGameResponse& response) {
    // A refused leave is logged and does not pass through checkResponseStatus, so it neither
    // resets the socket nor adds to refusalsInARow.
    if (response.status != ZindoNetResponseStatus::OK) {
        Log::w("Status: " + std::string(enumName(response.status)) + ". Class: LeaveGameResponse");
    }
}

void OnlineGameController::received(const messages::RollDiceResponse& response) {
    // The status is the one thing read from this answer. The dice, the rolls left and the allowed
    // picks come with DiceRolledNotification.
    if (checkResponseStatus(response.status, "RollDiceResponse")) serverAccepted();
}

void OnlineGameController::received(const messages::PickCombinationResponse& response) {
    if (checkResponseStatus(response.status, "PickCombinationResponse")) serverAccepted();
}

void OnlineGameController::received(const messages::HoldDiceResponse& response) {
    if (checkResponseStatus(response.status, "HoldDiceResponse")) serverAccepted();
}

void OnlineGameController::received(const messages::UnholdDiceResponse& response) {
    if (checkResponseStatus(response.status, "UnholdDiceResponse")) serverAccepted();
}

void OnlineGameController::received(const messages::ReadyToStartResponse& response) {
    if (checkResponseStatus(response.status, "ReadyToStartResponse")) serverAccepted();
}

void OnlineGameController::received(const messages::ReadyToAsyncGameResponse& response) {
    if (!checkResponseStatus(response.status, "ReadyToAsyncGameResponse")) return;
    serverAccepted();
    // Accepting the ready request brings no players or turn with it. The state answer does, and it
    // also sets ready, without which moves are refused.
    sendGameStateRequest();
}

void OnlineGameController::received(const messages::TimerInfoResponse& response) {
    if (!checkResponseStatus(response.status, "TimerInfoResponse")) return;
    // One time stamp is used for both values, so the turn and reconnect countdowns start from the
    // same moment.
    const int64_t now = doz::utils::TimeUtils::millis();
    updatePlayerTurnTime(response.curPlayerId, now, response.secondsLeftForTurn);
    updatePlayerReconnectTime(response.curPlayerId, now, response.secondsLeftForReconnect);
    setCurrentPlayer(getPlayer(response.curPlayerId));
    // Id 0 stands for no current player. If the server names player 42 and the lookup leaves
    // nobody set, 0 differs from 42, and the reset below leads to a fresh state with its player
    // list. If the server itself sends 0, the two agree and the timer listeners are updated.
    const int64_t currentId = getCurrentPlayer() ? getCurrentPlayer()->id : 0;
    if (currentId == response.curPlayerId) {
        const auto listeners = timerInfoListeners;
        for (const auto& listener : listeners) listener->update();
        return;
    }
    Log::w("CurPlayerID: " + std::to_string(currentId) + ". Actual: " + std::to_string(response.curPlayerId) + ". Reconnecting...");
    if (connection) resetAfterRefusal();
}

void OnlineGameController::updateTimerInfo() {
    // Asked before canSendGameRequest so that a poll outside a game gives an info line; a refusal
    // after this point is logged as an error.
    if (!isGameInProgess()) {
        Log::i("UTI. Not in progress.");
        return;
    }
    if (!canSendGameRequest()) {
        Log::e("UTI. Cannot send request.");
        return;
    }
    if (!sendGameRequest(messages::TimerInfoRequest())) Log::e("UTI. Failed to send request.");
}

void OnlineGameController::qualityChanged(ConnectionQuality quality) {
    connectionQuality = quality;
    const auto listeners = connectionQualityChangeListeners;
    for (const auto& listener : listeners) listener->update(quality);
}

// ---- The game server's notifications ----

namespace {

void logReceived(nubo::zindo::enums::ZindoNetNotificationType type) {
    Log::i("Received notification: " + std::string(enumName(type)));
}

}  // namespace

OnlineGameController::PlayerList OnlineGameController::playersOf(const notifications::GameStartedNotification& notification) {
    const int64_t localId = localUserIdOrStored();
    PlayerList list;
    for (const auto& info : notification.players.value_or(std::vector<notifications::GameStartedNotification::PlayerInfo>{})) {
        auto player = std::make_shared<Player>();
        player->id = info.clid;
        player->name = info.name.value_or("");
        player->rank = info.gameRank;
        player->balance = info.balance;
        player->type = info.clid == localId ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer;
        // An existing entry is kept, so a player already marked as online or as having left stays
        // so when a start notification arrives again.
        addMissingOnlineState(info.clid);
        list.push_back(std::move(player));
    }
    return list;
}

void OnlineGameController::received(const std::shared_ptr<notifications::GameStartedNotification>& notification) {
    logReceived(notification->type);
    PlayerList list = playersOf(*notification);
    // Also stops the start monitor, whose timeout could otherwise report a start error for a game
    // that has begun.
    setGameStarted();
    ready = true;
    rollsLeft = getNumberOfInitialRolls();
    canUseJoker = false;
    // A Bet game may learn its session here. Later announces, result requests and the chat filter
    // all use this value.
    gameSessionId = notification->gameSessionId;
    // Taken before the list is moved into setPlayerList, after which its front may no longer be
    // read. The pointer is shared with the list, so both refer to the same Player.
    std::shared_ptr<Player> first = list.empty() ? nullptr : list.front();
    setPlayerList(std::move(list));
    if (first) setCurrentPlayer(std::move(first));
    updatePlayerTurnTime(notification->curPlayerId, doz::utils::TimeUtils::millis(), notification->secondsLeftForTurn);
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::DiceRolledNotification>& notification) {
    logReceived(notification->type);
    // Rolls, picks, joker and current player are stored before the listeners are called, so a
    // listener that asks the controller already gets the values that belong to this roll.
    rollsLeft = notification->rollsLeft;
    allowedPicks = notification->allowedPicks;
    canUseJoker = notification->canUseExtraRollJoker;
    setCurrentPlayer(getPlayer(notification->curPlayerId));
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::CombinationPickedNotification>& notification) {
    logReceived(notification->type);
    canUseJoker = false;
    rollsLeft = notification->rollsLeft;
    // The picks belonged to the roll that has just been scored. Until the next
    // DiceRolledNotification getAllowedPicks returns its default.
    allowedPicks.reset();
    const int64_t now = doz::utils::TimeUtils::millis();
    // Both countdowns are filed under the player who has the turn after the pick, not under the
    // one who picked.
    updatePlayerTurnTime(notification->curPlayerId, now, notification->secondsLeftForTurn);
    updatePlayerReconnectTime(notification->curPlayerId, now, notification->secondsLeftForReconnect);
    setCurrentPlayer(getPlayer(notification->curPlayerId));
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::DieHeldNotification>& notification) {
    logReceived(notification->type);
    // The controller stores nothing about held dice; the notification listeners are the ones who
    // keep track of them.
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::DieUnheldNotification>& notification) {
    logReceived(notification->type);
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::PlayerDisconnectedNotification>& notification) {
    logReceived(notification->type);
    // Starts the reconnect countdown, or clears an earlier one if the notification has no value.
    // The turn countdown is not touched and goes on while the player is away.
    updatePlayerReconnectTime(notification->playerId, doz::utils::TimeUtils::millis(), notification->secondsLeftForReconnect);
    setPlayerIsOnline(notification->playerId, false);
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::PlayerConnectedNotification>& notification) {
    logReceived(notification->type);
    const int64_t now = doz::utils::TimeUtils::millis();
    // Both countdowns are taken anew from the server, and an absent value clears the old one. If
    // no reconnect time is sent, the countdown begun at the disconnect ends here.
    updatePlayerTurnTime(notification->playerId, now, notification->secondsLeftForTurn);
    updatePlayerReconnectTime(notification->playerId, now, notification->secondsLeftForReconnect);
    setPlayerIsOnline(notification->playerId, true);
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::PlayerLeftNotification>& notification) {
    logReceived(notification->type);
    setPlayerHasLeft(notification->playerId);
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::MatchCanceledNotification>& notification) {
    logReceived(notification->type);
    Log::i("MatchCanceled: " + std::to_string(matchId));
    onMatchCanceled();
    notifyGameStartError();
    notifyNotificationListeners(notification);
}

void OnlineGameController::received(const std::shared_ptr<notifications::GameFinishedNotification>& notification) {
    logReceived(notification->type);
    // Paused notifications are released first, so that listeners hear of the last moves before
    // they hear that the game is over. Clearing the turn fields before this would show them a
    // finished game too early.
    sendAllPausedNotifications();
    canUseJoker = false;
    rollsLeft = 0;
    allowedPicks.reset();
    finished = true;
    setCurrentPlayer(nullptr);
    notifyNotificationListeners(notification);
    // A second flush covers what was paused while the finish was being delivered. It has to come
    // before stop, which removes the notification listeners.
    sendAllPausedNotifications();
    stopGameStartMonitorTask();
    stop();
}

void OnlineGameController::received(const core::notifications::ChatMessageNotification& notification) {
    Log::i("Received notification: " + std::string(enumName(notification.code)));
    // A chat message without a session id is dropped too, since sameSession is false when either
    // side is missing.
    if (!sameSession(notification.gameSessionId, gameSessionId)) return;
    const auto listeners = chatListeners;
    const std::string message = notification.message.value_or("");
    for (const auto& listener : listeners) listener->handle(notification.sender, message);
}

// ---- The game result ----

bool OnlineGameController::handleGameResultResponse(core::general::GameResultResponse& response) {
    // False means that the result belongs to another game. A result for this session gives true
    // even when its status is a failure, so true says that it was recognised, not that the game
    // was closed.
    if (!sameSession(gameSessionId, response.gsid)) {
        Log::w("Unknown GSID. Current: " + orNull(gameSessionId) + ". Received: " + orNull(response.gsid));
        return false;
    }
    if (response.status != core::enums::Status::OK) {
        Log::e("Status: " + std::string(enumName(response.status)));
        return true;
    }
    Log::i("Received GameResult");
    // Works on the caller's object, so a caller that reads the response afterwards, as start does,
    // sees the corrected ranks.
    fixGameResultResponseRanks(response);
    canUseJoker = false;
    rollsLeft = 0;
    allowedPicks.reset();
    finished = true;
    const int64_t localId = Zindo::getUserId();
    PlayerList list;
    for (const auto& result : response.data.value_or(std::vector<core::general::GameResultResponse::GamePlayer>{})) {
        auto player = std::make_shared<Player>();
        player->id = result.clid;
        player->name = result.name.value_or("");
        // The placing stays in the response and is not copied. In playersOf this field is filled
        // from gameRank, which is a different value.
        player->rank = 0;
        player->type = result.clid == localId ? enums::PlayerType::LocalHuman : enums::PlayerType::OnlinePlayer;
        addMissingOnlineState(result.clid);
        list.push_back(std::move(player));
    }
    setPlayerList(std::move(list));
    setCurrentPlayer(nullptr);
    stop();
    return true;
}

void OnlineGameController::fixGameResultResponseRanks(core::general::GameResultResponse& response) const {
    // Looks at play-and-wait games only. With fewer than two players no two ranks can contradict
    // each other.
    if (!isAsync_ || !response.data || response.data->size() < 2) return;
    auto& players = *response.data;
    bool disagree = false;
    for (size_t i = 0; i < players.size() && !disagree; ++i) {
        for (size_t j = i + 1; j < players.size() && !disagree; ++j) {
            // Equal ranks are doubtful when the money differs. Two players both at rank 1 with
            // awards of 100 and 0 trigger the correction; two at rank 1 with the same award and
            // the same loss are a real tie and stay as they are.
            disagree = players[i].rank == players[j].rank && (players[i].award != players[j].award || players[i].loss != players[j].loss);
        }
    }
    if (!disagree) return;
    Log::w("Fixing ranks for GSID: " + orNull(response.gsid));
    // The highest award comes first, and among equal awards the smaller loss. The stable sort
    // keeps players who are equal in both in the order in which they were received.
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        if (a.award != b.award) return a.award > b.award;
        return a.loss < b.loss;
    });
    players[0].rank = 1;
    for (size_t i = 1; i < players.size(); ++i) {
        // Equal awards share a rank, and the next lower award takes the following number without a
        // gap: awards of 100, 50, 50 and 0 give ranks 1, 2, 2 and 3. This needs the sorted order
        // made above.
        players[i].rank = players[i].award == players[i - 1].award ? players[i - 1].rank : players[i - 1].rank + 1;
    }
}

// ---- Players, timers and online states ----

int64_t OnlineGameController::localUserIdOrStored() const {
    // Without a signed-in user the stored id is used, so the local player can still be told from
    // the opponents when a player list is built.
    const int64_t id = Zindo::getUserId();
    if (id != 0) return id;
    Log::e("No user! Using: " + std::to_string(Settings::clid));
    return Settings::clid;
}

int64_t OnlineGameController::PlayerTimeInfo::getTimeLeftMSec() const {
    // The stored time is counted from its time stamp. With 30000 ms stored at 100000 and a clock
    // of 112000 this gives 30000 + 100000 - 112000 = 18000 ms. Past the end the result stays at 0
    // and does not turn negative.
    return std::max<int64_t>(0, timeLeft + timeStamp - doz::utils::TimeUtils::millis());
}

int32_t OnlineGameController::PlayerTimeInfo::getTimeLeftSec() const {
    const int64_t milliseconds = getTimeLeftMSec();
    // The last second already counts as over, so 1000 ms and less show as 0.
    if (milliseconds <= 1000) return 0;
    // Rounds up except for the first 9 ms above a full second: 18000 gives 18990 / 1000 = 18,
    // 18009 still gives 18, and 18010 gives 19000 / 1000 = 19.
    return static_cast<int32_t>((milliseconds + 990) / 1000);
}

// Returns a pointer into playerTimesMap, which stays owned by the controller. With create set the
// result is not null, because a missing entry is added; without it an unknown player gives null.
OnlineGameController::PlayerTimes* OnlineGameController::getPlayerTimes(int64_t playerId, bool create) {
    const auto found = playerTimesMap.find(playerId);
    if (found != playerTimesMap.end()) return &found->second;
    return create ? &playerTimesMap[playerId] : nullptr;
}

const OnlineGameController::PlayerTimes* OnlineGameController::findPlayerTimes(int64_t playerId) const {
    const auto found = playerTimesMap.find(playerId);
    return found != playerTimesMap.end() ? &found->second : nullptr;
}

// An absent value clears the countdown instead of leaving the old one running. The entry itself
// stays, since the reconnect time is kept in it as well.
void OnlineGameController::updatePlayerTurnTime(int64_t playerId, int64_t now, std::optional<int32_t> secondsLeft) {
    PlayerTimes* times = getPlayerTimes(playerId, true);
    times->turn.reset();
    // Widened before the multiplication, as a 32-bit product would overflow from 2147484 seconds
    // on.
    if (secondsLeft) times->turn.emplace(static_cast<int64_t>(*secondsLeft) * 1000, now);
}

void OnlineGameController::updatePlayerReconnectTime(int64_t playerId, int64_t now, std::optional<int32_t> secondsLeft) {
    PlayerTimes* times = getPlayerTimes(playerId, true);
    times->reconnect.reset();
    if (secondsLeft) times->reconnect.emplace(static_cast<int64_t>(*secondsLeft) * 1000, now);
}

// An empty result means that no countdown is known for the player, whereas 0 means that one has
// run out. Callers have to keep the two apart.
std::optional<int32_t> OnlineGameController::getPlayerReconnectTimeLeft(int64_t playerId) const {
    const PlayerTimes* times = findPlayerTimes(playerId);
    if (!times || !times->reconnect) return std::nullopt;
    return times->reconnect->getTimeLeftSec();
}

std::optional<int32_t> OnlineGameController::getPlayerTurnTimeLeft(int64_t playerId) const {
    const PlayerTimes* times = findPlayerTimes(playerId);
    if (!times || !times->turn) return std::nullopt;
    return times->turn->getTimeLeftSec();
}

std::optional<int32_t> OnlineGameController::getCurrentPlayerTurnTimeLeft() const {
    const auto current = getCurrentPlayer();
    return current ? getPlayerTurnTimeLeft(current->id) : std::nullopt;
}

std::optional<int32_t> OnlineGameController::getCurrentPlayerReconnectTimeLeft() const {
    const auto current = getCurrentPlayer();
    return current ? getPlayerReconnectTimeLeft(current->id) : std::nullopt;
}

bool OnlineGameController::isPlayerOnline(int64_t playerId) const {
    // An unknown player counts as offline, and in hasPlayerLeft as not having left, so a player
    // without an entry is not connected but is still listed as active.
    const auto found = playerOnlineStateMap.find(playerId);
    return found != playerOnlineStateMap.end() && found->second.online;
}

bool OnlineGameController::hasPlayerLeft(int64_t playerId) const {
    const auto found = playerOnlineStateMap.find(playerId);
    return found != playerOnlineStateMap.end() && found->second.hasLeft;
}

bool OnlineGameController::isPlayerConnected(const std::shared_ptr<Player>& player) const {
    // Both flags are needed, because setPlayerHasLeft does not change the online flag and a player
    // who left may still be marked as online.
    return player && isPlayerOnline(player->id) && !hasPlayerLeft(player->id);
}

void OnlineGameController::setPlayerIsOnline(int64_t playerId, bool online) { playerOnlineStateMap[playerId].online = online; }

// Leaving is final here: no notification takes the mark back, and only a fetched game state, which
// rebuilds the map, can replace it.
void OnlineGameController::setPlayerHasLeft(int64_t playerId) { playerOnlineStateMap[playerId].hasLeft = true; }

void OnlineGameController::addMissingOnlineState(int64_t playerId) { playerOnlineStateMap.try_emplace(playerId); }

GameController::PlayerList OnlineGameController::getPlayers(bool active, bool left) const {
    // The two flags choose groups: both give the full list, neither gives an empty one, and a
    // single flag gives the players who are still in the game or those who left.
    if (active && left) return getPlayers();
    PlayerList list;
    if (!active && !left) return list;
    for (const auto& player : getPlayers()) {
        const bool hasLeft = player && hasPlayerLeft(player->id);
        // A null entry in the list counts as not having left, so it shows up among the active
        // players.
        if (active ? !hasLeft : hasLeft) list.push_back(player);
    }
    return list;
}

// ---- Listener lists ----

bool OnlineGameController::addConnectionStateChangeListener(std::shared_ptr<ConnectionStateChangeListener> listener) {
    // The lists for connection state, quality, timer and chat are not emptied by stop, unlike the
    // notification listeners. They hold shared pointers, so a listener stays alive until it is
    // removed or the controller goes.
    return addListener(connectionStateChangeListeners, std::move(listener));
}
bool OnlineGameController::removeConnectionStateChangeListener(const std::shared_ptr<ConnectionStateChangeListener>& listener) {
    return removeListener(connectionStateChangeListeners, listener);
}
bool OnlineGameController::addConnectionQualityChangeListener(std::shared_ptr<ConnectionQualityChangeListener> listener) {
    return addListener(connectionQualityChangeListeners, std::move(listener));
}
bool OnlineGameController::removeConnectionQualityChangeListener(const std::shared_ptr<ConnectionQualityChangeListener>& listener) {
    return removeListener(connectionQualityChangeListeners, listener);
}
bool OnlineGameController::addTimerInfoListener(std::shared_ptr<TimerInfoListener> listener) {
    return addListener(timerInfoListeners, std::move(listener));
}
bool OnlineGameController::removeTimerInfoListener(const std::shared_ptr<TimerInfoListener>& listener) {
    return removeListener(timerInfoListeners, listener);
}
bool OnlineGameController::addChatListener(std::shared_ptr<ChatListener> listener) {
    return addListener(chatListeners, std::move(listener));
}
bool OnlineGameController::removeChatListener(const std::shared_ptr<ChatListener>& listener) {
    return removeListener(chatListeners, listener);
}

// ---- The start monitor, the start error and planned work ----

void OnlineGameController::startGameStartMonitorTask() {
    // An earlier monitor is cancelled first, so that two timeouts do not run side by side and the
    // time counts from the latest start.
    stopGameStartMonitorTask();
    gameStartMonitorTask = planTask(GAME_START_TIMEOUT_SECONDS, [](OnlineGameController& controller) {
        // Asks again at the end of the time, so a game that has started by then is left alone.
        if (!controller.isGameStarted()) controller.notifyGameStartError();
    });
}

void OnlineGameController::stopGameStartMonitorTask() { cancelTask(gameStartMonitorTask); }

void OnlineGameController::notifyGameStartError() {
    stopGameStartMonitorTask();
    // The hook is called before stop, while the connection and the listeners are still in place.
    onGameStartError();
    stop();
}

void OnlineGameController::showConnectionError() {
    // A missing text must not keep the start error from running.
    Zindo::showMessagePopup(Zindo::getText("CONNECTION_ERROR_GENERAL", CONNECTION_ERROR_FALLBACK));
}

void OnlineGameController::setGameStarted() {
    stopGameStartMonitorTask();
    timeStarted = doz::utils::TimeUtils::millis();
}

// The work is a plain function pointer, so a lambda passed here cannot capture anything and has to
// use the controller it is given. That way no task can keep the controller alive by accident.
// Without a task manager the result is null and the work does not run.
std::shared_ptr<PeriodicTask> OnlineGameController::planTask(float delay, void (*work)(OnlineGameController&)) {
    core::common::PeriodicTaskManager* manager = tasks();
    if (manager == nullptr) return nullptr;
    auto task = std::make_shared<PeriodicTask>(
        [self = weak_from_this(), work] {
            // The lock keeps the controller alive while the work runs, even if the work leads to a
            // listener that lets go of it.
            const auto controller = self.lock();
            if (controller && !controller->stopped) work(*controller);
        },
        delay);
    manager->add(task);
    return task;
}

// Takes the caller's field by reference and empties it, also when there is no task manager. An
// empty field is what sendSpeculativeNotification and resetAfterRefusal take as permission to plan
// again.
void OnlineGameController::cancelTask(std::shared_ptr<PeriodicTask>& task) {
    if (!task) return;
    if (core::common::PeriodicTaskManager* manager = tasks()) manager->remove(task);
    task.reset();
}

void OnlineGameController::cancelPlannedTasks() {
    cancelTask(gameStartMonitorTask);
    cancelTask(refusalResetTask);
    cancelTask(speculativeTask);
    // The queue is dropped together with its task; otherwise moves of the ended game would reach
    // listeners after a new start.
    speculativeNotifications.clear();
}

}  // namespace brisora::gamecontrollers
