#pragma once

#include <cstdint>
#include <span>

#include "doz/utils/Disposable.h"

namespace doz::audio {

/// Records PCM samples from the microphone.
class AudioRecorder : public utils::Disposable {
public:
    /// Reads numSamples samples into samples starting at offset, blocking until they are there.
    virtual void read(std::span<int16_t> samples, int32_t offset, int32_t numSamples) = 0;
    void dispose() override = 0;
};

}  // namespace doz::audio
