#include "nubo/core/common/RewardedAdHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "doz/utils/Base64Coder.h"
#include "nubo/support/FramePump.h"
#include "nubo/support/LogCapture.h"
#include "support/LoopbackFrameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestApplication.h"

namespace nubo::core::common {
namespace {

using doz::support::LoopbackHttpServer;

// The game's side, scripted: the reward, the player, the address and a clock the test moves.
class ScriptedHost : public RewardedAdHelper::Host {
public:
    std::optional<RewardedAdHelper::VideoReward> getVideoReward() override {
        std::lock_guard guard(lock);
        return reward;
    }
    int64_t getUserId() override {
        ++userIdAsks;
        return userId;
    }
    std::string getRewardedAdCallbackUrl() override {
        std::lock_guard guard(lock);
        return url;
    }
    char getPaddingSubstitute() override { return '.'; }
    void publishVideoRewarded(const RewardedAdHelper::VideoReward& confirmed) override {
        std::lock_guard guard(lock);
        confirmedAmounts.push_back(confirmed.amount);
        ++published;
    }
    int64_t currentTimeMillis() override { return now; }

    std::mutex lock;
    std::optional<RewardedAdHelper::VideoReward> reward = RewardedAdHelper::VideoReward{33004, "TripleDailyBonus", 100, false};
    std::string url;
    std::atomic<int64_t> userId = 255;
    std::atomic<int32_t> userIdAsks = 0;
    std::atomic<int64_t> now = 1700000000000;
    std::atomic<int32_t> published = 0;
    std::vector<int64_t> confirmedAmounts;
};

// The pending report as it stands while a failure's line is written: the line comes first, then
// the attempt ends.
class SlotAtFailureLine : public core::logger::Logger {
public:
    bool isOpen() override { return true; }
    bool open() override { return true; }
    void close() override {}
    core::logger::LogLevel getLogLevel() override { return core::logger::LogLevel::Verbose; }
    void setLogLevel(core::logger::LogLevel) override {}
    void log(core::logger::LogLevel, const std::string&, const std::string& message) override {
        if (message.find(". Failed: ") == std::string::npos) return;
        std::lock_guard guard(lock);
        const auto slot = RewardedAdHelper::pendingVideoReward();
        inFlight.push_back(slot.has_value() && slot->requested);
    }
    std::vector<bool> seen() {
        std::lock_guard guard(lock);
        return inFlight;
    }

private:
    std::mutex lock;
    std::vector<bool> inFlight;
};

// The plain report of a request's query "q=<encoded>&p=<flag>".
std::string decoded(const std::string& query) {
    std::string encoded = query.substr(2, query.find('&') - 2);
    std::replace(encoded.begin(), encoded.end(), '.', '=');
    std::reverse(encoded.begin(), encoded.end());
    const std::vector<uint8_t> bytes = doz::utils::Base64Coder::decode(encoded);
    return std::string(bytes.begin(), bytes.end());
}

class RewardedAdHelperTest : public ::testing::Test {
protected:
    RewardedAdHelperTest() {
        host->url = server.url("/rv.php");
        server.route("/rv.php", [this](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.status = status;
            response.stall = stall;
            return response;
        });
        RewardedAdHelper::setHost(host);
    }
    ~RewardedAdHelperTest() override { RewardedAdHelper::resetForTests(); }

    template <typename Condition>
    bool pump(Condition condition) {
        return support::pumpFramesUntil(app.app(), condition);
    }
    // Runs the posted work of RewardVideo.
    void rewardVideo() {
        RewardedAdHelper::RewardVideo();
        app.app().frame();
    }

    doz::support::TestApplication app;
    support::LogCapture log;
    LoopbackHttpServer server;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    std::atomic<int32_t> status = 200;
    std::atomic<bool> stall = false;
};

TEST(RewardedAdReportTest, TheReportIsHexadecimalFieldsScrambled) {
    EXPECT_EQ(RewardedAdHelper::getPlainQuery(33004, 255, 100, 4096), "80echffh64h1000");
    EXPECT_EQ(RewardedAdHelper::getPlainQuery(33008, -1, 0, 1), "80f0hffffffffffffffffh0h1");
    // Three bytes have no padding; one byte has two substitutes, which lead after the reversal.
    EXPECT_EQ(RewardedAdHelper::getEncodedQuery("abc", '.'), "jJWY");
    EXPECT_EQ(RewardedAdHelper::getEncodedQuery("a", '.'), "..QY");
    EXPECT_EQ(RewardedAdHelper::getEncodedQuery("ab", '~'), "~IWY");
}

TEST_F(RewardedAdHelperTest, ARewardIsReportedAtOnceAndA200PublishesTheEvent) {
    rewardVideo();
    ASSERT_TRUE(server.waitForRequests(1));
    const LoopbackHttpServer::Request request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query.substr(request.query.size() - 4), "&p=a");
    EXPECT_EQ(decoded(request.query), RewardedAdHelper::getPlainQuery(33004, 255, 100, host->now));
    ASSERT_TRUE(pump([&] { return host->published == 1; }));
    EXPECT_TRUE(log.waitFor("INFO RewardVideo. Type: TripleDailyBonus. User: 255. Amount: 100. Status: OK."));
    RewardedAdHelper::SendPendingRewardVideoRequests();
    EXPECT_EQ(server.requests().size(), 1u) << "the report is gone";
    EXPECT_EQ(host->userIdAsks, 1) << "with no report to send, no player is asked for";
}

TEST_F(RewardedAdHelperTest, MarketChipsCarryTheirOwnFlag) {
    {
        std::lock_guard guard(host->lock);
        host->reward = RewardedAdHelper::VideoReward{33008, "MarketFreeChips", 5, true};
    }
    rewardVideo();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].query.substr(server.requests()[0].query.size() - 4), "&p=m");
}

TEST_F(RewardedAdHelperTest, WithoutAPlayerTheReportWaitsThirtySecondsAtMost) {
    for (const int64_t age : {RewardedAdHelper::MAX_AGE_MS, RewardedAdHelper::MAX_AGE_MS + 1}) {
        host->userId = 0;
        rewardVideo();
        const size_t before = server.requests().size();
        host->now += age;
        host->userId = 7;
        RewardedAdHelper::SendPendingRewardVideoRequests();
        if (age == RewardedAdHelper::MAX_AGE_MS) {
            ASSERT_TRUE(server.waitForRequests(before + 1)) << "exactly thirty seconds still goes";
            ASSERT_TRUE(pump([&] { return host->published == 1; }));
        } else {
            RewardedAdHelper::SendPendingRewardVideoRequests();
            EXPECT_EQ(server.requests().size(), before) << "older reports are dropped";
        }
    }
}

TEST_F(RewardedAdHelperTest, AFailedReportGoesOnceMoreAndThenIsDropped) {
    {
        std::lock_guard guard(host->lock);
        host->url = "http://127.0.0.1:" + std::to_string(doz::support::unusedLoopbackPort()) + "/rv.php";
    }
    const auto atLine = std::make_shared<SlotAtFailureLine>();
    core::logger::Log::addLoggerForTests(atLine);
    rewardVideo();
    ASSERT_TRUE(log.waitFor("WARN RewardVideo. Type: TripleDailyBonus. User: 255. Amount: 100. Failed: "));
    ASSERT_TRUE(pump([&] {
        const auto slot = RewardedAdHelper::pendingVideoReward();
        return slot.has_value() && !slot->requested;
    }));
    const std::optional<RewardedAdHelper::PendingVideoReward> pending = RewardedAdHelper::pendingVideoReward();
    ASSERT_TRUE(pending.has_value()) << "a failed report waits in the slot";
    EXPECT_EQ(pending->reward.typeId, 33004);
    EXPECT_EQ(pending->reward.amount, 100);
    EXPECT_EQ(pending->timestamp, host->now.load());
    EXPECT_EQ(pending->failures, 1);
    RewardedAdHelper::SendPendingRewardVideoRequests();
    ASSERT_TRUE(pump([&] {
        const auto slot = RewardedAdHelper::pendingVideoReward();
        return slot.has_value() && slot->failures == 2 && !slot->requested;
    }));
    EXPECT_EQ(log.count(". Failed: "), 2);
    EXPECT_EQ(atLine->seen(), (std::vector<bool>{true, true})) << "each line is written while its attempt is in flight";
    RewardedAdHelper::SendPendingRewardVideoRequests();
    RewardedAdHelper::SendPendingRewardVideoRequests();
    {
        std::lock_guard guard(host->lock);
        host->url = server.url("/rv.php");
    }
    RewardedAdHelper::SendPendingRewardVideoRequests();
    EXPECT_TRUE(server.requests().empty()) << "two failures drop the report";
    EXPECT_FALSE(RewardedAdHelper::pendingVideoReward().has_value());
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("?q="), std::string::npos) << line;
}

TEST_F(RewardedAdHelperTest, AnAnswerOtherThan200PublishesNothingAndEndsTheReport) {
    status = 500;
    rewardVideo();
    ASSERT_TRUE(log.waitFor("WARN RewardVideo. Type: TripleDailyBonus. User: 255. Amount: 100. Status: 500"));
    RewardedAdHelper::SendPendingRewardVideoRequests();
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(host->published, 0);
}

TEST_F(RewardedAdHelperTest, ASecondRewardWhileTheFirstIsInFlightGoesOutAtOnce) {
    stall = true;
    rewardVideo();
    ASSERT_TRUE(server.waitForRequests(1));
    rewardVideo();
    ASSERT_TRUE(server.waitForRequests(2));
    server.releaseStalled();
    ASSERT_TRUE(pump([&] { return host->published == 2; })) << "each 200 publishes";
}

// The first report's answer comes after a second reward replaced it and failed at transport: the
// answer ends the first report only, and the second still goes out at the next call.
TEST_F(RewardedAdHelperTest, AnEarlierReportsAnswerLeavesALaterReportsRetry) {
    stall = true;
    rewardVideo();
    ASSERT_TRUE(server.waitForRequests(1));
    {
        std::lock_guard guard(host->lock);
        host->url = "http://127.0.0.1:" + std::to_string(doz::support::unusedLoopbackPort()) + "/rv.php";
        host->reward = RewardedAdHelper::VideoReward{33007, "SaveAllLostChips", 800, false};
    }
    rewardVideo();
    ASSERT_TRUE(pump([&] {
        const auto slot = RewardedAdHelper::pendingVideoReward();
        return slot.has_value() && slot->reward.amount == 800 && slot->failures == 1 && !slot->requested;
    }));
    EXPECT_TRUE(log.contains("WARN RewardVideo. Type: SaveAllLostChips. User: 255. Amount: 800. Failed: "));
    server.releaseStalled();
    ASSERT_TRUE(pump([&] { return host->published == 1; }));
    const std::optional<RewardedAdHelper::PendingVideoReward> pending = RewardedAdHelper::pendingVideoReward();
    ASSERT_TRUE(pending.has_value()) << "the first report's answer emptied the second report's slot";
    EXPECT_EQ(pending->reward.amount, 800);
    EXPECT_EQ(pending->failures, 1);
    EXPECT_FALSE(pending->requested);
    {
        std::lock_guard guard(host->lock);
        host->url = server.url("/rv.php");
    }
    stall = false;
    RewardedAdHelper::SendPendingRewardVideoRequests();
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(decoded(server.requests()[1].query), RewardedAdHelper::getPlainQuery(33007, 255, 800, host->now));
    ASSERT_TRUE(pump([&] { return host->published == 2; })) << "the second reward is paid";
    std::lock_guard guard(host->lock);
    EXPECT_EQ(host->confirmedAmounts, (std::vector<int64_t>{100, 800})) << "each answer confirms its own reward";
}

TEST_F(RewardedAdHelperTest, AKindWithoutARuleReportsNothing) {
    {
        std::lock_guard guard(host->lock);
        host->reward.reset();
    }
    rewardVideo();
    RewardedAdHelper::SendPendingRewardVideoRequests();
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace nubo::core::common
