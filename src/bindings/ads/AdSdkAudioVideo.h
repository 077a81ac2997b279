#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "bindings/ObjectAdapter.h"

namespace bindings::ads {

class AdSdkAudioVideoManager;

/// What the SDK's audio and video manager reports. Every callback is optional: a program class
/// derives from AdSdkAudioVideoManagerDelegateAdapter, overrides what it needs and names those
/// in `implemented()`, the only ones the SDK sees answered.
class AdSdkAudioVideoManagerDelegate : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAudioVideoManagerDelegate";
    enum Callback : uint32_t {
        WillPlayVideo = 1,
        DidPauseAllVideo = 2,
        WillPlayAudio = 4,
        DidStopPlayingAudio = 8,
    };
    explicit AdSdkAudioVideoManagerDelegate(HandleMarker marker) : ObjectAdapter(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    virtual void audioVideoManagerWillPlayVideo(const std::shared_ptr<AdSdkAudioVideoManager>& manager) = 0;
    virtual void audioVideoManagerDidPauseAllVideo(const std::shared_ptr<AdSdkAudioVideoManager>& manager) = 0;
    virtual void audioVideoManagerWillPlayAudio(const std::shared_ptr<AdSdkAudioVideoManager>& manager) = 0;
    virtual void audioVideoManagerDidStopPlayingAudio(const std::shared_ptr<AdSdkAudioVideoManager>& manager) = 0;
    virtual uint32_t implemented() const = 0;

protected:
    AdSdkAudioVideoManagerDelegate() = default;
    platform::objects::NativeRef makeNative() override;
};

/// The interface's native proxy over a native delegate.
class AdSdkAudioVideoManagerDelegateProxy : public AdSdkAudioVideoManagerDelegate {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAudioVideoManagerDelegate$Proxy";
    explicit AdSdkAudioVideoManagerDelegateProxy(HandleMarker marker) : AdSdkAudioVideoManagerDelegate(marker) {}
    std::string_view adapterName() const override { return ADAPTER_NAME; }
    void audioVideoManagerWillPlayVideo(const std::shared_ptr<AdSdkAudioVideoManager>& manager) override;
    void audioVideoManagerDidPauseAllVideo(const std::shared_ptr<AdSdkAudioVideoManager>& manager) override;
    void audioVideoManagerWillPlayAudio(const std::shared_ptr<AdSdkAudioVideoManager>& manager) override;
    void audioVideoManagerDidStopPlayingAudio(const std::shared_ptr<AdSdkAudioVideoManager>& manager) override;
    uint32_t implemented() const override;
};

/// The empty default adapter: four empty callbacks, none implemented.
class AdSdkAudioVideoManagerDelegateAdapter : public AdSdkAudioVideoManagerDelegate {
public:
    AdSdkAudioVideoManagerDelegateAdapter() = default;
    void audioVideoManagerWillPlayVideo(const std::shared_ptr<AdSdkAudioVideoManager>&) override {}
    void audioVideoManagerDidPauseAllVideo(const std::shared_ptr<AdSdkAudioVideoManager>&) override {}
    void audioVideoManagerWillPlayAudio(const std::shared_ptr<AdSdkAudioVideoManager>&) override {}
    void audioVideoManagerDidStopPlayingAudio(const std::shared_ptr<AdSdkAudioVideoManager>&) override {}
    uint32_t implemented() const override { return 0; }
};

/// The SDK's audio and video manager. It keeps its delegate alive (the previous one released).
class AdSdkAudioVideoManager : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AdSdkAudioVideoManager";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    std::shared_ptr<AdSdkAudioVideoManagerDelegate> getDelegate();
    void setDelegate(const std::shared_ptr<AdSdkAudioVideoManagerDelegate>& delegate);
    bool isAudioSessionIsApplicationManaged();
    void setAudioSessionIsApplicationManaged(bool managed);
};

}  // namespace bindings::ads
