/*
 * Checks StringLogger on its own: which lines it keeps by level and cap, how closing and resetting
 * empty it, and how the line number in a capture lets sent lines be removed while newer ones stay.
 */
#include "nubo/core/logger/StringLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nubo::core::logger {
namespace {

TEST(StringLoggerTest, KeepsTheNewestLinesUpToTheCap) {
    StringLogger logger(LogLevel::Verbose);
    // The bound is inclusive, so one line more than the cap is logged: "t: 0" is pushed out and 1
    // to 50000 remain.
    for (int32_t n = 0; n <= StringLogger::MAX_ENTRIES; ++n) logger.i("t", std::to_string(n));
    const std::string data = logger.getData();
    EXPECT_TRUE(data.starts_with("t: 1\nt: 2\n")) << data.substr(0, 20);
    EXPECT_TRUE(data.ends_with("t: 50000\n"));
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), StringLogger::MAX_ENTRIES);
}

TEST(StringLoggerTest, LevelsOpeningAndClosing) {
    StringLogger logger;
    EXPECT_TRUE(logger.isOpen());
    EXPECT_EQ(logger.getData(), "");
    logger.d("t", "below info");
    logger.w("t", "kept");
    EXPECT_EQ(logger.getData(), "t: kept\n");
    logger.close();
    EXPECT_FALSE(logger.isOpen());
    EXPECT_EQ(logger.getData(), "");
    logger.e("t", "dropped while closed");
    logger.reset();
    EXPECT_TRUE(logger.open());
    EXPECT_EQ(logger.getData(), "");
    logger.e("t", "again");
    // Opening an open logger succeeds and keeps its lines.
    EXPECT_TRUE(logger.open());
    EXPECT_EQ(logger.getData(), "t: again\n");
    logger.reset();
    EXPECT_EQ(logger.getData(), "");
}

TEST(StringLoggerTest, RemovingWhatWasSentKeepsLinesLoggedSince) {
    StringLogger logger;
    logger.i("t", "a");
    logger.i("t", "b");
    const StringLogger::Capture sent = logger.capture();
    EXPECT_EQ(sent.data, "t: a\nt: b\n");
    logger.i("t", "c");
    logger.removeThrough(sent.lastLine);
    EXPECT_EQ(logger.getData(), "t: c\n");
    // Lines already pushed out by the cap or reset are simply gone.
    logger.reset();
    // The numbering goes on across a reset. If it started again, "d" would get a number covered by
    // the old capture and be removed with it.
    logger.i("t", "d");
    logger.removeThrough(sent.lastLine);
    EXPECT_EQ(logger.getData(), "t: d\n");
    EXPECT_EQ(StringLogger().capture().lastLine, 0u);
}

}  // namespace
}  // namespace nubo::core::logger
