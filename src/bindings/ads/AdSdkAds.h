#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/ObjectAdapter.h"
#include "bindings/ads/AdSdkService.h"
#include "bindings/ads/AdSdkSize.h"

namespace bindings::ads {

class AdSdkBannerView;

/// The banner's events. A program derives from AdSdkBannerViewDelegateAdapter and overrides
/// what it needs; `implemented()` names those callbacks, the only ones the SDK sees answered.
class AdSdkBannerViewDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkBannerViewDelegate";
    enum Callback : uint32_t {
        DidReceiveAd = 1,
        DidFailToReceiveAd = 2,
        DidRecordImpression = 4,
        DidRecordClick = 8,
        WillPresentScreen = 16,
        WillDismissScreen = 32,
        DidDismissScreen = 64,
    };
    explicit AdSdkBannerViewDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    virtual void bannerViewDidReceiveAd(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual void bannerViewDidFailToReceiveAd(const std::shared_ptr<AdSdkBannerView>& view, const AdSdkError& error) = 0;
    virtual void bannerViewDidRecordImpression(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual void bannerViewDidRecordClick(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual void bannerViewWillPresentScreen(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual void bannerViewWillDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual void bannerViewDidDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) = 0;
    virtual uint32_t implemented() const = 0;

protected:
    AdSdkBannerViewDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy over a native delegate.
class AdSdkBannerViewDelegateProxy : public AdSdkBannerViewDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkBannerViewDelegate$Proxy";
    explicit AdSdkBannerViewDelegateProxy(HandleMarker marker) : AdSdkBannerViewDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void bannerViewDidReceiveAd(const std::shared_ptr<AdSdkBannerView>& view) override;
    void bannerViewDidFailToReceiveAd(const std::shared_ptr<AdSdkBannerView>& view, const AdSdkError& error) override;
    void bannerViewDidRecordImpression(const std::shared_ptr<AdSdkBannerView>& view) override;
    void bannerViewDidRecordClick(const std::shared_ptr<AdSdkBannerView>& view) override;
    void bannerViewWillPresentScreen(const std::shared_ptr<AdSdkBannerView>& view) override;
    void bannerViewWillDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) override;
    void bannerViewDidDismissScreen(const std::shared_ptr<AdSdkBannerView>& view) override;
    uint32_t implemented() const override;
};

/// The empty default adapter: seven empty callbacks, none implemented.
class AdSdkBannerViewDelegateAdapter : public AdSdkBannerViewDelegate {
public:
    AdSdkBannerViewDelegateAdapter() = default;
    void bannerViewDidReceiveAd(const std::shared_ptr<AdSdkBannerView>&) override {}
    void bannerViewDidFailToReceiveAd(const std::shared_ptr<AdSdkBannerView>&, const AdSdkError&) override {}
    void bannerViewDidRecordImpression(const std::shared_ptr<AdSdkBannerView>&) override {}
    void bannerViewDidRecordClick(const std::shared_ptr<AdSdkBannerView>&) override {}
    void bannerViewWillPresentScreen(const std::shared_ptr<AdSdkBannerView>&) override {}
    void bannerViewWillDismissScreen(const std::shared_ptr<AdSdkBannerView>&) override {}
    void bannerViewDidDismissScreen(const std::shared_ptr<AdSdkBannerView>&) override {}
    uint32_t implemented() const override { return 0; }
};

/// The SDK's banner view for one ad unit. Its delegate and root view controller are kept alive
/// by the banner (the previous ones released); the other setters keep nothing.
class AdSdkBannerView : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkBannerView";
    explicit AdSdkBannerView(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// A banner through the SDK's default initialiser: no size until setAdSize.
    static std::shared_ptr<AdSdkBannerView> make();
    static std::shared_ptr<AdSdkBannerView> make(const AdSdkSize& size);
    /// The same, placed at the origin.
    static std::shared_ptr<AdSdkBannerView> make(const AdSdkSize& size, AdSdkCGPoint origin);

    std::optional<std::string> getAdUnitID();
    void setAdUnitID(const std::optional<std::string>& id);
    std::shared_ptr<ObjectAdapter> getRootViewController();
    void setRootViewController(const std::shared_ptr<ObjectAdapter>& controller);
    /// A copy: changing it does not resize the banner.
    AdSdkSize getAdSize();
    void setAdSize(const AdSdkSize& size);
    std::shared_ptr<AdSdkBannerViewDelegate> getDelegate();
    void setDelegate(const std::shared_ptr<AdSdkBannerViewDelegate>& delegate);
    bool isAutoloadEnabled();
    void setAutoloadEnabled(bool enabled);
    void loadRequest(const std::shared_ptr<AdSdkRequest>& request);

protected:
    /// For subclasses: the SDK's default banner.
    AdSdkBannerView() = default;
    platform::objects::NativeRef makeNative() override;
};

class AdSdkFullScreenPresentingAd;

/// What a full-screen ad reports while it is on screen. A program listener implements all six.
class AdSdkFullScreenContentDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkFullScreenContentDelegate";
    explicit AdSdkFullScreenContentDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    virtual void adDidRecordImpression(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) = 0;
    virtual void adDidRecordClick(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) = 0;
    virtual void adDidFailToPresentFullScreenContentWithError(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad,
                                                              const AdSdkError& error) = 0;
    virtual void adWillPresentFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) = 0;
    virtual void adWillDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) = 0;
    virtual void adDidDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) = 0;

protected:
    AdSdkFullScreenContentDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy over a native listener.
class AdSdkFullScreenContentDelegateProxy : public AdSdkFullScreenContentDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkFullScreenContentDelegate$Proxy";
    explicit AdSdkFullScreenContentDelegateProxy(HandleMarker marker) : AdSdkFullScreenContentDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void adDidRecordImpression(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override;
    void adDidRecordClick(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override;
    void adDidFailToPresentFullScreenContentWithError(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad,
                                                      const AdSdkError& error) override;
    void adWillPresentFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override;
    void adWillDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override;
    void adDidDismissFullScreenContent(const std::shared_ptr<AdSdkFullScreenPresentingAd>& ad) override;
};

/// Every full-screen ad: its content delegate (not kept alive: the caller keeps it). A full-screen
/// ad entering the program that it holds no adapter for is the interface's proxy; a program
/// object implements it by deriving from AdSdkFullScreenPresentingAdImplementation.
class AdSdkFullScreenPresentingAd {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkFullScreenPresentingAd";
    virtual ~AdSdkFullScreenPresentingAd() = default;
    virtual std::shared_ptr<AdSdkFullScreenContentDelegate> getFullScreenContentDelegate() = 0;
    virtual void setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) = 0;
};

/// The interface's native proxy: both operations are messages to the native ad, and the setter
/// keeps nothing alive either.
class AdSdkFullScreenPresentingAdProxy final : public ObjectAdapter, public AdSdkFullScreenPresentingAd {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkFullScreenPresentingAd$Proxy";
    explicit AdSdkFullScreenPresentingAdProxy(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::shared_ptr<AdSdkFullScreenContentDelegate> getFullScreenContentDelegate() override;
    void setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) override;
};

/// The base of a program object implementing the interface. The SDK reaches its two operations
/// through its callback entries: a delegate the SDK sets enters the program as its adapter (or
/// the delegate's proxy); once the program object has gone they answer none and keep nothing.
class AdSdkFullScreenPresentingAdImplementation : public ObjectAdapter, public AdSdkFullScreenPresentingAd {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkFullScreenPresentingAd$Implementation";
    std::string_view adapterName() const override { return ADAPTER_NAME; }

protected:
    AdSdkFullScreenPresentingAdImplementation() = default;
    platform::objects::NativeRef makeNative() override;
};

class AdSdkInterstitialAd;

class AdSdkInterstitialAdLoadCompletionHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkInterstitialAdLoadCompletionHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkInterstitialAdLoadCompletionHandler() = default;
    virtual void invoke(const std::shared_ptr<AdSdkInterstitialAd>& ad, const std::optional<AdSdkError>& error) = 0;
};

class AdSdkInterstitialAdLoadCompletionHandler::NativeWrapper : public AdSdkInterstitialAdLoadCompletionHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<AdSdkInterstitialAd>& ad, const std::optional<AdSdkError>& error) override;
    const platform::objects::NativeRef block;
};

/// One loaded interstitial.
class AdSdkInterstitialAd : public ObjectAdapter, public AdSdkFullScreenPresentingAd {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkInterstitialAd";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static void loadWithAdUnitID(const std::string& adUnitId, const std::shared_ptr<AdSdkRequest>& request,
                                 const std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler>& callback);
    std::string getAdUnitID();
    std::shared_ptr<AdSdkResponseInfo> getResponseInfo();
    std::shared_ptr<AdSdkFullScreenContentDelegate> getFullScreenContentDelegate() override;
    void setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) override;
    /// `error`, when given, receives the reason of a no.
    bool canPresentFromRootViewController(const std::shared_ptr<ObjectAdapter>& controller,
                                          std::optional<AdSdkError>* error);
    void presentFromRootViewController(const std::shared_ptr<ObjectAdapter>& controller);

    static platform::objects::NativeRef loadHandlerToNative(
        const std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler>& handler);
    static std::shared_ptr<AdSdkInterstitialAdLoadCompletionHandler> loadHandlerFromNative(
        const platform::objects::NativeRef& native);
};

class AdSdkReward : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkReward";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkReward> make(const std::string& type, double amount);
    std::string getType();
    double getAmount();
};

class AdSdkServerSideVerificationOptions : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkServerSideVerificationOptions";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    static std::shared_ptr<AdSdkServerSideVerificationOptions> make();
    std::optional<std::string> getUserIdentifier();
    void setUserIdentifier(const std::optional<std::string>& value);
    std::optional<std::string> getCustomRewardString();
    void setCustomRewardString(const std::optional<std::string>& value);
};

class AdSdkRewardedAd;
class AdSdkAdMetadataDelegate;

/// An ad that carries metadata.
class AdSdkAdMetadataProvider {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdMetadataProvider";
    virtual ~AdSdkAdMetadataProvider() = default;
    virtual std::optional<std::map<std::string, std::string>> getAdMetadata() = 0;
    virtual std::shared_ptr<AdSdkAdMetadataDelegate> getAdMetadataDelegate() = 0;
    virtual void setAdMetadataDelegate(const std::shared_ptr<AdSdkAdMetadataDelegate>& delegate) = 0;
};

/// The provider interface's native proxy over an ad the program has no adapter for that
/// implements it: the three operations go to the native ad, and the metadata delegate is kept
/// alive on the ad (the previous one released).
class AdSdkAdMetadataProviderProxy final : public ObjectAdapter, public AdSdkAdMetadataProvider {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdMetadataProvider$Proxy";
    explicit AdSdkAdMetadataProviderProxy(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    std::optional<std::map<std::string, std::string>> getAdMetadata() override;
    std::shared_ptr<AdSdkAdMetadataDelegate> getAdMetadataDelegate() override;
    void setAdMetadataDelegate(const std::shared_ptr<AdSdkAdMetadataDelegate>& delegate) override;
};

/// The base of a program object implementing the provider interface. The SDK reaches its three
/// operations through its callback entries; once the program object has gone they answer none.
class AdSdkAdMetadataProviderImplementation : public ObjectAdapter, public AdSdkAdMetadataProvider {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdMetadataProvider$Implementation";
    std::string_view adapterName() const override { return ADAPTER_NAME; }

protected:
    AdSdkAdMetadataProviderImplementation() = default;
    platform::objects::NativeRef makeNative() override;
};

/// A native object typed by the provider interface, entering the program: null for none; the
/// registered adapter; a rewarded ad as AdSdkRewardedAd; any other ad as the proxy.
std::shared_ptr<AdSdkAdMetadataProvider> adSdkAdMetadataProviderFromNative(const platform::objects::NativeRef& native);

/// Told when a provider's metadata changed.
class AdSdkAdMetadataDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdMetadataDelegate";
    explicit AdSdkAdMetadataDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    virtual void adMetadataDidChange(const std::shared_ptr<AdSdkAdMetadataProvider>& provider) = 0;

protected:
    AdSdkAdMetadataDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy over a native delegate.
class AdSdkAdMetadataDelegateProxy : public AdSdkAdMetadataDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAdMetadataDelegate$Proxy";
    explicit AdSdkAdMetadataDelegateProxy(HandleMarker marker) : AdSdkAdMetadataDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void adMetadataDidChange(const std::shared_ptr<AdSdkAdMetadataProvider>& provider) override;
};

class AdSdkRewardedAdLoadCompletionHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRewardedAdLoadCompletionHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkRewardedAdLoadCompletionHandler() = default;
    virtual void invoke(const std::shared_ptr<AdSdkRewardedAd>& ad, const std::optional<AdSdkError>& error) = 0;
};

class AdSdkRewardedAdLoadCompletionHandler::NativeWrapper : public AdSdkRewardedAdLoadCompletionHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<AdSdkRewardedAd>& ad, const std::optional<AdSdkError>& error) override;
    const platform::objects::NativeRef block;
};

class AdSdkUserDidEarnRewardHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkUserDidEarnRewardHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkUserDidEarnRewardHandler() = default;
    virtual void invoke() = 0;
};

class AdSdkUserDidEarnRewardHandler::NativeWrapper : public AdSdkUserDidEarnRewardHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke() override;
    const platform::objects::NativeRef block;
};

/// The callback told about each paid event, with its value.
class AdSdkPaidEventHandler : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkPaidEventHandler";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AdSdkPaidEventHandler() = default;
    virtual void invoke(const std::shared_ptr<AdSdkValue>& value) = 0;
};

class AdSdkPaidEventHandler::NativeWrapper : public AdSdkPaidEventHandler {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(const std::shared_ptr<AdSdkValue>& value) override;
    const platform::objects::NativeRef block;
};

/// One loaded rewarded ad. Its metadata is not forwarded: it reads as null and setting its
/// delegate does nothing.
class AdSdkRewardedAd : public ObjectAdapter, public AdSdkFullScreenPresentingAd, public AdSdkAdMetadataProvider {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkRewardedAd";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    static void loadWithAdUnitID(const std::string& adUnitId, const std::shared_ptr<AdSdkRequest>& request,
                                 const std::shared_ptr<AdSdkRewardedAdLoadCompletionHandler>& callback);
    std::optional<std::map<std::string, std::string>> getAdMetadata() override { return std::nullopt; }
    std::shared_ptr<AdSdkAdMetadataDelegate> getAdMetadataDelegate() override { return nullptr; }
    void setAdMetadataDelegate(const std::shared_ptr<AdSdkAdMetadataDelegate>&) override {}
    std::string getAdUnitID();
    std::shared_ptr<AdSdkResponseInfo> getResponseInfo();
    std::shared_ptr<AdSdkReward> getAdReward();
    std::shared_ptr<AdSdkServerSideVerificationOptions> getServerSideVerificationOptions();
    std::shared_ptr<AdSdkFullScreenContentDelegate> getFullScreenContentDelegate() override;
    void setFullScreenContentDelegate(const std::shared_ptr<AdSdkFullScreenContentDelegate>& delegate) override;
    std::shared_ptr<AdSdkPaidEventHandler> getPaidEventHandler();
    void setPaidEventHandler(const std::shared_ptr<AdSdkPaidEventHandler>& handler);
    bool canPresentFromRootViewController(const std::shared_ptr<ObjectAdapter>& controller,
                                          std::optional<AdSdkError>* error);
    void presentFromRootViewController(const std::shared_ptr<ObjectAdapter>& controller,
                                       const std::shared_ptr<AdSdkUserDidEarnRewardHandler>& earned);
};

}  // namespace bindings::ads
