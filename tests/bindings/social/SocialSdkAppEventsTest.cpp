/*
 * Checks that the app-events binding passes ids, events, flushes and push tokens on to the
 * platform SDK and reads back what the SDK holds. The tests act through a binding logger and then
 * look in one of two places: the scripted service, which records logged events and flushes, or the
 * platform's own shared logger, which holds the user id, device token and web views. That SDK
 * state is shared by the whole process, so the fixture resets it around each test and installs a
 * new service.
 */
#include "bindings/social/SocialSdkAppEvents.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

class SocialSdkAppEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::social::SocialSdk::resetForTests();
        // Installed after the reset, so that the reset cannot undo it.
        platform::social::SocialSdk::setService(service);
    }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
    // GoogleTest builds a new fixture object for each test, so this recorder starts empty and
    // already exists when SetUp installs it.
    std::shared_ptr<platform::social::ScriptedSocialLogin> service = std::make_shared<platform::social::ScriptedSocialLogin>();
};

TEST_F(SocialSdkAppEventsTest, TheUserAndAnonymousIdsAreTheSdksOwn) {
    const auto shared = SocialSdkAppEvents::getShared();
    EXPECT_EQ(SocialSdkAppEvents::getShared(), shared);
    EXPECT_EQ(shared->getUserID(), std::nullopt);
    shared->setUserID(std::string("player-7"));
    // Reading through the platform logger shows that the id reached the SDK and is not merely
    // remembered by the adapter.
    EXPECT_EQ(platform::social::SocialSdk::sharedAppEvents()->userId(), std::optional<std::string>("player-7"));
    EXPECT_EQ(shared->getUserID(), std::optional<std::string>("player-7"));
    shared->setUserID(std::nullopt);
    EXPECT_EQ(shared->getUserID(), std::nullopt) << "null crosses as none";

    const auto anonymous = shared->getAnonymousID();
    ASSERT_TRUE(anonymous.has_value());
    // Two characters of prefix and 32 more.
    EXPECT_EQ(anonymous->size(), 34u);
    // With a start position of 0, rfind can match only at the beginning, so the result 0 means
    // "starts with".
    EXPECT_EQ(anonymous->rfind("XZ", 0), 0u);
    EXPECT_EQ(shared->getAnonymousID(), anonymous) << "one id for the installation";
    EXPECT_EQ(*anonymous, platform::social::SocialSdk::sharedAppEvents()->anonymousId());
    EXPECT_NE(SocialSdkAppEvents::make()->getAnonymousID(), anonymous) << "another logger is another installation's";
}

TEST_F(SocialSdkAppEventsTest, PushOpeningsFlushesAndTokensReachTheSdk) {
    const auto events = SocialSdkAppEvents::getShared();
    events->logPushNotificationOpen(std::map<std::string, std::string>{{"campaign", "spring"}, {"badge", "3"}});
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].name, platform::social::AppEventsObject::PUSH_OPENED_EVENT);
    EXPECT_EQ(service->events[0].parameters, (std::map<std::string, std::string>{{"badge", "3"}, {"campaign", "spring"}}));
    EXPECT_EQ(service->events[0].value, std::nullopt);

    // Logging the push event above has not flushed anything by itself.
    EXPECT_EQ(service->flushes, 0);
    events->flush();
    EXPECT_EQ(service->flushes, 1);

    // Each byte becomes two lower-case hex digits with its leading zero kept; without the padding
    // these four bytes would read "aff07c".
    events->setPushNotificationsDeviceToken({0x0a, 0xff, 0x00, 0x7c});
    EXPECT_EQ(platform::social::SocialSdk::sharedAppEvents()->pushDeviceToken(), std::optional<std::string>("0aff007c"));
    events->setPushNotificationsDeviceTokenString(std::string("token-text"));
    EXPECT_EQ(platform::social::SocialSdk::sharedAppEvents()->pushDeviceToken(), std::optional<std::string>("token-text"));

    // In doubles this sum is not equal to 0.3, so rounding on the way would show in the exact
    // comparison below.
    events->logEvent(SocialSdkAppEventName::SpentCredits(), 0.1 + 0.2,
                     SocialSdkAppEvents::Parameters{{SocialSdkAppEventParameterName::ContentID(), "chips"}});
    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[1].value, std::optional<double>(0.1 + 0.2)) << "the value passes unrounded";
}

TEST_F(SocialSdkAppEventsTest, NullParametersAreLoggedAsNone) {
    const auto events = SocialSdkAppEvents::getShared();
    // In the two-argument form the null is the dictionary; in the three-argument form below it
    // follows the value.
    events->logEvent(SocialSdkAppEventName::AchievedLevel(), std::nullopt);
    events->logEvent(SocialSdkAppEventName::AdImpression(), 2.5, std::nullopt);
    events->logPushNotificationOpen(std::nullopt);
    events->logEvent(SocialSdkAppEventName::AdClick(),
                     SocialSdkAppEvents::Parameters{{SocialSdkAppEventParameterName::AdType(), "Banner"}});
    ASSERT_EQ(service->events.size(), 4u) << "an event without a dictionary is still logged";
    EXPECT_EQ(service->events[0].name, "fb_mobile_level_achieved");
    EXPECT_EQ(service->events[0].value, std::nullopt);
    EXPECT_EQ(service->events[1].name, "AdImpression");
    EXPECT_EQ(service->events[1].value, std::optional<double>(2.5));
    EXPECT_EQ(service->events[2].name, platform::social::AppEventsObject::PUSH_OPENED_EVENT);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(service->events[i].parameters.empty()) << service->events[i].name;
    EXPECT_EQ(service->events[3].parameters, (std::map<std::string, std::string>{{"ad_type", "Banner"}}));
}

TEST_F(SocialSdkAppEventsTest, AnAugmentedWebViewIsNotKeptAliveByTheSdk) {
    // The adapter holds the only lasting reference to the native view, which is what makes the
    // reset at the end release it.
    auto webView = fromNative<ObjectAdapter>(std::make_shared<platform::objects::NativeObject>("WKWebView"));
    SocialSdkAppEvents::getShared()->augmentHybridWebView(webView);
    // A null view is accepted and adds no entry: the count below stays at one.
    SocialSdkAppEvents::getShared()->augmentHybridWebView(nullptr);
    const auto logger = platform::social::SocialSdk::sharedAppEvents();
    ASSERT_EQ(logger->augmentedWebViews().size(), 1u);
    EXPECT_EQ(logger->augmentedWebViews().front(), webView->toNative());
    webView.reset();
    EXPECT_TRUE(logger->augmentedWebViews().empty());
}

}  // namespace
}  // namespace bindings::social
