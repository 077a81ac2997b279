#include "brisora/global/PictureDecoder.h"

#include <exception>
#include <utility>

#include "doz/graphics/Pixmap.h"

namespace brisora::global {

PictureDecoder::~PictureDecoder() { stop(); }

void PictureDecoder::start(std::vector<doz::files::FileHandle> files, int32_t workers) {
    stop();
    jobs.clear();
    jobOfPath.clear();
    jobs.reserve(files.size());
    for (auto& file : files) {
        // A path given twice is decoded once.
        if (!jobOfPath.emplace(file.path(), jobs.size()).second) continue;
        jobs.push_back(Job{std::move(file), JobState::Waiting, nullptr});
    }
    next = 0;
    stopping = false;
    started = true;
    for (int32_t i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping && next < jobs.size()) {
        Job& job = jobs[next++];
        if (job.state != JobState::Waiting) continue;  // its taker decodes it
        job.state = JobState::Decoding;
        const doz::files::FileHandle file = job.file;
        guard.unlock();
        std::shared_ptr<doz::graphics::Pixmap> pixmap = decode(file);
        guard.lock();
        job.pixmap = std::move(pixmap);
        job.state = JobState::Decoded;
        decoded.notify_all();
    }
}

std::shared_ptr<doz::graphics::Pixmap> PictureDecoder::take(const doz::files::FileHandle& file) {
    const auto found = jobOfPath.find(file.path());
    if (found == jobOfPath.end()) return nullptr;
    std::unique_lock<std::mutex> guard(lock);
    Job& job = jobs[found->second];
    if (job.state == JobState::Waiting) {
        job.state = JobState::Decoding;
        guard.unlock();
        std::shared_ptr<doz::graphics::Pixmap> pixmap = decode(job.file);
        guard.lock();
        job.state = JobState::Taken;
        return pixmap;
    }
    decoded.wait(guard, [&job] { return job.state != JobState::Decoding; });
    if (job.state == JobState::Taken) return nullptr;
    job.state = JobState::Taken;
    return std::move(job.pixmap);
}

void PictureDecoder::stop() {
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    for (auto& thread : threads) thread.join();
    threads.clear();
    jobs.clear();
    jobOfPath.clear();
    started = false;
}

std::shared_ptr<doz::graphics::Pixmap> PictureDecoder::decode(const doz::files::FileHandle& file) {
    try {
        return std::make_shared<doz::graphics::Pixmap>(file);
    } catch (const std::exception&) {
        // The taker decodes the file again and reports the failure where it always has.
        return nullptr;
    }
}

}  // namespace brisora::global
