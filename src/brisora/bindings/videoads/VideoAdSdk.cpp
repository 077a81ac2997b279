/*
 * Passes the program's video-ad calls to the platform's VideoAdSdkFacade and carries the callbacks
 * back. The short overloads of initialize and load fill in defaults and end in the full form,
 * which hands the delegate over through toNative(). Each delegate's makeNative() builds an entry
 * object that refers weakly to the delegate and forwards callbacks to it, turning integers into
 * enums on the way. An entry object does not keep its delegate alive, so whoever wants the
 * callbacks must hold on to the delegate.
 */
#include "brisora/bindings/videoads/VideoAdSdk.h"

#include "platform/ads/VideoAdSdk.h"

namespace brisora::bindings::videoads {

namespace {

using platform::objects::NativeRef;

// The callback entries of the three program delegates: the SDK's integers convert by the value
// enums (an unknown one is refused), and a delegate that has gone hears nothing.
class VideoInitializationEntries : public platform::objects::NativeObject,
                                   public platform::ads::VideoInitializationDelegateObject {
public:
    // The weak pointer means that a holder of this object does not extend the delegate's life, and
    // a delegate that stores its own native object forms no ownership cycle.
    explicit VideoInitializationEntries(std::weak_ptr<VideoAdSdkInitializationDelegate> program)
        : NativeObject("VideoAdSdkInitializationDelegate$Program"), program(std::move(program)) {}
    void initializationComplete() override {
        // lock() yields a strong reference that lasts through the call, so the delegate cannot be
        // destroyed in the middle of its own callback.
        if (const auto target = program.lock()) target->initializationComplete();
    }
    void initializationFailed(int64_t error, const std::string& message) override {
        if (const auto target = program.lock()) {
            // The conversion sits inside the lock test, so the error number is not examined at all
            // once the delegate has gone.
            target->initializationFailed(enumFromNative<VideoAdSdkInitializationError>(error), message);
        }
    }

private:
    std::weak_ptr<VideoAdSdkInitializationDelegate> program;
};

// Each callback passes the placement id on unchanged, which lets one delegate serve several
// placements and tell them apart.
class VideoLoadEntries : public platform::objects::NativeObject, public platform::ads::VideoLoadDelegateObject {
public:
    explicit VideoLoadEntries(std::weak_ptr<VideoAdSdkLoadDelegate> program)
        : NativeObject("VideoAdSdkLoadDelegate$Program"), program(std::move(program)) {}
    void adLoaded(const std::string& placement) override {
        if (const auto target = program.lock()) target->adLoaded(placement);
    }
    void adFailedToLoad(const std::string& placement, int64_t error, const std::string& message) override {
        if (const auto target = program.lock()) {
            target->adFailedToLoad(placement, enumFromNative<VideoAdSdkLoadError>(error), message);
        }
    }

private:
    std::weak_ptr<VideoAdSdkLoadDelegate> program;
};

// Keeps no record of how far a show has got: every callback is forwarded by itself, in the order
// in which it arrives.
class VideoShowEntries : public platform::objects::NativeObject, public platform::ads::VideoShowDelegateObject {
public:
    explicit VideoShowEntries(std::weak_ptr<VideoAdSdkShowDelegate> program)
        : NativeObject("VideoAdSdkShowDelegate$Program"), program(std::move(program)) {}
    void showComplete(const std::string& placement, int64_t state) override {
        if (const auto target = program.lock()) {
            target->showComplete(placement, enumFromNative<VideoAdSdkShowCompletionState>(state));
        }
    }
    void showFailed(const std::string& placement, int64_t error, const std::string& message) override {
        if (const auto target = program.lock()) {
            target->showFailed(placement, enumFromNative<VideoAdSdkShowError>(error), message);
        }
    }
    void showStart(const std::string& placement) override {
        if (const auto target = program.lock()) target->showStart(placement);
    }
    void showClick(const std::string& placement) override {
        if (const auto target = program.lock()) target->showClick(placement);
    }

private:
    std::weak_ptr<VideoAdSdkShowDelegate> program;
};

}  // namespace

// The delegate must already be owned by a shared_ptr, because shared_from_this() throws
// std::bad_weak_ptr otherwise. The cast restores the delegate type from the base pointer, and the
// strong reference made here ends with the call, leaving only the weak one in the entry object.
NativeRef VideoAdSdkInitializationDelegate::makeNative() {
    return std::make_shared<VideoInitializationEntries>(
        std::static_pointer_cast<VideoAdSdkInitializationDelegate>(shared_from_this()));
}

NativeRef VideoAdSdkLoadDelegate::makeNative() {
    return std::make_shared<VideoLoadEntries>(std::static_pointer_cast<VideoAdSdkLoadDelegate>(shared_from_this()));
}

NativeRef VideoAdSdkShowDelegate::makeNative() {
    return std::make_shared<VideoShowEntries>(std::static_pointer_cast<VideoAdSdkShowDelegate>(shared_from_this()));
}

// Test mode is off and no delegate is told unless the caller asks for it.
void VideoAdSdk::initialize(const std::string& gameId) { initialize(gameId, false, nullptr); }

// The type of the second argument picks the overload: a delegate leaves test mode off, while a
// bool sets the mode and leaves the delegate null.
void VideoAdSdk::initialize(const std::string& gameId, const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate) {
    initialize(gameId, false, delegate);
}

void VideoAdSdk::initialize(const std::string& gameId, bool testMode) { initialize(gameId, testMode, nullptr); }

void VideoAdSdk::initialize(const std::string& gameId, bool testMode,
                            const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate) {
    // The null test comes first because toNative() is called through the pointer; without a
    // delegate the facade is given a null reference.
    platform::ads::VideoAdSdkFacade::initialize(gameId, testMode, delegate ? delegate->toNative() : nullptr);
}

void VideoAdSdk::load(const std::string& placementId) { load(placementId, nullptr); }

void VideoAdSdk::load(const std::string& placementId, const std::shared_ptr<VideoAdSdkLoadDelegate>& delegate) {
    platform::ads::VideoAdSdkFacade::load(placementId, delegate ? delegate->toNative() : nullptr);
}

void VideoAdSdk::show(const std::shared_ptr<ObjectAdapter>&, const std::string& placementId,
                      const std::shared_ptr<VideoAdSdkShowDelegate>& delegate) {
    platform::ads::VideoAdSdkFacade::show(placementId, delegate ? delegate->toNative() : nullptr);
}

// Nothing is cached on this side, so each of these calls asks the facade for its present answer.
bool VideoAdSdk::getDebugMode() { return platform::ads::VideoAdSdkFacade::debugMode(); }
void VideoAdSdk::setDebugMode(bool on) { platform::ads::VideoAdSdkFacade::setDebugMode(on); }
std::string VideoAdSdk::getVersion() { return platform::ads::VideoAdSdkFacade::version(); }
bool VideoAdSdk::isInitialized() { return platform::ads::VideoAdSdkFacade::isInitialized(); }

}  // namespace brisora::bindings::videoads
