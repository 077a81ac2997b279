/*
 * Loads one effect into the shared mixer and turns each play into an id that later calls use to
 * find the source again. The calls that take an id go through getSoundSource, which yields null
 * once the source has moved on or the mixer has been replaced, so a stale id does nothing. The
 * calls without an id walk the list of remembered ids and use the same lookup.
 */
#include "doz/backends/ios/IOSSound.h"

#include <algorithm>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "platform/audio/EffectMixer.h"
#include "platform/audio/MixerBuffer.h"
#include "platform/audio/MixerSource.h"

namespace doz::backends::ios {

IOSSound::IOSSound(const files::FileHandle& file) {
    streamIds.reserve(MAX_STREAM_IDS);
    soundPath = file.file();
    // The normalized path is kept because dispose() must unload under the same name that was
    // loaded here.
    std::replace(soundPath.begin(), soundPath.end(), '\\', '/');
    platform::audio::EffectMixer* mixer = platform::audio::EffectMixer::shared();
    if (mixer == nullptr) return;
    mixerGeneration = platform::audio::EffectMixer::generation();
    soundBuffer = mixer->loadEffect(soundPath);
    if (soundBuffer == nullptr && Doz::app != nullptr) {
        Doz::app->error("IOSSound", "Unable to load sound " + soundPath + "; it stays silent");
    }
    sourcePool = mixer->effectChannel().sourcePool().sources();
}

IOSSound::~IOSSound() { dispose(); }

int64_t IOSSound::play(float volume, float pitch, float pan, bool loop) {
    // The list is newest first, so the last entry is the oldest. Its play goes on, but stop(),
    // pause() and resume() without an id no longer reach it.
    if (streamIds.size() == MAX_STREAM_IDS) streamIds.pop_back();
    if (soundBuffer == nullptr || disposed || !ofLiveMixer()) return -1;
    platform::audio::EffectMixer* mixer = platform::audio::EffectMixer::shared();
    if (mixer == nullptr) return -1;
    platform::audio::MixerSource* source = mixer->playBuffer(*soundBuffer, volume, pitch, pan, loop);
    if (source == nullptr || source->sourceId() == -1) return -1;
    // Play 3 on source 5 gives (3 << 32) | 5 = 12884901893. The unsigned cast keeps the source
    // name from spreading sign bits into the play number.
    const int64_t soundId = (source->playNumber() << 32) | static_cast<uint32_t>(source->sourceId());
    streamIds.insert(streamIds.begin(), soundId);
    return soundId;
}

bool IOSSound::ofLiveMixer() const { return mixerGeneration == platform::audio::EffectMixer::generation(); }

platform::audio::MixerSource* IOSSound::getSoundSource(int64_t soundId) const {
    // The sources of a mixer closed since (the output closed at the application's end) are gone.
    if (!ofLiveMixer()) return nullptr;
    for (platform::audio::MixerSource* source : sourcePool) {
        // Only the low 32 bits name the source; the play number is checked after the match.
        if (static_cast<uint32_t>(source->sourceId()) != static_cast<uint32_t>(soundId)) continue;
        // Only while the source still holds this play of this sound.
        if (source->playNumber() != (soundId >> 32) || source->attachedBuffer() != soundBuffer) return nullptr;
        return source;
    }
    return nullptr;
}

void IOSSound::stop() {
    for (const int64_t soundId : streamIds) stop(soundId);
}

void IOSSound::pause() {
    for (const int64_t soundId : streamIds) pause(soundId);
}

void IOSSound::resume() {
    for (const int64_t soundId : streamIds) resume(soundId);
}

void IOSSound::dispose() {
    if (disposed) return;
    // Must come before soundBuffer is cleared: getSoundSource compares it with the buffer attached
    // to each source, so a later stop would find none of the plays.
    stop();
    disposed = true;
    // A sound that outlived its mixer (the output closed) has nothing left to unload.
    if (soundBuffer != nullptr && ofLiveMixer()) {
        if (auto* mixer = platform::audio::EffectMixer::shared()) mixer->unloadEffect(soundPath);
    }
    soundBuffer = nullptr;
}

void IOSSound::stop(int64_t soundId) {
    if (auto* source = getSoundSource(soundId)) source->stop();
}

void IOSSound::pause(int64_t soundId) {
    if (auto* source = getSoundSource(soundId)) source->setPaused(true);
}

void IOSSound::resume(int64_t soundId) {
    if (auto* source = getSoundSource(soundId)) source->setPaused(false);
}

void IOSSound::setLooping(int64_t soundId, bool looping) {
    if (auto* source = getSoundSource(soundId)) source->setLooping(looping);
}

void IOSSound::setPitch(int64_t soundId, float pitch) {
    if (auto* source = getSoundSource(soundId)) source->setPitch(pitch);
}

void IOSSound::setVolume(int64_t soundId, float volume) {
    if (auto* source = getSoundSource(soundId)) source->setVolume(volume);
}

void IOSSound::setPan(int64_t soundId, float pan, float volume) {
    if (auto* source = getSoundSource(soundId)) {
        source->setPan(pan);
        source->setVolume(volume);
    }
}

}  // namespace doz::backends::ios
