#pragma once

#include <cstdio>
#include <exception>
#include <mutex>
#include <string>

#include "doz/ApplicationLogger.h"

namespace doz::backends::headless {

/// Writes each message as one line "[info] tag: message" ("[error] ", "[debug] "), followed by
/// the exception and its causes, one per line. Info and debug lines go to `out`, error lines to
/// `err` (borrowed streams, stdout and stderr by default). Safe from any thread.
class ConsoleApplicationLogger : public ApplicationLogger {
public:
    ConsoleApplicationLogger(std::FILE* out = stdout, std::FILE* err = stderr) : out(out), err(err) {}

    void log(const std::string& tag, const std::string& message) override;
    void log(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void error(const std::string& tag, const std::string& message) override;
    void error(const std::string& tag, const std::string& message, std::exception_ptr exception) override;
    void debug(const std::string& tag, const std::string& message) override;
    void debug(const std::string& tag, const std::string& message, std::exception_ptr exception) override;

    /// The text of one message: the line, then "\n" + the exception's description when there is one.
    static std::string format(const char* kind, const std::string& tag, const std::string& message,
                              const std::exception_ptr& exception);
    /// "<type>: <message>" of a failure, then "Caused by: <type>: <message>" for each cause it
    /// carries, one per line; "" for none.
    static std::string describe(const std::exception_ptr& exception);

private:
    void write(std::FILE* stream, const std::string& text);

    std::FILE* out;
    std::FILE* err;
    std::mutex lock;
};

}  // namespace doz::backends::headless
