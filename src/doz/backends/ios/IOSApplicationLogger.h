#pragma once

#include <exception>
#include <string>

#include "doz/ApplicationLogger.h"

namespace doz::backends::ios {

/// Writes each message as one line to the system log (standard error): "[info] " + tag + ": " +
/// message ("[error] ", "[debug] "); the variants with an exception then write the exception
/// and its causes. Safe from any thread.
class IOSApplicationLogger : public ApplicationLogger {
public:
    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
};

}  // namespace doz::backends::ios
