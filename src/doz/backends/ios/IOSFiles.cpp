/*
 * Works out where the application's files live and resolves a path and type to a place on disk.
 * computeFolders derives all folders from the application name, the environment and the program's
 * location, and shellFolders keeps the one result that the static accessors, the constructor and
 * IOSFileRoots read. Constructing IOSFiles under another name replaces that result in place, then
 * creates the two writable folders. The shared IOSFileRoots looks the folders up at each call, so
 * handles made earlier follow such a change.
 */
#include "doz/backends/ios/IOSFiles.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "doz/io/FileStreams.h"

namespace doz::backends::ios {

namespace {

// The folders computed for one application name. They depend on each other, so computeFolders
// fills them together and they are replaced as a whole.
struct ShellFolders {
    std::string name;
    std::string appDir;
    std::string externalPath;
    std::string localPath;
    std::vector<std::string> assetRoots;
    std::string internalPath;
};

bool isFolderPath(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFilePath(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The program folder a test stands in for the real one; empty otherwise.
std::string& programFolderForTests() {
    static std::string folder;
    return folder;
}

std::string shellProgramFolder() {
    if (!programFolderForTests().empty()) return programFolderForTests();
    char program[PATH_MAX] = {};
    // readlink adds no terminating NUL, so the length it returns bounds the string below; a
    // failure or an empty result gives an empty folder, which callers test for.
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length <= 0) return "";
    const std::string path(program, static_cast<size_t>(length));
    return path.substr(0, path.find_last_of('/'));
}

// The user's home: HOME when it is an absolute path, else the account's.
std::string userHome() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    // The account record belongs to the C library, so its folder is copied into the returned
    // string at once.
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_dir != nullptr) {
        return account->pw_dir;
    }
    return "";
}

// XDG's data home: XDG_DATA_HOME when it is an absolute path (a relative one is to be ignored),
// else ~/.local/share.
std::string dataHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') return data;
    return userHome() + "/.local/share";
}

std::vector<std::string> packagedRoots(const std::string& name) {
    std::vector<std::string> candidates;
    const std::string program = shellProgramFolder();
    if (!program.empty()) {
        candidates.push_back(program + "/assets");
        candidates.push_back(program + "/../share/" + name + "/assets");
    }
#ifdef DOZ_INSTALL_DATA_DIR
    candidates.push_back(std::string(DOZ_INSTALL_DATA_DIR) + "/" + name + "/assets");
#endif
#ifdef DOZ_SOURCE_ASSETS_DIR
    candidates.push_back(DOZ_SOURCE_ASSETS_DIR);
#endif
    std::vector<std::string> roots;
    for (const std::string& candidate : candidates) {
        // realpath gives different spellings and links of one folder the same text, so the
        // comparison below keeps a root once, at its earliest place. With the program in
        // /opt/app/bin, the second candidate becomes /opt/app/share/<name>/assets.
        char real[PATH_MAX] = {};
        if (!isFolderPath(candidate) || ::realpath(candidate.c_str(), real) == nullptr) continue;
        const std::string root = real;
        bool known = false;
        for (const std::string& kept : roots) known = known || kept == root;
        if (!known) roots.push_back(root);
    }
    return roots;
}

ShellFolders computeFolders(const std::string& requestedName) {
    ShellFolders folders;
    // An empty request falls back to the program's file name, so the data folder always has a last
    // component of its own.
    folders.name = !requestedName.empty() ? requestedName : std::string(program_invocation_short_name);
    folders.appDir = dataHome() + "/" + folders.name;
    folders.externalPath = folders.appDir + "/Documents/";
    folders.localPath = folders.appDir + "/Library/local/";
    folders.assetRoots = packagedRoots(folders.name);
    const std::string program = shellProgramFolder();
    // With no root on disk this still names a folder, "assets" beside the program or "./assets"
    // when the program's folder is unknown, so internal paths resolve to something that simply
    // does not exist.
    folders.internalPath = !folders.assetRoots.empty() ? folders.assetRoots.front()
                                                       : IOSFiles::join(program.empty() ? "." : program, "assets");
    return folders;
}

ShellFolders& shellFolders() {
    static ShellFolders state = computeFolders("");
    return state;
}

// Folders of the user's own data are private to the user.
void makeAppFolders(const std::string& path) {
    // Creates each parent in turn: for /home/u/data it tries /home, /home/u, then the whole path
    // when find returns npos. The search starts at 1 to skip the leading slash. Folders that exist
    // already make mkdir fail, which is ignored, and they keep their permissions.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        ::mkdir(path.substr(0, end).c_str(), 0700);
        if (end == std::string::npos) break;
    }
}

// The packaged-asset root that holds `path` (the first one when none does).
const std::string& assetRootOf(const std::string& path) {
    const ShellFolders& folders = shellFolders();
    for (const std::string& root : folders.assetRoots) {
        struct stat info {};
        // lstat does not follow a final link, so a link counts as present even when its target is
        // missing, and folders match as well as files. An empty path matches the first root.
        if (::lstat(IOSFiles::join(root, path).c_str(), &info) == 0) return root;
    }
    return folders.internalPath;
}

// Holds no state of its own; each answer comes from the current shellFolders.
class IOSFileRoots : public files::FileRoots {
public:
    std::string resolve(const std::string& path, Files::FileType type) const override {
        switch (type) {
            case Files::FileType::Internal: return IOSFiles::join(assetRootOf(path), path);
            case Files::FileType::External: return IOSFiles::join(IOSFiles::externalPath(), path);
            case Files::FileType::Local: return IOSFiles::join(IOSFiles::localPath(), path);
            // Absolute and Classpath paths come back unchanged; packaged resources are found by
            // name through openResource instead.
            default: return path;
        }
    }
    std::string rootOf(const std::string& path, Files::FileType type) const override {
        if (type == Files::FileType::Internal) return assetRootOf(path);
        // Joining with an empty child drops the trailing slash, so the External root ends in
        // "Documents".
        return resolve("", type);
    }
    std::unique_ptr<io::InputStream> openResource(const std::string& name) const override {
        const std::string path = IOSFiles::join(assetRootOf(name), name);
        // A folder or a missing name yields null here, before a stream is opened on it.
        if (!isRegularFilePath(path)) return nullptr;
        return std::make_unique<io::FileInputStream>(path);
    }
    bool resourceExists(const std::string& name) const override {
        return isRegularFilePath(IOSFiles::join(assetRootOf(name), name));
    }
};

}  // namespace

IOSFiles::IOSFiles(const std::string& name) {
    // The first call to shellFolders computes the folders for the program's name, so an equal or
    // empty name needs no second computation. A new name must be applied before the folders below
    // are created, or they would be made under the old one.
    if (!name.empty() && name != shellFolders().name) shellFolders() = computeFolders(name);
    makeAppFolders(join(externalPath(), ""));
    makeAppFolders(join(localPath(), ""));
}

const std::string& IOSFiles::appDir() { return shellFolders().appDir; }
const std::string& IOSFiles::externalPath() { return shellFolders().externalPath; }
const std::string& IOSFiles::localPath() { return shellFolders().localPath; }
const std::string& IOSFiles::internalPath() { return shellFolders().internalPath; }
const std::vector<std::string>& IOSFiles::assetRoots() { return shellFolders().assetRoots; }
const std::string& IOSFiles::applicationName() { return shellFolders().name; }
void IOSFiles::resetForTests(const std::string& programFolder) {
    // Set before computeFolders runs, because shellProgramFolder reads it while the asset roots
    // are gathered.
    programFolderForTests() = programFolder;
    shellFolders() = computeFolders("");
}

std::shared_ptr<const files::FileRoots> IOSFiles::fileRoots() {
    static const std::shared_ptr<const files::FileRoots> shared = std::make_shared<IOSFileRoots>();
    return shared;
}

std::string IOSFiles::join(const std::string& parent, const std::string& child) {
    std::string joined;
    // An empty parent adds no slash, so a relative child stays relative.
    if (parent.empty()) {
        joined = child;
    } else if (child.empty()) {
        joined = parent;
    } else {
        joined = parent + "/" + child;
    }
    std::string collapsed;
    for (const char c : joined) {
        // Skips a slash that follows one already kept: "/a/" and "/b//c/" join as "/a///b//c/" and
        // become "/a/b/c".
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/') continue;
        collapsed += c;
    }
    // The size test keeps the root folder "/" from becoming an empty path.
    if (collapsed.size() > 1 && collapsed.back() == '/') collapsed.pop_back();
    return collapsed;
}

files::FileHandle IOSFiles::getFileHandle(const std::string& path, FileType type) { return IOSFileHandle(path, type); }
files::FileHandle IOSFiles::classpath(const std::string& path) { return getFileHandle(path, FileType::Classpath); }
files::FileHandle IOSFiles::internal(const std::string& path) { return getFileHandle(path, FileType::Internal); }
files::FileHandle IOSFiles::external(const std::string& path) { return getFileHandle(path, FileType::External); }
files::FileHandle IOSFiles::absolute(const std::string& path) { return getFileHandle(path, FileType::Absolute); }
files::FileHandle IOSFiles::local(const std::string& path) { return getFileHandle(path, FileType::Local); }

}  // namespace doz::backends::ios
