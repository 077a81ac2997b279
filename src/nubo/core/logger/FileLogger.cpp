/*
 * Writes log lines to one file and manages the names and the age of the files in the log folder.
 * open() settles on a path and keeps its handle, log() appends through that handle, and close() or
 * a refused target drops it, after which lines are ignored. The instance methods share the handle
 * and the level under lock_; the static ones hold no state and ask the LogEnvironment for the
 * folder at each call. Cleanup relies on the name endings that generateFilePath gives.
 */
#include "nubo/core/logger/FileLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::logger {
namespace {

// Goes to the host and not through Log::e: open() also runs inside Log's constructor, while the
// instance lock is held, and Log::e would ask for that lock again.
void hostError(const std::string& message) {
    if (doz::Doz::app != nullptr) {
        doz::Doz::app->error(FileLogger::TAG, message);
    } else {
        std::fprintf(stderr, "[error] %s: %s\n", FileLogger::TAG, message.c_str());
    }
}

void hostLog(const std::string& message) {
    if (doz::Doz::app != nullptr) doz::Doz::app->log(FileLogger::TAG, message);
}

// What stands at the path when it is something a writer could wait on or feed without end: "a
// pipe", "a device" or "a socket"; empty otherwise (a file, a folder, nothing).
std::string streamAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return "";
    if (S_ISFIFO(status.st_mode)) return "a pipe";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    return "";
}

// Appends the line to the handle's file, made with its folders when missing. Opened without
// waiting, so a pipe, a device or a socket at the name is refused at once, never waited on or
// written to: false then, with `refused` saying what it is. A packaged file is never written; a
// failure to open or write raises.
bool appendToRegularFile(const doz::files::FileHandle& file, std::string_view line, std::string& refused) {
    // This raises instead of returning false, because false tells log() to close the logger for
    // good.
    if (file.type() == doz::Files::FileType::Classpath || file.type() == doz::Files::FileType::Internal) {
        doz::utils::throwRarIvedeziZeredoruv("Cannot write to a packaged file: " + file.path());
    }
    // Done for every line, like the open below, so a folder or file removed while the logger is
    // open is made again.
    file.parent().mkdirs();
    const std::string path = file.file();
    // O_APPEND puts each write at the current end of the file, also when something else has added
    // to it. O_NONBLOCK makes a pipe without a reader fail at once, and O_NOCTTY keeps a terminal
    // at this name from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        // Copied first, since the stat() inside streamAt may overwrite errno.
        const int error = errno;
        // A socket, or a pipe without a reader, already fails to open. Looking at the path tells
        // this refusal from a real failure such as a missing permission.
        refused = streamAt(path);
        if (!refused.empty()) return false;
        throw doz::io::IOException(doz::io::errnoMessage(path, error));
    }
    struct stat status {};
    // A device, or a pipe that has a reader, does open. The check uses the descriptor because that
    // is what would be written to; the path may name something else by now, hence the general
    // wording when streamAt finds nothing.
    if (::fstat(fd, &status) == 0 && !S_ISREG(status.st_mode)) {
        ::close(fd);
        refused = streamAt(path);
        if (refused.empty()) refused = "something other than a file";
        return false;
    }
    // write() may take only part of the line: if it takes 60 of 100 bytes, the next round sends
    // the other 40.
    while (!line.empty()) {
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw doz::io::IOException(doz::io::errnoMessage(path, error));
        }
        line.remove_prefix(static_cast<size_t>(written));
    }
    // Closing can report a write error that was delayed until now, so its result counts; an
    // interruption by a signal is not treated as one.
    if (::close(fd) != 0 && errno != EINTR) throw doz::io::IOException(doz::io::errnoMessage(path, errno));
    return true;
}

// A path the storage gives no handle for counts as free, which also lets the search in
// generateFilePath end.
bool exists(const LogEnvironment& environment, const std::string& path) {
    const std::optional<doz::files::FileHandle> handle = environment.getStorageFileHandle(path);
    return handle && handle->exists();
}

}  // namespace

FileLogger::FileLogger() : FileLogger(std::string(), LogLevel::Info) {}

FileLogger::FileLogger(LogLevel level) : FileLogger(std::string(), level) {}

FileLogger::FileLogger(std::string path) : FileLogger(std::move(path), LogLevel::Info) {}

// An empty path_ is the mark for "choose a name at open()", so it can never name a file itself.
FileLogger::FileLogger(std::string path, LogLevel level) : level_(level), path_(std::move(path)) {}

FileLogger::~FileLogger() = default;

bool FileLogger::isOpen() {
    std::lock_guard guard(lock_);
    return handle_ != nullptr;
}

bool FileLogger::open() {
    std::lock_guard guard(lock_);
    // A second open() keeps the current file and still answers true; a new name needs close()
    // first.
    if (handle_) {
        hostError("Already opened!");
        return true;
    }
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    std::optional<std::string> path = path_;
    if (path_.empty()) {
        // The storage is checked only for a generated name; a given path goes straight to the
        // environment.
        if (doz::Doz::files == nullptr || !doz::Doz::files->isExternalStorageAvailable()) {
            hostError("Storage unavailable!");
            return false;
        }
        path = generateFilePath(false);
    }
    std::optional<doz::files::FileHandle> handle;
    if (path) handle = environment->getStorageFileHandle(*path);
    // Covers both a missing log folder, where path is empty and "null" is reported, and a path the
    // environment gives no handle for.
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
    // No descriptor has to be closed: appendToRegularFile opens and closes the file for each line.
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
    // The 3 extra characters are the colon, the space and the line end.
    line.reserve(tag.size() + message.size() + 3);
    line.append(tag).append(": ").append(message).append("\n");
    try {
        std::string refused;
        if (!appendToRegularFile(*handle_, line, refused)) {
            // The message needs the handle's path, so it comes before the reset. From then on
            // log() returns at its first check until open() is called again.
            hostError("Not logging to " + handle_->path() + ": it is " + refused + "; the log is off for this run");
            handle_.reset();
        }
    } catch (const std::exception& failure) {
        // The handle stays, unlike after a refusal: a full disk may have room again, so the next
        // line is tried.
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
    // The number goes before the endings. With S.exc.log and S_1.exc.log present for the stamp S,
    // the result is S_2.exc.log, which getExceptionLogFiles still finds by its ending.
    for (int32_t n = 1; exists(*environment, path); ++n) {
        path = joinPath(*folder, stamp + "_" + std::to_string(n) + suffix);
    }
    return path;
}

std::optional<std::string> FileLogger::getLastExceptionFilePath() {
    const std::optional<std::string> folder = Log::getEnvironment()->getStoragePathForLogs();
    if (!folder) return std::nullopt;
    // The name does not end with ".log", which keeps it out of the list of exception files and out
    // of the cleanup.
    return joinPath(*folder, "exception.last");
}

std::optional<std::vector<doz::files::FileHandle>> FileLogger::getExceptionLogFiles() {
    const std::shared_ptr<LogEnvironment> environment = Log::getEnvironment();
    const std::optional<std::string> folder = environment->getStoragePathForLogs();
    if (!folder) return std::nullopt;
    const std::optional<doz::files::FileHandle> handle = environment->getStorageFileHandle(*folder);
    if (!handle) return std::nullopt;
    // Nothing is caught here, so a failure to list the folder reaches the caller, while
    // deleteObsoleteLogs logs it and returns.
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
            // The size test comes first because a name shorter than the ending would make the
            // subtraction wrap around.
            if (keepExceptionLogs && name.size() >= exceptionSuffix.size() &&
                name.compare(name.size() - exceptionSuffix.size(), exceptionSuffix.size(), exceptionSuffix) == 0) {
                continue;
            }
            try {
                // Read once and kept beside the handle, so the sort works on fixed times even if a
                // file is written to meanwhile.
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
    // A single log stays whatever its age.
    if (entries.size() < 2) return;
    // Newest first, so the count below favours recent files; equal times keep their listing order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int32_t kept = 0;
    for (const auto& [modified, entry] : entries) {
        try {
            if (entry.isDirectory()) continue;
            // Only files that stay are counted. Ages of 1, 2, 3 and 4 hours lose the fourth by
            // count; ages of 1, 50 and 60 hours lose the last two by age, though just one was
            // kept. A file of exactly 48 hours is not yet too old.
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
            // One file that cannot be deleted does not stop the rest.
            Log::e("Cannot delete log: " + entry.name() + ". " + failure.what());
        }
    }
}

}  // namespace nubo::core::logger
