/*
 * Streams 16-bit samples through a fixed set of buffers that circulate between a free list and the
 * source's queue. Small writes are staged until at least minSize samples are there; then staged
 * and new samples form one block, which is uploaded to a free buffer and queued. When no buffer is
 * free the writing thread waits, up to a deadline, and a block that finds none is logged and
 * dropped. Float samples are converted first and take the same path. After dispose() the source is
 * null, which turns writes and controls into no-ops.
 */
#include "doz/backends/ios/IOSMixerAudioDevice.h"
#include "doz/backends/ios/SteadyClock.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"
#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/MixerBuffer.h"
#include "platform/audio/MixerSource.h"

namespace doz::backends::ios {

namespace {

constexpr auto POLL = std::chrono::milliseconds(2);

}  // namespace

int16_t IOSMixerAudioDevice::toShort(float value) {
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    // In range, 0.5 gives 16383 (the fraction is cut) and -1 gives -32767.
    if (std::isnan(value)) return 0;
    if (value > 1.0f) return 32767;
    if (value < -1.0f) return -32767;
    return static_cast<int16_t>(value * 32767.0f);
}

IOSMixerAudioDevice::IOSMixerAudioDevice(int32_t samplingRate, bool isMono, int32_t bufferSize, int32_t bufferCount)
    : samplingRate(samplingRate), mono(isMono), minSize(bufferSize), bufferCount(bufferCount) {
    // These checks come first because the values are used below as a size and as divisors.
    if (bufferSize < 1) utils::throwIllegalArgumentException("audioDeviceBufferSize must be at least 1");
    if (bufferCount < 1) utils::throwIllegalArgumentException("audioDeviceBufferCount must be at least 1");
    if (samplingRate < 1) utils::throwIllegalArgumentException("samplingRate must be at least 1");
    format = isMono ? platform::audio::MixerConstants::FORMAT_MONO16 : platform::audio::MixerConstants::FORMAT_STEREO16;
    tmpBuffer.resize(static_cast<size_t>(bufferSize));
    // Counted in sample frames with integer division: 512 samples in stereo over 3 buffers give
    // 512 / 2 / 3 = 85.
    latency = bufferSize / (isMono ? 1 : 2) / bufferCount;
    source = std::make_unique<platform::audio::MixerSource>();
    const int16_t placeholder = 0;
    // The buffers vector owns the objects; the free and queued lists hold plain pointers to them,
    // and every buffer starts out free.
    for (int32_t i = 0; i < bufferCount; ++i) {
        auto buffer = std::make_unique<platform::audio::MixerBuffer>();
        buffer->initWithData("test", &placeholder, 2, format, samplingRate);
        freeBuffers.push_back(buffer.get());
        buffers.push_back(std::move(buffer));
    }
}

IOSMixerAudioDevice::~IOSMixerAudioDevice() { dispose(); }

void IOSMixerAudioDevice::dropped(int32_t samples, const char* why) {
    if (Doz::app != nullptr) {
        Doz::app->error("IOSAudioDevice", std::string(why) + ": " + std::to_string(samples) + " samples dropped");
    }
}

void IOSMixerAudioDevice::reclaim() {
    const auto processed = static_cast<size_t>(std::max(source->buffersProcessed(), 0));
    // Buffers leave in the order they were queued, oldest first. One the source will not release
    // stays at the front and is tried again on the next call.
    const size_t count = std::min(processed, queuedBuffers.size());
    for (size_t i = 0; i < count; ++i) {
        platform::audio::MixerBuffer* buffer = queuedBuffers.front();
        if (!source->unqueueBuffer(*buffer)) break;
        freeBuffers.push_back(buffer);
        queuedBuffers.pop_front();
    }
}

void IOSMixerAudioDevice::writeSamples(std::span<const int16_t> samples, int32_t offset, int32_t numSamples) {
    if (numSamples < 0) utils::throwIllegalArgumentException("numSamples cannot be < 0.");
    if (source == nullptr) return;
    utils::checkArrayRange(samples.size(), offset, static_cast<int64_t>(offset) + numSamples);
    // With minSize 512 and 300 staged, a write of 200 only raises the stage to 500; another 100
    // then sends all 600 as one block. The stage therefore stays below minSize and fits tmpBuffer.
    if (staged + numSamples < minSize) {
        std::copy_n(samples.begin() + offset, numSamples, tmpBuffer.begin() + staged);
        staged += numSamples;
        return;
    }
    block.assign(tmpBuffer.begin(), tmpBuffer.begin() + staged);
    block.insert(block.end(), samples.begin() + offset, samples.begin() + offset + numSamples);
    // The stage is emptied before the wait, so a dropped block takes the earlier staged samples
    // with it.
    staged = 0;

    // Twice the time the whole queue plays, and a little more: long enough for a playing source.
    const int64_t channels = mono ? 1 : 2;
    // For 3 buffers of 512 samples, stereo at 44100 Hz, this is about 34.8 ms plus 100 ms.
    const int64_t patience = 2 * 1000000000LL * bufferCount * minSize / channels / samplingRate + 100000000LL;
    const int64_t deadline = detail::steadyNanoTime() + patience;
    while (freeBuffers.empty()) {
        platform::audio::AudioSessionGuard* session = platform::audio::AudioSessionGuard::shared();
        if (session == nullptr || session->interrupted()) {
            // An interrupted session frees no time for waiting out the deadline; the single short
            // sleep keeps a caller that writes in a loop from spinning.
            std::this_thread::sleep_for(POLL);
            dropped(static_cast<int32_t>(block.size()), "The audio session is interrupted");
            return;
        }
        reclaim();
        if (!freeBuffers.empty()) break;
        // Tested after reclaim(), so a buffer that came free at the last moment is still used.
        if (detail::steadyNanoTime() > deadline) {
            dropped(static_cast<int32_t>(block.size()), "No audio buffer came free");
            return;
        }
        std::this_thread::sleep_for(POLL);
    }
    platform::audio::MixerBuffer* buffer = freeBuffers.front();
    freeBuffers.pop_front();
    platform::audio::MixerBufferLoader::uploadData(buffer->bufferId(), format, block.data(),
                                                   static_cast<int32_t>(block.size() * 2), samplingRate);
    if (source->queueBuffer(*buffer)) {
        queuedBuffers.push_back(buffer);
    } else {
        // A buffer the source refused goes back to use.
        freeBuffers.push_back(buffer);
    }
    // An OpenAL source that has played its whole queue stops, so it is started again here. A
    // paused one is left for resume().
    if (!source->isPlaying() && !source->isPaused()) source->play();
}

void IOSMixerAudioDevice::writeSamples(std::span<const float> samples, int32_t offset, int32_t numSamples) {
    if (numSamples < 0) utils::throwIllegalArgumentException("numSamples cannot be < 0.");
    utils::checkArrayRange(samples.size(), offset, static_cast<int64_t>(offset) + numSamples);
    converted.resize(static_cast<size_t>(numSamples));
    for (int32_t i = 0; i < numSamples; ++i) converted[static_cast<size_t>(i)] = toShort(samples[static_cast<size_t>(offset + i)]);
    // The converted block holds just the requested range, hence offset 0.
    writeSamples(std::span<const int16_t>(converted), 0, numSamples);
}

void IOSMixerAudioDevice::dispose() {
    if (source == nullptr) return;
    // The source goes before the buffers, since OpenAL does not delete a buffer still attached to
    // a source. A second call, such as the destructor's, returns at the null check.
    source->stop();
    source.reset();
    queuedBuffers.clear();
    freeBuffers.clear();
    buffers.clear();
}

void IOSMixerAudioDevice::setVolume(float volume) {
    if (source != nullptr) source->setVolume(volume);
}

void IOSMixerAudioDevice::pause() {
    if (source != nullptr) source->setPaused(true);
}

void IOSMixerAudioDevice::resume() {
    if (source != nullptr) source->setPaused(false);
}

}  // namespace doz::backends::ios
