#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::uikit {
class Window;
}

namespace platform::auth {

/// What a successful Sign in with Apple hands over. A credential of another kind (a password
/// credential, say) has `appleId` false and only its description.
struct AppleIdCredential {
    bool appleId = true;
    std::string description;
    std::string user;
    std::optional<std::string> nickname, givenName, middleName, familyName;
    std::optional<std::string> email;
    std::optional<std::string> state;
    /// The identity token and authorisation code: secrets, never logged.
    std::string identityToken;
    std::string authorizationCode;
    std::vector<std::string> authorizedScopes;
};

/// A failed authorisation, the player's cancellation included: the system's localised description.
struct AuthorizationError {
    std::string localizedDescription;
};

/// Hears how one authorisation ended, as the system's authorisation controller tells its delegate.
class AuthorizationControllerDelegate {
public:
    virtual ~AuthorizationControllerDelegate() = default;
    virtual void didComplete(const AppleIdCredential& credential) = 0;
    virtual void didComplete(const AuthorizationError& error) = 0;
};

/// The window the system's sign-in sheet is shown over: the application's, which this layer only
/// hands on; none when the application has no key window.
using PresentationAnchor = platform::uikit::Window*;

/// Names the window to show the sign-in sheet over, when the system asks before showing it.
class AuthorizationControllerPresentationContextProviding {
public:
    virtual ~AuthorizationControllerPresentationContextProviding() = default;
    virtual PresentationAnchor presentationAnchorForAuthorizationController() = 0;
};

/// The system's Sign in with Apple service: one authorisation at a time. It asks the presentation
/// provider for the window before it shows its sheet and answers the delegate later, with a
/// credential or an error (a cancellation by the player is an error too). Both are held weakly, as
/// the system holds them: an answer for one that is gone reaches nothing.
class AppleIdProvider {
public:
    virtual ~AppleIdProvider() = default;
    virtual bool isAvailable() const = 0;
    /// Asks for the scopes; `nonce` is bound into the identity token.
    virtual void performRequest(const std::vector<std::string>& scopes, const std::string& nonce,
                                std::weak_ptr<AuthorizationControllerDelegate> delegate,
                                std::weak_ptr<AuthorizationControllerPresentationContextProviding> presentation) = 0;
};

/// The desktop has no Sign in with Apple: unavailable, and a request fails with
/// "Sign in with Apple is not available on this system" at once, without a sheet.
class UnavailableAppleIdProvider : public AppleIdProvider {
public:
    static constexpr const char* NOT_AVAILABLE = "Sign in with Apple is not available on this system";

    bool isAvailable() const override { return false; }
    void performRequest(const std::vector<std::string>&, const std::string&, std::weak_ptr<AuthorizationControllerDelegate> delegate,
                        std::weak_ptr<AuthorizationControllerPresentationContextProviding>) override {
        if (const auto listener = delegate.lock()) listener->didComplete(AuthorizationError{NOT_AVAILABLE});
    }
};

/// A provider answered by a script. A request asks for the sheet's window at once and keeps it.
class ScriptedAppleIdProvider : public AppleIdProvider {
public:
    bool isAvailable() const override { return available; }
    void performRequest(const std::vector<std::string>& scopes, const std::string& nonce,
                        std::weak_ptr<AuthorizationControllerDelegate> delegate,
                        std::weak_ptr<AuthorizationControllerPresentationContextProviding> presentation) override {
        requestedScopes.push_back(scopes);
        nonces.push_back(nonce);
        const auto provider = presentation.lock();
        anchors.push_back(provider ? provider->presentationAnchorForAuthorizationController() : nullptr);
        pending_ = std::move(delegate);
    }
    void complete(const AppleIdCredential& credential) {
        if (const auto listener = take()) listener->didComplete(credential);
    }
    void fail(const std::string& error) {
        if (const auto listener = take()) listener->didComplete(AuthorizationError{error});
    }

    bool available = true;
    std::vector<std::vector<std::string>> requestedScopes;
    std::vector<std::string> nonces;
    /// The window each request was shown over.
    std::vector<PresentationAnchor> anchors;

private:
    std::shared_ptr<AuthorizationControllerDelegate> take() {
        const auto listener = pending_.lock();
        pending_.reset();
        return listener;
    }

    std::weak_ptr<AuthorizationControllerDelegate> pending_;
};

}  // namespace platform::auth
