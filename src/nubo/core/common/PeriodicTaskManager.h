#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace nubo::core::common {

class PeriodicTask;

/// The tasks in force, advanced once per frame by the game's frame update. Tasks are held by
/// shared pointer and compared by identity. Each update works on a copy of the list, so listeners
/// may add and remove tasks: a task added during an update is first updated in the next frame, and
/// one removed that comes later in the copy is still updated in this one. Finished one-shot tasks
/// leave the list at every 60th update. Render thread only.
class PeriodicTaskManager {
public:
    /// The updates between two sweeps of finished tasks.
    static constexpr int32_t SWEEP_INTERVAL = 60;

    /// Appends the task; a null task or one already in the list is ignored.
    void add(std::shared_ptr<PeriodicTask> task);
    /// Removes the task, leaving it unchanged; a null task or one not in the list is ignored.
    void remove(const std::shared_ptr<PeriodicTask>& task);
    /// One frame of `dt` seconds.
    void update(float dt);
    /// Sweeps the finished tasks, logs "Unfinished tasks: " + the number left when there are any,
    /// and drops the list without telling the tasks. Nothing may follow.
    void dispose();

    /// The number of tasks in the list, finished ones not yet swept included.
    int32_t size() const { return static_cast<int32_t>(tasks_.size()); }
    bool contains(const std::shared_ptr<PeriodicTask>& task) const;

private:
    void sweepTasks();

    std::vector<std::shared_ptr<PeriodicTask>> tasks_;
    int32_t sweepCounter_ = 0;
};

}  // namespace nubo::core::common
