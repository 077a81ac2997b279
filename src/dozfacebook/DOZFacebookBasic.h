#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dozfacebook/DOZFacebook.h"
#include "dozfacebook/DOZFacebookSystem.h"

namespace doz {
class Preferences;
}

namespace dozfacebook {

class JsonResult;

/// The platform-neutral half of the wrapper: the access token and its store, the silent sign-in
/// (a Graph batch that proves the token still works and carries the permissions asked for),
/// sign-out, Graph requests over HTTPS and the portable half of the app events.
///
/// The token's record lives in the preferences store named by PREF_FILENAME ("expires_at"); the
/// token text itself lives in the host's secret store (DOZFacebookSystem::setSecretStore), never
/// in the preferences or a log line. Without a secret store it is kept for this run only.
///
/// Threads: Graph replies, and with them the silent sign-in's reports, come on the HTTP service's
/// worker threads. The token and the sign-in in progress are guarded by one lock; each silent
/// attempt reports to the callback of its own sign-in, and a reply that arrives after the wrapper
/// has gone is dropped. Made with std::make_shared (replies hold it weakly).
class DOZFacebookBasic : public DOZFacebook, public std::enable_shared_from_this<DOZFacebookBasic> {
public:
    static constexpr const char* TAG = "DOZFacebookBasic";
    static constexpr const char* ACCESS_TOKEN_KEY = "access_token";
    static constexpr const char* EXPIRES_AT_KEY = "expires_at";
    /// The batch of the silent sign-in: the user, then the user's permissions.
    static constexpr const char* SILENT_SIGN_IN_BATCH =
        R"([{"method":"GET", "relative_url":"me"},{"method":"GET", "relative_url":"me/permissions"}])";

    explicit DOZFacebookBasic(DOZFacebookConfig config);

    std::shared_ptr<DOZFacebookAccessToken> getAccessToken() override;
    bool isSignedIn() override;
    void signOut() override { signOut(true); }
    /// Clears the current token; the platform also signs out of the SDK.
    void signOut(bool keepSessionData) override;

    /// Sends the request (see graph).
    void newGraphRequest(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) override;
    /// Sends the request over HTTPS to a configured host; the caller's request is not changed.
    /// The token, when asked for, goes in the form body, or for GET, HEAD and DELETE in an
    /// "Authorization: Bearer" header, never in an address. Redirects are not followed. A request
    /// that would leave the configured hosts or https is refused with onFail, and nothing is sent.
    void graph(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) override;

    void logCompletedRegistration(RegistrationMethod method) override;
    void logAchievedLevel(int32_t level) override;
    void logAdClick(AdType type) override;
    void logAdImpression(AdType type, double valueToSum) override;
    void logSpentCredits(const std::string& contentId, const std::string& contentType, double valueToSum) override;

    /// "banner", "interstitial", "rewarded_video", "native".
    static std::string adTypeText(AdType type);

protected:
    virtual void startGUISignIn() = 0;
    /// Proves the current token with the Graph batch; without a token it only logs.
    virtual void startSilentSignIn();
    /// Stores the token (text in the secret store, expiry in the preferences); the current token
    /// is not changed.
    virtual void storeNewToken(const DOZFacebookAccessToken& token);
    /// A stored token (text present, expiry above 0) becomes current.
    virtual void loadAccessToken();
    /// Removes the stored token and its record.
    virtual void deleteTokenData();

    virtual void logEventCompletedRegistration(const std::string& method) = 0;
    virtual void logEventAchievedLevel(const std::string& level) = 0;
    virtual void logEventAdClick(const std::string& adType) = 0;
    virtual void logEventAdImpression(const std::string& adType, double valueToSum) = 0;
    virtual void logEventSpentCredits(const std::string& contentId, const std::string& contentType,
                                      double valueToSum) = 0;

    /// The sign-in in progress, replaced by each signIn.
    void beginSignIn(std::shared_ptr<DOZFacebookCallback<SignInResult>> callback, std::vector<std::string> permissions);
    std::shared_ptr<DOZFacebookCallback<SignInResult>> currentCallback();
    std::vector<std::string> currentPermissions();
    void setAccessToken(std::shared_ptr<DOZFacebookAccessToken> token);

    DOZFacebookConfig config;
    /// The store of the token's record; null while no application runs.
    doz::Preferences* preferences = nullptr;

private:
    class SilentSignInHandler;
    friend class SilentSignInHandler;

    std::string secretName() const;

    std::mutex lock;
    std::shared_ptr<DOZFacebookAccessToken> accessToken;
    std::shared_ptr<DOZFacebookCallback<SignInResult>> callback;
    std::vector<std::string> permissions;
    /// The stored token when no secret store is installed (this run only).
    std::optional<std::string> unsavedToken;
    int64_t unsavedExpiry = 0;
};

}  // namespace dozfacebook
