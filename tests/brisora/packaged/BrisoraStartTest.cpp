// The game's first start on a host that draws: the splash screen shows until the main screen takes
// over, the main screen comes up with the privacy question, accepting it asks the personalisation
// question, and nothing goes on the network meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/Brisora.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/screens/SplashScreen.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using ui::popups::ConfirmationPopup;

class BrisoraStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
        game->create();
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        if (game) game->dispose();
        game.reset();
    }
    ConfirmationPopup* question() {
        auto* screen = game->getMainScreen();
        return screen == nullptr ? nullptr : dynamic_cast<ConfirmationPopup*>(screen->getCurrentPopup());
    }
    void settle() {
        bed.framesUntil(100, [&] { return !game->getMainScreen()->isAnimating(); }, 0.05f);
        bed.frames(10, 0.05f);
    }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<Brisora> game;
};

TEST_F(BrisoraStartTest, TheSplashScreenShowsFromTheStartUntilTheMainScreenTakesOver) {
    ASSERT_NE(game->getSplashScreen(), nullptr);
    EXPECT_EQ(game->getScreen(), game->getSplashScreen());
    EXPECT_EQ(game->getMainScreen(), nullptr);
    ASSERT_GT(bed.framesUntil(600, [&] { return game->getMainScreen() != nullptr && game->getScreen() == game->getMainScreen(); }, 0.05f), 0);
    EXPECT_EQ(game->getSplashScreen(), nullptr) << "the switch takes the splash down";
}

TEST_F(BrisoraStartTest, AFirstStartShowsTheMainScreenWithThePrivacyQuestionThenThePersonalisationQuestion) {
    ASSERT_FALSE(Settings::privacyPolicyAccepted);
    ASSERT_GT(bed.framesUntil(600, [&] { return game->getMainScreen() != nullptr && game->getScreen() == game->getMainScreen(); }, 0.05f), 0);
    bed.setScreen(game->getMainScreen());
    game->getMainScreen()->resize(bed.width(), bed.height());
    ASSERT_GT(bed.framesUntil(200, [&] { return question() != nullptr; }, 0.05f), 0);
    settle();
    bed.screenshot("brisora-privacy-question");
    EXPECT_NE(question()->getMessage().find(Zindo::getText("PRIVACY_POLICY_CONSENT_POPUP_MESSAGE")), std::string::npos);
    EXPECT_FALSE(question()->hasCancelButton());
    EXPECT_FALSE(game->isNetInitialized());

    bed.tap(*question()->getAcceptButton());
    EXPECT_TRUE(Settings::privacyPolicyAccepted);
    ASSERT_GT(bed.framesUntil(200, [&] {
        return question() != nullptr && question()->getMessage().find(Zindo::getText("PERSONALIZED_EXPERIENCE_MESSAGE")) != std::string::npos;
    }, 0.05f), 0);
    settle();
    bed.screenshot("brisora-personalisation-question");
    EXPECT_TRUE(question()->hasCancelButton()) << "a choice, not only a continue";
    EXPECT_FALSE(game->isNetInitialized()) << "the network waits for the answer";
}

// Where the host promotes another game of the maker and ads may be shown, the first start offers
// it once, before the privacy question.
TEST_F(BrisoraStartTest, AFirstStartOffersAnotherGameOnceWhenCrossPromotionIsAllowed) {
    auto build = Settings::getBuildSettings();
    build.buildTarget = Settings::BuildTarget::BETA;
    Settings::setBuildSettings(build);
    bed.game().helper().crossPromotion = true;
    bed.game().helper().crossPromotionAddress = "https://example.org/another-game";
    ASSERT_GT(bed.framesUntil(600, [&] { return game->getMainScreen() != nullptr && game->getScreen() == game->getMainScreen(); }, 0.05f), 0);
    bed.setScreen(game->getMainScreen());
    game->getMainScreen()->resize(bed.width(), bed.height());
    const auto offer = [&] {
        return dynamic_cast<ui::popups::CrossPromotionPopup*>(game->getMainScreen()->getCurrentPopup());
    };
    ASSERT_GT(bed.framesUntil(200, [&] { return offer() != nullptr; }, 0.05f), 0) << "the offer comes first";
    EXPECT_FALSE(Settings::showCrossPromotionPopup) << "once";
    settle();
    bed.screenshot("brisora-cross-promotion");
    game->getMainScreen()->hideCurrentPopup();
    ASSERT_GT(bed.framesUntil(200, [&] { return question() != nullptr; }, 0.05f), 0) << "then the privacy question";
}

}  // namespace
}  // namespace brisora
