#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::push {

/// The system's notification centre and push registration: permission to notify, registration of
/// the device with the push service (a token, or an error), and the pending local requests.
class PushService {
public:
    using AuthorizationHandler = std::function<void(bool granted, const std::optional<std::string>& error)>;
    using TokenHandler = std::function<void(const std::vector<uint8_t>& token)>;
    using FailureHandler = std::function<void(const std::optional<std::string>& error)>;

    virtual ~PushService() = default;
    virtual void removeAllPendingRequests() = 0;
    /// Asks for alerts, badges and sounds.
    virtual void requestAuthorization(AuthorizationHandler handler) = 0;
    /// Registers with the push service; exactly one of the handlers answers.
    virtual void registerForRemoteNotifications(TokenHandler onToken, FailureHandler onFailure) = 0;
};

/// The desktop has no push service: permission is never granted and registration fails with
/// "Push notifications are not available on this system", both at once.
class UnavailablePushService : public PushService {
public:
    static constexpr const char* NOT_AVAILABLE = "Push notifications are not available on this system";

    void removeAllPendingRequests() override {}
    void requestAuthorization(AuthorizationHandler handler) override {
        if (handler) handler(false, std::string(NOT_AVAILABLE));
    }
    void registerForRemoteNotifications(TokenHandler, FailureHandler onFailure) override {
        if (onFailure) onFailure(std::string(NOT_AVAILABLE));
    }
};

/// A push service answered by a script.
class ScriptedPushService : public PushService {
public:
    void removeAllPendingRequests() override { ++removals; }
    void requestAuthorization(AuthorizationHandler handler) override {
        ++authorizations;
        authorization_ = std::move(handler);
    }
    void registerForRemoteNotifications(TokenHandler onToken, FailureHandler onFailure) override {
        ++registrations;
        onToken_ = std::move(onToken);
        onFailure_ = std::move(onFailure);
    }

    void answerAuthorization(bool granted, const std::optional<std::string>& error = std::nullopt) {
        if (authorization_) authorization_(granted, error);
    }
    void deliverToken(const std::vector<uint8_t>& token) {
        if (onToken_) onToken_(token);
    }
    void failRegistration(const std::optional<std::string>& error) {
        if (onFailure_) onFailure_(error);
    }

    int removals = 0;
    int authorizations = 0;
    int registrations = 0;

private:
    AuthorizationHandler authorization_;
    TokenHandler onToken_;
    FailureHandler onFailure_;
};

}  // namespace platform::push
