/*
 * Keeps one process-wide record of the current network, its start state and its weakly held
 * delegates, and turns the network's answers into delegate messages. Facade calls store the
 * delegate first and then call the network; the answer comes back through the bridge, which looks
 * the delegate up by placement. The record's mutex is not recursive, so starts, loads, shows and
 * delegate messages run after it is released: a network may answer inside the call, and a delegate
 * may call the facade again.
 */
#include "platform/ads/VideoAdSdk.h"

#include <map>
#include <mutex>

namespace platform::ads {

namespace {

class VideoNetworkBridge;

// The fields after `lock` are read and written with it held. Delegates are weak, so one whose
// owner has gone is silently skipped; banners are strong references and stay until
// resetForTests().
struct VideoAdSdkState {
    std::mutex lock;
    std::shared_ptr<RewardedNetwork> network = std::make_shared<UnavailableRewardedNetwork>();
    std::shared_ptr<VideoNetworkBridge> bridge;
    bool initialized = false;
    bool debug = false;
    std::weak_ptr<objects::NativeObject> initializationDelegate;
    // One entry per placement: a second load of a placement replaces its delegate, and later
    // answers to either load go to the newer one. An answer does not remove the entry.
    std::map<std::string, std::weak_ptr<objects::NativeObject>> loadDelegates;
    std::map<std::string, std::weak_ptr<objects::NativeObject>> showDelegates;
    std::vector<std::shared_ptr<VideoBannerViewObject>> banners;
};

VideoAdSdkState& videoAdSdkState() {
    static VideoAdSdkState state;
    return state;
}

// `slot` picks the load or the show map. `typed` is left untouched when the placement is unknown,
// so callers set it to null first; a dead delegate or one of another type makes it null. Hold the
// returned reference while `typed` is in use, as it may be the last one keeping the object alive.
template <typename Delegate>
std::shared_ptr<objects::NativeObject> videoDelegate(std::map<std::string, std::weak_ptr<objects::NativeObject>>
                                                         VideoAdSdkState::*slot,
                                                     const std::string& placement, Delegate*& typed) {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    auto found = (state.*slot).find(placement);
    if (found == (state.*slot).end()) return nullptr;
    std::shared_ptr<objects::NativeObject> delegate = found->second.lock();
    typed = dynamic_cast<Delegate*>(delegate.get());
    return delegate;
}

class VideoNetworkBridge : public RewardedNetwork::Listener {
public:
    void onStarted(const std::optional<std::string>& error) override {
        std::shared_ptr<objects::NativeObject> delegate;
        {
            VideoAdSdkState& state = videoAdSdkState();
            std::lock_guard<std::mutex> guard(state.lock);
            // Set before the delegate hears of it, so a load made inside initializationComplete()
            // already passes the check in load(). A failed start also clears an earlier success.
            state.initialized = !error;
            delegate = state.initializationDelegate.lock();
        }
        auto* target = dynamic_cast<VideoInitializationDelegateObject*>(delegate.get());
        if (target == nullptr) return;
        if (error) {
            target->initializationFailed(VideoAdSdkFacade::INITIALIZATION_INTERNAL_ERROR, *error);
        } else {
            target->initializationComplete();
        }
    }
    void onLoaded(const std::string& placement) override {
        VideoLoadDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::loadDelegates, placement, target);
        if (target != nullptr) target->adLoaded(placement);
    }
    void onLoadFailed(const std::string& placement, const std::string& error) override {
        VideoLoadDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::loadDelegates, placement, target);
        // Whatever the network's reason, the code is the same; only the text differs.
        if (target != nullptr) target->adFailedToLoad(placement, VideoAdSdkFacade::LOAD_NO_FILL, error);
    }
    void onShowStarted(const std::string& placement) override {
        VideoShowDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::showDelegates, placement, target);
        if (target != nullptr) target->showStart(placement);
    }
    void onClicked(const std::string& placement) override {
        VideoShowDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::showDelegates, placement, target);
        if (target != nullptr) target->showClick(placement);
    }
    // The delegates have no reward message: a finished video reaches them as state 1 of
    // showComplete(), a skipped one as state 0.
    void onEarned(const std::string&) override {}
    void onShowFailed(const std::string& placement, const std::string& error) override {
        VideoShowDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::showDelegates, placement, target);
        if (target != nullptr) target->showFailed(placement, VideoAdSdkFacade::SHOW_NOT_READY, error);
    }
    void onClosed(const std::string& placement, bool completed) override {
        VideoShowDelegateObject* target = nullptr;
        const auto keep = videoDelegate(&VideoAdSdkState::showDelegates, placement, target);
        if (target != nullptr) target->showComplete(placement, completed ? 1 : 0);
    }
};

}  // namespace

// The view must be owned by a shared_ptr, since shared_from_this() supplies the reference stored
// here. Each accepted call adds an entry, so a view loaded twice is listed twice.
void VideoBannerViewObject::load() {
    bool initialized = false;
    {
        VideoAdSdkState& state = videoAdSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        initialized = state.initialized;
        if (initialized) state.banners.push_back(std::static_pointer_cast<VideoBannerViewObject>(shared_from_this()));
    }
    if (!initialized) {
        report(VideoBannerDelegateObject::DID_ERROR,
               std::make_shared<VideoBannerErrorObject>(VideoAdSdkFacade::BANNER_INITIALIZE_FAILED,
                                                        std::map<std::string, std::string>{},
                                                        "The network is not initialized"));
    }
}

// The event is dropped in silence when the delegate is gone, does not respond to the message or is
// not a banner delegate. `target` keeps the delegate alive for the length of the call.
void VideoBannerViewObject::report(std::string_view message, const objects::NativeRef& error) {
    const objects::NativeRef target = delegate.lock();
    if (!target || !target->respondsTo(message)) return;
    if (auto* answering = dynamic_cast<VideoBannerDelegateObject*>(target.get())) {
        answering->bannerEvent(message, shared_from_this(), error);
    }
}

std::vector<std::shared_ptr<VideoBannerViewObject>> VideoAdSdkFacade::bannerLoads() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.banners;
}

// `network` must not be null, as later calls use it unchecked. The bridge, the debug flag and the
// listed banners are kept; a new start must succeed before load() reaches this network.
void VideoAdSdkFacade::setNetwork(std::shared_ptr<RewardedNetwork> network) {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    // A new network is not initialized yet and reports to nobody.
    state.network = std::move(network);
    state.initialized = false;
    state.initializationDelegate.reset();
    state.loadDelegates.clear();
    state.showDelegates.clear();
}

void VideoAdSdkFacade::initialize(const std::string& gameId, bool testMode, const objects::NativeRef& delegate) {
    std::shared_ptr<RewardedNetwork> network;
    std::shared_ptr<VideoNetworkBridge> bridge;
    {
        VideoAdSdkState& state = videoAdSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        state.initializationDelegate = delegate;
        // The state owns the bridge and the network gets a bare pointer to it; repeated starts
        // share the one bridge.
        if (!state.bridge) state.bridge = std::make_shared<VideoNetworkBridge>();
        bridge = state.bridge;
        network = state.network;
    }
    // The unavailable network calls onStarted() inside this call, and onStarted() takes the same
    // lock.
    network->start(gameId, testMode, bridge.get());
}

void VideoAdSdkFacade::load(const std::string& placement, const objects::NativeRef& delegate) {
    std::shared_ptr<RewardedNetwork> network;
    bool initialized = false;
    {
        VideoAdSdkState& state = videoAdSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        state.loadDelegates[placement] = delegate;
        network = state.network;
        initialized = state.initialized;
    }
    // The network is not asked; the delegate passed in is told directly, before load() returns.
    if (!initialized) {
        if (auto* target = dynamic_cast<VideoLoadDelegateObject*>(delegate.get())) {
            target->adFailedToLoad(placement, LOAD_INITIALIZE_FAILED, "The network is not initialized");
        }
        return;
    }
    network->load(placement, true);
}

// Unlike load(), this has no start check: an early show still goes to the network, whose own
// answer decides.
void VideoAdSdkFacade::show(const std::string& placement, const objects::NativeRef& delegate) {
    std::shared_ptr<RewardedNetwork> network;
    {
        VideoAdSdkState& state = videoAdSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        state.showDelegates[placement] = delegate;
        network = state.network;
    }
    network->show(placement);
}

bool VideoAdSdkFacade::isInitialized() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.initialized;
}

// The network is asked with the lock held, so its isSupported() and version() must not call the
// facade.
bool VideoAdSdkFacade::isSupported() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.network->isSupported();
}

std::string VideoAdSdkFacade::version() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.network->version();
}

bool VideoAdSdkFacade::debugMode() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.debug;
}

void VideoAdSdkFacade::setDebugMode(bool on) {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.debug = on;
}

// Also empties the banner list, which setNetwork() leaves alone.
void VideoAdSdkFacade::resetForTests() {
    VideoAdSdkState& state = videoAdSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.network = std::make_shared<UnavailableRewardedNetwork>();
    state.bridge.reset();
    state.initialized = false;
    state.debug = false;
    state.initializationDelegate.reset();
    state.loadDelegates.clear();
    state.showDelegates.clear();
    state.banners.clear();
}

}  // namespace platform::ads
