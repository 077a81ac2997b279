/*
 * Plays a rewarded video through the facade against a local web server, then checks both ends of
 * the exchange: the query that reached the server and the reward event that follows. The server
 * must exist before the build settings are made, because they carry its port.
 */
#include "brisora/global/RewardedAdHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "brisora/support/RecordedEvents.h"
#include "doz/utils/Base64Coder.h"
#include "nubo/core/common/RewardedAdHelper.h"
#include "support/LoopbackHttpServer.h"

namespace brisora::global {
namespace {

using doz::support::LoopbackHttpServer;
using gamesettings::Settings;
using nubo::core::common::RewardedAdHelper;

TEST(RewardedAdHostTest, TheFacadeReportsTheVideoInProgressAndAnnouncesTheReward) {
    testsupport::GameTestBed bed{testsupport::PackagedFiles{}};
    testsupport::RecordedEvents events;
    LoopbackHttpServer server;
    server.route("/callbacks/zindo/admob/zindo_rv.php", [](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{};
    });
    Settings::BuildSettings build;
    build.useProductionServers = false;
    build.plainTestTransports = true;
    build.testWebHost = "127.0.0.1:" + std::to_string(server.port());
    Settings::setBuildSettings(build);
    Settings::videoRewardType = enums::VideoRewardType::SaveHalfOfLostChips;
    Settings::currentRewardedVideoAmount = 7;
    Zindo::getUser()->id = 9;

    RewardedAdHelper::RewardVideo();
    // Nothing is asserted before a frame has run, and the wait guards the access to the first
    // request below.
    bed.frame(0);
    ASSERT_TRUE(server.waitForRequests(1));
    const std::string query = server.requests()[0].query;
    std::string encoded = query.substr(2, query.find('&') - 2);
    // The query value is base64 text written backwards with its padding character swapped, so both
    // changes are undone before decoding.
    std::replace(encoded.begin(), encoded.end(), Settings::getBuildSettings().rewardedAdPaddingSubstitute, '=');
    std::reverse(encoded.begin(), encoded.end());
    const std::vector<uint8_t> plain = doz::utils::Base64Coder::decode(encoded);
    // A search from position 0 makes this a prefix test: 9 is the user id set above, and 3 is 7
    // halved and rounded down.
    EXPECT_EQ(std::string(plain.begin(), plain.end()).rfind("80ebh9h3h", 0), 0u) << "kind, player, half of 7";
    EXPECT_EQ(query.substr(query.size() - 4), "&p=a");
    ASSERT_TRUE(bed.framesUntil(0.0f, 100000, [&] { return events.count("VideoRewarded") == 1; }));
}

}  // namespace
}  // namespace brisora::global
