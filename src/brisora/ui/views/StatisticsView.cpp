#include "brisora/ui/views/StatisticsView.h"

#include <algorithm>
#include <set>

#include "brisora/HistoryEntry.h"
#include "brisora/HistoryManager.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::ui::views {

using nubo::core::logger::Log;

namespace {

std::shared_ptr<doz::scenes::scene2d::ui::Label> statisticsLabel(bool wrap) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>();
    style->font = global::Assets::font24;
    style->fontColor = doz::graphics::Color::WHITE;
    auto label = doz::scenes::scene2d::ui::Label::create(std::string_view(""), style);
    label->setAlignment(doz::utils::Align::center);
    label->setWrap(wrap);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

// The numbers of one mode column.
struct StatisticsColumn {
    int32_t played = 0, won = 0, lost = 0;
    std::array<int32_t, 3> best{};     // by variant: American, Standard, Maxi
    std::array<int32_t, 3> average{};  // by variant
};

// The variant of each best and average pair, rows 3-4, 5-6 and 7-8.
constexpr std::array<const char*, 3> kStatisticsVariantNames{"AMERICAN_ZINDO", "MAXI_ZINDO", "ZINDO"};

constexpr std::array<const char*, StatisticsView::ROWS> kStatisticsCaptions{
    "TOTAL_GAMES_PLAYED", "TOTAL_GAMES_WON", "TOTAL_GAMES_LOST", "BEST_SCORE",   "AVERAGE_SCORE",
    "BEST_SCORE",         "AVERAGE_SCORE",   "BEST_SCORE",       "AVERAGE_SCORE"};

}  // namespace

StatisticsView::~StatisticsView() {
    if (unregisterListeners) unregisterListeners();
}

std::shared_ptr<StatisticsView> StatisticsView::create() {
    auto view = std::make_shared<StatisticsView>();
    view->imgBackground = Image::create(*global::Assets::texStatisticsBackground);
    view->imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    view->addActor(view->imgBackground);
    view->lblTraining = statisticsLabel(false);
    view->lblBet = statisticsLabel(false);
    view->lblOnline = statisticsLabel(false);
    view->addActor(view->lblTraining);
    view->addActor(view->lblBet);
    view->addActor(view->lblOnline);
    for (auto& row : view->lblValues) {
        for (int32_t column = 0; column < COLS; ++column) {
            row[static_cast<size_t>(column)] = statisticsLabel(column == 0);
            view->addActor(row[static_cast<size_t>(column)]);
        }
    }
    for (auto& variant : view->lblVariants) {
        variant = statisticsLabel(true);
        view->addActor(variant);
    }
    view->createViewBackButton();
    view->createViewTitle();
    std::weak_ptr<StatisticsView> weakView = view;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        auto language = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const auto&) {
            if (auto alive = weakView.lock()) alive->retranslateUI();
        });
        auto responses = events::LambdaEventListener<events::PlatformGeneralResponseEvent>::create(
            [weakView](const events::PlatformGeneralResponseEvent& event) {
                auto alive = weakView.lock();
                const auto& response = event.getResponse();
                if (alive == nullptr || response == nullptr ||
                    response->requestType != nubo::core::enums::GeneralRequestType::GameStatistics) {
                    return;
                }
                // The answer's status is not looked at: a failed answer carries no entries, and
                // the cells show the local training games and 0 elsewhere.
                const auto* statistics = dynamic_cast<const GameStatisticsResponse*>(response.get());
                alive->updateStatistics(statistics != nullptr && statistics->statistics ? *statistics->statistics
                                                                                        : std::vector<Statistics>());
            });
        dispatcher->addListener(language);
        dispatcher->addListener(responses);
        view->unregisterListeners = [language, responses] {
            if (auto* events = global::Zindo::getEventDispatcher()) {
                events->removeListener(language);
                events->removeListener(responses);
            }
        };
    }
    view->retranslateUI();
    view->pack();
    return view;
}

void StatisticsView::dispose() {
    if (unregisterListeners) unregisterListeners();
    unregisterListeners = nullptr;
}

std::string StatisticsView::getCellText(int32_t row, int32_t column) const {
    return std::string(lblValues[static_cast<size_t>(row)][static_cast<size_t>(column)]->getText().toString());
}

void StatisticsView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("STATISTICS"));
    lblTraining->setText(global::Zindo::getText("TRAINING"));
    lblBet->setText(global::Zindo::getText("BET_MODE_TITLE"));
    lblOnline->setText(global::Zindo::getText("ONLINE"));
    for (int32_t row = 0; row < ROWS; ++row) {
        auto& cells = lblValues[static_cast<size_t>(row)];
        cells[0]->setText(global::Zindo::getText(kStatisticsCaptions[static_cast<size_t>(row)]));
        for (int32_t column = 1; column < COLS; ++column) cells[static_cast<size_t>(column)]->setText("-");
    }
    for (size_t pair = 0; pair < lblVariants.size(); ++pair) {
        lblVariants[pair]->setText(global::Zindo::getText(kStatisticsVariantNames[pair]));
    }
    invalidate();
}

void StatisticsView::updateStatistics(const std::vector<Statistics>& statistics) {
    std::array<StatisticsColumn, 3> columns{};  // training, bet, online
    for (const auto& entry : statistics) {
        const auto* filters = entry.filters.has_value() ? &*entry.filters : nullptr;
        const auto mode = filters != nullptr ? filters->find("mode") : decltype(filters->end()){};
        if (filters == nullptr || mode == filters->end()) {
            Log::e("Statistics. Missing key: mode");
            continue;
        }
        const auto type = filters->find("type");
        if (type == filters->end()) {
            Log::e("Statistics. Missing key: type");
            continue;
        }
        int32_t column = -1;
        if (mode->second == "0") column = 0;
        if (mode->second == "2") column = 1;
        if (mode->second == "1") column = 2;
        if (column < 0) continue;
        auto& numbers = columns[static_cast<size_t>(column)];
        numbers.played += static_cast<int32_t>(entry.numGames);
        if (entry.results.has_value()) {
            numbers.won += entry.results->won;
            numbers.lost += entry.results->lost;
        }
        int32_t variant = -1;
        if (type->second == "1") variant = 0;
        if (type->second == "2") variant = 1;
        if (type->second == "3") variant = 2;
        if (variant >= 0 && entry.scores.has_value()) {
            numbers.best[static_cast<size_t>(variant)] = entry.scores->max;
            numbers.average[static_cast<size_t>(variant)] = entry.scores->avg;
        }
    }
    // The training column adds the games of the local history.
    auto& training = columns[0];
    std::array<int64_t, 3> localSum{};
    std::array<int32_t, 3> localCount{};
    for (const auto& game : HistoryManager::getInstance().getItems()) {
        if (game.mode != nubo::zindo::enums::ZindoGameMode::Training || !game.playerScores.has_value()) continue;
        const auto local = std::find_if(game.playerScores->begin(), game.playerScores->end(),
                                        [](const auto& player) { return player.type == enums::PlayerType::LocalHuman; });
        if (local == game.playerScores->end()) continue;
        ++training.played;
        if (local->rank == 1) {
            ++training.won;
        } else {
            ++training.lost;
        }
        const auto variant = static_cast<size_t>(game.variation);
        training.best[variant] = std::max(training.best[variant], local->score);
        localSum[variant] += local->score;
        ++localCount[variant];
    }
    for (size_t variant = 0; variant < 3; ++variant) {
        if (localCount[variant] > 0) training.average[variant] = static_cast<int32_t>(localSum[variant] / localCount[variant]);
    }
    // Rows 3 to 8: best and average of American, Maxi, Standard.
    constexpr std::array<size_t, 3> rowVariants{0, 2, 1};
    for (size_t column = 0; column < 3; ++column) {
        const auto& numbers = columns[column];
        auto set = [&](size_t row, int32_t value) { lblValues[row][column + 1]->setText(std::to_string(value)); };
        set(0, numbers.played);
        set(1, numbers.won);
        set(2, numbers.lost);
        for (size_t i = 0; i < 3; ++i) {
            set(3 + 2 * i, numbers.best[rowVariants[i]]);
            set(4 + 2 * i, numbers.average[rowVariants[i]]);
        }
    }
}

void StatisticsView::layout() {
    ZindoView::layout();
    const float w = getWidth();
    imgBackground->setBounds(0, 0, w, getViewTitleY());
    const float sx = w / imgBackground->getPrefWidth();
    const float sy = imgBackground->getHeight() / imgBackground->getPrefHeight();
    lblTraining->setBounds(222 * sx, 609 * sy, 66 * sx, 45 * sy);
    lblBet->setBounds(295 * sx, 609 * sy, 66 * sx, 45 * sy);
    lblOnline->setBounds(368 * sx, 609 * sy, 66 * sx, 45 * sy);
    Utility::adjustFontScale(std::vector<std::shared_ptr<Label>>{lblTraining, lblBet, lblOnline}, 66 * sx);
    constexpr std::array<float, 3> columnX{222, 295, 368};
    for (int32_t row = 0; row < ROWS; ++row) {
        auto& cells = lblValues[static_cast<size_t>(row)];
        const float y = (542 - 65.3f * static_cast<float>(row)) * sy;
        if (row < 3) {
            cells[0]->setBounds(16 * sx, y, 198 * sx, 60.8f * sy);
        } else {
            cells[0]->setBounds(127 * sx, y, 88 * sx, 60.8f * sy);
        }
        for (size_t column = 1; column < COLS; ++column) {
            cells[column]->setBounds(columnX[column - 1] * sx, y, 66 * sx, 60.8f * sy);
        }
    }
    // Each variant's name beside its pair of rows, on the plate the picture has there; a long
    // word shrinks its own name only.
    for (size_t pair = 0; pair < lblVariants.size(); ++pair) {
        const float bottom = 542 - 65.3f * static_cast<float>(4 + 2 * pair);
        lblVariants[pair]->setBounds(16 * sx, bottom * sy, 105 * sx, (2 * 60.8f + 4.5f) * sy);
        Utility::adjustFontScaleToWords({lblVariants[pair]}, 99 * sx, 1);
    }
    // The six best and average captions share the scale of their longest word.
    std::vector<std::shared_ptr<Label>> captions;
    for (int32_t row = 3; row < ROWS; ++row) captions.push_back(lblValues[static_cast<size_t>(row)][0]);
    Utility::adjustFontScaleToWords(captions, 88 * sx, 1);
}

}  // namespace brisora::ui::views
