#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/files/FileHandle.h"

namespace nubo::core::wrappers {
class AbstractDateTimeFormatter;
class AbstractUtility;
}  // namespace nubo::core::wrappers

namespace nubo::core::logger {

/// What logging needs of the application around it: the build kind, where logs are kept, the
/// clock, and the host's date formatting, thread ids, stack traces and device description. The
/// game installs its own with Log::setEnvironment before it logs; every operation may be called
/// from any thread.
class LogEnvironment {
public:
    virtual ~LogEnvironment() = default;

    /// A production build keeps only error lines, in a file, and silences the host console.
    virtual bool isProductionBuild() const = 0;
    /// Whether the host runs in a browser (no files there).
    virtual bool isWebBackend() const = 0;
    /// The log folder in the private storage, ending with "/"; nullopt when logs are not kept.
    virtual std::optional<std::string> getStoragePathForLogs() const = 0;
    /// A handle for a path in the private storage; nullopt when there is no storage.
    virtual std::optional<doz::files::FileHandle> getStorageFileHandle(const std::string& path) const = 0;
    /// Wall-clock milliseconds since the epoch.
    virtual int64_t currentTimeMillis() const = 0;
    virtual std::unique_ptr<wrappers::AbstractUtility> createUtility() const = 0;
    virtual std::unique_ptr<wrappers::AbstractDateTimeFormatter> createDateTimeFormatter() const = 0;
    /// The device description as JSON text; nullopt (or a failure) when there is none.
    virtual std::optional<std::string> getDeviceInfoJson() const = 0;
};

/// The environment Log uses until the game installs its own: the build kind given (production
/// unless told otherwise), the log folder given ("logs/") in the application's local storage
/// (none without a file service), the system clock, the Linux date formatter and utility, and no
/// device description. A browser host is told by the application type.
class DefaultLogEnvironment : public LogEnvironment {
public:
    explicit DefaultLogEnvironment(bool productionBuild = true, std::string logFolder = "logs/");

    bool isProductionBuild() const override { return productionBuild_; }
    bool isWebBackend() const override;
    std::optional<std::string> getStoragePathForLogs() const override;
    std::optional<doz::files::FileHandle> getStorageFileHandle(const std::string& path) const override;
    int64_t currentTimeMillis() const override;
    std::unique_ptr<wrappers::AbstractUtility> createUtility() const override;
    std::unique_ptr<wrappers::AbstractDateTimeFormatter> createDateTimeFormatter() const override;
    std::optional<std::string> getDeviceInfoJson() const override { return std::nullopt; }

private:
    bool productionBuild_;
    std::string logFolder_;
};

}  // namespace nubo::core::logger
