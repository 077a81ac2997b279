#include "bindings/social/SocialSdkTokens.h"

#include "bindings/ArchiveCoders.h"
#include "bindings/social/SocialSdkGraph.h"
#include "platform/objects/KeyedArchive.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {

namespace {

using platform::social::AccessTokenObject;
using platform::social::AuthenticationTokenObject;
using platform::social::ProfileObject;

std::shared_ptr<AccessTokenObject> accessTokenObjectOf(ObjectAdapter& adapter) {
    return liveNativeAs<AccessTokenObject>(adapter, "SDKAccessToken");
}

std::shared_ptr<AuthenticationTokenObject> authenticationTokenObjectOf(ObjectAdapter& adapter) {
    return liveNativeAs<AuthenticationTokenObject>(adapter, "SDKAuthenticationToken");
}

std::shared_ptr<ProfileObject> profileObjectOf(ObjectAdapter& adapter) {
    return liveNativeAs<ProfileObject>(adapter, "SDKProfile");
}

// The callback entry of a program object implementing the copying interface.
class SocialSdkCopyingEntries : public platform::objects::NativeObject, public platform::objects::Copying {
public:
    explicit SocialSdkCopyingEntries(std::weak_ptr<SocialSdkCopyingImplementation> program)
        : NativeObject("SocialSdkCopying$Program"), program(std::move(program)) {}

    platform::objects::NativeRef copy() override {
        const auto target = program.lock();
        if (!target) return nullptr;
        const std::shared_ptr<ObjectAdapter> result = target->copy();
        return result ? result->toNative() : nullptr;
    }

private:
    std::weak_ptr<SocialSdkCopyingImplementation> program;
};

// A native object entering the program as an object: the most specific adapter class known.
std::shared_ptr<ObjectAdapter> socialSdkObjectFromNative(const platform::objects::NativeRef& native) {
    if (std::dynamic_pointer_cast<AccessTokenObject>(native)) return fromNative<SocialSdkAccessToken>(native);
    return fromNative<ObjectAdapter>(native);
}

// The SDK's application delegate: the shared one lives for the process.
class ApplicationDelegateObject : public platform::objects::NativeObject {
public:
    ApplicationDelegateObject() : NativeObject("SDKApplicationDelegate") {}
};

}  // namespace

std::shared_ptr<SocialSdkCopying> socialSdkCopyingFromNative(const platform::objects::NativeRef& native) {
    if (std::dynamic_pointer_cast<AccessTokenObject>(native)) {
        return fromNative<SocialSdkCopying, SocialSdkAccessToken>(native);
    }
    return fromNative<SocialSdkCopying, SocialSdkCopyingProxy>(native);
}

std::shared_ptr<ObjectAdapter> SocialSdkCopyingProxy::copy() {
    const platform::objects::NativeRef native = nativeObject();
    if (!native || !native->respondsTo(platform::objects::Copying::COPY)) return nullptr;
    auto* target = dynamic_cast<platform::objects::Copying*>(native.get());
    return target != nullptr ? socialSdkObjectFromNative(target->copy()) : nullptr;
}

platform::objects::NativeRef SocialSdkCopyingImplementation::makeNative() {
    return std::make_shared<SocialSdkCopyingEntries>(
        std::static_pointer_cast<SocialSdkCopyingImplementation>(shared_from_this()));
}

std::shared_ptr<SocialSdkAccessToken> SocialSdkAccessToken::make(const std::shared_ptr<ArchiveDecoder>& decoder) {
    auto adapter = std::make_shared<SocialSdkAccessToken>(HandleMarker{});
    const auto archive =
        decoder ? nativeAs<platform::objects::KeyedUnarchiver>(decoder->toNative(), "NSKeyedUnarchiver") : nullptr;
    adapter->adoptInitialised(archive ? AccessTokenObject::initWithCoder(*archive) : nullptr,
                              "the archive holds no access token");
    return adapter;
}

void SocialSdkAccessToken::encode(const std::shared_ptr<ArchiveCoder>& coder) {
    const auto token = liveNativeAs<AccessTokenObject>(*this, "SDKAccessToken");
    if (coder) token->encodeWithCoder(*liveNativeAs<platform::objects::KeyedArchiver>(*coder, "NSKeyedArchiver"));
}

bool SocialSdkAccessToken::supportsSecureCoding() { return AccessTokenObject::supportsSecureCoding(); }

std::shared_ptr<SocialSdkAccessToken> SocialSdkAccessToken::make(
    const std::string& tokenString, const std::set<std::string>& permissions,
    const std::set<std::string>& declinedPermissions, const std::string& appId, const std::string& userId,
    int64_t expirationDate, int64_t refreshDate) {
    auto adapter = std::make_shared<SocialSdkAccessToken>(HandleMarker{});
    adapter->adopt(std::make_shared<AccessTokenObject>(tokenString, permissions, declinedPermissions, appId, userId,
                                                       expirationDate, refreshDate, expirationDate));
    return adapter;
}

std::shared_ptr<SocialSdkAccessToken> SocialSdkAccessToken::make(
    const std::string& tokenString, const std::vector<std::string>& permissions,
    const std::vector<std::string>& declinedPermissions, const std::string& appId, const std::string& userId,
    int64_t expirationDate, int64_t refreshDate, int64_t dataAccessExpirationDate) {
    auto adapter = std::make_shared<SocialSdkAccessToken>(HandleMarker{});
    adapter->adopt(std::make_shared<AccessTokenObject>(
        tokenString, std::set<std::string>(permissions.begin(), permissions.end()),
        std::set<std::string>(declinedPermissions.begin(), declinedPermissions.end()), appId, userId, expirationDate,
        refreshDate, dataAccessExpirationDate));
    return adapter;
}

std::string SocialSdkAccessToken::getAppID() { return accessTokenObjectOf(*this)->appId; }
int64_t SocialSdkAccessToken::getDataAccessExpirationDate() {
    return accessTokenObjectOf(*this)->dataAccessExpirationDate;
}
std::set<std::string> SocialSdkAccessToken::getDeclinedPermissions() { return accessTokenObjectOf(*this)->declined; }
int64_t SocialSdkAccessToken::getExpirationDate() { return accessTokenObjectOf(*this)->expirationDate; }
std::set<std::string> SocialSdkAccessToken::getPermissions() { return accessTokenObjectOf(*this)->permissions; }
int64_t SocialSdkAccessToken::getRefreshDate() { return accessTokenObjectOf(*this)->refreshDate; }
std::string SocialSdkAccessToken::getTokenString() { return accessTokenObjectOf(*this)->tokenString; }
std::string SocialSdkAccessToken::getUserID() { return accessTokenObjectOf(*this)->userId; }
bool SocialSdkAccessToken::isExpired() { return accessTokenObjectOf(*this)->isExpired(); }
bool SocialSdkAccessToken::isDataAccessExpired() { return accessTokenObjectOf(*this)->isDataAccessExpired(); }

bool SocialSdkAccessToken::hasGranted(const std::string& permission) {
    return accessTokenObjectOf(*this)->permissions.count(permission) > 0;
}

bool SocialSdkAccessToken::equalsTo(const std::shared_ptr<SocialSdkAccessToken>& other) {
    if (!other) return false;
    const auto mine = accessTokenObjectOf(*this);
    const auto theirs = accessTokenObjectOf(*other);
    return mine->tokenString == theirs->tokenString && mine->appId == theirs->appId && mine->userId == theirs->userId &&
           mine->permissions == theirs->permissions && mine->declined == theirs->declined &&
           mine->expirationDate == theirs->expirationDate;
}

std::shared_ptr<ObjectAdapter> SocialSdkAccessToken::copy() {
    return socialSdkObjectFromNative(liveNativeAs<AccessTokenObject>(*this, "SDKAccessToken")->copy());
}

void SocialSdkAccessToken::refreshCurrentAccessToken(const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion) {
    platform::social::SocialSdk::refreshCurrentAccessToken(std::static_pointer_cast<platform::social::GraphRequestCompletion>(
        SocialSdkGraphRequestConnection::completionToNative(completion)));
}

std::shared_ptr<SocialSdkAccessToken> SocialSdkAccessToken::getCurrentAccessToken() {
    return fromNative<SocialSdkAccessToken>(platform::social::SocialSdk::currentAccessToken());
}

void SocialSdkAccessToken::setCurrentAccessToken(const std::shared_ptr<SocialSdkAccessToken>& token) {
    platform::social::SocialSdk::setCurrentAccessToken(token ? token->toNative() : nullptr);
}

bool SocialSdkAccessToken::currentAccessTokenIsActive() {
    const auto current = std::dynamic_pointer_cast<AccessTokenObject>(platform::social::SocialSdk::currentAccessToken());
    return current && !current->isExpired();
}

std::string SocialSdkAccessToken::DidChangeNotification() {
    static BoundSymbol<std::string> symbol("SocialSdkAccessToken", "DidChangeNotification()",
                                           "SDKAccessTokenDidChangeNotification",
                                           platform::social::exportSocialSdkSymbols);
    return symbol.get();
}

std::shared_ptr<SocialSdkAuthenticationToken> SocialSdkAuthenticationToken::make(const std::string& tokenString,
                                                                                  const std::string& nonce,
                                                                                  const std::string& graphDomain) {
    auto adapter = std::make_shared<SocialSdkAuthenticationToken>(HandleMarker{});
    adapter->adopt(std::make_shared<AuthenticationTokenObject>(tokenString, nonce, graphDomain));
    return adapter;
}

std::string SocialSdkAuthenticationToken::getTokenString() { return authenticationTokenObjectOf(*this)->tokenString; }
std::string SocialSdkAuthenticationToken::getNonce() { return authenticationTokenObjectOf(*this)->nonce; }
std::string SocialSdkAuthenticationToken::getGraphDomain() { return authenticationTokenObjectOf(*this)->graphDomain; }

void SocialSdkAuthenticationToken::encode(const std::shared_ptr<ArchiveCoder>& coder) {
    const auto token = liveNativeAs<AuthenticationTokenObject>(*this, "SDKAuthenticationToken");
    if (coder) token->encodeWithCoder(*liveNativeAs<platform::objects::KeyedArchiver>(*coder, "NSKeyedArchiver"));
}

std::shared_ptr<SocialSdkAuthenticationToken> SocialSdkAuthenticationToken::getCurrentAuthenticationToken() {
    return fromNative<SocialSdkAuthenticationToken>(platform::social::SocialSdk::currentAuthenticationToken());
}

std::shared_ptr<SocialSdkProfile> SocialSdkProfile::make(const std::string& userId,
                                                         const std::optional<std::string>& firstName,
                                                         const std::optional<std::string>& middleName,
                                                         const std::optional<std::string>& lastName,
                                                         const std::string& name,
                                                         const std::optional<std::string>& linkURL, int64_t refreshDate) {
    return make(userId, firstName, middleName, lastName, name, linkURL, refreshDate, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, nullptr, nullptr, nullptr, std::nullopt, false);
}

std::shared_ptr<SocialSdkProfile> SocialSdkProfile::make(
    const std::string& userId, const std::optional<std::string>& firstName, const std::optional<std::string>& middleName,
    const std::optional<std::string>& lastName, const std::string& name, const std::optional<std::string>& linkURL,
    int64_t refreshDate, const std::optional<std::string>& imageURL, const std::optional<std::string>& email,
    const std::optional<std::vector<std::string>>& friendIDs, const std::optional<int64_t>& birthday,
    const std::shared_ptr<SocialSdkUserAgeRange>& ageRange, const std::shared_ptr<SocialSdkLocation>& hometown,
    const std::shared_ptr<SocialSdkLocation>& location, const std::optional<std::string>& gender, bool isLimited) {
    auto native = std::make_shared<ProfileObject>(userId, name, refreshDate);
    native->firstName = firstName;
    native->middleName = middleName;
    native->lastName = lastName;
    native->linkURL = linkURL;
    native->imageURL = imageURL;
    native->email = email;
    native->friendIDs = friendIDs;
    native->birthday = birthday;
    native->ageRange = bindings::toNative(ageRange);
    native->hometown = bindings::toNative(hometown);
    native->location = bindings::toNative(location);
    native->gender = gender;
    native->limited = isLimited;
    auto adapter = std::make_shared<SocialSdkProfile>(HandleMarker{});
    adapter->adopt(native);
    return adapter;
}

std::string SocialSdkProfile::getUserID() { return profileObjectOf(*this)->userId; }
std::optional<std::string> SocialSdkProfile::getFirstName() { return profileObjectOf(*this)->firstName; }
std::optional<std::string> SocialSdkProfile::getMiddleName() { return profileObjectOf(*this)->middleName; }
std::optional<std::string> SocialSdkProfile::getLastName() { return profileObjectOf(*this)->lastName; }
std::string SocialSdkProfile::getName() { return profileObjectOf(*this)->name; }
std::optional<std::string> SocialSdkProfile::getLinkURL() { return profileObjectOf(*this)->linkURL; }
int64_t SocialSdkProfile::getRefreshDate() { return profileObjectOf(*this)->refreshDate; }
std::optional<std::string> SocialSdkProfile::getImageURL() { return profileObjectOf(*this)->imageURL; }
std::optional<std::string> SocialSdkProfile::getEmail() { return profileObjectOf(*this)->email; }
std::optional<std::vector<std::string>> SocialSdkProfile::getFriendIDs() { return profileObjectOf(*this)->friendIDs; }
std::optional<int64_t> SocialSdkProfile::getBirthday() { return profileObjectOf(*this)->birthday; }
std::optional<std::string> SocialSdkProfile::getGender() { return profileObjectOf(*this)->gender; }

std::shared_ptr<SocialSdkUserAgeRange> SocialSdkProfile::getAgeRange() {
    return fromNative<SocialSdkUserAgeRange>(profileObjectOf(*this)->ageRange);
}
std::shared_ptr<SocialSdkLocation> SocialSdkProfile::getHometown() {
    return fromNative<SocialSdkLocation>(profileObjectOf(*this)->hometown);
}
std::shared_ptr<SocialSdkLocation> SocialSdkProfile::getLocation() {
    return fromNative<SocialSdkLocation>(profileObjectOf(*this)->location);
}

std::optional<int64_t> SocialSdkUserAgeRange::getMin() {
    return liveNativeAs<platform::social::UserAgeRangeObject>(*this, "SDKUserAgeRange")->min;
}
std::optional<int64_t> SocialSdkUserAgeRange::getMax() {
    return liveNativeAs<platform::social::UserAgeRangeObject>(*this, "SDKUserAgeRange")->max;
}
std::shared_ptr<SocialSdkUserAgeRange> SocialSdkUserAgeRange::ageRangeFromDictionary(
    const std::optional<std::map<std::string, std::string>>& dictionary) {
    return fromNative<SocialSdkUserAgeRange>(platform::social::UserAgeRangeObject::fromDictionary(dictionary));
}

std::string SocialSdkLocation::getId() { return liveNativeAs<platform::social::LocationObject>(*this, "SDKLocation")->id; }
std::string SocialSdkLocation::getName() {
    return liveNativeAs<platform::social::LocationObject>(*this, "SDKLocation")->name;
}
std::shared_ptr<SocialSdkLocation> SocialSdkLocation::locationFromDictionary(
    const std::optional<std::map<std::string, std::string>>& dictionary) {
    return fromNative<SocialSdkLocation>(platform::social::LocationObject::fromDictionary(dictionary));
}

std::shared_ptr<SocialSdkProfile> SocialSdkProfile::getCurrentProfile() {
    return fromNative<SocialSdkProfile>(platform::social::SocialSdk::currentProfile());
}

void SocialSdkProfile::setCurrentProfile(const std::shared_ptr<SocialSdkProfile>& profile) {
    platform::social::SocialSdk::setCurrentProfile(profile ? profile->toNative() : nullptr);
}

void SocialSdkProfile::enableUpdatesOnAccessTokenChange(bool enable) {
    platform::social::SocialSdk::setFlag("profileUpdatesOnAccessTokenChange", enable);
}
bool SocialSdkProfile::isUpdatedWithAccessTokenChange() {
    return platform::social::SocialSdk::flag("profileUpdatesOnAccessTokenChange");
}
void SocialSdkProfile::setIsUpdatedWithAccessTokenChange(bool value) { enableUpdatesOnAccessTokenChange(value); }

std::shared_ptr<SocialSdkApplicationDelegate> SocialSdkApplicationDelegate::make() {
    auto adapter = std::make_shared<SocialSdkApplicationDelegate>(HandleMarker{});
    adapter->adopt(std::make_shared<ApplicationDelegateObject>());
    return adapter;
}

std::shared_ptr<SocialSdkApplicationDelegate> SocialSdkApplicationDelegate::getSharedInstance() {
    static const platform::objects::NativeRef shared = std::make_shared<ApplicationDelegateObject>();
    return fromNative<SocialSdkApplicationDelegate>(shared);
}

// The stand-in SDK answers for the process and asks nothing of the application object.
bool SocialSdkApplicationDelegate::openURL(const std::shared_ptr<ObjectAdapter>&, const std::string& url,
                                           const std::optional<std::string>& sourceApplication,
                                           const std::optional<std::string>& annotation) {
    return platform::social::SocialSdk::openUrl(url, sourceApplication, annotation);
}

bool SocialSdkApplicationDelegate::openURL(const std::shared_ptr<ObjectAdapter>&, const std::string& url,
                                           const std::map<std::string, std::string>& options) {
    return platform::social::SocialSdk::openUrl(url, options);
}

bool SocialSdkApplicationDelegate::didFinishLaunching(
    const std::shared_ptr<ObjectAdapter>&, const std::optional<std::map<std::string, std::string>>& launchOptions) {
    return platform::social::SocialSdk::finishLaunching(launchOptions);
}

}  // namespace bindings::social
