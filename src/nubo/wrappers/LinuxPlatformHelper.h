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

/// The host interface on Linux. It answers from the machine it runs on: the system's name and
/// version from /etc/os-release (else uname), the processor from uname, maker and model from the
/// firmware tables when readable, the language from the locale settings, the screen and its
/// insets from the graphics service. What Linux does not have here (push, ads, badges, social
/// sharing and sign-in, analytics, nearby adapters, an attachment picker) answers false, null or
/// nothing, with a debug line where a caller asked for an action.
class LinuxPlatformHelper : public core::PlatformHelper {
public:
    struct Configuration {
        /// The application's name and version.
        std::string applicationName = "Brisora";
        core::common::Version version{1, 0, 0, 0};
        core::enums::BuildFlavor buildFlavor = core::enums::BuildFlavor::Free;
        /// The store page for rating; none where rating is not offered.
        std::optional<std::string> rateUri;
        /// The private directory; empty for the application's local storage.
        std::string privateDirectory;
        /// The trusted roots (a PEM file) of TLS socket connections; empty for the system's store.
        /// Host names are always checked.
        std::string trustedCertificatesFile;
        /// Where the system describes itself.
        std::string osReleasePath = "/etc/os-release";
    };

    LinuxPlatformHelper();
    explicit LinuxPlatformHelper(Configuration configuration);
    ~LinuxPlatformHelper() override;

    std::string getPlatformName() override { return "Linux"; }
    core::enums::BuildFlavor getBuildFlavor() override { return configuration_.buildFlavor; }
    core::common::Version getVersion() override { return configuration_.version; }
    std::shared_ptr<const core::DeviceInfo> getDeviceInfo() override;
    std::shared_ptr<const core::ScreenInfo> getScreenInfo() override;
    core::EdgeInsets getEdgeInsets() override;
    std::string getPlatformDescription() override;
    std::string getPrivateDirectoryPath() override;
    std::string generateUUID() override;
    std::optional<std::string> getCrossPromotionUri() override { return std::nullopt; }
    bool isCrossPromotionEnabled() override { return false; }
    bool bypassLoadBalancer() override { return false; }

    bool canShareSocialData() override { return false; }
    bool canCaptureAndShareScreenshot() override { return false; }
    bool shareSocialData(const core::common::SocialShareObject& content) override;

    void showBannerAd(bool show) override;
    bool showInterstitialAd() override { return false; }
    bool hasLoadedInterstitialAd() override { return false; }
    doz::math::Rectangle getBannerRectangle() override;
    bool supportsRewardedAd(brisora::enums::VideoRewardType) override { return false; }
    bool setRewardedAdUserId(brisora::enums::VideoRewardType, int64_t) override { return false; }
    bool showRewardedAd(brisora::enums::VideoRewardType) override { return false; }
    bool isRewardedAdReady(brisora::enums::VideoRewardType) override { return false; }
    bool hasNativeAppTrackingAuthorization() override { return false; }
    void initializeAds() override;

    std::optional<std::string> getRateUri() override { return configuration_.rateUri; }
    int32_t getSoftKeyboardHeight() override { return 0; }
    void setKeepScreenOn(bool on) override;
    void updateBadgeCount(int32_t count) override;

    void userRankIncreased(int64_t, int32_t, int32_t) override {}
    void upgradeFinished(core::enums::TokenProvider) override {}
    void loginFinished(core::enums::TokenProvider) override {}

    bool supportsPushNotifications() override { return false; }
    void registerForPushNotifications() override;
    std::shared_ptr<core::notifications::PushNotification> getPushNotification() override { return nullptr; }

    bool logEvent(const std::string& name) override;
    bool logEvent(const std::string& name, bool timed) override;
    bool logEvent(const std::string& name, const Parameters& parameters) override;
    bool logEvent(const std::string& name, const Parameters& parameters, bool timed) override;
    bool endTimedEvent(const std::string&) override { return false; }
    bool endTimedEvent(const std::string&, const Parameters&) override { return false; }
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
    std::shared_ptr<core::wrappers::AbstractFacebookManager> createFacebookManager() override { return nullptr; }
    std::shared_ptr<core::wrappers::AbstractAppleSignInManager> createAppleSignInManager() override { return nullptr; }
    std::shared_ptr<core::wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() override { return nullptr; }
    std::unique_ptr<core::wrappers::AbstractCompressor> createCompressor() override;
    std::unique_ptr<core::wrappers::AbstractScreenshotHelper> createAbstractScreenshotHelper() override;
    std::unique_ptr<core::wrappers::AbstractDataMigrator> createDataMigrator() override;
    std::unique_ptr<core::wrappers::AbstractAttachmentPicker> createAttachmentPicker() override;

    doz::Preferences& getPreferences(const std::string& name) override;
    /// One new Bluetooth LE adapter on the process's nearby radio (a new one on every call), named
    /// after this machine as other players see it.
    std::vector<std::shared_ptr<core::p2p::P2PAdapter>> getP2PAdapters() override;

private:
    std::shared_ptr<const core::DeviceInfo> describeDevice() const;

    Configuration configuration_;
    std::once_flag deviceOnce_;
    std::shared_ptr<const core::DeviceInfo> device_;
    std::shared_ptr<const core::ScreenInfo> screen_;
};

}  // namespace nubo::wrappers
