#pragma once

#include <cstdint>

namespace platform::audio {

class MixerBuffer;

/// One OpenAL source: it plays one buffer, or a queue of buffers. Its id is fixed for its life.
/// Each play started through the EffectMixer gets a new play number, so a play can tell whether
/// the source still plays it. Needs the shared AudioSessionGuard.
class MixerSource {
public:
    MixerSource();
    ~MixerSource();
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    /// The OpenAL source name; -1 when OpenAL could not make the source.
    int32_t sourceId() const;
    /// The OpenAL state (AL_INITIAL, AL_PLAYING, AL_PAUSED or AL_STOPPED).
    int32_t state() const;
    void stop();
    bool isPaused() const;
    void setPaused(bool paused);
    void setVolume(float volume);
    void setPitch(float pitch);
    /// -1 is left, 0 the centre, 1 right.
    void setPan(float pan);
    void setLooping(bool looping);
    /// Starts playing what it holds; the OpenAL error code (0 when none).
    int32_t play();
    bool isPlaying() const;

    /// The buffer the source holds alone (not queued); null for none.
    void attach(const MixerBuffer* buffer);
    const MixerBuffer* attachedBuffer() const { return attached_; }
    /// Bumped by each new play.
    int64_t playNumber() const { return playNumber_; }
    void startedNewPlay() { ++playNumber_; }

    /// Queued buffers it has finished playing.
    int32_t buffersProcessed() const;
    bool queueBuffer(const MixerBuffer& buffer);
    /// Takes the oldest processed buffer off the queue; false when that is not this buffer or it
    /// is not processed yet.
    bool unqueueBuffer(const MixerBuffer& buffer);

private:
    uint32_t id_ = 0;
    bool valid_ = false;
    const MixerBuffer* attached_ = nullptr;
    int64_t playNumber_ = 0;
};

}  // namespace platform::audio
