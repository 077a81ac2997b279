#include "bindings/social/SocialSdkLogin.h"

#include "platform/social/SocialSdk.h"

namespace bindings::social {

namespace {

using platform::objects::NativeRef;
using platform::social::CodeVerifierObject;
using platform::social::LoginCompletion;
using platform::social::LoginConfigurationObject;
using platform::social::LoginManagerObject;
using platform::social::LoginResultObject;

std::shared_ptr<LoginConfigurationObject> loginConfigurationOf(ObjectAdapter& adapter) {
    return liveNativeAs<LoginConfigurationObject>(adapter, "SDKLoginConfiguration");
}

std::shared_ptr<LoginResultObject> loginResultOf(ObjectAdapter& adapter) {
    return liveNativeAs<LoginResultObject>(adapter, "SDKLoginManagerLoginResult");
}

std::shared_ptr<LoginManagerObject> loginManagerOf(ObjectAdapter& adapter) {
    return liveNativeAs<LoginManagerObject>(adapter, "SDKLoginManager");
}

// The SDK's initialiser of a login configuration: a new object with every argument.
NativeRef initLoginConfiguration(const std::optional<std::vector<std::string>>& permissions,
                                 SocialSdkLoginTracking tracking, const std::optional<std::string>& nonce,
                                 const std::optional<std::string>& messengerPageId,
                                 const std::optional<SocialSdkLoginAuthType>& authType,
                                 const std::shared_ptr<SocialSdkCodeVerifier>& codeVerifier) {
    return std::make_shared<LoginConfigurationObject>(
        permissions, static_cast<uint64_t>(enumToNative(tracking)), nonce, messengerPageId,
        authType ? std::optional<std::string>(authType->toString()) : std::nullopt,
        codeVerifier ? codeVerifier->toNative() : nullptr);
}

// A constructor: a new adapter adopting what `initialise` (one of its protected initialisers)
// yields.
template <typename Adapter, typename Initialise>
std::shared_ptr<Adapter> makeInitialised(Initialise initialise) {
    auto adapter = std::make_shared<Adapter>(HandleMarker{});
    adapter->adoptInitialised(initialise(*adapter));
    return adapter;
}

}  // namespace

SocialSdkLoginAuthType SocialSdkLoginAuthType::Rerequest() {
    static BoundSymbol<std::string> symbol("SocialSdkLoginAuthType", "Rerequest()", "SDKLoginAuthTypeRerequest",
                                           platform::social::exportSocialSdkSymbols);
    return SocialSdkLoginAuthType(symbol.get());
}

SocialSdkLoginAuthType SocialSdkLoginAuthType::Reauthorize() {
    static BoundSymbol<std::string> symbol("SocialSdkLoginAuthType", "Reauthorize()", "SDKLoginAuthTypeReauthorize",
                                           platform::social::exportSocialSdkSymbols);
    return SocialSdkLoginAuthType(symbol.get());
}

std::shared_ptr<SocialSdkCodeVerifier> SocialSdkCodeVerifier::make(const std::string& value) {
    return makeInitialised<SocialSdkCodeVerifier>(
        [&value](SocialSdkCodeVerifier& adapter) { return adapter.initWithString(value); });
}

NativeRef SocialSdkCodeVerifier::initWithString(const std::string& value) {
    return std::make_shared<CodeVerifierObject>(value);
}

NativeRef SocialSdkCodeVerifier::makeNative() { return std::make_shared<CodeVerifierObject>(); }

std::shared_ptr<SocialSdkCodeVerifier> SocialSdkCodeVerifier::initialize() {
    adoptInitialised(std::make_shared<CodeVerifierObject>());
    return std::static_pointer_cast<SocialSdkCodeVerifier>(shared_from_this());
}

std::string SocialSdkCodeVerifier::getValue() {
    return liveNativeAs<CodeVerifierObject>(*this, "SDKCodeVerifier")->value;
}

std::string SocialSdkCodeVerifier::getChallenge() {
    return liveNativeAs<CodeVerifierObject>(*this, "SDKCodeVerifier")->challenge;
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(SocialSdkLoginTracking tracking) {
    return makeInitialised<SocialSdkLoginConfiguration>(
        [&](SocialSdkLoginConfiguration& adapter) { return adapter.initWithTracking(tracking); });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking) {
    return makeInitialised<SocialSdkLoginConfiguration>(
        [&](SocialSdkLoginConfiguration& adapter) { return adapter.initWithPermissions(permissions, tracking); });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissions(permissions, tracking, nonce);
    });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& messengerPageId, bool marker) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissionsAndMessenger(permissions, tracking, messengerPageId, marker);
    });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissionsAndMessenger(permissions, tracking, nonce, messengerPageId);
    });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& messengerPageId, const std::optional<SocialSdkLoginAuthType>& authType) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissionsAndMessenger(permissions, tracking, messengerPageId, authType);
    });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
    const std::optional<SocialSdkLoginAuthType>& authType) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissionsAndMessenger(permissions, tracking, nonce, messengerPageId, authType);
    });
}

std::shared_ptr<SocialSdkLoginConfiguration> SocialSdkLoginConfiguration::make(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
    const std::optional<SocialSdkLoginAuthType>& authType, const std::shared_ptr<SocialSdkCodeVerifier>& codeVerifier) {
    return makeInitialised<SocialSdkLoginConfiguration>([&](SocialSdkLoginConfiguration& adapter) {
        return adapter.initWithPermissionsAndMessenger(permissions, tracking, nonce, messengerPageId, authType,
                                                       codeVerifier);
    });
}

NativeRef SocialSdkLoginConfiguration::makeNative() { return initWithTracking(SocialSdkLoginTracking::Enabled); }

NativeRef SocialSdkLoginConfiguration::initWithTracking(SocialSdkLoginTracking tracking) {
    return initLoginConfiguration(std::nullopt, tracking, std::nullopt, std::nullopt, std::nullopt, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                                                           SocialSdkLoginTracking tracking) {
    return initLoginConfiguration(permissions, tracking, std::nullopt, std::nullopt, std::nullopt, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                                                           SocialSdkLoginTracking tracking,
                                                           const std::optional<std::string>& nonce) {
    return initLoginConfiguration(permissions, tracking, nonce, std::nullopt, std::nullopt, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissionsAndMessenger(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& messengerPageId, bool) {
    return initLoginConfiguration(permissions, tracking, std::nullopt, messengerPageId, std::nullopt, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissionsAndMessenger(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId) {
    return initLoginConfiguration(permissions, tracking, nonce, messengerPageId, std::nullopt, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissionsAndMessenger(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& messengerPageId, const std::optional<SocialSdkLoginAuthType>& authType) {
    return initLoginConfiguration(permissions, tracking, std::nullopt, messengerPageId, authType, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissionsAndMessenger(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
    const std::optional<SocialSdkLoginAuthType>& authType) {
    return initLoginConfiguration(permissions, tracking, nonce, messengerPageId, authType, nullptr);
}

NativeRef SocialSdkLoginConfiguration::initWithPermissionsAndMessenger(
    const std::optional<std::vector<std::string>>& permissions, SocialSdkLoginTracking tracking,
    const std::optional<std::string>& nonce, const std::optional<std::string>& messengerPageId,
    const std::optional<SocialSdkLoginAuthType>& authType, const std::shared_ptr<SocialSdkCodeVerifier>& codeVerifier) {
    return initLoginConfiguration(permissions, tracking, nonce, messengerPageId, authType, codeVerifier);
}

std::optional<std::string> SocialSdkLoginConfiguration::getNonce() { return loginConfigurationOf(*this)->nonce; }

SocialSdkLoginTracking SocialSdkLoginConfiguration::getTracking() {
    return enumFromNative<SocialSdkLoginTracking>(static_cast<int64_t>(loginConfigurationOf(*this)->tracking));
}

std::set<std::string> SocialSdkLoginConfiguration::getRequestedPermissions() {
    const auto& permissions = loginConfigurationOf(*this)->permissions;
    return permissions ? std::set<std::string>(permissions->begin(), permissions->end()) : std::set<std::string>();
}

std::optional<std::string> SocialSdkLoginConfiguration::getMessengerPageId() {
    return loginConfigurationOf(*this)->messengerPageId;
}

std::optional<SocialSdkLoginAuthType> SocialSdkLoginConfiguration::getAuthType() {
    const auto& authType = loginConfigurationOf(*this)->authType;
    return authType ? std::optional<SocialSdkLoginAuthType>(SocialSdkLoginAuthType(*authType)) : std::nullopt;
}

std::shared_ptr<SocialSdkCodeVerifier> SocialSdkLoginConfiguration::getCodeVerifier() {
    return fromNative<SocialSdkCodeVerifier>(loginConfigurationOf(*this)->codeVerifier);
}

std::shared_ptr<SocialSdkLoginResult> SocialSdkLoginResult::make(
    const std::shared_ptr<SocialSdkAccessToken>& token,
    const std::shared_ptr<SocialSdkAuthenticationToken>& authenticationToken, bool cancelled,
    const std::set<std::string>& granted, const std::set<std::string>& declined) {
    return makeInitialised<SocialSdkLoginResult>([&](SocialSdkLoginResult& adapter) {
        return adapter.initWithToken(token, authenticationToken, cancelled, granted, declined);
    });
}

NativeRef SocialSdkLoginResult::initWithToken(const std::shared_ptr<SocialSdkAccessToken>& token,
                                              const std::shared_ptr<SocialSdkAuthenticationToken>& authenticationToken,
                                              bool cancelled, const std::set<std::string>& granted,
                                              const std::set<std::string>& declined) {
    return std::make_shared<LoginResultObject>(token ? token->toNative() : nullptr,
                                               authenticationToken ? authenticationToken->toNative() : nullptr,
                                               cancelled, granted, declined);
}

NativeRef SocialSdkLoginResult::makeNative() {
    return std::make_shared<LoginResultObject>(nullptr, nullptr, false, std::set<std::string>(),
                                               std::set<std::string>());
}

std::shared_ptr<SocialSdkAccessToken> SocialSdkLoginResult::getToken() {
    return fromNative<SocialSdkAccessToken>(loginResultOf(*this)->token);
}

std::shared_ptr<SocialSdkAuthenticationToken> SocialSdkLoginResult::getAuthenticationToken() {
    return fromNative<SocialSdkAuthenticationToken>(loginResultOf(*this)->authenticationToken);
}

bool SocialSdkLoginResult::isCancelled() { return loginResultOf(*this)->cancelled; }
std::set<std::string> SocialSdkLoginResult::getGrantedPermissions() { return loginResultOf(*this)->granted; }
std::set<std::string> SocialSdkLoginResult::getDeclinedPermissions() { return loginResultOf(*this)->declined; }

NativeRef socialSdkErrorToNative(const std::optional<SocialSdkError>& error) {
    if (!error) return nullptr;
    return std::make_shared<platform::objects::NativeError>(error->domain, error->code, error->localizedDescription);
}

std::optional<SocialSdkError> socialSdkErrorFromNative(const NativeRef& native) {
    const auto error = nativeAs<platform::objects::NativeError>(native, "NSError");
    if (!error) return std::nullopt;
    return SocialSdkError{error->domain, error->code, error->localizedDescription};
}

void SocialSdkLoginCompletion::NativeWrapper::invoke(const std::shared_ptr<SocialSdkLoginResult>& result,
                                                     const std::optional<SocialSdkError>& error) {
    nativeAs<LoginCompletion>(block, "NSBlock")->invoke(result ? result->toNative() : nullptr,
                                                        socialSdkErrorToNative(error));
}

NativeRef SocialSdkLoginManager::completionToNative(const std::shared_ptr<SocialSdkLoginCompletion>& completion) {
    return CompletionConversion<SocialSdkLoginCompletion, void(NativeRef, NativeRef)>::toNative(
        completion, [](std::shared_ptr<SocialSdkLoginCompletion> handler) {
            return [handler](NativeRef result, NativeRef error) {
                handler->invoke(fromNative<SocialSdkLoginResult>(result), socialSdkErrorFromNative(error));
            };
        });
}

std::shared_ptr<SocialSdkLoginCompletion> SocialSdkLoginManager::completionFromNative(const NativeRef& native) {
    return CompletionConversion<SocialSdkLoginCompletion, void(NativeRef, NativeRef)>::fromNative(native);
}

std::shared_ptr<SocialSdkLoginManager> SocialSdkLoginManager::make() {
    // Allocation, then the default initialiser on the new object.
    auto adapter = std::make_shared<SocialSdkLoginManager>(HandleMarker{});
    adapter->adopt(std::make_shared<LoginManagerObject>());
    return adapter->initialize();
}

std::shared_ptr<SocialSdkLoginManager> SocialSdkLoginManager::make(SocialSdkDefaultAudience audience) {
    auto adapter = std::make_shared<SocialSdkLoginManager>(HandleMarker{});
    adapter->adopt(std::make_shared<LoginManagerObject>());
    adapter->adoptInitialised(adapter->initWithDefaultAudience(audience));
    return adapter;
}

std::shared_ptr<SocialSdkLoginManager> SocialSdkLoginManager::initialize() {
    const auto manager = std::dynamic_pointer_cast<LoginManagerObject>(toNative());
    adoptInitialised(manager ? manager->init() : nullptr);
    return std::static_pointer_cast<SocialSdkLoginManager>(shared_from_this());
}

NativeRef SocialSdkLoginManager::initWithDefaultAudience(SocialSdkDefaultAudience audience) {
    const auto manager = std::dynamic_pointer_cast<LoginManagerObject>(toNative());
    return manager ? manager->initWithDefaultAudience(static_cast<uint64_t>(enumToNative(audience))) : nullptr;
}

SocialSdkDefaultAudience SocialSdkLoginManager::getDefaultAudience() {
    return enumFromNative<SocialSdkDefaultAudience>(static_cast<int64_t>(loginManagerOf(*this)->defaultAudience));
}

void SocialSdkLoginManager::setDefaultAudience(SocialSdkDefaultAudience audience) {
    loginManagerOf(*this)->defaultAudience = static_cast<uint64_t>(enumToNative(audience));
}

void SocialSdkLoginManager::logInFromViewController(const std::shared_ptr<ObjectAdapter>&,
                                                    const std::shared_ptr<SocialSdkLoginConfiguration>& configuration,
                                                    const std::shared_ptr<SocialSdkLoginCompletion>& completion) {
    std::vector<std::string> permissions;
    uint64_t tracking = platform::social::LOGIN_TRACKING_ENABLED;
    std::string nonce;
    if (configuration) {
        const auto config = loginConfigurationOf(*configuration);
        permissions = config->permissions.value_or(std::vector<std::string>());
        tracking = config->tracking;
        nonce = config->nonce.value_or("");
    }
    loginManagerOf(*this)->logIn(permissions, tracking, nonce,
                                 std::static_pointer_cast<LoginCompletion>(completionToNative(completion)));
}

void SocialSdkLoginManager::logInWithPermissions(const std::optional<std::vector<std::string>>& permissions,
                                                 const std::shared_ptr<ObjectAdapter>&,
                                                 const std::shared_ptr<SocialSdkLoginCompletion>& completion) {
    loginManagerOf(*this)->logIn(permissions.value_or(std::vector<std::string>()),
                                 platform::social::LOGIN_TRACKING_ENABLED, "",
                                 std::static_pointer_cast<LoginCompletion>(completionToNative(completion)));
}

void SocialSdkLoginManager::reauthorizeDataAccess(const std::shared_ptr<ObjectAdapter>&,
                                                  const std::shared_ptr<SocialSdkLoginCompletion>& completion) {
    loginManagerOf(*this)->reauthorizeDataAccess(std::static_pointer_cast<LoginCompletion>(completionToNative(completion)));
}

void SocialSdkLoginManager::logOut() { loginManagerOf(*this)->logOut(); }

}  // namespace bindings::social
