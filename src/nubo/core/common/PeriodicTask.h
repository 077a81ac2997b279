#pragma once

#include <functional>
#include <memory>

namespace nubo::core::common {

/// A frame-driven timer: fires its listener once after `delay` seconds of frame time (a one-shot
/// task, interval 0), or first after delay + interval and then every `interval` seconds (a
/// periodic task). Times are 32-bit float seconds, added up frame by frame by the manager.
///
/// Each update tests the time added up before this frame, then adds the frame's delta: a one-shot
/// task with delay d fires on the first update at which the earlier frames add up to at least d,
/// and a periodic task fires at most once per update, catching up one firing per frame after a
/// long one. Render thread only. A listener that must not outlive its owner is removed with its
/// task in the owner's dispose().
class PeriodicTask {
public:
    /// Called on every firing, periodic ones included.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onFinished() = 0;
    };

    /// A listener made of one function.
    class LambdaListener : public Listener {
    public:
        explicit LambdaListener(std::function<void()> onFinished) : onFinished_(std::move(onFinished)) {}
        void onFinished() override {
            if (onFinished_) onFinished_();
        }

    private:
        std::function<void()> onFinished_;
    };

    /// A one-shot task when interval is 0, else a periodic one.
    PeriodicTask(std::shared_ptr<Listener> listener, float delay, float interval = 0.0f);
    PeriodicTask(std::function<void()> onFinished, float delay, float interval = 0.0f);

    /// Advances the task by one frame of `dt` seconds.
    void update(float dt);
    /// Whether a one-shot task has fired; a periodic task never finishes.
    bool isFinished() const { return finished_; }
    /// Runs again from the start: nothing added up, not finished.
    void reset();
    /// reset(), then a new delay; the interval stays.
    void reset(float delay);

private:
    std::shared_ptr<Listener> listener_;
    float delay_;
    float interval_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
};

}  // namespace nubo::core::common
