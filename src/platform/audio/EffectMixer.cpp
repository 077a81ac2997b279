/*
 * Loads sound effects into buffers counted by path and plays them on a fixed pool of sources,
 * through one shared mixer tied to the audio output. The mixer owns the buffers and sources it
 * returns, so those pointers end with close() at the latest. Nothing here locks; callers must not
 * overlap their calls.
 */
#include "platform/audio/EffectMixer.h"

#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/MixerBuffer.h"
#include "platform/audio/MixerSource.h"
#include "platform/audio/SoundFile.h"
#include <AL/al.h>

namespace platform::audio {

// Stops at the first source that cannot be made: if 8 are asked for and the sixth fails, the pool
// holds 5.
MixerSourcePool::MixerSourcePool(int32_t size) {
    for (int32_t i = 0; i < size; ++i) {
        auto source = std::make_unique<MixerSource>();
        if (source->sourceId() < 0) break;
        // The bare pointer is taken before the move, which empties `source`; the object itself
        // stays where it is.
        view_.push_back(source.get());
        sources_.push_back(std::move(source));
    }
}

// Paused and playing sources count as busy, and null means none is free; no sound is cut off to
// make room.
MixerSource* MixerSourcePool::freeSource() {
    for (MixerSource* source : view_) {
        const int32_t state = source->state();
        if (state == AL_INITIAL || state == AL_STOPPED) return source;
    }
    return nullptr;
}

namespace {

struct SharedMixer {
    std::unique_ptr<EffectMixer> mixer;
    // Rises when a mixer is made and when one is closed: 1 after the first opening, 2 after its
    // close, 3 after reopening. A changed value means older pointers are stale.
    int64_t generation = 0;
    bool tried = false;  // made, or found no output, since the last close
};

SharedMixer& sharedMixer() {
    // Never destroyed: a mixer still open at the process's end keeps its sources.
    static SharedMixer* const state = new SharedMixer();
    return *state;
}

}  // namespace

EffectMixer* EffectMixer::shared() {
    // Made once the output exists, and kept until the output closes.
    SharedMixer& state = sharedMixer();
    if (!state.tried) {
        // A failed attempt is remembered too, so the device is not tried again until close().
        state.tried = true;
        if (AudioSessionGuard::shared() != nullptr) {
            state.mixer.reset(new EffectMixer());
            ++state.generation;
        }
    }
    return state.mixer.get();
}

void EffectMixer::close() {
    SharedMixer& state = sharedMixer();
    if (state.mixer != nullptr) ++state.generation;
    state.mixer.reset();
    state.tried = false;
}

int64_t EffectMixer::generation() { return sharedMixer().generation; }

// Each successful load needs its own unloadEffect(). A failed read returns null and stores
// nothing, so a later call reads again.
MixerBuffer* EffectMixer::loadEffect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) {
        ++found->second.loads;
        return found->second.buffer.get();
    }
    int32_t channels = 0;
    int32_t rate = 0;
    const auto samples = SoundFile::readAll(path, MAX_EFFECT_FRAMES, &channels, &rate);
    if (!samples.has_value()) return nullptr;
    auto buffer = std::make_unique<MixerBuffer>();
    const int32_t format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    buffer->initWithData(path, samples->data(), static_cast<int32_t>(samples->size() * sizeof(int16_t)), format, rate);
    MixerBuffer* loaded = buffer.get();
    effects_.emplace(path, Effect{std::move(buffer), 1});
    return loaded;
}

// With two loads, the first unload only lowers the count and the second frees the buffer; both
// return true.
bool EffectMixer::unloadEffect(const std::string& path) {
    auto found = effects_.find(path);
    if (found == effects_.end()) return false;
    if (--found->second.loads > 0) return true;
    // Sources still holding the buffer let it go first.
    for (MixerSource* source : channel_.sourcePool().sources()) {
        // OpenAL refuses to delete a buffer that is still attached to a source.
        if (source->attachedBuffer() == found->second.buffer.get()) source->attach(nullptr);
    }
    effects_.erase(found);
    return true;
}

// Returns null for an empty buffer, a full pool or a failed start. Playing comes last, so the
// settings hold from the first sample. The returned source may be reused once it stops.
MixerSource* EffectMixer::playBuffer(MixerBuffer& buffer, float volume, float pitch, float pan, bool loop) {
    if (buffer.frames() <= 0) return nullptr;
    MixerSource* source = channel_.sourcePool().freeSource();
    if (source == nullptr) return nullptr;
    source->attach(&buffer);
    source->startedNewPlay();
    source->setVolume(volume);
    source->setPitch(pitch);
    source->setPan(pan);
    source->setLooping(loop);
    if (source->play() != AL_NO_ERROR) return nullptr;
    return source;
}

}  // namespace platform::audio
