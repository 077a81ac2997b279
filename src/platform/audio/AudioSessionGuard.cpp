#include "platform/audio/AudioSessionGuard.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform::audio {

AudioSessionGuard* AudioSessionGuard::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return new AudioSessionGuard(device, name != nullptr ? name : "");
}

AudioSessionGuard::AudioSessionGuard(void* device, std::string name) : device_(device), deviceName_(std::move(name)) {}

AudioSessionGuard* AudioSessionGuard::shared() {
    // Never freed: sources and buffers of other statics may outlive any owner.
    static AudioSessionGuard* const session = open();
    return session;
}

bool AudioSessionGuard::interrupted() const {
    if (interrupted_) return true;
    auto* device = static_cast<ALCdevice*>(device_);
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") != ALC_TRUE) return false;
    ALCint connected = 1;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == 0;
}

}  // namespace platform::audio
