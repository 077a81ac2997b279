/*
 * Checks LinuxFacebookManager against a scripted login: the test calls signIn, sets the profile or
 * token the SDK would hold, then ends the login with finish or fail and reads what reached the
 * recording callback. The same scripted object also records nonces, permissions, log-outs and
 * analytics events, so requests going out and answers coming back are checked in one place. Log
 * checks run alongside, since personal data must stay out of the log.
 */
#include "brisora/launcher/LinuxFacebookManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/support/GameTestBed.h"
#include "dozfacebook/DOZFacebookSystem.h"
#include "platform/social/SocialSdk.h"

namespace brisora::launcher {
namespace {

using SocialManager = nubo::core::wrappers::AbstractFacebookManager;

// Keeps every outcome instead of the last one, so a test can run several logins on one callback
// and then check both the counts and the order of the messages.
class RecordingSocialCallback : public SocialManager::Callback<SocialManager::SignInResult> {
public:
    void onSuccess(const SocialManager::SignInResult& result) override { successes.push_back(result); }
    void onCancel() override { ++cancels; }
    void onError(const SocialManager::Error& error) override { errors.push_back(error.message); }
    std::vector<SocialManager::SignInResult> successes;
    int cancels = 0;
    std::vector<std::string> errors;
};

// The social SDK is the process's: each test starts from a fresh one.
struct FreshSocialSdk {
    FreshSocialSdk() { platform::social::SocialSdk::resetForTests(); }
    ~FreshSocialSdk() { platform::social::SocialSdk::resetForTests(); }
};

class LinuxFacebookManagerTest : public ::testing::Test {
protected:
    // First member, so the SDK is reset before the manager is built and again after the manager,
    // the login and the host are gone.
    FreshSocialSdk freshSdk;
    testsupport::GameTestBed host;
    std::shared_ptr<platform::social::ScriptedSocialLogin> login = std::make_shared<platform::social::ScriptedSocialLogin>();
    // The clock is fixed at 1,000,000 ms, which lets a test check a token's expiry as an exact
    // number.
    LinuxFacebookManager manager{login, [] { return int64_t{1'000'000}; }};
    std::shared_ptr<RecordingSocialCallback> callback = std::make_shared<RecordingSocialCallback>();
};

TEST_F(LinuxFacebookManagerTest, ASuccessfulLoginGivesTheMarkedTokenForAnHour) {
    for (const auto mode : {SocialManager::SignInMode::READ, SocialManager::SignInMode::PUBLISH}) {
        // Both modes run on the same manager and callback, so index 0 below is the READ login and
        // index 1 the PUBLISH one.
        manager.signIn(mode, manager.getRequiredReadPermissions(), callback);
        login->profile = platform::social::SocialLogin::Profile{"10203", "Ada Lovelace", "2026-12-17"};
        login->token = platform::social::SocialLogin::AuthenticationToken{"limited.jwt.text", "limited"};
        // Profile and token must be set before this call, because the manager handles the result
        // while finish runs. The first field is the cancelled flag.
        login->finish({false, {"public_profile"}, {}, std::nullopt});
    }
    ASSERT_EQ(callback->successes.size(), 2u);
    const auto& token = callback->successes[1].accessToken;
    EXPECT_EQ(token.token, std::string(LinuxFacebookManager::TOKEN_MARKER) + "limited.jwt.text");
    // Pins the marker's length, so a changed marker fails here even though the line above would
    // follow the change. With the 16 characters of the scripted token, the full text is 54 long.
    EXPECT_EQ(std::string(LinuxFacebookManager::TOKEN_MARKER).size(), 38u);
    // One hour is 3,600,000 ms, so with the fixed clock the token expires at 4,600,000.
    EXPECT_EQ(token.expiresAt, 1'000'000 + 3'600'000);
    EXPECT_EQ(callback->successes[1].message, "Sign in successful.");
    EXPECT_EQ(login->requestedPermissions[0], std::vector<std::string>{"public_profile"});
    EXPECT_NE(login->nonces[0], login->nonces[1]) << "a fresh nonce per login";
    EXPECT_TRUE(host.log().contains("SignIn. Mode: PUBLISH"));
    // None of the token, the name, the user id or the nonce may appear in the log, whatever else a
    // login writes there.
    for (const char* secret : {"limited.jwt.text", "Ada Lovelace", "10203", login->nonces[0].c_str()}) {
        EXPECT_FALSE(host.log().contains(secret)) << secret;
    }
}

TEST_F(LinuxFacebookManagerTest, CancelErrorAndMissingTokenReachTheCallback) {
    manager.signIn(SocialManager::SignInMode::READ, {}, callback);
    login->finish({true, {}, {}, std::nullopt});
    manager.signIn(SocialManager::SignInMode::READ, {}, callback);
    login->fail("network down");
    manager.signIn(SocialManager::SignInMode::READ, {}, callback);
    // Not cancelled and with a permission granted, but no token was scripted: the manager must
    // report an error here, not a success with an empty token.
    login->finish({false, {"public_profile"}, {}, std::nullopt});
    EXPECT_EQ(callback->cancels, 1);
    EXPECT_EQ(callback->errors, (std::vector<std::string>{"network down", "Missing authentication data."}));
    EXPECT_TRUE(host.log().contains("INFO Login error: network down"));
    EXPECT_TRUE(callback->successes.empty());
}

TEST_F(LinuxFacebookManagerTest, UserIdSignOutAndEvents) {
    // Before any login the id is an empty string, and the log line shows it as empty. The [hidden]
    // form further down appears only once there is an id to hide.
    EXPECT_EQ(manager.getUserId(), "");
    EXPECT_TRUE(host.log().contains("INFO GetUserId: "));
    // The user id is the SDK's current profile's, which a login sets.
    manager.signIn(SocialManager::SignInMode::READ, {"public_profile"}, callback);
    login->profile = platform::social::SocialLogin::Profile{"fb-4242", "", ""};
    // No token is scripted, yet the id can be read afterwards: getUserId depends on the SDK's
    // profile and not on a completed sign-in.
    login->finish({false, {"public_profile"}, {}, std::nullopt});
    EXPECT_EQ(manager.getUserId(), "fb-4242");
    EXPECT_TRUE(host.log().contains("INFO GetUserId: [hidden]"));
    EXPECT_FALSE(host.log().contains("fb-4242")) << "the id is personal";
    manager.signOut(true);
    EXPECT_EQ(manager.getUserId(), "") << "signing out of the SDK ends its profile";
    // The argument makes no difference to the SDK call: true and false each log out, giving two in
    // total.
    manager.signOut(false);
    EXPECT_EQ(login->logOuts, 2);
    manager.logAdImpression(SocialManager::AdType::RewardedVideo, 0.0);
    manager.logCompletedRegistration(SocialManager::RegistrationMethod::Apple);
    ASSERT_EQ(login->events.size(), 2u);
    EXPECT_EQ(login->events[0].name, "AdImpression");
    EXPECT_EQ(login->events[0].parameters.at("ad_type"), "rewarded_video");
    EXPECT_EQ(login->events[0].value, 0.0);
    EXPECT_EQ(login->events[1].name, "fb_mobile_complete_registration");
    EXPECT_EQ(login->events[1].parameters.at("fb_registration_method"), "apple");
    EXPECT_EQ(manager.getFacebook(), dozfacebook::DOZFacebookSystem::getFacebook());
}

TEST_F(LinuxFacebookManagerTest, TheDesktopLoginIsNotAvailable) {
    // Built without a clock argument, and the error is already there when signIn returns, so
    // nothing has to be finished by hand.
    LinuxFacebookManager desktop(std::make_shared<platform::social::UnavailableSocialLogin>());
    desktop.signIn(SocialManager::SignInMode::READ, {"public_profile"}, callback);
    EXPECT_EQ(callback->errors, std::vector<std::string>{"Social login is not available on this system"});
}

}  // namespace
}  // namespace brisora::launcher
