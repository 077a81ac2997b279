#pragma once

#include <cstdint>
#include <string>

namespace platform::audio {

/// OpenAL's sample formats (AL_FORMAT_MONO16 and AL_FORMAT_STEREO16, names OpenAL's headers
/// take for their macros).
struct MixerConstants {
    static constexpr int32_t FORMAT_MONO16 = 0x1101;
    static constexpr int32_t FORMAT_STEREO16 = 0x1103;
};

/// One OpenAL buffer of samples. Needs the shared AudioSessionGuard.
class MixerBuffer {
public:
    MixerBuffer();
    ~MixerBuffer();
    MixerBuffer(const MixerBuffer&) = delete;
    MixerBuffer& operator=(const MixerBuffer&) = delete;

    int32_t bufferId() const { return static_cast<int32_t>(id_); }
    /// Fills the buffer (name is for logs); this buffer.
    MixerBuffer& initWithData(std::string name, const void* data, int32_t bytes, int32_t format, int32_t frequency);
    const std::string& name() const { return name_; }
    /// Frames the buffer holds (0 when it is empty or failed to fill).
    int32_t frames() const { return frames_; }
    int32_t frequency() const { return frequency_; }

private:
    uint32_t id_ = 0;
    std::string name_;
    int32_t frames_ = 0;
    int32_t frequency_ = 0;
};

/// OpenAL's buffer upload.
class MixerBufferLoader {
public:
    MixerBufferLoader() = delete;
    /// Replaces the samples of the buffer with that id; false when OpenAL refuses them.
    static bool uploadData(int32_t bufferId, int32_t format, const void* data, int32_t bytes, int32_t frequency);
};

}  // namespace platform::audio
