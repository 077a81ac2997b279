/*
 * Keeps one process-wide record of a social SDK's service, current tokens and profile, settings
 * and open dialogs, and builds the login, event, graph and dialog objects on it. Logins and events
 * go to the installed SocialLogin; a login's answer becomes token and profile objects, which are
 * made current before the completion is called. Graph connections reach no network: start()
 * answers their requests with an error. Dialogs queue until completeDialog, failDialog or
 * cancelDialog takes the oldest and tells its delegate. The record is touched only under its one
 * mutex, and services and delegates are called after that mutex is released.
 */
#include "platform/social/SocialSdk.h"

#include <chrono>
#include <deque>
#include <random>
#include <utility>

#include "platform/objects/Foundation.h"
#include "platform/objects/KeyedArchive.h"
#include "platform/objects/LockedState.h"

namespace platform::social {

namespace {

// Wall-clock time in the unit of the tokens' expiry dates, so the two compare directly. It follows
// the system clock: setting the clock back can make an expired token count as valid again.
int64_t socialSdkNowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What SocialSdk's static methods share. The mutex is not recursive, so code that holds it must
// not call another SocialSdk method that locks it, and must not call a service or delegate that
// might.
struct SocialSdkState {
    std::mutex lock;
    std::shared_ptr<SocialLogin> service = std::make_shared<UnavailableSocialLogin>();
    NativeRef accessToken;
    NativeRef authenticationToken;
    NativeRef profile;
    // This constructor runs while the static state is still being initialised, so it must not
    // reach for socialSdkState() itself, directly or through SocialSdk.
    std::shared_ptr<AppEventsObject> appEvents = std::make_shared<AppEventsObject>();
    double defaultConnectionTimeout = 60;
    // A name can be present with no value; setting() reports that the same way as a name that was
    // never set.
    std::map<std::string, std::optional<std::string>> settings;
    std::map<std::string, bool> flags;
    double jpegCompressionQuality = 0.9;
    std::optional<std::set<std::string>> loggingBehaviors;
    // Oldest first. The queue holds strong references, so a shown dialog lives until it is
    // answered even if its creator lets it go.
    std::deque<std::shared_ptr<GameRequestDialogObject>> dialogs;
    int launches = 0;
    std::optional<std::map<std::string, std::string>> launchOptions;
};

SocialSdkState& socialSdkState() {
    static SocialSdkState state;
    return state;
}

// Repeated names collapse and the order is lost: {"email", "email"} becomes {"email"}.
std::set<std::string> socialPermissionSet(const std::vector<std::string>& permissions) {
    return {permissions.begin(), permissions.end()};
}

}  // namespace

// One readable bound is enough and the other stays none; with neither there is no range object at
// all.
NativeRef UserAgeRangeObject::fromDictionary(const std::optional<std::map<std::string, std::string>>& dictionary) {
    if (!dictionary) return nullptr;
    // Reads one bound as a whole decimal number. Missing, empty or unreadable text counts as no
    // bound rather than as an error.
    const auto bound = [&dictionary](const char* key) -> std::optional<int64_t> {
        const auto found = dictionary->find(key);
        if (found == dictionary->end() || found->second.empty()) return std::nullopt;
        try {
            size_t used = 0;
            const int64_t value = std::stoll(found->second, &used);
            // stoll stops at the first character it cannot use, so the length check refuses
            // trailing text: "18" uses 2 of 2 characters and gives 18, while "18+" uses 2 of 3 and
            // gives none. Text without digits, or a number too large for the type, throws and ends
            // up as none too.
            if (used == found->second.size()) return value;
        } catch (const std::exception&) {
        }
        return std::nullopt;
    };
    const std::optional<int64_t> min = bound("min");
    const std::optional<int64_t> max = bound("max");
    if (!min && !max) return nullptr;
    return std::make_shared<UserAgeRangeObject>(min, max);
}

NativeRef LocationObject::fromDictionary(const std::optional<std::map<std::string, std::string>>& dictionary) {
    if (!dictionary) return nullptr;
    const auto id = dictionary->find("id");
    const auto name = dictionary->find("name");
    // Both keys must be present; their texts may be empty.
    if (id == dictionary->end() || name == dictionary->end()) return nullptr;
    return std::make_shared<LocationObject>(id->second, name->second);
}

// The boundary counts as expired: a token whose date equals the current millisecond is no longer
// valid, and a date of 0 is long past.
bool AccessTokenObject::isExpired() const { return expirationDate <= socialSdkNowMillis(); }

bool AccessTokenObject::isDataAccessExpired() const { return dataAccessExpirationDate <= socialSdkNowMillis(); }

namespace {

// An installation's anonymous id: "XZ" and 32 random hexadecimal digits.
std::string randomAnonymousId() {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::random_device source;
    // Both ends of the distribution are included, hence the size less one: picks run from 0 to 15.
    std::uniform_int_distribution<size_t> pick(0, DIGITS.size() - 1);
    std::string id = "XZ";
    for (int i = 0; i < 32; ++i) id += DIGITS[pick(source)];
    return id;
}

}  // namespace

// The id is drawn once per object, so it stays the same until resetForTests puts a new
// AppEventsObject in place.
AppEventsObject::AppEventsObject() : NativeObject("SDKAppEvents"), anonymousId_(randomAnonymousId()) {}

std::optional<std::string> AppEventsObject::userId() const {
    std::lock_guard<std::mutex> guard(lock);
    return userId_;
}

void AppEventsObject::setUserId(std::optional<std::string> id) {
    std::lock_guard<std::mutex> guard(lock);
    userId_ = std::move(id);
}

// Goes through logEvent with the payload as the event's parameters and no value to sum.
void AppEventsObject::logPushNotificationOpen(const std::optional<std::map<std::string, std::string>>& payload) {
    logEvent(std::string(PUSH_OPENED_EVENT), std::nullopt, payload);
}

void AppEventsObject::flush() {
    // The service is fetched and called without this object's lock, so it may call back into the
    // events object.
    if (const std::shared_ptr<SocialLogin> service = SocialSdk::service()) service->flushEvents();
}

// Turns the bytes into lower-case hexadecimal, high half first: {0x0a, 0xff} gives "0aff". Empty
// input stores an empty text, which is still a token, unlike the none that setPushDeviceTokenText
// accepts.
void AppEventsObject::setPushDeviceToken(const std::vector<uint8_t>& token) {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : token) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0f];
    }
    setPushDeviceTokenText(std::move(text));
}

void AppEventsObject::setPushDeviceTokenText(std::optional<std::string> token) {
    std::lock_guard<std::mutex> guard(lock);
    pushDeviceToken_ = std::move(token);
}

std::optional<std::string> AppEventsObject::pushDeviceToken() const {
    std::lock_guard<std::mutex> guard(lock);
    return pushDeviceToken_;
}

void AppEventsObject::augmentHybridWebView(const NativeRef& webView) {
    if (!webView) return;
    std::lock_guard<std::mutex> guard(lock);
    // Only a weak reference is kept, so being listed here does not keep a web view alive. A view
    // added twice is listed twice.
    webViews_.push_back(webView);
}

std::vector<NativeRef> AppEventsObject::augmentedWebViews() const {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<NativeRef> alive;
    for (const auto& weak : webViews_) {
        // Locking gives a strong reference or null in one step, so a view that goes during the
        // walk is either returned alive or left out. Entries of views that are gone stay in
        // webViews_ and are passed over.
        if (NativeRef view = weak.lock()) alive.push_back(std::move(view));
    }
    return alive;
}

void AppEventsObject::logEvent(const std::optional<std::string>& name, std::optional<double> valueToSum,
                               const std::optional<std::map<std::string, std::string>>& parameters) {
    // An event without a name is dropped; one without parameters reaches the service with an empty
    // map.
    if (!name) return;
    if (const std::shared_ptr<SocialLogin> service = SocialSdk::service()) {
        service->logEvent(*name, parameters.value_or(std::map<std::string, std::string>()), valueToSum);
    }
}

void AppEventsObject::activateApp() {
    std::lock_guard<std::mutex> guard(lock);
    ++activations_;
}

int AppEventsObject::activations() const {
    std::lock_guard<std::mutex> guard(lock);
    return activations_;
}

namespace {

// A code verifier's characters: the unreserved ones of an address.
std::string randomCodeVerifier() {
    static constexpr std::string_view CHARACTERS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::random_device source;
    // 26 + 26 + 10 + 4 gives 66 characters, so picks run from 0 to 65, each equally likely.
    std::uniform_int_distribution<size_t> pick(0, CHARACTERS.size() - 1);
    std::string verifier(43, ' ');
    for (char& c : verifier) c = CHARACTERS[pick(source)];
    return verifier;
}

// The keys of an archived token.
constexpr const char* TOKEN_KEY_TEXT = "tokenString";
constexpr const char* TOKEN_KEY_PERMISSIONS = "permissions";
constexpr const char* TOKEN_KEY_DECLINED = "declinedPermissions";
constexpr const char* TOKEN_KEY_APP_ID = "appID";
constexpr const char* TOKEN_KEY_USER_ID = "userID";
constexpr const char* TOKEN_KEY_EXPIRATION = "expirationDate";
constexpr const char* TOKEN_KEY_REFRESH = "refreshDate";
constexpr const char* TOKEN_KEY_DATA_ACCESS_EXPIRATION = "dataAccessExpirationDate";
constexpr const char* TOKEN_KEY_NONCE = "nonce";
constexpr const char* TOKEN_KEY_GRAPH_DOMAIN = "graphDomain";

}  // namespace

// Draws a fresh verifier and hands it to the other constructor, so the challenge is derived in one
// place.
CodeVerifierObject::CodeVerifierObject() : CodeVerifierObject(randomCodeVerifier()) {}

// The challenge is built from the member, because the parameter has been moved from by then; this
// relies on value being declared ahead of challenge. The same verifier gives the same challenge:
// "abc" gives "challenge-of-abc".
CodeVerifierObject::CodeVerifierObject(std::string verifier)
    : NativeObject("SDKCodeVerifier"), value(std::move(verifier)), challenge("challenge-of-" + value) {}

// A separate object with the same contents. The refresh date is carried over, not renewed, so a
// copy does not look like a newer token.
NativeRef AccessTokenObject::copy() {
    return std::make_shared<AccessTokenObject>(tokenString, permissions, declined, appId, userId, expirationDate,
                                               refreshDate, dataAccessExpirationDate);
}

// Writes the eight fields that initWithCoder asks for, under the same keys and types. Change both
// together: a key renamed or retyped on one side makes the token unreadable, as it does for
// archives written earlier.
void AccessTokenObject::encodeWithCoder(objects::KeyedArchiver& coder) const {
    coder.setArchivedClassName(CLASS_NAME);
    coder.encodeString(TOKEN_KEY_TEXT, tokenString);
    coder.encodeStringSet(TOKEN_KEY_PERMISSIONS, permissions);
    coder.encodeStringSet(TOKEN_KEY_DECLINED, declined);
    coder.encodeString(TOKEN_KEY_APP_ID, appId);
    coder.encodeString(TOKEN_KEY_USER_ID, userId);
    coder.encodeInt64(TOKEN_KEY_EXPIRATION, expirationDate);
    coder.encodeInt64(TOKEN_KEY_REFRESH, refreshDate);
    coder.encodeInt64(TOKEN_KEY_DATA_ACCESS_EXPIRATION, dataAccessExpirationDate);
}

std::shared_ptr<AccessTokenObject> AccessTokenObject::initWithCoder(const objects::KeyedUnarchiver& decoder) {
    // The class name is checked first because the token text key is also used in an
    // AuthenticationTokenObject's archive.
    if (decoder.archivedClassName() != CLASS_NAME) return nullptr;
    const auto text = decoder.decodeString(TOKEN_KEY_TEXT);
    const auto granted = decoder.decodeStringSet(TOKEN_KEY_PERMISSIONS);
    const auto declinedPermissions = decoder.decodeStringSet(TOKEN_KEY_DECLINED);
    const auto app = decoder.decodeString(TOKEN_KEY_APP_ID);
    const auto user = decoder.decodeString(TOKEN_KEY_USER_ID);
    const auto expiration = decoder.decodeInt64(TOKEN_KEY_EXPIRATION);
    const auto refresh = decoder.decodeInt64(TOKEN_KEY_REFRESH);
    const auto dataAccessExpiration = decoder.decodeInt64(TOKEN_KEY_DATA_ACCESS_EXPIRATION);
    // The decoder gives none for a missing key and for a value of another type, so one bad field
    // refuses the whole token instead of giving a half-filled one. Presence is what counts: empty
    // texts pass, which matters because logIn makes tokens with an empty user id.
    if (!text || !granted || !declinedPermissions || !app || !user || !expiration || !refresh || !dataAccessExpiration) {
        return nullptr;
    }
    return std::make_shared<AccessTokenObject>(*text, *granted, *declinedPermissions, *app, *user, *expiration, *refresh,
                                               *dataAccessExpiration);
}

void AuthenticationTokenObject::encodeWithCoder(objects::KeyedArchiver& coder) const {
    coder.setArchivedClassName(CLASS_NAME);
    coder.encodeString(TOKEN_KEY_TEXT, tokenString);
    coder.encodeString(TOKEN_KEY_NONCE, nonce);
    coder.encodeString(TOKEN_KEY_GRAPH_DOMAIN, graphDomain);
}

NativeRef LoginManagerObject::init() { return initWithDefaultAudience(0); }

// Returns the object itself, not a new one. shared_from_this needs a shared_ptr to own the manager
// already and throws std::bad_weak_ptr otherwise, so this cannot be called from a constructor.
NativeRef LoginManagerObject::initWithDefaultAudience(uint64_t audience) {
    defaultAudience = audience;
    return shared_from_this();
}

// Hands the login to the service and returns; the answer may come at once or much later. The
// callback captures copies of what it needs and not the manager, so the manager may be gone by
// then.
void LoginManagerObject::logIn(const std::vector<std::string>& permissions, uint64_t tracking,
                               const std::string& nonce, std::shared_ptr<LoginCompletion> completion) {
    const std::shared_ptr<SocialLogin> service = SocialSdk::service();
    if (!service) return;
    service->logIn(permissions, nonce,
                   [completion, tracking, nonce](const std::optional<SocialLogin::Result>& result,
                                                 const std::optional<std::string>& error) {
                       // An error wins over a result. With neither, the completion still hears of
                       // a failure, with a general text. Current tokens and profile are left as
                       // they were.
                       if (error || !result) {
                           const NativeRef failure = std::make_shared<objects::NativeError>(
                               "SDKLoginErrorDomain", 1, error.value_or("The login failed"));
                           if (completion) completion->invoke(nullptr, failure);
                           return;
                       }
                       NativeRef token;
                       NativeRef authentication;
                       // A cancelled login changes nothing that is current; it is still reported
                       // as a result, with both tokens null and the cancelled mark set.
                       if (!result->cancelled) {
                           // Asked for again when the answer arrives, since the service may have
                           // been replaced while the login was waiting.
                           const std::shared_ptr<SocialLogin> current = SocialSdk::service();
                           // A limited login gets no access token object even when the service
                           // supplies one; token then stays null and the call below clears any
                           // earlier token.
                           if (result->accessToken && tracking != LOGIN_TRACKING_LIMITED) {
                               // The result carries no user id, so it stays empty, and its single
                               // expiry date serves for the data access date as well.
                               token = std::make_shared<AccessTokenObject>(
                                   result->accessToken->text, socialPermissionSet(result->granted),
                                   socialPermissionSet(result->declined), SocialSdk::setting("appID").value_or(""),
                                   "", result->accessToken->expiresAt, socialSdkNowMillis(),
                                   result->accessToken->expiresAt);
                           }
                           // The login's own tokens and profile replace the earlier ones: a login
                           // that produced none leaves none.
                           SocialSdk::setCurrentAccessToken(token);
                           if (const auto authenticationToken = current ? current->currentAuthenticationToken()
                                                                        : std::nullopt) {
                               // The nonce is the one this login was started with, kept by the
                               // capture; the service's token does not carry one.
                               authentication = std::make_shared<AuthenticationTokenObject>(
                                   authenticationToken->text, nonce, authenticationToken->graphDomain);
                           }
                           SocialSdk::setCurrentAuthenticationToken(authentication);
                           const auto profile = current ? current->currentProfile() : std::nullopt;
                           NativeRef signedIn;
                           if (profile) {
                               signedIn = std::make_shared<ProfileObject>(profile->userId, profile->name,
                                                                          socialSdkNowMillis());
                           }
                           // Null when the service reports no profile, which clears the profile of
                           // an earlier login.
                           SocialSdk::setCurrentProfile(std::move(signedIn));
                       }
                       const NativeRef outcome = std::make_shared<LoginResultObject>(
                           token, authentication, result->cancelled, socialPermissionSet(result->granted),
                           socialPermissionSet(result->declined));
                       // Called last, so a completion that reads the current tokens or profile
                       // from SocialSdk finds those of this login.
                       if (completion) completion->invoke(outcome, nullptr);
                   });
}

// Logs in again with the permissions of the current access token, with tracking enabled so that
// the answer can bring a new access token. Without a current token, or with an object of another
// type in its place, the completion gets error 2 and no login starts.
void LoginManagerObject::reauthorizeDataAccess(std::shared_ptr<LoginCompletion> completion) {
    const auto current = std::dynamic_pointer_cast<AccessTokenObject>(SocialSdk::currentAccessToken());
    if (!current) {
        if (completion) {
            completion->invoke(nullptr, std::make_shared<objects::NativeError>(
                                            "SDKLoginErrorDomain", 2, "There is no access token to reauthorize"));
        }
        return;
    }
    logIn({current->permissions.begin(), current->permissions.end()}, LOGIN_TRACKING_ENABLED, "",
          std::move(completion));
}

// Clears the SDK's own record first and then tells the service, so the service finds no current
// token or profile when its logOut runs.
void LoginManagerObject::logOut() {
    SocialSdk::setCurrentAccessToken(nullptr);
    SocialSdk::setCurrentAuthenticationToken(nullptr);
    SocialSdk::setCurrentProfile(nullptr);
    if (const std::shared_ptr<SocialLogin> service = SocialSdk::service()) service->logOut();
}

// Valid means the content is a GameRequestContentObject with a message that is not empty. The
// error slot is optional and written only on failure; on success it keeps what it held.
bool GameRequestDialogObject::validate(NativeRef* error) const {
    const auto request = std::dynamic_pointer_cast<GameRequestContentObject>(content);
    const bool valid = request && request->message && !request->message->empty();
    if (!valid && error != nullptr) {
        *error = std::make_shared<objects::NativeError>("SDKShareErrorDomain", 2, "The game request has no message");
    }
    return valid;
}

bool GameRequestDialogObject::canShow() const {
    const std::shared_ptr<SocialLogin> current = SocialSdk::service();
    return current && current->canShowDialogs();
}

// True means the dialog was queued, and its outcome reaches the delegate later through
// completeDialog, failDialog or cancelDialog. False means it was not opened, and the delegate has
// already been told why.
bool GameRequestDialogObject::show() {
    NativeRef error;
    // Availability is checked before content, so where dialogs cannot be shown the delegate hears
    // error 1 even if the request is also invalid. Otherwise validate fills in error 2.
    if (!canShow()) {
        error = std::make_shared<objects::NativeError>("SDKShareErrorDomain", 1, NOT_AVAILABLE);
    } else if (validate(&error)) {
        SocialSdk::openDialog(std::static_pointer_cast<GameRequestDialogObject>(shared_from_this()));
        return true;
    }
    // The strong reference keeps the delegate alive through the call, as the dialog itself holds
    // it only weakly.
    const NativeRef keep = delegate.lock();
    if (keep && keep->respondsTo(GameRequestDialogDelegateObject::DID_FAIL)) {
        if (auto* listening = dynamic_cast<GameRequestDialogDelegateObject*>(keep.get())) {
            listening->didFail(shared_from_this(), error);
        }
    }
    return false;
}

// The default timeout is copied at creation; changing the default later does not affect existing
// connections.
GraphConnectionObject::GraphConnectionObject()
    : NativeObject("SDKGraphRequestConnection"), timeout(SocialSdk::defaultConnectionTimeout()) {}

// Sends one message to the delegate, on its queue when one is set and otherwise before returning.
void GraphConnectionObject::toDelegate(const std::function<void(GraphConnectionDelegateObject&, const NativeRef&)>& call) {
    const NativeRef self = shared_from_this();
    // Everything is captured by value because a queued delivery can run after this method has
    // returned. The connection is held strongly until then, the delegate only weakly: one that has
    // gone by delivery time is not called, as the cast of a null pointer gives null.
    const auto deliver = [weak = delegate, self, call] {
        const NativeRef target = weak.lock();
        if (auto* listening = dynamic_cast<GraphConnectionDelegateObject*>(target.get())) call(*listening, self);
    };
    if (auto queue = std::dynamic_pointer_cast<objects::OperationQueue>(delegateQueue)) {
        queue->addOperation(deliver);
    } else {
        deliver();
    }
}

// Tells the delegate that loading begins, fails each request's completion in the order added, then
// tells the delegate of the failure. Completions run on the calling thread; with a delegate queue
// the two delegate messages may run later than they do.
void GraphConnectionObject::start() {
    const NativeRef self = shared_from_this();
    toDelegate([](GraphConnectionDelegateObject& listening, const NativeRef& connection) {
        listening.willBeginLoading(connection);
    });
    // A cancelled connection answers in the same way and with the same code; only the text
    // differs.
    const NativeRef error = std::make_shared<objects::NativeError>("SDKGraphErrorDomain", 1,
                                                                   cancelled ? "The connection was cancelled" : NOT_AVAILABLE);
    // A started connection is done with its requests: it lets their completions go, which may
    // hold the connection themselves.
    const auto started = std::exchange(requests, {});
    for (const GraphConnectionRequest& added : started) {
        if (added.completion) added.completion->invoke(self, nullptr, error);
    }
    toDelegate([error](GraphConnectionDelegateObject& listening, const NativeRef& connection) {
        listening.didFail(connection, error);
    });
}

// The old service is released after the state's lock, so its destructor may use SocialSdk.
void SocialSdk::setService(std::shared_ptr<SocialLogin> service) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::service, std::move(service));
}
// The caller gets its own reference, so the service stays alive through a call even if setService
// replaces it meanwhile.
std::shared_ptr<SocialLogin> SocialSdk::service() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::service);
}
NativeRef SocialSdk::currentAccessToken() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::accessToken);
}
void SocialSdk::setCurrentAccessToken(NativeRef token) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::accessToken, std::move(token));
}
NativeRef SocialSdk::currentAuthenticationToken() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::authenticationToken);
}
void SocialSdk::setCurrentAuthenticationToken(NativeRef token) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::authenticationToken, std::move(token));
}
// Runs as an ordinary graph request on a connection of its own, so the completion is called with
// start()'s error before this returns, and the current token is left unchanged.
void SocialSdk::refreshCurrentAccessToken(std::shared_ptr<GraphRequestCompletion> completion) {
    auto refresh = std::make_shared<GraphRequestObject>(std::string("oauth/access_token"),
                                                        std::map<std::string, std::string>{}, std::nullopt,
                                                        std::nullopt, std::string("GET"));
    auto connection = std::make_shared<GraphConnectionObject>();
    connection->requests.push_back({std::move(refresh), std::move(completion), std::nullopt, std::nullopt});
    connection->start();
}

NativeRef SocialSdk::currentProfile() { return objects::readLocked(socialSdkState(), &SocialSdkState::profile); }
void SocialSdk::setCurrentProfile(NativeRef profile) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::profile, std::move(profile));
}

std::shared_ptr<AppEventsObject> SocialSdk::sharedAppEvents() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::appEvents);
}

double SocialSdk::defaultConnectionTimeout() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::defaultConnectionTimeout);
}
void SocialSdk::setDefaultConnectionTimeout(double seconds) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::defaultConnectionTimeout, seconds);
}

// None both for a name that was never set and for one set to none.
std::optional<std::string> SocialSdk::setting(const std::string& name) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.settings.find(name);
    return found == state.settings.end() ? std::nullopt : found->second;
}

void SocialSdk::setSetting(const std::string& name, std::optional<std::string> value) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.settings[name] = std::move(value);
}

// A flag that was never set reads as false.
bool SocialSdk::flag(const std::string& name) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.flags.find(name);
    return found != state.flags.end() && found->second;
}

void SocialSdk::setFlag(const std::string& name, bool value) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.flags[name] = value;
}

double SocialSdk::jpegCompressionQuality() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::jpegCompressionQuality);
}
void SocialSdk::setJpegCompressionQuality(double value) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::jpegCompressionQuality, value);
}
std::optional<std::set<std::string>> SocialSdk::loggingBehaviors() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::loggingBehaviors);
}
void SocialSdk::setLoggingBehaviors(std::optional<std::set<std::string>> behaviors) {
    objects::replaceLocked(socialSdkState(), &SocialSdkState::loggingBehaviors, std::move(behaviors));
}

// Locks directly instead of reading and then replacing the set, which would take the lock twice
// and could lose a change made in between by another thread.
void SocialSdk::enableLoggingBehavior(const std::string& behavior) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.loggingBehaviors) state.loggingBehaviors.emplace();
    state.loggingBehaviors->insert(behavior);
}

void SocialSdk::disableLoggingBehavior(const std::string& behavior) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Removing the last behavior leaves an empty set, which loggingBehaviors() still tells apart
    // from none. When none was ever set, it stays none.
    if (state.loggingBehaviors) state.loggingBehaviors->erase(behavior);
}

std::string SocialSdk::sdkVersion() { return "stand-in-1.0"; }

void SocialSdk::openDialog(std::shared_ptr<GameRequestDialogObject> dialog) {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.dialogs.push_back(std::move(dialog));
}

// Reads and removes the oldest dialog under one lock, so two callers cannot answer the same
// dialog. Null when the queue is empty.
std::shared_ptr<GameRequestDialogObject> SocialSdk::takeDialog() {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.dialogs.empty()) return nullptr;
    std::shared_ptr<GameRequestDialogObject> dialog = state.dialogs.front();
    state.dialogs.pop_front();
    return dialog;
}

// A snapshot: the queue keeps its dialogs, and later changes to it do not show in the returned
// list.
std::vector<std::shared_ptr<GameRequestDialogObject>> SocialSdk::openDialogs() {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return {state.dialogs.begin(), state.dialogs.end()};
}

namespace {

// The dialog's delegate when it answers the message; none when it is gone or does not.
GameRequestDialogDelegateObject* answeringDelegate(const GameRequestDialogObject& dialog, std::string_view message,
                                                   NativeRef& keep) {
    // The returned raw pointer is valid only while the caller's keep holds the delegate, so keep
    // must outlive its use.
    keep = dialog.delegate.lock();
    if (!keep || !keep->respondsTo(message)) return nullptr;
    return dynamic_cast<GameRequestDialogDelegateObject*>(keep.get());
}

}  // namespace

// Removes the oldest dialog, then tells its delegate. The queue is already updated and unlocked by
// then, so the delegate may show another dialog from its callback. True says a dialog was
// answered, even if no delegate listened; false says none was open.
bool SocialSdk::completeDialog(const std::vector<std::pair<std::string, std::string>>& results) {
    const std::shared_ptr<GameRequestDialogObject> dialog = takeDialog();
    if (!dialog) return false;
    NativeRef keep;
    if (auto* delegate = answeringDelegate(*dialog, GameRequestDialogDelegateObject::DID_COMPLETE, keep)) {
        delegate->didComplete(dialog, results);
    }
    return true;
}

// Like completeDialog, but the delegate gets error 3 with the given text, distinct from codes 1
// and 2, which mean the dialog never opened.
bool SocialSdk::failDialog(const std::string& description) {
    const std::shared_ptr<GameRequestDialogObject> dialog = takeDialog();
    if (!dialog) return false;
    NativeRef keep;
    if (auto* delegate = answeringDelegate(*dialog, GameRequestDialogDelegateObject::DID_FAIL, keep)) {
        delegate->didFail(dialog, std::make_shared<objects::NativeError>("SDKShareErrorDomain", 3, description));
    }
    return true;
}

// The same steps as completeDialog; the delegate receives only the dialog, with neither results
// nor an error.
bool SocialSdk::cancelDialog() {
    const std::shared_ptr<GameRequestDialogObject> dialog = takeDialog();
    if (!dialog) return false;
    NativeRef keep;
    if (auto* delegate = answeringDelegate(*dialog, GameRequestDialogDelegateObject::DID_CANCEL, keep)) {
        delegate->didCancel(dialog);
    }
    return true;
}

bool SocialSdk::openUrl(const std::string& url, const std::optional<std::string>& sourceApplication,
                        const std::optional<std::string>& annotation) {
    // Only the SDK's own scheme, fb<app id>, is its to handle; a login waiting for its return
    // takes it through the service.
    const std::optional<std::string> appId = setting("appID");
    if (!appId || appId->empty() || url.rfind("fb" + *appId + "://", 0) != 0) return false;
    const std::shared_ptr<SocialLogin> current = service();
    return current && current->openUrl(url, sourceApplication, annotation);
}

bool SocialSdk::openUrl(const std::string& url, const std::map<std::string, std::string>& options) {
    // A missing option becomes none, so the other overload can tell it from one given as empty
    // text.
    const auto option = [&options](const char* key) -> std::optional<std::string> {
        const auto found = options.find(key);
        return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    return openUrl(url, option(OPEN_URL_SOURCE_APPLICATION), option(OPEN_URL_ANNOTATION));
}

int SocialSdk::launches() { return objects::readLocked(socialSdkState(), &SocialSdkState::launches); }

bool SocialSdk::finishLaunching(const std::optional<std::map<std::string, std::string>>& launchOptions) {
    // Held outside the block below so that the service can be called after the lock is released;
    // it may then read settings or tokens from SocialSdk without deadlock.
    std::shared_ptr<SocialLogin> current;
    {
        SocialSdkState& state = socialSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        // The launch is counted and its options kept whether or not the service then starts; the
        // options of an earlier launch are replaced, also by none.
        ++state.launches;
        state.launchOptions = launchOptions;
        current = state.service;
    }
    return current && current->finishLaunching();
}

// Puts back the values SocialSdkState starts with. They are written out a second time here, so a
// new field or a changed default has to be entered in both places, or one test's state carries
// over into the next.
void SocialSdk::resetForTests() {
    SocialSdkState& state = socialSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.service = std::make_shared<UnavailableSocialLogin>();
    state.accessToken.reset();
    state.authenticationToken.reset();
    state.profile.reset();
    // A new object rather than a cleared one, so the user id, push token, web views and activation
    // count start afresh and a new anonymous id is drawn.
    state.appEvents = std::make_shared<AppEventsObject>();
    state.defaultConnectionTimeout = 60;
    state.settings.clear();
    state.flags.clear();
    state.jpegCompressionQuality = 0.9;
    state.loggingBehaviors.reset();
    state.dialogs.clear();
    state.launches = 0;
    state.launchOptions.reset();
}

std::optional<std::map<std::string, std::string>> SocialSdk::launchOptions() {
    return objects::readLocked(socialSdkState(), &SocialSdkState::launchOptions);
}

// Defines the SDK's exported text constants in the SymbolTable, once per process however often and
// from however many threads it is called. A symbol undefined afterwards is not put back by another
// call.
void exportSocialSdkSymbols() {
    static std::once_flag exported;
    std::call_once(exported, [] {
        static const std::pair<const char*, const char*> names[] = {
            {"SDKAppEventNameAdClick", "AdClick"},
            {"SDKAppEventNameAdImpression", "AdImpression"},
            {"SDKAppEventNameCompletedRegistration", "fb_mobile_complete_registration"},
            {"SDKAppEventNameCompletedTutorial", "fb_mobile_tutorial_completion"},
            {"SDKAppEventNameContact", "Contact"},
            {"SDKAppEventNameCustomizeProduct", "CustomizeProduct"},
            {"SDKAppEventNameDonate", "Donate"},
            {"SDKAppEventNameFindLocation", "FindLocation"},
            {"SDKAppEventNameRated", "fb_mobile_rate"},
            {"SDKAppEventNameSchedule", "Schedule"},
            {"SDKAppEventNameSearched", "fb_mobile_search"},
            {"SDKAppEventNameSubmitApplication", "SubmitApplication"},
            {"SDKAppEventNameViewedContent", "fb_mobile_content_view"},
            {"SDKAppEventNameAchievedLevel", "fb_mobile_level_achieved"},
            {"SDKAppEventNameUnlockedAchievement", "fb_mobile_achievement_unlocked"},
            {"SDKAppEventNameSpentCredits", "fb_mobile_spent_credits"},
            {"SDKAppEventParameterNameContent", "fb_content"},
            {"SDKAppEventParameterNameContentID", "fb_content_id"},
            {"SDKAppEventParameterNameContentType", "fb_content_type"},
            {"SDKAppEventParameterNameDescription", "fb_description"},
            {"SDKAppEventParameterNameLevel", "fb_level"},
            {"SDKAppEventParameterNameMaxRatingValue", "fb_max_rating_value"},
            {"SDKAppEventParameterNameNumItems", "fb_num_items"},
            {"SDKAppEventParameterNameRegistrationMethod", "fb_registration_method"},
            {"SDKAppEventParameterNameSearchString", "fb_search_string"},
            {"SDKAppEventParameterNameSuccess", "fb_success"},
            {"SDKAppEventParameterNameAdType", "ad_type"},
            {"SDKLoginAuthTypeRerequest", "rerequest"},
            {"SDKLoginAuthTypeReauthorize", "reauthorize"},
        };
        for (const auto& [symbol, text] : names) {
            // Stored as std::string because std::any gives a value back only as its exact type; a
            // reader that asks for const char* would not get it.
            objects::SymbolTable::define(symbol, std::string(text));
        }
    });
}

}  // namespace platform::social
