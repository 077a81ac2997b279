#include "bindings/ads/AdSdkAudioVideo.h"

#include "platform/ads/AdSdk.h"

namespace bindings::ads {

namespace {

using platform::ads::AudioVideoManagerDelegateObject;
using platform::objects::NativeRef;

constexpr const char* AUDIO_VIDEO_DELEGATE_KEY = "delegate";

// The position in this table fixes the bit, so the order must match the Callback enum:
// DID_PAUSE_ALL_VIDEO at index 1 gives 1u << 1 = 2, the value of DidPauseAllVideo.
constexpr std::string_view AUDIO_VIDEO_MESSAGES[] = {
    AudioVideoManagerDelegateObject::WILL_PLAY_VIDEO, AudioVideoManagerDelegateObject::DID_PAUSE_ALL_VIDEO,
    AudioVideoManagerDelegateObject::WILL_PLAY_AUDIO, AudioVideoManagerDelegateObject::DID_STOP_PLAYING_AUDIO};

// The callback bit of a message: 1, 2, 4, 8 in the order of the messages; 0 for another one.
uint32_t audioVideoBitOf(std::string_view message) {
    for (size_t i = 0; i < std::size(AUDIO_VIDEO_MESSAGES); ++i) {
        if (AUDIO_VIDEO_MESSAGES[i] == message) return 1u << i;
    }
    // No bit means respondsTo masks with 0 and answers false for a message outside the table.
    return 0;
}

// The callback entries of a program delegate: they answer only what it implements.
class AudioVideoDelegateEntries : public platform::objects::NativeObject, public AudioVideoManagerDelegateObject {
public:
    // The mask is taken once, at construction; a program delegate whose implemented() later
    // changes is still answered for by the old value.
    AudioVideoDelegateEntries(std::weak_ptr<AdSdkAudioVideoManagerDelegate> program, uint32_t implemented)
        : NativeObject("AdSdkAudioVideoManagerDelegate$Program"), program(std::move(program)), implemented(implemented) {}

    // With a mask of 5 (WillPlayVideo and WillPlayAudio), WILL_PLAY_AUDIO gives 5 & 4 = 4 and is
    // answered, while DID_PAUSE_ALL_VIDEO gives 5 & 2 = 0 and is not.
    bool respondsTo(std::string_view message) const override { return (implemented & audioVideoBitOf(message)) != 0; }

    // The mask is not consulted here; leaving out unimplemented callbacks is up to the sender,
    // which asks respondsTo beforehand.
    void audioVideoEvent(std::string_view message, const NativeRef& native) override {
        const auto target = program.lock();
        // An event that arrives after the program delegate has gone is dropped. Otherwise the
        // locked pointer holds the delegate until the callback returns.
        if (!target) return;
        const auto manager = fromNative<AdSdkAudioVideoManager>(native);
        if (message == WILL_PLAY_VIDEO) target->audioVideoManagerWillPlayVideo(manager);
        if (message == DID_PAUSE_ALL_VIDEO) target->audioVideoManagerDidPauseAllVideo(manager);
        if (message == WILL_PLAY_AUDIO) target->audioVideoManagerWillPlayAudio(manager);
        if (message == DID_STOP_PLAYING_AUDIO) target->audioVideoManagerDidStopPlayingAudio(manager);
    }

private:
    // Weak, so these entries do not prolong the delegate's life; setDelegate has the manager do
    // that.
    std::weak_ptr<AdSdkAudioVideoManagerDelegate> program;
    uint32_t implemented;
};

void sendAudioVideoEvent(const NativeRef& native, std::string_view message,
                         const std::shared_ptr<AdSdkAudioVideoManager>& manager) {
    if (!native || !native->respondsTo(message)) return;
    // A native object that responds to the message but is not of this delegate interface is passed
    // over silently.
    if (auto* target = dynamic_cast<AudioVideoManagerDelegateObject*>(native.get())) {
        target->audioVideoEvent(message, manager ? manager->toNative() : nullptr);
    }
}

std::shared_ptr<platform::ads::AudioVideoManagerObject> audioVideoManagerOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::ads::AudioVideoManagerObject>(adapter, "SDKAudioVideoManager");
}

}  // namespace

// The mask comes from the virtual implemented(), so the program class must be fully built and
// owned by a shared_ptr before its native is first asked for.
NativeRef AdSdkAudioVideoManagerDelegate::makeNative() {
    return std::make_shared<AudioVideoDelegateEntries>(
        std::static_pointer_cast<AdSdkAudioVideoManagerDelegate>(shared_from_this()), implemented());
}

void AdSdkAudioVideoManagerDelegateProxy::audioVideoManagerWillPlayVideo(
    const std::shared_ptr<AdSdkAudioVideoManager>& manager) {
    sendAudioVideoEvent(nativeObject(), AudioVideoManagerDelegateObject::WILL_PLAY_VIDEO, manager);
}
void AdSdkAudioVideoManagerDelegateProxy::audioVideoManagerDidPauseAllVideo(
    const std::shared_ptr<AdSdkAudioVideoManager>& manager) {
    sendAudioVideoEvent(nativeObject(), AudioVideoManagerDelegateObject::DID_PAUSE_ALL_VIDEO, manager);
}
void AdSdkAudioVideoManagerDelegateProxy::audioVideoManagerWillPlayAudio(
    const std::shared_ptr<AdSdkAudioVideoManager>& manager) {
    sendAudioVideoEvent(nativeObject(), AudioVideoManagerDelegateObject::WILL_PLAY_AUDIO, manager);
}
void AdSdkAudioVideoManagerDelegateProxy::audioVideoManagerDidStopPlayingAudio(
    const std::shared_ptr<AdSdkAudioVideoManager>& manager) {
    sendAudioVideoEvent(nativeObject(), AudioVideoManagerDelegateObject::DID_STOP_PLAYING_AUDIO, manager);
}

// Rebuilds the mask by asking the native delegate about each message: one that answers only the
// first and the last gives 1 | 8 = 9. Without a native object the result is 0.
uint32_t AdSdkAudioVideoManagerDelegateProxy::implemented() const {
    const NativeRef native = nativeObject();
    uint32_t bits = 0;
    for (const std::string_view message : AUDIO_VIDEO_MESSAGES) {
        if (native && native->respondsTo(message)) bits |= audioVideoBitOf(message);
    }
    return bits;
}

std::shared_ptr<AdSdkAudioVideoManagerDelegate> AdSdkAudioVideoManager::getDelegate() {
    // The native manager refers to its delegate weakly, so lock() yields null once that object has
    // gone. The proxy is named as the concrete type because the delegate interface is abstract.
    return fromNative<AdSdkAudioVideoManagerDelegate, AdSdkAudioVideoManagerDelegateProxy>(
        audioVideoManagerOf(*this)->delegate.lock());
}

void AdSdkAudioVideoManager::setDelegate(const std::shared_ptr<AdSdkAudioVideoManagerDelegate>& delegate) {
    // The manager keeps the new delegate alive and lets the previous one go before the SDK hears
    // of the new one.
    const auto manager = audioVideoManagerOf(*this);
    // The delegate field below does not own what it points to, so this entry is what holds the
    // program's delegate after the caller drops it.
    manager->keepAlive(AUDIO_VIDEO_DELEGATE_KEY, delegate);
    manager->delegate = delegate ? delegate->toNative() : nullptr;
}

bool AdSdkAudioVideoManager::isAudioSessionIsApplicationManaged() {
    return audioVideoManagerOf(*this)->audioSessionIsApplicationManaged;
}

void AdSdkAudioVideoManager::setAudioSessionIsApplicationManaged(bool managed) {
    audioVideoManagerOf(*this)->audioSessionIsApplicationManaged = managed;
}

}  // namespace bindings::ads
