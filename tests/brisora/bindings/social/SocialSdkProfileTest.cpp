/*
 * Checks that the age range and profile bindings wrap the platform SDK's records, giving null
 * where there is nothing to wrap and throwing when a record has the wrong native class. The second
 * test stores a native profile in the SDK's global state, reads it back through the binding, and
 * resets that state before and after.
 */
#include <gtest/gtest.h>

#include "brisora/bindings/ObjectAdapter.h"
#include "brisora/bindings/social/SocialSdkTokens.h"
#include "platform/social/SocialSdk.h"

namespace brisora::bindings::social {
namespace {

TEST(SocialSdkProfileTest, AgeRangesGiveNullForAMissingBound) {
    EXPECT_EQ(SocialSdkUserAgeRange::ageRangeFromDictionary(std::nullopt), nullptr);
    EXPECT_EQ(SocialSdkUserAgeRange::ageRangeFromDictionary(std::map<std::string, std::string>{}), nullptr);
    const auto range = SocialSdkUserAgeRange::ageRangeFromDictionary(std::map<std::string, std::string>{{"min", "21"}});
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getMin(), std::optional<int64_t>(21));
    EXPECT_EQ(range->getMax(), std::nullopt);
}

TEST(SocialSdkProfileTest, TheCurrentProfileCarriesItsRecordsAndAWrongTypeIsRefused) {
    platform::social::SocialSdk::resetForTests();
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), nullptr);
    auto native = std::make_shared<platform::social::ProfileObject>("7", "Ann", 1);
    native->location = platform::social::LocationObject::fromDictionary(
        std::map<std::string, std::string>{{"id", "l-1"}, {"name", "Oslo"}});
    // A token object is put where a location belongs. Storing it succeeds, and the mismatch
    // surfaces only when the hometown is read through the binding.
    native->hometown = std::make_shared<platform::social::AuthenticationTokenObject>("t", "n", "g");
    platform::social::SocialSdk::setCurrentProfile(native);
    const auto profile = SocialSdkProfile::getCurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getLocation()->getName(), "Oslo");
    EXPECT_EQ(profile->getAgeRange(), nullptr);
    EXPECT_THROW(profile->getHometown()->getName(), BindingConversionError);
    platform::social::SocialSdk::resetForTests();
}

}  // namespace
}  // namespace brisora::bindings::social
