#include <algorithm>
#include <string>

#include "brisora/detail/PublishEvent.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LinuxFacebookManager.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/logger/Log.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

void logUnity(const std::string& message) { Log::i("Unity. " + message); }

}  // namespace

// What the AdMob network reports about its rewarded videos.
class LinuxLauncher::AdMobListener : public platform::ads::RewardedNetwork::Listener {
public:
    explicit AdMobListener(LinuxLauncher& launcher) : launcher(launcher) {}

    void onStarted(const std::optional<std::string>& error) override {
        if (error) {
            Log::e("Failed to initialize AdMob. Error: " + *error);
            return;
        }
        Log::i("Initialized AdMob");
        Log::i("AdMob version: " + launcher.mServices.adMob->version());
        Log::i("AdMob initialized. Adapters: 0. Ready: 0");
        brisora::publish(events::AdsInitializedEvent());
        launcher.mRewardedAdHandlersMade = true;
        launcher.requestNewRewardedAd();
    }
    void onLoaded(const std::string&) override {
        launcher.mRewardedRetryDelay = REWARDED_RETRY_SECONDS;
        launcher.mRewardedAd = true;
        launcher.mRewardedAdRequested = false;
        Log::i("Rewarded loaded");
        launcher.updateRewardedAdLoaded();
    }
    void onLoadFailed(const std::string&, const std::string& error) override {
        launcher.mRewardedAdRequested = false;
        Log::w("Rewarded failed to load. Error: " + error);
        launcher.scheduleRewardedRetry();
    }
    void onShowStarted(const std::string&) override {
        Log::d("Rewarded will present fullscreen content");
        Log::d("Rewarded recorded an impression");
        launcher.logAdImpression();
    }
    void onClicked(const std::string&) override {
        Log::d("Rewarded clicked");
        launcher.logAdClick();
    }
    void onEarned(const std::string&) override {
        Log::i("Rewarded. Earned reward.");
        launcher.mServices.rewardVideo();
    }
    void onShowFailed(const std::string&, const std::string& error) override {
        Log::e("Rewarded failed fo show fullscreen content. Error: " + error);
        launcher.mRewardedAd = false;
        launcher.updateRewardedAdLoaded();
        launcher.scheduleRewardedRetry();
    }
    void onClosed(const std::string&, bool) override {
        Log::d("Rewarded dismissed fullscreen content");
        launcher.mRewardedAd = false;
        launcher.updateRewardedAdLoaded();
        launcher.requestNewRewardedAd();
    }

private:
    LinuxLauncher& launcher;
};

// What Unity's network reports about its placements.
class LinuxLauncher::UnityListener : public platform::ads::RewardedNetwork::Listener {
public:
    explicit UnityListener(LinuxLauncher& launcher) : launcher(launcher) {}

    void onStarted(const std::optional<std::string>& error) override {
        if (error) {
            logUnity("Initialization failed. Error: " + *error);
            return;
        }
        logUnity("Initialization complete");
        launcher.mServices.unity->load(launcher.mUnityRewardedID, launcher.canShowPersonalizedAds());
        launcher.mServices.unity->load(launcher.mUnityInterstitialID, launcher.canShowPersonalizedAds());
    }
    void onLoaded(const std::string& placement) override {
        logUnity("AdLoaded: " + placement);
        if (placement == launcher.mUnityRewardedID) {
            launcher.mUnityRewardedLoaded = true;
            launcher.updateRewardedAdLoaded();
        }
    }
    void onLoadFailed(const std::string& placement, const std::string& error) override {
        logUnity("AdFailedToLoad: " + placement + ". Error: " + error + ". Message: " + error);
    }
    void onShowStarted(const std::string& placement) override {
        logUnity("ShowStart: " + placement);
        if (placement == launcher.mUnityRewardedID) launcher.logAdImpression();
    }
    void onClicked(const std::string& placement) override {
        logUnity("ShowClick: " + placement);
        if (placement == launcher.mUnityRewardedID) launcher.logAdClick();
    }
    // Unity's reward is judged by the completion state of the show.
    void onEarned(const std::string&) override {}
    void onShowFailed(const std::string& placement, const std::string& error) override {
        logUnity("ShowFailure: " + placement + ". Error: " + error + ". Message: " + error);
    }
    void onClosed(const std::string& placement, bool completed) override {
        logUnity("ShowComplete: " + placement + ". State: " + (completed ? "COMPLETED" : "SKIPPED"));
        if (placement == launcher.mUnityRewardedID) {
            if (completed) {
                logUnity("Reward earned");
                launcher.mServices.rewardVideo();
            } else {
                logUnity("Do not reward the user for skipping the ad!");
            }
        }
        launcher.mServices.unity->load(placement, launcher.canShowPersonalizedAds());
    }

private:
    LinuxLauncher& launcher;
};

bool LinuxLauncher::testBuild() const {
    return gamesettings::Settings::getBuildSettings().buildTarget != gamesettings::Settings::BuildTarget::PRODUCTION;
}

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

bool LinuxLauncher::isRewardedAdReady(brisora::enums::VideoRewardType type) {
    if (type == brisora::enums::VideoRewardType::MarketFreeChips) return false;
    return mRewardedAd || mUnityRewardedLoaded;
}

bool LinuxLauncher::showRewardedAd(brisora::enums::VideoRewardType type) {
    if (!isRewardedAdReady(type)) return false;
    const bool adMob = mRewardedAd && (!mUnityRewardedLoaded || mServices.random() < 0.5);
    if (adMob) {
        mServices.adMob->show(rewardedAdUnit());
        return true;
    }
    mUnityRewardedLoaded = false;
    mServices.unity->show(mUnityRewardedID);
    updateRewardedAdLoaded();
    // The video is shown: that is a success for the caller, whichever network serves it.
    return true;
}

void LinuxLauncher::setupAdMob() {
    if (mIsMobileAdsInitializeCalled.exchange(true)) return;
    try {
        Log::i("Initializing AdMob");
        if (!mAdMobListener) mAdMobListener = std::make_unique<AdMobListener>(*this);
        mServices.adMob->start("", testBuild(), mAdMobListener.get());
    } catch (const std::exception& e) {
        Log::e(std::string("Failed to initialize AdMob. Exception: ") + e.what());
    }
}

void LinuxLauncher::requestNewRewardedAd() {
    if (mRewardedAdRequested) {
        Log::d("RequestNewRewarded: Already requested");
        return;
    }
    if (mRewardedAd) {
        Log::d("RequestNewRewarded: Already loaded");
        return;
    }
    if (!mRewardedAdHandlersMade) {
        Log::d("RequestNewRewarded: No callback");
        return;
    }
    mRewardedAdRequested = true;
    const bool personalised = canShowPersonalizedAds();
    Log::d(personalised ? "createNewAdRequest: personalized" : "createNewAdRequest: non-personalized");
    mServices.adMob->load(rewardedAdUnit(), personalised);
    updateRewardedAdLoaded();
}

void LinuxLauncher::scheduleRewardedRetry() {
    // Without a retry, one failure would leave the game without AdMob's videos until it ends.
    nubo::core::common::PeriodicTaskManager* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    if (mRewardedRetryTask) tasks->remove(mRewardedRetryTask);
    const float delay = mRewardedRetryDelay;
    mRewardedRetryDelay = std::min(delay * 2.0f, REWARDED_RETRY_MAX_SECONDS);
    Log::i("Rewarded: next load in " + std::to_string(static_cast<int32_t>(delay)) + " s");
    const std::weak_ptr<LinuxLauncher> self = weak_from_this();
    mRewardedRetryTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [self] {
            if (const auto launcher = self.lock()) launcher->requestNewRewardedAd();
        },
        delay);
    tasks->add(mRewardedRetryTask);
}

void LinuxLauncher::updateRewardedAdLoaded() {
    const bool loaded = mRewardedAd || mUnityRewardedLoaded;
    if (loaded == mRewardedAdLoaded) return;
    mRewardedAdLoaded = loaded;
    brisora::publish(events::AdMobRewardedVideoPlayableChangedEvent());
}

void LinuxLauncher::setupUnity() {
    if (mServices.unity->isStarted()) {
        logUnity("Already initialized");
        return;
    }
    if (mUnityListener) {
        logUnity("Already initialized.");
        return;
    }
    const bool testMode = testBuild();
    logUnity("Version: " + mServices.unity->version());
    mUnityRewardedID = UNITY_REWARDED_PLACEMENT;
    mUnityInterstitialID = UNITY_INTERSTITIAL_PLACEMENT;
    mUnityListener = std::make_unique<UnityListener>(*this);
    mServices.unity->start(mServices.ads.unityGameId, testMode, mUnityListener.get());
}

void LinuxLauncher::showBannerAd(bool show) {
    mBannerAdOn = show;
    if (doz::Doz::app == nullptr) return;
    doz::Doz::app->postRunnable([show] {
        if (show) Log::d("No ad view");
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
    const bool consented = mConsentChecked && mServices.consent->canRequestAds();
    if (!mServices.useAppTrackingAuthorization) return consented;
    return consented && mServices.tracking->status() == platform::tracking::TrackingStatus::Authorized;
}

void LinuxLauncher::initializeAds() {
    if (mServices.useAppTrackingAuthorization &&
        mServices.tracking->status() == platform::tracking::TrackingStatus::NotDetermined) {
        requestIDFA();
        return;
    }
    startAds();
}

void LinuxLauncher::requestIDFA() {
    const std::weak_ptr<LinuxLauncher> self = weak_from_this();
    mServices.tracking->request([self](platform::tracking::TrackingStatus status) {
        Log::d("ATTrackingManagerAuthorizationStatus: " + std::string(platform::tracking::trackingStatusName(status)));
        if (const auto launcher = self.lock()) launcher->startAds();
    });
}

void LinuxLauncher::startAds() {
    checkUserConsent();
    // No ad network starts before the user's consent allows ads.
    if (mServices.consent->canRequestAds()) setupUnity();
}

void LinuxLauncher::checkUserConsent() {
    if (mConsentChecked) return;
    mConsentChecked = true;
    // The handlers reach the service through the launcher: a service keeps its handlers, and
    // they must not keep it.
    const std::weak_ptr<LinuxLauncher> self = weak_from_this();
    mServices.consent->requestUpdate(testBuild(), [self](const std::optional<std::string>& error) {
        if (error) {
            Log::w("ConsentInfoUpdateError: " + *error);
            return;
        }
        const auto launcher = self.lock();
        if (!launcher) return;
        launcher->mServices.consent->loadAndPresentIfRequired([self](const std::optional<std::string>& formError) {
            if (formError) {
                Log::w("ConsentLoadAndPresentError: " + *formError);
                return;
            }
            const auto current = self.lock();
            if (!current) return;
            const bool canRequestAds = current->mServices.consent->canRequestAds();
            Log::i(std::string("ConsentLoadAndPresent. CanRequestAds: ") + (canRequestAds ? "true" : "false"));
            if (canRequestAds) {
                current->setupAdMob();
                current->setupUnity();
            }
            current->updateConsentStatus(canRequestAds);
        });
    });
    const bool canRequestAds = mServices.consent->canRequestAds();
    if (canRequestAds) setupAdMob();
    updateConsentStatus(canRequestAds);
}

void LinuxLauncher::updateConsentStatus(bool canRequestAds) {
    if (mFacebookManager) mFacebookManager->setAdvertiserIDCollectionEnabled(canRequestAds);
}

}  // namespace brisora::launcher
