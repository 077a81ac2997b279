#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "doz/files/FileHandle.h"

namespace doz::graphics {
class Pixmap;
}

namespace brisora::global {

/// Decodes pictures on worker threads ahead of the thread that makes their textures (decoding
/// needs no GL; the uploads stay on the render thread). The pictures are handed out by path, each
/// once. The workers only read and decode files; start, take and stop belong to one thread.
///
/// Every picture given is decoded at most once: a worker decodes it, or the taker does when no
/// worker has begun it. Decoded pictures not yet taken stay in memory until taken or stopped.
class PictureDecoder {
public:
    PictureDecoder() = default;
    /// Stops (see stop()).
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Decodes `files` in their order on `workers` threads (none: every picture is decoded by its
    /// taker). A decoder that is running is stopped first.
    void start(std::vector<doz::files::FileHandle> files, int32_t workers);
    /// Whether start() was called since the last stop().
    bool running() const { return started; }
    /// The decoded picture of the file with `file`'s path, taken out: waits while a worker decodes
    /// it, decodes it here when no worker has begun. Null when the file was not given, was taken
    /// already, or could not be decoded (the caller then decodes it itself and meets the failure).
    std::shared_ptr<doz::graphics::Pixmap> take(const doz::files::FileHandle& file);
    /// Workers begin no further picture and are joined; the pictures not taken are freed.
    void stop();

private:
    enum class JobState { Waiting, Decoding, Decoded, Taken };
    struct Job {
        doz::files::FileHandle file;
        JobState state = JobState::Waiting;
        std::shared_ptr<doz::graphics::Pixmap> pixmap;
    };

    void work();
    static std::shared_ptr<doz::graphics::Pixmap> decode(const doz::files::FileHandle& file);

    std::mutex lock;
    std::condition_variable decoded;
    // Guarded by `lock`: the jobs' states and pictures, the next job a worker looks at, stopping.
    std::vector<Job> jobs;
    size_t next = 0;
    bool stopping = false;
    // Written by start() and stop() only, while no worker runs.
    std::unordered_map<std::string, size_t> jobOfPath;
    std::vector<std::thread> threads;
    bool started = false;
};

}  // namespace brisora::global
