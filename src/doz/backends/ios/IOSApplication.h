#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doz/Application.h"
#include "doz/LifecycleListenerList.h"
#include "doz/backends/ios/IOSApplicationConfiguration.h"
#include "doz/backends/ios/IOSClipboard.h"
#include "doz/backends/ios/IOSScreenBounds.h"
#include "platform/uikit/Application.h"

namespace platform::uikit {
class Window;
}

namespace doz::backends::ios {

class IOSAudio;
class IOSGraphics;
class IOSInput;
class IOSNet;
class IOSPreferences;
class IOSUIViewController;
class IOSViewControllerListener;

/// The application on the shell: at launch it builds the window and every service in a fixed
/// order, places them in `Doz`, and runs the listener's create() and resize() between two
/// displays of the GL view; afterwards it turns the system's activity callbacks into pause,
/// resume and dispose. It owns the queue of work other threads hand to the render thread, the
/// lifecycle listeners, the log level and logger, the preferences stores and the clipboard.
/// The listener is borrowed and outlives the application. Render thread, except postRunnable,
/// the logging and the lifecycle-listener registration. Destroying the application first tells
/// the lifecycle listeners dispose() and forgets them, so no thread of theirs calls into it or
/// its services afterwards.
///
/// Lock order: the runnable lock and the lifecycle-listener lock are never held together.
class IOSApplication : public Application {
public:
    /// The system's application delegate: makes the application at launch and passes it the
    /// activity callbacks. The launcher derives from it and supplies createApplication().
    class Delegate : public platform::uikit::ApplicationDelegate {
    public:
        bool didFinishLaunching(platform::uikit::Application& application) override;
        void didBecomeActive(platform::uikit::Application& application) override;
        void willEnterForeground(platform::uikit::Application& application) override;
        void willResignActive(platform::uikit::Application& application) override;
        void willTerminate(platform::uikit::Application& application) override;

        /// Builds the configuration, the listener and the application.
        virtual std::unique_ptr<IOSApplication> createApplication() = 0;

        IOSApplication* getApp() const { return app.get(); }

    protected:
        std::unique_ptr<IOSApplication> app;
    };

    IOSApplication(ApplicationListener& listener, IOSApplicationConfiguration config);
    ~IOSApplication() override;
    IOSApplication(const IOSApplication&) = delete;
    IOSApplication& operator=(const IOSApplication&) = delete;

    /// The launch sequence; true. A service that cannot be made (no window, no GL context) fails
    /// with its error.
    bool didFinishLaunching(platform::uikit::Application& application);

    // The factories of the services, in the order launch calls them.
    virtual std::unique_ptr<IOSInput> createInput();
    virtual std::unique_ptr<IOSGraphics> createGraphics();
    virtual std::unique_ptr<Files> createFiles();
    virtual std::unique_ptr<IOSAudio> createAudio(const IOSApplicationConfiguration& config);
    /// Called by the graphics while it is constructed.
    virtual std::shared_ptr<IOSUIViewController> createUIViewController(IOSGraphics& graphics);
    /// The density guess for a device missing from the table.
    virtual int32_t guessUnknownPpi();

    IOSUIViewController* getUIViewController();
    /// The root view controller for those who must not keep it alive: it expires with the
    /// graphics (empty before the launch made them).
    std::weak_ptr<IOSUIViewController> getWeakUIViewController();
    platform::uikit::Window* getUIWindow() { return uiWindow.get(); }
    /// Recomputes the bounds from the window and the status bar, and keeps them.
    IOSScreenBounds computeBounds();
    /// The bounds computed last (computing them the first time).
    IOSScreenBounds getScreenBounds();

    void didBecomeActive();
    void willEnterForeground();
    void willResignActive();
    void willTerminate();

    ApplicationListener& getApplicationListener() override { return listener; }
    Graphics* getGraphics() override;
    Audio* getAudio() override;
    Input* getInput() override;
    Files* getFiles() override { return files.get(); }
    Net* getNet() override;

    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void setLogLevel(int32_t level) override { logLevel = level; }
    int32_t getLogLevel() override { return logLevel; }
    /// A null logger is a NullPointerException.
    void setApplicationLogger(std::shared_ptr<ApplicationLogger> logger) override;
    std::shared_ptr<ApplicationLogger> getApplicationLogger() override { return applicationLogger; }

    ApplicationType getType() override { return ApplicationType::iOS; }
    /// The major version of the phone system the device profile stands for.
    int32_t getVersion() override { return config.device.systemVersion; }
    int64_t getManagedHeap() override;
    int64_t getNativeHeap() override { return getManagedHeap(); }

    /// The one store of that name, read from Library/<name>.plist in the application's data folder
    /// (IOSFiles::appDir) at its first use. A name
    /// that would leave the folder is an IllegalArgumentException "Invalid preferences name: ".
    Preferences& getPreferences(const std::string& name) override;
    utils::Clipboard& getClipboard() override { return clipboard; }

    /// Any thread: queues the runnable for the next update and requests a frame.
    void postRunnable(std::function<void()> runnable) override;
    /// Runs the runnables posted before this update, in posting order; one that fails is logged
    /// and the others still run. Render thread.
    void processRunnables();
    /// Writes every preferences store and closes the audio output, then ends the process at once
    /// with status 0; no pause, dispose or lifecycle call is made.
    void exit() override;

    void addLifecycleListener(LifecycleListener* listener) override;
    void removeLifecycleListener(LifecycleListener* listener) override;
    /// Keeps one listener, replacing the earlier one (borrowed).
    void addViewControllerListener(IOSViewControllerListener* listener) { viewControllerListener = listener; }

    /// Calls `call` on every lifecycle listener in list order, under the list's lock.
    void forEachLifecycleListener(void (LifecycleListener::*call)());

    // The state the shell's services read.
    platform::uikit::Application* uiApp = nullptr;
    std::unique_ptr<platform::uikit::Window> uiWindow;
    ApplicationListener& listener;
    IOSViewControllerListener* viewControllerListener = nullptr;
    const IOSApplicationConfiguration config;
    std::unique_ptr<IOSInput> input;
    std::unique_ptr<IOSGraphics> graphics;
    std::unique_ptr<Files> files;
    std::unique_ptr<IOSAudio> audio;
    std::unique_ptr<IOSNet> net;
    float pixelsPerPoint = 1;
    std::optional<IOSScreenBounds> lastScreenBounds;

private:
    std::string preferencesFolder() const;

    int32_t logLevel = LOG_DEBUG;
    std::shared_ptr<ApplicationLogger> applicationLogger;
    IOSClipboard clipboard;
    std::map<std::string, std::unique_ptr<IOSPreferences>> preferences;

    std::mutex runnablesLock;
    std::vector<std::function<void()>> runnables;  // guarded by runnablesLock
    std::vector<std::function<void()>> executedRunnables;

    LifecycleListenerList lifecycleListeners;
};

}  // namespace doz::backends::ios
