/*
 * Exercises the parts of the sign-in wrapper that need no Facebook SDK: permission lists, the
 * choice of app id, the callback and result types, and the starting values of small records. Stub
 * classes give the abstract members empty bodies or note what they receive, so a test can call the
 * base class directly and compare the notes. Failures enter through the inherited onFail and come
 * out as onError. The rules about which types fit together are checked at compile time, so
 * breaking one stops the build and not just a test.
 */
#include "nubo/core/wrappers/AbstractFacebookManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/common/GoogleSignInResult.h"
#include "nubo/core/common/SocialShareObject.h"

namespace nubo::core::wrappers {
namespace {

// Overrides the sign-in, sharing and logging calls with empty bodies so that an object can be
// created. The permission getters are not overridden, so the test reaches the base class's own.
class PermissionsOnlyManager : public AbstractFacebookManager {
public:
    void signOut(bool) override {}
    void signIn(SignInMode, const std::vector<std::string>&, std::shared_ptr<Callback<SignInResult>>) override {}
    void showAppInviteDialog() override {}
    std::string getUserId() override { return ""; }
    void setAutoLogAppEventsEnabled(bool) override {}
    void setAdvertiserIDCollectionEnabled(bool) override {}
    void logCompletedRegistration(RegistrationMethod) override {}
    void logAchievedLevel(int32_t) override {}
    void logAdClick(AdType) override {}
    void logAdImpression(AdType, double) override {}
    void logSpentCredits(const std::string&, const std::string&, double) override {}
};

// Leaves onFail as inherited, so whatever lands in errors has passed from the base class into
// onError.
class ErrorsOnlyCallback : public AbstractFacebookManager::Callback<AbstractFacebookManager::SignInResult> {
public:
    void onSuccess(const AbstractFacebookManager::SignInResult&) override {}
    void onCancel() override {}
    void onError(const AbstractFacebookManager::Error& error) override { errors.push_back(error.message); }
    std::vector<std::string> errors;
};

TEST(AbstractFacebookManagerTest, PermissionListsAreFreshEachCall) {
    PermissionsOnlyManager manager;
    std::vector<std::string> first = manager.getRequiredReadPermissions();
    // The added entry belongs to this caller's list; the next call must again give public_profile
    // alone.
    first.push_back("changed");
    EXPECT_EQ(manager.getRequiredReadPermissions(), std::vector<std::string>{"public_profile"});
    EXPECT_EQ(manager.getRequiredPublishPermissions(), std::vector<std::string>{"publish_actions"});
}

TEST(AbstractFacebookManagerTest, TheAppIdFollowsTheServersAndIsChosenOnce) {
    // The two ids differ in length, 15 digits for production and 16 otherwise, which tells them
    // apart without repeating either one here.
    EXPECT_EQ(AbstractFacebookManager::appIdFor(true).size(), 15u);
    EXPECT_EQ(AbstractFacebookManager::appIdFor(false).size(), 16u);
    for (const bool production : {true, false}) {
        for (const char c : AbstractFacebookManager::appIdFor(production)) EXPECT_TRUE(c >= '0' && c <= '9');
    }
    // The first call in the process settles the id and later arguments are ignored. An earlier
    // call may already have settled it, so the second result is compared with the first and not
    // with appIdFor(true).
    const std::string chosen = AbstractFacebookManager::FACEBOOK_APP_ID(true);
    EXPECT_EQ(AbstractFacebookManager::FACEBOOK_APP_ID(false), chosen);
}

TEST(AbstractFacebookManagerTest, AFailureReachesACallbackThatOnlyTakesErrors) {
    ErrorsOnlyCallback callback;
    // The error message is the exception's own text. A null exception pointer is allowed as well
    // and gives the general "Sign in failed".
    callback.onFail(std::make_exception_ptr(std::runtime_error("socket closed")));
    callback.onFail(nullptr);
    EXPECT_EQ(callback.errors, (std::vector<std::string>{"socket closed", "Sign in failed"}));
}

// Reads a success as the Result every success is.
std::string messageOf(const AbstractFacebookManager::Result& result) { return result.message; }

class SuccessesOnlyCallback : public AbstractFacebookManager::Callback<AbstractFacebookManager::SignInResult> {
public:
    // Passing the sign-in result to messageOf compiles only if it converts to Result, which needs
    // public inheritance; the is_base_of check in the test would also accept a private base.
    void onSuccess(const AbstractFacebookManager::SignInResult& result) override {
        messages.push_back(messageOf(result));
    }
    void onCancel() override {}
    void onError(const AbstractFacebookManager::Error&) override {}
    std::vector<std::string> messages;
};

TEST(AbstractFacebookManagerTest, ASignInsSuccessIsTheResultRecordWithItsToken) {
    static_assert(std::is_base_of_v<AbstractFacebookManager::Result, AbstractFacebookManager::SignInResult>);
    AbstractFacebookManager::SignInResult result;
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.accessToken.token, "");
    EXPECT_EQ(result.accessToken.expiresAt, 0);
    result.message = "Sign in successful.";
    // The values fill the record in order, the token first and then the expiry, 5.
    result.accessToken = AbstractFacebookManager::AccessToken{"token", 5};
    SuccessesOnlyCallback callback;
    callback.onSuccess(result);
    EXPECT_EQ(callback.messages, std::vector<std::string>{"Sign in successful."});
    const AbstractFacebookManager::Result plain;
    EXPECT_EQ(messageOf(plain), "");
}

// Whether a callback can be named for results of type T.
template <typename T>
concept CallbackFor = requires { typename AbstractFacebookManager::Callback<T>; };

// A callback of the plain result: it hears a success as the Result record itself.
class PlainResultCallback : public AbstractFacebookManager::Callback<AbstractFacebookManager::Result> {
public:
    void onSuccess(const AbstractFacebookManager::Result& result) override { messages.push_back(result.message); }
    void onError(const AbstractFacebookManager::Error& error) override { messages.push_back("error " + error.message); }
    void onCancel() override { messages.push_back("cancel"); }
    std::vector<std::string> messages;
};

TEST(AbstractFacebookManagerTest, ACallbackIsMadeForTheResultRecordOrOneDerivedFromIt) {
    // Naming Callback<T> does not instantiate its body, so these checks see only constraints on
    // the template itself. A static_assert moved inside the class would go unnoticed here, and the
    // two negative checks would fail.
    static_assert(CallbackFor<AbstractFacebookManager::Result>);
    static_assert(CallbackFor<AbstractFacebookManager::SignInResult>);
    static_assert(!CallbackFor<AbstractFacebookManager::Error>, "an error is no result");
    static_assert(!CallbackFor<std::string>);
    // A sign-in takes the callback of its own result, not of the plain one.
    static_assert(std::is_invocable_v<decltype(&AbstractFacebookManager::signIn), AbstractFacebookManager&,
                                      AbstractFacebookManager::SignInMode, const std::vector<std::string>&,
                                      std::shared_ptr<AbstractFacebookManager::Callback<AbstractFacebookManager::SignInResult>>>);
    // SignInResult derives from Result, but the two Callback types built on them are unrelated
    // classes, so a shared pointer to one does not convert to a pointer to the other.
    static_assert(!std::is_invocable_v<decltype(&AbstractFacebookManager::signIn), AbstractFacebookManager&,
                                       AbstractFacebookManager::SignInMode, const std::vector<std::string>&,
                                       std::shared_ptr<PlainResultCallback>>);

    PlainResultCallback callback;
    AbstractFacebookManager::Result result;
    result.message = "Invitation sent.";
    callback.onSuccess(result);
    // onFail wraps the exception's text in an Error and calls onError, where this callback adds
    // the prefix "error ". All three outcomes go into one list, so their order is checked too.
    callback.onFail(std::make_exception_ptr(std::runtime_error("dialog closed")));
    callback.onCancel();
    EXPECT_EQ(callback.messages, (std::vector<std::string>{"Invitation sent.", "error dialog closed", "cancel"}));
}

TEST(AbstractFacebookManagerTest, EnumsAndRecordsStartAsDeclared) {
    using Method = AbstractFacebookManager::RegistrationMethod;
    // The values come in order of declaration, so moving a constant breaks this check, as it would
    // break the ordinal of PUBLISH below.
    EXPECT_EQ(doz::utils::enumValues<Method>(), (std::vector<Method>{Method::Plexa, Method::Apple, Method::Google, Method::Facebook}));
    EXPECT_EQ(doz::utils::enumName(AbstractFacebookManager::AdType::Native), "Native");
    EXPECT_EQ(doz::utils::ordinal(AbstractFacebookManager::SignInMode::PUBLISH), 1);
    // A fresh result counts as not successful and has no user, so code that reads User has to
    // check it first.
    const common::AppleSignInResult apple;
    EXPECT_FALSE(apple.Success);
    EXPECT_EQ(apple.User, nullptr);
    const common::GoogleSignInResult google;
    EXPECT_FALSE(google.Success);
    EXPECT_EQ(google.User, nullptr);
    const common::SocialShareObject share;
    EXPECT_FALSE(share.captureAndShareScreenshot);
    // The path starts unset, which is not the same as an empty text.
    EXPECT_EQ(share.filePath, std::nullopt);
}

}  // namespace
}  // namespace nubo::core::wrappers
