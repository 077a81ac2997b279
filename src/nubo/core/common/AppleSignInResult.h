#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nubo::core::common {

/// The outcome of one Sign in with Apple. On failure `User` is null and `ErrorMessage` says why.
/// The identity token and the authorisation code are credentials: they never reach a log line.
class AppleSignInResult {
public:
    class UserDetails {
    public:
        std::string UserIdentifier;
        std::optional<std::string> Nickname;
        std::optional<std::string> GivenName;
        std::optional<std::string> MiddleName;
        std::optional<std::string> FamilyName;
        std::optional<std::string> Email;
        std::optional<std::string> State;
        std::string IdentityToken;
        std::string AuthorizationCode;
        std::vector<std::string> AuthorizedScopes;
    };

    bool Success = false;
    std::string ErrorMessage;
    std::shared_ptr<UserDetails> User;
};

/// Hears the end of one Sign in with Apple.
class AppleSignInCallback {
public:
    virtual ~AppleSignInCallback() = default;
    virtual void finished(const AppleSignInResult& result) = 0;
};

}  // namespace nubo::core::common
