// The facade's sign-in with an outside identity: the social network and Sign in with Apple. The
// provider's result becomes the token the platform server accepts; it is stored with its provider
// and the platform channel restarts, so that the authenticator signs in again with it. Tokens are
// credentials: no log line carries one.

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/SignInHandlers.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "doz/utils/Base64Coder.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/common/GoogleSignInResult.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"

namespace brisora::global {

namespace {

using nubo::core::logger::Log;
using nubo::core::wrappers::AbstractFacebookManager;

// Blanks (every character up to the space) removed at both ends.
std::string signInTrimmed(const std::optional<std::string>& text) {
    if (!text) return "";
    // Comparing as unsigned char keeps UTF-8 bytes from 0x80 up, which a signed char would make
    // negative and so lower than the space. Two spaces, "Ana" and a line feed give "Ana"; in text
    // of blanks alone begin meets end and the result is empty.
    size_t begin = 0;
    size_t end = text->size();
    while (begin < end && static_cast<unsigned char>((*text)[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>((*text)[end - 1]) <= ' ') --end;
    return text->substr(begin, end - begin);
}

constexpr float kSignInStartDelay = 0.25f;

// The secrets the sign-ins of this run received (a social network's token, Apple's identity token
// and authorisation code, Google's user identifier), so that no report carries them. At most a
// few: each sign-in adds its own.
struct SignInSecrets {
    // Guards seen; rememberSignInSecret and getCredentialsToHide both hold it while they touch the
    // list.
    std::mutex lock;
    // Oldest first, without empty strings or duplicates, 32 entries at most.
    std::vector<std::string> seen;
};

SignInSecrets& signInSecrets() {
    static SignInSecrets secrets;
    return secrets;
}

void rememberSignInSecret(const std::string& secret) {
    constexpr size_t kKeptSignInSecrets = 32;
    if (secret.empty()) return;
    SignInSecrets& secrets = signInSecrets();
    std::lock_guard guard(secrets.lock);
    // A known secret keeps its old place, so signing in with it again does not make it newer.
    if (std::find(secrets.seen.begin(), secrets.seen.end(), secret) != secrets.seen.end()) return;
    // When the list is full the oldest entry makes room: the 33rd secret pushes out the first.
    if (secrets.seen.size() == kKeptSignInSecrets) secrets.seen.erase(secrets.seen.begin());
    secrets.seen.push_back(secret);
}

// The provider's token inside an account token made by makeAppleToken or makeGoogleToken (Base64
// of the token, `separator` and the user name); none for another token.
std::optional<std::string> signInTokenInside(const std::string& accountToken, std::string_view separator) {
    // A Facebook token is stored as it came, not as Base64 built here, so a failure to decode is
    // an ordinary case and means that there is nothing inside.
    try {
        const std::vector<uint8_t> bytes = doz::utils::Base64Coder::decode(accountToken);
        const std::string text(bytes.begin(), bytes.end());
        // The first separator ends the token, so another one in the user name changes nothing:
        // "abc##AA##Ana" gives "abc". A separator at position 0 would mean an empty token and
        // counts as none.
        const size_t at = text.find(separator);
        if (at == std::string::npos || at == 0) return std::nullopt;
        return text.substr(0, at);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The invitation to sign in: each provider's button closes it and starts that provider's flow a
// moment later.
class SignInSuggestionPopup final : public ui::popups::LoginSuggestionPopup {
public:
    void onLoginWithFacebook() override { closeThen([] { Zindo::launchFacebookLoginFlow(nullptr); }); }
    void onLoginWithApple() override { closeThen([] { Zindo::launchAppleLoginFlow(nullptr); }); }
    void onLoginWithGoogle() override { closeThen([] { Zindo::launchGoogleLoginFlow(nullptr); }); }

private:
    // The flow starts from a task, after the popup has been told to close. The functions passed in
    // capture nothing, so they do not depend on the popup still existing. Without a task manager
    // the popup just closes and no flow starts.
    void closeThen(std::function<void()> start) {
        close();
        if (auto* tasks = Zindo::getPeriodicTaskManager()) {
            tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(std::move(start), kSignInStartDelay));
        }
    }
};

// The steps every completed sign-in shares, with the provider's stored token.
void signInComplete(const std::string& providerWord, nubo::core::enums::TokenProvider provider, const std::string& token) {
    // Without a helper the reporting is skipped and the sign-in still goes through.
    if (const auto helper = nubo::core::PlatformHelper::installed()) {
        helper->logEvent("login_finished", nubo::core::PlatformHelper::Parameters{{"provider", providerWord}});
        helper->loginFinished(provider);
    }
    // The token has to be stored before the connection is reset, since the new connection signs in
    // with what is stored.
    gamesettings::Settings::saveCredentials(token, provider);
    // Until new game data is set, look-ups such as getLevel and getGameConfig find nothing and
    // canStartNewAsyncGame refuses.
    Zindo::setGameData(nullptr);
    publish(events::UserDataChangeEvent());
    PlatformConnectionManager::getInstance().resetConnection(true);
}

}  // namespace

// ---- The result handlers of SignInHandlers.h, the same for the facade and the profile board.

void FacebookSignInHandler::onSuccess(const nubo::core::wrappers::AbstractFacebookManager::SignInResult& result) {
    // Noted before signedIn runs, so the token is already on the list of secrets when it is put to
    // use.
    rememberSignInSecret(result.accessToken.token);
    if (signedIn) signedIn(result.accessToken);
}

// A cancelled login leaves only a log line; signedIn is not called, nor is it after an error or a
// failure.
void FacebookSignInHandler::onCancel() { nubo::core::logger::Log::i("Canceled"); }

void FacebookSignInHandler::onError(const nubo::core::wrappers::AbstractFacebookManager::Error& error) {
    nubo::core::logger::Log::e("Error: " + error.message);
}

void FacebookSignInHandler::onFail(std::exception_ptr failure) {
    std::string message = "unknown";
    try {
        // Rethrowing is the way to read the exception behind an exception_ptr. A null pointer, or
        // an exception not derived from std::exception, leaves the message at "unknown".
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    nubo::core::logger::Log::e("Failed: " + message);
}

namespace signinhandlersdetail {

// Whether a provider's result may be used; why it may not is logged.
bool usableSignInResult(bool success, const std::string& error, bool valid) {
    using nubo::core::logger::Log;
    if (!success) {
        Log::w("Login failed: " + error);
        return false;
    }
    if (!valid) {
        Log::e("Login succeeded, but result is invalid!");
        return false;
    }
    return true;
}

}  // namespace signinhandlersdetail

void AppleSignInHandler::finished(const nubo::core::common::AppleSignInResult& result) {
    // The secrets are noted before the result is judged, so those of a rejected result are
    // remembered too.
    if (result.User != nullptr) {
        rememberSignInSecret(result.User->IdentityToken);
        rememberSignInSecret(result.User->AuthorizationCode);
    }
    if (!signinhandlersdetail::usableSignInResult(result.Success, result.ErrorMessage,
                                                  Zindo::isAppleSignInResultValid(&result))) {
        return;
    }
    // Both dereferences rest on the check above: a valid result has a User and a user name.
    if (signedIn) signedIn(result.User->IdentityToken, *Zindo::getAppleUserName(&result));
}

void GoogleSignInHandler::finished(const nubo::core::common::GoogleSignInResult& result) {
    if (result.User != nullptr) rememberSignInSecret(result.User->UserIdentifier);
    if (!signinhandlersdetail::usableSignInResult(result.Success, result.ErrorMessage,
                                                  Zindo::isGoogleSignInResultValid(&result))) {
        return;
    }
    if (signedIn) signedIn(result.User->UserIdentifier, *Zindo::getGoogleUserName(&result));
}

// ---- The facade's sign-in

bool Zindo::launchFacebookLoginFlow(std::shared_ptr<AbstractFacebookManager::Callback<AbstractFacebookManager::SignInResult>> callback) {
    // True means only that the sign-in was started; its outcome reaches the callback. A null
    // callback is replaced by a handler that ends in loginWithFacebook, while a caller's own
    // callback decides what happens to the token.
    const auto helper = nubo::core::PlatformHelper::installed();
    if (helper == nullptr) return false;
    const auto manager = helper->createFacebookManager();
    if (manager == nullptr) {
        Log::e("No Facebook manager!");
        return false;
    }
    if (callback == nullptr) {
        callback = std::make_shared<FacebookSignInHandler>(
            [](const AbstractFacebookManager::AccessToken& token) { Zindo::loginWithFacebook(token.token); });
    }
    // The sign-out comes first here, unlike in the Apple and Google flows, which go straight to
    // signIn.
    manager->signOut(false);
    manager->signIn(AbstractFacebookManager::SignInMode::READ, manager->getRequiredReadPermissions(), std::move(callback));
    return true;
}

bool Zindo::launchAppleLoginFlow(std::shared_ptr<nubo::core::common::AppleSignInCallback> callback) {
    const auto helper = nubo::core::PlatformHelper::installed();
    if (helper == nullptr) return false;
    const auto manager = helper->createAppleSignInManager();
    if (manager == nullptr) {
        Log::e("No Apple sign in manager!");
        return false;
    }
    if (callback == nullptr) callback = std::make_shared<AppleSignInHandler>(&Zindo::loginWithApple);
    manager->signIn(std::move(callback));
    return true;
}

bool Zindo::launchGoogleLoginFlow(std::shared_ptr<nubo::core::common::GoogleSignInCallback> callback) {
    const auto helper = nubo::core::PlatformHelper::installed();
    if (helper == nullptr) return false;
    const auto manager = helper->createGoogleSignInManager();
    if (manager == nullptr) {
        Log::e("No Google sign in manager!");
        return false;
    }
    if (callback == nullptr) callback = std::make_shared<GoogleSignInHandler>(&Zindo::loginWithGoogle);
    manager->signIn(std::move(callback));
    return true;
}

// There is no substitute for a missing nickname: a successful result with a blank one has no name
// and fails isGoogleSignInResultValid, so GoogleSignInHandler drops it.
std::optional<std::string> Zindo::getGoogleUserName(const nubo::core::common::GoogleSignInResult* result) {
    if (result == nullptr || result->User == nullptr || !result->Success) return std::nullopt;
    const std::string nickname = signInTrimmed(result->User->Nickname);
    if (nickname.empty()) return std::nullopt;
    return nickname;
}

bool Zindo::isGoogleSignInResultValid(const nubo::core::common::GoogleSignInResult* result) {
    return result != nullptr && result->User != nullptr && !result->User->UserIdentifier.empty() &&
           getGoogleUserName(result).has_value();
}

void Zindo::loginWithGoogle(const std::string& userIdentifier, const std::string& userName) {
    Log::i("UserName: " + userName);
    signInComplete("google", nubo::core::enums::TokenProvider::Google, makeGoogleToken(userIdentifier, userName));
}

// Tries the nickname, then given and family name joined by a dot, then whichever of the two
// exists, and last a fixed name. Given "Ana" and family "Lee" make "Ana.Lee"; with all of them
// blank the result is "ZindoPlayer". So a successful result with a User always has a name.
std::optional<std::string> Zindo::getAppleUserName(const nubo::core::common::AppleSignInResult* result) {
    if (result == nullptr || result->User == nullptr || !result->Success) return std::nullopt;
    const auto& user = *result->User;
    const std::string nickname = signInTrimmed(user.Nickname);
    if (!nickname.empty()) return nickname;
    const std::string given = signInTrimmed(user.GivenName);
    const std::string family = signInTrimmed(user.FamilyName);
    if (!given.empty() && !family.empty()) return given + "." + family;
    if (!given.empty()) return given;
    if (!family.empty()) return family;
    return std::string("ZindoPlayer");
}

// Because getAppleUserName falls back to a fixed name, its part of this test comes down to
// Success.
bool Zindo::isAppleSignInResultValid(const nubo::core::common::AppleSignInResult* result) {
    return result != nullptr && result->User != nullptr && !result->User->UserIdentifier.empty() &&
           getAppleUserName(result).has_value();
}

// The access token is stored unchanged, without Base64 or a user name.
void Zindo::loginWithFacebook(const std::string& accessToken) {
    signInComplete("facebook", nubo::core::enums::TokenProvider::Facebook, accessToken);
}

void Zindo::loginWithApple(const std::string& identityToken, const std::string& userName) {
    Log::i("UserName: " + userName);
    signInComplete("apple", nubo::core::enums::TokenProvider::Apple, makeAppleToken(identityToken, userName));
}

// The list may hold duplicates and empty strings, so whoever uses it has to cope with both.
std::vector<std::string> Zindo::getCredentialsToHide() {
    const std::string& account = gamesettings::Settings::authToken;
    std::vector<std::string> secrets{account, gamesettings::Settings::pushNotificationsToken,
                                     gamesettings::Settings::pushNotificationsStatusKey};
    if (const auto user = getUser()) secrets.push_back(user->plexaToken);
    // The stored Apple or Google token is Base64, in which the provider's own token does not
    // appear as readable text, so that token is decoded and listed separately.
    for (const std::string_view separator : {"##AA##", "##GG##"}) {
        if (std::optional<std::string> inside = signInTokenInside(account, separator)) secrets.push_back(std::move(*inside));
    }
    // The lock is held until the return, so the list cannot change while it is copied.
    SignInSecrets& remembered = signInSecrets();
    std::lock_guard guard(remembered.lock);
    secrets.insert(secrets.end(), remembered.seen.begin(), remembered.seen.end());
    return secrets;
}

// The separator must stay the same as in getCredentialsToHide, which splits the stored token at
// it. Token "abc" and name "Ana" are joined to "abc##AA##Ana" before encoding.
std::string Zindo::makeAppleToken(const std::string& token, const std::string& userName) {
    return doz::utils::Base64Coder::encodeString(token + "##AA##" + userName);
}

std::string Zindo::makeGoogleToken(const std::string& token, const std::string& userName) {
    return doz::utils::Base64Coder::encodeString(token + "##GG##" + userName);
}

void Zindo::showLoginSuggestionPopup() {
    // The request is recorded even when the popup turns out to be unavailable and nothing is
    // shown.
    recordInterfaceRequest("LoginSuggestionPopup");
    if (!ui::popups::LoginSuggestionPopup::isAvailable()) return;
    showPopup(ui::popups::ZindoPopup::create<SignInSuggestionPopup>());
}

}  // namespace brisora::global
