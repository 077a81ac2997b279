/*
 * Bridges the game's ad classes to the native objects of the ad SDK. Each adapter keeps its data
 * in the native object behind it: getters and setters fetch that object through toNative(), check
 * its class name with nativeAs and work on its fields, so the adapter holds no second copy that
 * could go stale. Objects coming back from the SDK are wrapped with fromNative. Starting the SDK
 * runs the other way as well: the handler is converted to a native completion, which wraps the
 * status it receives before calling the handler.
 */
#include "brisora/bindings/ads/AdSdkService.h"

#include "platform/ads/AdSdk.h"

namespace brisora::bindings::ads {

namespace {

using platform::objects::NativeRef;

// The one key under which a request files its extras. Registering, looking up and removing share
// it, so a request holds at most one extras object and they must keep using the same key.
constexpr const char* AD_SDK_EXTRAS_CLASS = "SDKExtras";

// The SDK's shared service: one for the process.
class AdServiceObject : public platform::objects::NativeObject {
public:
    AdServiceObject() : NativeObject("SDKMobileAds") {}
};

std::shared_ptr<platform::ads::RequestObject> adRequestOf(ObjectAdapter& adapter) {
    return nativeAs<platform::ads::RequestObject>(adapter.toNative(), "SDKRequest");
}

}  // namespace

// An absent error is null on the native side and nullopt on this one; adSdkErrorFromNative
// reverses the mapping, so domain, code and description survive a round trip.
NativeRef adSdkErrorToNative(const std::optional<AdSdkError>& error) {
    if (!error) return nullptr;
    return std::make_shared<platform::objects::NativeError>(error->domain, error->code, error->localizedDescription);
}

std::optional<AdSdkError> adSdkErrorFromNative(const NativeRef& native) {
    const auto error = nativeAs<platform::objects::NativeError>(native, "NSError");
    if (!error) return std::nullopt;
    return AdSdkError{error->domain, error->code, error->localizedDescription};
}

AdSdkAdapterInitializationState AdSdkAdapterStatus::state() {
    return enumFromNative<AdSdkAdapterInitializationState>(
        nativeAs<platform::ads::AdapterStatusObject>(toNative(), "SDKAdapterStatus")->state);
}

double AdSdkAdapterStatus::latency() {
    return nativeAs<platform::ads::AdapterStatusObject>(toNative(), "SDKAdapterStatus")->latency;
}

std::string AdSdkAdapterStatus::description() {
    return nativeAs<platform::ads::AdapterStatusObject>(toNative(), "SDKAdapterStatus")->description;
}

std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> AdSdkInitializationStatus::adapterStatusesByClassName() {
    std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> statuses;
    const auto status = nativeAs<platform::ads::InitializationStatusObject>(toNative(), "SDKInitializationStatus");
    // Builds a new map on each call, with the native adapters wrapped one by one under their class
    // names; changing the result does not touch the SDK's status object.
    for (const auto& [name, adapter] : status->adapters) statuses[name] = fromNative<AdSdkAdapterStatus>(adapter);
    return statuses;
}

std::shared_ptr<AdSdkExtras> AdSdkExtras::make() {
    auto adapter = std::make_shared<AdSdkExtras>(HandleMarker{});
    // The accessors work through the native object, so it has to be adopted before the adapter is
    // handed out.
    adapter->adopt(std::make_shared<platform::ads::ExtrasObject>());
    return adapter;
}

std::optional<std::map<std::string, std::string>> AdSdkExtras::getAdditionalParameters() {
    return nativeAs<platform::ads::ExtrasObject>(toNative(), "SDKExtras")->additionalParameters;
}

void AdSdkExtras::setAdditionalParameters(const std::optional<std::map<std::string, std::string>>& parameters) {
    nativeAs<platform::ads::ExtrasObject>(toNative(), "SDKExtras")->additionalParameters = parameters;
}

std::shared_ptr<AdSdkRequest> AdSdkRequest::make() {
    // The SDK's request factory; the adapter takes its own reference.
    auto adapter = std::make_shared<AdSdkRequest>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::RequestObject>());
    return adapter;
}

void AdSdkRequest::registerAdNetworkExtras(const std::shared_ptr<AdSdkExtras>& extras) {
    if (!extras) return;
    // Stores the native object itself, not a copy of its parameters, so parameters set on the
    // extras afterwards show in the request too. Registering a second extras object replaces the
    // first.
    adRequestOf(*this)->extras[AD_SDK_EXTRAS_CLASS] = extras->toNative();
}

std::shared_ptr<AdSdkExtras> AdSdkRequest::adNetworkExtrasFor() {
    // Kept in a local so that the map, and with it the iterator found below, outlives the lookup.
    const auto request = adRequestOf(*this);
    const auto found = request->extras.find(AD_SDK_EXTRAS_CLASS);
    return found == request->extras.end() ? nullptr : fromNative<AdSdkExtras>(found->second);
}

void AdSdkRequest::removeAdNetworkExtrasFor() { adRequestOf(*this)->extras.erase(AD_SDK_EXTRAS_CLASS); }

std::optional<std::vector<std::string>> AdSdkRequest::getKeywords() { return adRequestOf(*this)->keywords; }
void AdSdkRequest::setKeywords(const std::optional<std::vector<std::string>>& keywords) {
    adRequestOf(*this)->keywords = keywords;
}
std::optional<std::string> AdSdkRequest::getContentURL() { return adRequestOf(*this)->contentURL; }
void AdSdkRequest::setContentURL(const std::optional<std::string>& url) { adRequestOf(*this)->contentURL = url; }
std::optional<std::string> AdSdkRequest::getRequestAgent() { return adRequestOf(*this)->requestAgent; }
void AdSdkRequest::setRequestAgent(const std::optional<std::string>& agent) {
    adRequestOf(*this)->requestAgent = agent;
}

void AdSdkInitializationCompletionHandler::NativeWrapper::invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) {
    // A missing status is passed on as null, so the completion still runs.
    nativeAs<platform::ads::StartCompletion>(block, "NSBlock")->invoke(status ? status->toNative() : nullptr);
}

std::shared_ptr<AdSdkService> AdSdkService::getSharedInstance() {
    // Created on the first call and kept until the process ends, so every call wraps the same
    // native object.
    static const NativeRef shared = std::make_shared<AdServiceObject>();
    return fromNative<AdSdkService>(shared);
}

AdSdkVersionNumber AdSdkService::getVersionNumber() {
    const platform::ads::VersionNumberRecord version = platform::ads::AdSdk::versionNumber();
    return AdSdkVersionNumber(version.major, version.minor, version.patch);
}

NativeRef AdSdkService::startHandlerToNative(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler) {
    return CompletionConversion<AdSdkInitializationCompletionHandler, void(NativeRef)>::toNative(
        handler, [](std::shared_ptr<AdSdkInitializationCompletionHandler> target) {
            // The closure owns the handler through its shared pointer, so the handler stays alive
            // for as long as the completion does, even if the caller has dropped its own reference
            // before the SDK reports back.
            return [target](NativeRef status) { target->invoke(fromNative<AdSdkInitializationStatus>(status)); };
        });
}

std::shared_ptr<AdSdkInitializationCompletionHandler> AdSdkService::startHandlerFromNative(const NativeRef& native) {
    return CompletionConversion<AdSdkInitializationCompletionHandler, void(NativeRef)>::fromNative(native);
}

void AdSdkService::startWithCompletionHandler(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler) {
    // The static cast checks nothing at run time: it relies on startHandlerToNative producing a
    // StartCompletion. A change to the signature used in that conversion has to be matched here
    // and in NativeWrapper::invoke.
    platform::ads::AdSdk::start(std::static_pointer_cast<platform::ads::StartCompletion>(startHandlerToNative(handler)));
}

}  // namespace brisora::bindings::ads
