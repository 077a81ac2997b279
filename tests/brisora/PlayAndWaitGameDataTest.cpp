/*
 * Checks how a row of the game list turns its state, variation, round and deadlines into the texts
 * shown to the player. The state decides most of it: whether the row is a running match or a
 * request, which stake text applies, which action is named and whether a remaining time is shown.
 * Times are passed in as milliseconds, so the results do not depend on the real clock, while turn
 * and cancellation limits are given in seconds.
 */
#include "brisora/PlayAndWaitGameData.h"

#include <gtest/gtest.h>

#include <string>

#include "brisora/support/GameTestBed.h"

namespace brisora {
namespace {

using GameDataState = PlayAndWaitGameData::State;
using nubo::zindo::enums::ZindoVariation;

class PlayAndWaitGameDataTest : public ::testing::Test {
protected:
    // Singular and plural units differ only in case here (D and d, H and h), so an expected text
    // such as 1D also proves which key was used.
    testsupport::GameTestBed bed{testsupport::PackagedFiles{
        {"i18n/translations_en.properties",
         "AMERICAN_ZINDO=American\nZINDO=Classic\nMAXI_ZINDO=Maxi\nPLAY=Play\nWON=Won\nREJECTED=Rejected\n"
         "CANCELLED=Cancelled\nNUDGE=Nudge\nWAIT=Wait\nLOST=Lost\nROUND_X_OF_Y=Round {0} of {1}\n"
         "TIME_DAYS=d\nTIME_DAY=D\nTIME_HOURS=h\nTIME_HOUR=H\n"}}};
};

TEST_F(PlayAndWaitGameDataTest, StatesCarryTheirIdsKindsAndActions) {
    struct Case {
        GameDataState state;
        int32_t id;
        bool active;
        const char* action;
    };
    // The four requests and cancelled rows have ids 1, 2, 3 and 9, so being active cannot be told
    // from a simple id limit.
    const Case cases[] = {
        {GameDataState::GameRequestReceived, 1, false, ""}, {GameDataState::GameRequestRejected, 2, false, "Rejected"},
        {GameDataState::MatchCanceled, 3, false, "Cancelled"}, {GameDataState::WaitingOnLocalPlayerMove, 4, true, "Play"},
        {GameDataState::Won, 5, true, "Won"},                {GameDataState::Lost, 6, true, "Lost"},
        {GameDataState::NudgeOpponent, 7, true, "Nudge"},     {GameDataState::WaitingOnOpponentMove, 8, true, "Wait"},
        {GameDataState::GameRequestSent, 9, false, "Wait"},
    };
    for (const Case& c : cases) {
        PlayAndWaitGameData row;
        row.state = c.state;
        row.stake = "100";
        row.stakesRange = "50-200";
        SCOPED_TRACE(doz::utils::enumName(c.state));
        EXPECT_EQ(doz::utils::enumId(c.state), c.id);
        EXPECT_EQ(row.isActiveMatch(), c.active);
        EXPECT_EQ(row.isClientRequest(), !c.active);
        EXPECT_EQ(row.getTranslatedAction(), c.action);
        // A running match shows its fixed stake, while a request shows the range of stakes. Both
        // fields are set so that picking the wrong one is noticed.
        EXPECT_EQ(row.getStakeString(), c.active ? "100" : "50-200");
    }
    // A row without a state is neither a match nor a request, so the two queries are not plain
    // opposites, and its texts are empty.
    const PlayAndWaitGameData empty;
    EXPECT_FALSE(empty.isActiveMatch());
    EXPECT_FALSE(empty.isClientRequest());
    EXPECT_EQ(empty.getTranslatedAction(), "");
    EXPECT_EQ(empty.getTranslatedVariation(), "");
    EXPECT_EQ(empty.getOpponentName(), "");
}

TEST_F(PlayAndWaitGameDataTest, VariantAndRoundTexts) {
    PlayAndWaitGameData row;
    for (const auto& [variation, text] : {std::pair{ZindoVariation::American, "American"},
                                          std::pair{ZindoVariation::Standard, "Classic"}, std::pair{ZindoVariation::Maxi, "Maxi"}}) {
        row.variation = variation;
        EXPECT_EQ(row.getTranslatedVariation(), text);
    }
    row.currentRound = 2;
    // A current round alone gives no text, since the total is needed to fill the second
    // placeholder.
    EXPECT_EQ(row.getTranslatedRound(), "") << "no total";
    row.totalRounds = 5;
    EXPECT_EQ(row.getTranslatedRound(), "Round 2 of 5");
}

TEST_F(PlayAndWaitGameDataTest, RemainingTimeInDaysOneDayOrHours) {
    const int64_t now = 1700000000000;
    struct Case {
        GameDataState state;
        int32_t seconds;
        std::string text;
    };
    // From 86400 seconds on, whole days are shown, rounded down: 172800 gives 2d and 172799 gives
    // 1D. Below that come whole hours, so 86399 gives 23h. Less than an hour still shows as 1H,
    // while zero or a negative value shows nothing. A won match has no turn to wait for, so its
    // 3600 seconds are ignored.
    const Case cases[] = {
        {GameDataState::WaitingOnLocalPlayerMove, 172800, "2d"}, {GameDataState::NudgeOpponent, 172799, "1D"},
        {GameDataState::WaitingOnOpponentMove, 86400, "1D"},      {GameDataState::WaitingOnLocalPlayerMove, 86399, "23h"},
        {GameDataState::WaitingOnLocalPlayerMove, 7200, "2h"},   {GameDataState::WaitingOnLocalPlayerMove, 3599, "1H"},
        {GameDataState::WaitingOnLocalPlayerMove, 1, "1H"},       {GameDataState::WaitingOnLocalPlayerMove, 0, ""},
        {GameDataState::WaitingOnLocalPlayerMove, -5, ""},            {GameDataState::Won, 3600, ""},
    };
    for (const Case& c : cases) {
        PlayAndWaitGameData row;
        row.state = c.state;
        row.turnExpirationSeconds = c.seconds;
        EXPECT_EQ(row.getTranslatedRemainingTime(now), c.text) << c.seconds;
    }
}

TEST_F(PlayAndWaitGameDataTest, ASentRequestCountsDownToItsCancellation) {
    const int64_t now = 1700000000000;
    PlayAndWaitGameData sent;
    sent.state = GameDataState::GameRequestSent;
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now), 0) << "no creation date";
    // Created ten seconds ago, so with the limit of 3600 seconds set below, 3590 are left.
    sent.dateCreated = now - 10000;
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now), 0) << "no time-out";
    sent.autoCancelTimeoutSeconds = 3600;
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now), 3590);
    // This moment is one millisecond before the cancellation. The rest is rounded up to 1, since 0
    // would mean that it is already over.
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now - 10000 + 3600000 - 1), 1) << "at least one second while any is left";
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now - 10000 + 3600000), 0);
    EXPECT_EQ(sent.getTranslatedRemainingTime(now + 3600000), "") << "past its cancellation";
    // Turned into milliseconds, this limit would no longer fit into 64 bits. The result must stop
    // at the largest 32-bit value and not wrap round to a small or negative one.
    sent.autoCancelTimeoutSeconds = INT64_MAX / 10;
    EXPECT_EQ(sent.getActionRemainingTimeInSeconds(now), INT32_MAX) << "a time-out beyond the clock";
}

}  // namespace
}  // namespace brisora
