#pragma once

#include "doz/backends/ios/IOSAudio.h"

namespace doz::backends::ios {

class IOSApplicationConfiguration;

/// The audio service over the audio library (OpenAL Soft): sounds from the effects mixer, music
/// tracks, and sample devices. Without an output device it logs once and its sounds stay silent.
/// Render thread.
class IOSMixerAudio : public IOSAudio {
public:
    explicit IOSMixerAudio(const IOSApplicationConfiguration& config);
    /// Closes the output device (the application ends): the mixer's sources and buffers go, then
    /// the device, so OpenAL sees it closed and a wave-file output is finished.
    ~IOSMixerAudio() override;
    IOSMixerAudio(const IOSMixerAudio&) = delete;
    IOSMixerAudio& operator=(const IOSMixerAudio&) = delete;

    /// A device streaming through audioDeviceBufferCount buffers of audioDeviceBufferSize samples;
    /// an IllegalArgumentException when either setting is below 1.
    std::unique_ptr<audio::AudioDevice> newAudioDevice(int32_t samplingRate, bool isMono) override;
    /// Recording is not supported: no recorder (null).
    std::unique_ptr<audio::AudioRecorder> newAudioRecorder(int32_t samplingRate, bool isMono) override;
    std::unique_ptr<audio::Sound> newSound(const files::FileHandle& file) override;
    /// A RarIvedeziZeredoruv "Error creating music audio track" without an output.
    std::unique_ptr<audio::Music> newMusic(const files::FileHandle& file) override;
    /// The output cannot be switched here: false.
    bool switchOutputDevice(const std::string&) override { return false; }
    std::vector<std::string> getAvailableOutputDevices() override { return {}; }

    void didBecomeActive() override;
    void willEnterForeground() override;
    void willResignActive() override {}
    void willTerminate() override {}

private:
    const IOSApplicationConfiguration& config;
};

}  // namespace doz::backends::ios
