#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

/// The system's Sign in with Apple service: one authorisation at a time, answered later with a
/// credential or an error text (a cancellation by the player is an error too).
class AppleIdProvider {
public:
    using Completion = std::function<void(const std::variant<AppleIdCredential, std::string>& outcome)>;

    virtual ~AppleIdProvider() = default;
    virtual bool isAvailable() const = 0;
    /// Asks for the scopes; `nonce` is bound into the identity token.
    virtual void performRequest(const std::vector<std::string>& scopes, const std::string& nonce,
                                Completion completion) = 0;
};

/// The desktop has no Sign in with Apple: unavailable, and a request fails with
/// "Sign in with Apple is not available on this system" at once.
class UnavailableAppleIdProvider : public AppleIdProvider {
public:
    static constexpr const char* NOT_AVAILABLE = "Sign in with Apple is not available on this system";

    bool isAvailable() const override { return false; }
    void performRequest(const std::vector<std::string>&, const std::string&, Completion completion) override {
        if (completion) completion(std::string(NOT_AVAILABLE));
    }
};

/// A provider answered by a script.
class ScriptedAppleIdProvider : public AppleIdProvider {
public:
    bool isAvailable() const override { return available; }
    void performRequest(const std::vector<std::string>& scopes, const std::string& nonce,
                        Completion completion) override {
        requestedScopes.push_back(scopes);
        nonces.push_back(nonce);
        pending_ = std::move(completion);
    }
    void complete(const AppleIdCredential& credential) { answer(credential); }
    void fail(const std::string& error) { answer(error); }

    bool available = true;
    std::vector<std::vector<std::string>> requestedScopes;
    std::vector<std::string> nonces;

private:
    void answer(const std::variant<AppleIdCredential, std::string>& outcome) {
        Completion completion = std::move(pending_);
        pending_ = nullptr;
        if (completion) completion(outcome);
    }

    Completion pending_;
};

}  // namespace platform::auth
