#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz {

class ApplicationListener;
class ApplicationLogger;
class Audio;
class Files;
class Graphics;
class Input;
class LifecycleListener;
class Net;
class Preferences;

namespace utils {
class Clipboard;
}

/// The running application: its services, its log sink and its hand-over queue to the render
/// thread. Everything runs on the render thread except postRunnable, addLifecycleListener and
/// removeLifecycleListener, which any thread may call.
class Application {
public:
    static constexpr int32_t LOG_NONE = 0;
    static constexpr int32_t LOG_ERROR = 1;
    static constexpr int32_t LOG_INFO = 2;
    static constexpr int32_t LOG_DEBUG = 3;

    /// The platform kind; callers compare it to choose platform behaviour.
    enum class ApplicationType { Android, Desktop, HeadlessDesktop, Applet, WebGL, iOS };

    virtual ~Application() = default;

    /// The listener the application was built with.
    virtual ApplicationListener& getApplicationListener() = 0;
    /// The services; a host without one of them answers null.
    virtual Graphics* getGraphics() = 0;
    virtual Audio* getAudio() = 0;
    virtual Input* getInput() = 0;
    virtual Files* getFiles() = 0;
    virtual Net* getNet() = 0;

    /// Info message, emitted when the level is at least LOG_INFO.
    virtual void log(const std::string& tag, const std::string& message) = 0;
    /// The same with the exception printed after the message.
    virtual void log(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;
    /// Error message, emitted when the level is at least LOG_ERROR.
    virtual void error(const std::string& tag, const std::string& message) = 0;
    virtual void error(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;
    /// Debug message, emitted when the level is at least LOG_DEBUG.
    virtual void debug(const std::string& tag, const std::string& message) = 0;
    virtual void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) = 0;

    virtual void setLogLevel(int32_t logLevel) = 0;
    virtual int32_t getLogLevel() = 0;
    /// Replaces the sink that emitted messages go to (shared with the caller).
    virtual void setApplicationLogger(std::shared_ptr<ApplicationLogger> applicationLogger) = 0;
    virtual std::shared_ptr<ApplicationLogger> getApplicationLogger() = 0;

    virtual ApplicationType getType() = 0;
    /// The operating system's major version.
    virtual int32_t getVersion() = 0;
    /// Bytes of heap in use.
    virtual int64_t getManagedHeap() = 0;
    virtual int64_t getNativeHeap() = 0;

    /// The preferences store of that name, owned by the application.
    virtual Preferences& getPreferences(const std::string& name) = 0;
    /// The system clipboard, owned by the application.
    virtual utils::Clipboard& getClipboard() = 0;

    /// Callable from any thread: the task runs on the render thread at the start of the next
    /// frame, after the tasks posted before it; posting also requests a frame.
    virtual void postRunnable(std::function<void()> runnable) = 0;
    /// Ends the application.
    virtual void exit() = 0;

    /// Registers a listener (borrowed: its owner removes it before it dies), under the lock of
    /// the listener list; any thread. Before the application goes away it tells every listener
    /// still registered dispose() and forgets it.
    virtual void addLifecycleListener(LifecycleListener* listener) = 0;
    virtual void removeLifecycleListener(LifecycleListener* listener) = 0;
};

}  // namespace doz

template <>
struct doz::utils::EnumTraits<doz::Application::ApplicationType> {
    static constexpr std::string_view typeName = "Application.ApplicationType";
    static constexpr std::array<std::string_view, 6> names{"Android", "Desktop", "HeadlessDesktop",
                                                           "Applet",  "WebGL",   "iOS"};
};
