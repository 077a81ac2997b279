#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::social {

/// The social network's login in its limited mode, its current profile and token, and its app
/// events.
class SocialLogin {
public:
    struct Profile {
        std::string userId;
        std::string name;
        std::string refreshDate;
    };
    struct AuthenticationToken {
        /// A secret: never logged.
        std::string text;
        std::string graphDomain;
    };
    /// The access token a login grants when it is not limited. A secret: never logged.
    struct AccessToken {
        std::string text;
        /// Milliseconds since 1970-01-01 UTC.
        int64_t expiresAt = 0;
    };
    struct Result {
        bool cancelled = false;
        std::vector<std::string> granted;
        std::vector<std::string> declined;
        std::optional<AccessToken> accessToken;
    };
    /// A result, or an error text.
    using Completion = std::function<void(const std::optional<Result>& result, const std::optional<std::string>& error)>;

    virtual ~SocialLogin() = default;
    /// The SDK's share of the application's launch; whether it started.
    virtual bool finishLaunching() = 0;
    virtual void logIn(const std::vector<std::string>& permissions, const std::string& nonce, Completion completion) = 0;
    virtual void logOut() = 0;
    virtual std::optional<Profile> currentProfile() const = 0;
    virtual std::optional<AuthenticationToken> currentAuthenticationToken() const = 0;
    virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                          std::optional<double> value) = 0;
    /// An address of the SDK's own scheme opened into the application (a login's return, which
    /// carries its token): whether a login took it. Never logged.
    virtual bool openUrl(const std::string& url, const std::optional<std::string>& sourceApplication,
                         const std::optional<std::string>& annotation) = 0;
    /// Whether the network's own screens (the game-request dialog) can be shown here.
    virtual bool canShowDialogs() const { return true; }
    /// Sends the events logged so far now instead of on the service's own schedule.
    virtual void flushEvents() {}
};

/// The desktop has no social network SDK: a login fails with "Social login is not available on
/// this system" at once; events go nowhere.
class UnavailableSocialLogin : public SocialLogin {
public:
    static constexpr const char* NOT_AVAILABLE = "Social login is not available on this system";

    bool finishLaunching() override { return false; }
    void logIn(const std::vector<std::string>&, const std::string&, Completion completion) override {
        if (completion) completion(std::nullopt, std::string(NOT_AVAILABLE));
    }
    void logOut() override {}
    std::optional<Profile> currentProfile() const override { return std::nullopt; }
    std::optional<AuthenticationToken> currentAuthenticationToken() const override { return std::nullopt; }
    void logEvent(const std::string&, const std::map<std::string, std::string>&, std::optional<double>) override {}
    bool openUrl(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&) override {
        return false;
    }
    bool canShowDialogs() const override { return false; }
};

/// A social login answered by a script; the app events are recorded.
class ScriptedSocialLogin : public SocialLogin {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        std::optional<double> value;
    };

    bool finishLaunching() override { return true; }
    void logIn(const std::vector<std::string>& permissions, const std::string& nonce, Completion completion) override {
        requestedPermissions.push_back(permissions);
        nonces.push_back(nonce);
        pending_ = std::move(completion);
    }
    void logOut() override {
        ++logOuts;
        profile.reset();
        token.reset();
    }
    std::optional<Profile> currentProfile() const override { return profile; }
    std::optional<AuthenticationToken> currentAuthenticationToken() const override { return token; }
    void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                  std::optional<double> value) override {
        events.push_back({name, parameters, value});
    }
    bool openUrl(const std::string& url, const std::optional<std::string>& sourceApplication,
                 const std::optional<std::string>& annotation) override {
        openedUrls.push_back({url, sourceApplication, annotation});
        return true;
    }

    bool canShowDialogs() const override { return dialogsShown; }
    void flushEvents() override { ++flushes; }

    void finish(const Result& result) { answer(result, std::nullopt); }
    void fail(const std::string& error) { answer(std::nullopt, error); }

    std::optional<Profile> profile;
    std::optional<AuthenticationToken> token;
    std::vector<std::vector<std::string>> requestedPermissions;
    std::vector<std::string> nonces;
    std::vector<Event> events;
    struct OpenedUrl {
        std::string url;
        std::optional<std::string> sourceApplication;
        std::optional<std::string> annotation;
    };
    std::vector<OpenedUrl> openedUrls;
    int logOuts = 0;
    /// Whether the network's dialogs can be shown (a device without the network's app or a web
    /// view answers no).
    bool dialogsShown = true;
    int flushes = 0;

private:
    void answer(const std::optional<Result>& result, const std::optional<std::string>& error) {
        Completion completion = std::move(pending_);
        pending_ = nullptr;
        if (completion) completion(result, error);
    }

    Completion pending_;
};

}  // namespace platform::social
