/*
 * Exercises file handles on real files below a temporary folder, with packaged, Local and External
 * storage each given a folder of its own. Handles come from the HeadlessFiles factory, which knows
 * those roots, or are built directly with a type. The tests follow the path rules first, then the
 * refusal to leave a root by dots or links, and then reading, writing, listing, copying, moving,
 * mapping and deleting. Results are checked through TempFolder or system calls where the handle's
 * own answer would not be independent proof. Failures are compared by exact message and cause.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/io/ReadOnlyBufferException.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/StringHash.h"
#include "support/TempFolder.h"

namespace doz::files {
namespace {

using FileType = Files::FileType;
using support::TempFolder;
using utils::RarIvedeziZeredoruv;

// Goes byte by byte, with no regard to encoding, so a two-byte UTF-8 character gives two elements.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

/// The failure's message and its cause's message ("" without one).
template <typename F>
std::pair<std::string, std::string> failureOf(F&& action) {
    try {
        action();
    } catch (const RarIvedeziZeredoruv& e) {
        // The pair keeps both levels apart: a wrapped failure shows the operation first and the
        // original reason second.
        return {e.what(), RarIvedeziZeredoruv::messageOf(e.cause())};
    }
    // No expected message reads like this, so an action that does not raise fails the comparison.
    // Exceptions of other types are not caught here and fail the test on their own.
    return {"<not raised>", ""};
}

// Folder entries come in no fixed order, so the paths are sorted before they are compared with a
// written list.
std::vector<std::string> sortedPaths(const std::vector<FileHandle>& handles) {
    std::vector<std::string> paths;
    for (const FileHandle& h : handles) paths.push_back(h.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// An action and the invalid-argument message that must refuse it.
struct Refusal {
    const char* what;
    std::function<void()> action;
    std::string message;
};

// A path that leaves its root raises IllegalArgumentException, not the file error that failureOf
// catches, so refusals need this separate helper. The loop goes on after a case that was not
// refused, and the trace names it.
void expectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "not refused";
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(c.message, e.what());
        }
    }
}

// Assets (packaged resources and read-only Internal files), Local and External storage, each a
// folder of a fresh temporary folder.
class FileHandleTest : public ::testing::Test {
protected:
    // Packaged resources and Internal files are given the same folder, so one file written under
    // assets can be read through both types.
    FileHandleTest()
        : files(temp / "assets", temp / "assets", temp / "external", temp / "local") {}
    void SetUp() override {
        TempFolder::makeFolder(temp / "assets");
        TempFolder::makeFolder(temp / "assets/data");
        TempFolder::writeFile(temp / "assets/data/words.txt", "hello");
        TempFolder::writeFile(temp / "assets/shared.txt", "packaged");
    }

    // Declared before files because members are built in this order and the roots passed to files
    // are made from temp. They are destroyed in reverse, so the folder outlives the object that
    // uses it.
    TempFolder temp;
    backends::headless::HeadlessFiles files;
};

TEST_F(FileHandleTest, NamesAndPaths) {
    struct Case {
        std::string path, name, extension, nameWithoutExtension, pathWithoutExtension;
    };
    // The last dot decides. "archive.tar.gz" has the extension "gz", and ".hidden" is all
    // extension with an empty name before it. For the path without extension the whole path is
    // searched, so "a.b/c" is cut at the folder's dot and gives "a", although its name has no
    // extension.
    const std::vector<Case> cases = {
        {"archive.tar.gz", "archive.tar.gz", "gz", "archive.tar", "archive.tar"},
        {"docs/README", "README", "", "README", "docs/README"},
        {".hidden", ".hidden", "hidden", "", ""},
        {"a.b/c", "c", "", "c", "a"},
        {"dir\\file.txt", "file.txt", "txt", "file", "dir/file"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileHandle h(c.path, FileType::Internal);
        EXPECT_EQ(c.name, h.name());
        EXPECT_EQ(c.extension, h.extension());
        EXPECT_EQ(c.nameWithoutExtension, h.nameWithoutExtension());
        EXPECT_EQ(c.pathWithoutExtension, h.pathWithoutExtension());
    }
    const FileHandle backslashed("dir\\file.txt", FileType::Local);
    EXPECT_EQ("dir/file.txt", backslashed.path());
    EXPECT_EQ("dir/file.txt", backslashed.toString());
    // path() turns back-slashes into slashes, while storedPath() keeps the text the handle was
    // given.
    EXPECT_EQ("dir\\file.txt", backslashed.storedPath());
}

TEST_F(FileHandleTest, EqualityAndHashFollowTypeAndPath) {
    const FileHandle a("dir\\file.txt", FileType::Local);
    const FileHandle b("dir/file.txt", FileType::Local);
    EXPECT_EQ(a, b);
    // Equal handles must hash alike, so the hash has to be taken from the path with slashes, not
    // from the stored text.
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(FileHandle("dir/file.txt", FileType::Internal)));
    EXPECT_FALSE(a.equals(FileHandle("dir/other.txt", FileType::Local)));
    const int32_t typeHash = utils::stringHash("Local");
    // The type's name goes in first: 37 plus its hash, times 67, plus the hash of the path. The
    // sums wrap at 32 bits as Java's int does, which wrapAdd and wrapMul do without the undefined
    // overflow of a signed C++ integer.
    EXPECT_EQ(utils::wrapAdd(utils::wrapMul(37 + typeHash, 67), utils::stringHash("dir/file.txt")), a.hashCode());
    // A handle built from a path alone is Absolute.
    EXPECT_EQ(FileType::Absolute, FileHandle("x").type());
}

TEST_F(FileHandleTest, ChildSiblingAndParentKeepTheType) {
    struct Case {
        FileHandle handle;
        std::string expected;
    };
    // Where a path has no folder part the type decides: the parent of "file.txt" is "/" for an
    // Absolute handle and the empty path for an Internal one. A trailing slash or an empty parent
    // adds no second separator, so "dir/" with "a.txt" gives "dir/a.txt".
    const std::vector<Case> cases = {
        {FileHandle("", FileType::Local).child("a.txt"), "a.txt"},
        {FileHandle("dir/", FileType::Local).child("a.txt"), "dir/a.txt"},
        {FileHandle("/", FileType::Absolute).child("tmp"), "/tmp"},
        {FileHandle("file.txt", FileType::Absolute).parent(), "/"},
        {FileHandle("file.txt", FileType::Internal).parent(), ""},
        {FileHandle("/file.txt", FileType::Absolute).parent(), "/"},
        {FileHandle("a/b/c", FileType::External).parent(), "a/b"},
        {FileHandle("a/b", FileType::Local).sibling("x"), "a/x"},
        {FileHandle("b", FileType::Local).sibling("x"), "x"},
        {FileHandle("/b", FileType::Absolute).sibling("x"), "/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.handle.path());
    EXPECT_EQ(FileType::Internal, FileHandle("a/b", FileType::Internal).parent().type());
    EXPECT_EQ(FileType::External, FileHandle("a", FileType::External).child("b").type());
    // An empty path is the root itself, which has nothing beside it, and the failure carries no
    // cause.
    EXPECT_EQ(std::make_pair(std::string("Cannot get the sibling of the root."), std::string()),
              failureOf([] { FileHandle("", FileType::Local).sibling("x"); }));
}

TEST_F(FileHandleTest, RootedHandlesCannotLeaveTheirRoot) {
    // child and sibling refuse while the new path is being made. The factory accepts
    // "../escape.txt", and that handle is refused at its first use, by file, exists or read.
    // Back-slashes count as separators when the climb is measured, but the message shows the path
    // as it was written.
    expectRefused({
        {"child ..", [&] { files.local("saves").child("../../etc"); }, "Path leaves its root: saves/../../etc (Local)"},
        {"child absolute", [&] { files.internal("").child("/etc/passwd"); }, "Path leaves its root: /etc/passwd (Internal)"},
        {"sibling ..", [&] { files.external("a").sibling(".."); }, "Path leaves its root: .. (External)"},
        {"factory ..", [&] { files.local("../escape.txt").file(); }, "Path leaves its root: ../escape.txt (Local)"},
        {"back-slashes", [&] { files.local("a\\..\\..\\x").exists(); }, "Path leaves its root: a\\..\\..\\x (Local)"},
        {"classpath", [&] { files.classpath("../secret").read(); }, "Path leaves its root: ../secret (Classpath)"},
        {"rootless absolute", [] { FileHandle("/etc/passwd", FileType::Local).file(); },
         "Path leaves its root: /etc/passwd (Local)"},
    });
    EXPECT_EQ(temp / "local/a/x/../b", files.local("a/x/../b").file());  // climbs, but stays inside
    // An Absolute handle has no root to stay within, so the dots are passed through unresolved.
    EXPECT_EQ("/tmp/../etc", files.absolute("/tmp").child("../etc").file());
}

// Looking at the text of a path is not enough here: "out/secret.txt" has no dots, yet it ends
// outside. The links on the way have to be followed before the place is judged.
TEST_F(FileHandleTest, LinksLeadingOutOfTheRootAreRefusedAsClimbingOutIs) {
    TempFolder::makeFolder(temp / "outside");
    TempFolder::writeFile(temp / "outside/secret.txt", "secret");
    TempFolder::makeFolder(temp / "local/real");
    TempFolder::writeFile(temp / "local/real/inside.txt", "inside");
    ASSERT_EQ(0, symlink((temp / "outside").c_str(), (temp / "local/out").c_str()));
    // A relative link starts from the folder that holds it, so two steps up from local/real lead
    // to outside.
    ASSERT_EQ(0, symlink("../../outside", (temp / "local/real/up").c_str()));
    // The target does not exist. Opening this link for writing would create the file outside the
    // root, which the check for none.txt below rules out.
    ASSERT_EQ(0, symlink((temp / "outside/none.txt").c_str(), (temp / "local/dangling").c_str()));
    // A link that stays inside the root. It is used below both as an allowed path and as the way
    // to a second link that does lead out.
    ASSERT_EQ(0, symlink("real", (temp / "local/alias").c_str()));
    ASSERT_EQ(0, symlink((temp / "outside").c_str(), (temp / "external/out").c_str()));

    expectRefused({
        {"read through a link", [&] { files.local("out/secret.txt").readString(); },
         "Path leaves its root: out/secret.txt (Local)"},
        {"relative link", [&] { files.local("real/up/secret.txt").readBytes(); },
         "Path leaves its root: real/up/secret.txt (Local)"},
        {"link through a link", [&] { files.local("alias/up/secret.txt").read(); },
         "Path leaves its root: alias/up/secret.txt (Local)"},
        // Writing first makes the parent folders, and that is where the link is met.
        {"write through a link", [&] { files.local("out/new.txt").write(false); }, "Path leaves its root: out (Local)"},
        {"write through a dangling link", [&] { files.local("dangling").write(false); },
         "Path leaves its root: dangling (Local)"},
        {"copy through a link", [&] { files.local("real/inside.txt").copyTo(files.local("out/copy.txt")); },
         "Path leaves its root: out/copy.txt (Local)"},
        {"list through a link", [&] { files.local("out").list(); }, "Path leaves its root: out (Local)"},
        {"exists through a link", [&] { files.local("out/secret.txt").exists(); },
         "Path leaves its root: out/secret.txt (Local)"},
        {"external", [&] { files.external("out/secret.txt").readString(); },
         "Path leaves its root: out/secret.txt (External)"},
    });
    EXPECT_FALSE(TempFolder::exists(temp / "outside/new.txt"));
    EXPECT_FALSE(TempFolder::exists(temp / "outside/none.txt"));
    // The full listing shows that neither the refused writes nor the refused copy left anything
    // behind.
    EXPECT_EQ(std::vector<std::string>{"secret.txt"}, TempFolder::entries(temp / "outside"));

    // Links that stay inside work, and an Absolute handle goes wherever its path leads.
    EXPECT_EQ("inside", files.local("alias/inside.txt").readString());
    // Written through the alias, the file lands in the real folder.
    files.local("alias/more.txt").writeString("more", false);
    EXPECT_EQ("more", TempFolder::readFile(temp / "local/real/more.txt"));
    EXPECT_EQ("secret", files.absolute(temp / "local/out/secret.txt").readString());
}

// Only links below the root are held against a handle. The root may be a link itself, so files
// must be compared with the place it leads to; compared with the link's own path, they would seem
// to lie outside.
TEST_F(FileHandleTest, ARootThatIsItselfALinkStillHoldsItsFiles) {
    TempFolder::makeFolder(temp / "storage");
    ASSERT_EQ(0, symlink((temp / "storage").c_str(), (temp / "linked").c_str()));
    backends::headless::HeadlessFiles linked(temp / "assets", temp / "assets", temp / "external", temp / "linked");
    linked.local("saves/one.txt").writeString("1", false);
    EXPECT_EQ("1", TempFolder::readFile(temp / "storage/saves/one.txt"));
    EXPECT_EQ("1", linked.local("saves/one.txt").readString());
    EXPECT_TRUE(linked.local("saves").deleteDirectory());
    // Deleting saves takes its file along and leaves the storage folder itself in place, now
    // empty.
    EXPECT_EQ(std::vector<std::string>{}, TempFolder::entries(temp / "storage"));
}

TEST_F(FileHandleTest, DeletingAHandleThatIsALinkRemovesOnlyTheLink) {
    TempFolder::makeFolder(temp / "outside");
    TempFolder::makeFolder(temp / "outside/sub");
    TempFolder::writeFile(temp / "outside/keep.txt", "k");
    TempFolder::writeFile(temp / "outside/sub/keep.txt", "k");
    struct Case {
        const char* what;
        // Gives the different removals one shape. emptyDirectory returns nothing, so its lambdas
        // answer true themselves.
        std::function<bool(const FileHandle&)> remove;
        bool absolute;
    };
    // Emptying a handle that is a link removes the link too, just as deleting it does. An Absolute
    // handle is free to lead anywhere, but it must not carry a deletion through the link either.
    const std::vector<Case> cases = {
        {"deleteDirectory", [](const FileHandle& h) { return h.deleteDirectory(); }, false},
        {"emptyDirectory", [](const FileHandle& h) { h.emptyDirectory(); return true; }, false},
        {"emptyDirectory keeping the tree", [](const FileHandle& h) { h.emptyDirectory(true); return true; }, false},
        {"deleteFile", [](const FileHandle& h) { return h.deleteFile(); }, false},
        {"deleteDirectory of an Absolute handle", [](const FileHandle& h) { return h.deleteDirectory(); }, true},
        {"emptyDirectory of an Absolute handle", [](const FileHandle& h) { h.emptyDirectory(); return true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, symlink((temp / "outside").c_str(), (temp / "local/link").c_str()));
        const FileHandle link = c.absolute ? files.absolute(temp / "local/link") : files.local("link");
        EXPECT_TRUE(c.remove(link));
        // The link is gone, while the file beside it and the one a level deeper, checked next, are
        // still there; a removal that walked through the link would take both.
        EXPECT_FALSE(TempFolder::exists(temp / "local/link"));
        EXPECT_EQ("k", TempFolder::readFile(temp / "outside/keep.txt"));
        EXPECT_EQ("k", TempFolder::readFile(temp / "outside/sub/keep.txt"));
        // Clears the name for the next case even when the removal failed, since symlink refuses a
        // name that exists. When the link is already gone the call fails, and that result is
        // ignored.
        unlink((temp / "local/link").c_str());
    }
}

TEST_F(FileHandleTest, WritesCreateFoldersAndReadsComeBack) {
    const FileHandle saved = files.local("saves/slot1/game.txt");
    // Creates saves and slot1 on the way. The two escaped bytes are one accented letter in UTF-8,
    // the encoding used when none is named.
    saved.writeString("h\xC3\xA9llo", false);
    EXPECT_EQ("h\xC3\xA9llo", TempFolder::readFile(temp / "local/saves/slot1/game.txt"));
    saved.writeString(" again", true);
    EXPECT_EQ("h\xC3\xA9llo again", saved.readString());
    // Length counts bytes, not characters: 6 for the first text, with its two-byte letter, and 6
    // for " again".
    EXPECT_EQ(12, saved.length());

    saved.writeString("h\xC3\xA9", false, "ISO-8859-1");
    // In ISO-8859-1 the letter is the single byte E9. Reading with the same charset turns it back
    // into the two bytes of UTF-8.
    EXPECT_EQ("h\xE9", TempFolder::readFile(saved.file()));
    EXPECT_EQ("h\xC3\xA9", saved.readString("ISO-8859-1"));
    EXPECT_EQ("h\xC3\xA9", saved.reader(2, "ISO-8859-1")->readAll());

    // Offset 2 and length 3 of "0123456789" pick "234", and without append they replace what was
    // in the file.
    saved.writeBytes(bytesOf("0123456789"), 2, 3, false);
    EXPECT_EQ(bytesOf("234"), saved.readBytes());
    {
        // Appends, so the file holds "234xyz" afterwards. The stream is closed before the file is
        // read again, since bytes may still be waiting in its buffer.
        auto out = saved.write(true, 2);
        out->write(bytesOf("xyz"));
        out->close();
    }
    io::ByteArrayInputStream source(bytesOf("streamed"));
    files.local("copy.bin").write(source, false);
    EXPECT_EQ("streamed", TempFolder::readFile(temp / "local/copy.bin"));
    auto in = saved.read(4);
    // The argument to read skips nothing: the first byte of "234xyz" comes back.
    EXPECT_EQ('2', in->read());
}

TEST_F(FileHandleTest, ReadBytesSizesAndOffsets) {
    TempFolder::writeFile(temp / "empty", "");
    TempFolder::writeFile(temp / "three", "abc");
    EXPECT_TRUE(FileHandle(temp / "empty").readBytes().empty());
    EXPECT_EQ(bytesOf("abc"), FileHandle(temp / "three").readBytes());

    std::vector<uint8_t> target(15, '.');
    // Up to 5 bytes may go in from index 10. The file has only 3, so the count returned is 3 and
    // the places after them keep their dots.
    EXPECT_EQ(3, FileHandle(temp / "three").readBytes(target, 10, 5));
    EXPECT_EQ("..........abc..", std::string(target.begin(), target.end()));
    // 12 + 5 = 17 goes past the 15 bytes of the target. The range is checked as asked for,
    // although the file's 3 bytes would have fitted.
    EXPECT_THROW(FileHandle(temp / "three").readBytes(target, 12, 5), utils::IndexOutOfBoundsException);
}

TEST_F(FileHandleTest, PackagedResourcesBackClasspathInternalAndMissingLocalFiles) {
    EXPECT_EQ("hello", files.classpath("data/words.txt").readString());
    EXPECT_EQ("hello", files.internal("data/words.txt").readString());
    EXPECT_TRUE(files.classpath("data/words.txt").exists());
    EXPECT_TRUE(files.internal("shared.txt").exists());
    // The same folder exists as an Internal one, but the classpath holds files only.
    EXPECT_FALSE(files.classpath("data").exists());

    // Reading a Local file that is missing falls back to the packaged one of the same path. exists
    // and length do not: they speak of local storage alone, so the handle reads "packaged" and yet
    // reports no file and length 0.
    const FileHandle local = files.local("shared.txt");
    EXPECT_FALSE(local.exists());
    EXPECT_EQ("packaged", local.readString());
    EXPECT_EQ(0, local.length());
    local.writeString("mine", false);
    // Once a local file is written it hides the packaged one.
    EXPECT_EQ("mine", local.readString());

    EXPECT_EQ(5, files.classpath("data/words.txt").length());
    EXPECT_FALSE(files.classpath("data/words.txt").isDirectory());
    EXPECT_TRUE(files.internal("data").isDirectory());
    // For packaged types a missing file is an error when its length is asked for, while an
    // Absolute handle below answers 0 for both length and time.
    EXPECT_EQ(std::make_pair(std::string("File not found: missing.txt (Internal)"), std::string()),
              failureOf([&] { files.internal("missing.txt").length(); }));
    EXPECT_EQ(std::make_pair(std::string("File not found: missing.txt (Classpath)"), std::string()),
              failureOf([&] { files.classpath("missing.txt").read(); }));
    EXPECT_EQ(0, files.absolute(temp / "missing.txt").length());
    EXPECT_EQ(0, files.absolute(temp / "missing.txt").lastModified());
}

TEST_F(FileHandleTest, FailuresNameTheOperationAndTheFileAndCarryTheSystemReason) {
    // The folder none does not exist either, so opening the path fails in the system and not in a
    // check made beforehand.
    const std::string missing = temp / "none/file.txt";
    const std::string errnoText = ": No such file or directory";
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string message;
        std::string cause;
    };
    // Refusals raised by the handle itself have no cause. A system failure gives its path and
    // reason as the cause, and an operation built on another wraps it: write on an Internal file
    // raises the refusal directly, while writing a stream to it raises "Error stream writing" with
    // that refusal beneath.
    const std::vector<Case> cases = {
        {"read missing", [&] { FileHandle(missing).read(); }, "Error reading file: " + missing + " (Absolute)",
         missing + errnoText},
        {"read folder", [&] { FileHandle(temp.path()).read(); },
         "Cannot open a stream to a directory: " + temp.path() + " (Absolute)", temp.path() + ": Is a directory"},
        {"write folder", [&] { FileHandle(temp / "assets").write(false); },
         "Cannot open a stream to a directory: " + temp / "assets" + " (Absolute)", temp / "assets: Is a directory"},
        {"write classpath", [&] { files.classpath("x").writeBytes(bytesOf("a"), false); },
         "Cannot write to a classpath file: x", ""},
        {"write internal", [&] { files.internal("x").write(false); }, "Cannot write to an internal file: x", ""},
        {"writeString classpath", [&] { files.classpath("x").writeString("a", false); }, "Error writing file: x (Classpath)",
         "Cannot write to a classpath file: x"},
        {"stream to internal", [&] {
             io::ByteArrayInputStream in(bytesOf("a"));
             files.internal("x").write(in, false);
         },
         "Error stream writing to file: x (Internal)", "Cannot write to an internal file: x"},
        {"reader charset", [&] { files.internal("shared.txt").reader("no-such"); }, "Error reading file: shared.txt",
         "Unsupported charset: no-such"},
        {"readString charset", [&] { files.internal("shared.txt").readString("no-such"); },
         "Error reading layout file: shared.txt", "Unsupported charset: no-such"},
        {"list classpath", [&] { files.classpath("data").list(); }, "Cannot list a classpath directory: data", ""},
        {"mkdirs classpath", [&] { files.classpath("d").mkdirs(); }, "Cannot mkdirs with a classpath file: d", ""},
        {"mkdirs internal", [&] { files.internal("d").mkdirs(); }, "Cannot mkdirs with an internal file: d", ""},
        {"delete classpath", [&] { files.classpath("d").deleteFile(); }, "Cannot delete a classpath file: d", ""},
        {"delete internal", [&] { files.internal("d").deleteDirectory(); }, "Cannot delete an internal file: d", ""},
        {"empty internal", [&] { files.internal("d").emptyDirectory(true); }, "Cannot delete an internal file: d", ""},
        {"move classpath", [&] { files.classpath("d").moveTo(files.local("d")); }, "Cannot move a classpath file: d", ""},
        {"move internal", [&] { files.internal("d").moveTo(files.local("d")); }, "Cannot move an internal file: d", ""},
        {"map classpath", [&] { files.classpath("shared.txt").map(); }, "Cannot map a classpath file: shared.txt", ""},
        {"map missing", [&] { FileHandle(missing).map(); }, "Error memory mapping file: " + missing + " (Absolute)",
         missing + errnoText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Message and cause are compared together, so a right message with its reason lost still
        // fails.
        EXPECT_EQ(std::make_pair(c.message, c.cause), failureOf(c.action));
    }
}

TEST_F(FileHandleTest, AnUnknownWriterCharsetLeavesTheFileAlone) {
    const FileHandle file = files.local("keep.txt");
    file.writeString("precious", false);
    // Opening for writing without append empties a file, so the charset must be looked up before
    // the file is opened. Otherwise a misspelt name would cost the old contents.
    EXPECT_EQ(std::make_pair(std::string("Error writing file: keep.txt (Local)"),
                             std::string("Unsupported charset: no-such")),
              failureOf([&] { file.writer(false, "no-such"); }));
    EXPECT_EQ("precious", file.readString());
    std::vector<uint8_t> few(2);
    // The same order for a bad range: 1 + 5 exceeds the 2 bytes given, and this is found before
    // the file is touched.
    EXPECT_THROW(file.writeBytes(few, 1, 5, false), utils::IndexOutOfBoundsException);
    EXPECT_EQ("precious", file.readString());
}

TEST_F(FileHandleTest, ListsEntriesAsChildren) {
    const FileHandle folder = files.local("list");
    folder.child("a.png").writeString("a", false);
    folder.child("b.txt").writeString("bb", false);
    folder.child("sub/c.png").writeString("c", false);

    // Only direct entries are listed: sub appears, but not the c.png inside it.
    EXPECT_EQ((std::vector<std::string>{"list/a.png", "list/b.txt", "list/sub"}), sortedPaths(folder.list()));
    // The filter is a suffix of the name. sub/c.png would match it, but listing does not go down
    // into folders.
    EXPECT_EQ((std::vector<std::string>{"list/a.png"}), sortedPaths(folder.list(".png")));
    // A filter with one parameter receives the full path of the entry on disk, so it can ask the
    // file system about it.
    EXPECT_EQ((std::vector<std::string>{"list/sub"}),
              sortedPaths(folder.list([](const std::string& file) { return TempFolder::isFolder(file); })));
    std::string seenFolder;
    // A filter with two parameters receives the folder and the bare name.
    EXPECT_EQ((std::vector<std::string>{"list/b.txt"}),
              sortedPaths(folder.list([&](const std::string& dir, const std::string& name) {
                  seenFolder = dir;
                  return name[0] == 'b';
              })));
    // The folder passed to the filter is the resolved place on disk, not the handle's own path
    // "list".
    EXPECT_EQ(temp / "local/list", seenFolder);
    EXPECT_EQ(FileType::Local, folder.list()[0].type());
    // Listing a file, or something missing, gives no entries and raises nothing.
    EXPECT_TRUE(folder.child("a.png").list().empty());
    EXPECT_TRUE(folder.child("missing").list().empty());
}

TEST_F(FileHandleTest, DeletingAndEmptyingFolders) {
    const FileHandle root = files.local("tree");
    root.child("x/y/file").writeString("1", false);
    root.child("top").writeString("2", false);
    // A link to a folder outside: emptying removes the link, never what it points at.
    TempFolder::makeFolder(temp / "outside");
    TempFolder::writeFile(temp / "outside/keep", "k");
    ASSERT_EQ(0, symlink((temp / "outside").c_str(), (temp / "local/tree/link").c_str()));

    // With true the folders stay and what is in them goes: top, the link and x/y/file are removed,
    // leaving x with an empty y.
    root.emptyDirectory(true);
    EXPECT_EQ((std::vector<std::string>{"x"}), TempFolder::entries(temp / "local/tree"));
    EXPECT_TRUE(TempFolder::isFolder(temp / "local/tree/x/y"));
    EXPECT_TRUE(TempFolder::exists(temp / "outside/keep"));

    EXPECT_FALSE(root.deleteFile());  // not empty
    EXPECT_TRUE(root.deleteDirectory());
    EXPECT_FALSE(root.exists());
    // There is nothing left to delete, which is answered with false, not raised.
    EXPECT_FALSE(root.deleteDirectory());
}

TEST_F(FileHandleTest, CopyToFilesAndFolders) {
    // Holds one file at the top and one a level deeper, so the folder copy further down also shows
    // that the copy goes into subfolders.
    const FileHandle source = files.local("src");
    source.child("a.txt").writeString("A", false);
    source.child("deep/b.txt").writeString("B", false);

    const FileHandle into = files.local("into");
    into.mkdirs();
    source.child("a.txt").copyTo(into);  // onto a folder: under the file's name
    EXPECT_EQ("A", TempFolder::readFile(temp / "local/into/a.txt"));

    source.copyTo(files.local("dest"));  // a folder fills dest/src
    EXPECT_EQ("A", TempFolder::readFile(temp / "local/dest/src/a.txt"));
    EXPECT_EQ("B", TempFolder::readFile(temp / "local/dest/src/deep/b.txt"));

    // A folder cannot be copied onto a file, and this is refused before the file is touched.
    EXPECT_EQ(std::make_pair(std::string("Destination exists but is not a directory: into/a.txt"), std::string()),
              failureOf([&] { source.copyTo(files.local("into/a.txt")); }));
    // Copying into its own subfolder would keep adding to the tree being read, so it is refused at
    // the start.
    EXPECT_EQ(std::make_pair(std::string("Cannot copy a directory into itself: src to src/deep"), std::string()),
              failureOf([&] { source.copyTo(source.child("deep")); }));
    // Opening the destination would empty the very file about to be read. The check comes first,
    // and the content is looked at afterwards to prove it.
    EXPECT_EQ(std::make_pair(std::string("Error copying source file: src/a.txt (Local)\nTo destination: src/a.txt (Local)"),
                             std::string("The source and the destination are the same file")),
              failureOf([&] { source.child("a.txt").copyTo(source.child("a.txt")); }));
    EXPECT_EQ("A", TempFolder::readFile(temp / "local/src/a.txt"));
    // The outer message names both ends of the copy, and the cause tells which of them failed.
    EXPECT_EQ(std::make_pair(std::string("Error copying source file: nope (Classpath)\nTo destination: n (Local)"),
                             std::string("File not found: nope (Classpath)")),
              failureOf([&] { files.classpath("nope").copyTo(files.local("n")); }));
    files.classpath("data/words.txt").copyTo(files.local("words.txt"));
    EXPECT_EQ("hello", files.local("words.txt").readString());
}

TEST_F(FileHandleTest, MoveToRenamesOrCopiesAndDeletes) {
    const FileHandle local = files.local("m/one.txt");
    local.writeString("1", false);
    const FileHandle target = files.absolute(temp / "moved.txt");
    // From Local to Absolute storage. Whichever way the move is done, the source must be gone and
    // the content present at the target.
    local.moveTo(target);
    EXPECT_FALSE(local.exists());
    EXPECT_EQ("1", target.readString());

    struct stat before {};
    ASSERT_EQ(0, stat(target.file().c_str(), &before));
    const FileHandle renamed = files.absolute(temp / "renamed.txt");
    target.moveTo(renamed);  // an Absolute move on one volume is a rename: the same inode
    struct stat after {};
    ASSERT_EQ(0, stat(renamed.file().c_str(), &after));
    // A copy would have made a new file with its own inode while the old one still existed.
    EXPECT_EQ(before.st_ino, after.st_ino);

    const FileHandle folder = files.local("mf");
    folder.child("x/y.txt").writeString("y", false);
    // As with copying, a folder lands under its own name inside the destination: mdest/mf.
    folder.moveTo(files.local("mdest"));
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ("y", files.local("mdest/mf/x/y.txt").readString());
}

TEST_F(FileHandleTest, MapsFilesIntoMemory) {
    const FileHandle file(temp / "mapped.bin");
    file.writeBytes(bytesOf("ABCD"), false);
    io::ByteBuffer readOnly = file.map();
    EXPECT_EQ(4, readOnly.capacity());
    // A mapped buffer starts in the byte order of the machine.
    EXPECT_EQ(io::nativeOrder(), readOnly.order());
    EXPECT_EQ('C', readOnly.get(2));
    // Mapping without a mode gives read-only memory. The buffer itself refuses the write; one that
    // reached the pages would end the process with a signal.
    EXPECT_THROW(readOnly.put(0, 'x'), io::ReadOnlyBufferException);

    // Writes to a ReadWrite mapping go to the file. The Private mapping made after it keeps its
    // changes to itself, so the Q must never show up on disk.
    io::ByteBuffer shared = file.map(MapMode::ReadWrite);
    shared.put(0, 'Z');
    io::ByteBuffer privateCopy = file.map(MapMode::Private);
    privateCopy.put(1, 'Q');
    // Assigning empty buffers lets go of both mappings before the file is read.
    shared = io::ByteBuffer();
    privateCopy = io::ByteBuffer();
    EXPECT_EQ("ZBCD", TempFolder::readFile(file.file()));

    FileHandle(temp / "empty.bin").writeBytes({}, false);
    // The system refuses to map zero bytes, so an empty file has to be handled apart and gives a
    // buffer of capacity 0.
    EXPECT_EQ(0, FileHandle(temp / "empty.bin").map().capacity());
}

TEST_F(FileHandleTest, TemporaryFilesAndFolders) {
    const FileHandle file = FileHandle::tempFile("doztest");
    EXPECT_EQ(FileType::Absolute, file.type());
    // Found at position 0, so the name starts with the prefix; what follows it is chosen for each
    // file.
    EXPECT_EQ(0, file.name().rfind("doztest", 0));
    EXPECT_TRUE(file.exists());
    // The file is really created, not just named, so no other process can take the name in
    // between.
    EXPECT_EQ(0, file.length());
    file.deleteFile();

    const FileHandle folder = FileHandle::tempDirectory("doztest");
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_EQ(0, folder.name().rfind("doztest", 0));
    struct stat info {};
    ASSERT_EQ(0, stat(folder.file().c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);  // private to this user
    folder.deleteDirectory();

    // The prefix becomes part of a file name, so a slash would point into a folder and is refused.
    const auto fileFailure = failureOf([] { FileHandle::tempFile("a/b"); });
    EXPECT_EQ("Unable to create temp file.", fileFailure.first);
    // The slashes lead to a folder that does not exist, so creating the directory fails in the
    // system.
    const auto folderFailure = failureOf([] { FileHandle::tempDirectory("no/such/"); });
    EXPECT_EQ("Unable to create temp file.", folderFailure.first);
    // Only the start of the cause is fixed; the rest depends on the path tried and the system's
    // reason.
    EXPECT_EQ(0, folderFailure.second.rfind("Unable to create temp directory: ", 0));
}

TEST_F(FileHandleTest, LastModifiedIsTheFileSystemsTimeInMilliseconds) {
    const FileHandle file = files.local("dated.txt");
    file.writeString("x", false);
    // The first entry is the access time and the second the modification time, each in seconds and
    // nanoseconds.
    const struct timespec times[2] = {{1000000, 250000000}, {1000000, 250000000}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, file.file().c_str(), times, 0));
    // 1000000 seconds are 1000000000 milliseconds, and 250000000 nanoseconds add 250. A result cut
    // to whole seconds would lose that last part.
    EXPECT_EQ(1000000250, file.lastModified());
}

}  // namespace
}  // namespace doz::files
