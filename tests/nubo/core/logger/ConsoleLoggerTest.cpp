/*
 * Checks how ConsoleLogger hands lines to the host application: its level filters first, then the
 * host's error, info or debug call receives what is left. Constructing a logger also sets the
 * host's own log level, so the application must exist beforehand.
 */
#include "nubo/core/logger/ConsoleLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestApplication.h"

namespace nubo::core::logger {
namespace {

TEST(ConsoleLoggerTest, LinesGoToTheHostCallOfTheirLevel) {
    doz::support::TestApplication app;
    ConsoleLogger logger(LogLevel::Verbose);
    logger.e("t", "e");
    logger.w("t", "w");
    logger.i("t", "i");
    logger.d("t", "d");
    logger.v("t", "v");
    // The host has three calls for five levels, so warnings share the error call and verbose lines
    // the debug call.
    EXPECT_EQ(app.logger().lines(),
              (std::vector<std::string>{"[error] t: e", "[error] t: w", "[info] t: i", "[debug] t: d", "[debug] t: v"}));
}

TEST(ConsoleLoggerTest, ItsLevelFiltersLinesAndSetsTheHostLevel) {
    doz::support::TestApplication app;
    const std::pair<LogLevel, int32_t> cases[] = {{LogLevel::Error, 1},
                                                  {LogLevel::Warning, 2},
                                                  {LogLevel::Info, 2},
                                                  {LogLevel::Debug, 3},
                                                  {LogLevel::Verbose, 3}};
    // Each construction overwrites the host level left by the previous one; for example, Warning
    // and Info both give 2.
    for (const auto& [level, host] : cases) {
        ConsoleLogger logger(level);
        EXPECT_EQ(app.app().getLogLevel(), host) << doz::utils::enumName(level);
    }
    EXPECT_EQ(ConsoleLogger().getLogLevel(), LogLevel::Info);
    ConsoleLogger warnings(LogLevel::Warning);
    app.logger().clear();
    warnings.i("t", "dropped");
    warnings.w("t", "kept");
    EXPECT_EQ(app.logger().lines(), std::vector<std::string>{"[error] t: kept"});
}

}  // namespace
}  // namespace nubo::core::logger
