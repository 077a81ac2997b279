/*
 * Carries consent calls from the program's adapter classes to the native consent SDK objects and
 * brings the completions back. A getter or setter fetches the native object behind its adapter and
 * works on that object's fields, so the adapters here keep no copy of a setting. Debug settings
 * are attached to request parameters, and those are handed to the information object's refresh.
 * The refresh and the form share one completion path: the program's callback is wrapped as a
 * native block, and the error the block receives becomes an optional ConsentSdkError.
 */
#include "bindings/consent/ConsentSdkAdapters.h"

#include "platform/consent/ConsentSdk.h"

namespace bindings::consent {

namespace {

using platform::objects::NativeRef;

// The inner lambda captures the shared pointer by value, so the program's callback lives as long
// as the closure does, even when the caller drops its own reference before the SDK answers.
NativeRef consentCompletionToNative(const std::shared_ptr<ConsentSdkCompletion>& callback) {
    return CompletionConversion<ConsentSdkCompletion, void(NativeRef)>::toNative(
        callback, [](std::shared_ptr<ConsentSdkCompletion> target) {
            return [target](NativeRef error) {
                // When this yields null the callback gets none, which stands for success. Of a
                // real error only the description crosses; its domain and code are dropped.
                const auto native = nativeAs<platform::objects::NativeError>(error, "NSError");
                target->invoke(native ? std::optional<ConsentSdkError>(ConsentSdkError{native->localizedDescription})
                                      : std::nullopt);
            };
        });
}

std::shared_ptr<platform::consent::DebugSettingsObject> debugSettingsOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::consent::DebugSettingsObject>(adapter, "SDKConsentDebugSettings");
}

std::shared_ptr<platform::consent::RequestParametersObject> requestParametersOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::consent::RequestParametersObject>(adapter, "SDKConsentRequestParameters");
}

}  // namespace

// The opposite direction: a program-side error is rebuilt as a native one for the held block.
// ConsentSdkError carries only a description, so the domain and the code 1 are fixed here, and an
// error that has passed through both conversions does not regain its first code.
void ConsentSdkCompletion::NativeWrapper::invoke(const std::optional<ConsentSdkError>& error) {
    nativeAs<platform::consent::ConsentCompletion>(block, "NSBlock")
        ->invoke(error ? std::make_shared<platform::objects::NativeError>("SDKConsentErrorDomain", 1,
                                                                           error->localizedDescription)
                       : nullptr);
}

// Built in two steps: the marker constructor, then adopt() with a fresh native object. The
// accessors work on that native object, so the adapter is returned only once it has one. The other
// make() methods keep the same order.
std::shared_ptr<ConsentSdkDebugSettings> ConsentSdkDebugSettings::make() {
    auto adapter = std::make_shared<ConsentSdkDebugSettings>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::consent::DebugSettingsObject>());
    return adapter;
}

std::optional<std::vector<std::string>> ConsentSdkDebugSettings::getTestDeviceIdentifiers() {
    return debugSettingsOf(*this)->testDeviceIdentifiers;
}

// The optional is assigned whole: none clears the list, while an empty list is stored as a list
// without entries.
void ConsentSdkDebugSettings::setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) {
    debugSettingsOf(*this)->testDeviceIdentifiers = identifiers;
}

ConsentSdkDebugGeography ConsentSdkDebugSettings::getGeography() {
    return enumFromNative<ConsentSdkDebugGeography>(debugSettingsOf(*this)->geography);
}

void ConsentSdkDebugSettings::setGeography(ConsentSdkDebugGeography geography) {
    debugSettingsOf(*this)->geography = enumToNative(geography);
}

std::shared_ptr<ConsentSdkRequestParameters> ConsentSdkRequestParameters::make() {
    auto adapter = std::make_shared<ConsentSdkRequestParameters>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::consent::RequestParametersObject>());
    return adapter;
}

bool ConsentSdkRequestParameters::getTagForUnderAgeOfConsent() { return requestParametersOf(*this)->tagForUnderAgeOfConsent; }

void ConsentSdkRequestParameters::setTagForUnderAgeOfConsent(bool tag) {
    requestParametersOf(*this)->tagForUnderAgeOfConsent = tag;
}

std::shared_ptr<ConsentSdkDebugSettings> ConsentSdkRequestParameters::getDebugSettings() {
    return fromNative<ConsentSdkDebugSettings>(requestParametersOf(*this)->debugSettings);
}

// Null clears the field; the test also keeps toNative() from being called through a null pointer.
void ConsentSdkRequestParameters::setDebugSettings(const std::shared_ptr<ConsentSdkDebugSettings>& settings) {
    requestParametersOf(*this)->debugSettings = settings ? settings->toNative() : nullptr;
}

std::shared_ptr<ConsentSdkInformation> ConsentSdkInformation::make() {
    auto adapter = std::make_shared<ConsentSdkInformation>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::consent::ConsentInformationObject>());
    return adapter;
}

// Has to create the same native class that make() adopts, since the methods below ask for a
// ConsentInformationObject however the adapter was built.
NativeRef ConsentSdkInformation::makeNative() {
    return std::make_shared<platform::consent::ConsentInformationObject>();
}

std::shared_ptr<ConsentSdkInformation> ConsentSdkInformation::getSharedInstance() {
    return fromNative<ConsentSdkInformation>(platform::consent::ConsentSdk::sharedInformation());
}

bool ConsentSdkInformation::canRequestAds() {
    return liveNativeAs<platform::consent::ConsentInformationObject>(*this, "SDKConsentInformation")->canRequestAds();
}

void ConsentSdkInformation::reset() {
    liveNativeAs<platform::consent::ConsentInformationObject>(*this, "SDKConsentInformation")->reset();
}

void ConsentSdkInformation::requestConsentInfoUpdate(const std::shared_ptr<ConsentSdkRequestParameters>& parameters,
                                                     const std::shared_ptr<ConsentSdkCompletion>& callback) {
    // static_pointer_cast makes no runtime check, so consentCompletionToNative() must yield a
    // ConsentCompletion. Changing the block type there means changing this cast and the one in
    // loadAndPresentIfRequired(). Null parameters reach the SDK as a null pointer.
    liveNativeAs<platform::consent::ConsentInformationObject>(*this, "SDKConsentInformation")
        ->requestConsentInfoUpdate(parameters ? parameters->toNative() : nullptr,
                                   std::static_pointer_cast<platform::consent::ConsentCompletion>(
                                       consentCompletionToNative(callback)));
}

std::shared_ptr<ConsentSdkForm> ConsentSdkForm::make() {
    auto adapter = std::make_shared<ConsentSdkForm>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::consent::ConsentFormObject>());
    return adapter;
}

NativeRef ConsentSdkForm::makeNative() { return std::make_shared<platform::consent::ConsentFormObject>(); }

// The first argument is unnamed and is not passed on; only the completion reaches the SDK.
void ConsentSdkForm::loadAndPresentIfRequired(const std::shared_ptr<ObjectAdapter>&,
                                              const std::shared_ptr<ConsentSdkCompletion>& callback) {
    platform::consent::ConsentSdk::loadAndPresentIfRequired(
        std::static_pointer_cast<platform::consent::ConsentCompletion>(consentCompletionToNative(callback)));
}

}  // namespace bindings::consent
