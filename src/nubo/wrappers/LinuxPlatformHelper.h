#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/enums/BuildFlavor.h"

namespace nubo::wrappers {

class ConnectRetryClock;

/// The host interface on Linux. It answers from the machine it runs on: the system's name and
/// version from /etc/os-release (else uname), the processor from uname, maker and model from the
/// firmware tables when readable, the language from the locale settings, the screen and its
/// insets from the graphics service. The launcher's services (push, ads, sharing, badges, app
/// events, sign-in, the older installation's data) go to the launcher when one is set; without
/// it, and for what Linux does not have (nearby adapters), the answer is false, null or nothing,
/// with a debug line where a caller asked for an action.
class LinuxPlatformHelper : public core::PlatformHelper {
public:
    /// The application's launcher, which owns the services that need the running application or
    /// an SDK object (ads, push, sharing, the safe-area insets, app events, the sign-in managers).
    /// The helper holds it weakly and forwards these operations to it; once it is gone, each
    /// answers as the helper does without a launcher.
    class Launcher {
    public:
        virtual ~Launcher() = default;
        virtual core::EdgeInsets getEdgeInsets() = 0;
        /// The game's version file against this application (the launcher knows the game's
        /// records; this library does not).
        virtual std::shared_ptr<const brisora::global::VersionCheckResult> checkVersion(const brisora::global::SosData& data) = 0;
        virtual bool canShareSocialData() = 0;
        virtual bool canCaptureAndShareScreenshot() = 0;
        virtual bool shareSocialData(const core::common::SocialShareObject& content) = 0;
        virtual void showBannerAd(bool show) = 0;
        virtual bool showInterstitialAd() = 0;
        virtual bool hasLoadedInterstitialAd() = 0;
        virtual bool supportsRewardedAd(brisora::enums::VideoRewardType type) = 0;
        virtual bool setRewardedAdUserId(brisora::enums::VideoRewardType type, int64_t userId) = 0;
        virtual bool showRewardedAd(brisora::enums::VideoRewardType type) = 0;
        virtual bool isRewardedAdReady(brisora::enums::VideoRewardType type) = 0;
        virtual void initializeAds() = 0;
        virtual bool hasNativeAppTrackingAuthorization() = 0;
        virtual void setKeepScreenOn(bool on) = 0;
        virtual void updateBadgeCount(int32_t count) = 0;
        virtual void userRankIncreased(int64_t userId, int32_t oldRank, int32_t newRank) = 0;
        virtual void upgradeFinished(core::enums::TokenProvider provider) = 0;
        virtual void loginFinished(core::enums::TokenProvider provider) = 0;
        virtual bool supportsPushNotifications() = 0;
        virtual void registerForPushNotifications() = 0;
        virtual std::shared_ptr<core::notifications::PushNotification> getPushNotification() = 0;
        virtual bool logEvent(const std::string& name, const Parameters& parameters, bool timed) = 0;
        virtual bool endTimedEvent(const std::string& name, const Parameters& parameters) = 0;
        virtual bool logError(const std::string& name, const std::string& message, std::exception_ptr error) = 0;
        virtual std::shared_ptr<core::wrappers::AbstractFacebookManager> createFacebookManager() = 0;
        virtual std::shared_ptr<core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() = 0;
        virtual std::unique_ptr<core::wrappers::AbstractDataMigrator> createDataMigrator() = 0;
        virtual std::unique_ptr<core::wrappers::AbstractAttachmentPicker> createAttachmentPicker() = 0;
    };

    struct Configuration {
        /// The application's name and version.
        std::string applicationName = "Brisora";
        core::common::Version version{1, 0, 0, 0};
        core::enums::BuildFlavor buildFlavor = core::enums::BuildFlavor::Free;
        /// The store page for rating; none where rating is not offered.
        std::optional<std::string> rateUri;
        /// The app stores that offer the application (each by its store page), as the launcher
        /// hands them over; getAppStores gives them back unchanged.
        std::vector<std::string> appStores;
        /// The private directory; empty for the application's local storage.
        std::string privateDirectory;
        /// The trusted roots (a PEM file) of TLS socket connections; empty for the system's store.
        /// Host names are always checked.
        std::string trustedCertificatesFile;
        /// The PEM text of roots trusted besides those (a private server's authority), read once
        /// when the deployment was; empty for none.
        std::string additionalTrustedCertificates;
        /// The clock socket connections wait on between connect attempts; null for the wall
        /// clock (tests step their own).
        std::shared_ptr<ConnectRetryClock> connectRetryClock;
        /// Where the system describes itself.
        std::string osReleasePath = "/etc/os-release";
        /// Whether the device the window stands for is a tablet; unset to judge by the screen's
        /// size in inches.
        std::optional<bool> tablet;
    };

    LinuxPlatformHelper();
    explicit LinuxPlatformHelper(Configuration configuration);
    ~LinuxPlatformHelper() override;

    /// Forwards the launcher's operations to `launcher` while it lives.
    void setLauncher(std::weak_ptr<Launcher> launcher) { launcher_ = std::move(launcher); }

    std::string getPlatformName() override { return "Linux"; }
    core::enums::BuildFlavor getBuildFlavor() override { return configuration_.buildFlavor; }
    core::common::Version getVersion() override { return configuration_.version; }
    /// The launcher's check of the version file; null without a launcher.
    std::shared_ptr<const brisora::global::VersionCheckResult> checkVersion(const brisora::global::SosData& data) override;
    std::shared_ptr<const core::DeviceInfo> getDeviceInfo() override;
    std::shared_ptr<const core::ScreenInfo> getScreenInfo() override;
    core::EdgeInsets getEdgeInsets() override;
    std::string getPlatformDescription() override;
    std::vector<std::string> getAppStores() override { return configuration_.appStores; }
    std::string getPrivateDirectoryPath() override;
    std::string generateUUID() override;
    std::optional<std::string> getCrossPromotionUri() override { return std::nullopt; }
    bool isCrossPromotionEnabled() override { return false; }
    bool bypassLoadBalancer() override { return false; }
    /// No free chips for a like on the social network; following on the short-message network
    /// earns them.
    bool canLikeOnFacebookForFreeChips() override { return false; }
    bool canFollowOnTwitterForFreeChips() override { return true; }

    bool canShareSocialData() override;
    bool canCaptureAndShareScreenshot() override;
    bool shareSocialData(const core::common::SocialShareObject& content) override;

    void showBannerAd(bool show) override;
    bool showInterstitialAd() override;
    bool hasLoadedInterstitialAd() override;
    doz::math::Rectangle getBannerRectangle() override;
    bool supportsRewardedAd(brisora::enums::VideoRewardType type) override;
    bool setRewardedAdUserId(brisora::enums::VideoRewardType type, int64_t userId) override;
    bool showRewardedAd(brisora::enums::VideoRewardType type) override;
    bool isRewardedAdReady(brisora::enums::VideoRewardType type) override;
    bool hasNativeAppTrackingAuthorization() override;
    void initializeAds() override;

    std::optional<std::string> getRateUri() override { return configuration_.rateUri; }
    int32_t getSoftKeyboardHeight() override { return 0; }
    void setKeepScreenOn(bool on) override;
    void updateBadgeCount(int32_t count) override;

    void userRankIncreased(int64_t userId, int32_t oldRank, int32_t newRank) override;
    void upgradeFinished(core::enums::TokenProvider provider) override;
    void loginFinished(core::enums::TokenProvider provider) override;

    bool supportsPushNotifications() override;
    void registerForPushNotifications() override;
    std::shared_ptr<core::notifications::PushNotification> getPushNotification() override;

    bool logEvent(const std::string& name) override;
    bool logEvent(const std::string& name, bool timed) override;
    bool logEvent(const std::string& name, const Parameters& parameters) override;
    bool logEvent(const std::string& name, const Parameters& parameters, bool timed) override;
    bool endTimedEvent(const std::string& name) override;
    bool endTimedEvent(const std::string& name, const Parameters& parameters) override;
    bool logError(const std::string& name, const std::string& message, std::exception_ptr error) override;

    void initializeBluetooth() override {}

    std::unique_ptr<core::wrappers::AbstractThread> createThread(Runnable runnable) override;
    std::unique_ptr<core::wrappers::AbstractWeakReference> createWeakReference(std::shared_ptr<void> object) override;
    std::shared_ptr<core::net::AbstractNetConnection> createNetConnection(const core::net::HostAndPort& endpoint,
                                                                          std::optional<core::common::ConnType> type) override;
    std::unique_ptr<core::wrappers::AbstractDateTimeFormatter> createDateTimeFormatter() override;
    std::unique_ptr<core::wrappers::AbstractPermissionManager> createPermissionManager() override;
    std::unique_ptr<core::wrappers::AbstractTimeZone> createAbstractTimeZone() override;
    std::unique_ptr<core::wrappers::AbstractUtility> createUtility() override;
    std::shared_ptr<core::wrappers::AbstractFacebookManager> createFacebookManager() override;
    std::shared_ptr<core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override;
    std::shared_ptr<core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override { return nullptr; }
    std::unique_ptr<core::wrappers::AbstractCompressor> createCompressor() override;
    std::unique_ptr<core::wrappers::AbstractScreenshotHelper> createAbstractScreenshotHelper() override;
    std::unique_ptr<core::wrappers::AbstractDataMigrator> createDataMigrator() override;
    std::unique_ptr<core::wrappers::AbstractAttachmentPicker> createAttachmentPicker() override;

    doz::Preferences& getPreferences(const std::string& name) override;
    /// One new Bluetooth LE adapter on the process's nearby radio (a new one on every call), named
    /// as other players see this phone (nearbyName).
    std::vector<std::shared_ptr<core::p2p::P2PAdapter>> getP2PAdapters() override;

    /// Where a person names this phone, as a phone's owner does in its settings.
    static constexpr const char* DEVICE_NAME_VARIABLE = "BRISORA_DEVICE_NAME";
    /// The name other players see for this phone, settled at the first call: the one given in
    /// DEVICE_NAME_VARIABLE when it is a usable name (NearbyRadio::usableName), else this
    /// machine's name, with a number when another copy of the game here goes by it
    /// (NearbyRadio::nameForThisRun). A given name that is refused is logged, masked.
    std::string nearbyName();

private:
    std::shared_ptr<const core::DeviceInfo> describeDevice() const;

    std::shared_ptr<Launcher> launcher() const { return launcher_.lock(); }

    Configuration configuration_;
    std::weak_ptr<Launcher> launcher_;
    std::once_flag deviceOnce_;
    std::shared_ptr<const core::DeviceInfo> device_;
    std::shared_ptr<const core::ScreenInfo> screen_;
    std::optional<std::string> nearbyName_;
};

}  // namespace nubo::wrappers
