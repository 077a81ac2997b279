// The dice geometry of the game table: held-die slots, resting angles, the holder column of the
// portrait phone table, and board places that never overlap, drawn from an injected source.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "brisora/ui/widgets/game/DiceBoard.h"
#include "nubo/support/LogCapture.h"

namespace brisora::ui::widgets::game {
namespace {

TEST(DiceBoardTest, HeldDiceFillSlotsInTheOrderTheyWereHeld) {
    DiceBoard board(5);
    board.addHeldDieIndex(2);
    board.addHeldDieIndex(0);
    EXPECT_EQ(board.getHeldDieIndices(), (std::vector<int32_t>{2, 0, -1, -1, -1}));
    board.removeHeldDieIndex(2);
    EXPECT_FALSE(board.isDieIndexHeld(2));
    board.addHeldDieIndex(4);
    EXPECT_EQ(board.getHeldDieIndices(), (std::vector<int32_t>{4, 0, -1, -1, -1})) << "the freed slot is taken";
    board.addHeldDieIndex(0);
    EXPECT_EQ(board.getHeldDieIndices(), (std::vector<int32_t>{4, 0, -1, -1, -1})) << "holding twice moves nothing";
    board.clearHeldDieIndices();
    EXPECT_EQ(board.getHeldDieIndices(), (std::vector<int32_t>(5, -1)));
}

TEST(DiceBoardTest, AFullColumnTakesNoMoreDice) {
    DiceBoard board(2);
    board.addHeldDieIndex(0);
    board.addHeldDieIndex(1);
    board.addHeldDieIndex(7);
    EXPECT_FALSE(board.isDieIndexHeld(7));
    EXPECT_EQ(board.getHeldDieIndices(), (std::vector<int32_t>{0, 1}));
}

TEST(DiceBoardTest, RestingAnglesTurnForwardOrBack) {
    struct Case {
        float rotation, t;
        bool back;
        float expected;
    };
    for (const Case& c : {Case{90, 0.5f, false, 45}, Case{90, 0.25f, true, 67.5f}, Case{200, 1, false, 340},
                          Case{200, 0, false, 360}, Case{200, 0.5f, false, 350}, Case{200, 0, true, 340},
                          Case{200, 1, true, 360}, Case{0, 1, false, 0}}) {
        EXPECT_FLOAT_EQ(DiceBoard::getDiceRotation(c.rotation, c.t, c.back), c.expected)
            << c.rotation << " at " << c.t << (c.back ? " back" : "");
    }
}

TEST(DiceBoardTest, PortraitPhoneHolderColumn) {
    // 603 x 1072, five dice: the tabs stand at 932, the roll button's top at 152.
    const auto column = DiceBoard::layoutHolders(932, 152, 603, 5);
    EXPECT_FLOAT_EQ(column.pitch, 150);
    EXPECT_FLOAT_EQ(column.side, 140);
    EXPECT_FLOAT_EQ(column.x, 463);
    EXPECT_EQ(column.slotY, (std::vector<float>{782, 632, 482, 332, 182}));
    EXPECT_FLOAT_EQ(0.9f * column.side, 126) << "the die inside its holder";

    const auto six = DiceBoard::layoutHolders(932, 152, 603, 6);
    EXPECT_FLOAT_EQ(six.pitch, 125);
    EXPECT_FLOAT_EQ(six.side, 125);
}

TEST(DiceBoardTest, StageIsNarrowedAroundItsCentre) {
    const auto stage = DiceBoard::narrowStage({400, 0, 1000, 600}, 5 * 100);
    EXPECT_FLOAT_EQ(stage.width, 900);
    EXPECT_FLOAT_EQ(stage.x, 450);
    const auto wide = DiceBoard::narrowStage({400, 0, 500, 600}, 5 * 100);
    EXPECT_FLOAT_EQ(wide.width, 500) << "a narrower span stays";
    const auto band = DiceBoard::getDiceBoard({0, 0, 500, 600});
    EXPECT_FLOAT_EQ(band.y, 180);
    EXPECT_FLOAT_EQ(band.height, 390);
}

TEST(DiceBoardTest, RandomPlacesLieOnTheBoardWithoutOverlap) {
    const doz::math::Rectangle stage(300, 0, 800, 700);
    const std::vector<float> sides(6, 90);
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> uniform(0.0f, std::nextafter(1.0f, 0.0f));
    int32_t draws = 0;
    const DiceBoard::Random random = [&] {
        ++draws;
        return uniform(engine);
    };
    const auto places = DiceBoard::calculatePositions(stage, sides, random);
    ASSERT_TRUE(places.has_value());
    ASSERT_EQ(places->size(), 6u);
    EXPECT_GT(draws, 0);
    const doz::math::Rectangle origin(0, 0, stage.width, stage.height);
    const auto board = DiceBoard::getDiceBoard(origin);
    std::vector<doz::math::Rectangle> real;
    for (const auto& place : *places) {
        real.push_back(DiceBoard::getRealRect({place.x, place.y, 90, 90}, origin));
        EXPECT_TRUE(board.contains(real.back()));
    }
    for (size_t a = 0; a < real.size(); ++a) {
        for (size_t b = a + 1; b < real.size(); ++b) EXPECT_FALSE(real[a].overlaps(real[b])) << a << " and " << b;
    }
}

TEST(DiceBoardTest, ASourceThatNeverFitsFallsBackToTheScanFromTheTopLeft) {
    const doz::math::Rectangle stage(0, 0, 1000, 500);
    const std::vector<float> sides(5, 100);
    const DiceBoard::Random outside = [] { return 0.99f; };
    const auto places = DiceBoard::calculatePositions(stage, sides, outside);
    ASSERT_TRUE(places.has_value());
    // The scan starts at y = 1 - 100 / 500 - 0.06 = 0.74 and goes right in steps of 0.02.
    EXPECT_NEAR((*places)[0].x, 0.01f, 1e-5f);
    EXPECT_NEAR((*places)[0].y, 0.74f, 1e-5f);
    for (size_t i = 1; i < places->size(); ++i) {
        EXPECT_GT((*places)[i].x, (*places)[i - 1].x) << "one row, left to right";
        EXPECT_FLOAT_EQ((*places)[i].y, (*places)[0].y);
    }
}

TEST(DiceBoardTest, ABoardTooSmallForTheDiceHasNoPlaces) {
    nubo::support::LogCapture capture;
    const std::vector<float> sides(5, 100);
    const DiceBoard::Random never = [] { return 0.99f; };
    EXPECT_FALSE(DiceBoard::calculatePositions({0, 0, 250, 400}, sides, never).has_value()) << "grid of 2 x 2";
    EXPECT_FALSE(capture.recorder().contains("Positions not found")) << "refused before any search";
    // Room for a grid of five, but a board the scan cannot fill without overlaps at its steps.
    EXPECT_FALSE(DiceBoard::calculatePositions({0, 0, 505, 310}, sides, never).has_value());
    EXPECT_TRUE(capture.recorder().contains("ERRO WTF. Positions not found!!!"));
}

// Each candidate is half a side larger than its die, above and to the right; a placed die keeps
// its own side, so the next die may stand within that half side of it.
TEST(DiceBoardTest, APlacedDieKeepsItsOwnSideNotItsCandidates) {
    // A board from y 150 to 475 on a stage of 1000 x 500; dice of 50, candidates of 75.
    const doz::math::Rectangle stage(0, 0, 1000, 500);
    const std::vector<float> sides(2, 50);
    // Die 0 at (100, 200); die 1 at (160, 200): clear of die 0, inside die 0's candidate.
    const std::vector<float> draws{0.1f, 0.4f, 0.16f, 0.4f};
    size_t next = 0;
    const DiceBoard::Random scripted = [&] { return next < draws.size() ? draws[next++] : 0.99f; };
    const auto places = DiceBoard::calculatePositions(stage, sides, scripted);
    ASSERT_TRUE(places.has_value());
    EXPECT_FLOAT_EQ((*places)[0].x, 0.1f);
    EXPECT_FLOAT_EQ((*places)[1].x, 0.16f) << "the second die's first draw is taken";
    EXPECT_FLOAT_EQ((*places)[1].y, 0.4f);
    EXPECT_EQ(next, draws.size());
}

}  // namespace
}  // namespace brisora::ui::widgets::game
