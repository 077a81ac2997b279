/*
 * Tests the login adapters against a scripted login service that records what it is asked and
 * answers only when a test calls finish() or fail(). A login therefore runs in two halves: the
 * manager starts it, the test checks the recorded request, then lets it end and looks at the
 * outcome. Results reach the caller through the completion and also the static current tokens and
 * profile. Those are shared by all logins, so the fixture resets the SDK before and after each
 * test.
 */
#include "brisora/bindings/social/SocialSdkLogin.h"

#include <gtest/gtest.h>

#include "brisora/bindings/social/SocialSdkTokens.h"
#include "platform/social/SocialSdk.h"

namespace brisora::bindings::social {
namespace {

class SocialSdkLoginTest : public ::testing::Test {
protected:
    // The reset comes first, so that the scripted service is installed into a fresh SDK and stays
    // in place for the test.
    void SetUp() override {
        platform::social::SocialSdk::resetForTests();
        platform::social::SocialSdk::setService(service);
    }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
    std::shared_ptr<platform::social::ScriptedSocialLogin> service =
        std::make_shared<platform::social::ScriptedSocialLogin>();
};

// Keeps only the latest result and error, since each call overwrites them. The counter shows
// whether a call came at all, which matters where one outcome serves two logins.
class LoginOutcome : public SocialSdkLoginCompletion {
public:
    void invoke(const std::shared_ptr<SocialSdkLoginResult>& loginResult, const std::optional<SocialSdkError>& loginError) override {
        ++calls;
        result = loginResult;
        error = loginError;
    }
    int calls = 0;
    std::shared_ptr<SocialSdkLoginResult> result;
    std::optional<SocialSdkError> error;
};

TEST_F(SocialSdkLoginTest, ALimitedLoginPassesPermissionsAndNonceAndSetsTheCurrentAuthenticationToken) {
    // The service must have its authentication token and profile before the login ends, as the
    // adapter takes them over as the current ones.
    service->token = platform::social::SocialLogin::AuthenticationToken{"auth-secret", "example.test"};
    service->profile = platform::social::SocialLogin::Profile{"user-7", "Ann", ""};
    const auto manager = SocialSdkLoginManager::make();
    const auto configuration =
        SocialSdkLoginConfiguration::make(std::vector<std::string>{"public_profile"}, SocialSdkLoginTracking::Limited,
                                          std::optional<std::string>("nonce-1"));
    auto outcome = std::make_shared<LoginOutcome>();
    // This only starts the login. The completion is not called until finish() below.
    manager->logInFromViewController(nullptr, configuration, outcome);
    ASSERT_EQ(service->nonces, std::vector<std::string>{"nonce-1"});
    EXPECT_EQ(service->requestedPermissions[0], std::vector<std::string>{"public_profile"});
    platform::social::SocialLogin::Result granted;
    granted.granted = {"public_profile"};
    // An access token is handed over on purpose: a limited login must ignore it, so both the
    // result's token and the current access token are null below.
    granted.accessToken = platform::social::SocialLogin::AccessToken{"not-in-limited", 4102444800000};
    service->finish(granted);
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->error, std::nullopt);
    ASSERT_NE(outcome->result, nullptr);
    EXPECT_FALSE(outcome->result->isCancelled());
    EXPECT_EQ(outcome->result->getToken(), nullptr);
    EXPECT_EQ(outcome->result->getGrantedPermissions(), std::set<std::string>{"public_profile"});
    const auto authentication = SocialSdkAuthenticationToken::getCurrentAuthenticationToken();
    ASSERT_NE(authentication, nullptr);
    // The service's token was set up without a nonce, so this one comes from the login
    // configuration.
    EXPECT_EQ(authentication->getNonce(), "nonce-1");
    EXPECT_EQ(authentication->getGraphDomain(), "example.test");
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile()->getUserID(), "user-7");
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), nullptr);
}

TEST_F(SocialSdkLoginTest, AFailedLoginGivesAnErrorAndNoResult) {
    const auto manager = SocialSdkLoginManager::make();
    auto outcome = std::make_shared<LoginOutcome>();
    // No permissions are named here, and the login must still start and report its failure.
    manager->logInWithPermissions(std::nullopt, nullptr, outcome);
    service->fail("offline");
    ASSERT_EQ(outcome->calls, 1);
    // An outcome carries either a result or an error, so a failed login gives a null result and
    // not an empty one.
    EXPECT_EQ(outcome->result, nullptr);
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_EQ(outcome->error->localizedDescription, "offline");
    manager->logOut();
    EXPECT_EQ(service->logOuts, 1);
}

TEST_F(SocialSdkLoginTest, ConfigurationsKeepTheirArgumentsAndTheMarkerIsIgnored) {
    // The value of the marker makes no difference, but its presence does: with it the third
    // argument is the page id, while the call with three arguments takes it as the nonce. That is
    // why the nonce is unset below.
    for (const bool marker : {true, false}) {
        const auto configuration = SocialSdkLoginConfiguration::make(std::vector<std::string>{"email"},
                                                                     SocialSdkLoginTracking::Enabled,
                                                                     std::optional<std::string>("page"), marker);
        EXPECT_EQ(configuration->getNonce(), std::nullopt);
        EXPECT_EQ(configuration->getMessengerPageId(), std::optional<std::string>("page"));
        EXPECT_EQ(configuration->getTracking(), SocialSdkLoginTracking::Enabled);
        EXPECT_EQ(configuration->getRequestedPermissions(), std::set<std::string>{"email"});
    }
    EXPECT_EQ(SocialSdkLoginAuthType::Rerequest().toString(), "rerequest");
    EXPECT_EQ(SocialSdkLoginAuthType::Reauthorize().toString(), "reauthorize");
    const auto manager = SocialSdkLoginManager::make(SocialSdkDefaultAudience::Everyone);
    EXPECT_EQ(manager->getDefaultAudience(), SocialSdkDefaultAudience::Everyone);
}

TEST_F(SocialSdkLoginTest, ReauthorizingDataAccessRenewsTheCurrentTokensPermissions) {
    const auto manager = SocialSdkLoginManager::make();
    auto outcome = std::make_shared<LoginOutcome>();
    manager->reauthorizeDataAccess(nullptr, outcome);
    // Without a current token there are no permissions to renew, so the error arrives during the
    // call, without finish().
    ASSERT_EQ(outcome->calls, 1) << "no token: an error at once";
    EXPECT_EQ(outcome->result, nullptr);
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_TRUE(service->nonces.empty()) << "no login was started";

    // Now there is a token whose permissions can be asked for again.
    SocialSdkAccessToken::setCurrentAccessToken(SocialSdkAccessToken::make(
        "old-secret", {"email", "public_profile"}, {}, "1234", "user-7", 4102444800000, 0, 0));
    manager->reauthorizeDataAccess(nullptr, outcome);
    // Exactly one request in total, which also confirms that the first attempt never reached the
    // service.
    ASSERT_EQ(service->requestedPermissions.size(), 1u);
    EXPECT_EQ(service->requestedPermissions[0], (std::vector<std::string>{"email", "public_profile"}));
    platform::social::SocialLogin::Result renewed;
    renewed.granted = {"email", "public_profile"};
    renewed.accessToken = platform::social::SocialLogin::AccessToken{"new-secret", 4102444800000};
    service->finish(renewed);
    // The outcome object is reused, so 2 means one call for the early error and one for the
    // renewal. The error of the first call must have been replaced by none.
    ASSERT_EQ(outcome->calls, 2);
    EXPECT_EQ(outcome->error, std::nullopt);
    ASSERT_NE(outcome->result, nullptr);
    // The renewed token takes the place of the old one as the current token, not just in the
    // result.
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken()->getTokenString(), "new-secret");
    EXPECT_FALSE(SocialSdkAccessToken::getCurrentAccessToken()->isDataAccessExpired());
}

TEST_F(SocialSdkLoginTest, ALoginWithoutAnAuthenticationTokenLeavesNoneOfTheEarlierOne) {
    const auto manager = SocialSdkLoginManager::make();
    // Builds a new configuration for each of the two logins, with the same permissions and nonce,
    // so that only the service's answers differ.
    const auto limited = [] {
        return SocialSdkLoginConfiguration::make(std::vector<std::string>{"public_profile"},
                                                 SocialSdkLoginTracking::Limited, std::optional<std::string>("n"));
    };
    auto outcome = std::make_shared<LoginOutcome>();
    service->token = platform::social::SocialLogin::AuthenticationToken{"first-secret", "example.test"};
    service->profile = platform::social::SocialLogin::Profile{"user-7", "Ann", ""};
    manager->logInFromViewController(nullptr, limited(), outcome);
    // Not cancelled, one permission granted and no access token, which is a successful limited
    // login.
    service->finish({false, {"public_profile"}, {}, std::nullopt});
    // Shows that the first login did set a token. Otherwise the null checks at the end would prove
    // nothing.
    ASSERT_NE(SocialSdkAuthenticationToken::getCurrentAuthenticationToken(), nullptr);

    // A later login that yields no token and no profile must not leave the first login's as if
    // they were its own: its caller would sign in with another login's token.
    service->token.reset();
    service->profile.reset();
    manager->logInFromViewController(nullptr, limited(), outcome);
    service->finish({false, {"public_profile"}, {}, std::nullopt});
    // Makes sure the second login has really ended before the current values are checked.
    ASSERT_EQ(outcome->calls, 2);
    EXPECT_EQ(SocialSdkAuthenticationToken::getCurrentAuthenticationToken(), nullptr);
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), nullptr);
    // The result must agree with the static state and carry no token of the first login either.
    EXPECT_EQ(outcome->result->getAuthenticationToken(), nullptr);
}

}  // namespace
}  // namespace brisora::bindings::social
