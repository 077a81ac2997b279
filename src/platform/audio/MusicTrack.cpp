/*
 * Plays a sound file by decoding it in chunks on a worker thread and queuing them on one source.
 * The buffers circulate between free_ and queued_: stream() fills free ones, and
 * reclaimProcessed() returns them once played. The public methods change the shared state under
 * lock_, and those that give the thread work wake it through wake_. At the end of the file, or on
 * a read failure, the thread itself rewinds the track and tells the delegate.
 */
#include "platform/audio/MusicTrack.h"

#include <AL/al.h>

#include <chrono>

#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/SoundFile.h"

namespace platform::audio {

namespace {

// How often the streaming thread looks for played buffers.
constexpr auto POLL = std::chrono::milliseconds(5);

}  // namespace

std::unique_ptr<MusicTrack> MusicTrack::create() {
    // Checked first because constructing the track already makes OpenAL objects and starts the
    // thread.
    if (AudioSessionGuard::shared() == nullptr) return nullptr;
    std::unique_ptr<MusicTrack> track(new MusicTrack());
    if (track->source_.sourceId() < 0) return nullptr;
    return track;
}

MusicTrack::MusicTrack() {
    for (MixerBuffer& buffer : buffers_) free_.push_back(&buffer);
    // Started last, since stream() uses the lock, the free list and the state at once.
    thread_ = std::thread([this] { stream(); });
}

MusicTrack::~MusicTrack() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        quit_ = true;
        delegate_.reset();
    }
    wake_.notify_all();
    thread_.join();
    std::lock_guard<std::mutex> guard(lock_);
    // The buffers are destroyed before the source, being declared after it, and OpenAL will not
    // delete a buffer that a source still holds. The join above ensures the thread queues nothing
    // more.
    unqueueAll();
}

bool MusicTrack::preloadFile(const std::string& path) {
    // Opened before the lock is taken, so a slow open does not hold up the streaming of the
    // current file. If it fails, the old file is still stopped and dropped.
    std::unique_ptr<SoundFile> file = SoundFile::open(path);
    std::lock_guard<std::mutex> guard(lock_);
    unqueueAll();
    state_ = State::Stopped;
    file_ = std::move(file);
    chunk_.assign(static_cast<size_t>(CHUNK_FRAMES) * (file_ != nullptr ? file_->channels() : 1), 0);
    readFrame_ = 0;
    idleFrame_ = 0;
    endOfFile_ = false;
    failed_ = false;
    loopsLeft_ = loops_;
    return file_ != nullptr;
}

bool MusicTrack::play() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (file_ == nullptr) return false;
        // A paused source still has its queue and resumes here; from Stopped, the thread fills the
        // queue and starts the source.
        if (state_ == State::Paused) source_.setPaused(false);
        state_ = State::Playing;
    }
    wake_.notify_all();
    return true;
}

bool MusicTrack::playFile(const std::string& path) { return preloadFile(path) && play(); }

bool MusicTrack::playFile(const std::string& path, int32_t loops) {
    // Set before loading, because preloadFile() copies the loop count into loopsLeft_.
    setNumberOfLoops(loops);
    return playFile(path);
}

void MusicTrack::stop() {
    std::lock_guard<std::mutex> guard(lock_);
    unqueueAll();
    state_ = State::Stopped;
    readFrame_ = 0;
    idleFrame_ = 0;
    endOfFile_ = false;
    loopsLeft_ = loops_;
    if (file_ != nullptr) file_->seek(0);
}

void MusicTrack::clear() {
    // stop() takes the lock itself and the mutex is not recursive, so it must be called before
    // locking here.
    stop();
    std::lock_guard<std::mutex> guard(lock_);
    file_.reset();
}

bool MusicTrack::paused() const {
    std::lock_guard<std::mutex> guard(lock_);
    return state_ == State::Paused;
}

void MusicTrack::setPaused(bool paused) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (paused && state_ == State::Playing) {
            source_.setPaused(true);
            state_ = State::Paused;
        } else if (!paused && state_ == State::Paused) {
            source_.setPaused(false);
            state_ = State::Playing;
        }
    }
    wake_.notify_all();
}

bool MusicTrack::playing() const {
    std::lock_guard<std::mutex> guard(lock_);
    return state_ != State::Stopped;
}

float MusicTrack::volume() const {
    std::lock_guard<std::mutex> guard(lock_);
    return volume_;
}

void MusicTrack::setVolume(float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    volume_ = volume;
    source_.setVolume(volume);
}

float MusicTrack::pan() const {
    std::lock_guard<std::mutex> guard(lock_);
    return pan_;
}

void MusicTrack::setPan(float pan) {
    std::lock_guard<std::mutex> guard(lock_);
    pan_ = pan;
    source_.setPan(pan);
}

double MusicTrack::currentTime() const {
    std::lock_guard<std::mutex> guard(lock_);
    if (file_ == nullptr) return 0;
    int64_t frame = idleFrame_;
    if (!queued_.empty()) {
        ALint offset = 0;
        alGetSourcei(static_cast<ALuint>(source_.sourceId()), AL_SAMPLE_OFFSET, &offset);
        // OpenAL counts the offset from the start of the whole queue, played buffers included, so
        // it is added to the front entry's frame: 8192 plus an offset of 5000 is frame 13192.
        frame = queued_.front().second + offset;
    }
    return static_cast<double>(frame) / file_->sampleRate();
}

void MusicTrack::setCurrentTime(double seconds) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Written as a negation so that NaN is turned away along with negative times.
        if (file_ == nullptr || !(seconds >= 0)) return;
        const double wanted = seconds * file_->sampleRate();
        // Capped because converting a double too large for int64_t is undefined; 1.5 seconds at
        // 48000 Hz gives frame 72000.
        const auto frame = static_cast<int64_t>(wanted < 9.0e15 ? wanted : 9.0e15);
        unqueueAll();
        if (!file_->seek(frame)) return;
        readFrame_ = frame;
        idleFrame_ = frame;
        endOfFile_ = false;
    }
    wake_.notify_all();
}

int32_t MusicTrack::numberOfLoops() const {
    std::lock_guard<std::mutex> guard(lock_);
    return loops_;
}

void MusicTrack::setNumberOfLoops(int32_t loops) {
    std::lock_guard<std::mutex> guard(lock_);
    loops_ = loops;
    loopsLeft_ = loops;
}

void MusicTrack::setDelegate(std::shared_ptr<AVAudioPlayerDelegate> delegate) {
    std::lock_guard<std::mutex> guard(lock_);
    delegate_ = std::move(delegate);
}

// Needs the lock. Stopping a source that has played marks its whole queue as processed, which lets
// reclaimProcessed() take it off. That also moves idleFrame_, so callers set the position
// afterwards.
void MusicTrack::unqueueAll() {
    source_.stop();
    reclaimProcessed();
    queued_.clear();
    free_.clear();
    for (MixerBuffer& buffer : buffers_) free_.push_back(&buffer);
    // A source that never started has no processed buffers even after a stop; setting buffer 0
    // empties its queue too.
    alSourcei(static_cast<ALuint>(source_.sourceId()), AL_BUFFER, 0);
}

void MusicTrack::reclaimProcessed() {
    for (int32_t processed = source_.buffersProcessed(); processed > 0 && !queued_.empty(); --processed) {
        MixerBuffer* buffer = queued_.front().first;
        if (!source_.unqueueBuffer(*buffer)) break;
        // Remembers where playback stands in case the queue runs empty: a 4096-frame buffer that
        // started at frame 4096 leaves 8192.
        idleFrame_ = queued_.front().second + buffer->frames();
        queued_.pop_front();
        free_.push_back(buffer);
    }
}

// Needs the lock and a loaded file. Reads until the chunk is full, carrying on from the start of
// the file when it loops, so the repeat follows without a gap. False without failed_ set means
// there was nothing left to queue.
bool MusicTrack::fill(MixerBuffer& buffer) {
    const int32_t channels = file_->channels();
    int64_t frames = 0;
    while (frames < CHUNK_FRAMES) {
        const int64_t count = file_->read(chunk_.data() + frames * channels, CHUNK_FRAMES - frames);
        if (count < 0) {
            failed_ = true;
            return false;
        }
        if (count > 0) {
            frames += count;
            continue;
        }
        // At the end: again from the start while loops are left (an empty file never loops).
        if (loopsLeft_ == 0 || file_->frames() == 0 || !file_->seek(0)) {
            endOfFile_ = true;
            break;
        }
        // A count of -1 is never lowered and so loops endlessly, while 2 gives three plays in all.
        if (loopsLeft_ > 0) --loopsLeft_;
        readFrame_ = 0;
    }
    // Reached when the file ended exactly on a chunk boundary: 8192 frames fill two chunks and the
    // third stays empty.
    if (frames == 0) return false;
    const int32_t format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    buffer.initWithData("music", chunk_.data(), static_cast<int32_t>(frames * channels * 2), format,
                        file_->sampleRate());
    const int64_t start = readFrame_;
    readFrame_ += frames;
    if (!source_.queueBuffer(buffer)) {
        failed_ = true;
        return false;
    }
    queued_.emplace_back(&buffer, start);
    return true;
}

// Holds the lock except while it waits or tells the delegate, so the other methods see the queue
// and state only between steps.
void MusicTrack::stream() {
    std::unique_lock<std::mutex> lock(lock_);
    while (!quit_) {
        if (state_ != State::Playing || file_ == nullptr) {
            // A wake-up without cause does no harm, since the loop tests the state again.
            wake_.wait(lock);
            continue;
        }
        reclaimProcessed();
        while (!free_.empty() && !endOfFile_ && !failed_) {
            MixerBuffer* buffer = free_.front();
            if (!fill(*buffer)) break;
            // Removed only after a successful fill, so a buffer that was not queued stays free.
            free_.pop_front();
        }
        const AudioSessionGuard* session = AudioSessionGuard::current();
        const bool outputLost = session == nullptr || session->interrupted();
        // Starts a freshly filled source and restarts one that ran dry, but holds off while the
        // output is missing or interrupted.
        if (!queued_.empty() && !source_.isPlaying() && !outputLost) source_.play();
        const bool drained = queued_.empty() || (endOfFile_ && !source_.isPlaying());
        if (failed_ || (endOfFile_ && drained)) {
            const bool successfully = !failed_;
            unqueueAll();
            state_ = State::Stopped;
            readFrame_ = 0;
            idleFrame_ = 0;
            endOfFile_ = false;
            failed_ = false;
            loopsLeft_ = loops_;
            file_->seek(0);
            // The copy keeps the delegate alive through the call even if it is replaced meanwhile.
            // The track is already reset and unlocked, so the delegate can call play() or
            // playFile() from here without deadlock.
            const std::shared_ptr<AVAudioPlayerDelegate> delegate = delegate_;
            lock.unlock();
            if (delegate != nullptr) delegate->didFinishPlaying(*this, successfully);
            lock.lock();
            continue;
        }
        // Played buffers are found by polling. Four full chunks at 44100 Hz last about 0.37
        // seconds, far longer than one poll, and wake_ cuts the wait short.
        wake_.wait_for(lock, POLL);
    }
}

}  // namespace platform::audio
