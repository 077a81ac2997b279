/*
 * Opens the default OpenAL device with its context as one unit and hands out a single session
 * behind a mutex. The session pointer is borrowed: close() deletes the object, so callers must not
 * keep it beyond that.
 */
#include "platform/audio/AudioSessionGuard.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace platform::audio {

// A failure at any step undoes the earlier ones, context before device, and returns null.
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
    return new AudioSessionGuard(device, context, name != nullptr ? name : "");
}

AudioSessionGuard::AudioSessionGuard(void* device, void* context, std::string name)
    : device_(device), context_(context), deviceName_(std::move(name)) {}

namespace {

struct OpenSession {
    std::mutex lock;
    AudioSessionGuard* session = nullptr;  // guarded by lock
};

OpenSession& openSession() {
    // Never destroyed: a track's thread may still ask for it while the process ends.
    static OpenSession* const state = new OpenSession();
    return *state;
}

}  // namespace

AudioSessionGuard* AudioSessionGuard::shared() {
    OpenSession& state = openSession();
    std::lock_guard<std::mutex> guard(state.lock);
    // A failed open leaves the pointer null, so the next call tries again.
    if (state.session == nullptr) state.session = open();
    return state.session;
}

AudioSessionGuard* AudioSessionGuard::current() {
    OpenSession& state = openSession();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.session;
}

// The lock is held to the end, so a concurrent shared() cannot open a new device until this one is
// closed. The context stops being current before it is destroyed, and goes before its device.
void AudioSessionGuard::close() {
    OpenSession& state = openSession();
    std::lock_guard<std::mutex> guard(state.lock);
    AudioSessionGuard* session = state.session;
    if (session == nullptr) return;
    state.session = nullptr;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(session->context_));
    alcCloseDevice(static_cast<ALCdevice*>(session->device_));
    delete session;
}

// The flag set by interrupt() wins; otherwise the device is asked. Without the extension a lost
// device cannot be noticed, and the answer is false.
bool AudioSessionGuard::interrupted() const {
    if (interrupted_) return true;
    auto* device = static_cast<ALCdevice*>(device_);
    if (alcIsExtensionPresent(device, "ALC_EXT_disconnect") != ALC_TRUE) return false;
    // Starts as connected, so a query that writes nothing does not count as a loss.
    ALCint connected = 1;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected == 0;
}

}  // namespace platform::audio
