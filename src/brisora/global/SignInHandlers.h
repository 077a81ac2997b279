#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/common/GoogleSignInResult.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"

namespace brisora::global {

// The results of a sign-in with an outside identity, read the same way wherever a sign-in was
// started (the facade's own logins, the profile board's upgrades): only a usable result goes on to
// the caller's function; every other ending is a log line and nothing else. Tokens are
// credentials: no log line carries one. Render thread only.

/// The social network's sign-in: a success hands the access token on; a cancel logs "Canceled",
/// an error "Error: " and its message, a failure "Failed: " and the exception's message.
class FacebookSignInHandler : public nubo::core::wrappers::AbstractFacebookManager::Callback<
                                  nubo::core::wrappers::AbstractFacebookManager::SignInResult> {
public:
    using SignedIn = std::function<void(const nubo::core::wrappers::AbstractFacebookManager::AccessToken& token)>;

    explicit FacebookSignInHandler(SignedIn signedIn) : signedIn(std::move(signedIn)) {}

    void onSuccess(const nubo::core::wrappers::AbstractFacebookManager::SignInResult& result) override;
    void onCancel() override;
    void onError(const nubo::core::wrappers::AbstractFacebookManager::Error& error) override;
    void onFail(std::exception_ptr failure) override;

private:
    SignedIn signedIn;
};

/// Sign in with Apple: a valid result (an identifier and a user name) hands the identity token
/// and the user name on; a failed one logs "Login failed: " and its message, an invalid one
/// "Login succeeded, but result is invalid!".
class AppleSignInHandler : public nubo::core::common::AppleSignInCallback {
public:
    using SignedIn = std::function<void(const std::string& identityToken, const std::string& userName)>;

    explicit AppleSignInHandler(SignedIn signedIn) : signedIn(std::move(signedIn)) {}

    void finished(const nubo::core::common::AppleSignInResult& result) override;

private:
    SignedIn signedIn;
};

/// Google sign-in, read as Sign in with Apple is: a valid result hands the user identifier and
/// the user name on.
class GoogleSignInHandler : public nubo::core::common::GoogleSignInCallback {
public:
    using SignedIn = std::function<void(const std::string& userIdentifier, const std::string& userName)>;

    explicit GoogleSignInHandler(SignedIn signedIn) : signedIn(std::move(signedIn)) {}

    void finished(const nubo::core::common::GoogleSignInResult& result) override;

private:
    SignedIn signedIn;
};

}  // namespace brisora::global
