#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace doz {

namespace files {
class FileHandle;
}
namespace audio {
class AudioDevice;
class AudioRecorder;
class Music;
class Sound;
}  // namespace audio

/// The audio service. The caller owns what the factories make and disposes it.
class Audio {
public:
    virtual ~Audio() = default;

    /// A device for raw samples.
    virtual std::unique_ptr<audio::AudioDevice> newAudioDevice(int32_t samplingRate, bool isMono) = 0;
    /// A recorder, or null where the platform cannot record.
    virtual std::unique_ptr<audio::AudioRecorder> newAudioRecorder(int32_t samplingRate, bool isMono) = 0;
    /// A sound effect loaded whole into memory.
    virtual std::unique_ptr<audio::Sound> newSound(const files::FileHandle& fileHandle) = 0;
    /// A streamed music track.
    virtual std::unique_ptr<audio::Music> newMusic(const files::FileHandle& file) = 0;
    /// Whether the switch succeeded.
    virtual bool switchOutputDevice(const std::string& deviceIdentifier) = 0;
    virtual std::vector<std::string> getAvailableOutputDevices() = 0;
};

}  // namespace doz
