#pragma once

#include <exception>
#include <memory>
#include <string>

#include "doz/ApplicationLogger.h"

namespace nubo::core::logger {

/// The host's log sink with the kept log behind it: every line goes to the sink it wraps (the
/// console), and each error also to the log's files (Log::keepHostError), so that what the engine
/// refuses (a settings file, a stored value) is kept beside the game's own errors. The host's
/// level still decides what reaches it. Safe from any thread.
class HostErrorLogger : public doz::ApplicationLogger {
public:
    /// Wraps `console`, which must not be null.
    explicit HostErrorLogger(std::shared_ptr<doz::ApplicationLogger> console);

    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;

private:
    const std::shared_ptr<doz::ApplicationLogger> console;
};

}  // namespace nubo::core::logger
