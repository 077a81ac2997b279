/*
 * Drives the sign-in manager with a scripted provider, so a test decides when and how the service
 * answers. A request goes from signIn to the provider, which records its scopes, nonce and window
 * anchor; the answer comes back through complete or fail, or straight through the delegate
 * interface, and ends up in a callback that stores it. The tests share the idea of one request in
 * progress: an answer frees the manager for the next request, so the order of signIn and answer
 * matters in each of them. The captured log is checked alongside the results.
 */
#include "brisora/launcher/AppleSignInManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brisora/support/GameTestBed.h"
#include "nubo/core/common/AppleSignInResult.h"

namespace brisora::launcher {
namespace {

// Stores a copy of each answer in order, so that a test can check how many came as well as what
// they said.
class RecordingAppleCallback : public nubo::core::common::AppleSignInCallback {
public:
    void finished(const nubo::core::common::AppleSignInResult& result) override { results.push_back(result); }
    std::vector<nubo::core::common::AppleSignInResult> results;
};

// A credential with which sign-in succeeds; the failure cases clear a field of it or use another
// kind of credential.
platform::auth::AppleIdCredential fullAppleCredential() {
    platform::auth::AppleIdCredential credential;
    credential.user = "001234.abcd";
    credential.givenName = "Ada";
    credential.familyName = "Lovelace";
    credential.email = "ada@example.org";
    credential.identityToken = "eyJ.identity.token";
    credential.authorizationCode = "c0de";
    credential.authorizedScopes = {"fullName"};
    return credential;
}

class AppleSignInManagerTest : public ::testing::Test {
protected:
    testsupport::GameTestBed host;
    std::shared_ptr<platform::auth::ScriptedAppleIdProvider> provider =
        std::make_shared<platform::auth::ScriptedAppleIdProvider>();
    // Built from provider, which therefore has to be declared first: members are initialised in
    // the order of their declaration.
    std::shared_ptr<AppleSignInManager> manager = std::make_shared<AppleSignInManager>(provider, 13);
    std::shared_ptr<RecordingAppleCallback> callback = std::make_shared<RecordingAppleCallback>();
};

TEST_F(AppleSignInManagerTest, AvailableFromSystemVersion13WithAProvider) {
    EXPECT_TRUE(manager->isAvailable());
    // Each condition fails alone: here the provider is fine and the version is one too low, while
    // on the next line the version is ample and the provider is not.
    EXPECT_FALSE(AppleSignInManager(provider, 12).isAvailable());
    EXPECT_FALSE(AppleSignInManager(std::make_shared<platform::auth::UnavailableAppleIdProvider>(), 17).isAvailable());
}

TEST_F(AppleSignInManagerTest, ASuccessHandsOverTheDetailsButLogsNoneOfThem) {
    manager->signIn(callback);
    ASSERT_EQ(provider->requestedScopes.size(), 1u);
    EXPECT_EQ(provider->requestedScopes[0], std::vector<std::string>{"fullName"});
    EXPECT_EQ(provider->nonces[0].size(), 32u) << "a fresh nonce per request";
    provider->complete(fullAppleCredential());
    ASSERT_EQ(callback->results.size(), 1u);
    const auto& result = callback->results[0];
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.ErrorMessage, "");
    ASSERT_NE(result.User, nullptr);
    EXPECT_EQ(result.User->IdentityToken, "eyJ.identity.token");
    EXPECT_EQ(result.User->GivenName, "Ada");
    // The credential sets no nickname, and its absence arrives as an empty optional, not as an
    // empty string.
    EXPECT_FALSE(result.User->Nickname.has_value());
    // Some entries are only pieces of a value, such as "001234" of "001234.abcd", so a log line
    // with a shortened value is caught too.
    for (const char* secret : {"Ada", "Lovelace", "ada@example.org", "identity.token", "c0de", "001234"}) {
        EXPECT_FALSE(host.log().contains(secret)) << secret;
    }
    EXPECT_TRUE(host.log().contains("INFO Email: given"));

    // Idle again: a new request works, and a second nonce differs.
    manager->signIn(callback);
    ASSERT_EQ(provider->nonces.size(), 2u);
    EXPECT_NE(provider->nonces[0], provider->nonces[1]);
}

TEST_F(AppleSignInManagerTest, OneRequestAtATime) {
    auto second = std::make_shared<RecordingAppleCallback>();
    manager->signIn(callback);
    // Refused while the first is pending. The refusal shows only in the log: the second callback
    // never gets a result.
    manager->signIn(second);
    EXPECT_TRUE(host.log().contains("There's already active sign in request"));
    provider->fail("The operation was cancelled.");
    EXPECT_TRUE(second->results.empty());
    ASSERT_EQ(callback->results.size(), 1u);
    EXPECT_FALSE(callback->results[0].Success);
    EXPECT_EQ(callback->results[0].ErrorMessage, "The operation was cancelled.");
    EXPECT_EQ(callback->results[0].User, nullptr);

    // The failure above has freed the manager, so what stops this call is the null callback. The
    // nonce count stays at 1 because neither refused call reached the provider.
    manager->signIn(nullptr);
    EXPECT_TRUE(host.log().contains("Callback not provided"));
    EXPECT_EQ(provider->nonces.size(), 1u);
}

TEST_F(AppleSignInManagerTest, MissingTokenOrAnotherCredentialFails) {
    platform::auth::AppleIdCredential noToken = fullAppleCredential();
    noToken.identityToken.clear();
    platform::auth::AppleIdCredential password;
    password.appleId = false;
    // Both rounds use one manager and one callback, so the second also shows that a failed answer
    // leaves the manager ready for another request.
    for (const auto& [credential, message] : {std::pair{noToken, "Unable to fetch identity token"},
                                              std::pair{password, "Invalid credential type"}}) {
        manager->signIn(callback);
        provider->complete(credential);
        // Stops the test before back() is called on an empty vector, which would be undefined
        // behaviour.
        ASSERT_FALSE(callback->results.empty());
        EXPECT_FALSE(callback->results.back().Success);
        EXPECT_EQ(callback->results.back().ErrorMessage, message);
        EXPECT_EQ(callback->results.back().User, nullptr);
    }
}

// The service reaches the manager itself: it asks it for the window of its sheet (none without an
// application, an error line) and answers it as its delegate; a delegate that is gone hears
// nothing, and an answer without a request in progress is only logged.
TEST_F(AppleSignInManagerTest, TheServiceAsksTheManagerForItsWindowAndAnswersItAsItsDelegate) {
    manager->signIn(callback);
    ASSERT_EQ(provider->anchors.size(), 1u);
    EXPECT_EQ(provider->anchors[0], nullptr);
    EXPECT_TRUE(host.log().contains("ERRO Key window not found"));
    platform::auth::AuthorizationControllerDelegate& delegate = *manager;
    delegate.didComplete(platform::auth::AuthorizationError{"The user canceled"});
    ASSERT_EQ(callback->results.size(), 1u);
    EXPECT_EQ(callback->results[0].ErrorMessage, "The user canceled");
    EXPECT_TRUE(host.log().contains("Error: The user canceled"));

    // A success and an error both arrive after the request has been answered: each logs one
    // warning, hence the count of 2, and the results stay at 1.
    delegate.didComplete(fullAppleCredential());
    delegate.didComplete(platform::auth::AuthorizationError{"late"});
    EXPECT_EQ(callback->results.size(), 1u) << "no request in progress: nothing to answer";
    EXPECT_EQ(host.log().count("WARN Sign in with Apple answered without a request"), 2);

    auto gone = std::make_shared<AppleSignInManager>(provider, 13);
    gone->signIn(callback);
    // Drops the test's only reference while the request is pending; the answer that follows must
    // reach neither the manager nor its callback.
    gone.reset();
    provider->complete(fullAppleCredential());
    EXPECT_EQ(callback->results.size(), 1u) << "the service holds its delegate weakly";
}

TEST_F(AppleSignInManagerTest, TheDesktopProviderFailsAtOnce) {
    // Version 17 is high enough, so the failure comes from the provider alone. No complete or fail
    // follows: the result is already there when signIn returns.
    auto desktop = std::make_shared<AppleSignInManager>(std::make_shared<platform::auth::UnavailableAppleIdProvider>(), 17);
    desktop->signIn(callback);
    ASSERT_EQ(callback->results.size(), 1u);
    EXPECT_EQ(callback->results[0].ErrorMessage, "Sign in with Apple is not available on this system");
}

}  // namespace
}  // namespace brisora::launcher
