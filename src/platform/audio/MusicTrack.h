#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AVAudioPlayerDelegate.h"
#include "platform/audio/MixerBuffer.h"
#include "platform/audio/MixerSource.h"

namespace platform::audio {

class MusicTrack;
class SoundFile;

/// A music player that streams a sound file through a queue of buffers on a thread of its own.
/// A track holds one file at a time; it plays it once, or again and again (a loop count of -1),
/// or that many more times. The track keeps its delegate alive while it is installed and tells it
/// nothing after its destructor starts. Operations are for one thread (the render thread).
/// Lock order: only the track's own lock, never held while the delegate is told.
class MusicTrack {
public:
    /// A new track with no file; null without an audio output.
    static std::unique_ptr<MusicTrack> create();
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    /// Loads the file, stopping what played; whether it can be played.
    bool preloadFile(const std::string& path);
    /// Plays the loaded file from where it stands; false when none is loaded.
    bool play();
    /// Loads the file and plays it; false when it cannot be read as sound.
    bool playFile(const std::string& path);
    bool playFile(const std::string& path, int32_t loops);
    /// Stops and goes back to the start.
    void stop();
    /// Stops and lets go of the file.
    void clear();

    bool paused() const;
    void setPaused(bool paused);
    /// Playing or paused in the middle of the file.
    bool playing() const;
    float volume() const;
    void setVolume(float volume);
    float pan() const;
    void setPan(float pan);
    /// Seconds from the file's start.
    double currentTime() const;
    void setCurrentTime(double seconds);
    int32_t numberOfLoops() const;
    void setNumberOfLoops(int32_t loops);

    const std::shared_ptr<AVAudioPlayerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<AVAudioPlayerDelegate> delegate);

private:
    static constexpr int32_t BUFFERS = 4;
    static constexpr int32_t CHUNK_FRAMES = 4096;
    enum class State { Stopped, Playing, Paused };

    MusicTrack();
    void stream();
    /// Under the lock: takes every queued buffer back, stopping the source.
    void unqueueAll();
    void reclaimProcessed();
    bool fill(MixerBuffer& buffer);

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::unique_ptr<SoundFile> file_;
    MixerSource source_;
    std::array<MixerBuffer, BUFFERS> buffers_;
    std::deque<std::pair<MixerBuffer*, int64_t>> queued_;  // with the file frame each starts at
    std::deque<MixerBuffer*> free_;
    std::vector<int16_t> chunk_;
    State state_ = State::Stopped;
    int64_t readFrame_ = 0;   // next frame to read from the file
    int64_t idleFrame_ = 0;   // where a stopped or idle track stands
    int32_t loops_ = 0;
    int32_t loopsLeft_ = 0;
    bool endOfFile_ = false;
    bool failed_ = false;
    float volume_ = 1;
    float pan_ = 0;
    bool quit_ = false;
    std::shared_ptr<AVAudioPlayerDelegate> delegate_;
    std::thread thread_;
};

}  // namespace platform::audio
