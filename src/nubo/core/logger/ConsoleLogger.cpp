/*
 * Passes log lines to the host application when there is one and mirrors the logger's own level
 * onto the host's coarser scale. The level is atomic, so one thread can change it while others
 * log, without a lock.
 */
#include "nubo/core/logger/ConsoleLogger.h"

#include "doz/Application.h"
#include "doz/Doz.h"

namespace nubo::core::logger {

ConsoleLogger::ConsoleLogger() : ConsoleLogger(LogLevel::Info) {}

ConsoleLogger::ConsoleLogger(LogLevel level) : level_(level) { setLogLevel(level); }

void ConsoleLogger::setLogLevel(LogLevel level) {
    level_.store(level);
    // Before there is an application, only the stored level changes.
    if (doz::Doz::app == nullptr) return;
    switch (level) {
        case LogLevel::Error: doz::Doz::app->setLogLevel(doz::Application::LOG_ERROR); break;
        case LogLevel::Warning:
        case LogLevel::Info: doz::Doz::app->setLogLevel(doz::Application::LOG_INFO); break;
        case LogLevel::Debug:
        case LogLevel::Verbose: doz::Doz::app->setLogLevel(doz::Application::LOG_DEBUG); break;
    }
}

void ConsoleLogger::log(LogLevel level, const std::string& tag, const std::string& message) {
    doz::Application* app = doz::Doz::app;
    // level_ filters first; a line that passes still meets the host's own level.
    if (!admits(level_.load(), level) || app == nullptr) return;
    switch (level) {
        case LogLevel::Error:
        case LogLevel::Warning: app->error(tag, message); break;
        case LogLevel::Info: app->log(tag, message); break;
        case LogLevel::Debug:
        case LogLevel::Verbose: app->debug(tag, message); break;
    }
}

}  // namespace nubo::core::logger
