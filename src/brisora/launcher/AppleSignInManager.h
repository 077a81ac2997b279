#pragma once

#include <cstdint>
#include <memory>

#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "platform/auth/AppleIdProvider.h"

namespace brisora::launcher {

/// Sign in with Apple over the authorisation layer: one request at a time, its outcome handed to
/// the caller's callback as a result. Idle while no callback is kept, requesting while one is.
/// Names, e-mail and tokens never reach the log; only whether they are present. Render thread
/// only.
class AppleSignInManager : public nubo::core::wrappers::AbstractAppleSignInManager,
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

private:
    void completed(const platform::auth::AppleIdCredential& credential);
    void failed(const std::string& error);

    std::shared_ptr<platform::auth::AppleIdProvider> provider;
    std::shared_ptr<nubo::core::common::AppleSignInCallback> callback;
    bool available = false;
};

}  // namespace brisora::launcher
