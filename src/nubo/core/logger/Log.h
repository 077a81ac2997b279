#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nubo/core/logger/LogLevel.h"

namespace nubo::core::logger {

class LogEnvironment;
class Logger;
class StringLogger;

/// The platform library's logging facade: Log::e, w, i, d and v from any thread. Each message gets
/// one tag (time stamp, thread id, level text and the caller's class, function and line) and goes
/// to every logger in force that admits its level; the tag is built only when one does.
///
/// The one instance is made at the first call, with the loggers the build calls for: a
/// FileLogger(Error), the kept log, then a console logger, at Error in a production build (the
/// host shows errors only) and at Debug in other builds; a browser host gets none and a silent
/// console. Log::e(message, error) also writes the failure, its causes and the device description
/// to a new exception file and to "exception.last". The host's own errors join the kept log
/// through keepHostError (HostErrorLogger).
///
/// Thread safety: the logger list has its own lock, never held while a logger runs; each logger
/// locks itself.
class Log {
public:
    /// Where a log call was made; the default arguments fill it in at the caller.
    struct Location {
        const char* file = "";
        const char* function = "";
        uint32_t line = 0;

        static constexpr Location current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                          uint32_t line = __builtin_LINE()) {
            return Location{file, function, line};
        }
    };

    static void e(std::string_view message, const Location& location = Location::current());
    static void e(std::string_view message, std::exception_ptr error, const Location& location = Location::current());
    static void w(std::string_view message, const Location& location = Location::current());
    static void i(std::string_view message, const Location& location = Location::current());
    static void d(std::string_view message, const Location& location = Location::current());
    static void v(std::string_view message, const Location& location = Location::current());

    /// The one instance, made at the first call.
    static Log& getInstance();
    /// true adds a StringLogger(Debug) at the end of the list when there is none; false removes
    /// the string logger and its lines. Anything else changes nothing.
    static void setStringLoggerEnabled(bool enabled);
    /// The first string logger in force, or null.
    static std::shared_ptr<StringLogger> getStringLogger();

    /// Installs what logging needs of the application; null puts the default back. Install it
    /// before the first log call: the loggers are chosen when the instance is made.
    static void setEnvironment(std::shared_ptr<LogEnvironment> environment);
    static std::shared_ptr<LogEnvironment> getEnvironment();
    /// Drops the instance and the installed environment, so the next call starts afresh.
    static void resetForTests();
    /// Appends a logger to the list in force (tests watch the log through one).
    static void addLoggerForTests(std::shared_ptr<Logger> logger);
    /// Writes an error the host reported (the engine's own: a file or setting refused) to the
    /// file loggers in force, tagged with the time, the thread, "ERRO" and the host's tag. Nothing
    /// before the instance is made (never made here), nor when the host's error came from the
    /// log's own work on this thread (a line the console logger forwards, a file logger's
    /// trouble), which is in the log already or would loop.
    static void keepHostError(const std::string& tag, const std::string& message);

    /// The part of a dotted class name after its last "."; the whole name when it has no "." or
    /// when the "." is its first or last character.
    static std::string getSimpleClassName(std::string_view name);

    void error(std::string_view message, const Location& location);
    void error(std::string_view message, std::exception_ptr error, const Location& location);
    void warning(std::string_view message, const Location& location);
    void info(std::string_view message, const Location& location);
    void debug(std::string_view message, const Location& location);
    void verbose(std::string_view message, const Location& location);

    /// Whether any logger in force takes lines of that level.
    bool hasLoggers(LogLevel level);
    /// "time stamp | thread id | level | Class.function(line)", the parts present as configured;
    /// "" when the caller's position is unknown.
    std::string getTag(LogLevel level, const Location& location);
    /// A copy of the loggers in force, in order.
    std::vector<std::shared_ptr<Logger>> getLoggers();

    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

private:
    Log();
    static std::shared_ptr<Log> instance();
    static void post(LogLevel level, std::string_view message, const Location& location);
    /// "time stamp | thread id | level", the thread id as configured.
    std::string stampAndLevel(LogLevel level);
    void message(LogLevel level, std::string_view message, const Location& location);
    void writeExceptionLog(const std::string& tag, const std::string& text, const std::string& path);

    std::mutex lock_;
    std::vector<std::shared_ptr<Logger>> loggers_;
    bool logFuncName_ = false;
    bool logThreadId_ = false;
    // Keeps exception files from two threads apart while each picks its free name and writes it.
    std::mutex exceptionLock_;
};

}  // namespace nubo::core::logger
