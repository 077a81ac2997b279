// One frame of the game table while its dice tumble (act and draw of the whole stage on the
// headless context), for five and six dice in portrait and landscape. The goal is under 2 ms per
// frame in an optimised build. With the third argument 1 each frame also waits until the
// renderer has drawn it (as showing it would), and the counters give the frames per second (wall
// time), the slowest frame and the share of frames over 1/60 s: the goal is a steady 60 on the
// phone-sized screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/widgets/game/DiceWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/scenes/scene2d/Stage.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace {

void tableFrameMidRoll(benchmark::State& state) {
    const bool six = state.range(0) == 6;
    const bool landscape = state.range(1) == 1;
    brisora::testsupport::ScreenTestBed bed(landscape ? 1072 : 603, landscape ? 603 : 1072);
    if (!bed.ready()) {
        state.SkipWithError("no headless context");
        return;
    }
    brisora::gamesettings::Settings::enableAutoRoll = true;
    auto settings = std::make_shared<brisora::gamesettings::TrainingGameSettings>();
    settings->config = brisora::testsupport::packagedConfig(six ? nubo::zindo::enums::ZindoVariation::Maxi
                                                                : nubo::zindo::enums::ZindoVariation::Standard);
    auto seats = brisora::testsupport::seats({brisora::enums::PlayerType::LocalHuman,
                                              brisora::enums::PlayerType::LocalHuman});
    auto controller = std::make_shared<brisora::gamecontrollers::TrainingGameController>(settings, seats);
    auto table = std::make_shared<brisora::ui::widgets::game::GameWidget>(controller);
    table->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
    bed.stage().addActor(table);
    controller->start();
    table->shown();
    bed.frames(40);  // the held notifications come, the first roll is made by itself
    for (const auto& die : table->getDice()) die.widget->roll();  // tumbling from now on
    bed.frame();
    if (!table->isRolling()) {
        state.SkipWithError("the dice do not roll");
        return;
    }
    const bool finished = state.range(2) == 1;
    double slowest = 0;
    double total = 0;
    int64_t late = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bed.frame(1.0f / 60.0f);
        if (finished) doz::Doz::gl->glFinish();
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, took);
        total += took;
        if (took > 1000.0 / 60.0) ++late;
        if (!table->isRolling()) {
            // Dice come to rest after a while: a new throw keeps the frame mid-roll.
            for (const auto& die : table->getDice()) die.widget->roll();
        }
    }
    if (finished) {
        // Wall time: the renderer's threads do the drawing.
        state.counters["fps"] = total > 0 ? 1000.0 * static_cast<double>(state.iterations()) / total : 0;
        state.counters["slowest_ms"] = slowest;
        state.counters["late_pct"] = 100.0 * static_cast<double>(late) / static_cast<double>(state.iterations());
    }
    state.SetLabel(std::string(six ? "6 dice, " : "5 dice, ") + (landscape ? "landscape" : "portrait") +
                   (finished ? ", drawn to the end" : ""));
    table->dispose();
    controller->stop();
}

BENCHMARK(tableFrameMidRoll)
    ->Args({5, 0, 0})
    ->Args({6, 0, 0})
    ->Args({5, 1, 0})
    ->Args({6, 1, 0})
    ->Args({5, 0, 1})
    ->Args({6, 0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
