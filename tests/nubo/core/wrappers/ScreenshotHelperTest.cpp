/*
 * Exercises the folder, naming and clean-up functions of ScreenshotHelper on real files in a
 * temporary folder. Those functions are static and find their place through the process-wide
 * PlatformHelper, so the fixture installs a Linux helper for that folder and takes it out again
 * after each test. Times are passed in as fixed milliseconds and file ages are set by hand, which
 * keeps the fixture's tests independent of the wall clock. The last test does without the fixture
 * because it has to begin with no helper installed.
 */
#include "nubo/core/wrappers/ScreenshotHelper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "nubo/core/PlatformHelper.h"
#include "nubo/support/LogCapture.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

namespace nubo::core::wrappers {
namespace {

using doz::support::TempFolder;

class ScreenshotHelperTest : public ::testing::Test {
protected:
    // The private directory ends in two slashes here, yet the tests expect a single one before
    // "screenshots": the surplus has to be dropped.
    explicit ScreenshotHelperTest(const std::string& suffix = "//") {
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.privateDirectory = folder.path() + suffix;
        PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration));
    }
    ~ScreenshotHelperTest() override { PlatformHelper::install(nullptr); }

    std::string shots() const { return folder / "screenshots"; }
    std::vector<std::string> files() const {
        std::vector<std::string> names = TempFolder::entries(shots());
        std::sort(names.begin(), names.end());
        return names;
    }
    void touch(const std::string& name, int64_t modified) {
        TempFolder::writeFile(shots() + "/" + name, "png");
        // Access time first, then modification time, both cut to whole seconds.
        const timespec times[2] = {{modified / 1000, 0}, {modified / 1000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (shots() + "/" + name).c_str(), times, 0), 0);
    }

    TempFolder folder;
    // Pins the local zone, so that 1700000000123 is stamped as 22:13:20.123 on 14 November 2023 on
    // every machine.
    doz::support::TimeZone zone{"UTC"};
};

TEST_F(ScreenshotHelperTest, NamesAreStampedAndNeverTaken) {
    EXPECT_EQ(ScreenshotHelper::getScreenshotsFolder(), folder.path() + "/screenshots/");
    TempFolder::makeFolder(shots());
    const int64_t now = 1700000000123;
    const std::string first = *ScreenshotHelper::getNewScreenshotPath("png", now);
    EXPECT_EQ(first, folder.path() + "/screenshots/Screenshot_20231114_221320_123.png");
    // The file has to exist before the second call: with the same time, only a taken name leads to
    // the suffix "_1".
    TempFolder::writeFile(first, "x");
    EXPECT_EQ(*ScreenshotHelper::getNewScreenshotPath("png", now),
              folder.path() + "/screenshots/Screenshot_20231114_221320_123_1.png");
}

TEST_F(ScreenshotHelperTest, CleanUpKeepsTheTenNewestOfTheLastTwoDays) {
    constexpr int64_t now = 1700000000000;
    constexpr int64_t hour = 3600000;
    TempFolder::makeFolder(shots());
    support::LogCapture log;
    // young10 is one hour old and young21 twelve, so all are recent enough and only the limit of
    // ten removes the last two.
    for (int32_t n = 0; n < 12; ++n) touch("young" + std::to_string(10 + n) + ".png", now - (n + 1) * hour);
    touch("old.png", now - 72 * hour);
    TempFolder::makeFolder(shots() + "/folder");
    ScreenshotHelper::deleteObsoleteScreenshots(now);
    std::vector<std::string> kept;
    for (int32_t n = 0; n < 10; ++n) kept.push_back("young" + std::to_string(10 + n) + ".png");
    // The subfolder neither uses up one of the ten places nor gets deleted.
    kept.push_back("folder");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(files(), kept);
    EXPECT_TRUE(log.contains("DEBG Deleting screenshot: young20.png"));
    EXPECT_TRUE(log.contains("DEBG Deleting screenshot: young21.png"));
    EXPECT_TRUE(log.contains("DEBG Deleting screenshot: old.png"));
}

TEST_F(ScreenshotHelperTest, OnlyTheOldOneOfTwoGoes) {
    constexpr int64_t now = 1700000000000;
    TempFolder::makeFolder(shots());
    support::LogCapture log;
    touch("recent.png", now - 3600000);
    // Two files are far below the limit of ten, so age alone decides, and the log line says
    // "obsolete".
    touch("stale.png", now - 3 * 86400000);
    ScreenshotHelper::deleteObsoleteScreenshots(now);
    EXPECT_EQ(files(), std::vector<std::string>{"recent.png"});
    EXPECT_TRUE(log.contains("DEBG Deleting obsolete screenshot: stale.png"));
}

TEST(ScreenshotFolderTest, NoneWithoutAHostOrAPrivateDirectory) {
    support::LogCapture log;
    EXPECT_EQ(ScreenshotHelper::getScreenshotsFolder(), std::nullopt);
    EXPECT_EQ(ScreenshotHelper::getNewScreenshotPath("png"), std::nullopt);
    ScreenshotHelper::deleteObsoleteScreenshots();
    nubo::wrappers::LinuxPlatformHelper::Configuration root;
    root.privateDirectory = "/";
    PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(root));
    EXPECT_EQ(ScreenshotHelper::getScreenshotsFolder(), "//screenshots/");
    PlatformHelper::install(nullptr);
}

}  // namespace
}  // namespace nubo::core::wrappers
