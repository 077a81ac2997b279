#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio {

/// A sound file read through libsndfile (WAV, AIFF, FLAC, Ogg Vorbis, Opus, MP3, ...), as 16-bit
/// samples interleaved by channel. Only mono and stereo files are played.
class SoundFile {
public:
    /// Opens the file; null when it cannot be read as sound, or has more than two channels or a
    /// rate outside 1..384000 (why in `failure`).
    static std::unique_ptr<SoundFile> open(const std::string& path, std::string* failure = nullptr);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int32_t channels() const { return channels_; }
    int32_t sampleRate() const { return sampleRate_; }
    /// Frames in the file, as its header says.
    int64_t frames() const { return frames_; }

    /// Reads up to `frames` frames into `samples` (room for frames × channels); the frames read,
    /// 0 at the end, -1 on a read error.
    int64_t read(int16_t* samples, int64_t frames);
    bool seek(int64_t frame);

    /// The whole file's samples; nullopt when it cannot be read or holds more than maxFrames.
    static std::optional<std::vector<int16_t>> readAll(const std::string& path, int64_t maxFrames,
                                                       int32_t* channels, int32_t* sampleRate,
                                                       std::string* failure = nullptr);

private:
    SoundFile(void* file, int32_t channels, int32_t sampleRate, int64_t frames);

    void* file_;
    int32_t channels_;
    int32_t sampleRate_;
    int64_t frames_;
};

}  // namespace platform::audio
