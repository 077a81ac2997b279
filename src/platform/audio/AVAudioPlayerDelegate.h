#pragma once

#include <functional>
#include <utility>

namespace platform::audio {

class MusicTrack;

/// Told on the track's streaming thread that the track (the player) finished: at its end
/// (successfully), or because the file or the output failed (not successfully).
class AVAudioPlayerDelegate {
public:
    class Proxy;
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void didFinishPlaying(MusicTrack& player, bool successfully) = 0;
};

/// The base of delegates written in the application shell, which override didFinishPlaying; the
/// adapter's own is an unsupported-operation error.
class AVAudioPlayerDelegateAdapter : public AVAudioPlayerDelegate {
public:
    void didFinishPlaying(MusicTrack& player, bool successfully) override;
};

/// Presents a delegate the audio library made itself (a callback of its own) as an
/// AVAudioPlayerDelegate: didFinishPlaying sends the call to it.
class AVAudioPlayerDelegate::Proxy : public AVAudioPlayerDelegate {
public:
    explicit Proxy(std::function<void(MusicTrack&, bool)> target) : target_(std::move(target)) {}
    void didFinishPlaying(MusicTrack& player, bool successfully) override {
        if (target_) target_(player, successfully);
    }

private:
    std::function<void(MusicTrack&, bool)> target_;
};

}  // namespace platform::audio
