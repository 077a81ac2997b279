/*
 * Puts native objects in front of one process-wide consent service: a request is unpacked into
 * plain arguments, handed to the installed service, and its answer returns as an error object or
 * null. The service pointer and the reset count share one mutex-guarded state. The pointer is
 * copied under the lock and called after the lock is released, so a handler that runs inside the
 * service call can use these functions again without deadlock.
 */
#include "platform/consent/ConsentSdk.h"

#include <mutex>

namespace platform::consent {

namespace {

struct ConsentSdkState {
    std::mutex lock;
    std::shared_ptr<ConsentService> service = std::make_shared<UnavailableConsentService>();
    int resets = 0;
};

ConsentSdkState& consentSdkState() {
    static ConsentSdkState state;
    return state;
}

// The handler shares ownership of the completion, which so lives as long as the service keeps the
// handler. A null completion is accepted and the answer is dropped.
ConsentService::Handler consentHandlerFor(std::shared_ptr<ConsentCompletion> completion) {
    return [completion](const std::optional<std::string>& error) {
        if (!completion) return;
        completion->invoke(error ? std::make_shared<objects::NativeError>("SDKConsentErrorDomain", 1, *error) : nullptr);
    };
}

}  // namespace

bool ConsentInformationObject::canRequestAds() const { return ConsentSdk::service()->canRequestAds(); }

void ConsentInformationObject::reset() {
    ConsentSdkState& state = consentSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    ++state.resets;
}

void ConsentInformationObject::requestConsentInfoUpdate(const NativeRef& parameters,
                                                        std::shared_ptr<ConsentCompletion> completion) {
    bool inEea = false;
    if (const auto request = std::dynamic_pointer_cast<RequestParametersObject>(parameters)) {
        // Null settings or an object of another type make the cast null, which counts as outside
        // the area. Geography 1 gives true; 0 and 2 give false.
        const auto debug = std::dynamic_pointer_cast<DebugSettingsObject>(request->debugSettings);
        inEea = debug && debug->geography == 1;
    }
    ConsentSdk::service()->requestUpdate(inEea, consentHandlerFor(std::move(completion)));
}

void ConsentSdk::setService(std::shared_ptr<ConsentService> service) {
    ConsentSdkState& state = consentSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    // A call already running on the former service holds its own shared pointer, so that service
    // outlives the swap.
    state.service = std::move(service);
}

std::shared_ptr<ConsentService> ConsentSdk::service() {
    ConsentSdkState& state = consentSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.service;
}

NativeRef ConsentSdk::sharedInformation() {
    static const NativeRef shared = std::make_shared<ConsentInformationObject>();
    return shared;
}

void ConsentSdk::loadAndPresentIfRequired(std::shared_ptr<ConsentCompletion> completion) {
    service()->loadAndPresentIfRequired(consentHandlerFor(std::move(completion)));
}

int ConsentSdk::resets() {
    ConsentSdkState& state = consentSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.resets;
}

void ConsentSdk::resetForTests() {
    ConsentSdkState& state = consentSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.service = std::make_shared<UnavailableConsentService>();
    state.resets = 0;
}

}  // namespace platform::consent
