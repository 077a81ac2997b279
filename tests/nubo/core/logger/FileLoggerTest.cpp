/*
 * Exercises FileLogger against real files in a temporary application folder. A logger is opened,
 * which settles its path, then writes lines that pass its level, and drops lines once closed.
 * Trouble with the file itself is reported to the host application's logger, or to standard error
 * when there is no application, so a failing log never depends on itself. The fixture resets the
 * global Log around each test, because the paths and the clock come from the environment installed
 * there.
 */
#include "nubo/core/logger/FileLogger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "nubo/core/logger/Log.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "nubo/support/TestLogEnvironment.h"
#include "support/TimeZone.h"

namespace nubo::core::logger {
namespace {

using doz::support::TempFolder;
using doz::support::TestApplication;

// Members are initialised before the constructor body runs, so the application and the environment
// already exist when Log is reset and given the environment.
class FileLoggerTest : public ::testing::Test {
protected:
    FileLoggerTest() {
        Log::resetForTests();
        Log::setEnvironment(environment);
    }
    // Log is global; without this reset the environment of one test would carry over into the
    // next.
    ~FileLoggerTest() override { Log::resetForTests(); }

    std::string local(const std::string& path) const { return app.folder() / ("local/" + path); }

    // File names are built from local time, so the zone is pinned to make the expected names hold
    // on any machine.
    doz::support::TimeZone zone{"UTC"};
    TestApplication app;
    std::shared_ptr<support::TestLogEnvironment> environment = std::make_shared<support::TestLogEnvironment>(true);
};

TEST_F(FileLoggerTest, OpensWritesThroughAndCloses) {
    FileLogger logger("logs/mine.log", LogLevel::Warning);
    EXPECT_FALSE(logger.isOpen());
    EXPECT_TRUE(logger.open());
    // Opening twice is harmless: it succeeds and keeps the path, and the host gets the "Already
    // opened!" line checked at the end.
    EXPECT_TRUE(logger.open());
    EXPECT_EQ(logger.getOpenPath(), "logs/mine.log");
    logger.i("t", "below the level");
    logger.w("t", "one");
    // The file is read while the logger is still open, which proves that a line reaches the disk
    // without waiting for close.
    EXPECT_EQ(TempFolder::readFile(local("logs/mine.log")), "t: one\n");
    logger.e("t", "two");
    EXPECT_EQ(TempFolder::readFile(local("logs/mine.log")), "t: one\nt: two\n");
    logger.close();
    EXPECT_FALSE(logger.isOpen());
    logger.e("t", "dropped");
    EXPECT_EQ(TempFolder::readFile(local("logs/mine.log")), "t: one\nt: two\n");
    EXPECT_EQ(app.logger().lines(),
              (std::vector<std::string>{"[info] FileLogger: Path: logs/mine.log", "[error] FileLogger: Already opened!"}));
}

TEST_F(FileLoggerTest, WithoutAPathEachOpeningStartsANewFileNamedForTheMoment) {
    // This is 2023-11-14 22:13:20.123 UTC. The name keeps whole seconds only, giving
    // 20231114_221320.
    environment->now = 1700000000123;
    FileLogger logger;
    ASSERT_TRUE(logger.open());
    EXPECT_EQ(logger.getOpenPath(), "logs/20231114_221320.log");
    logger.e("t", "first");
    logger.close();
    // The clock has not moved, so the second opening wants the same name. It finds that file
    // present and takes the suffix _1, leaving the first log intact.
    ASSERT_TRUE(logger.open());
    EXPECT_EQ(logger.getOpenPath(), "logs/20231114_221320_1.log");
    EXPECT_EQ(TempFolder::readFile(local("logs/20231114_221320.log")), "t: first\n");
}

TEST_F(FileLoggerTest, OpenFailuresAreReportedToTheHost) {
    // Simulates an environment that can give no file for a path, which makes open fail for a named
    // log.
    struct NoStorage : support::TestLogEnvironment {
        NoStorage() : TestLogEnvironment(true) {}
        std::optional<doz::files::FileHandle> getStorageFileHandle(const std::string&) const override { return std::nullopt; }
    };
    Log::setEnvironment(std::make_shared<NoStorage>());
    FileLogger named("logs/a.log");
    EXPECT_FALSE(named.open());
    EXPECT_FALSE(named.isOpen());

    // External storage whose root is a plain file is unavailable.
    TempFolder::writeFile(app.folder() / "file", "");
    doz::backends::headless::HeadlessApplicationConfiguration noExternal;
    noExternal.externalRoot = app.folder() / "file";
    TestApplication withoutStorage(nullptr, noExternal);
    // The working environment returns before the second attempt, so that failure can come only
    // from the application's unavailable storage. The application created last is the one that
    // receives the report.
    Log::setEnvironment(environment);
    FileLogger unnamed;
    EXPECT_FALSE(unnamed.open());
    EXPECT_EQ(app.logger().lines(), std::vector<std::string>{"[error] FileLogger: Failed to open: logs/a.log"});
    EXPECT_EQ(withoutStorage.logger().lines(), std::vector<std::string>{"[error] FileLogger: Storage unavailable!"});
}

TEST_F(FileLoggerTest, AFailedWriteIsReportedAndLogsOn) {
    TempFolder::makeFolder(local("logs"));
    // A folder occupies the log's name. Opening still succeeds, since the obstacle shows up only
    // at the first write.
    TempFolder::makeFolder(local("logs/taken.log"));
    FileLogger logger("logs/taken.log");
    ASSERT_TRUE(logger.open());
    logger.e("t", "lost");
    const std::vector<std::string> lines = app.logger().lines();
    ASSERT_EQ(lines.size(), 2u);
    // Only the start is compared, because the text after the path gives the reason for the
    // failure.
    EXPECT_TRUE(lines[1].starts_with("[error] FileLogger: Failed to write: logs/taken.log. ")) << lines[1];
}

// Opening a pipe for writing can block until a reader appears, so the logger has to recognise such
// a file first and give up on it.
TEST_F(FileLoggerTest, APipeOrASocketAtTheLogsNameIsRefusedAtOnceAndTheRunLogsToNoFile) {
    TempFolder::makeFolder(local("logs"));
    const std::string path = local("logs/next.log");
    int reader = -1;
    int socket = -1;
    struct Case {
        const char* what;
        std::function<void()> place;
        const char* kind;
    };
    const Case cases[] = {
        {"a pipe no one reads", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a pipe"},
        {"a pipe someone reads",
         [&] {
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
             // Without O_NONBLOCK this open would itself wait for a writer and hang the test.
             reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         "a pipe"},
        {"a socket",
         [&] {
             socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // A socket path must fit the fixed sun_path array; the strict comparison leaves room
             // for the terminating zero that the zeroed address supplies.
             ASSERT_LT(path.size(), sizeof address.sun_path);
             std::copy(path.begin(), path.end(), address.sun_path);
             ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         },
         "a socket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place();
        FileLogger logger("logs/next.log");
        ASSERT_TRUE(logger.open());
        app.logger().clear();
        logger.e("t", "first");
        // The first line triggers the refusal and closes the logger, so the second is dropped
        // silently and the host sees exactly one report.
        logger.e("t", "second");
        EXPECT_FALSE(logger.isOpen());
        EXPECT_EQ(app.logger().lines(), std::vector<std::string>{"[error] FileLogger: Not logging to logs/next.log: it is " +
                                                                 std::string(c.kind) + "; the log is off for this run"});
        if (reader >= 0) {
            char byte = 0;
            // End of file gives 0 and an empty non-blocking pipe gives -1; a result of 1 would
            // mean that a byte was written.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
            ::close(reader);
            reader = -1;
        }
        if (socket >= 0) ::close(socket);
        socket = -1;
        // The name must be free again for the next case and for the pipe created after the loop.
        std::remove(path.c_str());
    }

    // Before there is an application, the refusal goes to standard error.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    FileLogger early("logs/next.log");
    ASSERT_TRUE(early.open());
    doz::Application* const application = doz::Doz::app;
    doz::Doz::app = nullptr;
    testing::internal::CaptureStderr();
    early.e("t", "first");
    const std::string said = testing::internal::GetCapturedStderr();
    // The application is put back before the check, so the fixture is torn down in the state it
    // was built in.
    doz::Doz::app = application;
    EXPECT_EQ(said, "[error] FileLogger: Not logging to logs/next.log: it is a pipe; the log is off for this run\n");
}

}  // namespace
}  // namespace nubo::core::logger
