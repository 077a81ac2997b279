/*
 * Tests the global Log and the loggers behind it. The first call to getInstance chooses loggers
 * from the environment's build and host kind; after that a call such as Log::e builds a tag from
 * clock, thread, level and caller and passes the line to the loggers. An error carrying an
 * exception is additionally written, with device information, to exception files. Other tests
 * cover file naming, the clean-up of old logs, the in-memory string logger and use from many
 * threads. Because Log is shared by the process, a test installs its environment before the first
 * use and resets Log afterwards.
 */
#include "nubo/core/logger/Log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doz/Application.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/logger/ConsoleLogger.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/logger/HostErrorLogger.h"
#include "nubo/core/logger/StringLogger.h"
#include "nubo/support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "nubo/support/TestLogEnvironment.h"
#include "support/TimeZone.h"

namespace nubo::core::logger {
namespace {

using doz::support::TempFolder;
using doz::support::TestApplication;
using support::TestLogEnvironment;

// A headless application with its storage, UTC, and a fresh Log over a test environment.
class LogFixture {
public:
    // The application is created first, then Log is reset and given the environment. Loggers are
    // not chosen here, so a test can still adjust the environment, for instance its web flag,
    // before its first log call.
    explicit LogFixture(bool production, doz::backends::headless::HeadlessApplicationConfiguration configuration = {})
        : app(nullptr, std::move(configuration)), environment(std::make_shared<TestLogEnvironment>(production)) {
        Log::resetForTests();
        Log::setEnvironment(environment);
    }
    ~LogFixture() { Log::resetForTests(); }

    std::string logs() const { return app.folder() / "local/logs"; }
    // Folder entries come in no fixed order, so they are sorted to allow comparison with a literal
    // list.
    std::vector<std::string> logFiles() const {
        std::vector<std::string> names = TempFolder::entries(logs());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string read(const std::string& name) const { return TempFolder::readFile(logs() + "/" + name); }

    doz::support::TimeZone zone{"UTC"};
    TestApplication app;
    std::shared_ptr<TestLogEnvironment> environment;
};

// Describes a logger by kind and level, such as "FileLogger Error", so that a whole logger list
// can be compared as text.
std::string loggerText(const std::shared_ptr<Logger>& logger) {
    const char* kind = dynamic_cast<FileLogger*>(logger.get())      ? "FileLogger"
                       : dynamic_cast<ConsoleLogger*>(logger.get()) ? "ConsoleLogger"
                                                                    : "other";
    return std::string(kind) + " " + std::string(doz::utils::enumName(logger->getLogLevel()));
}

// Builds the tag expected from the default clock, which stands at 0, and the default thread 5. A
// test passes the same Location to the log call, so the line number matches however the file is
// edited.
std::string tagAt(const Log::Location& here, const char* level, const char* thread = "0005") {
    return std::string("1970-01-01 | 00:00:00.000 | ") + thread + " | " + level + " | LogTest.TestBody(" +
           std::to_string(here.line) + ")";
}

// Produces an exception with a cause inside it. throw_with_nested has to run inside the inner
// catch, since it attaches the exception being handled at that moment; the outer catch then
// returns the pair as one pointer.
std::exception_ptr nestedFailure() {
    try {
        try {
            throw std::runtime_error("disk gone");
        } catch (...) {
            std::throw_with_nested(doz::utils::IllegalStateException("save failed"));
        }
    } catch (...) {
        return std::current_exception();
    }
}

// Both the build and the host matter: a web host gets no loggers and host level 0, and elsewhere
// the build decides how much the console shows.
TEST(LogTest, TheBuildChoosesTheLoggersAndTheHostLevel) {
    struct Case {
        bool production;
        bool web;
        std::vector<std::string> loggers;
        int32_t hostLevel;
    };
    const Case cases[] = {
        {true, false, {"FileLogger Error", "ConsoleLogger Error"}, 1},
        {true, true, {}, 0},
        {false, false, {"FileLogger Error", "ConsoleLogger Debug"}, 3},
        {false, true, {}, 0},
    };
    for (const Case& c : cases) {
        LogFixture fixture(c.production);
        // This must come before getInstance, which reads the environment when it picks the
        // loggers.
        fixture.environment->web = c.web;
        std::vector<std::string> loggers;
        for (const auto& logger : Log::getInstance().getLoggers()) loggers.push_back(loggerText(logger));
        EXPECT_EQ(loggers, c.loggers) << "production " << c.production << ", web " << c.web;
        EXPECT_EQ(fixture.app.app().getLogLevel(), c.hostLevel);
        const std::vector<std::string> host = fixture.app.logger().lines();
        const bool announced = std::find(host.begin(), host.end(), "[info] LOG: Opened: ConsoleLogger") != host.end();
        // The announcement is an information line, so it passes the console's Debug level in a
        // development build but not the Error level of a production one.
        EXPECT_EQ(announced, !c.production && !c.web) << "production " << c.production << ", web " << c.web;
    }
}

// Skipping the tag matters because it needs a date formatter; silent calls should cost next to
// nothing.
TEST(LogTest, AProductionBuildWritesErrorsOnlyAndBuildsNoTagForTheRest) {
    LogFixture fixture(true);
    Log::getInstance();
    // Start-up may ask for formatters itself, so the count is taken after getInstance and only
    // later requests would change it.
    const int32_t formattersAtStart = fixture.environment->formatters;
    Log::w("warning");
    Log::i("info");
    Log::d("debug");
    Log::v("verbose");
    EXPECT_EQ(fixture.environment->formatters, formattersAtStart);
    // No file exists yet although a file logger is in place: the log file appears with the first
    // line written to it.
    EXPECT_TRUE(fixture.logFiles().empty());

    // The position is captured once and passed explicitly, so the expected tag names this line and
    // not that of the call.
    const auto here = Log::Location::current();
    Log::e("It broke", here);
    ASSERT_EQ(fixture.logFiles(), std::vector<std::string>{"19700101_000000.log"});
    EXPECT_EQ(fixture.read("19700101_000000.log"), tagAt(here, "ERRO") + ": It broke\n");
}

// What a person must act on reaches the console and the kept log in a production build too: the
// game's errors and the engine's own (a refused settings file), each once; the rest stays silent.
TEST(LogTest, AProductionBuildShowsEveryErrorOnTheConsoleAndKeepsTheHostsInTheLogFile) {
    LogFixture fixture(true);
    doz::Application& host = fixture.app.app();
    // The wrapper goes around the host's existing logger, so engine errors still reach the console
    // and are also passed to Log's file. It is installed before the loggers are created.
    host.setApplicationLogger(std::make_shared<HostErrorLogger>(host.getApplicationLogger()));
    Log::getInstance();
    // Lines written during start-up are counted here and skipped later, leaving only those caused
    // by the calls below.
    const size_t before = fixture.app.logger().lines().size();

    host.error("IOSPreferences", "Preferences file Brisora.plist is a pipe; kept as Brisora.plist.corrupt");
    const auto here = Log::Location::current();
    Log::e("History. Unreadable file", here);
    Log::w("warning");
    host.log("IOSApplication", "an information");
    host.error("IOSPreferences", "Failed to write", std::make_exception_ptr(std::runtime_error("disk full")));

    const std::vector<std::string> all = fixture.app.logger().lines();
    const std::vector<std::string> console(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    // The game's error shows its full tag, while the engine's errors appear under their own tag
    // alone. The warning and the information are absent, and no error appears twice, though engine
    // errors pass through both paths.
    EXPECT_EQ(console, (std::vector<std::string>{
                           "[error] IOSPreferences: Preferences file Brisora.plist is a pipe; kept as Brisora.plist.corrupt",
                           "[error] " + tagAt(here, "ERRO") + ": History. Unreadable file",
                           "[error] IOSPreferences: Failed to write\nstd::runtime_error: disk full",
                       }));
    // In the file an engine error gets time, thread and level like other lines, but its own tag
    // stands where the caller's position would be.
    const std::string kept = "1970-01-01 | 00:00:00.000 | 0005 | ERRO | IOSPreferences: ";
    EXPECT_EQ(fixture.read("19700101_000000.log"),
              kept + "Preferences file Brisora.plist is a pipe; kept as Brisora.plist.corrupt\n" + tagAt(here, "ERRO") +
                  ": History. Unreadable file\n" + kept + "Failed to write\nstd::runtime_error: disk full\n");
}

TEST(LogTest, TagsCarryTheTimeTheThreadTheLevelAndTheCaller) {
    LogFixture fixture(false);
    fixture.environment->now = 1700000000123;
    struct Case {
        int64_t thread;
        const char* text;
    };
    // The thread id is written in upper-case hexadecimal, padded to at least four digits and never
    // cut: 5 gives 0005 and 0xabcde gives ABCDE.
    const Case cases[] = {{5, "0005"}, {0, "0000"}, {0x1a2b, "1A2B"}, {0xabcde, "ABCDE"}};
    for (const Case& c : cases) {
        fixture.environment->threadId = c.thread;
        const auto here = Log::Location::current();
        EXPECT_EQ(Log::getInstance().getTag(LogLevel::Warning, here),
                  std::string("2023-11-14 | 22:13:20.123 | ") + c.text + " | WARN | LogTest.TestBody(" +
                      std::to_string(here.line) + ")");
    }
    // A browser host has no thread ids nor caller positions in its tags.
    LogFixture web(false);
    web.environment->web = true;
    EXPECT_EQ(Log::getInstance().getTag(LogLevel::Verbose, Log::Location::current()),
              "1970-01-01 | 00:00:00.000 | VERB");
}

TEST(LogTest, SimpleClassNames) {
    // The text after the last dot is the simple name, and a $4 suffix stays. A name with its last
    // dot at the very start or end is returned whole, so the result is not cut down to nothing for
    // "ends.with.".
    const std::pair<const char*, const char*> cases[] = {
        {"nubo.core.net.PlatformNetConnection", "PlatformNetConnection"},
        {"PluginConnection$4", "PluginConnection$4"},
        {"nubo.core.PluginConnection$4", "PluginConnection$4"},
        {"ends.with.", "ends.with."},
        {".Leading", ".Leading"},
        {"", ""},
    };
    for (const auto& [name, simple] : cases) EXPECT_EQ(Log::getSimpleClassName(name), simple) << name;
}

// The same failure goes to three files: the running log, an exception file of its own, and
// exception.last.
TEST(LogTest, AnErrorWithAFailureWritesItsTraceAndTheDeviceToTwoExceptionFiles) {
    LogFixture fixture(true);
    fixture.environment->deviceInfo = R"({"OS":{"Name":"Linux"}})";
    const auto here = Log::Location::current();
    Log::e("Save failed", nestedFailure(), here);

    // The outer exception comes first and its cause follows on a "Caused by" line, each with its
    // type name.
    const std::string trace = "Save failed\n--- STACK TRACE BEGIN ---\n"
                              "doz::utils::IllegalStateException: save failed\nCaused by: std::runtime_error: disk gone\n"
                              "--- STACK TRACE END ---\n";
    // The exception record repeats the tagged trace and adds the device block, which the ordinary
    // log leaves out.
    const std::string record = tagAt(here, "ERRO") + ": " + trace + "--- DEVICE INFO BEGIN ---\n" +
                               R"({"OS":{"Name":"Linux"}})" + "\n--- DEVICE INFO END ---\n" + "\n";
    EXPECT_EQ(fixture.logFiles(),
              (std::vector<std::string>{"19700101_000000.exc.log", "19700101_000000.log", "exception.last"}));
    EXPECT_EQ(fixture.read("19700101_000000.log"), tagAt(here, "ERRO") + ": " + trace + "\n");
    EXPECT_EQ(fixture.read("19700101_000000.exc.log"), record);
    EXPECT_EQ(fixture.read("exception.last"), record);
    const auto exceptionFiles = FileLogger::getExceptionLogFiles();
    ASSERT_TRUE(exceptionFiles.has_value());
    // exception.last repeats a record that already has its own file, so the listing leaves it out
    // and one failure counts once.
    ASSERT_EQ(exceptionFiles->size(), 1u);
    EXPECT_EQ((*exceptionFiles)[0].name(), "19700101_000000.exc.log");
}

// Exception files do not depend on the file logger, so a crash record survives even when the
// ordinary log could not be opened.
TEST(LogTest, ExceptionFilesAreWrittenWithoutLoggersAndWithoutTheDeviceWhenItFails) {
    // External storage whose root is a plain file is unavailable.
    TempFolder blocker;
    TempFolder::writeFile(blocker / "file", "");
    doz::backends::headless::HeadlessApplicationConfiguration noExternalStorage;
    noExternalStorage.externalRoot = blocker / "file";
    LogFixture fixture(true, noExternalStorage);
    // Collecting device information now fails, and that must not cost the record itself.
    fixture.environment->deviceInfoFails = true;
    std::vector<std::string> loggers;
    for (const auto& logger : Log::getInstance().getLoggers()) loggers.push_back(loggerText(logger));
    EXPECT_EQ(loggers, std::vector<std::string>{"ConsoleLogger Error"}) << "no file logger";
    Log::e("Broken", std::make_exception_ptr(std::logic_error("bad")));
    // There is no plain .log here, because no file logger was created; the two exception files are
    // written through the application's local folder.
    EXPECT_EQ(fixture.logFiles(), (std::vector<std::string>{"19700101_000000.exc.log", "exception.last"}));
    const std::string last = fixture.read("exception.last");
    // The device block keeps its frame with nothing inside. The record is searched instead of
    // compared whole, as the tag in front holds a caller line not captured here.
    EXPECT_NE(last.find("Broken\n--- STACK TRACE BEGIN ---\nstd::logic_error: bad\n--- STACK TRACE END ---\n"
                        "--- DEVICE INFO BEGIN ---\n\n--- DEVICE INFO END ---\n"),
              std::string::npos)
        << last;
}

// A browser host gets neither loggers nor exception files, even for an error with an exception.
TEST(LogTest, ABrowserHostWritesNoExceptionFiles) {
    LogFixture fixture(false);
    fixture.environment->web = true;
    Log::e("Broken", std::make_exception_ptr(std::logic_error("bad")));
    EXPECT_TRUE(fixture.logFiles().empty());
}

TEST(LogTest, TwoErrorsInOneSecondKeepBothExceptionFiles) {
    LogFixture fixture(true);
    Log::e("first", std::make_exception_ptr(std::logic_error("one")));
    // At 999 milliseconds the clock is still within second 0, so both errors ask for the name
    // 19700101_000000.
    fixture.environment->now = 999;
    Log::e("second", std::make_exception_ptr(std::logic_error("two")));
    EXPECT_EQ(fixture.logFiles(), (std::vector<std::string>{"19700101_000000.exc.log", "19700101_000000.log",
                                                            "19700101_000000_1.exc.log", "exception.last"}));
    EXPECT_NE(fixture.read("19700101_000000.exc.log").find(": first\n"), std::string::npos);
    EXPECT_NE(fixture.read("19700101_000000_1.exc.log").find(": second\n"), std::string::npos);
    // exception.last is replaced and not appended to, so it holds the second error alone; the
    // numbered files keep both.
    EXPECT_NE(fixture.read("exception.last").find(": second\n"), std::string::npos);
    EXPECT_EQ(fixture.read("exception.last").find(": first\n"), std::string::npos);
}

TEST(LogTest, LogPathsJoinTheFolderWithoutADoubleSlash) {
    // The environment may give its folder with or without a trailing slash, and both forms must
    // lead to identical paths.
    for (const char* folder : {"logs/", "logs"}) {
        TestApplication app;
        doz::support::TimeZone zone("UTC");
        Log::resetForTests();
        Log::setEnvironment(std::make_shared<TestLogEnvironment>(true, folder));
        EXPECT_EQ(FileLogger::generateFilePath(), "logs/19700101_000000.log") << folder;
        EXPECT_EQ(FileLogger::generateFilePath(true), "logs/19700101_000000.exc.log") << folder;
        EXPECT_EQ(FileLogger::getLastExceptionFilePath(), "logs/exception.last") << folder;
        Log::resetForTests();
    }
    // Without storage there is no log folder and so no path.
    Log::resetForTests();
    // The reset also dropped the environment, so each of these functions answers std::nullopt
    // instead of failing.
    EXPECT_EQ(FileLogger::generateFilePath(), std::nullopt);
    EXPECT_EQ(FileLogger::getLastExceptionFilePath(), std::nullopt);
    EXPECT_EQ(FileLogger::getExceptionLogFiles(), std::nullopt);
}

// Creates a file with a chosen age. The milliseconds are split into seconds and nanoseconds:
// 1699999999999 becomes 1699999999 s and 999000000 ns. The second entry is the modification time,
// which the clean-up judges by.
void touch(const std::string& path, int64_t modifiedMillis) {
    TempFolder::writeFile(path, "x");
    const timespec times[2] = {{modifiedMillis / 1000, (modifiedMillis % 1000) * 1000000},
                               {modifiedMillis / 1000, (modifiedMillis % 1000) * 1000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Two limits apply in turn: logs older than 48 hours go first, then all but the three newest of
// the rest. The message differs, so the recorded lines show which limit removed a file.
TEST(LogTest, DeleteObsoleteLogsKeepsTheThreeNewestOfTheLastTwoDays) {
    constexpr int64_t now = 1700000000000;
    constexpr int64_t day = 86400000;
    struct File {
        const char* name;
        int64_t age;
    };
    struct Case {
        const char* behaviour;
        std::vector<File> files;
        std::vector<std::string> kept;
        std::vector<std::string> lines;
        bool withFolder = false;
    };
    // Ages are in milliseconds before now. In the last case four logs, one of them an exception
    // log, compete for three places and 4.log loses; exception.last is nine days old but is
    // neither counted nor aged.
    const Case cases[] = {
        {"a single log stays, however old", {{"old.log", 7 * day}}, {"old.log"}, {}},
        {"exactly 48 hours stays, one millisecond more goes",
         {{"edge.log", 2 * day}, {"past.log", 2 * day + 1}},
         {"edge.log"},
         {"DEBG Deleting obsolete log: past.log"}},
        {"of five young logs the two oldest go",
         {{"1.log", 1}, {"2.log", 2}, {"3.log", 3}, {"4.log", 4}, {"5.log", 5}},
         {"1.log", "2.log", "3.log"},
         {"DEBG Deleting log: 4.log", "DEBG Deleting log: 5.log"}},
        {"exception files count, exception.last and folders stay",
         {{"1.log", 1}, {"2.exc.log", 2}, {"3.log", 3}, {"4.log", 4}, {"exception.last", 9 * day}},
         {"1.log", "2.exc.log", "3.log", "exception.last", "folder.log"},
         {"DEBG Deleting log: 4.log"},
         true},
    };
    for (const Case& c : cases) {
        LogFixture fixture(false);
        fixture.environment->now = now;
        // The recorder receives what Log writes during the clean-up, so the order of the deletions
        // can be checked as well as the files left.
        auto recorder = std::make_shared<support::RecordingLogger>();
        Log::addLoggerForTests(recorder);
        TempFolder::makeFolder(fixture.logs());
        for (const File& file : c.files) touch(fixture.logs() + "/" + file.name, now - file.age);
        // A folder whose name ends in .log looks like a log by name alone; it must be neither
        // deleted nor counted.
        if (c.withFolder) TempFolder::makeFolder(fixture.logs() + "/folder.log");
        FileLogger::deleteObsoleteLogs();
        EXPECT_EQ(fixture.logFiles(), c.kept) << c.behaviour;
        EXPECT_EQ(recorder->lines(), c.lines) << c.behaviour;
    }
}

// With the argument true, exception logs are left out of both limits. Otherwise reports not yet
// sent could vanish at start-up.
TEST(LogTest, AtStartOnlyThePlainLogsAreBoundedAndExceptionLogsWaitForTheirUpload) {
    constexpr int64_t now = 1700000000000;
    constexpr int64_t day = 86400000;
    LogFixture fixture(false);
    fixture.environment->now = now;
    auto recorder = std::make_shared<support::RecordingLogger>();
    Log::addLoggerForTests(recorder);
    TempFolder::makeFolder(fixture.logs());
    // The leading digit is the age in milliseconds, so 1.log is the newest and 5.log the oldest.
    for (const char* name : {"1.log", "2.exc.log", "3.log", "4.log", "5.log"}) touch(fixture.logs() + "/" + name, now - (name[0] - '0'));
    touch(fixture.logs() + "/old.exc.log", now - 9 * day);
    FileLogger::deleteObsoleteLogs(true);
    // The plain logs are 1, 3, 4 and 5, so only 5.log exceeds the three places. 2.exc.log takes no
    // place, and old.exc.log stays despite its nine days.
    EXPECT_EQ(fixture.logFiles(), (std::vector<std::string>{"1.log", "2.exc.log", "3.log", "4.log", "old.exc.log"}));
    EXPECT_EQ(recorder->lines(), std::vector<std::string>{"DEBG Deleting log: 5.log"});
}

// Links leading out of the storage are refused by the file layer; the clean-up logs them and
// goes on, touching nothing outside.
TEST(LogTest, DeleteObsoleteLogsLeavesLinksOutOfTheStorageAlone) {
    constexpr int64_t now = 1700000000000;
    constexpr int64_t day = 86400000;
    // Compares beginnings only, because the error lines end with a reason that varies.
    const auto startsWith = [](const std::vector<std::string>& lines, const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    {
        LogFixture fixture(false);
        fixture.environment->now = now;
        auto recorder = std::make_shared<support::RecordingLogger>();
        Log::addLoggerForTests(recorder);
        TempFolder outside;
        touch(outside / "kept.log", now - 7 * day);
        TempFolder::makeFolder(fixture.logs());
        // First case: a single entry in the log folder is a link to a file elsewhere, old enough
        // to be deleted if it were followed.
        ASSERT_EQ(::symlink((outside / "kept.log").c_str(), (fixture.logs() + "/away.log").c_str()), 0);
        // A newer log has to be present, because a log that is alone is kept however old it is,
        // and old.log is meant to go.
        touch(fixture.logs() + "/new.log", now - 1);
        touch(fixture.logs() + "/old.log", now - 3 * day);
        EXPECT_NO_THROW(FileLogger::deleteObsoleteLogs());
        EXPECT_TRUE(TempFolder::exists(outside / "kept.log"));
        EXPECT_TRUE(startsWith(recorder->lines(), "ERRO Cannot examine log: away.log. ")) << testing::PrintToString(recorder->lines());
        EXPECT_TRUE(startsWith(recorder->lines(), "DEBG Deleting obsolete log: old.log")) << "the others are still bounded";
    }
    {
        LogFixture fixture(false);
        fixture.environment->now = now;
        auto recorder = std::make_shared<support::RecordingLogger>();
        Log::addLoggerForTests(recorder);
        TempFolder outside;
        touch(outside / "a.log", now - 7 * day);
        touch(outside / "b.log", now - 7 * day);
        if (!TempFolder::isFolder(fixture.app.folder() / "local")) TempFolder::makeFolder(fixture.app.folder() / "local");
        // Second case: the log folder itself is a link, so listing it fails and no file behind it
        // is even considered.
        ASSERT_EQ(::symlink(outside.path().c_str(), fixture.logs().c_str()), 0);
        EXPECT_NO_THROW(FileLogger::deleteObsoleteLogs());
        EXPECT_TRUE(TempFolder::exists(outside / "a.log") && TempFolder::exists(outside / "b.log"));
        EXPECT_TRUE(startsWith(recorder->lines(), "ERRO Cannot list the logs: ")) << testing::PrintToString(recorder->lines());
    }
}

// Enabling twice must not add a second logger, or each line would be stored double.
TEST(LogTest, TheStringLoggerIsAddedOnceAndDroppedWithItsLines) {
    LogFixture fixture(true);
    EXPECT_EQ(Log::getStringLogger(), nullptr);
    Log::setStringLoggerEnabled(true);
    Log::setStringLoggerEnabled(true);
    const std::vector<std::shared_ptr<Logger>> loggers = Log::getInstance().getLoggers();
    ASSERT_EQ(loggers.size(), 3u) << "the file and console loggers, then the string logger";
    // This pointer keeps the logger alive after Log drops it, which lets the test look at its
    // contents afterwards.
    const std::shared_ptr<StringLogger> strings = Log::getStringLogger();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(loggers.back(), strings);
    EXPECT_EQ(strings->getLogLevel(), LogLevel::Debug);

    const auto here = Log::Location::current();
    Log::d("kept", here);
    Log::v("too chatty");
    // The string logger takes Debug lines even in a production build, where the file and console
    // take errors only; the verbose line is below its level.
    EXPECT_EQ(strings->getData(), tagAt(here, "DEBG") + ": kept\n");

    Log::setStringLoggerEnabled(false);
    EXPECT_EQ(Log::getStringLogger(), nullptr);
    // Disabling empties the logger too, so a holder of an old pointer does not keep the collected
    // text in memory.
    EXPECT_EQ(strings->getData(), "");
    EXPECT_EQ(Log::getInstance().getLoggers().size(), 2u);
}

// Eight threads write 500 lines each into one string. A lost or torn append would show in the
// count or in the searches below.
TEST(LogTest, ManyThreadsLogAtOnceWithoutLosingALine) {
    LogFixture fixture(true);
    Log::setStringLoggerEnabled(true);
    const std::shared_ptr<StringLogger> strings = Log::getStringLogger();
    constexpr int32_t threads = 8;
    constexpr int32_t lines = 500;
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int32_t n = 0; n < lines; ++n) Log::i("line " + std::to_string(t) + "." + std::to_string(n));
        });
    }
    for (std::thread& worker : workers) worker.join();
    const std::string data = strings->getData();
    // Each line ends with one line break, so 8 * 500 = 4000 are expected.
    EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), threads * lines);
    for (int32_t t = 0; t < threads; ++t) {
        EXPECT_NE(data.find(": line " + std::to_string(t) + "." + std::to_string(lines - 1) + "\n"), std::string::npos);
    }
}

// Four threads log without pause while the main thread keeps adding and removing the string
// logger. A list changed under a running log call could crash or leave duplicates.
TEST(LogTest, TheLoggerListChangesSafelyWhileOthersLog) {
    LogFixture fixture(true);
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < 4; ++t) {
        workers.emplace_back([&done] {
            while (!done) Log::d("busy");
        });
    }
    // Every third call disables, starting with n = 0, and the others enable, including repeated
    // enabling. The last is n = 199, where 199 % 3 = 1, so the run ends enabled.
    for (int32_t n = 0; n < 200; ++n) Log::setStringLoggerEnabled(n % 3 != 0);
    // The workers loop until this flag is set, so it has to come before the joins.
    done = true;
    for (std::thread& worker : workers) worker.join();
    // The last call enabled it; exactly one string logger is in force.
    const std::vector<std::shared_ptr<Logger>> loggers = Log::getInstance().getLoggers();
    EXPECT_EQ(std::count_if(loggers.begin(), loggers.end(),
                            [](const auto& logger) { return dynamic_cast<StringLogger*>(logger.get()) != nullptr; }),
              1);
}

}  // namespace
}  // namespace nubo::core::logger
