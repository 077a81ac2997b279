/*
 * Runs HeadlessFiles against real folders in a temporary tree and checks which path, content or
 * error each file type gives. The fixture lays out an assets root and an internal root, and the
 * tests build their own services over these or over further roots. A handle keeps the type and
 * path it was asked for, while file() gives the path with the root applied. The last test goes
 * through the global Doz::files instead, so it has to install a service first.
 */
#include <gtest/gtest.h>

#include <string>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::backends::headless {
namespace {

using FileType = Files::FileType;
using support::TempFolder;

// Both roots hold a res.txt with different content, so the text read back tells which root served
// it.
class HeadlessFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempFolder::makeFolder(temp / "assets");
        TempFolder::makeFolder(temp / "internal");
        TempFolder::writeFile(temp / "assets/res.txt", "resource");
        TempFolder::writeFile(temp / "internal/res.txt", "internal");
    }
    // Doz holds global pointers, so they are reset to keep one test's service from reaching the
    // next.
    void TearDown() override { Doz::resetForTests(); }

    TempFolder temp;
};

TEST_F(HeadlessFilesTest, EachTypeResolvesUnderItsRoot) {
    // One root ends in a slash and the others do not; the expected paths have a single separator
    // either way.
    HeadlessFiles files(temp / "assets", temp / "internal", temp / "ext/", temp / "data/local");
    struct Case {
        FileType type;
        std::string file;
    };
    const std::vector<Case> cases = {
        {FileType::Classpath, temp / "assets/dir/f.txt"},
        {FileType::Internal, temp / "internal/dir/f.txt"},
        {FileType::External, temp / "ext/dir/f.txt"},
        {FileType::Local, temp / "data/local/dir/f.txt"},
        {FileType::Absolute, "dir/f.txt"},
    };
    for (const Case& c : cases) {
        const files::FileHandle handle = files.getFileHandle("dir/f.txt", c.type);
        EXPECT_EQ(c.type, handle.type());
        EXPECT_EQ("dir/f.txt", handle.path());
        EXPECT_EQ(c.file, handle.file());
    }
    EXPECT_EQ(files.getFileHandle("a", FileType::Local), files.local("a"));
    EXPECT_EQ(FileType::Internal, files.internal("a").type());
    EXPECT_EQ(FileType::Classpath, files.classpath("a").type());
    EXPECT_EQ(FileType::External, files.external("a").type());
    EXPECT_EQ(FileType::Absolute, files.absolute("a").type());
    EXPECT_EQ(temp / "data/local/x", files.local("/x").file());  // a leading slash stays under the root
}

TEST_F(HeadlessFilesTest, ClasspathLooksUpResourcesUnderItsRoot) {
    HeadlessFiles files(temp / "assets", temp / "internal", "", "");
    EXPECT_EQ("resource", files.classpath("res.txt").readString());
    EXPECT_EQ("internal", files.internal("res.txt").readString());
    EXPECT_TRUE(files.classpath("/res.txt").exists());
    EXPECT_FALSE(files.classpath("missing.txt").exists());
    // Written after the service was built, so the fallback has to look at the disk at the time of
    // the call.
    TempFolder::writeFile(temp / "assets/only-packaged.txt", "p");
    EXPECT_EQ("p", files.internal("only-packaged.txt").readString());  // Internal falls back to resources
}

TEST_F(HeadlessFilesTest, StorageIsAvailableWhereTheRootsSaySo) {
    HeadlessFiles files(temp / "assets", temp / "assets", temp / "ext", temp / "deep/local");
    EXPECT_TRUE(TempFolder::isFolder(temp / "deep/local"));  // made when missing
    EXPECT_TRUE(files.isExternalStorageAvailable());
    EXPECT_TRUE(files.isLocalStorageAvailable());
    EXPECT_EQ(temp / "ext/", files.getExternalStoragePath());
    EXPECT_EQ(temp / "deep/local/", files.getLocalStoragePath());

    HeadlessFiles none(temp / "assets", temp / "assets", "", "");
    EXPECT_FALSE(none.isExternalStorageAvailable());
    EXPECT_FALSE(none.isLocalStorageAvailable());
    // A missing root stays empty rather than becoming "/", which would point at the file system
    // root.
    EXPECT_EQ("", none.getLocalStoragePath());
    // A try block instead of EXPECT_THROW, because the message is checked too.
    try {
        none.local("x").file();
        FAIL();
    } catch (const utils::IllegalStateException& e) {
        EXPECT_STREQ("Local storage is not available", e.what());
    }

    // A regular file stands where the root folder should be, so neither storage can be available.
    TempFolder::writeFile(temp / "plain", "x");
    HeadlessFiles blocked(temp / "assets", temp / "assets", temp / "plain", temp / "plain");
    EXPECT_FALSE(blocked.isExternalStorageAvailable());
    EXPECT_FALSE(blocked.isLocalStorageAvailable());
}

TEST_F(HeadlessFilesTest, RootlessExternalHandlesUseTheInstalledService) {
    HeadlessFiles files(temp / "assets", temp / "assets", temp / "ext", temp / "local");
    Doz::files = &files;
    // This handle is built without a service, so its root comes from Doz::files.
    EXPECT_EQ(temp / "ext/notes.txt", files::FileHandle("notes.txt", FileType::External).file());
    Doz::files = nullptr;
    EXPECT_THROW(files::FileHandle("notes.txt", FileType::External).file(), utils::IllegalStateException);
}

}  // namespace
}  // namespace doz::backends::headless
