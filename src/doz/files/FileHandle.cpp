/*
 * Turns a path with a file type into operations on the disk or on packaged resources. Child,
 * sibling and parent handles are worked out from the text alone, while disk access goes through
 * file() or entryPath(), which place the path under its root and throw when its text or a link
 * leads outside. Absolute handles skip that check. Reading can fall back to a resource supplied by
 * roots_, whereas writing, creating folders and deleting refuse Classpath and Internal handles.
 * Stream errors are rethrown with the handle's description and the caught exception attached.
 */
#include "doz/files/FileHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "doz/Doz.h"
#include "doz/io/Charsets.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/detail/StringHash.h"
#include "doz/utils/detail/Throw.h"

namespace doz::files {

using utils::throwIllegalArgumentException;
using utils::throwRarIvedeziZeredoruv;
using utils::StreamUtils;

namespace {

std::string typeName(Files::FileType type) { return std::string(utils::enumName(type)); }

std::string withSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

/// Collects the elements of a "/"-separated path, leaving out empty and "." ones, each ".." taking
/// away the element before it; false when a ".." found nothing to take away (it climbs above the
/// start, where it stays).
bool foldElements(std::string_view path, std::vector<std::string_view>& parts) {
    // "a//./b/../c" leaves a and c and returns true; "a/../../b" leaves b and returns false. Once
    // cleared the flag is not set again, even if later elements go back down.
    bool inside = true;
    size_t start = 0;
    // The <= lets the empty element after a trailing slash, or an empty path, take its turn; start
    // then passes size() and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // The views point into the caller's text, which has to outlive parts.
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                inside = false;
            } else {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return inside;
}

/// Whether a path stays inside the folder it is taken relative to: no ".." climbs above its
/// start, no NUL ends it early, and, when nothing is joined in front of it, it is not absolute.
bool staysInside(const std::string& path, bool joinedToRoot) {
    if (path.find('\0') != std::string::npos) return false;
    // Backslashes count as separators here, so "..\x" is judged like "../x".
    const std::string p = withSlashes(path);
    if (!joinedToRoot && !p.empty() && p[0] == '/') return false;
    std::vector<std::string_view> parts;
    return foldElements(p, parts);
}

// Stops at one character, so "/" and "///" both come out as "/" and not as an empty path.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Leading slashes of path are dropped, so it cannot replace the root: "/sd/" with "/a/b" gives
// "/sd/a/b". An empty root adds no slash, which would make the result absolute, and an empty path
// gives the root unchanged.
std::string join(const std::string& root, const std::string& path) {
    if (path.empty()) return root;
    size_t skip = 0;
    while (skip < path.size() && path[skip] == '/') ++skip;
    return withoutTrailingSlashes(root) + (root.empty() || root == "/" ? "" : "/") + path.substr(skip);
}

// stat follows links, so a link whose target is missing counts as missing.
bool statPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

bool isFolder(const std::string& path) {
    struct stat info {};
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

// Makes one prefix after the other, "/a" and then "/a/b", skipping the empty one before a leading
// slash. mkdir's result is ignored because it also fails for a folder that already exists, so a
// real failure shows only when a caller later opens a file there or asks isDirectory().
void makeFolders(const std::string& path) {
    std::string sofar;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        sofar = path.substr(0, end);
        if (!sofar.empty()) ::mkdir(sofar.c_str(), 0777);
        start = end + 1;
    }
}

// Works for a file, a link or an empty folder; a folder that still has entries makes it return
// false.
bool removePath(const std::string& path) { return ::remove(path.c_str()) == 0; }

// A folder that cannot be opened gives the same empty result as one without entries. The names
// come in the order readdir returns them, not sorted.
std::vector<std::string> entryNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// lstat looks at the link itself, so a link with a missing target is still reported as a link.
bool isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Empties the open folder `folder` (closed here). Entries are reached relative to the folder and
// never through a link: a link is removed itself, whatever it points at, and a folder swapped for a
// link while this runs is not entered.
void emptyTreeAt(int folder, bool preserveTree) {
    // On success the directory stream owns the descriptor and closedir releases it; only on
    // failure does it have to be closed by hand.
    DIR* dir = ::fdopendir(folder);
    if (dir == nullptr) {
        ::close(folder);
        return;
    }
    // All names are gathered before the first removal, so that deleting entries does not disturb
    // the readdir walk.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // This descriptor belongs to dir, so closedir has to wait until the loop below is done.
    const int at = ::dirfd(dir);
    for (const std::string& name : names) {
        struct stat info {};
        // An entry that has vanished since it was listed, or cannot be examined, is passed over.
        if (::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(info.st_mode)) {
            ::unlinkat(at, name.c_str(), 0);
            continue;
        }
        const int sub = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) emptyTreeAt(sub, preserveTree);
        // Comes after the recursion because AT_REMOVEDIR takes only an empty folder. With
        // preserveTree the folders stay and just their files and links go. Failures are not
        // reported here; what is left behind makes the removal of the enclosing folder fail in
        // turn.
        if (!preserveTree) ::unlinkat(at, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(dir);
}

// Empties the folder at `path`; a link there is not followed (nothing is emptied).
void emptyTree(const std::string& path, bool preserveTree) {
    // O_NOFOLLOW concerns the last element only; links earlier in the path are followed.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) emptyTreeAt(folder, preserveTree);
}

// "/x/a" gives "/x", "/a" gives "/" and "a" gives ".". The path should have no trailing slash,
// since "/x/a/" would give "/x/a".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// An absolute path with "." and ".." elements and doubled slashes folded away.
std::string folded(const std::string& path) {
    std::vector<std::string_view> parts;
    // The result is not needed: in an absolute path a ".." at the top stays at "/", so
    // "/a/../../b" becomes "/b".
    foldElements(path, parts);
    std::string out;
    for (const std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

/// Where the file system takes a path that may not exist yet: every link along it followed (a
/// link whose target is missing too, as a file created through it would land there), the missing
/// rest appended and folded.
std::string realLocation(const std::string& path, int linksFollowed = 0) {
    constexpr int kMaxLinks = 40;  // the system's own limit; beyond it opening fails anyway
    std::string head = path.empty() ? "." : withoutTrailingSlashes(path);
    std::string tail;
    // Climbs from the full path until some part of it exists, moving each missing element to tail.
    // With only "/r" present, "/r/new/x" leaves "/x" and then "/new/x" in tail, and the real place
    // of "/r" is put in front.
    for (;;) {
        char resolved[PATH_MAX];
        if (::realpath(head.c_str(), resolved) != nullptr) return folded(std::string(resolved) + tail);
        // folderOf gives "." and "/" back for themselves, so without this stop the loop would not
        // end when even these cannot be resolved.
        if (head == "." || head == "/") return folded(head + tail);
        char target[PATH_MAX];
        // Past the limit the link is treated like an ordinary missing element, which ends the
        // recursion for links that point at each other.
        const ssize_t length = linksFollowed < kMaxLinks ? ::readlink(head.c_str(), target, sizeof target) : -1;
        // readlink adds no terminating NUL, so the length is used below; a completely filled
        // buffer may hold a cut-off target and is not trusted as one.
        if (length > 0 && length < static_cast<ssize_t>(sizeof target)) {
            std::string to(target, static_cast<size_t>(length));
            // A relative target counts from the folder holding the link: "/r/l" pointing to "../x"
            // becomes "/r/../x".
            if (to[0] != '/') to = folderOf(head) + "/" + to;
            return realLocation(to + tail, linksFollowed + 1);
        }
        const size_t slash = head.find_last_of('/');
        // A head without a slash, such as "b", turns into tail "/b", and folderOf then makes the
        // head ".".
        tail = (slash == std::string::npos ? "/" + head : head.substr(slash)) + tail;
        head = folderOf(head);
    }
}

// The slash added to the root keeps "/data2/x" from passing as part of "/data". Both arguments are
// expected as realLocation returns them, absolute and without a trailing slash.
bool isWithin(const std::string& real, const std::string& realRoot) {
    return realRoot == "/" || real == realRoot || real.compare(0, realRoot.size() + 1, realRoot + "/") == 0;
}

std::string temporaryFolder() {
    // A variable that is set but empty counts as unset.
    const char* folder = ::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? withoutTrailingSlashes(folder) : "/tmp";
}

}  // namespace

// file_ keeps the text as it was given; the name operations and the hash work on this form with
// forward slashes.
std::string FileHandle::path() const { return withSlashes(file_); }

// A trailing slash does not hide the name: "a/b/" gives "b". "/" and the empty path give
// themselves.
std::string FileHandle::name() const {
    const std::string p = withoutTrailingSlashes(path());
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos || p == "/" ? p : p.substr(slash + 1);
}

// Only the last dot counts, and only within the name: "a.tar.gz" gives "gz", ".profile" gives
// "profile", and a name without a dot or ending in one gives an empty string.
std::string FileHandle::extension() const {
    const std::string n = name();
    const size_t dot = n.find_last_of('.');
    return dot == std::string::npos ? "" : n.substr(dot + 1);
}

// Cuts at the same dot as extension(), so "a.tar.gz" gives "a.tar" and ".profile" gives an empty
// string.
std::string FileHandle::nameWithoutExtension() const {
    const std::string n = name();
    const size_t dot = n.find_last_of('.');
    return dot == std::string::npos ? n : n.substr(0, dot);
}

std::string FileHandle::pathWithoutExtension() const {
    const std::string p = path();
    const size_t dot = p.find_last_of('.');
    return dot == std::string::npos ? p : p.substr(0, dot);
}

std::string FileHandle::described() const { return file_ + " (" + typeName(type_) + ")"; }

// The path for opening, examining or listing. The check follows a link in the last place too,
// because opening would do so.
std::string FileHandle::file() const {
    if (type_ == FileType::Absolute) return file_;
    const std::string path = located();
    checkInsideRoot(path, true);
    return path;
}

// The path for removing. A link in the last place is judged by where it lies, so one that points
// out of the root can still be deleted.
std::string FileHandle::entryPath() const {
    if (type_ == FileType::Absolute) return file_;
    const std::string path = located();
    checkInsideRoot(path, false);
    return path;
}

std::string FileHandle::located() const {
    // When something is put in front of the path, a leading slash is a mere separator. Otherwise
    // the path is used from the working directory, and an absolute one has to be refused.
    const bool joined = roots_ != nullptr || type_ == FileType::External;
    // Comes before resolve, so a path that climbs out is refused on its text alone; links are left
    // to checkInsideRoot.
    if (!staysInside(file_, joined)) throwIllegalArgumentException("Path leaves its root: " + described());
    if (roots_) return roots_->resolve(file_, type_);
    if (type_ == FileType::External) return join(externalStoragePath(), file_);
    return file_;
}

void FileHandle::checkInsideRoot(const std::string& path, bool followLast) const {
    // Picks the root by the same order of cases as located(), so that the path is compared with
    // the root it was built from. The two have to be changed together.
    const std::string root = roots_                           ? roots_->rootOf(file_, type_)
                             : type_ == FileType::External ? externalStoragePath()
                                                           : std::string(".");
    // The root itself always passes. Without this, a root "/r" that is a link to "/d" would, with
    // followLast false, be compared as "/r" against "/d" and be refused.
    if (withoutTrailingSlashes(path) == withoutTrailingSlashes(root)) return;
    // A link anywhere along the path is followed as the file system would; only the last element
    // of a handle that is removed (not opened) stays unfollowed.
    const std::string real = !followLast && isLink(path)
                                 ? folded(realLocation(folderOf(path)) + "/" + path.substr(path.find_last_of('/') + 1))
                                 : realLocation(path);
    // The root is resolved as well, since it may be reached through a link: under a /tmp that
    // links to /private/tmp, both sides then start with /private/tmp.
    if (!isWithin(real, realLocation(root))) throwIllegalArgumentException("Path leaves its root: " + described());
}

// Needed only for External handles without roots_; with roots_ the place comes from there.
std::string FileHandle::externalStoragePath() const {
    if (Doz::files == nullptr) {
        utils::throwIllegalStateException("No Files service to resolve an External path: " + file_);
    }
    return Doz::files->getExternalStoragePath();
}

// Resources are asked for by absolute name, so "a\b" is looked up as "/a/b". Null means there are
// no roots to ask, or is what they returned; read() turns it into a "File not found" error.
std::unique_ptr<io::InputStream> FileHandle::openResource() const {
    if (!roots_) return nullptr;
    checkResourceName();
    return roots_->openResource("/" + path());
}

bool FileHandle::resourceExists() const {
    if (!roots_) return false;
    checkResourceName();
    return roots_->resourceExists("/" + path());
}

void FileHandle::checkResourceName() const {
    if (!staysInside(file_, true)) throwIllegalArgumentException("Path leaves its root: " + described());
}

// True for whatever stat finds, folders included. As it goes through file(), a path that leads out
// of the root throws here instead of giving false.
bool FileHandle::fileExists() const {
    struct stat info {};
    return statPath(file(), info);
}

std::unique_ptr<io::InputStream> FileHandle::read() const {
    // Classpath goes straight to the resource, while Internal and Local prefer a file on disk and
    // use the resource only when there is none. External and Absolute have no such fallback.
    if (type_ == FileType::Classpath ||
        ((type_ == FileType::Internal || type_ == FileType::Local) && !fileExists())) {
        std::unique_ptr<io::InputStream> resource = openResource();
        if (!resource) throwRarIvedeziZeredoruv("File not found: " + described());
        return resource;
    }
    const std::string path = file();
    try {
        return std::make_unique<io::FileInputStream>(path);
    } catch (const io::IOException&) {
        // Asked only after opening has failed, to choose the clearer message.
        if (isFolder(path)) {
            throwRarIvedeziZeredoruv("Cannot open a stream to a directory: " + described(), std::current_exception());
        }
        throwRarIvedeziZeredoruv("Error reading file: " + described(), std::current_exception());
    }
}

std::unique_ptr<io::InputStream> FileHandle::read(int32_t bufferSize) const {
    return std::make_unique<io::BufferedInputStream>(read(), bufferSize);
}

std::unique_ptr<io::Reader> FileHandle::reader() const { return reader(defaultCharset); }

std::unique_ptr<io::Reader> FileHandle::reader(const std::string& charset) const {
    std::unique_ptr<io::InputStream> stream = read();
    try {
        return std::make_unique<io::InputStreamReader>(std::move(stream), charset);
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error reading file: " + toString(), std::current_exception());
    }
}

std::unique_ptr<io::Reader> FileHandle::reader(int32_t bufferSize) const { return reader(bufferSize, defaultCharset); }

std::unique_ptr<io::Reader> FileHandle::reader(int32_t bufferSize, const std::string& charset) const {
    // The file is opened before the character set is checked, so a missing file is reported ahead
    // of a bad name.
    std::unique_ptr<io::InputStream> stream = read();
    try {
        io::detail::checkCharset(charset);
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error reading file: " + toString(), std::current_exception());
    }
    auto buffered = std::make_unique<io::BufferedInputStream>(std::move(stream), bufferSize);
    return std::make_unique<io::InputStreamReader>(std::move(buffered), charset);
}

// A size hint only, cut to the low 32 bits: 3221225472 bytes come out as -1073741824. Zero, as for
// an empty file or an unknown length, becomes 512.
int32_t FileHandle::estimateLength() const {
    const auto length32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(length())));
    return length32 != 0 ? length32 : 512;
}

std::string FileHandle::readString(const std::string& charset) const {
    const int32_t estimate = estimateLength();
    std::string text;
    // A negative estimate is raised to 0, since turned into size_t it would ask for an enormous
    // reservation. The text still grows as needed while reading.
    text.reserve(static_cast<size_t>(std::max(0, estimate)));
    try {
        io::InputStreamReader reader(read(), charset);
        char chunk[256];
        int32_t n;
        while ((n = reader.read(std::span<char>(chunk), 0, 256)) != -1) text.append(chunk, static_cast<size_t>(n));
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error reading layout file: " + toString(), std::current_exception());
    }
    return text;
}

std::vector<uint8_t> FileHandle::readBytes() const {
    std::unique_ptr<io::InputStream> input = read();
    try {
        return StreamUtils::copyStreamToByteArray(*input, estimateLength());
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error reading file: " + toString(), std::current_exception());
    }
}

int32_t FileHandle::readBytes(std::span<uint8_t> bytes, int32_t offset, int32_t size) const {
    // Bad arguments throw before the file is opened.
    io::checkRange(bytes.size(), offset, size);
    std::unique_ptr<io::InputStream> input = read();
    int32_t position = 0;
    try {
        for (;;) {
            // One read may deliver less than was asked, so the rest is requested again: with size
            // 10 and a 4-byte file, the second call asks for 6 bytes at offset + 4. The result is
            // then 4, and the bytes after it are left as they were.
            const int32_t count = input->read(bytes, offset + position, size - position);
            if (count <= 0) break;
            position += count;
        }
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error reading file: " + toString(), std::current_exception());
    }
    return position;
}

io::ByteBuffer FileHandle::map(MapMode mode) const {
    // Other types are mapped from the disk only; unlike read(), there is no fallback to a
    // resource.
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot map a classpath file: " + toString());
    const std::string path = file();
    try {
        const int fd = ::open(path.c_str(), (mode == MapMode::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        if (fd < 0) throw io::IOException(io::errnoMessage(path, errno));
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw io::IOException(io::errnoMessage(path, error));
        }
        // The buffer's size is an int32_t, so a larger file cannot be described by it.
        if (info.st_size > INT32_MAX) {
            ::close(fd);
            throw io::IOException(path + ": larger than a buffer can hold (" + std::to_string(info.st_size) + " bytes)");
        }
        const auto size = static_cast<size_t>(info.st_size);
        void* memory = nullptr;
        // mmap refuses a length of zero, so an empty file becomes a buffer of size 0 over a null
        // pointer.
        if (size > 0) {
            // A read-only map is private and writable underneath, so a stray raw write through
            // data() neither faults nor reaches the file; the buffer itself refuses writes.
            const int flags = mode == MapMode::ReadWrite ? MAP_SHARED : MAP_PRIVATE;
            // Asking for PROT_WRITE on a descriptor opened read-only works because that mapping is
            // private; a shared one would be refused.
            memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, fd, 0);
        }
        // The mapping stays valid after the descriptor is closed, but errno has to be kept from
        // being overwritten by close.
        const int error = errno;
        ::close(fd);
        if (memory == MAP_FAILED) throw io::IOException(io::errnoMessage(path, error));
        // The mapping lives as long as some holder of owner does. Built after the MAP_FAILED
        // check, so munmap is not called on a failed mapping; the null test covers the empty file.
        std::shared_ptr<void> owner(memory, [size](void* bytes) {
            if (bytes != nullptr) ::munmap(bytes, size);
        });
        io::ByteBuffer buffer = io::ByteBuffer::wrapMemory(std::move(owner), static_cast<uint8_t*>(memory),
                                                           static_cast<int32_t>(size), mode == MapMode::ReadOnly);
        buffer.order(io::nativeOrder());
        return buffer;
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error memory mapping file: " + toString() + " (" + typeName(type_) + ")",
                                 std::current_exception());
    }
}

std::unique_ptr<io::OutputStream> FileHandle::write(bool append) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot write to a classpath file: " + file_);
    if (type_ == FileType::Internal) throwRarIvedeziZeredoruv("Cannot write to an internal file: " + file_);
    // Opening creates the file but not its folders, so they are made first. For a top-level name
    // the parent stands for the root, and a missing root folder is made as well.
    parent().mkdirs();
    const std::string path = file();
    try {
        return std::make_unique<io::FileOutputStream>(path, append);
    } catch (const io::IOException&) {
        if (isFolder(path)) {
            throwRarIvedeziZeredoruv("Cannot open a stream to a directory: " + described(), std::current_exception());
        }
        throwRarIvedeziZeredoruv("Error writing file: " + described(), std::current_exception());
    }
}

std::unique_ptr<io::OutputStream> FileHandle::write(bool append, int32_t bufferSize) const {
    return std::make_unique<io::BufferedOutputStream>(write(append), bufferSize);
}

void FileHandle::write(io::InputStream& input, bool append) const {
    std::unique_ptr<io::OutputStream> output;
    try {
        output = write(append);
        StreamUtils::copyStream(input, *output);
        // Closed here rather than quietly, so a failure to finish the file is reported.
        output->close();
    } catch (...) {
        // The input is closed on failure as on success, so the caller cannot go on reading from
        // it. output is still null here if write(append) itself threw.
        StreamUtils::closeQuietly(&input);
        StreamUtils::closeQuietly(output.get());
        throwRarIvedeziZeredoruv("Error stream writing to file: " + described(), std::current_exception());
    }
    StreamUtils::closeQuietly(&input);
}

std::unique_ptr<io::Writer> FileHandle::writer(bool append, const std::string& charset) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot write to a classpath file: " + file_);
    if (type_ == FileType::Internal) throwRarIvedeziZeredoruv("Cannot write to an internal file: " + file_);
    // The character set is checked before the file is opened, so a bad name truncates nothing.
    try {
        io::detail::checkCharset(charset);
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Error writing file: " + described(), std::current_exception());
    }
    // The folders are made only after the type and character set have passed, so a refused call
    // leaves nothing behind.
    parent().mkdirs();
    const std::string path = file();
    try {
        return std::make_unique<io::OutputStreamWriter>(std::make_unique<io::FileOutputStream>(path, append), charset);
    } catch (const io::IOException&) {
        if (isFolder(path)) {
            throwRarIvedeziZeredoruv("Cannot open a stream to a directory: " + described(), std::current_exception());
        }
        throwRarIvedeziZeredoruv("Error writing file: " + described(), std::current_exception());
    }
}

void FileHandle::writeString(std::string_view text, bool append, const std::string& charset) const {
    std::unique_ptr<io::Writer> output;
    try {
        output = writer(append, charset);
        output->write(text);
        // Closed inside the try so that an error while finishing the file is thrown; the quiet
        // close below is for cleaning up after a failure.
        output->close();
    } catch (...) {
        StreamUtils::closeQuietly(output.get());
        throwRarIvedeziZeredoruv("Error writing file: " + described(), std::current_exception());
    }
}

void FileHandle::writeBytes(std::span<const uint8_t> bytes, bool append) const {
    writeBytes(bytes, 0, static_cast<int32_t>(bytes.size()), append);
}

void FileHandle::writeBytes(std::span<const uint8_t> bytes, int32_t offset, int32_t length, bool append) const {
    // Checked before the file is opened, so bad arguments truncate nothing.
    io::checkRange(bytes.size(), offset, length);
    // Stands outside the try because write(append) already reports its own failures with the
    // handle's description.
    std::unique_ptr<io::OutputStream> output = write(append);
    try {
        output->write(bytes, offset, length);
        output->close();
    } catch (const io::IOException&) {
        StreamUtils::closeQuietly(output.get());
        throwRarIvedeziZeredoruv("Error writing file: " + described(), std::current_exception());
    }
}

// A missing folder, or a handle that is a plain file, gives an empty list and no error. Each child
// keeps this handle's type and roots. Only the disk is listed, so entries that exist just as
// resources do not appear.
std::vector<FileHandle> FileHandle::list() const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot list a classpath directory: " + file_);
    std::vector<FileHandle> handles;
    for (const std::string& name : entryNames(file())) handles.push_back(child(name));
    return handles;
}

std::vector<FileHandle> FileHandle::list(const FileFilter& filter) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot list a classpath directory: " + file_);
    std::vector<FileHandle> handles;
    for (const std::string& name : entryNames(file())) {
        FileHandle entry = child(name);
        // The filter gets the full path from file(), which checks each entry; a link that leads
        // out of the root therefore ends the listing with an exception.
        if (filter(entry.file())) handles.push_back(std::move(entry));
    }
    return handles;
}

std::vector<FileHandle> FileHandle::list(const FilenameFilter& filter) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot list a classpath directory: " + file_);
    const std::string folder = file();
    std::vector<FileHandle> handles;
    for (const std::string& name : entryNames(folder)) {
        // Here the filter gets the folder and the bare name, so entries are not resolved before it
        // decides.
        if (filter(folder, name)) handles.push_back(child(name));
    }
    return handles;
}

std::vector<FileHandle> FileHandle::list(const std::string& suffix) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot list a classpath directory: " + file_);
    std::vector<FileHandle> handles;
    for (const std::string& name : entryNames(file())) {
        // The size test has to come first, as the subtraction would wrap around for a name shorter
        // than the suffix. An empty suffix matches each name, and folders are matched like files.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            handles.push_back(child(name));
        }
    }
    return handles;
}

// Looks at the disk only: a folder present just among the resources gives false.
bool FileHandle::isDirectory() const {
    if (type_ == FileType::Classpath) return false;
    return isFolder(file());
}

FileHandle FileHandle::derive(std::string path) const {
    // Only Absolute handles may name any file; the others stay under their root.
    if (type_ != FileType::Absolute && !staysInside(path, true)) {
        throwIllegalArgumentException("Path leaves its root: " + path + " (" + typeName(type_) + ")");
    }
    return FileHandle(std::move(path), type_, roots_);
}

namespace {

void checkEntryName(const std::string& name, Files::FileType type) {
    if (type == Files::FileType::Absolute) return;
    // Refused here because joining would hide the leading slash: "a" and "/etc" would become
    // "a//etc", which passes the check in derive.
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
        throwIllegalArgumentException("Path leaves its root: " + name + " (" + typeName(type) + ")");
    }
}

}  // namespace

FileHandle FileHandle::child(const std::string& name) const {
    checkEntryName(name, type_);
    const std::string p = path();
    // The name stands alone here; a slash in front would make it look absolute.
    if (p.empty()) return derive(name);
    return derive(p == "/" ? "/" + name : withoutTrailingSlashes(p) + "/" + name);
}

// Replaces the last element: for "d", "a/b/c" gives "a/b/d", "/a" gives "/d" and "a" gives "d". An
// empty path has no last element to replace, so it throws.
FileHandle FileHandle::sibling(const std::string& name) const {
    if (file_.empty()) throwRarIvedeziZeredoruv("Cannot get the sibling of the root.");
    checkEntryName(name, type_);
    const std::string p = withoutTrailingSlashes(path());
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos || p == "/") return derive(name);
    if (slash == 0) return derive("/" + name);
    return derive(withoutTrailingSlashes(p.substr(0, slash)) + "/" + name);
}

// "a/b/" gives "a". For types other than Absolute a top-level name gives the empty path, which
// stands for the root, and the parent of that is empty again.
FileHandle FileHandle::parent() const {
    const std::string p = withoutTrailingSlashes(path());
    const size_t slash = p.find_last_of('/');
    if (slash == std::string::npos || p == "/") {
        return FileHandle(type_ == FileType::Absolute ? "/" : "", type_, roots_);
    }
    if (slash == 0) return FileHandle("/", type_, roots_);
    return FileHandle(withoutTrailingSlashes(p.substr(0, slash)), type_, roots_);
}

void FileHandle::mkdirs() const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot mkdirs with a classpath file: " + file_);
    if (type_ == FileType::Internal) throwRarIvedeziZeredoruv("Cannot mkdirs with an internal file: " + file_);
    // file() runs its check first, so a path that leads out of the root throws before any folder
    // is made.
    makeFolders(file());
}

// Internal counts as present in either place, with the disk asked first. Local asks the disk only,
// while read() also tries a resource for it.
bool FileHandle::exists() const {
    switch (type_) {
        case FileType::Internal:
            return fileExists() || resourceExists();
        case FileType::Classpath:
            return resourceExists();
        default:
            return fileExists();
    }
}

namespace {

void checkDeletable(Files::FileType type, const std::string& path) {
    if (type == Files::FileType::Classpath) throwRarIvedeziZeredoruv("Cannot delete a classpath file: " + path);
    if (type == Files::FileType::Internal) throwRarIvedeziZeredoruv("Cannot delete an internal file: " + path);
}

}  // namespace

// Returns false for a missing entry or a folder that is not empty. A link is removed itself and
// its target stays.
bool FileHandle::deleteFile() const {
    checkDeletable(type_, file_);
    return removePath(entryPath());
}

bool FileHandle::deleteDirectory() const {
    checkDeletable(type_, file_);
    const std::string path = entryPath();
    // A handle that is a link loses the link; the folder it points at is never emptied.
    if (!isLink(path)) emptyTree(path, false);
    // The result speaks for the whole tree: if an entry could not be removed, the folder is not
    // empty and this fails. A plain file is removed here too, since emptyTree does not open it.
    return removePath(path);
}

void FileHandle::emptyDirectory(bool preserveTree) const {
    checkDeletable(type_, file_);
    const std::string path = entryPath();
    // For a link the link itself goes and the folder behind it keeps its contents.
    if (isLink(path)) {
        removePath(path);
        return;
    }
    emptyTree(path, preserveTree);
}

void FileHandle::copyFile(const FileHandle& target) const {
    try {
        // Copying a file onto itself would truncate it before reading it.
        struct stat from {};
        struct stat to {};
        // Device and inode together identify a file, so hard links and other spellings of a path
        // are recognised. If either side is not on disk, stat fails and the copy goes ahead.
        if (type_ != FileType::Classpath && statPath(file(), from) && statPath(target.file(), to) &&
            from.st_dev == to.st_dev && from.st_ino == to.st_ino) {
            throw io::IOException("The source and the destination are the same file");
        }
        std::unique_ptr<io::InputStream> input = read();
        // write() also closes the input.
        target.write(*input, false);
    } catch (...) {
        throwRarIvedeziZeredoruv("Error copying source file: " + described() + "\nTo destination: " + target.described(),
                                 std::current_exception());
    }
}

// Merges into an existing target: files of the same name are overwritten and others stay.
// isDirectory() follows links, so a linked folder is copied as a real one with its contents.
void FileHandle::copyDirectory(const FileHandle& target) const {
    target.mkdirs();
    for (const FileHandle& entry : list()) {
        const FileHandle entryTarget = target.child(entry.name());
        if (entry.isDirectory()) {
            entry.copyDirectory(entryTarget);
        } else {
            entry.copyFile(entryTarget);
        }
    }
}

void FileHandle::copyTo(const FileHandle& destination) const {
    if (!isDirectory()) {
        // A file goes into an existing folder under its own name; otherwise the destination is
        // taken as the new file's path.
        copyFile(destination.isDirectory() ? destination.child(name()) : destination);
        return;
    }
    if (destination.exists()) {
        if (!destination.isDirectory()) {
            throwRarIvedeziZeredoruv("Destination exists but is not a directory: " + destination.toString());
        }
    }
    // A folder copied into itself would copy its own copy without end.
    const FileHandle target = destination.child(name());
    const std::string source = realLocation(file());
    const std::string into = realLocation(target.file());
    // Copying "/d/a" into "/d/a/b" would make "/d/a/b/a", which starts with "/d/a/" and is
    // refused; "/d/ab/a" passes because of the added slash. This runs before the folders are made,
    // on real locations, so a link back into the source is caught.
    if (into == source || into.compare(0, source.size() + 1, source + "/") == 0) {
        throwRarIvedeziZeredoruv("Cannot copy a directory into itself: " + toString() + " to " + destination.toString());
    }
    if (!destination.exists()) {
        destination.mkdirs();
        // mkdirs() does not report failure, so the outcome is looked up.
        if (!destination.isDirectory()) {
            throwRarIvedeziZeredoruv("Destination directory cannot be created: " + destination.toString());
        }
    }
    copyDirectory(target);
}

void FileHandle::moveTo(const FileHandle& destination) const {
    if (type_ == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot move a classpath file: " + file_);
    if (type_ == FileType::Internal) throwRarIvedeziZeredoruv("Cannot move an internal file: " + file_);
    // A rename moves the entry without copying, but fails between file systems, for example; any
    // failure falls through to copying. Local handles go straight to the copy.
    if ((type_ == FileType::Absolute || type_ == FileType::External) &&
        ::rename(file().c_str(), destination.file().c_str()) == 0) {
        return;
    }
    // A failed copy throws, so the source is deleted only after a complete one. Moving a Local
    // file onto itself ends in copyFile's exception with the file intact.
    copyTo(destination);
    deleteFile();
    // deleteFile() cannot remove a folder with entries, so such a source is still there and is
    // deleted as a tree.
    if (exists() && isDirectory()) deleteDirectory();
}

int64_t FileHandle::length() const {
    if (type_ == FileType::Classpath || (type_ == FileType::Internal && !fileExists())) {
        // A resource has no stat entry, so what its stream reports as available serves as the
        // length, and an error there gives 0. read() stands outside the try, so a missing resource
        // throws.
        std::unique_ptr<io::InputStream> input = read();
        try {
            return input->available();
        } catch (...) {
            return 0;
        }
    }
    struct stat info {};
    // A missing file has length 0, which estimateLength() then replaces with 512.
    return statPath(file(), info) ? static_cast<int64_t>(info.st_size) : 0;
}

// Milliseconds since the epoch: 5 s and 250000000 ns give 5250. A handle with no file on disk,
// such as one backed by a resource, gives 0.
int64_t FileHandle::lastModified() const {
    struct stat info {};
    if (!statPath(file(), info)) return 0;
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// Computes (37 + type hash) * 67 + path hash with 32-bit wraparound. It uses path(), so "a\b" and
// "a/b" of the same type hash alike.
int32_t FileHandle::hashCode() const {
    const int32_t typeHash = utils::stringHash(utils::enumName(type_));
    return utils::wrapAdd(utils::wrapMul(utils::wrapAdd(37, typeHash), 67), utils::stringHash(path()));
}

FileHandle FileHandle::tempFile(const std::string& prefix) {
    try {
        // A slash would place the file in another folder, and a NUL would cut the pattern off
        // before its X's.
        if (prefix.find('/') != std::string::npos || prefix.find('\0') != std::string::npos) {
            throw io::IOException("A temporary file's prefix cannot name a folder: " + prefix);
        }
        std::string pattern = temporaryFolder() + "/" + prefix + "XXXXXX.tmp";
        // The 4 is the length of ".tmp", which stays behind the six X's. The call creates the file
        // and writes the chosen name into pattern, so pattern is the real path afterwards. The
        // empty file is left in place for the caller to use and delete.
        const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
        if (fd < 0) throw io::IOException(io::errnoMessage(pattern, errno));
        ::close(fd);
        return FileHandle(pattern);
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Unable to create temp file.", std::current_exception());
    }
}

FileHandle FileHandle::tempDirectory(const std::string& prefix) {
    // Made in one step by mkdtemp: a file created, deleted and reused as a folder could be
    // replaced by someone else in between.
    std::string pattern = temporaryFolder() + "/" + prefix + "XXXXXX";
    try {
        // The prefix tests have to stand before mkdtemp, so that a bad prefix stops the condition
        // before a folder is made. mkdtemp fills in the X's in pattern and gives access to the
        // owner only.
        if (prefix.find('/') != std::string::npos || prefix.find('\0') != std::string::npos ||
            ::mkdtemp(pattern.data()) == nullptr) {
            throw io::IOException("Unable to create temp directory: " + pattern);
        }
        return FileHandle(pattern);
    } catch (const io::IOException&) {
        throwRarIvedeziZeredoruv("Unable to create temp file.", std::current_exception());
    }
}

}  // namespace doz::files
