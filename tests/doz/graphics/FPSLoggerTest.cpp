#include "doz/graphics/FPSLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/TimeUtils.h"
#include "support/TestApplication.h"

namespace doz::graphics {
namespace {

using Lines = std::vector<std::string>;

constexpr int64_t SECOND = 1000000000;

int64_t fakeNow = 0;
int64_t fakeClock() { return fakeNow; }

class FPSLoggerTest : public ::testing::Test {
protected:
    FPSLoggerTest() : app(nullptr, configuration()) {
        fakeNow = 0;
        utils::TimeUtils::setNanoTimeForTests(&fakeClock);
    }
    ~FPSLoggerTest() override { utils::TimeUtils::setNanoTimeForTests(nullptr); }

    static backends::headless::HeadlessApplicationConfiguration configuration() {
        backends::headless::HeadlessApplicationConfiguration c;
        c.nanoTime = [] { return fakeNow; };
        return c;
    }

    // Makes the graphics report `fps` frames per second: that many frames, the last one a
    // second after the others. The clock ends one second later than it began.
    void reportFps(int32_t fps) {
        auto& graphics = app.app().getHeadlessGraphics();
        for (int32_t i = 1; i < fps; ++i) graphics.updateTime();
        fakeNow += SECOND;
        graphics.updateTime();
        ASSERT_EQ(graphics.getFramesPerSecond(), fps);
    }

    Lines logged() { return app.logger().lines(); }

    support::TestApplication app;
};

TEST_F(FPSLoggerTest, LogsAtMostOnceASecondWithTheDefaultBound) {
    FPSLogger logger;
    reportFps(60);
    // Exactly a second is not enough.
    logger.log();
    EXPECT_EQ(logged(), Lines{});
    fakeNow += 1;
    logger.log();
    EXPECT_EQ(logged(), Lines{"[info] FPSLogger: fps: 60"});
    fakeNow += SECOND / 2;
    logger.log();
    EXPECT_EQ(logged().size(), 1u);
    reportFps(3000);
    logger.log();
    EXPECT_EQ(logged(), (Lines{"[info] FPSLogger: fps: 60", "[info] FPSLogger: fps: 3000"}));
}

TEST_F(FPSLoggerTest, LogsOnlyRatesBelowTheBound) {
    FPSLogger logger(30);
    reportFps(30);
    fakeNow += 1;
    logger.log();
    EXPECT_EQ(logged(), Lines{});
    // The wait is not restarted by a rate at the bound, so a slower rate logs at once.
    reportFps(20);
    logger.log();
    EXPECT_EQ(logged(), Lines{"[info] FPSLogger: fps: 20"});
    logger.log();
    EXPECT_EQ(logged().size(), 1u);
}

TEST_F(FPSLoggerTest, SettingTheBoundStartsANewWait) {
    FPSLogger logger(10);
    reportFps(5);
    fakeNow += 1;
    logger.setBound(50);
    logger.log();
    EXPECT_EQ(logged(), Lines{});
    fakeNow += SECOND + 1;
    logger.log();
    EXPECT_EQ(logged(), Lines{"[info] FPSLogger: fps: 5"});
}

}  // namespace
}  // namespace doz::graphics
