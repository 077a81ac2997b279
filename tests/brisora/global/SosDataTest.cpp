/*
 * Reads small JSON texts into the notification and version lists, writes them back, and runs the
 * version check on the result. One sample text feeds both the round trip and the check, so a
 * change to its versions shifts the expected results in both. Bad input is expected to throw,
 * while absent parts read as empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "brisora/global/SosData.h"

namespace brisora::global {
namespace {

using nubo::core::common::Version;

// Mixes key and platform case on purpose, and ends with an unknown key that parsing must ignore.
// The key "varsions" is the spelling the parser looks for.
constexpr const char* SOS_SAMPLE_FILE =
    R"({"Notification":"Maintenance at 22:00","App-Versions":[)"
    R"({"platform":"ios","varsions":[{"version":"1.2.0","required":true},{"version":"1.3.0"}]},)"
    R"({"platform":"Android","varsions":[{"version":"9.0","required":true}]}],"extra":1})";

TEST(SosDataTest, ReadsKeysIgnoringCaseAndWritesThemBackInTheSameShape) {
    const SosData data = SosData::parse(SOS_SAMPLE_FILE);
    EXPECT_EQ(data.notification, "Maintenance at 22:00");
    ASSERT_TRUE(data.appVersionsList);
    ASSERT_EQ(data.appVersionsList->size(), 2u);
    const SosData::AppVersions& ios = data.appVersionsList->at(0);
    EXPECT_EQ(ios.platform, "ios");
    ASSERT_EQ(ios.versionDataList.size(), 2u);
    // Parts left out of a version count as zero, so "1.2.0" equals 1.2.0.0.
    EXPECT_EQ(ios.versionDataList[0].version, Version(1, 2, 0, 0));
    EXPECT_TRUE(ios.versionDataList[0].required);
    EXPECT_FALSE(ios.versionDataList[1].required) << "required defaults to false";

    const std::string written = data.toJson();
    // Position 1 is right after the opening brace, so the notification must come first, with keys
    // in lower case.
    EXPECT_EQ(written.find(R"("notification":"Maintenance at 22:00","app-versions":[{"platform":"ios","varsions":[)"),
              1u)
        << written;
    const SosData again = SosData::parse(written);
    EXPECT_EQ(again.toJson(), written);
}

TEST(SosDataTest, AFileWithoutVersionsAndAMisspeltListReadAsNone) {
    const SosData empty = SosData::parse("{}");
    EXPECT_FALSE(empty.appVersionsList);
    EXPECT_EQ(empty.notification, "");
    const SosData misspelt = SosData::parse(R"({"app-versions":[{"platform":"iOS","versions":[{"version":"9.9"}]}]})");
    ASSERT_TRUE(misspelt.appVersionsList);
    EXPECT_TRUE(misspelt.appVersionsList->at(0).versionDataList.empty());
}

// The texts cover a part that is no number, five parts, a negative number, a missing version, an
// object instead of a list, a list as the root, and a number instead of an entry.
TEST(SosDataTest, AnUnreadableVersionOrShapeRejectsTheWholeFile) {
    for (const char* hostile : {R"({"app-versions":[{"platform":"iOS","varsions":[{"version":"1.x"}]}]})",
                                R"({"app-versions":[{"platform":"iOS","varsions":[{"version":"1.2.3.4.5"}]}]})",
                                R"({"app-versions":[{"platform":"iOS","varsions":[{"version":"-1"}]}]})",
                                R"({"app-versions":[{"platform":"iOS","varsions":[{}]}]})", R"({"app-versions":{}})",
                                R"([1,2])", R"({"app-versions":[7]})"}) {
        EXPECT_ANY_THROW(SosData::parse(hostile)) << hostile;
    }
}

// For 1.1.0 the newest version is 1.3.0, which is not required, yet the update is, because the
// required 1.2.0 in between is also newer than the running one.
TEST(SosDataTest, TheVersionCheckTakesTheNewestOfThePlatformAndRequiresOnlyNewerRequiredOnes) {
    const SosData data = SosData::parse(SOS_SAMPLE_FILE);
    struct Case {
        Version running;
        const char* platform;
        Version latest;
        bool required;
    };
    const Case cases[] = {
        {Version(1, 2, 5, 0), "iOS", Version(1, 3, 0, 0), false},  // the required version is older
        {Version(1, 1, 0, 0), "IOS", Version(1, 3, 0, 0), true},
        {Version(1, 3, 0, 0), "ios", Version(1, 3, 0, 0), false},
        {Version(1, 1, 0, 0), "Desktop", Version(1, 1, 0, 0), false},  // other platforms' lists count for nothing
    };
    for (const Case& c : cases) {
        const VersionCheckResult result = VersionCheckResult::check(data, c.platform, c.running, "https://store.example/brisora");
        EXPECT_EQ(result.currentVersion, c.running);
        EXPECT_EQ(result.latestVersion, c.latest) << c.running.toString() << " " << c.platform;
        EXPECT_EQ(result.updateRequired, c.required) << c.running.toString() << " " << c.platform;
        EXPECT_EQ(result.updateUrl, "https://store.example/brisora");
    }
    // With no version list the running version itself is reported as the latest.
    const VersionCheckResult none = VersionCheckResult::check(SosData::parse("{}"), "iOS", Version(2, 0, 0, 0), "");
    EXPECT_EQ(none.latestVersion, Version(2, 0, 0, 0));
    EXPECT_FALSE(none.updateRequired);
}

}  // namespace
}  // namespace brisora::global
