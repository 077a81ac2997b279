/*
 * Checks which messages a tagged logger lets through and how they look when they arrive. A logger
 * is never handed an application; each test keeps a TestApplication in scope, whose own logger
 * records the lines. A message has to pass the logger's level first and the application's level
 * second.
 */
#include "doz/utils/Logger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "doz/Application.h"
#include "support/TestApplication.h"

namespace doz::utils {
namespace {

// Sends one message of each kind, with and without an exception.
void sendAll(Logger& logger) {
    // make_exception_ptr captures the error without a throw. Its type name and message are
    // expected on a second line under the message.
    const auto failure = std::make_exception_ptr(std::runtime_error("boom"));
    logger.debug("d");
    logger.debug("d2", failure);
    logger.info("i");
    logger.info("i2", failure);
    logger.error("e");
    logger.error("e2", failure);
}

TEST(LoggerTest, ATagOnlyLoggerPassesErrorsOnly) {
    support::TestApplication test;
    Logger logger("Assets");
    EXPECT_EQ(logger.getLevel(), Logger::ERROR);
    EXPECT_EQ(logger.tag, "Assets");

    sendAll(logger);

    EXPECT_EQ(test.logger().lines(), (std::vector<std::string>{"[error] Assets: e",
                                                               "[error] Assets: e2\nstd::runtime_error: boom"}));
}

TEST(LoggerTest, MessagesPassTheLoggerLevelThenTheApplicationLevel) {
    struct Case {
        int32_t loggerLevel;
        int32_t applicationLevel;
        std::vector<std::string> lines;
    };
    const std::string e = "[error] T: e";
    const std::string e2 = "[error] T: e2\nstd::runtime_error: boom";
    const std::string i = "[info] T: i";
    const std::string i2 = "[info] T: i2\nstd::runtime_error: boom";
    const std::string d = "[debug] T: d";
    const std::string d2 = "[debug] T: d2\nstd::runtime_error: boom";
    // The stricter of the two levels wins: a DEBUG logger under LOG_INFO loses its debug lines,
    // and so does an INFO logger under LOG_DEBUG. The values -5 and 99 act like NONE and DEBUG, so
    // levels are compared by size, not matched one by one. Expected lines follow the order in
    // sendAll.
    for (const Case& c : std::vector<Case>{
             {Logger::DEBUG, Application::LOG_DEBUG, {d, d2, i, i2, e, e2}},
             {Logger::DEBUG, Application::LOG_INFO, {i, i2, e, e2}},
             {Logger::DEBUG, Application::LOG_ERROR, {e, e2}},
             {Logger::DEBUG, Application::LOG_NONE, {}},
             {Logger::INFO, Application::LOG_DEBUG, {i, i2, e, e2}},
             {Logger::ERROR, Application::LOG_DEBUG, {e, e2}},
             {Logger::NONE, Application::LOG_DEBUG, {}},
             {-5, Application::LOG_DEBUG, {}},
             {99, Application::LOG_DEBUG, {d, d2, i, i2, e, e2}},
         }) {
        // A new application for each case starts with an empty record, so lines of one case cannot
        // count in the next.
        support::TestApplication test;
        test.app().setLogLevel(c.applicationLevel);
        Logger logger("T", c.loggerLevel);
        sendAll(logger);
        EXPECT_EQ(test.logger().lines(), c.lines) << "logger " << c.loggerLevel << ", app " << c.applicationLevel;
    }
}

TEST(LoggerTest, SetLevelStoresAnyValue) {
    support::TestApplication test;
    Logger logger("T");
    // Levels outside the named range come back as given, without clamping or an exception.
    for (int32_t level : {Logger::DEBUG, Logger::NONE, -1, 1000}) {
        logger.setLevel(level);
        EXPECT_EQ(logger.getLevel(), level);
    }
}

}  // namespace
}  // namespace doz::utils
