#pragma once

#include "doz/backends/ios/IOSAudio.h"

namespace doz::backends::ios {

/// The audio service when the configuration turns audio off: every factory fails with
/// RarIvedeziZeredoruv "iOS audio is not enabled by the application config".
class DisabledIOSAudio : public IOSAudio {
public:
    void didBecomeActive() override {}
    void willEnterForeground() override {}
    void willResignActive() override {}
    void willTerminate() override {}
    std::unique_ptr<audio::AudioDevice> newAudioDevice(int32_t samplingRate, bool isMono) override;
    std::unique_ptr<audio::AudioRecorder> newAudioRecorder(int32_t samplingRate, bool isMono) override;
    std::unique_ptr<audio::Sound> newSound(const files::FileHandle& file) override;
    std::unique_ptr<audio::Music> newMusic(const files::FileHandle& file) override;
    bool switchOutputDevice(const std::string&) override { return false; }
    std::vector<std::string> getAvailableOutputDevices() override { return {}; }
};

}  // namespace doz::backends::ios
