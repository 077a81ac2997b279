/*
 * Checks the thread, time zone and permission wrappers through their observable effects. Thread
 * runs are counted and sequenced with atomics, zone results are computed for a fixed instant under
 * a temporary zone, and the permission answer is read straight after the request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "nubo/wrappers/PlatformPermissionManager.h"
#include "nubo/wrappers/PlatformThread.h"
#include "nubo/wrappers/PlatformTimeZone.h"
#include "support/TimeZone.h"

namespace nubo::wrappers {
namespace {

using core::enums::Permission;

// Two permissions of the platform's list, by position.
const Permission writeStorage = static_cast<Permission>(0);
const Permission readStorage = static_cast<Permission>(1);

TEST(PlatformThreadTest, RunsItsRunnableOnceStartedAndIsJoinedWhenDropped) {
    std::atomic<int32_t> runs{0};
    {
        PlatformThread thread([&] { ++runs; });
        EXPECT_EQ(runs, 0);
        thread.start();
        // A second start must not run the runnable again. Leaving the scope joins the thread, so
        // the count below is final.
        thread.start();
    }
    EXPECT_EQ(runs, 1);
    PlatformThread nothing(nullptr);
    nothing.start();
    // A thread that drops its own last owner is let go instead of joined.
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    // The owner lives on the heap so that the thread's own runnable can destroy it.
    auto* self = new std::unique_ptr<PlatformThread>();
    *self = std::make_unique<PlatformThread>([self, &go, &done] {
        // Holds the runnable back until start() has returned; otherwise it could delete the thread
        // object while this thread is still inside that call.
        go.wait(false);
        // Destroys the PlatformThread on the thread it represents, where a join would mean waiting
        // for itself.
        delete self;
        done = true;
        done.notify_all();
    });
    (*self)->start();
    go = true;
    go.notify_all();
    done.wait(false);
    EXPECT_TRUE(done);
}

TEST(PlatformTimeZoneTest, OffsetsAndTheNameInForceNow) {
    constexpr int64_t winter = 1700000000000;  // 2023-11-14
    constexpr int64_t summer = 1690000000000;  // 2023-07-22
    struct Case {
        const char* zone;
        int64_t at;
        const char* name;
        int32_t minutes;
        float hours;
    };
    // POSIX offsets have the opposite sign to the results: NST+3:30 lies west of Greenwich and
    // gives -210 minutes, or -3.5 hours.
    const Case cases[] = {
        {"NST+3:30", winter, "NST", -210, -3.5f},
        {"IST-5:30", winter, "IST", 330, 5.5f},
        {"UTC", summer, "UTC", 0, 0.0f},
        // The daylight-saving name only while daylight saving is in effect.
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, "CET", 60, 1.0f},
        {"CET-1CEST,M3.5.0,M10.5.0/3", summer, "CEST", 120, 2.0f},
    };
    for (const Case& c : cases) {
        doz::support::TimeZone zone(c.zone);
        // The injected clock fixes the instant, so the daylight-saving cases do not depend on the
        // day the test runs.
        PlatformTimeZone timeZone([&] { return c.at; });
        EXPECT_EQ(timeZone.getLocalTimeZoneDisplayName(), c.name) << c.zone;
        EXPECT_EQ(timeZone.getLocalTimeZoneUTCOffsetInMinutes(), c.minutes) << c.zone;
        EXPECT_EQ(timeZone.getLocalTimeZoneUTCOffsetInHours(), c.hours) << c.zone;
    }
}

TEST(PlatformPermissionManagerTest, GrantsAtOnceOnTheCallingThread) {
    class Answer : public core::wrappers::AbstractPermissionManager::Callback {
    public:
        void handleResult(Permission permission, bool granted) override {
            heard = permission;
            answer = granted;
        }
        // Empty until the callback is called, which tells a missing call from a refusal.
        std::optional<Permission> heard;
        bool answer = false;
    };
    PlatformPermissionManager manager;
    auto callback = std::make_shared<Answer>();
    manager.checkPermission(readStorage, "to attach a file", nullptr, callback);
    // Read without any wait: the result must have arrived before checkPermission returned.
    EXPECT_EQ(callback->heard, readStorage);
    EXPECT_TRUE(callback->answer);
    EXPECT_TRUE(manager.hasPermission(writeStorage));
}

}  // namespace
}  // namespace nubo::wrappers
