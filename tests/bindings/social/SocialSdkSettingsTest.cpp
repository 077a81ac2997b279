/*
 * Checks that the static accessors of SocialSdkSettings pass straight through to the SDK and hold
 * no values of their own. Text settings and flags go through tables of function pointers, so each
 * row gets the same write and read sequence, while the logging behaviours are tested as one set
 * reached by several routes. The fixture resets the SDK around each test, because the settings are
 * process-wide and the expected starting values depend on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "bindings/social/SocialSdkAppEvents.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

// Resetting on both sides means a test neither sees settings left by earlier tests nor leaves its
// own behind, even when an assertion stops it early.
class SocialSdkSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::social::SocialSdk::resetForTests(); }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
};

TEST_F(SocialSdkSettingsTest, EachTextSettingIsReadAnewFromTheSdk) {
    using Getter = std::optional<std::string> (*)();
    using Setter = void (*)(const std::optional<std::string>&);
    // The accessors are static, so plain function pointers can hold them. A new row needs the
    // getter and setter of the same setting, or the read will not see the write.
    const struct {
        const char* name;
        Getter get;
        Setter set;
    } cases[] = {
        {"app id", &SocialSdkSettings::getAppID, &SocialSdkSettings::setAppID},
        {"app URL scheme suffix", &SocialSdkSettings::getAppURLSchemeSuffix, &SocialSdkSettings::setAppURLSchemeSuffix},
        {"client token", &SocialSdkSettings::getClientToken, &SocialSdkSettings::setClientToken},
        {"display name", &SocialSdkSettings::getDisplayName, &SocialSdkSettings::setDisplayName},
        {"domain part", &SocialSdkSettings::getFacebookDomainPart, &SocialSdkSettings::setFacebookDomainPart},
        {"legacy token key", &SocialSdkSettings::getLegacyUserDefaultTokenInformationKeyName,
         &SocialSdkSettings::setLegacyUserDefaultTokenInformationKeyName},
        {"Graph API version", &SocialSdkSettings::graphAPIVersion, &SocialSdkSettings::setGraphAPIVersion},
    };
    // For the app id, the sequence is none, "first app id", "second app id", none. The getter runs
    // before the writes, so an accessor that remembered its first answer would fail on the later
    // reads.
    for (const auto& c : cases) {
        EXPECT_EQ(c.get(), std::nullopt) << c.name << " the SDK does not have";
        c.set(std::string("first ") + c.name);
        c.set(std::string("second ") + c.name);
        EXPECT_EQ(c.get(), std::string("second ") + c.name) << "the SDK's current value";
        c.set(std::nullopt);
        EXPECT_EQ(c.get(), std::nullopt) << c.name << ": none crosses as none";
    }
    // Each setting is its own: the last writes above left every other one alone.
    SocialSdkSettings::setAppID(std::string("1234"));
    EXPECT_EQ(SocialSdkSettings::getClientToken(), std::nullopt);
}

TEST_F(SocialSdkSettingsTest, FlagsAndTheQualityAreTheSdksCurrentValues) {
    using Reader = bool (*)();
    using Writer = void (*)(bool);
    // Each flag is written true and then false, so a setter that does nothing fails one of the two
    // reads whatever the flag's starting value.
    const struct {
        const char* name;
        Reader read;
        Writer write;
    } cases[] = {
        {"automatic app events", &SocialSdkSettings::autoLogAppEventsEnabled, &SocialSdkSettings::setAutoLogAppEventsEnabled},
        {"codeless debug log", &SocialSdkSettings::codelessDebugLogEnabled, &SocialSdkSettings::setCodelessDebugLogEnabled},
        {"advertiser id", &SocialSdkSettings::advertiserIDCollectionEnabled,
         &SocialSdkSettings::setAdvertiserIDCollectionEnabled},
        {"limit event and data usage", &SocialSdkSettings::limitsEventAndDataUsage,
         &SocialSdkSettings::setLimitEventAndDataUsage},
    };
    for (const auto& c : cases) {
        c.write(true);
        EXPECT_TRUE(c.read()) << c.name;
        c.write(false);
        EXPECT_FALSE(c.read()) << c.name;
    }
    // This one is written through the adapter and read from the SDK by its key, so the key's
    // spelling is part of what is checked.
    SocialSdkSettings::setGraphErrorRecoveryDisabled(true);
    EXPECT_TRUE(platform::social::SocialSdk::flag("graphErrorRecoveryDisabled"));

    // The first value is the quality the SDK reports after a reset. These comparisons allow for
    // the tiny rounding of floating-point numbers.
    EXPECT_DOUBLE_EQ(SocialSdkSettings::getJPEGCompressionQuality(), 0.9);
    SocialSdkSettings::setJPEGCompressionQuality(0.35);
    EXPECT_DOUBLE_EQ(SocialSdkSettings::getJPEGCompressionQuality(), 0.35);
    EXPECT_EQ(SocialSdkSettings::getSdkVersion(), platform::social::SocialSdk::sdkVersion());
}

// Writes through the plural accessor are read through the singular one and the other way round,
// which would fail if the two kept separate sets.
TEST_F(SocialSdkSettingsTest, BothLoggingBehaviourAccessorsReachOneSetAndAnUnexportedMemberFailsItsUse) {
    EXPECT_EQ(SocialSdkSettings::getLoggingBehaviors(), std::nullopt);
    SocialSdkSettings::setLoggingBehaviors(std::set<std::string>{"one"});
    EXPECT_EQ(SocialSdkSettings::getLoggingBehavior(), (std::set<std::string>{"one"}));
    SocialSdkSettings::setLoggingBehavior(std::set<std::string>{"two", "three"});
    // The second write replaced the set instead of adding to it, so "one" is gone. A set is
    // ordered by value, so the order of writing plays no part.
    EXPECT_EQ(SocialSdkSettings::getLoggingBehaviors(), (std::set<std::string>{"three", "two"}));

    // The process exports no logging-behaviour constant: passing a member fails, changing nothing.
    EXPECT_THROW(SocialSdkSettings::enableLoggingBehavior(SocialSdkLoggingBehavior::AppEvents()), UnboundFunctionError);
    EXPECT_THROW(SocialSdkSettings::disableLoggingBehavior(SocialSdkLoggingBehavior::AppEvents()), UnboundFunctionError);
    EXPECT_EQ(SocialSdkSettings::getLoggingBehaviors(), (std::set<std::string>{"three", "two"}));

    // Calling the SDK directly with text avoids the unbound constants. Starting from "three" and
    // "two", adding "one" and removing "two" leaves "one" and "three".
    platform::social::SocialSdk::enableLoggingBehavior("one");
    platform::social::SocialSdk::disableLoggingBehavior("two");
    EXPECT_EQ(SocialSdkSettings::getLoggingBehaviors(), (std::set<std::string>{"one", "three"}));
    // Writing none brings back the starting state, where the behaviours are absent and not an
    // empty set.
    SocialSdkSettings::setLoggingBehaviors(std::nullopt);
    EXPECT_EQ(SocialSdkSettings::getLoggingBehavior(), std::nullopt);
}

}  // namespace
}  // namespace bindings::social
