#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/ui/widgets/carousel/CarouselTestSupport.h"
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

}  // namespace brisora::testsupport
