// Key tables of the game notifications: the envelope "notification", then each body.

#include "nubo/core/packets/WireKeys.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerJoinedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace nubo::zindo::notifications {

using namespace core::packets;
using namespace core::packets::wire;

namespace {

// The envelope's only key. The notification bodies below leave it out and reach it through their
// parent schema instead.
constexpr WireKey notificationKeys[] = {key<&ZindoNetNotification::type>("notification")};

// The text codec applies to curPlayerId alone, so a current player 42 has the form "42". The
// session id is text already and needs no codec.
constexpr WireKey playerJoinedKeys[] = {
    key<&PlayerJoinedNotification::player>("player"),
    key<&PlayerJoinedNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&PlayerJoinedNotification::gameSessionId>("gameSessionId"),
};

// The key text is given apart from the member, so clid goes under "id" and renaming the member in
// C++ leaves the message unchanged.
constexpr WireKey playerJoinedInfoKeys[] = {
    key<&PlayerJoinedNotification::PlayerInfo::clid>("id"),
    key<&PlayerJoinedNotification::PlayerInfo::name>("name"),
};

// Two player ids in one message with two forms: playerId is plain, curPlayerId goes through the
// text codec. Swapping them would change both values on the wire.
constexpr WireKey playerLeftKeys[] = {
    key<&PlayerLeftNotification::playerId>("playerId"),
    key<&PlayerLeftNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&PlayerLeftNotification::gameSessionId>("gameSessionId"),
};

// Has to agree with GameStartedNotification's write and read, which turn gameModId and curPlayerId
// into decimal text. Each codec's width follows its member: int32 for the variant, int64 for the
// player.
constexpr WireKey gameStartedKeys[] = {
    key<&GameStartedNotification::gameSessionId>("gameSessionId"),
    key<&GameStartedNotification::gameModId>("gameModId", int32TextCodec),
    key<&GameStartedNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&GameStartedNotification::secondsLeftForTurn>("secondsLeftForTurn").integerOnly(),
    key<&GameStartedNotification::players>("players"),
};

// Keys of one seat in the "players" list. The order is the one PlayerInfo::write uses, and a new
// field has to be added in both places.
constexpr WireKey gameStartedInfoKeys[] = {
    key<&GameStartedNotification::PlayerInfo::clid>("id"),
    key<&GameStartedNotification::PlayerInfo::name>("name"),
    key<&GameStartedNotification::PlayerInfo::gameRank>("gameRank"),
    key<&GameStartedNotification::PlayerInfo::balance>("balance"),
};

// Both joker flags have shorter keys than their members and are marked optional, unlike the other
// keys of this table. allowedPicks brings the codec of its own type, so its form is changed there
// and not here.
constexpr WireKey diceRolledKeys[] = {
    key<&DiceRolledNotification::playerId>("playerId"),
    key<&DiceRolledNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&DiceRolledNotification::rollsLeft>("rollsLeft"),
    key<&DiceRolledNotification::diceValues>("diceValues"),
    key<&DiceRolledNotification::rolledDieIndexes>("rolledDieIndexes"),
    key<&DiceRolledNotification::allowedPicks>("allowedPicks", common::AllowedPicks::wireCodec),
    key<&DiceRolledNotification::additionalZindoBonus>("additionalZindoBonus").integerOnly(),
    key<&DiceRolledNotification::bonuses>("bonuses"),
    key<&DiceRolledNotification::extraRollJokerUsed>("jokerUsed").optional(),
    key<&DiceRolledNotification::canUseExtraRollJoker>("canUseJoker").optional(),
};

// The member sso goes under "scoringSequence" with a text codec for its enum, whereas the
// envelope's kind is sent as a numeric id. combinationId is decimal text too, so 5 has the form
// "5".
constexpr WireKey combinationPickedKeys[] = {
    key<&CombinationPickedNotification::playerId>("playerId"),
    key<&CombinationPickedNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&CombinationPickedNotification::combinationId>("combinationId", int32TextCodec),
    key<&CombinationPickedNotification::score>("score"),
    key<&CombinationPickedNotification::totalScore>("totalScore"),
    key<&CombinationPickedNotification::rollsLeft>("rollsLeft"),
    key<&CombinationPickedNotification::secondsLeftForTurn>("secondsLeftForTurn").integerOnly(),
    key<&CombinationPickedNotification::secondsLeftForReconnect>("secondsLeftForReconnect").integerOnly(),
    key<&CombinationPickedNotification::additionalZindoBonus>("additionalZindoBonus").integerOnly(),
    key<&CombinationPickedNotification::sso>("scoringSequence", EnumTextCodec<enums::ScoringSequenceOrder>::codec),
    key<&CombinationPickedNotification::bonuses>("bonuses"),
};

// One key holds the whole body; the fields of each player are in the next table.
constexpr WireKey gameFinishedKeys[] = {key<&GameFinishedNotification::scores>("scores")};

// Must keep the same key texts as PlayerInfo::write and PlayerInfo::read, which spell them out
// again.
constexpr WireKey gameFinishedInfoKeys[] = {
    key<&GameFinishedNotification::PlayerInfo::clid>("id"),
    key<&GameFinishedNotification::PlayerInfo::award>("award"),
    key<&GameFinishedNotification::PlayerInfo::score>("score"),
    key<&GameFinishedNotification::PlayerInfo::rank>("rank"),
};

// Serves both the held and the unheld notification, as neither class has a table of its own.
constexpr WireKey dieKeys[] = {
    key<&DieNotification::playerId>("playerId"),
    key<&DieNotification::dieIndex>("dieIndex"),
};

// Member and key differ in one word, For against To, so this key can't be worked out from the
// member name.
constexpr WireKey playerDisconnectedKeys[] = {
    key<&PlayerDisconnectedNotification::playerId>("playerId"),
    key<&PlayerDisconnectedNotification::secondsLeftForReconnect>("secondsLeftToReconnect").integerOnly(),
};

// Both timers are marked integerOnly, and here the reconnect key has the same spelling as its
// member.
constexpr WireKey playerConnectedKeys[] = {
    key<&PlayerConnectedNotification::playerId>("playerId"),
    key<&PlayerConnectedNotification::curPlayerId>("curPlayerId", int64TextCodec),
    key<&PlayerConnectedNotification::secondsLeftForTurn>("secondsLeftForTurn").integerOnly(),
    key<&PlayerConnectedNotification::secondsLeftForReconnect>("secondsLeftForReconnect").integerOnly(),
};

// nextBonusTime goes under the short key "next"; the other three keys repeat their member names.
constexpr WireKey bonusKeys[] = {
    key<&BonusNotification::award>("award"),
    key<&BonusNotification::count>("count"),
    key<&BonusNotification::values>("values"),
    key<&BonusNotification::nextBonusTime>("next"),
};

// The address of a static member is a constant expression even before the member's definition
// below, so the constinit schemas can use it as their parent.
constexpr const WireSchema* notification = &ZindoNetNotification::wireSchema;

}  // namespace

// The root of the notification schemas, hence the null parent. constinit makes the compiler reject
// a schema that can't be built at compile time, so static initialisers elsewhere can use these
// objects without depending on initialisation order.
constinit const WireSchema ZindoNetNotification::wireSchema{"ZindoNetNotification", nullptr, notificationKeys};
constinit const WireSchema PlayerJoinedNotification::wireSchema{"PlayerJoinedNotification", notification, playerJoinedKeys};
// A player record is nested data inside a notification. With a null parent it doesn't take on the
// "notification" key.
constinit const WireSchema PlayerJoinedNotification::PlayerInfo::wireSchema{"PlayerJoinedNotification.PlayerInfo", nullptr,
                                                                            playerJoinedInfoKeys};
constinit const WireSchema PlayerLeftNotification::wireSchema{"PlayerLeftNotification", notification, playerLeftKeys};
constinit const WireSchema GameStartedNotification::wireSchema{"GameStartedNotification", notification, gameStartedKeys};
constinit const WireSchema GameStartedNotification::PlayerInfo::wireSchema{"GameStartedNotification.PlayerInfo", nullptr,
                                                                           gameStartedInfoKeys};
constinit const WireSchema DiceRolledNotification::wireSchema{"DiceRolledNotification", notification, diceRolledKeys};
constinit const WireSchema CombinationPickedNotification::wireSchema{"CombinationPickedNotification", notification,
                                                                     combinationPickedKeys};
constinit const WireSchema GameFinishedNotification::wireSchema{"GameFinishedNotification", notification, gameFinishedKeys};
constinit const WireSchema GameFinishedNotification::PlayerInfo::wireSchema{"GameFinishedNotification.PlayerInfo", nullptr,
                                                                            gameFinishedInfoKeys};
// Held and unheld notifications inherit schema() from DieNotification, so both report this object
// and its name. Only the type tells them apart.
constinit const WireSchema DieNotification::wireSchema{"DieNotification", notification, dieKeys};
constinit const WireSchema PlayerDisconnectedNotification::wireSchema{"PlayerDisconnectedNotification", notification,
                                                                      playerDisconnectedKeys};
constinit const WireSchema PlayerConnectedNotification::wireSchema{"PlayerConnectedNotification", notification, playerConnectedKeys};
// Has the envelope as parent like the other bodies, so its table lists just the bonus keys.
constinit const WireSchema BonusNotification::wireSchema{"BonusNotification", notification, bonusKeys};

}  // namespace nubo::zindo::notifications
