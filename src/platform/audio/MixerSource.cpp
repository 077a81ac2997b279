/*
 * Drives one OpenAL source, which holds either a single attached buffer or a queue that its owner
 * feeds and drains. The constructor settles whether the source exists, and the other methods check
 * that before they touch OpenAL, so one that could not be made stays silent and reports itself
 * stopped. Methods that report an error clear OpenAL's error flag first, so that an older one is
 * not taken for theirs.
 */
#include "platform/audio/MixerSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/MixerBuffer.h"
#include <AL/al.h>

namespace platform::audio {

MixerSource::MixerSource() {
    alGetError();
    alGenSources(1, &id_);
    valid_ = alGetError() == AL_NO_ERROR;
    if (!valid_) return;
    // Pan moves the source on a half circle in front of the listener.
    alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id_, AL_POSITION, 0.0f, 0.0f, -1.0f);
}

MixerSource::~MixerSource() {
    if (!valid_) return;
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, 0);
    alDeleteSources(1, &id_);
}

int32_t MixerSource::sourceId() const { return valid_ ? static_cast<int32_t>(id_) : -1; }

int32_t MixerSource::state() const {
    ALint state = AL_STOPPED;
    if (valid_) alGetSourcei(id_, AL_SOURCE_STATE, &state);
    return state;
}

void MixerSource::stop() {
    if (valid_) alSourceStop(id_);
}

bool MixerSource::isPaused() const { return state() == AL_PAUSED; }

void MixerSource::setPaused(bool paused) {
    if (!valid_) return;
    if (paused && state() == AL_PLAYING) alSourcePause(id_);
    // Only a paused source is resumed: alSourcePlay on one already playing would start it again
    // from the beginning.
    if (!paused && state() == AL_PAUSED) alSourcePlay(id_);
}

void MixerSource::setVolume(float volume) {
    if (valid_) alSourcef(id_, AL_GAIN, std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f);
}

void MixerSource::setPitch(float pitch) {
    if (valid_ && std::isfinite(pitch) && pitch > 0) alSourcef(id_, AL_PITCH, pitch);
}

void MixerSource::setPan(float pan) {
    if (!valid_) return;
    const float x = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Keeps the source at distance 1 from the listener, so panning does not change its distance: a
    // pan of 0.6 gives x 0.6 and z -0.8.
    alSource3f(id_, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

void MixerSource::setLooping(bool looping) {
    if (valid_) alSourcei(id_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

int32_t MixerSource::play() {
    if (!valid_) return AL_INVALID_NAME;
    alGetError();
    alSourcePlay(id_);
    return alGetError();
}

bool MixerSource::isPlaying() const { return state() == AL_PLAYING; }

void MixerSource::attach(const MixerBuffer* buffer) {
    if (!valid_) return;
    // OpenAL refuses a new buffer on a playing or paused source, so it has to stop first.
    alSourceStop(id_);
    alSourcei(id_, AL_BUFFER, buffer != nullptr ? buffer->bufferId() : 0);
    attached_ = buffer;
}

int32_t MixerSource::buffersProcessed() const {
    ALint processed = 0;
    if (valid_) alGetSourcei(id_, AL_BUFFERS_PROCESSED, &processed);
    return processed;
}

bool MixerSource::queueBuffer(const MixerBuffer& buffer) {
    if (!valid_ || buffer.bufferId() == 0) return false;
    alGetError();
    auto id = static_cast<ALuint>(buffer.bufferId());
    alSourceQueueBuffers(id_, 1, &id);
    return alGetError() == AL_NO_ERROR;
}

bool MixerSource::unqueueBuffer(const MixerBuffer& buffer) {
    if (!valid_ || buffersProcessed() <= 0) return false;
    ALuint id = 0;
    alGetError();
    // OpenAL hands back the oldest processed buffer whichever one was passed, so callers must ask
    // in the order they queued.
    alSourceUnqueueBuffers(id_, 1, &id);
    return alGetError() == AL_NO_ERROR && id == static_cast<ALuint>(buffer.bufferId());
}

}  // namespace platform::audio
