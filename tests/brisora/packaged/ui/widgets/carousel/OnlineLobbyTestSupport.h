#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/User.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/CarouselTestSupport.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/ui/InputGuard.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora::testsupport {

/// A head-to-head configuration of the lobby: its id, level, variant, stakes and fees.
inline nubo::zindo::common::MatchConfig onlineLobbyConfig(int32_t mcid, int32_t level, nubo::zindo::enums::ZindoVariation variation,
                                                          const std::string& stakes, int32_t entryFee, int32_t from = 0, int32_t to = 0) {
    nubo::zindo::common::MatchConfig config;
    config.mcid = mcid;
    config.leid = level;
    config.entryFee = entryFee;
    config.entryFeeFrom = from;
    config.entryFeeTo = to;
    config.asyncMatchAutoCancelTimeoutSecs = 86400;
    config.configData.emplace();
    (*config.configData)["GameModId"] = std::to_string(doz::utils::enumId(variation));
    (*config.configData)["Stakes"] = stakes;
    return config;
}

/// The server's data an online lobby needs, as after a sign-in: the nine carousel levels
/// (installCarouselLevels) with the packaged rules of every variant, at most `maxAsyncGames`
/// play-and-wait games, the head-to-head configurations below, a leaderboard, and the user with
/// `balance` chips and 100 games; the ready-online state is worked out again.
///
/// American: level 1 low (mcid 7: 500 to 2000 chips) and high (mcid 8: 1500); level 2 low only
/// (mcid 9: 100). Standard: level 1 low (mcid 10: 300).
inline void installOnlineLobby(int64_t balance = 5000, int32_t maxAsyncGames = 4) {
    using nubo::zindo::enums::ZindoVariation;
    installCarouselLevels(9);
    auto data = std::make_shared<nubo::zindo::common::GameData>(*global::Zindo::getGameData());
    if (const auto packaged = global::Zindo::getEmbeddedGameData()) data->gameConfigs = packaged->gameConfigs;
    data->maxStartedAsyncGames = maxAsyncGames;
    global::Zindo::setGameData(data);
    global::Zindo::setH2HConfigs({onlineLobbyConfig(7, 1, ZindoVariation::American, "low", 0, 500, 2000),
                                  onlineLobbyConfig(8, 1, ZindoVariation::American, "high", 1500),
                                  onlineLobbyConfig(9, 2, ZindoVariation::American, "low", 100),
                                  onlineLobbyConfig(10, 1, ZindoVariation::Standard, "low", 300)});
    nubo::core::common::LeaderboardInfo board;
    board.name = "hi_score";
    global::Zindo::setLeaderboardInfos(std::make_shared<const std::vector<nubo::core::common::LeaderboardInfo>>(
        std::vector<nubo::core::common::LeaderboardInfo>{board}));
    auto user = global::Zindo::getUser();
    if (!user) {
        user = std::make_shared<User>();
        global::Zindo::setUser(user);
    }
    user->balance = balance;
    user->gameCount = 100;
    global::Zindo::updateUserReadyOnlineState();
}

/// What the online lobby's tests stand on: the screen test bed with the input guard on its
/// clock, Ada signed in on the loopback platform server of an online bed over the bed's game bed,
/// and the lobby's data installed (installOnlineLobby). A fixture's own SetUp calls this one's
/// first and returns when it failed; its own TearDown calls this one's last.
class OnlineLobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        ASSERT_TRUE(online.signIn(ADA));
        installOnlineLobby();
    }
    void TearDown() override { ui::InputGuard::resetForTests(); }
    ~OnlineLobbyTest() override { Authenticator::resetForTests(); }

    /// The frames the platform server has received.
    size_t platformFrames() { return online.platform().received().size(); }
    /// Frames without time until the platform server holds `count` frames (at most 20 s of real
    /// time); the last of them, or "" when they did not come.
    std::string platformFrame(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (platformFrames() < count && std::chrono::steady_clock::now() < deadline) {
            bed.frame(0.0f);
            std::this_thread::yield();
        }
        return platformFrames() >= count ? online.platform().received()[count - 1] : "";
    }
    /// Frames without time, `between` before each, until `done`; false when it did not come
    /// within 20 s of real time.
    template <typename Done>
    bool framesUntil(Done done, const std::function<void()>& between = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (between) between();
            bed.frame(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    ScreenTestBed bed;
    OnlineTestBed online{bed.game()};
};

}  // namespace brisora::testsupport
