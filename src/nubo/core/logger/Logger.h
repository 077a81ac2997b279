#pragma once

#include <string>

#include "nubo/core/logger/LogLevel.h"

namespace nubo::core::logger {

/// One sink of log lines behind `Log`, with its own level. Implementations are safe to call from
/// any thread. (The engine has a logger class of the same simple name; this one is the platform
/// library's.)
class Logger {
public:
    virtual ~Logger() = default;

    /// Whether the logger can take lines.
    virtual bool isOpen() = 0;
    /// Prepares the logger; the answer of isOpen().
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual LogLevel getLogLevel() = 0;
    virtual void setLogLevel(LogLevel level) = 0;

    /// One line of that level; dropped unless the logger's level admits it (and the logger is open).
    virtual void log(LogLevel level, const std::string& tag, const std::string& message) = 0;

    void e(const std::string& tag, const std::string& message) { log(LogLevel::Error, tag, message); }
    void w(const std::string& tag, const std::string& message) { log(LogLevel::Warning, tag, message); }
    void i(const std::string& tag, const std::string& message) { log(LogLevel::Info, tag, message); }
    void d(const std::string& tag, const std::string& message) { log(LogLevel::Debug, tag, message); }
    void v(const std::string& tag, const std::string& message) { log(LogLevel::Verbose, tag, message); }
};

}  // namespace nubo::core::logger
