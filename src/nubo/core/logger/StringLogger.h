#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "nubo/core/logger/Logger.h"

namespace nubo::core::logger {

/// Keeps the last MAX_ENTRIES lines in memory, for the log report upload. Open from construction;
/// close() drops the lines, open() brings back an empty list. Each line is numbered in arrival
/// order, so a report can take the lines and later remove exactly those it sent: lines logged in
/// between stay.
class StringLogger : public Logger {
public:
    static constexpr int32_t MAX_ENTRIES = 50000;

    /// The captured text and the number of its last line (0 when there was none).
    struct Capture {
        std::string data;
        uint64_t lastLine = 0;
    };

    /// Level Info.
    StringLogger();
    explicit StringLogger(LogLevel level);

    bool isOpen() override;
    /// Makes an empty list when there is none; keeps the lines otherwise.
    bool open() override;
    void close() override;
    LogLevel getLogLevel() override;
    void setLogLevel(LogLevel level) override;
    /// Adds tag + ": " + message + "\n", dropping the oldest lines beyond MAX_ENTRIES.
    void log(LogLevel level, const std::string& tag, const std::string& message) override;

    /// Every line in order; "" when closed or empty.
    std::string getData();
    /// Removes every line; nothing when closed.
    void reset();
    /// getData() with the number of the last line it holds.
    Capture capture();
    /// Removes the lines up to and including line `lastLine` (a Capture's), keeping later ones.
    void removeThrough(uint64_t lastLine);

private:
    std::mutex lock_;
    LogLevel level_;
    std::optional<std::deque<std::string>> entries_;
    // The number of entries_.front(); lines are numbered from 1 over the logger's life.
    uint64_t firstLine_ = 1;
};

}  // namespace nubo::core::logger
