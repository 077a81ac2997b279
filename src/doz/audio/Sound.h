#pragma once

#include <cstdint>

#include "doz/utils/Disposable.h"

namespace doz::audio {

/// A sound effect that can play several overlapping instances. Each play returns the
/// instance's id, or -1 when no instance was started.
class Sound : public utils::Disposable {
public:
    virtual int64_t play() = 0;
    virtual int64_t play(float volume) = 0;
    virtual int64_t play(float volume, float pitch, float pan) = 0;
    /// The id of a looping instance.
    virtual int64_t loop() = 0;
    virtual int64_t loop(float volume) = 0;
    virtual int64_t loop(float volume, float pitch, float pan) = 0;
    /// These three act on every instance of this sound.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    void dispose() override = 0;
    virtual void stop(int64_t soundId) = 0;
    virtual void pause(int64_t soundId) = 0;
    virtual void resume(int64_t soundId) = 0;
    virtual void setLooping(int64_t soundId, bool looping) = 0;
    virtual void setPitch(int64_t soundId, float pitch) = 0;
    virtual void setVolume(int64_t soundId, float volume) = 0;
    virtual void setPan(int64_t soundId, float pan, float volume) = 0;
};

}  // namespace doz::audio
