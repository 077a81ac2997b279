#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/wrappers/PlatformDateTimeFormatter.h"
#include "nubo/wrappers/PlatformUtility.h"

namespace nubo::support {

/// A log environment whose clock, thread id, build kind and device description a test sets; it
/// counts the date formatters it hands out (each log tag takes one). Files live in the
/// application's local storage, as with the default environment.
class TestLogEnvironment : public core::logger::DefaultLogEnvironment {
public:
    explicit TestLogEnvironment(bool productionBuild, std::string logFolder = "logs/")
        : DefaultLogEnvironment(productionBuild, std::move(logFolder)) {}

    bool isWebBackend() const override { return web; }
    int64_t currentTimeMillis() const override { return now.load(); }
    std::unique_ptr<core::wrappers::AbstractUtility> createUtility() const override {
        return std::make_unique<FixedThreadUtility>(threadId.load());
    }
    std::unique_ptr<core::wrappers::AbstractDateTimeFormatter> createDateTimeFormatter() const override {
        ++formatters;
        return DefaultLogEnvironment::createDateTimeFormatter();
    }
    std::optional<std::string> getDeviceInfoJson() const override {
        if (deviceInfoFails) throw std::runtime_error("no device");
        return deviceInfo;
    }

    std::atomic<bool> web{false};
    std::atomic<int64_t> now{0};
    std::atomic<int64_t> threadId{5};
    std::optional<std::string> deviceInfo;
    bool deviceInfoFails = false;
    mutable std::atomic<int32_t> formatters{0};

private:
    class FixedThreadUtility : public wrappers::PlatformUtility {
    public:
        explicit FixedThreadUtility(int64_t id) : id_(id) {}
        int64_t getCurrentThreadId() override { return id_; }

    private:
        int64_t id_;
    };
};

}  // namespace nubo::support
