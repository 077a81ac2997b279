#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doz/audio/Sound.h"

namespace doz::files {
class FileHandle;
}

namespace platform::audio {
class MixerBuffer;
class MixerSource;
}  // namespace platform::audio

namespace doz::backends::ios {

/// A sound effect decoded once into the effects mixer and played on the mixer's shared sources.
/// A sound id names one play: the source's OpenAL name in its low 32 bits and the source's play
/// number above, so an id acts only while its source still plays that play of this sound. The
/// sound keeps the ids of its 8 newest plays. A file that cannot be loaded gives a silent sound
/// (logged). Render thread.
class IOSSound : public audio::Sound {
public:
    static constexpr size_t MAX_STREAM_IDS = 8;

    explicit IOSSound(const files::FileHandle& file);
    ~IOSSound() override;

    int64_t play() override { return play(1, 1, 0, false); }
    int64_t play(float volume) override { return play(volume, 1, 0, false); }
    int64_t play(float volume, float pitch, float pan) override { return play(volume, pitch, pan, false); }
    int64_t play(float volume, float pitch, float pan, bool loop);
    int64_t loop() override { return play(1, 1, 0, true); }
    int64_t loop(float volume) override { return play(volume, 1, 0, true); }
    int64_t loop(float volume, float pitch, float pan) override { return play(volume, pitch, pan, true); }
    void stop() override;
    void pause() override;
    void resume() override;
    /// Stops the plays and unloads the effect; once.
    void dispose() override;
    void stop(int64_t soundId) override;
    void pause(int64_t soundId) override;
    void resume(int64_t soundId) override;
    void setLooping(int64_t soundId, bool looping) override;
    void setPitch(int64_t soundId, float pitch) override;
    void setVolume(int64_t soundId, float volume) override;
    void setPan(int64_t soundId, float pan, float volume) override;

    /// The ids of the newest plays, newest first.
    const std::vector<int64_t>& getStreamIds() const { return streamIds; }

private:
    /// The source playing that play of this sound, or null.
    platform::audio::MixerSource* getSoundSource(int64_t soundId) const;

    platform::audio::MixerBuffer* soundBuffer = nullptr;
    std::string soundPath;
    std::vector<platform::audio::MixerSource*> sourcePool;
    std::vector<int64_t> streamIds;
    bool disposed = false;
    /// The mixer the buffer and sources belong to (EffectMixer::generation).
    int64_t mixerGeneration = 0;
    bool ofLiveMixer() const;
};

}  // namespace doz::backends::ios
