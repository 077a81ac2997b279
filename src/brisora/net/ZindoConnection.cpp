/*
 * Carries a game server's messages from a plugin channel to typed handlers on the render thread,
 * and forwards the user's calls to that channel. A received message takes one path:
 * Channel::onDataReceived parses it if needed and posts a task, the task calls dispatchNetObject,
 * which finds the message's family, and that family's switch picks the onResponse or
 * onNotification overload. Ping reports skip this path and go from the channel straight to their
 * handlers. Connection, channel and posted tasks share one Delivery; the destructor clears its
 * owner before it destroys the channel, so a late task finds nobody to call.
 */
#include "brisora/net/ZindoConnection.h"

#include <string>

#include "brisora/enums/ConnectionQuality.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/BalanceChangedNotification.h"
#include "nubo/core/notifications/ChangeLogNotification.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/notifications/GameSessionFinishedNotification.h"
#include "nubo/core/notifications/GameSessionLimitReachedNotification.h"
#include "nubo/core/notifications/H2HChallengeDeclinedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/MatchFinishedNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"
#include "nubo/core/notifications/RealityCheckNotification.h"
#include "nubo/core/notifications/TransactionStatusNotification.h"
#include "nubo/core/notifications/UnregisteredNotification.h"
#include "nubo/core/notifications/VirtBalanceChangedNotification.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/core/plugin/GetLeaderboardInfosResponse.h"
#include "nubo/core/plugin/GetPluginMatchesInfoResponse.h"
#include "nubo/core/plugin/LowLevelRequest.h"
#include "nubo/core/plugin/LowLevelResponse.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/core/plugin/PluginRequest.h"
#include "nubo/zindo/common/ZindoConnectionParser.h"
#include "nubo/zindo/messages/GameDataResponse.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/GetPluginVersionResponse.h"
#include "nubo/zindo/messages/HoldDiceResponse.h"
#include "nubo/zindo/messages/LeaveAsyncGameResponse.h"
#include "nubo/zindo/messages/LeaveGameResponse.h"
#include "nubo/zindo/messages/PickCombinationResponse.h"
#include "nubo/zindo/messages/ReadyToAsyncGameResponse.h"
#include "nubo/zindo/messages/ReadyToStartResponse.h"
#include "nubo/zindo/messages/RollDiceResponse.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/StartGameResponse.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/messages/UnholdDiceResponse.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"
#include "nubo/zindo/messages/ZindoNetRequest.h"
#include "nubo/zindo/notifications/ActionTimeoutNotification.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameIdleTimeoutNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/MatchCanceledNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerJoinedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"
#include "nubo/zindo/notifications/ReconnectTimeoutNotification.h"

namespace brisora::net {

namespace core = nubo::core;
namespace messages = nubo::zindo::messages;
namespace notifications = nubo::zindo::notifications;
using core::enums::LowLevelRequestType;
using core::enums::NotificationType;
using core::logger::Log;
using core::packets::NetObject;
using nubo::zindo::enums::ZindoNetNotificationType;
using nubo::zindo::enums::ZindoNetRequestType;

// The plugin channel of one connection: it parses what the plugin layer did not recognise and
// posts every message to the render thread, and passes the ping's reports on.
class ZindoConnection::Channel : public core::plugin::PluginConnection {
public:
    // The channel gets the shared Delivery rather than a pointer to its connection, so clearing
    // owner in one place cuts off both the channel's own reports and the tasks it has already
    // posted.
    Channel(const core::net::HostAndPort& endpoint, core::common::ConnType type, core::common::PeriodicTaskManager& tasks, Clock clock,
            std::shared_ptr<Delivery> delivery)
        : PluginConnection(endpoint, type, tasks, std::move(clock)), delivery_(std::move(delivery)) {}
    // Receiving is stopped here and not left to the base destructor: once this body ends,
    // delivery_ is destroyed and a virtual call no longer reaches the overrides of this class, so
    // a message arriving then would find half an object.
    ~Channel() override { stopReceiving(); }

protected:
    // Turns one received frame into at most one posted task. A message the plugin layer has
    // already built comes in ready-made and its json is not looked at again; a null message means
    // the game's own parser has to try the json.
    void onDataReceived(const doz::utils::JsonValue* json, std::shared_ptr<NetObject> message) override {
        if (!message) message = nubo::zindo::common::ZindoConnectionParser::parse(json);
        // Neither parser produced an object, so there is nothing to deliver. Stopping here also
        // means that dispatchNetObject gets no null object from the channel.
        if (!message) return;
        // Logged before the task is posted: the render thread may run it at once.
        Log::d("Dispatching");
        // The task holds its own reference to the Delivery and to the message, and captures
        // neither the channel nor the connection. Both may be destroyed while the task waits in
        // the queue, and the Delivery it reads still exists.
        doz::Doz::app->postRunnable([delivery = delivery_, message = std::move(message)] {
            // The owner is read when the task runs, not when it is posted: a connection destroyed
            // in between leaves null here and the message is dropped. The pointer has no lock,
            // which works because the destructor clears it on the same thread that runs these
            // tasks.
            if (ZindoConnection* owner = delivery->owner) {
                owner->dispatchNetObject(message);
                // Also logged after a handler has thrown, because dispatchNetObject catches the
                // exception and returns normally. A task that found no owner does not log it.
                Log::d("Dispatched");
            }
        });
    }
    // Calls the handler directly instead of posting a task, so it relies on being called on the
    // render thread, the one thread on which owner may be read. After the destructor has cleared
    // owner, a report is dropped.
    void onPingTimeChanged(int64_t milliseconds) override {
        if (ZindoConnection* owner = delivery_->owner) owner->onPingTimeUpdate(milliseconds);
    }
    // Follows the same rule as the ping time: a direct call, on the render thread, and nothing
    // once the owner is gone.
    void onConnectionQualityChanged(enums::ConnectionQuality quality) override {
        if (ZindoConnection* owner = delivery_->owner) owner->onConnectionQualityUpdate(quality);
    }

private:
    // Shared with the connection and with every task still waiting; whichever of them goes last
    // frees it.
    std::shared_ptr<Delivery> delivery_;
};

namespace {

// Hands the object to `handle` as a T when it is one: a message whose class does not match its
// type id reaches no handler.
template <typename T, typename Handle>
void as(const std::shared_ptr<NetObject>& object, const Handle& handle) {
    // The cast is checked although the caller's switch has already chosen T, because that choice
    // rests on an id stored in the message. Take an object whose id says RollDice but whose class
    // is GameDataResponse: the switch asks for RollDiceResponse, the cast gives null, and no
    // handler runs and nothing is logged. The typed pointer is moved into the handler, while the
    // caller's reference keeps the object alive for the whole dispatch.
    if (auto typed = std::dynamic_pointer_cast<T>(object)) handle(std::move(typed));
}

// Supplies the task manager as a reference for the channel's constructor. It runs inside the
// connection's member initialisers, so when it throws no connection comes into being, its
// destructor does not run, and the Delivery made just before is released by itself.
core::common::PeriodicTaskManager& facadeTasks() {
    core::common::PeriodicTaskManager* tasks = global::Zindo::getPeriodicTaskManager();
    if (!tasks) doz::utils::throwIllegalStateException("ZindoConnection needs the initialised facade");
    return *tasks;
}

}  // namespace

// The initialisers depend on the order in which the header declares the members: delivery comes
// before connection, so it already points to a Delivery when the channel copies it. With the two
// declarations swapped, the channel would be handed a pointer that is not yet constructed.
ZindoConnection::ZindoConnection(const core::net::HostAndPort& endpoint, core::common::ConnType type, Clock clock)
    : delivery(std::make_shared<Delivery>(Delivery{this})),
      connection(std::make_unique<Channel>(endpoint, type, facadeTasks(), std::move(clock), delivery)) {}

// Must run on the render thread, like the tasks that read owner. No task can then be between its
// check of owner and its call when the pointer is cleared.
ZindoConnection::~ZindoConnection() {
    // Cleared before the channel goes, so that a ping report made during the channel's teardown,
    // or a task run after it, no longer calls into an object whose subclass part is already
    // destroyed.
    delivery->owner = nullptr;
    // Destroys the channel explicitly, while the other members still exist. reset() sets the
    // pointer to null before it deletes the channel, so a call that comes back into this object
    // during the teardown meets a null connection.
    connection.reset();
}

// The null check here and in the forwarding methods below matters during destruction: the
// constructor sets connection and only the destructor resets it. In that state the methods
// returning bool answer false and the void ones do nothing.
bool ZindoConnection::addStateChangedListener(std::shared_ptr<StateChangedListener> listener) {
    return connection && connection->addStateChangedListener(std::move(listener));
}

// Forwards to removeStateChangeListener; the channel's method is spelled without the "d" that this
// one has.
bool ZindoConnection::removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) {
    return connection && connection->removeStateChangeListener(listener);
}

// An empty result can come from the channel itself as well as from its absence, so a caller cannot
// tell the two apart.
std::optional<core::net::HostAndPort> ZindoConnection::getHostAndPort() {
    return connection ? connection->getHostAndPort() : std::nullopt;
}

bool ZindoConnection::isConnected() { return connection && connection->isConnected(); }

bool ZindoConnection::open() { return connection && connection->open(); }

// Closes the channel but keeps the object, and leaves owner set. That is why messages already
// posted are still delivered after a close; only the destructor cuts them off.
void ZindoConnection::close() {
    if (connection) connection->close();
}

void ZindoConnection::resetConnection() {
    if (connection) connection->resetConnection();
}

void ZindoConnection::pause() {
    if (connection) connection->pause();
}

void ZindoConnection::resume() {
    if (connection) connection->resume();
}

// The three sendRequest overloads keep the request families apart by static type, and each passes
// its pointer on unchanged. The result is the channel's own, or false when there is no channel.
bool ZindoConnection::sendRequest(const core::plugin::LowLevelRequest* request) { return connection && connection->sendRequest(request); }

bool ZindoConnection::sendRequest(const core::plugin::PluginRequest* request) { return connection && connection->sendRequest(request); }

bool ZindoConnection::sendRequest(const messages::ZindoNetRequest* request) { return connection && connection->sendRequest(request); }

// Empty bodies, not pure virtuals, let a subclass override a single handler. Each one takes its
// shared_ptr by value, so an override may keep the message after it returns. A new response type
// needs an overload here and in the header, and a case in the matching dispatch switch, without
// which the overload is not called.
void ZindoConnection::onResponse(std::shared_ptr<core::plugin::AnnounceResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<core::plugin::GetPluginMatchesInfoResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<core::plugin::GetLeaderboardInfosResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<core::plugin::GetLeaderboardDataResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<core::plugin::PingResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::GameDataResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::StartGameResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::LeaveGameResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::RollDiceResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::PickCombinationResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::HoldDiceResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::UnholdDiceResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::ReadyToStartResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::VirtualMoneyBalanceResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::GameStateResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::GetPluginVersionResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::TimerInfoResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::SearchPlayersResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::LeaveAsyncGameResponse>) {}
void ZindoConnection::onResponse(std::shared_ptr<messages::ReadyToAsyncGameResponse>) {}
// The game's own notifications, reached from dispatchZindoNotification.
void ZindoConnection::onNotification(std::shared_ptr<notifications::PlayerJoinedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::PlayerLeftNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::GameStartedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::DiceRolledNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::CombinationPickedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::GameFinishedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::DieHeldNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::DieUnheldNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::MatchCanceledNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::GameIdleTimeoutNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::ActionTimeoutNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::ReconnectTimeoutNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::PlayerDisconnectedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::PlayerConnectedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<notifications::BonusNotification>) {}
// From here on the notifications belong to the platform and are reached from
// dispatchPlatformNotification. Both groups have a MatchCanceledNotification; they are unrelated
// overloads in different namespaces, so an override of one does not receive the other.
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::GameSessionFinishedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::MatchFinishedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::RealityCheckNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::GameSessionLimitReachedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::ChangeLogNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::TransactionStatusNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::BalanceChangedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::UnregisteredNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::VirtBalanceChangedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::H2HChallengeReceivedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::H2HChallengeDeclinedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::PluginDataChangedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::FriendRequestReceivedNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::MatchCanceledNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::GameNotification>) {}
void ZindoConnection::onNotification(std::shared_ptr<core::notifications::ChatMessageNotification>) {}
// The ping handlers are called by the channel itself and pass through neither a posted task nor
// dispatchNetObject.
void ZindoConnection::onPingTimeUpdate(int64_t) {}
void ZindoConnection::onConnectionQualityUpdate(enums::ConnectionQuality) {}

// Finds the family of a message by its base class, because each family keeps its id in a different
// field with a different enum: request, type or code. Only when the family is known can the right
// field be read. The family's method then does the second step, from id to concrete class.
void ZindoConnection::dispatchNetObject(const std::shared_ptr<NetObject>& object) {
    try {
        // The cast result is used only as a yes or no. The original pointer is passed on, since
        // the next step casts it again to the concrete class.
        if (std::dynamic_pointer_cast<messages::ZindoNetResponse>(object)) {
            dispatchZindoResponse(object);
        } else if (std::dynamic_pointer_cast<notifications::ZindoNetNotification>(object)) {
            dispatchZindoNotification(object);
        } else if (std::dynamic_pointer_cast<core::packets::PlatformNotification>(object)) {
            dispatchPlatformNotification(object);
        } else if (auto announce = std::dynamic_pointer_cast<core::plugin::AnnounceResponse>(object)) {
            // The cast has already given the concrete class, so this message needs no switch on an
            // id and goes straight to its handler.
            onResponse(std::move(announce));
        } else if (std::dynamic_pointer_cast<core::plugin::LowLevelResponse>(object)) {
            dispatchLowLevelResponse(object);
        } else {
            // An object of no known family is logged and dropped, not thrown, so the task ends
            // normally.
            Log::e("PluginConnection. Unknown type!");
        }
    } catch (const std::exception& e) {
        // Catches what a handler throws anywhere below, including through the family switches.
        // Without it the exception would leave the posted task and reach whatever runs the render
        // thread's queue.
        Log::e(std::string("DispatchException: ") + e.what());
    } catch (...) {
        // Covers thrown values that do not derive from std::exception and so have no what() to
        // log.
        Log::e("DispatchException: unknown failure");
    }
}

// Expects an object that dispatchNetObject has already recognised as a ZindoNetResponse; the
// unchecked static_cast depends on that.
void ZindoConnection::dispatchZindoResponse(const std::shared_ptr<NetObject>& object) {
    const auto& response = static_cast<const messages::ZindoNetResponse&>(*object);
    // A generic lambda, so the overload is chosen at compile time from the type that as() passes:
    // a shared_ptr to RollDiceResponse selects onResponse for RollDiceResponse. The name is looked
    // up in this class, so every overload is found even if a subclass hides some, and the virtual
    // call still lands in the subclass's override.
    const auto handle = [this](auto typed) { onResponse(std::move(typed)); };
    // There is no default: an id outside the listed cases falls through the switch and the message
    // is dropped without a log line. Leaving it out also lets a compiler warn when the enum gains
    // a value that has no case.
    switch (response.request) {
        case ZindoNetRequestType::GameData: return as<messages::GameDataResponse>(object, handle);
        case ZindoNetRequestType::StartGame: return as<messages::StartGameResponse>(object, handle);
        case ZindoNetRequestType::LeaveGame: return as<messages::LeaveGameResponse>(object, handle);
        case ZindoNetRequestType::RollDice: return as<messages::RollDiceResponse>(object, handle);
        case ZindoNetRequestType::PickCombination: return as<messages::PickCombinationResponse>(object, handle);
        case ZindoNetRequestType::HoldDice: return as<messages::HoldDiceResponse>(object, handle);
        case ZindoNetRequestType::UnholdDice: return as<messages::UnholdDiceResponse>(object, handle);
        case ZindoNetRequestType::ReadyToStart: return as<messages::ReadyToStartResponse>(object, handle);
        case ZindoNetRequestType::VirtualMoneyBalance: return as<messages::VirtualMoneyBalanceResponse>(object, handle);
        case ZindoNetRequestType::GameState: return as<messages::GameStateResponse>(object, handle);
        case ZindoNetRequestType::GetPluginVersion: return as<messages::GetPluginVersionResponse>(object, handle);
        case ZindoNetRequestType::TimerInfo: return as<messages::TimerInfoResponse>(object, handle);
        case ZindoNetRequestType::SearchPlayers: return as<messages::SearchPlayersResponse>(object, handle);
        case ZindoNetRequestType::LeaveAsyncGame: return as<messages::LeaveAsyncGameResponse>(object, handle);
        case ZindoNetRequestType::ReadyToAsyncGame: return as<messages::ReadyToAsyncGameResponse>(object, handle);
    }
}

// Works like dispatchZindoResponse, with the id read from type and the result handed to
// onNotification. The caller must have checked that the object is a ZindoNetNotification.
void ZindoConnection::dispatchZindoNotification(const std::shared_ptr<NetObject>& object) {
    const auto& notification = static_cast<const notifications::ZindoNetNotification&>(*object);
    const auto handle = [this](auto typed) { onNotification(std::move(typed)); };
    switch (notification.type) {
        case ZindoNetNotificationType::PlayerJoined: return as<notifications::PlayerJoinedNotification>(object, handle);
        case ZindoNetNotificationType::PlayerLeft: return as<notifications::PlayerLeftNotification>(object, handle);
        case ZindoNetNotificationType::GameStarted: return as<notifications::GameStartedNotification>(object, handle);
        case ZindoNetNotificationType::DiceRolled: return as<notifications::DiceRolledNotification>(object, handle);
        case ZindoNetNotificationType::CombinationPicked: return as<notifications::CombinationPickedNotification>(object, handle);
        case ZindoNetNotificationType::GameFinished: return as<notifications::GameFinishedNotification>(object, handle);
        case ZindoNetNotificationType::DieHeld: return as<notifications::DieHeldNotification>(object, handle);
        case ZindoNetNotificationType::DieUnheld: return as<notifications::DieUnheldNotification>(object, handle);
        // The game's MatchCanceledNotification, not the platform's class of the same name; the
        // namespace in the template argument decides which overload is called.
        case ZindoNetNotificationType::MatchCanceled: return as<notifications::MatchCanceledNotification>(object, handle);
        case ZindoNetNotificationType::GameIdleTimeout: return as<notifications::GameIdleTimeoutNotification>(object, handle);
        case ZindoNetNotificationType::ActionTimeout: return as<notifications::ActionTimeoutNotification>(object, handle);
        case ZindoNetNotificationType::ReconnectTimeout: return as<notifications::ReconnectTimeoutNotification>(object, handle);
        case ZindoNetNotificationType::PlayerDisconnected: return as<notifications::PlayerDisconnectedNotification>(object, handle);
        case ZindoNetNotificationType::PlayerConnected: return as<notifications::PlayerConnectedNotification>(object, handle);
        case ZindoNetNotificationType::Bonus: return as<notifications::BonusNotification>(object, handle);
    }
}

// The platform's counterpart, keyed by code. It has the same precondition, here for
// PlatformNotification, and the same silent drop for an id without a case.
void ZindoConnection::dispatchPlatformNotification(const std::shared_ptr<NetObject>& object) {
    const auto& notification = static_cast<const core::packets::PlatformNotification&>(*object);
    const auto handle = [this](auto typed) { onNotification(std::move(typed)); };
    switch (notification.code) {
        case NotificationType::GameSessionFinished: return as<core::notifications::GameSessionFinishedNotification>(object, handle);
        case NotificationType::MatchFinished: return as<core::notifications::MatchFinishedNotification>(object, handle);
        case NotificationType::RealityCheck: return as<core::notifications::RealityCheckNotification>(object, handle);
        case NotificationType::GameSessionLimitReached: return as<core::notifications::GameSessionLimitReachedNotification>(object, handle);
        case NotificationType::ChangeLog: return as<core::notifications::ChangeLogNotification>(object, handle);
        case NotificationType::TransactionStatus: return as<core::notifications::TransactionStatusNotification>(object, handle);
        case NotificationType::BalanceChanged: return as<core::notifications::BalanceChangedNotification>(object, handle);
        case NotificationType::Unregistered: return as<core::notifications::UnregisteredNotification>(object, handle);
        case NotificationType::VirtBalanceChanged: return as<core::notifications::VirtBalanceChangedNotification>(object, handle);
        case NotificationType::H2HChallengeReceived: return as<core::notifications::H2HChallengeReceivedNotification>(object, handle);
        case NotificationType::H2HChallengeDeclined: return as<core::notifications::H2HChallengeDeclinedNotification>(object, handle);
        case NotificationType::PluginDataChanged: return as<core::notifications::PluginDataChangedNotification>(object, handle);
        case NotificationType::FriendRequestReceived: return as<core::notifications::FriendRequestReceivedNotification>(object, handle);
        // The platform's MatchCanceledNotification. With the game's class here instead, the cast
        // in as() would fail for the platform's object and the message would vanish.
        case NotificationType::MatchCanceled: return as<core::notifications::MatchCanceledNotification>(object, handle);
        case NotificationType::GameNotification: return as<core::notifications::GameNotification>(object, handle);
        case NotificationType::ChatMessage: return as<core::notifications::ChatMessageNotification>(object, handle);
        // No handler overload exists for this notification. The explicit case drops it on purpose
        // and keeps the list of enum values complete.
        case NotificationType::ExtraRollJokerDataChanged: return;
    }
}

// Expects a LowLevelResponse. Announce responses do not come here, because dispatchNetObject tests
// for them first.
void ZindoConnection::dispatchLowLevelResponse(const std::shared_ptr<NetObject>& object) {
    const auto& response = static_cast<const core::plugin::LowLevelResponse&>(*object);
    const auto handle = [this](auto typed) { onResponse(std::move(typed)); };
    switch (response.code) {
        case LowLevelRequestType::GetPluginMatchesInfo: return as<core::plugin::GetPluginMatchesInfoResponse>(object, handle);
        case LowLevelRequestType::GetLeaderboardInfos: return as<core::plugin::GetLeaderboardInfosResponse>(object, handle);
        case LowLevelRequestType::GetLeaderboardData: return as<core::plugin::GetLeaderboardDataResponse>(object, handle);
        case LowLevelRequestType::Ping: return as<core::plugin::PingResponse>(object, handle);
        // Chat text reaches the user as a ChatMessageNotification through
        // dispatchPlatformNotification, so a response with this id is logged as an error and goes
        // to no handler.
        case LowLevelRequestType::Chat: Log::e("Received chat response. Expected notification only!"); return;
    }
}

}  // namespace brisora::net
