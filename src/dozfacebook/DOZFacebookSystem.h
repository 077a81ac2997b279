#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dozfacebook/DOZFacebook.h"

namespace dozfacebook {

/// Where the wrapper keeps its access token: a store for secrets, never the preferences. The host
/// installs one (the game's is its credential store); without one the token lives only in memory.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    /// The stored secret of that name, or none.
    virtual std::optional<std::string> load(const std::string& name) = 0;
    /// Stores it; false when it could not (the stored value is then as it was).
    virtual bool save(const std::string& name, const std::string& secret) = 0;
    virtual void remove(const std::string& name) = 0;
};

/// Makes a ready wrapper for a configuration.
class FacebookLoader {
public:
    virtual ~FacebookLoader() = default;
    virtual std::shared_ptr<DOZFacebook> load(const DOZFacebookConfig& config) = 0;
};

/// Finds the platform's wrapper by the loader's full name, or gives the fallback.
class ReflectionLoader {
public:
    static constexpr const char* ANDROID_LOADER = "com.korvane.dozfacebook.AndroidFacebookLoader";
    static constexpr const char* IOS_LOADER = "com.korvane.dozfacebook.IOSFacebookLoader";

    using Factory = std::function<std::unique_ptr<FacebookLoader>()>;

    /// The platform's implementation, or a FallbackDOZFacebook (with an error line when the
    /// loader cannot be found or made).
    static std::shared_ptr<DOZFacebook> load(const DOZFacebookConfig& config);

    /// The class lookup: loader factories by full name. A missing name is a ReflectionException.
    static void registerLoader(const std::string& name, Factory factory);
    static void unregisterLoader(const std::string& name);
    /// Registers the loaders this program has (the desktop one under IOS_LOADER).
    static void registerBuiltinLoaders();
};

/// Installs the wrapper.
class DOZFacebookSystem {
public:
    /// The loader's implementation, kept as the installed one; never null.
    static std::shared_ptr<DOZFacebook> install(const DOZFacebookConfig& config);
    static std::shared_ptr<DOZFacebook> getFacebook();
    /// The checks of a configuration; install does not run them.
    static void validateConfig(const DOZFacebookConfig* config);

    /// The store of the access token for wrappers made from now on; null keeps it in memory only.
    static void setSecretStore(std::shared_ptr<SecretStore> store);
    static std::shared_ptr<SecretStore> getSecretStore();

    static void resetForTests();
};

/// Stands in where no platform wrapper exists: every operation logs that the wrapper is not
/// installed, and the callbacks hear onError at once.
class FallbackDOZFacebook : public DOZFacebook {
public:
    void signIn(std::optional<SignInMode> mode, const std::vector<std::string>& permissions,
                std::shared_ptr<DOZFacebookCallback<SignInResult>> callback) override;
    void gameRequest(const DOZFacebookGameRequest& request,
                     std::shared_ptr<DOZFacebookCallback<GameRequestResult>> callback) override;
    void newGraphRequest(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) override;
    void graph(Request& request, std::shared_ptr<DOZFacebookCallback<JsonResult>> callback) override;
    void signOut(bool keepSessionData) override;
    void signOut() override { signOut(true); }
    bool isSignedIn() override;
    std::shared_ptr<DOZFacebookAccessToken> getAccessToken() override;
    bool isLoaded() override;
    void setAutoLogAppEventsEnabled(bool enabled) override;
    void setAdvertiserIDCollectionEnabled(bool enabled) override;
    void logCompletedRegistration(RegistrationMethod method) override;
    void logAchievedLevel(int32_t level) override;
    void logAdClick(AdType type) override;
    void logAdImpression(AdType type, double valueToSum) override;
    void logSpentCredits(const std::string& contentId, const std::string& contentType, double valueToSum) override;

    /// what + " error. doz-facebook is not installed."
    static std::string createErrorMessage(const std::string& what);
};

}  // namespace dozfacebook
