#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSFiles.h"
#include "doz/backends/ios/IOSPreferences.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "platform/uikit/PropertyList.h"
#include "support/PropertyListFiles.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace doz::backends::ios {
namespace {

using support::TempFolder;

// HOME in a fresh folder for each test, with the roots read again.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* current = std::getenv("HOME");
        saved = current != nullptr ? current : "";
        setenv("HOME", home.path().c_str(), 1);
        const char* data = std::getenv("XDG_DATA_HOME");
        savedData = data != nullptr ? std::optional<std::string>(data) : std::nullopt;
        unsetenv("XDG_DATA_HOME");
        IOSFiles::resetForTests();
    }
    void TearDown() override {
        setenv("HOME", saved.c_str(), 1);
        if (savedData.has_value()) {
            setenv("XDG_DATA_HOME", savedData->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        IOSFiles::resetForTests();
    }

    TempFolder home;
    std::string saved;
    std::optional<std::string> savedData;
    // The application's data folder for the test program's name.
    const std::string data = home / ".local/share/doz_shell_tests";
};

using IOSFilesTest = HomeTest;

TEST_F(IOSFilesTest, HandlesResolveUnderTheirRoots) {
    IOSFiles files;
    EXPECT_EQ(IOSFiles::appDir(), data);
    EXPECT_EQ(files.getExternalStoragePath(), data + "/Documents/");
    EXPECT_EQ(files.getLocalStoragePath(), data + "/Library/local/");
    EXPECT_TRUE(TempFolder::isFolder(data + "/Documents"));
    EXPECT_TRUE(TempFolder::isFolder(data + "/Library/local"));
    EXPECT_EQ(TempFolder::entries(home.path()), std::vector<std::string>{".local"}) << "the user's own folders stay untouched";
    struct Case {
        files::FileHandle handle;
        std::string expected;
    };
    for (const Case& c : {Case{files.internal("images/atlas/pack.atlas"), IOSFiles::internalPath() + "/images/atlas/pack.atlas"},
                          Case{files.local("history.json"), data + "/Library/local/history.json"},
                          Case{files.local(""), data + "/Library/local"},
                          Case{files.local("").child("x"), data + "/Library/local/x"},
                          Case{files.external("a/b").sibling("c"), data + "/Documents/a/c"},
                          Case{files.local("name").parent(), data + "/Library/local"},
                          Case{files.absolute("name").parent(), "/"},
                          Case{files.classpath("icons/x.png"), "icons/x.png"}}) {
        EXPECT_EQ(c.handle.file(), c.expected) << c.handle.path();
    }
    EXPECT_THROW(files.local("").sibling("c"), utils::RarIvedeziZeredoruv);
}

TEST_F(IOSFilesTest, TheDataFolderFollowsXdgDataHomeAndTheApplicationsName) {
    struct Case {
        const char* dataHome;  // null: unset
        std::string name;
        std::string expected;
    };
    for (const Case& c : {Case{nullptr, "brisora", home / ".local/share/brisora"},
                          Case{"", "brisora", home / ".local/share/brisora"},
                          Case{"relative/data", "brisora", home / ".local/share/brisora"},
                          Case{"/DATA", "", ""}}) {
        const std::string dataHome = c.dataHome != nullptr && c.dataHome[0] == '/' ? home / "xdg" : "";
        if (c.dataHome == nullptr) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", dataHome.empty() ? c.dataHome : dataHome.c_str(), 1);
        }
        IOSFiles::resetForTests();
        IOSFiles files(c.name);
        const std::string expected = c.expected.empty() ? dataHome + "/doz_shell_tests" : c.expected;
        EXPECT_EQ(IOSFiles::appDir(), expected) << (c.dataHome != nullptr ? c.dataHome : "unset");
        EXPECT_EQ(files.local("history.json").file(), expected + "/Library/local/history.json");
        EXPECT_TRUE(TempFolder::isFolder(expected + "/Documents"));
    }
}

TEST_F(IOSFilesTest, HandlesOfTheShellResolveAndDeriveUnderTheShellsRoots) {
    IOSFiles files;
    const IOSFileHandle handle("a/b.txt", Files::FileType::Local);
    EXPECT_EQ(handle.file(), data + "/Library/local/a/b.txt");
    EXPECT_EQ(handle.sibling("c.txt").file(), data + "/Library/local/a/c.txt");
    EXPECT_EQ(handle.parent().child("d").file(), data + "/Library/local/a/d");
    EXPECT_EQ(handle.parent().type(), Files::FileType::Local);
    EXPECT_EQ(IOSFileHandle("/etc/hosts", Files::FileType::Absolute).file(), "/etc/hosts");
    EXPECT_THROW(IOSFileHandle("../x", Files::FileType::Local).file(), utils::IllegalArgumentException);
}

// The packaged assets are found from any working folder, and each file comes from the first
// root that has it: here a root under the test program's "../share/<name>/assets" holds one file
// of its own and one that shadows the source tree's, and the rest comes from the source tree.
TEST_F(IOSFilesTest, PackagedAssetsComeFromTheFirstRootThatHasThem) {
    // An installed program: <prefix>/bin/<program> with its assets in <prefix>/share/<program>.
    const std::string prefix = home.path() + "/prefix";
    const std::string installed = prefix + "/share/" + IOSFiles::applicationName() + "/assets";
    for (const std::string& made : {prefix, prefix + "/bin", prefix + "/share", prefix + "/share/" +
                                        IOSFiles::applicationName(), installed, installed + "/data"}) {
        TempFolder::makeFolder(made);
    }
    TempFolder::writeFile(installed + "/only-installed.txt", "installed");
    TempFolder::writeFile(installed + "/data/gamedata.json", "{}");
    char working[4096] = {};
    ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
    ASSERT_EQ(chdir(home.path().c_str()), 0) << "a working folder without assets";
    IOSFiles::resetForTests(prefix + "/bin");
    IOSFiles files;

    const std::vector<std::string> roots = IOSFiles::assetRoots();
    ASSERT_EQ(roots.size(), 2u);
    char real[4096] = {};
    ASSERT_NE(realpath(installed.c_str(), real), nullptr);
    EXPECT_EQ(roots[0], real);
    ASSERT_NE(realpath(DOZ_ASSETS_DIR, real), nullptr);
    EXPECT_EQ(roots[1], real) << "the source tree comes last";
    EXPECT_EQ(files.internal("only-installed.txt").readString(), "installed");
    EXPECT_EQ(files.internal("data/gamedata.json").readString(), "{}") << "the first root wins";
    EXPECT_TRUE(files.internal("doz/utils/lsans-15.fnt").exists()) << "the rest comes from the source tree";
    EXPECT_EQ(files.internal("doz/utils/lsans-15.fnt").file(), roots[1] + "/doz/utils/lsans-15.fnt");
    EXPECT_TRUE(files.classpath("doz/utils/lsans-15.png").exists());
    EXPECT_THROW(files.internal("../only-installed.txt").file(), utils::IllegalArgumentException);

    ASSERT_EQ(chdir(working), 0);
}

TEST(IOSFilesJoin, OneSeparatorAndNoTrailingSlash) {
    struct Case {
        const char* parent;
        const char* child;
        const char* joined;
    };
    for (const Case& c : {Case{"/a/", "b", "/a/b"}, Case{"/a", "/b", "/a/b"}, Case{"/a//", "//b/", "/a/b"},
                          Case{"", "b", "b"}, Case{"/a", "", "/a"}, Case{"/", "", "/"}}) {
        EXPECT_EQ(IOSFiles::join(c.parent, c.child), c.joined) << c.parent << " + " << c.child;
    }
}

using IOSPreferencesTest = HomeTest;

TEST_F(IOSPreferencesTest, StoresRoundTripThroughAPrivatePropertyListFile) {
    const std::string file = home / "Library/Brisora.plist";
    {
        IOSPreferences store(file, nullptr);
        EXPECT_TRUE(TempFolder::exists(file)) << "a store with no file writes one at once";
        store.putBoolean("b", true).putInteger("i", 5).putLong("l", -9000000000LL).putFloat("f", 0.25f);
        store.putString("s", "caf\xc3\xa9 <&>");
        store.flush();
    }
    const std::string text = TempFolder::readFile(file);
    EXPECT_NE(text.find("<key>s</key>"), std::string::npos);
    EXPECT_NE(text.find("<integer>-9000000000</integer>"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "tokens live in this file";
    ASSERT_EQ(stat((home / "Library").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    IOSPreferences again(file, nullptr);
    EXPECT_TRUE(again.getBoolean("b"));
    EXPECT_EQ(again.getLong("i"), 5) << "numbers read through any numeric getter";
    EXPECT_EQ(again.getLong("l"), -9000000000LL);
    EXPECT_EQ(again.getFloat("f"), 0.25f);
    EXPECT_EQ(again.getString("s"), "caf\xc3\xa9 <&>");
}

TEST_F(IOSPreferencesTest, MissingKeysAndOtherKindsReadAsDefaults) {
    IOSPreferences store(home / "p.plist", nullptr);
    store.putString("text", "7");
    EXPECT_FALSE(store.getBoolean("none"));
    EXPECT_EQ(store.getInteger("none"), 0);
    EXPECT_EQ(store.getString("none"), "");
    EXPECT_EQ(store.getInteger("none", 4), 4);
    EXPECT_EQ(store.getInteger("text", 4), 4);
    store.putBoolean("flag", true);
    EXPECT_EQ(store.getString("flag", "d"), "d");
    EXPECT_EQ(store.getInteger("flag"), 1);
    store.remove("flag");
    EXPECT_FALSE(store.contains("flag"));
}

TEST_F(IOSPreferencesTest, AnUnreadableFileIsKeptAsideAndReported) {
    struct Case {
        std::string bytes;
        std::string problem;
    };
    const Case cases[] = {
        {"not a plist", "cannot be read (not a property list)"},
        {"<plist><array/></plist>", "cannot be read (the root is not a dictionary)"},
        {"", "cannot be read (the file is empty)"},
        // Nested tens of thousands of levels within the cap: refused before the library descends
        // (the binary one would overflow its stack).
        {support::nestedXmlPropertyList(60000), "cannot be read (nested deeper than 32 levels)"},
        {support::BinaryPropertyList::nested(116000), "cannot be read (nested deeper than 32 levels)"},
    };
    const std::string file = home / "Bad.plist";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        TempFolder::writeFile(file, c.bytes);
        support::TestApplication app;
        {
            IOSPreferences store(file, &app.app());
            EXPECT_FALSE(store.contains("n"));
            store.putString("later", "kept");
            store.flush();
        }
        EXPECT_TRUE(TempFolder::readFile(file + ".corrupt") == c.bytes) << "the old content survives";
        const auto lines = app.logger().lines();
        ASSERT_FALSE(lines.empty());
        const std::string said =
            "[error] IOSPreferences: Preferences file " + file + " " + c.problem + "; kept as " + file + ".corrupt, starting empty";
        EXPECT_EQ(lines.front().rfind(said, 0), 0u) << lines.front().substr(0, 300);
        EXPECT_EQ(IOSPreferences(file, nullptr).getString("later"), "kept") << "the store goes on in a new file";
        std::remove((file + ".corrupt").c_str());
    }
}

TEST_F(IOSPreferencesTest, OnlyARegularFileOfAtMostTheCapIsReadAndAnythingElseIsKeptAsideUnread) {
    const std::string file = home / "Brisora.plist";
    // A store of exactly 1 MiB, the most a settings file is given: its one entry fills it.
    const size_t cap = 1024 * 1024;
    const size_t overhead = platform::uikit::PropertyList::toXml({{"pad", std::string()}}).size();
    const std::string full = platform::uikit::PropertyList::toXml({{"pad", std::string(cap - overhead, 'x')}});
    ASSERT_EQ(full.size(), cap);
    struct Case {
        const char* what;
        std::function<void()> place;
        std::string problem;  // empty: read
    };
    const Case cases[] = {
        {"a store of exactly the cap", [&] { TempFolder::writeFile(file, full); }, ""},
        {"one byte more", [&] { TempFolder::writeFile(file, full + "\n"); }, "is larger than 1 MiB"},
        {"a store of 2 GB", [&] { TempFolder::writeSparseFile(file, int64_t{2} << 30); }, "is larger than 1 MiB"},
        {"a link to a device that never ends", [&] { ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0); }, "is a device"},
        {"a pipe no one writes to", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is a pipe"},
        {"a folder", [&] { TempFolder::makeFolder(file); }, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place();
        support::TestApplication app;
        IOSPreferences store(file, &app.app());
        if (c.problem.empty()) {
            EXPECT_EQ(store.getString("pad").size(), cap - overhead);
            EXPECT_FALSE(TempFolder::exists(file + ".corrupt"));
        } else {
            EXPECT_FALSE(store.contains("pad"));
            const auto lines = app.logger().lines();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().rfind("[error] IOSPreferences: Preferences file " + file + " " + c.problem + "; kept as " +
                                              file + ".corrupt, starting empty",
                                          0),
                      0u)
                << lines.front();
            EXPECT_TRUE(TempFolder::exists(file + ".corrupt")) << "kept aside as it was";
            EXPECT_EQ(platform::uikit::PropertyList::parse(TempFolder::readFile(file)), platform::uikit::PropertyDictionary{})
                << "an empty store in its place";
        }
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file + ".corrupt");
    }
}

TEST_F(IOSPreferencesTest, EntriesTooLargeForAFileTheStoreWouldReadAreNotWritten) {
    const std::string file = home / "P.plist";
    support::TestApplication app;
    IOSPreferences store(file, &app.app());
    store.putString("kept", "yes");
    store.flush();
    const std::string before = TempFolder::readFile(file);
    store.putString("pad", std::string(1024 * 1024, 'x'));
    app.logger().clear();
    store.flush();
    const auto lines = app.logger().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("[error] IOSPreferences: Failed to write NSDictionary to file " + file, 0), 0u);
    EXPECT_NE(lines.front().find("more than the 1 MiB a store reads"), std::string::npos) << lines.front().substr(0, 300);
    EXPECT_TRUE(TempFolder::readFile(file) == before) << "the next start reads what the file held";
    EXPECT_TRUE(store.contains("pad")) << "the entries stay in memory";
    store.remove("pad");
    store.flush();
    IOSPreferences again(file, nullptr);
    EXPECT_EQ(again.getString("kept"), "yes");
    EXPECT_FALSE(again.contains("pad"));
}

TEST_F(IOSPreferencesTest, AFailedFlushIsAnErrorAndKeepsTheValues) {
    const std::string file = home / "P.plist";
    support::TestApplication app;
    IOSPreferences store(file, &app.app());
    store.putString("token", "abc");
    // A folder in the file's place: nothing can be renamed over it, not even by root.
    std::remove(file.c_str());
    TempFolder::makeFolder(file);
    app.logger().clear();
    store.flush();
    const auto lines = app.logger().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("[error] IOSPreferences: Failed to write NSDictionary to file " + file, 0), 0u);
    rmdir(file.c_str());
    store.flush();
    EXPECT_NE(TempFolder::readFile(file).find("abc"), std::string::npos);
}

}  // namespace
}  // namespace doz::backends::ios
