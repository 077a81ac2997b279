// The score sheet on the packaged assets: rows and rounds from the configuration, the layout
// arithmetic, bubbles kept or replaced and tapped for real, scores, sums, markers and rounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/enums/Language.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/widgets/game/CombinationHintWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/utils/Enums.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Exceptions.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "nubo/zindo/common/AllowedPicks.h"
#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::ui::widgets::game {
namespace {

using SheetVariation = nubo::zindo::enums::ZindoVariation;

// Records what the sheet hands to the game table.
class RecordingSheet : public ScoringTableWidget {
public:
    using ScoringTableWidget::ScoringTableWidget;
    using ScoringTableWidget::updateHintExample;
    // The base method is not called, so a pick has no effect beyond this record. The player is
    // kept as a raw pointer and may be read only while the sheet or someone else still owns that
    // player.
    void onCombinationPicked(const std::shared_ptr<Player>& player, int32_t combinationId, int32_t value) override {
        picks.push_back({player.get(), combinationId, value});
    }
    void onTotalScoreLabelClicked() override { ++totalClicks; }
    // Holding the shared pointer keeps the hint alive, so a test can inspect it after the tap.
    void onShowCombinationHint(const std::shared_ptr<CombinationHintWidget>& hint) override { hints.push_back(hint); }

    struct Pick {
        const Player* player;
        int32_t combinationId;
        int32_t value;
    };
    std::vector<Pick> picks;
    int32_t totalClicks = 0;
    std::vector<std::shared_ptr<CombinationHintWidget>> hints;
};

// Rows, rounds and names come from the packaged configuration of the variation, so the sheet is
// built from the same data as in a game.
std::shared_ptr<gamesettings::TrainingGameSettings> sheetSettings(SheetVariation variation) {
    auto settings = std::make_shared<gamesettings::TrainingGameSettings>();
    settings->config = testsupport::packagedConfig(variation);
    return settings;
}

// A count of 0 or 5 is passed on unchecked, which lets a test hand the sheet a number of seats it
// has to refuse.
std::vector<std::shared_ptr<Player>> sheetSeats(int32_t count) {
    return testsupport::seats(std::vector<enums::PlayerType>(static_cast<size_t>(count), enums::PlayerType::LocalHuman));
}

// Picks of the `Any` column, one entry per combination row.
nubo::zindo::common::AllowedPicks sheetPicks(std::vector<std::optional<int32_t>> entries) {
    // Position i of the list belongs to the i-th combination row, not to the sheet's row i,
    // because sum and bonus rows take no entry. An empty optional means that the row cannot be
    // picked, while 0 is a pick worth nothing.
    nubo::zindo::common::AllowedPicks::Map map;
    map[nubo::zindo::enums::ScoringSequenceOrder::Any] = std::move(entries);
    return nubo::zindo::common::AllowedPicks(std::move(map));
}

class ScoringTableWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // The guard reads the fixture's clockMs through this pointer, so time between taps stands
        // still unless a test moves it. TearDown has to drop the lambda before the fixture is
        // gone.
        InputGuard::setClockForTests([this] { return clockMs; });
    }
    void TearDown() override { InputGuard::resetForTests(); }

    std::shared_ptr<RecordingSheet> placeSheet(SheetVariation variation, int32_t players) {
        auto sheet = std::make_shared<RecordingSheet>(sheetSettings(variation), sheetSeats(players));
        // The layout test calculates with this width of 560 and height of 860.
        sheet->setBounds(20, 40, 560, 860);
        bed.stage().addActor(sheet);
        // Sizes and positions are valid only after a frame has laid the sheet out.
        bed.frame();
        return sheet;
    }

    testsupport::ScreenTestBed bed;
    int64_t clockMs = 1000000;
};

TEST_F(ScoringTableWidgetTest, RowsRoundsAndNamesFollowTheConfiguration) {
    auto sheet = placeSheet(SheetVariation::Standard, 2);
    // Upper 6, sum and bonus, lower 9, total.
    EXPECT_EQ(sheet->getNumberOfRows(), 18);
    // The name column and one for each of the two players.
    EXPECT_EQ(sheet->getNumberOfColumns(), 3);
    // One round for each field a player fills: 6 upper and 9 lower.
    EXPECT_EQ(sheet->getNumberOfRounds(), 15);
    const auto& rows = sheet->getHeaderDataList();
    EXPECT_EQ(rows[0].label->getTextUtf8(), "1");
    EXPECT_EQ(rows[6].type, ScoringTableWidget::CellType::SCORE);
    EXPECT_EQ(rows[7].type, ScoringTableWidget::CellType::BONUS);
    EXPECT_EQ(rows[8].label->getTextUtf8(), "X 2");
    // The sum row starts at "0" while an unscored combination stays blank, so a blank can be told
    // from a scored 0.
    EXPECT_EQ(rows[6].valueLabels[1]->getTextUtf8(), "0");
    EXPECT_EQ(rows[8].valueLabels[1]->getTextUtf8(), "");
    EXPECT_EQ(rows[17].type, ScoringTableWidget::CellType::TOTAL);
    EXPECT_EQ(sheet->getRoundInfoLabel()->getTextUtf8(), "Round 1 of 15");

    // The same id has a different name in each variation, so a name cannot be looked up by id
    // alone.
    EXPECT_EQ(ScoringTableWidget::getCombinationName(13, SheetVariation::American), "4 IN A ROW");
    EXPECT_EQ(ScoringTableWidget::getCombinationName(13, SheetVariation::Standard), "1-2-3-4-5");
    EXPECT_EQ(ScoringTableWidget::getCombinationName(17, SheetVariation::Maxi), "2 x 3");
    EXPECT_EQ(ScoringTableWidget::getCombinationName(99, SheetVariation::Maxi), "");
    EXPECT_TRUE(bed.game().log().contains("No name for combination id: 99"));

    // The sheet takes one to four players; these are the nearest counts on either side.
    for (int32_t count : {0, 5}) {
        EXPECT_THROW(RecordingSheet(sheetSettings(SheetVariation::Standard), sheetSeats(count)),
                     doz::utils::IllegalArgumentException)
            << count << " players";
    }
}

TEST(ScoringTableWidgetInTheWindowTest, TheNamesStandClearOfTheirCellsEdgesInEveryLanguageAndVariant) {
    // Pixels of the window between a name and its cell's left edge or the grid line on its right.
    constexpr float room = 4;
    using testsupport::ScreenTestBed;
    testsupport::MainScreenRun run(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    if (!run.bed.ready()) GTEST_SKIP() << "no headless context";
    ASSERT_TRUE(run.openMainScreen());
    gamesettings::Settings::showGameHints = false;
    auto& training = gamesettings::Settings::training;
    // The settings are static and may not exist yet. Since training is a reference, the assignment
    // fills the static itself, and later rounds of the loop reuse it.
    if (training == nullptr) training = std::make_shared<gamesettings::Settings::TrainingSettings>();
    for (const auto variation : {SheetVariation::American, SheetVariation::Standard, SheetVariation::Maxi}) {
        training->variation = variation;
        training->numberOfPlayers = 2;
        // Names and types have four entries although just two players take part.
        training->playerNames = {"", "", "", ""};
        training->playerTypes = {enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy, enums::PlayerType::LocalBotEasy,
                                 enums::PlayerType::LocalBotEasy};
        run.screen->setActiveView(run.screen->getViews().training, false);
        run.settle();
        run.screen->startTrainingGame();
        run.settle();
        auto* game = run.screen->getGameView();
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(game->getGameWidgets().empty());
        auto& sheet = game->getGameWidgets().front()->getScoringTable();
        for (const auto language : doz::utils::enumValues<enums::Language>()) {
            if (!enums::isLanguageSupported(language)) continue;
            global::Zindo::changeLanguage(language);
            // The new texts have to be laid out and drawn before their boxes can be measured.
            run.frames(2);
            const std::string code(enums::toStringISO_639_1(language));
            // Guards the front() below, which is undefined on an empty list.
            ASSERT_FALSE(sheet.getVerticalLines().empty());
            const float left = testsupport::stageBoxOf(sheet).left;
            // The first vertical line closes the name column, so the sheet's left edge and this
            // line bound the space for a name.
            const float line = testsupport::stageBoxOf(*sheet.getVerticalLines().front()).left;
            for (const auto& row : sheet.getHeaderDataList()) {
                const auto text = testsupport::drawnTextBox(*row.label);
                // A row whose label draws nothing has no edges to measure.
                if (text.empty()) continue;
                EXPECT_GE(text.left - left, room) << code << " \"" << row.label->getTextUtf8() << "\" after its cell's edge";
                EXPECT_GE(line - text.right, room) << code << " \"" << row.label->getTextUtf8() << "\" before the grid line";
            }
            if (language == enums::Language::Turkish) run.bed.screenshot("score-sheet-window-" + code + "-" + std::string(doz::utils::enumName(variation)));
        }
        // Puts the shared language back, so the next variation and later tests start from English.
        global::Zindo::changeLanguage(enums::Language::English);
        run.screen->setActiveView(run.screen->getViews().mainMenu, false);
        run.settle();
        // Cleared after the view has changed. The reference sheet points into one of these games
        // and must not be used from here on.
        game->clearGames();
    }
}

TEST_F(ScoringTableWidgetTest, ColumnsAndHeaderTabsFollowThePlayerCount) {
    struct Case {
        int32_t players;
        float factor;  // of a quarter of the space the name column leaves
    };
    // The factor is 4 / players but at most 2, so one player gets a column no wider than each of
    // two would.
    for (const Case& c : {Case{1, 2.0f}, Case{2, 2.0f}, Case{3, 4.0f / 3.0f}, Case{4, 1.0f}}) {
        auto sheet = placeSheet(SheetVariation::Standard, c.players);
        SCOPED_TRACE(c.players);
        const float header = sheet->getHeaderColWidth();
        // For two to four players the name column and player columns add up to 372: with a name
        // column of 100, two players get 272 * 0.25 * 2 = 136 each, and 100 + 272 = 372. A single
        // player's column leaves part of that free.
        EXPECT_NEAR(sheet->getPlayerColWidth(), (372 - header) * 0.25f * c.factor, 1e-3);
        const auto& widths = sheet->getColumnWidths();
        ASSERT_EQ(widths.size(), static_cast<size_t>(c.players + 1));
        // Stretches the columns together to the sheet's 560, whatever they added up to before.
        // Each drawn width is then 5 less than its stretched share.
        const float scale = 560 / (header + sheet->getPlayerColWidth() * static_cast<float>(c.players));
        EXPECT_NEAR(widths[0], header * scale - 5, 1e-3);
        EXPECT_NEAR(widths.back(), sheet->getPlayerColWidth() * scale - 5, 1e-3);
        // Tabs overlap by 4; the last is 8 wider.
        const auto& tabs = sheet->getHeaderImages();
        EXPECT_NEAR(tabs[0]->getX(), 2 + widths[0], 1e-3);
        for (size_t i = 0; i < tabs.size(); ++i) {
            // 4 for the overlap, and 8 more on the last tab.
            const float extra = i + 1 == tabs.size() ? 12.0f : 4.0f;
            EXPECT_NEAR(tabs[i]->getWidth(), widths[i + 1] + extra, 1e-3);
            if (i > 0) {
                EXPECT_NEAR(tabs[i]->getX(), tabs[i - 1]->getRight() - 4, 1e-3);
            }
        }
        const float h = static_cast<float>(global::Assets::texPlayerHeaders[0]->getRegionHeight()) * 1.3f;
        EXPECT_NEAR(tabs[0]->getHeight(), h, 1e-3);
        // The 18 rows share the height left under the tabs after a further 16 is taken off.
        EXPECT_NEAR(sheet->getRowHeight(), (860 - h - 16) / 18, 1e-3);
        EXPECT_EQ(sheet->getVerticalLines().size(), static_cast<size_t>(c.players));
        // Rows less one per table: 5 + 1 + 8 + 0.
        EXPECT_EQ(sheet->getHorizontalLines().size(), 14u);
        // Takes the sheet off the stage before the next one is placed on the same bounds.
        sheet->remove();
    }
}

TEST_F(ScoringTableWidgetTest, BubblesStayWhenUnchangedAndATapPicksOnce) {
    auto sheet = placeSheet(SheetVariation::Standard, 2);
    // All fifteen start empty, so just the three rows set below can get a bubble. Entry 6 lands on
    // row 8 because the sum and bonus rows stand between.
    std::vector<std::optional<int32_t>> entries(15);
    entries[0] = 3;   // Ones, row 0
    entries[1] = 0;   // Twos, row 1
    entries[6] = 12;  // OnePair, row 8
    auto picks = sheetPicks(entries);
    sheet->setAllowedPicks(2, &picks);
    ASSERT_EQ(sheet->getBubbles().size(), 3u);
    // These copies keep the buttons alive after the sheet drops them, so they can still be
    // compared and asked for their parent.
    const auto firstTop = sheet->getBubbles()[0].topButton;
    const auto pairTop = sheet->getBubbles()[2].topButton;
    // Bubbles change sides from row to row: row 0 points left, row 1 right.
    EXPECT_EQ(sheet->getBubbles()[0].left, true);
    EXPECT_EQ(sheet->getBubbles()[1].left, false);
    EXPECT_EQ(sheet->getAvailableScore(2, 7), 12);
    EXPECT_TRUE(sheet->hasNonZeroPickValue());

    // A zero pick shows the plain bubble whatever the player; the others the player's colour.
    const auto regionOf = [](const ScoringTableWidget::BubbleData& bubble) {
        auto drawable = std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(
            bubble.bottomButton->getStyle()->up);
        return drawable ? drawable->getRegion().get() : nullptr;
    };
    // The first index is the player's number, or 0 for the plain bubble; the second is 0 for
    // pointing left and 1 for right.
    EXPECT_EQ(regionOf(sheet->getBubbles()[0]), global::Assets::texBubbles[2][0].get());
    EXPECT_EQ(regionOf(sheet->getBubbles()[1]), global::Assets::texBubbles[0][1].get());

    // Same picks: the same buttons. One value changed: only that bubble is new.
    sheet->setAllowedPicks(2, &picks);
    EXPECT_EQ(sheet->getBubbles()[0].topButton, firstTop);
    // From 12 to 10 in the same row, so the bubble differs by its value alone.
    entries[6] = 10;
    auto changed = sheetPicks(entries);
    sheet->setAllowedPicks(2, &changed);
    ASSERT_EQ(sheet->getBubbles().size(), 3u);
    EXPECT_EQ(sheet->getBubbles()[0].topButton, firstTop);
    EXPECT_FALSE(pairTop->hasParent()) << "the old bubble left the sheet";
    EXPECT_EQ(sheet->getAvailableScore(2, 7), 10);
    bed.frame();
    bed.screenshot("scoring-table-bubbles");

    // A real tap picks; a second one, quick or not, does not pick again.
    const auto top = sheet->getBubbles()[0].topButton;
    bed.tap(*top);
    ASSERT_EQ(sheet->picks.size(), 1u);
    EXPECT_EQ(sheet->picks[0].combinationId, 1);
    EXPECT_EQ(sheet->picks[0].value, 3);
    EXPECT_EQ(sheet->picks[0].player->id, 102) << "the second seat";
    // The guard's clock has not moved since the first tap, so this is the quick repeat; the next
    // one comes 500 ms later. Neither picks, which shows that the first pick locked the bubbles
    // and not just the guard's timing.
    bed.tap(*top);
    clockMs += 500;
    bed.tap(*top);
    EXPECT_EQ(sheet->picks.size(), 1u) << "double pick";
    // The table gives the pick back (a declined zero-score question): the bubbles take taps again.
    sheet->setAllowedPicksDisabled(false);
    clockMs += 500;
    bed.tap(*top);
    EXPECT_EQ(sheet->picks.size(), 2u);
    // Disabled bubbles take no tap.
    sheet->setAllowedPicksDisabled(true);
    clockMs += 500;
    bed.tap(*top);
    EXPECT_EQ(sheet->picks.size(), 2u);

    // All entries empty: no bubble.
    auto none = sheetPicks(std::vector<std::optional<int32_t>>(15));
    sheet->setAllowedPicks(2, &none);
    EXPECT_TRUE(sheet->getBubbles().empty());
    EXPECT_FALSE(top->hasParent());
    nubo::zindo::common::AllowedPicks noAny;
    // Puts bubbles back first, so that the call without an `Any` column has something to remove.
    sheet->setAllowedPicks(2, &picks);
    sheet->setAllowedPicks(2, &noAny);
    EXPECT_TRUE(sheet->getBubbles().empty());
    EXPECT_TRUE(bed.game().log().contains("SetAllowedPicks. No picks for ScoringSequenceOrder: Any"));
}

TEST_F(ScoringTableWidgetTest, EachBubbleStaysInsideItsCellLeavingNamesAndScoresClear) {
    for (const auto& [variation, players] : {std::pair{SheetVariation::Maxi, 4}, std::pair{SheetVariation::American, 3},
                                             std::pair{SheetVariation::Standard, 2}}) {
        auto sheet = placeSheet(variation, players);
        const auto& rows = sheet->getHeaderDataList();
        // The first player has scored every other row; the second may pick every row.
        std::vector<std::optional<int32_t>> entries;
        int32_t index = 0;
        for (const auto& row : rows) {
            if (row.type != ScoringTableWidget::CellType::COMBINATION) continue;
            // Gives 0, 7, 14 and so on, a mix of digit counts whose first value is a 0 and so
            // shows the plain bubble.
            entries.emplace_back(index * 7 % 120);
            // The index counts combinations from 0, so the first player's scores stand in the
            // second, fourth and sixth combination and so on.
            if (index % 2 == 1) sheet->setScore(1, row.combinationId, 25);
            ++index;
        }
        auto picks = sheetPicks(entries);
        sheet->setAllowedPicks(2, &picks);
        bed.frame();
        ASSERT_EQ(sheet->getBubbles().size(), entries.size());
        for (const auto& bubble : sheet->getBubbles()) {
            // The cell: the second player's value label of the bubble's row.
            const auto& cell = *rows[static_cast<size_t>(bubble.row)].valueLabels[1];
            // Both boxes are turned into window points because a cell and a button may have
            // different parents, whose local coordinates cannot be compared.
            const auto cellLow = testsupport::ScreenTestBed::windowPointOf(cell, 0, 0);
            const auto cellHigh = testsupport::ScreenTestBed::windowPointOf(cell, cell.getWidth(), cell.getHeight());
            const auto& button = *bubble.bottomButton;
            const auto low = testsupport::ScreenTestBed::windowPointOf(button, 0, 0);
            const auto high = testsupport::ScreenTestBed::windowPointOf(button, button.getWidth(), button.getHeight());
            EXPECT_GE(low[0], cellLow[0] - 1) << "row " << bubble.row;
            EXPECT_LE(high[0], cellHigh[0] + 1) << "row " << bubble.row;
            EXPECT_GE(low[1], cellLow[1] - 1) << "row " << bubble.row;
            EXPECT_LE(high[1], cellHigh[1] + 1) << "row " << bubble.row;
            // Without a lower bound, a bubble shrunk to almost nothing would pass the checks
            // above.
            EXPECT_GT(button.getHeight(), 0.6f * cell.getHeight()) << "row " << bubble.row;
        }
        // Searches the whole stage, so names and scores beside the bubbles are covered too.
        const auto problems = testsupport::findTextProblems(bed.stage());
        EXPECT_TRUE(problems.empty()) << players << " players:\n" << testsupport::describe(problems);
        bed.screenshot("scoring-table-bubbles-" + std::to_string(players));
        sheet->remove();
        sheet->dispose();
    }
}

// The luminance of a drawn pixel, 0 to 1, for contrast ratios.
float sheetLuminance(const std::array<uint8_t, 4>& pixel) {
    // Undoes the sRGB curve of one channel: dark values are divided by 12.92, the rest follow the
    // power curve, and 255 gives 1.
    const auto channel = [](uint8_t value) {
        const float c = static_cast<float>(value) / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so white gives 1 and black 0. Alpha is left out.
    return 0.2126f * channel(pixel[0]) + 0.7152f * channel(pixel[1]) + 0.0722f * channel(pixel[2]);
}

// A Maxi sheet of four players at the size the table gives it in portrait: every total stands
// inside its column, clear of the lines, and the pick bubbles' numbers are large in their bubble
// and dark on its light picture.
TEST_F(ScoringTableWidgetTest, FourPlayerMaxiTotalsStayInTheirColumnsAndBubbleNumbersReadWell) {
    auto sheet = std::make_shared<RecordingSheet>(sheetSettings(SheetVariation::Maxi), sheetSeats(4));
    // Four player columns and the names share just 360 units, which makes three-digit totals a
    // tight fit.
    sheet->setBounds(10, 10, 360, 1050);
    bed.stage().addActor(sheet);
    const int32_t totals[] = {43, 221, 193, 234};
    // The sheet counts players from 1, the array from 0.
    for (int32_t player = 1; player <= 4; ++player) sheet->setTotalScore(player, totals[player - 1]);
    std::vector<std::optional<int32_t>> entries;
    for (const auto& row : sheet->getHeaderDataList()) {
        // The size is read before the entry is added, so the values run 0, 11, 22 up to 121 and
        // then go on from 132 % 130 = 2. That puts one, two and three digits into bubbles.
        if (row.type == ScoringTableWidget::CellType::COMBINATION) entries.emplace_back(static_cast<int32_t>(entries.size()) * 11 % 130);
    }
    auto picks = sheetPicks(entries);
    sheet->setAllowedPicks(2, &picks);
    bed.frame();
    bed.screenshot("scoring-table-maxi-four-players");

    const auto& lines = sheet->getVerticalLines();
    const auto& total = sheet->getHeaderDataList().back();
    ASSERT_EQ(total.type, ScoringTableWidget::CellType::TOTAL);
    ASSERT_EQ(lines.size(), 4U);
    for (size_t player = 0; player < 4; ++player) {
        const auto text = testsupport::drawnTextBox(*total.valueLabels[player]);
        const float left = testsupport::stageBoxOf(*lines[player]).right;
        // Line i stands at the left of player i's column. The last column has no line after it and
        // ends at the sheet's edge.
        const float right = player + 1 < lines.size() ? testsupport::stageBoxOf(*lines[player + 1]).left
                                                       : testsupport::stageBoxOf(*sheet).right;
        EXPECT_GT(text.left, left) << "total " << totals[player] << ": clear of its column's left line";
        EXPECT_LT(text.right, right) << "total " << totals[player] << ": clear of its column's right edge";
    }

    ASSERT_EQ(sheet->getBubbles().size(), entries.size());
    std::vector<testsupport::StageBox> texts;
    for (const auto& bubble : sheet->getBubbles()) {
        const auto box = testsupport::stageBoxOf(*bubble.bottomButton);
        // Stored in the order of the bubbles; the pixel comparison below matches texts, pixels and
        // bubbles by this index.
        texts.push_back(testsupport::drawnTextBox(*bubble.topButton->getLabel()));
        EXPECT_TRUE(box.containsBox(texts.back(), 0.5f)) << "bubble " << bubble.value << ": the number inside its bubble";
        EXPECT_GE(texts.back().height(), 0.45f * box.height()) << "bubble " << bubble.value << ": digits about half the bubble's height";
    }
    // What the eye reads of a bubble's number is the copy drawn on top: its pixels are those that
    // change when only that copy is shown.
    const auto pixels = [&] {
        // Draws the changed visibility without letting any time pass, so two readings differ in
        // the numbers alone.
        bed.frame(0);
        std::vector<std::vector<std::array<uint8_t, 4>>> read;
        for (const auto& text : texts) {
            read.emplace_back();
            for (float y = text.bottom; y <= text.top; y += 1) {
                for (float x = text.left; x <= text.right; x += 1) {
                    // The text boxes are in stage coordinates while windowPointOf takes points
                    // local to the sheet, so the sheet's position is taken off first.
                    const auto at = testsupport::ScreenTestBed::windowPointOf(*sheet, x - sheet->getX(), y - sheet->getY());
                    read.back().push_back(bed.pixel(static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1])));
                }
            }
        }
        return read;
    };
    const auto showNumbers = [&](bool top, bool bottom) {
        for (const auto& bubble : sheet->getBubbles()) {
            bubble.topButton->getLabel()->setVisible(top);
            bubble.bottomButton->getLabel()->setVisible(bottom);
        }
    };
    // The bottom copy is hidden in both readings, so a pixel that differs between them belongs to
    // the top copy. Afterwards both copies are shown again.
    showNumbers(true, false);
    const auto shown = pixels();
    showNumbers(false, false);
    const auto ground = pixels();
    showNumbers(true, true);
    for (size_t b = 0; b < texts.size(); ++b) {
        std::vector<float> ratios;
        for (size_t i = 0; i < shown[b].size(); ++i) {
            const float a = sheetLuminance(shown[b][i]), g = sheetLuminance(ground[b][i]);
            // Pixels whose luminance hardly changes are not part of the number. For the others
            // this is the WCAG contrast ratio, lighter over darker with 0.05 added to each:
            // luminance 0 on 0.5 gives 0.55 / 0.05 = 11.
            if (std::fabs(a - g) > 0.02f) ratios.push_back((std::max(a, g) + 0.05f) / (std::min(a, g) + 0.05f));
        }
        const int32_t value = sheet->getBubbles()[b].value;
        // The median below needs at least one value; an empty list would mean that the number was
        // not drawn.
        ASSERT_FALSE(ratios.empty()) << "bubble " << value;
        std::sort(ratios.begin(), ratios.end());
        // The median is used because the smoothed edges of the digits blend with the bubble and
        // would pull a minimum down. 4.5 is the WCAG AA minimum for normal text.
        EXPECT_GE(ratios[ratios.size() / 2], 4.5f) << "bubble " << value << ": the number's contrast with its bubble";
    }
}

// A pick bubble's number is drawn in the middle of the bubble's body, the bubble less its tail,
// for bubbles pointing left and right: read from the pixels as drawn, the body as the bubble's
// light fill across its middle rows (the tail is at the foot) and the number as its dark strokes.
TEST_F(ScoringTableWidgetTest, ABubblesNumberIsDrawnInTheMiddleOfItsBodyAwayFromTheTail) {
    auto sheet = placeSheet(SheetVariation::Standard, 2);
    // Rows 0 and 2 point left, 1 and 3 right; a zero shows the plain bubble.
    auto picks = sheetPicks({8, 0, 40, 3});
    sheet->setAllowedPicks(2, &picks);
    bed.frame();
    bed.screenshot("scoring-table-bubble-bodies");
    ASSERT_EQ(sheet->getBubbles().size(), 4u);
    for (const auto& bubble : sheet->getBubbles()) {
        SCOPED_TRACE("value " + std::to_string(bubble.value) + (bubble.left ? ", pointing left" : ", pointing right"));
        const auto& button = *bubble.bottomButton;
        const auto low = testsupport::ScreenTestBed::windowPointOf(button, 0, 0);
        const auto high = testsupport::ScreenTestBed::windowPointOf(button, button.getWidth(), button.getHeight());
        // Taking the smaller and larger value keeps this right whichever way the window's axes
        // run. Rounding outwards keeps partly covered pixels in.
        const int32_t left = static_cast<int32_t>(std::floor(std::min(low[0], high[0])));
        const int32_t right = static_cast<int32_t>(std::ceil(std::max(low[0], high[0])));
        const float bottom = std::min(low[1], high[1]);
        const float height = std::fabs(high[1] - low[1]);
        // The middle rows: clear of the rounded corners, of the tail at the foot and of the
        // number's white copy below its strokes.
        std::vector<float> bodyCentres;
        // Start values that any stroke pixel replaces. If none is found, inkLeft stays above
        // inkRight and the assertion after the loop fails.
        float inkLeft = 1e9f, inkRight = -1e9f;
        for (int32_t y = static_cast<int32_t>(bottom + 0.35f * height); y <= static_cast<int32_t>(bottom + 0.7f * height); ++y) {
            int32_t fillLeft = -1, fillRight = -1;
            // Starts and ends two pixels outside the button, so that a body reaching its very edge
            // is still found.
            for (int32_t x = left - 2; x <= right + 2; ++x) {
                if (sheetLuminance(bed.pixel(x, y)) > 0.35f) {
                    // The first light pixel fixes the left end and each later one moves the right
                    // end. Dark strokes in between are skipped over and do not split the body.
                    if (fillLeft < 0) fillLeft = x;
                    fillRight = x;
                }
            }
            ASSERT_GE(fillLeft, 0) << "row " << y << " crosses the bubble";
            bodyCentres.push_back((fillLeft + fillRight) / 2.0f);
            // The strokes: dark on the body's light fill (the sheet beside the body is dark too).
            for (int32_t x = fillLeft + 1; x < fillRight; ++x) {
                // 0.05 lies far below the 0.35 that counts as fill, so blended pixels between the
                // two belong to neither.
                if (sheetLuminance(bed.pixel(x, y)) < 0.05f) {
                    inkLeft = std::min(inkLeft, static_cast<float>(x));
                    inkRight = std::max(inkRight, static_cast<float>(x));
                }
            }
        }
        ASSERT_LT(inkLeft, inkRight) << "the number's strokes";
        std::sort(bodyCentres.begin(), bodyCentres.end());
        // The median over the rows keeps a single row with an odd edge from moving the result.
        const float body = bodyCentres[bodyCentres.size() / 2];
        const float whole = (low[0] + high[0]) / 2;
        const float ink = (inkLeft + inkRight) / 2;
        // The body stands away from the tail's side: its middle is off the whole bubble's.
        EXPECT_GT(bubble.left ? body - whole : whole - body, 2.0f) << "body " << body << ", bubble " << whole;
        EXPECT_NEAR(ink, body, 1.5f) << "the number in the middle of the body (the whole bubble's middle is " << whole << ")";
    }
}

TEST_F(ScoringTableWidgetTest, ScoresSumsMarkersAndRounds) {
    auto sheet = placeSheet(SheetVariation::Standard, 2);
    const auto& rows = sheet->getHeaderDataList();
    // Combination 1 is on row 0 and 3 on row 2; their 3 + 9 make the upper sum of 12.
    sheet->setScore(1, 1, 3);
    sheet->setScore(1, 3, 9);
    EXPECT_EQ(sheet->getBonusScore(1), 12) << "upper sum";
    sheet->setScore(1, 7, 12);
    EXPECT_EQ(sheet->getBonusScore(1), 12) << "a lower field leaves the sum";
    EXPECT_EQ(sheet->getScore(1, 7), 12);
    EXPECT_EQ(sheet->getScore(2, 7), std::nullopt);
    // The marker follows the player's last field only.
    EXPECT_NE(rows[8].valueLabels[0]->getStyle()->background, nullptr);
    EXPECT_EQ(rows[2].valueLabels[0]->getStyle()->background, nullptr);
    sheet->setScore(2, 2, 4);
    sheet->setScore(2, 4, 8);
    // Three fields against two: round 3.
    EXPECT_EQ(sheet->getCurrentRoundNumber(), 3);
    EXPECT_EQ(sheet->getRoundInfoLabel()->getTextUtf8(), "Round 3 of 15");
    // Two players with 15 fields each, less the five scored so far.
    EXPECT_EQ(sheet->getTotalNumberOfPicksLeft(), 30 - 5);
    // A player who left has no more turns: the counter follows the player still playing.
    sheet->setPlayerLeft(1, true);
    EXPECT_EQ(sheet->getRoundInfoLabel()->getTextUtf8(), "Round 3 of 15") << "the second player's two fields";
    sheet->setPlayerLeft(1, false);
    sheet->setPlayerLeft(2, true);
    EXPECT_EQ(sheet->getRoundInfoLabel()->getTextUtf8(), "Round 4 of 15") << "the first player's three fields";
    sheet->setPlayerLeft(2, false);
    EXPECT_EQ(sheet->getCurrentRoundNumber(), 3);

    // The total is handed to the sheet: 24 is the first player's 12 above and 12 below.
    sheet->setTotalScore(1, 24);
    sheet->setBonusAward(1, 50);
    EXPECT_EQ(sheet->getTotalScore(1), 24);
    EXPECT_EQ(sheet->getBonusAward(1), 50);
    // An unscored Zindo field reads as 0 without an error line.
    EXPECT_EQ(sheet->getZindoScore(1), 0);
    EXPECT_FALSE(bed.game().log().contains("NumberFormatException"));
    sheet->setZindoScore(1, 50);
    EXPECT_EQ(sheet->getZindoScore(1), 50);
    bed.frame();
    bed.screenshot("scoring-table-scores");

    // Empties fields, totals and markers alike. A cleared field reads as no score, while a cleared
    // total reads as 0.
    sheet->clearScores();
    EXPECT_EQ(sheet->getScore(1, 7), std::nullopt);
    EXPECT_EQ(sheet->getTotalScore(1), 0);
    EXPECT_EQ(rows[8].valueLabels[0]->getStyle()->background, nullptr);

    // Every field filled: the counter stays at the last round.
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 16, 21, 19}) {
        // The loop fills all fifteen Standard combinations for both players. One more than the
        // fields filled would be round 16, so the counter has to stop at 15.
        sheet->setScore(1, id, 1);
        sheet->setScore(2, id, 1);
    }
    EXPECT_EQ(sheet->getCurrentRoundNumber(), 15);

    sheet->setScore(1, 9, 5);  // ThreePairs: no such row in Standard
    EXPECT_TRUE(bed.game().log().contains("No row found for CombinationID: 9"));
    EXPECT_TRUE(bed.game().log().contains("No row index found for CombinationID: 9")) << "the score was not written";
    sheet->setPlayerConnected(2, false);
    // The images are counted from 0, so player 2 has image 1.
    EXPECT_TRUE(sheet->getDisconnectedImages()[1]->isVisible());
    sheet->setPlayerConnected(2, true);
    EXPECT_FALSE(sheet->getDisconnectedImages()[1]->isVisible());
}

TEST_F(ScoringTableWidgetTest, TappingANameShowsItsHintAndTheTotalAsksTheTable) {
    auto sheet = placeSheet(SheetVariation::Maxi, 3);
    const auto& rows = sheet->getHeaderDataList();
    // The last row is the total, which calls its own hook and creates no hint.
    bed.tap(*rows.back().label);
    EXPECT_EQ(sheet->totalClicks, 1);
    EXPECT_TRUE(sheet->hints.empty());

    // Moves the guard's clock on, so this tap does not carry the same time as the one before.
    clockMs += 300;
    bed.tap(*rows[8].label);  // "X 2"
    ASSERT_EQ(sheet->hints.size(), 1u);
    auto& hint = *sheet->hints[0];
    EXPECT_EQ(hint.getTitleLabel().getTextUtf8(), "X 2");
    EXPECT_EQ(hint.getDescriptionLabel().getTextUtf8(), global::Zindo::getText("HINT_ONE_PAIR"));
    // Maxi is played with six dice, so its examples show six.
    EXPECT_EQ(hint.getExampleDice().size(), 6u);
    ASSERT_NE(hint.getExampleLabel(), nullptr);
    EXPECT_EQ(hint.getExampleLabel()->getTextUtf8(), global::Zindo::getFormattedText("HINT_SCORE_EXAMPLE", 12));
    clockMs += 300;
    bed.tap(*rows[7].label);  // BONUS
    ASSERT_EQ(sheet->hints.size(), 2u);
    EXPECT_EQ(sheet->hints[1]->getDescriptionLabel().getTextUtf8(), global::Zindo::getText("HINT_BONUS_MAXI"));
    // The static lookup returns the key of the text, not the translated text, and one id can have
    // a key of its own in American.
    EXPECT_EQ(ScoringTableWidget::getCombinationHintDescription(16, SheetVariation::American), "HINT_AMERICAN_HOUSE");
    EXPECT_EQ(ScoringTableWidget::getCombinationHintDescription(16, SheetVariation::Maxi), "HINT_HOUSE");
    const auto straight = ScoringTableWidget::getHintExample(13, SheetVariation::American);
    ASSERT_TRUE(straight.has_value());
    EXPECT_EQ(straight->dice, (std::vector<int32_t>{1, 2, 3, 4, 6}));
    // Positions index into the dice above: 1-2-3-4 count, while the 6 at position 4 is only there
    // to complete the throw.
    EXPECT_EQ(straight->positions, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(straight->score, 30);
    EXPECT_EQ(ScoringTableWidget::getHintExample(19, SheetVariation::Maxi), std::nullopt);
    EXPECT_EQ(ScoringTableWidget::getHintExample(21, SheetVariation::Maxi)->score, 23);
    bed.screenshot("scoring-table-maxi-three-players");
}

// A combination row's hint takes the example of the variant it is given: its dice, the ones that
// count bright and the example's score; where the variant has none, the hint is left without
// dice or text, also after an earlier example.
TEST_F(ScoringTableWidgetTest, AHintsExampleFollowsItsRowAndTheVariant) {
    auto sheet = placeSheet(SheetVariation::Standard, 2);
    // The row type is checked as well as the id, so a sum, bonus or total row is not returned
    // whatever its id. The pointer leads into the sheet's own list and is valid while that list
    // stays unchanged.
    const auto rowOf = [&](int32_t combinationId) -> const ScoringTableWidget::HeaderData* {
        for (const auto& row : sheet->getHeaderDataList()) {
            if (row.type == ScoringTableWidget::CellType::COMBINATION && row.combinationId == combinationId) return &row;
        }
        return nullptr;
    };
    struct Case {
        int32_t combinationId;
        SheetVariation variation;
        std::vector<bool> bright;  // per example die; none without an example
        int32_t score;             // -1: no example
    };
    const Case cases[] = {
        {19, SheetVariation::Standard, {true, true, true, true, true}, 50},  // Zindo
        {19, SheetVariation::Maxi, {}, -1},                                  // six dice have no five-dice Zindo
        {13, SheetVariation::American, {true, true, true, true, false}, 30},
        {21, SheetVariation::Maxi, {true, true, true, true, true, true}, 23},
        {16, SheetVariation::Standard, {true, true, true, true, true}, 28},
    };
    // One panel serves the cases in turn. The second case has no example and follows one with five
    // dice, so leftover dice or text would be noticed.
    const auto panel = std::make_shared<CombinationHintWidget>("Hint", "How it scores.");
    auto& hint = *panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.combinationId) + " " + std::string(doz::utils::enumName(c.variation)));
        const auto* row = rowOf(c.combinationId);
        ASSERT_NE(row, nullptr);
        // The variant is an argument of its own: the sheet is Standard throughout, yet its rows
        // also give Maxi and American examples.
        sheet->updateHintExample(*row, c.variation, hint);
        const auto& dice = hint.getExampleDice();
        // Equal sizes are required here because the loop uses the same index for c.bright.
        ASSERT_EQ(dice.size(), c.bright.size());
        for (size_t i = 0; i < dice.size(); ++i) {
            // A die that counts shows its face as it is; the others a dimmed copy.
            const auto* face = dice[i]->getDrawable().get();
            // The kind of drawable tells the two looks apart: an undimmed face is a plain texture
            // region, a dimmed one is not.
            EXPECT_EQ(dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(face) != nullptr, c.bright[i])
                << "die " << i;
        }
        // The label exists even when the variant has no example; it is then simply empty.
        ASSERT_NE(hint.getExampleLabel(), nullptr);
        EXPECT_EQ(hint.getExampleLabel()->getTextUtf8(),
                  c.score < 0 ? std::string() : global::Zindo::getFormattedText("HINT_SCORE_EXAMPLE", c.score));
    }
}

}  // namespace
}  // namespace brisora::ui::widgets::game
