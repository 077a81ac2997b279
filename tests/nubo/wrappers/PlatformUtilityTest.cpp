/*
 * Checks error traces, thread ids, path tests and the current date against values obtained
 * separately. Traces are compared with literal text, thread ids with the kernel's answer, and
 * dates with the system clock formatted here while a chosen time zone is in force.
 */
#include "nubo/wrappers/PlatformUtility.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <ctime>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"
#include "support/TimeZone.h"

namespace nubo::wrappers {
namespace {

// Turns what a lambda throws into an exception_ptr, which keeps the exception alive after its
// handler ends; a normal return gives null. Only lambdas without captures convert to this plain
// function pointer.
std::exception_ptr failureOf(void (*raise)()) {
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(PlatformUtilityTest, StackTraceListsTheFailureAndEachCause) {
    PlatformUtility utility;
    EXPECT_EQ(utility.getStackTrace(nullptr), "\n");
    EXPECT_EQ(utility.getStackTrace(std::make_exception_ptr(std::runtime_error("boom"))), "std::runtime_error: boom\n");

    const std::exception_ptr nested = failureOf([] {
        try {
            throw std::out_of_range("inner");
        } catch (...) {
            // throw_with_nested attaches the exception being handled, so it has to run inside this
            // handler; elsewhere the trace would have no cause to list.
            std::throw_with_nested(doz::utils::IllegalStateException("outer"));
        }
    });
    EXPECT_EQ(utility.getStackTrace(nested), "doz::utils::IllegalStateException: outer\nCaused by: std::out_of_range: inner\n");

    // The engine's failures and I/O failures carry their cause themselves.
    const auto io = std::make_exception_ptr(doz::io::IOException("read failed", std::make_exception_ptr(std::runtime_error("EIO"))));
    const auto engine = std::make_exception_ptr(doz::utils::RarIvedeziZeredoruv("Error reading file", io));
    EXPECT_EQ(utility.getStackTrace(engine),
              "doz::utils::RarIvedeziZeredoruv: Error reading file\nCaused by: doz::io::IOException: read failed\n"
              "Caused by: std::runtime_error: EIO\n");
    // An int is no std::exception and carries no message, hence the fixed text.
    EXPECT_EQ(utility.getStackTrace(std::make_exception_ptr(42)), "unknown exception\n");
}

TEST(PlatformUtilityTest, ThreadIdIsTheKernelsIdOfTheCallingThread) {
    PlatformUtility utility;
    EXPECT_EQ(utility.getCurrentThreadId(), static_cast<int64_t>(::syscall(SYS_gettid)));
    int64_t other = 0;
    // join() comes before other is read, so the two threads do not touch it at the same time.
    std::thread([&] { other = PlatformUtility().getCurrentThreadId(); }).join();
    EXPECT_NE(other, utility.getCurrentThreadId());
    EXPECT_GT(other, 0);
}

TEST(PlatformUtilityTest, FileTests) {
    struct Case {
        const char* path;
        bool hidden;
        bool hasParent;
    };
    // Only the last name decides hiding, so .dir/visible is not hidden. The parent of /a is the
    // root, the root itself has none, and a trailing slash still leaves dir/sub/ with a parent.
    const Case cases[] = {
        {"", false, false},         {"a", false, false},          {".a", true, false},
        {"dir/.hidden", true, true}, {".dir/visible", false, true}, {"/a", false, true},
        {"/", false, false},        {"dir/sub/", false, true},
    };
    PlatformUtility utility;
    for (const Case& c : cases) {
        const doz::files::FileHandle file(c.path);
        EXPECT_EQ(utility.isFileHidden(file), c.hidden) << c.path;
        EXPECT_EQ(utility.hasParentDirectory(file), c.hasParent) << c.path;
    }
}

std::string systemDate() {
    char text[16];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

TEST(PlatformUtilityTest, CurrentDateIsTodayInTheDeviceZone) {
    // POSIX zone strings count west as positive, so these are UTC+5:30 and UTC-3:30.
    for (const char* zoneName : {"IST-5:30", "NST+3:30"}) {
        doz::support::TimeZone zone(zoneName);
        // The date is taken on both sides of the call because midnight may pass in between; a
        // match with either is right.
        const std::string before = systemDate();
        const std::string date = PlatformUtility().getCurrentDateString();
        const std::string after = systemDate();
        EXPECT_TRUE(date == before || date == after) << date << " in " << zoneName;
    }
}

}  // namespace
}  // namespace nubo::wrappers
