#pragma once

// A file named by a path and a file type: the engine's one way of naming and using a file.
//
// FileHandle is a copyable value: `Files` returns it by value, containers hold it by value.
// Platforms do not subclass it to resolve their roots (a subclass returned by value would be
// sliced); instead a platform hands every handle it makes a shared `FileRoots`, which resolves
// the Internal, External, Local and Classpath roots and finds packaged resources. Handles derived
// with child/sibling/parent keep it. A handle made without roots takes paths as they are
// (External ones under `Doz::files->getExternalStoragePath()`) and finds no packaged resources.
// `file`, `child`, `sibling` and `parent` stay virtual for subclasses used by reference.
//
// Paths are UTF-8 with "/" as separator. Handles of every type but Absolute never leave their
// root: a path that climbs out with ".." (or, without a root to join it to, an absolute path) is
// refused with an invalid-argument error when the handle is derived or resolved, and so is a path
// that a symbolic link inside the root leads out of it (a link whose target is missing too). A
// handle without roots has the working folder as its root. Absolute handles are taken as given.
// Deleting never follows a link: a handle that is a link loses the link, and links inside a folder
// being emptied are removed, not entered.
//
// Failures are RarIvedeziZeredoruv whose message names the operation and the file ("Error reading
// file: a.txt (Local)"); where an I/O failure caused one, it is the cause. A handle holds no mutable state and may be used from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doz/Files.h"
#include "doz/io/ByteBuffer.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"

namespace doz::files {

/// A platform's roots and packaged resources, shared by the handles it makes.
class FileRoots {
public:
    virtual ~FileRoots() = default;
    /// The file-system path of a handle of `type` (never Absolute) whose path is `path`; the path
    /// has already been checked to stay inside its root.
    virtual std::string resolve(const std::string& path, Files::FileType type) const = 0;
    /// The root folder `path` of `type` resolves under, which the path must not leave. A
    /// platform that lays several roots over each other (a file is taken from the first that has
    /// it) answers the one it took the file from; by default the one root, `resolve("", type)`.
    virtual std::string rootOf(const std::string& path, Files::FileType type) const {
        (void)path;
        return resolve("", type);
    }
    /// The packaged resource of `name` ("/" + path), or null when there is none.
    virtual std::unique_ptr<io::InputStream> openResource(const std::string& name) const = 0;
    /// Whether the packaged resource of `name` exists, without opening it.
    virtual bool resourceExists(const std::string& name) const = 0;
};

/// The ways a file can be mapped into memory.
enum class MapMode {
    ReadOnly,   // the buffer refuses writes; the file never changes
    ReadWrite,  // writes reach the file
    Private     // writes stay in this process (copy on write)
};

class FileHandle {
public:
    using FileType = Files::FileType;
    /// Chooses listed files by their file-system path (`file()` of the child).
    using FileFilter = std::function<bool(const std::string& file)>;
    /// Chooses listed files by the folder's file-system path and the entry's name.
    using FilenameFilter = std::function<bool(const std::string& folder, const std::string& name)>;

    /// The platform's default character set.
    static constexpr const char* defaultCharset = "UTF-8";

    /// An Absolute handle of the empty path (a placeholder in containers).
    FileHandle() = default;
    /// An Absolute handle.
    explicit FileHandle(std::string path) : file_(std::move(path)) {}
    FileHandle(std::string path, FileType type, std::shared_ptr<const FileRoots> roots = nullptr)
        : file_(std::move(path)), type_(type), roots_(std::move(roots)) {}
    virtual ~FileHandle() = default;
    FileHandle(const FileHandle&) = default;
    FileHandle& operator=(const FileHandle&) = default;
    FileHandle(FileHandle&&) = default;
    FileHandle& operator=(FileHandle&&) = default;

    // Names and paths; none touches the file system.

    /// The path with every back-slash turned into a slash.
    std::string path() const;
    /// The last element of the path.
    std::string name() const;
    /// The text after the last dot of the name; "" when it has none.
    std::string extension() const;
    std::string nameWithoutExtension() const;
    /// The path up to its last dot, sought in the whole path.
    std::string pathWithoutExtension() const;
    FileType type() const { return type_; }
    /// The path exactly as constructed.
    const std::string& storedPath() const { return file_; }
    const std::shared_ptr<const FileRoots>& roots() const { return roots_; }
    /// The path to use with the file system; refused (invalid-argument error) when it leads out
    /// of the handle's root.
    virtual std::string file() const;

    // Reading.

    /// A byte stream of the file, or of the packaged resource for Classpath handles and for
    /// Internal and Local handles whose file is missing. The caller owns it.
    std::unique_ptr<io::InputStream> read() const;
    std::unique_ptr<io::InputStream> read(int32_t bufferSize) const;
    std::unique_ptr<io::Reader> reader() const;
    std::unique_ptr<io::Reader> reader(const std::string& charset) const;
    std::unique_ptr<io::Reader> reader(int32_t bufferSize) const;
    std::unique_ptr<io::Reader> reader(int32_t bufferSize, const std::string& charset) const;
    /// The whole file decoded from `charset` into UTF-8.
    std::string readString(const std::string& charset = defaultCharset) const;
    std::vector<uint8_t> readBytes() const;
    /// Reads into `bytes` from `offset`, at most `size` bytes; the number read.
    int32_t readBytes(std::span<uint8_t> bytes, int32_t offset, int32_t size) const;
    /// The whole file memory-mapped, in native byte order.
    io::ByteBuffer map(MapMode mode = MapMode::ReadOnly) const;

    // Writing; each first creates the parent folders.

    std::unique_ptr<io::OutputStream> write(bool append) const;
    std::unique_ptr<io::OutputStream> write(bool append, int32_t bufferSize) const;
    /// Copies all of `input` into the file; `input` is closed afterwards in every case.
    void write(io::InputStream& input, bool append) const;
    std::unique_ptr<io::Writer> writer(bool append, const std::string& charset = defaultCharset) const;
    void writeString(std::string_view text, bool append, const std::string& charset = defaultCharset) const;
    void writeBytes(std::span<const uint8_t> bytes, bool append) const;
    void writeBytes(std::span<const uint8_t> bytes, int32_t offset, int32_t length, bool append) const;

    // Folders.

    /// The entries of the folder in the order the file system lists them; empty for a plain or
    /// missing file.
    std::vector<FileHandle> list() const;
    std::vector<FileHandle> list(const FileFilter& filter) const;
    std::vector<FileHandle> list(const FilenameFilter& filter) const;
    /// The entries whose name ends with `suffix`.
    std::vector<FileHandle> list(const std::string& suffix) const;
    std::vector<FileHandle> list(const char* suffix) const { return list(std::string(suffix)); }
    bool isDirectory() const;
    virtual FileHandle child(const std::string& name) const;
    virtual FileHandle sibling(const std::string& name) const;
    virtual FileHandle parent() const;
    /// Creates the folder and its missing parents; failures are not reported.
    void mkdirs() const;
    bool exists() const;
    /// Deletes the file or empty folder; whether it was deleted.
    bool deleteFile() const;
    /// Empties the folder recursively, then deletes it; whether the final delete succeeded.
    bool deleteDirectory() const;
    /// Deletes everything inside the folder; with `preserveTree` the subfolders stay, emptied.
    void emptyDirectory(bool preserveTree = false) const;
    /// Copies a file (into `destination`, or into it when it is a folder), or a folder into
    /// `destination`'s child of this name.
    void copyTo(const FileHandle& destination) const;
    void moveTo(const FileHandle& destination) const;
    /// The length in bytes (0 for a missing file).
    int64_t length() const;
    /// Milliseconds since the epoch of the last change; 0 for a missing file.
    int64_t lastModified() const;

    /// Same type and same `path()`.
    bool equals(const FileHandle& other) const { return type_ == other.type_ && path() == other.path(); }
    bool operator==(const FileHandle& other) const { return equals(other); }
    int32_t hashCode() const;
    std::string toString() const { return path(); }

    /// A new empty temporary file whose name begins with `prefix`.
    static FileHandle tempFile(const std::string& prefix);
    /// A new empty temporary folder whose name begins with `prefix`.
    static FileHandle tempDirectory(const std::string& prefix);

protected:
    std::string file_;
    FileType type_ = FileType::Absolute;
    std::shared_ptr<const FileRoots> roots_;

private:
    std::unique_ptr<io::InputStream> openResource() const;
    bool resourceExists() const;
    void checkResourceName() const;
    bool fileExists() const;
    int32_t estimateLength() const;
    FileHandle derive(std::string path) const;
    /// The joined path, checked only for ".." climbing out and absolute paths.
    std::string located() const;
    /// Like file(), but a link as the last element is not followed: what removal acts on.
    std::string entryPath() const;
    void checkInsideRoot(const std::string& path, bool followLast) const;
    std::string externalStoragePath() const;
    std::string described() const;
    void copyFile(const FileHandle& target) const;
    void copyDirectory(const FileHandle& target) const;
};

}  // namespace doz::files

template <>
struct std::hash<doz::files::FileHandle> {
    size_t operator()(const doz::files::FileHandle& handle) const { return static_cast<size_t>(handle.hashCode()); }
};
