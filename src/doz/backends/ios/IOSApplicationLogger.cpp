/*
 * Each public method passes its level word, and its exception or null, to one local function,
 * which formats the text and prints it to standard error under a process-wide lock.
 */
#include "doz/backends/ios/IOSApplicationLogger.h"

#include <cstdio>
#include <mutex>

#include "doz/backends/headless/ConsoleApplicationLogger.h"

namespace doz::backends::ios {

namespace {

// A null exception marks a call that has none to report. Formatting happens before the lock is
// taken, so a slow format delays no other thread.
void write(const char* kind, const std::string& tag, const std::string& message, const std::exception_ptr& exception) {
    static std::mutex lock;
    const std::string text = headless::ConsoleApplicationLogger::format(kind, tag, message, exception);
    // Held over all three stream calls; otherwise another thread's message could land between this
    // text and its newline.
    std::lock_guard<std::mutex> guard(lock);
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

void IOSApplicationLogger::log(const std::string& tag, const std::string& message) {
    write("info", tag, message, nullptr);
}
void IOSApplicationLogger::log(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    write("info", tag, message, exception);
}
void IOSApplicationLogger::error(const std::string& tag, const std::string& message) {
    write("error", tag, message, nullptr);
}
void IOSApplicationLogger::error(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    write("error", tag, message, exception);
}
void IOSApplicationLogger::debug(const std::string& tag, const std::string& message) {
    write("debug", tag, message, nullptr);
}
void IOSApplicationLogger::debug(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    write("debug", tag, message, exception);
}

}  // namespace doz::backends::ios
