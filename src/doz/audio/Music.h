#pragma once

#include "doz/utils/Disposable.h"

namespace doz::audio {

/// One streamed track.
class Music : public utils::Disposable {
public:
    /// Told on the render thread (through Application::postRunnable) when the track finishes.
    class OnCompletionListener {
    public:
        virtual ~OnCompletionListener() = default;
        virtual void onCompletion(Music& music) = 0;
    };

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
    virtual void setLooping(bool isLooping) = 0;
    virtual bool isLooping() = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() = 0;
    virtual void setPan(float pan, float volume) = 0;
    /// Seconds from the start.
    virtual void setPosition(float position) = 0;
    virtual float getPosition() = 0;
    void dispose() override = 0;
    /// The listener is borrowed; null removes it.
    virtual void setOnCompletionListener(OnCompletionListener* listener) = 0;
};

}  // namespace doz::audio
