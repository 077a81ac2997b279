/*
 * Pins down how a platform is detected from reported names, how it turns a library name into a
 * file name, and how loading and checksumming behave on success and failure. The mapping and
 * loading cases pass a platform built by detect to a loader, so the expected file names do not
 * depend on the machine. Loaded names are static state shared between loaders, so the tests that
 * load or query them call resetForTests first. One case copies a real library out of
 * /proc/self/maps and loads the copy, which ties the suite to Linux.
 */
#include "doz/utils/SharedLibraryLoader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using support::TempFolder;

// A fixed target, whatever machine runs the tests: file names built from it end in 64.so and
// failure messages say "Linux, x86, 64-bit".
Platform linux64() {
    return SharedLibraryLoader::detect("Linux", "x86_64", std::nullopt, false);
}

TEST(SharedLibraryLoaderTest, DetectsSystemFamilyAndWidthFromTheReportedNames) {
    struct Case {
        std::string osName;
        std::string architectureName;
        // std::nullopt stands for a runtime that reports no name. Of the names tried here,
        // "Android Runtime" changes the result and the OpenJDK one does not.
        std::optional<std::string> runtimeName;
        // When true, the result is IOS even though the system name says Linux.
        bool secondIosRuntime;
        Os os;
        Architecture::Value architecture;
        Architecture::Bitness bitness;
    };
    using B = Architecture::Bitness;
    // Three rules are easy to miss in these rows. An unmatched system name such as FreeBSD, or an
    // empty one, falls back to IOS. IOS and Android results carry x86 and 32-bit whatever
    // architecture was reported, so aarch64 on Android does not give ARM. And armv8l counts as
    // 64-bit although its name contains no "64".
    for (const Case& c : std::vector<Case>{
             {"Mac OS X", "aarch64", std::nullopt, false, Os::MacOsX, Architecture::ARM, B::_64},
             {"Linux", "armv7", std::nullopt, false, Os::Linux, Architecture::ARM, B::_32},
             {"Linux", "armv8l", std::nullopt, false, Os::Linux, Architecture::ARM, B::_64},
             {"Linux", "x86_64", std::nullopt, false, Os::Linux, Architecture::x86, B::_64},
             {"Linux", "riscv64", std::nullopt, false, Os::Linux, Architecture::RISCV, B::_64},
             {"Linux", "loongarch64", std::nullopt, false, Os::Linux, Architecture::LOONGARCH, B::_64},
             {"Linux", "i686", std::nullopt, false, Os::Linux, Architecture::x86, B::_32},
             {"Linux", "x128", std::nullopt, false, Os::Linux, Architecture::x86, B::_128},
             {"Windows 10", "amd64", std::nullopt, false, Os::Windows, Architecture::x86, B::_64},
             {"FreeBSD", "amd64", std::nullopt, false, Os::IOS, Architecture::x86, B::_32},
             {"", "", std::nullopt, false, Os::IOS, Architecture::x86, B::_32},
             {"Linux", "aarch64", std::string("Android Runtime"), false, Os::Android, Architecture::x86, B::_32},
             {"Linux", "aarch64", std::string("OpenJDK Runtime Environment"), false, Os::Linux, Architecture::ARM,
              B::_64},
             {"Linux", "x86_64", std::nullopt, true, Os::IOS, Architecture::x86, B::_32},
         }) {
        const Platform platform = SharedLibraryLoader::detect(c.osName, c.architectureName, c.runtimeName,
                                                              c.secondIosRuntime);
        // Names the failing row, since all rows share the same expectations.
        const std::string label = c.osName + " / " + c.architectureName;
        EXPECT_EQ(platform.os, c.os) << label;
        EXPECT_EQ(platform.architecture, c.architecture) << label;
        EXPECT_EQ(platform.bitness, c.bitness) << label;
        // The boolean flags repeat what the enums say, so each is compared with the enum value it
        // must follow; a flag set on the wrong platform fails as well as a missing one.
        EXPECT_EQ(platform.isWindows, c.os == Os::Windows) << label;
        EXPECT_EQ(platform.isLinux, c.os == Os::Linux) << label;
        EXPECT_EQ(platform.isMac, c.os == Os::MacOsX) << label;
        EXPECT_EQ(platform.isIos, c.os == Os::IOS) << label;
        EXPECT_EQ(platform.isAndroid, c.os == Os::Android) << label;
        EXPECT_EQ(platform.isARM, c.architecture == Architecture::ARM) << label;
        EXPECT_EQ(platform.is64Bit, c.bitness == B::_64) << label;
    }
}

TEST(SharedLibraryLoaderTest, TheRunningProgramIsDetectedAsWhatTheMachineIs) {
    const Platform& platform = SharedLibraryLoader::current();
    EXPECT_EQ(platform.os, Os::Linux);
    EXPECT_TRUE(platform.isLinux);
    EXPECT_EQ(platform.osName, "Linux");
    // Comparing addresses shows that repeated calls return the same object, so the reference taken
    // above stays the current one.
    EXPECT_EQ(&SharedLibraryLoader::current(), &platform);
    EXPECT_EQ(SharedLibraryLoader().getPlatform().os, Os::Linux);
}

TEST(SharedLibraryLoaderTest, NamingRulesOfTheSystemsAndFamilies) {
    EXPECT_EQ(getShortName(Os::Windows), "win32");
    EXPECT_EQ(getShortName(Os::Linux), "linux");
    EXPECT_EQ(getShortName(Os::MacOsX), "mac");
    // Android and IOS have no short name; callers get an empty string and no exception.
    EXPECT_EQ(getShortName(Os::Android), "");
    EXPECT_EQ(getShortName(Os::IOS), "");
    EXPECT_EQ(getLibPrefix(Os::Windows), "");
    EXPECT_EQ(getLibPrefix(Os::Android), "lib");
    EXPECT_EQ(getLibExtension(Os::MacOsX), "dylib");
    EXPECT_EQ(getLibExtension(Os::IOS), "");
    // x86 and 32-bit are the unmarked defaults with empty suffixes, so only other families and
    // widths show up in a file name.
    EXPECT_EQ(Architecture(Architecture::x86).toSuffix(), "");
    EXPECT_EQ(Architecture(Architecture::LOONGARCH).toSuffix(), "loongarch");
    EXPECT_EQ(Architecture(Architecture::RISCV).name(), "RISCV");
    EXPECT_EQ(toSuffix(Architecture::Bitness::_32), "");
    EXPECT_EQ(toSuffix(Architecture::Bitness::_128), "128");
    // The text must equal the constant's name exactly, case included: "IOS" is found, while "arm"
    // throws because the constant is spelled ARM.
    EXPECT_EQ(enumValueOf<Architecture::Bitness>("_64"), Architecture::Bitness::_64);
    EXPECT_EQ(enumValueOf<Os>("IOS"), Os::IOS);
    EXPECT_THROW(enumValueOf<Architecture::Value>("arm"), IllegalArgumentException);
}

TEST(SharedLibraryLoaderTest, MapsALibraryNameToThePlatformFileName) {
    struct Case {
        std::string osName;
        std::string architectureName;
        std::optional<std::string> runtimeName;
        std::string file;
    };
    // A name is built as prefix, name, family suffix, width suffix, dot and extension. For Mac on
    // aarch64 that is lib + core + arm + 64 + .dylib, and for armv7l the empty 32-bit suffix
    // leaves libcorearm.so. Android returns the name untouched. In the Darwin row prefix, suffixes
    // and extension are all empty, yet the dot remains.
    for (const Case& c : std::vector<Case>{
             {"Linux", "x86_64", std::nullopt, "libcore64.so"},
             {"Windows 11", "amd64", std::nullopt, "core64.dll"},
             {"Mac OS X", "aarch64", std::nullopt, "libcorearm64.dylib"},
             {"Linux", "armv7l", std::nullopt, "libcorearm.so"},
             {"Linux", "riscv64", std::nullopt, "libcoreriscv64.so"},
             {"Linux", "aarch64", std::string("Android Runtime"), "core"},
             {"Darwin", "arm64", std::nullopt, "core."},
         }) {
        SharedLibraryLoader loader(SharedLibraryLoader::detect(c.osName, c.architectureName, c.runtimeName, false), "");
        EXPECT_EQ(loader.mapLibraryName("core"), c.file) << c.osName << " / " << c.architectureName;
    }
}

TEST(SharedLibraryLoaderTest, LoadOnIosDoesNothing) {
    SharedLibraryLoader::resetForTests();
    SharedLibraryLoader loader(SharedLibraryLoader::detect("iPhone OS", "arm64", std::nullopt, false), "");
    // An assertion that stops the test, because on another platform the load below would throw for
    // the missing file and hide the real cause.
    ASSERT_TRUE(loader.getPlatform().isIos);
    loader.load("doesnotexist");
    // Returning early must not record the name as loaded.
    EXPECT_FALSE(SharedLibraryLoader::isLoaded("doesnotexist"));
}

TEST(SharedLibraryLoaderTest, ALoadedNameIsNotLoadedAgain) {
    SharedLibraryLoader::resetForTests();
    SharedLibraryLoader loader(linux64(), "");
    SharedLibraryLoader::setLoaded("alreadythere");
    EXPECT_TRUE(SharedLibraryLoader::isLoaded("alreadythere"));
    // No such library exists, so returning without an exception shows that load checks the
    // recorded names before it looks for a file.
    loader.load("alreadythere");
    SharedLibraryLoader::resetForTests();
    EXPECT_FALSE(SharedLibraryLoader::isLoaded("alreadythere"));
}

// Turns a load into a string that can be compared: the exception's message, or "loaded" if nothing
// was thrown. It also requires the underlying cause to be attached. Exceptions of other types pass
// through and fail the calling test.
std::string loadFailure(SharedLibraryLoader& loader, const std::string& name) {
    try {
        loader.load(name);
    } catch (const SharedLibraryLoadRuntimeException& e) {
        EXPECT_NE(e.cause(), nullptr) << name;
        return e.what();
    }
    return "loaded";
}

TEST(SharedLibraryLoaderTest, AFailedLoadNamesTheFileAndTheTarget) {
    SharedLibraryLoader::resetForTests();
    TempFolder folder;
    SharedLibraryLoader loader(linux64(), folder.path());
    SharedLibraryLoader arm(SharedLibraryLoader::detect("Linux", "armv7l", std::nullopt, false), folder.path());
    SharedLibraryLoader android(SharedLibraryLoader::detect("Linux", "aarch64", std::string("Android Runtime"), false),
                                folder.path());

    EXPECT_EQ(loadFailure(loader, "nosuchlib"),
              "Couldn't load shared library 'libnosuchlib64.so' for target: Linux, x86, 64-bit");
    EXPECT_EQ(loadFailure(arm, "nosuchlib"),
              "Couldn't load shared library 'libnosuchlibarm.so' for target: Linux, ARM, 32-bit");
    // On Android the file name is the plain library name, and the target is given without family
    // or width.
    EXPECT_EQ(loadFailure(android, "nosuchlib"), "Couldn't load shared library 'nosuchlib' for target: Android");
    // A failed load leaves the name unrecorded, so a later attempt is not skipped.
    EXPECT_FALSE(SharedLibraryLoader::isLoaded("nosuchlib"));
}

TEST(SharedLibraryLoaderTest, ANameWithAFolderIsRefused) {
    SharedLibraryLoader::resetForTests();
    TempFolder folder;
    SharedLibraryLoader loader(linux64(), folder.path());
    // The message quotes the mapped name, and mapping puts "lib" in front of the whole text,
    // folder part included.
    EXPECT_EQ(loadFailure(loader, "../evil"),
              "Couldn't load shared library 'lib../evil64.so' for target: Linux, x86, 64-bit");
    EXPECT_FALSE(SharedLibraryLoader::isLoaded("../evil"));
}

// The file of a library this program has already mapped, found in /proc/self/maps.
std::string mappedLibrary(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // The path is the last field of a maps line and the first one to contain a slash.
        // Searching for the part from there on avoids matches in the address fields; lines without
        // a path are skipped.
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(part, slash) != std::string::npos) return line.substr(slash);
    }
    return "";
}

TEST(SharedLibraryLoaderTest, LoadsALibraryFromTheProgramsOwnFolder) {
    SharedLibraryLoader::resetForTests();
    const std::string source = mappedLibrary("libz.so");
    ASSERT_FALSE(source.empty()) << "this program links zlib";
    TempFolder folder;
    SharedLibraryLoader loader(linux64(), folder.path());
    // The copy must carry the mapped name, libzcopy64.so, because that is the file the loader
    // looks for when asked for "zcopy".
    const std::string target = folder / loader.mapLibraryName("zcopy");
    TempFolder::writeFile(target, TempFolder::readFile(source));

    loader.load("zcopy");

    EXPECT_TRUE(SharedLibraryLoader::isLoaded("zcopy"));
    // RTLD_NOLOAD returns a handle only if the library is already mapped, so this asks without
    // loading it. A handle obtained this way adds a reference, which dlclose gives back.
    void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << target << " was not loaded";
    if (handle != nullptr) dlclose(handle);
    loader.load("zcopy");
}

// A stream over fixed bytes that hands out at most `chunk` bytes per read, can fail after
// `failAfter` bytes, and records whether it was closed.
class ScriptedStream : public io::InputStream {
public:
    // A negative failAfter, the default, means that reads do not fail.
    ScriptedStream(std::string bytes, int32_t chunk, int32_t failAfter = -1)
        : bytes(std::move(bytes)), chunk(chunk), failAfter(failAfter) {}
    using io::InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        // Tested before a read and not during it, so a read may run past the limit. With 4096-byte
        // reads and failAfter 5000, the reads at 0 and 4096 succeed and the one at 8192 throws.
        if (failAfter >= 0 && position >= static_cast<size_t>(failAfter)) throw io::IOException("device gone");
        if (position == bytes.size()) return -1;
        // Short reads are deliberate: a caller that assumes a full buffer would compute a wrong
        // checksum. With chunk 7, the 43-byte text arrives as six reads of 7 bytes and one of 1.
        const size_t n = std::min({static_cast<size_t>(count), static_cast<size_t>(chunk), bytes.size() - position});
        for (size_t i = 0; i < n; ++i) buffer[static_cast<size_t>(offset) + i] = static_cast<uint8_t>(bytes[position + i]);
        position += n;
        return static_cast<int32_t>(n);
    }
    void close() override { closed = true; }
    bool closed = false;

private:
    std::string bytes;
    int32_t chunk;
    int32_t failAfter;
    size_t position = 0;
};

TEST(SharedLibraryLoaderTest, CrcIsLowerCaseHexWithoutLeadingZerosAndClosesTheStream) {
    struct Case {
        std::string bytes;
        int32_t chunk;
        std::string crc;
    };
    // cbf43926 is the well-known CRC-32 check value for "123456789". Reading it whole and byte by
    // byte must agree, so the sum has to carry over between reads. Empty input gives "0", not
    // eight zeros.
    for (const Case& c : std::vector<Case>{{"", 4096, "0"},
                                           {"123456789", 4096, "cbf43926"},
                                           {"123456789", 1, "cbf43926"},
                                           {"The quick brown fox jumps over the lazy dog", 7, "414fa339"}}) {
        ScriptedStream stream(c.bytes, c.chunk);
        EXPECT_EQ(SharedLibraryLoader::crc(&stream), c.crc) << c.bytes;
        EXPECT_TRUE(stream.closed);
    }
}

TEST(SharedLibraryLoaderTest, CrcRefusesNullAndRaisesReadFailuresAfterClosing) {
    try {
        SharedLibraryLoader::crc(nullptr);
        ADD_FAILURE() << "null accepted";
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "input cannot be null.");
    }
    // The failure comes after some bytes were delivered, so closing is checked on a stream
    // abandoned midway. The stream's own message must arrive unchanged.
    ScriptedStream failing(std::string(10000, 'x'), 4096, 5000);
    try {
        SharedLibraryLoader::crc(&failing);
        ADD_FAILURE() << "read failure hidden";
    } catch (const io::IOException& e) {
        EXPECT_EQ(std::string(e.what()), "device gone");
    }
    EXPECT_TRUE(failing.closed);
}

}  // namespace
}  // namespace doz::utils
