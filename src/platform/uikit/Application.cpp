/*
 * Runs the program's main loop over SDL: a pass drains the pending events, runs the work handed
 * over by other threads, then fires a display-link frame if one is due or waits. Work from other
 * threads enters through a locked queue, and an SDL user event cuts the wait short. Termination
 * takes the same road: a flag is raised, and the main thread tells the delegate after running the
 * queued batch. Links are opened by spawning a helper program whose process is collected later.
 */
#include "platform/uikit/Application.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "platform/uikit/Window.h"

extern char** environ;

namespace platform::uikit {

namespace {

Application* sharedApplication = nullptr;

// While the frame loop sleeps, the main loop still looks at the clock this often.
constexpr int IDLE_WAIT_MILLISECONDS = 100;

int64_t nanoTime() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The full path of an executable found on PATH, or "".
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        // An empty entry, as between the colons of "/a::/b", is skipped; otherwise the candidate
        // would be "/" plus the name, in the root folder.
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return "";
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

Application::Application(DeviceProfile profile) : profile_(std::move(profile)), mainThread_(std::this_thread::get_id()) {
    sharedApplication = this;
}

Application::~Application() {
    reapOpeners();
    // A newer Application may have taken the pointer, so it is cleared just when it still names
    // this one.
    if (sharedApplication == this) sharedApplication = nullptr;
    // The sensor is closed while its subsystem is still up.
    if (accelerometer_ != nullptr) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    if (sensorsUp_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Application* Application::shared() { return sharedApplication; }

bool Application::launch(ApplicationDelegate& delegate) {
    delegate_ = &delegate;
    if (!delegate.didFinishLaunching(*this)) return false;
    becomeActive();
    return true;
}

void Application::becomeActive() {
    // Repeated calls stop here, so the delegate hears of a change of state once, and hears nothing
    // before launch or after termination.
    if (active_ || delegate_ == nullptr || terminated_) return;
    active_ = true;
    delegate_->didBecomeActive(*this);
}

void Application::resignActive() {
    if (!active_ || delegate_ == nullptr || terminated_) return;
    active_ = false;
    delegate_->willResignActive(*this);
}

void Application::enterForeground() {
    // Leaves active_ unchanged: the delegate is told of the return first, and becomeActive reports
    // the activation separately.
    if (active_ || delegate_ == nullptr || terminated_) return;
    delegate_->willEnterForeground(*this);
}

void Application::handlePendingEvents() {
    if (!videoUp_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) dispatch(event);
}

void Application::dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        terminate();
    } else if (event.type == SDL_SENSORUPDATE) {
        if (!accelerometerDelegate_) return;
        const double time = event.sensor.timestamp / 1000.0;
        // A negative lastReading_ means none was delivered yet, so the first reading passes. With
        // an interval of 0.1 and a reading delivered at 2.00 s, one at 2.05 s is dropped and one
        // at 2.15 s passes.
        if (lastReading_ >= 0 && time - lastReading_ < accelerometerInterval_) return;
        lastReading_ = time;
        // SDL reports metres per second squared; dividing by standard gravity gives units of g, so
        // a device at rest measures about 1 in total.
        const double g = SDL_STANDARD_GRAVITY;
        accelerometerDelegate_({event.sensor.data[0] / g, event.sensor.data[1] / g, event.sensor.data[2] / g, time});
    } else if (keyWindow_ != nullptr && event.type != SDL_USEREVENT) {
        keyWindow_->handle(event);
    }
}

void Application::setAccelerometerDelegate(std::function<void(const Acceleration&)> delegate, double interval) {
    accelerometerDelegate_ = std::move(delegate);
    accelerometerInterval_ = interval;
    lastReading_ = -1;
    if (accelerometerDelegate_ && accelerometer_ == nullptr && hasAccelerometer()) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    }
}

bool Application::hasAccelerometer() {
    // The sensor subsystem is started on first need and stays up until the destructor; a failed
    // start is tried again at the next call.
    if (!sensorsUp_) sensorsUp_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!sensorsUp_) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return true;
    }
    return false;
}

void Application::runHandedOverWork() {
    // Cleared before the queue is taken, so work posted after the swap pushes a fresh wake-up
    // event. Cleared later, it could swallow that event and leave the work until the wait ran out.
    wakePending_ = false;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(workLock_);
        // The swap lets the batch run without the lock, so work may itself call
        // performOnMainThread; what it posts runs in the next pass.
        batch.swap(work_);
    }
    for (auto& work : batch) work();
    // Checked after the batch, so work queued ahead of terminate still runs before willTerminate.
    if (terminateRequested_ && !terminated_) {
        if (delegate_ != nullptr) delegate_->willTerminate(*this);
        terminated_ = true;
    }
}

void Application::step() {
    if (terminated_) return;
    handlePendingEvents();
    runHandedOverWork();
    if (terminated_) return;
    if (displayLink_.fire && displayLink_.isRunning && displayLink_.isRunning()) {
        lastFrame_ = nanoTime();
        displayLink_.fire();
    }
}

void Application::run() {
    while (!terminated_) {
        handlePendingEvents();
        runHandedOverWork();
        if (terminated_) break;
        int waitMilliseconds = IDLE_WAIT_MILLISECONDS;
        if (displayLink_.fire && displayLink_.isRunning && displayLink_.isRunning()) {
            const int64_t fps = displayLink_.framesPerSecond ? displayLink_.framesPerSecond() : 60;
            const int64_t interval = 1000000000LL / (fps > 0 ? fps : 60);
            const int64_t now = nanoTime();
            if (now - lastFrame_ >= interval) {
                lastFrame_ = now;
                displayLink_.fire();
                continue;
            }
            // The remaining time is rounded up, so the loop does not spin through zero-length
            // waits just before a frame. At 60 frames per second the interval is 16666666 ns;
            // 10000000 ns after the last frame, 6666666 ns remain, which gives 6 + 1 = 7 ms.
            waitMilliseconds = static_cast<int>((lastFrame_ + interval - now) / 1000000) + 1;
        }
        if (videoUp_) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, waitMilliseconds) == 1) dispatch(event);
        } else {
            // Without video no event can end the wait, so work handed over now may sit for the
            // whole sleep, at most 100 ms while the link is stopped.
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds));
        }
    }
}

void Application::terminate() {
    terminateRequested_ = true;
    wake();
}

void Application::performOnMainThread(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> guard(workLock_);
        work_.push_back(std::move(work));
    }
    wake();
}

void Application::wake() {
    // One wake-up event at a time is enough: the loop runs all handed-over work.
    if (!videoUp_ || wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void Application::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    if (!videoUp_) return;
    if (disabled) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

Rect Application::statusBarFrame() const {
    if (statusBarHidden_ || keyWindow_ == nullptr) return {};
    return {0, 0, keyWindow_->bounds().width, profile_.statusBarHeight};
}

InterfaceOrientation Application::statusBarOrientation() const {
    if (keyWindow_ == nullptr) return InterfaceOrientation::Portrait;
    const Rect area = keyWindow_->bounds();
    return area.height >= area.width ? InterfaceOrientation::Portrait : InterfaceOrientation::LandscapeRight;
}

bool Application::canOpenURL(const std::string& url) const {
    if (url.size() > 2048) return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    const bool web = startsWith(url, "https://") && url.size() > 8 && url[8] != '/';
    const bool mail = startsWith(url, "mailto:") && url.size() > 7;
    return (web || mail) && !findOnPath("xdg-open").empty();
}

bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    const std::string program = findOnPath("xdg-open");
    std::string argument0 = "xdg-open";
    std::string argument1 = url;
    // posix_spawn takes pointers to mutable characters and a null terminator, hence the local
    // string copies.
    char* arguments[] = {argument0.data(), argument1.data(), nullptr};
    reapOpeners();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
    openers_.push_back(child);
    return true;
}

void Application::reapOpeners() {
    std::erase_if(openers_, [](pid_t opener) {
        int status = 0;
        // waitpid gives 0 while the opener still runs, which keeps it in the list; its pid once it
        // has ended, or -1 on an error, drops it.
        return waitpid(opener, &status, WNOHANG) != 0;
    });
}

std::string Application::machineIdentifier() const {
    if (!profile_.machine.empty()) return profile_.machine;
    struct utsname names {};
    if (uname(&names) != 0) return "";
    return names.machine;
}

}  // namespace platform::uikit
