#pragma once

#include <cstdint>
#include <span>

#include "doz/utils/Disposable.h"

namespace doz::audio {

/// A device playing raw PCM samples.
class AudioDevice : public utils::Disposable {
public:
    virtual bool isMono() = 0;
    /// Writes numSamples samples starting at offset (interleaved when stereo).
    virtual void writeSamples(std::span<const int16_t> samples, int32_t offset, int32_t numSamples) = 0;
    virtual void writeSamples(std::span<const float> samples, int32_t offset, int32_t numSamples) = 0;
    /// Latency in samples.
    virtual int32_t getLatency() = 0;
    void dispose() override = 0;
    virtual void setVolume(float volume) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace doz::audio
