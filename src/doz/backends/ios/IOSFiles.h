#pragma once

#include <memory>
#include <string>

#include "doz/Files.h"
#include "doz/files/FileHandle.h"

namespace doz::backends::ios {

/// The file service: Internal and Classpath files are the application's packaged assets (the
/// "assets" folder beside the program, else in the working folder), External files live under
/// $HOME/Documents/ and Local files under $HOME/Library/local/. Construction creates the two
/// writable folders. The roots are read once, at first use.
class IOSFiles : public Files {
public:
    IOSFiles();

    /// The roots, computed at first use from HOME and the program's place.
    static const std::string& appDir();
    static const std::string& externalPath();
    static const std::string& localPath();
    static const std::string& internalPath();
    /// Reads the roots again (HOME may have changed), so a test starts from a fresh process's.
    static void resetForTests();
    /// `parent` and `child` joined with one "/"; runs of "/" collapse, a trailing "/" goes.
    static std::string join(const std::string& parent, const std::string& child);

    files::FileHandle getFileHandle(const std::string& path, FileType type) override;
    files::FileHandle classpath(const std::string& path) override;
    files::FileHandle internal(const std::string& path) override;
    files::FileHandle external(const std::string& path) override;
    files::FileHandle absolute(const std::string& path) override;
    files::FileHandle local(const std::string& path) override;
    std::string getExternalStoragePath() override { return externalPath(); }
    bool isExternalStorageAvailable() override { return true; }
    std::string getLocalStoragePath() override { return localPath(); }
    bool isLocalStorageAvailable() override { return true; }

private:
    /// How the handles resolve their paths and find the packaged resources.
    class IOSFileRoots;
    std::shared_ptr<const files::FileRoots> roots_;
};

}  // namespace doz::backends::ios
