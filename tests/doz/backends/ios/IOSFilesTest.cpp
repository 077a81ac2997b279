/*
 * Checks where the iOS shell's files land on a desktop file system and how its preferences survive
 * damaged, oversized or foreign property list files. Both fixture-based suites run under a
 * temporary HOME, so the paths they expect are built from that folder. The file tests compare
 * resolved paths and then the order in which asset roots are searched. The preference tests mostly
 * put bytes at a path, open a store on it, change and flush it, then look at three things: the
 * file left behind, the copy kept aside as ".corrupt", and the exact lines in the test
 * application's log. Opening a store already reads, moves and writes files, so whatever a case
 * needs on disk has to be there before the store is constructed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSFiles.h"
#include "doz/backends/ios/IOSPreferences.h"
#include "doz/files/FileHandle.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/Exceptions.h"
#include "platform/uikit/PropertyList.h"
#include "support/LargestAllocation.h"
#include "support/PropertyListFiles.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace doz::backends::ios {
namespace {

using support::TempFolder;

// HOME in a fresh folder for each test, with the roots read again.
class HomeTest : public ::testing::Test {
protected:
    // The environment is changed before resetForTests(), so that the roots read afterwards come
    // from the temporary folder. XDG_DATA_HOME is cleared because an absolute value in it would
    // win over the path under HOME that `data` expects.
    void SetUp() override {
        const char* current = std::getenv("HOME");
        // Copied into a string at once: the pointer from getenv may no longer be valid after the
        // setenv that follows.
        saved = current != nullptr ? current : "";
        setenv("HOME", home.path().c_str(), 1);
        const char* data = std::getenv("XDG_DATA_HOME");
        savedData = data != nullptr ? std::optional<std::string>(data) : std::nullopt;
        unsetenv("XDG_DATA_HOME");
        IOSFiles::resetForTests();
    }
    // Puts the environment back first and resets second, so that a later test in this process does
    // not go on with roots inside a folder that belonged to this one.
    void TearDown() override {
        setenv("HOME", saved.c_str(), 1);
        if (savedData.has_value()) {
            setenv("XDG_DATA_HOME", savedData->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        IOSFiles::resetForTests();
    }

    // Has to stay declared before `data`, whose initializer uses it; members are initialized in
    // the order of their declaration.
    TempFolder home;
    std::string saved;
    // Empty when the variable was not set at all, which TearDown restores by unsetting it; a
    // variable set to "" is kept apart as an empty string.
    std::optional<std::string> savedData;
    // The application's data folder for the test program's name.
    const std::string data = home / ".local/share/doz_shell_tests";
};

using IOSFilesTest = HomeTest;

TEST_F(IOSFilesTest, HandlesResolveUnderTheirRoots) {
    // The storage paths end in a slash, but a handle on the same root does not:
    // getLocalStoragePath() gives ".../Library/local/" while local("").file() gives
    // ".../Library/local".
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
    // The edges are the empty path, which is the root itself, and the parent of a single name,
    // which is the root of its type: the local folder for a local handle, "/" for an absolute one.
    // A sibling replaces the last name, so "a/b" with "c" becomes "a/c".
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
    // A root has no parent within its type, so asking for a file beside it throws instead of
    // leading out of the root.
    EXPECT_THROW(files.local("").sibling("c"), utils::RarIvedeziZeredoruv);
}

TEST_F(IOSFilesTest, TheDataFolderFollowsXdgDataHomeAndTheApplicationsName) {
    struct Case {
        const char* dataHome;  // null: unset
        std::string name;
        std::string expected;
    };
    // Unset, empty and relative values all fall back to .local/share under HOME; only an absolute
    // path is followed. An empty name falls back to the test program's own, doz_shell_tests.
    for (const Case& c : {Case{nullptr, "brisora", home / ".local/share/brisora"},
                          Case{"", "brisora", home / ".local/share/brisora"},
                          Case{"relative/data", "brisora", home / ".local/share/brisora"},
                          Case{"/DATA", "", ""}}) {
        // "/DATA" only marks the absolute case and is swapped for a folder inside the temporary
        // HOME, so nothing is created at the top of the file system. For the other cases this
        // stays empty and the literal value is used below.
        const std::string dataHome = c.dataHome != nullptr && c.dataHome[0] == '/' ? home / "xdg" : "";
        if (c.dataHome == nullptr) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", dataHome.empty() ? c.dataHome : dataHome.c_str(), 1);
        }
        // The roots have to be forgotten after the variable changes and before the next IOSFiles
        // is built. The name given to that object then shows in the static appDir(), so appDir()
        // is asked only after the construction.
        IOSFiles::resetForTests();
        IOSFiles files(c.name);
        // Only the absolute case has no expected path in the table; it ends up as
        // <home>/xdg/doz_shell_tests.
        const std::string expected = c.expected.empty() ? dataHome + "/doz_shell_tests" : c.expected;
        EXPECT_EQ(IOSFiles::appDir(), expected) << (c.dataHome != nullptr ? c.dataHome : "unset");
        EXPECT_EQ(files.local("history.json").file(), expected + "/Library/local/history.json");
        EXPECT_TRUE(TempFolder::isFolder(expected + "/Documents"));
    }
}

TEST_F(IOSFilesTest, HandlesOfTheShellResolveAndDeriveUnderTheShellsRoots) {
    IOSFiles files;
    // A handle made directly from a path and a type must resolve as one obtained from IOSFiles
    // does, and the handles derived from it keep its type: the parent of a local handle is local
    // too.
    const IOSFileHandle handle("a/b.txt", Files::FileType::Local);
    EXPECT_EQ(handle.file(), data + "/Library/local/a/b.txt");
    EXPECT_EQ(handle.sibling("c.txt").file(), data + "/Library/local/a/c.txt");
    EXPECT_EQ(handle.parent().child("d").file(), data + "/Library/local/a/d");
    EXPECT_EQ(handle.parent().type(), Files::FileType::Local);
    EXPECT_EQ(IOSFileHandle("/etc/hosts", Files::FileType::Absolute).file(), "/etc/hosts");
    // A path that climbs out of its root with ".." is refused with an exception; it is not
    // resolved to a file beside the root.
    EXPECT_THROW(IOSFileHandle("../x", Files::FileType::Local).file(), utils::IllegalArgumentException);
}

// The packaged assets are found from any working folder, and each file comes from the first
// root that has it: here a root under the test program's "../share/<name>/assets" holds one file
// of its own and one that shadows the source tree's, and the rest comes from the source tree.
TEST_F(IOSFilesTest, PackagedAssetsComeFromTheFirstRootThatHasThem) {
    // An installed program: <prefix>/bin/<program> with its assets in <prefix>/share/<program>.
    const std::string prefix = home.path() + "/prefix";
    const std::string installed = prefix + "/share/" + IOSFiles::applicationName() + "/assets";
    // Listed from the outside in, so that the parent of each folder exists by the time the folder
    // is made.
    for (const std::string& made : {prefix, prefix + "/bin", prefix + "/share", prefix + "/share/" +
                                        IOSFiles::applicationName(), installed, installed + "/data"}) {
        TempFolder::makeFolder(made);
    }
    TempFolder::writeFile(installed + "/only-installed.txt", "installed");
    TempFolder::writeFile(installed + "/data/gamedata.json", "{}");
    // The working folder belongs to the whole process, so it is remembered here and restored at
    // the end for the tests that run later.
    char working[4096] = {};
    ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
    ASSERT_EQ(chdir(home.path().c_str()), 0) << "a working folder without assets";
    // Stands in for the folder the program was started from: "../share/<name>/assets" seen from
    // <prefix>/bin is the `installed` folder filled above.
    IOSFiles::resetForTests(prefix + "/bin");
    IOSFiles files;

    const std::vector<std::string> roots = IOSFiles::assetRoots();
    ASSERT_EQ(roots.size(), 2u);
    // The roots are reported with symbolic links resolved, so the expected paths go through
    // realpath as well. Without that the comparison would fail wherever the temporary folder or
    // the source tree is reached through a link.
    char real[4096] = {};
    ASSERT_NE(realpath(installed.c_str(), real), nullptr);
    EXPECT_EQ(roots[0], real);
    ASSERT_NE(realpath(DOZ_ASSETS_DIR, real), nullptr);
    EXPECT_EQ(roots[1], real) << "the source tree comes last";
    EXPECT_EQ(files.internal("only-installed.txt").readString(), "installed");
    EXPECT_EQ(files.internal("data/gamedata.json").readString(), "{}") << "the first root wins";
    EXPECT_TRUE(files.internal("doz/utils/lsans-15.fnt").exists()) << "the rest comes from the source tree";
    // file() names the root that really holds the asset, here the second one, since the installed
    // folder has no doz/utils.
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
    // Slashes on both sides of the joint collapse into one and a trailing one is dropped, so
    // "/a//" and "//b/" give "/a/b". An empty side adds no slash: "" and "b" stay the relative
    // "b". The root "/" is the one result that keeps its slash.
    for (const Case& c : {Case{"/a/", "b", "/a/b"}, Case{"/a", "/b", "/a/b"}, Case{"/a//", "//b/", "/a/b"},
                          Case{"", "b", "b"}, Case{"/a", "", "/a"}, Case{"/", "", "/"}}) {
        EXPECT_EQ(IOSFiles::join(c.parent, c.child), c.joined) << c.parent << " + " << c.child;
    }
}

using IOSPreferencesTest = HomeTest;

TEST_F(IOSPreferencesTest, StoresRoundTripThroughAPrivatePropertyListFile) {
    const std::string file = home / "Library/Brisora.plist";
    {
        // The Library folder does not exist yet in the fresh HOME, so the store has to create it
        // along with the file; the modes of both are checked below.
        IOSPreferences store(file, nullptr);
        EXPECT_TRUE(TempFolder::exists(file)) << "a store with no file writes one at once";
        // The long lies outside the range of 32 bits, so it would come back changed if it were
        // narrowed on the way. 0.25 has an exact binary form, which lets the float be compared for
        // equality after the trip through text.
        store.putBoolean("b", true).putInteger("i", 5).putLong("l", -9000000000LL).putFloat("f", 0.25f);
        // Holds a two-byte UTF-8 character and the characters that XML has to escape, so both the
        // encoding and the escaping are covered on the way out and back.
        store.putString("s", "caf\xc3\xa9 <&>");
        store.flush();
    }
    const std::string text = TempFolder::readFile(file);
    EXPECT_NE(text.find("<key>s</key>"), std::string::npos);
    EXPECT_NE(text.find("<integer>-9000000000</integer>"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops those for the file type, so 0600 means that the
    // owner alone may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "tokens live in this file";
    ASSERT_EQ(stat((home / "Library").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    IOSPreferences again(file, nullptr);
    EXPECT_TRUE(again.getBoolean("b"));
    EXPECT_EQ(again.getInteger("i"), 5);
    EXPECT_EQ(again.getLong("i"), 5) << "numbers read through any numeric getter";
    EXPECT_EQ(again.getLong("l"), -9000000000LL);
    EXPECT_EQ(again.getFloat("f"), 0.25f);
    EXPECT_EQ(again.getString("s"), "caf\xc3\xa9 <&>");
}

TEST_F(IOSPreferencesTest, MissingKeysAndOtherKindsReadAsDefaults) {
    IOSPreferences store(home / "p.plist", nullptr);
    // A text that looks like a number is still a text: getInteger("text", 4) gives the default 4,
    // not 7.
    store.putString("text", "7");
    EXPECT_FALSE(store.getBoolean("none"));
    EXPECT_EQ(store.getInteger("none"), 0);
    EXPECT_EQ(store.getString("none"), "");
    EXPECT_EQ(store.getInteger("none", 4), 4);
    EXPECT_EQ(store.getInteger("text", 4), 4);
    // Conversion goes one way only: a boolean reads as the integer 1, but as a string it counts as
    // another kind and yields the default.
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
    // Each case runs the same path: the opening finds the bytes unreadable, moves them to
    // ".corrupt", reports it and starts empty; the store is then used as normal, and a second
    // store reads back what it wrote.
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
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, and
        // some of these are very long.
        EXPECT_TRUE(TempFolder::readFile(file + ".corrupt") == c.bytes) << "the old content survives";
        const auto lines = app.logger().lines();
        ASSERT_FALSE(lines.empty());
        const std::string said =
            "[error] IOSPreferences: Preferences file " + file + " " + c.problem + "; kept as " + file + ".corrupt, starting empty";
        // rfind with position 0 asks whether the line starts with `said`; whatever follows that
        // text in the line is left open.
        EXPECT_EQ(lines.front().rfind(said, 0), 0u) << lines.front().substr(0, 300);
        EXPECT_EQ(IOSPreferences(file, nullptr).getString("later"), "kept") << "the store goes on in a new file";
        // Frees the name for the next case. With ".corrupt" still taken, the next file would be
        // kept as ".corrupt.1" and the checks above would look at the wrong one.
        std::remove((file + ".corrupt").c_str());
    }
}

TEST_F(IOSPreferencesTest, OnlyARegularFileOfAtMostTheCapIsReadAndAnythingElseIsKeptAsideUnread) {
    const std::string file = home / "Brisora.plist";
    // A store of exactly 1 MiB, the most a settings file is given: a setting, and a comment that
    // fills the file to the byte.
    const size_t cap = 1024 * 1024;
    // The comment goes in just before the closing tag, where a parser skips it. Its marks and the
    // newline take 4 + 4 = 8 bytes, so cap - size - 8 spaces bring the whole to exactly 1,048,576
    // bytes, and the next case needs only one more newline to be over.
    std::string full = platform::uikit::PropertyList::toXml({{"pad", std::string(1000, 'x')}});
    full.insert(full.rfind("</plist>"), "<!--" + std::string(cap - full.size() - 8, ' ') + "-->\n");
    ASSERT_EQ(full.size(), cap);
    struct Case {
        const char* what;
        // A function and not bytes, since some cases put a link, a pipe or a folder at the path.
        // It returns void, as the ASSERT macros inside it require.
        std::function<void()> place;
        std::string problem;  // empty: read
    };
    // The store must judge what is at the path before it reads it. Reading /dev/zero never comes
    // to an end, and opening a pipe for reading waits until someone opens it for writing, so a
    // store that tried either would hang the test. The link is judged by what it points to, hence
    // "is a device". The 2 GB file is sparse, so it has that length without filling the disk.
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
            EXPECT_EQ(store.getString("pad").size(), 1000u);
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
            // No setting was put and nothing was flushed here, so this empty file was written by
            // the opening itself.
            EXPECT_EQ(platform::uikit::PropertyList::parse(TempFolder::readFile(file)), platform::uikit::PropertyDictionary{})
                << "an empty store in its place";
        }
        // remove_all also copes with the folder case, and it removes a symbolic link itself
        // without touching the device behind it.
        std::filesystem::remove_all(file);
        std::filesystem::remove_all(file + ".corrupt");
    }
}

// The longest text a setting under `key` may hold: as written, key and text take 4 KiB.
std::string longestText(const std::string& key) {
    using platform::uikit::PropertyList;
    // What the XML spends on this setting besides its text: the document with the key and an empty
    // text, less the document with no setting. The key is part of it, so a key one plain letter
    // longer leaves room for one x less.
    const size_t frame = PropertyList::toXml({{key, std::string()}}).size() - PropertyList::toXml({}).size();
    // An x needs no escaping and takes one byte in the file, so the number of characters equals
    // the number of bytes written.
    return std::string(static_cast<size_t>(IOSPreferences::MAX_SETTING_BYTES) - frame, 'x');
}

TEST_F(IOSPreferencesTest, ASettingTheFileCouldNotHoldIsRefusedAndTheOthersAreWritten) {
    const std::string file = home / "P.plist";
    const std::string tooLarge = "it takes more than the 4 KiB a setting may take in the file";
    struct Case {
        const char* what;
        std::string value;
        std::string problem;  // empty: stored
    };
    // The limit counts bytes as written, not characters held: 1,000 '&' become 1,000 x 5 = 5,000
    // bytes, more than 4,096. The text with a NUL is given its length of 3, because a string built
    // from the bare literal would stop after the "a".
    const Case cases[] = {
        {"a name of the most a setting takes", longestText("name"), ""},
        {"one byte more", longestText("name") + "x", tooLarge},
        {"1,000 '&', each written as five bytes", std::string(1000, '&'), tooLarge},
        {"900,000 '&'", std::string(900000, '&'), tooLarge},
        {"a text holding a NUL", std::string("a\0b", 3), "it holds a NUL character, which the file cannot hold"},
    };
    for (const Case& c : cases) {
        const bool stored = c.problem.empty();
        SCOPED_TRACE(c.what);
        support::TestApplication app;
        {
            IOSPreferences store(file, &app.app());
            store.putString("name", "kept").putBoolean("sound", true);
            store.flush();
            // Both settings change in one chain, so this also shows that a refused put neither
            // breaks the chain nor keeps the next flush from writing the rest.
            store.putString("name", c.value).putBoolean("sound", false);
            store.flush();
            // A refused put leaves the earlier value in memory too, so the store and the file
            // agree on "kept".
            EXPECT_EQ(store.getString("name"), stored ? c.value : "kept");
        }
        const auto lines = app.logger().lines();
        if (stored) {
            // front() is evaluated only when the expectation fails, that is, when there is a line
            // to show.
            EXPECT_TRUE(lines.empty()) << lines.front().substr(0, 300);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines.front(), "[error] IOSPreferences: Setting \"name\" not stored: " + c.problem + "; it keeps what it held");
        }
        IOSPreferences again(file, &app.app());
        EXPECT_EQ(again.getString("name"), stored ? c.value : "kept");
        EXPECT_FALSE(again.getBoolean("sound", true)) << "the other settings are written";
        // The count stays where it was, at none or one, so opening the written file reported
        // nothing.
        EXPECT_EQ(app.logger().lines().size(), lines.size()) << "the file is read back whole";
    }
}

TEST_F(IOSPreferencesTest, AFullStoreIsWrittenToAFileItReadsBackWhole) {
    const std::string file = home / "P.plist";
    support::TestApplication app;
    std::map<std::string, PreferenceValue> full;
    {
        IOSPreferences store(file, &app.app());
        // Every setting of the most it may take.
        for (int64_t i = 0; i < IOSPreferences::MAX_SETTINGS; ++i) {
            std::string key = "k" + std::to_string(1000 + i);
            store.putString(key, longestText(key));
        }
        full = store.get();
        // A new name is refused once the store is full, but an existing one may still be given
        // another value, since that does not raise the count. The copy in `full` was taken before
        // both calls and is changed only for the second.
        store.putBoolean("one more", true);
        store.putString("k1000", "replaced");
        full["k1000"] = std::string("replaced");
        store.flush();
    }
    const auto lines = app.logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), "[error] IOSPreferences: Setting \"one more\" not stored: the store holds 255 settings, the most it holds; "
                             "it keeps what it held");
    // 255 settings of 4,096 bytes are 1,044,480, which leaves 4,096 bytes of the 1,048,576 for the
    // lines around them. One more full setting would use that up, and the store would then refuse
    // its own file as too large when opening it.
    EXPECT_LE(TempFolder::readFile(file).size(), static_cast<size_t>(IOSPreferences::MAX_FILE_BYTES));
    IOSPreferences again(file, &app.app());
    EXPECT_TRUE(again.get() == full) << "every setting, read back";
    EXPECT_EQ(app.logger().lines().size(), 1u);
    EXPECT_FALSE(TempFolder::exists(file + ".corrupt"));
}

TEST_F(IOSPreferencesTest, AFileWithSettingsTheStoreCouldNotWriteBackIsKeptAsideAndTheOthersGoOn) {
    using support::BinaryPropertyList;
    const std::string file = home / "Brisora.plist";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> more;  // keys and the bytes of their values
        // How many of the settings in `more` the store must leave out; the two common ones,
        // enable_sounds and theme, always have to survive.
        size_t refused;
    };
    std::vector<std::pair<std::string, std::string>> many;
    std::vector<std::pair<std::string, std::string>> manyArrays;
    // The names start with "zz" so that they sort after enable_sounds and theme, which are
    // therefore among the first 255. Values the game cannot read, such as the empty arrays, count
    // towards that number like any other.
    for (int i = 0; i < 300; ++i) {
        many.emplace_back("zz" + std::to_string(1000 + i), "\x09");
        manyArrays.emplace_back("zz" + std::to_string(1000 + i), "\xA0");
    }
    // The binary form is far denser than XML, so these files pass the check on the whole file and
    // fail on single settings. The 450,000 characters take two bytes each here and three in UTF-8,
    // which makes 1.35 MB. With 302 settings the limit of 255 leaves 302 - 255 = 47 out.
    const Case cases[] = {
        // Each within the file's cap in the binary form, several times the cap in XML.
        {"900,000 '&' (4.5 MB in XML)", {{"note", BinaryPropertyList::text(std::string(900000, '&'))}}, 1},
        {"450,000 CJK characters (1.35 MB in XML)",
         {{"note", BinaryPropertyList::utf16Text(std::u16string(450000, u'\u4e2d'))}}, 1},
        // The first 255 in the order of their keys are kept.
        {"302 settings", many, 47},
        {"302 settings, 300 of them empty arrays", manyArrays, 47},
        // "enable_sounds", 1,000 times: 14 KB in XML.
        {"an array over 4 KiB", {{"list", BinaryPropertyList().array(std::vector<size_t>(1000, 0))}}, 1},
        {"a date finer than a second", {{"when", BinaryPropertyList::date(600000000.5)}}, 1},
        {"a text holding a NUL", {{"note", BinaryPropertyList::utf16Text(std::u16string(u"a\0b", 3))}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryPropertyList list;
        // The text "enable_sounds" has to be the first object added: the array case above refers
        // to object 0 a thousand times and means this one. The braces guarantee that the calls run
        // from left to right.
        std::vector<size_t> keys{list.add(BinaryPropertyList::text("enable_sounds")), list.add(BinaryPropertyList::text("theme"))};
        std::vector<size_t> values{list.add("\x09"), list.add(BinaryPropertyList::text("Green"))};
        for (const auto& [key, value] : c.more) {
            keys.push_back(list.add(BinaryPropertyList::text(key)));
            values.push_back(list.add(value));
        }
        // Objects refer to one another by the index that add() returns, so the dictionary is built
        // last, once its keys and values have theirs, and its own index names the root of the
        // file.
        const std::string bytes = list.file(list.add(list.dictionary(keys, values)));
        // Guards the case itself: a larger file would be turned away whole, and the choice between
        // settings would never be reached.
        ASSERT_LT(bytes.size(), static_cast<size_t>(IOSPreferences::MAX_FILE_BYTES));
        TempFolder::writeFile(file, bytes);
        support::TestApplication app;
        {
            IOSPreferences store(file, &app.app());
            EXPECT_TRUE(store.getBoolean("enable_sounds"));
            EXPECT_EQ(store.getString("theme"), "Green");
            // Counts what is left of the added settings: for the 302 it is 300 - 47 = 253, which
            // with the two common ones makes 255.
            size_t held = 0;
            for (const auto& [key, value] : c.more) held += store.contains(key) ? 1 : 0;
            EXPECT_EQ(held, c.more.size() - c.refused);
            // The player turns the sound off.
            store.putBoolean("enable_sounds", false);
            store.flush();
        }
        const auto lines = app.logger().lines();
        ASSERT_EQ(lines.size(), 1u);
        // The two common settings count as well. The single "note" case is thus reported as 1 of
        // 3, going on with the other 2.
        const size_t all = c.more.size() + 2;
        EXPECT_EQ(lines.front(), "[error] IOSPreferences: Preferences file " + file + " has " + std::to_string(c.refused) +
                                     " of its " + std::to_string(all) +
                                     " settings past what a store writes back (at most 4 KiB each, at most 255 of them, each "
                                     "unchanged in XML); kept as " +
                                     file + ".corrupt, going on with the other " + std::to_string(all - c.refused));
        EXPECT_TRUE(TempFolder::readFile(file + ".corrupt") == bytes) << "nothing of the file is lost";
        IOSPreferences again(file, &app.app());
        EXPECT_FALSE(again.getBoolean("enable_sounds", true)) << "the change survives the next start";
        EXPECT_EQ(again.getString("theme"), "Green");
        EXPECT_EQ(app.logger().lines().size(), 1u) << "the new file is read whole";
        std::filesystem::remove(file + ".corrupt");
    }
}

TEST_F(IOSPreferencesTest, EntriesOfOtherKindsAreKeptAndWrittenBackUnchanged) {
    using platform::uikit::PropertyDictionary;
    using platform::uikit::PropertyList;
    using support::BinaryPropertyList;
    const std::string file = home / "Brisora.plist";
    // The game's settings beside an array, a date, data and a nested dictionary, and with `nul` a
    // text holding a NUL, which XML cannot hold.
    const auto xml = [](bool nul) {
        // The NUL is added as a character of its own, since a literal turned into a string through
        // a pointer would end there.
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>enable_sounds</key><true/><key>theme</key><string>Green</string>"
                           "<key>list</key><array><integer>1</integer><string>two</string></array>"
                           "<key>when</key><date>2020-01-01T00:00:00Z</date><key>blob</key><data>AAH/</data>"
                           "<key>inner</key><dict><key>a</key><true/></dict>") +
               (nul ? std::string("<key>note</key><string>a") + '\0' + "b</string>" : std::string()) + "</dict></plist>\n";
    };
    // Builds the same entries as the XML above in the binary form, so that both readers are held
    // to the same result.
    const auto binary = [](bool nul) {
        BinaryPropertyList list;
        const auto text = [&list](std::string_view ascii) { return list.add(BinaryPropertyList::text(ascii)); };
        std::vector<size_t> keys{text("enable_sounds"), text("theme"), text("list"), text("when"), text("blob"), text("inner")};
        const size_t one = list.add(BinaryPropertyList::integer(1));
        const size_t two = text("two");
        const size_t a = text("a");
        const size_t yes = list.add("\x09");
        // Keys and values are paired by position, so the order here must follow that of `keys`.
        // Binary dates count seconds from the start of 2001 in UTC: 599,529,600 is 6,939 days,
        // which is 1 January 2020. The object for true is shared by enable_sounds and the inner
        // dictionary.
        std::vector<size_t> values{yes,
                                   text("Green"),
                                   list.add(list.array({one, two})),
                                   list.add(BinaryPropertyList::date(599529600.0)),
                                   list.add(BinaryPropertyList::data(std::string("\0\x01\xff", 3))),
                                   list.add(list.dictionary({a}, {yes}))};
        if (nul) {
            keys.push_back(text("note"));
            values.push_back(list.add(BinaryPropertyList::utf16Text(std::u16string(u"a\0b", 3))));
        }
        return list.file(list.add(list.dictionary(keys, values)));
    };
    for (const auto& [form, bytesOf] : {std::pair<const char*, std::function<std::string(bool)>>{"XML", xml},
                                        std::pair<const char*, std::function<std::string(bool)>>{"binary", binary}}) {
        for (const bool nul : {false, true}) {
            SCOPED_TRACE(std::string(form) + (nul ? ", with a NUL in a text" : ""));
            const std::string before = bytesOf(nul);
            TempFolder::writeFile(file, before);
            support::TestApplication app;
            {
                IOSPreferences store(file, &app.app());
                // Entries of other kinds are known to contains(), yet the typed getters give their
                // defaults for them and get() leaves them out. They are carried along only to be
                // written back.
                EXPECT_TRUE(store.contains("list"));
                EXPECT_EQ(store.getString("list", "none"), "none") << "the game reads no array";
                EXPECT_EQ(store.getInteger("when", 7), 7);
                EXPECT_EQ(store.get().size(), 2u) << "the game's settings alone";
                store.putBoolean("enable_sounds", false);
                store.flush();
            }
            // What libplist reads back is what it read, but for the change and the text it cannot write.
            PropertyDictionary expected = PropertyList::parse(before).value();
            // The expectation is derived from the file as it was before, so it holds for both
            // forms. Erasing "note" does nothing in the runs without it. The result is compared
            // after parsing, because a store writes XML even where it read the binary form.
            expected["enable_sounds"] = false;
            expected.erase("note");
            EXPECT_EQ(PropertyList::parse(TempFolder::readFile(file)), expected);
            const auto lines = app.logger().lines();
            if (nul) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines.front(), "[error] IOSPreferences: Preferences file " + file +
                                             " has 1 of its 7 settings past what a store writes back (at most 4 KiB each, "
                                             "at most 255 of them, each unchanged in XML); kept as " +
                                             file + ".corrupt, going on with the other 6");
                EXPECT_TRUE(TempFolder::readFile(file + ".corrupt") == before) << "nothing of the file is lost";
                std::filesystem::remove(file + ".corrupt");
            } else {
                EXPECT_TRUE(lines.empty()) << lines.front();
                EXPECT_FALSE(TempFolder::exists(file + ".corrupt"));
            }
        }
    }
}

TEST_F(IOSPreferencesTest, AValueOfAnotherKindPastTheSettingsCapIsNotWrittenOutToBeMeasured) {
    using support::BinaryPropertyList;
    // An array 30 levels down holding 200,000 references to one value: 800 KB here, 8 MB in XML.
    BinaryPropertyList list;
    const size_t key = list.add(BinaryPropertyList::text("deep"));
    const size_t yes = list.add("\x09");
    size_t inner = list.add(list.array(std::vector<size_t>(200000, yes)));
    // Together with the innermost array this makes 30 arrays, and the root dictionary is one level
    // more. That stays within the limit of 32, so the setting is turned down for its size and not
    // the file for its depth.
    for (int level = 0; level < 29; ++level) inner = list.add(list.array({inner}));
    const std::string bytes = list.file(list.add(list.dictionary({key}, {inner})));
    ASSERT_LT(bytes.size(), static_cast<size_t>(IOSPreferences::MAX_FILE_BYTES));
    const std::string file = home / "Brisora.plist";
    TempFolder::writeFile(file, bytes);
    support::TestApplication app;
    // Made before the store opens the file and read right after the store is gone, ahead of the
    // test's own work on the log lines.
    const support::LargestAllocation largest;
    {
        IOSPreferences store(file, &app.app());
        EXPECT_FALSE(store.contains("deep"));
    }
    const size_t used = largest.bytes();
    const auto lines = app.logger().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find(" has 1 of its 1 settings past what a store writes back"), std::string::npos) << lines.front();
    // The bound of 4 MiB lies between the 800 KB of the file and the 8 MB the array would take in
    // XML: writing the value out in one piece just to measure it would exceed it. Where
    // allocations cannot be observed, only the report above is checked.
    if (support::LargestAllocation::available()) { EXPECT_LT(used, size_t{4} << 20); }
}

TEST_F(IOSPreferencesTest, ASecondUnreadableFileIsKeptBesideTheFirst) {
    const std::string file = home / "P.plist";
    support::TestApplication app;
    // In the second round ".corrupt" is already taken by "first", so the next free name,
    // ".corrupt.1", is used and neither copy is lost. The store is a temporary and is gone at the
    // end of its statement, before the next bytes are written.
    for (const char* bytes : {"first", "second"}) {
        TempFolder::writeFile(file, bytes);
        IOSPreferences(file, &app.app()).putString("k", bytes);
    }
    EXPECT_EQ(TempFolder::readFile(file + ".corrupt"), "first");
    EXPECT_EQ(TempFolder::readFile(file + ".corrupt.1"), "second");
    const auto lines = app.logger().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "[error] IOSPreferences: Preferences file " + file + " cannot be read (not a property list); kept as " +
                                file + ".corrupt.1, starting empty");
}

TEST_F(IOSPreferencesTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string file = home / "P.plist";
    struct Case {
        const char* what;
        std::function<void(bool& movable)> then;
        const char* aside;  // what is kept aside at the end; null: nothing
        // The opening and the first flush log one line each. Moving the file aside later adds a
        // third, while a file that a person removed leaves nothing more to report.
        size_t errors;      // logged in all
    };
    const Case cases[] = {
        {"then it can be moved", [](bool& movable) { movable = true; }, "not a plist", 3},
        {"then a person removes it", [&file](bool&) { std::remove(file.c_str()); }, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder::writeFile(file, "not a plist");
        support::TestApplication app;
        bool movable = false;
        // Takes the place of the usual way of moving a file aside and fails until `movable` is
        // set. The flag is captured by reference so that the case can change the outcome while the
        // store is open; it is declared before the store and so outlives it.
        IOSPreferences store(file, &app.app(), [&movable](const std::string& path, std::string* problem) {
            return movable ? io::keepAside(path, problem) : std::nullopt;
        });
        store.putString("k", "v");
        store.flush();
        EXPECT_EQ(TempFolder::readFile(file), "not a plist") << "neither the opening nor a flush overwrites it";
        const auto lines = app.logger().lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "[error] IOSPreferences: Preferences file " + file +
                                     " cannot be read (not a property list) and cannot be moved aside; it will not be overwritten");

        c.then(movable);
        store.flush();
        // If the store took its own file for the unreadable one, this flush would move it aside or
        // log again, and the count of errors below would be off.
        store.flush();  // and the file it wrote is its own
        EXPECT_EQ(app.logger().lines().size(), c.errors);
        EXPECT_EQ(TempFolder::exists(file + ".corrupt"), c.aside != nullptr);
        if (c.aside != nullptr) {
            EXPECT_EQ(TempFolder::readFile(file + ".corrupt"), c.aside);
        }
        EXPECT_EQ(IOSPreferences(file, nullptr).getString("k"), "v") << "once it is gone, the settings are written";
        // Both files go, so that the next case starts with the plain names free. In the case that
        // kept nothing aside, the first call simply finds no file.
        std::remove((file + ".corrupt").c_str());
        std::remove(file.c_str());
    }
}

TEST_F(IOSPreferencesTest, AFailedFlushIsAnErrorAndKeepsTheValues) {
    const std::string file = home / "P.plist";
    support::TestApplication app;
    IOSPreferences store(file, &app.app());
    store.putString("token", "abc");
    // A folder in the file's place: nothing can be renamed over it, not even by root.
    std::remove(file.c_str());
    TempFolder::makeFolder(file);
    // Drops whatever was logged up to here, so that the first line below can only come from the
    // flush that fails.
    app.logger().clear();
    store.flush();
    const auto lines = app.logger().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("[error] IOSPreferences: Failed to write NSDictionary to file " + file, 0), 0u);
    rmdir(file.c_str());
    // No value is put between the two flushes, so this one writes only because the failed one left
    // the store knowing that it still had something to save.
    store.flush();
    EXPECT_NE(TempFolder::readFile(file).find("abc"), std::string::npos);
}

}  // namespace
}  // namespace doz::backends::ios
