// The statistics view inside the real main screen: each best and average pair is named by its
// variant, in every language, beside both of its rows; the platform's answer, merged for the
// training column with the local history, fills the cells, a failed answer with the local
// training games and 0 elsewhere, and a language change shows "-" again.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brisora/HistoryEntry.h"
#include "brisora/HistoryManager.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"

#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/StatisticsView.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Enums.h"
#include "nubo/core/enums/Status.h"
#include "nubo/core/general/GameStatisticsResponse.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {
namespace {

// The main screen on the bed, past its start-up wait, on its statistics view once the slide is
// over.
std::unique_ptr<ui::screens::MainScreen> statisticsShown(testsupport::ScreenTestBed& bed) {
    auto screen = bed.showMainScreen();
    screen->setActiveView(screen->getViews().statistics);
    bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
    // The caller owns the screen while the bed still shows it, so the caller must call
    // setScreen(nullptr) on the bed before the screen goes.
    return screen;
}

TEST(StatisticsViewTest, EachBestAndAveragePairIsNamedByItsVariantBesideBothRows) {
    testsupport::ScreenTestBed bed;
    if (!bed.ready()) GTEST_SKIP() << "no headless context";
    const auto screen = statisticsShown(bed);
    bed.frames(8, 0.05f);
    auto* view = dynamic_cast<ui::views::StatisticsView*>(screen->getViews().statistics.get());
    ASSERT_NE(view, nullptr);
    // In the order of the view's pairs; the loop index below picks both the expected name and the
    // rows.
    const char* const variants[] = {"AMERICAN_ZINDO", "MAXI_ZINDO", "ZINDO"};
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        bed.frames(2);
        for (int32_t pair = 0; pair < 3; ++pair) {
            const auto& name = *view->getVariantLabel(pair);
            // Rows 0 to 2 hold played, won and lost, so pair p has its best score in row 3 + 2p
            // and its average in row 4 + 2p: pair 2 uses rows 7 and 8. Column 0 holds the
            // captions.
            const auto& best = *view->getCell(3 + 2 * pair, 0);
            const auto& average = *view->getCell(4 + 2 * pair, 0);
            EXPECT_EQ(name.getTextUtf8(), global::Zindo::getText(variants[pair])) << pair;
            EXPECT_EQ(best.getTextUtf8(), global::Zindo::getText("BEST_SCORE"));
            EXPECT_EQ(average.getTextUtf8(), global::Zindo::getText("AVERAGE_SCORE"));
            // Left of the captions, from the average row's foot to the best row's top.
            EXPECT_LE(name.getX() + name.getWidth(), best.getX()) << pair;
            // The y axis points up and the average row lies below the best row, so the name starts
            // at the foot of the average and ends at the top of the best, within half a unit.
            EXPECT_NEAR(name.getY(), average.getY(), 0.5f) << pair;
            EXPECT_NEAR(name.getY() + name.getHeight(), best.getY() + best.getHeight(), 0.5f) << pair;
        }
    }
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    bed.screenshot("statistics-variants");
    // The screen was declared after the bed and is destroyed before it, so the bed must let go of
    // it first.
    bed.setScreen(nullptr);
}

using Response = nubo::core::general::GameStatisticsResponse;
// The nine rows of the three mode columns (training, bet, online), as the cells read.
using StatisticsGrid = std::array<std::array<const char*, 3>, 9>;

Response::Statistics statisticsEntry(const char* mode, const char* type, int64_t games, int32_t won, int32_t lost, int32_t max,
                                     int32_t avg) {
    // The filters, results and scores are created here before they are written to. A null type
    // leaves that key out of the filters, which makes the incomplete entry the last answer needs.
    Response::Statistics entry;
    entry.numGames = games;
    entry.filters = std::map<std::string, std::string>{{"mode", mode}};
    if (type != nullptr) (*entry.filters)["type"] = type;
    entry.results.emplace();
    entry.results->won = won;
    entry.results->lost = lost;
    entry.scores.emplace();
    entry.scores->max = max;
    entry.scores->avg = avg;
    return entry;
}

HistoryEntry historyGame(nubo::zindo::enums::ZindoGameMode mode, enums::PlayerType localType, int32_t rank, int32_t score) {
    HistoryEntry entry;
    entry.mode = mode;
    entry.variation = nubo::zindo::enums::ZindoVariation::American;
    HistoryEntry::PlayerInfo local;
    local.type = localType;
    local.rank = rank;
    local.score = score;
    local.name = "Ada";
    HistoryEntry::PlayerInfo bot;
    bot.type = enums::PlayerType::LocalBotEasy;
    // With two players the bot takes the other rank, so a local rank of 1 is a win and 2 a loss.
    bot.rank = rank == 1 ? 2 : 1;
    bot.score = 1;
    bot.name = "Bot";
    entry.playerScores->push_back(local);
    entry.playerScores->push_back(bot);
    return entry;
}

TEST(StatisticsViewTest, TheAnswerAndTheLocalTrainingGamesFillTheCellsAFailedAnswerTheLocalOnes) {
    testsupport::ScreenTestBed bed;
    if (!bed.ready()) GTEST_SKIP() << "no headless context";
    // Two American training games on this device: won with 3, lost with 4 (average 7 / 2 = 3);
    // a head-to-head game and a game of computer players only count for nothing here.
    HistoryManager::getInstance().reset();
    using nubo::zindo::enums::ZindoGameMode;
    HistoryManager::getInstance().addItem(historyGame(ZindoGameMode::Training, enums::PlayerType::LocalHuman, 1, 3));
    HistoryManager::getInstance().addItem(historyGame(ZindoGameMode::Training, enums::PlayerType::LocalHuman, 2, 4));
    // These two games carry scores far above the rest, 90 and 95, so if either were counted it
    // would show as a best score as well as in the number of games.
    HistoryManager::getInstance().addItem(historyGame(ZindoGameMode::H2H, enums::PlayerType::LocalHuman, 1, 90));
    HistoryManager::getInstance().addItem(historyGame(ZindoGameMode::Training, enums::PlayerType::LocalBotHard, 1, 95));
    const auto screen = statisticsShown(bed);
    auto* view = dynamic_cast<ui::views::StatisticsView*>(screen->getViews().statistics.get());
    ASSERT_NE(view, nullptr);

    // Publishes an answer as the platform's and runs two frames so that the cells are filled
    // before they are read. The entries go in only with the status OK; a failed answer carries
    // none.
    const auto answer = [&](nubo::core::enums::Status status, std::vector<Response::Statistics> entries) {
        auto response = std::make_shared<Response>();
        response->status = status;
        if (status == nubo::core::enums::Status::OK) response->statistics = std::move(entries);
        global::Zindo::getEventDispatcher()->publish(events::PlatformGeneralResponseEvent(response));
        bed.frames(2);
    };
    const auto expectGrid = [&](const StatisticsGrid& grid, const std::string& what) {
        for (int32_t row = 0; row < 9; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                // The grid leaves out the captions, so its column 0 is the view's column 1.
                EXPECT_EQ(view->getCellText(row, column + 1), grid[static_cast<size_t>(row)][static_cast<size_t>(column)])
                    << what << ": row " << row << ", column " << column + 1;
            }
        }
    };
    const StatisticsGrid dashes{{{"-", "-", "-"}, {"-", "-", "-"}, {"-", "-", "-"}, {"-", "-", "-"}, {"-", "-", "-"},
                                 {"-", "-", "-"}, {"-", "-", "-"}, {"-", "-", "-"}, {"-", "-", "-"}}};
    expectGrid(dashes, "before an answer");

    // With nothing from the platform, the training column shows the two local games: 2 played, 1
    // won, 1 lost, best 4, average 3.
    answer(nubo::core::enums::Status::Error, {});
    // Rows: played, won, lost, then best and average of American, Maxi, Standard.
    expectGrid({{{"2", "0", "0"}, {"1", "0", "0"}, {"1", "0", "0"}, {"4", "0", "0"}, {"3", "0", "0"},
                 {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}}},
               "a failed answer");
    bed.screenshot("statistics-failed-answer");

    // By the cells they fill, mode "0" is training, "1" online and "2" bet, and type "1" is
    // American, "2" Standard and "3" Maxi. Online played is 4 + 2 = 6 over two variants. Training
    // adds the local games: 5 + 2 = 7 played, 2 + 1 = 3 won, 3 + 1 = 4 lost, while best and
    // average stay at the local 4 and 3 against the answer's lower 2 and 1. That 7 also shows that
    // the local games from the failed answer are not added a second time.
    answer(nubo::core::enums::Status::OK, {statisticsEntry("1", "1", 4, 3, 1, 300, 180),
                                           statisticsEntry("1", "2", 2, 0, 2, 150, 120),
                                           statisticsEntry("0", "1", 5, 2, 3, 2, 1),
                                           statisticsEntry("2", "3", 1, 1, 0, 400, 400),
                                           statisticsEntry("2", nullptr, 9, 9, 0, 999, 999)});
    expectGrid({{{"7", "1", "6"}, {"3", "1", "3"}, {"4", "0", "3"}, {"4", "0", "300"}, {"3", "0", "180"},
                 {"0", "400", "0"}, {"0", "400", "0"}, {"0", "0", "150"}, {"0", "0", "120"}}},
               "an answer with entries");
    // The entry without a type is dropped whole: its 9 games and its 999 appear in no cell, not
    // even in the played and won rows, which do not depend on the variant. It is logged once.
    EXPECT_EQ(bed.game().log().count("Statistics. Missing key: type"), 1);

    global::Zindo::changeLanguage(enums::Language::German);
    bed.frames(2);
    // The old numbers do not stay after the change; the cells wait for the next answer.
    expectGrid(dashes, "after a language change");
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    bed.setScreen(nullptr);
    // The history is a singleton, so the games added here are cleared for the tests that follow.
    HistoryManager::getInstance().reset();
}

}  // namespace
}  // namespace brisora
