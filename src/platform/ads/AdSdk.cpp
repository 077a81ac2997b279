/*
 * Runs an ad SDK's calls on top of one replaceable RewardedNetwork. Start, load and present first
 * record what is pending in a shared state, release its mutex and then call the network;
 * AdNetworkBridge hears the answers, finds the matching record and calls the completion or
 * delegate. A start must have succeeded before loadFullScreen reaches the network. The mutex is
 * not recursive, so callbacks run with it released and may call back into the SDK. Banner loads
 * are only recorded. exportAdSdkSymbols stands apart and publishes size and version helpers by
 * name.
 */
#include "platform/ads/AdSdk.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <tuple>

#include "platform/objects/Foundation.h"
#include "platform/objects/LockedState.h"

namespace platform::ads {

namespace {

// The errors made here share one domain and the code 1, so only the description tells one failure
// from another.
NativeRef adSdkError(const std::string& description) {
    return std::make_shared<objects::NativeError>("SDKErrorDomain", 1, description);
}

class AdNetworkBridge;

// The state shared by the SDK's static methods, the ad objects and the bridge. Take what you need
// out under the lock and use it after the lock is released.
struct AdSdkState {
    std::mutex lock;
    // Start, load and present call the network without a null check, so this starts as an object
    // that is unavailable and not as an empty pointer.
    std::shared_ptr<RewardedNetwork> network = std::make_shared<UnavailableRewardedNetwork>();
    // Created on first need by adSdkNetwork. The network receives a raw pointer to it, so this
    // reference is what keeps the listener alive between calls.
    std::shared_ptr<AdNetworkBridge> bridge;
    bool started = false;
    /// Why the network did not start, once it answered so.
    std::optional<std::string> startError;
    // The completion of a start not yet answered. It is moved out on the answer, so it runs at
    // most once.
    std::shared_ptr<StartCompletion> pendingStart;
    int adInspectorOpens = 0;
    // Weak, so registering a web view doesn't keep it alive.
    std::vector<std::weak_ptr<objects::NativeObject>> webViews;
    float applicationVolume = 1.0f;
    bool applicationMuted = false;
    bool crashReporting = true;
    bool mediationInitialization = true;
    // An entry without a value is an adapter known by name that has no status; adSdkStatus reports
    // it as null.
    std::map<std::string, std::optional<AdSdk::AdapterStatusValue>> statuses;
    struct PendingLoad {
        bool rewarded;
        std::shared_ptr<AdLoadCompletion> completion;
    };
    // Waiting loads per ad unit, oldest first. The network answers with the placement alone, so
    // the order in the queue decides which load an answer belongs to.
    std::map<std::string, std::deque<PendingLoad>> loads;
    /// The ad on screen per ad unit.
    std::map<std::string, std::shared_ptr<FullScreenAdObject>> showing;
    // Strong references, one per load call, which keep the views alive until resetForTests.
    std::vector<std::shared_ptr<BannerViewObject>> banners;
};

// Built on the first call, which the language makes thread-safe, so it can be used from other
// static initialisers.
AdSdkState& adSdkState() {
    static AdSdkState state;
    return state;
}

// Records the outcome and takes the completion in one locked step. The caller invokes it
// afterwards, because building the status for it takes the same lock again.
std::shared_ptr<StartCompletion> takeAdSdkStart(const std::optional<std::string>& error) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.started = !error;
    state.startError = error;
    std::shared_ptr<StartCompletion> completion = std::move(state.pendingStart);
    state.pendingStart.reset();
    return completion;
}

// Takes the oldest waiting load of the ad unit. With a rewarded and then an interstitial load
// queued for one unit, the first answer goes to the rewarded one. An unknown or used-up unit gives
// nullopt.
std::optional<AdSdkState::PendingLoad> takeAdSdkLoad(const std::string& placement) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    auto found = state.loads.find(placement);
    if (found == state.loads.end() || found->second.empty()) return std::nullopt;
    AdSdkState::PendingLoad load = found->second.front();
    found->second.pop_front();
    return load;
}

// Finds the ad on screen for an ad unit, or null. With remove set the entry goes too, and the
// returned reference keeps the ad alive for its last reports.
std::shared_ptr<FullScreenAdObject> adSdkShowing(const std::string& placement, bool remove) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    auto found = state.showing.find(placement);
    if (found == state.showing.end()) return nullptr;
    std::shared_ptr<FullScreenAdObject> ad = found->second;
    if (remove) state.showing.erase(found);
    return ad;
}

// Builds a new snapshot on each call, so a status handed out earlier doesn't change when the
// adapters do.
NativeRef adSdkStatus() {
    auto status = std::make_shared<InitializationStatusObject>();
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    for (const auto& [name, value] : state.statuses) {
        status->adapters[name] =
            value ? std::make_shared<AdapterStatusObject>(value->state, value->description, value->latency) : nullptr;
    }
    // A network that could not start reports itself as an adapter that is not ready, with why.
    if (state.startError) {
        // Set after the loop, so a start error replaces an entry of the same name from
        // setAdapterStatuses.
        status->adapters[AdSdk::NETWORK_ADAPTER] = std::make_shared<AdapterStatusObject>(0, *state.startError, 0.0);
    }
    return status;
}

// The response information of a load the network filled: one network answered, at once.
NativeRef adSdkResponseInfo(const std::string& adUnitID) {
    // Counts over the whole process, so the identifiers run "response-1", "response-2" and so on
    // across ad units. The atomic keeps them distinct when loads finish on several threads.
    static std::atomic<int64_t> responses{0};
    auto network = std::make_shared<NetworkResponseInfoObject>();
    network->adNetworkClassName = AdSdk::NETWORK_ADAPTER;
    network->adUnitMapping = {{"placement", adUnitID}};
    network->adSourceName = "Rewarded network";
    network->adSourceID = "rewarded-network";
    auto info = std::make_shared<ResponseInfoObject>();
    info->responseIdentifier = "response-" + std::to_string(++responses);
    info->loadedNetwork = network;
    // The list holds the same object as loadedNetwork, not a copy.
    info->networks = {network};
    return info;
}

// Hears the network and turns its answers into the SDK's completions and delegate calls.
class AdNetworkBridge : public RewardedNetwork::Listener {
public:
    void onStarted(const std::optional<std::string>& error) override {
        // The state is updated before the completion runs, so a completion that asks started()
        // already sees the result. A failed start is also reported through the status and not as
        // an error argument.
        const std::shared_ptr<StartCompletion> completion = takeAdSdkStart(error);
        if (completion) completion->invoke(adSdkStatus());
    }
    void onLoaded(const std::string& placement) override {
        const auto load = takeAdSdkLoad(placement);
        // An answer nobody waits for is dropped, for example after setNetwork has cleared the
        // queues.
        if (!load) return;
        auto ad = std::make_shared<FullScreenAdObject>(load->rewarded ? "SDKRewardedAd" : "SDKInterstitialAd", placement,
                                                       load->rewarded);
        // Only a rewarded load gets a reward, 1 coin; an interstitial keeps none.
        if (load->rewarded) ad->reward = std::make_shared<RewardObject>("coins", 1.0);
        ad->responseInfo = adSdkResponseInfo(placement);
        if (load->completion) load->completion->invoke(ad, nullptr);
    }
    void onLoadFailed(const std::string& placement, const std::string& error) override {
        const auto load = takeAdSdkLoad(placement);
        // The failed load leaves the queue even when it has no completion, so the next answer for
        // this unit goes to the next load.
        if (load && load->completion) load->completion->invoke(nullptr, adSdkError(error));
    }
    void onShowStarted(const std::string& placement) override {
        // The ad stays registered, since clicks, the reward and the closing still have to find it.
        if (const auto ad = adSdkShowing(placement, false)) {
            ad->report(FullScreenDelegateObject::WILL_PRESENT);
            ad->report(FullScreenDelegateObject::DID_RECORD_IMPRESSION);
        }
    }
    void onClicked(const std::string& placement) override {
        if (const auto ad = adSdkShowing(placement, false)) ad->report(FullScreenDelegateObject::DID_RECORD_CLICK);
    }
    void onEarned(const std::string& placement) override {
        // Looks the ad up among those on screen, so a reward reported after onClosed finds
        // nothing. Ads presented without a reward block are passed over.
        const auto ad = adSdkShowing(placement, false);
        if (ad && ad->earned) ad->earned->invoke();
    }
    void onShowFailed(const std::string& placement, const std::string& error) override {
        // Removes the ad, as one that failed to show gets no closing call.
        if (const auto ad = adSdkShowing(placement, true)) {
            ad->report(FullScreenDelegateObject::DID_FAIL_TO_PRESENT, adSdkError(error));
        }
    }
    void onClosed(const std::string& placement, bool) override {
        // Removed before the delegate is told, so a delegate that presents the next ad of the same
        // unit from here doesn't have its new entry erased.
        if (const auto ad = adSdkShowing(placement, true)) {
            ad->report(FullScreenDelegateObject::WILL_DISMISS);
            ad->report(FullScreenDelegateObject::DID_DISMISS);
        }
    }
};

// Returns the network as a shared reference taken under the lock, so it outlives a setNetwork made
// while the caller is still using it. A null bridge argument means the caller needs only the
// network.
std::shared_ptr<RewardedNetwork> adSdkNetwork(std::shared_ptr<AdNetworkBridge>* bridge) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.bridge) state.bridge = std::make_shared<AdNetworkBridge>();
    if (bridge != nullptr) *bridge = state.bridge;
    return state.network;
}

}  // namespace

// Unset optional fields leave their key out instead of giving an empty text. The error appears
// only when it is a NativeError, as its description is needed.
std::map<std::string, std::string> NetworkResponseInfoObject::dictionaryRepresentation() const {
    std::map<std::string, std::string> dictionary{{"Adapter", adNetworkClassName},
                                                  {"Latency", std::to_string(latency)}};
    if (adSourceName) dictionary["Ad Source Name"] = *adSourceName;
    if (adSourceID) dictionary["Ad Source ID"] = *adSourceID;
    if (adSourceInstanceName) dictionary["Ad Source Instance Name"] = *adSourceInstanceName;
    if (adSourceInstanceID) dictionary["Ad Source Instance ID"] = *adSourceInstanceID;
    if (const auto failure = std::dynamic_pointer_cast<objects::NativeError>(error)) {
        dictionary["Error"] = failure->localizedDescription;
    }
    return dictionary;
}

std::map<std::string, std::string> ResponseInfoObject::dictionaryRepresentation() const {
    std::map<std::string, std::string> dictionary{{"Response Networks", std::to_string(networks.size())}};
    if (responseIdentifier) dictionary["Response ID"] = *responseIdentifier;
    // The cast gives null both for an unset network and for an object of another type, and the key
    // is then left out.
    if (const auto loaded = std::dynamic_pointer_cast<NetworkResponseInfoObject>(loadedNetwork)) {
        dictionary["Loaded Adapter"] = loaded->adNetworkClassName;
    }
    return dictionary;
}

// True as soon as one extras object has "npa" set to exactly "1"; any other value counts as
// personalised. Extras of another class or without parameters are skipped.
bool RequestObject::nonPersonalised() const {
    for (const auto& [name, object] : extras) {
        const auto extrasObject = std::dynamic_pointer_cast<ExtrasObject>(object);
        if (!extrasObject || !extrasObject->additionalParameters) continue;
        const auto found = extrasObject->additionalParameters->find("npa");
        if (found != extrasObject->additionalParameters->end() && found->second == "1") return true;
    }
    return false;
}

// Keeps the request on the view and the view in the shared list, without calling the network. A
// view loaded twice is listed twice. The view must be owned by a shared_ptr, or shared_from_this
// throws.
void BannerViewObject::loadRequest(NativeRef request) {
    loads.push_back(std::move(request));
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.banners.push_back(std::static_pointer_cast<BannerViewObject>(shared_from_this()));
}

// Sends a message only if the delegate is still alive, says it responds to it and has the banner
// delegate class. Otherwise nothing happens. The local strong reference keeps the delegate alive
// during the call.
void BannerViewObject::report(std::string_view message, const NativeRef& error) {
    const NativeRef target = delegate.lock();
    if (!target || !target->respondsTo(message)) return;
    if (auto* answering = dynamic_cast<BannerViewDelegateObject*>(target.get())) {
        answering->bannerEvent(message, shared_from_this(), error);
    }
}

// Registers the ad before asking the network to show it, so that an answer given inside show
// already finds it. The registry also keeps the ad alive until it closes or fails, even if the
// caller lets go of it.
void FullScreenAdObject::present(std::shared_ptr<objects::Block<void()>> earnedReward) {
    earned = std::move(earnedReward);
    presented = true;
    {
        AdSdkState& state = adSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        state.showing[adUnitID] = std::static_pointer_cast<FullScreenAdObject>(shared_from_this());
    }
    std::shared_ptr<AdNetworkBridge> bridge;
    adSdkNetwork(&bridge)->show(adUnitID);
}

void FullScreenAdObject::report(std::string_view message, const NativeRef& error) {
    const NativeRef target = fullScreenDelegate.lock();
    if (!target || !target->respondsTo(message)) return;
    if (auto* answering = dynamic_cast<FullScreenDelegateObject*>(target.get())) {
        answering->fullScreenEvent(message, shared_from_this(), error);
    }
}

std::optional<std::map<std::string, std::string>> FullScreenAdObject::adMetadata() const {
    std::lock_guard<std::mutex> guard(metadataLock);
    return metadata;
}

NativeRef FullScreenAdObject::adMetadataDelegate() const {
    std::lock_guard<std::mutex> guard(metadataLock);
    return metadataDelegate.lock();
}

void FullScreenAdObject::setAdMetadataDelegate(const NativeRef& delegate) {
    std::lock_guard<std::mutex> guard(metadataLock);
    metadataDelegate = delegate;
}

// Stores the new metadata and picks the delegate under one lock, then notifies with the lock
// released, because a delegate that calls adMetadata() in response takes the same lock.
void FullScreenAdObject::changeAdMetadata(std::optional<std::map<std::string, std::string>> changed) {
    NativeRef target;
    {
        std::lock_guard<std::mutex> guard(metadataLock);
        metadata = std::move(changed);
        target = metadataDelegate.lock();
    }
    if (!target || !target->respondsTo(AdMetadataDelegateObject::DID_CHANGE)) return;
    if (auto* answering = dynamic_cast<AdMetadataDelegateObject*>(target.get())) {
        answering->adMetadataDidChange(shared_from_this());
    }
}

// Puts the SDK back to not started, so start has to be called again before loading. Waiting start
// and load completions are dropped without being called. Volume, adapter statuses, banners and the
// bridge stay.
void AdSdk::setNetwork(std::shared_ptr<RewardedNetwork> network) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    // A new network has not been started, and has nothing loading or on screen.
    state.network = std::move(network);
    state.started = false;
    state.startError.reset();
    state.pendingStart.reset();
    state.loads.clear();
    state.showing.clear();
}

NativeRef AdSdk::initializationStatus() { return adSdkStatus(); }

void AudioVideoManagerObject::report(std::string_view message) {
    const NativeRef target = delegate.lock();
    if (!target || !target->respondsTo(message)) return;
    if (auto* answering = dynamic_cast<AudioVideoManagerDelegateObject*>(target.get())) {
        answering->audioVideoEvent(message, shared_from_this());
    }
}

std::shared_ptr<AudioVideoManagerObject> AdSdk::audioVideoManager() {
    // One object for the whole process, so a delegate set through one caller is seen by the
    // others.
    static const std::shared_ptr<AudioVideoManagerObject> shared = std::make_shared<AudioVideoManagerObject>();
    return shared;
}

float AdSdk::applicationVolume() { return objects::readLocked(adSdkState(), &AdSdkState::applicationVolume); }
void AdSdk::setApplicationVolume(float volume) {
    objects::replaceLocked(adSdkState(), &AdSdkState::applicationVolume, volume);
}
bool AdSdk::applicationMuted() { return objects::readLocked(adSdkState(), &AdSdkState::applicationMuted); }
void AdSdk::setApplicationMuted(bool muted) {
    objects::replaceLocked(adSdkState(), &AdSdkState::applicationMuted, muted);
}
void AdSdk::disableCrashReporting() { objects::replaceLocked(adSdkState(), &AdSdkState::crashReporting, false); }
bool AdSdk::crashReportingEnabled() { return objects::readLocked(adSdkState(), &AdSdkState::crashReporting); }
void AdSdk::disableMediationInitialization() {
    objects::replaceLocked(adSdkState(), &AdSdkState::mediationInitialization, false);
}
bool AdSdk::mediationInitializationEnabled() {
    return objects::readLocked(adSdkState(), &AdSdkState::mediationInitialization);
}

// Counts each opening, even before a start. The completion gets null when the SDK has started and
// an error otherwise.
void AdSdk::presentAdInspector(std::shared_ptr<objects::Block<void(NativeRef)>> completion) {
    bool started = false;
    {
        AdSdkState& state = adSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        ++state.adInspectorOpens;
        started = state.started;
    }
    // The inspector shows the started SDK's adapters; the script closes it at once.
    if (completion) completion->invoke(started ? nullptr : adSdkError("The SDK has not been started"));
}

void AdSdk::registerWebView(const NativeRef& webView) {
    if (!webView) return;
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.webViews.push_back(webView);
}

std::vector<NativeRef> AdSdk::registeredWebViews() {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    std::vector<NativeRef> alive;
    for (const auto& weak : state.webViews) {
        // Views already destroyed are skipped, though their expired entries stay in the list.
        if (NativeRef view = weak.lock()) alive.push_back(std::move(view));
    }
    return alive;
}

int AdSdk::adInspectorOpens() {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.adInspectorOpens;
}

void AdSdk::start(std::shared_ptr<StartCompletion> completion) {
    {
        AdSdkState& state = adSdkState();
        std::lock_guard<std::mutex> guard(state.lock);
        // Stored before the network is called, as it may answer from inside start and the bridge
        // must then find the completion.
        state.pendingStart = std::move(completion);
    }
    std::shared_ptr<AdNetworkBridge> bridge;
    const std::shared_ptr<RewardedNetwork> network = adSdkNetwork(&bridge);
    network->start("main-ad-sdk", false, bridge.get());
}

bool AdSdk::started() {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.started;
}

VersionNumberRecord AdSdk::versionNumber() { return VersionNumberRecord{11, 2, 0}; }

// Compares part by part, the major number first. Against 11.2.0, a request for 11.1.9 holds
// because 2 is above 1 and the patch no longer counts, while 11.2.1 does not hold.
bool AdSdk::versionAtLeast(int64_t major, int64_t minor, int64_t patch) {
    const VersionNumberRecord version = versionNumber();
    return std::tie(version.major, version.minor, version.patch) >= std::tie(major, minor, patch);
}

std::shared_ptr<RequestConfigurationObject> AdSdk::requestConfiguration() {
    static const std::shared_ptr<RequestConfigurationObject> shared = std::make_shared<RequestConfigurationObject>();
    return shared;
}

void AdSdk::setAdapterStatuses(std::map<std::string, std::optional<AdapterStatusValue>> statuses) {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.statuses = std::move(statuses);
}

// Queues the completion and then asks the network, so an answer given inside load finds it. Before
// a successful start the completion gets an error and nothing is queued.
void AdSdk::loadFullScreen(const std::string& adUnitID, const NativeRef& request, bool rewarded,
                           std::shared_ptr<AdLoadCompletion> completion) {
    const auto requestObject = std::dynamic_pointer_cast<RequestObject>(request);
    {
        AdSdkState& state = adSdkState();
        std::unique_lock<std::mutex> guard(state.lock);
        if (!state.started) {
            // Released before the completion runs, since it may call start or another load, which
            // take this lock.
            guard.unlock();
            if (completion) completion->invoke(nullptr, adSdkError("The SDK has not been started"));
            return;
        }
        state.loads[adUnitID].push_back({rewarded, std::move(completion)});
    }
    // The second argument is true when personalised ads are allowed. A null request, or one of
    // another class, counts as personalised.
    adSdkNetwork(nullptr)->load(adUnitID, !(requestObject && requestObject->nonPersonalised()));
}

// The result tells whether an ad of this unit is on screen, not whether a handler ran: an ad
// without a matching handler still gives true.
bool AdSdk::reportPaidEvent(const std::string& adUnitID, int64_t precision, double value,
                           const std::string& currencyCode) {
    const std::shared_ptr<FullScreenAdObject> ad = adSdkShowing(adUnitID, false);
    if (!ad) return false;
    if (const auto handler = std::dynamic_pointer_cast<objects::Block<void(NativeRef)>>(ad->paidEventHandler)) {
        handler->invoke(std::make_shared<AdValueObject>(precision, value, currencyCode));
    }
    return true;
}

std::vector<std::shared_ptr<BannerViewObject>> AdSdk::bannerLoads() {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.banners;
}

// Restores the state's starting values by hand, so a new field of AdSdkState has to be added here.
// The audio manager, the request configuration and the response counter live outside the state and
// are kept.
void AdSdk::resetForTests() {
    AdSdkState& state = adSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.network = std::make_shared<UnavailableRewardedNetwork>();
    state.bridge.reset();
    state.started = false;
    state.startError.reset();
    state.pendingStart.reset();
    state.adInspectorOpens = 0;
    state.webViews.clear();
    state.applicationVolume = 1.0f;
    state.applicationMuted = false;
    state.crashReporting = true;
    state.mediationInitialization = true;
    state.statuses.clear();
    state.loads.clear();
    state.showing.clear();
    state.banners.clear();
}

// Defines the symbols once per process; later calls return without defining them again.
void exportAdSdkSymbols() {
    static std::once_flag exported;
    std::call_once(exported, [] {
        using objects::SymbolTable;
        // Width, height and flags. Sizes without fixed measures have zeros and a flag instead, and
        // the invalid size has negative measures and no flag.
        const std::pair<const char*, AdSizeRecord> sizes[] = {
            {"SDKAdSizeBanner", {320, 50, 0}},         {"SDKAdSizeLargeBanner", {320, 100, 0}},
            {"SDKAdSizeMediumRectangle", {300, 250, 0}}, {"SDKAdSizeFullBanner", {468, 60, 0}},
            {"SDKAdSizeLeaderboard", {728, 90, 0}},    {"SDKAdSizeSkyscraper", {120, 600, 0}},
            {"SDKAdSizeFluid", {0, 0, 32}},            {"SDKAdSizeSmartBannerPortrait", {0, 0, 18}},
            {"SDKAdSizeSmartBannerLandscape", {0, 0, 26}}, {"SDKAdSizeInvalid", {-1, -1, 0}},
        };
        for (const auto& [name, size] : sizes) SymbolTable::define(name, size);
        using SizeOfWidth = std::function<AdSizeRecord(double)>;
        SymbolTable::define("SDKAdSizeFromCGSize",
                            std::function<AdSizeRecord(double, double)>([](double w, double h) { return AdSizeRecord{w, h, 0}; }));
        // Despite the alias, the argument is the height here; the width is fixed at 390 for
        // portrait and 844 for landscape.
        SymbolTable::define("SDKAdSizeFullWidthPortraitWithHeight", SizeOfWidth([](double h) { return AdSizeRecord{390, h, 0}; }));
        SymbolTable::define("SDKAdSizeFullWidthLandscapeWithHeight", SizeOfWidth([](double h) { return AdSizeRecord{844, h, 0}; }));
        // Adaptive banners: the SDK's height for a width, within its bounds.
        const auto adaptive = [](double width, double ratio) {
            // The height is limited to 50 to 90 and then cut to a whole number. At ratio 0.15,
            // width 390 gives 58.5 and so 58, width 320 gives 48 and so 50, and width 728 gives
            // 109.2 and so 90.
            double height = width * ratio;
            if (height < 50) height = 50;
            if (height > 90) height = 90;
            return AdSizeRecord{width, static_cast<double>(static_cast<int64_t>(height)), 0};
        };
        SymbolTable::define("SDKPortraitAnchoredAdaptiveBannerAdSizeWithWidth",
                            SizeOfWidth([adaptive](double w) { return adaptive(w, 0.15); }));
        SymbolTable::define("SDKLandscapeAnchoredAdaptiveBannerAdSizeWithWidth",
                            SizeOfWidth([adaptive](double w) { return adaptive(w, 0.08); }));
        // The current orientation uses the portrait ratio, so it gives the same size as the
        // portrait function.
        SymbolTable::define("SDKCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth",
                            SizeOfWidth([adaptive](double w) { return adaptive(w, 0.15); }));
        SymbolTable::define("SDKAdSizeEqualToSize", std::function<bool(AdSizeRecord, AdSizeRecord)>(
                                                        [](AdSizeRecord a, AdSizeRecord b) {
                                                            // The flags count too: the fluid size and the smart
                                                            // banner sizes are all 0 by 0 and differ only there.
                                                            return a.width == b.width && a.height == b.height &&
                                                                   a.flags == b.flags;
                                                        }));
        SymbolTable::define("SDKCGSizeFromAdSize", std::function<SizeRecord(AdSizeRecord)>([](AdSizeRecord s) {
                                return SizeRecord{s.width, s.height};
                            }));
        SymbolTable::define("SDKAdSizeIsValid", std::function<bool(AdSizeRecord)>([](AdSizeRecord s) {
                                // A flag alone is enough, so the fluid size 0 by 0 with 32 is
                                // valid, while -1 by -1 with no flag is not.
                                return (s.width > 0 && s.height > 0) || s.flags != 0;
                            }));
        SymbolTable::define("SDKAdSizeIsFluid",
                            std::function<bool(AdSizeRecord)>([](AdSizeRecord s) { return s.flags == 32; }));
        SymbolTable::define("SDKAdSizeToString", std::function<std::string(AdSizeRecord)>([](AdSizeRecord s) {
                                // Fractions are cut off, not rounded, so 320 by 50.9 gives
                                // "320x50". Flags are left out, and a fluid size reads "0x0".
                                return std::to_string(static_cast<int64_t>(s.width)) + "x" +
                                       std::to_string(static_cast<int64_t>(s.height));
                            }));
        // A size boxed as a value, and back; a value that holds no size unboxes as the invalid one.
        SymbolTable::define("SDKNSValueFromAdSize", std::function<NativeRef(AdSizeRecord)>([](AdSizeRecord s) {
                                // Boxes the record as its raw bytes, so AdSizeRecord has to stay
                                // trivially copyable; a member that owns memory would break the
                                // copy.
                                std::vector<std::byte> bytes(sizeof s);
                                std::memcpy(bytes.data(), &s, sizeof s);
                                return std::make_shared<objects::BoxedValue>(AD_SIZE_VALUE_TYPE, std::move(bytes));
                            }));
        SymbolTable::define("SDKAdSizeFromNSValue", std::function<AdSizeRecord(NativeRef)>([](const NativeRef& value) {
                                const auto boxed = std::dynamic_pointer_cast<objects::BoxedValue>(value);
                                AdSizeRecord size{-1, -1, 0};
                                // Both the type tag and the byte count must match before the copy,
                                // which otherwise could read past the end of a shorter value. Null
                                // or a foreign object leaves the invalid size set above.
                                if (boxed && boxed->type == AD_SIZE_VALUE_TYPE && boxed->bytes.size() == sizeof size) {
                                    std::memcpy(&size, boxed->bytes.data(), sizeof size);
                                }
                                return size;
                            }));
        SymbolTable::define("SDKVersionNumberToString", std::function<std::string(VersionNumberRecord)>(
                                                            [](VersionNumberRecord v) {
                                                                return std::to_string(v.major) + "." +
                                                                       std::to_string(v.minor) + "." +
                                                                       std::to_string(v.patch);
                                                            }));
    });
}

}  // namespace platform::ads
