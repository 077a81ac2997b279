/*
 * Passes the host's log calls on to the wrapped console and hands the error lines to
 * Log::keepHostError as well. The console comes first, so it has the line even when the log keeps
 * nothing.
 */
#include "nubo/core/logger/HostErrorLogger.h"

#include <utility>

#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/core/wrappers/AbstractUtility.h"

namespace nubo::core::logger {

HostErrorLogger::HostErrorLogger(std::shared_ptr<doz::ApplicationLogger> console) : console(std::move(console)) {
    // The member is tested through this->, because the parameter of the same name has already been
    // moved from.
    if (this->console == nullptr) doz::utils::throwNullPointerException("console cannot be null.");
}

void HostErrorLogger::log(const std::string& tag, const std::string& message) { console->log(tag, message); }

void HostErrorLogger::log(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    console->log(tag, message, std::move(exception));
}

void HostErrorLogger::error(const std::string& tag, const std::string& message) {
    console->error(tag, message);
    Log::keepHostError(tag, message);
}

void HostErrorLogger::error(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    // The kept text is built before the console call, which takes the exception away.
    std::string kept = message;
    if (exception != nullptr) {
        // The failure and its causes, as Log::e(message, error) keeps them.
        try {
            kept += "\n" + Log::getEnvironment()->createUtility()->getStackTrace(exception);
            // The line end added above makes back() valid even for an empty message and trace. One
            // trailing line end is dropped because a file logger adds its own.
            if (kept.back() == '\n') kept.pop_back();
        } catch (...) {
            // The message alone is kept.
        }
    }
    console->error(tag, message, std::move(exception));
    Log::keepHostError(tag, kept);
}

void HostErrorLogger::debug(const std::string& tag, const std::string& message) { console->debug(tag, message); }

void HostErrorLogger::debug(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    console->debug(tag, message, std::move(exception));
}

}  // namespace nubo::core::logger
