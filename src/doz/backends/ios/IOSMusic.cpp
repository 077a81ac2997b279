/*
 * Plays one music track by passing calls to a MusicTrack and brings the end of the track back to
 * the game. The end arrives in Completion on the library's thread, which copies what it needs
 * under the lock in Shared and posts a runnable; that runnable looks up the music again before
 * telling the listener. Shared outlives the music if a callback still holds it, so a late callback
 * finds a null music instead of a destroyed one.
 */
#include "doz/backends/ios/IOSMusic.h"

#include <mutex>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "platform/audio/MusicTrack.h"

namespace doz::backends::ios {

struct IOSMusic::Shared {
    std::mutex lock;
    IOSMusic* music = nullptr;  // null once the music is gone
    OnCompletionListener* listener = nullptr;
};

// The track's delegate: hands the end of the track to the render thread.
class IOSMusic::Completion : public platform::audio::AVAudioPlayerDelegateAdapter {
public:
    explicit Completion(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void didFinishPlaying(platform::audio::MusicTrack&, bool successfully) override {
        OnCompletionListener* listener = nullptr;
        std::string path;
        {
            // The destructor takes this same lock before the members go, so filePath can be copied
            // here while the music is still whole.
            std::lock_guard<std::mutex> guard(shared_->lock);
            if (shared_->music == nullptr) return;
            listener = shared_->listener;
            path = shared_->music->filePath;
        }
        if (Doz::app == nullptr) return;
        if (!successfully) {
            // A failure is not a completion: it is reported as what it is.
            Doz::app->postRunnable([path] {
                if (Doz::app != nullptr) Doz::app->error("IOSMusic", "Playback of music " + path + " failed");
            });
            return;
        }
        if (listener == nullptr) return;
        // A weak reference, so a runnable still waiting in the queue does not keep the shared
        // state alive.
        std::weak_ptr<Shared> weak = shared_;
        Doz::app->postRunnable([weak, listener] {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (shared == nullptr) return;
            IOSMusic* music = nullptr;
            {
                // Held only for the lookup: the listener may call setOnCompletionListener, which
                // takes this non-recursive mutex and would deadlock.
                std::lock_guard<std::mutex> guard(shared->lock);
                music = shared->music;
            }
            if (music != nullptr) listener->onCompletion(*music);
        });
    }

private:
    std::shared_ptr<Shared> shared_;
};

IOSMusic::IOSMusic(std::unique_ptr<platform::audio::MusicTrack> track, std::string filePath)
    : track(std::move(track)), filePath(std::move(filePath)), shared(std::make_shared<Shared>()) {
    // Set before the delegate is installed, so its first callback already finds the music. The
    // next line needs `this->` because the parameter of the same name has been moved from.
    shared->music = this;
    this->track->setDelegate(std::make_shared<Completion>(shared));
}

IOSMusic::~IOSMusic() {
    dispose();
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->music = nullptr;
}

void IOSMusic::play() {
    if (track->paused()) {
        track->setPaused(false);
        return;
    }
    if (track->playing()) return;
    // A successful preload or earlier playFile leaves the file loaded, so it starts without a
    // second load.
    if (initialized) {
        track->play();
        return;
    }
    initialized = looping ? track->playFile(filePath, -1) : track->playFile(filePath);
    if (!initialized && Doz::app != nullptr) Doz::app->error("IOSMusic", "Unable to initialize music " + filePath);
}

void IOSMusic::pause() {
    if (track->playing()) track->setPaused(true);
}

void IOSMusic::stop() { track->stop(); }

bool IOSMusic::isPlaying() { return track->playing() && !track->paused(); }

void IOSMusic::setLooping(bool value) {
    // The loop count -1 means endless, and isLooping tests for it. The field keeps the choice for
    // play(), which passes it again when it loads the file.
    track->setNumberOfLoops(value ? -1 : 0);
    looping = value;
}

bool IOSMusic::isLooping() { return track->numberOfLoops() == -1; }

void IOSMusic::setVolume(float volume) { track->setVolume(volume); }

float IOSMusic::getVolume() { return track->volume(); }

void IOSMusic::setPan(float pan, float volume) {
    track->setPan(pan);
    track->setVolume(volume);
}

void IOSMusic::setPosition(float position) { track->setCurrentTime(static_cast<double>(position)); }

float IOSMusic::getPosition() { return static_cast<float>(track->currentTime()); }

void IOSMusic::dispose() {
    // The destructor calls this too, so an explicit dispose makes that second call do nothing.
    if (disposed) return;
    disposed = true;
    // The delegate goes first: the library's thread must not reach a music being torn down.
    track->setDelegate(nullptr);
    track->clear();
}

void IOSMusic::setOnCompletionListener(OnCompletionListener* listener) {
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->listener = listener;
}

bool IOSMusic::preload() {
    // After a failure the flag stays false, and play() tries the load itself.
    initialized = track->preloadFile(filePath);
    return initialized;
}

}  // namespace doz::backends::ios
