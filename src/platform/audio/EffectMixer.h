#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class MixerBuffer;
class MixerSource;

/// The sources effects play on. It keeps the same source objects for the mixer's life.
class MixerSourcePool {
public:
    explicit MixerSourcePool(int32_t size);
    const std::vector<MixerSource*>& sources() const { return view_; }
    /// A source that neither plays nor is paused, or null when all are busy.
    MixerSource* freeSource();

private:
    std::vector<std::unique_ptr<MixerSource>> sources_;
    std::vector<MixerSource*> view_;
};

/// The mixer's channel for effects.
class MixerChannel {
public:
    explicit MixerChannel(int32_t sources) : pool_(sources) {}
    MixerSourcePool& sourcePool() { return pool_; }

private:
    MixerSourcePool pool_;
};

/// The process's effects mixer: loads whole sound files into buffers (kept per path until
/// unloaded as often as loaded) and plays them on the effect channel's pool of 32 sources. The
/// three settings are kept for the desktop's sake: it shares its output with other programs and
/// has no silent switch. Render thread only.
class EffectMixer {
public:
    static constexpr int32_t SOURCES = 32;
    /// The longest effect: ten minutes at 48 kHz.
    static constexpr int64_t MAX_EFFECT_FRAMES = 48000LL * 600;

    /// The shared mixer, or null without an audio output.
    static EffectMixer* shared();
    /// Deletes the shared mixer with its sources and buffers (before the output closes); the next
    /// shared() makes a new one, of the next generation.
    static void close();
    /// Counts the mixers made: a buffer or source taken from one mixer is valid only while
    /// generation() is the one it was taken at.
    static int64_t generation();

    /// The effect's buffer, decoded on first load; null when the file cannot be read as sound.
    MixerBuffer* loadEffect(const std::string& path);
    /// Drops one load of the path; the buffer goes with the last one. False when it was not loaded.
    bool unloadEffect(const std::string& path);
    /// Plays the buffer on a free pool source; null when every source is busy or the buffer
    /// is empty.
    MixerSource* playBuffer(MixerBuffer& buffer, float volume, float pitch, float pan, bool loop);

    MixerChannel& effectChannel() { return channel_; }

    bool allowIpod() const { return allowIpod_; }
    void setAllowIpod(bool allow) { allowIpod_ = allow; }
    bool respectsSilentSwitch() const { return respectsSilentSwitch_; }
    void setRespectsSilentSwitch(bool respect) { respectsSilentSwitch_ = respect; }
    bool useHardwareWhenAvailable() const { return useHardware_; }
    void setUseHardwareWhenAvailable(bool use) { useHardware_ = use; }

    EffectMixer(const EffectMixer&) = delete;
    EffectMixer& operator=(const EffectMixer&) = delete;

private:
    EffectMixer() : channel_(SOURCES) {}
    friend struct std::default_delete<EffectMixer>;
    ~EffectMixer() = default;

    struct Effect {
        std::unique_ptr<MixerBuffer> buffer;
        int32_t loads = 0;
    };
    MixerChannel channel_;
    std::map<std::string, Effect> effects_;
    bool allowIpod_ = true;
    bool respectsSilentSwitch_ = true;
    bool useHardware_ = true;
};

}  // namespace platform::audio
