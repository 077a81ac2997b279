// A small regular file read whole: anything else is refused without waiting on it and named as
// what it is; a size above the limit is refused before a byte is read, and a read error is
// reported, never thrown.

#include "doz/io/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace doz::io {
namespace {

using support::TempFolder;
using Outcome = RegularFileContents::Outcome;

// One folder gets an entry of each kind, and a single table then reads them with a limit of 1024
// bytes. The outcome and its wording are both part of the contract.
TEST(RegularFileTest, OnlyARegularFileWithinTheLimitIsReadAndEverythingElseIsNamed) {
    TempFolder folder;
    TempFolder::writeFile(folder / "small", "hello");
    TempFolder::writeFile(folder / "full", std::string(1024, 'x'));
    // This claims 1 TiB without filling the disk; a reader that allocated by size before checking
    // the limit would show up here.
    TempFolder::writeSparseFile(folder / "sparse", int64_t{1} << 40);
    TempFolder::makeFolder(folder / "folder");
    // Opening a pipe for reading normally blocks until a writer comes, so a reader that waits
    // would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0) << "a pipe no one writes to";
    ASSERT_EQ(::symlink((folder / "small").c_str(), (folder / "link").c_str()), 0);
    // A socket bound in the folder: it cannot even be opened.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder / "socket";
    // The strict comparison leaves one place for the terminating null, which the copy below
    // includes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding is enough to create the socket's entry in the folder; nothing needs to listen or
    // connect.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct Case {
        std::string path;
        Outcome outcome;
        std::string problem;
    };
    // A link is followed and judged by its target. The two /proc files show that a size of 0
    // cannot be relied on: the limit has to hold while reading as well.
    const Case cases[] = {
        {folder / "small", Outcome::Read, ""},
        {folder / "link", Outcome::Read, ""},
        {folder / "full", Outcome::Read, ""},
        {folder / "absent", Outcome::Missing, "does not exist"},
        {folder / "sparse", Outcome::TooLarge, "is larger than 1 KiB"},
        {folder / "folder", Outcome::Unreadable, "is a directory"},
        {folder / "pipe", Outcome::Unreadable, "is a pipe"},
        {"/dev/zero", Outcome::Unreadable, "is a device"},
        {socketPath, Outcome::Unreadable, "is a socket"},
        // Its size says 0, and reading its first page fails with an I/O error.
        {"/proc/self/mem", Outcome::Unreadable, "cannot be read: Input/output error"},
        // Its size says 0 as well, but it holds more than the limit.
        {"/proc/self/maps", Outcome::TooLarge, "is larger than 1 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const RegularFileContents contents = readRegularFile(c.path, 1024);
        EXPECT_EQ(contents.outcome, c.outcome);
        EXPECT_EQ(contents.problem, c.problem);
        // A refused file leaves no partial bytes behind, even when the limit was only met during
        // the read.
        if (c.outcome != Outcome::Read) { EXPECT_TRUE(contents.data.empty()); }
    }
    const std::vector<uint8_t> small = readRegularFile(folder / "small", 1024).data;
    EXPECT_EQ(std::string(small.begin(), small.end()), "hello");
    EXPECT_EQ(readRegularFile(folder / "full", 1024).data.size(), 1024u) << "the limit itself is allowed";
    // The same 1024 bytes are one too many here.
    EXPECT_EQ(readRegularFile(folder / "full", 1023).outcome, Outcome::TooLarge);
    ::close(listener);
}

TEST(RegularFileTest, AFileKeptAsideTakesTheFirstFreeNameAndReplacesNothing) {
    TempFolder folder;
    const std::string store = folder / "store";
    TempFolder::writeFile(store, "first");
    // The file is renamed and its new path returned. The suffix is ".corrupt" while that name is
    // free, then ".corrupt.1", ".corrupt.2" and so on.
    EXPECT_EQ(keepAside(store), std::optional<std::string>(store + ".corrupt"));
    TempFolder::writeFile(store, "second");
    EXPECT_EQ(keepAside(store), std::optional<std::string>(store + ".corrupt.1"));
    const std::string nowhere = folder / "nowhere";
    // The link points at nothing. A check that followed it would take the store for absent and
    // leave the link in place.
    ASSERT_EQ(::symlink(nowhere.c_str(), store.c_str()), 0);
    EXPECT_EQ(keepAside(store), std::optional<std::string>(store + ".corrupt.2"));

    EXPECT_EQ(TempFolder::readFile(store + ".corrupt"), "first") << "never replaced by the second";
    EXPECT_EQ(TempFolder::readFile(store + ".corrupt.1"), "second");
    // readlink adds no terminating null. The zeroed array, read one short of its size, supplies
    // it, so the comparison below sees a proper string.
    char target[4096] = {};
    ASSERT_GT(::readlink((store + ".corrupt.2").c_str(), target, sizeof target - 1), 0) << "the link itself moves";
    EXPECT_EQ(target, nowhere);
    EXPECT_FALSE(TempFolder::exists(store));

    std::string problem;
    // The store has been moved away three times by now, so nothing is left to keep. The problem
    // text is the bare system reason, without the path.
    EXPECT_EQ(keepAside(store, &problem), std::nullopt);
    EXPECT_EQ(problem, "No such file or directory");
}

// A unit is used only if it divides the size evenly: 1536 KiB is one and a half MiB and stays in
// KiB, and 1025 bytes stay in bytes.
TEST(RegularFileTest, SizesAreShownInTheirLargestWholeUnit) {
    EXPECT_EQ(sizeText(64 * 1024), "64 KiB");
    EXPECT_EQ(sizeText(1024 * 1024), "1 MiB");
    EXPECT_EQ(sizeText(1536 * 1024), "1536 KiB");
    EXPECT_EQ(sizeText(300), "300 bytes");
    EXPECT_EQ(sizeText(1025), "1025 bytes");
}

}  // namespace
}  // namespace doz::io
