/*
 * Builds the tag of each log line and hands the line to the loggers of one process-wide Log. The
 * static calls reach it through instance(), which makes it at first use. A line is dropped before
 * its tag is built when no logger admits its level. An error with an exception also goes to two
 * files of its own, apart from those loggers. The instance, the environment and the logger list
 * have separate locks, and a counter per thread keeps errors the log itself causes from coming
 * back into it.
 */
#include "nubo/core/logger/Log.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/logger/ConsoleLogger.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/core/logger/StringLogger.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"
#include "nubo/core/wrappers/AbstractUtility.h"

namespace nubo::core::logger {
namespace {

constexpr const char* timeStampPattern = "yyyy-MM-dd' | 'HH:mm:ss.SSS";

// The process-wide state. Never destroyed, so threads still logging while the process ends find it.
struct State {
    std::mutex instanceLock;
    std::shared_ptr<Log> instance;
    // Separate from instanceLock because Log's constructor asks for the environment while
    // instance() holds that one; a shared mutex would block on itself.
    std::mutex environmentLock;
    std::shared_ptr<LogEnvironment> environment;
};

State& state() {
    // The language initialises this once even when threads race for the first call, so it also
    // works from the start-up code of other statics.
    static State* const shared = new State();
    return *shared;
}

// The class name of a source file: its path without extension as a dotted name, shortened.
std::string classNameOf(std::string_view file) {
    std::string dotted(file);
    const size_t slash = dotted.rfind('/');
    const size_t dot = dotted.rfind('.');
    // A dot counts as an extension only after the last slash. "src/nubo/Log.cpp" becomes
    // "src.nubo.Log" and then "Log", while "a.b/run" loses nothing and gives "run".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) dotted.erase(dot);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return Log::getSimpleClassName(dotted);
}

std::string threadIdText(int64_t id) {
    char text[24];
    // At least four hexadecimal digits: 26 gives "001A". The cast turns a negative id into 16
    // digits, which still fit the buffer.
    std::snprintf(text, sizeof text, "%04" PRIX64, static_cast<uint64_t>(id));
    return text;
}

const char* loggerName(const Logger& logger) {
    if (dynamic_cast<const FileLogger*>(&logger) != nullptr) return "FileLogger";
    if (dynamic_cast<const ConsoleLogger*>(&logger) != nullptr) return "ConsoleLogger";
    if (dynamic_cast<const StringLogger*>(&logger) != nullptr) return "StringLogger";
    return "Logger";
}

// False for an empty list, so without loggers no tag is built.
bool anyAdmits(const std::vector<std::shared_ptr<Logger>>& loggers, LogLevel level) {
    return std::any_of(loggers.begin(), loggers.end(),
                       [level](const std::shared_ptr<Logger>& logger) { return admits(logger->getLogLevel(), level); });
}

// How deep this thread is in the log's own work (making the instance, handing lines to the
// loggers, keeping a host error). A host error raised by that work (the console logger's
// forwarding, a file logger's own trouble) is already in the log or would loop: it is not kept.
thread_local int32_t logWorkDepth = 0;

// A counter and not a flag, since such work can nest: the end of an inner scope must leave the
// outer one in force. The destructor lowers it on an exception too.
class LogWork {
public:
    LogWork() { ++logWorkDepth; }
    ~LogWork() { --logWorkDepth; }
    LogWork(const LogWork&) = delete;
    LogWork& operator=(const LogWork&) = delete;
};

}  // namespace

Log::Log() {
    // instance() holds instanceLock throughout this constructor. If a logger fails to open and the
    // host reports it through HostErrorLogger, keepHostError would take that lock again; the
    // raised depth makes it return first. For the same reason nothing here may call Log::e or its
    // siblings.
    const LogWork work;
    const std::shared_ptr<LogEnvironment> environment = getEnvironment();
    const bool web = environment->isWebBackend();
    const bool production = environment->isProductionBuild();
    doz::Application* app = doz::Doz::app;
    // The file takes errors only, in every build. On the web backend neither logger is added, so
    // the list starts empty.
    if (!web) loggers_.push_back(std::make_shared<FileLogger>(LogLevel::Error));
    if (web && app != nullptr) app->setLogLevel(doz::Application::LOG_NONE);
    // A desktop player starts the game from a terminal or a launcher: errors reach the console in
    // every build (the host at its error level), the rest only outside production.
    if (!web) loggers_.push_back(std::make_shared<ConsoleLogger>(production ? LogLevel::Error : LogLevel::Debug));
    for (auto it = loggers_.begin(); it != loggers_.end();) {
        const std::string name = loggerName(**it);
        if ((*it)->open()) {
            if (app != nullptr) app->log("LOG", "Opened: " + name);
            ++it;
        } else {
            if (app != nullptr) app->error("LOG", "Failed to open: " + name);
            // A logger that fails to open is dropped and not tried again, so without storage the
            // console logs alone. erase() already returns the next element, hence the ++ only in
            // the other branch.
            it = loggers_.erase(it);
        }
    }
    if (!web) {
        logThreadId_ = true;
        logFuncName_ = true;
    }
}

Log::~Log() = default;

// The returned pointer keeps the log alive for its caller even if resetForTests drops the shared
// one meanwhile. If the constructor throws, nothing is stored and the next call tries again.
std::shared_ptr<Log> Log::instance() {
    State& shared = state();
    std::lock_guard guard(shared.instanceLock);
    if (!shared.instance) shared.instance = std::shared_ptr<Log>(new Log());
    return shared.instance;
}

// The reference owns nothing and is valid only until resetForTests drops the instance.
Log& Log::getInstance() { return *instance(); }

void Log::setEnvironment(std::shared_ptr<LogEnvironment> environment) {
    State& shared = state();
    std::lock_guard guard(shared.environmentLock);
    shared.environment = std::move(environment);
}

std::shared_ptr<LogEnvironment> Log::getEnvironment() {
    State& shared = state();
    std::lock_guard guard(shared.environmentLock);
    // Made on demand, so setting a null environment means going back to the default one.
    if (!shared.environment) shared.environment = std::make_shared<DefaultLogEnvironment>();
    return shared.environment;
}

void Log::resetForTests() {
    State& shared = state();
    {
        // Released before setEnvironment takes the other lock. The next use then makes a new log
        // with the default environment.
        std::lock_guard guard(shared.instanceLock);
        shared.instance.reset();
    }
    setEnvironment(nullptr);
}

void Log::addLoggerForTests(std::shared_ptr<Logger> logger) {
    const std::shared_ptr<Log> log = instance();
    std::lock_guard guard(log->lock_);
    log->loggers_.push_back(std::move(logger));
}

void Log::e(std::string_view message, const Location& location) { post(LogLevel::Error, message, location); }

void Log::e(std::string_view message, std::exception_ptr error, const Location& location) {
    try {
        instance()->error(message, std::move(error), location);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void Log::w(std::string_view message, const Location& location) { post(LogLevel::Warning, message, location); }
void Log::i(std::string_view message, const Location& location) { post(LogLevel::Info, message, location); }
void Log::d(std::string_view message, const Location& location) { post(LogLevel::Debug, message, location); }
void Log::v(std::string_view message, const Location& location) { post(LogLevel::Verbose, message, location); }

void Log::post(LogLevel level, std::string_view message, const Location& location) {
    // message() catches its own failures; this one is for instance(), whose first call builds the
    // log and may raise.
    try {
        instance()->message(level, message, location);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void Log::error(std::string_view text, const Location& location) { message(LogLevel::Error, text, location); }
void Log::warning(std::string_view text, const Location& location) { message(LogLevel::Warning, text, location); }
void Log::info(std::string_view text, const Location& location) { message(LogLevel::Info, text, location); }
void Log::debug(std::string_view text, const Location& location) { message(LogLevel::Debug, text, location); }
void Log::verbose(std::string_view text, const Location& location) { message(LogLevel::Verbose, text, location); }

void Log::message(LogLevel level, std::string_view text, const Location& location) {
    const LogWork work;
    try {
        // A copy, so lock_ is not held while loggers write. A logger removed meanwhile stays alive
        // until this line is done.
        const std::vector<std::shared_ptr<Logger>> loggers = getLoggers();
        if (!anyAdmits(loggers, level)) return;
        const std::string tag = getTag(level, location);
        const std::string line(text);
        // One admitting logger is enough to get here, so each logger still checks its own level.
        for (const std::shared_ptr<Logger>& logger : loggers) logger->log(level, tag, line);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void Log::error(std::string_view message, std::exception_ptr error, const Location& location) {
    const LogWork work;
    try {
        const std::shared_ptr<LogEnvironment> environment = getEnvironment();
        const std::string tag = getTag(LogLevel::Error, location);
        // The text grows in two stages: the loggers get the message and the trace, and the device
        // description is added afterwards for the exception files only.
        std::string text(message);
        text += "\n--- STACK TRACE BEGIN ---\n";
        text += environment->createUtility()->getStackTrace(std::move(error));
        text += "--- STACK TRACE END ---\n";
        const std::vector<std::shared_ptr<Logger>> loggers = getLoggers();
        if (anyAdmits(loggers, LogLevel::Error)) {
            for (const std::shared_ptr<Logger>& logger : loggers) logger->e(tag, text);
        }
        // Those files are written whatever levels the loggers have, but not on the web backend.
        if (environment->isWebBackend()) return;
        text += "--- DEVICE INFO BEGIN ---\n";
        try {
            if (const std::optional<std::string> deviceInfo = environment->getDeviceInfoJson()) text += *deviceInfo;
        } catch (...) {
            // The exception file goes out without the device description.
        }
        text += "\n--- DEVICE INFO END ---\n";
        // Finding a free name and writing the file must be one step. Two threads failing within
        // the same second could otherwise pick the same name, and the second would delete the
        // first one's file.
        std::lock_guard guard(exceptionLock_);
        if (const std::optional<std::string> path = FileLogger::generateFilePath(true)) writeExceptionLog(tag, text, *path);
        if (const std::optional<std::string> path = FileLogger::getLastExceptionFilePath()) writeExceptionLog(tag, text, *path);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void Log::writeExceptionLog(const std::string& tag, const std::string& text, const std::string& path) {
    if (path.empty()) return;
    if (const std::optional<doz::files::FileHandle> handle = getEnvironment()->getStorageFileHandle(path)) {
        // FileLogger appends, so without this "exception.last" would collect every error instead
        // of holding the latest.
        if (handle->exists()) handle->deleteFile();
    }
    // A local logger that never joins loggers_, so ordinary lines cannot reach this file.
    FileLogger logger(path, LogLevel::Info);
    if (logger.open()) {
        logger.e(tag, text);
        logger.close();
    }
}

bool Log::hasLoggers(LogLevel level) { return anyAdmits(getLoggers(), level); }

std::vector<std::shared_ptr<Logger>> Log::getLoggers() {
    std::lock_guard guard(lock_);
    return loggers_;
}

void Log::keepHostError(const std::string& tag, const std::string& message) {
    // A FileLogger reports its trouble while holding its own lock_. Coming back through
    // HostErrorLogger, that report would reach the same logger and lock the mutex again.
    if (logWorkDepth > 0) return;
    const LogWork work;
    try {
        // Never made here: the host reports errors while it is still being built, before the
        // files the log needs exist. Until the game's first line makes the log, the console
        // alone has them.
        std::shared_ptr<Log> log;
        {
            State& shared = state();
            // Held just long enough to copy the pointer; the loggers run after its release.
            std::lock_guard guard(shared.instanceLock);
            log = shared.instance;
        }
        if (!log) return;
        std::vector<std::shared_ptr<Logger>> files;
        for (const std::shared_ptr<Logger>& logger : log->getLoggers()) {
            // File loggers only, as HostErrorLogger has already given the line to the console.
            if (dynamic_cast<const FileLogger*>(logger.get()) != nullptr) files.push_back(logger);
        }
        if (!anyAdmits(files, LogLevel::Error)) return;
        std::string lineTag = log->stampAndLevel(LogLevel::Error);
        // There is no source location for a host error, so the host's tag takes the place of class
        // and function.
        if (!tag.empty()) lineTag.append(" | ").append(tag);
        for (const std::shared_ptr<Logger>& logger : files) logger->e(lineTag, message);
    } catch (...) {
        // Logging never fails its caller.
    }
}

// Joins date, time, thread id if enabled, and level with " | ", the start shared by the log's own
// lines and kept host errors.
std::string Log::stampAndLevel(LogLevel level) {
    const std::shared_ptr<LogEnvironment> environment = getEnvironment();
    std::string tag = environment->createDateTimeFormatter()->format(environment->currentTimeMillis(), timeStampPattern);
    tag += " | ";
    if (logThreadId_) {
        tag += threadIdText(environment->createUtility()->getCurrentThreadId());
        tag += " | ";
    }
    tag += logLevelText(level);
    return tag;
}

std::string Log::getTag(LogLevel level, const Location& location) {
    const std::string function = location.function != nullptr ? location.function : "";
    // Without a function name the whole tag is empty, time and level included.
    if (function.empty()) return "";
    std::string tag = stampAndLevel(level);
    if (logFuncName_) {
        tag += " | ";
        tag += classNameOf(location.file != nullptr ? location.file : "");
        tag += '.';
        tag += function;
        tag += '(';
        tag += std::to_string(location.line);
        tag += ')';
    }
    return tag;
}

std::string Log::getSimpleClassName(std::string_view name) {
    const size_t dot = name.rfind('.');
    // "a.b.C" gives "C". A name without a dot, or whose last dot is its first or last character,
    // comes back whole, so the result is empty only for an empty name.
    if (dot == std::string_view::npos || dot == 0 || dot == name.size() - 1) return std::string(name);
    return std::string(name.substr(dot + 1));
}

void Log::setStringLoggerEnabled(bool enabled) {
    const std::shared_ptr<Log> log = instance();
    std::shared_ptr<Logger> removed;
    {
        std::lock_guard guard(log->lock_);
        const auto found = std::find_if(log->loggers_.begin(), log->loggers_.end(), [](const std::shared_ptr<Logger>& logger) {
            return dynamic_cast<const StringLogger*>(logger.get()) != nullptr;
        });
        // Asking for the present state changes nothing, so enabling twice does not add a second
        // logger.
        if (enabled && found == log->loggers_.end()) {
            log->loggers_.push_back(std::make_shared<StringLogger>(LogLevel::Debug));
        } else if (!enabled && found != log->loggers_.end()) {
            // Copied before the erase, which makes the iterator invalid.
            removed = *found;
            log->loggers_.erase(found);
        }
    }
    // Closed after lock_ is released, so other threads need not wait for it. A thread that copied
    // the list earlier may still hand this logger a line.
    if (removed) removed->close();
}

// Makes the log if there is none yet; the result is null while string logging is off.
std::shared_ptr<StringLogger> Log::getStringLogger() {
    for (const std::shared_ptr<Logger>& logger : instance()->getLoggers()) {
        if (auto stringLogger = std::dynamic_pointer_cast<StringLogger>(logger)) return stringLogger;
    }
    return nullptr;
}

}  // namespace nubo::core::logger
