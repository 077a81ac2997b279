#include "nubo/core/common/PeriodicTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::common {
namespace {

// The updates (counted from 1) at which a task fired, over a run of frames.
std::vector<int32_t> firings(float delay, float interval, const std::vector<float>& frames) {
    std::vector<int32_t> fired;
    int32_t frame = 0;
    PeriodicTask task([&] { fired.push_back(frame); }, delay, interval);
    for (float dt : frames) {
        ++frame;
        task.update(dt);
    }
    return fired;
}

std::vector<float> steady(float dt, int32_t count) { return std::vector<float>(static_cast<size_t>(count), dt); }

TEST(PeriodicTaskTest, FiresWhenTheEarlierFramesHaveAddedUp) {
    struct Case {
        const char* behaviour;
        float delay;
        float interval;
        std::vector<float> frames;
        std::vector<int32_t> fired;
    };
    std::vector<float> longFrame{10.0f};
    for (int32_t n = 0; n < 8; ++n) longFrame.push_back(0.01f);
    const Case cases[] = {
        {"one-shot 0.2 s at 0.1 s per frame: third update", 0.2f, 0.0f, steady(0.1f, 6), {3}},
        {"one-shot with delay 0: first update", 0.0f, 0.0f, steady(0.5f, 3), {1}},
        {"periodic 0 + 2 s at 1 s per frame: every other update from the third", 0.0f, 2.0f, steady(1.0f, 8), {3, 5, 7}},
        {"periodic 1 + 0.5 s at 0.25 s per frame", 1.0f, 0.5f, steady(0.25f, 12), {7, 9, 11}},
        // The delta of a long frame counts only from the next update on; then the task catches up
        // one firing per frame: elapsed 10 gives firings at 10, 8, 6, 4 and 2 (plus the small frames).
        {"after a 10 s frame, once per later frame until caught up", 0.0f, 2.0f, longFrame, {2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(firings(c.delay, c.interval, c.frames), c.fired) << c.behaviour;
}

TEST(PeriodicTaskTest, ResetStartsAgainWithThisFramesDeltaAdded) {
    int32_t fired = 0;
    std::shared_ptr<PeriodicTask> task;
    task = std::make_shared<PeriodicTask>([&] { ++fired; task->reset(); }, 1.0f);
    for (int32_t n = 0; n < 3; ++n) task->update(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(task->isFinished());
    // The reset inside the listener still took this frame's 0.5 s: 0.5 + 0.5 reaches 1 again.
    task->update(0.5f);
    task->update(0.5f);
    EXPECT_EQ(fired, 2);

    PeriodicTask oneShot([] {}, 0.0f);
    oneShot.update(0.0f);
    EXPECT_TRUE(oneShot.isFinished());
    oneShot.reset(2.0f);
    EXPECT_FALSE(oneShot.isFinished());
    oneShot.update(1.5f);
    oneShot.update(0.5f);
    EXPECT_FALSE(oneShot.isFinished());
    oneShot.update(0.0f);
    EXPECT_TRUE(oneShot.isFinished());
}

TEST(PeriodicTaskManagerTest, ListenersMayAddAndRemoveTasksDuringAnUpdate) {
    PeriodicTaskManager manager;
    std::vector<std::string> fired;
    auto late = std::make_shared<PeriodicTask>([&] { fired.push_back("late"); }, 0.0f);
    auto added = std::make_shared<PeriodicTask>([&] { fired.push_back("added"); }, 0.0f);
    auto first = std::make_shared<PeriodicTask>([&] {
        fired.push_back("first");
        manager.remove(late);
        manager.add(added);
    }, 0.0f);
    manager.add(first);
    manager.add(late);
    manager.update(0.016f);
    // The removed task was later in this frame's copy and still ran; the added one waits a frame.
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "late"}));
    EXPECT_FALSE(manager.contains(late));
    manager.update(0.016f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "late", "added"}));
}

TEST(PeriodicTaskManagerTest, AddsEachTaskOnceAndIgnoresWhatItDoesNotHold) {
    PeriodicTaskManager manager;
    int32_t fired = 0;
    auto task = std::make_shared<PeriodicTask>([&] { ++fired; }, 0.0f, 1.0f);
    manager.add(task);
    manager.add(task);
    manager.add(nullptr);
    EXPECT_EQ(manager.size(), 1);
    manager.remove(std::make_shared<PeriodicTask>([] {}, 0.0f));
    manager.remove(nullptr);
    EXPECT_EQ(manager.size(), 1);
    // Held once, it is updated once per frame: it fires at the second and third update.
    for (int32_t n = 0; n < 3; ++n) manager.update(1.0f);
    EXPECT_EQ(fired, 2);
}

TEST(PeriodicTaskManagerTest, FinishedTasksLeaveAtEverySixtiethUpdate) {
    PeriodicTaskManager manager;
    auto oneShot = std::make_shared<PeriodicTask>([] {}, 0.0f);
    manager.add(oneShot);
    manager.update(0.016f);
    EXPECT_TRUE(oneShot->isFinished());
    for (int32_t n = 2; n < PeriodicTaskManager::SWEEP_INTERVAL; ++n) manager.update(0.016f);
    EXPECT_EQ(manager.size(), 1);
    manager.update(0.016f);
    EXPECT_EQ(manager.size(), 0);
    EXPECT_TRUE(oneShot->isFinished());
}

TEST(PeriodicTaskManagerTest, DisposeWarnsOnlyAboutUnfinishedTasks) {
    support::LogCapture log;
    PeriodicTaskManager finishedOnly;
    auto done = std::make_shared<PeriodicTask>([] {}, 0.0f);
    finishedOnly.add(done);
    finishedOnly.update(0.1f);
    finishedOnly.dispose();
    EXPECT_TRUE(log.recorder().lines().empty());

    PeriodicTaskManager busy;
    busy.add(std::make_shared<PeriodicTask>([] {}, 5.0f));
    busy.add(std::make_shared<PeriodicTask>([] {}, 0.0f, 1.0f));
    busy.add(done);
    busy.dispose();
    EXPECT_EQ(log.recorder().lines(), std::vector<std::string>{"WARN Unfinished tasks: 2"});
    EXPECT_EQ(busy.size(), 0);
}

}  // namespace
}  // namespace nubo::core::common
