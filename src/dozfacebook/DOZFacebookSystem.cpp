/*
 * Picks the Facebook wrapper for the running platform and keeps it, together with the loader
 * factories and the secret store, in one process-wide state behind a single lock. A load turns the
 * application type into a loader name, looks up the factory under that name, lets it make a loader
 * and has that loader build the wrapper. When there is no name for the platform, or the lookup
 * fails, the caller gets a fallback whose calls log and report an error. Loaders must be
 * registered before install runs, because the lookup happens at that moment.
 */
#include "dozfacebook/DOZFacebookSystem.h"

#include <charconv>
#include <map>
#include <mutex>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/reflect/ReflectionException.h"
#include "dozfacebook/IOSDOZFacebook.h"
#include "dozfacebook/Requests.h"
#include "dozfacebook/detail/FacebookLog.h"

namespace dozfacebook {

namespace detail {

// Without a running application the message is dropped, so these log helpers can be called before
// one exists.
void facebookDebug(const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->debug(FACEBOOK_TAG, message);
}

void facebookDebug(const std::string& message, std::exception_ptr failure) {
    if (doz::Doz::app != nullptr) doz::Doz::app->debug(FACEBOOK_TAG, message, std::move(failure));
}

void facebookError(const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->error(FACEBOOK_TAG, message);
}

void facebookInfo(const std::string& tag, const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->log(tag, message);
}

void facebookFailure(const std::string& message, std::exception_ptr failure) {
    if (doz::Doz::app != nullptr) doz::Doz::app->error(FACEBOOK_TAG, message, std::move(failure));
}

}  // namespace detail

namespace {

// One lock guards all three members. It is not recursive, so code holding it must not call another
// function here that takes it.
struct FacebookSystemState {
    std::mutex lock;
    std::map<std::string, ReflectionLoader::Factory> loaders;
    std::shared_ptr<DOZFacebook> installed;
    std::shared_ptr<SecretStore> secrets;
};

FacebookSystemState& facebookSystemState() {
    // Built on the first call, which the language makes thread-safe, so a registration made during
    // static initialization still finds it ready.
    static FacebookSystemState state;
    return state;
}

std::unique_ptr<FacebookLoader> newFacebookLoader(const std::string& name) {
    ReflectionLoader::Factory factory;
    {
        FacebookSystemState& state = facebookSystemState();
        std::lock_guard<std::mutex> guard(state.lock);
        const auto found = state.loaders.find(name);
        if (found == state.loaders.end()) {
            throw doz::utils::reflect::ReflectionException("Class not found: " + name);
        }
        // The factory is copied out and run after the lock is released, so a factory may itself
        // use the registry or the secret store without deadlock.
        factory = found->second;
    }
    // An empty factory counts as one that returned null. Both end in the ReflectionException that
    // load catches, where calling an empty std::function would throw a different type.
    std::unique_ptr<FacebookLoader> loader = factory ? factory() : nullptr;
    if (!loader) throw doz::utils::reflect::ReflectionException("Could not create an instance of " + name);
    return loader;
}

}  // namespace

DOZFacebookAccessToken::DOZFacebookAccessToken(const char* token, int64_t expiresAt) {
    setToken(token);
    setExpiresAt(expiresAt);
}

DOZFacebookAccessToken::DOZFacebookAccessToken(std::string token, int64_t expiresAt) {
    setToken(std::move(token));
    setExpiresAt(expiresAt);
}

void DOZFacebookAccessToken::setToken(const char* value) {
    // The check comes before the assignment because giving a null char pointer to std::string is
    // undefined behaviour.
    if (value == nullptr) doz::utils::throwNullPointerException("token may not be null.");
    token = value;
}

std::shared_ptr<DOZFacebook> ReflectionLoader::load(const DOZFacebookConfig& config) {
    // With no application the type counts as HeadlessDesktop. That type has no loader name, so
    // load goes straight to the fallback without an error line.
    const doz::Application::ApplicationType type =
        doz::Doz::app != nullptr ? doz::Doz::app->getType() : doz::Application::ApplicationType::HeadlessDesktop;
    const char* name = nullptr;
    if (type == doz::Application::ApplicationType::Android) name = ANDROID_LOADER;
    if (type == doz::Application::ApplicationType::iOS) name = IOS_LOADER;
    const std::string typeName(doz::utils::enumName(type));
    if (name != nullptr) {
        try {
            std::unique_ptr<FacebookLoader> loader = newFacebookLoader(name);
            detail::facebookDebug("doz-facebook for " + typeName + " installed successfully.");
            return loader->load(config);
        } catch (const doz::utils::reflect::ReflectionException&) {
            // Only a ReflectionException leads to the fallback, whether it comes from the lookup
            // or from the loader's own load. Other exceptions pass through to the caller of
            // install.
            detail::facebookError("Error installing doz-facebook for " + typeName + "\n");
        }
    }
    return std::make_shared<FallbackDOZFacebook>();
}

void ReflectionLoader::registerLoader(const std::string& name, Factory factory) {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Registering a name again replaces its earlier factory. Wrappers already made are not
    // affected.
    state.loaders[name] = std::move(factory);
}

void ReflectionLoader::unregisterLoader(const std::string& name) {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.loaders.erase(name);
}

void ReflectionLoader::registerBuiltinLoaders() {
    // Only the iOS name is registered here. On Android the host has to register ANDROID_LOADER
    // itself, or load logs an error and returns the fallback.
    registerLoader(IOS_LOADER, [] { return std::make_unique<IOSFacebookLoader>(); });
}

std::shared_ptr<DOZFacebook> DOZFacebookSystem::install(const DOZFacebookConfig& config) {
    // Loading comes before the lock is taken, since the factory lookup takes the same lock and
    // would otherwise deadlock.
    std::shared_ptr<DOZFacebook> facebook = ReflectionLoader::load(config);
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.installed = facebook;
    return facebook;
}

std::shared_ptr<DOZFacebook> DOZFacebookSystem::getFacebook() {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Null until the first install. The caller shares ownership, so a wrapper it holds outlives a
    // later install that replaces it.
    return state.installed;
}

// Checks run in order and the first failure throws: a missing config or field as a null pointer
// error, an empty PREF_FILENAME as a runtime_error, a bad APP_ID as a number format error.
void DOZFacebookSystem::validateConfig(const DOZFacebookConfig* config) {
    static const std::string name = "DOZFacebookConfig";
    if (config == nullptr) doz::utils::throwNullPointerException(name + " may not be null.");
    if (!config->PREF_FILENAME) doz::utils::throwNullPointerException(name + ": PREF_FILENAME may not be null.");
    if (config->PREF_FILENAME->empty()) throw std::runtime_error(name + ": PREF_FILENAME may not be empty.");
    if (!config->APP_ID) doz::utils::throwNullPointerException(name + ": APP_ID may not be null.");
    const std::string& id = *config->APP_ID;
    int64_t parsed = 0;
    const char* begin = id.data();
    const char* end = id.data() + id.size();
    // from_chars reads a leading minus itself but rejects a plus, so only the plus is stepped
    // over: "+123" is parsed from the "1".
    if (!id.empty() && (*begin == '+' || *begin == '-')) {
        // A sign is allowed in front of the digits, as the decimal parse allows it.
        if (*begin == '+') ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // The parse must use up the whole text: "12a" stops at the "a" and is refused, as is a number
    // too large for int64_t. The parsed value itself is not kept.
    if (id.empty() || error != std::errc() || stop != end) {
        doz::utils::throwNumberFormatException("For input string: \"" + id + "\"");
    }
}

void DOZFacebookSystem::setSecretStore(std::shared_ptr<SecretStore> store) {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.secrets = std::move(store);
}

std::shared_ptr<SecretStore> DOZFacebookSystem::getSecretStore() {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.secrets;
}

void DOZFacebookSystem::resetForTests() {
    FacebookSystemState& state = facebookSystemState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.installed.reset();
    state.secrets.reset();
    // The built-in loaders go too, so registerBuiltinLoaders has to run again before a load can
    // find the iOS one.
    state.loaders.clear();
}

std::string FallbackDOZFacebook::createErrorMessage(const std::string& what) {
    // "Sign in" becomes "Sign in error. doz-facebook is not installed."
    return what + " error. " + detail::FACEBOOK_TAG + " is not installed.";
}

namespace {

// Returns the logged text so that the callback's error carries the same words as the log line.
std::string logFallbackCall(const std::string& what) {
    std::string message = FallbackDOZFacebook::createErrorMessage(what);
    detail::facebookDebug(message);
    return message;
}

template <typename T>
void failFallbackCall(const std::string& what, const std::shared_ptr<DOZFacebookCallback<T>>& callback) {
    const std::string message = logFallbackCall(what);
    // Runs on the caller's thread before the failed call returns, so a caller must be ready for
    // onError while still inside signIn or graph. A null callback is allowed and leaves only the
    // log line.
    if (callback) callback->onError(DOZFacebookError(message));
}

}  // namespace

void FallbackDOZFacebook::signIn(std::optional<SignInMode>, const std::vector<std::string>&,
                                 std::shared_ptr<DOZFacebookCallback<SignInResult>> callback) {
    failFallbackCall("Sign in", callback);
}

void FallbackDOZFacebook::gameRequest(const DOZFacebookGameRequest&,
                                      std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback) {
    failFallbackCall("Game request", callback);
}

void FallbackDOZFacebook::newGraphRequest(Request&, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) {
    failFallbackCall("New graph request", callback);
}

void FallbackDOZFacebook::graph(Request&, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) {
    failFallbackCall("Graph request", callback);
}

void FallbackDOZFacebook::signOut(bool) { logFallbackCall("Sign out"); }

bool FallbackDOZFacebook::isSignedIn() {
    logFallbackCall("Is signed in");
    return false;
}

std::shared_ptr<DOZFacebookAccessToken> FallbackDOZFacebook::getAccessToken() {
    logFallbackCall("Get access token");
    // Null is the normal answer here, so callers must check it before reading a token.
    return nullptr;
}

bool FallbackDOZFacebook::isLoaded() {
    logFallbackCall("Is loaded");
    // True even though no platform wrapper is present, so isLoaded cannot be used to tell the
    // fallback apart.
    return true;
}

// The value is not stored; this and the event calls below leave only a log line.
void FallbackDOZFacebook::setAutoLogAppEventsEnabled(bool) { logFallbackCall("Set auto-log app events"); }
void FallbackDOZFacebook::setAdvertiserIDCollectionEnabled(bool) { logFallbackCall("Set advertiser id collection"); }
void FallbackDOZFacebook::logCompletedRegistration(RegistrationMethod) { logFallbackCall("Log completed registration"); }
void FallbackDOZFacebook::logAchievedLevel(int32_t) { logFallbackCall("Log achieved level"); }
void FallbackDOZFacebook::logAdClick(AdType) { logFallbackCall("Log ad click"); }
void FallbackDOZFacebook::logAdImpression(AdType, double) { logFallbackCall("Log ad impression"); }
void FallbackDOZFacebook::logSpentCredits(const std::string&, const std::string&, double) {
    logFallbackCall("Log spent credits");
}

}  // namespace dozfacebook
