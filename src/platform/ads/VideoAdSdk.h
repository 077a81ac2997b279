#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/RewardedNetwork.h"
#include "platform/objects/NativeObject.h"

namespace platform::ads {

/// The second ad network's SDK: a facade of class operations over a RewardedNetwork (the same
/// layer the launcher drives), calling back through delegates it does not keep alive.

class VideoInitializationDelegateObject {
public:
    virtual ~VideoInitializationDelegateObject() = default;
    virtual void initializationComplete() = 0;
    virtual void initializationFailed(int64_t error, const std::string& message) = 0;
};

class VideoLoadDelegateObject {
public:
    virtual ~VideoLoadDelegateObject() = default;
    virtual void adLoaded(const std::string& placement) = 0;
    virtual void adFailedToLoad(const std::string& placement, int64_t error, const std::string& message) = 0;
};

class VideoShowDelegateObject {
public:
    virtual ~VideoShowDelegateObject() = default;
    virtual void showComplete(const std::string& placement, int64_t state) = 0;
    virtual void showFailed(const std::string& placement, int64_t error, const std::string& message) = 0;
    virtual void showStart(const std::string& placement) = 0;
    virtual void showClick(const std::string& placement) = 0;
};

/// The messages of a banner view's delegate.
class VideoBannerDelegateObject {
public:
    static constexpr std::string_view DID_LOAD = "bannerViewDidLoad:";
    static constexpr std::string_view DID_SHOW = "bannerViewDidShow:";
    static constexpr std::string_view DID_CLICK = "bannerViewDidClick:";
    static constexpr std::string_view DID_LEAVE_APPLICATION = "bannerViewDidLeaveApplication:";
    static constexpr std::string_view DID_ERROR = "bannerViewDidError:error:";

    virtual ~VideoBannerDelegateObject() = default;
    virtual void bannerEvent(std::string_view message, const objects::NativeRef& view, const objects::NativeRef& error) = 0;
};

/// A banner's error: an error object whose code is the network's banner error code.
class VideoBannerErrorObject : public objects::NativeError {
public:
    static constexpr const char* DOMAIN = "UADSBannerErrorDomain";
    VideoBannerErrorObject(int64_t code, std::map<std::string, std::string> userInfo, std::string description)
        : NativeError(DOMAIN, code, std::move(description)), userInfo(std::move(userInfo)) {}
    const std::map<std::string, std::string> userInfo;
};

/// A banner view of the network for one placement. Its delegate is held weakly.
class VideoBannerViewObject : public objects::NativeObject {
public:
    VideoBannerViewObject(std::string placementId, double width, double height)
        : NativeObject("UADSBannerView"), placementId(std::move(placementId)), width(width), height(height) {}
    const std::string placementId;
    const double width;
    const double height;
    std::weak_ptr<objects::NativeObject> delegate;
    /// Starts a load: the script answers the banners loading (VideoAdSdkFacade::bannerLoads); a
    /// network that is not initialized fails it at once.
    void load();
    /// Sends an event to the delegate when it has one that answers it.
    void report(std::string_view message, const objects::NativeRef& error = nullptr);
};

class VideoAdSdkFacade {
public:
    /// Error values the stand-in reports.
    static constexpr int64_t INITIALIZATION_INTERNAL_ERROR = 0;
    static constexpr int64_t LOAD_NO_FILL = 3;
    static constexpr int64_t LOAD_INITIALIZE_FAILED = 0;
    static constexpr int64_t SHOW_NOT_READY = 1;

    static void setNetwork(std::shared_ptr<RewardedNetwork> network);
    static void initialize(const std::string& gameId, bool testMode, const objects::NativeRef& delegate);
    static void load(const std::string& placement, const objects::NativeRef& delegate);
    static void show(const std::string& placement, const objects::NativeRef& delegate);
    static bool isInitialized();
    /// Whether the network serves this device: its answer.
    static bool isSupported();
    static std::string version();
    static bool debugMode();
    static void setDebugMode(bool on);
    /// Banner error code of a load before the network is initialized.
    static constexpr int64_t BANNER_INITIALIZE_FAILED = 4;
    /// The banners asked to load, oldest first.
    static std::vector<std::shared_ptr<VideoBannerViewObject>> bannerLoads();
    static void resetForTests();
};

}  // namespace platform::ads
