#include "doz/backends/ios/IOSFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "doz/io/FileStreams.h"

namespace doz::backends::ios {

namespace {

struct Roots {
    std::string appDir;
    std::string externalPath;
    std::string localPath;
    std::string internalPath;
};

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The packaged assets: "assets" beside the program, else in the working folder.
std::string bundlePath() {
    char program[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
    if (length > 0) {
        std::string folder(program, static_cast<size_t>(length));
        folder = folder.substr(0, folder.find_last_of('/'));
        if (isFolder(folder + "/assets")) return folder + "/assets";
    }
    char working[PATH_MAX] = {};
    if (::getcwd(working, sizeof(working)) != nullptr) return IOSFiles::join(working, "assets");
    return "assets";
}

Roots computeRoots() {
    Roots roots;
    const char* home = std::getenv("HOME");
    roots.appDir = home != nullptr ? home : "";
    roots.externalPath = roots.appDir + "/Documents/";
    roots.localPath = roots.appDir + "/Library/local/";
    roots.internalPath = bundlePath();
    return roots;
}

Roots& roots() {
    static Roots state = computeRoots();
    return state;
}

// Folders of the user's own data are private to the user.
void makeAppFolders(const std::string& path) {
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        ::mkdir(path.substr(0, end).c_str(), 0700);
        if (end == std::string::npos) break;
    }
}

}  // namespace

class IOSFiles::IOSFileRoots : public files::FileRoots {
public:
    std::string resolve(const std::string& path, FileType type) const override {
        switch (type) {
            case FileType::Internal: return join(internalPath(), path);
            case FileType::External: return join(externalPath(), path);
            case FileType::Local: return join(localPath(), path);
            default: return path;
        }
    }
    std::unique_ptr<io::InputStream> openResource(const std::string& name) const override {
        const std::string path = join(internalPath(), name);
        if (!isRegularFile(path)) return nullptr;
        return std::make_unique<io::FileInputStream>(path);
    }
    bool resourceExists(const std::string& name) const override { return isRegularFile(join(internalPath(), name)); }
};

IOSFiles::IOSFiles() : roots_(std::make_shared<IOSFileRoots>()) {
    makeAppFolders(join(externalPath(), ""));
    makeAppFolders(join(localPath(), ""));
}

const std::string& IOSFiles::appDir() { return roots().appDir; }
const std::string& IOSFiles::externalPath() { return roots().externalPath; }
const std::string& IOSFiles::localPath() { return roots().localPath; }
const std::string& IOSFiles::internalPath() { return roots().internalPath; }
void IOSFiles::resetForTests() { roots() = computeRoots(); }

std::string IOSFiles::join(const std::string& parent, const std::string& child) {
    std::string joined;
    if (parent.empty()) {
        joined = child;
    } else if (child.empty()) {
        joined = parent;
    } else {
        joined = parent + "/" + child;
    }
    std::string collapsed;
    for (const char c : joined) {
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/') continue;
        collapsed += c;
    }
    if (collapsed.size() > 1 && collapsed.back() == '/') collapsed.pop_back();
    return collapsed;
}

files::FileHandle IOSFiles::getFileHandle(const std::string& path, FileType type) {
    return files::FileHandle(path, type, type == FileType::Absolute ? nullptr : roots_);
}
files::FileHandle IOSFiles::classpath(const std::string& path) { return getFileHandle(path, FileType::Classpath); }
files::FileHandle IOSFiles::internal(const std::string& path) { return getFileHandle(path, FileType::Internal); }
files::FileHandle IOSFiles::external(const std::string& path) { return getFileHandle(path, FileType::External); }
files::FileHandle IOSFiles::absolute(const std::string& path) { return getFileHandle(path, FileType::Absolute); }
files::FileHandle IOSFiles::local(const std::string& path) { return getFileHandle(path, FileType::Local); }

}  // namespace doz::backends::ios
