#include "brisora/training/ZindoBot.h"

#include <gtest/gtest.h>

#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/support/GameTestBed.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "support/ScriptedRandom.h"

namespace brisora::training {
namespace {

using enums::CombinationType;
using enums::PlayerType;
using nubo::zindo::enums::ZindoNetNotificationType;
using namespace nubo::zindo::notifications;
using testsupport::RuleSet;
using testsupport::GameTestBed;
using testsupport::RecordingListener;
using A = ZindoBot::Action;
using T = ZindoNetNotificationType;

constexpr float step = 0.05f;

TEST(ZindoBotPauseTest, PausesFollowThePreviousAction) {
    struct Case {
        A action;
        std::optional<A> last;
        float min;
        float max;
    };
    const Case cases[] = {
        {A::ROLL, std::nullopt, 0.4f, 1.0f},      {A::ROLL, A::PICK, 0.4f, 1.0f},
        {A::ROLL, A::ROLL, 1.5f, 2.5f},           {A::ROLL, A::HOLD_UNHOLD, 1.0f, 1.5f},
        {A::HOLD_UNHOLD, std::nullopt, 0.7f, 1.4f}, {A::HOLD_UNHOLD, A::ROLL, 1.4f, 2.0f},
        {A::HOLD_UNHOLD, A::PICK, 0.5f, 1.0f},    {A::HOLD_UNHOLD, A::HOLD_UNHOLD, 0.5f, 1.0f},
        {A::PICK, std::nullopt, 1.0f, 2.0f},      {A::PICK, A::PICK, 1.0f, 2.0f},
        {A::PICK, A::ROLL, 2.0f, 3.0f},           {A::PICK, A::HOLD_UNHOLD, 1.5f, 2.0f},
    };
    for (const Case& c : cases) {
        auto& random = doz::support::ScriptedRandom::install({0.0f, 0.5f});
        EXPECT_FLOAT_EQ(ZindoBot::calculateSleepTime(c.action, c.last), c.min);
        EXPECT_FLOAT_EQ(ZindoBot::calculateSleepTime(c.action, c.last), c.min + 0.5f * (c.max - c.min));
        EXPECT_TRUE(random.floats.empty());
    }
    doz::math::MathUtils::resetForTests();
}

// One computer seat on a sheet of fives and sixes, with the dice (die index i shows face i + 1)
// and every pause and coin of the shared generator scripted.
class ZindoBotTest : public ::testing::Test {
protected:
    void startGame(std::initializer_list<int32_t> faces, std::initializer_list<float> draws) {
        random = &doz::support::ScriptedRandom::install(draws);
        random->ints.assign(faces);
        RuleSet rules;
        rules.combinations = {doz::utils::enumId(CombinationType::Fives), doz::utils::enumId(CombinationType::Sixes)};
        auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
        settings->config = testsupport::configOf(rules);
        controller = std::make_unique<gamecontrollers::TrainingGameController>(settings,
                                                                                testsupport::seats({PlayerType::LocalBotMedium}));
        controller->addNotificationListener(recorder);
        controller->start();
    }
    // The gaps between the notifications after GameStarted, in seconds of frame time.
    std::vector<double> gaps() const {
        std::vector<double> list;
        for (size_t i = 1; i < recorder->times.size(); ++i) list.push_back(recorder->times[i] - recorder->times[i - 1]);
        return list;
    }

    GameTestBed bed;
    doz::support::ScriptedRandom* random = nullptr;
    std::shared_ptr<RecordingListener> recorder = std::make_shared<RecordingListener>(&bed);
    std::unique_ptr<gamecontrollers::TrainingGameController> controller;
};

TEST_F(ZindoBotTest, HoldsOneDieAtATimeThenRollsTheRest) {
    // 6 6 1 2 3: the sixes are kept, held one by one, then the other three dice are rolled.
    startGame({5, 5, 0, 1, 2, 0, 0, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    bed.framesUntil(step, 200, [&] { return recorder->all<DiceRolledNotification>().size() == 2; });
    controller->stop();
    EXPECT_EQ(recorder->types(), (std::vector<T>{T::GameStarted, T::DiceRolled, T::DieHeld, T::DieHeld, T::DiceRolled}));
    const auto held = recorder->all<DieHeldNotification>();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0]->dieIndex, 0);
    EXPECT_EQ(held[1]->dieIndex, 1);
    EXPECT_EQ(recorder->all<DiceRolledNotification>().back()->rolledDieIndexes, (std::vector<int32_t>{2, 3, 4}));
    // Roll after nothing, hold after a roll, hold after a hold, roll after a hold: the shortest
    // pauses of their rows, each met within a frame or two.
    const std::vector<double> expected{0.4, 1.4, 0.5, 1.0};
    const std::vector<double> measured = gaps();
    ASSERT_EQ(measured.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_GE(measured[i], expected[i] - 1e-6) << "pause " << i;
        EXPECT_LE(measured[i], expected[i] + 2.5 * step) << "pause " << i;
    }
}

TEST_F(ZindoBotTest, HoldingAndReleasingAreChosenEvenly) {
    // 6 6 1 2 3 keeps the sixes; after they are held, 5 5 5 makes the fives the better aim, so
    // there are sixes to release and fives to hold, and a coin decides which comes first.
    for (const float coin : {0.25f, 0.75f}) {
        recorder = std::make_shared<RecordingListener>(&bed);
        startGame({5, 5, 0, 1, 2, 4, 4, 4}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, coin, 0.0f});
        bed.framesUntil(step, 300, [&] { return recorder->received.size() == 6; });
        controller->stop();
        ASSERT_EQ(recorder->received.size(), 6u) << "coin " << coin;
        if (coin < 0.5f) {
            ASSERT_EQ(recorder->received.back()->type, T::DieHeld);
            EXPECT_EQ(recorder->all<DieHeldNotification>().back()->dieIndex, 2);
        } else {
            ASSERT_EQ(recorder->received.back()->type, T::DieUnheld);
            EXPECT_EQ(recorder->all<DieUnheldNotification>().back()->dieIndex, 0);
        }
        EXPECT_TRUE(random->floats.empty()) << "coin " << coin;
        EXPECT_TRUE(random->ints.empty()) << "coin " << coin;
    }
}

}  // namespace
}  // namespace brisora::training
