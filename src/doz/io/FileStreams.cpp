#include "doz/io/FileStreams.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "doz/io/IOException.h"
#include "doz/io/RegularFile.h"

namespace doz::io {

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void writeAll(int fd, const uint8_t* data, size_t size, const std::string& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException(errnoMessage(path, errno));
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Pipes and character devices cannot be synced; that is no failure of the data.
bool syncFailed(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result < 0 && errno == EINTR);
    return result < 0 && errno != EINVAL && errno != EROFS;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The mode a newly created file would get: 0644 less the process umask.
mode_t newFileMode() {
    mode_t mask = 022;
    const RegularFileContents status = readRegularFile("/proc/self/status", 64 * 1024);
    const std::string_view text(reinterpret_cast<const char*>(status.data.data()), status.data.size());
    constexpr std::string_view kUmask = "\nUmask:";
    if (const size_t found = text.find(kUmask); found != std::string_view::npos) {
        const std::string value(text.substr(found + kUmask.size(), 16));
        mask = static_cast<mode_t>(std::strtoul(value.c_str(), nullptr, 8));
    }
    return 0644 & ~mask;
}

// Temporary files of atomic writes are named "." + target name + "." + six random letters or
// digits + this suffix, so they are hidden and cannot be taken for anything else.
constexpr std::string_view kTemporarySuffix = ".atomic";
constexpr size_t kRandomLength = 6;
// Longer target names are cut in the temporary's name, which must stay within the system's limit.
constexpr size_t kMaxNameInTemporary = 200;
// A writer locks its temporary file for as long as it writes; an unlocked one this old belongs to
// a writer that died. The age only covers the moment between creating and locking the file.
constexpr std::chrono::minutes kStaleAfter{10};

bool isTemporaryName(std::string_view name) {
    const size_t minimum = 1 + 1 + kRandomLength + kTemporarySuffix.size();
    if (name.size() < minimum || name[0] != '.' || !name.ends_with(kTemporarySuffix)) return false;
    const size_t random = name.size() - kTemporarySuffix.size() - kRandomLength;
    for (size_t i = random; i < random + kRandomLength; i++) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return name[random - 1] == '.';
}

bool isStale(const struct stat& info) {
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
    return std::chrono::system_clock::now() - modified > kStaleAfter;
}

// Removes the temporary files that atomic writes which never finished (the process died) left in
// `folder`: only files of our naming, owned by this user, unchanged for a while and not locked by
// a writer. Failures are ignored; the write goes on either way.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int at = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        const int fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && isStale(info) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Still the same file under that name: it was not replaced since it was opened.
            struct stat named {};
            if (::fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
                named.st_ino == info.st_ino) {
                ::unlinkat(at, name, 0);
            }
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

FileInputStream::FileInputStream(const std::string& path) {
    // Opened without waiting, so a pipe that no one writes to cannot hold the opener: it reads
    // as ended. Reads wait as usual once it is open.
    fd = openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw IOException(errnoMessage(path, errno));
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        fd = -1;
        throw IOException(errnoMessage(path, EISDIR));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        throw IOException(errnoMessage(path, error));
    }
}

FileInputStream::~FileInputStream() {
    if (fd >= 0) ::close(fd);
}

int32_t FileInputStream::read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (fd < 0) throw IOException("Stream Closed");
    if (count == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + offset, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOException(errnoMessage("read", errno));
        }
        return n == 0 ? -1 : static_cast<int32_t>(n);
    }
}

int32_t FileInputStream::available() {
    if (fd < 0) throw IOException("Stream Closed");
    int count = 0;
    if (::ioctl(fd, FIONREAD, &count) < 0) return 0;
    return std::max(count, 0);
}

int64_t FileInputStream::skip(int64_t count) {
    if (fd < 0) throw IOException("Stream Closed");
    if (count <= 0) return 0;
    struct stat info {};
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return InputStream::skip(count);
    // Never past the end, so the count returned is what was really skipped.
    const int64_t n = std::min<int64_t>(count, std::max<int64_t>(0, info.st_size - position));
    if (::lseek(fd, static_cast<off_t>(position + n), SEEK_SET) < 0) throw IOException(errnoMessage("skip", errno));
    return n;
}

void FileInputStream::close() {
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
}

FileOutputStream::FileOutputStream(const std::string& path, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    fd = openRetrying(path.c_str(), flags, 0644);
    if (fd < 0) throw IOException(errnoMessage(path, errno));
}

FileOutputStream::~FileOutputStream() {
    if (fd >= 0) ::close(fd);
}

void FileOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (fd < 0) throw IOException("Stream Closed");
    writeAll(fd, buffer.data() + offset, static_cast<size_t>(count), "write");
}

void FileOutputStream::flush() {
    if (fd < 0) throw IOException("Stream Closed");
    if (syncFailed(fd)) throw IOException(errnoMessage("flush", errno));
}

void FileOutputStream::close() {
    if (fd < 0) return;
    const int fd = this->fd;
    this->fd = -1;
    // close is not retried on EINTR: on Linux the descriptor is gone either way.
    if (::close(fd) < 0 && errno != EINTR) throw IOException(errnoMessage("close", errno));
}

AtomicFileOutputStream::AtomicFileOutputStream(const std::string& path) : path(path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = folderOf(path);
    removeStaleTemporaries(folder);
    std::string pattern = (folder == "/" ? std::string() : folder) + "/." + name.substr(0, kMaxNameInTemporary) + "." +
                          std::string(kRandomLength, 'X') + std::string(kTemporarySuffix);
    fd = ::mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd < 0) throw IOException(errnoMessage(path, errno));
    temporaryPath = std::move(pattern);
    // Held until the descriptor is closed or the process ends: the sign that this file is in use.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // The replacement keeps the old file's permissions, or gets those of any new file.
    struct stat info {};
    const mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : newFileMode();
    if (::fchmod(fd, mode) < 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        ::unlink(temporaryPath.c_str());
        throw IOException(errnoMessage(path, error));
    }
}

AtomicFileOutputStream::~AtomicFileOutputStream() {
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temporaryPath.c_str());
    }
}

void AtomicFileOutputStream::write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    checkRange(buffer.size(), offset, count);
    if (closed) throw IOException("Stream Closed");
    if (fd < 0) throw IOException(path + ": an earlier write failed");
    try {
        writeAll(fd, buffer.data() + offset, static_cast<size_t>(count), path);
    } catch (...) {
        // A partial replacement is worthless: drop it now, the old file stays.
        ::close(fd);
        fd = -1;
        ::unlink(temporaryPath.c_str());
        throw;
    }
}

void AtomicFileOutputStream::close() {
    if (closed) return;
    closed = true;
    if (fd < 0) throw IOException(path + ": an earlier write failed; the file was left as it was");
    const int fd = this->fd;
    this->fd = -1;
    int error = 0;
    if (syncFailed(fd)) error = errno;
    if (::close(fd) < 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temporaryPath.c_str(), path.c_str()) < 0) error = errno;
    if (error != 0) {
        ::unlink(temporaryPath.c_str());
        throw IOException(errnoMessage(path, error));
    }
    // Make the rename itself durable; a folder that cannot be synced leaves the content intact.
    const int folder = openRetrying(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        syncFailed(folder);
        ::close(folder);
    }
}

}  // namespace doz::io
