#pragma once

#include <memory>
#include <string>

#include "doz/audio/Music.h"

namespace platform::audio {
class MusicTrack;
}

namespace doz::backends::ios {

/// A music track streamed by the audio library. The completion listener is read when the track
/// ends and told on the render thread; a track that ends because its file or the output failed
/// is logged as an error instead. Render thread.
class IOSMusic : public audio::Music {
public:
    IOSMusic(std::unique_ptr<platform::audio::MusicTrack> track, std::string filePath);
    ~IOSMusic() override;

    /// Resumes a paused track; loads and starts the file the first time (again after a failure).
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() override;
    void setLooping(bool looping) override;
    /// Whether the track repeats without end.
    bool isLooping() override;
    void setVolume(float volume) override;
    float getVolume() override;
    void setPan(float pan, float volume) override;
    void setPosition(float position) override;
    float getPosition() override;
    /// Uninstalls the completion delegate, then lets go of the file; once.
    void dispose() override;
    void setOnCompletionListener(OnCompletionListener* listener) override;
    /// Loads the file now; whether it can be played.
    bool preload();

    platform::audio::MusicTrack& getTrack() { return *track; }

private:
    class Completion;
    struct Shared;

    std::unique_ptr<platform::audio::MusicTrack> track;
    std::string filePath;
    bool initialized = false;
    bool looping = false;
    bool disposed = false;
    /// What the completion delegate (on the library's thread) and its runnable share with this
    /// music: the listener and whether the music still lives.
    std::shared_ptr<Shared> shared;
};

}  // namespace doz::backends::ios
