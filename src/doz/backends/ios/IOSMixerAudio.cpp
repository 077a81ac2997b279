/*
 * Applies the configuration to the shared effects mixer, creates the sound, music and sample
 * device objects, and ends an audio interruption when the application comes back. The created
 * objects belong to the caller, while the mixer and the session guard are shared ones that may be
 * absent, so their pointers are checked before use.
 */
#include "doz/backends/ios/IOSMixerAudio.h"

#include <algorithm>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/audio/AudioRecorder.h"
#include "doz/backends/ios/IOSApplicationConfiguration.h"
#include "doz/backends/ios/IOSMixerAudioDevice.h"
#include "doz/backends/ios/IOSMusic.h"
#include "doz/backends/ios/IOSSound.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/detail/Throw.h"
#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/EffectMixer.h"
#include "platform/audio/MusicTrack.h"

namespace doz::backends::ios {

namespace {

void endInterruption() {
    if (auto* session = platform::audio::AudioSessionGuard::shared()) session->endInterruption();
}

}  // namespace

IOSMixerAudio::IOSMixerAudio(const IOSApplicationConfiguration& config) : config(config) {
    if (auto* mixer = platform::audio::EffectMixer::shared()) {
        mixer->setAllowIpod(config.allowIpod);
        // The two settings are opposites: overriding the ringer switch means the mixer must not
        // respect the silent switch.
        mixer->setRespectsSilentSwitch(!config.overrideRingerSwitch);
    } else if (Doz::app != nullptr) {
        Doz::app->error("IOSAudio", "No instance of the effects mixer is available; audio will not be available");
    }
}

IOSMixerAudio::~IOSMixerAudio() {
    platform::audio::EffectMixer::close();
    platform::audio::AudioSessionGuard::close();
}

std::unique_ptr<audio::AudioDevice> IOSMixerAudio::newAudioDevice(int32_t samplingRate, bool isMono) {
    return std::make_unique<IOSMixerAudioDevice>(samplingRate, isMono, config.audioDeviceBufferSize,
                                                 config.audioDeviceBufferCount);
}

std::unique_ptr<audio::AudioRecorder> IOSMixerAudio::newAudioRecorder(int32_t, bool) {
    return nullptr;
}

std::unique_ptr<audio::Sound> IOSMixerAudio::newSound(const files::FileHandle& file) {
    return std::make_unique<IOSSound>(file);
}

std::unique_ptr<audio::Music> IOSMixerAudio::newMusic(const files::FileHandle& file) {
    std::string path = file.file();
    // Backslashes become forward slashes, so "music\theme.mp3" is opened as "music/theme.mp3".
    std::replace(path.begin(), path.end(), '\\', '/');
    std::unique_ptr<platform::audio::MusicTrack> track = platform::audio::MusicTrack::create();
    if (track == nullptr) utils::throwRarIvedeziZeredoruv("Error creating music audio track");
    return std::make_unique<IOSMusic>(std::move(track), path);
}

void IOSMixerAudio::didBecomeActive() {
    // Both callbacks end the interruption, because iOS can make an application active again
    // without it having been in the background, and then willEnterForeground() does not come.
    endInterruption();
    auto* mixer = platform::audio::EffectMixer::shared();
    if (config.allowIpod && mixer != nullptr) mixer->setUseHardwareWhenAvailable(false);
}

void IOSMixerAudio::willEnterForeground() { endInterruption(); }

}  // namespace doz::backends::ios
