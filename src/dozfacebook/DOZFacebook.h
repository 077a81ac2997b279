#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Enums.h"

namespace dozfacebook {

class Request;
class JsonResult;
class DOZFacebookGameRequest;
class GameRequestResult;

/// The base of every success result: a message.
class Result {
public:
    explicit Result(std::string message) { setMessage(std::move(message)); }
    virtual ~Result() = default;
    const std::string& getMessage() const { return message; }
    void setMessage(std::string value) { message = std::move(value); }

private:
    std::string message;
};

/// An access token of the social network and its expiry (milliseconds since 1970-01-01 UTC).
/// The token text is a secret: it never reaches a log line.
class DOZFacebookAccessToken {
public:
    /// A null token is a NullPointerException "token may not be null.".
    DOZFacebookAccessToken(const char* token, int64_t expiresAt);
    DOZFacebookAccessToken(std::string token, int64_t expiresAt);

    const std::string& getToken() const { return token; }
    /// Null is refused as in the constructor; the token is then unchanged.
    void setToken(const char* value);
    void setToken(std::string value) { token = std::move(value); }
    int64_t getExpiresAt() const { return expiresAt; }
    void setExpiresAt(int64_t value) { expiresAt = value; }

private:
    std::string token;
    int64_t expiresAt = 0;
};

class SignInResult : public Result {
public:
    SignInResult(std::shared_ptr<DOZFacebookAccessToken> accessToken, std::string message)
        : Result(std::move(message)), accessToken(std::move(accessToken)) {}
    const std::shared_ptr<DOZFacebookAccessToken>& getAccessToken() const { return accessToken; }
    void setAccessToken(std::shared_ptr<DOZFacebookAccessToken> value) { accessToken = std::move(value); }

private:
    std::shared_ptr<DOZFacebookAccessToken> accessToken;
};

class DOZFacebookError {
public:
    explicit DOZFacebookError(std::string errorMessage) : errorMessage(std::move(errorMessage)) {}
    const std::string& getErrorMessage() const { return errorMessage; }
    void setErrorMessage(std::string value) { errorMessage = std::move(value); }

private:
    std::string errorMessage;
};

/// The kind of sign-in a caller asks for.
enum class SignInMode { READ, PUBLISH };

/// Hears one report of an operation: exactly one of the four calls per report.
template <typename T>
class DOZFacebookCallback {
public:
    virtual ~DOZFacebookCallback() = default;
    virtual void onSuccess(const T& result) = 0;
    /// The service or the wrapper reported an error.
    virtual void onError(const DOZFacebookError& error) = 0;
    /// The exchange failed with this exception (network failure, unreadable reply).
    virtual void onFail(std::exception_ptr failure) = 0;
    /// The user or the transport cancelled.
    virtual void onCancel() = 0;
};

/// The portable front to the social network: sign-in, Graph requests, game requests and app
/// events. Obtained from DOZFacebookSystem::install.
class DOZFacebook {
public:
    enum class AdType { Banner, Interstitial, RewardedVideo, Native };
    enum class RegistrationMethod { Plexa, Apple, Google, Facebook };

    virtual ~DOZFacebook() = default;

    virtual void signIn(std::optional<SignInMode> mode, const std::vector<std::string>& permissions,
                        std::shared_ptr<DOZFacebookCallback<SignInResult>> callback) = 0;
    virtual void gameRequest(const DOZFacebookGameRequest& request,
                             std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback) = 0;
    virtual void newGraphRequest(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) = 0;
    virtual void graph(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) = 0;
    virtual void signOut(bool keepSessionData) = 0;
    /// The same as signOut(true).
    virtual void signOut() = 0;
    virtual bool isSignedIn() = 0;
    virtual std::shared_ptr<DOZFacebookAccessToken> getAccessToken() = 0;
    virtual bool isLoaded() = 0;
    virtual void setAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void setAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void logCompletedRegistration(RegistrationMethod method) = 0;
    virtual void logAchievedLevel(int32_t level) = 0;
    virtual void logAdClick(AdType type) = 0;
    virtual void logAdImpression(AdType type, double valueToSum) = 0;
    virtual void logSpentCredits(const std::string& contentId, const std::string& contentType, double valueToSum) = 0;
};

/// The wrapper's configuration; the game sets APP_ID and PREF_FILENAME ".fbsession".
struct DOZFacebookConfig {
    /// The preferences store of the token's record (the token text itself is kept in the
    /// secret store, see DOZFacebookSystem::setSecretStore).
    std::optional<std::string> PREF_FILENAME = std::string(".dozFacebookTokenData");
    std::optional<std::string> APP_ID = std::string("0123456789");
    std::string GRAPH_API_VERSION = "v23.0";
};

}  // namespace dozfacebook

template <>
struct doz::utils::EnumTraits<dozfacebook::SignInMode> {
    static constexpr std::string_view typeName = "SignInMode";
    static constexpr std::array<std::string_view, 2> names{"READ", "PUBLISH"};
};

template <>
struct doz::utils::EnumTraits<dozfacebook::DOZFacebook::AdType> {
    static constexpr std::string_view typeName = "DOZFacebook.AdType";
    static constexpr std::array<std::string_view, 4> names{"Banner", "Interstitial", "RewardedVideo", "Native"};
};

template <>
struct doz::utils::EnumTraits<dozfacebook::DOZFacebook::RegistrationMethod> {
    static constexpr std::string_view typeName = "DOZFacebook.RegistrationMethod";
    static constexpr std::array<std::string_view, 4> names{"Plexa", "Apple", "Google", "Facebook"};
};
