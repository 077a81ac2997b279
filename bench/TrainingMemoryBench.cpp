// Memory over ten training games on the real main screen (the packaged assets on the headless
// context, phone-sized): from the menu into the training view and the first game by taps, each
// game played to its result panel (the person's turns by taps on the roll button and a pick), the
// next one by "play again". The heap in use (glibc's count of allocated bytes) and the resident
// size are read at each result panel, after the bed has forgotten the log lines and analytics
// events it records for tests; the goal is no growth from the first game to the tenth.
// The figures are the counters: heap and resident size after game 1, 2 and 10, and the growth
// per game from the second on.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/TrainingView.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "doz/graphics/Texture.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"

namespace {

struct TrainingMemorySample {
    double heap = 0;
    double resident = 0;
    double records = 0;
    double textures = 0;
};

TrainingMemorySample trainingMemoryNow() {
    TrainingMemorySample sample;
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    sample.heap = static_cast<double>(info.uordblks + info.hblkhd);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    sample.resident = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    // The facade's record of the interface requests it was asked for.
    sample.records = static_cast<double>(brisora::global::Zindo::getInterfaceRequests().size());
    sample.textures = static_cast<double>(doz::graphics::Texture::getNumManagedTextures());
    return sample;
}

/// The main screen on the bed, its wall clock moved along with the frames.
class TrainingMemoryRun : public brisora::testsupport::MainScreenRun {
public:
    TrainingMemoryRun() {
        doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(5));
        openMainScreen();
    }
    bool ready() const { return screen != nullptr; }

    bool startFromTheMenu() {
        auto* menu = dynamic_cast<brisora::ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
        auto* training = dynamic_cast<brisora::ui::views::TrainingView*>(screen->getViews().training.get());
        if (menu == nullptr || training == nullptr) return false;
        tap(*menu->getTrainingButton());
        settle();
        tap(training->getStartGameButton());
        settle();
        return screen->getGameView() != nullptr && !screen->getGameView()->getGameWidgets().empty();
    }
    brisora::ui::widgets::game::GameWidget& table() { return *screen->getGameView()->getGameWidgets().front(); }
    /// The person's turns by taps until the result panel shows; whether it did.
    bool playToTheResult() {
        auto& controller = *table().getController();
        for (int32_t guard = 0; !controller.isGameFinished() && guard < 20000; ++guard) {
            const auto current = controller.getCurrentPlayer();
            const bool humanTurn = current && current->type == brisora::enums::PlayerType::LocalHuman && controller.isGameInProgess();
            if (!humanTurn) {
                frames(1, 0.25f);
                continue;
            }
            auto& on = table();
            if (on.getRollButton().isDisabled() || controller.getNumberOfRollsLeft() != controller.getNumberOfInitialRolls()) {
                frames(1);
                continue;
            }
            tap(on.getRollButton());
            for (int32_t i = 0; i < 120 && on.isRolling(); ++i) frames(1);
            frames(2);
            const auto& bubbles = on.getScoringTable().getBubbles();
            if (bubbles.empty()) return false;
            bed.tap(*bubbles.front().topButton);
            frames(15);
        }
        frames(10, 0.25f);
        auto* panel = table().getGameFinishedRankWidget();
        return panel != nullptr && panel->getStage() != nullptr;
    }
    /// What the bed itself keeps of the run (the log lines and analytics events it records for
    /// tests) goes, so that only the game's own memory is counted.
    void forgetTheBedsRecords() {
        bed.game().log().clear();
        bed.game().helper().analytics.clear();
        bed.game().helper().analytics.shrink_to_fit();
    }
    bool playAgain() {
        auto* panel = table().getGameFinishedRankWidget();
        if (panel == nullptr || panel->getPlayAgainButton() == nullptr) return false;
        tap(*panel->getPlayAgainButton());
        frames(10);
        return table().getController()->isGameInProgess();
    }
};

void trainingGamesMemory(benchmark::State& state) {
    constexpr int32_t kGames = 10;
    for (auto _ : state) {
        TrainingMemoryRun run;
        if (!run.ready()) {
            state.SkipWithError("no headless context");
            return;
        }
        if (!run.startFromTheMenu()) {
            state.SkipWithError("the training game did not start");
            return;
        }
        std::vector<TrainingMemorySample> samples;
        for (int32_t game = 1; game <= kGames; ++game) {
            if (!run.playToTheResult()) {
                state.SkipWithError("a game did not reach its result");
                return;
            }
            run.forgetTheBedsRecords();
            samples.push_back(trainingMemoryNow());
            if (game < kGames && !run.playAgain()) {
                state.SkipWithError("play again did not start a game");
                return;
            }
        }
        const double mib = 1024.0 * 1024.0;
        state.counters["heap1_MiB"] = samples[0].heap / mib;
        state.counters["heap2_MiB"] = samples[1].heap / mib;
        state.counters["heap10_MiB"] = samples[kGames - 1].heap / mib;
        state.counters["heapGrowthPerGame_KiB"] = (samples[kGames - 1].heap - samples[1].heap) / (kGames - 2) / 1024.0;
        state.counters["rss1_MiB"] = samples[0].resident / mib;
        state.counters["rss10_MiB"] = samples[kGames - 1].resident / mib;
        state.counters["records1"] = samples[0].records;
        state.counters["records10"] = samples[kGames - 1].records;
        state.counters["textures1"] = samples[0].textures;
        state.counters["textures10"] = samples[kGames - 1].textures;
    }
}

BENCHMARK(trainingGamesMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
