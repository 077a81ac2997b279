// The buddy level popup on the packaged assets: which buddies it lists and how the filter and
// the single choice work, a play-and-wait challenge registered with the loopback platform server
// and confirmed through the main screen's popup host, and a live challenge declined or accepted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "support/LoopbackFrameServer.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoVariation;
using ui::widgets::carousel::WithBuddiesLevelPopupWidget;

// Drives the buddy popup in both of its modes, live and play-and-wait, against the loopback
// platform server. A test opens the popup on a stage, checks a buddy's row and taps a stakes
// button; the registration frame is then read back and the platform's answers are sent by hand.
// The modes differ in timing and outcome: the live list fills after five seconds of bed time and a
// challenge switches to the versus panel, while play-and-wait lists at once and ends in a
// confirmation on the main screen. Waits on the sockets pass no bed time, so the seconds counted
// in the tests are exact.
nubo::core::common::BuddyInfoEx withBuddiesBuddy(int64_t clid, const std::string& name, int32_t level, bool online) {
    nubo::core::common::BuddyInfoEx buddy;
    buddy.clid = clid;
    buddy.userName = name;
    buddy.level = level;
    buddy.rank = 2;
    buddy.online = online;
    return buddy;
}

// Records the popup's two hooks in place of the base behaviour, so a test can tell how often they
// ran as well as whether they did.
class CountingBuddiesPopup : public WithBuddiesLevelPopupWidget {
public:
    // True makes a play-and-wait popup, false a live one.
    explicit CountingBuddiesPopup(bool asyncMode) : WithBuddiesLevelPopupWidget(asyncMode) {}
    void onGameStartAborted() override { ++aborted; }
    void onAsyncMatchRegistrationSent(bool accepted) override { sent.push_back(accepted); }
    int32_t aborted = 0;
    // One entry per report, in order: false for "create another", true for the accept. Comparing
    // the whole vector also catches a report made twice.
    std::vector<bool> sent;
};

// Adds a buddy list, a popup and, for the tests that need a popup host, the main screen to the
// lobby fixture.
class WithBuddiesLevelPopupWidgetTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        // A failed ASSERT in the base SetUp does not stop this function, so it has to leave by
        // itself.
        if (HasFatalFailure()) return;
        // Picked so that each listing rule has someone to leave out: Bob at level 0 is below the
        // tested levels, and Annie is high enough but offline. JoAnna and Zed pass both rules at
        // level 2.
        BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{
            withBuddiesBuddy(601, "JoAnna", 3, true), withBuddiesBuddy(602, "Bob", 0, true),
            withBuddiesBuddy(603, "Annie", 5, false), withBuddiesBuddy(604, "Zed", 2, true)});
        bed.frames(2);  // the list's change event is delivered before any popup exists
    }
    void TearDown() override {
        // The order matters: the popup may stand on the main screen's stage, so it is disposed
        // first, then the bed lets go of the screen, and after that the screen is destroyed.
        if (popup) popup->dispose();
        if (screen) bed.setScreen(nullptr);
        screen.reset();
        OnlineLobbyTest::TearDown();
    }

    // Runs no frames, unlike a plain set-up helper might, so the caller decides when the five
    // seconds before a live list start to pass. The level id is also the index into the level
    // list.
    void open(bool asyncMode, int32_t levelId, doz::scenes::scene2d::Stage& stage) {
        popup = std::make_shared<CountingBuddiesPopup>(asyncMode);
        popup->build();
        popup->setLevel(global::Zindo::getGameData()->levels->at(static_cast<size_t>(levelId)));
        popup->setVariation(ZindoVariation::American);
        popup->setBounds(40, 200, 524, 626);
        stage.addActor(popup);
    }
    // Names in the pane's order and after its filter, with "" for a buddy who has no name.
    std::vector<std::string> visibleNames() const {
        std::vector<std::string> names;
        for (auto* row : popup->getBuddiesPane().getVisibleItems()) names.push_back(row->getBuddyInfo().userName.value_or(""));
        return names;
    }
    // Searches the pane's whole item list and not just the visible rows. Returns null for a name
    // without a row, so callers that use the result directly must have the list loaded first.
    ui::widgets::profile::FriendItemWidget* row(const std::string& name) const {
        for (const auto& item : popup->getBuddiesPane().getItems()) {
            if (item->getBuddyInfo().userName == name) return item.get();
        }
        return nullptr;
    }
    void makeScreen() {
        screen = bed.showMainScreen();
        // Half a second in small steps, to let the screen come up before a popup is put on its
        // stage.
        bed.frames(10, 0.05f);
    }
    // A live challenge to Zed at level 1's low stakes, by a tap on his row and one on the stakes
    // button: the registration the platform server received (null when none came).
    std::unique_ptr<doz::utils::JsonValue> challengeZed() {
        open(false, 1, bed.stage());
        // Five seconds fill the live list; before that there is no row for Zed to tap. The frame
        // of one second further down is for the input guard, and so is the one between the two
        // taps.
        bed.frame(5.0f);
        bed.frames(2);
        bed.frame(1.0f);
        bed.tap(row("Zed")->getNameButton());
        // Counted after the row's tap, so the frame read below is the first one after the count,
        // the one the stakes button brings.
        const size_t before = platformFrames();
        bed.frame(1.0f);
        bed.tap(popup->getLowButton());
        return doz::utils::JsonReader().parse(platformFrame(before + 1));
    }
    // The platform registers the challenge (id 77); whether the popup's controller took it.
    bool registered() {
        // Mode 1 in the answer matches a challenge to a chosen opponent. The wait is skipped when
        // sending fails, and it reads the popup's controller, so a live challenge must already be
        // under way.
        return online.platform().sendFrame(
                   R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":1})") &&
               framesUntil([&] { return popup->getGameController()->getRegistrationId() == 77; });
    }

    testsupport::TestWallClock clock;
    std::shared_ptr<CountingBuddiesPopup> popup;
    std::unique_ptr<ui::screens::MainScreen> screen;
};


TEST_F(WithBuddiesLevelPopupWidgetTest, LiveItListsOnlineBuddiesWhoReachedTheLevelFilteredByNameWithOneChecked) {
    open(false, 2, bed.stage());
    bed.frames(2);
    // Not loaded is a state of its own: the "no buddies" text stays empty too, so a list still on
    // its way is not presented as an empty one.
    EXPECT_FALSE(popup->isLoaded()) << "the live popup fills its list after 5 s";
    EXPECT_EQ(popup->getNoBuddiesLabel().getTextUtf8(), "");
    bed.frame(5.0f);
    bed.frames(2);
    ASSERT_TRUE(popup->isLoaded());
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"JoAnna", "Zed"})) << "Bob is below level 2, Annie offline";
    const auto* record = popup->getBuddiesPane().getBuddyById(601);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->rank, 2);
    // Buddy 601 was installed as online, so false here shows the flag is left out of the row's
    // record, and nothing should read presence from it.
    EXPECT_FALSE(record->online) << "a row keeps the buddy's id, name, level, rank and balance only";
    EXPECT_TRUE(popup->getLowButton().isDisabled()) << "nobody checked";

    bed.frame(1.0f);
    bed.tap(row("Zed")->getNameButton());
    EXPECT_TRUE(row("Zed")->isChecked());
    EXPECT_FALSE(popup->getLowButton().isDisabled());
    EXPECT_TRUE(popup->getHighButton().isDisabled()) << "level 2 has no high stakes";
    bed.frame(1.0f);
    // Checks a second row without unchecking the first, so the pane has to clear Zed by itself.
    bed.tap(row("JoAnna")->getNameButton());
    EXPECT_TRUE(row("JoAnna")->isChecked());
    EXPECT_FALSE(row("Zed")->isChecked()) << "one buddy at a time";
    bed.screenshot("buddies-popup-list");

    // The filter: trimmed, in any letter case of any script, contained anywhere; a filtered-out
    // checked row does not count.
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{
        withBuddiesBuddy(601, "JoAnna", 3, true), withBuddiesBuddy(604, "Zed", 2, true),
        withBuddiesBuddy(606, "Анна", 2, true), withBuddiesBuddy(607, "Élodie", 2, true)});
    // The change is delivered as an event, so the pane has the new list only after frames have
    // run.
    bed.frames(2);
    // "  ann " must lose its spaces to be found inside "JoAnna", and the Cyrillic and accented
    // names need case folding beyond ASCII.
    const struct {
        const char* filter;
        std::vector<std::string> names;
    } filters[] = {{"  ann ", {"JoAnna"}}, {"ан", {"Анна"}}, {"АННА", {"Анна"}}, {"élo", {"Élodie"}}, {"zE", {"Zed"}}};
    for (const auto& filter : filters) {
        // No frame runs before the names are read, so the filter must take effect within the call.
        popup->getBuddiesPane().setUserNameFilter(filter.filter);
        EXPECT_EQ(visibleNames(), filter.names) << filter.filter;
    }
    // The last filter, "zE", leaves Zed alone in view. JoAnna is still the checked row but hidden,
    // so the stakes must be closed: a tap would otherwise challenge someone the player cannot see.
    EXPECT_FALSE(popup->getBuddiesPane().hasCheckedBuddy());
    EXPECT_TRUE(popup->getLowButton().isDisabled());
    // Lifts the filter so that the next list is seen whole.
    popup->getBuddiesPane().setUserNameFilter("");

    // A new list keeps the rows that stay, checked as they were.
    BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{withBuddiesBuddy(601, "JoAnna", 3, true),
                                                                 withBuddiesBuddy(605, "Nia", 4, true)});
    bed.frames(2);
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"JoAnna", "Nia"}));
    // Her check has outlived both the filter that hid her and the replacement of the list, while
    // Zed's row went with his buddy.
    EXPECT_TRUE(row("JoAnna")->isChecked());

    // Nobody to show: the way to the player search instead.
    popup->getBuddiesPane().setUserNameFilter("xyz");
    // JoAnna and Nia are still in the list, so it is the lack of visible rows that brings up the
    // search button and hides the stakes.
    bed.frames(2);
    EXPECT_TRUE(popup->getAddBuddyButton().isVisible());
    EXPECT_TRUE(popup->getNoBuddiesLabel().isVisible());
    EXPECT_EQ(popup->getNoBuddiesLabel().getTextUtf8(), global::Zindo::getText("NO_ONLINE_BUDDIES_AVAILABLE"));
    EXPECT_FALSE(popup->getLowButton().isVisible());
    bed.screenshot("buddies-popup-none");
}

TEST_F(WithBuddiesLevelPopupWidgetTest, APlayAndWaitChallengeIsRegisteredAndTheConfirmationReportsOnce) {
    makeScreen();
    // Opened on the main screen's stage, because the confirmation is expected as that screen's
    // current popup.
    open(true, 1, screen->getStage());
    bed.frames(3);
    // Bob is missing even here: being offline is no obstacle in this mode, but level 0 is still
    // below 1.
    EXPECT_EQ(visibleNames(), (std::vector<std::string>{"JoAnna", "Annie", "Zed"})) << "offline buddies too, at once";
    bed.frame(1.0f);
    bed.tap(row("Annie")->getNameButton());
    ASSERT_FALSE(popup->getHighButton().isDisabled());
    const size_t before = platformFrames();
    bed.frame(1.0f);
    bed.tap(popup->getHighButton());
    const auto request = doz::utils::JsonReader().parse(platformFrame(before + 1));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->getInt("request", -1), 2);
    EXPECT_EQ(request->getInt("matchConfigId", -1), 8);
    EXPECT_EQ(request->getInt("matchMakingMode", -1), 1) << "a chosen opponent";
    // 603 is Annie, the checked row.
    EXPECT_EQ(request->getInt("challengedPlayerId", -1), 603);
    EXPECT_EQ(request->getInt("synchroType", -1), 1) << "play-and-wait";
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::INITIAL) << "no versus panel for play-and-wait";
    // The opponent answers at some later time, so no game is waited for and no controller is kept.
    EXPECT_EQ(popup->getGameController(), nullptr);

    // One second in small steps gives the confirmation time to be opened and shown.
    bed.frames(20, 0.05f);
    // The cast gives null when no popup is open or when it is of another type, and the assertion
    // below stops the test before it is used.
    auto* confirmation = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->getMessage(), global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", "Annie"));
    bed.screenshot("buddies-popup-sent");
    bed.frame(1.0f);
    bed.tap(*confirmation->getCancelButton());
    bed.frames(20, 0.05f);
    // A single entry after a further second of frames shows that the closing of the popup does not
    // report again.
    EXPECT_EQ(popup->sent, (std::vector<bool>{false})) << "\"create another\": once, false";
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);

    // Again, and this time the accept.
    bed.frame(1.0f);
    // Annie is not tapped again: her row is expected to be still checked, so the same challenge
    // can be repeated at once.
    bed.tap(popup->getHighButton());
    ASSERT_FALSE(platformFrame(before + 2).empty());
    bed.frames(20, 0.05f);
    confirmation = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(confirmation, nullptr);
    bed.frame(1.0f);
    bed.tap(*confirmation->getAcceptButton());
    bed.frames(20, 0.05f);
    // The earlier false stays in the vector, and the accept adds exactly one true.
    EXPECT_EQ(popup->sent, (std::vector<bool>{false, true}));
}

// The four seconds are counted from the first decline, and a repeated one must neither restart nor
// double them.
TEST_F(WithBuddiesLevelPopupWidgetTest, ADeclinedLiveChallengeIsShownFourSecondsOnceThenTheStakesComeBack) {
    const auto request = challengeZed();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->getInt("challengedPlayerId", -1), 604);
    EXPECT_EQ(request->getInt("matchMakingMode", -1), 1);
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::MATCHING);
    EXPECT_EQ(popup->getMatchingWidget().getPlayerLabel(2).getTextUtf8(), "Zed");
    ASSERT_TRUE(registered());
    bed.screenshot("buddies-popup-waiting");

    // Player 604 is Zed and 9001 the match from the registration answer, so the message belongs to
    // the challenge that is waiting.
    const std::string declined = R"({"category":0,"code":18,"status":0,"playerId":604,"matchId":9001})";
    ASSERT_TRUE(online.platform().sendFrame(declined));
    const std::string line = global::Zindo::getFormattedText("X_IS_NOT_IN_MOOD_FOR_PLAYING", "Zed");
    ASSERT_TRUE(framesUntil([&] { return popup->getMatchingWidget().getMatchStateLabel().getTextUtf8() == line; }));
    // Three of the four seconds pass before the second decline is sent.
    bed.frames(3, 1.0f);
    ASSERT_TRUE(online.platform().sendFrame(declined));
    // The log is the sign that the second message has been handled; the label already shows the
    // same line and could not tell the two apart.
    ASSERT_TRUE(framesUntil([&] { return online.bed().log().count("INFO H2HChallengeDeclined: 9001") == 2; }));
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::MATCHING);
    // Adds 1.1 s to the 3 s, making 4.1 s after the first decline. Had the second one restarted
    // the count, the panel would stay until 7 s.
    bed.frames(2, 0.55f);
    bed.frame(0.0f);  // a task fires at the first update after its time has passed
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::INITIAL) << "4 s after the first decline";
    // One give-up, although two declines came in.
    EXPECT_EQ(popup->aborted, 1);
    EXPECT_TRUE(popup->getLowButton().isVisible());
}

TEST_F(WithBuddiesLevelPopupWidgetTest, AnAcceptedLiveChallengeSaysSoAndGivesTheGameTwentySecondsToStart) {
    doz::support::LoopbackFrameServer gameServer(online.serverCertificate());
    // With the echo off the controller can connect but gets nothing back, so the time-out is what
    // ends the wait.
    gameServer.setEcho(false);  // a game server that never starts the game
    ASSERT_TRUE(challengeZed());
    ASSERT_TRUE(registered());
    // A reference to the label itself, so the later checks read its current text and not a copy
    // from this moment.
    const auto& line = popup->getMatchingWidget().getMatchStateLabel();
    EXPECT_EQ(line.getTextUtf8(), global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", "Zed"));
    EXPECT_FALSE(popup->isMatchStartTimerRunning()) << "not before the buddy accepts";

    // Zed accepts: the platform sends the game server to join.
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","matchConfigId":"7","registrationId":"77",)"
        R"("gameSessionId":"GS-BUDDY","entryFee":500,"host":"127.0.0.1","ports":[{"port":)" + std::to_string(gameServer.port()) +
        R"(,"type":1}]})"));
    // The timer starts with the join answer and not with the tap, so a buddy may take time to
    // answer without using up the game's twenty seconds.
    ASSERT_TRUE(framesUntil([&] { return popup->isMatchStartTimerRunning(); }));
    EXPECT_EQ(line.getTextUtf8(), global::Zindo::getFormattedText("BUDDY_ACCEPTED_CHALLENGE", "Zed"));
    EXPECT_NE(line.getTextUtf8(), global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", "Zed"));
    EXPECT_EQ(popup->getRegistrationId(), 77);
    bed.screenshot("buddies-popup-accepted");

    // No bed time has passed since the timer was seen running, so this is 19 s of the twenty.
    for (int i = 0; i < 19; ++i) bed.frame(1.0f);
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::MATCHING) << "19 s: still waiting for the game";
    EXPECT_EQ(line.getTextUtf8(), global::Zindo::getFormattedText("BUDDY_ACCEPTED_CHALLENGE", "Zed"));
    // Goes to 21 s, since a task fires at the first update after its time and not exactly on it.
    bed.frames(2, 1.0f);
    EXPECT_EQ(popup->getState(), WithBuddiesLevelPopupWidget::State::INITIAL) << "20 s without the game: the stakes come back";
    EXPECT_TRUE(popup->getLowButton().isVisible());
    EXPECT_EQ(popup->getGameController(), nullptr);
}

// A stake the chosen variant offers no fee for stays disabled even with a buddy checked.
TEST_F(WithBuddiesLevelPopupWidgetTest, AStakeWithoutAFeeForTheVariantStaysDisabledWithABuddyChecked) {
    open(false, 1, bed.stage());
    // Switched before the list has loaded, so the buttons must still follow the new variant when
    // the rows arrive. The lobby has no Maxi configuration at any level.
    popup->setVariation(ZindoVariation::Maxi);
    bed.frame(5.0f);
    bed.frames(2);
    ASSERT_TRUE(popup->isLoaded());
    // Makes sure the case really is one without a fee; otherwise the disabled buttons below would
    // prove nothing about it.
    ASSERT_EQ(popup->getLowLabel().getTextUtf8(), "") << "no low fee for this variant at level 1";
    bed.frame(1.0f);
    bed.tap(row("Zed")->getNameButton());
    ASSERT_TRUE(row("Zed")->isChecked());
    // A checked buddy is necessary for a stake but not enough: the fee has to be there as well.
    EXPECT_TRUE(popup->getLowButton().isDisabled());
    EXPECT_TRUE(popup->getHighButton().isDisabled());
}

// A level that locks while a buddy is checked (the balance fell under its minimum) disables
// both stakes, fees and all.
TEST_F(WithBuddiesLevelPopupWidgetTest, ALockedLevelKeepsItsStakesDisabledWithABuddyChecked) {
    open(false, 1, bed.stage());
    bed.frame(5.0f);
    bed.frames(2);
    ASSERT_TRUE(popup->isLoaded());
    bed.frame(1.0f);
    bed.tap(row("Zed")->getNameButton());
    ASSERT_TRUE(row("Zed")->isChecked());
    // With 5000 chips level 1 is open, and both of its stakes have a fee in American, so the
    // checked buddy is enough to open the button.
    ASSERT_FALSE(popup->getLowButton().isDisabled()) << "open while the level is open";
    // The balance is written straight into the user, and the event published afterwards is what
    // tells the popup to look again. The other order could let it see the old amount.
    global::Zindo::getUser()->balance = 100;
    global::Zindo::getEventDispatcher()->publish(events::BalanceChangeEvent());
    bed.frames(2);
    ASSERT_TRUE(popup->isLevelLocked());
    // The check and both fees are confirmed to be still there, so the lock is the one thing left
    // that can have disabled the buttons.
    ASSERT_TRUE(row("Zed")->isChecked());
    ASSERT_FALSE(popup->getLowLabel().getTextUtf8().empty());
    ASSERT_FALSE(popup->getHighLabel().getTextUtf8().empty());
    EXPECT_TRUE(popup->getLowButton().isDisabled());
    EXPECT_TRUE(popup->getHighButton().isDisabled());
}

}  // namespace
}  // namespace brisora
