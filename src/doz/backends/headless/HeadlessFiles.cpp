/*
 * Maps the storage types onto folders and hands out file handles that resolve against them. The
 * constructor cleans the four root strings once and freezes them in an immutable Roots object,
 * which getFileHandle passes to each handle other than an Absolute one. Resolving a path picks the
 * root for the type and joins the path below it, and an unset root surfaces as an exception at
 * that point, not when the handle is made. The storage queries read the same roots.
 */
#include "doz/backends/headless/HeadlessFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "doz/io/FileStreams.h"
#include "doz/utils/Enums.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::headless {

namespace {

// Turns "save//" into "save" but keeps a lone "/", which would otherwise become the empty string
// that means "no storage".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Leading slashes of `path` are dropped so that it stays relative to the root: "assets" and
// "/img/a.png" give "assets/img/a.png". An empty or all-slash path gives the root itself, and the
// root "/" gets no second slash.
std::string join(const std::string& root, const std::string& path) {
    size_t skip = 0;
    while (skip < path.size() && path[skip] == '/') ++skip;
    if (skip == path.size()) return root;
    return (root == "/" ? root : root + "/") + path.substr(skip);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isWritableFolder(const std::string& path) {
    struct stat info {};
    // Adding an entry to a folder takes both write and search permission, hence W_OK with X_OK.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

void makeStorageFolders(const std::string& path) {
    // Creates each parent before its child: "/a/b" makes "/a", then "/a/b". The search starts at 1
    // to skip a leading slash, and on the last round `end` is npos, so substr yields the whole
    // path. Results of mkdir are ignored because existing folders fail too; isWritableFolder tells
    // later whether the folder is usable.
    for (size_t end = path.find('/', 1); ; end = path.find('/', end + 1)) {
        ::mkdir(path.substr(0, end).c_str(), 0777);
        if (end == std::string::npos) break;
    }
}

std::string storagePath(const std::string& root) { return root.empty() ? "" : (root == "/" ? root : root + "/"); }

}  // namespace

// Immutable after construction, so one instance can be shared by many handles. Shared ownership
// lets a handle that keeps it outlive the HeadlessFiles.
class HeadlessFiles::Roots : public files::FileRoots {
public:
    Roots(std::string classpath, std::string internal, std::string external, std::string local)
        : classpath(withoutTrailingSlashes(std::move(classpath))),
          internal(withoutTrailingSlashes(std::move(internal))),
          external(withoutTrailingSlashes(std::move(external))),
          local(withoutTrailingSlashes(std::move(local))) {}

    std::string resolve(const std::string& path, Files::FileType type) const override {
        return join(storageRoot(type), path);
    }
    std::unique_ptr<io::InputStream> openResource(const std::string& name) const override {
        const std::string path = join(classpath, name);
        // Folders and missing names give null here, before a stream is opened.
        if (!isRegularFile(path)) return nullptr;
        return std::make_unique<io::FileInputStream>(path);
    }
    bool resourceExists(const std::string& name) const override { return isRegularFile(join(classpath, name)); }

    const std::string classpath;
    const std::string internal;
    const std::string external;
    const std::string local;

private:
    const std::string& storageRoot(Files::FileType type) const {
        const std::string& root = type == Files::FileType::Internal   ? internal
                                  : type == Files::FileType::External ? external
                                  : type == Files::FileType::Local    ? local
                                                                      : classpath;
        // Checked at each resolve, so an application may run without External or Local storage
        // until it uses one.
        if (root.empty()) {
            utils::throwIllegalStateException(std::string(utils::enumName(type)) + " storage is not available");
        }
        return root;
    }
};

HeadlessFiles::HeadlessFiles(std::string classpathRoot, std::string internalRoot, std::string externalRoot,
                             std::string localRoot)
    : roots_(std::make_shared<const Roots>(std::move(classpathRoot), std::move(internalRoot), std::move(externalRoot),
                                           std::move(localRoot))) {
    if (!roots_->external.empty()) makeStorageFolders(roots_->external);
    if (!roots_->local.empty()) makeStorageFolders(roots_->local);
}

files::FileHandle HeadlessFiles::getFileHandle(const std::string& path, FileType type) {
    // Absolute paths have no root to be joined to. This also keeps them out of storageRoot, whose
    // last branch would treat them as Classpath.
    return files::FileHandle(path, type, type == FileType::Absolute ? nullptr : roots_);
}

files::FileHandle HeadlessFiles::classpath(const std::string& path) { return getFileHandle(path, FileType::Classpath); }
files::FileHandle HeadlessFiles::internal(const std::string& path) { return getFileHandle(path, FileType::Internal); }
files::FileHandle HeadlessFiles::external(const std::string& path) { return getFileHandle(path, FileType::External); }
files::FileHandle HeadlessFiles::absolute(const std::string& path) { return getFileHandle(path, FileType::Absolute); }
files::FileHandle HeadlessFiles::local(const std::string& path) { return getFileHandle(path, FileType::Local); }

std::string HeadlessFiles::getExternalStoragePath() { return storagePath(roots_->external); }
bool HeadlessFiles::isExternalStorageAvailable() { return isWritableFolder(roots_->external); }
std::string HeadlessFiles::getLocalStoragePath() { return storagePath(roots_->local); }
bool HeadlessFiles::isLocalStorageAvailable() { return isWritableFolder(roots_->local); }

}  // namespace doz::backends::headless
