#include "doz/utils/SharedLibraryLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <span>
#include <utility>

#include "doz/io/InputStream.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

struct LoadedLibraries {
    std::mutex lock;
    std::set<std::string> names;
};

LoadedLibraries& loadedLibraries() {
    static LoadedLibraries loaded;
    return loaded;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The folder of the running program's executable; "" when it cannot be read.
std::string programFolder() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return "";
    std::string folder(path.data(), static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "" : folder.substr(0, slash);
}

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Opens a library for the life of the process; the failure text of the loader otherwise.
void openLibrary(const std::string& file) {
    if (dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr) return;
    const char* failure = dlerror();
    throw std::runtime_error(failure != nullptr ? failure : "dlopen failed: " + file);
}

}  // namespace

SharedLibraryLoader::SharedLibraryLoader() : SharedLibraryLoader(current(), programFolder()) {}

SharedLibraryLoader::SharedLibraryLoader(Platform platform, std::string libraryFolder)
    : platform(std::move(platform)), libraryFolder(std::move(libraryFolder)) {}

const Platform& SharedLibraryLoader::current() {
    static const Platform detected = [] {
        struct utsname names {};
        if (uname(&names) != 0) return detect("", "", std::nullopt, false);
        return detect(names.sysname, names.machine, std::nullopt, false);
    }();
    return detected;
}

Platform SharedLibraryLoader::detect(std::string_view osName, std::string_view architectureName,
                                     std::optional<std::string_view> runtimeName, bool secondIosRuntime) {
    Platform result;
    result.osName = std::string(osName);
    std::optional<Os> os;
    if (contains(osName, "Windows")) {
        os = Os::Windows;
    } else if (contains(osName, "Linux")) {
        os = Os::Linux;
    } else if (contains(osName, "Mac")) {
        os = Os::MacOsX;
    }

    if (startsWith(architectureName, "arm") || startsWith(architectureName, "aarch64")) {
        result.architecture = Architecture::ARM;
    } else if (startsWith(architectureName, "riscv")) {
        result.architecture = Architecture::RISCV;
    } else if (startsWith(architectureName, "loongarch")) {
        result.architecture = Architecture::LOONGARCH;
    }

    if (contains(architectureName, "64") || startsWith(architectureName, "armv8")) {
        result.bitness = Architecture::Bitness::_64;
    } else if (contains(architectureName, "128")) {
        result.bitness = Architecture::Bitness::_128;
    }

    if (runtimeName.has_value() && contains(*runtimeName, "Android Runtime")) {
        os = Os::Android;
        result.bitness = Architecture::Bitness::_32;
        result.architecture = Architecture::x86;
    }
    if (secondIosRuntime || !os.has_value()) {
        os = Os::IOS;
        result.bitness = Architecture::Bitness::_32;
        result.architecture = Architecture::x86;
    }

    result.os = *os;
    result.isWindows = result.os == Os::Windows;
    result.isLinux = result.os == Os::Linux;
    result.isMac = result.os == Os::MacOsX;
    result.isIos = result.os == Os::IOS;
    result.isAndroid = result.os == Os::Android;
    result.isARM = result.architecture == Architecture::ARM;
    result.is64Bit = result.bitness == Architecture::Bitness::_64;
    return result;
}

void SharedLibraryLoader::load(const std::string& libraryName) {
    if (platform.os == Os::IOS) return;
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard<std::mutex> guard(loaded.lock);
    if (loaded.names.count(libraryName) != 0) return;
    const std::string platformName = mapLibraryName(libraryName);
    try {
        // A name with a slash would be opened relative to the working folder: refused.
        if (platformName.find('/') != std::string::npos) {
            throwIllegalArgumentException("library name cannot contain '/': " + libraryName);
        }
        const std::string ownFile = libraryFolder.empty() ? "" : libraryFolder + "/" + platformName;
        if (platform.os != Os::Android && !ownFile.empty() && isRegularFile(ownFile)) {
            openLibrary(ownFile);
        } else {
            openLibrary(platformName);
        }
    } catch (...) {
        throw SharedLibraryLoadRuntimeException(
            "Couldn't load shared library '" + platformName + "' for target: " + target(), std::current_exception());
    }
    loaded.names.insert(libraryName);
}

std::string SharedLibraryLoader::mapLibraryName(const std::string& libraryName) const {
    if (platform.os == Os::Android) return libraryName;
    std::string name(getLibPrefix(platform.os));
    name += libraryName;
    name += platform.architecture.toSuffix();
    name += toSuffix(platform.bitness);
    name += '.';
    name += getLibExtension(platform.os);
    return name;
}

std::string SharedLibraryLoader::target() const {
    if (platform.os == Os::Android) return "Android";
    const std::string osName = platform.osName.empty() ? std::string(enumName(platform.os)) : platform.osName;
    return osName + ", " + std::string(platform.architecture.name()) + ", " +
           std::string(enumName(platform.bitness).substr(1)) + "-bit";
}

std::string SharedLibraryLoader::crc(io::InputStream* input) {
    if (input == nullptr) throwIllegalArgumentException("input cannot be null.");
    uLong value = crc32(0L, Z_NULL, 0);
    std::array<uint8_t, 4096> buffer{};
    try {
        while (true) {
            const int32_t count = input->read(std::span<uint8_t>(buffer), 0, static_cast<int32_t>(buffer.size()));
            if (count < 0) break;
            value = crc32(value, buffer.data(), static_cast<uInt>(count));
        }
    } catch (...) {
        try {
            input->close();
        } catch (...) {
        }
        throw;
    }
    try {
        input->close();
    } catch (...) {
    }
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%x", static_cast<unsigned>(value & 0xFFFFFFFFu));
    return text.data();
}

void SharedLibraryLoader::setLoaded(const std::string& libraryName) {
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard<std::mutex> guard(loaded.lock);
    loaded.names.insert(libraryName);
}

bool SharedLibraryLoader::isLoaded(const std::string& libraryName) {
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard<std::mutex> guard(loaded.lock);
    return loaded.names.count(libraryName) != 0;
}

void SharedLibraryLoader::resetForTests() {
    LoadedLibraries& loaded = loadedLibraries();
    std::lock_guard<std::mutex> guard(loaded.lock);
    loaded.names.clear();
}

}  // namespace doz::utils
