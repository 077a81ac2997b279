#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"

namespace bindings {
class ArchiveCoder;
class ArchiveDecoder;
}  // namespace bindings

namespace bindings::social {

class SocialSdkGraphRequestCompletion;

/// The copying callback interface: `copy()` gives a copy of the object (or null). A native
/// object that answers it and has no adapter of its own enters the program as its proxy; a
/// program object implements it by deriving from SocialSdkCopyingImplementation.
class SocialSdkCopying {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkCopying";
    virtual ~SocialSdkCopying() = default;
    virtual std::shared_ptr<ObjectAdapter> copy() = 0;
};

/// A native object typed by the copying interface, entering the program: null for none; the
/// registered adapter (a program implementation is itself); an access token as its adapter; any
/// other object as the interface's proxy.
std::shared_ptr<SocialSdkCopying> socialSdkCopyingFromNative(const platform::objects::NativeRef& native);

/// The interface's native proxy: `copy()` sends the copy message to the native object.
class SocialSdkCopyingProxy final : public ObjectAdapter, public SocialSdkCopying {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkCopying$Proxy";
    explicit SocialSdkCopyingProxy(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::shared_ptr<ObjectAdapter> copy() override;
};

/// The base of a program object implementing the interface. The SDK reaches it through its
/// callback entry, which returns the native object of the program's copy (none for null, or
/// once the program object has gone).
class SocialSdkCopyingImplementation : public ObjectAdapter, public SocialSdkCopying {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkCopying$Implementation";
    std::string_view adapterName() const override { return ADAPTER_NAME; }

protected:
    SocialSdkCopyingImplementation() = default;
    platform::objects::NativeRef makeNative() override;
};

/// An access token of the social SDK, with the SDK's process-wide current token. Dates are
/// milliseconds since 1970-01-01 UTC. The token text is a secret: never logged, and so is an
/// archive of the token.
class SocialSdkAccessToken : public ObjectAdapter, public SocialSdkCopying {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkAccessToken";
    explicit SocialSdkAccessToken(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// Restores an archived token. An archive of another class, or one that lacks a value of the
    /// token, gives no token: a runtime error that quotes nothing of the archive.
    static std::shared_ptr<SocialSdkAccessToken> make(const std::shared_ptr<ArchiveDecoder>& decoder);

    /// The form with permission arrays, the only one with a data-access expiration; a
    /// permission listed twice counts once.
    static std::shared_ptr<SocialSdkAccessToken> make(const std::string& tokenString,
                                                      const std::vector<std::string>& permissions,
                                                      const std::vector<std::string>& declinedPermissions,
                                                      const std::string& appId, const std::string& userId,
                                                      int64_t expirationDate, int64_t refreshDate,
                                                      int64_t dataAccessExpirationDate);
    /// The form with permission sets: data access expires with the token, the SDK's default.
    static std::shared_ptr<SocialSdkAccessToken> make(const std::string& tokenString,
                                                      const std::set<std::string>& permissions,
                                                      const std::set<std::string>& declinedPermissions,
                                                      const std::string& appId, const std::string& userId,
                                                      int64_t expirationDate, int64_t refreshDate);

    std::string getAppID();
    int64_t getDataAccessExpirationDate();
    std::set<std::string> getDeclinedPermissions();
    int64_t getExpirationDate();
    std::set<std::string> getPermissions();
    int64_t getRefreshDate();
    std::string getTokenString();
    std::string getUserID();
    bool isExpired();
    bool isDataAccessExpired();
    bool hasGranted(const std::string& permission);
    bool equalsTo(const std::shared_ptr<SocialSdkAccessToken>& other);
    /// Archives the token into the coder.
    void encode(const std::shared_ptr<ArchiveCoder>& coder);
    /// The SDK's copy of the token (the copy message): a new native token with the same values,
    /// as a SocialSdkAccessToken.
    std::shared_ptr<ObjectAdapter> copy() override;

    static std::shared_ptr<SocialSdkAccessToken> getCurrentAccessToken();
    static void setCurrentAccessToken(const std::shared_ptr<SocialSdkAccessToken>& token);
    static bool currentAccessTokenIsActive();
    /// Refreshes the current token from the service; the completion (may be null) hears the
    /// connection that carried the refresh, the result and the error.
    static void refreshCurrentAccessToken(const std::shared_ptr<SocialSdkGraphRequestCompletion>& completion);
    static bool supportsSecureCoding();
    /// The name of the SDK's token-change notification: a constant this process does not export.
    static std::string DidChangeNotification();
};

class SocialSdkAuthenticationToken : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkAuthenticationToken";
    explicit SocialSdkAuthenticationToken(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkAuthenticationToken> make(const std::string& tokenString,
                                                              const std::string& nonce,
                                                              const std::string& graphDomain);
    /// A secret: never logged.
    std::string getTokenString();
    std::string getNonce();
    std::string getGraphDomain();
    /// Archives the token (its text included) into the coder.
    void encode(const std::shared_ptr<ArchiveCoder>& coder);
    static std::shared_ptr<SocialSdkAuthenticationToken> getCurrentAuthenticationToken();
};

/// The age range a profile carries; a bound the SDK does not have is null.
class SocialSdkUserAgeRange : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkUserAgeRange";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::optional<int64_t> getMin();
    std::optional<int64_t> getMax();
    /// The SDK's range from the dictionary; a null dictionary passes none, and null comes back
    /// when the SDK gives none.
    static std::shared_ptr<SocialSdkUserAgeRange> ageRangeFromDictionary(
        const std::optional<std::map<std::string, std::string>>& dictionary);
};

class SocialSdkLocation : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkLocation";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::string getId();
    std::string getName();
    static std::shared_ptr<SocialSdkLocation> locationFromDictionary(
        const std::optional<std::map<std::string, std::string>>& dictionary);
};

class SocialSdkProfile : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkProfile";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// The SDK's three forms, each a new native profile: the short one, the one with the
    /// profile's details after it, and that one marked as a limited login's profile (the second
    /// form is the third's with `isLimited` off). Dates are milliseconds since 1970-01-01 UTC; a
    /// null value crosses as none.
    static std::shared_ptr<SocialSdkProfile> make(const std::string& userId, const std::optional<std::string>& firstName,
                                                  const std::optional<std::string>& middleName,
                                                  const std::optional<std::string>& lastName, const std::string& name,
                                                  const std::optional<std::string>& linkURL, int64_t refreshDate);
    static std::shared_ptr<SocialSdkProfile> make(
        const std::string& userId, const std::optional<std::string>& firstName,
        const std::optional<std::string>& middleName, const std::optional<std::string>& lastName,
        const std::string& name, const std::optional<std::string>& linkURL, int64_t refreshDate,
        const std::optional<std::string>& imageURL, const std::optional<std::string>& email,
        const std::optional<std::vector<std::string>>& friendIDs, const std::optional<int64_t>& birthday,
        const std::shared_ptr<SocialSdkUserAgeRange>& ageRange, const std::shared_ptr<SocialSdkLocation>& hometown,
        const std::shared_ptr<SocialSdkLocation>& location, const std::optional<std::string>& gender,
        bool isLimited = false);
    std::string getUserID();
    std::optional<std::string> getFirstName();
    std::optional<std::string> getMiddleName();
    std::optional<std::string> getLastName();
    std::string getName();
    std::optional<std::string> getLinkURL();
    int64_t getRefreshDate();
    std::optional<std::string> getImageURL();
    std::optional<std::string> getEmail();
    std::optional<std::vector<std::string>> getFriendIDs();
    std::optional<int64_t> getBirthday();
    std::optional<std::string> getGender();
    std::shared_ptr<SocialSdkUserAgeRange> getAgeRange();
    std::shared_ptr<SocialSdkLocation> getHometown();
    std::shared_ptr<SocialSdkLocation> getLocation();
    static std::shared_ptr<SocialSdkProfile> getCurrentProfile();
    static void setCurrentProfile(const std::shared_ptr<SocialSdkProfile>& profile);
    /// Whether the SDK reloads the current profile when the current access token changes.
    static void enableUpdatesOnAccessTokenChange(bool enable);
    static bool isUpdatedWithAccessTokenChange();
    static void setIsUpdatedWithAccessTokenChange(bool value);
};

/// The SDK's entry for the application's launch and URL-open events; the launcher uses only the
/// shared one.
class SocialSdkApplicationDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkApplicationDelegate";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// A new native object of the SDK's class, apart from the shared one.
    static std::shared_ptr<SocialSdkApplicationDelegate> make();
    static std::shared_ptr<SocialSdkApplicationDelegate> getSharedInstance();
    /// Whether the SDK handled the URL opened in the application (a login's return carries its
    /// token: never log it). A null application crosses as none; the stand-in SDK needs none.
    bool openURL(const std::shared_ptr<ObjectAdapter>& application, const std::string& url,
                 const std::optional<std::string>& sourceApplication, const std::optional<std::string>& annotation);
    /// The same with the system's URL-open options dictionary.
    bool openURL(const std::shared_ptr<ObjectAdapter>& application, const std::string& url,
                 const std::map<std::string, std::string>& options);
    /// Tells the SDK that the application finished launching with these launch options (none for
    /// a plain launch); whether the SDK started.
    bool didFinishLaunching(const std::shared_ptr<ObjectAdapter>& application,
                            const std::optional<std::map<std::string, std::string>>& launchOptions);
};

}  // namespace bindings::social
