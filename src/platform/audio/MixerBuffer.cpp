/*
 * Makes, fills and deletes one OpenAL buffer, with id 0 marking one that could not be made, which
 * uploadData() then refuses to fill.
 */
#include "platform/audio/MixerBuffer.h"

#include <AL/al.h>

namespace platform::audio {

MixerBuffer::MixerBuffer() {
    alGetError();
    alGenBuffers(1, &id_);
    if (alGetError() != AL_NO_ERROR) id_ = 0;
}

MixerBuffer::~MixerBuffer() {
    if (id_ != 0) alDeleteBuffers(1, &id_);
}

MixerBuffer& MixerBuffer::initWithData(std::string name, const void* data, int32_t bytes, int32_t format,
                                       int32_t frequency) {
    name_ = std::move(name);
    frames_ = 0;
    frequency_ = frequency;
    if (MixerBufferLoader::uploadData(bufferId(), format, data, bytes, frequency)) {
        const int32_t channels = format == MixerConstants::FORMAT_STEREO16 ? 2 : 1;
        // 16-bit samples take two bytes, so 16384 bytes are 4096 stereo frames or 8192 mono ones;
        // a refused upload leaves the count at 0.
        frames_ = bytes / (2 * channels);
    }
    return *this;
}

bool MixerBufferLoader::uploadData(int32_t bufferId, int32_t format, const void* data, int32_t bytes,
                                   int32_t frequency) {
    if (bufferId == 0 || bytes < 0 || data == nullptr) return false;
    // Clears any older error, so the check below answers for this upload alone.
    alGetError();
    alBufferData(static_cast<ALuint>(bufferId), format, data, bytes, frequency);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace platform::audio
