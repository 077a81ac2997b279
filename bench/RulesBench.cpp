// The computer opponent's decision time per move, with five dice (American, Standard) and
// Maxi's six, on fresh sheets where every field is still open (the most candidates to weigh);
// and whole games of computer players per second through the training controller, frame by
// frame on a headless application, with frames long enough that every pause is skipped.
// Goals: a decision under 1 ms with five dice and under 5 ms with six (median, Release). The
// variation argument is the variant's id: 1 American, 2 Standard, 3 Maxi. Run by hand:
//   bash scripts/bench.sh rules

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/gamecontrollers/TrainingGameController.h"
#include "brisora/gamesettings/TrainingGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/training/ZindoAI.h"
#include "brisora/training/ZindoGame.h"
#include "doz/ApplicationListener.h"
#include "doz/ApplicationLogger.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/zindo/common/GameData.h"

namespace {

using brisora::Player;
using brisora::gamecontrollers::TrainingGameController;
using brisora::global::Zindo;
using brisora::training::ZindoAI;
using brisora::training::ZindoGame;
using nubo::zindo::common::GameConfig;
using nubo::zindo::enums::ZindoVariation;

class SilentLogger : public doz::ApplicationLogger {
public:
    void log(const std::string&, const std::string&) override {}
    void log(const std::string&, const std::string&, std::exception_ptr) override {}
    void error(const std::string&, const std::string&) override {}
    void error(const std::string&, const std::string&, std::exception_ptr) override {}
    void debug(const std::string&, const std::string&) override {}
    void debug(const std::string&, const std::string&, std::exception_ptr) override {}
};

// Ticks the facade's periodic tasks once per frame, as the game's frame update does.
class TaskTicker : public doz::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        if (auto* tasks = Zindo::getPeriodicTaskManager()) tasks->update(doz::Doz::graphics->getDeltaTime());
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// The headless application over the game's assets, with a clock the benchmark moves on.
class World {
public:
    World() {
        char folder[] = "/tmp/rulesbench.XXXXXX";
        localRoot = mkdtemp(folder) != nullptr ? folder : "/tmp";
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.internalRoot = BRISORA_ASSETS_DIR;
        configuration.classpathRoot = BRISORA_ASSETS_DIR;
        configuration.localRoot = localRoot;
        configuration.externalRoot = localRoot;
        configuration.preferencesFolder = localRoot;
        configuration.logger = std::make_shared<SilentLogger>();
        configuration.nanoTime = [this] { return nanos; };
        app = std::make_unique<doz::backends::headless::HeadlessApplication>(ticker, configuration);
        app->start();
        nubo::core::logger::Log::setEnvironment(std::make_shared<nubo::core::logger::DefaultLogEnvironment>(true));
        Zindo::initialize();
    }

    ~World() {
        Zindo::resetForTests();
        app->dispose();
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(localRoot, ignored);
    }

    static World& get() {
        static World world;
        return world;
    }

    void frame(double seconds) {
        nanos += static_cast<int64_t>(seconds * 1e9);
        app->frame();
    }

    std::shared_ptr<const GameConfig> config(ZindoVariation variation) const {
        for (const GameConfig& config : Zindo::getEmbeddedGameData()->gameConfigs.value()) {
            if (config.variation == variation) return std::make_shared<GameConfig>(config);
        }
        return nullptr;
    }

private:
    std::string localRoot;
    int64_t nanos = 0;
    TaskTicker ticker;
    std::unique_ptr<doz::backends::headless::HeadlessApplication> app;
};

std::vector<std::shared_ptr<Player>> computerSeats(int64_t count) {
    std::vector<std::shared_ptr<Player>> seats;
    for (int64_t i = 0; i < count; ++i) {
        auto seat = std::make_shared<Player>();
        seat->id = 101 + i;
        seat->type = brisora::enums::PlayerType::LocalBotHard;
        seats.push_back(std::move(seat));
    }
    return seats;
}

// Decisions on seeded rolls of a fresh sheet, the scores coming from the rules engine.
void BM_AIDecision(benchmark::State& bench) {
    World& world = World::get();
    const auto variation = doz::utils::enumOfId<ZindoVariation>(static_cast<int32_t>(bench.range(0)));
    const auto config = world.config(variation);
    const auto data = Zindo::getEmbeddedGameData();
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(42));
    std::vector<ZindoAI::State> states;
    const auto sheet = ZindoGame::sheetFields(*config, data.get());
    for (int32_t i = 0; i < 512; ++i) {
        ZindoGame game(config, computerSeats(1));
        game.start();
        for (int32_t roll = 0; roll <= i % 3; ++roll) game.roll(101);
        ZindoAI::State state;
        state.diceValues = *game.getDiceValues();
        state.rollsLeft = game.getNumberOfRollsLeft();
        const auto picks = *game.getAllowedPicks();
        for (size_t f = 0; f < sheet.size(); ++f) state.allowedPicks[sheet[f].sseq].push_back({sheet[f].combination, picks[f].score});
        states.push_back(std::move(state));
    }
    ZindoAI ai;
    ai.setGameConfig(config.get());
    ai.setCombinations(&data->combinations.value());
    size_t next = 0;
    for (auto _ : bench) {
        ai.setState(&states[next]);
        benchmark::DoNotOptimize(ai.respond());
        next = (next + 1) % states.size();
    }
    bench.SetLabel(variation == ZindoVariation::Maxi ? "six dice, goal 5 ms" : "five dice, goal 1 ms");
}
BENCHMARK(BM_AIDecision)
    ->ArgName("variation")
    ->DenseRange(1, 3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Whole games of computer players: every seat a computer, frames of 3 s so that each planned move
// happens at the next frame but one.
void BM_BotGame(benchmark::State& bench) {
    World& world = World::get();
    const auto variation = doz::utils::enumOfId<ZindoVariation>(static_cast<int32_t>(bench.range(0)));
    auto settings = std::make_shared<brisora::gamesettings::TrainingGameSettings>();
    settings->config = world.config(variation);
    doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(7));
    int64_t frames = 0;
    for (auto _ : bench) {
        TrainingGameController controller(settings, computerSeats(bench.range(1)));
        controller.start();
        while (!controller.isGameFinished()) {
            world.frame(3.0);
            ++frames;
        }
        controller.stop();
    }
    bench.counters["games_per_s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_BotGame)
    ->ArgNames({"variation", "players"})
    ->ArgsProduct({{1, 2, 3}, {1, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
