/*
 * Gives the program the social SDK's event logger, its exported string constants and its
 * process-wide settings. Constants are looked up by symbol name in one table of bound symbols,
 * shared by event names, parameter names, logging behaviours and the logger's own constants. Event
 * and parameter names then travel as plain text: the logEvent() overloads all end in send(), which
 * converts them and calls the native logger behind the adapter. The settings keep no state here;
 * their accessors forward to the SDK, and logging behaviours are turned into their exported text
 * on the way.
 */
#include "bindings/social/SocialSdkAppEvents.h"

#include <array>

#include "bindings/Conversions.h"
#include "doz/utils/detail/Throw.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {

namespace {

// Returns the text of one exported constant. The class and operation names are passed on only when
// the symbol is first seen; a later call with the same symbol reuses that entry, whatever names it
// brings.
std::string socialSdkExport(const char* adapterClass, const char* operation, const char* symbol) {
    // Each name is bound once per symbol and read on every access (rule 6).
    static std::mutex lock;
    // Entries are never erased, and each BoundSymbol sits in its own allocation, so a pointer to
    // one stays valid after the lock is released and while other symbols are added.
    static std::map<std::string, std::unique_ptr<BoundSymbol<std::string>>> bound;
    BoundSymbol<std::string>* slot = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        // operator[] inserts an empty pointer for a new symbol. If creating the BoundSymbol
        // throws, that empty pointer stays in the map, and the test below makes the next call try
        // again.
        auto& entry = bound[symbol];
        if (!entry) {
            entry = std::make_unique<BoundSymbol<std::string>>(adapterClass, operation, symbol,
                                                               platform::social::exportSocialSdkSymbols);
        }
        slot = entry.get();
    }
    // Runs after the map's lock is released, so reading one symbol does not hold up the lookup of
    // another.
    return slot->get();
}

constexpr const char* LOGGING_BEHAVIOR_GROUP = "brisora.bindings.social.SocialSdkLoggingBehavior";

// The members are built once, at the first call, and live until the program ends, so the
// references and pointers handed out below stay valid. Their order is a contract: the accessors
// pick members by index, and valueOf() searches from the front.
const std::array<SocialSdkLoggingBehavior, 10>& loggingBehaviors() {
    static const std::array<SocialSdkLoggingBehavior, 10> members{
        SocialSdkLoggingBehavior("AccessTokens"),         SocialSdkLoggingBehavior("PerformanceCharacteristics"),
        SocialSdkLoggingBehavior("AppEvents"),            SocialSdkLoggingBehavior("Informational"),
        SocialSdkLoggingBehavior("CacheErrors"),          SocialSdkLoggingBehavior("UIControlErrors"),
        SocialSdkLoggingBehavior("GraphAPIDebugWarning"), SocialSdkLoggingBehavior("GraphAPIDebugInfo"),
        SocialSdkLoggingBehavior("NetworkRequests"),      SocialSdkLoggingBehavior("DeveloperErrors"),
    };
    return members;
}

}  // namespace

// The member name is used three times: as the method, as the operation text and as the end of the
// symbol. AdClick gives the method AdClick(), the operation "AdClick()" and the symbol
// "SDKAppEventNameAdClick". Renaming a member therefore changes the symbol that is looked up.
#define BRISORA_SOCIAL_EVENT_NAME(member)                                                                        \
    SocialSdkAppEventName SocialSdkAppEventName::member() {                                                      \
        return SocialSdkAppEventName(socialSdkExport("SocialSdkAppEventName", #member "()", "SDKAppEventName" #member)); \
    }
// These definitions return a new value at each call and ask socialSdkExport() again each time,
// unlike the logging behaviours, which keep their text. The parameter names further down work the
// same way with their own prefix, so ContentID looks up "SDKAppEventParameterNameContentID".
BRISORA_SOCIAL_EVENT_NAME(AdClick)
BRISORA_SOCIAL_EVENT_NAME(AdImpression)
BRISORA_SOCIAL_EVENT_NAME(CompletedRegistration)
BRISORA_SOCIAL_EVENT_NAME(CompletedTutorial)
BRISORA_SOCIAL_EVENT_NAME(Contact)
BRISORA_SOCIAL_EVENT_NAME(CustomizeProduct)
BRISORA_SOCIAL_EVENT_NAME(Donate)
BRISORA_SOCIAL_EVENT_NAME(FindLocation)
BRISORA_SOCIAL_EVENT_NAME(Rated)
BRISORA_SOCIAL_EVENT_NAME(Schedule)
BRISORA_SOCIAL_EVENT_NAME(Searched)
BRISORA_SOCIAL_EVENT_NAME(SubmitApplication)
BRISORA_SOCIAL_EVENT_NAME(ViewedContent)
BRISORA_SOCIAL_EVENT_NAME(AchievedLevel)
BRISORA_SOCIAL_EVENT_NAME(UnlockedAchievement)
BRISORA_SOCIAL_EVENT_NAME(SpentCredits)
#undef BRISORA_SOCIAL_EVENT_NAME

#define BRISORA_SOCIAL_PARAMETER_NAME(member)                                                                     \
    SocialSdkAppEventParameterName SocialSdkAppEventParameterName::member() {                                     \
        return SocialSdkAppEventParameterName(                                                                    \
            socialSdkExport("SocialSdkAppEventParameterName", #member "()", "SDKAppEventParameterName" #member)); \
    }
BRISORA_SOCIAL_PARAMETER_NAME(Content)
BRISORA_SOCIAL_PARAMETER_NAME(ContentID)
BRISORA_SOCIAL_PARAMETER_NAME(ContentType)
BRISORA_SOCIAL_PARAMETER_NAME(Description)
BRISORA_SOCIAL_PARAMETER_NAME(Level)
BRISORA_SOCIAL_PARAMETER_NAME(MaxRatingValue)
BRISORA_SOCIAL_PARAMETER_NAME(NumItems)
BRISORA_SOCIAL_PARAMETER_NAME(RegistrationMethod)
BRISORA_SOCIAL_PARAMETER_NAME(SearchString)
BRISORA_SOCIAL_PARAMETER_NAME(Success)
BRISORA_SOCIAL_PARAMETER_NAME(AdType)
#undef BRISORA_SOCIAL_PARAMETER_NAME

const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::AccessTokens() { return loggingBehaviors()[0]; }
// The index has to match the member's place in loggingBehaviors(): PerformanceCharacteristics is
// listed second, so it is 1. The compiler would accept a wrong index, and the accessor would
// return another member.
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::PerformanceCharacteristics() { return loggingBehaviors()[1]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::AppEvents() { return loggingBehaviors()[2]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::Informational() { return loggingBehaviors()[3]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::CacheErrors() { return loggingBehaviors()[4]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::UIControlErrors() { return loggingBehaviors()[5]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::GraphAPIDebugWarning() { return loggingBehaviors()[6]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::GraphAPIDebugInfo() { return loggingBehaviors()[7]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::NetworkRequests() { return loggingBehaviors()[8]; }
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::DeveloperErrors() { return loggingBehaviors()[9]; }

// Builds the symbol from the member's name: AppEvents looks up "SDKLoggingBehaviorAppEvents" under
// the operation "AppEvents()".
const std::string& SocialSdkLoggingBehavior::value() const {
    // A static local of a member function is shared by all instances, so first reads of different
    // members also wait for one another. This lock is taken before the one in socialSdkExport();
    // code there must not call value(), or the thread would lock this mutex twice.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // The text is stored only after the read succeeds. If socialSdkExport() throws, the guard
    // releases the lock, the member stays without a value and the next call reads again.
    if (!cached) {
        cached = socialSdkExport("SocialSdkLoggingBehavior", (getter + "()").c_str(),
                                 ("SDKLoggingBehavior" + getter).c_str());
    }
    // The stored text is never reset or replaced, so the reference remains usable after the lock
    // is gone, for as long as the member lives.
    return *cached;
}

// Comparing needs each member's text, so the search may trigger first reads. A read that throws
// ends the search with that error, before later members are compared and before the exception
// below is reached.
const SocialSdkLoggingBehavior& SocialSdkLoggingBehavior::valueOf(const std::string& value) {
    for (const SocialSdkLoggingBehavior& member : loggingBehaviors()) {
        if (member.value() == value) return member;
    }
    // No return follows, so this call has to throw.
    doz::utils::throwIllegalArgumentException("No constant with value " + value + " found in " +
                                               LOGGING_BEHAVIOR_GROUP);
}

// Only a null member skips the read; for a real one, an error from value() passes through to the
// caller.
std::optional<std::string> SocialSdkLoggingBehavior::toNative(const SocialSdkLoggingBehavior* member) {
    return member != nullptr ? std::optional<std::string>(member->value()) : std::nullopt;
}

// Text that matches no member raises valueOf()'s exception; null is returned only for none. The
// pointer refers to one of the static members, so the caller must not delete it.
const SocialSdkLoggingBehavior* SocialSdkLoggingBehavior::fromNative(const std::optional<std::string>& value) {
    return value ? &valueOf(*value) : nullptr;
}

std::shared_ptr<SocialSdkAppEvents> SocialSdkAppEvents::getShared() {
    return bindings::fromNative<SocialSdkAppEvents>(platform::social::SocialSdk::sharedAppEvents());
}

std::shared_ptr<SocialSdkAppEvents> SocialSdkAppEvents::make() {
    auto adapter = std::make_shared<SocialSdkAppEvents>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::social::AppEventsObject>());
    return adapter;
}

namespace {

// The instance methods below get their native logger here, so the expected class and its native
// name are stated in one place.
std::shared_ptr<platform::social::AppEventsObject> appEventsOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::social::AppEventsObject>(adapter, "SDKAppEvents");
}

}  // namespace

std::optional<std::string> SocialSdkAppEvents::getUserID() { return appEventsOf(*this)->userId(); }
void SocialSdkAppEvents::setUserID(const std::optional<std::string>& id) { appEventsOf(*this)->setUserId(id); }
std::optional<std::string> SocialSdkAppEvents::getAnonymousID() { return appEventsOf(*this)->anonymousId(); }

void SocialSdkAppEvents::logPushNotificationOpen(const std::optional<std::map<std::string, std::string>>& payload) {
    appEventsOf(*this)->logPushNotificationOpen(payload);
}

void SocialSdkAppEvents::flush() { appEventsOf(*this)->flush(); }

// The bytes and the text form go to separate SDK calls, and neither is converted into the other
// here.
void SocialSdkAppEvents::setPushNotificationsDeviceToken(const std::vector<uint8_t>& token) {
    appEventsOf(*this)->setPushDeviceToken(token);
}

void SocialSdkAppEvents::setPushNotificationsDeviceTokenString(const std::optional<std::string>& token) {
    appEventsOf(*this)->setPushDeviceTokenText(token);
}

void SocialSdkAppEvents::augmentHybridWebView(const std::shared_ptr<ObjectAdapter>& webView) {
    appEventsOf(*this)->augmentHybridWebView(bindings::toNative(webView));
}

// Common end of the logEvent() overloads. A missing value or parameter map stays none up to the
// SDK call, so a value of 0.0 is still passed as a value and is not confused with an event that
// has none.
void SocialSdkAppEvents::send(const std::optional<SocialSdkAppEventName>& name, std::optional<double> valueToSum,
                              const std::optional<Parameters>& parameters) {
    const auto events = appEventsOf(*this);
    std::optional<std::map<std::string, std::string>> native;
    if (parameters) {
        // Creates the map before the loop, so empty parameters cross as an empty map and only null
        // parameters cross as none.
        native.emplace();
        // Parameter keys are ordered by their text, so two keys of the source map never share one
        // text and no entry overwrites another here.
        for (const auto& [key, value] : *parameters) (*native)[key.toString()] = value;
    }
    events->logEvent(name ? std::optional<std::string>(name->toString()) : std::nullopt, valueToSum, native);
}

void SocialSdkAppEvents::logEvent(const std::optional<SocialSdkAppEventName>& name) {
    send(name, std::nullopt, std::nullopt);
}

// With a value of 2.5 this becomes send(name, 2.5, none): the value is present and the parameters
// are absent.
void SocialSdkAppEvents::logEvent(const std::optional<SocialSdkAppEventName>& name, double valueToSum) {
    send(name, valueToSum, std::nullopt);
}

void SocialSdkAppEvents::logEvent(const std::optional<SocialSdkAppEventName>& name,
                                  const std::optional<Parameters>& parameters) {
    send(name, std::nullopt, parameters);
}

void SocialSdkAppEvents::logEvent(const std::optional<SocialSdkAppEventName>& name, double valueToSum,
                                  const std::optional<Parameters>& parameters) {
    send(name, valueToSum, parameters);
}

void SocialSdkAppEvents::activateApp() { appEventsOf(*this)->activateApp(); }

// Here and in the next method the symbol is written out in full, not assembled from a member name,
// so it has to be kept in step by hand.
std::string SocialSdkAppEvents::LoggingResultNotification() {
    return socialSdkExport("SocialSdkAppEvents", "LoggingResultNotification()", "SDKAppEventsLoggingResultNotification");
}

std::string SocialSdkAppEvents::OverrideAppIDBundleKey() {
    return socialSdkExport("SocialSdkAppEvents", "OverrideAppIDBundleKey()", "SDKAppEventsOverrideAppIDBundleKey");
}

std::optional<std::set<std::string>> SocialSdkSettings::getLoggingBehaviors() {
    return platform::social::SocialSdk::loggingBehaviors();
}
void SocialSdkSettings::setLoggingBehaviors(const std::optional<std::set<std::string>>& behaviors) {
    platform::social::SocialSdk::setLoggingBehaviors(behaviors);
}
// Forwards to the plural accessor, as its setter does, so both pairs work on the same set and
// cannot drift apart.
std::optional<std::set<std::string>> SocialSdkSettings::getLoggingBehavior() { return getLoggingBehaviors(); }
void SocialSdkSettings::setLoggingBehavior(const std::optional<std::set<std::string>>& behaviors) {
    setLoggingBehaviors(behaviors);
}
// Text settings are addressed by a string key. The getter and setter must spell it identically,
// because the compiler would not notice a difference.
std::optional<std::string> SocialSdkSettings::getAppURLSchemeSuffix() {
    return platform::social::SocialSdk::setting("appURLSchemeSuffix");
}
void SocialSdkSettings::setAppURLSchemeSuffix(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("appURLSchemeSuffix", value);
}
void SocialSdkSettings::setGraphErrorRecoveryDisabled(bool flag) {
    platform::social::SocialSdk::setFlag("graphErrorRecoveryDisabled", flag);
}
std::optional<std::string> SocialSdkSettings::getFacebookDomainPart() {
    return platform::social::SocialSdk::setting("facebookDomainPart");
}
void SocialSdkSettings::setFacebookDomainPart(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("facebookDomainPart", value);
}
// The value passes in both directions as it is; no range is applied here.
double SocialSdkSettings::getJPEGCompressionQuality() { return platform::social::SocialSdk::jpegCompressionQuality(); }
void SocialSdkSettings::setJPEGCompressionQuality(double value) {
    platform::social::SocialSdk::setJpegCompressionQuality(value);
}
std::optional<std::string> SocialSdkSettings::getLegacyUserDefaultTokenInformationKeyName() {
    return platform::social::SocialSdk::setting("legacyUserDefaultTokenInformationKeyName");
}
void SocialSdkSettings::setLegacyUserDefaultTokenInformationKeyName(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("legacyUserDefaultTokenInformationKeyName", value);
}
std::optional<std::string> SocialSdkSettings::getAppID() { return platform::social::SocialSdk::setting("appID"); }
void SocialSdkSettings::setAppID(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("appID", value);
}
std::optional<std::string> SocialSdkSettings::getClientToken() {
    return platform::social::SocialSdk::setting("clientToken");
}
void SocialSdkSettings::setClientToken(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("clientToken", value);
}
std::optional<std::string> SocialSdkSettings::getDisplayName() {
    return platform::social::SocialSdk::setting("displayName");
}
void SocialSdkSettings::setDisplayName(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("displayName", value);
}
// On/off settings use flag() and setFlag() in place of setting() and setSetting(). The key is not
// the method's name: it is "autoLogAppEvents", without the "Enabled" ending, for both the read and
// the write.
bool SocialSdkSettings::autoLogAppEventsEnabled() { return platform::social::SocialSdk::flag("autoLogAppEvents"); }
void SocialSdkSettings::setAutoLogAppEventsEnabled(bool flag) {
    platform::social::SocialSdk::setFlag("autoLogAppEvents", flag);
}
bool SocialSdkSettings::codelessDebugLogEnabled() { return platform::social::SocialSdk::flag("codelessDebugLog"); }
void SocialSdkSettings::setCodelessDebugLogEnabled(bool flag) {
    platform::social::SocialSdk::setFlag("codelessDebugLog", flag);
}
bool SocialSdkSettings::advertiserIDCollectionEnabled() {
    return platform::social::SocialSdk::flag("advertiserIDCollection");
}
void SocialSdkSettings::setAdvertiserIDCollectionEnabled(bool flag) {
    platform::social::SocialSdk::setFlag("advertiserIDCollection", flag);
}
// The getter says "limits" and the setter "Limit", but both use the key "limitEventAndDataUsage".
bool SocialSdkSettings::limitsEventAndDataUsage() { return platform::social::SocialSdk::flag("limitEventAndDataUsage"); }
void SocialSdkSettings::setLimitEventAndDataUsage(bool flag) {
    platform::social::SocialSdk::setFlag("limitEventAndDataUsage", flag);
}
std::string SocialSdkSettings::getSdkVersion() { return platform::social::SocialSdk::sdkVersion(); }
std::optional<std::string> SocialSdkSettings::graphAPIVersion() {
    return platform::social::SocialSdk::setting("graphAPIVersion");
}
void SocialSdkSettings::setGraphAPIVersion(const std::optional<std::string>& value) {
    platform::social::SocialSdk::setSetting("graphAPIVersion", value);
}
// The behaviour's text is read before the SDK is called, so when that read throws, the SDK's set
// is left unchanged. Disabling follows the same order.
void SocialSdkSettings::enableLoggingBehavior(const SocialSdkLoggingBehavior& behavior) {
    platform::social::SocialSdk::enableLoggingBehavior(behavior.value());
}
void SocialSdkSettings::disableLoggingBehavior(const SocialSdkLoggingBehavior& behavior) {
    platform::social::SocialSdk::disableLoggingBehavior(behavior.value());
}

}  // namespace bindings::social
