/*
 * Runs one Apple authorisation request at a time and turns its answer into a result for the
 * waiting callback. signIn stores the callback and passes the provider a nonce and weak references
 * to this object; the answer comes back through one of the didComplete overloads, which build the
 * result and give it to finish. The stored callback doubles as the busy flag, so it decides
 * whether a new request or an incoming answer is accepted.
 */
#include "brisora/launcher/AppleSignInManager.h"

#include <openssl/rand.h>

#include <string>

#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/logger/Log.h"
#include "platform/uikit/Application.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

// A fresh random nonce for one request, 32 hexadecimal digits.
std::string appleRequestNonce() {
    uint8_t bytes[16];
    // RAND_bytes returns 1 on success; after any other value the buffer cannot be relied on as
    // random, so no nonce is made from it.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("No random bytes for a nonce");
    static constexpr char digits[] = "0123456789abcdef";
    std::string nonce;
    for (const uint8_t byte : bytes) {
        // The high half comes first, so byte 0xA7 becomes "a7" and 16 bytes give 32 digits.
        nonce += digits[byte >> 4];
        nonce += digits[byte & 0x0F];
    }
    return nonce;
}

std::string appleFieldPresence(const std::optional<std::string>& value) { return value ? "given" : "none"; }

}  // namespace

std::shared_ptr<AppleSignInManager> AppleSignInManager::getInstance() {
    // Starts out unavailable until setProvider supplies another provider and version. Shared
    // ownership matters, because signIn hands out weak references to this object.
    static const std::shared_ptr<AppleSignInManager> instance =
        std::make_shared<AppleSignInManager>(std::make_shared<platform::auth::UnavailableAppleIdProvider>(), 0);
    return instance;
}

AppleSignInManager::AppleSignInManager(std::shared_ptr<platform::auth::AppleIdProvider> provider,
                                       int32_t systemVersion) {
    setProvider(std::move(provider), systemVersion);
}

void AppleSignInManager::setProvider(std::shared_ptr<platform::auth::AppleIdProvider> newProvider,
                                     int32_t systemVersion) {
    provider = std::move(newProvider);
    // Version 13 passes and 12 does not; a null provider ends the test before isAvailable is
    // called on it.
    available = systemVersion > 12 && provider && provider->isAvailable();
}

void AppleSignInManager::signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback> newCallback) {
    Log::d("");
    // A second caller is turned away with a log line; its callback is not kept and hears nothing.
    if (callback) {
        Log::w("There's already active sign in request");
        return;
    }
    if (!newCallback) {
        Log::e("Callback not provided");
        return;
    }
    callback = std::move(newCallback);
    // The callback is stored before this call, because a provider that answers at once would
    // otherwise find none and its answer would be dropped. The weak references do not keep this
    // manager alive.
    provider->performRequest({"fullName"}, appleRequestNonce(), weak_from_this(), weak_from_this());
}

void AppleSignInManager::didComplete(const platform::auth::AppleIdCredential& credential) {
    Log::d("");
    if (!callback) {
        Log::w("Sign in with Apple answered without a request");
        return;
    }
    nubo::core::common::AppleSignInResult result;
    if (credential.appleId) {
        // The credential's values are personal or secret: only their presence is logged.
        Log::i("AppleIDCredential received");
        auto user = std::make_shared<nubo::core::common::AppleSignInResult::UserDetails>();
        user->UserIdentifier = credential.user;
        user->Nickname = credential.nickname;
        user->GivenName = credential.givenName;
        user->MiddleName = credential.middleName;
        user->FamilyName = credential.familyName;
        user->Email = credential.email;
        user->State = credential.state;
        user->IdentityToken = credential.identityToken;
        user->AuthorizationCode = credential.authorizationCode;
        user->AuthorizedScopes = credential.authorizedScopes;
        Log::i("UserIdentifier: " + std::string(credential.user.empty() ? "none" : "given"));
        Log::i("Nickname: " + appleFieldPresence(credential.nickname));
        Log::i("GivenName: " + appleFieldPresence(credential.givenName));
        Log::i("MiddleName: " + appleFieldPresence(credential.middleName));
        Log::i("FamilyName: " + appleFieldPresence(credential.familyName));
        Log::i("Email: " + appleFieldPresence(credential.email));
        Log::i("State: " + appleFieldPresence(credential.state));
        for (const std::string& scope : credential.authorizedScopes) Log::i("AuthorizedScope: " + scope);
        // The collected details are attached only when an identity token came; without one they
        // are dropped and the callback gets a failure.
        if (credential.identityToken.empty()) {
            result.Success = false;
            result.ErrorMessage = "Unable to fetch identity token";
        } else {
            result.Success = true;
            result.ErrorMessage = "";
            result.User = std::move(user);
        }
    } else {
        Log::w("Credential is not AppleIDCredential");
        result.Success = false;
        result.ErrorMessage = "Invalid credential type";
    }
    finish(result);
}

void AppleSignInManager::didComplete(const platform::auth::AuthorizationError& error) {
    Log::d("Error: " + error.localizedDescription);
    if (!callback) {
        Log::w("Sign in with Apple answered without a request");
        return;
    }
    nubo::core::common::AppleSignInResult result;
    result.Success = false;
    result.ErrorMessage = error.localizedDescription;
    finish(result);
}

platform::auth::PresentationAnchor AppleSignInManager::presentationAnchorForAuthorizationController() {
    const platform::uikit::Application* application = platform::uikit::Application::shared();
    if (platform::uikit::Window* window = application != nullptr ? application->keyWindow() : nullptr) {
        Log::d("Key window found");
        return window;
    }
    Log::e("Key window not found");
    return nullptr;
}

// Needs a stored callback; both didComplete overloads return early when there is none.
void AppleSignInManager::finish(const nubo::core::common::AppleSignInResult& result) {
    // Idle again before the callback runs: it may start the next request.
    const std::shared_ptr<nubo::core::common::AppleSignInCallback> listener = std::move(callback);
    callback = nullptr;
    // The local pointer keeps the callback alive through the call, even if it starts a request
    // that fills the member again.
    listener->finished(result);
}

}  // namespace brisora::launcher
