/*
 * Worker threads and the taking thread share one job list under a single lock, and whoever finds a
 * job still Waiting claims it by marking it Decoding. The decoding itself runs unlocked, so
 * several pictures can progress at once. The result or failure stays in its job until the taker
 * collects it.
 */
#include "brisora/global/PictureDecoder.h"

#include <exception>
#include <utility>

#include "doz/graphics/Pixmap.h"

namespace brisora::global {

PictureDecoder::~PictureDecoder() { stop(); }

void PictureDecoder::start(std::vector<doz::files::FileHandle> files, int32_t workers,
                           const doz::graphics::g2d::ImageLimits& pictureLimits) {
    stop();
    jobs.clear();
    jobOfPath.clear();
    jobs.reserve(files.size());
    for (auto& file : files) {
        // A path given twice is decoded once.
        if (!jobOfPath.emplace(file.path(), jobs.size()).second) continue;
        // The index stored above is the size before this push: paths a, b, a give a=0, b=1 and two
        // jobs.
        jobs.push_back(Job{std::move(file), JobState::Waiting, nullptr, nullptr});
    }
    limits = pictureLimits;
    next = 0;
    stopping = false;
    started = true;
    for (int32_t i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping && next < jobs.size()) {
        // The reference outlives the unlocked decode because the list is not resized or cleared
        // until the workers are joined.
        Job& job = jobs[next++];
        if (job.state != JobState::Waiting) continue;  // its taker decodes it
        decode(job, guard);
        decoded.notify_all();
    }
}

std::shared_ptr<doz::graphics::Pixmap> PictureDecoder::take(const doz::files::FileHandle& file) {
    const auto found = jobOfPath.find(file.path());
    if (found == jobOfPath.end()) return nullptr;
    std::unique_lock<std::mutex> guard(lock);
    Job& job = jobs[found->second];
    if (job.state == JobState::Waiting) decode(job, guard);
    decoded.wait(guard, [&job] { return job.state != JobState::Decoding; });
    return handOut(job);
}

void PictureDecoder::stop() {
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    // Joined without the lock, since a worker in mid-decode needs it to store its result and then
    // see `stopping`.
    for (auto& thread : threads) thread.join();
    threads.clear();
    jobs.clear();
    jobOfPath.clear();
    started = false;
}

// Entered and left with the lock held; marking the job first keeps other threads off it meanwhile.
void PictureDecoder::decode(Job& job, std::unique_lock<std::mutex>& guard) {
    job.state = JobState::Decoding;
    const doz::files::FileHandle file = job.file;
    guard.unlock();
    std::shared_ptr<doz::graphics::Pixmap> pixmap;
    std::exception_ptr failure;
    try {
        pixmap = std::make_shared<doz::graphics::Pixmap>(file, limits);
    } catch (...) {
        // Kept for the taker: the same picture is never decoded twice to meet the same failure.
        failure = std::current_exception();
    }
    guard.lock();
    job.pixmap = std::move(pixmap);
    job.failure = failure;
    job.state = JobState::Decoded;
}

std::shared_ptr<doz::graphics::Pixmap> PictureDecoder::handOut(Job& job) {
    if (job.state == JobState::Taken) return nullptr;
    // Set before the throw, so a second take of a failed picture gives null.
    job.state = JobState::Taken;
    if (job.failure) std::rethrow_exception(std::exchange(job.failure, nullptr));
    return std::move(job.pixmap);
}

}  // namespace brisora::global
