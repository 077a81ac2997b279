#pragma once

#include <memory>
#include <string>

namespace nubo::core::common {

/// The outcome of one Google sign-in. On failure `User` is null and `ErrorMessage` says why.
class GoogleSignInResult {
public:
    class UserDetails {
    public:
        std::string UserIdentifier;
        std::string Nickname;
    };

    bool Success = false;
    std::string ErrorMessage;
    std::shared_ptr<UserDetails> User;
};

/// Hears the end of one Google sign-in.
class GoogleSignInCallback {
public:
    virtual ~GoogleSignInCallback() = default;
    virtual void finished(const GoogleSignInResult& result) = 0;
};

}  // namespace nubo::core::common
