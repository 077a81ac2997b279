// Key tables of the platform notifications, each after "category" and "code".

#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/BalanceChangedNotification.h"
#include "nubo/core/notifications/ChangeLogNotification.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/notifications/ExtraRollJokerDataChangedNotification.h"
#include "nubo/core/notifications/FriendRequestReceivedNotification.h"
#include "nubo/core/notifications/GameNotification.h"
#include "nubo/core/notifications/GameSessionFinishedNotification.h"
#include "nubo/core/notifications/H2HChallengeDeclinedNotification.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/core/notifications/MatchFinishedNotification.h"
#include "nubo/core/notifications/PluginDataChangedNotification.h"
#include "nubo/core/notifications/RealityCheckNotification.h"
#include "nubo/core/notifications/TransactionStatusNotification.h"
#include "nubo/core/notifications/UnregisteredNotification.h"
#include "nubo/core/notifications/VirtBalanceChangedNotification.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::notifications {

using namespace packets;
using namespace packets::wire;

namespace {

// The string is the name on the wire and the member pointer picks the field, so a field can be
// renamed in C++ while a changed string no longer matches what the server sends. A message may
// carry "playerScores" in place of "scores"; readGameSessionFinished covers that case.
constexpr WireKey gameSessionFinishedKeys[] = {
    key<&GameSessionFinishedNotification::gameSessionId>("gameSessionId"),
    key<&GameSessionFinishedNotification::scores>("scores"),
};
// The scores travel as "playerScores" too.
constexpr WireKey playerScoresKeys[] = {key<&GameSessionFinishedNotification::scores>("playerScores")};

// Reads the message with its normal table, then looks for the scores elsewhere if "scores" was
// missing. For {"gameSessionId":"a","playerScores":[{"clientId":7,"score":120}]} the first read
// sets gameSessionId, and the second fills scores with one entry, 7 and 120. When both keys are
// present, "scores" wins and "playerScores" is not looked at.
void readGameSessionFinished(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // The cast is unchecked. It holds because this reader is set only in the schema of
    // GameSessionFinishedNotification.
    auto& finished = static_cast<GameSessionFinishedNotification&>(record);
    // Runs first, so gameSessionId is read whichever key the scores use.
    readKeys(json, jsonData, record, schema);
    // The key's presence decides, not its content: an empty "scores" list ends here and does not
    // fall back to "playerScores".
    if (jsonData.has("scores")) return;
    if (jsonData.has("playerScores")) {
        // A temporary schema with the one-key table and no base, so this pass is about scores
        // alone. It keeps the notification's own name.
        readKeys(json, jsonData, record, WireSchema{.name = schema.name, .keys = playerScoresKeys});
        return;
    }
    // Leaves a list that is set but empty, so code after this path can iterate without meeting an
    // unset optional. Missing scores are logged here and not raised as an error.
    finished.scores.emplace();
    logger::Log::e("No scores found!");
}

// Serves the entries under either list name, since both tables above fill the same field.
constexpr WireKey scoreKeys[] = {
    key<&GameSessionFinishedNotification::Score::clientId>("clientId"),
    key<&GameSessionFinishedNotification::Score::score>("score"),
};

// The sessions bring their own table, gameSessionScoresKeys, and the scores inside them use
// playerScoreKeys.
constexpr WireKey matchFinishedKeys[] = {
    key<&MatchFinishedNotification::matchId>("matchId"),
    key<&MatchFinishedNotification::gameSessions>("gameSessions"),
};
// "playerScores" is the one name listed here; the choice between two names belongs to
// GameSessionFinishedNotification.
constexpr WireKey gameSessionScoresKeys[] = {
    key<&MatchFinishedNotification::GameSessionScores::gameSessionId>("gameSessionId"),
    key<&MatchFinishedNotification::GameSessionScores::playerScores>("playerScores"),
};
// Same two keys as scoreKeys, yet a separate table, because a member pointer is tied to its class
// and PlayerScore is unrelated to Score.
constexpr WireKey playerScoreKeys[] = {
    key<&MatchFinishedNotification::PlayerScore::clientId>("clientId"),
    key<&MatchFinishedNotification::PlayerScore::score>("score"),
};

constexpr WireKey realityCheckKeys[] = {key<&RealityCheckNotification::matchStats>("matchStats")};
constexpr WireKey changeLogKeys[] = {key<&ChangeLogNotification::notifications>("notifications")};
constexpr WireKey transactionStatusKeys[] = {key<&TransactionStatusNotification::status>("status")};

// The key for a balance differs by message: "vb" here, "virtBalance" in virtBalanceChangedKeys,
// "balance" in pluginDataChangedKeys and "userBalance" in friendRequestReceivedKeys. They are not
// interchangeable.
constexpr WireKey balanceChangedKeys[] = {
    key<&BalanceChangedNotification::gameConfigId>("gameConfigId"),
    key<&BalanceChangedNotification::balance>("vb"),
};

constexpr WireKey unregisteredKeys[] = {
    key<&UnregisteredNotification::status>("status"),
    key<&UnregisteredNotification::matchId>("matchId"),
    key<&UnregisteredNotification::matchConfigId>("matchConfigId"),
};

constexpr WireKey virtBalanceChangedKeys[] = {
    key<&VirtBalanceChangedNotification::status>("status"),
    key<&VirtBalanceChangedNotification::balance>("virtBalance"),
};

// "synchroType" is shorter than the field it fills, manualSynchroType. oldMatchId is the one key
// marked optional, so a challenge that replays no match may leave it out.
constexpr WireKey h2hChallengeReceivedKeys[] = {
    key<&H2HChallengeReceivedNotification::status>("status"),
    key<&H2HChallengeReceivedNotification::matchId>("matchId"),
    key<&H2HChallengeReceivedNotification::matchConfigId>("matchConfigId"),
    key<&H2HChallengeReceivedNotification::gameConfigId>("gameConfigId"),
    key<&H2HChallengeReceivedNotification::challenger>("challenger"),
    key<&H2HChallengeReceivedNotification::manualMatchingType>("manualMatchingType"),
    key<&H2HChallengeReceivedNotification::manualSynchroType>("synchroType"),
    key<&H2HChallengeReceivedNotification::asyncGameSesssionId>("asyncGameSesssionId"),
    key<&H2HChallengeReceivedNotification::oldMatchId>("oldMatchId").optional(),
};
// These keys sit inside the nested "challenger" object, not at the top level of the message.
constexpr WireKey challengerKeys[] = {
    key<&H2HChallengeReceivedNotification::Challenger::id>("id"),
    key<&H2HChallengeReceivedNotification::Challenger::name>("name"),
};

constexpr WireKey h2hChallengeDeclinedKeys[] = {
    key<&H2HChallengeDeclinedNotification::status>("status"),
    key<&H2HChallengeDeclinedNotification::playerId>("playerId"),
    key<&H2HChallengeDeclinedNotification::matchId>("matchId"),
};

// Two keys differ from their fields: "n_games" fills gameCount and "n_paid" fills levelsPaid.
constexpr WireKey pluginDataChangedKeys[] = {
    key<&PluginDataChangedNotification::gameConfigId>("gameConfigId"),
    key<&PluginDataChangedNotification::playerId>("playerId"),
    key<&PluginDataChangedNotification::balance>("balance"),
    key<&PluginDataChangedNotification::leid>("leid"),
    key<&PluginDataChangedNotification::rank>("rank"),
    key<&PluginDataChangedNotification::gameCount>("n_games"),
    key<&PluginDataChangedNotification::levelsPaid>("n_paid"),
};

constexpr WireKey friendRequestReceivedKeys[] = {
    key<&FriendRequestReceivedNotification::gameConfigId>("gameConfigId"),
    key<&FriendRequestReceivedNotification::userId>("userId"),
    key<&FriendRequestReceivedNotification::userName>("userName"),
    key<&FriendRequestReceivedNotification::userRank>("userRank"),
    key<&FriendRequestReceivedNotification::userLevel>("userLevel"),
    key<&FriendRequestReceivedNotification::userBalance>("userBalance"),
    key<&FriendRequestReceivedNotification::requestedStatus>("requestedStatus"),
};

constexpr WireKey matchCanceledKeys[] = {
    key<&MatchCanceledNotification::matchId>("matchId"),
    key<&MatchCanceledNotification::playerId>("playerId"),
};

// Two keys may be missing. An event with neither ends up with sender 0 and value "", so value then
// holds an empty text and is not left unset.
constexpr WireKey gameNotificationKeys[] = {
    key<&GameNotification::type>("type"),
    key<&GameNotification::gameConfigId>("gameConfigId"),
    key<&GameNotification::gsid>("gsid"),
    key<&GameNotification::sender>("sender").optional(),
    key<&GameNotification::value>("value").optional(""),
};

// "msg" and "gsid" fill message and gameSessionId, while GameNotification reads "gsid" into a
// field of that same name.
constexpr WireKey chatMessageKeys[] = {
    key<&ChatMessageNotification::sender>("sender"),
    key<&ChatMessageNotification::message>("msg"),
    key<&ChatMessageNotification::gameSessionId>("gsid"),
};

// gameCount comes from "gameCount" here but from "n_games" in pluginDataChangedKeys.
constexpr WireKey extraRollJokerDataChangedKeys[] = {
    key<&ExtraRollJokerDataChangedNotification::gameConfigId>("gameConfigId"),
    key<&ExtraRollJokerDataChangedNotification::playerId>("playerId"),
    key<&ExtraRollJokerDataChangedNotification::jokerId>("jokerId"),
    key<&ExtraRollJokerDataChangedNotification::jokerCount>("jokerCount"),
    key<&ExtraRollJokerDataChangedNotification::jokerAward>("jokerAward"),
    key<&ExtraRollJokerDataChangedNotification::gameCount>("gameCount"),
};

// The shared base of the message schemas below. Nested records such as Score and Challenger pass
// nullptr instead, because they are parts of a message and have no "category" or "code" of their
// own. Only the address is taken, which is a constant, so the constinit definitions can use it.
constexpr const WireSchema* notification = &PlatformNotification::wireSchema;

}  // namespace

// constinit makes the compiler reject a schema that would need setup at run time, so each one is
// ready before any static object with a run-time constructor, in whatever file, could use it. This
// is the one schema here with its own read function, since a key table alone cannot choose between
// two names for one field.
constinit const WireSchema GameSessionFinishedNotification::wireSchema{
    .name = "GameSessionFinishedNotification", .base = notification, .keys = gameSessionFinishedKeys, .read = &readGameSessionFinished};
// Without member names the order is name, base, keys; no read function is given.
constinit const WireSchema GameSessionFinishedNotification::Score::wireSchema{"GameSessionFinishedNotification.Score", nullptr, scoreKeys};
constinit const WireSchema MatchFinishedNotification::wireSchema{"MatchFinishedNotification", notification, matchFinishedKeys};
// The name is typed by hand, with the outer class and a dot for a nested record; the compiler does
// not check it against the class, so a rename must change both.
constinit const WireSchema MatchFinishedNotification::GameSessionScores::wireSchema{"MatchFinishedNotification.GameSessionScores", nullptr,
                                                                                    gameSessionScoresKeys};
constinit const WireSchema MatchFinishedNotification::PlayerScore::wireSchema{"MatchFinishedNotification.PlayerScore", nullptr, playerScoreKeys};
// A class that declares its own wireSchema needs exactly one definition.
// GameSessionLimitReachedNotification declares none, so it has no entry here.
constinit const WireSchema RealityCheckNotification::wireSchema{"RealityCheckNotification", notification, realityCheckKeys};
constinit const WireSchema ChangeLogNotification::wireSchema{"ChangeLogNotification", notification, changeLogKeys};
constinit const WireSchema TransactionStatusNotification::wireSchema{"TransactionStatusNotification", notification, transactionStatusKeys};
constinit const WireSchema BalanceChangedNotification::wireSchema{"BalanceChangedNotification", notification, balanceChangedKeys};
constinit const WireSchema UnregisteredNotification::wireSchema{"UnregisteredNotification", notification, unregisteredKeys};
constinit const WireSchema VirtBalanceChangedNotification::wireSchema{"VirtBalanceChangedNotification", notification, virtBalanceChangedKeys};
constinit const WireSchema H2HChallengeReceivedNotification::wireSchema{"H2HChallengeReceivedNotification", notification,
                                                                        h2hChallengeReceivedKeys};
constinit const WireSchema H2HChallengeReceivedNotification::Challenger::wireSchema{"H2HChallengeReceivedNotification.Challenger", nullptr,
                                                                                    challengerKeys};
constinit const WireSchema H2HChallengeDeclinedNotification::wireSchema{"H2HChallengeDeclinedNotification", notification,
                                                                        h2hChallengeDeclinedKeys};
constinit const WireSchema PluginDataChangedNotification::wireSchema{"PluginDataChangedNotification", notification, pluginDataChangedKeys};
constinit const WireSchema FriendRequestReceivedNotification::wireSchema{"FriendRequestReceivedNotification", notification,
                                                                         friendRequestReceivedKeys};
constinit const WireSchema MatchCanceledNotification::wireSchema{"MatchCanceledNotification", notification, matchCanceledKeys};
constinit const WireSchema GameNotification::wireSchema{"GameNotification", notification, gameNotificationKeys};
constinit const WireSchema ChatMessageNotification::wireSchema{"ChatMessageNotification", notification, chatMessageKeys};
constinit const WireSchema ExtraRollJokerDataChangedNotification::wireSchema{"ExtraRollJokerDataChangedNotification", notification,
                                                                             extraRollJokerDataChangedKeys};

}  // namespace nubo::core::notifications
