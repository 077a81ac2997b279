// The leaderboard rows, their column and the boards of summed points and chips on the packaged
// assets: pages found by the board's name and index, the own row, number texts, the cap on
// long pages, and a picture of a filled board.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "brisora/events/LeaderboardDataReceivedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "brisora/ui/widgets/profile/LeaderboardHiScoreWidget.h"
#include "brisora/ui/widgets/profile/LeaderboardPanelWidget.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"
#include "brisora/ui/widgets/profile/LeaderboardWidgetPane.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"

namespace brisora::ui::widgets::profile {
namespace {

using global::Zindo;
using nubo::core::common::LeaderboardData;
using nubo::core::common::LeaderboardEntry;
using nubo::core::common::LeaderboardInfo;
using Template = LeaderboardWidgetItem::TemplateType;

LeaderboardEntry boardEntry(int32_t rank, const std::string& name, double value) {
    LeaderboardEntry entry;
    entry.playerRank = rank;
    entry.playerName = name;
    entry.value = value;
    return entry;
}

// The values fall by 731.5 a row, so many have a fraction: 98,765, then 98,033.5. In a long page
// they turn negative from the 137th row on. The index is what a board compares with its
// descriptor.
std::shared_ptr<LeaderboardData> boardPage(int32_t index, int32_t rows, std::vector<LeaderboardEntry> caller) {
    auto page = std::make_shared<LeaderboardData>();
    page->index = index;
    // The list is optional and has to exist before rows are pushed into it. With no rows the page
    // thus carries an empty list, which is not the same as having none.
    page->leaderboard = std::vector<LeaderboardEntry>();
    for (int32_t i = 0; i < rows; ++i) {
        page->leaderboard->push_back(boardEntry(i + 1, "Player " + std::to_string(i + 1), 98765.0 - 731.5 * i));
    }
    page->caller = std::move(caller);
    return page;
}

// This replaces the stored descriptors but tells nobody. A board already on show looks at them
// when publishInfos follows.
void storeBoards(std::vector<std::pair<std::string, int32_t>> boards) {
    auto infos = std::make_shared<std::vector<LeaderboardInfo>>();
    for (const auto& [name, index] : boards) {
        LeaderboardInfo info;
        info.name = name;
        info.index = index;
        infos->push_back(info);
    }
    Zindo::setLeaderboardInfos(infos);
}

class LeaderboardsTest : public ::testing::Test {
protected:
    void publishInfos() {
        // The event carries no data; listeners read the descriptors stored in Zindo, so
        // storeBoards has to come first.
        Zindo::getEventDispatcher()->publish(events::LeaderboardInfosReceivedEvent());
        bed.frames(2);
    }
    void publishPage(std::shared_ptr<LeaderboardData> page) {
        // The page is stored as well as sent with the event, so that a board whose descriptor
        // arrives later can still find it.
        Zindo::setLeaderboardData(page);
        Zindo::getEventDispatcher()->publish(events::LeaderboardDataReceivedEvent(page));
        bed.frames(2);
    }

    testsupport::ScreenTestBed bed;
};

TEST_F(LeaderboardsTest, RowTextsAreRankWithAPointNameAsWrittenAndWholeGroupedValue) {
    ASSERT_TRUE(bed.ready());
    // The name looks like colour markup and has to come out unchanged, brackets included. The
    // value's fraction is cut off, not rounded, so 12345.9 reads 12,345.
    const LeaderboardWidgetItem row(Template::Big, boardEntry(12, "[RED]Zed", 12345.9));
    EXPECT_EQ(row.getRankString(), "12.");
    EXPECT_EQ(row.getNameString(), "[RED]Zed");
    EXPECT_EQ(row.getValueString(), "12,345");
    // A row without an entry shows blanks and not a rank or value of 0.
    const LeaderboardWidgetItem none(Template::Small, std::nullopt);
    EXPECT_EQ(none.getRankString(), "");
    EXPECT_EQ(none.getNameString(), "");
    EXPECT_EQ(none.getValueString(), "");
    // A value that is not a number reads 0, a negative one is cut towards zero, so -7.9 gives -7
    // and not -8, and one beyond the 64-bit range stops at the largest value. Converting such
    // numbers to an integer without a check is undefined in C++.
    for (const auto& [value, text] : {std::pair{std::nan(""), "0"}, std::pair{-7.9, "-7"},
                                      std::pair{1e300, "9,223,372,036,854,775,807"}}) {
        EXPECT_EQ(LeaderboardWidgetItem(Template::Big, boardEntry(1, "a", value)).getValueString(), text) << value;
    }
}

TEST_F(LeaderboardsTest, ARowPlacesItsThreeTextsByItsTemplate) {
    ASSERT_TRUE(bed.ready());
    struct Case {
        Template kind;
        float nameWidth, valueX, valueWidth;
    };
    // Both templates end their value column at 422 of 429: 304 + 118 for the small one and 258 +
    // 164 for the big one. The big one gives its values more room by narrowing the name from 222
    // to 185.
    for (const Case& c : {Case{Template::Small, 222, 304, 118}, Case{Template::Big, 185, 258, 164}}) {
        LeaderboardWidgetItem row(c.kind, boardEntry(3, "Ann", 1500));
        row.setSize(2 * 429, 51);  // twice as wide: x and widths scale, heights do not
        row.layout();
        const std::string what = c.kind == Template::Small ? "small" : "big";
        EXPECT_FLOAT_EQ(row.getRankLabel().getX(), 2 * 10) << what;
        EXPECT_FLOAT_EQ(row.getRankLabel().getWidth(), 2 * 50) << what;
        EXPECT_FLOAT_EQ(row.getNameLabel().getX(), 2 * 65) << what;
        EXPECT_FLOAT_EQ(row.getNameLabel().getWidth(), 2 * c.nameWidth) << what;
        EXPECT_FLOAT_EQ(row.getValueLabel().getX(), 2 * c.valueX) << what;
        EXPECT_FLOAT_EQ(row.getValueLabel().getWidth(), 2 * c.valueWidth) << what;
        // Offset and height stay as they are although the row is twice as wide: 5 below the text
        // and 40 for it leave 6 above in a row 51 high.
        EXPECT_FLOAT_EQ(row.getValueLabel().getY(), 5) << what;
        EXPECT_FLOAT_EQ(row.getValueLabel().getHeight(), 40) << what;
    }
}

// Rows are 51 high and start 47 apart. Ten of them need 10 x 51 - 9 x 4 = 474, which puts the
// first at 423 and the last at exactly 0.
TEST_F(LeaderboardsTest, TheColumnStacksRowsFromTheTopOverlappingByFour) {
    ASSERT_TRUE(bed.ready());
    auto pane = std::make_shared<LeaderboardWidgetPane>();
    // An empty list is a valid content of the column and asks for no room, neither in height nor
    // in width.
    pane->setItems(LeaderboardWidgetPane::Rows{});
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 0);
    EXPECT_FLOAT_EQ(pane->getPrefWidth(), 0);
    LeaderboardWidgetPane::Rows rows;
    for (int i = 0; i < 10; ++i) rows.push_back(std::make_shared<LeaderboardWidgetItem>(Template::Small, boardEntry(i, "p", i)));
    pane->setSize(429, 474);
    pane->setItems(rows);
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 474);
    EXPECT_FLOAT_EQ(pane->getPrefWidth(), 429);
    for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(rows[static_cast<size_t>(k)]->getY(), 474.0f - 51 - 47 * k) << k;
    pane->setSize(429, 900);
    pane->layout();
    // The rows hang from the top, so the second one lies at 802 and the extra height stays free
    // under the last row.
    EXPECT_FLOAT_EQ(rows[1]->getY(), 900.0f - 51 - 47) << "a taller pane does not widen the overlap";
    pane->clearItems();
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 0);
    EXPECT_EQ(rows[0]->getParent(), nullptr);
}

TEST_F(LeaderboardsTest, ABoardShowsThePageOfItsNamedDescriptorAndFollowsOnlyThatIndex) {
    ASSERT_TRUE(bed.ready());
    auto board = std::make_shared<LeaderboardHallOfFameWidget>();
    board->setBounds(0, 0, bed.width(), bed.height());
    bed.stage().addActor(board);
    EXPECT_EQ(board->getRankTitle().getTextUtf8(), Zindo::getText("RANK"));
    EXPECT_EQ(board->getValueTitle().getTextUtf8(), Zindo::getText("SUM_POINTS"));

    // Pages are kept by their index. Storing the page of index 7 next does not push out this one,
    // which is found again once a descriptor names index 4.
    Zindo::setLeaderboardData(boardPage(4, 3, {}));
    publishPage(boardPage(7, 2, {}));
    EXPECT_EQ(board->getLeaderboardDataShown(), nullptr) << "a page before any descriptor";

    // The name differs from the wanted one only in its capital H, and that is enough to leave the
    // board without a descriptor and without rows.
    storeBoards({{"Hall of fame hof_points", 4}, {"top players chips", 3}});
    publishInfos();
    EXPECT_EQ(board->getLeaderboardInfo(), nullptr) << "names are matched exactly";
    EXPECT_FALSE(board->getWidgetPane().getItems().has_value());

    // The board's descriptor now stands second in the list. It is found by its name, and the page
    // then by the index it carries, so the place in the list does not matter.
    storeBoards({{"top players chips", 3}, {"hall of fame hof_points", 4}});
    publishInfos();
    ASSERT_NE(board->getLeaderboardInfo(), nullptr);
    ASSERT_TRUE(board->getWidgetPane().getItems().has_value());
    EXPECT_EQ(board->getWidgetPane().getItems()->size(), 3u) << "the stored page of index 4";
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "") << "no caller entry";

    // Index 3 belongs to a stored descriptor too, but to that of another board, so its nine rows
    // must not replace the three on show.
    publishPage(boardPage(3, 9, {}));
    EXPECT_EQ(board->getWidgetPane().getItems()->size(), 3u) << "another board's page";

    // The own row comes from the caller list and not from the rows: rank 57 is shown although the
    // page has only 12.
    auto own = boardPage(4, 12, {boardEntry(57, "Me", 4321.0)});
    publishPage(own);
    EXPECT_EQ(board->getWidgetPane().getItems()->size(), 12u);
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "57.");
    EXPECT_EQ(board->getCurrentPlayerName().getTextUtf8(), "Me");
    EXPECT_EQ(board->getCurrentPlayerValue().getTextUtf8(), "4,321");

    // The own row is filled only when there is exactly one caller entry; with two there is no
    // telling which to show, and the previous text has to go as well.
    publishPage(boardPage(4, 5, {boardEntry(1, "a", 1), boardEntry(2, "b", 2)}));
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "") << "two caller entries leave the own row blank";
    board->dispose();
}

TEST_F(LeaderboardsTest, ALongPageIsCutAndTheFilledBoardIsDrawn) {
    ASSERT_TRUE(bed.ready());
    auto board = std::make_shared<LeaderboardTopPlayersWidget>();
    board->setBounds(0, 0, bed.width(), bed.height());
    bed.stage().addActor(board);
    storeBoards({{"top players chips", 2}});
    // The page is stored before the descriptors are announced and no page event is sent, so the
    // board has to fill itself from the store.
    Zindo::setLeaderboardData(boardPage(2, 5000, {boardEntry(321, "Yours Truly", 150250)}));
    publishInfos();
    ASSERT_TRUE(board->getWidgetPane().getItems().has_value());
    EXPECT_EQ(board->getWidgetPane().getItems()->size(), LeaderboardPanelWidget::kMaxRows);
    EXPECT_EQ(board->getValueTitle().getTextUtf8(), Zindo::getText("COINS"));
    bed.frames(2);
    const float lowest = std::min({board->getRankTitle().getFontScaleX(), board->getPlayerTitle().getFontScaleX(),
                                   board->getValueTitle().getFontScaleX()});
    // The rank and value titles must share the smallest of the three scales here. The player title
    // is held to the same scale only in the narrow layout below.
    EXPECT_FLOAT_EQ(board->getRankTitle().getFontScaleX(), lowest);
    EXPECT_FLOAT_EQ(board->getValueTitle().getFontScaleX(), lowest);
    // At 40 percent of the width the titles no longer fit at full size, which forces a scale under
    // 1.
    board->setSize(0.4f * static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    board->layout();
    const float narrow = board->getRankTitle().getFontScaleX();
    EXPECT_LT(narrow, 1) << "a narrow board shrinks its titles";
    EXPECT_FLOAT_EQ(board->getPlayerTitle().getFontScaleX(), narrow) << "the three titles at one scale";
    EXPECT_FLOAT_EQ(board->getValueTitle().getFontScaleX(), narrow);
    // The full size has to be restored before the picture is taken and the pixel read, since both
    // look at the drawn board.
    board->setSize(static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    board->layout();
    bed.screenshot("profile-leaderboard-top-players");
    const auto& first = *board->getWidgetPane().getItems()->front();
    const auto centre = testsupport::ScreenTestBed::centreOf(first);
    const auto pixel = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    // A sum of 0 would be pure black, meaning that nothing was drawn at the centre of the row.
    EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 0) << "the first row's frame is drawn";
    board->dispose();
}

// Each entry first gets a decoy named "Type" with the value 1. If names were compared without
// regard to case, it would pass as an American entry. The real "type" follows only when one is
// given.
LeaderboardEntry typedEntry(int32_t rank, const std::string& name, double value, std::optional<double> type) {
    LeaderboardEntry entry = boardEntry(rank, name, value);
    entry.additionalData = std::vector<LeaderboardEntry::MetaData>();
    LeaderboardEntry::MetaData other;
    other.name = "Type";
    other.value = 1;
    entry.additionalData->push_back(other);
    if (type) {
        LeaderboardEntry::MetaData meta;
        meta.name = "type";
        meta.value = *type;
        entry.additionalData->push_back(meta);
    }
    return entry;
}

TEST_F(LeaderboardsTest, TheHiScoreBoardShowsTheSelectedVariantsEntriesOnly) {
    ASSERT_TRUE(bed.ready());
    using nubo::zindo::enums::ZindoVariation;
    auto board = std::make_shared<LeaderboardHiScoreWidget>();
    board->setBounds(0, 0, bed.width(), bed.height());
    bed.stage().addActor(board);
    EXPECT_EQ(board->getVariationSelector().getSelectedVariation(), ZindoVariation::American);
    EXPECT_EQ(board->getValueTitle().getTextUtf8(), Zindo::getText("POINTS"));
    // Children are drawn in the order of their z-index, so these neighbouring indices fix what
    // covers what when the selector unfolds.
    EXPECT_EQ(board->getVariationSelector().getZIndex(), board->getValueTitle().getZIndex() + 1)
        << "the selector is drawn after the column titles";
    EXPECT_EQ(board->getCurrentPlayerRank().getZIndex(), board->getVariationSelector().getZIndex() + 1) << "and before the own row";

    auto page = std::make_shared<LeaderboardData>();
    page->index = 1;
    page->leaderboard = std::vector<LeaderboardEntry>{
        typedEntry(1, "Standard one", 300, 2.0), typedEntry(2, "American one", 290, 1.0),
        typedEntry(3, "No type", 280, std::nullopt), typedEntry(4, "Standard two", 270, 2.9),
        typedEntry(5, "American two", 260, 1.0)};
    page->caller = std::vector<LeaderboardEntry>{typedEntry(40, "Me", 150, 2.0), typedEntry(41, "Me", 120, 1.0),
                                                 typedEntry(42, "Me", 110, 1.0)};
    storeBoards({{"hi-score hs_points", 1}});
    Zindo::setLeaderboardData(page);
    publishInfos();
    ASSERT_TRUE(board->getWidgetPane().getItems().has_value());
    ASSERT_EQ(board->getWidgetPane().getItems()->size(), 2u);
    EXPECT_EQ(board->getWidgetPane().getItems()->front()->getNameString(), "American one");
    // Entry 40 has type 2 and is passed over; 41 and 42 both fit, and the first is taken. The hall
    // of fame board differs here: it shows none when there are two.
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "41.") << "the first of the variant's own entries";

    auto& analytics = bed.game().helper().analytics;
    const size_t before = analytics.size();
    // No page is published and no frame is run: choosing a variant filters the page already held
    // and takes effect within the call.
    board->getVariationSelector().setSelectedVariation(ZindoVariation::Standard);
    ASSERT_EQ(board->getWidgetPane().getItems()->size(), 2u) << "2.9 counts as 2";
    EXPECT_EQ(board->getWidgetPane().getItems()->back()->getNameString(), "Standard two");
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "40.");
    // One choice reports one event. The list was bound by reference above, so it shows the new
    // entry, while the earlier size was copied.
    ASSERT_EQ(analytics.size(), before + 1);
    EXPECT_EQ(analytics.back().first, "navigate_leaderboards");
    EXPECT_EQ(analytics.back().second.at("leaderboard"), "hi-score");
    EXPECT_EQ(analytics.back().second.at("variation"), "Standard");

    board->getVariationSelector().setSelectedVariation(ZindoVariation::Maxi);
    // No entry has this variant's type. The list is then present but empty, and the own row goes
    // blank instead of keeping the previous variant's rank.
    EXPECT_TRUE(board->getWidgetPane().getItems()->empty());
    EXPECT_EQ(board->getCurrentPlayerRank().getTextUtf8(), "");
    // A missing entry belongs to no variant and must be answered without being read.
    EXPECT_FALSE(LeaderboardHiScoreWidget::isEntryForVariation(nullptr, ZindoVariation::American));
    board->getVariationSelector().setSelectedVariation(ZindoVariation::American);
    bed.frames(2);
    bed.screenshot("profile-leaderboard-hi-score");
    board->dispose();
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
