/*
 * Checks how allowed picks turn from JSON columns into a map and back. A column's position in the
 * outer array is its order id: 0 is Any, 1 TopBottom and 2 BottomTop. The two helpers parse a text
 * into picks and write picks to a string, and the last test chains them into a round trip.
 */
#include "nubo/zindo/common/AllowedPicks.h"

#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Exceptions.h"
#include "doz/utils/Json.h"
#include "doz/io/Writer.h"
#include "doz/utils/JsonReader.h"
#include "support/Failures.h"

namespace nubo::zindo::common {
namespace {

using doz::support::messageOf;
using doz::utils::IllegalArgumentException;
using doz::utils::Json;
using doz::utils::JsonReader;
using enums::ScoringSequenceOrder;
using Entries = std::vector<std::optional<int32_t>>;

// The parsed tree is freed on return, so the picks handed back must not depend on it.
AllowedPicks read(const std::string& text) {
    JsonReader reader;
    const auto value = reader.parse(text);
    return AllowedPicks(value.get());
}

std::string written(const AllowedPicks& picks) {
    Json json(doz::utils::JsonWriter::OutputType::json);
    doz::io::StringWriter sink;
    json.setWriter(sink);
    picks.writeJsonValue(json);
    return sink.toString();
}

TEST(AllowedPicksTest, ReadsColumnsByPosition) {
    const AllowedPicks picks = read("[[10,null,0],[null],[]]");
    const AllowedPicks::Map expected{{ScoringSequenceOrder::Any, Entries{10, std::nullopt, 0}},
                                     {ScoringSequenceOrder::TopBottom, Entries{std::nullopt}},
                                     {ScoringSequenceOrder::BottomTop, Entries{}}};
    EXPECT_EQ(picks.getAllowedPicksMap(), expected);
    // A null value still gives all three columns, each empty, so a lookup with at() does not
    // throw.
    EXPECT_EQ(AllowedPicks(nullptr).getAllowedPicksMap().size(), 3u);
    EXPECT_TRUE(AllowedPicks(nullptr).getAllowedPicksMap().at(ScoringSequenceOrder::Any).empty());
}

TEST(AllowedPicksTest, RefusesWhatIsNotColumnsOfScores) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The message tells where reading stopped: position 3 for a fourth column, order id 1 for a
    // column that is no array. Scores given as text or with a fraction share one message.
    for (const Case& c : {Case{"{}", ""}, Case{"[[],[],[],[]]", "3"}, Case{"[[1],5]", "SSO ID: 1"},
                          Case{R"([["1"]])", "Invalid type"}, Case{"[[1.5]]", "Invalid type"}}) {
        EXPECT_EQ(messageOf<IllegalArgumentException>([&] { read(c.text); }), c.message) << c.text;
    }
}

TEST(AllowedPicksTest, WritesEveryColumnUpToTheLastAtItsPosition) {
    EXPECT_EQ(written(AllowedPicks()), "[]");
    EXPECT_EQ(written(AllowedPicks(AllowedPicks::Map{{ScoringSequenceOrder::Any, Entries{5, std::nullopt}}})),
              "[[5,null]]");
    // Only the third column is set, so two empty ones are written before it to keep 7 at position
    // 2. Columns after the last one present are left out, as the single-column case above shows.
    const AllowedPicks gap(AllowedPicks::Map{{ScoringSequenceOrder::BottomTop, Entries{7}}});
    EXPECT_EQ(written(gap), "[[],[],[7]]");
    EXPECT_EQ(read(written(gap)).getAllowedPicksMap(), read("[[],[],[7]]").getAllowedPicksMap());
}

}  // namespace
}  // namespace nubo::zindo::common
