/*
 * Carries calls and events between the program's ad objects and the native SDK objects. Program
 * calls look up the native object and read or write it directly, so the state lives there and not
 * in the adapters. A program listener or provider gets a native object of callback entries on its
 * first toNative(), which converts native arguments with fromNative and calls the program object.
 * The proxy classes go the other way: they ask the native object with respondsTo and then send it
 * the message. Completion handlers cross as blocks through CompletionConversion, with a signature
 * that has to agree in both directions.
 */
#include "bindings/ads/AdSdkAds.h"

#include <cstring>

#include "platform/ads/AdSdk.h"

namespace bindings::ads {

namespace {

using platform::ads::BannerViewDelegateObject;
using platform::ads::BannerViewObject;
using platform::ads::FullScreenAdObject;
using platform::ads::FullScreenDelegateObject;
using platform::objects::NativeRef;

// Slot names for keepAlive on the native banner. The delegate and the root view controller use
// different keys because their setters run independently of each other.
constexpr const char* BANNER_DELEGATE_KEY = "delegate";
constexpr const char* BANNER_ROOT_VIEW_CONTROLLER_KEY = "rootViewController";

// The banner accessors all start here. Since liveNativeAs begins with toNative(), the first
// accessor called on a program-defined banner subclass also makes its native object, while a
// disposed wrapper throws.
std::shared_ptr<BannerViewObject> bannerViewOf(ObjectAdapter& adapter) {
    return liveNativeAs<BannerViewObject>(adapter, "SDKBannerView");
}

// Interstitial and rewarded adapters wrap this same native class; the object's `rewarded` flag
// tells them apart, not its type.
std::shared_ptr<FullScreenAdObject> fullScreenAdOf(ObjectAdapter& adapter) {
    return liveNativeAs<FullScreenAdObject>(adapter, "SDKFullScreenAd");
}

// Copies raw bytes, so bytes() must supply at least sizeof(AdSizeRecord) bytes laid out exactly as
// the record is. A change to the record's fields has to be matched in AdSdkSize and in getAdSize,
// which rebuilds the size field by field.
platform::ads::AdSizeRecord adSizeRecordFrom(const AdSdkSize& size) {
    platform::ads::AdSizeRecord record;
    std::memcpy(&record, size.bytes().data(), sizeof record);
    return record;
}

// The callback entries of a program banner delegate.
class BannerDelegateEntries : public platform::objects::NativeObject, public BannerViewDelegateObject {
public:
    // The program object is held weakly because its adapter holds this object strongly; a strong
    // pointer back would form a cycle and neither would be freed. The mask is taken once, here, so
    // the set of answered messages stays fixed for the life of this object.
    BannerDelegateEntries(std::weak_ptr<AdSdkBannerViewDelegate> program, uint32_t implemented)
        : NativeObject("AdSdkBannerViewDelegate$Program"), program(std::move(program)), implemented(implemented) {}

    // A message bitOf does not know has bit 0 and is therefore never answered. With a mask holding
    // only DidReceiveAd, DID_RECEIVE gives true and DID_FAIL gives false.
    bool respondsTo(std::string_view message) const override { return (implemented & bitOf(message)) != 0; }

    // Does not test the mask itself: a sender is expected to ask respondsTo first, as
    // sendBannerEvent does. An unknown message matches no branch and calls nothing.
    void bannerEvent(std::string_view message, const NativeRef& view, const NativeRef& error) override {
        // The locked pointer keeps the listener alive until the callback returns, even if the
        // program drops its last reference meanwhile.
        const auto target = program.lock();
        if (!target) return;
        const auto banner = fromNative<AdSdkBannerView>(view);
        if (message == DID_RECEIVE) target->bannerViewDidReceiveAd(banner);
        // The callback takes an error by reference and cannot be told "none", so a default
        // AdSdkError stands in when the conversion yields no error.
        if (message == DID_FAIL) target->bannerViewDidFailToReceiveAd(banner, adSdkErrorFromNative(error).value_or(AdSdkError{}));
        if (message == DID_RECORD_IMPRESSION) target->bannerViewDidRecordImpression(banner);
        if (message == DID_RECORD_CLICK) target->bannerViewDidRecordClick(banner);
        if (message == WILL_PRESENT) target->bannerViewWillPresentScreen(banner);
        if (message == WILL_DISMISS) target->bannerViewWillDismissScreen(banner);
        if (message == DID_DISMISS) target->bannerViewDidDismissScreen(banner);
    }

    // The one mapping between messages and mask bits, used by respondsTo here and by the proxy's
    // implemented(), so both read a mask the same way. A new callback needs its line here, in
    // bannerEvent and in the list in implemented().
    static uint32_t bitOf(std::string_view message) {
        if (message == DID_RECEIVE) return AdSdkBannerViewDelegate::DidReceiveAd;
        if (message == DID_FAIL) return AdSdkBannerViewDelegate::DidFailToReceiveAd;
        if (message == DID_RECORD_IMPRESSION) return AdSdkBannerViewDelegate::DidRecordImpression;
        if (message == DID_RECORD_CLICK) return AdSdkBannerViewDelegate::DidRecordClick;
        if (message == WILL_PRESENT) return AdSdkBannerViewDelegate::WillPresentScreen;
        if (message == WILL_DISMISS) return AdSdkBannerViewDelegate::WillDismissScreen;
        if (message == DID_DISMISS) return AdSdkBannerViewDelegate::DidDismissScreen;
        return 0;
    }

private:
    std::weak_ptr<AdSdkBannerViewDelegate> program;
    uint32_t implemented;
};

// The callback entries of a program full-screen listener: it answers all six.
class FullScreenDelegateEntries : public platform::objects::NativeObject, public FullScreenDelegateObject {
public:
    // Weak for the same reason as in BannerDelegateEntries: the listener's adapter owns this
    // object. There is no mask to pass, since a full-screen listener has no optional callbacks.
    explicit FullScreenDelegateEntries(std::weak_ptr<AdSdkFullScreenContentDelegate> program)
        : NativeObject("AdSdkFullScreenContentDelegate$Program"), program(std::move(program)) {}

    void fullScreenEvent(std::string_view message, const NativeRef& native, const NativeRef& error) override {
        const auto target = program.lock();
        if (!target) return;
        // A live adapter already registered for the ad is handed out as long as it is an
        // AdSdkFullScreenPresentingAd; the proxy is made only when the ad has no live adapter. A
        // registered adapter of an unrelated type throws BindingConversionError.
        const auto ad = fromNative<AdSdkFullScreenPresentingAd, AdSdkFullScreenPresentingAdProxy>(native);
        if (message == DID_RECORD_IMPRESSION) target->adDidRecordImpression(ad);
        if (message == DID_RECORD_CLICK) target->adDidRecordClick(ad);
        if (message == DID_FAIL_TO_PRESENT) {
            target->adDidFailToPresentFullScreenContentWithError(ad, adSdkErrorFromNative(error).value_or(AdSdkError{}));
        }
        if (message == WILL_PRESENT) target->adWillPresentFullScreenContent(ad);
        if (message == WILL_DISMISS) target->adWillDismissFullScreenContent(ad);
        if (message == DID_DISMISS) target->adDidDismissFullScreenContent(ad);
    }

private:
    std::weak_ptr<AdSdkFullScreenContentDelegate> program;
};

// The native ad refers to its listener weakly, so lock() gives null once the listener has gone,
// and fromNative turns that into a null result, the same as when none was ever set.
std::shared_ptr<AdSdkFullScreenContentDelegate> fullScreenDelegateOf(ObjectAdapter& ad) {
    return fromNative<AdSdkFullScreenContentDelegate, AdSdkFullScreenContentDelegateProxy>(
        fullScreenAdOf(ad)->fullScreenDelegate.lock());
}

// The weak reference set here lasts as long as the listener's adapter does, because that adapter
// owns the native object toNative() returns. Once the program lets go of the listener, events stop
// arriving without an error.
void setFullScreenDelegateOf(ObjectAdapter& ad, const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) {
    // Not kept alive: the caller keeps its listener.
    fullScreenAdOf(ad)->fullScreenDelegate = delegate ? delegate->toNative() : nullptr;
}

// The answer depends only on whether the ad was presented before. `error` may be null; it is
// written only on refusal, so after a true result the caller's value is unchanged.
bool canPresentFullScreen(ObjectAdapter& ad, std::optional<AdSdkError>* error) {
    const auto native = fullScreenAdOf(ad);
    if (!native->presented) return true;
    if (error != nullptr) *error = AdSdkError{"SDKErrorDomain", 19, "The ad has already been presented"};
    return false;
}

using AdLoadSignature = void(NativeRef, NativeRef);

}  // namespace

// Called by toNative() on the first trip to the native side. It needs a listener owned by a
// shared_ptr, as shared_from_this() throws otherwise, and it reads implemented() at that moment.
NativeRef AdSdkBannerViewDelegate::makeNative() {
    return std::make_shared<BannerDelegateEntries>(std::static_pointer_cast<AdSdkBannerViewDelegate>(shared_from_this()),
                                                   implemented());
}

namespace {

// Drops the event quietly when the proxy has been disposed, when the delegate does not answer the
// message, or when the native object has no banner callbacks at all. Callers need no check of
// their own.
void sendBannerEvent(const NativeRef& native, std::string_view message, const std::shared_ptr<AdSdkBannerView>& view,
                     const NativeRef& error = nullptr) {
    if (!native || !native->respondsTo(message)) return;
    // A cast across to a separate base: NativeRef points to the NativeObject part, and only a
    // run-time cast can reach the callback interface beside it.
    if (auto* target = dynamic_cast<BannerViewDelegateObject*>(native.get())) {
        target->bannerEvent(message, view ? view->toNative() : nullptr, error);
    }
}

}  // namespace

// The reference returned by nativeObject() lives until the call ends, so a dispose() on another
// thread cannot free the delegate in the middle of the event. The other callbacks below rely on
// the same thing.
void AdSdkBannerViewDelegateProxy::bannerViewDidReceiveAd(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::DID_RECEIVE, view);
}
void AdSdkBannerViewDelegateProxy::bannerViewDidFailToReceiveAd(const std::shared_ptr<AdSdkBannerView>& view,
                                                                const AdSdkError& error) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::DID_FAIL, view, adSdkErrorToNative(error));
}
void AdSdkBannerViewDelegateProxy::bannerViewDidRecordImpression(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::DID_RECORD_IMPRESSION, view);
}
void AdSdkBannerViewDelegateProxy::bannerViewDidRecordClick(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::DID_RECORD_CLICK, view);
}
void AdSdkBannerViewDelegateProxy::bannerViewWillPresentScreen(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::WILL_PRESENT, view);
}
void AdSdkBannerViewDelegateProxy::bannerViewWillDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::WILL_DISMISS, view);
}
void AdSdkBannerViewDelegateProxy::bannerViewDidDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) {
    sendBannerEvent(nativeObject(), BannerViewDelegateObject::DID_DISMISS, view);
}

// Asks the native delegate again on each call and keeps no result. A delegate answering only
// DID_RECEIVE and DID_DISMISS gives DidReceiveAd | DidDismissScreen; a disposed proxy gives 0.
uint32_t AdSdkBannerViewDelegateProxy::implemented() const {
    const NativeRef native = nativeObject();
    if (!native) return 0;
    uint32_t bits = 0;
    for (const std::string_view message :
         {BannerViewDelegateObject::DID_RECEIVE, BannerViewDelegateObject::DID_FAIL,
          BannerViewDelegateObject::DID_RECORD_IMPRESSION, BannerViewDelegateObject::DID_RECORD_CLICK,
          BannerViewDelegateObject::WILL_PRESENT, BannerViewDelegateObject::WILL_DISMISS,
          BannerViewDelegateObject::DID_DISMISS}) {
        if (native->respondsTo(message)) bits |= BannerDelegateEntries::bitOf(message);
    }
    return bits;
}

std::shared_ptr<AdSdkBannerView> AdSdkBannerView::make() {
    auto adapter = std::make_shared<AdSdkBannerView>(HandleMarker{});
    adapter->adopt(std::make_shared<BannerViewObject>());
    return adapter;
}

// Reached only for program-defined subclasses, whose native banner is made on first use without a
// size or origin. Banners from make(...) already hold their native object and never come here.
NativeRef AdSdkBannerView::makeNative() { return std::make_shared<BannerViewObject>(); }

std::shared_ptr<AdSdkBannerView> AdSdkBannerView::make(const AdSdkSize& size) {
    auto adapter = std::make_shared<AdSdkBannerView>(HandleMarker{});
    adapter->adopt(std::make_shared<BannerViewObject>(adSizeRecordFrom(size)));
    return adapter;
}

std::shared_ptr<AdSdkBannerView> AdSdkBannerView::make(const AdSdkSize& size, AdSdkCGPoint origin) {
    auto adapter = std::make_shared<AdSdkBannerView>(HandleMarker{});
    adapter->adopt(
        std::make_shared<BannerViewObject>(adSizeRecordFrom(size), platform::ads::PointRecord{origin.x, origin.y}));
    return adapter;
}

// None is a value of its own on the native banner: setting it removes the ID, and the getter then
// returns none and not an empty string.
std::optional<std::string> AdSdkBannerView::getAdUnitID() { return bannerViewOf(*this)->adUnitID; }
void AdSdkBannerView::setAdUnitID(const std::optional<std::string>& id) { bannerViewOf(*this)->adUnitID = id; }

// Any registered adapter is acceptable as an ObjectAdapter; a controller without one gets a plain
// ObjectAdapter. While that plain adapter lives, asking for the same native object as a more
// specific type throws, since a handle has one adapter at a time.
std::shared_ptr<ObjectAdapter> AdSdkBannerView::getRootViewController() {
    return fromNative<ObjectAdapter>(bannerViewOf(*this)->rootViewController);
}

void AdSdkBannerView::setRootViewController(const std::shared_ptr<ObjectAdapter>& controller) {
    const auto banner = bannerViewOf(*this);
    // Hands over the adapter as well as its native object. For a program-defined controller the
    // native object alone need not keep the program side alive. Null goes through both steps, so
    // the native field is cleared too.
    banner->keepAlive(BANNER_ROOT_VIEW_CONTROLLER_KEY, controller);
    banner->rootViewController = controller ? controller->toNative() : nullptr;
}

AdSdkSize AdSdkBannerView::getAdSize() {
    const platform::ads::AdSizeRecord record = bannerViewOf(*this)->adSize;
    return AdSdkSize({record.width, record.height}, record.flags);
}

void AdSdkBannerView::setAdSize(const AdSdkSize& size) { bannerViewOf(*this)->adSize = adSizeRecordFrom(size); }

std::shared_ptr<AdSdkBannerViewDelegate> AdSdkBannerView::getDelegate() {
    // Returns the program's own listener when that is what was set, because its adapter is still
    // registered under the handle. A delegate set from the native side comes back as a proxy.
    return fromNative<AdSdkBannerViewDelegate, AdSdkBannerViewDelegateProxy>(bannerViewOf(*this)->delegate.lock());
}

void AdSdkBannerView::setDelegate(const std::shared_ptr<AdSdkBannerViewDelegate>& delegate) {
    const auto banner = bannerViewOf(*this);
    // Neither the banner's delegate reference nor the callback entries own the listener, so
    // without this slot a listener the program does not store would vanish right after the call.
    // Full-screen listeners are treated differently: there the caller must keep them.
    banner->keepAlive(BANNER_DELEGATE_KEY, delegate);
    banner->delegate = delegate ? delegate->toNative() : nullptr;
}

bool AdSdkBannerView::isAutoloadEnabled() { return bannerViewOf(*this)->autoloadEnabled; }
void AdSdkBannerView::setAutoloadEnabled(bool enabled) { bannerViewOf(*this)->autoloadEnabled = enabled; }

void AdSdkBannerView::loadRequest(const std::shared_ptr<AdSdkRequest>& request) {
    bannerViewOf(*this)->loadRequest(request ? request->toNative() : nullptr);
}

NativeRef AdSdkFullScreenContentDelegate::makeNative() {
    return std::make_shared<FullScreenDelegateEntries>(
        std::static_pointer_cast<AdSdkFullScreenContentDelegate>(shared_from_this()));
}

namespace {

// The same three silent exits as sendBannerEvent. The ad arrives as an interface that is not
// itself an ObjectAdapter, hence the cast below; a null ad, or one that is no adapter, is sent as
// null and the event still goes out.
void sendFullScreenEvent(const NativeRef& native, std::string_view message,
                         const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad, const NativeRef& error = nullptr) {
    if (!native || !native->respondsTo(message)) return;
    auto* adapter = dynamic_cast<ObjectAdapter*>(ad.get());
    if (auto* target = dynamic_cast<FullScreenDelegateObject*>(native.get())) {
        target->fullScreenEvent(message, adapter != nullptr ? adapter->toNative() : nullptr, error);
    }
}

}  // namespace

void AdSdkFullScreenContentDelegateProxy::adDidRecordImpression(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::DID_RECORD_IMPRESSION, ad);
}
void AdSdkFullScreenContentDelegateProxy::adDidRecordClick(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::DID_RECORD_CLICK, ad);
}
void AdSdkFullScreenContentDelegateProxy::adDidFailToPresentFullScreenContentWithError(
    const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad, const AdSdkError& error) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::DID_FAIL_TO_PRESENT, ad, adSdkErrorToNative(error));
}
void AdSdkFullScreenContentDelegateProxy::adWillPresentFullScreenContent(
    const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::WILL_PRESENT, ad);
}
void AdSdkFullScreenContentDelegateProxy::adWillDismissFullScreenContent(
    const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::WILL_DISMISS, ad);
}
void AdSdkFullScreenContentDelegateProxy::adDidDismissFullScreenContent(
    const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) {
    sendFullScreenEvent(nativeObject(), FullScreenDelegateObject::DID_DISMISS, ad);
}

namespace {

// The callback entries of a program full-screen ad.
class FullScreenPresentingAdEntries : public platform::objects::NativeObject,
                                      public platform::ads::FullScreenPresentingAdObject {
public:
    // Weak because the program ad's adapter owns this object. After the ad has gone, the getter
    // answers null and the setter does nothing.
    explicit FullScreenPresentingAdEntries(std::weak_ptr<AdSdkFullScreenPresentingAdImplementation> program)
        : NativeObject("AdSdkFullScreenPresentingAd$Program"), program(std::move(program)) {}

    NativeRef fullScreenContentDelegate() const override {
        const auto target = program.lock();
        const auto delegate = target ? target->getFullScreenContentDelegate() : nullptr;
        // The native object returned does not own a program-defined delegate, so the program ad
        // has to store its delegate; one created on the fly in the getter would be gone before its
        // first event.
        return delegate ? delegate->toNative() : nullptr;
    }
    void setFullScreenContentDelegate(const NativeRef& delegate) override {
        if (const auto target = program.lock()) {
            // A program listener that went out through toNative() comes back as itself; a native
            // one comes as a new proxy. The registry does not own that proxy, so it lives only if
            // the program ad stores it.
            target->setFullScreenContentDelegate(
                fromNative<AdSdkFullScreenContentDelegate, AdSdkFullScreenContentDelegateProxy>(delegate));
        }
    }

private:
    std::weak_ptr<AdSdkFullScreenPresentingAdImplementation> program;
};

// The result is a raw pointer into `native` and is valid only while the caller holds that
// reference, which is why both callers below keep it in a local. Getter and setter are separate
// messages, so an ad may answer one and not the other.
platform::ads::FullScreenPresentingAdObject* presentingAdOf(const NativeRef& native, std::string_view message) {
    if (!native || !native->respondsTo(message)) return nullptr;
    return dynamic_cast<platform::ads::FullScreenPresentingAdObject*>(native.get());
}

}  // namespace

std::shared_ptr<AdSdkFullScreenContentDelegate> AdSdkFullScreenPresentingAdProxy::getFullScreenContentDelegate() {
    const NativeRef native = nativeObject();
    auto* ad = presentingAdOf(native, platform::ads::FullScreenPresentingAdObject::FULL_SCREEN_CONTENT_DELEGATE);
    if (ad == nullptr) return nullptr;
    return fromNative<AdSdkFullScreenContentDelegate, AdSdkFullScreenContentDelegateProxy>(
        ad->fullScreenContentDelegate());
}

// Does nothing when the proxy is disposed or the native ad does not answer the setter, so a caller
// that must know whether the listener was taken has to read it back.
void AdSdkFullScreenPresentingAdProxy::setFullScreenContentDelegate(
    const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) {
    // Not kept alive: the caller keeps its listener.
    const NativeRef native = nativeObject();
    auto* ad = presentingAdOf(native, platform::ads::FullScreenPresentingAdObject::SET_FULL_SCREEN_CONTENT_DELEGATE);
    if (ad != nullptr) ad->setFullScreenContentDelegate(delegate ? delegate->toNative() : nullptr);
}

NativeRef AdSdkFullScreenPresentingAdImplementation::makeNative() {
    return std::make_shared<FullScreenPresentingAdEntries>(
        std::static_pointer_cast<AdSdkFullScreenPresentingAdImplementation>(shared_from_this()));
}

// Runs when the program calls a completion block that came from the native side: the arguments are
// turned back into native objects for the block. A block of another signature fails in nativeAs
// with a conversion error.
void AdSdkInterstitialAdLoadCompletionHandler::NativeWrapper::invoke(const std::shared_ptr<AdSdkInterstitialAd>& ad,
                                                                     const std::optional<AdSdkError>& error) {
    nativeAs<platform::ads::AdLoadCompletion>(block, "NSBlock")->invoke(ad ? ad->toNative() : nullptr,
                                                                         adSdkErrorToNative(error));
}

NativeRef AdSdkInterstitialAd::loadHandlerToNative(const std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler>& handler) {
    return CompletionConversion<AdSdkInterstitialAdLoadCompletionHandler, AdLoadSignature>::toNative(
        handler, [](std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler> target) {
            // The lambda owns the handler, so a load in progress keeps it alive without help from
            // the caller. The error stays optional here, unlike in the delegate events, so the
            // handler can tell success from failure.
            return [target](NativeRef ad, NativeRef error) {
                // The ad's adapter is registered only weakly. The handler must store the pointer
                // it receives if the program is to go on using this adapter; otherwise it is
                // destroyed after the callback.
                target->invoke(fromNative<AdSdkInterstitialAd>(ad), adSdkErrorFromNative(error));
            };
        });
}

std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler> AdSdkInterstitialAd::loadHandlerFromNative(
    const NativeRef& native) {
    return CompletionConversion<AdSdkInterstitialAdLoadCompletionHandler, AdLoadSignature>::fromNative(native);
}

void AdSdkInterstitialAd::loadWithAdUnitID(const std::string& adUnitId, const std::shared_ptr<AdSdkRequest>& request,
                                           const std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler>& callback) {
    // One SDK entry point loads both kinds of ad, and `false` asks for one that is not rewarded.
    // The cast to AdLoadCompletion is unchecked; it holds because loadHandlerToNative builds the
    // block with AdLoadSignature, so the two must change together.
    platform::ads::AdSdk::loadFullScreen(
        adUnitId, request ? request->toNative() : nullptr, false,
        std::static_pointer_cast<platform::ads::AdLoadCompletion>(loadHandlerToNative(callback)));
}

std::string AdSdkInterstitialAd::getAdUnitID() { return fullScreenAdOf(*this)->adUnitID; }
std::shared_ptr<AdSdkResponseInfo> AdSdkInterstitialAd::getResponseInfo() {
    return fromNative<AdSdkResponseInfo>(fullScreenAdOf(*this)->responseInfo);
}
std::shared_ptr<AdSdkFullScreenContentDelegate> AdSdkInterstitialAd::getFullScreenContentDelegate() {
    return fullScreenDelegateOf(*this);
}
void AdSdkInterstitialAd::setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) {
    setFullScreenDelegateOf(*this, delegate);
}
bool AdSdkInterstitialAd::canPresentFromRootViewController(const std::shared_ptr<ObjectAdapter>&,
                                                           std::optional<AdSdkError>* error) {
    return canPresentFullScreen(*this, error);
}
// Passes null because an interstitial has no reward to report. It does not ask
// canPresentFromRootViewController first; that is left to the caller.
void AdSdkInterstitialAd::presentFromRootViewController(const std::shared_ptr<ObjectAdapter>&) {
    fullScreenAdOf(*this)->present(nullptr);
}

std::shared_ptr<AdSdkReward> AdSdkReward::make(const std::string& type, double amount) {
    auto adapter = std::make_shared<AdSdkReward>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::RewardObject>(type, amount));
    return adapter;
}
// The class is checked by a dynamic cast; the string serves only as the expected type's name in
// the conversion error.
std::string AdSdkReward::getType() { return liveNativeAs<platform::ads::RewardObject>(*this, "SDKAdReward")->type; }
double AdSdkReward::getAmount() { return liveNativeAs<platform::ads::RewardObject>(*this, "SDKAdReward")->amount; }

std::shared_ptr<AdSdkServerSideVerificationOptions> AdSdkServerSideVerificationOptions::make() {
    auto adapter = std::make_shared<AdSdkServerSideVerificationOptions>(HandleMarker{});
    adapter->adopt(std::make_shared<platform::ads::VerificationOptionsObject>());
    return adapter;
}
std::optional<std::string> AdSdkServerSideVerificationOptions::getUserIdentifier() {
    return liveNativeAs<platform::ads::VerificationOptionsObject>(*this, "SDKServerSideVerificationOptions")
        ->userIdentifier;
}
// None clears the identifier. The write goes to the native options object, so an ad that holds the
// same object sees the new value.
void AdSdkServerSideVerificationOptions::setUserIdentifier(const std::optional<std::string>& value) {
    liveNativeAs<platform::ads::VerificationOptionsObject>(*this, "SDKServerSideVerificationOptions")->userIdentifier =
        value;
}
std::optional<std::string> AdSdkServerSideVerificationOptions::getCustomRewardString() {
    return liveNativeAs<platform::ads::VerificationOptionsObject>(*this, "SDKServerSideVerificationOptions")
        ->customRewardString;
}
void AdSdkServerSideVerificationOptions::setCustomRewardString(const std::optional<std::string>& value) {
    liveNativeAs<platform::ads::VerificationOptionsObject>(*this, "SDKServerSideVerificationOptions")
        ->customRewardString = value;
}

void AdSdkRewardedAdLoadCompletionHandler::NativeWrapper::invoke(const std::shared_ptr<AdSdkRewardedAd>& ad,
                                                                 const std::optional<AdSdkError>& error) {
    nativeAs<platform::ads::AdLoadCompletion>(block, "NSBlock")->invoke(ad ? ad->toNative() : nullptr,
                                                                         adSdkErrorToNative(error));
}

// The Block signature has to equal the one given to CompletionConversion in
// presentFromRootViewController. Another instantiation of Block is an unrelated type, and the cast
// would fail with a conversion error.
void AdSdkUserDidEarnRewardHandler::NativeWrapper::invoke() {
    nativeAs<platform::objects::Block<void()>>(block, "NSBlock")->invoke();
}

// Takes the value as a NativeRef, matching the void(NativeRef) used by the paid event accessors of
// AdSdkRewardedAd; a null value is passed on as null.
void AdSdkPaidEventHandler::NativeWrapper::invoke(const std::shared_ptr<AdSdkValue>& value) {
    nativeAs<platform::objects::Block<void(NativeRef)>>(block, "NSBlock")->invoke(value ? value->toNative() : nullptr);
}

namespace {

// The callback entry of a program metadata delegate: the provider enters the program as its
// registered adapter, a rewarded ad as its adapter, any other ad as the provider's proxy.
class AdMetadataDelegateEntries : public platform::objects::NativeObject,
                                  public platform::ads::AdMetadataDelegateObject {
public:
    explicit AdMetadataDelegateEntries(std::weak_ptr<AdSdkAdMetadataDelegate> program)
        : NativeObject("AdSdkAdMetadataDelegate$Program"), program(std::move(program)) {}
    void adMetadataDidChange(const NativeRef& provider) override {
        // Tested before the provider is converted, so no adapter is made for an event nobody will
        // receive.
        if (const auto target = program.lock()) {
            target->adMetadataDidChange(adSdkAdMetadataProviderFromNative(provider));
        }
    }

private:
    std::weak_ptr<AdSdkAdMetadataDelegate> program;
};

}  // namespace

// The choice matters only when the object has no live adapter, since a registered one is always
// used first. A null object fails the cast, reaches the last line and gives null.
std::shared_ptr<AdSdkAdMetadataProvider> adSdkAdMetadataProviderFromNative(const NativeRef& native) {
    const auto ad = std::dynamic_pointer_cast<FullScreenAdObject>(native);
    // A rewarded ad must get its full adapter even when first met as a metadata provider. With a
    // proxy registered under its handle, a later fromNative<AdSdkRewardedAd> on the same ad would
    // throw.
    if (ad && ad->rewarded) return fromNative<AdSdkAdMetadataProvider, AdSdkRewardedAd>(native);
    return fromNative<AdSdkAdMetadataProvider, AdSdkAdMetadataProviderProxy>(native);
}

namespace {

constexpr const char* AD_METADATA_DELEGATE_KEY = "adMetadataDelegate";

// Gives null for a null object as well as for one that is no provider, so callers test this result
// before they touch `native`. The pointer is borrowed from the caller's reference.
platform::ads::AdMetadataProviderObject* metadataProviderOf(const NativeRef& native) {
    return dynamic_cast<platform::ads::AdMetadataProviderObject*>(native.get());
}

}  // namespace

std::optional<std::map<std::string, std::string>> AdSdkAdMetadataProviderProxy::getAdMetadata() {
    const NativeRef native = nativeObject();
    auto* provider = metadataProviderOf(native);
    if (provider == nullptr || !native->respondsTo(platform::ads::AdMetadataProviderObject::AD_METADATA)) {
        // None means the provider does not answer the message; an empty map would mean it answered
        // with no entries.
        return std::nullopt;
    }
    return provider->adMetadata();
}

std::shared_ptr<AdSdkAdMetadataDelegate> AdSdkAdMetadataProviderProxy::getAdMetadataDelegate() {
    const NativeRef native = nativeObject();
    auto* provider = metadataProviderOf(native);
    if (provider == nullptr || !native->respondsTo(platform::ads::AdMetadataProviderObject::AD_METADATA_DELEGATE)) {
        return nullptr;
    }
    return fromNative<AdSdkAdMetadataDelegate, AdSdkAdMetadataDelegateProxy>(provider->adMetadataDelegate());
}

void AdSdkAdMetadataProviderProxy::setAdMetadataDelegate(const std::shared_ptr<AdSdkAdMetadataDelegate>& delegate) {
    const NativeRef native = nativeObject();
    auto* provider = metadataProviderOf(native);
    if (provider == nullptr ||
        !native->respondsTo(platform::ads::AdMetadataProviderObject::SET_AD_METADATA_DELEGATE)) {
        return;
    }
    // The slot is on the native provider and not on this proxy, so it outlives the proxy, which
    // may be dropped and made again at any time. It is filled only after the provider is known to
    // answer the setter.
    native->keepAlive(AD_METADATA_DELEGATE_KEY, delegate);
    provider->setAdMetadataDelegate(delegate ? delegate->toNative() : nullptr);
}

namespace {

// The callback entries of a program metadata provider.
class AdMetadataProviderEntries : public platform::objects::NativeObject,
                                  public platform::ads::AdMetadataProviderObject {
public:
    // Held weakly, as the provider's adapter owns this object. With the program provider gone,
    // metadata reads as none and the delegate as null.
    explicit AdMetadataProviderEntries(std::weak_ptr<AdSdkAdMetadataProviderImplementation> program)
        : NativeObject("AdSdkAdMetadataProvider$Program"), program(std::move(program)) {}

    std::optional<std::map<std::string, std::string>> adMetadata() const override {
        const auto target = program.lock();
        return target ? target->getAdMetadata() : std::nullopt;
    }
    NativeRef adMetadataDelegate() const override {
        const auto target = program.lock();
        const auto delegate = target ? target->getAdMetadataDelegate() : nullptr;
        return delegate ? delegate->toNative() : nullptr;
    }
    void setAdMetadataDelegate(const NativeRef& delegate) override {
        if (const auto target = program.lock()) {
            // The program provider must store the delegate it is given: a native delegate arrives
            // as a proxy that nothing else here keeps alive.
            target->setAdMetadataDelegate(
                fromNative<AdSdkAdMetadataDelegate, AdSdkAdMetadataDelegateProxy>(delegate));
        }
    }

private:
    std::weak_ptr<AdSdkAdMetadataProviderImplementation> program;
};

}  // namespace

NativeRef AdSdkAdMetadataProviderImplementation::makeNative() {
    return std::make_shared<AdMetadataProviderEntries>(
        std::static_pointer_cast<AdSdkAdMetadataProviderImplementation>(shared_from_this()));
}

NativeRef AdSdkAdMetadataDelegate::makeNative() {
    return std::make_shared<AdMetadataDelegateEntries>(
        std::static_pointer_cast<AdSdkAdMetadataDelegate>(shared_from_this()));
}

// Silent when the proxy is disposed or the delegate does not answer the message. The provider is
// an interface, so it is cast to ObjectAdapter to reach its native object; one that is no adapter
// is reported as null.
void AdSdkAdMetadataDelegateProxy::adMetadataDidChange(const std::shared_ptr<AdSdkAdMetadataProvider>& provider) {
    const NativeRef native = nativeObject();
    if (!native || !native->respondsTo(platform::ads::AdMetadataDelegateObject::DID_CHANGE)) return;
    if (auto* target = dynamic_cast<platform::ads::AdMetadataDelegateObject*>(native.get())) {
        const auto adapter = std::dynamic_pointer_cast<ObjectAdapter>(provider);
        target->adMetadataDidChange(adapter ? adapter->toNative() : nullptr);
    }
}

void AdSdkRewardedAd::loadWithAdUnitID(const std::string& adUnitId, const std::shared_ptr<AdSdkRequest>& request,
                                       const std::shared_ptr<AdSdkRewardedAdLoadCompletionHandler>& callback) {
    // Has the same shape as the interstitial's loadHandlerToNative, but with its own handler type,
    // so a handler for one kind of ad is refused where the other is expected.
    const NativeRef block = CompletionConversion<AdSdkRewardedAdLoadCompletionHandler, AdLoadSignature>::toNative(
        callback, [](std::shared_ptr<AdSdkRewardedAdLoadCompletionHandler> target) {
            return [target](NativeRef ad, NativeRef error) {
                target->invoke(fromNative<AdSdkRewardedAd>(ad), adSdkErrorFromNative(error));
            };
        });
    // `true` asks for a rewarded ad. The block's AdLoadSignature is again what makes the unchecked
    // cast to AdLoadCompletion valid.
    platform::ads::AdSdk::loadFullScreen(adUnitId, request ? request->toNative() : nullptr, true,
                                         std::static_pointer_cast<platform::ads::AdLoadCompletion>(block));
}

std::string AdSdkRewardedAd::getAdUnitID() { return fullScreenAdOf(*this)->adUnitID; }

std::shared_ptr<AdSdkReward> AdSdkRewardedAd::getAdReward() {
    return fromNative<AdSdkReward>(fullScreenAdOf(*this)->reward);
}

// An adapter over the ad's own options object, not a copy: a field set through the result changes
// what the ad holds. Null when the ad has no options.
std::shared_ptr<AdSdkServerSideVerificationOptions> AdSdkRewardedAd::getServerSideVerificationOptions() {
    return fromNative<AdSdkServerSideVerificationOptions>(fullScreenAdOf(*this)->verificationOptions);
}

std::shared_ptr<AdSdkFullScreenContentDelegate> AdSdkRewardedAd::getFullScreenContentDelegate() {
    return fullScreenDelegateOf(*this);
}

void AdSdkRewardedAd::setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) {
    setFullScreenDelegateOf(*this, delegate);
}

// Turns the stored block back into a handler using the same signature as the setter; the two have
// to be changed together.
std::shared_ptr<AdSdkPaidEventHandler> AdSdkRewardedAd::getPaidEventHandler() {
    return CompletionConversion<AdSdkPaidEventHandler, void(NativeRef)>::fromNative(
        fullScreenAdOf(*this)->paidEventHandler);
}

void AdSdkRewardedAd::setPaidEventHandler(const std::shared_ptr<AdSdkPaidEventHandler>& handler) {
    fullScreenAdOf(*this)->paidEventHandler = CompletionConversion<AdSdkPaidEventHandler, void(NativeRef)>::toNative(
        handler, [](std::shared_ptr<AdSdkPaidEventHandler> target) {
            // The lambda owns the handler, so the program may drop its own reference after setting
            // it.
            return [target](NativeRef value) { target->invoke(fromNative<AdSdkValue>(value)); };
        });
}

std::shared_ptr<AdSdkResponseInfo> AdSdkRewardedAd::getResponseInfo() {
    return fromNative<AdSdkResponseInfo>(fullScreenAdOf(*this)->responseInfo);
}

bool AdSdkRewardedAd::canPresentFromRootViewController(const std::shared_ptr<ObjectAdapter>&,
                                                       std::optional<AdSdkError>* error) {
    return canPresentFullScreen(*this, error);
}

// The controller is not used. The block is built before the ad is looked up, and a disposed ad
// then throws without presenting anything. The handler is owned by the block, so it can still run
// after this call returns.
void AdSdkRewardedAd::presentFromRootViewController(const std::shared_ptr<ObjectAdapter>&,
                                                    const std::shared_ptr<AdSdkUserDidEarnRewardHandler>& earned) {
    const auto block = CompletionConversion<AdSdkUserDidEarnRewardHandler, void()>::toNative(
        earned, [](std::shared_ptr<AdSdkUserDidEarnRewardHandler> target) { return [target]() { target->invoke(); }; });
    fullScreenAdOf(*this)->present(block);
}

}  // namespace bindings::ads
