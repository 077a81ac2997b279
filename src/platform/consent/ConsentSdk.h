#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/consent/ConsentService.h"
#include "platform/objects/NativeObject.h"

namespace platform::consent {

using objects::NativeRef;

/// The consent SDK as native objects over the consent service layer (ConsentService): the
/// shared consent information, the form, and the parameters of a refresh.

class DebugSettingsObject : public objects::NativeObject {
public:
    DebugSettingsObject() : NativeObject("SDKConsentDebugSettings") {}
    std::optional<std::vector<std::string>> testDeviceIdentifiers;
    /// Disabled 0, EEA 1, NotEEA 2.
    int64_t geography = 0;
};

class RequestParametersObject : public objects::NativeObject {
public:
    RequestParametersObject() : NativeObject("SDKConsentRequestParameters") {}
    bool tagForUnderAgeOfConsent = false;
    NativeRef debugSettings;
};

/// A completion with an error object or none.
using ConsentCompletion = objects::Block<void(NativeRef error)>;

/// The consent information: every object answers from the consent the service holds; the SDK
/// hands out one shared object (ConsentSdk::sharedInformation).
class ConsentInformationObject : public objects::NativeObject {
public:
    ConsentInformationObject() : NativeObject("SDKConsentInformation") {}
    bool canRequestAds() const;
    void reset();
    /// Asks the service; a debug geography of EEA treats the device as inside the area.
    void requestConsentInfoUpdate(const NativeRef& parameters, std::shared_ptr<ConsentCompletion> completion);
};

/// A consent form. The SDK loads and shows its forms itself (ConsentSdk::loadAndPresentIfRequired);
/// an object made apart from that shows nothing.
class ConsentFormObject : public objects::NativeObject {
public:
    ConsentFormObject() : NativeObject("SDKConsentForm") {}
};

class ConsentSdk {
public:
    static void setService(std::shared_ptr<ConsentService> service);
    static std::shared_ptr<ConsentService> service();
    static NativeRef sharedInformation();
    /// Loads the form and shows it when the service requires it.
    static void loadAndPresentIfRequired(std::shared_ptr<ConsentCompletion> completion);
    static int resets();
    static void resetForTests();
};

}  // namespace platform::consent
