#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/Foundation.h"
#include "platform/objects/NativeObject.h"
#include "platform/social/SocialLogin.h"

namespace platform::objects {
class KeyedArchiver;
class KeyedUnarchiver;
}  // namespace platform::objects

namespace platform::social {

using objects::NativeRef;

/// The social network's SDK as native objects, over the social service layer (SocialLogin):
/// logins are answered by the service, app events go to it, and the SDK's process-wide state
/// (current tokens and profile, settings, the game-request dialog) lives here. Tests script it
/// through the service (a ScriptedSocialLogin) and through the dialog operations below.

/// An access token. Dates are milliseconds since 1970-01-01 UTC. It answers "copy" with a new
/// token of the same values, and archives itself (the archive holds the token text: a secret).
class AccessTokenObject : public objects::NativeObject, public objects::Copying {
public:
    static constexpr const char* CLASS_NAME = "SDKAccessToken";

    AccessTokenObject(std::string tokenString, std::set<std::string> permissions, std::set<std::string> declined,
                      std::string appId, std::string userId, int64_t expirationDate, int64_t refreshDate,
                      int64_t dataAccessExpirationDate)
        : NativeObject(CLASS_NAME), tokenString(std::move(tokenString)), permissions(std::move(permissions)),
          declined(std::move(declined)), appId(std::move(appId)), userId(std::move(userId)),
          expirationDate(expirationDate), refreshDate(refreshDate), dataAccessExpirationDate(dataAccessExpirationDate) {}

    /// A secret: never logged.
    const std::string tokenString;
    const std::set<std::string> permissions;
    const std::set<std::string> declined;
    const std::string appId;
    const std::string userId;
    const int64_t expirationDate;
    const int64_t refreshDate;
    const int64_t dataAccessExpirationDate;

    bool isExpired() const;
    bool isDataAccessExpired() const;
    NativeRef copy() override;
    void encodeWithCoder(objects::KeyedArchiver& coder) const;
    /// The token an archive holds; none when it holds another class or lacks a value.
    static std::shared_ptr<AccessTokenObject> initWithCoder(const objects::KeyedUnarchiver& decoder);
    /// Whether the class restores itself only from archives of its own class.
    static bool supportsSecureCoding() { return true; }
};

class AuthenticationTokenObject : public objects::NativeObject {
public:
    AuthenticationTokenObject(std::string tokenString, std::string nonce, std::string graphDomain)
        : NativeObject(CLASS_NAME), tokenString(std::move(tokenString)), nonce(std::move(nonce)),
          graphDomain(std::move(graphDomain)) {}
    static constexpr const char* CLASS_NAME = "SDKAuthenticationToken";
    /// A secret: never logged.
    const std::string tokenString;
    const std::string nonce;
    const std::string graphDomain;
    /// The archive holds the token text: a secret.
    void encodeWithCoder(objects::KeyedArchiver& coder) const;
};

/// An age range; a bound the SDK does not have is none.
class UserAgeRangeObject : public objects::NativeObject {
public:
    UserAgeRangeObject(std::optional<int64_t> min, std::optional<int64_t> max)
        : NativeObject("SDKUserAgeRange"), min(min), max(max) {}
    const std::optional<int64_t> min;
    const std::optional<int64_t> max;
    /// The SDK's range from a dictionary ("min", "max" as decimal texts); none without one.
    static NativeRef fromDictionary(const std::optional<std::map<std::string, std::string>>& dictionary);
};

class LocationObject : public objects::NativeObject {
public:
    LocationObject(std::string id, std::string name) : NativeObject("SDKLocation"), id(std::move(id)), name(std::move(name)) {}
    const std::string id;
    const std::string name;
    /// The SDK's location from a dictionary ("id" and "name"); none when either is missing.
    static NativeRef fromDictionary(const std::optional<std::map<std::string, std::string>>& dictionary);
};

class ProfileObject : public objects::NativeObject {
public:
    ProfileObject(std::string userId, std::string name, int64_t refreshDate)
        : NativeObject("SDKProfile"), userId(std::move(userId)), name(std::move(name)), refreshDate(refreshDate) {}
    const std::string userId;
    const std::string name;
    const int64_t refreshDate;
    std::optional<std::string> firstName;
    std::optional<std::string> middleName;
    std::optional<std::string> lastName;
    std::optional<std::string> linkURL;
    std::optional<std::string> imageURL;
    std::optional<std::string> email;
    std::optional<std::vector<std::string>> friendIDs;
    /// Milliseconds since 1970-01-01 UTC.
    std::optional<int64_t> birthday;
    std::optional<std::string> gender;
    bool limited = false;
    NativeRef ageRange;
    NativeRef hometown;
    NativeRef location;
};

/// The app-event logger: events go to the service; the shared logger also counts activations.
/// It keeps the user id and the push device token that go with the events, and names this
/// installation by an anonymous id of its own.
class AppEventsObject : public objects::NativeObject {
public:
    /// The event a push notification's opening is logged as; the payload's entries are its
    /// parameters.
    static constexpr const char* PUSH_OPENED_EVENT = "push_notification_opened";

    AppEventsObject();
    /// An event without a name is not logged; one without parameters is logged with none.
    void logEvent(const std::optional<std::string>& name, std::optional<double> valueToSum,
                  const std::optional<std::map<std::string, std::string>>& parameters);
    void activateApp();
    int activations() const;
    std::optional<std::string> userId() const;
    void setUserId(std::optional<std::string> id);
    /// "XZ" and 32 hexadecimal digits, made once per logger.
    const std::string& anonymousId() const { return anonymousId_; }
    /// An opening without a payload is logged with no parameters.
    void logPushNotificationOpen(const std::optional<std::map<std::string, std::string>>& payload);
    /// Hands the queued events to the service now.
    void flush();
    /// The push device token as lower-case hexadecimal text, or as given; none until set.
    void setPushDeviceToken(const std::vector<uint8_t>& token);
    void setPushDeviceTokenText(std::optional<std::string> token);
    std::optional<std::string> pushDeviceToken() const;
    /// Lets a web view's page log events too; the logger does not keep it alive.
    void augmentHybridWebView(const NativeRef& webView);
    /// The web views still alive that were augmented, oldest first.
    std::vector<NativeRef> augmentedWebViews() const;

private:
    mutable std::mutex lock;
    int activations_ = 0;
    const std::string anonymousId_;
    std::optional<std::string> userId_;
    std::optional<std::string> pushDeviceToken_;
    std::vector<std::weak_ptr<objects::NativeObject>> webViews_;
};

/// What a login answers: the outcome the SDK hands its completion.
class LoginResultObject : public objects::NativeObject {
public:
    LoginResultObject(NativeRef token, NativeRef authenticationToken, bool cancelled, std::set<std::string> granted,
                      std::set<std::string> declined)
        : NativeObject("SDKLoginManagerLoginResult"), token(std::move(token)),
          authenticationToken(std::move(authenticationToken)), cancelled(cancelled), granted(std::move(granted)),
          declined(std::move(declined)) {}
    const NativeRef token;
    const NativeRef authenticationToken;
    const bool cancelled;
    const std::set<std::string> granted;
    const std::set<std::string> declined;
};

class CodeVerifierObject : public objects::NativeObject {
public:
    /// The default initialiser: a new random verifier of 43 characters.
    CodeVerifierObject();
    explicit CodeVerifierObject(std::string value);
    const std::string value;
    const std::string challenge;
};

class LoginConfigurationObject : public objects::NativeObject {
public:
    LoginConfigurationObject(std::optional<std::vector<std::string>> permissions, uint64_t tracking,
                             std::optional<std::string> nonce, std::optional<std::string> messengerPageId,
                             std::optional<std::string> authType, NativeRef codeVerifier)
        : NativeObject("SDKLoginConfiguration"), permissions(std::move(permissions)), tracking(tracking),
          nonce(std::move(nonce)), messengerPageId(std::move(messengerPageId)), authType(std::move(authType)),
          codeVerifier(std::move(codeVerifier)) {}
    const std::optional<std::vector<std::string>> permissions;
    const uint64_t tracking;
    const std::optional<std::string> nonce;
    const std::optional<std::string> messengerPageId;
    const std::optional<std::string> authType;
    const NativeRef codeVerifier;
};

/// The login completion: (result or none, error or none).
using LoginCompletion = objects::Block<void(NativeRef result, NativeRef error)>;

/// Tracking values of a login.
inline constexpr uint64_t LOGIN_TRACKING_ENABLED = 0;
inline constexpr uint64_t LOGIN_TRACKING_LIMITED = 1;

class LoginManagerObject : public objects::NativeObject {
public:
    LoginManagerObject() : NativeObject("SDKLoginManager") {}
    /// Asks the service to log in. When it answers: an error gives (none, error); otherwise a
    /// result, and on success the SDK's current tokens and profile are set. A limited login
    /// keeps no access token.
    void logIn(const std::vector<std::string>& permissions, uint64_t tracking, const std::string& nonce,
               std::shared_ptr<LoginCompletion> completion);
    /// Renews the data access of the current access token: a login for its permissions. Without
    /// a current token the completion hears an error at once.
    void reauthorizeDataAccess(std::shared_ptr<LoginCompletion> completion);
    void logOut();
    /// The default initialiser: the default audience (friends); yields this manager.
    NativeRef init();
    NativeRef initWithDefaultAudience(uint64_t audience);
    std::atomic<uint64_t> defaultAudience{0};
};

class GameRequestContentObject : public objects::NativeObject {
public:
    GameRequestContentObject() : NativeObject("SDKGameRequestContent") {}
    uint64_t actionType = 0;
    std::optional<std::string> data;
    uint64_t filters = 0;
    std::optional<std::string> message;
    std::optional<std::string> objectId;
    std::optional<std::vector<std::string>> recipients;
    std::optional<std::vector<std::string>> recipientSuggestions;
    std::optional<std::string> title;
};

/// The messages of the game-request dialog's delegate, as the SDK sends them.
class GameRequestDialogDelegateObject {
public:
    static constexpr std::string_view DID_COMPLETE = "gameRequestDialog:didCompleteWithResults:";
    static constexpr std::string_view DID_FAIL = "gameRequestDialog:didFailWithError:";
    static constexpr std::string_view DID_CANCEL = "gameRequestDialogDidCancel:";

    virtual ~GameRequestDialogDelegateObject() = default;
    virtual void didComplete(const NativeRef& dialog, const std::vector<std::pair<std::string, std::string>>& results) = 0;
    virtual void didFail(const NativeRef& dialog, const NativeRef& error) = 0;
    virtual void didCancel(const NativeRef& dialog) = 0;
};

class GameRequestDialogObject : public objects::NativeObject {
public:
    static constexpr const char* NOT_AVAILABLE = "The game request dialog is not available on this system";

    GameRequestDialogObject() : NativeObject("SDKGameRequestDialog") {}
    /// The delegate is held weakly, as the SDK does.
    std::weak_ptr<objects::NativeObject> delegate;
    NativeRef content;
    bool frictionlessRequestsEnabled = false;
    /// Whether the content is complete enough to send; `error` receives why not.
    bool validate(NativeRef* error) const;
    /// Whether the dialog can be shown here: the service's answer.
    bool canShow() const;
    /// Opens the dialog. One that cannot be shown or whose content is not valid tells its
    /// delegate why (when it answers the failure) and answers false.
    bool show();
};

/// A request of the SDK's own Graph client.
class GraphRequestObject : public objects::NativeObject {
public:
    GraphRequestObject(std::optional<std::string> graphPath, std::map<std::string, std::string> parameters,
                       std::optional<std::string> tokenString, std::optional<std::string> version,
                       std::optional<std::string> httpMethod)
        : NativeObject("SDKGraphRequest"), graphPath(std::move(graphPath)),
          parameters(std::make_shared<objects::MutableDictionary>(std::move(parameters))),
          tokenString(std::move(tokenString)), version(std::move(version)), httpMethod(std::move(httpMethod)) {}
    const std::optional<std::string> graphPath;
    /// The request's own parameters, handed out to be changed in place: the request carries what
    /// they hold when its connection starts.
    const std::shared_ptr<objects::MutableDictionary> parameters;
    const std::optional<std::string> tokenString;
    const std::optional<std::string> version;
    const std::optional<std::string> httpMethod;
    bool graphErrorRecoveryDisabled = false;
};

/// A Graph request's completion: (connection, result or none, error or none).
using GraphRequestCompletion = objects::Block<void(NativeRef connection, NativeRef result, NativeRef error)>;

/// The messages of a Graph connection's delegate.
class GraphConnectionDelegateObject {
public:
    virtual ~GraphConnectionDelegateObject() = default;
    virtual void willBeginLoading(const NativeRef& connection) = 0;
    virtual void didFinishLoading(const NativeRef& connection) = 0;
    virtual void didFail(const NativeRef& connection, const NativeRef& error) = 0;
    virtual void didSendBodyData(const NativeRef& connection, int64_t written, int64_t totalWritten,
                                 int64_t totalExpected) = 0;
};

/// One request added to a Graph connection, with the name or parameters it has in a batch.
struct GraphConnectionRequest {
    NativeRef request;
    std::shared_ptr<GraphRequestCompletion> completion;
    std::optional<std::string> batchEntryName;
    std::optional<std::map<std::string, std::string>> batchParameters;
};

/// A connection of the SDK's Graph client. The stand-in has no Graph client of its own (the
/// wrapper sends its Graph requests itself): starting fails every request with an error. The
/// delegate hears the progress directly, or through the operation queue set for it.
class GraphConnectionObject : public objects::NativeObject {
public:
    static constexpr const char* NOT_AVAILABLE = "The social SDK's Graph client is not available on this system";
    /// Its time-out is the SDK's default for connections when it is made.
    GraphConnectionObject();
    /// Held weakly, as the SDK does.
    std::weak_ptr<objects::NativeObject> delegate;
    double timeout = 0;
    std::vector<GraphConnectionRequest> requests;
    bool cancelled = false;
    /// The HTTP response of the last start; none until one came (the stand-in never sends).
    NativeRef urlResponse;
    /// An objects::OperationQueue, or none for the thread that starts the connection.
    NativeRef delegateQueue;
    std::optional<std::string> graphAPIVersion;
    std::optional<std::string> versionPart;
    void start();

private:
    void toDelegate(const std::function<void(GraphConnectionDelegateObject&, const NativeRef&)>& call);
};

/// The SDK's process-wide state and the script of its dialogs.
class SocialSdk {
public:
    /// The service that answers logins and receives events (the desktop's answers "not
    /// available"). Replacing it keeps the rest of the state.
    static void setService(std::shared_ptr<SocialLogin> service);
    static std::shared_ptr<SocialLogin> service();

    static NativeRef currentAccessToken();
    static void setCurrentAccessToken(NativeRef token);
    static NativeRef currentAuthenticationToken();
    static void setCurrentAuthenticationToken(NativeRef token);
    static NativeRef currentProfile();
    static void setCurrentProfile(NativeRef profile);
    /// Refreshes the current access token from the service: the stand-in has no Graph client, so
    /// the completion hears the connection's "not available" error.
    static void refreshCurrentAccessToken(std::shared_ptr<GraphRequestCompletion> completion);
    static std::shared_ptr<AppEventsObject> sharedAppEvents();
    /// The time-out new Graph connections start with, in seconds; 60 until set.
    static double defaultConnectionTimeout();
    static void setDefaultConnectionTimeout(double seconds);

    /// Settings by name; flags read as false and texts as none until written.
    static std::optional<std::string> setting(const std::string& name);
    static void setSetting(const std::string& name, std::optional<std::string> value);
    static bool flag(const std::string& name);
    static void setFlag(const std::string& name, bool value);
    /// The JPEG compression quality, 0.9 until written.
    static double jpegCompressionQuality();
    static void setJpegCompressionQuality(double value);
    /// The logging behaviours' values; none until written.
    static std::optional<std::set<std::string>> loggingBehaviors();
    static void setLoggingBehaviors(std::optional<std::set<std::string>> behaviors);
    static void enableLoggingBehavior(const std::string& behavior);
    static void disableLoggingBehavior(const std::string& behavior);
    static std::string sdkVersion();

    /// The dialogs shown and not yet answered, oldest first.
    static std::vector<std::shared_ptr<GameRequestDialogObject>> openDialogs();
    /// The script answers the oldest open dialog; false when none is open. A delegate that does
    /// not answer the message, or is gone, hears nothing.
    static bool completeDialog(const std::vector<std::pair<std::string, std::string>>& results);
    static bool failDialog(const std::string& description);
    static bool cancelDialog();

    /// Whether the SDK handled a URL opened in the application: only its own scheme, and only
    /// when the service takes it.
    static bool openUrl(const std::string& url, const std::optional<std::string>& sourceApplication,
                        const std::optional<std::string>& annotation);
    /// The same with the system's URL-open options, which name the opening application and the
    /// annotation under these keys.
    static constexpr const char* OPEN_URL_SOURCE_APPLICATION = "UIApplicationOpenURLOptionsSourceApplicationKey";
    static constexpr const char* OPEN_URL_ANNOTATION = "UIApplicationOpenURLOptionsAnnotationKey";
    static bool openUrl(const std::string& url, const std::map<std::string, std::string>& options);
    static int launches();
    /// The system's launch option that holds the remote notification the application was opened
    /// with.
    static constexpr const char* LAUNCH_OPTIONS_REMOTE_NOTIFICATION = "UIApplicationLaunchOptionsRemoteNotificationKey";
    /// The application finished launching with these options (none for a plain launch); whether
    /// the SDK (its service) started.
    static bool finishLaunching(const std::optional<std::map<std::string, std::string>>& launchOptions);
    /// The options of the last launch; none before one, or after one without options.
    static std::optional<std::map<std::string, std::string>> launchOptions();

    /// Back to a fresh process: no tokens, no profile, no settings, the unavailable service.
    static void resetForTests();

private:
    friend class GameRequestDialogObject;
    static void openDialog(std::shared_ptr<GameRequestDialogObject> dialog);
    static std::shared_ptr<GameRequestDialogObject> takeDialog();
};

/// The SDK's exported symbols (its event and parameter names): known to the process once the
/// SDK is loaded. Idempotent.
void exportSocialSdkSymbols();

}  // namespace platform::social
