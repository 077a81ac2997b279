#include "dozfacebook/IOSDOZFacebook.h"

#include <algorithm>
#include <chrono>

#include "bindings/social/SocialSdkAppEvents.h"
#include "bindings/social/SocialSdkGameRequests.h"
#include "bindings/social/SocialSdkLogin.h"
#include "bindings/social/SocialSdkTokens.h"
#include "dozfacebook/Requests.h"
#include "dozfacebook/detail/FacebookLog.h"

namespace dozfacebook {


/// The SDK's answer to one GUI sign-in, for the callback of that sign-in.
class IOSDOZFacebook::LoginResultHandler : public bindings::social::SocialSdkLoginCompletion {
public:
    LoginResultHandler(std::weak_ptr<IOSDOZFacebook> owner, std::shared_ptr<DOZFacebookCallback<SignInResult>> callback)
        : owner(std::move(owner)), callback(std::move(callback)) {}

    void invoke(const std::shared_ptr<bindings::social::SocialSdkLoginResult>& result,
                const std::optional<bindings::social::SocialSdkError>& error) override {
        const std::shared_ptr<IOSDOZFacebook> wrapper = owner.lock();
        if (!wrapper) return;
        if (error) {
            wrapper->signOut();
            detail::facebookDebug("Error while trying to sign in: " + error->localizedDescription);
            if (callback) callback->onError(DOZFacebookError(error->localizedDescription));
            return;
        }
        if (result && result->isCancelled()) {
            detail::facebookDebug("Sign fail by user.");
            wrapper->signOut();
            if (callback) callback->onCancel();
            return;
        }
        const std::shared_ptr<bindings::social::SocialSdkAccessToken> current = bindings::social::SocialSdkAccessToken::getCurrentAccessToken();
        if (!current || current->isExpired()) {
            // A login that ends without a usable token gives the caller nothing to sign in with:
            // it is told as a cancellation, never as an error.
            detail::facebookDebug(!current ? "Sign in successful, but no access token!"
                                           : "Sign in successful, but access token is expired!");
            if (callback) callback->onCancel();
            return;
        }
        auto token = std::make_shared<DOZFacebookAccessToken>(current->getTokenString(), current->getExpirationDate());
        wrapper->setAccessToken(token);
        wrapper->storeNewToken(*token);
        detail::facebookDebug("Sign in successful.");
        if (callback) callback->onSuccess(SignInResult(token, "Sign in successful."));
    }

private:
    std::weak_ptr<IOSDOZFacebook> owner;
    std::shared_ptr<DOZFacebookCallback<SignInResult>> callback;
};

/// The game-request dialog's handler; the wrapper keeps it until its one callback.
class IOSDOZFacebook::GameRequestHandler : public bindings::social::SocialSdkGameRequestDialogDelegateAdapter {
public:
    GameRequestHandler(std::weak_ptr<IOSDOZFacebook> owner,
                       std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback)
        : owner(std::move(owner)), callback(std::move(callback)) {}

    void didComplete(const std::shared_ptr<bindings::social::SocialSdkGameRequestDialog>&,
                     const std::vector<std::pair<std::string, std::string>>& results) override {
        std::vector<std::string> recipients;
        std::string requestId;
        for (const auto& [key, value] : results) {
            if (key == "request") {
                requestId = value;
            } else {
                recipients.push_back(value);
            }
        }
        detail::facebookDebug("User finished Game Request dialog successful.");
        finish([&](DOZFacebookCallback<GameRequestResult>& target) {
            target.onSuccess(GameRequestResult(requestId, recipients));
        });
    }

    void didFail(const std::shared_ptr<bindings::social::SocialSdkGameRequestDialog>&, const bindings::social::SocialSdkError& error) override {
        detail::facebookDebug("Game Request finished with error: " + error.localizedDescription);
        finish([&](DOZFacebookCallback<GameRequestResult>& target) {
            target.onError(DOZFacebookError(error.localizedDescription));
        });
    }

    void didCancel(const std::shared_ptr<bindings::social::SocialSdkGameRequestDialog>&) override {
        detail::facebookDebug("Game Request has been fail.");
        finish([](DOZFacebookCallback<GameRequestResult>& target) { target.onCancel(); });
    }

    uint32_t implemented() const override { return DidComplete | DidFail | DidCancel; }

private:
    template <typename Call>
    void finish(Call call) {
        // Keeps this handler alive through its report, then lets the wrapper drop it.
        const std::shared_ptr<ObjectAdapter> self = shared_from_this();
        if (callback) call(*callback);
        if (const std::shared_ptr<IOSDOZFacebook> wrapper = owner.lock()) wrapper->release(this);
    }

    std::weak_ptr<IOSDOZFacebook> owner;
    std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback;
};

std::shared_ptr<IOSDOZFacebook> IOSDOZFacebook::create(DOZFacebookConfig config) {
    return std::make_shared<IOSDOZFacebook>(std::move(config));
}

IOSDOZFacebook::IOSDOZFacebook(DOZFacebookConfig config)
    : DOZFacebookBasic(std::move(config)), loginManager(bindings::social::SocialSdkLoginManager::make()) {
    bindings::social::SocialSdkAppEvents::getShared()->activateApp();
}

void IOSDOZFacebook::signIn(std::optional<SignInMode> mode, const std::vector<std::string>& permissions,
                            std::shared_ptr<DOZFacebookCallback<SignInResult>> callback) {
    beginSignIn(std::move(callback), permissions);
    {
        std::lock_guard<std::mutex> guard(modeLock);
        signInMode = mode;
    }
    loadAccessToken();
    if (!isSignedIn()) {
        const std::shared_ptr<bindings::social::SocialSdkAccessToken> current = bindings::social::SocialSdkAccessToken::getCurrentAccessToken();
        if (current && !current->isExpired()) {
            // The SDK's token is used for this run; it is not written to the store.
            setAccessToken(std::make_shared<DOZFacebookAccessToken>(current->getTokenString(),
                                                                    current->getExpirationDate()));
        }
    }
    if (isSignedIn()) {
        startSilentSignIn();
    } else {
        startGUISignIn();
    }
}

void IOSDOZFacebook::startGUISignIn() {
    detail::facebookDebug("Starting GUI sign in.");
    std::optional<SignInMode> mode;
    {
        std::lock_guard<std::mutex> guard(modeLock);
        mode = signInMode;
    }
    const std::shared_ptr<DOZFacebookCallback<SignInResult>> callback = currentCallback();
    if (!mode) {
        const std::string message = "Invalid SignInMode: null";
        detail::facebookError(message);
        if (callback) callback->onError(DOZFacebookError(message));
        return;
    }
    const auto handler = std::make_shared<LoginResultHandler>(
        std::static_pointer_cast<IOSDOZFacebook>(shared_from_this()), callback);
    const auto configuration =
        bindings::social::SocialSdkLoginConfiguration::make(currentPermissions(), bindings::social::SocialSdkLoginTracking::Enabled);
    loginManager->logInFromViewController(nullptr, configuration, handler);
}

void IOSDOZFacebook::signOut(bool keepSessionData) {
    DOZFacebookBasic::signOut(keepSessionData);
    loginManager->logOut();
    if (!keepSessionData) {
        bindings::social::SocialSdkAccessToken::setCurrentAccessToken(nullptr);
        deleteTokenData();
    }
}

void IOSDOZFacebook::setAutoLogAppEventsEnabled(bool enabled) {
    bindings::social::SocialSdkSettings::setAutoLogAppEventsEnabled(enabled);
}

void IOSDOZFacebook::setAdvertiserIDCollectionEnabled(bool enabled) {
    bindings::social::SocialSdkSettings::setAdvertiserIDCollectionEnabled(enabled);
}

void IOSDOZFacebook::gameRequest(const DOZFacebookGameRequest& request,
                                 std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback) {
    detail::facebookDebug("Starting Game Request dialog.");
    const auto content = bindings::social::SocialSdkGameRequestContent::make();
    if (request.getMessage()) content->setMessage(request.getMessage());
    if (request.getData()) content->setData(request.getData());
    if (request.getTitle()) content->setTitle(request.getTitle());
    if (request.getObjectId()) content->setObjectID(request.getObjectId());
    if (request.getSuggestions() && !request.getSuggestions()->empty()) {
        content->setRecipientSuggestions(*request.getSuggestions());
    }
    if (request.getRecipients() && !request.getRecipients()->empty()) content->setRecipients(*request.getRecipients());
    if (const auto type = request.getActionType()) {
        switch (*type) {
            case DOZFacebookGameRequest::ActionType::SEND:
                content->setActionType(bindings::social::SocialSdkGameRequestActionType::Send);
                break;
            case DOZFacebookGameRequest::ActionType::ASKFOR:
                content->setActionType(bindings::social::SocialSdkGameRequestActionType::AskFor);
                break;
            case DOZFacebookGameRequest::ActionType::TURN:
                content->setActionType(bindings::social::SocialSdkGameRequestActionType::Turn);
                break;
        }
    }
    if (const auto filters = request.getFilters()) {
        content->setFilters(*filters == DOZFacebookGameRequest::Filters::APP_USERS
                                ? bindings::social::SocialSdkGameRequestFilter::AppUsers
                                : bindings::social::SocialSdkGameRequestFilter::AppNonUsers);
    }
    auto handler = std::make_shared<GameRequestHandler>(
        std::static_pointer_cast<IOSDOZFacebook>(shared_from_this()), std::move(callback));
    {
        std::lock_guard<std::mutex> guard(handlersLock);
        handlers.push_back(handler);
    }
    bindings::social::SocialSdkGameRequestDialog::show(content, handler);
}

size_t IOSDOZFacebook::pendingGameRequests() {
    std::lock_guard<std::mutex> guard(handlersLock);
    return handlers.size();
}

void IOSDOZFacebook::release(const GameRequestHandler* handler) {
    std::lock_guard<std::mutex> guard(handlersLock);
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [handler](const auto& kept) { return kept.get() == handler; }),
                   handlers.end());
}

// Each event's parameters are a new dictionary of the SDK's parameter names.
void IOSDOZFacebook::logEventCompletedRegistration(const std::string& method) {
    using bindings::social::SocialSdkAppEventParameterName;
    const bindings::social::SocialSdkAppEvents::Parameters parameters{
        {SocialSdkAppEventParameterName::RegistrationMethod(), method}};
    bindings::social::SocialSdkAppEvents::getShared()->logEvent(
        bindings::social::SocialSdkAppEventName::CompletedRegistration(), parameters);
}

void IOSDOZFacebook::logEventAchievedLevel(const std::string& level) {
    using bindings::social::SocialSdkAppEventParameterName;
    const bindings::social::SocialSdkAppEvents::Parameters parameters{{SocialSdkAppEventParameterName::Level(), level}};
    bindings::social::SocialSdkAppEvents::getShared()->logEvent(bindings::social::SocialSdkAppEventName::AchievedLevel(),
                                                                parameters);
}

void IOSDOZFacebook::logEventAdClick(const std::string& adType) {
    using bindings::social::SocialSdkAppEventParameterName;
    const bindings::social::SocialSdkAppEvents::Parameters parameters{{SocialSdkAppEventParameterName::AdType(), adType}};
    bindings::social::SocialSdkAppEvents::getShared()->logEvent(bindings::social::SocialSdkAppEventName::AdClick(),
                                                                parameters);
}

void IOSDOZFacebook::logEventAdImpression(const std::string& adType, double valueToSum) {
    using bindings::social::SocialSdkAppEventParameterName;
    const bindings::social::SocialSdkAppEvents::Parameters parameters{{SocialSdkAppEventParameterName::AdType(), adType}};
    bindings::social::SocialSdkAppEvents::getShared()->logEvent(bindings::social::SocialSdkAppEventName::AdImpression(),
                                                                valueToSum, parameters);
}

void IOSDOZFacebook::logEventSpentCredits(const std::string& contentId, const std::string& contentType,
                                          double valueToSum) {
    using bindings::social::SocialSdkAppEventParameterName;
    const bindings::social::SocialSdkAppEvents::Parameters parameters{
        {SocialSdkAppEventParameterName::ContentID(), contentId},
        {SocialSdkAppEventParameterName::ContentType(), contentType}};
    bindings::social::SocialSdkAppEvents::getShared()->logEvent(bindings::social::SocialSdkAppEventName::SpentCredits(),
                                                                valueToSum, parameters);
}

}  // namespace dozfacebook
