/*
 * Each call compares the stored level first and only then forwards the tag and message to
 * Doz::app, so a suppressed call never touches Doz::app, while one that passes needs it to be set.
 */
#include "doz/utils/Logger.h"

#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"

namespace doz::utils {

Logger::Logger(std::string tag) : Logger(std::move(tag), ERROR) {}

// Inside the initializers the parameter hides the member, so the move empties the parameter; the
// const member then keeps that tag for life.
Logger::Logger(std::string tag, int32_t level) : tag(std::move(tag)), level(level) {}

void Logger::debug(const std::string& message) {
    if (level >= DEBUG) Doz::app->debug(tag, message);
}

void Logger::debug(const std::string& message, std::exception_ptr exception) {
    if (level >= DEBUG) Doz::app->debug(tag, message, std::move(exception));
}

void Logger::info(const std::string& message) {
    // Levels 2 and 3 pass here; 1 and 0 do not.
    if (level >= INFO) Doz::app->log(tag, message);
}

void Logger::info(const std::string& message, std::exception_ptr exception) {
    if (level >= INFO) Doz::app->log(tag, message, std::move(exception));
}

void Logger::error(const std::string& message) {
    // Level 0 or any negative level stops even errors.
    if (level >= ERROR) Doz::app->error(tag, message);
}

void Logger::error(const std::string& message, std::exception_ptr exception) {
    if (level >= ERROR) Doz::app->error(tag, message, std::move(exception));
}

void Logger::setLevel(int32_t newLevel) {
    level = newLevel;
}

int32_t Logger::getLevel() {
    return level;
}

}  // namespace doz::utils
