/*
 * Advances a shared list of tasks once per frame and clears out finished ones now and then, so a
 * fired task can stay listed for a while, doing nothing.
 */
#include "nubo/core/common/PeriodicTaskManager.h"

#include <algorithm>
#include <string>

#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::common {

using logger::Log;

void PeriodicTaskManager::add(std::shared_ptr<PeriodicTask> task) {
    if (!task || contains(task)) return;
    tasks_.push_back(std::move(task));
}

void PeriodicTaskManager::remove(const std::shared_ptr<PeriodicTask>& task) {
    if (!task) return;
    const auto found = std::find(tasks_.begin(), tasks_.end(), task);
    if (found != tasks_.end()) tasks_.erase(found);
}

bool PeriodicTaskManager::contains(const std::shared_ptr<PeriodicTask>& task) const {
    return std::find(tasks_.begin(), tasks_.end(), task) != tasks_.end();
}

void PeriodicTaskManager::update(float dt) {
    // Counted before the empty check and swept before the tasks run, so a task that finishes in
    // this very call stays until the next sweep.
    if (++sweepCounter_ >= SWEEP_INTERVAL) {
        sweepCounter_ = 0;
        sweepTasks();
    }
    if (tasks_.empty()) return;
    // The copied pointers also keep a task alive while its own listener removes it.
    const std::vector<std::shared_ptr<PeriodicTask>> copy = tasks_;
    for (const std::shared_ptr<PeriodicTask>& task : copy) task->update(dt);
}

void PeriodicTaskManager::sweepTasks() {
    std::erase_if(tasks_, [](const std::shared_ptr<PeriodicTask>& task) { return task->isFinished(); });
}

void PeriodicTaskManager::dispose() {
    // Sweeping first keeps fired one-shot tasks out of the warning's count.
    sweepTasks();
    if (!tasks_.empty()) Log::w("Unfinished tasks: " + std::to_string(tasks_.size()));
    tasks_.clear();
}

}  // namespace nubo::core::common
