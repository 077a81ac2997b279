#pragma once

#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/ObjectAdapter.h"

namespace bindings::social {

/// A string constant the SDK exports, as a value of its group (event names, parameter names).
class SocialSdkConstant {
public:
    explicit SocialSdkConstant(std::string text) : text(std::move(text)) {}
    const std::string& toString() const { return text; }
    bool operator==(const SocialSdkConstant& other) const { return text == other.text; }
    bool operator<(const SocialSdkConstant& other) const { return text < other.text; }

private:
    std::string text;
};

/// The event names the SDK predefines; each reads the SDK's exported constant.
class SocialSdkAppEventName : public SocialSdkConstant {
public:
    using SocialSdkConstant::SocialSdkConstant;
    static SocialSdkAppEventName AdClick();
    static SocialSdkAppEventName AdImpression();
    static SocialSdkAppEventName CompletedRegistration();
    static SocialSdkAppEventName CompletedTutorial();
    static SocialSdkAppEventName Contact();
    static SocialSdkAppEventName CustomizeProduct();
    static SocialSdkAppEventName Donate();
    static SocialSdkAppEventName FindLocation();
    static SocialSdkAppEventName Rated();
    static SocialSdkAppEventName Schedule();
    static SocialSdkAppEventName Searched();
    static SocialSdkAppEventName SubmitApplication();
    static SocialSdkAppEventName ViewedContent();
    static SocialSdkAppEventName AchievedLevel();
    static SocialSdkAppEventName UnlockedAchievement();
    static SocialSdkAppEventName SpentCredits();
};

/// The parameter names the SDK predefines.
class SocialSdkAppEventParameterName : public SocialSdkConstant {
public:
    using SocialSdkConstant::SocialSdkConstant;
    static SocialSdkAppEventParameterName Content();
    static SocialSdkAppEventParameterName ContentID();
    static SocialSdkAppEventParameterName ContentType();
    static SocialSdkAppEventParameterName Description();
    static SocialSdkAppEventParameterName Level();
    static SocialSdkAppEventParameterName MaxRatingValue();
    static SocialSdkAppEventParameterName NumItems();
    static SocialSdkAppEventParameterName RegistrationMethod();
    static SocialSdkAppEventParameterName SearchString();
    static SocialSdkAppEventParameterName Success();
    static SocialSdkAppEventParameterName AdType();
};

/// The SDK's own logging behaviours. Each member reads its exported constant at first use and
/// keeps it; this process exports none of them, so a use fails with UnboundFunctionError.
class SocialSdkLoggingBehavior {
public:
    static const SocialSdkLoggingBehavior& AccessTokens();
    static const SocialSdkLoggingBehavior& PerformanceCharacteristics();
    static const SocialSdkLoggingBehavior& AppEvents();
    static const SocialSdkLoggingBehavior& Informational();
    static const SocialSdkLoggingBehavior& CacheErrors();
    static const SocialSdkLoggingBehavior& UIControlErrors();
    static const SocialSdkLoggingBehavior& GraphAPIDebugWarning();
    static const SocialSdkLoggingBehavior& GraphAPIDebugInfo();
    static const SocialSdkLoggingBehavior& NetworkRequests();
    static const SocialSdkLoggingBehavior& DeveloperErrors();

    /// The member holding the value, compared in member order; none found is an
    /// IllegalArgumentException "No constant with value <v> found in <group>".
    static const SocialSdkLoggingBehavior& valueOf(const std::string& value);
    /// The member's value, read at its first use.
    const std::string& value() const;
    const std::string& name() const { return getter; }
    /// Conversions: null gives none, none gives null.
    static std::optional<std::string> toNative(const SocialSdkLoggingBehavior* member);
    static const SocialSdkLoggingBehavior* fromNative(const std::optional<std::string>& value);

    explicit SocialSdkLoggingBehavior(std::string getter) : getter(std::move(getter)) {}

private:
    std::string getter;
    mutable std::optional<std::string> cached;
};

/// The SDK's app-event logger; the game uses only the shared one.
class SocialSdkAppEvents : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "SocialSdkAppEvents";
    using Parameters = std::map<SocialSdkAppEventParameterName, std::string>;
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static std::shared_ptr<SocialSdkAppEvents> getShared();
    /// A new logger of the SDK's own (the game uses only the shared one).
    static std::shared_ptr<SocialSdkAppEvents> make();

    /// The user id attached to logged events; null crosses as none.
    std::optional<std::string> getUserID();
    void setUserID(const std::optional<std::string>& id);
    /// The SDK's anonymous id of this installation.
    std::optional<std::string> getAnonymousID();
    void logEvent(const std::optional<SocialSdkAppEventName>& name);
    void logEvent(const std::optional<SocialSdkAppEventName>& name, double valueToSum);
    /// The parameters are the caller's: none is kept after the call. Null parameters cross as
    /// none, and the SDK logs the event without parameters.
    void logEvent(const std::optional<SocialSdkAppEventName>& name, const std::optional<Parameters>& parameters);
    void logEvent(const std::optional<SocialSdkAppEventName>& name, double valueToSum,
                  const std::optional<Parameters>& parameters);
    /// Logs that a push notification with this payload was opened; a null payload crosses as
    /// none.
    void logPushNotificationOpen(const std::optional<std::map<std::string, std::string>>& payload);
    void activateApp();
    /// Sends the queued events now.
    void flush();
    /// Registers the push device token, as bytes or as text.
    void setPushNotificationsDeviceToken(const std::vector<uint8_t>& token);
    void setPushNotificationsDeviceTokenString(const std::optional<std::string>& token);
    /// Lets the SDK log events from the page of that web view; null crosses as none.
    void augmentHybridWebView(const std::shared_ptr<ObjectAdapter>& webView);
    /// Constants this process does not export: each call fails with UnboundFunctionError.
    static std::string LoggingResultNotification();
    static std::string OverrideAppIDBundleKey();

private:
    void send(const std::optional<SocialSdkAppEventName>& name, std::optional<double> valueToSum,
              const std::optional<Parameters>& parameters);
};

/// The SDK's process-wide settings: each read asks the SDK, each write hands the value over.
class SocialSdkSettings {
public:
    SocialSdkSettings() = delete;
    /// The logging behaviours' values, as the SDK keeps them (a native set).
    static std::optional<std::set<std::string>> getLoggingBehaviors();
    static void setLoggingBehaviors(const std::optional<std::set<std::string>>& behaviors);
    static std::optional<std::string> getAppID();
    static void setAppID(const std::optional<std::string>& value);
    static std::optional<std::string> getAppURLSchemeSuffix();
    static void setAppURLSchemeSuffix(const std::optional<std::string>& value);
    static std::optional<std::string> getClientToken();
    static void setClientToken(const std::optional<std::string>& value);
    /// Write only.
    static void setGraphErrorRecoveryDisabled(bool flag);
    static std::optional<std::string> getDisplayName();
    static void setDisplayName(const std::optional<std::string>& value);
    static std::optional<std::string> getFacebookDomainPart();
    static void setFacebookDomainPart(const std::optional<std::string>& value);
    static double getJPEGCompressionQuality();
    static void setJPEGCompressionQuality(double value);
    static bool autoLogAppEventsEnabled();
    static void setAutoLogAppEventsEnabled(bool flag);
    static bool codelessDebugLogEnabled();
    static void setCodelessDebugLogEnabled(bool flag);
    static bool advertiserIDCollectionEnabled();
    static void setAdvertiserIDCollectionEnabled(bool flag);
    static bool limitsEventAndDataUsage();
    static void setLimitEventAndDataUsage(bool flag);
    static std::string getSdkVersion();
    /// The second accessor of the logging behaviours: the same set.
    static std::optional<std::set<std::string>> getLoggingBehavior();
    static void setLoggingBehavior(const std::optional<std::set<std::string>>& behaviors);
    /// Take the member's value, so they fail as a logging behaviour's use does.
    static void enableLoggingBehavior(const SocialSdkLoggingBehavior& behavior);
    static void disableLoggingBehavior(const SocialSdkLoggingBehavior& behavior);
    static std::optional<std::string> getLegacyUserDefaultTokenInformationKeyName();
    static void setLegacyUserDefaultTokenInformationKeyName(const std::optional<std::string>& value);
    static std::optional<std::string> graphAPIVersion();
    static void setGraphAPIVersion(const std::optional<std::string>& value);
};

}  // namespace bindings::social
