#include "doz/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace doz::io {

namespace {

// What a path that is not a regular file is, as a message says it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

RegularFileContents refused(RegularFileContents::Outcome outcome, std::string problem) {
    RegularFileContents contents;
    contents.outcome = outcome;
    contents.problem = std::move(problem);
    return contents;
}

RegularFileContents unreadable(int error) {
    return refused(RegularFileContents::Outcome::Unreadable, std::string("cannot be read: ") + std::strerror(error));
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

}  // namespace

std::optional<std::string> keepAside(const std::string& path, std::string* problem) {
    // Enough names for any number of bad files a person could leave there; past them the file stays.
    constexpr int kMaxNames = 1000;
    for (int n = 0; n < kMaxNames; ++n) {
        std::string aside = path + ".corrupt";
        if (n > 0) aside += "." + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system that cannot refuse to replace: the name is looked at first.
            struct stat taken {};
            if (::lstat(aside.c_str(), &taken) == 0) continue;
            if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
            error = errno;
        }
        if (error == EEXIST) continue;
        if (problem != nullptr) *problem = std::strerror(error);
        return std::nullopt;
    }
    if (problem != nullptr) *problem = "every name to keep it under is taken";
    return std::nullopt;
}

std::string sizeText(int64_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

RegularFileContents readRegularFile(const std::string& path, int64_t maxBytes) {
    using Outcome = RegularFileContents::Outcome;
    // Opened without waiting, so a pipe with no writer cannot hold the reader; only a regular
    // file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return refused(Outcome::Missing, "does not exist");
        // A socket cannot be opened at all: say what it is rather than why opening failed.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
            return refused(Outcome::Unreadable, kindOf(status.st_mode));
        }
        return unreadable(error);
    }
    const Descriptor descriptor{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return unreadable(errno);
    if (!S_ISREG(status.st_mode)) return refused(Outcome::Unreadable, kindOf(status.st_mode));
    const std::string tooLarge = "is larger than " + sizeText(maxBytes);
    if (status.st_size > maxBytes) return refused(Outcome::TooLarge, tooLarge);

    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(status.st_size));
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(errno);
        }
        if (n == 0) break;
        // Checked again here: the file may be growing, or its size may say nothing (/proc).
        if (static_cast<int64_t>(data.size()) + n > maxBytes) return refused(Outcome::TooLarge, tooLarge);
        data.insert(data.end(), buffer, buffer + n);
    }
    RegularFileContents contents;
    contents.outcome = Outcome::Read;
    contents.data = std::move(data);
    return contents;
}

}  // namespace doz::io
