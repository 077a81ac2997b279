#pragma once

#include <memory>

namespace nubo::core::common {
class AppleSignInCallback;
}

namespace nubo::core::wrappers {

/// Sign in with Apple; the game offers it only when the manager exists and is available.
class AbstractAppleSignInManager {
public:
    virtual ~AbstractAppleSignInManager() = default;
    virtual bool isAvailable() = 0;
    /// Starts the sign-in; the result reaches the callback later.
    virtual void signIn(std::shared_ptr<common::AppleSignInCallback> callback) = 0;
};

}  // namespace nubo::core::wrappers
