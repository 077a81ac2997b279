// The player's push registration with the back office, against the loopback HTTPS back office: a
// device token registers the signed-in player once, the push setting unregisters and registers
// again, a failed answer is repeated at the next trigger, a user change unregisters the leaving
// player, and neither the device token nor the account token's digest reaches the log.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "brisora/Brisora.h"
#include "brisora/User.h"
#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/events/UserAboutToChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using testsupport::OnlineTestBed;

// Both paths serve twice: as routes the back office answers and as the values calls() compares for
// equality, so they hold the path alone. The query is a separate field of the request.
constexpr const char* kRegisterPath = "/Plexa.WebServices/Services/PushNotification.svc/Register";
constexpr const char* kUnregisterPath = "/Plexa.WebServices/Services/PushNotification.svc/Unregister";
// Longer than the eight characters the log may show, so a shortened token and a whole one can be
// told apart.
constexpr const char* kDeviceToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

// Signs in a player with an account token on a host that supports push, then starts push handling.
// Each test publishes events and watches the requests, the log and
// Settings::pushNotificationsStatusKey, which is filled only once a registration is confirmed.
class BrisoraPushTest : public ::testing::Test {
protected:
    BrisoraPushTest() {
        // Push support, the routes, the setting and the user are all in place before
        // initializePushNotifications() runs, since a host without push support registers nothing.
        online.bed().helper().push = true;
        for (const char* path : {kRegisterPath, kUnregisterPath}) {
            online.backoffice().route(path, [this](const doz::support::LoopbackHttpServer::Request&) {
                // The flag is read at each request, so a test can turn failure on or off between
                // two triggers without setting the routes again.
                return OnlineTestBed::jsonReply("{}", failing ? 500 : 200);
            });
        }
        Settings::enablePushNotifications = true;
        auto user = std::make_shared<User>();
        user->id = 501;
        user->plexaToken = "plexa-account-501";
        Zindo::setUser(user);
        game = std::make_unique<Brisora>(Zindo::getPlatformHelper());
        game->initializePushNotifications();
    }

    int32_t calls(const std::string& path) {
        int32_t n = 0;
        // Counts every request since the fixture began, so a test that expects a second
        // registration asks for 2, not 1.
        for (const auto& request : online.backoffice().requests()) n += request.path == path ? 1 : 0;
        return n;
    }
    // Frames until the back office answered `count` requests of `path` and the answer was handled.
    bool answered(const std::string& path, int32_t count, const char* line) {
        // The server sees a request before the game has handled its answer, so the log line is
        // awaited as well. Both counts are totals.
        return online.framesUntil([&] { return calls(path) >= count && online.bed().log().count(line) >= count; });
    }
    void deviceToken(const std::string& token) {
        Zindo::getEventDispatcher()->publish(events::PushServiceRegistrationEvent(token));
        // One frame without frame time, so the event has been handled when the caller looks at the
        // log.
        online.bed().frame(0.0f);
    }

    OnlineTestBed online;
    // Atomic, so a test may flip it whatever thread the route's handler runs on.
    std::atomic<bool> failing{false};
    // Declared last and so destroyed first, while the test bed it works with still stands.
    std::unique_ptr<Brisora> game;
};

TEST_F(BrisoraPushTest, ADeviceTokenRegistersThePlayerOnceAndTheConfirmedStateIsKept) {
    deviceToken(kDeviceToken);
    ASSERT_TRUE(answered(kRegisterPath, 1, "PushNotificationRegisterResponse received"));
    // The stored state is awaited on its own, as the log line alone does not show that it has been
    // kept.
    ASSERT_TRUE(online.framesUntil([] { return !Settings::pushNotificationsStatusKey.empty(); }));
    EXPECT_EQ(Settings::pushNotificationsToken, kDeviceToken);
    const auto request = online.backoffice().requests().back();
    // The account token travels in the query, while the device description travels in the body.
    EXPECT_NE(request.query.find("token=plexa-account-501"), std::string::npos) << request.query;
    EXPECT_NE(request.query.find("channelName=ZindoFree"), std::string::npos) << request.query;
    EXPECT_NE(request.body.find("Apple"), std::string::npos) << "the platform type travels in the device description";

    // The same token again: nothing is sent, the back office already holds this state.
    deviceToken(kDeviceToken);
    // That nothing is sent cannot be awaited, so a few frames give a wrong second request the
    // chance to show.
    for (int32_t i = 0; i < 3; ++i) online.bed().frame(0.0f);
    EXPECT_EQ(calls(kRegisterPath), 1);
    EXPECT_TRUE(online.bed().log().contains("PushStatus: unchanged"));

    auto& log = online.bed().log();
    EXPECT_FALSE(log.contains(kDeviceToken)) << "at most the token's first characters are logged";
    EXPECT_FALSE(log.contains(Settings::pushNotificationsStatusKey)) << "the digest of the account token is not logged";
    EXPECT_TRUE(log.contains("PUSH. Registered. Token: a1b2c3d4..."));
}

TEST_F(BrisoraPushTest, TurningPushOffUnregistersAndOnRegistersAgain) {
    deviceToken(kDeviceToken);
    ASSERT_TRUE(answered(kRegisterPath, 1, "PushNotificationRegisterResponse received"));
    ASSERT_TRUE(online.framesUntil([] { return !Settings::pushNotificationsStatusKey.empty(); }));
    // Kept to compare with later: the key must differ after unregistering and come back equal
    // after registering again, so it depends on the state alone and not on time or chance.
    const std::string registered = Settings::pushNotificationsStatusKey;

    // The event carries no value, so the setting has to be changed before it is published.
    Settings::enablePushNotifications = false;
    Zindo::getEventDispatcher()->publish(events::PushSettingChangeEvent());
    ASSERT_TRUE(answered(kUnregisterPath, 1, "PushNotificationUnregisterResponse received"));
    ASSERT_TRUE(online.framesUntil([&] { return Settings::pushNotificationsStatusKey != registered; }));

    Settings::enablePushNotifications = true;
    Zindo::getEventDispatcher()->publish(events::PushSettingChangeEvent());
    // The second registration: the one made before push was turned off still counts.
    ASSERT_TRUE(answered(kRegisterPath, 2, "PushNotificationRegisterResponse received"));
    ASSERT_TRUE(online.framesUntil([&] { return Settings::pushNotificationsStatusKey == registered; }));
}

TEST_F(BrisoraPushTest, AFailedRegistrationKeepsNoStateAndIsRepeatedAtTheNextTrigger) {
    failing = true;
    deviceToken(kDeviceToken);
    ASSERT_TRUE(online.framesUntil([&] { return online.bed().log().contains("WARN Failed"); }));
    // Frames after the warning, so a state stored late would still be noticed.
    for (int32_t i = 0; i < 3; ++i) online.bed().frame(0.0f);
    EXPECT_TRUE(Settings::pushNotificationsStatusKey.empty());

    failing = false;
    // The setting itself has not changed. The event is only a trigger, and the registration goes
    // out again because no confirmed state was kept.
    Zindo::getEventDispatcher()->publish(events::PushSettingChangeEvent());
    // One refused request and one repeat make 2.
    ASSERT_TRUE(online.framesUntil([&] { return calls(kRegisterPath) == 2; }));
    ASSERT_TRUE(online.framesUntil([] { return !Settings::pushNotificationsStatusKey.empty(); }));
}

TEST_F(BrisoraPushTest, ALeavingPlayerIsUnregisteredWithItsOwnAccountToken) {
    deviceToken(kDeviceToken);
    ASSERT_TRUE(answered(kRegisterPath, 1, "PushNotificationRegisterResponse received"));
    // Only the coming change is announced and the user is not replaced here. The event hands over
    // the leaving player, whose token the query must carry.
    Zindo::getEventDispatcher()->publish(events::UserAboutToChangeEvent(Zindo::getUser()));
    ASSERT_TRUE(answered(kUnregisterPath, 1, "PushNotificationUnregisterResponse received"));
    EXPECT_NE(online.backoffice().requests().back().query.find("token=plexa-account-501"), std::string::npos);
}

TEST_F(BrisoraPushTest, NothingIsSentWithoutAnAccountTokenADeviceTokenOrPushSupport) {
    // An empty device token counts as a failed registration.
    deviceToken("");
    EXPECT_TRUE(online.bed().log().contains("WARN PUSH. Registration failed"));
    Zindo::getUser()->plexaToken.clear();
    deviceToken(kDeviceToken);
    EXPECT_TRUE(online.bed().log().contains("WARN No token."));
    // The account token is put back first, so its absence cannot be what stops the third attempt.
    Zindo::getUser()->plexaToken = "plexa-account-501";
    online.bed().helper().push = false;
    game->updateUserPushNotificationsState(true);
    for (int32_t i = 0; i < 5; ++i) online.bed().frame(0.0f);
    // One sum over both paths covers all three attempts.
    EXPECT_EQ(calls(kRegisterPath) + calls(kUnregisterPath), 0);
}

TEST(BrisoraPushOffsetTest, TheUtcOffsetIsSentInWholeHours) {
    const struct {
        float hours;
        // The fraction is cut toward zero, so -3.5 gives -3 and not -4. 1.0e30 fits no integer,
        // and converting it directly would be undefined in C++, so it gives 0.
        const char* text;
    } cases[] = {{-3.5f, "-3"}, {0.0f, "0"}, {5.75f, "5"}, {-12.0f, "-12"}, {1.0e30f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(Brisora::getUtcOffsetText(c.hours), c.text) << c.hours;
}

}  // namespace
}  // namespace brisora
