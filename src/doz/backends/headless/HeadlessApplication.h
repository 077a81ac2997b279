#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "doz/Application.h"
#include "doz/LifecycleListenerList.h"
#include "doz/backends/headless/HeadlessApplicationConfiguration.h"
#include "doz/backends/headless/HeadlessClipboard.h"
#include "doz/backends/headless/HeadlessGraphics.h"

namespace doz::backends::headless {

class HeadlessFiles;
class HeadlessInput;
class HeadlessNet;
class HeadlessPreferences;

/// An application without a display, driven frame by frame by a test or in a blocking loop by a
/// tool. It owns its services and, from start() to dispose(), installs them in `Doz`.
///
/// Lifecycle: start() calls the listener's create() then resize(w, h); each frame() runs the
/// posted tasks in posting order, then the input events, then render(). pause() and resume()
/// tell the lifecycle listeners first, then the listener; dispose() pauses every lifecycle
/// listener, then calls the listener's dispose(), and last tells the lifecycle listeners
/// dispose() and forgets them. The listener is borrowed and must outlive the application.
///
/// Lock order: none nests; the task list and the lifecycle-listener list each have their own lock.
class HeadlessApplication : public Application {
public:
    HeadlessApplication(ApplicationListener& listener, HeadlessApplicationConfiguration configuration = {});
    ~HeadlessApplication() override;
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

    /// Installs the services in `Doz`, then create() and resize(). Once only.
    void start();
    /// One frame: the posted tasks, the input events, then render(). This and pause(), resume()
    /// and resize() need a started application that is not disposed.
    void frame();
    void pause();
    void resume();
    /// A new surface size; the listener hears resize(w, h) at once. The back buffer keeps its
    /// scale to the logical size.
    void resize(int32_t width, int32_t height);
    /// Ends the application: lifecycle listeners' pause(), the listener's dispose(), the net
    /// service's threads joined, `Doz` cleared of this application's services, then the
    /// lifecycle listeners' dispose(), after which none is called or kept. Idempotent; does
    /// nothing before start().
    void dispose();
    /// Starts when needed, then renders frames until exit(): continuously at the frame-rate
    /// cap, or on request when rendering is not continuous; then disposes.
    void run();
    bool isExitRequested() const { return exitRequested; }

    HeadlessGraphics& getHeadlessGraphics() { return *graphics; }
    /// The scripted input.
    HeadlessInput& getHeadlessInput();

    ApplicationListener& getApplicationListener() override { return listener; }
    Graphics* getGraphics() override;
    Audio* getAudio() override { return nullptr; }
    Input* getInput() override;
    Files* getFiles() override;
    Net* getNet() override;

    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;

    void setLogLevel(int32_t logLevel) override { this->logLevel = logLevel; }
    int32_t getLogLevel() override { return logLevel; }
    /// A null logger is a NullPointerException.
    void setApplicationLogger(std::shared_ptr<ApplicationLogger> applicationLogger) override;
    std::shared_ptr<ApplicationLogger> getApplicationLogger() override { return logger; }

    ApplicationType getType() override { return configuration.type; }
    /// The kernel's major version.
    int32_t getVersion() override;
    /// Bytes of heap in use (the allocator's count); the same figure for both.
    int64_t getManagedHeap() override;
    int64_t getNativeHeap() override { return getManagedHeap(); }

    /// The store of that name, created on first use from its file in the preferences folder.
    /// A name that would leave the folder ("", ".", containing "/" or "..") is an
    /// IllegalArgumentException "Invalid preferences name: " + name.
    Preferences& getPreferences(const std::string& name) override;
    utils::Clipboard& getClipboard() override { return clipboard; }

    void postRunnable(std::function<void()> runnable) override;
    /// Asks the run loop to end; the frame in progress finishes. The process goes on.
    void exit() override;

    void addLifecycleListener(LifecycleListener* listener) override;
    void removeLifecycleListener(LifecycleListener* listener) override;

private:
    /// IllegalStateException "The application is not running." outside start()..dispose().
    void checkRunning() const;
    void runPostedTasks();
    /// Calls `call` on every registered lifecycle listener, in registration order, under the
    /// list's lock; a listener removed during the pass is skipped.
    void forEachLifecycleListener(void (LifecycleListener::*call)());
    std::string preferencesFolder() const;

    ApplicationListener& listener;
    HeadlessApplicationConfiguration configuration;
    std::shared_ptr<ApplicationLogger> logger;
    int32_t logLevel;

    std::unique_ptr<HeadlessGraphics> graphics;
    std::unique_ptr<HeadlessInput> input;
    std::unique_ptr<HeadlessFiles> files;
    std::unique_ptr<HeadlessNet> net;
    HeadlessClipboard clipboard;
    std::map<std::string, std::unique_ptr<HeadlessPreferences>> preferences;

    std::mutex runnablesLock;
    std::vector<std::function<void()>> runnables;  // guarded by runnablesLock
    std::vector<std::function<void()>> executedRunnables;

    LifecycleListenerList lifecycleListeners;

    std::atomic<bool> exitRequested{false};
    bool started = false;
    bool disposed = false;
};

}  // namespace doz::backends::headless
