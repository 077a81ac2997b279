#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSFiles.h"
#include "doz/backends/ios/IOSPreferences.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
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
        IOSFiles::resetForTests();
    }
    void TearDown() override {
        setenv("HOME", saved.c_str(), 1);
        IOSFiles::resetForTests();
    }

    TempFolder home;
    std::string saved;
};

using IOSFilesTest = HomeTest;

TEST_F(IOSFilesTest, HandlesResolveUnderTheirRoots) {
    IOSFiles files;
    EXPECT_EQ(files.getExternalStoragePath(), home.path() + "/Documents/");
    EXPECT_EQ(files.getLocalStoragePath(), home.path() + "/Library/local/");
    EXPECT_TRUE(TempFolder::isFolder(home / "Documents"));
    EXPECT_TRUE(TempFolder::isFolder(home / "Library/local"));
    struct Case {
        files::FileHandle handle;
        std::string expected;
    };
    for (const Case& c : {Case{files.internal("images/atlas/pack.atlas"), IOSFiles::internalPath() + "/images/atlas/pack.atlas"},
                          Case{files.local("history.json"), home.path() + "/Library/local/history.json"},
                          Case{files.local(""), home.path() + "/Library/local"},
                          Case{files.local("").child("x"), home.path() + "/Library/local/x"},
                          Case{files.external("a/b").sibling("c"), home.path() + "/Documents/a/c"},
                          Case{files.local("name").parent(), home.path() + "/Library/local"},
                          Case{files.absolute("name").parent(), "/"},
                          Case{files.classpath("icons/x.png"), "icons/x.png"}}) {
        EXPECT_EQ(c.handle.file(), c.expected) << c.handle.path();
    }
    EXPECT_THROW(files.local("").sibling("c"), utils::RarIvedeziZeredoruv);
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
    for (const std::string& bad : {std::string("not a plist"), std::string("<plist><array/></plist>"), std::string()}) {
        const std::string file = home / "Bad.plist";
        TempFolder::writeFile(file, bad);
        support::TestApplication app;
        IOSPreferences store(file, &app.app());
        EXPECT_FALSE(store.contains("anything"));
        EXPECT_EQ(TempFolder::readFile(file + ".corrupt"), bad) << "the old content survives";
        const auto lines = app.logger().lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind("[error] IOSPreferences: Preferences file " + file + " cannot be read", 0), 0u)
            << lines.front();
        std::remove((file + ".corrupt").c_str());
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
