// The play-and-wait list of the real main screen's play-and-wait view, fed through the
// play-and-wait manager: rows made, ordered and dropped, the main menu's badge, the next game
// waiting, what each row shows for its state and level, and the rows' actions tapped as a player
// taps them: challenges answered, rejected and cancelled ones taken off or sent again, nudges,
// the error each refused send reports, all sent to the loopback platform server and refused once
// the game has left the lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/AsyncGameManager.h"
#include "brisora/detail/WallClock.h"
#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGameWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/Category.h"
#include "nubo/core/enums/GeneralRequestType.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

using PawListTestGame = AsyncGameManager::Game;
using PawListTestState = PlayAndWaitGameData::State;
using nubo::core::enums::AsyncGameActivity;
using nubo::core::enums::AsyncGameStatus;

// Checks the play-and-wait rows from the data that makes them to the messages their buttons send.
// Helper functions build matches and requests, the fixture publishes them through
// AsyncGameManager, and after a few frames the pane holds rows that tests look up by session id.
// Taps go through the input guard, and what they send arrives at the loopback platform. Tests note
// how many frames it has received and then read the next ones by number, so the order of sends
// matters. The manager is a singleton, so each test's lists are cleared in TearDown.
PawListTestGame pawListGame(const std::string& gsid, int64_t matchId, AsyncGameActivity activity, int64_t current, bool won = false,
                 int64_t canNudge = 0) {
    PawListTestGame game;
    game.gameSessionId = gsid;
    game.matchId = matchId;
    game.activity = activity;
    // The player whose turn it is: ADA is the local player and BO the opponent. Finished and
    // reserved games here pass 0, nobody's turn.
    game.currentPlayerId = current;
    game.isWon = won;
    // BO's id here, in a game where BO is to move, turns the row from waiting into nudging; 0
    // leaves it waiting.
    game.canNudgePlayerId = canNudge;
    // Configuration 7 puts the row on level 1. The entry fee below is what an active match shows
    // as its stake, "600*", whereas a request shows its configuration's.
    game.matchConfigId = 7;
    game.entryFee = 600;
    game.round = 3;
    // The list is optional and starts without a value, so it has to be created before players can
    // be added.
    game.players.emplace();
    nubo::core::tournament::AsyncActiveMatchesResponse::PlayerData me, bo;
    me.clid = testsupport::ADA;
    me.name = "Ada";
    bo.clid = testsupport::BO;
    // The name carries a colour tag on purpose: font markup would swallow "[red]" unless the row
    // escapes the bracket.
    bo.name = "Bo[red]";
    bo.rank = 3;
    game.players->push_back(me);
    game.players->push_back(bo);
    return game;
}

// Incoming and outgoing requests share these fields, so one template fills both. The status
// belongs to outgoing ones and is set by pawListOutgoing.
template <typename Request>
Request pawListRequest(const std::string& gsid, int64_t matchId) {
    Request request;
    request.gsid = gsid;
    request.matchId = matchId;
    // BO is the other side in both directions: the challenger of an incoming request and the
    // challenged player of an outgoing one.
    request.playerId = testsupport::BO;
    request.playerName = "Bo";
    request.playerRank = 3;
    // Configuration 8 has the 1,500 stake, shown as "1.5K*", that the tests' balances of 1000 and
    // 5000 lie below and above.
    request.configId = 8;
    return request;
}

// The status decides the row: Wait shows a sent challenge, Rejected and Canceled show theirs, and
// Accepted gives no row.
AsyncGameManager::OutgoingRequest pawListOutgoing(const std::string& gsid, int64_t matchId, AsyncGameStatus status) {
    auto request = pawListRequest<AsyncGameManager::OutgoingRequest>(gsid, matchId);
    request.status = status;
    return request;
}

// Whether the button draws that picture, up and pressed.
bool pawListDraws(const doz::scenes::scene2d::ui::ImageButton& button, const std::shared_ptr<doz::graphics::g2d::TextureRegion>& picture) {
    const auto& style = button.getStyle();
    // A button without a style or an asset that was not loaded counts as not drawing the picture,
    // so the expectation fails instead of crashing.
    if (!style || !picture) return false;
    // Regions are compared by texture and corners, not by address, because the pressed picture is
    // held in a sprite, which is an object of its own.
    const auto same = [&](const doz::graphics::g2d::TextureRegion& region) {
        return region.getTexture() == picture->getTexture() && region.getU() == picture->getU() && region.getV() == picture->getV() &&
               region.getU2() == picture->getU2() && region.getV2() == picture->getV2();
    };
    // A cast of a null or differently typed drawable gives null, which the return line turns into
    // false.
    const auto* up = dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(style->imageUp.get());
    const auto* down = dynamic_cast<const doz::scenes::scene2d::utils::SpriteDrawable*>(style->imageDown.get());
    return up != nullptr && up->getRegion() != nullptr && same(*up->getRegion()) && down != nullptr && down->getSprite() != nullptr &&
           same(*down->getSprite());
}

/// The relative luminance of a colour of the screen (0 to 1 a channel), as the web's contrast
/// guidelines define it.
double pawListLuminance(double r, double g, double b) {
    // Undoes the screen's gamma: dark values follow a straight line, the rest a power curve. A
    // channel of 0 stays 0 and one of 1 stays 1.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black 0, the ends of the range the contrast
    // ratio is built on.
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

/// The lowest contrast ratio between the label's text colour and the pixels drawn round its
/// letters (whatever pictures lie behind the text), from the bed's last frame: the pixels of its
/// text's box, two more on every side, less those of the glyphs themselves.
double pawListWorstContrast(const testsupport::ScreenTestBed& bed, doz::scenes::scene2d::ui::Label& label) {
    // The text is drawn in the font colour multiplied by the label's own colour; a style without a
    // font colour counts as white.
    doz::graphics::Color colour = label.getStyle()->fontColor.value_or(doz::graphics::Color::WHITE);
    colour.mul(label.getColor());
    const double text = pawListLuminance(colour.r, colour.g, colour.b);
    const auto glyphs = testsupport::drawnGlyphs(label);
    const auto box = testsupport::drawnTextBox(label);
    // 21 is the highest ratio there is, white on black: (1 + 0.05) / (0 + 0.05). A label without
    // drawn text could keep this perfect score, so callers first make sure that its text box is
    // not empty.
    double worst = 21;
    // The box is rounded outward before the two pixels are added: a bottom edge at 10.4 starts the
    // scan at 8, a top edge at 20.3 ends it at 23.
    for (int32_t y = static_cast<int32_t>(std::floor(box.bottom)) - 2; y <= static_cast<int32_t>(std::ceil(box.top)) + 2; ++y) {
        for (int32_t x = static_cast<int32_t>(std::floor(box.left)) - 2; x <= static_cast<int32_t>(std::ceil(box.right)) + 2; ++x) {
            // Tests the middle of the pixel, as its whole-number coordinates are its corner.
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            const bool onAGlyph = std::any_of(glyphs.begin(), glyphs.end(), [&](const testsupport::StageBox& glyph) {
                // Each glyph's box is grown by one, so that the soft edge of a letter, a mix of
                // text and ground, is not taken for background.
                return glyph.inset(-1).contains(cx, cy);
            });
            if (onAGlyph) continue;
            const auto pixel = bed.pixel(x, y);
            const double ground = pawListLuminance(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0);
            // The lighter value is put on top, so the ratio is at least 1 for light text on dark
            // and for dark text on light. The minimum keeps the worst spot, since one bright patch
            // behind a letter is enough to make it hard to read.
            worst = std::min(worst, (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05));
        }
    }
    return worst;
}

// Adds the real main screen to the online lobby fixture, with shortcuts for publishing lists,
// finding rows and tapping them. Tests publish first and then look up rows, because rows appear
// and go during the frames after a change.
class PlayAndWaitListTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        // A fatal assertion in the base class returns only from the base's SetUp. Without this
        // check the screen would be built on a bed that is not ready.
        if (HasFatalFailure()) return;
        screen = bed.showMainScreen();
        bed.frames(10, 0.05f);
        // The cast gives null if the view is of another type, and the assertions below stop the
        // test before it is used.
        view = dynamic_cast<ui::views::PlayAndWaitView*>(screen->getViews().playAndWait.get());
        menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The bed lets go of the screen before it is destroyed, and the manager's lists are
        // cleared once no rows are left to follow them. The base class, which set up first, is
        // taken down last.
        bed.setScreen(nullptr);
        screen.reset();
        AsyncGameManager::resetForTests();
        OnlineLobbyTest::TearDown();
    }

    ui::widgets::lobby::PlayAndWaitGamesPane& pane() { return view->getGamesWidget().getGamesPane(); }
    // The ids in the order of the list and in the letters the rows hold, so a comparison checks
    // order, count and spelling at once.
    std::vector<std::string> sessions() {
        std::vector<std::string> list;
        for (const auto& row : pane().getItems()) list.push_back(row->getGameSessionId());
        return list;
    }
    // Returns null when no row has that id, which is how tests check that a row has gone. Letter
    // case counts here, so a row kept as "gs-g" is not found as "GS-G".
    std::shared_ptr<ui::widgets::lobby::PlayAndWaitGameWidget> row(const std::string& gsid) {
        for (const auto& item : pane().getItems()) {
            if (item->getGameSessionId() == gsid) return item;
        }
        return nullptr;
    }
    // Takes copies because the manager's setters want pointers to lists. An empty list here means
    // no games; tests pass null to the setters themselves to withdraw a list.
    void publishAll(std::vector<PawListTestGame> games, AsyncGameManager::ClientRequests requests) {
        AsyncGameManager::getInstance().setActiveMatches(&games);
        AsyncGameManager::getInstance().setClientRequests(&requests);
        // The rows are not looked at before these frames have run, which gives the pane time to
        // take over the new lists.
        bed.frames(2);
    }
    // Ten entries, at least one for most states. Match ids serve as age, so GS-D (13) is newer
    // than GS-C (12) although it is added later.
    void fill() {
        using testsupport::ADA;
        using testsupport::BO;
        AsyncGameManager::ClientRequests requests;
        requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("gs-g", 20));
        requests.outgoing->push_back(pawListOutgoing("GS-H", 21, AsyncGameStatus::Wait));
        // One of the two entries that must not get a row; the other is the reserved match GS-E.
        requests.outgoing->push_back(pawListOutgoing("GS-I", 22, AsyncGameStatus::Accepted));
        requests.outgoing->push_back(pawListOutgoing("GS-J", 23, AsyncGameStatus::Rejected));
        publishAll({pawListGame("GS-A", 10, AsyncGameActivity::Active, ADA), pawListGame("GS-B", 11, AsyncGameActivity::Active, BO, false, BO),
                    pawListGame("GS-C", 12, AsyncGameActivity::Finished, 0, true), pawListGame("GS-D", 13, AsyncGameActivity::Finished, 0, true),
                    pawListGame("GS-E", 15, AsyncGameActivity::Reserved, 0), pawListGame("GS-F", 14, AsyncGameActivity::Active, BO)},
                   requests);
    }
    void showView() {
        screen->showPlayAndWaitView(false);
        // 20 frames of 0.05 s, one second in all, for the view to settle before it is tapped or
        // captured.
        bed.frames(20, 0.05f);
    }
    // A tap as a player's, once the input guard takes one again, and the popup it brings.
    void tap(const doz::scenes::scene2d::Actor& actor) {
        // A single frame of a full second takes the clock well past the input guard's interval, so
        // the tap is not refused as too early.
        bed.frame(1.0f);
        bed.tap(actor);
        bed.frames(20, 0.05f);
    }
    template <typename Popup>
    Popup* popup() {
        // Null when no popup is open or when it is of another type, so one assertion covers both.
        return dynamic_cast<Popup*>(screen->getCurrentPopup());
    }
    // The platform server's next frame after `count`, read as JSON.
    std::unique_ptr<doz::utils::JsonValue> frameAfter(size_t count) {
        // Frames are numbered from 1: with 3 received before the action, the frame it caused is
        // number 4.
        return doz::utils::JsonReader().parse(platformFrame(count + 1));
    }
    // The message popup on show, closed with BACK; its text ("" without one).
    std::string closeMessage() {
        auto* message = popup<ui::popups::MessagePopup>();
        // The text is copied before BACK is pressed, because closing the popup can end the life of
        // the object the pointer refers to.
        const std::string text = message != nullptr ? message->getMessage() : "";
        bed.key(doz::Input::Keys::BACK);
        bed.frames(20, 0.05f);
        return text;
    }

    testsupport::TestWallClock clock;
    std::unique_ptr<ui::screens::MainScreen> screen;
    // This pointer and the next refer to views owned by the screen above and are valid only while
    // it exists.
    ui::views::PlayAndWaitView* view = nullptr;
    ui::views::MainMenuView* menu = nullptr;
};

// The order by state is received, rejected, own turn, won, nudge, waiting, sent, and within a
// state the higher match id comes first, as GS-D before GS-C. The badge and the search for the
// next waiting game use narrower choices of their own.
TEST_F(PlayAndWaitListTest, RowsAreOrderedByStateThenNewestAndTheBadgeCountsThoseWaitingForThePlayer) {
    EXPECT_TRUE(view->getGamesWidget().getNoGamesLabel().isVisible());
    // The names' font reads colour tags while the rows are filled.
    auto& font = global::Assets::font24->getData();
    // The font is a shared asset, so its setting is remembered and put back once the rows are
    // filled.
    const bool markup = font.markupEnabled;
    font.markupEnabled = true;
    fill();
    font.markupEnabled = markup;
    EXPECT_EQ(sessions(), (std::vector<std::string>{"gs-g", "GS-J", "GS-A", "GS-D", "GS-C", "GS-B", "GS-F", "GS-H"}))
        << "a reserved match and an accepted challenge get no row";
    EXPECT_EQ(row("GS-A")->getState(), PawListTestState::WaitingOnLocalPlayerMove);
    EXPECT_EQ(row("GS-B")->getState(), PawListTestState::NudgeOpponent);
    EXPECT_EQ(row("GS-F")->getState(), PawListTestState::WaitingOnOpponentMove);
    EXPECT_EQ(row("gs-g")->getState(), PawListTestState::GameRequestReceived);
    EXPECT_EQ(row("GS-A")->getStakeLabel().getTextUtf8(), "600*");
    EXPECT_EQ(row("GS-H")->getStakeLabel().getTextUtf8(), "1.5K*") << "a request shows the configuration's range";
    EXPECT_EQ(row("GS-A")->getOpponentNameLabel().getTextUtf8(), "Bo[[red]") << "a name from the server is shown as written";
    // The five are gs-g, GS-J, GS-A, GS-C and GS-D. Games to nudge, games to wait for and sent
    // challenges do not count.
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 5) << "received, rejected, your turn and two won";
    EXPECT_FALSE(view->getGamesWidget().getNoGamesLabel().isVisible());
    EXPECT_TRUE(view->getGamesWidget().getScrollPane().isVisible());

    // The next game waiting for the player, after the given one and round the list.
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-A"), nullptr) << "the only one waiting";
    // GS-A would be a candidate, yet a starting point that is not in the list gives null and not
    // the first waiting game.
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("unknown"), nullptr);
    std::vector<PawListTestGame> games = AsyncGameManager::getInstance().getActiveMatches();
    // Match id 9 is older than GS-A's 10, so GS-K comes after it among the games on the player's
    // turn.
    games.push_back(pawListGame("GS-K", 9, AsyncGameActivity::Active, testsupport::ADA));
    games[0].gameSessionId = "gs-a";  // the same session in other letters updates its row
    AsyncGameManager::getInstance().setActiveMatches(&games);
    bed.frames(2);
    // The eight rows from before plus GS-K. Had "gs-a" been taken for a new session, there would
    // be ten, or GS-A's row would have been lost.
    EXPECT_EQ(pane().getItems().size(), 9U);
    ASSERT_NE(pane().getNextWaitingPlayAndWaitGameData("GS-A"), nullptr);
    // The search ignores letter case: "GS-A" finds the row now called "gs-a" and goes on from
    // there.
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-A")->gameSessionId, "GS-K");
    EXPECT_EQ(pane().getNextWaitingPlayAndWaitGameData("GS-K")->gameSessionId, "gs-a") << "round the end";
    ASSERT_NE(screen->getNextWaitingPlayAndWaitGameData("GS-A"), nullptr) << "the main screen asks the view";
    EXPECT_EQ(screen->getNextWaitingPlayAndWaitGameData("GS-A")->gameSessionId, "GS-K");
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 6);

    // Matches and requests leave separately.
    AsyncGameManager::getInstance().setActiveMatches(nullptr);
    bed.frames(2);
    EXPECT_EQ(sessions(), (std::vector<std::string>{"gs-g", "GS-J", "GS-H"}));
    AsyncGameManager::getInstance().setClientRequests(nullptr);
    bed.frames(2);
    EXPECT_TRUE(pane().isEmpty());
    EXPECT_TRUE(view->getGamesWidget().getNoGamesLabel().isVisible());
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 0);
}

// Three actions share one count of received frames: the join is frame before + 1 and the cancel
// before + 2. Adding an action that sends something in between would shift the later numbers.
TEST_F(PlayAndWaitListTest, TheRowsActThroughThePlatformAndNotOnAGameThatLeftTheLists) {
    fill();
    showView();
    bed.screenshot("play-and-wait-list");
    const size_t before = online.platform().received().size();
    bed.frame(1.0f);
    bed.tap(row("GS-A")->getActionButton());
    const std::string join = platformFrame(before + 1);
    EXPECT_NE(join.find("GS-A"), std::string::npos) << join;
    EXPECT_TRUE(screen->isLoadingViewVisible()) << "until the server answers";
    // The test sends no answer to the join, so the loading view is taken down by hand before the
    // next step needs the screen.
    screen->hideLoadingView();
    bed.frames(10, 0.05f);

    // Cancelling a challenge sent: the request goes, and 0.1 s later its row.
    bed.frame(1.0f);
    // Runs the row's action directly, without a tap; the question it opens is then answered with a
    // real one.
    row("GS-H")->doAction();
    bed.frames(20, 0.05f);
    auto* question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    bed.frame(1.0f);
    bed.tap(*question->getAcceptButton());
    const std::string cancel = platformFrame(before + 2);
    EXPECT_NE(cancel.find("GS-H"), std::string::npos) << cancel;
    // One second of frames, more than the 0.1 s after which the row goes.
    bed.frames(20, 0.05f);
    EXPECT_EQ(row("GS-H"), nullptr);

    // The nudge question is open while the server's list drops the game: "yes" sends nothing.
    bed.frame(1.0f);
    row("GS-B")->doAction();
    bed.frames(20, 0.05f);
    question = dynamic_cast<ui::popups::ConfirmationPopup*>(screen->getCurrentPopup());
    ASSERT_NE(question, nullptr);
    // The new list keeps GS-A and leaves GS-B out, so just the game in question disappears while
    // its popup stays open.
    std::vector<PawListTestGame> rest = {pawListGame("GS-A", 10, AsyncGameActivity::Active, testsupport::ADA)};
    AsyncGameManager::getInstance().setActiveMatches(&rest);
    bed.frames(2);
    EXPECT_EQ(row("GS-B"), nullptr);
    // Counted again after the list has changed, so that the comparison below covers the "yes"
    // alone.
    const size_t sent = online.platform().received().size();
    bed.frame(1.0f);
    bed.tap(*question->getAcceptButton());
    bed.frames(20, 0.05f);
    EXPECT_EQ(online.platform().received().size(), sent) << "no nudge for a game that is gone";
    EXPECT_TRUE(online.bed().log().contains("The game is no longer listed. GSID: GS-B"));
}

// One row for each state the list can show here, checked against a table. Configurations 7 and 8
// stand on level 1, configuration 9 on level 2, and an unknown one falls back to level 0.
TEST_F(PlayAndWaitListTest, EachRowShowsItsStateOnItsButtonAndItsStakesLevelBehindIt) {
    using testsupport::ADA;
    using testsupport::BO;
    using global::Assets;
    auto playing = pawListGame("GS-PLAY", 30, AsyncGameActivity::Active, ADA);
    playing.matchConfigId = 9;  // level 2
    auto waiting = pawListGame("GS-WAIT", 34, AsyncGameActivity::Active, BO);
    waiting.matchConfigId = 99;  // no such configuration: the first picture
    AsyncGameManager::ClientRequests requests;
    requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("GS-IN", 40));
    requests.outgoing->push_back(pawListOutgoing("GS-REJ", 41, AsyncGameStatus::Rejected));
    requests.outgoing->push_back(pawListOutgoing("GS-CAN", 42, AsyncGameStatus::Canceled));
    requests.outgoing->push_back(pawListOutgoing("GS-SENT", 43, AsyncGameStatus::Wait));
    publishAll({playing, pawListGame("GS-WON", 31, AsyncGameActivity::Finished, 0, true),
                pawListGame("GS-LOST", 32, AsyncGameActivity::Finished, 0, false),
                pawListGame("GS-NUDGE", 33, AsyncGameActivity::Active, BO, false, BO), waiting},
               requests);
    const struct {
        const char* gsid;
        PawListTestState state;
        const char* action;  // the action word's key; none: accept and decline instead
        // Points at the shared asset variable and does not copy it; null marks the row that has no
        // action button.
        const std::shared_ptr<doz::graphics::g2d::TextureRegion>* picture;
        bool remainingTime;
        bool round;
        size_t level;
    } rows[] = {
        {"GS-IN", PawListTestState::GameRequestReceived, nullptr, nullptr, false, false, 1},
        {"GS-REJ", PawListTestState::GameRequestRejected, "REJECTED", &Assets::texSmallButtonRed, false, false, 1},
        {"GS-CAN", PawListTestState::MatchCanceled, "CANCELLED", &Assets::texSmallButtonRed, false, false, 1},
        {"GS-PLAY", PawListTestState::WaitingOnLocalPlayerMove, "PLAY", &Assets::texSmallButtonGreen, true, true, 2},
        {"GS-WON", PawListTestState::Won, "WON", &Assets::texSmallButtonGold, false, false, 1},
        {"GS-LOST", PawListTestState::Lost, "LOST", &Assets::texSmallButtonSilver, false, false, 1},
        {"GS-NUDGE", PawListTestState::NudgeOpponent, "NUDGE", &Assets::texSmallButtonRed, false, true, 1},
        {"GS-WAIT", PawListTestState::WaitingOnOpponentMove, "WAIT", &Assets::texSmallButtonRed, false, true, 0},
        {"GS-SENT", PawListTestState::GameRequestSent, "WAIT", &Assets::texSmallButtonTransparent, true, false, 1},
    };
    // Makes sure that there is no row beyond those in the table, which the loop alone would not
    // notice.
    ASSERT_EQ(pane().getItems().size(), std::size(rows));
    for (const auto& expected : rows) {
        const auto shown = row(expected.gsid);
        ASSERT_NE(shown, nullptr) << expected.gsid;
        EXPECT_EQ(shown->getState(), expected.state) << expected.gsid;
        // A challenge received needs two answers, so it shows accept and decline in place of the
        // single action button; the others must hide the accept button.
        if (expected.action != nullptr) {
            EXPECT_TRUE(shown->getActionButton().isVisible()) << expected.gsid;
            EXPECT_EQ(shown->getActionLabel()->getTextUtf8(), global::Zindo::getText(expected.action)) << expected.gsid;
            EXPECT_TRUE(pawListDraws(shown->getActionButton(), *expected.picture)) << expected.gsid << ": the " << expected.action << " button's colour";
            EXPECT_FALSE(shown->getAcceptButton().isVisible()) << expected.gsid;
        } else {
            EXPECT_FALSE(shown->getActionButton().isVisible()) << expected.gsid;
            EXPECT_TRUE(shown->getAcceptButton().isVisible()) << expected.gsid;
            EXPECT_TRUE(shown->getDeclineButton().isVisible()) << expected.gsid;
        }
        // The time left is shown where a limit runs: on the player's own turn and on a challenge
        // sent. The round is shown for the active games alone.
        EXPECT_EQ(shown->getActionDescriptionLabel().isVisible(), expected.remainingTime) << expected.gsid;
        EXPECT_EQ(shown->getRoundLabel().isVisible(), expected.round) << expected.gsid;
        EXPECT_EQ(shown->getLevelPicture(), Assets::texLevelBackground.at(expected.level)) << expected.gsid << ": the stakes' level";
    }
    showView();
    bed.screenshot("play-and-wait-rows");
}

// A tap on a finished game's row asks the platform for that game's result (a general request
// with the game's session), not to join it, and waits under the loading view.
TEST_F(PlayAndWaitListTest, AFinishedGameAsksForItsResultWhenItsRowIsTapped) {
    publishAll({pawListGame("GS-WON", 31, AsyncGameActivity::Finished, 0, true), pawListGame("GS-LOST", 32, AsyncGameActivity::Finished, 0, false)},
               {});
    showView();
    for (const char* gsid : {"GS-WON", "GS-LOST"}) {
        // Counted afresh for each game, so frameAfter reads the request this tap caused and not
        // the one from the round before.
        const size_t before = online.platform().received().size();
        // The tap goes to the row's background, not to its action button, so the whole row has to
        // start the request.
        tap(row(gsid)->getBackgroundButton());
        const auto request = frameAfter(before);
        ASSERT_NE(request, nullptr) << gsid;
        EXPECT_EQ(request->getInt("category", -1), doz::utils::enumId(nubo::core::enums::Category::General)) << gsid;
        EXPECT_EQ(request->getInt("code", -1), doz::utils::enumId(nubo::core::enums::GeneralRequestType::GameResult)) << gsid;
        EXPECT_EQ(request->getString("gsid", ""), gsid);
        EXPECT_FALSE(request->has("gameSessionId")) << gsid << ": no request to join the game";
        EXPECT_TRUE(screen->isLoadingViewVisible()) << gsid << ": until the server answers";
        // No answer comes in this test. The view would still lie over the list when the second row
        // is tapped.
        screen->hideLoadingView();
        bed.frames(10, 0.05f);
    }
}

// The remaining time of the player's turn and of a challenge sent stands under the action word on
// the action button, both whole and apart, in every language.
TEST_F(PlayAndWaitListTest, TheRemainingTimeStandsUnderItsActionWordInEveryLanguage) {
    auto playing = pawListGame("GS-PLAY", 30, AsyncGameActivity::Active, testsupport::ADA);
    // 90000 s is 25 hours, which the label shows as one whole day.
    playing.turnExpirationSecs = 90000;
    AsyncGameManager::ClientRequests requests;
    auto sent = pawListOutgoing("GS-SENT", 43, AsyncGameStatus::Wait);
    // Cancelled a day after it was sent (configuration 7); the time left is read from the
    // system's clock: a day and an hour from now.
    sent.configId = 7;
    // Dating the request an hour ahead leaves 86400 + 3600 = 90000 s until it is cancelled. The
    // spare hour keeps the label at one day while the loop goes through the languages; without it
    // the time would drop below a day at once.
    sent.dateCreated = wallClockMillis() + 3600 * 1000;
    requests.outgoing->push_back(sent);
    publishAll({playing}, requests);
    showView();
    // What the rows keep of the server's times and stakes.
    ASSERT_NE(row("GS-PLAY"), nullptr);
    ASSERT_NE(row("GS-SENT"), nullptr);
    EXPECT_EQ(row("GS-PLAY")->getTurnExpirationSeconds(), 90000);
    EXPECT_EQ(row("GS-SENT")->getAutoCancelTimeoutSeconds(), 86400) << "configuration 7's";
    EXPECT_EQ(row("GS-SENT")->getDateCreated(), sent.dateCreated);
    EXPECT_EQ(row("GS-SENT")->getStakesType(), nubo::zindo::common::MatchConfig::StakesType::Low);
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        // The enum holds languages the game does not offer, and these are left out.
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        // The labels must be set and drawn in the new language before their boxes are measured.
        bed.frames(2);
        const std::string code(enums::toStringISO_639_1(language));
        for (const char* gsid : {"GS-PLAY", "GS-SENT"}) {
            const auto shown = row(gsid);
            ASSERT_NE(shown, nullptr) << gsid;
            ASSERT_TRUE(shown->getActionDescriptionLabel().isVisible()) << gsid;
            EXPECT_EQ(shown->getActionDescriptionLabel().getTextUtf8(), "1" + global::Zindo::getText("TIME_DAY")) << gsid;
            const auto word = testsupport::drawnTextBox(*shown->getActionLabel());
            const auto time = testsupport::drawnTextBox(shown->getActionDescriptionLabel());
            const auto button = testsupport::stageBoxOf(shown->getActionButton());
            // An empty box has no useful edges, so the comparisons below would say nothing about
            // text that was not drawn.
            ASSERT_FALSE(word.empty() || time.empty()) << code << " " << gsid;
            // y grows upward, so the word stands above the time when its lower edge is higher than
            // the time's upper edge.
            EXPECT_GT(word.bottom, time.top) << code << " " << gsid << ": the word over the time, apart";
            EXPECT_TRUE(button.containsBox(word, 0.5f)) << code << " " << gsid << ": the word on its button";
            EXPECT_TRUE(button.containsBox(time, 0.5f)) << code << " " << gsid << ": the time on the button";
        }
        bed.screenshot("play-and-wait-times-" + code);
    }
    // The language is shared by the tests in this process, so it is set back.
    global::Zindo::changeLanguage(enums::Language::English);
}

TEST_F(PlayAndWaitListTest, TheStakeAndVariantReadAgainstTheRowsPicturesInEveryLanguage) {
    // The web's contrast guidelines ask 4.5 : 1 of small text.
    constexpr double readable = 4.5;
    auto playing = pawListGame("GS-PLAY", 30, AsyncGameActivity::Active, testsupport::ADA);
    playing.matchConfigId = 9;  // level 2
    auto waiting = pawListGame("GS-WAIT", 34, AsyncGameActivity::Active, testsupport::BO);
    waiting.matchConfigId = 99;  // the first picture
    AsyncGameManager::ClientRequests requests;
    // With configuration 8 on level 1 this completes the set: the three rows stand on the pictures
    // of levels 2, 0 and 1.
    requests.outgoing->push_back(pawListOutgoing("GS-SENT", 43, AsyncGameStatus::Wait));
    publishAll({playing, waiting}, requests);
    showView();
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        // The contrast is read from the last frame's pixels, so the text has to be drawn in the
        // new language first.
        bed.frames(2);
        const std::string code(enums::toStringISO_639_1(language));
        for (const char* gsid : {"GS-PLAY", "GS-WAIT", "GS-SENT"}) {
            const auto shown = row(gsid);
            ASSERT_NE(shown, nullptr) << gsid;
            for (auto* label : {&shown->getStakeLabel(), &shown->getVariationLabel()}) {
                // A game without a known configuration has no stake to show.
                if (label->getTextUtf8().empty() && std::string_view(gsid) == "GS-WAIT") continue;
                // Without drawn text the contrast helper could return its best value, and a
                // missing label would pass as readable.
                ASSERT_FALSE(testsupport::drawnTextBox(*label).empty()) << code << " " << gsid;
                EXPECT_GE(pawListWorstContrast(bed, *label), readable) << code << " " << gsid << " \"" << label->getTextUtf8() << "\"";
            }
        }
        bed.screenshot("play-and-wait-stakes-" + code);
    }
    global::Zindo::changeLanguage(enums::Language::English);
}

// The same challenge is tried with too few chips and then with enough, so the refused try must
// leave its row and the frame count untouched.
TEST_F(PlayAndWaitListTest, AChallengeReceivedIsAnsweredFromItsButtonsOrItsPopup) {
    AsyncGameManager::ClientRequests requests;
    requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("GS-IN", 40));
    requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("GS-TWO", 44));
    publishAll({}, requests);
    showView();
    ASSERT_NE(row("GS-IN"), nullptr);

    // Too few chips for its stake (1,500): the start check asks for chips and nothing is sent.
    global::Zindo::getUser()->balance = 1000;
    size_t before = online.platform().received().size();
    tap(row("GS-IN")->getAcceptButton());
    auto* chips = popup<ui::popups::ChipsNeededPopup>();
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->getMessage(), global::Zindo::getText("NOT_ENOUGH_CHIPS"));
    bed.key(doz::Input::Keys::BACK);
    bed.frames(20, 0.05f);
    // The accept stopped at the chips question, so the number before + 1 is still free for the
    // real answer.
    EXPECT_EQ(online.platform().received().size(), before);

    // With the chips: a tap on the row shows the challenge, whose accept answers it.
    global::Zindo::getUser()->balance = 5000;
    // Here the tap on the row opens a popup with the challenge's data, unlike the accept button,
    // which goes straight to the start check.
    tap(row("GS-IN")->getBackgroundButton());
    auto* challenge = popup<ui::popups::ChallengePopup>();
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->getData().challengerName, "Bo");
    EXPECT_EQ(challenge->getData().stakesString, "1.5K*");
    EXPECT_TRUE(challenge->getData().isAsync);
    bed.screenshot("play-and-wait-challenge");
    tap(*challenge->getAcceptButton());
    auto answer = frameAfter(before);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->getLong("matchId", 0), 40);
    EXPECT_EQ(answer->getInt("answer", 0), 1) << "accepted";
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_NE(row("GS-IN"), nullptr) << "the server's answer starts the game";

    // The decline button answers no and takes the challenge off the list.
    tap(row("GS-TWO")->getDeclineButton());
    // Declining sends two frames: the answer, which is before + 2, and then the message that hides
    // the challenge, before + 3.
    answer = frameAfter(before + 1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->getLong("matchId", 0), 44);
    EXPECT_EQ(answer->getInt("answer", 0), 2) << "declined";
    EXPECT_NE(platformFrame(before + 3).find("GS-TWO"), std::string::npos) << "hidden at the server";
    bed.frames(2);
    EXPECT_EQ(row("GS-TWO"), nullptr);
    // Declining one challenge must not touch the other, which is still waiting for the server.
    EXPECT_NE(row("GS-IN"), nullptr);
}

// The four frames come in a fixed order: GS-REJ hidden, GS-CAN hidden, the new registration, and
// GS-AGAIN hidden. The last two belong to one tap, so the old challenge is taken off after the new
// one has been sent.
TEST_F(PlayAndWaitListTest, RejectedAndCancelledChallengesAreTakenOffOrSentAgainAsPlayAndWaitChallenges) {
    AsyncGameManager::ClientRequests requests;
    requests.outgoing->push_back(pawListOutgoing("GS-REJ", 41, AsyncGameStatus::Rejected));
    requests.outgoing->push_back(pawListOutgoing("GS-CAN", 42, AsyncGameStatus::Canceled));
    requests.outgoing->push_back(pawListOutgoing("GS-AGAIN", 45, AsyncGameStatus::Canceled));
    publishAll({}, requests);
    showView();
    const size_t before = online.platform().received().size();

    // Rejected: the player is told, and the row goes once the notice closes.
    tap(row("GS-REJ")->getActionButton());
    EXPECT_EQ(closeMessage(), global::Zindo::getFormattedText("CHALLENGE_REJECTED_BY_X", "Bo"));
    EXPECT_NE(platformFrame(before + 1).find("GS-REJ"), std::string::npos);
    bed.frames(2);
    EXPECT_EQ(row("GS-REJ"), nullptr);

    // Cancelled while the balance cannot cover the stake: only taken off.
    const std::string accepted = global::Zindo::getFormattedText("X_ACCEPTED_BUT_BALANCE_TOO_LOW", "Bo");
    // Below the 1,500 stake of configuration 8.
    global::Zindo::getUser()->balance = 1000;
    tap(row("GS-CAN")->getActionButton());
    auto* chips = popup<ui::popups::ChipsNeededPopup>();
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->getMessage(), accepted);
    EXPECT_EQ(chips->getCancelButtonText(), global::Zindo::getText("CANCEL"));
    // Cancel turns down the chips, yet the challenge is still hidden at the server and its row
    // goes.
    tap(*chips->getCancelButton());
    EXPECT_NE(platformFrame(before + 2).find("GS-CAN"), std::string::npos);
    bed.frames(2);
    EXPECT_EQ(row("GS-CAN"), nullptr);

    // Cancelled with the chips: sent again to the same player as a play-and-wait challenge.
    global::Zindo::getUser()->balance = 5000;
    tap(row("GS-AGAIN")->getActionButton());
    auto* resend = popup<ui::popups::ConfirmationPopup>();
    ASSERT_NE(resend, nullptr);
    EXPECT_EQ(resend->getMessage(), accepted);
    EXPECT_EQ(resend->getAcceptButtonText(), global::Zindo::getText("RESEND"));
    tap(*resend->getAcceptButton());
    const auto registration = frameAfter(before + 2);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->getInt("request", -1), 2) << "a registration";
    // The stake comes from the old request, whose configuration was 8, and so does the opponent
    // checked below.
    EXPECT_EQ(registration->getInt("matchConfigId", -1), 8);
    EXPECT_EQ(registration->getInt("matchMakingMode", -1), 1) << "a chosen opponent";
    EXPECT_EQ(registration->getLong("challengedPlayerId", 0), testsupport::BO);
    EXPECT_EQ(registration->getInt("synchroType", -1), 1) << "play-and-wait, not live";
    EXPECT_EQ(closeMessage(), global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", "Bo"));
    EXPECT_NE(platformFrame(before + 4).find("GS-AGAIN"), std::string::npos) << "the old one hidden";
    bed.frames(2);
    EXPECT_EQ(row("GS-AGAIN"), nullptr);
}

// The first half sends a nudge that succeeds; the second makes the link refuse and goes through
// the three actions that report an error of their own.
TEST_F(PlayAndWaitListTest, ASentNudgeTurnsTheRowToWaitAndEachRefusedSendSaysItsErrorCode) {
    using testsupport::BO;
    AsyncGameManager::ClientRequests requests;
    requests.outgoing->push_back(pawListOutgoing("GS-SENT", 43, AsyncGameStatus::Wait));
    requests.outgoing->push_back(pawListOutgoing("GS-CAN", 42, AsyncGameStatus::Canceled));
    publishAll({pawListGame("GS-NUDGE", 33, AsyncGameActivity::Active, BO, false, BO),
                pawListGame("GS-N2", 35, AsyncGameActivity::Active, BO, false, BO)},
               requests);
    showView();
    const size_t before = online.platform().received().size();
    tap(row("GS-NUDGE")->getActionButton());
    auto* question = popup<ui::popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), global::Zindo::getText("CONFIRM_SEND_NUDGE"));
    tap(*question->getAcceptButton());
    EXPECT_NE(platformFrame(before + 1).find("GS-NUDGE"), std::string::npos);
    const auto nudged = row("GS-NUDGE");
    // No new list has come from the server: the row changes its own state once the nudge is sent,
    // which keeps the player from sending it twice.
    EXPECT_EQ(nudged->getState(), PawListTestState::WaitingOnOpponentMove);
    EXPECT_EQ(nudged->getActionLabel()->getTextUtf8(), global::Zindo::getText("WAIT"));
    EXPECT_TRUE(pawListDraws(nudged->getActionButton(), global::Assets::texSmallButtonRed));

    // The link refuses every send: each action says so with its own code, and the row stays.
    bed.game().helper().refuseSends([](std::string_view) { return true; });
    const struct {
        const char* gsid;
        PawListTestState state;
        enums::ErrorCode code;
        const char* number;
    } refusals[] = {{"GS-N2", PawListTestState::NudgeOpponent, enums::ErrorCode::NudgeOpponentFailedToSendRequest, "20"},
                    {"GS-SENT", PawListTestState::GameRequestSent, enums::ErrorCode::AsyncCancelFailedToSendRequest, "21"},
                    {"GS-CAN", PawListTestState::MatchCanceled, enums::ErrorCode::ResendChallengeFailedToSendRequest, "22"}};
    for (const auto& refusal : refusals) {
        tap(row(refusal.gsid)->getActionButton());
        auto* confirmation = popup<ui::popups::ConfirmationPopup>();
        ASSERT_NE(confirmation, nullptr) << refusal.gsid;
        tap(*confirmation->getAcceptButton());
        // The error takes the place of the question, and it has to be closed before the next row
        // can be tapped.
        const std::string text = closeMessage();
        EXPECT_EQ(text, global::Zindo::getGeneralErrorText(refusal.code)) << refusal.gsid;
        EXPECT_TRUE(text.ends_with(std::string("Code: ") + refusal.number)) << text;
        bed.frames(2);
        // Looked up again after the frames, because a row taken off too early would show as null
        // here.
        ASSERT_NE(row(refusal.gsid), nullptr) << refusal.gsid;
        EXPECT_EQ(row(refusal.gsid)->getState(), refusal.state) << refusal.gsid;
    }
    bed.game().helper().refuseSends(nullptr);
    // The one frame is the nudge from the first half; none of the refused sends reached the
    // platform.
    EXPECT_EQ(online.platform().received().size(), before + 1);
}

// A join, a result or a challenge answer the link refuses is only logged: no popup, no loading
// view, and every row stays.
TEST_F(PlayAndWaitListTest, AJoinResultOrAnswerTheLinkRefusesShowsNothingAndTheRowsStay) {
    using testsupport::ADA;
    AsyncGameManager::ClientRequests requests;
    requests.incoming->push_back(pawListRequest<AsyncGameManager::IncomingRequest>("GS-IN", 40));
    publishAll({pawListGame("GS-PLAY", 30, AsyncGameActivity::Active, ADA), pawListGame("GS-WON", 31, AsyncGameActivity::Finished, 0, true)},
               requests);
    showView();
    ASSERT_EQ(row("GS-PLAY")->getState(), PawListTestState::WaitingOnLocalPlayerMove);
    ASSERT_EQ(row("GS-WON")->getState(), PawListTestState::Won);
    bed.game().helper().refuseSends([](std::string_view) { return true; });
    // The buttons' addresses are taken once for the whole loop. They stay valid because a refused
    // send must not remove or rebuild a row, which is what the test is about.
    const std::pair<const char*, doz::scenes::scene2d::Actor*> taps[] = {
        {"join", &row("GS-PLAY")->getActionButton()},
        {"result", &row("GS-WON")->getActionButton()},
        {"accept", &row("GS-IN")->getAcceptButton()},
        {"decline", &row("GS-IN")->getDeclineButton()}};
    for (const auto& [name, button] : taps) {
        tap(*button);
        EXPECT_EQ(screen->getCurrentPopup(), nullptr) << name;
        EXPECT_FALSE(screen->isLoadingViewVisible()) << name;
    }
    bed.game().helper().refuseSends(nullptr);
    // Accept and decline both appear for match 40, so the refused accept left the challenge open
    // for a second answer.
    EXPECT_TRUE(online.bed().log().contains("Match: 40. Answer: Accept. Request failed"));
    EXPECT_TRUE(online.bed().log().contains("Match: 40. Answer: Decline. Request failed"));
    EXPECT_EQ(sessions().size(), 3u) << "nothing taken off the list";
}

// The rows stand 8 apart, top down, and the list is as high as its rows and their gaps.
TEST_F(PlayAndWaitListTest, TheRowsStandEightApartAndTheListIsAsHighAsTheyAre) {
    fill();
    bed.frames(2);
    const auto& rows = pane().getItems();
    ASSERT_GE(rows.size(), 2U);
    // A row's own height is in its unscaled units, so it is multiplied by the row's scale to get
    // the space it takes in the list.
    const auto height = [](const auto& row) { return row->getScaleY() * row->getPrefHeight(); };
    float total = 0;
    for (const auto& row : rows) total += height(row);
    // The gaps stand between rows only, so there is one fewer than there are rows: the eight rows
    // of fill() give 7 * 8 = 56.
    EXPECT_FLOAT_EQ(pane().getPrefHeight(), total + 8 * static_cast<float>(rows.size() - 1));
    for (size_t i = 1; i < rows.size(); ++i) {
        // From the lower edge of one row to the upper edge of the next, which is its y plus its
        // scaled height; the positive result also shows that later rows stand lower.
        EXPECT_NEAR(rows[i - 1]->getY() - (rows[i]->getY() + height(rows[i])), 8, 1e-3f) << "under row " << i - 1;
    }
}

// One cancelled and one waiting challenge, both sent by the player, show that the badge goes by
// the state and not by the direction of the request.
TEST_F(PlayAndWaitListTest, ACancelledChallengeCountsInTheBadge) {
    AsyncGameManager::ClientRequests requests;
    requests.outgoing->push_back(pawListOutgoing("GS-X", 30, AsyncGameStatus::Canceled));
    requests.outgoing->push_back(pawListOutgoing("GS-Y", 31, AsyncGameStatus::Wait));
    publishAll({}, requests);
    ASSERT_NE(row("GS-X"), nullptr);
    EXPECT_EQ(row("GS-X")->getState(), PawListTestState::MatchCanceled);
    EXPECT_EQ(menu->getPlayAndWaitBadge()->getValue(), 1) << "the cancelled one waits for the player; the sent one does not";
    EXPECT_TRUE(menu->getPlayAndWaitBadge()->isVisible());
}

}  // namespace
}  // namespace brisora
