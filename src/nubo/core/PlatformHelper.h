#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace doz {
class Preferences;
}
namespace doz::math {
class Rectangle;
}

namespace brisora::enums {
// The game's kinds of rewarded video, defined by the game.
enum class VideoRewardType;
}  // namespace brisora::enums
namespace brisora::global {
// The game's version file and the result of comparing the application with it.
class SosData;
struct VersionCheckResult;
}  // namespace brisora::global

namespace nubo::core {

namespace common {
class SocialShareObject;
class Version;
enum class ConnType;
}  // namespace common
namespace enums {
enum class BuildFlavor;
// Defined with the platform's value enumerations.
enum class TokenProvider;
}  // namespace enums
namespace net {
class AbstractNetConnection;
class HostAndPort;
}  // namespace net
namespace p2p {
class P2PAdapter;
}
namespace notifications {
class PushNotification;
}
namespace wrappers {
class AbstractAppleSignInManager;
class AbstractAttachmentPicker;
class AbstractCompressor;
class AbstractDataMigrator;
class AbstractDateTimeFormatter;
class AbstractFacebookManager;
class AbstractGoogleSignInManager;
class AbstractPermissionManager;
class AbstractScreenshotHelper;
class AbstractThread;
class AbstractTimeZone;
class AbstractUtility;
class AbstractWeakReference;
}  // namespace wrappers

class DeviceInfo;
class EdgeInsets;
struct ScreenInfo;

/// The one interface through which the platform library and the game reach the host: the
/// application's identity and version, device and screen facts, private storage, factories for
/// the platform services, ads, push, analytics and a few display services. Unavailable features
/// answer false, null or zero; the interface raises no failures of its own.
///
/// Threads: everything runs on the render thread except createThread, getDeviceInfo,
/// createUtility and createDateTimeFormatter, which any thread may call.
///
/// The host installs its one implementation at start-up with install(); the game's facade and the
/// library reach it through installed().
class PlatformHelper {
public:
    using Runnable = std::function<void()>;

    virtual ~PlatformHelper() = default;

    /// Installs the host's implementation (null removes it). Any thread may read it afterwards.
    static void install(std::shared_ptr<PlatformHelper> helper);
    /// The installed implementation; when there is none, logs "GetPlatformHelper: null" at error
    /// level and answers null.
    static std::shared_ptr<PlatformHelper> installed();

    // Identity.
    virtual std::string getPlatformName() = 0;
    virtual enums::BuildFlavor getBuildFlavor() = 0;
    /// The running application's version.
    virtual common::Version getVersion() = 0;
    /// Compares the running application with the game's version file for this platform: the
    /// newest version listed, whether an update is required, and the store page to update from.
    /// Null when the host cannot tell.
    virtual std::shared_ptr<const brisora::global::VersionCheckResult> checkVersion(const brisora::global::SosData& data) = 0;
    /// Built once, then shared.
    virtual std::shared_ptr<const DeviceInfo> getDeviceInfo() = 0;
    /// Made once, then the same record; null when the host cannot tell.
    virtual std::shared_ptr<const ScreenInfo> getScreenInfo() = 0;
    virtual EdgeInsets getEdgeInsets() = 0;
    /// One line naming the operating system, its version and the device model.
    virtual std::string getPlatformDescription() = 0;
    /// The app stores that offer the application, each by its store page, as the host's launcher
    /// names them; empty when it names none.
    virtual std::vector<std::string> getAppStores() = 0;
    virtual std::string getPrivateDirectoryPath() = 0;
    /// A new random UUID, 36 characters, lower case.
    virtual std::string generateUUID() = 0;
    virtual std::optional<std::string> getCrossPromotionUri() = 0;
    virtual bool isCrossPromotionEnabled() = 0;
    virtual bool bypassLoadBalancer() = 0;
    /// Whether the player may earn free chips by liking the game's page on the social network.
    virtual bool canLikeOnFacebookForFreeChips() = 0;
    /// Whether the player may earn free chips by following the game on the short-message network.
    virtual bool canFollowOnTwitterForFreeChips() = 0;

    // Sharing.
    virtual bool canShareSocialData() = 0;
    virtual bool canCaptureAndShareScreenshot() = 0;
    virtual bool shareSocialData(const common::SocialShareObject& content) = 0;

    // Ads.
    virtual void showBannerAd(bool show) = 0;
    virtual bool showInterstitialAd() = 0;
    virtual bool hasLoadedInterstitialAd() = 0;
    virtual doz::math::Rectangle getBannerRectangle() = 0;
    virtual bool supportsRewardedAd(brisora::enums::VideoRewardType type) = 0;
    virtual bool setRewardedAdUserId(brisora::enums::VideoRewardType type, int64_t userId) = 0;
    virtual bool showRewardedAd(brisora::enums::VideoRewardType type) = 0;
    virtual bool isRewardedAdReady(brisora::enums::VideoRewardType type) = 0;
    virtual bool hasNativeAppTrackingAuthorization() = 0;
    virtual void initializeAds() = 0;

    // Display services.
    /// The store page for rating the application; null or empty where rating is not offered.
    virtual std::optional<std::string> getRateUri() = 0;
    virtual int32_t getSoftKeyboardHeight() = 0;
    virtual void setKeepScreenOn(bool on) = 0;
    virtual void updateBadgeCount(int32_t count) = 0;

    // Account events.
    virtual void userRankIncreased(int64_t userId, int32_t oldRank, int32_t newRank) = 0;
    virtual void upgradeFinished(enums::TokenProvider provider) = 0;
    virtual void loginFinished(enums::TokenProvider provider) = 0;

    // Push notifications.
    virtual bool supportsPushNotifications() = 0;
    virtual void registerForPushNotifications() = 0;
    /// The payload the application was opened with, or null.
    virtual std::shared_ptr<notifications::PushNotification> getPushNotification() = 0;

    // Analytics.
    using Parameters = std::map<std::string, std::string>;
    virtual bool logEvent(const std::string& name) = 0;
    virtual bool logEvent(const std::string& name, bool timed) = 0;
    virtual bool logEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual bool logEvent(const std::string& name, const Parameters& parameters, bool timed) = 0;
    virtual bool endTimedEvent(const std::string& name) = 0;
    virtual bool endTimedEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual bool logError(const std::string& name, const std::string& message, std::exception_ptr error) = 0;

    virtual void initializeBluetooth() = 0;

    // Factories: a new object per call, except the sign-in and social managers.
    /// A thread for the runnable, not started yet.
    virtual std::unique_ptr<wrappers::AbstractThread> createThread(Runnable runnable) = 0;
    virtual std::unique_ptr<wrappers::AbstractWeakReference> createWeakReference(std::shared_ptr<void> object) = 0;
    /// A new, closed socket connection to the endpoint.
    virtual std::shared_ptr<net::AbstractNetConnection> createNetConnection(const net::HostAndPort& endpoint,
                                                                            std::optional<common::ConnType> type) = 0;
    virtual std::unique_ptr<wrappers::AbstractDateTimeFormatter> createDateTimeFormatter() = 0;
    virtual std::unique_ptr<wrappers::AbstractPermissionManager> createPermissionManager() = 0;
    virtual std::unique_ptr<wrappers::AbstractTimeZone> createAbstractTimeZone() = 0;
    virtual std::unique_ptr<wrappers::AbstractUtility> createUtility() = 0;
    /// Null when the social sign-in is unavailable.
    virtual std::shared_ptr<wrappers::AbstractFacebookManager> createFacebookManager() = 0;
    virtual std::shared_ptr<wrappers::AbstractAppleSignInManager> createAppleSignInManager() = 0;
    virtual std::shared_ptr<wrappers::AbstractGoogleSignInManager> createGoogleSignInManager() = 0;
    virtual std::unique_ptr<wrappers::AbstractCompressor> createCompressor() = 0;
    virtual std::unique_ptr<wrappers::AbstractScreenshotHelper> createAbstractScreenshotHelper() = 0;
    virtual std::unique_ptr<wrappers::AbstractDataMigrator> createDataMigrator() = 0;
    /// Null when no picker is available.
    virtual std::unique_ptr<wrappers::AbstractAttachmentPicker> createAttachmentPicker() = 0;

    /// The named key-value store, owned by the application.
    virtual doz::Preferences& getPreferences(const std::string& name) = 0;
    /// The nearby-play adapters of this platform; empty when there are none.
    virtual std::vector<std::shared_ptr<p2p::P2PAdapter>> getP2PAdapters() = 0;
};

}  // namespace nubo::core
