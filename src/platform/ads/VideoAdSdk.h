#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    static std::string version();
    static bool debugMode();
    static void setDebugMode(bool on);
    static void resetForTests();
};

}  // namespace platform::ads
