#pragma once

#include <memory>

namespace nubo::core::common {
class GoogleSignInCallback;
}

namespace nubo::core::wrappers {

/// Google sign-in; the game offers it only when the manager exists and is available.
class AbstractGoogleSignInManager {
public:
    virtual ~AbstractGoogleSignInManager() = default;
    virtual bool isAvailable() = 0;
    /// Starts the sign-in; the result reaches the callback later.
    virtual void signIn(std::shared_ptr<common::GoogleSignInCallback> callback) = 0;
};

}  // namespace nubo::core::wrappers
