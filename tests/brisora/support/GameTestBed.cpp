/*
 * Builds a game environment in which time moves only when a test asks for a frame, and supplies
 * recorded notifications, players and game configurations for it. All constructors meet in
 * start(), which brings up the log capture, the application and the global services in that order.
 * Each frame() call then advances the clock and runs the application, whose ticker renders the
 * game or, without one, updates the periodic tasks. Much of the state is static, so it is reset
 * both at the start and at the end of a bed.
 */
#include "brisora/support/GameTestBed.h"

#include <cmath>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/I18NBundle.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::testsupport {

using nubo::zindo::common::GameConfig;

std::string GameTestBed::assetsFolder() { return BRISORA_ASSETS_DIR; }

GameTestBed::GameTestBed() : GameTestBed(assetsFolder()) {}

GameTestBed::GameTestBed(const std::string& internalRoot,
                         doz::backends::headless::HeadlessApplicationConfiguration configuration)
    : assetsFolder_(internalRoot) {
    start(std::move(configuration));
}

GameTestBed::GameTestBed(const PackagedFiles& packagedFiles,
                         doz::backends::headless::HeadlessApplicationConfiguration configuration)
    : assetsFolder_(writeAssets(assetsRoot, packagedFiles)) {
    start(std::move(configuration));
}

void GameTestBed::start(doz::backends::headless::HeadlessApplicationConfiguration configuration) {
    capture = std::make_unique<nubo::support::LogCapture>();
    if (configuration.internalRoot == "assets") configuration.internalRoot = assetsFolder_;
    if (configuration.classpathRoot == "assets") configuration.classpathRoot = assetsFolder_;
    // The application reads its time from this counter, so the length of a frame is what frame()
    // was given and does not depend on the machine's speed.
    configuration.nanoTime = [this] { return nanos; };
    testApplication = std::make_unique<doz::support::TestApplication>(&ticker, std::move(configuration));
    doz::math::MathUtils::resetForTests();
    doz::utils::I18NBundle::resetForTests();
    gamesettings::Settings::resetForTests();
    // Zindo is cleared before the new helper is set and initialized after it, so that
    // initialization finds this bed's helper and nothing from an earlier bed.
    global::Zindo::resetForTests();
    platformHelper = std::make_shared<TestPlatformHelper>();
    global::Zindo::setPlatformHelper(platformHelper);
    global::Zindo::initialize();
}

GameTestBed::~GameTestBed() {
    global::Zindo::resetForTests();
    global::Zindo::setPlatformHelper(nullptr);
    gamesettings::Settings::resetForTests();
    doz::utils::I18NBundle::resetForTests();
    doz::math::MathUtils::resetForTests();
    testApplication.reset();
    // The capture was made first and goes last, so it also covers what is logged while the
    // services and the application shut down.
    capture.reset();
}

// Replaces the helper without initializing Zindo again. The bed shares ownership, so the returned
// reference is good until another helper is installed or the bed ends.
TestPlatformHelper& GameTestBed::installHelper(nubo::wrappers::LinuxPlatformHelper::Configuration configuration) {
    platformHelper = std::make_shared<TestPlatformHelper>(std::move(configuration));
    global::Zindo::setPlatformHelper(platformHelper);
    return *platformHelper;
}

std::string GameTestBed::writeAssets(const doz::support::TempFolder& root, const PackagedFiles& files) {
    for (const auto& [path, content] : files) {
        // The search goes on behind each slash, so parents are made before their children; a path
        // without a slash needs no folder.
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            const std::string folder = root / path.substr(0, slash);
            if (!doz::support::TempFolder::isFolder(folder)) doz::support::TempFolder::makeFolder(folder);
        }
        doz::support::TempFolder::writeFile(root / path, content);
    }
    return root.path();
}

void GameTestBed::frame(float seconds) {
    // Rounding to whole nanoseconds turns 1/60 s into about 16666667. A frame of 0 seconds still
    // runs the application but leaves the clock where it is.
    nanos += static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e9));
    testApplication->app().frame();
}

void GameTestBed::TaskTicker::render() {
    // With a game set, its render() has the frame to itself, and the tasks are not updated here a
    // second time.
    if (game != nullptr) {
        game->render();
        return;
    }
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->update(doz::Doz::graphics->getDeltaTime());
}

void RecordingListener::handle(const std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>& notification) {
    // The notification and its time are stored before the callback runs, so a callback can already
    // find its own notification at the end of the list.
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
        // The list's size before the insertion numbers the players: the first gets id 101 and
        // "Seat 1", the second 102 and "Seat 2".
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
    // The first emplace() creates the list inside the empty optional and the second call adds one
    // section to it; only then may back() be used. The dice below follow the same pattern.
    config->sections.emplace().emplace_back();
    config->sections->back().id = 1;
    config->sections->back().combinations = rules.combinations;
    config->gameDice.emplace().emplace_back();
    config->gameDice->back().id = 1;
    config->gameDice->back().count = rules.dice;
    config->combinationsWithFixedScores = rules.fixedScores;
    config->bonuses = rules.bonuses;
    return config;
}

std::shared_ptr<const GameConfig> packagedConfig(nubo::zindo::enums::ZindoVariation variation) {
    const auto data = global::Zindo::getEmbeddedGameData();
    if (data == nullptr) return nullptr;
    for (const GameConfig& config : data->gameConfigs.value_or(std::vector<GameConfig>{})) {
        // The first match wins and is copied, so the result does not depend on the game data
        // staying alive. Without data or a match the caller gets null.
        if (config.variation == variation) return std::make_shared<GameConfig>(config);
    }
    return nullptr;
}

}  // namespace brisora::testsupport
