#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "platform/social/SocialLogin.h"

namespace dozfacebook {
class DOZFacebook;
}
namespace bindings::social {
class SocialSdkLoginManager;
}

namespace brisora::launcher {

/// The social network's sign-in (its limited login) through the social SDK's login adapters, and
/// the game's social app events. The service layer given answers the SDK's stand-in. A successful sign-in hands the game an access token for the platform
/// server: the token marker followed by the service's authentication token, valid one hour.
/// It installs the social wrapper (".fbsession", the game's app id, its token in the credential
/// store) and sends the five app events through it, to the social SDK under the service's names.
/// Render thread only.
class LinuxFacebookManager : public nubo::core::wrappers::AbstractFacebookManager {
public:
    /// What the platform server expects in front of a social token: a setting of the build.
    static constexpr const char* TOKEN_MARKER = "#6f0c1d9e-4b8a-4f3e-a2d5-93c7e1b06f48#";

    explicit LinuxFacebookManager(std::shared_ptr<platform::social::SocialLogin> login,
                                  std::function<int64_t()> clock = nullptr);

    void signOut(bool keepSessionData) override;
    void signIn(SignInMode mode, const std::vector<std::string>& permissions, std::shared_ptr<Callback<SignInResult>> callback) override;
    void showAppInviteDialog() override;
    std::string getUserId() override;
    void setAutoLogAppEventsEnabled(bool) override {}
    void setAdvertiserIDCollectionEnabled(bool) override {}
    void logCompletedRegistration(RegistrationMethod method) override;
    void logAchievedLevel(int32_t level) override;
    void logAdClick(AdType type) override;
    void logAdImpression(AdType type, double value) override;
    void logSpentCredits(const std::string& contentId, const std::string& contentType, double value) override;

    /// The installed social wrapper.
    const std::shared_ptr<dozfacebook::DOZFacebook>& getFacebook() const { return facebook; }

private:
    std::shared_ptr<platform::social::SocialLogin> login;
    std::function<int64_t()> clock;
    std::shared_ptr<dozfacebook::DOZFacebook> facebook;
    /// The SDK's login manager, made once and used for every sign-in and sign-out.
    std::shared_ptr<bindings::social::SocialSdkLoginManager> loginManager;
};

}  // namespace brisora::launcher
