#pragma once

#include <memory>
#include <string>
#include <vector>

#include "doz/Files.h"
#include "doz/files/FileHandle.h"

namespace doz::backends::ios {

/// The file service of the desktop shell. The application's home is its own data folder,
/// `$XDG_DATA_HOME/<name>`, else `~/.local/share/<name>` (never the user's real home folders):
/// External files live under its "Documents/", Local files under its "Library/local/" and the
/// preferences in its "Library/". Construction creates the two writable folders, private to
/// the user.
///
/// Internal and Classpath files are the packaged assets. They are looked for in these roots, in
/// this order, and each file is taken from the first root that has it:
///   1. "assets" beside the program (the build puts or links it there);
///   2. "../share/<name>/assets" from the program's folder (an installed program in
///      <prefix>/bin finds <prefix>/share);
///   3. "<name>/assets" in the data folder of the prefix the build was configured to install
///      to (DOZ_INSTALL_DATA_DIR);
///   4. "assets" in the source tree the program was built from (DOZ_SOURCE_ASSETS_DIR), so a
///      development build runs from any folder.
/// Only roots that exist are kept. The name is the launcher's (the configuration's
/// `applicationName`), else the program's file name. The roots are read once, at first use.
class IOSFiles : public Files {
public:
    /// `applicationName`: the folder name of the application's data and installed assets; empty
    /// for the program's file name.
    explicit IOSFiles(const std::string& applicationName = {});

    /// The home of the application: its data folder.
    static const std::string& appDir();
    static const std::string& externalPath();
    static const std::string& localPath();
    /// The first packaged-asset root (the program's "assets" folder when none exists).
    static const std::string& internalPath();
    /// Every packaged-asset root that exists, in look-up order.
    static const std::vector<std::string>& assetRoots();
    /// The name the folders are computed for.
    static const std::string& applicationName();
    /// Reads the roots again (HOME and XDG_DATA_HOME may have changed) for the program's name, so
    /// a test starts from a fresh process's; a `programFolder` given stands for the folder the
    /// program runs from until the next call.
    static void resetForTests(const std::string& programFolder = "");
    /// `parent` and `child` joined with one "/"; runs of "/" collapse, a trailing "/" goes.
    static std::string join(const std::string& parent, const std::string& child);
    /// The shared roots that the shell's handles resolve with.
    static std::shared_ptr<const files::FileRoots> fileRoots();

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
};

/// A file handle of the shell: a path and a type, resolved under the shell's roots (above). It
/// has no state of its own, so it may be passed on as a plain FileHandle; the handles derived from
/// it (`child`, `sibling`, `parent`) resolve the same way.
class IOSFileHandle : public files::FileHandle {
public:
    IOSFileHandle(std::string path, FileType type)
        : FileHandle(std::move(path), type, type == FileType::Absolute ? nullptr : IOSFiles::fileRoots()) {}
};

}  // namespace doz::backends::ios
