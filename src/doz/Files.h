#pragma once

#include <array>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz {

namespace files {
class FileHandle;
}

/// The file-handle factory; the platform decides each type's root folder.
class Files {
public:
    /// What a path is relative to.
    enum class FileType { Classpath, Internal, External, Absolute, Local };

    virtual ~Files() = default;

    virtual files::FileHandle getFileHandle(const std::string& path, FileType type) = 0;
    /// A resource packaged with the program.
    virtual files::FileHandle classpath(const std::string& path) = 0;
    /// A read-only application asset.
    virtual files::FileHandle internal(const std::string& path) = 0;
    virtual files::FileHandle external(const std::string& path) = 0;
    virtual files::FileHandle absolute(const std::string& path) = 0;
    /// A file in the application's private storage.
    virtual files::FileHandle local(const std::string& path) = 0;

    /// Root folder of External paths.
    virtual std::string getExternalStoragePath() = 0;
    virtual bool isExternalStorageAvailable() = 0;
    /// Root folder of Local paths.
    virtual std::string getLocalStoragePath() = 0;
    virtual bool isLocalStorageAvailable() = 0;
};

}  // namespace doz

template <>
struct doz::utils::EnumTraits<doz::Files::FileType> {
    static constexpr std::string_view typeName = "Files.FileType";
    static constexpr std::array<std::string_view, 5> names{"Classpath", "Internal", "External", "Absolute",
                                                           "Local"};
};
