#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"
#include "bindings/social/SocialSdkTokens.h"

namespace platform::objects {
class NativeError;
}

namespace bindings::social {

enum class SocialSdkLoginTracking { Enabled, Limited };
enum class SocialSdkDefaultAudience { Friends, OnlyMe, Everyone };

/// The SDK's auth types (string constants bound by symbol).
class SocialSdkLoginAuthType {
public:
    static SocialSdkLoginAuthType Rerequest();
    static SocialSdkLoginAuthType Reauthorize();
    const std::string& toString() const { return text; }
    explicit SocialSdkLoginAuthType(std::string text) : text(std::move(text)) {}

private:
    std::string text;
};

/// The verifier of a login with a code challenge. The constructor for subclasses runs the SDK's
/// default initialiser, which makes a random verifier.
class SocialSdkCodeVerifier : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkCodeVerifier";
    explicit SocialSdkCodeVerifier(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    /// Through initWithString.
    static std::shared_ptr<SocialSdkCodeVerifier> make(const std::string& value);
    std::string getValue();
    std::string getChallenge();
    /// Runs the SDK's default initialiser and gives this adapter over the object it yields.
    std::shared_ptr<SocialSdkCodeVerifier> initialize();

protected:
    SocialSdkCodeVerifier() = default;
    platform::objects::NativeRef makeNative() override;
    platform::objects::NativeRef initWithString(const std::string& value);
};

/// The settings of one login. Each public constructor runs the protected initialiser of its
/// form and adopts the object it yields.
class SocialSdkLoginConfiguration : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkLoginConfiguration";
    explicit SocialSdkLoginConfiguration(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkLoginConfiguration> make(SocialSdkLoginTracking tracking);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& nonce);
    /// The form with the marker: its value is ignored; no nonce.
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& messengerPageId,
                                                             bool marker);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& nonce,
                                                             const std::optional<std::string>& messengerPageId);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& messengerPageId,
                                                             const std::optional<SocialSdkLoginAuthType>& authType);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& nonce,
                                                             const std::optional<std::string>& messengerPageId,
                                                             const std::optional<SocialSdkLoginAuthType>& authType);
    static std::shared_ptr<SocialSdkLoginConfiguration> make(const std::optional<std::vector<std::string>>& permissions,
                                                             SocialSdkLoginTracking tracking,
                                                             const std::optional<std::string>& nonce,
                                                             const std::optional<std::string>& messengerPageId,
                                                             const std::optional<SocialSdkLoginAuthType>& authType,
                                                             const std::shared_ptr<SocialSdkCodeVerifier>& codeVerifier);

    std::optional<std::string> getNonce();
    SocialSdkLoginTracking getTracking();
    std::set<std::string> getRequestedPermissions();
    std::optional<std::string> getMessengerPageId();
    std::optional<SocialSdkLoginAuthType> getAuthType();
    std::shared_ptr<SocialSdkCodeVerifier> getCodeVerifier();

protected:
    /// For subclasses: the SDK's default configuration (tracking enabled, nothing else).
    SocialSdkLoginConfiguration() = default;
    platform::objects::NativeRef makeNative() override;

    /// The initialisers, one per constructor form; each returns the native object it yields.
    platform::objects::NativeRef initWithTracking(SocialSdkLoginTracking tracking);
    platform::objects::NativeRef initWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                                                     SocialSdkLoginTracking tracking);
    platform::objects::NativeRef initWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                                                     SocialSdkLoginTracking tracking,
                                                     const std::optional<std::string>& nonce);
    /// The marker tells the form apart from the one with a nonce; its value is ignored.
    platform::objects::NativeRef initWithPermissionsAndMessenger(
        const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
        const std::optional<std::string>& messengerPageId, bool marker);
    platform::objects::NativeRef initWithPermissionsAndMessenger(
        const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
        const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId);
    platform::objects::NativeRef initWithPermissionsAndMessenger(
        const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
        const std::optional<std::string>& messengerPageId, const std::optional<SocialSdkLoginAuthType>& authType);
    platform::objects::NativeRef initWithPermissionsAndMessenger(
        const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
        const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
        const std::optional<SocialSdkLoginAuthType>& authType);
    platform::objects::NativeRef initWithPermissionsAndMessenger(
        const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
        const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
        const std::optional<SocialSdkLoginAuthType>& authType, const std::shared_ptr<SocialSdkCodeVerifier>& codeVerifier);
};

/// The outcome of one login.
class SocialSdkLoginResult : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkLoginResult";
    explicit SocialSdkLoginResult(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// Through initWithToken.
    static std::shared_ptr<SocialSdkLoginResult> make(const std::shared_ptr<SocialSdkAccessToken>& token,
                                                      const std::shared_ptr<SocialSdkAuthenticationToken>& authenticationToken,
                                                      bool cancelled, const std::set<std::string>& granted,
                                                      const std::set<std::string>& declined);
    std::shared_ptr<SocialSdkAccessToken> getToken();
    std::shared_ptr<SocialSdkAuthenticationToken> getAuthenticationToken();
    bool isCancelled();
    std::set<std::string> getGrantedPermissions();
    std::set<std::string> getDeclinedPermissions();

protected:
    /// For subclasses: the SDK's default result (no tokens, not cancelled, no permissions).
    SocialSdkLoginResult() = default;
    platform::objects::NativeRef makeNative() override;
    platform::objects::NativeRef initWithToken(const std::shared_ptr<SocialSdkAccessToken>& token,
                                               const std::shared_ptr<SocialSdkAuthenticationToken>& authenticationToken,
                                               bool cancelled, const std::set<std::string>& granted,
                                               const std::set<std::string>& declined);
};

/// The SDK's error object as the program sees it.
struct SocialSdkError {
    std::string domain;
    int64_t code = 0;
    std::string localizedDescription;
};

/// The login completion: the result, or an error (a non-null error means failure).
class SocialSdkLoginCompletion : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkLoginCompletion";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~SocialSdkLoginCompletion() = default;
    virtual void invoke(const std::shared_ptr<SocialSdkLoginResult>& result,
                        const std::optional<SocialSdkError>& error) = 0;
};

/// Starts logins over a view controller and signs out of the SDK.
class SocialSdkLoginManager : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkLoginManager";
    explicit SocialSdkLoginManager(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// A new manager through the SDK's default initialiser.
    static std::shared_ptr<SocialSdkLoginManager> make();
    /// A new manager through initWithDefaultAudience.
    static std::shared_ptr<SocialSdkLoginManager> make(SocialSdkDefaultAudience audience);

    SocialSdkDefaultAudience getDefaultAudience();
    void setDefaultAudience(SocialSdkDefaultAudience audience);
    /// The view controller is the application's (unused by the stand-in).
    void logInFromViewController(const std::shared_ptr<ObjectAdapter>& viewController,
                                 const std::shared_ptr<SocialSdkLoginConfiguration>& configuration,
                                 const std::shared_ptr<SocialSdkLoginCompletion>& completion);
    void logInWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                              const std::shared_ptr<ObjectAdapter>& viewController,
                              const std::shared_ptr<SocialSdkLoginCompletion>& completion);
    /// Asks the SDK to renew the data access of the current token over the view controller.
    void reauthorizeDataAccess(const std::shared_ptr<ObjectAdapter>& viewController,
                               const std::shared_ptr<SocialSdkLoginCompletion>& completion);
    void logOut();
    /// Runs the SDK's default initialiser and gives this adapter over the object it yields.
    std::shared_ptr<SocialSdkLoginManager> initialize();

    /// Rule 2 for the login completion.
    static platform::objects::NativeRef completionToNative(const std::shared_ptr<SocialSdkLoginCompletion>& completion);
    static std::shared_ptr<SocialSdkLoginCompletion> completionFromNative(const platform::objects::NativeRef& native);

protected:
    platform::objects::NativeRef initWithDefaultAudience(SocialSdkDefaultAudience audience);
};

/// A native login completion handed to the program: its invoke calls the native callback.
class SocialSdkLoginCompletion::NativeWrapper : public SocialSdkLoginCompletion {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<SocialSdkLoginResult>& result, const std::optional<SocialSdkError>& error) override;
    const platform::objects::NativeRef block;
};

/// A native error made from the program's record, and back.
platform::objects::NativeRef socialSdkErrorToNative(const std::optional<SocialSdkError>& error);
std::optional<SocialSdkError> socialSdkErrorFromNative(const platform::objects::NativeRef& native);

}  // namespace bindings::social

template <>
struct doz::utils::EnumTraits<bindings::social::SocialSdkLoginTracking> {
    static constexpr std::string_view typeName = "brisora.bindings.social.SocialSdkLoginTracking";
    static constexpr std::array<std::string_view, 2> names{"Enabled", "Limited"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};

template <>
struct doz::utils::EnumTraits<bindings::social::SocialSdkDefaultAudience> {
    static constexpr std::string_view typeName = "brisora.bindings.social.SocialSdkDefaultAudience";
    static constexpr std::array<std::string_view, 3> names{"Friends", "OnlyMe", "Everyone"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
