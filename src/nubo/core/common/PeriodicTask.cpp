/*
 * Adds up frame time and compares it with the delay, plus the interval for a periodic task, before
 * calling the listener.
 */
#include "nubo/core/common/PeriodicTask.h"

namespace nubo::core::common {

PeriodicTask::PeriodicTask(std::shared_ptr<Listener> listener, float delay, float interval)
    : listener_(std::move(listener)), delay_(delay), interval_(interval) {}

PeriodicTask::PeriodicTask(std::function<void()> onFinished, float delay, float interval)
    : PeriodicTask(std::make_shared<LambdaListener>(std::move(onFinished)), delay, interval) {}

void PeriodicTask::update(float dt) {
    if (finished_) return;
    if (elapsed_ >= delay_) {
        if (interval_ == 0.0f) {
            finished_ = true;
            if (listener_) listener_->onFinished();
        } else if (elapsed_ >= delay_ + interval_) {
            // Keeps the overshoot: with delay 1, interval 2 and 3.5 added up, 1.5 remains.
            // Subtracting before the call also lets a reset() made by the listener stand.
            elapsed_ -= interval_;
            if (listener_) listener_->onFinished();
        }
    }
    // Added after the listener has returned, even when it has just reset the task.
    elapsed_ += dt;
}

void PeriodicTask::reset() {
    finished_ = false;
    elapsed_ = 0.0f;
}

void PeriodicTask::reset(float delay) {
    reset();
    delay_ = delay;
}

}  // namespace nubo::core::common
