#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/uikit/NotificationCenter.h"
#include "platform/uikit/UIKitTypes.h"

union SDL_Event;

namespace platform::uikit {

class Application;
class Window;

/// The application's callbacks from the system, all on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application& application) = 0;
    virtual void didBecomeActive(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void willTerminate(Application&) {}
};

/// The frame loop's clock: fired once per frame while it runs, at its rate.
struct DisplayLink {
    std::function<bool()> isRunning;
    std::function<int64_t()> framesPerSecond;
    std::function<void()> fire;
};

/// The process's application object: launches the delegate, then runs the main loop, which
/// hands the window's events to it, runs the work other threads hand to the main thread and
/// fires the display link. The window's focus makes the application active or inactive; closing
/// it terminates. The thread that makes the Application is its main thread. One per process.
class Application {
public:
    explicit Application(DeviceProfile profile = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The live application, or null.
    static Application* shared();

    const DeviceProfile& profile() const { return profile_; }

    /// didFinishLaunching, then (when it answers true) didBecomeActive. The delegate is borrowed
    /// until the application ends.
    bool launch(ApplicationDelegate& delegate);
    /// One pass of the main loop without waiting: the pending events, the work handed over, then
    /// one display-link frame when the link runs.
    void step();
    /// Runs the main loop until the application terminates: frames at the link's rate, and
    /// waiting for events while it does not run.
    void run();
    /// Ends the application: willTerminate, then the loop stops. Any thread; once.
    void terminate();
    bool isTerminated() const { return terminated_; }
    bool isActive() const { return active_; }

    /// Runs the work on the main thread at the next pass of the loop, in posting order. Any thread.
    void performOnMainThread(std::function<void()> work);
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    /// The frame loop's link; a second one replaces the first.
    void setDisplayLink(DisplayLink link) { displayLink_ = std::move(link); }

    /// Keeps the screen from dimming.
    void setIdleTimerDisabled(bool disabled);
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    /// The status bar's frame in the window; height 0 while it is hidden.
    Rect statusBarFrame() const;
    /// Portrait while the window is at least as tall as wide, else landscape (home to the right).
    InterfaceOrientation statusBarOrientation() const;

    /// The window made key last, or null.
    Window* keyWindow() const { return keyWindow_; }
    NotificationCenter& notificationCenter() { return notifications_; }

    /// Whether openURL would open the URL: an absolute https URL (or mailto) of printable ASCII
    /// without spaces, and a program to open it with ("xdg-open" on the PATH).
    bool canOpenURL(const std::string& url) const;
    /// Starts "xdg-open" with the URL as its one argument (no shell) and returns at once: true
    /// when the opener started. The opener is not waited for (on a desktop without a session it
    /// opens the link with a browser it waits for); it is reaped at a later call or at the end.
    bool openURL(const std::string& url);

    /// Sends the accelerometer's readings to the delegate, at most one per `interval` seconds;
    /// an empty delegate stops them. The machine's accelerometer is opened when it has one;
    /// readings that arrive as sensor events are delivered either way.
    void setAccelerometerDelegate(std::function<void(const Acceleration&)> delegate, double interval);
    /// Whether the machine has an accelerometer.
    bool hasAccelerometer();

    /// The hardware machine identifier: the profile's, or the machine's architecture name; ""
    /// when it cannot be read.
    std::string machineIdentifier() const;

    /// The window's events reach the Application through these (Window calls them).
    void becomeActive();
    void resignActive();
    void enterForeground();

private:
    friend class Window;
    void handlePendingEvents();
    void dispatch(const SDL_Event& event);
    void runHandedOverWork();
    void wake();
    void reapOpeners();

    DeviceProfile profile_;
    ApplicationDelegate* delegate_ = nullptr;
    std::thread::id mainThread_;
    Window* keyWindow_ = nullptr;
    NotificationCenter notifications_;
    DisplayLink displayLink_;
    int64_t lastFrame_ = 0;
    bool idleTimerDisabled_ = false;
    bool statusBarHidden_ = true;
    bool active_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> terminateRequested_{false};
    bool videoUp_ = false;
    bool sensorsUp_ = false;
    void* accelerometer_ = nullptr;  // the opened SDL sensor, or null
    std::function<void(const Acceleration&)> accelerometerDelegate_;
    double accelerometerInterval_ = 0;
    std::vector<pid_t> openers_;  // started by openURL, not yet reaped
    double lastReading_ = -1;

    std::mutex workLock_;
    std::vector<std::function<void()>> work_;  // guarded by workLock_
    std::atomic<bool> wakePending_{false};
};

}  // namespace platform::uikit
