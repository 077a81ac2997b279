#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/launcher/Deployment.h"
#include "doz/backends/ios/IOSApplication.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "platform/ads/RewardedNetwork.h"
#include "platform/auth/AppleIdProvider.h"
#include "platform/consent/ConsentService.h"
#include "platform/push/PushService.h"
#include "platform/social/SocialLogin.h"
#include "platform/tracking/TrackingAuthorization.h"

namespace doz {
class ApplicationListener;
}
namespace doz::utils {
class JsonValue;
}
namespace bindings::ads {
class AdSdkRequest;
class AdSdkRewardedAd;
}  // namespace bindings::ads
namespace bindings::consent {
class ConsentSdkInformation;
}

namespace brisora::launcher {

class LinuxFacebookManager;

/// The game's process entry and application delegate on the desktop. It builds the platform
/// helper, the shell's configuration, the game's listener and the application; at launch it
/// starts the social-login manager and the push set-up; and it answers the helper's operations
/// that need the running application or a service object: the safe-area insets, push, rewarded
/// videos from two ad networks, consent, sharing and app events.
///
/// Ads, consent and the social SDK's launch and addresses go through the SDK adapters
/// (`src/bindings`), as the phone's SDKs would; the stand-in SDKs behind them are answered by
/// our service layers (`platform/ads`, `consent`, `social`), which the launcher hands them when
/// it is made. Push, sign-in with Apple and tracking use their service layers directly. On the
/// desktop the services answer "not available", so every path takes its failure branch; tests
/// give scripted forms and drive every branch.
///
/// Threads: everything runs on the main thread, which is the render thread; the service layers
/// answer there too. The AdMob start is guarded by an atomic flag.
class LinuxLauncher : public doz::backends::ios::IOSApplication::Delegate,
                      public nubo::wrappers::LinuxPlatformHelper::Launcher,
                      public std::enable_shared_from_this<LinuxLauncher> {
public:
    static constexpr std::string_view TAG = "LinuxLauncher";
    static constexpr bool USE_APP_TRACKING_AUTHORIZATION = false;
    static constexpr bool USE_UNITY_ADS_MANUAL_MEDIATION = true;
    static constexpr const char* UNITY_REWARDED_PLACEMENT = "Rewarded_iOS";
    static constexpr const char* UNITY_INTERSTITIAL_PLACEMENT = "Interstitial_iOS";

    /// Makes the game's application listener for the platform helper.
    using ListenerFactory =
        std::function<std::unique_ptr<doz::ApplicationListener>(std::shared_ptr<nubo::core::PlatformHelper> helper)>;

    /// The ad networks' identifiers: settings of the deployment.
    struct AdSettings {
        std::string unityGameId = "5702131";
        std::string adMobRewardedUnitFree = "rewarded-free";
        std::string adMobRewardedUnitPaid = "rewarded-paid";
        std::string adMobRewardedUnitTest = "rewarded-test";
    };

    /// The service objects the launcher owns. desktopServices() gives the desktop's, which
    /// answer "not available"; tests give scripted ones.
    struct Services {
        std::shared_ptr<platform::push::PushService> push;
        std::shared_ptr<platform::ads::RewardedNetwork> adMob;
        std::shared_ptr<platform::ads::RewardedNetwork> unity;
        std::shared_ptr<platform::consent::ConsentService> consent;
        std::shared_ptr<platform::social::SocialLogin> social;
        std::shared_ptr<platform::auth::AppleIdProvider> apple;
        std::shared_ptr<platform::tracking::TrackingAuthorization> tracking;
        /// Whether ads wait for the tracking authorisation and are personalised only with it.
        bool useAppTrackingAuthorization = USE_APP_TRACKING_AUTHORIZATION;
        /// A uniform number in [0, 1) for the choice between two loaded videos.
        std::function<double()> random;
        /// Reports an earned reward (the rewarded-video helper's report by default).
        std::function<void()> rewardVideo;
        /// The earlier application's stored defaults, a property-list file; empty for none.
        std::string olderDataFile;
        /// Where shares are written; empty for "shares" in the private directory.
        std::string shareFolder;
        /// The photo library: the user's picture folder (desktopServices() gives the desktop's);
        /// empty or missing, there is no library and the support form uses its own file picker.
        std::string picturesFolder;
        /// The phone system's version the application behaves as (the device profile's, once
        /// the application is made).
        int32_t systemVersion = 17;
        AdSettings ads;
        nubo::wrappers::LinuxPlatformHelper::Configuration helper;
    };

    /// What the process was started with: a remote notification that opened the application.
    struct LaunchOptions {
        std::shared_ptr<const doz::utils::JsonValue> remoteNotification;

        /// The largest push payload file read: a remote notification's payload is a few KiB.
        static constexpr int64_t MAX_PUSH_PAYLOAD_BYTES = 64 * 1024;
        /// The remote notification in the JSON file a person named ("--push-payload FILE"): a
        /// regular file of at most MAX_PUSH_PAYLOAD_BYTES holding a JSON value. Anything else
        /// throws std::invalid_argument naming the file and why; a pipe, a device or a directory
        /// is refused without being read.
        static std::shared_ptr<const doz::utils::JsonValue> readPushPayload(const std::string& path);
    };

    /// The desktop's services: each reports that it is not available.
    static Services desktopServices();
    /// Puts a deployment in force for this process (the game's build settings; its extra
    /// authority trusted by HTTPS requests besides the system's) and gives the desktop's services,
    /// whose host trusts that authority for its TLS sockets too.
    static Services deployedServices(const Deployment::Values& deployment);

    static std::shared_ptr<LinuxLauncher> create(Services services, ListenerFactory listenerFactory,
                                                 LaunchOptions options = {});
    ~LinuxLauncher() override;

    // The application delegate.

    /// The helper, the configuration, the listener and the application.
    std::unique_ptr<doz::backends::ios::IOSApplication> createApplication() override;
    /// The shell's launch, then finishLaunching(); the shell's answer.
    bool didFinishLaunching(platform::uikit::Application& application) override;
    /// The launch's own steps after the shell's: analytics, the social-login manager, push.
    void finishLaunching();
    /// An address opened into the application goes to the social SDK's application delegate,
    /// whose answer is returned unchanged; the game itself sees no address. The address is never
    /// logged: a sign-in's answer carries its token in it.
    bool openURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                 const std::optional<std::string>& annotation);
    /// The configuration createApplication gives the shell for a device.
    static doz::backends::ios::IOSApplicationConfiguration makeConfiguration(bool tablet);

    const std::shared_ptr<nubo::wrappers::LinuxPlatformHelper>& getPlatformHelper() const { return mPlatformHelper; }

    // The helper's operations.

    nubo::core::EdgeInsets getEdgeInsets() override;
    /// This platform's entries of the version file against the configured version; the update
    /// page is the configured store page.
    std::shared_ptr<const global::VersionCheckResult> checkVersion(const global::SosData& data) override;
    bool canShareSocialData() override { return false; }
    bool canCaptureAndShareScreenshot() override { return true; }
    bool shareSocialData(const nubo::core::common::SocialShareObject& content) override;
    void showBannerAd(bool show) override;
    bool showInterstitialAd() override;
    bool hasLoadedInterstitialAd() override { return false; }
    bool supportsRewardedAd(brisora::enums::VideoRewardType type) override;
    bool setRewardedAdUserId(brisora::enums::VideoRewardType, int64_t) override { return true; }
    bool showRewardedAd(brisora::enums::VideoRewardType type) override;
    bool isRewardedAdReady(brisora::enums::VideoRewardType type) override;
    void initializeAds() override;
    bool hasNativeAppTrackingAuthorization() override { return mServices.useAppTrackingAuthorization; }
    void setKeepScreenOn(bool on) override;
    void updateBadgeCount(int32_t count) override;
    void userRankIncreased(int64_t userId, int32_t oldRank, int32_t newRank) override;
    void upgradeFinished(nubo::core::enums::TokenProvider provider) override;
    void loginFinished(nubo::core::enums::TokenProvider) override {}
    bool supportsPushNotifications() override { return mSystemVersion > 7; }
    void registerForPushNotifications() override;
    std::shared_ptr<nubo::core::notifications::PushNotification> getPushNotification() override {
        return mPushNotification;
    }
    bool logEvent(const std::string&, const nubo::core::PlatformHelper::Parameters&, bool) override { return true; }
    bool endTimedEvent(const std::string&, const nubo::core::PlatformHelper::Parameters&) override { return true; }
    bool logError(const std::string&, const std::string&, std::exception_ptr) override { return true; }
    std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager> createFacebookManager() override;
    std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override;
    std::unique_ptr<nubo::core::wrappers::AbstractDataMigrator> createDataMigrator() override;
    /// The photo library over the picture folder, a new one each time, presented from the
    /// application's root view controller (kept weakly); none without a picture folder, so the
    /// support form uses its own file picker.
    std::unique_ptr<nubo::core::wrappers::AbstractAttachmentPicker> createAttachmentPicker() override;
    /// The user's picture folder: XDG_PICTURES_DIR from the environment or from the user's
    /// folder list (~/.config/user-dirs.dirs, read only as a regular file of at most 64 KiB: a
    /// pipe or a device there is not waited on), else ~/Pictures; empty without a home.
    static std::string userPicturesFolder();

    // Push.

    /// Clears the pending requests and keeps the payload the application was opened with;
    /// true.
    bool initializeApn();
    void didRegisterForRemoteNotifications(const std::vector<uint8_t>& token);
    void didFailToRegisterForRemoteNotifications(const std::optional<std::string>& error);
    /// The payload's notification becomes the pending one, none for a payload not recognised;
    /// `completion`, when given, hears "new data" always.
    void didReceiveRemoteNotification(const doz::utils::JsonValue* payload, const std::function<void()>& completion);
    /// The token's bytes as lower-case hexadecimal digits, two per byte.
    static std::string tokenText(const std::vector<uint8_t>& token);
    /// The notification of a payload (a JSON object), or null.
    static std::shared_ptr<nubo::core::notifications::PushNotification> getCurrentPushNotification(
        const doz::utils::JsonValue* payload);

    // Ads.

    void setupAdMob();
    void setupUnity();
    void requestNewRewardedAd();
    /// A new AdMob request; without personalised ads it carries the "npa" = "1" extra.
    std::shared_ptr<bindings::ads::AdSdkRequest> createNewAdRequest();
    /// Whether requests may ask for personalised ads.
    bool canShowPersonalizedAds() const;

    // Sharing and the safe area.

    /// The screenshot's size in points for a screen of that size: within 480 x 800 (portrait) or
    /// 800 x 480, keeping the aspect.
    static std::pair<int32_t, int32_t> screenshotSize(int32_t width, int32_t height);
    /// Safe-area insets in points as whole points, rounded up; zeros before system version 11 and
    /// without insets.
    static nubo::core::EdgeInsets toEdgeInsets(int32_t systemVersion, const platform::uikit::EdgeInsets* insets);

private:
    class AdMobStartHandler;
    class AdInspectorHandler;
    class RewardedAdLoadCallback;
    class RewardedAdFullScreenContentDelegate;
    class UserDidEarnRewardHandler;
    class UnityInitializationDelegate;
    class UnityLoadDelegate;
    class UnityShowDelegate;
    class ConsentUpdateHandler;
    class ConsentFormHandler;
    class ATTrackingAuthorizationStatusDelegate;

    LinuxLauncher(Services services, ListenerFactory listenerFactory, LaunchOptions options);

    void initializeAnalytics();
    void initializeFacebook();
    void updateRewardedAdLoaded();
    void startAds();
    void requestIDFA();
    void checkUserConsent();
    void updateConsentStatus(bool canRequestAds);
    std::string rewardedAdUnit() const;
    bool testBuild() const;
    void logAdImpression();
    void logAdClick();

    Services mServices;
    ListenerFactory mListenerFactory;
    LaunchOptions mLaunchOptions;
    std::unique_ptr<doz::ApplicationListener> mListener;
    std::shared_ptr<nubo::wrappers::LinuxPlatformHelper> mPlatformHelper;
    std::shared_ptr<LinuxFacebookManager> mFacebookManager;
    std::shared_ptr<nubo::core::notifications::PushNotification> mPushNotification;
    int32_t mSystemVersion = 17;

    std::atomic<bool> mIsMobileAdsInitializeCalled{false};
    bool mBannerAdOn = false;
    std::shared_ptr<bindings::ads::AdSdkRewardedAd> mRewardedAd;
    bool mRewardedAdRequested = false;
    bool mRewardedAdLoaded = false;
    /// Whether the AdMob video on screen earned its reward (told to the game when it closes).
    bool mRewardedAdEarned = false;
    std::shared_ptr<RewardedAdLoadCallback> mRewardedAdLoadCallback;
    std::shared_ptr<RewardedAdFullScreenContentDelegate> mRewardedAdFullScreenContentDelegate;
    std::shared_ptr<UserDidEarnRewardHandler> mUserDidEarnRewardHandler;
    std::shared_ptr<UnityInitializationDelegate> mUnityInitializationDelegate;
    std::shared_ptr<UnityLoadDelegate> mUnityLoadDelegate;
    std::shared_ptr<UnityShowDelegate> mUnityShowDelegate;
    std::string mUnityRewardedID;
    std::string mUnityInterstitialID;
    bool mUnityRewardedLoaded = false;
    /// The consent SDK's shared information: set by the first consent check, which it marks.
    std::shared_ptr<bindings::consent::ConsentSdkInformation> mConsentInformation;
    /// Answers the tracking authorisation request; made by the first request and kept.
    std::shared_ptr<ATTrackingAuthorizationStatusDelegate> mATTrackingAuthorizationStatusDelegate;
    bool mAppleProviderInstalled = false;
};

}  // namespace brisora::launcher
