#include "brisora/global/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace brisora::global {

namespace {

// The replacement written by AtomicFileOutputStream keeps the mode of the file it replaces, so
// the file is made (or set) owner-only before any content goes near it. Opened without waiting:
// a pipe that no one reads stands in the way as a failure, never as a wait.
void restrictToOwner(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, S_IRUSR | S_IWUSR);
    if (fd < 0) throw doz::io::IOException(doz::io::errnoMessage(path, errno));
    const int failed = ::fchmod(fd, S_IRUSR | S_IWUSR);
    const int error = errno;
    ::close(fd);
    if (failed != 0) throw doz::io::IOException(doz::io::errnoMessage(path, error));
}

}  // namespace

void writeWholeFile(const doz::files::FileHandle& file, std::string_view content, FileAccess access) {
    if (content.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw doz::io::IOException(file.path() + ": too large to write at once");
    }
    if (file.type() == doz::Files::FileType::Classpath || file.type() == doz::Files::FileType::Internal) {
        throw doz::utils::RarIvedeziZeredoruv("Cannot write to a packaged file: " + file.path());
    }
    file.parent().mkdirs();
    const std::string path = file.file();
    if (access == FileAccess::OwnerOnly) restrictToOwner(path);
    doz::io::AtomicFileOutputStream out(path);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    out.write(bytes, 0, static_cast<int32_t>(bytes.size()));
    out.close();
}

}  // namespace brisora::global
