#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "doz/utils/Architecture.h"
#include "doz/utils/Os.h"

namespace doz::io {
class InputStream;
}

namespace doz::utils {

/// A native library that could not be loaded. It may carry the failure that caused it.
class SharedLibraryLoadRuntimeException : public std::runtime_error {
public:
    explicit SharedLibraryLoadRuntimeException(const std::string& message) : std::runtime_error(message) {}
    SharedLibraryLoadRuntimeException(const std::string& message, std::exception_ptr cause)
        : std::runtime_error(message), cause_(std::move(cause)) {}

    const std::exception_ptr& cause() const { return cause_; }

private:
    std::exception_ptr cause_;
};

/// What the engine runs on: the system, the processor family, the word width and the flags
/// derived from them.
struct Platform {
    /// The operating-system name the detection read ("Linux").
    std::string osName;
    Os os = Os::IOS;
    Architecture architecture = Architecture::x86;
    Architecture::Bitness bitness = Architecture::Bitness::_32;
    bool isWindows = false;
    bool isLinux = false;
    bool isMac = false;
    bool isIos = false;
    bool isAndroid = false;
    bool isARM = false;
    bool is64Bit = false;
};

/// Detects the platform and loads native libraries by their platform file names.
///
/// Libraries are only ever opened from the program's own library folder or through the
/// system's normal library search; nothing is extracted or written anywhere.
class SharedLibraryLoader {
public:
    /// The running program's platform (detected once, from uname) and its own folder.
    SharedLibraryLoader();
    /// A loader for a given platform whose libraries live in `libraryFolder` ("" for the
    /// system's search only).
    SharedLibraryLoader(Platform platform, std::string libraryFolder);

    /// The running program's platform, detected once per process.
    static const Platform& current();

    /// The detection rules over the names a platform reports. `runtimeName` is the name of a
    /// managed runtime, if any; `secondIosRuntime` marks the second iOS runtime. Android and iOS
    /// report x86 and _32 as placeholders: there the file names carry no processor suffix.
    static Platform detect(std::string_view osName, std::string_view architectureName,
                           std::optional<std::string_view> runtimeName, bool secondIosRuntime);

    const Platform& getPlatform() const { return platform; }
    const std::string& getLibraryFolder() const { return libraryFolder; }

    /// Loads the named library once per process; does nothing on iOS. A failure is a
    /// SharedLibraryLoadRuntimeException "Couldn't load shared library '<file>' for target: <target>".
    void load(const std::string& libraryName);

    /// The platform file name: prefix + name + processor and width suffixes + "." + extension;
    /// the name unchanged on Android.
    std::string mapLibraryName(const std::string& libraryName) const;

    /// The CRC-32 of the stream as lower-case hexadecimal without leading zeros. The stream is
    /// always closed; a read failure is raised (after closing), never folded into the result.
    static std::string crc(io::InputStream* input);

    static void setLoaded(const std::string& libraryName);
    static bool isLoaded(const std::string& libraryName);
    /// Forgets the loaded names (the libraries stay loaded), so a test starts clean.
    static void resetForTests();

private:
    std::string target() const;

    Platform platform;
    std::string libraryFolder;
};

}  // namespace doz::utils
