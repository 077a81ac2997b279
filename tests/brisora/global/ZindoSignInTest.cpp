// Sign-in with an outside identity through the facade, over scripted providers: the flows start
// (or refuse to), a provider's success stores the joined token and restarts the sign-in, and a
// cancel, failure or invalid result changes nothing. No log line carries a token.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameTestBed.h"
#include "doz/utils/Base64Coder.h"
#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/common/GoogleSignInResult.h"
#include "nubo/core/logger/RestClient.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::global {
namespace {

using gamesettings::Settings;
using nubo::core::common::AppleSignInCallback;
using nubo::core::common::AppleSignInResult;
using nubo::core::enums::TokenProvider;
using nubo::core::wrappers::AbstractFacebookManager;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

// The social network's manager, answered by the test.
class ScriptedFacebookManager : public AbstractFacebookManager {
public:
    // The flag goes into the recorded text, so one comparison of `calls` checks the order of the
    // calls and their arguments together.
    void signOut(bool keepSessionData) override { calls.push_back(std::string("signOut ") + (keepSessionData ? "true" : "false")); }
    // Nothing is answered here: the handler is kept and the test plays the provider by calling it
    // later. A new sign-in replaces the handler of the one before. Example: READ with one
    // permission is recorded as "signIn READ public_profile".
    void signIn(SignInMode mode, const std::vector<std::string>& permissions, std::shared_ptr<Callback<SignInResult>> handler) override {
        std::string call = mode == SignInMode::READ ? "signIn READ" : "signIn PUBLISH";
        for (const auto& permission : permissions) call += " " + permission;
        calls.push_back(call);
        callback = std::move(handler);
    }
    void showAppInviteDialog() override {}
    std::string getUserId() override { return ""; }
    void setAutoLogAppEventsEnabled(bool) override {}
    void setAdvertiserIDCollectionEnabled(bool) override {}
    void logCompletedRegistration(RegistrationMethod) override {}
    void logAchievedLevel(int32_t) override {}
    void logAdClick(AdType) override {}
    void logAdImpression(AdType, double) override {}
    void logSpentCredits(const std::string&, const std::string&, double) override {}

    std::vector<std::string> calls;
    std::shared_ptr<Callback<SignInResult>> callback;
};

// Keeps the latest handler without calling it, so the test decides when the result comes and what
// it holds; the Google double below works the same way.
class ScriptedAppleManager : public nubo::core::wrappers::AbstractAppleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<AppleSignInCallback> handler) override { callback = std::move(handler); }
    std::shared_ptr<AppleSignInCallback> callback;
};

class ScriptedGoogleManager : public nubo::core::wrappers::AbstractGoogleSignInManager {
public:
    bool isAvailable() override { return true; }
    void signIn(std::shared_ptr<nubo::core::common::GoogleSignInCallback> handler) override { callback = std::move(handler); }
    std::shared_ptr<nubo::core::common::GoogleSignInCallback> callback;
};

// The test host with the scripted providers; it keeps what it hears of finished sign-ins.
class SignInHelper : public testsupport::TestPlatformHelper {
public:
    // The same instance is handed out on each call, so a test can reach the handler the facade
    // registered. A test that sets the member to null makes this return null, which is how a
    // platform without the provider is played.
    std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager> createFacebookManager() override { return facebook; }
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override { return apple; }
    std::shared_ptr<nubo::core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override { return google; }
    void loginFinished(TokenProvider provider) override { finished.push_back(provider); }

    std::shared_ptr<ScriptedFacebookManager> facebook = std::make_shared<ScriptedFacebookManager>();
    std::shared_ptr<ScriptedAppleManager> apple = std::make_shared<ScriptedAppleManager>();
    std::shared_ptr<ScriptedGoogleManager> google = std::make_shared<ScriptedGoogleManager>();
    std::vector<TokenProvider> finished;
};

// Builds a result whose user details are filled in even when `success` is false, so a refusal
// can't be put down to missing details. The default identifier is not empty, which leaves success
// and the names as the things that vary; passing "" makes an otherwise good result invalid. The
// identity token is fixed so that tests can work out the joined token.
AppleSignInResult appleResult(bool success, std::optional<std::string> nickname, std::optional<std::string> given,
                              std::optional<std::string> family, std::string identifier = "001234.apple") {
    AppleSignInResult result;
    result.Success = success;
    result.User = std::make_shared<AppleSignInResult::UserDetails>();
    result.User->UserIdentifier = std::move(identifier);
    result.User->Nickname = std::move(nickname);
    result.User->GivenName = std::move(given);
    result.User->FamilyName = std::move(family);
    result.User->IdentityToken = "eyJ.apple-identity-token.sig";
    return result;
}

// Each flow is checked in the same way: launch it, answer through the scripted provider's kept
// handler, then ask one of the two helpers below whether the sign-in took effect as a whole or
// left no trace.
class ZindoSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::load();
        // Replaces the helper the test bed brought along. From here on analytics and finished
        // sign-ins are read from `helper`, while log lines are still read from `host`.
        Zindo::setPlatformHelper(helper);
        // A successful sign-in drops the game data, so there has to be some beforehand; with null
        // from the start, `signedInWith` would pass that part without proof.
        Zindo::setGameData(std::make_shared<nubo::zindo::common::GameData>());
        userChanges = events::LambdaEventListener<events::UserDataChangeEvent>::create(
            [this](const events::UserDataChangeEvent&) { ++userDataChanges; });
        ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(userChanges));
    }
    // The frame delivers the queued user data event, so it has to run before the checks. The
    // change count must be exactly 1, which catches a sign-in announced twice and also means the
    // helper suits one successful sign-in per test.
    bool signedInWith(const std::string& token, TokenProvider provider) {
        host.app().frame();
        return Settings::authToken == token && Settings::authProvider == provider && Zindo::getGameData() == nullptr &&
               userDataChanges == 1;
    }
    // The frame comes first here too: an event wrongly queued by the flow would otherwise not have
    // been counted yet, and the check for 0 would pass too early.
    void expectNothingChanged() {
        host.app().frame();
        EXPECT_TRUE(Settings::authToken.empty());
        EXPECT_NE(Zindo::getGameData(), nullptr) << "the rules data of the account stays";
        EXPECT_EQ(userDataChanges, 0);
        EXPECT_TRUE(helper->finished.empty());
    }

    GameTestBed host{PackagedFiles{}};
    std::shared_ptr<SignInHelper> helper = std::make_shared<SignInHelper>();
    std::shared_ptr<events::UserDataChangeListener> userChanges;
    int32_t userDataChanges = 0;
};

// Follows one successful sign-in from the launch to its effects: stored token and provider, the
// platform told, one analytics event, and a log free of the token.
TEST_F(ZindoSignInTest, TheSocialFlowEndsTheOldSessionAndSignsInWithTheAccessToken) {
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(nullptr));
    // The order matters: the old session is ended before the new sign-in is asked for, and the
    // exact comparison also rules out further calls.
    EXPECT_EQ(helper->facebook->calls, (std::vector<std::string>{"signOut false", "signIn READ public_profile"}));
    // The flow was launched with a null handler, so what the provider received was put there by
    // the facade.
    ASSERT_NE(helper->facebook->callback, nullptr) << "the default handler";

    AbstractFacebookManager::SignInResult result;
    result.accessToken.token = "EAAG-social-access-token";
    helper->facebook->callback->onSuccess(result);
    EXPECT_TRUE(signedInWith("EAAG-social-access-token", TokenProvider::Facebook));
    EXPECT_EQ(helper->finished, std::vector<TokenProvider>{TokenProvider::Facebook});
    ASSERT_EQ(helper->analytics.size(), 1u);
    EXPECT_EQ(helper->analytics[0].first, "login_finished");
    EXPECT_EQ(helper->analytics[0].second.at("provider"), "facebook");
    EXPECT_FALSE(host.log().contains("EAAG-social-access-token")) << "the token is a credential";
    EXPECT_FALSE(host.log().contains("Access token")) << "the default handler adds no line of its own";
}

// The three ways a sign-in can end without a token differ only in what is logged: a cancel is
// information, an error and an exception are errors. The flow is launched anew before each, and
// the unchanged state is checked once, after all three.
TEST_F(ZindoSignInTest, ACancelledOrFailedSocialSignInOnlyLogs) {
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(nullptr));
    helper->facebook->callback->onCancel();
    EXPECT_TRUE(host.log().contains("INFO Canceled"));
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(nullptr));
    helper->facebook->callback->onError({"network down"});
    EXPECT_TRUE(host.log().contains("ERRO Error: network down"));
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(nullptr));
    // The exception travels as an `exception_ptr`; the logged text shows that its `what()` message
    // is taken out of it.
    helper->facebook->callback->onFail(std::make_exception_ptr(std::runtime_error("SDK crashed")));
    EXPECT_TRUE(host.log().contains("ERRO Failed: SDK crashed"));
    expectNothingChanged();
}

// A handler given by the caller takes the place of the default one completely. Even a success then
// stores no token, announces nothing and doesn't reach `loginFinished`; acting on the result is up
// to the caller.
TEST_F(ZindoSignInTest, ACallersHandlerHearsTheResultInsteadOfTheDefault) {
    class Kept : public AbstractFacebookManager::Callback<AbstractFacebookManager::SignInResult> {
    public:
        void onSuccess(const AbstractFacebookManager::SignInResult&) override { ++successes; }
        void onCancel() override {}
        void onError(const AbstractFacebookManager::Error&) override {}
        int successes = 0;
    };
    auto kept = std::make_shared<Kept>();
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(kept));
    helper->facebook->callback->onSuccess({});
    EXPECT_EQ(kept->successes, 1);
    expectNothingChanged();
}

TEST_F(ZindoSignInTest, AppleSignInStoresTheJoinedTokenOfAValidResult) {
    ASSERT_TRUE(Zindo::launchAppleLoginFlow(nullptr));
    ASSERT_NE(helper->apple->callback, nullptr);
    // The nickname is blank once trimmed, so the name is made from the other two: " Ada " becomes
    // "Ada", and joined to "Lovelace" with a dot it gives "Ada.Lovelace".
    helper->apple->callback->finished(appleResult(true, "  ", " Ada ", "Lovelace"));
    const std::string joined = Zindo::makeAppleToken("eyJ.apple-identity-token.sig", "Ada.Lovelace");
    EXPECT_TRUE(signedInWith(joined, TokenProvider::Apple));
    // Decoding shows the layout: identity token, the marker between double hashes, then the name.
    EXPECT_EQ(doz::utils::Base64Coder::decodeString(joined), "eyJ.apple-identity-token.sig##AA##Ada.Lovelace");
    EXPECT_EQ(helper->analytics.at(0).second.at("provider"), "apple");
    EXPECT_TRUE(host.log().contains("UserName: Ada.Lovelace"));
    EXPECT_FALSE(host.log().contains("apple-identity-token")) << "neither the token nor the joined token is logged";
    // Needs its own check: the joined token is Base64, so searching the log for the plain identity
    // token would not find it.
    EXPECT_FALSE(host.log().contains(joined));
}

TEST_F(ZindoSignInTest, AFailedOrInvalidAppleResultChangesNothing) {
    ASSERT_TRUE(Zindo::launchAppleLoginFlow(nullptr));
    // The nickname is usable, so it is the missing success alone that stops this result.
    AppleSignInResult failed = appleResult(false, "Ada", std::nullopt, std::nullopt);
    failed.ErrorMessage = "The user canceled";
    helper->apple->callback->finished(failed);
    EXPECT_TRUE(host.log().contains("WARN Login failed: The user canceled"));
    // Here success and nickname are fine and only the user identifier is empty. The handler of the
    // first launch is used again, so a failed result doesn't use it up.
    helper->apple->callback->finished(appleResult(true, "Ada", std::nullopt, std::nullopt, ""));
    EXPECT_TRUE(host.log().contains("ERRO Login succeeded, but result is invalid!"));
    expectNothingChanged();
}

// What a sign-in receives is a secret for the rest of the run: log reports and support tickets hide
// it, also the tokens inside the stored account token.
TEST_F(ZindoSignInTest, TheSignInsTokensAreAmongTheSecretsReportsHide) {
    // Two sign-ins follow each other on purpose: the second overwrites the stored account token,
    // and the social token must stay hidden although `Settings` no longer holds it.
    ASSERT_TRUE(Zindo::launchFacebookLoginFlow(nullptr));
    AbstractFacebookManager::SignInResult social;
    social.accessToken.token = "EAAG-social-token-2";
    helper->facebook->callback->onSuccess(social);
    ASSERT_TRUE(Zindo::launchAppleLoginFlow(nullptr));
    AppleSignInResult apple = appleResult(true, "Ada", std::nullopt, std::nullopt);
    apple.User->IdentityToken = "eyJ.apple-identity-2.sig";
    // The authorization code is not part of the joined token, so it is hidden only if it is
    // remembered by itself.
    apple.User->AuthorizationCode = "apple-code-2";
    helper->apple->callback->finished(apple);
    host.app().frame();
    // The sample text holds four secrets, the last being the joined account token in its Base64
    // form, and each must be replaced separately while the words between them survive.
    const std::string report = nubo::core::logger::RestClient::hideCredentials(
        "social EAAG-social-token-2 apple eyJ.apple-identity-2.sig code apple-code-2 account " + Settings::authToken,
        Zindo::getCredentialsToHide());
    EXPECT_EQ(report, "social [hidden] apple [hidden] code [hidden] account [hidden]");

    // A token stored by an earlier run is hidden too: the one inside the account token.
    Settings::authToken = Zindo::makeAppleToken("eyJ.apple-identity-of-an-earlier-run", "Ada");
    // No sign-in of this run delivered the inner token. It can be found only by decoding the
    // account token and taking the part before the marker, since its plain form doesn't occur in
    // the Base64 text.
    EXPECT_EQ(nubo::core::logger::RestClient::hideCredentials("earlier eyJ.apple-identity-of-an-earlier-run",
                                                              Zindo::getCredentialsToHide()),
              "earlier [hidden]");
}

// The same handler gets first a blank and then a usable nickname, so the name alone decides
// between refusal and sign-in.
TEST_F(ZindoSignInTest, GoogleSignInStoresTheJoinedTokenOfANamedResultOnly) {
    ASSERT_TRUE(Zindo::launchGoogleLoginFlow(nullptr));
    nubo::core::common::GoogleSignInResult result;
    result.Success = true;
    result.User = std::make_shared<nubo::core::common::GoogleSignInResult::UserDetails>();
    result.User->UserIdentifier = "108877";
    result.User->Nickname = "   ";
    helper->google->callback->finished(result);
    EXPECT_TRUE(host.log().contains("ERRO Login succeeded, but result is invalid!")) << "a blank name";
    // Checked before the second result, because afterwards the token is set and a wrongly accepted
    // blank name would go unnoticed.
    EXPECT_TRUE(Settings::authToken.empty());
    // Surrounding spaces are dropped, so the token is built from "Bo". For Google the user
    // identifier "108877" takes the place that the identity token has for Apple.
    result.User->Nickname = " Bo ";
    helper->google->callback->finished(result);
    EXPECT_TRUE(signedInWith(Zindo::makeGoogleToken("108877", "Bo"), TokenProvider::Google));
    EXPECT_EQ(helper->analytics.at(0).second.at("provider"), "google");
}

TEST_F(ZindoSignInTest, WithoutAManagerOrHelperNoFlowStarts) {
    // With these null the helper still exists but creates no managers, a different case from
    // having no helper at all, which follows further down.
    helper->facebook = nullptr;
    helper->apple = nullptr;
    helper->google = nullptr;
    EXPECT_FALSE(Zindo::launchGoogleLoginFlow(nullptr));
    EXPECT_TRUE(host.log().contains("ERRO No Google sign in manager!"));
    EXPECT_FALSE(Zindo::launchFacebookLoginFlow(nullptr));
    EXPECT_TRUE(host.log().contains("ERRO No Facebook manager!"));
    EXPECT_FALSE(Zindo::launchAppleLoginFlow(nullptr));
    EXPECT_TRUE(host.log().contains("ERRO No Apple sign in manager!"));
    // Now there is nobody to ask for a manager, and the launch still has to answer false instead
    // of failing. The fixture keeps its own pointer to the helper, so `expectNothingChanged` can
    // still read it.
    Zindo::setPlatformHelper(nullptr);
    EXPECT_FALSE(Zindo::launchFacebookLoginFlow(nullptr));
    EXPECT_FALSE(Zindo::launchAppleLoginFlow(nullptr));
    expectNothingChanged();
}

TEST(ZindoAppleNameTest, TheNameComesFromTheNicknameOrTheNames) {
    // Each row gives the success flag, the nickname, given and family names, and the name expected
    // from them. No expected name means the result counts as invalid.
    const struct {
        bool success;
        std::optional<std::string> nickname, given, family;
        std::optional<std::string> name;
    } cases[] = {
        {true, " Dice Queen ", "Ada", "Lovelace", "Dice Queen"},
        {true, "   ", "Ada", std::nullopt, "Ada"},
        {true, std::nullopt, "Ada", "Lovelace", "Ada.Lovelace"},
        {true, std::nullopt, " ", "Lovelace", "Lovelace"},
        {true, std::nullopt, std::nullopt, std::nullopt, "ZindoPlayer"},
        {false, "Ada", "Ada", "Lovelace", std::nullopt},
    };
    for (const auto& c : cases) {
        const AppleSignInResult result = appleResult(c.success, c.nickname, c.given, c.family);
        // The order of choice is a nickname that isn't blank, then the given and family names that
        // aren't blank joined by a dot, then "ZindoPlayer". Without success there is no name, even
        // with all three present.
        EXPECT_EQ(Zindo::getAppleUserName(&result), c.name) << c.nickname.value_or("-") << "/" << c.given.value_or("-");
        // With the identifier always filled in here, a result is valid exactly when a name can be
        // made for it.
        EXPECT_EQ(Zindo::isAppleSignInResultValid(&result), c.name.has_value());
    }
    // A missing result is answered with no name, so callers needn't check the pointer first.
    EXPECT_EQ(Zindo::getAppleUserName(nullptr), std::nullopt);
    // Success without user details is not enough to be valid.
    AppleSignInResult noUser;
    noUser.Success = true;
    EXPECT_FALSE(Zindo::isAppleSignInResultValid(&noUser));
}

TEST(ZindoTokenTest, JoinedTokensDecodeToTheirPartsWithTheProviderMarker) {
    EXPECT_EQ(doz::utils::Base64Coder::decodeString(Zindo::makeGoogleToken("1098", "Bo")), "1098##GG##Bo");
    // The name is the four bytes C3 85 73 61, a two-byte UTF-8 letter followed by "sa"; the second
    // escape ends at the "s", which is no hex digit. Encoding must work on these bytes and not on
    // characters.
    EXPECT_EQ(Zindo::makeAppleToken("t", "\xC3\x85sa"), doz::utils::Base64Coder::encodeString("t##AA##\xC3\x85sa"));
    // "ab##AA##c" is nine bytes, which makes exactly twelve Base64 characters and so no padding.
    EXPECT_EQ(Zindo::makeAppleToken("ab", "c"), "YWIjI0FBIyNj") << "standard alphabet over the UTF-8 bytes";
}

}  // namespace
}  // namespace brisora::global
