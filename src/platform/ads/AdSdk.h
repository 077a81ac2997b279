#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/RewardedNetwork.h"
#include "platform/objects/NativeObject.h"

namespace platform::ads {

using objects::NativeRef;

/// The main ad network's SDK as native objects. Full-screen ads (interstitial and rewarded) are
/// loaded and shown through a RewardedNetwork (the same layer the launcher drives; the ad unit is
/// its placement); banners are filled by the script below. Callbacks go to delegates that answer
/// them, on the thread of the script's call.

/// The SDK's C structure of an ad size: width and height in points, then flags.
struct AdSizeRecord {
    double width = 0;
    double height = 0;
    uint64_t flags = 0;
};

/// A width and a height, in points.
struct SizeRecord {
    double width = 0;
    double height = 0;
};

/// A point in the view hierarchy, in points.
struct PointRecord {
    double x = 0;
    double y = 0;
};

/// The SDK's C structure of its version.
struct VersionNumberRecord {
    int64_t major = 0;
    int64_t minor = 0;
    int64_t patch = 0;
};

class ExtrasObject : public objects::NativeObject {
public:
    ExtrasObject() : NativeObject("SDKExtras") {}
    std::optional<std::map<std::string, std::string>> additionalParameters;
};

class RequestObject : public objects::NativeObject {
public:
    RequestObject() : NativeObject("SDKRequest") {}
    /// Registered extras by the extras' class name.
    std::map<std::string, NativeRef> extras;
    std::optional<std::vector<std::string>> keywords;
    std::optional<std::string> contentURL;
    std::optional<std::vector<std::string>> neighboringContentURLStrings;
    std::optional<std::string> requestAgent;
    /// The window scene the ad will be shown in; none when not set.
    NativeRef scene;
    /// Whether the request asks for non-personalised ads ("npa" = "1" in its extras).
    bool nonPersonalised() const;
};

class AdapterStatusObject : public objects::NativeObject {
public:
    AdapterStatusObject(int64_t state, std::string description, double latency)
        : NativeObject("SDKAdapterStatus"), state(state), description(std::move(description)), latency(latency) {}
    const int64_t state;
    const std::string description;
    const double latency;
};

class InitializationStatusObject : public objects::NativeObject {
public:
    InitializationStatusObject() : NativeObject("SDKInitializationStatus") {}
    /// Adapter class name to its status (none for an adapter without one).
    std::map<std::string, NativeRef> adapters;
};

class RewardObject : public objects::NativeObject {
public:
    RewardObject(std::string type, double amount) : NativeObject("SDKAdReward"), type(std::move(type)), amount(amount) {}
    const std::string type;
    const double amount;
};

/// The value of one paid event; precision Unknown 0, Estimated 1, PublisherProvided 2, Precise 3.
class AdValueObject : public objects::NativeObject {
public:
    AdValueObject(int64_t precision, double value, std::string currencyCode)
        : NativeObject("SDKAdValue"), precision(precision), value(value), currencyCode(std::move(currencyCode)) {}
    const int64_t precision;
    const double value;
    const std::string currencyCode;
};

/// What one ad network answered for a load.
class NetworkResponseInfoObject : public objects::NativeObject {
public:
    NetworkResponseInfoObject() : NativeObject("SDKAdNetworkResponseInfo") {}
    std::string adNetworkClassName;
    std::map<std::string, std::string> adUnitMapping;
    std::optional<std::string> adSourceName;
    std::optional<std::string> adSourceID;
    std::optional<std::string> adSourceInstanceName;
    std::optional<std::string> adSourceInstanceID;
    /// None when the network answered.
    NativeRef error;
    double latency = 0;
    std::map<std::string, std::string> dictionaryRepresentation() const;
};

/// The response information of one loaded ad.
class ResponseInfoObject : public objects::NativeObject {
public:
    ResponseInfoObject() : NativeObject("SDKResponseInfo") {}
    std::optional<std::string> responseIdentifier;
    std::optional<std::map<std::string, std::string>> extras;
    NativeRef loadedNetwork;
    std::vector<NativeRef> networks;
    std::map<std::string, std::string> dictionaryRepresentation() const;
};

/// The messages of the banner view's delegate.
class BannerViewDelegateObject {
public:
    static constexpr std::string_view DID_RECEIVE = "bannerViewDidReceiveAd:";
    static constexpr std::string_view DID_FAIL = "bannerView:didFailToReceiveAdWithError:";
    static constexpr std::string_view DID_RECORD_IMPRESSION = "bannerViewDidRecordImpression:";
    static constexpr std::string_view DID_RECORD_CLICK = "bannerViewDidRecordClick:";
    static constexpr std::string_view WILL_PRESENT = "bannerViewWillPresentScreen:";
    static constexpr std::string_view WILL_DISMISS = "bannerViewWillDismissScreen:";
    static constexpr std::string_view DID_DISMISS = "bannerViewDidDismissScreen:";

    virtual ~BannerViewDelegateObject() = default;
    virtual void bannerEvent(std::string_view message, const NativeRef& view, const NativeRef& error) = 0;
};

class BannerViewObject : public objects::NativeObject {
public:
    /// A banner of the size, placed at the origin (the top left corner of its superview unless
    /// given). The default initialiser gives a banner of no size yet (all zeros).
    explicit BannerViewObject(AdSizeRecord size = {}, PointRecord origin = {})
        : NativeObject("SDKBannerView"), adSize(size), origin(origin) {}
    std::optional<std::string> adUnitID;
    AdSizeRecord adSize;
    const PointRecord origin;
    /// Held weakly, as the SDK does; the adapter keeps it alive.
    std::weak_ptr<objects::NativeObject> delegate;
    NativeRef rootViewController;
    bool autoloadEnabled = true;
    std::vector<NativeRef> loads;
    void loadRequest(NativeRef request);
    /// Sends an event to the delegate when it answers it.
    void report(std::string_view message, const NativeRef& error = nullptr);
};

/// The messages of an ad that carries metadata. The delegate is held weakly, as the SDK does.
class AdMetadataProviderObject {
public:
    static constexpr std::string_view AD_METADATA = "adMetadata";
    static constexpr std::string_view AD_METADATA_DELEGATE = "adMetadataDelegate";
    static constexpr std::string_view SET_AD_METADATA_DELEGATE = "setAdMetadataDelegate:";
    virtual ~AdMetadataProviderObject() = default;
    virtual std::optional<std::map<std::string, std::string>> adMetadata() const = 0;
    virtual NativeRef adMetadataDelegate() const = 0;
    virtual void setAdMetadataDelegate(const NativeRef& delegate) = 0;
};

/// The messages of a full-screen ad's delegate.
class FullScreenDelegateObject {
public:
    static constexpr std::string_view DID_RECORD_IMPRESSION = "adDidRecordImpression:";
    static constexpr std::string_view DID_RECORD_CLICK = "adDidRecordClick:";
    static constexpr std::string_view DID_FAIL_TO_PRESENT = "ad:didFailToPresentFullScreenContentWithError:";
    static constexpr std::string_view WILL_PRESENT = "adWillPresentFullScreenContent:";
    static constexpr std::string_view WILL_DISMISS = "adWillDismissFullScreenContent:";
    static constexpr std::string_view DID_DISMISS = "adDidDismissFullScreenContent:";

    virtual ~FullScreenDelegateObject() = default;
    virtual void fullScreenEvent(std::string_view message, const NativeRef& ad, const NativeRef& error) = 0;
};

/// The messages every full-screen ad answers: its content delegate, read and written.
class FullScreenPresentingAdObject {
public:
    static constexpr std::string_view FULL_SCREEN_CONTENT_DELEGATE = "fullScreenContentDelegate";
    static constexpr std::string_view SET_FULL_SCREEN_CONTENT_DELEGATE = "setFullScreenContentDelegate:";
    virtual ~FullScreenPresentingAdObject() = default;
    virtual NativeRef fullScreenContentDelegate() const = 0;
    virtual void setFullScreenContentDelegate(const NativeRef& delegate) = 0;
};

/// A loaded interstitial or rewarded ad. Both carry metadata, which the script sets.
class FullScreenAdObject : public objects::NativeObject,
                           public AdMetadataProviderObject,
                           public FullScreenPresentingAdObject {
public:
    FullScreenAdObject(std::string className, std::string adUnitID, bool rewarded)
        : NativeObject(std::move(className)), adUnitID(std::move(adUnitID)), rewarded(rewarded) {}
    const std::string adUnitID;
    const bool rewarded;
    /// Held weakly, as the SDK does.
    std::weak_ptr<objects::NativeObject> fullScreenDelegate;
    NativeRef fullScreenContentDelegate() const override { return fullScreenDelegate.lock(); }
    void setFullScreenContentDelegate(const NativeRef& delegate) override { fullScreenDelegate = delegate; }
    /// A Block<void(NativeRef value)>.
    NativeRef paidEventHandler;
    NativeRef responseInfo;
    NativeRef reward;
    NativeRef verificationOptions;
    /// The earned-reward callback of the current presentation.
    std::shared_ptr<objects::Block<void()>> earned;
    bool presented = false;
    void present(std::shared_ptr<objects::Block<void()>> earnedReward);
    void report(std::string_view message, const NativeRef& error = nullptr);

    std::optional<std::map<std::string, std::string>> adMetadata() const override;
    NativeRef adMetadataDelegate() const override;
    void setAdMetadataDelegate(const NativeRef& delegate) override;
    /// The script: new metadata, told to the metadata delegate when it answers.
    void changeAdMetadata(std::optional<std::map<std::string, std::string>> metadata);

private:
    mutable std::mutex metadataLock;
    std::optional<std::map<std::string, std::string>> metadata;
    std::weak_ptr<objects::NativeObject> metadataDelegate;
};

class VerificationOptionsObject : public objects::NativeObject {
public:
    VerificationOptionsObject() : NativeObject("SDKServerSideVerificationOptions") {}
    std::optional<std::string> userIdentifier;
    std::optional<std::string> customRewardString;
};

/// The messages of a global request configuration: the SDK's own answers them, and so does an
/// object of the program that implements the configuration. The privacy personalisation state
/// is Default 0, Enabled 1, Disabled 2.
class RequestConfigurationMessages {
public:
    virtual ~RequestConfigurationMessages() = default;
    virtual std::optional<std::string> getMaxAdContentRating() const = 0;
    virtual void setMaxAdContentRating(const std::optional<std::string>& rating) = 0;
    virtual std::optional<std::vector<std::string>> getTestDeviceIdentifiers() const = 0;
    virtual void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) = 0;
    virtual std::optional<int64_t> getTagForUnderAgeOfConsent() const = 0;
    virtual void setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) = 0;
    virtual std::optional<int64_t> getTagForChildDirectedTreatment() const = 0;
    virtual void setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) = 0;
    virtual void setPublisherFirstPartyIDEnabled(bool enabled) = 0;
    virtual int64_t getPublisherPrivacyPersonalizationState() const = 0;
    virtual void setPublisherPrivacyPersonalizationState(int64_t state) = 0;
};

/// The SDK's global request configuration (one for the process); its values are its fields.
class RequestConfigurationObject : public objects::NativeObject, public RequestConfigurationMessages {
public:
    RequestConfigurationObject() : NativeObject("SDKRequestConfiguration") {}
    std::optional<std::string> maxAdContentRating;
    std::optional<std::vector<std::string>> testDeviceIdentifiers;
    std::optional<int64_t> tagForUnderAgeOfConsent;
    std::optional<int64_t> tagForChildDirectedTreatment;
    bool publisherFirstPartyIDEnabled = true;
    int64_t publisherPrivacyPersonalizationState = 0;

    std::optional<std::string> getMaxAdContentRating() const override { return maxAdContentRating; }
    void setMaxAdContentRating(const std::optional<std::string>& rating) override { maxAdContentRating = rating; }
    std::optional<std::vector<std::string>> getTestDeviceIdentifiers() const override { return testDeviceIdentifiers; }
    void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) override {
        testDeviceIdentifiers = identifiers;
    }
    std::optional<int64_t> getTagForUnderAgeOfConsent() const override { return tagForUnderAgeOfConsent; }
    void setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) override { tagForUnderAgeOfConsent = tag; }
    std::optional<int64_t> getTagForChildDirectedTreatment() const override { return tagForChildDirectedTreatment; }
    void setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) override {
        tagForChildDirectedTreatment = tag;
    }
    void setPublisherFirstPartyIDEnabled(bool enabled) override { publisherFirstPartyIDEnabled = enabled; }
    int64_t getPublisherPrivacyPersonalizationState() const override { return publisherPrivacyPersonalizationState; }
    void setPublisherPrivacyPersonalizationState(int64_t state) override {
        publisherPrivacyPersonalizationState = state;
    }
};

/// The message an ad that carries metadata sends its metadata delegate.
class AdMetadataDelegateObject {
public:
    static constexpr std::string_view DID_CHANGE = "adMetadataDidChange:";
    virtual ~AdMetadataDelegateObject() = default;
    virtual void adMetadataDidChange(const NativeRef& provider) = 0;
};

/// The messages of the audio and video manager's delegate; each carries the manager.
class AudioVideoManagerDelegateObject {
public:
    static constexpr std::string_view WILL_PLAY_VIDEO = "audioVideoManagerWillPlayVideo:";
    static constexpr std::string_view DID_PAUSE_ALL_VIDEO = "audioVideoManagerDidPauseAllVideo:";
    static constexpr std::string_view WILL_PLAY_AUDIO = "audioVideoManagerWillPlayAudio:";
    static constexpr std::string_view DID_STOP_PLAYING_AUDIO = "audioVideoManagerDidStopPlayingAudio:";

    virtual ~AudioVideoManagerDelegateObject() = default;
    virtual void audioVideoEvent(std::string_view message, const NativeRef& manager) = 0;
};

/// The SDK's audio and video manager (one for the process). Its delegate is held weakly.
class AudioVideoManagerObject : public objects::NativeObject {
public:
    AudioVideoManagerObject() : NativeObject("SDKAudioVideoManager") {}
    std::weak_ptr<objects::NativeObject> delegate;
    bool audioSessionIsApplicationManaged = false;
    /// Sends an event to the delegate when it answers it.
    void report(std::string_view message);
};

/// A load's completion: (ad or none, error or none).
using AdLoadCompletion = objects::Block<void(NativeRef ad, NativeRef error)>;
using StartCompletion = objects::Block<void(NativeRef status)>;

/// The SDK's process-wide state.
class AdSdk {
public:
    /// The adapter name under which the start status reports a network that could not start.
    static constexpr const char* NETWORK_ADAPTER = "SDKRewardedNetworkAdapter";

    /// The network full-screen ads come from (the desktop's answers "not available"). A new
    /// network is not started yet.
    static void setNetwork(std::shared_ptr<RewardedNetwork> network);
    /// Starts the network; the completion hears the start status once it answered. A network
    /// that failed to start is an adapter that is not ready, its error the description.
    static void start(std::shared_ptr<StartCompletion> completion);
    static bool started();
    static NativeRef initializationStatus();
    static std::shared_ptr<AudioVideoManagerObject> audioVideoManager();
    /// The application's volume for ad audio (1 until set) and whether ad audio is muted.
    static float applicationVolume();
    static void setApplicationVolume(float volume);
    static bool applicationMuted();
    static void setApplicationMuted(bool muted);
    /// Switches the SDK reads at its start; on until turned off.
    static void disableCrashReporting();
    static bool crashReportingEnabled();
    static void disableMediationInitialization();
    static bool mediationInitializationEnabled();
    /// Opens the ad inspector; it closes at once, with an error when the SDK has not started.
    static void presentAdInspector(std::shared_ptr<objects::Block<void(NativeRef error)>> completion);
    static int adInspectorOpens();
    /// Registers a web view whose pages show the SDK's ads; the SDK does not keep it alive.
    static void registerWebView(const NativeRef& webView);
    /// The registered web views still alive, oldest first.
    static std::vector<NativeRef> registeredWebViews();
    static VersionNumberRecord versionNumber();
    /// Whether the SDK's version is at least the one given.
    static bool versionAtLeast(int64_t major, int64_t minor, int64_t patch);
    static std::shared_ptr<RequestConfigurationObject> requestConfiguration();
    /// The adapters the start status reports: name to (state, description, latency); none for an
    /// adapter without a status.
    struct AdapterStatusValue {
        int64_t state = 0;
        std::string description;
        double latency = 0;
    };
    static void setAdapterStatuses(std::map<std::string, std::optional<AdapterStatusValue>> statuses);

    static void loadFullScreen(const std::string& adUnitID, const NativeRef& request, bool rewarded,
                               std::shared_ptr<AdLoadCompletion> completion);

    /// The script: a paid event of the ad on screen for the ad unit reaches its paid-event
    /// callback; false when no ad of the unit is on screen.
    static bool reportPaidEvent(const std::string& adUnitID, int64_t precision, double value,
                                const std::string& currencyCode);

    /// The banners that loaded, in order; the script answers them.
    static std::vector<std::shared_ptr<BannerViewObject>> bannerLoads();

    static void resetForTests();
};

/// The type name an ad size is boxed under ("SDKNSValueFromAdSize", "SDKAdSizeFromNSValue").
inline constexpr const char* AD_SIZE_VALUE_TYPE = "SDKAdSize";

/// The SDK's exported sizes and functions, known to the process once the SDK is loaded.
void exportAdSdkSymbols();

}  // namespace platform::ads
