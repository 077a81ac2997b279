#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/ImageDecoder.h"

namespace doz::graphics {
class Pixmap;
}

namespace brisora::global {

/// Decodes pictures on worker threads ahead of the thread that makes their textures (decoding
/// needs no GL; the uploads stay on the render thread). The pictures are handed out by path, each
/// once. The workers only read and decode files; start, take and stop belong to one thread.
///
/// Every picture given is decoded at most once: a worker decodes it, or the taker does when no
/// worker has begun it; a picture that fails is not decoded again, its failure goes to the
/// taker. Each is decoded within the limits start() is given (what its use takes): a larger one
/// is refused from its header. Decoded pictures not yet taken stay in memory until taken or
/// stopped.
class PictureDecoder {
public:
    PictureDecoder() = default;
    /// Stops (see stop()).
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Decodes `files` in their order on `workers` threads (none: every picture is decoded by its
    /// taker), each within `limits`. A decoder that is running is stopped first.
    void start(std::vector<doz::files::FileHandle> files, int32_t workers, const doz::graphics::g2d::ImageLimits& limits);
    /// Whether start() was called since the last stop().
    bool running() const { return started; }
    /// The decoded picture of the file with `file`'s path, taken out: waits while a worker decodes
    /// it, decodes it here when no worker has begun. Null when the file was not given or was taken
    /// already. A picture that could not be decoded throws its failure here, once (the Pixmap
    /// file constructor's "Couldn't load file: " + path, with the reason as cause).
    std::shared_ptr<doz::graphics::Pixmap> take(const doz::files::FileHandle& file);
    /// Workers begin no further picture and are joined; the pictures not taken are freed.
    void stop();

private:
    enum class JobState { Waiting, Decoding, Decoded, Taken };
    struct Job {
        doz::files::FileHandle file;
        JobState state = JobState::Waiting;
        std::shared_ptr<doz::graphics::Pixmap> pixmap;
        std::exception_ptr failure;  // why the picture could not be decoded
    };

    void work();
    /// Decodes the job's picture into the job (the picture or its failure), outside the lock.
    void decode(Job& job, std::unique_lock<std::mutex>& guard);
    /// The job's picture taken out, or its failure thrown.
    static std::shared_ptr<doz::graphics::Pixmap> handOut(Job& job);

    std::mutex lock;
    std::condition_variable decoded;
    // Guarded by `lock`: the jobs' states and pictures, the next job a worker looks at, stopping.
    std::vector<Job> jobs;
    size_t next = 0;
    bool stopping = false;
    // Written by start() and stop() only, while no worker runs.
    std::unordered_map<std::string, size_t> jobOfPath;
    doz::graphics::g2d::ImageLimits limits;
    std::vector<std::thread> threads;
    bool started = false;
};

}  // namespace brisora::global
