/*
 * Runs an application listener without a display and owns the services it uses. start() publishes
 * those services in the global Doz, frame() or the run() loop drives the listener, and dispose()
 * takes everything down again. Work from other threads enters through postRunnable(), which queues
 * it under a lock and wakes the loop; the next frame runs it. The started and disposed flags are
 * plain bools, so start(), frame() and dispose() belong on one driving thread, while exitRequested
 * is atomic.
 */
#include "doz/backends/headless/HeadlessApplication.h"

#include <malloc.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/LifecycleListener.h"
#include "doz/Net.h"
#include "doz/backends/headless/ConsoleApplicationLogger.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/backends/headless/HeadlessInput.h"
#include "doz/backends/headless/HeadlessNet.h"
#include "doz/backends/headless/HeadlessPreferences.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::headless {

namespace {

int64_t steadyNanoTime() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Zero or negative counts as not configured: a back-buffer width of 0 with a width of 640 gives
// 640.
int32_t orDefault(int32_t value, int32_t fallback) {
    return value > 0 ? value : fallback;
}

// The back-buffer size of a logical size, keeping the configured scale.
int32_t scaled(int32_t size, int32_t configuredSize, int32_t configuredBackBuffer) {
    // Without a configured scale the back buffer equals the logical size.
    if (configuredBackBuffer <= 0 || configuredSize <= 0) return size;
    // With 640 configured over a back buffer of 1280, a new width of 800 gives 800 * 1280 / 640 =
    // 1600. The product is taken in 64 bits so it can't overflow, and the division rounds down.
    return static_cast<int32_t>(static_cast<int64_t>(size) * configuredBackBuffer / configuredSize);
}

}  // namespace

HeadlessApplication::HeadlessApplication(ApplicationListener& listener, HeadlessApplicationConfiguration config)
    : listener(listener), configuration(std::move(config)), logger(configuration.logger),
      logLevel(configuration.logLevel) {
    if (logger == nullptr) logger = std::make_shared<ConsoleApplicationLogger>();
    // Filled in before the graphics object is made, because that object receives the clock.
    if (!configuration.nanoTime) configuration.nanoTime = steadyNanoTime;
    graphics = std::make_unique<HeadlessGraphics>(
        configuration.width, configuration.height, orDefault(configuration.backBufferWidth, configuration.width),
        orDefault(configuration.backBufferHeight, configuration.height), configuration.ppi, configuration.nanoTime);
    graphics->setForegroundFPS(configuration.foregroundFPS);
    input = std::make_unique<HeadlessInput>();
    files = std::make_unique<HeadlessFiles>(configuration.classpathRoot, configuration.internalRoot,
                                            configuration.externalRoot, configuration.localRoot);
    net = std::make_unique<HeadlessNet>();
}

HeadlessApplication::~HeadlessApplication() {
    dispose();
}

void HeadlessApplication::start() {
    if (started) utils::throwIllegalStateException("The application has already started.");
    started = true;
    // Doz is filled before create(), so the listener can already use the services there.
    Doz::app = this;
    Doz::graphics = graphics.get();
    Doz::audio = nullptr;
    Doz::input = input.get();
    Doz::files = files.get();
    Doz::net = net.get();
    listener.create();
    listener.resize(graphics->getWidth(), graphics->getHeight());
}

void HeadlessApplication::checkRunning() const {
    if (!started || disposed) utils::throwIllegalStateException("The application is not running.");
}

void HeadlessApplication::frame() {
    checkRunning();
    graphics->updateTime();
    runPostedTasks();
    input->processEvents();
    listener.render();
}

void HeadlessApplication::runPostedTasks() {
    {
        // The queue is swapped out under the lock and run without it, so a task may itself call
        // postRunnable() without deadlock. Such a task waits for the next frame.
        std::lock_guard<std::mutex> guard(runnablesLock);
        executedRunnables.clear();
        std::swap(executedRunnables, runnables);
    }
    for (size_t i = 0; i < executedRunnables.size(); ++i) {
        try {
            executedRunnables[i]();
        } catch (...) {
            // The tasks after the failing one are not lost: they run first in the next frame.
            std::lock_guard<std::mutex> guard(runnablesLock);
            // If A, B and C are queued and B throws, C goes back ahead of anything posted
            // meanwhile. B is dropped, not retried, and the exception leaves frame() before input
            // and render.
            runnables.insert(runnables.begin(), std::make_move_iterator(executedRunnables.begin() + i + 1),
                             std::make_move_iterator(executedRunnables.end()));
            executedRunnables.clear();
            throw;
        }
    }
    executedRunnables.clear();
}

void HeadlessApplication::pause() {
    checkRunning();
    forEachLifecycleListener(&LifecycleListener::pause);
    listener.pause();
}

void HeadlessApplication::resume() {
    checkRunning();
    forEachLifecycleListener(&LifecycleListener::resume);
    listener.resume();
    graphics->resetDeltaTime();
}

void HeadlessApplication::resize(int32_t width, int32_t height) {
    checkRunning();
    // Scaling starts from the configured sizes, not the current ones, so rounding doesn't build up
    // over repeated resizes.
    graphics->setSize(width, height, scaled(width, configuration.width, configuration.backBufferWidth),
                      scaled(height, configuration.height, configuration.backBufferHeight));
    listener.resize(width, height);
}

void HeadlessApplication::dispose() {
    if (!started || disposed) return;
    // Set before the callbacks, so a dispose() made from one of them returns at once and a frame()
    // throws.
    disposed = true;
    forEachLifecycleListener(&LifecycleListener::pause);
    listener.dispose();
    net->dispose();
    // If another application has installed itself since, its services stay in place.
    if (Doz::app == this) {
        Doz::app = nullptr;
        Doz::graphics = nullptr;
        Doz::audio = nullptr;
        Doz::input = nullptr;
        Doz::files = nullptr;
        Doz::net = nullptr;
    }
    // Last, with `Doz` cleared, so no timer made now takes this application for its own.
    lifecycleListeners.disposeAll();
}

void HeadlessApplication::run() {
    if (!started) start();
    while (!exitRequested) {
        // The request is taken first even in continuous mode, so it doesn't linger and cause an
        // extra frame once continuous rendering is switched off.
        if (!graphics->takeRenderingRequest() && !graphics->isContinuousRendering()) {
            // The wait is given 100 ms as its limit, after which the loop checks exitRequested
            // again.
            graphics->waitForRenderingRequest(std::chrono::nanoseconds(std::chrono::milliseconds(100)).count());
            continue;
        }
        // Pacing reads the real steady clock, not the configured nanoTime, since the sleep below
        // takes real time.
        const int64_t frameStart = steadyNanoTime();
        frame();
        const int32_t fps = graphics->getForegroundFPS();
        if (fps > 0 && !exitRequested) {
            // At 60 fps a frame gets 16,666,666 ns; one that took 10 ms sleeps for about 6.7 ms. A
            // late frame doesn't shorten the next, and a rate of 0 or less means no cap.
            const int64_t frameEnd = frameStart + 1000000000LL / fps;
            const int64_t now = steadyNanoTime();
            if (now < frameEnd) std::this_thread::sleep_for(std::chrono::nanoseconds(frameEnd - now));
        }
    }
    dispose();
}

void HeadlessApplication::exit() {
    // The flag is set before the request, so a loop woken by it sees the flag.
    exitRequested = true;
    graphics->requestRendering();
}

HeadlessInput& HeadlessApplication::getHeadlessInput() {
    return *input;
}

Graphics* HeadlessApplication::getGraphics() {
    return graphics.get();
}

Input* HeadlessApplication::getInput() {
    return input.get();
}

Files* HeadlessApplication::getFiles() {
    return files.get();
}

Net* HeadlessApplication::getNet() {
    return net.get();
}

void HeadlessApplication::log(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_INFO) logger->log(tag, message);
}

void HeadlessApplication::log(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_INFO) logger->log(tag, message, std::move(exception));
}

void HeadlessApplication::error(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_ERROR) logger->error(tag, message);
}

void HeadlessApplication::error(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_ERROR) logger->error(tag, message, std::move(exception));
}

void HeadlessApplication::debug(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_DEBUG) logger->debug(tag, message);
}

void HeadlessApplication::debug(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_DEBUG) logger->debug(tag, message, std::move(exception));
}

void HeadlessApplication::setApplicationLogger(std::shared_ptr<ApplicationLogger> applicationLogger) {
    // The logging methods use logger without a null check, so null is refused here.
    if (applicationLogger == nullptr) utils::throwNullPointerException("applicationLogger cannot be null.");
    logger = std::move(applicationLogger);
}

int32_t HeadlessApplication::getVersion() {
    struct utsname names {};
    if (uname(&names) != 0) return 0;
    // strtol stops at the first non-digit, so "6.8.0-generic" gives 6. A failed uname() gives 0.
    return static_cast<int32_t>(std::strtol(names.release, nullptr, 10));
}

int64_t HeadlessApplication::getManagedHeap() {
    return static_cast<int64_t>(mallinfo2().uordblks);
}

std::string HeadlessApplication::preferencesFolder() const {
    if (!configuration.preferencesFolder.empty()) return configuration.preferencesFolder;
    // Only an absolute path is accepted; an unset, empty or relative variable falls through to
    // HOME, and then to a folder relative to the working directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        return std::string(config) + "/doz/preferences";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config/doz/preferences";
    }
    return "preferences";
}

Preferences& HeadlessApplication::getPreferences(const std::string& name) {
    // The name is appended to the folder path below, so it is checked first.
    if (!HeadlessPreferences::isValidName(name)) {
        utils::throwIllegalArgumentException("Invalid preferences name: " + name);
    }
    auto found = preferences.find(name);
    if (found == preferences.end()) {
        found = preferences
                    .emplace(name, std::make_unique<HeadlessPreferences>(preferencesFolder() + "/" + name, this))
                    .first;
    }
    // The map keeps each store until the application is destroyed, so the reference stays valid
    // and the same name gives the same object.
    return *found->second;
}

void HeadlessApplication::postRunnable(std::function<void()> runnable) {
    {
        std::lock_guard<std::mutex> guard(runnablesLock);
        runnables.push_back(std::move(runnable));
    }
    // Requested after the push and outside the lock, so a loop waiting in non-continuous mode
    // wakes and finds the task.
    graphics->requestRendering();
}

void HeadlessApplication::addLifecycleListener(LifecycleListener* lifecycleListener) {
    lifecycleListeners.add(lifecycleListener);
}

void HeadlessApplication::removeLifecycleListener(LifecycleListener* lifecycleListener) {
    lifecycleListeners.remove(lifecycleListener);
}

void HeadlessApplication::forEachLifecycleListener(void (LifecycleListener::*call)()) {
    lifecycleListeners.forEach(call);
}

}  // namespace doz::backends::headless
