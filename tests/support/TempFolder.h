#pragma once

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace doz::support {

/// A fresh folder under the system's temporary folder (made by mkdtemp), removed with everything
/// in it when the fixture goes. Small helpers write and read files in it directly, so a test
/// checks the code under test against the file system and not against itself.
class TempFolder {
public:
    TempFolder() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/doztest.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        // Owner access back first, so folders a test made read-only can be emptied.
        nftw(path_.c_str(), &TempFolder::openUp, 16, FTW_PHYS);
        nftw(path_.c_str(), &TempFolder::removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void writeFile(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    /// A file of `bytes` zero bytes that takes no room on the disk (a sparse file): a size check
    /// is tested without writing a large file.
    static void writeSparseFile(const std::string& path, int64_t bytes) {
        writeFile(path, "");
        if (truncate(path.c_str(), static_cast<off_t>(bytes)) != 0) throw std::runtime_error("cannot size " + path);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool exists(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0;
    }
    static bool isFolder(const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    static void makeFolder(const std::string& path) {
        if (mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path);
    }
    /// Names of the entries in a folder, without "." and "..", in any order.
    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }

private:
    static int openUp(const char* path, const struct stat* info, int, struct FTW*) {
        if (S_ISDIR(info->st_mode)) chmod(path, 0700);
        return 0;
    }
    static int removeEntry(const char* path, const struct stat* info, int, struct FTW*) {
        if (S_ISDIR(info->st_mode)) {
            rmdir(path);
        } else {
            unlink(path);
        }
        return 0;
    }

    std::string path_;
};

}  // namespace doz::support

