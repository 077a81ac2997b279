#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"
#include "bindings/ads/AdSdkSize.h"

namespace bindings::ads {

class AdSdkAudioVideoManager;

enum class AdSdkAdapterInitializationState { NotReady, Ready };
enum class AdSdkValuePrecision { Unknown, Estimated, PublisherProvided, Precise };
enum class AdSdkPrivacyPersonalizationState { Default, Enabled, Disabled };

/// The SDK's error object as the program sees it.
struct AdSdkError {
    std::string domain;
    int64_t code = 0;
    std::string localizedDescription;
};
platform::objects::NativeRef adSdkErrorToNative(const std::optional<AdSdkError>& error);
std::optional<AdSdkError> adSdkErrorFromNative(const platform::objects::NativeRef& native);

/// One mediation adapter's start status.
class AdSdkAdapterStatus : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdapterStatus";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    AdSdkAdapterInitializationState state();
    double latency();
    /// The adapter's description (not a description of this object).
    std::string description();
};

/// The SDK's start status: mediation adapter class name to its status (null for none).
class AdSdkInitializationStatus : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkInitializationStatus";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::map<std::string, std::shared_ptr<AdSdkAdapterStatus>> adapterStatusesByClassName();
};

/// The value of one paid event.
class AdSdkValue : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkValue";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    AdSdkValuePrecision getPrecision();
    double getValue();
    std::string getCurrencyCode();
};

/// What one ad network answered for a load.
class AdSdkNetworkResponseInfo : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkNetworkResponseInfo";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::string getAdNetworkClassName();
    std::map<std::string, std::string> getAdUnitMapping();
    std::optional<std::string> getAdSourceName();
    std::optional<std::string> getAdSourceID();
    std::optional<std::string> getAdSourceInstanceName();
    std::optional<std::string> getAdSourceInstanceID();
    /// None when the network answered.
    std::optional<AdSdkError> getError();
    double getLatency();
    std::map<std::string, std::string> getDictionaryRepresentation();
};

/// The response information of one loaded ad.
class AdSdkResponseInfo : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkResponseInfo";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::optional<std::string> getResponseIdentifier();
    std::optional<std::map<std::string, std::string>> getExtrasDictionary();
    std::shared_ptr<AdSdkNetworkResponseInfo> getLoadedAdNetworkResponseInfo();
    std::vector<std::shared_ptr<AdSdkNetworkResponseInfo>> getAdNetworkInfoArray();
    std::map<std::string, std::string> getDictionaryRepresentation();
};

/// Per-network request extras (a marker interface). A native extras object of a class the
/// program has no adapter for enters as the interface's proxy.
class AdSdkNetworkExtras {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkNetworkExtras";
    virtual ~AdSdkNetworkExtras() = default;
};

/// The marker's native proxy (no operations to send).
class AdSdkNetworkExtrasProxy final : public ObjectAdapter, public AdSdkNetworkExtras {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkNetworkExtras$Proxy";
    explicit AdSdkNetworkExtrasProxy(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
};

/// A native object typed by the marker, entering the program: null for none; the registered
/// adapter; the SDK's extras as AdSdkExtras; any other object as the proxy.
std::shared_ptr<AdSdkNetworkExtras> adSdkNetworkExtrasFromNative(const platform::objects::NativeRef& native);

class AdSdkExtras : public ObjectAdapter, public AdSdkNetworkExtras {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkExtras";
    static constexpr std::string_view NATIVE_CLASS = "SDKExtras";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkExtras> make();
    std::optional<std::map<std::string, std::string>> getAdditionalParameters();
    void setAdditionalParameters(const std::optional<std::map<std::string, std::string>>& parameters);
};

/// One ad request, made fresh from the SDK's factory for every load.
class AdSdkRequest : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRequest";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkRequest> make();
    static std::shared_ptr<AdSdkRequest> request() { return make(); }
    /// Registers the extras under their native class.
    void registerAdNetworkExtras(const std::shared_ptr<AdSdkNetworkExtras>& extras);
    /// The extras registered under the class, or null when the SDK gives none.
    std::shared_ptr<AdSdkNetworkExtras> adNetworkExtrasFor(const NativeClass& extrasClass);
    void removeAdNetworkExtrasFor(const NativeClass& extrasClass);
    /// The window scene the ad will be shown in (a platform::uikit::WindowScene); null clears it.
    std::shared_ptr<ObjectAdapter> getScene();
    void setScene(const std::shared_ptr<ObjectAdapter>& windowScene);
    std::optional<std::vector<std::string>> getKeywords();
    void setKeywords(const std::optional<std::vector<std::string>>& keywords);
    std::optional<std::string> getContentURL();
    void setContentURL(const std::optional<std::string>& url);
    std::optional<std::vector<std::string>> getNeighboringContentURLStrings();
    void setNeighboringContentURLStrings(const std::optional<std::vector<std::string>>& urls);
    std::optional<std::string> getRequestAgent();
    void setRequestAgent(const std::optional<std::string>& agent);
};

/// The SDK's start completion.
class AdSdkInitializationCompletionHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkInitializationCompletionHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkInitializationCompletionHandler() = default;
    virtual void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) = 0;
};

class AdSdkInitializationCompletionHandler::NativeWrapper : public AdSdkInitializationCompletionHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<AdSdkInitializationStatus>& status) override;
    const platform::objects::NativeRef block;
};

/// The ad inspector's completion: an error, or none when it closed normally.
class AdSdkAdInspectorCompletionHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdInspectorCompletionHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkAdInspectorCompletionHandler() = default;
    virtual void invoke(const std::optional<AdSdkError>& error) = 0;
};

class AdSdkAdInspectorCompletionHandler::NativeWrapper : public AdSdkAdInspectorCompletionHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::optional<AdSdkError>& error) override;
    const platform::objects::NativeRef block;
};

/// The SDK's global request configuration, seen through this interface; the object the service
/// returns is the interface's native proxy over the SDK's configuration. A program object that
/// implements it is reached by the SDK through its callback entries, one per operation; once the
/// program object has gone they answer none (the state Default) and change nothing.
class AdSdkRequestConfiguration : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRequestConfiguration";
    explicit AdSdkRequestConfiguration(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual std::optional<std::string> getMaxAdContentRating() = 0;
    virtual void setMaxAdContentRating(const std::optional<std::string>& rating) = 0;
    virtual std::optional<std::vector<std::string>> getTestDeviceIdentifiers() = 0;
    virtual void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) = 0;
    virtual std::optional<int64_t> getTagForUnderAgeOfConsent() = 0;
    virtual void setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) = 0;
    virtual std::optional<int64_t> getTagForChildDirectedTreatment() = 0;
    virtual void setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) = 0;
    virtual void setPublisherFirstPartyIDEnabled(bool enabled) = 0;
    virtual AdSdkPrivacyPersonalizationState getPublisherPrivacyPersonalizationState() = 0;
    virtual void setPublisherPrivacyPersonalizationState(AdSdkPrivacyPersonalizationState state) = 0;

protected:
    AdSdkRequestConfiguration() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy: each operation is one message to the native configuration.
class AdSdkRequestConfigurationProxy final : public AdSdkRequestConfiguration {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRequestConfiguration$Proxy";
    explicit AdSdkRequestConfigurationProxy(HandleMarker marker) : AdSdkRequestConfiguration(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::optional<std::string> getMaxAdContentRating() override;
    void setMaxAdContentRating(const std::optional<std::string>& rating) override;
    std::optional<std::vector<std::string>> getTestDeviceIdentifiers() override;
    void setTestDeviceIdentifiers(const std::optional<std::vector<std::string>>& identifiers) override;
    std::optional<int64_t> getTagForUnderAgeOfConsent() override;
    void setTagForUnderAgeOfConsent(const std::optional<int64_t>& tag) override;
    std::optional<int64_t> getTagForChildDirectedTreatment() override;
    void setTagForChildDirectedTreatment(const std::optional<int64_t>& tag) override;
    void setPublisherFirstPartyIDEnabled(bool enabled) override;
    AdSdkPrivacyPersonalizationState getPublisherPrivacyPersonalizationState() override;
    void setPublisherPrivacyPersonalizationState(AdSdkPrivacyPersonalizationState state) override;
};

/// The SDK's shared service object.
class AdSdkService : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkService";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkService> getSharedInstance();
    AdSdkVersionNumber getVersionNumber();
    float getApplicationVolume();
    void setApplicationVolume(float volume);
    bool isApplicationMuted();
    void setApplicationMuted(bool muted);
    std::shared_ptr<AdSdkAudioVideoManager> audioVideoManager();
    std::shared_ptr<AdSdkRequestConfiguration> requestConfiguration();
    bool isSDKVersionAtLeast(int32_t major, int32_t minor, int32_t patch);
    void disableSDKCrashReporting();
    void disableMediationInitialization();
    /// Starts the SDK; the handler (may be null) hears the start status once.
    void startWithCompletionHandler(const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler);
    /// The current start status.
    std::shared_ptr<AdSdkInitializationStatus> initializationStatus();
    /// Opens the SDK's ad inspector over the view controller; the handler (may be null) hears
    /// how it closed.
    void presentAdInspector(const std::shared_ptr<ObjectAdapter>& viewController,
                            const std::shared_ptr<AdSdkAdInspectorCompletionHandler>& handler);
    /// Registers a web view whose pages show the SDK's ads; null crosses as none.
    void registerWebView(const std::shared_ptr<ObjectAdapter>& webView);

    static platform::objects::NativeRef startHandlerToNative(
        const std::shared_ptr<AdSdkInitializationCompletionHandler>& handler);
    static std::shared_ptr<AdSdkInitializationCompletionHandler> startHandlerFromNative(
        const platform::objects::NativeRef& native);
    static platform::objects::NativeRef inspectorHandlerToNative(
        const std::shared_ptr<AdSdkAdInspectorCompletionHandler>& handler);
    static std::shared_ptr<AdSdkAdInspectorCompletionHandler> inspectorHandlerFromNative(
        const platform::objects::NativeRef& native);
};

}  // namespace bindings::ads

template <>
struct doz::utils::EnumTraits<bindings::ads::AdSdkAdapterInitializationState> {
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkAdapterInitializationState";
    static constexpr std::array<std::string_view, 2> names{"NotReady", "Ready"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};

template <>
struct doz::utils::EnumTraits<bindings::ads::AdSdkValuePrecision> {
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkValuePrecision";
    static constexpr std::array<std::string_view, 4> names{"Unknown", "Estimated", "PublisherProvided", "Precise"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};

template <>
struct doz::utils::EnumTraits<bindings::ads::AdSdkPrivacyPersonalizationState> {
    static constexpr std::string_view typeName = "brisora.bindings.ads.AdSdkPrivacyPersonalizationState";
    static constexpr std::array<std::string_view, 3> names{"Default", "Enabled", "Disabled"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
