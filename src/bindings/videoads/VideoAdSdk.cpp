/*
 * Carries calls and events between program objects and the platform layer's video ad objects, in
 * both directions. Outbound, the static calls and the banner methods turn their adapters into
 * native objects and forward to the platform. Inbound, a program delegate stands on the native
 * side as an entries object, which holds it weakly, converts integers to enums and calls it. A
 * native delegate used by the program sits behind a proxy, which turns each callback back into a
 * native call. The two delegate paths mirror each other, so a change to one callback usually
 * touches both.
 */
#include "bindings/videoads/VideoAdSdk.h"

#include "doz/utils/Enums.h"
#include "platform/ads/VideoAdSdk.h"

namespace bindings::videoads {

namespace {

using platform::objects::NativeRef;

// The callback entries of the three program delegates: the SDK's integers convert by the value
// enums (an unknown one is refused), and a delegate that has gone hears nothing.
class VideoInitializationEntries : public platform::objects::NativeObject,
                                   public platform::ads::VideoInitializationDelegateObject {
public:
    // In the initialiser list the parameter hides the member of the same name: the outer program
    // is the member, the one inside std::move is the argument.
    explicit VideoInitializationEntries(std::weak_ptr<VideoAdSdkInitializationDelegate> program)
        : NativeObject("VideoAdSdkInitializationDelegate$Program"), program(std::move(program)) {}
    void initializationComplete() override {
        // The locked pointer is a strong reference for the length of the call, so a delegate that
        // loses its last other owner inside the callback is destroyed only after the callback
        // returns.
        if (const auto target = program.lock()) target->initializationComplete();
    }
    void initializationFailed(int64_t error, const std::string& message) override {
        if (const auto target = program.lock()) {
            // The integer is converted only once the lock has succeeded, so with no delegate left
            // an unknown value is dropped with the call instead of being refused.
            target->initializationFailed(enumFromNative<VideoAdSdkInitializationError>(error), message);
        }
    }

private:
    std::weak_ptr<VideoAdSdkInitializationDelegate> program;
};

// The two bases serve different callers: NativeObject lets makeNative return the object as a
// NativeRef, and VideoLoadDelegateObject is the interface that videoDelegateOf looks for with
// dynamic_cast.
class VideoLoadEntries : public platform::objects::NativeObject, public platform::ads::VideoLoadDelegateObject {
public:
    explicit VideoLoadEntries(std::weak_ptr<VideoAdSdkLoadDelegate> program)
        : NativeObject("VideoAdSdkLoadDelegate$Program"), program(std::move(program)) {}
    void adLoaded(const std::string& placement) override {
        if (const auto target = program.lock()) target->adLoaded(placement);
    }
    void adFailedToLoad(const std::string& placement, int64_t error, const std::string& message) override {
        if (const auto target = program.lock()) {
            // The template argument chooses the numbering: 1 is Internal here, while the same 1 in
            // VideoInitializationEntries is InvalidArgument.
            target->adFailedToLoad(placement, enumFromNative<VideoAdSdkLoadError>(error), message);
        }
    }

private:
    std::weak_ptr<VideoAdSdkLoadDelegate> program;
};

// Only completion and failure carry an integer to convert. Start and click pass the placement
// through unchanged.
class VideoShowEntries : public platform::objects::NativeObject, public platform::ads::VideoShowDelegateObject {
public:
    explicit VideoShowEntries(std::weak_ptr<VideoAdSdkShowDelegate> program)
        : NativeObject("VideoAdSdkShowDelegate$Program"), program(std::move(program)) {}
    void showComplete(const std::string& placement, int64_t state) override {
        if (const auto target = program.lock()) {
            // A skipped ad also arrives here, not in showFailed: state 0 becomes Skipped and 1
            // becomes Completed.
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

// The callback entries of a program banner delegate: the view and the error enter the program by
// rule 1; a delegate that has gone hears nothing.
class VideoBannerEntries : public platform::objects::NativeObject, public platform::ads::VideoBannerDelegateObject {
public:
    explicit VideoBannerEntries(std::weak_ptr<VideoAdSdkBannerViewDelegate> program)
        : NativeObject("VideoAdSdkBannerViewDelegate$Program"), program(std::move(program)) {}
    // One entry point serves all five banner events, and the message text picks the delegate
    // method. A message that equals none of the constants falls through every test and is ignored.
    void bannerEvent(std::string_view message, const NativeRef& native, const NativeRef& error) override {
        const auto target = program.lock();
        // Leaving before the conversions means that no adapter is looked up for an event nobody
        // will hear.
        if (!target) return;
        const auto view = fromNative<VideoAdSdkBannerView>(native);
        if (message == DID_LOAD) target->bannerViewDidLoad(view);
        if (message == DID_SHOW) target->bannerViewDidShow(view);
        if (message == DID_CLICK) target->bannerViewDidClick(view);
        if (message == DID_LEAVE_APPLICATION) target->bannerViewDidLeaveApplication(view);
        // The error is converted for this message alone, because sendVideoBannerEvent passes a
        // null one with the other four.
        if (message == DID_ERROR) target->bannerViewDidError(view, fromNative<VideoAdSdkBannerError>(error));
    }

private:
    std::weak_ptr<VideoAdSdkBannerViewDelegate> program;
};

// Fetches the native view afresh for each operation, so the banner methods hold no typed pointer
// of their own. They dereference the result directly, so it must not be null.
std::shared_ptr<platform::ads::VideoBannerViewObject> videoBannerOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::VideoBannerViewObject>(adapter, "UADSBannerView");
}

// The counterpart of videoBannerOf for errors, under the same rule: the getters read fields
// straight through the result.
std::shared_ptr<platform::ads::VideoBannerErrorObject> videoBannerErrorOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::VideoBannerErrorObject>(adapter, "UADSBannerError");
}

// The proxy's one message to the native delegate it wraps.
void sendVideoBannerEvent(VideoAdSdkBannerViewDelegateProxy& proxy, std::string_view message,
                          const std::shared_ptr<VideoAdSdkBannerView>& view,
                          const std::shared_ptr<VideoAdSdkBannerError>& error = nullptr) {
    // Held in a local so that the native delegate stays alive through the check, the cast and the
    // call.
    const NativeRef native = proxy.toNative();
    // The delegate may implement only some of the events. One it does not answer is dropped
    // silently, as is any event when there is no native delegate.
    if (!native || !native->respondsTo(message)) return;
    // Answering the message is not enough: the object must also have the C++ interface through
    // which bannerEvent is called.
    if (auto* target = dynamic_cast<platform::ads::VideoBannerDelegateObject*>(native.get())) {
        target->bannerEvent(message, view ? view->toNative() : nullptr, error ? error->toNative() : nullptr);
    }
}

}  // namespace

// Builds the native error first-hand, for errors that start in the program. The adapter is created
// empty and must adopt its native object before it is returned, since every getter reads from that
// object.
std::shared_ptr<VideoAdSdkBannerError> VideoAdSdkBannerError::make(VideoAdSdkBannerErrorCode code,
                                                                   const std::map<std::string, std::string>& userInfo) {
    auto adapter = std::make_shared<VideoAdSdkBannerError>(HandleMarker{});
    // The description comes from this key when the caller supplies it, even if its text is empty.
    // Otherwise the name of the code is used: NoFillError with an empty map is described as
    // "NoFillError". The map itself is stored as given, without the fallback added.
    const auto found = userInfo.find("NSLocalizedDescription");
    adapter->adopt(std::make_shared<platform::ads::VideoBannerErrorObject>(
        enumToNative(code), userInfo, found == userInfo.end() ? std::string(doz::utils::enumName(code)) : found->second));
    return adapter;
}

std::string VideoAdSdkBannerError::getDomain() { return videoBannerErrorOf(*this)->domain; }
VideoAdSdkBannerErrorCode VideoAdSdkBannerError::getCode() {
    // The native error keeps the code as an integer, so it is converted on every read: a stored 3
    // comes back as NoFillError.
    return enumFromNative<VideoAdSdkBannerErrorCode>(videoBannerErrorOf(*this)->code);
}
std::map<std::string, std::string> VideoAdSdkBannerError::getUserInfo() { return videoBannerErrorOf(*this)->userInfo; }
std::string VideoAdSdkBannerError::getLocalizedDescription() {
    return videoBannerErrorOf(*this)->localizedDescription;
}

// shared_from_this needs the delegate to be owned by a shared_ptr already, so this cannot run from
// a constructor. It returns the base type, hence the cast. The entries object then keeps only a
// weak reference, so it does not prolong the delegate's life.
NativeRef VideoAdSdkBannerViewDelegate::makeNative() {
    return std::make_shared<VideoBannerEntries>(std::static_pointer_cast<VideoAdSdkBannerViewDelegate>(shared_from_this()));
}

// This and the next three overrides differ only in the message constant. The error is left to
// default to null.
void VideoAdSdkBannerViewDelegateProxy::bannerViewDidLoad(const std::shared_ptr<VideoAdSdkBannerView>& view) {
    sendVideoBannerEvent(*this, platform::ads::VideoBannerDelegateObject::DID_LOAD, view);
}
void VideoAdSdkBannerViewDelegateProxy::bannerViewDidShow(const std::shared_ptr<VideoAdSdkBannerView>& view) {
    sendVideoBannerEvent(*this, platform::ads::VideoBannerDelegateObject::DID_SHOW, view);
}
void VideoAdSdkBannerViewDelegateProxy::bannerViewDidClick(const std::shared_ptr<VideoAdSdkBannerView>& view) {
    sendVideoBannerEvent(*this, platform::ads::VideoBannerDelegateObject::DID_CLICK, view);
}
void VideoAdSdkBannerViewDelegateProxy::bannerViewDidLeaveApplication(const std::shared_ptr<VideoAdSdkBannerView>& view) {
    sendVideoBannerEvent(*this, platform::ads::VideoBannerDelegateObject::DID_LEAVE_APPLICATION, view);
}
// The only event that sends an error along. A null view or error is passed on as null.
void VideoAdSdkBannerViewDelegateProxy::bannerViewDidError(const std::shared_ptr<VideoAdSdkBannerView>& view,
                                                           const std::shared_ptr<VideoAdSdkBannerError>& error) {
    sendVideoBannerEvent(*this, platform::ads::VideoBannerDelegateObject::DID_ERROR, view, error);
}

// The adapter wraps a newly made native view. The size goes over as two plain numbers, and loading
// is a separate step through load().
std::shared_ptr<VideoAdSdkBannerView> VideoAdSdkBannerView::make(const std::string& placementId, Size size) {
    auto adapter = std::make_shared<VideoAdSdkBannerView>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::VideoBannerViewObject>(placementId, size.width, size.height));
    return adapter;
}

void VideoAdSdkBannerView::load() { videoBannerOf(*this)->load(); }

VideoAdSdkBannerView::Size VideoAdSdkBannerView::getSize() {
    // Kept in a local so that both dimensions are read from the same view, which stays alive
    // between the two reads.
    const auto view = videoBannerOf(*this);
    return Size{view->width, view->height};
}

// The view refers to its delegate weakly, so lock() gives null once the native delegate has gone.
// The interface is abstract, so the conversion is also told which concrete proxy class can stand
// for a native delegate.
std::shared_ptr<VideoAdSdkBannerViewDelegate> VideoAdSdkBannerView::getDelegate() {
    return fromNative<VideoAdSdkBannerViewDelegate, VideoAdSdkBannerViewDelegateProxy>(videoBannerOf(*this)->delegate.lock());
}

// Passing null clears the delegate. Otherwise the view is given the delegate's native object,
// which is where bannerEvent arrives for a program delegate.
void VideoAdSdkBannerView::setDelegate(const std::shared_ptr<VideoAdSdkBannerViewDelegate>& delegate) {
    // Not kept alive: the caller keeps its delegate.
    videoBannerOf(*this)->delegate = delegate ? delegate->toNative() : nullptr;
}

std::string VideoAdSdkBannerView::getPlacementId() { return videoBannerOf(*this)->placementId; }

namespace {

// The native delegate a proxy wraps, when it answers the interface.
template <typename Messages>
Messages* videoDelegateOf(ObjectAdapter& proxy) {
    // dynamic_cast turns both a missing native object and one without the Messages interface into
    // null, so the proxies need a single test and drop the callback in either case.
    return dynamic_cast<Messages*>(proxy.toNative().get());
}

}  // namespace

// The init, load and show proxies call the typed native method directly. Unlike the banner proxy
// they do not ask respondsTo first.
void VideoAdSdkInitializationDelegateProxy::initializationComplete() {
    if (auto* target = videoDelegateOf<platform::ads::VideoInitializationDelegateObject>(*this)) {
        target->initializationComplete();
    }
}

void VideoAdSdkInitializationDelegateProxy::initializationFailed(VideoAdSdkInitializationError error,
                                                                 const std::string& message) {
    if (auto* target = videoDelegateOf<platform::ads::VideoInitializationDelegateObject>(*this)) {
        // The reverse of the conversion in VideoInitializationEntries: AdBlockerDetected leaves as
        // 2 and is read back there as AdBlockerDetected.
        target->initializationFailed(enumToNative(error), message);
    }
}

void VideoAdSdkLoadDelegateProxy::adLoaded(const std::string& placementId) {
    if (auto* target = videoDelegateOf<platform::ads::VideoLoadDelegateObject>(*this)) target->adLoaded(placementId);
}

void VideoAdSdkLoadDelegateProxy::adFailedToLoad(const std::string& placementId, VideoAdSdkLoadError error,
                                                 const std::string& message) {
    if (auto* target = videoDelegateOf<platform::ads::VideoLoadDelegateObject>(*this)) {
        // NoFill goes out as 3 here. The banner code NoFillError is also 3, but the two enums
        // differ elsewhere, so they are not interchangeable.
        target->adFailedToLoad(placementId, enumToNative(error), message);
    }
}

void VideoAdSdkShowDelegateProxy::showComplete(const std::string& placementId, VideoAdSdkShowCompletionState state) {
    if (auto* target = videoDelegateOf<platform::ads::VideoShowDelegateObject>(*this)) {
        // Completed is sent as 1 and Skipped as 0.
        target->showComplete(placementId, enumToNative(state));
    }
}

void VideoAdSdkShowDelegateProxy::showFailed(const std::string& placementId, VideoAdSdkShowError error,
                                             const std::string& message) {
    if (auto* target = videoDelegateOf<platform::ads::VideoShowDelegateObject>(*this)) {
        target->showFailed(placementId, enumToNative(error), message);
    }
}

void VideoAdSdkShowDelegateProxy::showStart(const std::string& placementId) {
    if (auto* target = videoDelegateOf<platform::ads::VideoShowDelegateObject>(*this)) target->showStart(placementId);
}

void VideoAdSdkShowDelegateProxy::showClick(const std::string& placementId) {
    if (auto* target = videoDelegateOf<platform::ads::VideoShowDelegateObject>(*this)) target->showClick(placementId);
}

// Like the banner version, this needs the delegate to be held by a shared_ptr before it is called.
// The same goes for the load and show versions below.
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

// The three shorter overloads all end in the three-argument one, filling in test mode off and no
// delegate, so a change to start-up belongs there.
void VideoAdSdk::initialize(const std::string& gameId) { initialize(gameId, false, nullptr); }

void VideoAdSdk::initialize(const std::string& gameId, const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate) {
    initialize(gameId, false, delegate);
}

void VideoAdSdk::initialize(const std::string& gameId, bool testMode) { initialize(gameId, testMode, nullptr); }

void VideoAdSdk::initialize(const std::string& gameId, bool testMode,
                            const std::shared_ptr<VideoAdSdkInitializationDelegate>& delegate) {
    // A null delegate is allowed and reaches the facade as null. In that case no callback object
    // is made.
    platform::ads::VideoAdSdkFacade::initialize(gameId, testMode, delegate ? delegate->toNative() : nullptr);
}

void VideoAdSdk::load(const std::string& placementId) { load(placementId, nullptr); }

void VideoAdSdk::load(const std::string& placementId, const std::shared_ptr<VideoAdSdkLoadDelegate>& delegate) {
    platform::ads::VideoAdSdkFacade::load(placementId, delegate ? delegate->toNative() : nullptr);
}

// Only the placement and the delegate are handed on to the facade. The delegate may be null, as
// for load.
void VideoAdSdk::show(const std::shared_ptr<ObjectAdapter>&, const std::string& placementId,
                      const std::shared_ptr<VideoAdSdkShowDelegate>& delegate) {
    platform::ads::VideoAdSdkFacade::show(placementId, delegate ? delegate->toNative() : nullptr);
}

// These calls hold no copy of the facade's state. Each one asks or sets it directly.
bool VideoAdSdk::getDebugMode() { return platform::ads::VideoAdSdkFacade::debugMode(); }
void VideoAdSdk::setDebugMode(bool on) { platform::ads::VideoAdSdkFacade::setDebugMode(on); }
bool VideoAdSdk::isSupported() { return platform::ads::VideoAdSdkFacade::isSupported(); }
std::string VideoAdSdk::getVersion() { return platform::ads::VideoAdSdkFacade::version(); }
bool VideoAdSdk::isInitialized() { return platform::ads::VideoAdSdkFacade::isInitialized(); }

}  // namespace bindings::videoads
