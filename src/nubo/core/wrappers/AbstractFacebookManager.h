#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Enums.h"

namespace nubo::core::wrappers {

/// The social network's sign-in and app events, as the game uses them. The host's implementation
/// signs the player in and hands back an access token for the platform server.
class AbstractFacebookManager {
public:
    enum class SignInMode { READ, PUBLISH };
    /// How a guest account was upgraded, for the registration event.
    enum class RegistrationMethod { Plexa, Apple, Google, Facebook };
    /// The game reports banners, interstitials and rewarded videos; Native is never passed.
    enum class AdType { Banner, Interstitial, RewardedVideo, Native };

    /// The social network's app ids of the game (settings of the build): 15 digits for the
    /// production servers, 16 for the test servers.
    static constexpr const char* PRODUCTION_APP_ID = "493017268425117";
    static constexpr const char* TEST_APP_ID = "8306152749013384";
    /// The app id, chosen at the first call by the server choice given then (the game's
    /// Settings::isUsingProductionServers()) and never changed while the process runs.
    static const std::string& FACEBOOK_APP_ID(bool usingProductionServers);
    static std::string appIdFor(bool usingProductionServers) {
        return usingProductionServers ? PRODUCTION_APP_ID : TEST_APP_ID;
    }

    struct Error {
        std::string message;
    };
    /// The token the platform server accepts, and when it expires (milliseconds since 1970).
    struct AccessToken {
        std::string token;
        int64_t expiresAt = 0;
    };
    /// What a success carries: its message.
    struct Result {
        std::string message;
    };
    /// A sign-in's success: its message and the token.
    struct SignInResult : Result {
        AccessToken accessToken;
    };

    /// Hears how one operation ended: exactly one of the four calls. T is what a success carries,
    /// the Result record or one derived from it (a sign-in's is SignInResult).
    template <typename T>
        requires std::derived_from<T, Result>
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void onSuccess(const T& result) = 0;
        virtual void onError(const Error& error) = 0;
        /// The exception that ended the attempt. A callback that does not take it hears it as an
        /// error with the exception's message, so no ending goes unheard.
        virtual void onFail(std::exception_ptr failure) {
            std::string message = "Sign in failed";
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                message = e.what();
            } catch (...) {
            }
            onError(Error{message});
        }
        virtual void onCancel() = 0;
    };

    virtual ~AbstractFacebookManager() = default;

    virtual std::vector<std::string> getRequiredReadPermissions() { return {"public_profile"}; }
    virtual std::vector<std::string> getRequiredPublishPermissions() { return {"publish_actions"}; }
    virtual void signOut(bool keepSessionData) = 0;
    virtual void signIn(SignInMode mode, const std::vector<std::string>& permissions,
                        std::shared_ptr<Callback<SignInResult>> callback) = 0;
    virtual void showAppInviteDialog() = 0;
    virtual std::string getUserId() = 0;
    virtual void setAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void setAdvertiserIDCollectionEnabled(bool enabled) = 0;
    virtual void logCompletedRegistration(RegistrationMethod method) = 0;
    virtual void logAchievedLevel(int32_t level) = 0;
    virtual void logAdClick(AdType type) = 0;
    virtual void logAdImpression(AdType type, double value) = 0;
    virtual void logSpentCredits(const std::string& contentId, const std::string& contentType, double value) = 0;
};

}  // namespace nubo::core::wrappers

template <>
struct doz::utils::EnumTraits<nubo::core::wrappers::AbstractFacebookManager::SignInMode> {
    static constexpr std::string_view typeName = "AbstractFacebookManager.SignInMode";
    static constexpr std::array<std::string_view, 2> names{"READ", "PUBLISH"};
};

template <>
struct doz::utils::EnumTraits<nubo::core::wrappers::AbstractFacebookManager::RegistrationMethod> {
    static constexpr std::string_view typeName = "RegistrationMethod";
    static constexpr std::array<std::string_view, 4> names{"Plexa", "Apple", "Google", "Facebook"};
};

template <>
struct doz::utils::EnumTraits<nubo::core::wrappers::AbstractFacebookManager::AdType> {
    static constexpr std::string_view typeName = "AdType";
    static constexpr std::array<std::string_view, 4> names{"Banner", "Interstitial", "RewardedVideo", "Native"};
};
