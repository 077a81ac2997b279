#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "doz/audio/AudioDevice.h"

namespace platform::audio {
class MixerBuffer;
class MixerSource;
}  // namespace platform::audio

namespace doz::backends::ios {

/// Plays 16-bit samples written by the caller: small writes gather until a buffer's worth
/// (bufferSize samples), then each block goes to the first free one of bufferCount buffers queued
/// on one source. A write waits (polling every 2 ms) for a played buffer, but not for ever: when
/// nothing frees one within twice the queue's length, or the audio session is interrupted, the
/// block is dropped and an error line says so. For one writing thread.
class IOSMixerAudioDevice : public audio::AudioDevice {
public:
    /// An IllegalArgumentException when bufferSize or bufferCount is below 1.
    IOSMixerAudioDevice(int32_t samplingRate, bool isMono, int32_t bufferSize, int32_t bufferCount);
    ~IOSMixerAudioDevice() override;

    bool isMono() override { return mono; }
    void writeSamples(std::span<const int16_t> samples, int32_t offset, int32_t numSamples) override;
    /// Values beyond -1..1 are clamped; NaN is silence.
    void writeSamples(std::span<const float> samples, int32_t offset, int32_t numSamples) override;
    int32_t getLatency() override { return latency; }
    void dispose() override;
    void setVolume(float volume) override;
    void pause() override;
    void resume() override;

    /// A float sample as a 16-bit one: above 1 is 32767, below -1 is -32767, NaN is 0, else
    /// value × 32767 truncated.
    static int16_t toShort(float value);

    /// Buffers queued on the source now, and free ones (for tests and diagnostics).
    size_t queuedCount() const { return queuedBuffers.size(); }
    size_t freeCount() const { return freeBuffers.size(); }
    /// Samples gathered and not yet sent.
    int32_t stagedCount() const { return staged; }

private:
    void reclaim();
    void dropped(int32_t samples, const char* why);

    std::unique_ptr<platform::audio::MixerSource> source;
    std::vector<std::unique_ptr<platform::audio::MixerBuffer>> buffers;
    std::deque<platform::audio::MixerBuffer*> queuedBuffers;
    std::deque<platform::audio::MixerBuffer*> freeBuffers;
    int32_t samplingRate;
    bool mono;
    int32_t format;
    std::vector<int16_t> tmpBuffer;
    int32_t staged = 0;
    int32_t minSize;
    int32_t latency;
    int32_t bufferCount;
    std::vector<int16_t> block;
    std::vector<int16_t> converted;
};

}  // namespace doz::backends::ios
