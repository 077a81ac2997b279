// The game's first start on a host that draws: the splash screen shows until the main screen takes
// over, the main screen comes up with the privacy question, accepting it asks the personalisation
// question, and nothing goes on the network meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/Brisora.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Theme.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/screens/SplashScreen.h"
#include "brisora/ui/views/MainMenuView.h"
#include "nubo/zindo/enums/ConsentState.h"
#include "support/LoopbackFrameServer.h"
#include "doz/graphics/Texture.h"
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
    // The start-up thread posts the main screen's making to the render thread whenever the system
    // runs it: frames that move no clock wait for that, so a busy machine only adds frames. Then
    // the switch from the splash takes its own time.
    bool reachMainScreen() {
        bed.framesUntil(100000, [&] { return game->getMainScreen() != nullptr; }, 0.0f);
        bed.framesUntil(600, [&] { return mainScreenShown(); }, 0.05f);
        return mainScreenShown();
    }
    bool mainScreenShown() { return game->getMainScreen() != nullptr && game->getScreen() == game->getMainScreen(); }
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
    ASSERT_TRUE(reachMainScreen());
    EXPECT_EQ(game->getSplashScreen(), nullptr) << "the switch takes the splash down";
}

TEST_F(BrisoraStartTest, AFirstStartShowsTheMainScreenWithThePrivacyQuestionThenThePersonalisationQuestion) {
    ASSERT_FALSE(Settings::privacyPolicyAccepted);
    ASSERT_TRUE(reachMainScreen());
    bed.setScreen(game->getMainScreen());
    game->getMainScreen()->resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return question() != nullptr; }, 0.05f);
    ASSERT_NE(question(), nullptr);
    settle();
    bed.screenshot("brisora-privacy-question");
    EXPECT_NE(question()->getMessage().find(Zindo::getText("PRIVACY_POLICY_CONSENT_POPUP_MESSAGE")), std::string::npos);
    EXPECT_FALSE(question()->hasCancelButton());
    EXPECT_FALSE(game->isNetInitialized());

    bed.tap(*question()->getAcceptButton());
    EXPECT_TRUE(Settings::privacyPolicyAccepted);
    const auto personalisationAsked = [&] {
        return question() != nullptr && question()->getMessage().find(Zindo::getText("PERSONALIZED_EXPERIENCE_MESSAGE")) != std::string::npos;
    };
    bed.framesUntil(200, personalisationAsked, 0.05f);
    ASSERT_TRUE(personalisationAsked());
    settle();
    bed.screenshot("brisora-personalisation-question");
    EXPECT_TRUE(question()->hasCancelButton()) << "a choice, not only a continue";
    EXPECT_FALSE(game->isNetInitialized()) << "the network waits for the answer";
}

// The privacy policy accepted at an earlier start, the personalisation not yet answered: only
// the personalisation question is asked, and answering it starts the network.
TEST_F(BrisoraStartTest, APrivacyPolicyAcceptedBeforeLeavesOnlyThePersonalisationQuestion) {
    bed.setScreen(nullptr);
    game->dispose();
    Settings::load();
    Settings::privacyPolicyAccepted = true;
    Settings::personalizedAdsConsentState = nubo::zindo::enums::ConsentState::Unknown;
    Settings::save();
    Settings::resetForTests();
    Settings::BuildSettings build;
    build.gameServerNamed = false;  // the answer starts the network, which stays on this machine
    Settings::setBuildSettings(build);
    game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
    game->create();
    ASSERT_TRUE(reachMainScreen());
    bed.setScreen(game->getMainScreen());
    game->getMainScreen()->resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return question() != nullptr; }, 0.05f);
    ASSERT_NE(question(), nullptr);
    EXPECT_NE(question()->getMessage().find(Zindo::getText("PERSONALIZED_EXPERIENCE_MESSAGE")), std::string::npos);
    EXPECT_FALSE(game->isNetInitialized());
    settle();
    bed.tap(*question()->getAcceptButton());
    EXPECT_EQ(Settings::personalizedAdsConsentState, nubo::zindo::enums::ConsentState::Granted);
    EXPECT_TRUE(game->isNetInitialized());
}

// Even where the host promotes another game of the maker and ads may be shown, the first start
// offers none: the privacy question comes first, and the offer's setting stays as it was.
TEST_F(BrisoraStartTest, AFirstStartOffersNoOtherGameWhereverTheHostWouldPromoteOne) {
    auto build = Settings::getBuildSettings();
    build.buildTarget = Settings::BuildTarget::BETA;
    Settings::setBuildSettings(build);
    bed.game().helper().crossPromotion = true;
    bed.game().helper().crossPromotionAddress = "https://example.org/another-game";
    ASSERT_TRUE(reachMainScreen());
    bed.setScreen(game->getMainScreen());
    game->getMainScreen()->resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return game->getMainScreen()->getCurrentPopup() != nullptr; }, 0.05f);
    EXPECT_EQ(dynamic_cast<ui::popups::CrossPromotionPopup*>(game->getMainScreen()->getCurrentPopup()), nullptr);
    ASSERT_NE(question(), nullptr);
    EXPECT_NE(question()->getMessage().find(Zindo::getText("PRIVACY_POLICY_CONSENT_POPUP_MESSAGE")), std::string::npos);
    EXPECT_TRUE(Settings::showCrossPromotionPopup) << "nothing was offered";
}

// A later start: the privacy and personalisation questions were answered before.
class BrisoraLaterStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        Settings::load();
        Settings::privacyPolicyAccepted = true;
        Settings::personalizedAdsConsentState = nubo::zindo::enums::ConsentState::Granted;
        Settings::save();
        Settings::resetForTests();
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        if (game) game->dispose();
        game.reset();
    }
    void start(bool gameServer) {
        Settings::BuildSettings build;
        build.gameServerNamed = gameServer;
        // A server that is not there: nothing answers, nothing leaves the machine.
        build.productionPlatformHost = "127.0.0.1";
        for (auto& ports : build.platformPorts) ports = {doz::support::unusedLoopbackPort(), doz::support::unusedLoopbackPort()};
        build.primaryWebHost = build.secondaryWebHost = build.productionBackofficeHost =
            "127.0.0.1:" + std::to_string(doz::support::unusedLoopbackPort());
        Settings::setBuildSettings(build);
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
        game->create();
    }
    // The game's time from the end of the loading to the main screen shown, in frames of 0.05 s
    // (the loading is handed over by a thread of its own: frames without time until it ran).
    float secondsToMainScreen() {
        bed.framesUntil(100000, [&] { return logged("INFO Creating main screen") == 1; }, 0.0f);
        const int32_t frames =
            bed.framesUntil(400, [&] { return game->getMainScreen() != nullptr && game->getScreen() == game->getMainScreen(); }, 0.05f);
        return static_cast<float>(frames) * 0.05f;
    }
    int32_t logged(const std::string& line) { return bed.game().log().count(line); }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<Brisora> game;
};

TEST_F(BrisoraLaterStartTest, WithoutAGameServerTheMenuComesAtOnceAndNoConnectionIsOpened) {
    start(false);
    EXPECT_LE(secondsToMainScreen(), 0.2f) << "no splash wait";
    EXPECT_EQ(logged("INFO Switching immediately"), 1);
    EXPECT_EQ(logged("INFO No game server: online play is off"), 1);
    EXPECT_EQ(bed.game().helper().facebookManagerRequests, 1) << "the social manager asked for with the ads";
    bed.framesUntil(5, [&] { return game->isStartupComplete(); }, 0.05f);
    EXPECT_TRUE(game->isStartupComplete());
    // Time passes, as do pause and resume: nothing reaches for a server.
    bed.frames(200, 0.05f);
    game->pause();
    game->resume();
    bed.frames(100, 0.05f);
    EXPECT_EQ(logged("Starting network components"), 0);
    EXPECT_EQ(logged("Starting platform connection"), 0);
    EXPECT_EQ(logged("StartPlatformConnectionPingCheck"), 0);
    EXPECT_EQ(logged("INFO Resume. No game server"), 1);
    EXPECT_EQ(game->getZindoConnection(), nullptr);
}

// Shutting down releases the themes' pictures with the other assets: each is disposed, and nothing
// of the game still holds one that a later frame could draw.
TEST_F(BrisoraLaterStartTest, ShuttingDownDisposesEveryThemePictureAndNothingHoldsOneAfter) {
    start(false);
    ASSERT_LE(secondsToMainScreen(), 0.2f);
    auto* screen = game->getMainScreen();
    bed.setScreen(screen);
    screen->resize(bed.width(), bed.height());
    bed.frames(5, 0.05f);
    std::vector<std::pair<std::string, std::weak_ptr<doz::graphics::Texture>>> pictures;
    for (const auto& theme : global::ThemeManager::getInstance().getThemes()) {
        pictures.emplace_back(theme->getName() + " preview", theme->getPreview());
        pictures.emplace_back(theme->getName() + " background", theme->getBackground());
    }
    ASSERT_GE(pictures.size(), 4u);
    for (const auto& [name, picture] : pictures) {
        const auto texture = picture.lock();
        ASSERT_NE(texture, nullptr) << name;
        ASSERT_NE(texture->getTextureObjectHandle(), 0) << name << " is loaded while the game runs";
    }
    bed.setScreen(nullptr);
    game->dispose();
    EXPECT_TRUE(global::ThemeManager::getInstance().getThemes().empty());
    for (const auto& [name, picture] : pictures) {
        const auto texture = picture.lock();
        EXPECT_TRUE(texture == nullptr || texture->getTextureObjectHandle() == 0) << name << " is not disposed";
        EXPECT_EQ(texture, nullptr) << name << " is still held";
    }
}

TEST_F(BrisoraLaterStartTest, WithAGameServerTheSplashWaitsWhileItConnectsAndTheMenuTakesItsFirstClickAtOnce) {
    start(true);
    const float seconds = secondsToMainScreen();
    EXPECT_GE(seconds, 7.9f) << "the splash's wait while the network starts";
    EXPECT_LE(seconds, 8.5f);
    EXPECT_EQ(logged("INFO Starting network components"), 1);
    EXPECT_EQ(bed.game().helper().facebookManagerRequests, 1) << "the social manager asked for with the ads";
    EXPECT_EQ(logged("INFO Switching in 8000 ms"), 1);
    // The start-up wait ran during the splash: the first frame of the menu takes a click.
    auto* screen = game->getMainScreen();
    bed.setScreen(screen);
    screen->resize(bed.width(), bed.height());
    bed.frame(0.05f);
    EXPECT_TRUE(screen->isActivated());
    auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isActive());

    // The server stays away: the pings every 2 s find no link, and the channel is reset again and
    // again. The lasting condition is told once, not at every ping.
    bed.frames(400, 0.05f);
    EXPECT_GE(logged("PlatformConnPingCheck. Resetting. FailedToSend: 3"), 2) << "the channel was reset meanwhile";
    EXPECT_EQ(logged("PNC. No sender"), 1);
    EXPECT_EQ(logged("ERRO PC. sendRequest. Failed: {\"category\":1,\"code\":28,"), 1) << "the pings that found no link";
}

}  // namespace
}  // namespace brisora
