/*
 * Connects the game's social sign-in and app events to two libraries: sign-in, sign-out and the
 * user id go through the social SDK's bindings, the app events through the dozfacebook wrapper.
 * The constructor prepares both and changes process-wide settings on the way, so it has to run
 * before anything else uses them. signIn gives the SDK a completion object, which turns the
 * login's outcome into one call on the game's callback: success, cancel or error.
 */
#include "brisora/launcher/LinuxFacebookManager.h"

#include <chrono>
#include <openssl/rand.h>
#include <set>

#include "bindings/social/SocialSdkLogin.h"
#include "bindings/social/SocialSdkTokens.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/gamesettings/SocialSecretStore.h"
#include "doz/utils/Enums.h"
#include "dozfacebook/DOZFacebookSystem.h"
#include "nubo/core/logger/Log.h"
#include "platform/social/SocialSdk.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

// A length above 1 means something already follows the bracket, so a comma is due: {"email",
// "public_profile"} gives "[email, public_profile]" and an empty set "[]".
std::string joinSocialPermissions(const std::set<std::string>& permissions) {
    std::string text = "[";
    for (const std::string& permission : permissions) text += (text.size() > 1 ? ", " : "") + permission;
    return text + "]";
}

// A fresh random nonce for one login, an upper-case UUID.
std::string socialLoginNonce() {
    uint8_t bytes[16];
    // Without random bytes the login is given up rather than started with a predictable nonce. The
    // exception leaves signIn before the SDK is asked, so the game's callback hears nothing.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("No random bytes for a nonce");
    // Marks the UUID as version 4 by fixing the high half of this byte: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become 10, the standard UUID variant: 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string nonce;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) nonce += '-';
        nonce += digits[bytes[i] >> 4];
        nonce += digits[bytes[i] & 0x0F];
    }
    return nonce;
}

}  // namespace

LinuxFacebookManager::LinuxFacebookManager(std::shared_ptr<platform::social::SocialLogin> login,
                                           std::function<int64_t()> clock)
    : login(std::move(login)), clock(std::move(clock)) {
    // The parameters share the members' names and have been moved from by now, so the body has to
    // reach the members through `this->`. The default clock counts milliseconds since the epoch,
    // the unit in which the token's expiry is computed.
    if (!this->clock) {
        this->clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    // The social SDK answers through the same service; the wrapper is installed for the app
    // events before the SDK hears of the launch.
    platform::social::SocialSdk::setService(this->login);
    // The store and the loaders are set on the system as a whole, ahead of the install call that
    // creates the wrapper.
    dozfacebook::DOZFacebookSystem::setSecretStore(std::make_shared<gamesettings::SocialSecretStore>());
    dozfacebook::ReflectionLoader::registerBuiltinLoaders();
    dozfacebook::DOZFacebookConfig config;
    // Production and other servers have separate app ids; the same id goes to the wrapper's
    // configuration and to the SDK's settings.
    config.APP_ID = FACEBOOK_APP_ID(gamesettings::Settings::isUsingProductionServers());
    config.PREF_FILENAME = ".fbsession";
    // The phone's SDK reads its app id from the application's bundle; its stand-in hears it here.
    // Addresses of its scheme, fb<app id>, are the logins' returns.
    platform::social::SocialSdk::setSetting("appID", config.APP_ID);
    facebook = dozfacebook::DOZFacebookSystem::install(config);
    loginManager = bindings::social::SocialSdkLoginManager::make();
    Log::i("Created");
}

// The SDK is logged out whichever value is passed; the flag only shows in the log.
void LinuxFacebookManager::signOut(bool keepSessionData) {
    Log::i(std::string("SignOut. KeepSessionData: ") + (keepSessionData ? "true" : "false"));
    loginManager->logOut();
}

namespace {

using SocialSignInCallback = nubo::core::wrappers::AbstractFacebookManager::Callback<
    nubo::core::wrappers::AbstractFacebookManager::SignInResult>;

// The limited login's completion: the outcome reaches the game's callback; a success hands it the
// SDK's current authentication token behind the marker.
class SocialLoginCompletion : public bindings::social::SocialSdkLoginCompletion {
public:
    SocialLoginCompletion(std::shared_ptr<SocialSignInCallback> callback,
                          std::function<int64_t()> clock)
        : callback(std::move(callback)), clock(std::move(clock)) {}

    // The order of the checks matters: an error or a missing result is settled first, because the
    // later steps read the result. A missing result without an error is reported as an error with
    // an empty message.
    void invoke(const std::shared_ptr<bindings::social::SocialSdkLoginResult>& result,
                const std::optional<bindings::social::SocialSdkError>& error) override {
        using Manager = nubo::core::wrappers::AbstractFacebookManager;
        if (!callback) return;
        if (error || !result) {
            const std::string message = error ? error->localizedDescription : std::string();
            Log::i("Login error: " + message);
            callback->onError(Manager::Error{message});
            return;
        }
        if (result->isCancelled()) {
            Log::i("Login cancelled");
            callback->onCancel();
            return;
        }
        Log::i("Login finished");
        Log::i("GrantedPermissions: " + joinSocialPermissions(result->getGrantedPermissions()));
        Log::i("DeclinedPermissions: " + joinSocialPermissions(result->getDeclinedPermissions()));
        if (bindings::social::SocialSdkProfile::getCurrentProfile()) {
            // The profile's values are personal: only their presence is logged.
            Log::i("Profile: present");
        }
        // The token comes from the SDK's current state, not from the result, so a login that
        // finished without leaving one there is still reported as an error.
        const auto token = bindings::social::SocialSdkAuthenticationToken::getCurrentAuthenticationToken();
        if (!token) {
            callback->onError(Manager::Error{"Missing authentication data."});
            return;
        }
        Log::i("GraphDomain : " + token->getGraphDomain());
        Manager::SignInResult signedIn;
        signedIn.message = "Sign in successful.";
        signedIn.accessToken.token = std::string(LinuxFacebookManager::TOKEN_MARKER) + token->getTokenString();
        // One hour in milliseconds, counted from this moment by the clock: at 1,000,000 the token
        // expires at 4,600,000.
        signedIn.accessToken.expiresAt = clock() + 3600000;
        callback->onSuccess(signedIn);
    }

private:
    std::shared_ptr<SocialSignInCallback> callback;
    std::function<int64_t()> clock;
};

}  // namespace

// The mode is only logged; each sign-in asks for limited tracking and carries its own nonce. The
// completion owns the callback and a copy of the clock and holds no reference to this manager, so
// it stays usable even if the manager goes first.
void LinuxFacebookManager::signIn(SignInMode mode, const std::vector<std::string>& permissions,
                                  std::shared_ptr<Callback<SignInResult>> callback) {
    Log::i("SignIn. Mode: " + std::string(doz::utils::enumName(mode)));
    const auto configuration = bindings::social::SocialSdkLoginConfiguration::make(
        permissions, bindings::social::SocialSdkLoginTracking::Limited, std::optional<std::string>(socialLoginNonce()));
    // The desktop's view controller is no SDK object: the stand-in's login needs none.
    loginManager->logInFromViewController(nullptr, configuration,
                                          std::make_shared<SocialLoginCompletion>(std::move(callback), clock));
}

void LinuxFacebookManager::showAppInviteDialog() { Log::i("ShowAppInviteDialog"); }

std::string LinuxFacebookManager::getUserId() {
    const auto profile = bindings::social::SocialSdkProfile::getCurrentProfile();
    // Without a current profile the id is an empty string, which callers have to read as "nobody
    // signed in".
    const std::string id = profile ? profile->getUserID() : "";
    // Personal, like the profile's other values: only whether there is one is logged.
    Log::i(std::string("GetUserId: ") + (id.empty() ? "" : "[hidden]"));
    return id;
}

// The five app events go through the wrapper; the enums match by name.
void LinuxFacebookManager::logCompletedRegistration(RegistrationMethod method) {
    // The value crosses between two separate enums by its name, so renaming an enumerator on one
    // side alone breaks the match at run time, not at compile time.
    facebook->logCompletedRegistration(
        doz::utils::enumValueOf<dozfacebook::DOZFacebook::RegistrationMethod>(doz::utils::enumName(method)));
}

void LinuxFacebookManager::logAchievedLevel(int32_t level) { facebook->logAchievedLevel(level); }

void LinuxFacebookManager::logAdClick(AdType type) {
    facebook->logAdClick(doz::utils::enumValueOf<dozfacebook::DOZFacebook::AdType>(doz::utils::enumName(type)));
}

void LinuxFacebookManager::logAdImpression(AdType type, double value) {
    facebook->logAdImpression(doz::utils::enumValueOf<dozfacebook::DOZFacebook::AdType>(doz::utils::enumName(type)),
                              value);
}

void LinuxFacebookManager::logSpentCredits(const std::string& contentId, const std::string& contentType, double value) {
    facebook->logSpentCredits(contentId, contentType, value);
}

}  // namespace brisora::launcher
