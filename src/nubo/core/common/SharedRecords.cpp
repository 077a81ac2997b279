// Key tables of the records several messages embed.

#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/ChangeLogEntry.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/common/LocalizationData.h"
#include "nubo/core/common/MatchConfigWinCount.h"
#include "nubo/core/common/PendingMatchChallenge.h"
#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::common {

using namespace packets;
using namespace packets::wire;

namespace {

// Only the quoted text reaches the wire, so a member can be renamed freely, while a change to the
// text changes the message format.
constexpr WireKey serviceAddressKeys[] = {
    key<&ServiceAddress::port>("port"),
    key<&ServiceAddress::type>("type"),
};

// Wire and member names may differ: `clid` travels as "id".
constexpr WireKey buddyInfoKeys[] = {
    key<&BuddyInfo::clid>("id"),
    key<&BuddyInfo::userName>("userName"),
    key<&BuddyInfo::level>("level"),
    key<&BuddyInfo::rank>("rank"),
    key<&BuddyInfo::balance>("balance"),
};

// Lists only the key this record adds. The five of BuddyInfo come through the base pointer in
// BuddyInfoEx::wireSchema.
constexpr WireKey buddyInfoExKeys[] = {key<&BuddyInfoEx::online>("online")};

// `modifiedOn` names its codec here; the other two leave the choice to key<>.
constexpr WireKey changeLogEntryKeys[] = {
    key<&ChangeLogEntry::content>("content"),
    key<&ChangeLogEntry::modifiedOn>("modifiedOn", int64TextCodec),
    key<&ChangeLogEntry::link>("link"),
};

// An entry without "link" gets an empty link (a JSON null stays none).
void readChangeLogEntry(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    readKeys(json, jsonData, record, schema);
    // The test looks at the JSON and not at the member, because an empty optional cannot tell a
    // null from a missing key.
    if (!jsonData.has("link")) static_cast<ChangeLogEntry&>(record).link.emplace();
}

constexpr WireKey linkKeys[] = {
    key<&ChangeLogEntry::Link::title>("title"),
    key<&ChangeLogEntry::Link::urls>("urls"),
};

constexpr WireKey leaderboardDataKeys[] = {
    key<&LeaderboardData::index>("index"),
    key<&LeaderboardData::leaderboard>("leaderboard"),
    key<&LeaderboardData::caller>("caller"),
};

// A page without "index" is the page of no data: index -1 and two empty lists.
void readLeaderboardData(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // The cast holds because this function is installed only in LeaderboardData::wireSchema.
    auto& page = static_cast<LeaderboardData&>(record);
    // "index" decides for the whole record: a page that has "leaderboard" but no "index" has its
    // list ignored.
    if (jsonData.has("index")) {
        readKeys(json, jsonData, record, schema);
        return;
    }
    // All three members are set, so nothing from earlier use of the record remains, and callers
    // find empty lists instead of absent ones.
    page.index = -1;
    page.leaderboard.emplace();
    page.caller.emplace();
}

void writeLeaderboardData(Json& json, const WireRecord& record, const WireSchema& schema) {
    // Mirrors the reader: a page with index -1 writes no keys, and an object without "index" reads
    // back as index -1. Lists held by such a page are not written either.
    if (static_cast<const LeaderboardData&>(record).index != -1) writeKeys(json, record, schema);
}

constexpr WireKey leaderboardEntryKeys[] = {
    key<&LeaderboardEntry::playerId>("playerUID"),
    key<&LeaderboardEntry::playerRank>("playerRank"),
    key<&LeaderboardEntry::playerName>("playerName"),
    key<&LeaderboardEntry::value>("value"),
    key<&LeaderboardEntry::additionalData>("additionalData"),
};

constexpr WireKey metaDataKeys[] = {
    key<&LeaderboardEntry::MetaData::name>("name"),
    key<&LeaderboardEntry::MetaData::value>("value"),
};

constexpr WireKey leaderboardInfoKeys[] = {
    key<&LeaderboardInfo::name>("name"),
    key<&LeaderboardInfo::index>("index"),
};

// "balance" is also a key of BuddyInfo. The two do not clash, since each schema has its own table.
constexpr WireKey levelConditionsKeys[] = {
    key<&LevelConditions::minBalance>("balance"),
    key<&LevelConditions::minGamesPlayed>("n_games"),
};

constexpr WireKey levelInfoKeys[] = {
    key<&LevelInfo::number>("number"),
    key<&LevelInfo::name>("name"),
    key<&LevelInfo::conditions>("cond"),
    key<&LevelInfo::urls>("urls"),
};

// `lastModified` uses isoDateCodec where ChangeLogEntry::modifiedOn uses int64TextCodec, so the
// two entries cannot share a codec.
constexpr WireKey localizationDataKeys[] = {
    key<&LocalizationData::language>("lang"),
    key<&LocalizationData::name>("name"),
    key<&LocalizationData::lastModified>("lmod", isoDateCodec),
};

constexpr WireKey matchConfigWinCountKeys[] = {
    key<&MatchConfigWinCount::matchConfigId>("matchConfigId"),
    key<&MatchConfigWinCount::winnings>("winnings"),
    key<&MatchConfigWinCount::loses>("loses"),
};

// `maid` travels as "matchID".
constexpr WireKey pendingMatchChallengeKeys[] = {
    key<&PendingMatchChallenge::maid>("matchID"),
    key<&PendingMatchChallenge::players>("players"),
};

constexpr WireKey pendingPlayerKeys[] = {
    key<&PendingMatchChallenge::Player::clid>("id"),
    key<&PendingMatchChallenge::Player::isOwner>("owner"),
    key<&PendingMatchChallenge::Player::response>("res"),
};

}  // namespace

// constinit makes the compiler reject a schema that needs run-time initialization, so every schema
// here is ready before dynamic initializers in other source files run.
constinit const WireSchema ServiceAddress::wireSchema{"ServiceAddress", nullptr, serviceAddressKeys};
constinit const WireSchema BuddyInfo::wireSchema{"BuddyInfo", nullptr, buddyInfoKeys};
// The one schema here with a base. Only the address of BuddyInfo::wireSchema is taken, which is a
// constant.
constinit const WireSchema BuddyInfoEx::wireSchema{"BuddyInfoEx", &BuddyInfo::wireSchema, buddyInfoExKeys};
// Fields not named keep their defaults, so this record has its own reader but no writer of its
// own.
constinit const WireSchema ChangeLogEntry::wireSchema{.name = "ChangeLogEntry", .keys = changeLogEntryKeys, .read = &readChangeLogEntry};
constinit const WireSchema ChangeLogEntry::Link::wireSchema{"ChangeLogEntry.Link", nullptr, linkKeys};
// The two functions belong together: without the reader, the object written for index -1 would not
// come back as the page of no data.
constinit const WireSchema LeaderboardData::wireSchema{
    .name = "LeaderboardData", .keys = leaderboardDataKeys, .read = &readLeaderboardData, .write = &writeLeaderboardData};
constinit const WireSchema LeaderboardEntry::wireSchema{"LeaderboardEntry", nullptr, leaderboardEntryKeys};
constinit const WireSchema LeaderboardEntry::MetaData::wireSchema{"LeaderboardEntry.MetaData", nullptr, metaDataKeys};
constinit const WireSchema LeaderboardInfo::wireSchema{"LeaderboardInfo", nullptr, leaderboardInfoKeys};
constinit const WireSchema LevelConditions::wireSchema{"LevelConditions", nullptr, levelConditionsKeys};
constinit const WireSchema LevelInfo::wireSchema{"LevelInfo", nullptr, levelInfoKeys};
constinit const WireSchema LocalizationData::wireSchema{"LocalizationData", nullptr, localizationDataKeys};
constinit const WireSchema MatchConfigWinCount::wireSchema{"MatchConfigWinCount", nullptr, matchConfigWinCountKeys};
constinit const WireSchema PendingMatchChallenge::wireSchema{"PendingMatchChallenge", nullptr, pendingMatchChallengeKeys};
constinit const WireSchema PendingMatchChallenge::Player::wireSchema{"PendingMatchChallenge.Player", nullptr, pendingPlayerKeys};

}  // namespace nubo::core::common
