// The game history list on the packaged assets, read from a real history file: which games are
// listed for whom, the cap of 100, winners' cells, column geometry, damaged entries skipped, each
// card's frame whole above the next card, and a picture of the filled list.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "brisora/HistoryManager.h"
#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/views/PaneViews.h"
#include "brisora/ui/widgets/profile/HistoryWidgetItem.h"
#include "brisora/ui/widgets/profile/HistoryWidgetPane.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "support/TempFolder.h"
#include "support/gl/HeadlessGL.h"

namespace brisora::ui::widgets::profile {
namespace {

using doz::support::TempFolder;
using global::Zindo;

// One stored game as the history file writes it: mode and variant ids, then players as
// {clid, award, score, rank, name}.
struct StoredPlayer {
    // 0 in the local games; in online games it is matched against the signed-in user's id to
    // decide whether the game is listed.
    int64_t clid;
    // The chips won. An online game needs some for its winner to be highlighted, while a local
    // winner is highlighted with 0.
    int64_t award;
    int32_t score;
    int32_t rank;
    std::string name;
};

// Builds the JSON by plain joining. Names go in unescaped, so they must hold no quote or
// backslash. An empty player list gives an empty array, which is how a damaged game is made.
std::string storedGame(int64_t ts, int mode, int variant, const std::vector<StoredPlayer>& players) {
    std::string text = "{\"ts\":" + std::to_string(ts) + ",\"mod\":" + std::to_string(mode) +
                       ",\"var\":" + std::to_string(variant) + ",\"players\":[";
    for (size_t i = 0; i < players.size(); ++i) {
        const auto& p = players[i];
        if (i > 0) text += ",";
        text += "{\"clid\":" + std::to_string(p.clid) + ",\"award\":" + std::to_string(p.award) +
                ",\"score\":" + std::to_string(p.score) + ",\"rank\":" + std::to_string(p.rank) + ",\"name\":\"" +
                p.name + "\",\"type\":0}";
    }
    return text + "]}";
}

// Puts games in front of the widgets the way the program gets them: a file is written to the
// game's local folder and the manager loads it. The user and the manager are global, so a pane
// sees whatever was set last.
class HistoryListTest : public ::testing::Test {
protected:
    // Replaces the whole file, so earlier games are gone after each call. An empty list still
    // writes a valid file with no entries.
    void writeHistory(const std::vector<std::string>& games) {
        std::string text = "{\"entries\":[";
        for (size_t i = 0; i < games.size(); ++i) text += (i > 0 ? "," : "") + games[i];
        text += "]}";
        // The local folder may not exist yet in a new bed, and the file needs it.
        if (!TempFolder::isFolder(bed.game().local())) TempFolder::makeFolder(bed.game().local());
        TempFolder::writeFile(bed.game().local() + "/" + Zindo::getHistoryFilePath(), text);
        // Writing alone changes nothing for the widgets; the manager has to read the file again.
        HistoryManager::getInstance().load();
    }
    // Changes the global user without telling anyone. A pane that already exists learns of it from
    // the connection event that the tests publish afterwards. An id of 0 stands for signed out.
    void signInAs(int64_t id) {
        auto user = std::make_shared<User>();
        user->id = id;
        user->type = User::Type::Plexa;
        user->isAuthenticated = true;
        Zindo::setUser(user);
    }
    std::vector<int64_t> listedTimestamps(const HistoryWidgetPane& pane) {
        std::vector<int64_t> seen;
        // The pane may have no item list at all; that reads as an empty result here.
        if (pane.getItems()) {
            for (const auto& row : *pane.getItems()) seen.push_back(row->getData().timestamp);
        }
        return seen;
    }

    testsupport::ScreenTestBed bed;
};

// Counts how often the list was rebuilt, which tells a rebuild from cards updated in place.
class CountingHistoryPane : public HistoryWidgetPane {
public:
    void onItemsChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(HistoryListTest, LocalGamesWithNamesAndOnlineGamesOfThePlayerAreListedNewestFirst) {
    ASSERT_TRUE(bed.ready());
    signInAs(77);
    // For user 77 just 8 and 6 remain: 9 has a name of blanks, 7 is an online game of others, 5
    // has no player and 4 has five.
    writeHistory({
        storedGame(9, 3, 1, {{0, 0, 120, 1, "Ann"}, {0, 0, 90, 2, "   "}}),    // nearby, a blank seat
        storedGame(8, 0, 2, {{0, 0, 250, 1, "Solo"}}),                         // training, one player
        storedGame(7, 1, 3, {{55, 0, 300, 1, "Other"}, {56, 10, 200, 2, "Y"}}), // online without the player
        storedGame(6, 1, 1, {{77, 0, 280, 1, "Me"}, {56, 0, 100, 2, "Y"}}),     // online, won without chips
        storedGame(5, 0, 2, {}),                                                // damaged: no player
        storedGame(4, 0, 2, {{0, 0, 1, 1, "a"}, {0, 0, 1, 2, "b"}, {0, 0, 1, 3, "c"}, {0, 0, 1, 4, "d"}, {0, 0, 1, 5, "e"}}),
    });
    auto pane = std::make_shared<CountingHistoryPane>();
    pane->initialize();
    EXPECT_EQ(listedTimestamps(*pane), (std::vector<int64_t>{8, 6})) << "damaged entries are skipped, not thrown";
    EXPECT_EQ(pane->changes, 1);

    const auto& solo = *(*pane->getItems())[0];
    ASSERT_EQ(solo.getPlayerScoreLabels().size(), 1u);
    // Separators stand between columns, so a card with n players has n - 1 of them and this one
    // has none.
    EXPECT_TRUE(solo.getSeparators().empty());
    // Rank 1 with an award of 0 wins here because the game is local; the online game below has the
    // same rank and award and does not.
    EXPECT_TRUE(HistoryWidgetItem::isPlayerWinner(solo.getData(), solo.getData().playerScores->front()));
    const auto* soloName = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(
        solo.getPlayerScoreLabels()[0].lblPlayer->getStyle()->background.get());
    ASSERT_NE(soloName, nullptr);
    EXPECT_EQ(soloName->getRegion(), global::Assets::texDotHistoryAwarded);
    // The card adds two spaces after the name.
    EXPECT_EQ(solo.getPlayerScoreLabels()[0].lblPlayer->getTextUtf8(), "Solo  ");
    const auto& online = *(*pane->getItems())[1];
    EXPECT_FALSE(HistoryWidgetItem::isPlayerWinner(online.getData(), online.getData().playerScores->front()))
        << "an online game won with no chips is not highlighted";
    const auto& onlineCells = online.getPlayerScoreLabels();
    ASSERT_EQ(onlineCells.size(), 2u);
    EXPECT_NE(dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(onlineCells[0].lblScore->getStyle()->background.get()),
              nullptr)
        << "a score cell before the last is a dot";
    EXPECT_NE(dynamic_cast<doz::scenes::scene2d::utils::NinePatchDrawable*>(onlineCells[1].lblScore->getStyle()->background.get()),
              nullptr)
        << "the last score cell is framed";
    EXPECT_EQ(online.getTitleLabel().getTextUtf8(), Zindo::getText("AMERICAN_ZINDO"));
    bed.frames(2);  // the change events the history file's reading posted rebuild the list
    // Fetched again after the frames, because the rebuild replaced the cards and the earlier
    // references may no longer be valid. The count is taken here too, so that the rebuild is not
    // blamed on the language change.
    const auto& card = *(*pane->getItems())[1];
    const std::string english = card.getTitleLabel().getTextUtf8();
    const int rebuilt = pane->changes;
    Zindo::changeLanguage(enums::Language::German);
    bed.frames(2);
    EXPECT_EQ(pane->changes, rebuilt) << "the cards are retitled in place";
    EXPECT_EQ(card.getTitleLabel().getTextUtf8(), Zindo::getText("AMERICAN_ZINDO"));
    EXPECT_NE(card.getTitleLabel().getTextUtf8(), english) << "the card is retitled in German";
    // The language is global, so it is put back before the remaining checks.
    Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);

    signInAs(55);
    // For user 55 the online game 7 comes in and 6 drops out, while the training game 8 stays, as
    // it belongs to no id.
    Zindo::getEventDispatcher()->publish(events::PlatformConnectionStateChangedEvent(nullptr));
    bed.frames(2);
    EXPECT_EQ(listedTimestamps(*pane), (std::vector<int64_t>{8, 7})) << "rebuilt for the new account";
    EXPECT_EQ((*pane->getItems())[1]->getTitleLabel().getTextUtf8(), Zindo::getText("MAXI_ZINDO"));

    // Taken just before the sign-out, so the check below proves exactly one rebuild, even though
    // the list ends up empty.
    const int changes = pane->changes;
    signInAs(0);  // a user without an id: signed out
    Zindo::getEventDispatcher()->publish(events::PlatformConnectionStateChangedEvent(nullptr));
    bed.frames(2);
    EXPECT_TRUE(pane->isEmpty()) << "signed out: no one's games are shown";
    EXPECT_EQ(pane->changes, changes + 1);
    pane->dispose();
}

TEST_F(HistoryListTest, TheNewestHundredAreShownAndTheFilledListIsDrawn) {
    ASSERT_TRUE(bed.ready());
    signInAs(77);
    std::vector<std::string> games;
    // Written newest first, 50 more than the cap, so the list must end at game 51.
    for (int64_t ts = 150; ts >= 1; --ts) {
        // Cycles through 1 to 4 players, so each card layout occurs: game 150 has 150 % 4 + 1 = 3.
        const int players = static_cast<int>(ts % 4) + 1;
        std::vector<StoredPlayer> seats;
        for (int i = 0; i < players; ++i) {
            // The first seat is the signed-in user, without whom these online games would not be
            // listed. Its name carries a markup tag to show that names are not read as colours.
            seats.push_back({i == 0 ? 77 : 100 + i, i == 0 ? 500 : 0, 180 + 7 * i, i + 1,
                             i == 0 ? "[RED]Me" : "Seat " + std::to_string(i)});
        }
        games.push_back(storedGame(1700000000000 + ts * 3600000, 1, static_cast<int>(ts % 3) + 1, seats));
    }
    writeHistory(games);
    auto pane = std::make_shared<HistoryWidgetPane>();
    pane->initialize();
    ASSERT_TRUE(pane->getItems());
    ASSERT_EQ(pane->getItems()->size(), HistoryWidgetPane::kMaxItems);
    EXPECT_EQ(pane->getItems()->front()->getData().timestamp, 1700000000000 + 150 * 3600000);

    const auto& rows = *pane->getItems();
    const float rowHeight = rows[0]->getPrefHeight();
    // The 99 overlaps of 26 come off the summed heights, as do the 5 by which the first card rises
    // above the top and 15 at the bottom. At this height the last card ends 15 below the pane's
    // lower edge.
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 100 * rowHeight - 5 - 26 * 99 - 15);
    auto scroll = doz::scenes::scene2d::ui::ScrollPane::create(pane);
    scroll->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(scroll);
    bed.frames(3);
    EXPECT_FLOAT_EQ(rows[0]->getY() + rowHeight, pane->getHeight() + 5) << "the first card reaches 5 above the top";
    EXPECT_FLOAT_EQ(rows[0]->getY() - (rows[1]->getY() + rowHeight), -26) << "cards overlap by 26";

    // A four-player card (timestamp 147: 147 % 4 + 1 = 4 players) at its preferred size.
    auto& four = *rows[3];
    ASSERT_EQ(four.getPlayerScoreLabels().size(), 4u);
    // The scroll pane may widen the cards, so column positions are scaled from the card's
    // preferred units.
    const float sx = four.getWidth() / four.getPrefWidth();
    for (int i = 0; i < 4; ++i) {
        // Columns stand 80 units apart, at 93, 173, 253 and 333; the first separator at 171 is
        // just left of the second column.
        EXPECT_NEAR(four.getPlayerScoreLabels()[static_cast<size_t>(i)].lblPlayer->getX(), (93 + 80 * i) * sx, 1e-3);
    }
    ASSERT_EQ(four.getSeparators().size(), 3u);
    EXPECT_NEAR(four.getSeparators()[0]->getX(), 171 * sx, 1e-3);
    // The tag stays in the text as typed, without the doubled bracket the buddy row uses, followed
    // by the two added spaces.
    EXPECT_EQ(four.getPlayerScoreLabels()[0].lblPlayer->getTextUtf8(), "[RED]Me  ");
    bed.screenshot("profile-history");
    const auto centre = testsupport::ScreenTestBed::centreOf(*rows[0]);
    const auto pixel = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 0) << "the first card is drawn";
    pane->dispose();
}

TEST_F(HistoryListTest, EachCardsFrameUnderItsTotalsShowsWholeAboveTheNextCard) {
    ASSERT_TRUE(bed.ready());
    signInAs(77);
    // Two players each: the separators between the columns (which cross the frame) stand alike.
    writeHistory({storedGame(3, 0, 1, {{0, 0, 120, 1, "Ann"}, {0, 0, 90, 2, "Bo"}}),
                  storedGame(2, 0, 2, {{0, 0, 250, 2, "Cy"}, {0, 0, 260, 1, "Di"}}),
                  storedGame(1, 0, 3, {{0, 0, 80, 2, "Ann"}, {0, 0, 95, 1, "Bo"}})});
    auto pane = std::make_shared<HistoryWidgetPane>();
    pane->initialize();
    auto scroll = doz::scenes::scene2d::ui::ScrollPane::create(pane);
    scroll->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(scroll);
    bed.frames(3);
    ASSERT_TRUE(pane->getItems());
    const auto& rows = *pane->getItems();
    ASSERT_EQ(rows.size(), 3u);

    // Each card's face (its picture's opaque part, read from the picture) and the band of its
    // frame under the TOTAL cells, in window pixels (the bed's stage is the window).
    struct Frame {
        testsupport::StageBox face;
        int32_t bottom, top;  // the band's rows: the face's bottom up to the cells' bottom
    };
    // Every card draws the same picture at the same size: its face, read once, stands at the same
    // place in each.
    const auto lastFace = testsupport::drawnPictureBox(rows.back()->getBackgroundImage());
    ASSERT_FALSE(lastFace.empty());
    std::vector<Frame> frames;
    for (const auto& row : rows) {
        // The cards have the same size, so a card's face is the last card's face moved up by the
        // distance between the rows.
        const float dy = row->getY() - rows.back()->getY();
        const testsupport::StageBox face{lastFace.left, lastFace.bottom + dy, lastFace.right, lastFace.top + dy};
        const auto cells = testsupport::stageBoxOf(*row->getPlayerScoreLabels().front().lblScore);
        // Rounding inwards keeps just the pixel rows that lie wholly in the band: edges at 100.3
        // and 110.8 give rows 101 up to 110.
        frames.push_back({face, static_cast<int32_t>(std::ceil(face.bottom)), static_cast<int32_t>(std::floor(cells.bottom))});
        // Guards the comparison below, which would pass without meaning on an empty band.
        EXPECT_GE(frames.back().top - frames.back().bottom, 5) << "a frame under the totals";
    }
    // Its band cannot be covered by a later card, so it serves as the picture of an unhidden
    // frame.
    const auto& last = frames.back();  // no card is drawn over the last one
    // Four pixels are left out at each side, so the face's outer edges do not count.
    const auto [left, right] = std::pair{static_cast<int32_t>(last.face.left) + 4, static_cast<int32_t>(last.face.right) - 4};
    // Stops before the last card, which is the reference and has no card after it: with three
    // cards, 0 and 1 are checked.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        // The next face may reach at most half a unit into this one, an allowance for rounding.
        EXPECT_LE(frames[i + 1].face.top, frames[i].face.bottom + 0.5f) << "card " << i + 1 << " lies over card " << i;
        // The band reads as the last card's, pixel for pixel (within the rounding of the blend).
        bed.pixel(0, 0);  // the frame rasterised
        // Both reads take the last card's band size, so the two buffers can be compared byte by
        // byte.
        const int32_t width = right - left, height = last.top - last.bottom;
        const auto mine = doz::support::HeadlessGL::readPixels(left, frames[i].bottom, width, height);
        const auto theirs = doz::support::HeadlessGL::readPixels(left, last.bottom, width, height);
        ASSERT_EQ(mine.size(), theirs.size());
        int32_t differing = 0;
        // Pixels are four bytes each; the first three are compared and the fourth is skipped.
        for (size_t at = 0; at < mine.size(); at += 4) {
            for (size_t c = 0; c < 3; ++c) {
                // A channel may differ by up to 6: 200 against 206 passes, 207 does not. The break
                // counts a pixel once, however many channels differ.
                if (std::abs(static_cast<int>(mine[at + c]) - static_cast<int>(theirs[at + c])) > 6) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "card " << i << "'s frame under its totals is hidden";
    }
    bed.screenshot("profile-history-three-cards");
    pane->dispose();
}

TEST_F(HistoryListTest, ARowRefusesEntriesOutsideOneToFourPlayers) {
    ASSERT_TRUE(bed.ready());
    HistoryEntry none;
    // A new entry comes with an empty player list, as the resize below relies on; the reset takes
    // the list itself away, a different case from having no players.
    none.playerScores.reset();
    EXPECT_THROW(HistoryWidgetItem{none}, std::invalid_argument);
    HistoryEntry five;
    five.playerScores->resize(5);
    // EXPECT_THROW checks just the type, so the message with the count is checked by catching the
    // error by hand.
    try {
        HistoryWidgetItem row(five);
        FAIL() << "five players accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid number of player scores: 5");
    }
    // The pane asks this before it builds a card, so entries the card's constructor would throw on
    // are left out quietly. A null entry is also refused.
    EXPECT_FALSE(HistoryWidgetPane::shouldShowEntry(&five, 1));
    EXPECT_FALSE(HistoryWidgetPane::shouldShowEntry(nullptr, 1));
}

TEST_F(HistoryListTest, TheHistoryViewSaysSoExactlyWhileThereIsNoGame) {
    ASSERT_TRUE(bed.ready());
    signInAs(77);
    // The file exists but holds no games, so the view starts with the text shown and the list
    // hidden.
    writeHistory({});
    auto view = brisora::ui::views::HistoryView::create();
    EXPECT_TRUE(view->getNoHistoryLabel()->isVisible());
    EXPECT_FALSE(view->getScrollPane()->isVisible());

    writeHistory({storedGame(8, 0, 2, {{0, 0, 250, 1, "Solo"}})});
    // The view is already built, so the event makes it read the reloaded history; the frames let
    // the change arrive before the checks.
    Zindo::getEventDispatcher()->publish(events::PlatformConnectionStateChangedEvent(nullptr));
    bed.frames(2);
    EXPECT_FALSE(view->getNoHistoryLabel()->isVisible()) << "the text leaves with the first game";
    EXPECT_TRUE(view->getScrollPane()->isVisible());
    view->dispose();
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
