#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brisora/Player.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/gamecontrollers/GameController.h"
#include "doz/ApplicationListener.h"
#include "doz/backends/headless/HeadlessApplicationConfiguration.h"
#include "nubo/support/LogCapture.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"
#include "nubo/zindo/common/GameConfig.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace brisora::testsupport {

using PackagedFiles = std::map<std::string, std::string>;

/// What every game test stands on: a started headless application whose packaged files are the
/// game's assets (or another folder, or a fresh folder of given files), its private storage and
/// preferences in a fresh folder, the platform log recorded, the test host installed, the facade
/// freshly initialised, the shared generator and the settings as before their first load.
/// Everything is put back afterwards. Each frame() moves a test clock on and ticks the facade's
/// periodic tasks with the frame's delta time, as the game's frame update does; nothing waits on
/// real time.
class GameTestBed {
public:
    /// Over the game's packaged assets in the source tree.
    GameTestBed();
    /// Over the packaged files in `internalRoot`.
    explicit GameTestBed(const std::string& internalRoot,
                         doz::backends::headless::HeadlessApplicationConfiguration configuration = {});
    /// Over a fresh folder holding `packagedFiles` (path to content).
    explicit GameTestBed(const PackagedFiles& packagedFiles,
                         doz::backends::headless::HeadlessApplicationConfiguration configuration = {});
    ~GameTestBed();
    GameTestBed(const GameTestBed&) = delete;
    GameTestBed& operator=(const GameTestBed&) = delete;

    /// The game's packaged assets in the source tree.
    static std::string assetsFolder();

    /// Moves the clock on by `seconds` and runs one frame.
    void frame(float seconds);
    /// The test clock in seconds.
    double now() const { return static_cast<double>(nanos) / 1e9; }
    /// Runs frames of `seconds` until `done` answers true or `maxFrames` ran; the frames run.
    template <typename Done>
    int32_t framesUntil(float seconds, int32_t maxFrames, Done done) {
        int32_t frames = 0;
        while (!done() && frames < maxFrames) {
            frame(seconds);
            ++frames;
        }
        return frames;
    }

    doz::support::TestApplication& application() { return *testApplication; }
    doz::backends::headless::HeadlessApplication& app() { return testApplication->app(); }
    const doz::support::TempFolder& folder() const { return testApplication->folder(); }
    /// The platform log's lines so far, "LEVEL message" ("ERRO", "WARN", "INFO", "DEBG").
    nubo::support::RecordingLogger& log() { return capture->recorder(); }
    TestPlatformHelper& helper() { return *platformHelper; }
    /// Installs a new test host made with `configuration` in place of the current one.
    TestPlatformHelper& installHelper(nubo::wrappers::LinuxPlatformHelper::Configuration configuration);
    /// Runs `game` (borrowed; null for none) as the application's listener from the next frame
    /// on: its render() takes the place of the bed's task ticking.
    void setGame(doz::ApplicationListener* listener) { ticker.game = listener; }
    /// The packaged files' folder (Internal and Classpath handles).
    std::string assets() const { return assetsFolder_; }
    /// The private storage's folder (Local handles).
    std::string local() const { return folder() / "local"; }

private:
    class TaskTicker : public doz::ApplicationListener {
    public:
        doz::ApplicationListener* game = nullptr;
        void create() override {}
        void resize(int32_t, int32_t) override {}
        void render() override;
        void pause() override {}
        void resume() override {}
        void dispose() override {}
    };

    static std::string writeAssets(const doz::support::TempFolder& root, const PackagedFiles& files);
    void start(doz::backends::headless::HeadlessApplicationConfiguration configuration);

    int64_t nanos = 0;
    TaskTicker ticker;
    doz::support::TempFolder assetsRoot;
    std::string assetsFolder_;
    std::unique_ptr<nubo::support::LogCapture> capture;
    std::unique_ptr<doz::support::TestApplication> testApplication;
    std::shared_ptr<TestPlatformHelper> platformHelper;
};

/// Keeps every notification it is given, with the bed's clock at arrival; `onHandle` runs after
/// recording, inside the delivery.
class RecordingListener : public gamecontrollers::GameController::NotificationListener {
public:
    explicit RecordingListener(const GameTestBed* bed = nullptr, bool botListener = false)
        : bed(bed), botListener(botListener) {}
    void handle(const std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>& notification) override;
    bool isBotListener() const override { return botListener; }

    /// The types received, in order.
    std::vector<nubo::zindo::enums::ZindoNetNotificationType> types() const;
    /// The notifications of one type, in order.
    template <typename N>
    std::vector<std::shared_ptr<N>> all() const {
        std::vector<std::shared_ptr<N>> found;
        for (const auto& n : received) {
            if (auto typed = std::dynamic_pointer_cast<N>(n)) found.push_back(std::move(typed));
        }
        return found;
    }

    std::vector<std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>> received;
    /// The bed's clock (seconds) when each notification arrived.
    std::vector<double> times;
    std::function<void(const std::shared_ptr<nubo::zindo::notifications::ZindoNetNotification>&)> onHandle;

private:
    const GameTestBed* bed;
    bool botListener;
};

/// Seats with ids 101, 102, ... and names "Seat 1", "Seat 2", ...
std::vector<std::shared_ptr<Player>> seats(const std::vector<enums::PlayerType>& types);

/// A rule set for one test: every combination listed in one section, five dice of the packaged
/// die (faces 1 to 6), column `Any`, three rolls a turn, one to four players.
struct RuleSet {
    nubo::zindo::enums::ZindoVariation variation = nubo::zindo::enums::ZindoVariation::Standard;
    std::vector<int32_t> combinations;
    int32_t dice = 5;
    std::vector<nubo::zindo::enums::ScoringSequenceOrder> columns{nubo::zindo::enums::ScoringSequenceOrder::Any};
    bool differentNumbersInEachSet = true;
    std::vector<nubo::zindo::common::CombinationScore> fixedScores;
    std::vector<nubo::zindo::common::Bonus> bonuses;
    int32_t minPlayers = 1;
};
std::shared_ptr<const nubo::zindo::common::GameConfig> configOf(const RuleSet& rules);

/// The packaged rule set of a variant.
std::shared_ptr<const nubo::zindo::common::GameConfig> packagedConfig(nubo::zindo::enums::ZindoVariation variation);

}  // namespace brisora::testsupport
