/*
 * Pins down the JSON form of the history and how forgiving its parser is. Writing gives one exact
 * compact text, and parsing that text and writing it again must give the same bytes. Reading fails
 * at two levels: a bad entry is logged, counted and left out, while text without a usable entry
 * list throws. The manager's handling of partly and wholly unreadable files rests on that
 * difference.
 */
#include "brisora/History.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/SerializationException.h"
#include "nubo/support/LogCapture.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoGameMode;
using nubo::zindo::enums::ZindoVariation;

// The pieces join without any space or line break between them, as the comparison is exact. Key
// order counts as well.
const std::string twoGames =
    R"({"entries":[{"ts":1700000000000,"mod":1,"var":2,"players":[{"clid":7,"award":100,"score":250,"rank":1,)"
    R"("name":"Ann","type":4},{"clid":0,"award":0,"score":100,"rank":2,"name":null,"type":1}]},)"
    R"({"ts":1600000000000,"mod":0,"var":3,"players":[]}]})";

TEST(HistoryTest, TheFileIsCompactJsonOfTheEntriesNewestFirst) {
    History history;
    HistoryEntry& online = history.items.emplace_back();
    online.timestamp = 1700000000000;
    online.mode = ZindoGameMode::H2H;
    online.variation = ZindoVariation::Standard;
    HistoryEntry::PlayerInfo& ann = online.playerScores->emplace_back();
    ann.clid = 7;
    ann.award = 100;
    ann.score = 250;
    ann.rank = 1;
    ann.name = "Ann";
    ann.type = enums::PlayerType::OnlinePlayer;
    // Adding an element may move the ones before it, so `ann` is filled completely before this
    // line and not used after it. The same holds for `online` once `training` is added.
    HistoryEntry::PlayerInfo& bot = online.playerScores->emplace_back();
    // The fields not set here show the defaults in the text: clid and award are 0 and the name is
    // written as null, not left out. For `training` the mode is 0 and the players are an empty
    // list.
    bot.score = 100;
    bot.rank = 2;
    bot.type = enums::PlayerType::LocalBotEasy;
    HistoryEntry& training = history.items.emplace_back();
    training.timestamp = 1600000000000;
    training.variation = ZindoVariation::Maxi;
    EXPECT_EQ(history.toJson(), twoGames);
    EXPECT_EQ(History::parse(twoGames).toJson(), twoGames);
}

TEST(HistoryTest, AnyTextTheLenientReaderTakesReadsAndEmptyEntriesAreAnEmptyHistory) {
    EXPECT_TRUE(History::parse(R"({"entries":[]})").items.empty());
    EXPECT_TRUE(History::parse("{}").items.empty());
    EXPECT_TRUE(History::parse(R"({"entries":null})").items.empty());
    // Keys and strings without quotes and a comment between members are accepted. A missing or
    // null "entries" also counts as empty, not as an error.
    const History lenient = History::parse("{entries:[{ts:5,mod:3,var:1,/* seats */ players:[{clid:1,award:0,score:9,"
                                           "rank:1,name:Bo,type:0}]}]}");
    ASSERT_EQ(lenient.items.size(), 1u);
    EXPECT_EQ(lenient.items[0].mode, ZindoGameMode::Nearby);
    EXPECT_EQ(lenient.items[0].playerScores->at(0).name, "Bo");
}

TEST(HistoryTest, AnEntryThatCannotBeReadIsLeftOutAndTheOthersKept) {
    nubo::support::LogCapture log;
    // Seven entries, of which 1 and 6 are good. The others have an unknown player type, no
    // timestamp, a string in place of an object, an unknown mode and no players. An empty player
    // list is fine, but a missing one is not.
    const std::string text =
        R"({"entries":[{"ts":1,"mod":0,"var":1,"players":[{"clid":1,"award":0,"score":1,"rank":1,"name":"a","type":9}]},)"
        R"({"ts":2,"mod":0,"var":1,"players":[]},)"
        R"({"mod":0,"var":1,"players":[]},)"
        R"("not an entry",)"
        R"({"ts":3,"mod":7,"var":1,"players":[]},)"
        R"({"ts":4,"mod":0,"var":1})"
        R"(,{"ts":5,"mod":2,"var":3,"players":[{"clid":2,"award":5,"score":7,"rank":1,"name":null,"type":3}]}]})";
    History::Reading reading;
    const History history = History::parse(text, &reading);
    ASSERT_EQ(history.items.size(), 2u);
    // The entries stay in the order of the text, here 2 before 5: parsing does not sort by time.
    EXPECT_EQ(history.items[0].timestamp, 2);
    EXPECT_EQ(history.items[1].timestamp, 5);
    EXPECT_EQ(reading.skippedEntries, 5);
    EXPECT_TRUE(log.contains("ERRO History. Entry 0 skipped: "));
    // The number in the log is the position in the text, counted from 0 with skipped entries
    // included, so entry 5 is the one with timestamp 4.
    EXPECT_TRUE(log.contains("ERRO History. Entry 5 skipped: "));
}

TEST(HistoryTest, TextThatIsNoHistoryCannotBeRead) {
    // An array at the top, or "entries" holding a number or an object, is refused as a whole just
    // like broken JSON. "{}" is not in this list because it reads as an empty history.
    for (const char* text : {"", "not json", "[]", R"({"entries":5})", R"({"entries":{"ts":1}})", "{\"entries\":["}) {
        EXPECT_THROW(History::parse(text), doz::utils::SerializationException) << text;
    }
}

}  // namespace
}  // namespace brisora
