#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/core/logger/Logger.h"

namespace nubo::support {

/// A logger that keeps every line it is given ("LEVEL message", the tag left out) and lets a test
/// wait for one. Safe from any thread.
class RecordingLogger : public core::logger::Logger {
public:
    bool isOpen() override { return true; }
    bool open() override { return true; }
    void close() override {}
    core::logger::LogLevel getLogLevel() override { return core::logger::LogLevel::Verbose; }
    void setLogLevel(core::logger::LogLevel) override {}
    void log(core::logger::LogLevel level, const std::string&, const std::string& message) override {
        {
            std::lock_guard guard(lock_);
            lines_.push_back(std::string(core::logger::logLevelText(level)) + " " + message);
        }
        changed_.notify_all();
    }

    std::vector<std::string> lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }
    /// Forgets the lines so far (a long run that looks only at its own memory).
    void clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
        lines_.shrink_to_fit();
    }
    /// Whether a line holds `fragment`.
    bool contains(std::string_view fragment) {
        std::lock_guard guard(lock_);
        return find(fragment);
    }
    /// How many lines hold `fragment`.
    int32_t count(std::string_view fragment) {
        std::lock_guard guard(lock_);
        int32_t n = 0;
        for (const std::string& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    /// The first line holding a byte a terminal could take for a command (a control character) or
    /// one outside ASCII; none when every line is plain text.
    std::optional<std::string> firstRawLine() {
        std::lock_guard guard(lock_);
        for (const std::string& line : lines_) {
            for (const char c : line) {
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return line;
            }
        }
        return std::nullopt;
    }
    /// Waits (up to 20 s) for a line holding `fragment`; whether it came.
    bool waitFor(std::string_view fragment) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return find(fragment); });
    }
    /// Waits (up to 20 s) until `count` lines hold `fragment`; whether they came.
    bool waitForCount(std::string_view fragment, int32_t count) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] {
            int32_t n = 0;
            for (const std::string& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
            return n >= count;
        });
    }

private:
    bool find(std::string_view fragment) const {
        for (const std::string& line : lines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

/// Routes the platform library's log to a RecordingLogger for one test: a fresh Log over a
/// production environment (so only the recorder and an error file logger, if storage exists,
/// are in force); the log is reset again afterwards.
class LogCapture {
public:
    explicit LogCapture(std::shared_ptr<core::logger::LogEnvironment> environment =
                            std::make_shared<core::logger::DefaultLogEnvironment>(true)) {
        core::logger::Log::resetForTests();
        core::logger::Log::setEnvironment(std::move(environment));
        core::logger::Log::addLoggerForTests(recorder_);
    }
    ~LogCapture() { core::logger::Log::resetForTests(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    RecordingLogger& recorder() { return *recorder_; }
    bool contains(std::string_view fragment) { return recorder_->contains(fragment); }
    bool waitFor(std::string_view fragment) { return recorder_->waitFor(fragment); }
    int32_t count(std::string_view fragment) { return recorder_->count(fragment); }

private:
    std::shared_ptr<RecordingLogger> recorder_ = std::make_shared<RecordingLogger>();
};

}  // namespace nubo::support
