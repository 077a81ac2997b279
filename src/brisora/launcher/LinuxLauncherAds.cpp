/*
 * Serves rewarded videos from two ad networks and holds both back until the user's consent allows
 * ads. Control enters at initializeAds, passes through the tracking request where that is used,
 * and reaches startAds, which checks consent and starts the networks, either at once or later from
 * the consent form's answer. The networks answer through handler objects that hold the launcher
 * weakly and record what is loaded in mRewardedAd and mUnityRewardedLoaded. Readiness, the choice
 * of network and the change event all derive from those two. Each network's handlers have to exist
 * before its first load, so the set-up steps create them first.
 */
#include <map>
#include <string>

#include "bindings/ads/AdSdkAds.h"
#include "bindings/ads/AdSdkService.h"
#include "bindings/ads/AdSdkSize.h"
#include "bindings/consent/ConsentSdkAdapters.h"
#include "bindings/videoads/VideoAdSdk.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LinuxFacebookManager.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/logger/Log.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

void logUnity(const std::string& message) { Log::i("Unity. " + message); }

// A handler the launcher hands an SDK: it reaches the launcher only while the launcher exists.
template <typename Interface>
class LauncherBoundHandler : public Interface {
public:
    // A handler must lock this pointer at each callback and do without the launcher when the lock
    // is empty. A shared_ptr here would form a cycle, because the launcher keeps several of these
    // handlers in its own members.
    explicit LauncherBoundHandler(std::weak_ptr<LinuxLauncher> launcher) : launcher(std::move(launcher)) {}

protected:
    std::weak_ptr<LinuxLauncher> launcher;
};

}  // namespace

// Needs no launcher, since its answer is only logged; an empty error logs nothing.
class LinuxLauncher::AdInspectorHandler : public bindings::ads::AdSdkAdInspectorCompletionHandler {
public:
    void invoke(const std::optional<bindings::ads::AdSdkError>& error) override {
        if (error) Log::e("Ad inspector error: " + error->localizedDescription);
    }
};

// What AdMob's rewarded video reports while it is on screen.
class LinuxLauncher::RewardedAdFullScreenContentDelegate
    : public LauncherBoundHandler<bindings::ads::AdSdkFullScreenContentDelegate> {
public:
    using Ad = std::shared_ptr<bindings::ads::AdSdkFullScreenPresentingAd>;
    using LauncherBoundHandler::LauncherBoundHandler;

    void adDidRecordImpression(const Ad&) override {
        Log::d("Rewarded recorded an impression");
        if (const auto owner = launcher.lock()) owner->logAdImpression();
    }
    void adDidRecordClick(const Ad&) override {
        Log::d("Rewarded clicked");
        if (const auto owner = launcher.lock()) owner->logAdClick();
    }
    void adDidFailToPresentFullScreenContentWithError(const Ad&, const bindings::ads::AdSdkError& error) override {
        Log::e("Rewarded failed fo show fullscreen content. Error: " + error.localizedDescription);
        // The game is told before the launcher is looked up, so it hears that the video ended even
        // when the launcher is gone. The dismissal below cannot do that, because its result is
        // stored in the launcher.
        global::Zindo::rewardedVideoEnded(false);
        const auto owner = launcher.lock();
        if (!owner) return;
        // No new load is asked: AdMob offers no rewarded video again for the rest of the run.
        owner->mRewardedAd.reset();
        // With the ad dropped, this publishes a change unless a loaded Unity video still keeps
        // rewarded videos available.
        owner->updateRewardedAdLoaded();
    }
    void adWillPresentFullScreenContent(const Ad&) override { Log::d("Rewarded will present fullscreen content"); }
    void adWillDismissFullScreenContent(const Ad&) override { Log::d("Rewarded will dismiss fullscreen content"); }
    void adDidDismissFullScreenContent(const Ad&) override {
        Log::d("Rewarded dismissed fullscreen content");
        const auto owner = launcher.lock();
        if (!owner) return;
        // The flag was set by UserDidEarnRewardHandler if the reward came while the video was on
        // screen. The reward itself was already reported there; this call only passes on how the
        // video ended.
        global::Zindo::rewardedVideoEnded(owner->mRewardedAdEarned);
        // The shown ad has to go before the new request: requestNewRewardedAd returns early while
        // mRewardedAd is set, and no further video would be loaded.
        owner->mRewardedAd.reset();
        owner->updateRewardedAdLoaded();
        owner->requestNewRewardedAd();
    }
};

// Takes the outcome of one AdMob load. The launcher keeps a single instance and passes it to each
// request, so it holds no state of its own.
class LinuxLauncher::RewardedAdLoadCallback
    : public LauncherBoundHandler<bindings::ads::AdSdkRewardedAdLoadCompletionHandler> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    void invoke(const std::shared_ptr<bindings::ads::AdSdkRewardedAd>& ad,
                const std::optional<bindings::ads::AdSdkError>& error) override {
        const auto owner = launcher.lock();
        if (!owner) return;
        // Cleared for success and failure alike; left set, it would make every later
        // requestNewRewardedAd stop at "Already requested".
        owner->mRewardedAdRequested = false;
        if (ad) {
            owner->mRewardedAd = ad;
            // The delegate is made in AdMobStartHandler before the first request, so it exists by
            // the time an ad arrives. Without it the ad's dismissal would go unheard and
            // mRewardedAd would never be released.
            ad->setFullScreenContentDelegate(owner->mRewardedAdFullScreenContentDelegate);
            Log::i("Rewarded loaded");
            owner->updateRewardedAdLoaded();
            return;
        }
        // No new load is asked: AdMob offers no rewarded video until a shown one is dismissed.
        Log::i(error ? "Rewarded failed to load. Error: " + error->localizedDescription
                     : std::string("RewardedAdLoadCallback: invalid state"));
    }
};

// Called when the viewer has earned the reward, which is separate from the video closing.
class LinuxLauncher::UserDidEarnRewardHandler
    : public LauncherBoundHandler<bindings::ads::AdSdkUserDidEarnRewardHandler> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;
    void invoke() override {
        Log::i("Rewarded. Earned reward.");
        if (const auto owner = launcher.lock()) {
            // Kept until the dismissal reads it; showRewardedAd sets it back to false before the
            // next AdMob video.
            owner->mRewardedAdEarned = true;
            // The reward is reported here and not again at the dismissal, so one earned video pays
            // once.
            owner->mServices.rewardVideo();
        }
    }
};

// The AdMob start's completion: logs each mediation adapter's state, then makes the rewarded
// handlers and asks for the first video.
class LinuxLauncher::AdMobStartHandler
    : public LauncherBoundHandler<bindings::ads::AdSdkInitializationCompletionHandler> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    void invoke(const std::shared_ptr<bindings::ads::AdSdkInitializationStatus>& status) override {
        const auto owner = launcher.lock();
        if (!owner) return;
        Log::i("Initialized AdMob");
        Log::i("AdMob version: " + bindings::ads::AdSdkVersionNumber::toString(
                                       bindings::ads::AdSdkService::getSharedInstance()->getVersionNumber()));
        size_t adapters = 0;
        size_t ready = 0;
        // A null status is accepted: both counts stay 0 and the set-up below still goes on.
        if (status) {
            for (const auto& [name, adapter] : status->adapterStatusesByClassName()) {
                ++adapters;
                // An adapter without a status counts towards the total but not as ready. With
                // three adapters, one without status, one not ready and one ready, the summary
                // reads "Adapters: 3. Ready: 1".
                if (!adapter) {
                    Log::i("Adapter name: " + name + " (No status)");
                    continue;
                }
                Log::i("Adapter name: " + name + ". Description: " + adapter->description() +
                       ". Latency: " + doz::utils::doubleToString(adapter->latency()));
                if (adapter->state() == bindings::ads::AdSdkAdapterInitializationState::Ready) ++ready;
            }
        }
        Log::i("AdMob initialized. Adapters: " + std::to_string(adapters) + ". Ready: " + std::to_string(ready));
        // Published however many adapters are ready, even none.
        brisora::publish(events::AdsInitializedEvent());
        // The three handlers must be in place before the request below: requestNewRewardedAd gives
        // up without a load callback, and that callback hands the full-screen delegate to the
        // loaded ad. For the same reason, a request made before AdMob has started does nothing.
        owner->mUserDidEarnRewardHandler = std::make_shared<UserDidEarnRewardHandler>(launcher);
        owner->mRewardedAdFullScreenContentDelegate = std::make_shared<RewardedAdFullScreenContentDelegate>(launcher);
        owner->mRewardedAdLoadCallback = std::make_shared<RewardedAdLoadCallback>(launcher);
        owner->requestNewRewardedAd();
        if (owner->testBuild()) {
            const auto service = bindings::ads::AdSdkService::getSharedInstance();
            service->presentAdInspector(nullptr, std::make_shared<AdInspectorHandler>());
        }
    }
};

// Shared by the rewarded and the interstitial placement, so each answer has to be told apart by
// its placement name.
class LinuxLauncher::UnityLoadDelegate : public LauncherBoundHandler<bindings::videoads::VideoAdSdkLoadDelegate> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    void adLoaded(const std::string& placement) override {
        logUnity("AdLoaded: " + placement);
        const auto owner = launcher.lock();
        // A loaded interstitial is logged but changes nothing, as only the rewarded placement
        // counts towards isRewardedAdReady.
        if (owner && placement == owner->mUnityRewardedID) {
            owner->mUnityRewardedLoaded = true;
            owner->updateRewardedAdLoaded();
        }
    }
    void adFailedToLoad(const std::string& placement, bindings::videoads::VideoAdSdkLoadError error,
                        const std::string& message) override {
        logUnity("AdFailedToLoad: " + placement + ". Error: " + std::string(doz::utils::enumName(error)) +
                 ". Message: " + message);
    }
};

// Follows a Unity video from start to end. Only events of the rewarded placement reach the game
// and the social SDK's ad events.
class LinuxLauncher::UnityShowDelegate : public LauncherBoundHandler<bindings::videoads::VideoAdSdkShowDelegate> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    void showComplete(const std::string& placement, bindings::videoads::VideoAdSdkShowCompletionState state) override {
        // Any state other than Completed is treated as skipped and earns nothing.
        const bool completed = state == bindings::videoads::VideoAdSdkShowCompletionState::Completed;
        logUnity("ShowComplete: " + placement + ". State: " + (completed ? "COMPLETED" : "SKIPPED"));
        const auto owner = launcher.lock();
        if (!owner) return;
        if (placement == owner->mUnityRewardedID) {
            if (completed) {
                logUnity("Reward earned");
                // The reward is reported before the end of the video, the same order as on the
                // AdMob path.
                owner->mServices.rewardVideo();
            } else {
                logUnity("Do not reward the user for skipping the ad!");
            }
            global::Zindo::rewardedVideoEnded(completed);
        }
        // Asks for the next video of whichever placement has just finished, skipped or not. For
        // the rewarded one, showRewardedAd has already cleared the loaded flag, and adLoaded sets
        // it again when the new video is there.
        bindings::videoads::VideoAdSdk::load(placement, owner->mUnityLoadDelegate);
    }
    void showFailed(const std::string& placement, bindings::videoads::VideoAdSdkShowError error,
                    const std::string& message) override {
        logUnity("ShowFailure: " + placement + ". Error: " + std::string(doz::utils::enumName(error)) +
                 ". Message: " + message);
        const auto owner = launcher.lock();
        // Ends the video for the game without a reward. The loaded flag needs no change here,
        // because showRewardedAd cleared it before the show.
        if (owner && placement == owner->mUnityRewardedID) global::Zindo::rewardedVideoEnded(false);
    }
    void showStart(const std::string& placement) override {
        logUnity("ShowStart: " + placement);
        const auto owner = launcher.lock();
        if (owner && placement == owner->mUnityRewardedID) owner->logAdImpression();
    }
    void showClick(const std::string& placement) override {
        logUnity("ShowClick: " + placement);
        const auto owner = launcher.lock();
        if (owner && placement == owner->mUnityRewardedID) owner->logAdClick();
    }
};

class LinuxLauncher::UnityInitializationDelegate
    : public LauncherBoundHandler<bindings::videoads::VideoAdSdkInitializationDelegate> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    void initializationComplete() override {
        logUnity("Initialization complete");
        const auto owner = launcher.lock();
        if (!owner) return;
        // Uses the placement names and the load delegate that setupUnity stored before it started
        // the initialization.
        bindings::videoads::VideoAdSdk::load(owner->mUnityRewardedID, owner->mUnityLoadDelegate);
        bindings::videoads::VideoAdSdk::load(owner->mUnityInterstitialID, owner->mUnityLoadDelegate);
    }
    void initializationFailed(bindings::videoads::VideoAdSdkInitializationError, const std::string& message) override {
        logUnity("Initialization failed. Error: " + message);
    }
};

// The consent SDK's answers. They reach the launcher only while it exists.
class LinuxLauncher::ConsentFormHandler : public LauncherBoundHandler<bindings::consent::ConsentSdkCompletion> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    // Last step of the consent chain, after the form was shown or found unnecessary. An error ends
    // the chain here, so this answer starts no network and leaves the social SDK's setting as it
    // was.
    void invoke(const std::optional<bindings::consent::ConsentSdkError>& error) override {
        if (error) {
            Log::w("ConsentLoadAndPresentError: " + error->localizedDescription);
            return;
        }
        const auto owner = launcher.lock();
        if (!owner || !owner->mConsentInformation) return;
        const bool canRequestAds = owner->mConsentInformation->canRequestAds();
        Log::i(std::string("ConsentLoadAndPresent. CanRequestAds: ") + (canRequestAds ? "true" : "false"));
        if (canRequestAds) {
            // Both calls may come after startAds has already made them. setupAdMob's atomic flag
            // and setupUnity's delegate check turn the repeats into no-ops.
            owner->setupAdMob();
            owner->setupUnity();
        }
        // Called for a refusal too, so that advertiser ID collection is switched off as well as
        // on.
        owner->updateConsentStatus(canRequestAds);
    }
};

class LinuxLauncher::ConsentUpdateHandler : public LauncherBoundHandler<bindings::consent::ConsentSdkCompletion> {
public:
    using LauncherBoundHandler::LauncherBoundHandler;

    // Middle step of the consent chain: once the consent information is up to date, the form is
    // loaded and shown if required, and ConsentFormHandler takes over.
    void invoke(const std::optional<bindings::consent::ConsentSdkError>& error) override {
        if (error) {
            Log::w("ConsentInfoUpdateError: " + error->localizedDescription);
            return;
        }
        // Without a launcher there is nobody to act on an answer, so no form is shown. The weak
        // pointer itself is passed on, which is why no lock is taken.
        if (launcher.expired()) return;
        bindings::consent::ConsentSdkForm::loadAndPresentIfRequired(nullptr,
                                                                    std::make_shared<ConsentFormHandler>(launcher));
    }
};

// Every build target other than PRODUCTION counts as a test build. That selects the test ad unit,
// Unity's test mode, the consent debug geography and the ad inspector after AdMob's start.
bool LinuxLauncher::testBuild() const {
    return gamesettings::Settings::getBuildSettings().buildTarget != gamesettings::Settings::BuildTarget::PRODUCTION;
}

// The test build is checked first and overrides the flavour. In production a missing platform
// helper counts as the free flavour; with the default settings, a paid production build gives
// "rewarded-paid".
std::string LinuxLauncher::rewardedAdUnit() const {
    if (testBuild()) return mServices.ads.adMobRewardedUnitTest;
    const bool free = !mPlatformHelper || mPlatformHelper->getBuildFlavor() == nubo::core::enums::BuildFlavor::Free;
    return free ? mServices.ads.adMobRewardedUnitFree : mServices.ads.adMobRewardedUnitPaid;
}

void LinuxLauncher::logAdImpression() {
    if (mFacebookManager) {
        mFacebookManager->logAdImpression(nubo::core::wrappers::AbstractFacebookManager::AdType::RewardedVideo, 0.0);
    }
}

void LinuxLauncher::logAdClick() {
    if (mFacebookManager) mFacebookManager->logAdClick(nubo::core::wrappers::AbstractFacebookManager::AdType::RewardedVideo);
}

bool LinuxLauncher::supportsRewardedAd(brisora::enums::VideoRewardType type) {
    return type != brisora::enums::VideoRewardType::MarketFreeChips;
}

// Computed afresh from the two networks' state. mRewardedAdLoaded is not used, as it only
// remembers what was last announced.
bool LinuxLauncher::isRewardedAdReady(brisora::enums::VideoRewardType type) {
    if (type == brisora::enums::VideoRewardType::MarketFreeChips) return false;
    return mRewardedAd != nullptr || mUnityRewardedLoaded;
}

bool LinuxLauncher::showRewardedAd(brisora::enums::VideoRewardType type) {
    if (!isRewardedAdReady(type)) return false;
    // The random number is drawn only when both networks have a video: 0.3 picks AdMob, while 0.5
    // or 0.7 picks Unity. When AdMob has none, the check above guarantees that Unity does.
    const bool adMob = mRewardedAd && (!mUnityRewardedLoaded || mServices.random() < 0.5);
    if (adMob) {
        // Reset before presenting, so that a reward from an earlier video is not reported for this
        // one. mRewardedAd stays set until the delegate hears of a dismissal or failure, which
        // keeps requestNewRewardedAd from loading another meanwhile.
        mRewardedAdEarned = false;
        // The desktop's view controller is no SDK object: the stand-in shows over the window.
        mRewardedAd->presentFromRootViewController(nullptr, mUserDidEarnRewardHandler);
        return true;
    }
    // Cleared before the show, not after it: if the SDK answered from within the call, a newly
    // loaded video could set the flag again, and a later clear would lose it.
    mUnityRewardedLoaded = false;
    bindings::videoads::VideoAdSdk::show(nullptr, mUnityRewardedID, mUnityShowDelegate);
    updateRewardedAdLoaded();
    // A video plays, whichever network serves it: a caller that took false for "no video" would
    // give up what it holds for the video's result while the video plays (the daily bonus
    // releases its held balance, ProgressiveDailyBonusPopup's multiply).
    return true;
}

void LinuxLauncher::setupAdMob() {
    // exchange returns the previous value, so only the first caller sees false and goes on, even
    // with several callers at once. The flag stays set if the start throws, so AdMob is started at
    // most once per launcher.
    if (mIsMobileAdsInitializeCalled.exchange(true)) return;
    try {
        Log::i("Initializing AdMob");
        // weak_from_this gives a usable pointer only while a shared_ptr owns the launcher;
        // otherwise it is empty and the handler would return without doing anything.
        bindings::ads::AdSdkService::getSharedInstance()->startWithCompletionHandler(
            std::make_shared<AdMobStartHandler>(weak_from_this()));
    } catch (const std::exception& e) {
        Log::e(std::string("Failed to initialize AdMob. Exception: ") + e.what());
    }
}

// Keeps at most one AdMob load under way and one loaded ad in hand. A call that is not needed or
// comes too early is logged and dropped, not queued.
void LinuxLauncher::requestNewRewardedAd() {
    if (mRewardedAdRequested) {
        Log::i("RequestNewRewarded: Already requested");
        return;
    }
    if (mRewardedAd) {
        Log::i("RequestNewRewarded: Already loaded");
        return;
    }
    if (!mRewardedAdLoadCallback) {
        Log::i("RequestNewRewarded: No callback");
        return;
    }
    const std::string unit = rewardedAdUnit();
    // Set before the load, so that a callback arriving within the call can clear it. Set
    // afterwards, it would stay true with no request pending and block later ones.
    mRewardedAdRequested = true;
    bindings::ads::AdSdkRewardedAd::loadWithAdUnitID(unit, createNewAdRequest(), mRewardedAdLoadCallback);
    updateRewardedAdLoaded();
}

// Consent and tracking status are read anew for each request, so a changed choice affects the next
// request but not an ad that is already loaded.
std::shared_ptr<bindings::ads::AdSdkRequest> LinuxLauncher::createNewAdRequest() {
    auto request = bindings::ads::AdSdkRequest::make();
    if (canShowPersonalizedAds()) {
        Log::i("createNewAdRequest: personalized");
        return request;
    }
    Log::i("createNewAdRequest: non-personalized");
    auto extras = bindings::ads::AdSdkExtras::make();
    extras->setAdditionalParameters(std::map<std::string, std::string>{{"npa", "1"}});
    request->registerAdNetworkExtras(extras);
    return request;
}

void LinuxLauncher::updateRewardedAdLoaded() {
    const bool loaded = mRewardedAd != nullptr || mUnityRewardedLoaded;
    // Only a change of the combined state is announced. If AdMob's video arrives while a Unity one
    // is waiting, loaded stays true and no event goes out; the event follows once neither is left.
    if (loaded == mRewardedAdLoaded) return;
    // Stored before publishing, so a listener that leads back into this method does not announce
    // the same change twice.
    mRewardedAdLoaded = loaded;
    brisora::publish(events::AdMobRewardedVideoPlayableChangedEvent());
}

void LinuxLauncher::setupUnity() {
    if (bindings::videoads::VideoAdSdk::isInitialized()) {
        logUnity("Already initialized");
        return;
    }
    // The delegate marks an initialization this launcher has already begun, which the SDK's own
    // check above need not report yet.
    if (mUnityInitializationDelegate) {
        logUnity("Already initialized.");
        return;
    }
    const bool testMode = testBuild();
    logUnity("Version: " + bindings::videoads::VideoAdSdk::getVersion());
    // The names and all three delegates are set before initialize, because initializationComplete
    // loads both placements with them and may answer at once.
    mUnityRewardedID = UNITY_REWARDED_PLACEMENT;
    mUnityInterstitialID = UNITY_INTERSTITIAL_PLACEMENT;
    mUnityInitializationDelegate = std::make_shared<UnityInitializationDelegate>(weak_from_this());
    mUnityLoadDelegate = std::make_shared<UnityLoadDelegate>(weak_from_this());
    mUnityShowDelegate = std::make_shared<UnityShowDelegate>(weak_from_this());
    bindings::videoads::VideoAdSdk::initialize(mServices.ads.unityGameId, testMode, mUnityInitializationDelegate);
}

// Shows no banner: the wish is remembered and a log line is posted to the application. The posted
// task captures only the bool, so it does not depend on the launcher still existing when it runs.
void LinuxLauncher::showBannerAd(bool show) {
    mBannerAdOn = show;
    if (doz::Doz::app == nullptr) return;
    doz::Doz::app->postRunnable([show] {
        if (show) Log::i("No ad view");
    });
}

bool LinuxLauncher::showInterstitialAd() {
    Log::d("showInterstitialAd: Not loaded");
    return false;
}

// Consent.

bool LinuxLauncher::canShowPersonalizedAds() const {
    // Personalised ads need the user's consent, and the tracking authorisation where it is used:
    // without them, requests ask for non-personalised ads.
    const bool consented = mConsentInformation && mConsentInformation->canRequestAds();
    // Where tracking authorisation is not used, consent alone decides and the tracking service is
    // not asked.
    if (!mServices.useAppTrackingAuthorization) return consented;
    return consented && mServices.tracking->status() == platform::tracking::TrackingStatus::Authorized;
}

// The user is asked only while the status is NotDetermined. Any earlier answer, a refusal
// included, goes straight to startAds.
void LinuxLauncher::initializeAds() {
    if (mServices.useAppTrackingAuthorization &&
        mServices.tracking->status() == platform::tracking::TrackingStatus::NotDetermined) {
        requestIDFA();
        return;
    }
    startAds();
}

// The answer to the tracking authorisation request: the ads start whatever the user chose (a
// status other than authorised only makes their requests non-personalised).
class LinuxLauncher::ATTrackingAuthorizationStatusDelegate {
public:
    explicit ATTrackingAuthorizationStatusDelegate(std::weak_ptr<LinuxLauncher> launcher) : launcher(std::move(launcher)) {}

    void operator()(platform::tracking::TrackingStatus status) const {
        Log::d("ATTrackingManagerAuthorizationStatus: " + std::string(platform::tracking::trackingStatusName(status)));
        if (const auto owner = launcher.lock()) owner->startAds();
    }

private:
    std::weak_ptr<LinuxLauncher> launcher;
};

void LinuxLauncher::requestIDFA() {
    if (!mATTrackingAuthorizationStatusDelegate) {
        mATTrackingAuthorizationStatusDelegate = std::make_shared<ATTrackingAuthorizationStatusDelegate>(weak_from_this());
    }
    // The callback shares ownership of the delegate, which in turn holds the launcher weakly. A
    // service that keeps the callback for long therefore does not keep the launcher alive.
    mServices.tracking->request(
        [delegate = mATTrackingAuthorizationStatusDelegate](platform::tracking::TrackingStatus status) { (*delegate)(status); });
}

void LinuxLauncher::startAds() {
    // Has to come first, since it sets the mConsentInformation used below. It also starts AdMob
    // when consent already allows ads, which leaves only Unity to start here.
    checkUserConsent();
    // No ad network starts before the user's consent allows ads.
    if (mConsentInformation->canRequestAds()) setupUnity();
}

void LinuxLauncher::checkUserConsent() {
    // The consent request is made once per launcher; a second startAds returns here and goes on
    // with the information it already has.
    if (mConsentInformation) return;
    mConsentInformation = bindings::consent::ConsentSdkInformation::getSharedInstance();
    auto parameters = bindings::consent::ConsentSdkRequestParameters::make();
    // The parameters do not keep their debug settings: this does until the request is made.
    std::shared_ptr<bindings::consent::ConsentSdkDebugSettings> debugSettings;
    if (testBuild()) {
        debugSettings = bindings::consent::ConsentSdkDebugSettings::make();
        // Makes the consent SDK treat the device as being in the EEA, so test builds go through
        // that region's consent flow wherever they run.
        debugSettings->setGeography(bindings::consent::ConsentSdkDebugGeography::EEA);
        parameters->setDebugSettings(debugSettings);
    }
    // The handlers reach the launcher weakly: the SDK keeps its handlers, and they must not keep
    // the launcher.
    mConsentInformation->requestConsentInfoUpdate(parameters, std::make_shared<ConsentUpdateHandler>(weak_from_this()));
    // Read without waiting for the update's answer, so consent that is already known starts AdMob
    // at once. Otherwise ConsentFormHandler starts it when the form's answer allows ads.
    const bool canRequestAds = mConsentInformation->canRequestAds();
    if (canRequestAds) setupAdMob();
    updateConsentStatus(canRequestAds);
}

void LinuxLauncher::updateConsentStatus(bool canRequestAds) {
    // Ties the social SDK's advertiser ID collection to the same consent as the ads. A call made
    // before the manager exists has no effect.
    if (mFacebookManager) mFacebookManager->setAdvertiserIDCollectionEnabled(canRequestAds);
}

}  // namespace brisora::launcher
