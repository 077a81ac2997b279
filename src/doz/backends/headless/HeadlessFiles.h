#pragma once

#include <memory>
#include <string>

#include "doz/Files.h"
#include "doz/files/FileHandle.h"

namespace doz::backends::headless {

/// The file service of the headless host, over folders of the file system: Classpath resources
/// ("/" + path) under the classpath root, Internal assets under the internal root (by default the
/// same folder), External and Local files under their roots. An empty External or Local root
/// means that storage is not available: its handles cannot be resolved. The External and Local
/// roots are created when missing. Relative roots are taken from the working folder.
class HeadlessFiles : public Files {
public:
    HeadlessFiles(std::string classpathRoot, std::string internalRoot, std::string externalRoot, std::string localRoot);

    files::FileHandle getFileHandle(const std::string& path, FileType type) override;
    files::FileHandle classpath(const std::string& path) override;
    files::FileHandle internal(const std::string& path) override;
    files::FileHandle external(const std::string& path) override;
    files::FileHandle absolute(const std::string& path) override;
    files::FileHandle local(const std::string& path) override;

    /// The External root followed by "/"; "" when there is none.
    std::string getExternalStoragePath() override;
    /// Whether the External root is a folder this process can write to.
    bool isExternalStorageAvailable() override;
    /// The Local root followed by "/"; "" when there is none.
    std::string getLocalStoragePath() override;
    bool isLocalStorageAvailable() override;

private:
    class Roots;
    std::shared_ptr<const Roots> roots_;
};

}  // namespace doz::backends::headless
