/*
 * Holds the protocol enums to fixed names, ids and declared order; several of these ids stand in
 * the JSON messages, so a changed one alters what is sent and understood. table() flattens an enum
 * into one string, which lets a single comparison cover all of its constants. The lookup tests go
 * the other way, from an id or its decimal text to a constant, with three outcomes: the constant,
 * the caller's fallback, or an IllegalArgumentException whose message is the rejected value. The
 * last test sorts ping times into quality bands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "nubo/core/plugin/ConnectionQuality.h"
#include "nubo/core/enums/LowLevelRequestType.h"
#include "nubo/core/enums/PluginRequestType.h"
#include "nubo/core/enums/PluginResponseStatus.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/zindo/enums/CombinationType.h"
#include "nubo/zindo/enums/ConsentState.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoNetNotificationType.h"
#include "nubo/zindo/enums/ZindoNetRequestType.h"
#include "nubo/zindo/enums/ZindoNetResponseStatus.h"
#include "nubo/zindo/enums/ZindoNetResponseType.h"
#include "nubo/zindo/enums/ZindoVariation.h"
#include "support/Failures.h"

namespace nubo::zindo::enums {
namespace {

using doz::support::messageOf;
using doz::utils::IllegalArgumentException;

// "Name=id" for every constant, in declared order.
template <typename E>
std::string table() {
    std::string text;
    for (E value : doz::utils::enumValues<E>()) {
        // The comma goes in front of each entry but the first, so there is none at the end, and an
        // enum without constants would give an empty string.
        if (!text.empty()) text += ",";
        text += std::string(doz::utils::enumName(value)) + "=" + std::to_string(doz::utils::enumId(value));
    }
    return text;
}

TEST(GameProtocolEnumsTest, EveryConstantCarriesItsWireIdInDeclaredOrder) {
    // Each pair is the actual table and the expected one. Adding, renaming, renumbering or moving
    // a constant changes the string and fails its row. Ids need not be contiguous: the request
    // types skip 9 to 15 and 18, the response statuses skip 3, and the response types jump from 23
    // to 255. An id can therefore not be taken from a constant's position.
    const std::pair<std::string, std::string> cases[] = {
        {table<ZindoVariation>(), "American=1,Standard=2,Maxi=3"},
        {table<ZindoGameMode>(), "Training=0,H2H=1,Bet=2,Nearby=3"},
        {table<ScoringSequenceOrder>(), "Any=0,TopBottom=1,BottomTop=2"},
        {table<ConsentState>(), "Unknown=1,Granted=2,Declined=3"},
        {table<CombinationType>(),
         "Ones=1,Twos=2,Threes=3,Fours=4,Fives=5,Sixes=6,OnePair=7,TwoPairs=8,ThreePairs=9,ThreeOfAKind=10,FourOfAKind=11,"
         "FiveOfAKind=12,SmallStraight=13,LargeStraight=14,FullStraight=15,House=16,Castle=17,Tower=18,Zindo=19,MaxiZindo=20,"
         "Chance=21"},
        {table<ZindoNetRequestType>(),
         "GameData=1,StartGame=2,LeaveGame=3,RollDice=4,PickCombination=5,HoldDice=6,UnholdDice=7,ReadyToStart=8,"
         "VirtualMoneyBalance=16,GameState=17,GetPluginVersion=19,TimerInfo=20,SearchPlayers=21,LeaveAsyncGame=22,"
         "ReadyToAsyncGame=23"},
        {table<ZindoNetResponseType>(),
         "Announce=0,GameData=1,StartGame=2,LeaveGame=3,RollDice=4,PickCombination=5,HoldDice=6,UnholdDice=7,ReadyToStart=8,"
         "VirtualMoneyBalance=16,GameState=17,GetPluginVersion=19,TimerInfo=20,SearchPlayers=21,LeaveAsyncGame=22,"
         "ReadyToAsyncGame=23,ServerNotification=255"},
        {table<ZindoNetResponseStatus>(),
         "OK=0,Error=1,NoCredits=2,NoPlayerData=4,NoUserData=5,GameCanceled=6,AccessDenied=7,AlreadyDone=8,InvalidRequest=9,"
         "NoGame=10,InvalidData=11,UnsupportedFormat=12"},
        {table<ZindoNetNotificationType>(),
         "PlayerJoined=0,PlayerLeft=1,GameStarted=2,DiceRolled=3,CombinationPicked=4,GameFinished=5,DieHeld=6,DieUnheld=7,"
         "MatchCanceled=8,GameIdleTimeout=9,ActionTimeout=10,ReconnectTimeout=11,PlayerDisconnected=12,PlayerConnected=13,Bonus=14"},
        {table<core::enums::PluginRequestType>(), "Announce=0,LowLevel=255"},
        {table<core::enums::PluginResponseStatus>(), "OK=0,Error=1"},
        {table<core::enums::LowLevelRequestType>(), "GetPluginMatchesInfo=5,GetLeaderboardInfos=6,GetLeaderboardData=7,Ping=8,Chat=9"},
        {table<nubo::core::plugin::ConnectionQuality>(), "VeryPoor=0,Poor=1,Normal=2,Good=3,VeryGood=4"},
    };
    // EXPECT rather than ASSERT lets the remaining enums be compared after one differs.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(GameProtocolEnumsTest, LookupsByIdAndByDecimalText) {
    using core::enums::fromId;
    using core::enums::fromNumberAsString;
    // ZindoVariation starts at 1, so 0 matches nothing. Without a fallback the lookup throws, and
    // the message is the bare id.
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { fromId<ZindoVariation>(0); }), "0");
    EXPECT_EQ(fromId<ZindoVariation>(0, ZindoVariation::Standard), ZindoVariation::Standard);
    // The fallback's own id plays no part: Unknown has id 1 and is still the answer for 0.
    EXPECT_EQ(fromId<ConsentState>(0, ConsentState::Unknown), ConsentState::Unknown);
    // 3 lies in the gap between NoCredits=2 and NoPlayerData=4, so a mere check against the lowest
    // and highest id would wrongly accept it. The same holds for 18 below, between GameState=17
    // and GetPluginVersion=19.
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { fromId<ZindoNetResponseStatus>(3); }), "3");
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { fromId<ZindoNetRequestType>(18); }), "18");
}

TEST(GameProtocolEnumsTest, DecimalTextFindsItsConstantGivesTheFallbackOrFailsWithTheText) {
    using core::enums::fromNumberAsString;
    // Each lookup's answer as text: the constant's name, "none", or "fails: " + the message.
    const auto named = [](const auto& found) -> std::string {
        // A lookup may return an optional or a plain constant. The choice has to be made at
        // compile time, because a plain enum value has neither has_value() nor a dereference and
        // the other branch would not compile for it.
        if constexpr (requires { found.has_value(); }) {
            return found ? std::string(doz::utils::enumName(*found)) : std::string("none");
        } else {
            return std::string(doz::utils::enumName(found));
        }
    };
    // Takes the lookup as a callable so that it runs inside the try block; a lookup evaluated as
    // an argument would throw before this function is entered. Other exception types pass through
    // and fail the test.
    const auto failing = [&](auto lookup) -> std::string {
        try {
            return named(lookup());
        } catch (const IllegalArgumentException& e) {
            return std::string("fails: ") + e.what();
        }
    };
    const std::optional<std::string_view> absent;
    // The text must be exactly the id's decimal form: "3" is Maxi, yet "03", "2.0" and " 2" are
    // refused, and the message keeps the text untrimmed, hence the two spaces in "fails:  2". A
    // fallback replaces the failure for unmatched and for absent text, but never overrides a
    // match: "3" gives Nearby although Bet is offered. Rows that pass a fallback skip failing(),
    // as they are not expected to throw.
    const std::pair<std::string, std::string> cases[] = {
        {failing([] { return fromNumberAsString<ZindoVariation>("3"); }), "Maxi"},
        {failing([] { return fromNumberAsString<ZindoVariation>("03"); }), "fails: 03"},
        {failing([] { return fromNumberAsString<ZindoVariation>("2.0"); }), "fails: 2.0"},
        {failing([] { return fromNumberAsString<ConsentState>("2"); }), "Granted"},
        {failing([] { return fromNumberAsString<ConsentState>(" 2"); }), "fails:  2"},
        {named(fromNumberAsString<ZindoVariation>("03", std::nullopt)), "none"},
        {named(fromNumberAsString<ZindoVariation>("03", ZindoVariation::Standard)), "Standard"},
        {named(fromNumberAsString<ZindoVariation>("1", ZindoVariation::Standard)), "American"},
        {named(fromNumberAsString<ZindoGameMode>(absent, ZindoGameMode::Bet)), "Bet"},
        {named(fromNumberAsString<ZindoGameMode>(absent, std::nullopt)), "none"},
        {named(fromNumberAsString<ZindoGameMode>("3", ZindoGameMode::Bet)), "Nearby"},
        {named(fromNumberAsString<ConsentState>("0", ConsentState::Unknown)), "Unknown"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(GameProtocolEnumsTest, ConnectionQualityBandsEndAtTheirUpperBound) {
    using nubo::core::plugin::ConnectionQuality;
    using nubo::core::plugin::connectionQualityFromPingTime;
    // Both sides of each border are listed, since the upper bound belongs to the better band: 120
    // ms is still VeryGood and 121 is Good, 1200 is Poor and 1201 VeryPoor. The last band has no
    // upper end among these cases.
    const std::pair<int64_t, ConnectionQuality> cases[] = {
        {0, ConnectionQuality::VeryGood},   {120, ConnectionQuality::VeryGood}, {121, ConnectionQuality::Good},
        {300, ConnectionQuality::Good},     {301, ConnectionQuality::Normal},   {600, ConnectionQuality::Normal},
        {601, ConnectionQuality::Poor},     {1200, ConnectionQuality::Poor},    {1201, ConnectionQuality::VeryPoor},
        {5001, ConnectionQuality::VeryPoor},
    };
    for (const auto& [ms, quality] : cases) EXPECT_EQ(connectionQualityFromPingTime(ms), quality) << ms;
}

}  // namespace
}  // namespace nubo::zindo::enums
