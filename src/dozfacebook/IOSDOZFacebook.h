#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dozfacebook/DOZFacebookBasic.h"
#include "dozfacebook/DOZFacebookSystem.h"

namespace bindings::social {
class SocialSdkLoginManager;
class SocialSdkGameRequestDialogDelegate;
}  // namespace bindings::social

namespace dozfacebook {

/// The wrapper on this platform, over the social SDK's adapters: the choice between the stored
/// token, the SDK's current token and the SDK's login; sign-out through the SDK; the
/// game-request dialog; the two SDK settings; and the app events handed to the SDK.
///
/// Held by shared_ptr (its handlers hold it weakly): made with create() or make_shared. Each
/// construction opens the token store, makes the SDK's login manager and tells the SDK once that
/// the application is active. The SDK's login completion and dialog callbacks may come on any
/// thread; they act directly and hold the wrapper weakly, so a report that arrives after it has
/// gone is dropped. Each dialog's handler is kept until its own callback (not only the latest
/// one).
class IOSDOZFacebook : public DOZFacebookBasic {
public:
    static std::shared_ptr<IOSDOZFacebook> create(DOZFacebookConfig config);

    explicit IOSDOZFacebook(DOZFacebookConfig config);

    void signIn(std::optional<SignInMode> mode, const std::vector<std::string>& permissions,
                std::shared_ptr<DOZFacebookCallback<SignInResult>> callback) override;
    void signOut(bool keepSessionData) override;
    using DOZFacebookBasic::signOut;
    bool isLoaded() override { return true; }
    void setAutoLogAppEventsEnabled(bool enabled) override;
    void setAdvertiserIDCollectionEnabled(bool enabled) override;
    void gameRequest(const DOZFacebookGameRequest& request,
                     std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback) override;

    /// The dialog handlers waiting for their callback.
    size_t pendingGameRequests();

protected:
    /// Starts the SDK's login with the permissions of the sign-in in progress; a mode other than
    /// READ or PUBLISH is reported as an error.
    void startGUISignIn() override;
    void logEventCompletedRegistration(const std::string& method) override;
    void logEventAchievedLevel(const std::string& level) override;
    void logEventAdClick(const std::string& adType) override;
    void logEventAdImpression(const std::string& adType, double valueToSum) override;
    void logEventSpentCredits(const std::string& contentId, const std::string& contentType, double valueToSum) override;

private:
    class LoginResultHandler;
    class GameRequestHandler;
    friend class LoginResultHandler;
    friend class GameRequestHandler;

    void release(const GameRequestHandler* handler);

    std::shared_ptr<bindings::social::SocialSdkLoginManager> loginManager;
    std::mutex modeLock;
    std::optional<SignInMode> signInMode;
    std::mutex handlersLock;
    std::vector<std::shared_ptr<bindings::social::SocialSdkGameRequestDialogDelegate>> handlers;
};

/// The loader the installer finds under ReflectionLoader::IOS_LOADER.
class IOSFacebookLoader : public FacebookLoader {
public:
    std::shared_ptr<DOZFacebook> load(const DOZFacebookConfig& config) override { return IOSDOZFacebook::create(config); }
};

}  // namespace dozfacebook
