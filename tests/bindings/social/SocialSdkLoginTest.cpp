/*
 * Checks logins through the binding's manager, and the configuration, result and code verifier
 * objects that go with them. A login only reaches the scripted service at first, which records its
 * nonce and permissions; the test then calls finish or fail to deliver the answer, and the
 * completion runs. A finished login also replaces the SDK's current access token, authentication
 * token and profile. These are shared by the whole process, so tests read them through the static
 * getters and the fixture resets them around each test.
 */
#include "bindings/social/SocialSdkLogin.h"

#include <gtest/gtest.h>

#include "bindings/social/SocialSdkTokens.h"
#include "doz/utils/Exceptions.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

class SocialSdkLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::social::SocialSdk::resetForTests();
        platform::social::SocialSdk::setService(service);
    }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
    // Built anew with each fixture object, so the counts and recorded requests start from nothing
    // in each test.
    std::shared_ptr<platform::social::ScriptedSocialLogin> service =
        std::make_shared<platform::social::ScriptedSocialLogin>();
};

// Keeps only the arguments of the latest call. Tests that use one recorder for two logins check
// the call count first, so that an old result is not taken for the new one.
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
    // What the service will hand out for the login. It must be set before the login finishes; the
    // nonce is not part of it and comes from the configuration.
    service->token = platform::social::SocialLogin::AuthenticationToken{"auth-secret", "example.test"};
    service->profile = platform::social::SocialLogin::Profile{"user-7", "Ann", ""};
    const auto manager = SocialSdkLoginManager::make();
    const auto configuration =
        SocialSdkLoginConfiguration::make(std::vector<std::string>{"public_profile"}, SocialSdkLoginTracking::Limited,
                                          std::optional<std::string>("nonce-1"));
    auto outcome = std::make_shared<LoginOutcome>();
    // A null view controller is accepted. The completion does not run until the service finishes
    // below.
    manager->logInFromViewController(nullptr, configuration, outcome);
    ASSERT_EQ(service->nonces, std::vector<std::string>{"nonce-1"});
    EXPECT_EQ(service->requestedPermissions[0], std::vector<std::string>{"public_profile"});
    platform::social::SocialLogin::Result granted;
    granted.granted = {"public_profile"};
    // Supplied on purpose although the tracking is limited: neither the result nor the current
    // access token may carry it, as the checks for null below show.
    granted.accessToken = platform::social::SocialLogin::AccessToken{"not-in-limited", 4102444800000};
    service->finish(granted);
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->error, std::nullopt);
    ASSERT_NE(outcome->result, nullptr);
    EXPECT_FALSE(outcome->result->isCancelled());
    EXPECT_EQ(outcome->result->getToken(), nullptr);
    EXPECT_EQ(outcome->result->getGrantedPermissions(), std::set<std::string>{"public_profile"});
    // The token has become the current one as part of the login, without the program setting it.
    const auto authentication = SocialSdkAuthenticationToken::getCurrentAuthenticationToken();
    ASSERT_NE(authentication, nullptr);
    EXPECT_EQ(authentication->getNonce(), "nonce-1");
    EXPECT_EQ(authentication->getGraphDomain(), "example.test");
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile()->getUserID(), "user-7");
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), nullptr);
}

TEST_F(SocialSdkLoginTest, AFailedLoginGivesAnErrorAndNoResult) {
    const auto manager = SocialSdkLoginManager::make();
    auto outcome = std::make_shared<LoginOutcome>();
    // Neither permissions nor a view controller are given, and the login still reaches the
    // service.
    manager->logInWithPermissions(std::nullopt, nullptr, outcome);
    service->fail("offline");
    ASSERT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->result, nullptr);
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_EQ(outcome->error->localizedDescription, "offline");
    // Logging out reaches the service even though the login before it failed.
    manager->logOut();
    EXPECT_EQ(service->logOuts, 1);
}

TEST_F(SocialSdkLoginTest, ConfigurationsKeepTheirArgumentsAndTheMarkerIsIgnored) {
    // The marker's value must make no difference, so both are tried against the same expectations.
    // Its presence does matter: with it the third text is the messenger page, without it the
    // nonce.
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
    // With no current token there is nothing to renew, so the completion is called before this
    // returns.
    manager->reauthorizeDataAccess(nullptr, outcome);
    ASSERT_EQ(outcome->calls, 1) << "no token: an error at once";
    EXPECT_EQ(outcome->result, nullptr);
    ASSERT_TRUE(outcome->error.has_value());
    EXPECT_TRUE(service->nonces.empty()) << "no login was started";

    // Gives the manager a token to renew; its two permissions are the ones the service must be
    // asked for below.
    SocialSdkAccessToken::setCurrentAccessToken(SocialSdkAccessToken::make(
        "old-secret", {"email", "public_profile"}, {}, "1234", "user-7", 4102444800000, 0, 0));
    manager->reauthorizeDataAccess(nullptr, outcome);
    // One entry after two attempts confirms that the first one never reached the service.
    ASSERT_EQ(service->requestedPermissions.size(), 1u);
    EXPECT_EQ(service->requestedPermissions[0], (std::vector<std::string>{"email", "public_profile"}));
    platform::social::SocialLogin::Result renewed;
    renewed.granted = {"email", "public_profile"};
    renewed.accessToken = platform::social::SocialLogin::AccessToken{"new-secret", 4102444800000};
    service->finish(renewed);
    // The refused attempt and this one.
    ASSERT_EQ(outcome->calls, 2);
    EXPECT_EQ(outcome->error, std::nullopt);
    ASSERT_NE(outcome->result, nullptr);
    // The renewed token has taken the place of the old one, so later readers of the current token
    // get the new secret.
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken()->getTokenString(), "new-secret");
    EXPECT_FALSE(SocialSdkAccessToken::getCurrentAccessToken()->isDataAccessExpired());
}

TEST_F(SocialSdkLoginTest, ALoginWithoutTokensLeavesNoneOfTheEarlierOnes) {
    const auto manager = SocialSdkLoginManager::make();
    // Builds an equal configuration for each login, so that only the service's answer differs
    // between the two.
    const auto classic = [] {
        return SocialSdkLoginConfiguration::make(std::vector<std::string>{"public_profile"},
                                                 SocialSdkLoginTracking::Enabled, std::optional<std::string>("n"));
    };
    auto outcome = std::make_shared<LoginOutcome>();
    service->token = platform::social::SocialLogin::AuthenticationToken{"first-secret", "example.test"};
    service->profile = platform::social::SocialLogin::Profile{"user-7", "Ann", ""};
    manager->logInFromViewController(nullptr, classic(), outcome);
    service->finish({false, {"public_profile"}, {}, platform::social::SocialLogin::AccessToken{"first-access", 4102444800000}});
    // These must hold before the second login; if the first had left no tokens, finding none at
    // the end would prove nothing.
    ASSERT_NE(SocialSdkAuthenticationToken::getCurrentAuthenticationToken(), nullptr);
    ASSERT_NE(SocialSdkAccessToken::getCurrentAccessToken(), nullptr);

    // A later login that yields no token and no profile must not leave the first login's as if
    // they were its own: its caller would sign in with another login's token.
    service->token.reset();
    service->profile.reset();
    manager->logInFromViewController(nullptr, classic(), outcome);
    service->finish({false, {"public_profile"}, {}, std::nullopt});
    // Confirms that the result read below belongs to the second login, since the recorder
    // overwrites the first.
    ASSERT_EQ(outcome->calls, 2);
    EXPECT_EQ(SocialSdkAccessToken::getCurrentAccessToken(), nullptr);
    EXPECT_EQ(SocialSdkAuthenticationToken::getCurrentAuthenticationToken(), nullptr);
    EXPECT_EQ(SocialSdkProfile::getCurrentProfile(), nullptr);
    // The result must be empty as well as the current tokens, because a caller may read either.
    EXPECT_EQ(outcome->result->getToken(), nullptr);
    EXPECT_EQ(outcome->result->getAuthenticationToken(), nullptr);
}

// Each constructor form of a configuration with the fields it yields. The fourth form's marker
// is ignored, and it takes no nonce.
TEST_F(SocialSdkLoginTest, EachConfigurationFormYieldsItsArgumentsAndNothingElse) {
    using Permissions = std::optional<std::vector<std::string>>;
    using Text = std::optional<std::string>;
    // Typed as optionals, like the texts below, so that each row picks its overload by the exact
    // argument types.
    const Permissions email = std::vector<std::string>{"email"};
    const SocialSdkLoginTracking limited = SocialSdkLoginTracking::Limited;
    const SocialSdkLoginAuthType rerequest("rerequest");
    // One object shared with the last row, so that the verifier can be compared by identity.
    const auto verifier = SocialSdkCodeVerifier::make("verifier-1");
    // Each row holds a form, the configuration it makes and the fields expected of it; empty
    // braces mean none. What the third text means depends on what follows: alone or before a
    // second text it is the nonce, before a marker or an auth type it is the page. So "n1" with
    // nothing after it must appear under nonce, and "page" with a marker under messengerPageId.
    const struct {
        const char* form;
        std::shared_ptr<SocialSdkLoginConfiguration> configuration;
        std::set<std::string> permissions;
        SocialSdkLoginTracking tracking;
        Text nonce, messengerPageId, authType;
        bool codeVerifier;
    } cases[] = {
        {"tracking", SocialSdkLoginConfiguration::make(limited), {}, limited, {}, {}, {}, false},
        {"permissions", SocialSdkLoginConfiguration::make(email, SocialSdkLoginTracking::Enabled), {"email"},
         SocialSdkLoginTracking::Enabled, {}, {}, {}, false},
        {"nonce", SocialSdkLoginConfiguration::make(email, limited, Text("n1")), {"email"}, limited, "n1", {}, {}, false},
        {"marker true", SocialSdkLoginConfiguration::make(email, limited, Text("page"), true), {"email"}, limited, {},
         "page", {}, false},
        {"marker false", SocialSdkLoginConfiguration::make(email, limited, Text("page"), false), {"email"}, limited, {},
         "page", {}, false},
        {"nonce, page", SocialSdkLoginConfiguration::make(email, limited, Text("n1"), Text("page")), {"email"}, limited,
         "n1", "page", {}, false},
        {"page, auth type",
         SocialSdkLoginConfiguration::make(email, limited, Text("page"), std::optional<SocialSdkLoginAuthType>(rerequest)),
         {"email"}, limited, {}, "page", "rerequest", false},
        {"nonce, page, auth type", SocialSdkLoginConfiguration::make(email, limited, Text("n1"), Text("page"), rerequest),
         {"email"}, limited, "n1", "page", "rerequest", false},
        {"nonce, page, auth type, verifier",
         SocialSdkLoginConfiguration::make(email, limited, Text("n1"), Text("page"), rerequest, verifier), {"email"},
         limited, "n1", "page", "rerequest", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.configuration->getRequestedPermissions(), c.permissions) << c.form;
        EXPECT_EQ(c.configuration->getTracking(), c.tracking) << c.form;
        EXPECT_EQ(c.configuration->getNonce(), c.nonce) << c.form;
        EXPECT_EQ(c.configuration->getMessengerPageId(), c.messengerPageId) << c.form;
        // Turned into text for comparison, with an absent auth type kept as none.
        const auto authType = c.configuration->getAuthType();
        EXPECT_EQ(authType ? Text(authType->toString()) : std::nullopt, c.authType) << c.form;
        // Rows marked false expect null, so this also checks that the shorter forms bring no
        // verifier of their own.
        EXPECT_EQ(c.configuration->getCodeVerifier(), c.codeVerifier ? verifier : nullptr) << c.form;
    }
}

// A subclass reaches the protected initialisers; its own object is the SDK's default one.
class ConfigurationSubclass : public SocialSdkLoginConfiguration {
public:
    using SocialSdkLoginConfiguration::initWithPermissionsAndMessenger;
};

// Makes the protected initialiser callable from the test.
class ResultSubclass : public SocialSdkLoginResult {
public:
    using SocialSdkLoginResult::initWithToken;
};

// Adds nothing; constructing it directly takes the path of a program's subclass, where the object
// starts from the SDK's default.
class VerifierSubclass : public SocialSdkCodeVerifier {};

TEST_F(SocialSdkLoginTest, SubclassesStartFromTheDefaultObjectsAndTheInitialisersYieldNewOnes) {
    // Constructed directly and not through make, which is how a subclass comes about.
    const auto configuration = std::make_shared<ConfigurationSubclass>();
    EXPECT_TRUE(configuration->isSubclass());
    EXPECT_EQ(configuration->getTracking(), SocialSdkLoginTracking::Enabled);
    EXPECT_EQ(configuration->getNonce(), std::nullopt);
    // The initialiser gives back a native object and not an adapter, so its fields are read from
    // the platform class and the tracking is compared with the platform's constant.
    const auto yielded = std::dynamic_pointer_cast<platform::social::LoginConfigurationObject>(
        configuration->initWithPermissionsAndMessenger(std::vector<std::string>{"email"}, SocialSdkLoginTracking::Limited,
                                                       std::optional<std::string>("n2"), std::optional<std::string>("p")));
    ASSERT_NE(yielded, nullptr);
    EXPECT_EQ(yielded->nonce, std::optional<std::string>("n2"));
    EXPECT_EQ(yielded->messengerPageId, std::optional<std::string>("p"));
    EXPECT_EQ(yielded->tracking, platform::social::LOGIN_TRACKING_LIMITED);

    // A default result is neither cancelled nor holds a token.
    const auto result = std::make_shared<ResultSubclass>();
    EXPECT_FALSE(result->isCancelled());
    EXPECT_EQ(result->getToken(), nullptr);
    const auto token = SocialSdkAccessToken::make("secret", std::set<std::string>{"email"}, {}, "1234", "7", 1, 1);
    // The cancelled flag is kept as given, even next to a token, and the last two sets are the
    // granted and the declined permissions.
    const auto made = SocialSdkLoginResult::make(token, nullptr, true, {"email"}, {"user_friends"});
    EXPECT_EQ(made->getToken(), token);
    EXPECT_TRUE(made->isCancelled());
    EXPECT_EQ(made->getDeclinedPermissions(), std::set<std::string>{"user_friends"});
    const auto resultObject = std::dynamic_pointer_cast<platform::social::LoginResultObject>(
        result->initWithToken(token, nullptr, false, {"email"}, {}));
    ASSERT_NE(resultObject, nullptr);
    // The native result refers to the token's own native object, not to a copy.
    EXPECT_EQ(resultObject->token, token->toNative());

    const auto verifier = SocialSdkCodeVerifier::make("verifier-1");
    EXPECT_EQ(verifier->getValue(), "verifier-1");
    // Taken before initialising, which puts another native object under the adapter. Holding the
    // old one also keeps its address from being used again, so the inequality below cannot fail by
    // chance.
    const platform::objects::NativeRef before = verifier->toNative();
    EXPECT_EQ(verifier->initialize(), verifier) << "the adapter over the object the initialiser yields";
    EXPECT_NE(verifier->toNative(), before);
    const auto subclassed = std::make_shared<VerifierSubclass>();
    // After initialising, the verifier no longer has its ten-character "verifier-1" but a drawn
    // value like the subclass's, so both must pass the same checks on length and characters.
    for (const std::string& value : {verifier->getValue(), subclassed->getValue()}) {
        EXPECT_EQ(value.size(), 43u) << value;
        // Finding no character outside this set means that the whole value is made of letters,
        // digits and the four marks.
        EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
                  std::string::npos)
            << value;
    }
    EXPECT_NE(verifier->getValue(), subclassed->getValue()) << "each default verifier is drawn anew";
}

TEST_F(SocialSdkLoginTest, TheManagersInitialisersSetItsAudienceAndAnInitialiserYieldingNoneIsRefused) {
    const auto manager = SocialSdkLoginManager::make();
    EXPECT_EQ(manager->getDefaultAudience(), SocialSdkDefaultAudience::Friends);
    // Moved away from the default, so that finding Friends again after initialising shows that the
    // audience was really set back.
    manager->setDefaultAudience(SocialSdkDefaultAudience::OnlyMe);
    const platform::objects::NativeRef native = manager->toNative();
    EXPECT_EQ(manager->initialize(), manager);
    // Unlike the verifier above, the manager keeps its native object when initialised.
    EXPECT_EQ(manager->toNative(), native) << "the default initialiser yields the same object";
    EXPECT_EQ(manager->getDefaultAudience(), SocialSdkDefaultAudience::Friends);
    EXPECT_EQ(SocialSdkLoginManager::make(SocialSdkDefaultAudience::Everyone)->getDefaultAudience(),
              SocialSdkDefaultAudience::Everyone);

    // Comes last, as the manager cannot be initialised once disposed. Its initialiser then yields
    // no object, which the binding reports with an exception and not with a null manager.
    manager->dispose();
    EXPECT_THROW(manager->initialize(), doz::utils::RarIvedeziZeredoruv);
}

}  // namespace
}  // namespace bindings::social
