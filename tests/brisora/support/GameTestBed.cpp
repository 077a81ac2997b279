#include "brisora/support/GameTestBed.h"

#include <cmath>

#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/math/MathUtils.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::testsupport {

using nubo::zindo::common::GameConfig;

std::string GameTestBed::assetsFolder() { return BRISORA_ASSETS_DIR; }

GameTestBed::GameTestBed(const std::string& internalRoot) {
    doz::backends::headless::HeadlessApplicationConfiguration configuration;
    configuration.internalRoot = internalRoot;
    configuration.classpathRoot = internalRoot;
    configuration.nanoTime = [this] { return nanos; };
    app = std::make_unique<doz::support::TestApplication>(&ticker, configuration);
    capture = std::make_unique<nubo::support::LogCapture>();
    doz::math::MathUtils::resetForTests();
    global::Zindo::resetForTests();
    global::Zindo::initialize();
}

GameTestBed::~GameTestBed() {
    global::Zindo::resetForTests();
    doz::math::MathUtils::resetForTests();
    capture.reset();
    app.reset();
}

void GameTestBed::frame(float seconds) {
    nanos += static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e9));
    app->app().frame();
}

void GameTestBed::TaskTicker::render() {
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->update(doz::Doz::graphics->getDeltaTime());
}

void RecordingListener::handle(const std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>& notification) {
    received.push_back(notification);
    times.push_back(bed != nullptr ? bed->now() : 0.0);
    if (onHandle) onHandle(notification);
}

std::vector<nubo::zindo::enums::ZindoNetNotificationType> RecordingListener::types() const {
    std::vector<nubo::zindo::enums::ZindoNetNotificationType> list;
    for (const auto& n : received) list.push_back(n->type);
    return list;
}

std::vector<std::shared_ptr<Player>> seats(const std::vector<enums::PlayerType>& types) {
    std::vector<std::shared_ptr<Player>> list;
    for (enums::PlayerType type : types) {
        auto seat = std::make_shared<Player>();
        seat->id = 101 + static_cast<int64_t>(list.size());
        seat->name = "Seat " + std::to_string(list.size() + 1);
        seat->type = type;
        list.push_back(std::move(seat));
    }
    return list;
}

std::shared_ptr<const GameConfig> configOf(const RuleSet& rules) {
    auto config = std::make_shared<GameConfig>();
    config->id = 99;
    config->variation = rules.variation;
    config->minPlayers = rules.minPlayers;
    config->maxPlayers = 4;
    config->maxRerolls = 2;
    config->differentNumbersInEachSet = rules.differentNumbersInEachSet;
    config->scoringSequences = rules.columns;
    config->sections.emplace_back();
    config->sections.back().id = 1;
    config->sections.back().combinations = rules.combinations;
    config->gameDice.emplace_back();
    config->gameDice.back().id = 1;
    config->gameDice.back().count = rules.dice;
    config->combinationsWithFixedScores = rules.fixedScores;
    config->bonuses = rules.bonuses;
    return config;
}

std::shared_ptr<const GameConfig> packagedConfig(nubo::zindo::enums::ZindoVariation variation) {
    const auto data = global::Zindo::getEmbeddedGameData();
    if (data == nullptr) return nullptr;
    for (const GameConfig& config : data->gameConfigs) {
        if (config.variation == variation) return std::make_shared<GameConfig>(config);
    }
    return nullptr;
}

}  // namespace brisora::testsupport
