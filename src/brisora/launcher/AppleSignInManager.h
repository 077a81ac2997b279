#pragma once

#include <cstdint>
#include <memory>

#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "platform/auth/AppleIdProvider.h"

namespace nubo::core::common {
class AppleSignInResult;
}

namespace brisora::launcher {

/// Sign in with Apple over the authorisation layer: one request at a time, its outcome handed to
/// the caller's callback as a result. Idle while no callback is kept, requesting while one is.
/// It is the request's delegate and presentation provider: the authorisation service calls it
/// back. Names, e-mail and tokens never reach the log; only whether they are present. Render
/// thread only.
class AppleSignInManager : public nubo::core::wrappers::AbstractAppleSignInManager,
                           public platform::auth::AuthorizationControllerDelegate,
                           public platform::auth::AuthorizationControllerPresentationContextProviding,
                           public std::enable_shared_from_this<AppleSignInManager> {
public:
    /// The process's manager, made on the first call over the unavailable provider.
    static std::shared_ptr<AppleSignInManager> getInstance();

    /// `systemVersion`: the phone system's version the application behaves as; the service
    /// exists from 13 on.
    AppleSignInManager(std::shared_ptr<platform::auth::AppleIdProvider> provider, int32_t systemVersion);

    /// Replaces the provider; availability is judged anew.
    void setProvider(std::shared_ptr<platform::auth::AppleIdProvider> provider, int32_t systemVersion);

    bool isAvailable() override { return available; }
    void signIn(std::shared_ptr<nubo::core::common::AppleSignInCallback> callback) override;

    /// The request's credential: a result of its details, or a failure without an identity token
    /// or for a credential of another kind; the callback hears it and the manager is idle again.
    /// An answer while no request is in progress is logged and ignored.
    void didComplete(const platform::auth::AppleIdCredential& credential) override;
    /// The request failed or the player cancelled it: a failed result of the error's text.
    void didComplete(const platform::auth::AuthorizationError& error) override;
    /// The application's key window, for the service's sheet; none (an error line) without one.
    platform::auth::PresentationAnchor presentationAnchorForAuthorizationController() override;

private:
    void finish(const nubo::core::common::AppleSignInResult& result);

    std::shared_ptr<platform::auth::AppleIdProvider> provider;
    std::shared_ptr<nubo::core::common::AppleSignInCallback> callback;
    bool available = false;
};

}  // namespace brisora::launcher
