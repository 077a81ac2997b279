/*
 * Decodes sound files through libsndfile, either piece by piece from an open file or whole through
 * readAll(), which is built on the same open() and read(). The constructor is private and open()
 * checks the file before using it, so each object owns an open handle until its destructor closes
 * it. Failures come back as null, -1 or nullopt, with the reason stored only if the caller passed
 * a string for it.
 */
#include "platform/audio/SoundFile.h"

#include <sndfile.h>

namespace platform::audio {

SoundFile::SoundFile(void* file, int32_t channels, int32_t sampleRate, int64_t frames)
    : file_(file), channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

SoundFile::~SoundFile() { sf_close(static_cast<SNDFILE*>(file_)); }

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string* failure) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // There is no handle to ask after a failed open, so null fetches libsndfile's general
        // error.
        if (failure != nullptr) *failure = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.samplerate > 384000) {
        if (failure != nullptr) *failure = "unsupported channels or rate";
        // No SoundFile owns the handle yet, so it has to be closed here.
        sf_close(file);
        return nullptr;
    }
    // Floating-point files are scaled to the 16-bit range.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    return std::unique_ptr<SoundFile>(new SoundFile(file, info.channels, info.samplerate, info.frames));
}

int64_t SoundFile::read(int16_t* samples, int64_t frames) {
    auto* file = static_cast<SNDFILE*>(file_);
    const sf_count_t count = sf_readf_short(file, samples, frames);
    // libsndfile returns 0 both at the end and on failure; the error state tells them apart.
    if (count == 0 && sf_error(file) != SF_ERR_NO_ERROR) return -1;
    return count;
}

bool SoundFile::seek(int64_t frame) { return sf_seek(static_cast<SNDFILE*>(file_), frame, SEEK_SET) >= 0; }

// The channel and rate pointers must not be null, and they are written only on success.
std::optional<std::vector<int16_t>> SoundFile::readAll(const std::string& path, int64_t maxFrames,
                                                       int32_t* channels, int32_t* sampleRate,
                                                       std::string* failure) {
    const std::unique_ptr<SoundFile> file = open(path, failure);
    if (file == nullptr) return std::nullopt;
    std::vector<int16_t> samples;
    std::vector<int16_t> block(4096 * static_cast<size_t>(file->channels()));
    int64_t total = 0;
    while (true) {
        const int64_t count = file->read(block.data(), 4096);
        if (count < 0) {
            if (failure != nullptr) *failure = "read error";
            return std::nullopt;
        }
        if (count == 0) break;
        total += count;
        // Counts decoded frames rather than relying on the header, and stops before storing the
        // excess: with a limit of 10000, the third full block brings the total to 12288 and is
        // refused.
        if (total > maxFrames) {
            if (failure != nullptr) *failure = "too long for a sound effect";
            return std::nullopt;
        }
        // The last block may be partly filled: 1000 stereo frames append only 2000 samples.
        samples.insert(samples.end(), block.begin(), block.begin() + count * file->channels());
    }
    *channels = file->channels();
    *sampleRate = file->sampleRate();
    return samples;
}

}  // namespace platform::audio
