/*
 * Gives the program typed access to the SDK's service, requests, response data, errors and request
 * configuration. Most methods fetch the live native object behind the adapter on each call and
 * read or write its fields, so no SDK state is cached here. Values are converted at the border:
 * enums to integers, errors to native errors, nested objects to adapters, and completion handlers
 * to blocks. Service-wide settings go to the static functions of platform::ads::AdSdk, not to the
 * shared service object. The request configuration works both ways: a proxy sends to the native
 * one, and callback entries let the SDK reach one written by the program.
 */
#include "bindings/ads/AdSdkService.h"

#include "bindings/ads/AdSdkAudioVideo.h"
#include "platform/ads/AdSdk.h"
#include "platform/uikit/WindowScene.h"

namespace bindings::ads {

namespace {

using platform::objects::NativeRef;

// The SDK's shared service: one for the process.
class AdServiceObject : public platform::objects::NativeObject {
public:
    // Carries only its class name; volume, muting, version and the rest are kept behind AdSdk.
    AdServiceObject() : NativeObject("SDKMobileAds") {}
};

std::shared_ptr<platform::ads::RequestObject> adRequestOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::RequestObject>(adapter, "SDKRequest");
}

}  // namespace

// None becomes a null reference, which adSdkErrorFromNative turns back into none. Domain, code and
// description are the only parts that cross, so anything else a native error holds is lost on a
// round trip.
NativeRef adSdkErrorToNative(const std::optional<AdSdkError>& error) {
    if (!error) return nullptr;
    return std::make_shared<platform::objects::NativeError>(error->domain, error->code, error->localizedDescription);
}

std::optional<AdSdkError> adSdkErrorFromNative(const NativeRef& native) {
    const auto error = nativeAs<platform::objects::NativeError>(native, "NSError");
    // Null is the native way to say that there was no error, so it must stay distinct from an
    // AdSdkError with code 0.
    if (!error) return std::nullopt;
    return AdSdkError{error->domain, error->code, error->localizedDescription};
}

// The native state is an integer; the conversion relies on the ids in EnumTraits, where 0 is
// NotReady and 1 is Ready.
AdSdkAdapterInitializationState AdSdkAdapterStatus::state() {
    return enumFromNative<AdSdkAdapterInitializationState>(
        liveNativeAs<platform::ads::AdapterStatusObject>(*this, "SDKAdapterStatus")->state);
}

double AdSdkAdapterStatus::latency() {
    return liveNativeAs<platform::ads::AdapterStatusObject>(*this, "SDKAdapterStatus")->latency;
}

std::string AdSdkAdapterStatus::description() {
    return liveNativeAs<platform::ads::AdapterStatusObject>(*this, "SDKAdapterStatus")->description;
}

// Builds a new map on each call, so changing the result does not touch the SDK's status. The
// adapters in it still read their native objects live.
std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> AdSdkInitializationStatus::adapterStatusesByClassName() {
    std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> statuses;
    const auto status = liveNativeAs<platform::ads::InitializationStatusObject>(*this, "SDKInitializationStatus");
    // A name without a status keeps its entry with a null pointer, so callers must test the value
    // and not only the key.
    for (const auto& [name, adapter] : status->adapters) statuses[name] = fromNative<AdSdkAdapterStatus>(adapter);
    return statuses;
}

namespace {

std::shared_ptr<platform::ads::AdValueObject> adValueOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::AdValueObject>(adapter, "SDKAdValue");
}

std::shared_ptr<platform::ads::NetworkResponseInfoObject> networkResponseInfoOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::NetworkResponseInfoObject>(adapter, "SDKAdNetworkResponseInfo");
}

std::shared_ptr<platform::ads::ResponseInfoObject> responseInfoOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::ResponseInfoObject>(adapter, "SDKResponseInfo");
}

}  // namespace

// Precision is stored as an integer and follows the EnumTraits ids: 2, for example, reads as
// PublisherProvided.
AdSdkValuePrecision AdSdkValue::getPrecision() {
    return enumFromNative<AdSdkValuePrecision>(adValueOf(*this)->precision);
}
double AdSdkValue::getValue() { return adValueOf(*this)->value; }
std::string AdSdkValue::getCurrencyCode() { return adValueOf(*this)->currencyCode; }

std::string AdSdkNetworkResponseInfo::getAdNetworkClassName() { return networkResponseInfoOf(*this)->adNetworkClassName; }
std::map<std::string, std::string> AdSdkNetworkResponseInfo::getAdUnitMapping() {
    return networkResponseInfoOf(*this)->adUnitMapping;
}
std::optional<std::string> AdSdkNetworkResponseInfo::getAdSourceName() { return networkResponseInfoOf(*this)->adSourceName; }
std::optional<std::string> AdSdkNetworkResponseInfo::getAdSourceID() { return networkResponseInfoOf(*this)->adSourceID; }
std::optional<std::string> AdSdkNetworkResponseInfo::getAdSourceInstanceName() {
    return networkResponseInfoOf(*this)->adSourceInstanceName;
}
std::optional<std::string> AdSdkNetworkResponseInfo::getAdSourceInstanceID() {
    return networkResponseInfoOf(*this)->adSourceInstanceID;
}
// The native field holds an untyped reference; it is unpacked here so that callers see none, not
// null, when there is no error.
std::optional<AdSdkError> AdSdkNetworkResponseInfo::getError() {
    return adSdkErrorFromNative(networkResponseInfoOf(*this)->error);
}
double AdSdkNetworkResponseInfo::getLatency() { return networkResponseInfoOf(*this)->latency; }
std::map<std::string, std::string> AdSdkNetworkResponseInfo::getDictionaryRepresentation() {
    return networkResponseInfoOf(*this)->dictionaryRepresentation();
}

std::optional<std::string> AdSdkResponseInfo::getResponseIdentifier() { return responseInfoOf(*this)->responseIdentifier; }
// None and an empty map are different answers, and both pass through unchanged.
std::optional<std::map<std::string, std::string>> AdSdkResponseInfo::getExtrasDictionary() {
    return responseInfoOf(*this)->extras;
}
std::shared_ptr<AdSdkNetworkResponseInfo> AdSdkResponseInfo::getLoadedAdNetworkResponseInfo() {
    return fromNative<AdSdkNetworkResponseInfo>(responseInfoOf(*this)->loadedNetwork);
}
// The result keeps the native order and has one element for each native entry. The vector is the
// caller's own, so editing it leaves the response as it was.
std::vector<std::shared_ptr<AdSdkNetworkResponseInfo>> AdSdkResponseInfo::getAdNetworkInfoArray() {
    std::vector<std::shared_ptr<AdSdkNetworkResponseInfo>> networks;
    for (const NativeRef& network : responseInfoOf(*this)->networks) {
        networks.push_back(fromNative<AdSdkNetworkResponseInfo>(network));
    }
    return networks;
}
std::map<std::string, std::string> AdSdkResponseInfo::getDictionaryRepresentation() {
    return responseInfoOf(*this)->dictionaryRepresentation();
}

// Built in two steps: the marker constructor makes an adapter with no native object, and adopt
// gives it one. The parameter accessors work on that native object, so adopt has to come before
// the adapter is handed out.
std::shared_ptr<AdSdkExtras> AdSdkExtras::make() {
    auto adapter = std::make_shared<AdSdkExtras>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::ExtrasObject>());
    return adapter;
}

std::optional<std::map<std::string, std::string>> AdSdkExtras::getAdditionalParameters() {
    return liveNativeAs<platform::ads::ExtrasObject>(*this, "SDKExtras")->additionalParameters;
}

// Replaces the whole map; nothing is merged. To add one parameter, read the current map, extend it
// and set it again. Passing none clears the field, which differs from setting an empty map.
void AdSdkExtras::setAdditionalParameters(const std::optional<std::map<std::string, std::string>>& parameters) {
    liveNativeAs<platform::ads::ExtrasObject>(*this, "SDKExtras")->additionalParameters = parameters;
}

std::shared_ptr<AdSdkRequest> AdSdkRequest::make() {
    // The SDK's request factory; the adapter takes its own reference.
    auto adapter = std::make_shared<AdSdkRequest>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::RequestObject>());
    return adapter;
}

std::shared_ptr<AdSdkNetworkExtras> adSdkNetworkExtrasFromNative(const NativeRef& native) {
    // The SDK's own extras must be recognised before the general case: the proxy has no
    // operations, so an ExtrasObject wrapped in it would lose access to its parameters. A null
    // reference fails this cast and takes the path below.
    if (std::dynamic_pointer_cast<platform::ads::ExtrasObject>(native)) {
        return fromNative<AdSdkNetworkExtras, AdSdkExtras>(native);
    }
    return fromNative<AdSdkNetworkExtras, AdSdkNetworkExtrasProxy>(native);
}

void AdSdkRequest::registerAdNetworkExtras(const std::shared_ptr<AdSdkNetworkExtras>& extras) {
    // The marker interface does not derive from ObjectAdapter, so a cross cast is needed to reach
    // toNative. It gives null both for null extras and for an implementation that is not an
    // adapter, and in either case nothing is registered.
    auto* adapter = dynamic_cast<ObjectAdapter*>(extras.get());
    const NativeRef native = adapter != nullptr ? adapter->toNative() : nullptr;
    if (!native) return;
    // Keyed by native class, so a request holds at most one extras object per class: registering a
    // second one of the same class replaces the first.
    adRequestOf(*this)->extras[native->className()] = native;
}

std::shared_ptr<AdSdkNetworkExtras> AdSdkRequest::adNetworkExtrasFor(const NativeClass& extrasClass) {
    const auto request = adRequestOf(*this);
    // The lookup uses find, not the index operator, so asking for a class that was never
    // registered leaves no empty entry in the request. The class name must equal the className()
    // used at registration.
    const auto found = request->extras.find(extrasClass.name());
    return found == request->extras.end() ? nullptr : adSdkNetworkExtrasFromNative(found->second);
}

void AdSdkRequest::removeAdNetworkExtrasFor(const NativeClass& extrasClass) {
    // Erasing a class that is not registered changes nothing.
    adRequestOf(*this)->extras.erase(extrasClass.name());
}

std::shared_ptr<ObjectAdapter> AdSdkRequest::getScene() {
    const NativeRef scene = adRequestOf(*this)->scene;
    // The result is dropped on purpose: the line only has nativeAs look at the scene as a
    // UIWindowScene, since the return type ObjectAdapter says nothing about its class.
    nativeAs<platform::uikit::WindowScene>(scene, "UIWindowScene");
    return fromNative<ObjectAdapter>(scene);
}

void AdSdkRequest::setScene(const std::shared_ptr<ObjectAdapter>& windowScene) {
    adRequestOf(*this)->scene = windowScene ? windowScene->toNative() : nullptr;
}

std::optional<std::vector<std::string>> AdSdkRequest::getKeywords() { return adRequestOf(*this)->keywords; }
// Swaps the whole list. None unsets the keywords, while an empty list is stored as a list with no
// elements. The content URL, neighbouring URLs and request agent setters treat none the same way.
void AdSdkRequest::setKeywords(const std::optional<std::vector<std::string>>& keywords) {
    adRequestOf(*this)->keywords = keywords;
}
std::optional<std::string> AdSdkRequest::getContentURL() { return adRequestOf(*this)->contentURL; }
void AdSdkRequest::setContentURL(const std::optional<std::string>& url) { adRequestOf(*this)->contentURL = url; }
std::optional<std::vector<std::string>> AdSdkRequest::getNeighboringContentURLStrings() {
    return adRequestOf(*this)->neighboringContentURLStrings;
}
void AdSdkRequest::setNeighboringContentURLStrings(const std::optional<std::vector<std::string>>& urls) {
    adRequestOf(*this)->neighboringContentURLStrings = urls;
}
std::optional<std::string> AdSdkRequest::getRequestAgent() { return adRequestOf(*this)->requestAgent; }
void AdSdkRequest::setRequestAgent(const std::optional<std::string>& agent) {
    adRequestOf(*this)->requestAgent = agent;
}

// The reverse of startHandlerToNative: here the program calls a handler that is really a native
// block, so the status goes back to its native object first. A null status is passed on as null.
void AdSdkInitializationCompletionHandler::NativeWrapper::invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) {
    nativeAs<platform::ads::StartCompletion>(block, "NSBlock")->invoke(status ? status->toNative() : nullptr);
}

std::shared_ptr<AdSdkService> AdSdkService::getSharedInstance() {
    // A function-local static is initialised once, on the first call, even when several threads
    // race for it. Each call therefore wraps the same native object.
    static const NativeRef shared = std::make_shared<AdServiceObject>();
    return fromNative<AdSdkService>(shared);
}

namespace {

// Asks for the message interface and not for a concrete class, because both the SDK's
// configuration and RequestConfigurationEntries implement it.
std::shared_ptr<platform::ads::RequestConfigurationMessages> requestConfigurationOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::RequestConfigurationMessages>(adapter, "SDKRequestConfiguration");
}

// The callback entries of a program configuration: the SDK's state integer converts by the value
// enum (an unknown one is refused).
class RequestConfigurationEntries : public platform::objects::NativeObject,
                                    public platform::ads::RequestConfigurationMessages {
public:
    // Holds the program object weakly. Each operation locks it anew, and the locked pointer keeps
    // the object alive until that one call is done.
    explicit RequestConfigurationEntries(std::weak_ptr<AdSdkRequestConfiguration> program)
        : NativeObject("AdSdkRequestConfiguration$Program"), program(std::move(program)) {}

    std::optional<std::string> getMaxAdContentRating() const override {
        const auto target = program.lock();
        // The result of lock() is tested and used through the same local, so the object cannot go
        // away between the test and the call.
        return target ? target->getMaxAdContentRating() : std::nullopt;
    }
    void setMaxAdContentRating(const std::optional<std::string>& rating) override {
        // A value set after the program object has gone is discarded, not stored for a later
        // object.
        if (const auto target = program.lock()) target->setMaxAdContentRating(rating);
    }
    std::optional<std::vector<std::string>> getTestDeviceIdentifiers() const override {
        const auto target = program.lock();
        return target ? target->getTestDeviceIdentifiers() : std::nullopt;
    }
    void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) override {
        if (const auto target = program.lock()) target->setTestDeviceIdentifiers(identifiers);
    }
    std::optional<int64_t> getTagForUnderAgeOfConsent() const override {
        const auto target = program.lock();
        return target ? target->getTagForUnderAgeOfConsent() : std::nullopt;
    }
    void setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) override {
        if (const auto target = program.lock()) target->setTagForUnderAgeOfConsent(tag);
    }
    std::optional<int64_t> getTagForChildDirectedTreatment() const override {
        const auto target = program.lock();
        return target ? target->getTagForChildDirectedTreatment() : std::nullopt;
    }
    void setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) override {
        if (const auto target = program.lock()) target->setTagForChildDirectedTreatment(tag);
    }
    void setPublisherFirstPartyIDEnabled(bool enabled) override {
        if (const auto target = program.lock()) target->setPublisherFirstPartyIDEnabled(enabled);
    }
    int64_t getPublisherPrivacyPersonalizationState() const override {
        const auto target = program.lock();
        // The fallback is picked as an enum member and then converted, so both cases leave through
        // the same conversion: Default crosses as 0, Disabled as 2.
        return enumToNative(target ? target->getPublisherPrivacyPersonalizationState()
                                   : AdSdkPrivacyPersonalizationState::Default);
    }
    void setPublisherPrivacyPersonalizationState(int64_t state) override {
        // Converted before the program object is looked up, so an unknown state such as 3, which
        // is not among the ids 0, 1 and 2, is refused even when the program object has already
        // gone.
        const AdSdkPrivacyPersonalizationState member = enumFromNative<AdSdkPrivacyPersonalizationState>(state);
        if (const auto target = program.lock()) target->setPublisherPrivacyPersonalizationState(member);
    }

private:
    std::weak_ptr<AdSdkRequestConfiguration> program;
};

}  // namespace

// The strong pointer made here lives only for this expression; the entries keep a weak one. The
// object must already be owned by a shared_ptr for shared_from_this to work.
NativeRef AdSdkRequestConfiguration::makeNative() {
    return std::make_shared<RequestConfigurationEntries>(
        std::static_pointer_cast<AdSdkRequestConfiguration>(shared_from_this()));
}

// Like the other proxy operations, it asks the native configuration each time, so a change made
// elsewhere shows up on the next read.
std::optional<std::string> AdSdkRequestConfigurationProxy::getMaxAdContentRating() {
    return requestConfigurationOf(*this)->getMaxAdContentRating();
}
void AdSdkRequestConfigurationProxy::setMaxAdContentRating(const std::optional<std::string>& rating) {
    requestConfigurationOf(*this)->setMaxAdContentRating(rating);
}
std::optional<std::vector<std::string>> AdSdkRequestConfigurationProxy::getTestDeviceIdentifiers() {
    return requestConfigurationOf(*this)->getTestDeviceIdentifiers();
}
void AdSdkRequestConfigurationProxy::setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) {
    requestConfigurationOf(*this)->setTestDeviceIdentifiers(identifiers);
}
std::optional<int64_t> AdSdkRequestConfigurationProxy::getTagForUnderAgeOfConsent() {
    return requestConfigurationOf(*this)->getTagForUnderAgeOfConsent();
}
void AdSdkRequestConfigurationProxy::setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) {
    requestConfigurationOf(*this)->setTagForUnderAgeOfConsent(tag);
}
std::optional<int64_t> AdSdkRequestConfigurationProxy::getTagForChildDirectedTreatment() {
    return requestConfigurationOf(*this)->getTagForChildDirectedTreatment();
}
void AdSdkRequestConfigurationProxy::setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) {
    requestConfigurationOf(*this)->setTagForChildDirectedTreatment(tag);
}
void AdSdkRequestConfigurationProxy::setPublisherFirstPartyIDEnabled(bool enabled) {
    requestConfigurationOf(*this)->setPublisherFirstPartyIDEnabled(enabled);
}
// The two state operations are the only ones in the proxy that convert: the native side speaks
// integers, so 1 is read as Enabled here, and Enabled is sent as 1 by the setter.
AdSdkPrivacyPersonalizationState AdSdkRequestConfigurationProxy::getPublisherPrivacyPersonalizationState() {
    return enumFromNative<AdSdkPrivacyPersonalizationState>(
        requestConfigurationOf(*this)->getPublisherPrivacyPersonalizationState());
}
void AdSdkRequestConfigurationProxy::setPublisherPrivacyPersonalizationState(AdSdkPrivacyPersonalizationState state) {
    requestConfigurationOf(*this)->setPublisherPrivacyPersonalizationState(enumToNative(state));
}

std::shared_ptr<AdSdkRequestConfiguration> AdSdkService::requestConfiguration() {
    // The interface is abstract, so the proxy is named as the type to build around the SDK's
    // configuration.
    return fromNative<AdSdkRequestConfiguration, AdSdkRequestConfigurationProxy>(platform::ads::AdSdk::requestConfiguration());
}

AdSdkVersionNumber AdSdkService::getVersionNumber() {
    const platform::ads::VersionNumberRecord version = platform::ads::AdSdk::versionNumber();
    // The parts are passed by position and must stay in the order major, minor, patch.
    return AdSdkVersionNumber(version.major, version.minor, version.patch);
}

// Makes the block that the SDK calls when it has started. The block takes a raw native reference,
// and the inner lambda turns it into a status adapter before the handler sees it.
NativeRef AdSdkService::startHandlerToNative(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler) {
    return CompletionConversion<AdSdkInitializationCompletionHandler, void(NativeRef)>::toNative(
        handler, [](std::shared_ptr<AdSdkInitializationCompletionHandler> target) {
            // Captures the handler by strong pointer, so the handler lives at least as long as
            // this callable, even if the program drops its own reference straight after starting.
            return [target](NativeRef status) { target->invoke(fromNative<AdSdkInitializationStatus>(status)); };
        });
}

// Takes a native block back to a handler. The template arguments must match those in
// startHandlerToNative, since both describe the same block signature.
std::shared_ptr<AdSdkInitializationCompletionHandler> AdSdkService::startHandlerFromNative(const NativeRef& native) {
    return CompletionConversion<AdSdkInitializationCompletionHandler, void(NativeRef)>::fromNative(native);
}

void AdSdkService::startWithCompletionHandler(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler) {
    // The static cast makes no check at run time. It relies on startHandlerToNative producing the
    // block type that StartCompletion stands for, so the two signatures must change together.
    platform::ads::AdSdk::start(std::static_pointer_cast<platform::ads::StartCompletion>(startHandlerToNative(handler)));
}

float AdSdkService::getApplicationVolume() { return platform::ads::AdSdk::applicationVolume(); }
// The volume is handed on as given, with no clamping or range check at this level.
void AdSdkService::setApplicationVolume(float volume) { platform::ads::AdSdk::setApplicationVolume(volume); }
bool AdSdkService::isApplicationMuted() { return platform::ads::AdSdk::applicationMuted(); }
void AdSdkService::setApplicationMuted(bool muted) { platform::ads::AdSdk::setApplicationMuted(muted); }
std::shared_ptr<AdSdkAudioVideoManager> AdSdkService::audioVideoManager() {
    // The adapter wraps the SDK's own manager, so a delegate set through it is set on that
    // manager.
    return fromNative<AdSdkAudioVideoManager>(platform::ads::AdSdk::audioVideoManager());
}
bool AdSdkService::isSDKVersionAtLeast(int32_t major, int32_t minor, int32_t patch) {
    // The comparison is left to the SDK and is not derived from getVersionNumber.
    return platform::ads::AdSdk::versionAtLeast(major, minor, patch);
}
void AdSdkService::disableSDKCrashReporting() { platform::ads::AdSdk::disableCrashReporting(); }
void AdSdkService::disableMediationInitialization() { platform::ads::AdSdk::disableMediationInitialization(); }

std::shared_ptr<AdSdkInitializationStatus> AdSdkService::initializationStatus() {
    // Asks the SDK anew on each call, so this can be polled without a completion handler.
    return fromNative<AdSdkInitializationStatus>(platform::ads::AdSdk::initializationStatus());
}

// Used when the program calls a handler that wraps a native block. No error reaches the block as a
// null reference, the same form the SDK uses towards inspectorHandlerToNative.
void AdSdkAdInspectorCompletionHandler::NativeWrapper::invoke(const std::optional<AdSdkError>& error) {
    nativeAs<platform::objects::Block<void(NativeRef)>>(block, "NSBlock")->invoke(adSdkErrorToNative(error));
}

NativeRef AdSdkService::inspectorHandlerToNative(const std::shared_ptr<AdSdkAdInspectorCompletionHandler>& handler) {
    return CompletionConversion<AdSdkAdInspectorCompletionHandler, void(NativeRef)>::toNative(
        handler, [](std::shared_ptr<AdSdkAdInspectorCompletionHandler> target) {
            // The SDK reports the outcome as a native reference, and null becomes none before the
            // handler runs. The handler is captured strongly, so it stays alive as long as this
            // callable.
            return [target](NativeRef error) { target->invoke(adSdkErrorFromNative(error)); };
        });
}

std::shared_ptr<AdSdkAdInspectorCompletionHandler> AdSdkService::inspectorHandlerFromNative(const NativeRef& native) {
    // Uses the same block signature as inspectorHandlerToNative, although the handler itself takes
    // an optional error; the wrapper's invoke bridges the difference.
    return CompletionConversion<AdSdkAdInspectorCompletionHandler, void(NativeRef)>::fromNative(native);
}

void AdSdkService::registerWebView(const std::shared_ptr<ObjectAdapter>& webView) {
    // The call must stay qualified: AdSdkService inherits a member named toNative, which would
    // hide the free function that accepts another adapter.
    platform::ads::AdSdk::registerWebView(bindings::toNative(webView));
}

void AdSdkService::presentAdInspector(const std::shared_ptr<ObjectAdapter>&,
                                      const std::shared_ptr<AdSdkAdInspectorCompletionHandler>& handler) {
    // As with the start completion, the cast is unchecked and depends on inspectorHandlerToNative
    // building a block that takes one native reference and returns nothing.
    platform::ads::AdSdk::presentAdInspector(
        std::static_pointer_cast<platform::objects::Block<void(NativeRef)>>(inspectorHandlerToNative(handler)));
}

}  // namespace bindings::ads
