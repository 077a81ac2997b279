#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/logger/Logger.h"

namespace doz::files {
class FileHandle;
}

namespace nubo::core::logger {

/// Appends lines to a file of the private storage, each written through at once. The logger is
/// open while it holds a file handle; a constructor opens nothing. Without a path, open() names a
/// new file in the log folder after the moment of opening. Its own troubles go to the host's
/// console under the tag "FileLogger" (standard error before there is an application). Paths come
/// from the installed LogEnvironment.
class FileLogger : public Logger {
public:
    static constexpr const char* TAG = "FileLogger";
    static constexpr const char* EXCEPTION_SUFFIX = ".exc";
    static constexpr const char* EXTENSION = ".log";
    /// Log files older than this are obsolete (48 hours).
    static constexpr int64_t MAX_LOG_AGE_MS = 172800000;
    /// The newest log files kept by deleteObsoleteLogs.
    static constexpr int32_t MAX_LOG_FILES = 3;
    /// The largest exception file read back (to be sent or attached); one record is far smaller.
    static constexpr int64_t MAX_EXCEPTION_FILE_BYTES = 1024 * 1024;

    /// No path (a new file name at each open), level Info.
    FileLogger();
    explicit FileLogger(LogLevel level);
    explicit FileLogger(std::string path);
    FileLogger(std::string path, LogLevel level);
    ~FileLogger() override;

    bool isOpen() override;
    bool open() override;
    /// Drops the handle.
    void close() override;
    LogLevel getLogLevel() override;
    void setLogLevel(LogLevel level) override;
    /// Appends tag + ": " + message + "\n" when open and admitted. A failed write is reported to
    /// the host's console and the line is lost. Only a regular file is written, opened without
    /// waiting: a pipe, a device or a socket at the name is reported once and closes the logger.
    void log(LogLevel level, const std::string& tag, const std::string& message) override;
    /// The path of the open file; nullopt when closed.
    std::optional<std::string> getOpenPath();

    /// A path for a new log file: the log folder, then the local time "yyyyMMdd_HHmmss", then
    /// ".exc" for an exception file, then ".log". When that file exists already, "_1", "_2", ...
    /// follow the time, so no file is ever overwritten. nullopt without a log folder.
    static std::optional<std::string> generateFilePath(bool exception = false);
    /// The log folder + "exception.last"; nullopt without a log folder.
    static std::optional<std::string> getLastExceptionFilePath();
    /// The log folder's files whose names end with ".exc.log", in listing order; nullopt without a
    /// log folder.
    static std::optional<std::vector<doz::files::FileHandle>> getExceptionLogFiles();
    /// Keeps at most the MAX_LOG_FILES newest ".log" files younger than MAX_LOG_AGE_MS (when the
    /// folder holds at least two); "exception.last" is never touched.
    static void deleteObsoleteLogs() { deleteObsoleteLogs(false); }
    /// The same; with `keepExceptionLogs` the exception files (waiting for their upload) are
    /// neither counted nor deleted, so only the plain logs are bounded. A start does this, as
    /// every start writes a new log.
    static void deleteObsoleteLogs(bool keepExceptionLogs);

    /// Joins the log folder and a file name without doubling the separator.
    static std::string joinPath(const std::string& folder, const std::string& name);

private:
    std::mutex lock_;
    std::unique_ptr<doz::files::FileHandle> handle_;
    LogLevel level_;
    std::string path_;
};

}  // namespace nubo::core::logger
