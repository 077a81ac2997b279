#pragma once

#include <atomic>
#include <string>

#include "nubo/core/logger/Logger.h"

namespace nubo::core::logger {

/// Forwards lines to the host application's log (Doz::app): errors and warnings to error(), info
/// to log(), debug and verbose to debug(). Setting its level also sets the host's log level
/// (Error 1, Warning and Info 2, Debug and Verbose 3). Always open.
class ConsoleLogger : public Logger {
public:
    /// Level Info.
    ConsoleLogger();
    explicit ConsoleLogger(LogLevel level);

    bool isOpen() override { return true; }
    bool open() override { return true; }
    void close() override {}
    LogLevel getLogLevel() override { return level_.load(); }
    void setLogLevel(LogLevel level) override;
    void log(LogLevel level, const std::string& tag, const std::string& message) override;

private:
    std::atomic<LogLevel> level_;
};

}  // namespace nubo::core::logger
