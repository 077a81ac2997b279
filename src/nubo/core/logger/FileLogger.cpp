#include "nubo/core/logger/FileLogger.h"

#include <algorithm>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::logger {
namespace {

void hostError(const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->error(FileLogger::TAG, message);
}

void hostLog(const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->log(FileLogger::TAG, message);
}

bool exists(const LogEnvironment& environment, const std::string& path) {
    const std::optional<doz::files::FileHandle> handle = environment.getStorageFileHandle(path);
    return handle && handle->exists();
}

}  // namespace

FileLogger::FileLogger() : FileLogger(std::string(), LogLevel::Info) {}

FileLogger::FileLogger(LogLevel level) : FileLogger(std::string(), level) {}

FileLogger::FileLogger(std::string path) : FileLogger(std::move(path), LogLevel::Info) {}

FileLogger::FileLogger(std::string path, LogLevel level) : level_(level), path_(std::move(path)) {}

FileLogger::~FileLogger() = default;

bool FileLogger::isOpen() {
    std::lock_guard guard(lock_);
    return handle_ != nullptr;
}

bool FileLogger::open() {
    std::lock_guard guard(lock_);
    if (handle_) {
        hostError("Already opened!");
        return true;
    }
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    std::optional<std::string> path = path_;
    if (path_.empty()) {
        if (doz::Doz::files == nullptr || !doz::Doz::files->isExternalStorageAvailable()) {
            hostError("Storage unavailable!");
            return false;
        }
        path = generateFilePath(false);
    }
    std::optional<doz::files::FileHandle> handle;
    if (path) handle = environment->getStorageFileHandle(*path);
    if (!handle) {
        hostError("Failed to open: " + path.value_or("null"));
        return false;
    }
    handle_ = std::make_unique<doz::files::FileHandle>(std::move(*handle));
    hostLog("Path: " + handle_->path());
    return true;
}

void FileLogger::close() {
    std::lock_guard guard(lock_);
    handle_.reset();
}

LogLevel FileLogger::getLogLevel() {
    std::lock_guard guard(lock_);
    return level_;
}

void FileLogger::setLogLevel(LogLevel level) {
    std::lock_guard guard(lock_);
    level_ = level;
}

void FileLogger::log(LogLevel level, const std::string& tag, const std::string& message) {
    std::lock_guard guard(lock_);
    if (!handle_ || !admits(level_, level)) return;
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line.append(tag).append(": ").append(message).append("\n");
    try {
        handle_->writeString(line, true);
    } catch (const std::exception& failure) {
        hostError("Failed to write: " + handle_->path() + ". " + failure.what());
    }
}

std::optional<std::string> FileLogger::getOpenPath() {
    std::lock_guard guard(lock_);
    if (!handle_) return std::nullopt;
    return handle_->path();
}

std::string FileLogger::joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::optional<std::string> FileLogger::generateFilePath(bool exception) {
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    const std::optional<std::string> folder = environment->getStoragePathForLogs();
    if (!folder) return std::nullopt;
    const std::string stamp =
        environment->createDateTimeFormatter()->format(environment->currentTimeMillis(), "yyyyMMdd_HHmmss");
    const std::string suffix = std::string(exception ? EXCEPTION_SUFFIX : "") + EXTENSION;
    std::string path = joinPath(*folder, stamp + suffix);
    for (int32_t n = 1; exists(*environment, path); ++n) {
        path = joinPath(*folder, stamp + "_" + std::to_string(n) + suffix);
    }
    return path;
}

std::optional<std::string> FileLogger::getLastExceptionFilePath() {
    const std::optional<std::string> folder = Log::getEnvironment()->getStoragePathForLogs();
    if (!folder) return std::nullopt;
    return joinPath(*folder, "exception.last");
}

std::optional<std::vector<doz::files::FileHandle>> FileLogger::getExceptionLogFiles() {
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    const std::optional<std::string> folder = environment->getStoragePathForLogs();
    if (!folder) return std::nullopt;
    const std::optional<doz::files::FileHandle> handle = environment->getStorageFileHandle(*folder);
    if (!handle) return std::nullopt;
    return handle->list(std::string(EXCEPTION_SUFFIX) + EXTENSION);
}

void FileLogger::deleteObsoleteLogs(bool keepExceptionLogs) {
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    const std::optional<std::string> folder = environment->getStoragePathForLogs();
    if (!folder) return;
    const std::optional<doz::files::FileHandle> handle = environment->getStorageFileHandle(*folder);
    if (!handle) return;
    const int64_t now = environment->currentTimeMillis();
    // What the storage refuses (a link leading out of it, as folder or entry) is left alone: an
    // entry that cannot be examined is neither counted nor deleted.
    std::vector<std::pair<int64_t, doz::files::FileHandle>> entries;
    try {
        const std::string exceptionSuffix = std::string(EXCEPTION_SUFFIX) + EXTENSION;
        for (doz::files::FileHandle& entry : handle->list(std::string(EXTENSION))) {
            const std::string name = entry.name();
            if (keepExceptionLogs && name.size() >= exceptionSuffix.size() &&
                name.compare(name.size() - exceptionSuffix.size(), exceptionSuffix.size(), exceptionSuffix) == 0) {
                continue;
            }
            try {
                const int64_t modified = entry.lastModified();
                entries.emplace_back(modified, std::move(entry));
            } catch (const std::exception& failure) {
                Log::e("Cannot examine log: " + entry.name() + ". " + failure.what());
            }
        }
    } catch (const std::exception& failure) {
        Log::e(std::string("Cannot list the logs: ") + failure.what());
        return;
    }
    if (entries.size() < 2) return;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int32_t kept = 0;
    for (const auto& [modified, entry] : entries) {
        try {
            if (entry.isDirectory()) continue;
            if (kept >= MAX_LOG_FILES) {
                Log::d("Deleting log: " + entry.name());
                entry.deleteFile();
            } else if (now - modified > MAX_LOG_AGE_MS) {
                Log::d("Deleting obsolete log: " + entry.name());
                entry.deleteFile();
            } else {
                ++kept;
            }
        } catch (const std::exception& failure) {
            Log::e("Cannot delete log: " + entry.name() + ". " + failure.what());
        }
    }
}

}  // namespace nubo::core::logger
