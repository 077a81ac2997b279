// The facade's flows that end in a popup on the main screen, on the headless host with the
// packaged assets: the game-start rules and their refusals, the play-and-wait limit, rewarded-video
// offers and results, the daily bonus, server notices and the invitation to sign in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/Brisora.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/RewardedAdHost.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ProgressiveDailyBonusPopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/VideoRewardOfferPopups.h"
#include "brisora/ui/popups/VideoRewardResultPopups.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/common/ChangeLogEntry.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "platform/ads/RewardedNetwork.h"
#include "platform/consent/ConsentService.h"

namespace brisora {
namespace {

using enums::ErrorCode;
using enums::VideoRewardType;
using gamesettings::Settings;
using global::Zindo;
using nubo::zindo::enums::ZindoGameMode;
using ui::popups::MessagePopup;
using ui::screens::MainScreen;

// Whether a label under the actor shows exactly `text`.
bool flowsShowsText(const doz::scenes::scene2d::Actor* actor, const std::string& text) {
    // A label answers for itself and ends the search on its branch. Other actors are searched only
    // if they are groups, so a button's caption is found through its child label. A null actor
    // fails both casts and gives false, which lets callers pass the current popup unchecked.
    if (const auto* label = dynamic_cast<const doz::scenes::scene2d::ui::Label*>(actor)) return label->getTextUtf8() == text;
    const auto* group = dynamic_cast<const doz::scenes::scene2d::Group*>(actor);
    if (group == nullptr) return false;
    const auto& children = group->getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        if (flowsShowsText(children.get(i).get(), text)) return true;
    }
    return false;
}

// Counts the requests and leaves the callback unanswered, so a test can see at which moment a flow
// reaches Apple's sign-in without the flow going any further.
class FlowsAppleManager : public nubo::core::wrappers::AbstractAppleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback>) override { ++requests; }
    int32_t requests = 0;
};

class FlowsHelper : public testsupport::AnalyticsRecordingHelper {
public:
    // Hands out the same manager on every call, so the counter a test reads through helper->apple
    // is the one the game has raised.
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override { return apple; }
    std::shared_ptr<FlowsAppleManager> apple = std::make_shared<FlowsAppleManager>();
};

class FacadeFlowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, but TearDown
        // still runs, so it has to cope with a screen that was not created.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        // Installed before the main screen is built, so that the screen already sees the sign-in
        // service and the advertising answers of this helper.
        Zindo::setPlatformHelper(helper);
        screen = bed.showMainScreen();
        settle();
        // Records every change of the held balance as a pair: (true, 300) when 300 chips are held
        // back from the display, (false, 0) when they are released. The listener is added after
        // the screen has settled, so a test starts with an empty record.
        freezes = events::LambdaEventListener<events::FreezeBalanceStateChangedEvent>::create(
            [this](const events::FreezeBalanceStateChangedEvent& event) { frozen.emplace_back(event.isOn(), event.getValue()); });
        Zindo::getEventDispatcher()->addListener(freezes);
    }
    void TearDown() override {
        // The bed lets go of the screen before the unique_ptr destroys it; the other way round the
        // bed would be left with a dead screen.
        bed.setScreen(nullptr);
        screen.reset();
    }
    // Runs frames of 0.05 s until the screen's animation ends, with a bound of 100 frames so a
    // stuck animation cannot hang the test. Six more frames, 0.3 s, then let work that follows the
    // animation happen. Checks on popups and events come after this.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    // Gives null both when no popup is up and when the popup is of another kind, so one null check
    // covers the two. The pointer is for use while that popup is up.
    template <typename T>
    T* current() {
        return dynamic_cast<T*>(screen->getCurrentPopup());
    }
    // Returns a readable text in place of a popup that is missing or of another kind, so a failed
    // comparison says what went wrong and nothing is dereferenced.
    std::string shownMessage() {
        auto* popup = current<MessagePopup>();
        return popup != nullptr ? popup->getMessage() : std::string("(no message popup)");
    }
    // Does no harm when nothing is shown. The wait at the end matters: the next check must not
    // meet a popup that is still on its way out.
    void dismiss() {
        if (screen->hasCurrentPopup()) screen->hideCurrentPopup();
        settle();
    }

    // A player ready for online play: signed in, with the server's data for one level (number 1,
    // 500 chips and 2 games) whose bet 10 stakes 100 chips and whose head-to-head configuration 7
    // costs 100 to 250 chips.
    void readyOnline(int64_t balance) {
        // The player has 5 games, above the 2 the level asks for, so the balance given by the test
        // is what decides whether the level is open.
        auto user = std::make_shared<User>();
        user->id = 501;
        user->isAuthenticated = true;
        user->balance = balance;
        user->gameCount = 5;
        Zindo::setUser(user);
        auto data = std::make_shared<nubo::zindo::common::GameData>();
        nubo::zindo::common::Level level;
        level.id = 1;
        level.bets = std::vector<nubo::zindo::common::Level::Bet>(1);
        level.bets->at(0).id = 10;
        level.bets->at(0).value = 100;
        level.multipliers = std::vector<nubo::zindo::common::Level::Multiplier>(1);
        level.multipliers->at(0).id = 20;
        data->levels = std::vector<nubo::zindo::common::Level>{level};
        // The limit that the play-and-wait test reaches with 2 running matches and 2 open
        // requests.
        data->maxStartedAsyncGames = 4;
        Zindo::setGameData(data);
        nubo::core::common::LevelInfo info;
        info.number = 1;
        info.conditions->minBalance = 500;
        info.conditions->minGamesPlayed = 2;
        Zindo::setLevelInfos({info});
        nubo::zindo::common::MatchConfig config;
        config.mcid = 7;
        // Ties the head-to-head configuration to the level with id 1, the same number the level
        // info below its conditions uses, so that level's conditions apply to it.
        config.leid = 1;
        config.entryFee = 100;
        config.entryFeeFrom = 250;
        Zindo::setH2HConfigs({config});
        nubo::core::common::LeaderboardInfo board;
        board.name = "weekly";
        Zindo::setLeaderboardInfos(std::make_shared<const std::vector<nubo::core::common::LeaderboardInfo>>(1, board));
        // Recomputes the state from the user and the data set above, so it has to come last. A
        // later change to that data needs another call, as the refusal test makes after it removes
        // the leaderboards.
        Zindo::updateUserReadyOnlineState();
        // A failing ASSERT leaves only this method and the calling test goes on, so its later
        // checks may fail as a consequence.
        ASSERT_TRUE(Zindo::getReadyOnlineState());
    }
    // The id is what the tests vary: 10 exists in the level set up by readyOnline and 99 does not.
    // The stake and the multiplier 20 match the server's data, so they give no other cause for a
    // refusal.
    static std::shared_ptr<gamesettings::BetGameSettings> bet(int32_t betId) {
        auto settings = std::make_shared<gamesettings::BetGameSettings>();
        settings->bet = nubo::zindo::common::Level::Bet();
        settings->bet->id = betId;
        settings->bet->value = 100;
        settings->multiplier = nubo::zindo::common::Level::Multiplier();
        settings->multiplier->id = 20;
        return settings;
    }
    // Configuration 7 is the one readyOnline provides; another number, such as 8, stands for a
    // match the server does not offer.
    static std::shared_ptr<gamesettings::H2HGameSettings> h2h(int32_t matchConfigId) {
        auto settings = std::make_shared<gamesettings::H2HGameSettings>();
        settings->matchConfigId = matchConfigId;
        return settings;
    }

    // Declared first and therefore destroyed last, so the helper, the screen and the listener go
    // while the bed still exists.
    testsupport::PopupBed bed;
    std::shared_ptr<FlowsHelper> helper = std::make_shared<FlowsHelper>();
    std::unique_ptr<MainScreen> screen;
    std::shared_ptr<events::FreezeBalanceStateChangedListener> freezes;
    std::vector<std::pair<bool, int64_t>> frozen;
};

TEST_F(FacadeFlowsTest, EveryRefusedGameStartShowsOnePopupTellingWhy) {
    // With 1000 chips and 5 games the player meets the level's conditions and can pay every fee,
    // so the two cases below can be refused only for their unknown ids.
    readyOnline(1000);
    const struct {
        ZindoGameMode mode;
        std::shared_ptr<gamesettings::GameSettings> settings;
        std::string message;
    } cases[] = {
        {ZindoGameMode::Bet, bet(99), Zindo::getGeneralErrorText(ErrorCode::StartGameNoBetLevel)},
        {ZindoGameMode::H2H, h2h(8), Zindo::getGeneralErrorText(ErrorCode::StartGameNoH2HConfig)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Zindo::canStartGame(c.mode, c.settings.get()));
        EXPECT_EQ(shownMessage(), c.message);
        // A second popup for the same refusal would wait in the queue, so an empty queue shows
        // that the player is told once.
        EXPECT_EQ(screen->getPopupQueueSize(), 0u) << "one popup";
        dismiss();
    }
    // The settings are temporaries that live until the end of the full expression, so the raw
    // pointer stays valid during the call.
    EXPECT_TRUE(Zindo::canStartGame(ZindoGameMode::Bet, bet(10).get()));
    EXPECT_TRUE(Zindo::canStartGame(ZindoGameMode::H2H, h2h(7).get()));
    EXPECT_FALSE(screen->hasCurrentPopup());

    // Locked: the level asks for 500 chips.
    Zindo::getUser()->balance = 400;
    // 400 chips cover the stake of 100 but not the 500 the level asks for, so the refusal comes
    // from the locked level and not from the price.
    EXPECT_FALSE(Zindo::canStartGame(ZindoGameMode::Bet, bet(10).get()));
    EXPECT_EQ(shownMessage(), Zindo::getText("PLAY_AGAIN_LOCKED_LEVEL"));
    dismiss();

    // Not ready online comes before every check of the player.
    Zindo::setLeaderboardInfos(nullptr);
    Zindo::updateUserReadyOnlineState();
    // The balance is still 400, which would give the locked-level text. Getting the connection
    // text shows that the ready state is looked at first.
    EXPECT_FALSE(Zindo::canStartGame(ZindoGameMode::H2H, h2h(7).get()));
    EXPECT_EQ(shownMessage(), Zindo::getText("CONNECTION_ERROR_GENERAL"));
    dismiss();
    EXPECT_TRUE(bed.logged("ERRO Not ready") >= 1);
}

TEST_F(FacadeFlowsTest, AHeadToHeadGameNeedsTheLargerFeeAndMissingChipsAskForMore) {
    // 600 lies above the level's 500 and the smaller fee of 100 but below the larger fee of 650
    // set below, so the larger fee alone can cause the refusal.
    readyOnline(600);
    Zindo::getH2HConfigs();
    // A copy, so the new fees take effect only when the list is set again.
    auto configs = Zindo::getH2HConfigs();
    configs[0].entryFee = 100;
    configs[0].entryFeeFrom = 650;
    Zindo::setH2HConfigs(configs);
    EXPECT_FALSE(Zindo::canStartGame(ZindoGameMode::H2H, h2h(7).get()));
    EXPECT_NE(current<ui::popups::ChipsNeededPopup>(), nullptr);
    dismiss();

    // A popup passed by the caller is shown in place of the one canStartGame would make. Comparing
    // addresses proves it is this very object and not another ChipsNeededPopup.
    auto own = ui::popups::ZindoPopup::create<ui::popups::ChipsNeededPopup>("own");
    EXPECT_FALSE(Zindo::canStartGame(ZindoGameMode::H2H, h2h(7).get(), own));
    EXPECT_EQ(screen->getCurrentPopup(), own.get()) << "the caller's popup";
    dismiss();
    // Exactly the larger fee: a balance equal to it is enough.
    Zindo::getUser()->balance = 650;
    EXPECT_TRUE(Zindo::canStartGame(ZindoGameMode::H2H, h2h(7).get()));
}

TEST_F(FacadeFlowsTest, TrainingAndNearbyGamesStartWithoutAnything) {
    // No player is set up either, so these two modes have to be allowed before any check of the
    // server's data. A nearby game does not even need settings, hence the null below.
    Zindo::setGameData(nullptr);
    const gamesettings::TrainingGameSettings training;
    EXPECT_TRUE(Zindo::canStartGame(ZindoGameMode::Training, &training));
    EXPECT_TRUE(Zindo::canStartGame(ZindoGameMode::Nearby, nullptr));
    EXPECT_FALSE(screen->hasCurrentPopup());
}

TEST_F(FacadeFlowsTest, PlayAndWaitGamesStopAtTheLimitOfStartedGames) {
    readyOnline(1000);
    std::vector<AsyncGameManager::Game> games(2);
    AsyncGameManager::getInstance().setActiveMatches(&games);
    AsyncGameManager::ClientRequests requests;
    requests.incoming = std::vector<AsyncGameManager::IncomingRequest>(1);
    requests.outgoing = std::vector<nubo::core::tournament::AsyncClientRequestsResponse::OutgoingRequest>(1);
    AsyncGameManager::getInstance().setClientRequests(&requests);
    // Two matches, one incoming and one outgoing request make 4, which is the limit, so no further
    // game may start. The argument decides whether the player is told: false refuses silently,
    // true shows the popup.
    EXPECT_FALSE(Zindo::canStartNewAsyncGame(false));
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_FALSE(Zindo::canStartNewAsyncGame(true));
    EXPECT_EQ(shownMessage(), Zindo::getText("PAW_GAME_LIMIT_REACHED"));
    dismiss();
    // Without the outgoing request the count is 3, one below the limit. The changed requests are
    // set again before asking.
    requests.outgoing->clear();
    AsyncGameManager::getInstance().setClientRequests(&requests);
    EXPECT_TRUE(Zindo::canStartNewAsyncGame(true));

    // Without the server's data there is no limit to compare with. The game is refused with an
    // error text of its own, not with the limit's text.
    Zindo::setGameData(nullptr);
    EXPECT_FALSE(Zindo::canStartNewAsyncGame(true));
    EXPECT_EQ(shownMessage(), Zindo::getGeneralErrorText(ErrorCode::CanStartAsyncGameNoGameData));
}

TEST_F(FacadeFlowsTest, ARewardOfferComesASecondLaterAndItsButtonStartsTheVideo) {
    helper->rewardedSupported = true;
    helper->rewardedReady = true;
    Settings::videoRewardType = VideoRewardType::Default;
    // Starts from 0 so that the 500 found at the end can only have come from this offer.
    Zindo::setCurrentRewardedVideoAmount(0);
    Zindo::showMultiplyWinPopup(500, VideoRewardType::DoubleOtherDailyWin);
    // Five frames of 0.15 s make 0.75 s, short of the second's delay; three more bring it to 1.2
    // s, past it. The gap on both sides keeps the check clear of rounding in the frame times.
    bed.frames(5, 0.15f);
    EXPECT_FALSE(screen->hasCurrentPopup()) << "shown after 1 s";
    bed.frames(3, 0.15f);
    auto* offer = current<ui::popups::MultiplyWinPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getAmount(), 500);
    settle();
    bed.screenshot("facade-multiply-win-offer");

    // Calls the button's handler directly. The offer closes at once, while the video waits: after
    // 0.2 s nothing has started, after 0.6 s it has.
    offer->onDoubleClicked();
    EXPECT_TRUE(offer->isClosed());
    bed.frames(1, 0.2f);
    EXPECT_TRUE(helper->rewardedShown.empty()) << "the video starts 0.3 s after the offer closed";
    bed.frames(2, 0.2f);
    EXPECT_EQ(helper->rewardedShown, std::vector<VideoRewardType>{VideoRewardType::DoubleOtherDailyWin});
    // The reward kind and the amount are stored when the video starts, since the result arrives
    // later and has to be matched with them.
    EXPECT_EQ(Zindo::getVideoRewardType(), VideoRewardType::DoubleOtherDailyWin);
    EXPECT_EQ(Zindo::getCurrentRewardedVideoAmount(), 500) << "kept with the video it started";
}

// Another table's loss is offered while the first offer's video runs: the first video still
// reports and shows its own amount.
TEST_F(FacadeFlowsTest, AVideosResultShowsItsOwnOffersAmountWhateverWasOfferedSince) {
    helper->rewardedSupported = true;
    helper->rewardedReady = true;
    Brisora game(Zindo::getPlatformHelper());
    Zindo::showSaveLostChipsPopup(800, VideoRewardType::SaveAllLostChips);
    bed.frames(8, 0.15f);
    auto* first = current<ui::popups::SaveLostChipsPopup>();
    ASSERT_NE(first, nullptr);
    first->onSaveChipsClicked();
    // 0.6 s, past the 0.3 s between the closing of an offer and the start of its video, so the
    // first video is running before the second offer is made.
    bed.frames(3, 0.2f);
    ASSERT_EQ(helper->rewardedShown, std::vector<VideoRewardType>{VideoRewardType::SaveAllLostChips});
    Zindo::showSaveLostChipsPopup(200, VideoRewardType::SaveHalfOfLostChips);
    bed.frames(8, 0.15f);
    ASSERT_NE(current<ui::popups::SaveLostChipsPopup>(), nullptr) << "the second offer is up";
    // The second offer is closed without a tap on its button, so no second video starts and the
    // stored amount has to stay 800.
    dismiss();

    // The first video pays: its reward and the confirmation carry its own amount.
    global::RewardedAdHost rewards;
    // Empty when there is no reward to report, so it is checked before it is dereferenced below.
    const auto reward = rewards.getVideoReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->amount, 800) << "reported";
    std::vector<events::VideoRewardedEvent> confirmed;
    auto hears = events::LambdaEventListener<events::VideoRewardedEvent>::create(
        [&](const events::VideoRewardedEvent& event) { confirmed.push_back(event); });
    Zindo::getEventDispatcher()->addListener(hears);
    // Publishes the confirmation through the event dispatcher; settle gives it frames to arrive
    // before the listener is taken off.
    rewards.publishVideoRewarded(*reward);
    settle();
    // The listener's lambda refers to a local vector, so it is removed before that vector goes
    // away.
    Zindo::getEventDispatcher()->removeListener(hears);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].getVideoRewardType(), VideoRewardType::SaveAllLostChips);
    // The confirmed event is passed on by hand, so the popup shows exactly what the event carried.
    // Looking for 800 and for the absence of 200 tells the first offer's amount from the second's.
    game.handleVideoRewardedEvent(confirmed[0]);
    settle();
    ASSERT_NE(current<ui::popups::SavedLostChipsPopup>(), nullptr);
    EXPECT_TRUE(flowsShowsText(screen->getCurrentPopup(), Zindo::getFormattedNumber(800)));
    EXPECT_FALSE(flowsShowsText(screen->getCurrentPopup(), Zindo::getFormattedNumber(200)));
}

TEST_F(FacadeFlowsTest, AVideoThatIsNotReadyIsNotStartedAndKeepsTheRewardKind) {
    helper->rewardedSupported = true;
    helper->rewardedReady = false;
    // Set to a kind the offer does not use, so a tap that overwrote it would be noticed at the
    // end.
    Settings::videoRewardType = VideoRewardType::TripleDailyBonus;
    Zindo::showSaveLostChipsPopup(80, VideoRewardType::SaveAllLostChips);
    bed.frames(8, 0.15f);
    auto* offer = current<ui::popups::SaveLostChipsPopup>();
    ASSERT_NE(offer, nullptr);
    // Set after the offer came up. If the tap stored the offer's amount although no video starts,
    // this 30 would have turned into 80.
    Zindo::setCurrentRewardedVideoAmount(30);
    offer->onSaveChipsClicked();
    // 0.8 s is well past the 0.3 s delay, so a missing video means it was refused and not that it
    // is still to come.
    bed.frames(4, 0.2f);
    EXPECT_TRUE(helper->rewardedShown.empty());
    EXPECT_EQ(Zindo::getVideoRewardType(), VideoRewardType::TripleDailyBonus);
    EXPECT_EQ(Zindo::getCurrentRewardedVideoAmount(), 30) << "and the amount";
}

TEST_F(FacadeFlowsTest, TheDailyBonusHoldsTheBalanceWhileItsPopupIsUp) {
    nubo::zindo::notifications::BonusNotification bonus;
    bonus.award = 300;
    // The series has five days, so day 6 has no picture to show. The award is still stored, but no
    // popup comes up, the balance is not held, and the log names the count.
    bonus.count = 6;
    Zindo::handleBonusNotification(bonus);
    bed.frames(2);
    EXPECT_EQ(Zindo::getProgressiveDailyBonusAward(), 300);
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_TRUE(frozen.empty());
    EXPECT_EQ(bed.logged("ERRO DailyBonus. Unknown count: 6"), 1);

    // The other refusal: the day is valid but there is nothing to award, which is logged as a
    // warning.
    bonus.award = 0;
    bonus.count = 2;
    Zindo::handleBonusNotification(bonus);
    bed.frames(2);
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(bed.logged("WARN No daily bonus award"), 1);

    bonus.award = 250;
    bonus.count = 5;
    Zindo::handleBonusNotification(bonus);
    settle();
    auto* popup = current<ui::popups::ProgressiveDailyBonusPopup>();
    ASSERT_NE(popup, nullptr) << "the fifth day is the series' last";
    EXPECT_EQ(popup->getDay(), ui::popups::ProgressiveDailyBonusPopup::Day::DAY_5);
    // The event carries the award, so the balance display can leave out the 250 chips until the
    // popup is closed. The closing then sends (false, 0).
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{true, 250}}));
    popup->close();
    settle();
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{true, 250}, {false, 0}}));
}

// A multiplied daily bonus whose video does not pay shows the balance whole again: when the video
// cannot start, when the player closes it early, and when no result comes in time.
TEST_F(FacadeFlowsTest, AMultipliedBonusWhoseVideoDoesNotPayReleasesTheBalance) {
    helper->rewardedSupported = true;
    const struct {
        const char* what;
        std::function<void()> afterTheTap;
        std::function<void()> videoEnds;
    } cases[] = {
        {"cannot start", [&] { helper->rewardedReady = false; }, [] {}},
        {"closed early", [] {}, [] { Zindo::rewardedVideoEnded(false); }},
        {"no result", [] {}, [&] {
             Zindo::rewardedVideoEnded(true);
             // Ten seconds after a video watched to its end the balance is still held. The frames
             // that follow cover the whole time limit again, so the limit has passed by their end
             // and the balance is given up.
             bed.frames(10, 1.0f);
             EXPECT_EQ(frozen.size(), 1u) << "a paid video's result is waited for";
             bed.frames(static_cast<int32_t>(Zindo::kBonusVideoSeconds), 1.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for each pass, because the first case switches the video off. The two records
        // are emptied so that a pass sees just its own events.
        helper->rewardedReady = true;
        helper->rewardedShown.clear();
        frozen.clear();
        nubo::zindo::notifications::BonusNotification bonus;
        bonus.award = 300;
        bonus.count = 2;
        Zindo::handleBonusNotification(bonus);
        settle();
        auto* popup = current<ui::popups::ProgressiveDailyBonusPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getBonusWidget()->btnMultiply, nullptr);
        bed.tap(*popup->getBonusWidget()->btnMultiply);
        // Runs between the tap and the start of the video, which is delayed. In the first case the
        // video is there when the button is pressed and gone when it should start.
        c.afterTheTap();
        bed.frames(3, 0.2f);
        // Looks only at the first event, because in the case where the video cannot start the
        // release may have followed already. The full pair is compared once the video has ended.
        EXPECT_EQ(frozen.front(), (std::pair<bool, int64_t>{true, 300}));
        c.videoEnds();
        settle();
        EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{true, 300}, {false, 0}}));
    }
}

// The launcher answers true for a video its second network (Unity) shows, not only for AdMob's:
// the daily bonus takes false for "no video" and gives up the held balance, which would show the
// bonus whole while the video that multiplies it still plays.
TEST_F(FacadeFlowsTest, AMultipliedBonusServedByTheSecondNetworkKeepsTheBalanceHeldWhileItPlays) {
    auto adMob = std::make_shared<platform::ads::ScriptedRewardedNetwork>();
    auto unity = std::make_shared<platform::ads::ScriptedRewardedNetwork>();
    auto consent = std::make_shared<platform::consent::ScriptedConsentService>();
    consent->allowsAds = true;
    launcher::LinuxLauncher::Services services;
    services.adMob = adMob;
    services.unity = unity;
    services.consent = consent;
    int32_t rewards = 0;
    // Counts the rewards the launcher passes on, so the test can tell a paid video from one that
    // merely played.
    services.rewardVideo = [&rewards] { ++rewards; };
    services.random = [] { return 0.9; };
    const auto adsLauncher = launcher::LinuxLauncher::create(
        std::move(services), [](std::shared_ptr<nubo::core::PlatformHelper>) { return nullptr; }, {});
    const auto host = std::make_shared<testsupport::TestPlatformHelper>();
    // The launcher is attached before the host becomes the platform helper, which from here on
    // replaces the fixture's own helper, so advertising questions reach the two scripted networks.
    host->setLauncher(adsLauncher);
    Zindo::setPlatformHelper(host);
    adsLauncher->initializeAds();
    adMob->finishStart();
    unity->finishStart();
    // Both networks have started but only Unity is given a video, so any video shown has to be the
    // second network's. The assertion below confirms that this alone is enough for the offer.
    unity->fill(launcher::LinuxLauncher::UNITY_REWARDED_PLACEMENT);
    ASSERT_TRUE(Zindo::canShowVideoAdvertisement(VideoRewardType::DoubleDailyBonus)) << "Unity's video alone";

    nubo::zindo::notifications::BonusNotification bonus;
    bonus.award = 300;
    bonus.count = 2;
    Zindo::handleBonusNotification(bonus);
    settle();
    auto* popup = current<ui::popups::ProgressiveDailyBonusPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getBonusWidget()->btnMultiply, nullptr);
    ASSERT_TRUE(popup->getBonusWidget()->btnMultiply->isVisible());
    bed.tap(*popup->getBonusWidget()->btnMultiply);
    bed.frames(3, 0.2f);
    // Shows that the tap led to exactly one video, at Unity's rewarded placement, before the held
    // balance is judged.
    ASSERT_EQ(unity->shows, std::vector<std::string>{launcher::LinuxLauncher::UNITY_REWARDED_PLACEMENT});
    settle();
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{true, 300}})) << "held while the video plays";
    // Plays the video to its end with a reward. The launcher reports it once, yet the balance
    // stays held, because the release waits for the result and not for the end of the video.
    unity->play(launcher::LinuxLauncher::UNITY_REWARDED_PLACEMENT, true);
    settle();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{true, 300}})) << "a paid video's result is waited for";
}

TEST_F(FacadeFlowsTest, AWatchedVideoShowsWhatItEarned) {
    Brisora game(Zindo::getPlatformHelper());
    game.handleVideoRewardedEvent(events::VideoRewardedEvent(VideoRewardType::TripleFirstDailyWin, 40));
    settle();
    ASSERT_NE(current<ui::popups::WinMultipliedPopup>(), nullptr);
    // The event carries the plain win of 40 and the popup shows it multiplied: 3 times 40 is 120.
    EXPECT_TRUE(flowsShowsText(screen->getCurrentPopup(), Zindo::getFormattedNumber(120))) << "three times the win";
    bed.screenshot("facade-win-multiplied");
    dismiss();

    game.handleVideoRewardedEvent(events::VideoRewardedEvent(VideoRewardType::TripleFirstDailyWin, 0));
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(bed.logged("WARN VideoRewardType: TripleFirstDailyWin. Invalid amount: 0"), 1);

    // A multiple that does not fit in 64 bits is refused, as 0 is; the held balance is released.
    game.handleVideoRewardedEvent(events::VideoRewardedEvent(VideoRewardType::TripleDailyBonus, 4000000000000000000));
    // A signed 64-bit number ends near 9.22e18. Three times 4e18 is 12e18 and two times 5e18 is
    // 10e18, so both products are too large. The warnings below differ: the bonus names the amount
    // it was given, the win reports 0.
    game.handleVideoRewardedEvent(events::VideoRewardedEvent(VideoRewardType::DoubleOtherDailyWin, 5000000000000000000));
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(bed.logged("WARN Invalid ProgressiveDailyBonusAward: 4000000000000000000"), 1);
    EXPECT_EQ(bed.logged("WARN VideoRewardType: DoubleOtherDailyWin. Invalid amount: 0"), 1);
    // One release and not two: the daily bonus holds the balance and has to give it back even when
    // refused, while the doubled win does not touch it.
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{false, 0}}));
    // Emptied so that the release checked below can only come from closing the bonus popup.
    frozen.clear();

    game.handleVideoRewardedEvent(events::VideoRewardedEvent(VideoRewardType::DoubleDailyBonus, 70));
    settle();
    auto* bonus = current<ui::popups::ProgressiveDailyBonusMultipliedPopup>();
    ASSERT_NE(bonus, nullptr);
    bonus->close();
    settle();
    EXPECT_EQ(frozen, (std::vector<std::pair<bool, int64_t>>{{false, 0}})) << "the balance display is released";
}

TEST_F(FacadeFlowsTest, AServerNoticeOffersOnlyALinkOfAKnownHostForThisPlatform) {
    Brisora game(Zindo::getPlatformHelper());
    nubo::core::common::ChangeLogEntry entry;
    entry.content = "New dice tonight";
    entry.link = nubo::core::common::ChangeLogEntry::Link();
    entry.link->title = " Read more ";
    // The addresses are keyed by platform. This entry has just the one for Android while the test
    // host looks for the "ios" key, so the notice has a link it cannot offer.
    entry.link->urls = std::map<std::string, std::string>{{"android", "https://www.brisora.example/news"}};
    game.showServerNotification(entry);
    settle();
    EXPECT_FALSE(screen->hasCurrentPopup()) << "a link without this platform's address shows nothing";

    // The spaces around the address are deliberate: the link still counts as valid, so they have
    // to be trimmed before the address is judged.
    entry.link->urls = std::map<std::string, std::string>{{"ios", " https://www.brisora.example/news "}};
    game.showServerNotification(entry);
    settle();
    auto* notice = current<ui::popups::ServerNotificationPopup>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->hasValidUri());
    dismiss();

    // The platform matches this time but the host is not a known one. The text is still worth
    // showing, so the notice comes up and only the link is withheld.
    entry.link->urls = std::map<std::string, std::string>{{"ios", "https://evil.example/prize"}};
    game.showServerNotification(entry);
    settle();
    notice = current<ui::popups::ServerNotificationPopup>();
    ASSERT_NE(notice, nullptr) << "the notice still shows";
    EXPECT_FALSE(notice->hasValidUri()) << "without the unknown host's link";
}

TEST_F(FacadeFlowsTest, TheSignInInvitationStartsTheChosenFlowAfterItClosed) {
    // Holds because the fixture's helper offers an available Apple sign-in; without a service to
    // offer there would be no invitation to test.
    ASSERT_TRUE(ui::popups::LoginSuggestionPopup::isAvailable());
    Zindo::showLoginSuggestionPopup();
    settle();
    auto* invitation = current<ui::popups::LoginSuggestionPopup>();
    ASSERT_NE(invitation, nullptr);
    // Calls the handler directly. The popup closes at once, but the request is held back by 0.25
    // s: it is still absent after 0.2 s and has been made, exactly once, after 0.6 s.
    invitation->onLoginWithApple();
    EXPECT_TRUE(invitation->isClosed());
    bed.frames(1, 0.2f);
    EXPECT_EQ(helper->apple->requests, 0);
    bed.frames(2, 0.2f);
    EXPECT_EQ(helper->apple->requests, 1) << "0.25 s later";
}

}  // namespace
}  // namespace brisora
