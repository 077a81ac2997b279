// The main screen's popup host on the headless host: popups slide in one at a time, queue behind
// each other and behind animations, children sit over their parent, the dim layer and BACK close
// them (the dim layer only those that allow it), the loading view holds them back, and the queues
// stay bounded. A queued step with nothing to do (a popup hidden twice, a notice held back for a
// game, a view already active) never stalls what waits behind it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/Brisora.h"
#include "brisora/BuddyManager.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/SnapshotArray.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/notifications/H2HChallengeReceivedNotification.h"
#include "nubo/core/notifications/MatchCanceledNotification.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

using ui::popups::MessagePopup;
using ui::popups::ZindoPopup;
using ui::screens::MainScreen;

// A message popup that counts the host's calls.
class CountingMessagePopup : public MessagePopup {
public:
    explicit CountingMessagePopup(const std::string& text) : MessagePopup(text) {}
    // Both overrides replace the message popup's own versions and just count. A test that expects
    // exactly 1 therefore catches a popup closed twice as well as one never closed.
    void onClose() override { ++closes; }
    void dispose() override { ++disposals; }
    int closes = 0;
    int disposals = 0;
};

// Each test starts from a settled main screen with no popup asked for by the test, and reaches the
// popup host through the global Zindo calls, as game code would.
class MainScreenPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip ends SetUp here, but TearDown still runs, so it has to cope with a screen that
        // was never made.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        screen = bed.showMainScreen();
        settle();
    }
    void TearDown() override {
        // The bed lets go of the screen before the screen is destroyed; the other way round it
        // would be left with a dead one.
        bed.setScreen(nullptr);
        screen.reset();
    }
    // Runs frames of 0.05 s until the screen stops animating, at most 100 of them (5 s), then six
    // more (0.3 s). The limit keeps an animation that never ends from hanging the test, which then
    // fails at its next expectation.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    // The test keeps its own share of the popup, so the counters can still be read after the host
    // has closed and disposed of it.
    static std::shared_ptr<CountingMessagePopup> popup(const std::string& text) {
        return ZindoPopup::create<CountingMessagePopup>(text);
    }

    // Members are destroyed in reverse order, so the bed, declared first, outlives the screen that
    // runs on it.
    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
};

TEST_F(MainScreenPopupsTest, PopupsAskedForTogetherShowOneAfterTheOther) {
    auto first = popup("first");
    auto second = popup("second");
    auto third = popup("third");
    global::Zindo::showPopup(first);
    global::Zindo::showPopup(second);
    global::Zindo::showPopup(third);
    // The first popup becomes the current one inside the call, before a frame has run, so the
    // queue holds the other two and not all three.
    EXPECT_EQ(screen->getCurrentPopup(), first.get());
    EXPECT_EQ(screen->getPopupQueueSize(), 2U);
    settle();
    // The height is scaled because the popup is drawn scaled. At a scale of 0.5, a popup 400 high
    // placed at y 300 has its centre at 300 + 400 * 0.5 / 2 = 400.
    EXPECT_NEAR(first->getY() + first->getHeight() * first->getScaleY() / 2, bed.height() / 2.0f, 1.0f)
        << "centred in the safe area";
    bed.screenshot("main-screen-popup");

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(first->disposals, 1);
    EXPECT_EQ(screen->getCurrentPopup(), second.get()) << "the queued popups follow in the order asked";
    EXPECT_EQ(screen->getPopupQueueSize(), 1U);

    bed.tapAt(20, 20);  // the dim layer, outside the popup
    settle();
    EXPECT_EQ(second->closes, 1) << "a message popup closes on a tap outside";
    EXPECT_EQ(screen->getCurrentPopup(), third.get());
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(screen->getStage().getRoot()->getChildren().size, 3)
        << "only the background, the top bar and the main menu stay: the dim layer is gone";
}

TEST_F(MainScreenPopupsTest, ATapOnTheDimLayerClosesOnlyAPopupThatAllowsIt) {
    const struct {
        const char* name;
        // A maker rather than a finished popup, so each one is built only when its own case comes
        // up.
        std::function<std::shared_ptr<ZindoPopup>()> make;
        bool closes;
    } cases[] = {
        {"message", [] { return ZindoPopup::create<MessagePopup>("note"); }, true},
        {"notice without a link",
         [] { return ZindoPopup::create<ui::popups::ServerNotificationPopup>("News", std::nullopt, std::nullopt); }, true},
        {"notice with a link",
         [] {
             return ZindoPopup::create<ui::popups::ServerNotificationPopup>("News", std::string("Open"),
                                                                           std::string("https://example.com/news"));
         },
         false},
        {"sign-in invitation", [] { return ZindoPopup::create<ui::popups::LoginSuggestionPopup>(); }, false},
    };
    for (const auto& c : cases) {
        auto shown = c.make();
        global::Zindo::showPopup(shown);
        settle();
        ASSERT_EQ(screen->getCurrentPopup(), shown.get()) << c.name;
        const auto corner = testsupport::ScreenTestBed::windowPointOf(*shown, 0, 0);
        // A tap on the popup itself would also leave it open, and the cases that expect no closing
        // would then pass without having tried the dim layer.
        ASSERT_TRUE(corner[0] > 20 || corner[1] > 20) << c.name << ": the tap lands on the dim layer";
        bed.tapAt(20, 20);
        settle();
        if (c.closes) {
            EXPECT_EQ(screen->getCurrentPopup(), nullptr) << c.name;
        } else {
            EXPECT_EQ(screen->getCurrentPopup(), shown.get()) << c.name << " stays open";
            // The current popup shows what the host keeps track of; having a parent shows that the
            // popup is still on the stage as well.
            EXPECT_TRUE(shown->hasParent()) << c.name;
            // A popup that refused the tap is hidden by hand. Left open, it would make the next
            // case's popup wait in the queue and fail that case's first assert.
            global::Zindo::hidePopup(shown);
            settle();
        }
    }
}

TEST_F(MainScreenPopupsTest, AChildSitsOverItsParentAndHidingTheParentTakesBoth) {
    auto parent = popup("parent");
    auto child = popup("child");
    global::Zindo::showPopup(parent);
    // The parent is fully up before the child is asked for, so the child is shown directly and
    // does not pass through the queue.
    settle();
    global::Zindo::showPopup(child, parent);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), child.get());
    EXPECT_EQ(screen->getCurrentPopupParent(), parent.get());
    // The z-index is an actor's place among its siblings, and later ones are drawn over earlier
    // ones, so the greater index means the child covers its parent.
    EXPECT_GT(child->getZIndex(), parent->getZIndex());

    auto third = popup("third");
    // The child is already the one level allowed over the parent. The request is refused with a
    // log line and is not queued, which the last expectation of the test confirms.
    global::Zindo::showPopup(third, child);
    EXPECT_EQ(bed.game().log().count("Child popup is already displayed!"), 1) << "one level of children";
    // A parent that is not on show is refused for a different reason, and the log line names the
    // type of that parent.
    global::Zindo::showPopup(third, popup("not shown"));
    EXPECT_EQ(bed.game().log().count("Invalid parent popup: CountingMessagePopup"), 1);

    // Only the parent is named here, yet both must go, each closed once; a child left behind would
    // have nothing under it and would still be the current popup.
    global::Zindo::hidePopup(parent);
    settle();
    EXPECT_EQ(child->closes, 1);
    EXPECT_EQ(parent->closes, 1);
    EXPECT_EQ(child->disposals, 1);
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(third->closes, 0) << "the refused child was never shown";
}

TEST_F(MainScreenPopupsTest, AChildAskedForWhileItsParentSlidesInShowsOverTheParent) {
    auto parent = popup("parent");
    auto child = popup("progress");
    global::Zindo::showPopup(parent);
    // The test depends on the slide still running: with the parent already at rest, the child
    // would never enter the queue.
    ASSERT_TRUE(screen->isAnimating()) << "the parent slides in";
    global::Zindo::showPopup(child, parent);
    EXPECT_EQ(screen->getPopupQueueSize(), 1U) << "the child waits for the slide";
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), child.get()) << "over its parent as soon as the parent is up";
    EXPECT_EQ(screen->getCurrentPopupParent(), parent.get());
    // No closing of the parent shows that the queued child was put over it, rather than shown in
    // its turn after the parent had gone, as an ordinary queued popup would be.
    EXPECT_EQ(parent->closes, 0);
    EXPECT_GT(child->getZIndex(), parent->getZIndex());
    // BACK goes to the topmost popup, so it takes the child and leaves the parent open.
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(child->closes, 1);
    EXPECT_EQ(screen->getCurrentPopup(), parent.get()) << "closing the child gives the parent back";
}

TEST_F(MainScreenPopupsTest, HidingAQueuedPopupTakesItOutOfItsQueueAndKeepsTheCurrentOne) {
    auto current = popup("current");
    auto waiting = popup("waiting");
    global::Zindo::showPopup(current);
    global::Zindo::showPopup(waiting);
    settle();
    global::Zindo::hidePopup(waiting);
    // No frame has run since the hide. A popup that is only waiting has nothing to slide out, so
    // it is closed, disposed of and off the queue within the call, although it was never shown.
    EXPECT_EQ(waiting->closes, 1);
    EXPECT_EQ(waiting->disposals, 1);
    EXPECT_EQ(screen->getPopupQueueSize(), 0U);
    settle();
    // Hiding a popup that is not the current one must not clear the record of the one that is;
    // BACK would then find nothing to close.
    EXPECT_EQ(screen->getCurrentPopup(), current.get()) << "still tracked";
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(current->closes, 1) << "and still closable";
}

TEST_F(MainScreenPopupsTest, PopupsWaitForTheLoadingViewAndTheQueuesAreBounded) {
    global::Zindo::showLoadingView();
    auto held = popup("held");
    global::Zindo::showPopup(held);
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    // A popup held back by the loading view goes into the delayed queue, which is counted apart
    // from the queue of popups waiting behind another.
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 1U);
    global::Zindo::hideLoadingView();
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), held.get()) << "shown once the loading view went";

    std::vector<std::shared_ptr<CountingMessagePopup>> flood;
    // The held popup is on show, so the whole flood has to wait. Three more than the limit are
    // asked for, which pushes out numbers 0, 1 and 2 and makes number 3 the oldest one kept.
    for (size_t i = 0; i < MainScreen::MAX_QUEUED_POPUPS + 3; ++i) {
        flood.push_back(popup("flood " + std::to_string(i)));
        global::Zindo::showPopup(flood.back());
    }
    EXPECT_EQ(screen->getPopupQueueSize(), MainScreen::MAX_QUEUED_POPUPS);
    EXPECT_EQ(flood[0]->disposals, 1) << "the oldest waiting ones are dropped";
    EXPECT_EQ(flood[2]->disposals, 1);
    EXPECT_EQ(flood[3]->disposals, 0);
}

// The main screen's check of a challenge for a match, taken as a screen of the game takes it.
class MatchCheckingScreen : public MainScreen {
public:
    using MainScreen::isChallengePopupForMatch;
};

// A challenge is one for a match when it is a challenge popup of that match; a cancelled match
// takes its challenges off the screen and out of the queue, and the other match's stays.
TEST_F(MainScreenPopupsTest, ACancelledMatchTakesItsChallengesAndLeavesTheOtherMatchs) {
    // Each call makes a new popup with the same name and stakes, so the match id is all that tells
    // two matches' challenges apart.
    const auto challenge = [](int64_t matchId) {
        ui::popups::ChallengePopup::Data data;
        data.matchId = matchId;
        data.challengerName = "Bo";
        data.stakesString = "100";
        return ZindoPopup::create<ui::popups::ChallengePopup>(data);
    };
    const auto shown = challenge(900);
    const auto waiting = challenge(900);
    const auto other = challenge(901);
    const auto note = popup("note");
    const struct {
        const char* name;
        // The last row passes a null pointer, which the check has to answer with false, as it does
        // for a popup of another type.
        MainScreen::PopupPtr popup;
        bool forMatch;
    } checks[] = {{"its challenge", shown, true},
                  {"another match's", other, false},
                  {"a message", note, false},
                  {"none", nullptr, false}};
    for (const auto& check : checks) {
        EXPECT_EQ(MatchCheckingScreen::isChallengePopupForMatch(check.popup, 900), check.forMatch) << check.name;
    }

    global::Zindo::showPopup(shown);
    global::Zindo::showPopup(waiting);
    global::Zindo::showPopup(other);
    settle();
    ASSERT_EQ(screen->getCurrentPopup(), shown.get());
    // One challenge of match 900 is on show and one is waiting, with the challenge of match 901
    // behind it, so a single cancellation has to reach both places.
    ASSERT_EQ(screen->getPopupQueueSize(), 2U);
    nubo::core::notifications::MatchCanceledNotification canceled;
    canceled.matchId = 900;
    screen->handleMatchCanceledNotification(canceled);
    // The waiting challenge leaves the queue within the call, from 2 to 1. The one on show has to
    // slide out first, so the next popup is checked only after settling.
    EXPECT_EQ(screen->getPopupQueueSize(), 1U) << "the waiting challenge of the match is gone";
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), other.get()) << "the other match's challenge comes next";

    // Challenges held back behind the loading view: the cancelled match's leaves that queue too.
    const auto held = challenge(902);
    const auto heldOther = challenge(903);
    global::Zindo::showLoadingView();
    global::Zindo::showPopup(held);
    global::Zindo::showPopup(heldOther);
    // The challenge of match 901 is still on show here, but with the loading view up the new ones
    // go to the delayed queue and not behind it.
    ASSERT_EQ(screen->getDelayedPopupQueueSize(), 2U);
    canceled.matchId = 902;
    screen->handleMatchCanceledNotification(canceled);
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 1U);
    global::Zindo::hideLoadingView();
    // Hiding the loading view is not enough, because the challenge of match 901 still holds the
    // front place; once it goes, the held one can be shown.
    global::Zindo::hidePopup(other);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), heldOther.get()) << "the other match's held challenge is the one that comes";
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 0U);
}

// The popup host under the application, on the popup bed (the input guard reads the bed's
// clock): a buddy's challenge reaches the screen as the platform delivers it.
class MainScreenPopupDrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        screen = bed.showMainScreen();
        settle();
        menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        app = std::make_unique<Brisora>(global::Zindo::getPlatformHelper());
        // The head-to-head configuration 7 of the challenge and its challenger, buddy 77.
        auto data = std::make_shared<nubo::zindo::common::GameData>();
        data->gameConfigs = std::vector<nubo::zindo::common::GameConfig>(1);
        data->gameConfigs->at(0).variation = nubo::zindo::enums::ZindoVariation::American;
        global::Zindo::setGameData(data);
        nubo::zindo::common::MatchConfig config;
        // This id has to equal the match configuration id in the challenge sent by challenged(),
        // and the buddy's 77 below has to equal its challenger id.
        config.mcid = 7;
        config.leid = 1;
        config.entryFee = 100;
        config.configData = std::map<std::string, std::string>{{"GameModId", "1"}, {"Stakes", "Low"}};
        global::Zindo::setH2HConfigs({config});
        nubo::core::common::BuddyInfoEx buddy;
        buddy.clid = 77;
        buddy.userName = "Bo";
        BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{buddy});
    }
    void TearDown() override {
        // The games are cleared while the application and the screen still exist. The null check
        // covers a skipped SetUp, which leaves no screen to ask.
        if (auto* game = screen != nullptr ? screen->getGameView() : nullptr) game->clearGames();
        // The application goes before the screen it was created after, and the bed lets go of the
        // screen before that is destroyed.
        app.reset();
        bed.setScreen(nullptr);
        screen.reset();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    // Bo's live challenge for match 900, on show.
    ui::popups::ChallengePopup* challenged() {
        auto notification = std::make_shared<nubo::core::notifications::H2HChallengeReceivedNotification>();
        notification->gameConfigId = global::Zindo::getGameConfigId();
        // The challenger is optional and empty at first, so it has to be created before its fields
        // can be set.
        notification->challenger.emplace();
        notification->challenger->id = 77;
        notification->challenger->name = "Bo";
        notification->matchId = 900;
        notification->matchConfigId = 7;
        app->handlePlatformNotification(std::shared_ptr<const nubo::core::notifications::H2HChallengeReceivedNotification>(notification));
        settle();
        // The result is null when no popup is up or when the one on show is not a challenge, so
        // callers assert on it before using it.
        return dynamic_cast<ui::popups::ChallengePopup*>(screen->getCurrentPopup());
    }
    // The player answers the challenge with a tap, and the server cancels its match while the
    // popup slides out.
    void answeredAndCancelledDuringTheSlide(ui::popups::ChallengePopup& challenge, bool accept) {
        // No settling follows the tap: the answer has started the slide, but the popup is still
        // the current one when the cancellation arrives.
        bed.tap(accept ? *challenge.getAcceptButton() : *challenge.getRejectButton());
        // A failed assert in a helper ends only the helper; the test that called it carries on
        // with its next line.
        ASSERT_TRUE(screen->isAnimating()) << "the answered challenge slides out";
        ASSERT_EQ(screen->getCurrentPopup(), &challenge);
        nubo::core::notifications::MatchCanceledNotification canceled;
        canceled.matchId = 900;
        // The cancellation asks for the same popup to be hidden a second time while the first hide
        // is still under way.
        app->handlePlatformNotification(canceled);
    }
    static std::shared_ptr<CountingMessagePopup> popup(const std::string& text) {
        return ZindoPopup::create<CountingMessagePopup>(text);
    }

    testsupport::PopupBed bed;
    std::unique_ptr<MainScreen> screen;
    std::unique_ptr<Brisora> app;
    ui::views::MainMenuView* menu = nullptr;
};

TEST_F(MainScreenPopupDrainTest, AChallengeCancelledWhileItsAnswerSlidesOutLeavesNoDimLayerBehind) {
    // Both answers run on one screen, so each pass has to end with no popup open and the menu
    // active, or the next one would start from the wrong state.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        auto* challenge = challenged();
        ASSERT_NE(challenge, nullptr);
        // The test holds no share of this popup, so the pointer is not used again once the slide
        // has been allowed to finish.
        answeredAndCancelledDuringTheSlide(*challenge, accept);
        settle();
        EXPECT_FALSE(screen->hasCurrentPopup());
        EXPECT_EQ(bed.logged("HidePopup. Not shown"), 0) << "the second hide is simply done";
        EXPECT_EQ(screen->getStage().getRoot()->getChildren().size, 3)
            << "only the background, the top bar and the main menu stay: the dim layer is gone";

        // The menu takes the player's next tap.
        bed.tap(*menu->getStatisticsButton());
        settle();
        EXPECT_EQ(screen->getActiveView(), screen->getViews().statistics.get()) << "the tap reached the menu";
        // With no popup open, BACK leaves the statistics view and returns to the menu for the next
        // pass.
        bed.key(doz::Input::Keys::BACK);
        settle();
        ASSERT_EQ(screen->getActiveView(), menu);
    }
}

TEST_F(MainScreenPopupDrainTest, APopupAndAViewSwitchAskedForDuringThatSlideStillCome) {
    auto* challenge = challenged();
    ASSERT_NE(challenge, nullptr);
    answeredAndCancelledDuringTheSlide(*challenge, false);
    auto note = popup("A message meanwhile");
    // The popup and the view switch are asked for during the same slide and wait in separate
    // queues. The second hide must not end the slide's work early, or one of them would stay
    // waiting.
    global::Zindo::showPopup(note);
    screen->setActiveView(screen->getViews().statistics);
    EXPECT_EQ(screen->getShowViewQueueSize(), 1U) << "the switch waits for the slide";
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), note.get()) << "the popup asked for meanwhile is shown";
    EXPECT_EQ(screen->getActiveView(), screen->getViews().statistics.get()) << "and the view switch is done";

    // With a popup over the view, BACK closes the popup and leaves the view alone; statistics
    // stays active for the tap on its own back button.
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(note->closes, 1);
    EXPECT_FALSE(screen->hasCurrentPopup());
    bed.tap(*screen->getViews().statistics->getViewBackButton());
    settle();
    EXPECT_EQ(screen->getActiveView(), menu) << "the view's back button took the tap";
}

// A notice asked for behind another popup, before a game starts, is held back once the game runs:
// the popup in front closes during the game and the table takes the player's taps at once.
TEST_F(MainScreenPopupDrainTest, ANoticeHeldBackForAGameLeavesTheTableItsTaps) {
    auto front = popup("in front");
    global::Zindo::showPopup(front);
    settle();
    auto notice = ZindoPopup::create<ui::popups::ServerNotificationPopup>("News", std::nullopt, std::nullopt);
    global::Zindo::showPopup(notice);
    // The popup in front keeps the notice waiting, so it was asked for before the game but its
    // turn comes while the game is running.
    ASSERT_EQ(screen->getPopupQueueSize(), 1U);
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::Standard);
    screen->startTrainingGame(settings, testsupport::seats({enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy}));
    settle();
    auto* game = screen->getGameView();
    ASSERT_EQ(screen->getActiveView(), game);
    // Starting the game switches the view underneath and leaves the open popup where it was.
    ASSERT_EQ(screen->getCurrentPopup(), front.get());

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(front->closes, 1);
    EXPECT_FALSE(screen->hasCurrentPopup()) << "the notice waits for the game's end";
    // The notice's turn came and it was moved to the delayed queue instead of being shown. That
    // step starts no animation, so the host must finish it without waiting for one, or the table
    // would stay blocked.
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 1U);

    // The assert guards front() below, which must not be called on an empty list.
    ASSERT_EQ(game->getGameWidgets().size(), 1U);
    bed.tap(game->getGameWidgets().front()->getUtilityButtons().getLeaveButton());
    settle();
    // The question appears during the game, so a game holds back notices but not a popup that the
    // player's own tap asks for. It also shows that no dim layer is left over the table.
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr) << "the table's leave button took the tap";
    EXPECT_EQ(question->getMessage(), global::Zindo::getText("FORFEIT_MESSAGE"));
}

// A popup asked for behind another while the loading view is up waits for the loading view, not
// for ever: the one in front closes, and the held one shows once the loading view has gone.
TEST_F(MainScreenPopupDrainTest, APopupHeldBackByTheLoadingViewWaitsWhileTheOneInFrontCloses) {
    auto front = popup("in front");
    global::Zindo::showPopup(front);
    settle();
    global::Zindo::showLoadingView();
    auto held = popup("held");
    global::Zindo::showPopup(held);
    // With the loading view up, the second popup goes straight to the delayed queue, although
    // another popup is in front of it.
    ASSERT_EQ(screen->getDelayedPopupQueueSize(), 1U);
    global::Zindo::hidePopup(front);
    settle();
    // Closing the popup in front frees its place, which is the moment a waiting popup would
    // normally be shown; the held one has to stay back because the loading view is still up.
    EXPECT_EQ(front->closes, 1);
    EXPECT_FALSE(screen->hasCurrentPopup());
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 1U) << "held while the loading view is up";
    global::Zindo::hideLoadingView();
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), held.get());
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 0U);
}

TEST_F(MainScreenPopupDrainTest, AQueuedSwitchToTheActiveViewLetsTheNextOneThrough) {
    auto note = popup("sliding in");
    global::Zindo::showPopup(note);
    // The slide has to be running, so that the three switches below are queued and not carried out
    // one by one as they are called.
    ASSERT_TRUE(screen->isAnimating());
    const auto& views = screen->getViews();
    screen->setActiveView(views.statistics);
    // When this switch gets its turn, statistics is already active, so there is no animation whose
    // end could start the next step. The queue has to move on by itself, or history would never be
    // shown.
    screen->setActiveView(views.statistics);
    screen->setActiveView(views.history);
    settle();
    EXPECT_EQ(screen->getActiveView(), views.history.get()) << "the second switch to the same view holds nothing back";
    EXPECT_EQ(screen->getShowViewQueueSize(), 0U);
    // The popup stays open and current while the views change underneath it.
    EXPECT_EQ(screen->getCurrentPopup(), note.get());
}

}  // namespace
}  // namespace brisora
