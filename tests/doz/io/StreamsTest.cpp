/*
 * Exercises byte streams, their buffers, the charset converters and the file streams, mostly by
 * wrapping one in another and comparing what comes out at the far end. Wrappers own what they
 * wrap, so a test keeps a raw pointer to a sink before moving it in and reads the bytes through
 * that. TrickleInputStream gives one byte per read, which splits multi-byte characters across
 * reads. The file tests run in a temporary folder against real system calls and compare whole
 * error messages. The last ones cover the atomic stream: a hidden temporary beside the target,
 * renamed on close, with leftovers of dead writers removed when a new writer is made.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"
#include "support/Failures.h"

namespace doz::io {
namespace {

using support::messageOf;

using support::TempFolder;

// Copies unit for unit with no charset conversion, so zero bytes and values above 0x7F pass
// unchanged.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Hands out one byte per read, as a slow socket might.
class TrickleInputStream : public InputStream {
public:
    explicit TrickleInputStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    using InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        // The order of the checks matters: a bad range throws even at the end of the data, and a
        // count of 0 gives 0 there rather than -1.
        checkRange(buffer.size(), offset, count);
        if (count == 0) return 0;
        if (position_ == bytes_.size()) return -1;
        buffer[static_cast<size_t>(offset)] = bytes_[position_++];
        ++reads;
        return 1;
    }
    int reads = 0;

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

TEST(StreamsTest, ReadRangesAreChecked) {
    ByteArrayInputStream in(bytesOf("abc"));
    std::vector<uint8_t> buffer(4);
    try {
        // Offset 3 plus count 2 reaches 5 in a buffer of 4.
        in.read(buffer, 3, 2);
        FAIL();
    } catch (const utils::IndexOutOfBoundsException& e) {
        EXPECT_STREQ("Range [3, 3 + 2) out of bounds for length 4", e.what());
    }
    EXPECT_THROW(in.read(buffer, -1, 1), utils::IndexOutOfBoundsException);
    // An offset equal to the length is valid as long as nothing is to be stored there.
    EXPECT_EQ(0, in.read(buffer, 4, 0));
    EXPECT_EQ(3, in.read(buffer, 1, 3));
    EXPECT_EQ("abc", std::string(buffer.begin() + 1, buffer.end()));
    EXPECT_EQ(-1, in.read(buffer));
    EXPECT_EQ(-1, in.read());
}

TEST(StreamsTest, BufferedStreamsPassEveryByteInOrder) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += static_cast<char>('a' + i % 26);
    // The buffer of 7 divides neither the 1000 bytes nor the reads of 100, so buffer ends and read
    // ends keep falling in different places.
    BufferedInputStream in(std::make_unique<TrickleInputStream>(bytesOf(text)), 7);
    std::string got;
    got += static_cast<char>(in.read());
    // One byte has been read, so this drops indexes 1 to 3, which is why the expected text resumes
    // at index 4.
    EXPECT_EQ(3, in.skip(3));
    std::vector<uint8_t> chunk(100);
    // A read may return fewer than 100 bytes, so only the first n are appended; the rest of the
    // chunk is left from earlier reads.
    for (int32_t n; (n = in.read(chunk, 0, 100)) > 0;) got.append(chunk.begin(), chunk.begin() + n);
    EXPECT_EQ(text.substr(0, 1) + text.substr(4), got);

    auto sink = std::make_unique<ByteArrayOutputStream>();
    ByteArrayOutputStream* bytes = sink.get();
    BufferedOutputStream out(std::move(sink), 4);
    out.write('x');
    out.write(bytesOf("yz"));
    EXPECT_EQ(0, bytes->size());  // still buffered
    // Ten bytes exceed the whole buffer of 4. The three still waiting must go out first, or the
    // order would break.
    out.write(bytesOf("0123456789"));
    // Offset 1 and count 2 pick "ai" out of "tail".
    out.write(bytesOf("tail"), 1, 2);
    out.close();
    EXPECT_EQ("xyz0123456789ai", textOf(bytes->bytes()));
    EXPECT_EQ("Stream closed", messageOf<IOException>([&] { out.write('q'); }));
}

// The text is UTF-8, the form in which the writer takes it and the reader returns it; bytes is
// what lies in the stream between them.
struct CharsetCase {
    const char* charset;
    std::string text;
    std::string bytes;  // the encoded form
};

TEST(StreamsTest, CharsetsRoundTripAndDecodeCharactersSplitAcrossReads) {
    // The UTF-16 strings are given explicit lengths because they contain zero bytes, at which a
    // plain literal would end. The four-unit UTF-8 character is there for UTF-16, where it needs a
    // pair of two-byte units: 1 + 3 + 4 units of text become 2 + 2 + 4 bytes.
    const std::vector<CharsetCase> cases = {
        {"UTF-8", "h\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", "h\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"utf8", "\xC3\xA9", "\xC3\xA9"},
        {"ISO-8859-1", "h\xC3\xA9", std::string("h\xE9")},
        {"UTF-16LE", "A\xE2\x82\xAC\xF0\x9D\x84\x9E", std::string("A\0\xAC\x20\x34\xD8\x1E\xDD", 8)},
        {"UTF-16BE", "A\xC3\xA9", std::string("\0A\0\xE9", 4)},
        {"Shift_JIS", "\xE6\x97\xA5", "\x93\xFA"},
    };
    for (const CharsetCase& c : cases) {
        SCOPED_TRACE(c.charset);
        auto sink = std::make_unique<ByteArrayOutputStream>();
        ByteArrayOutputStream* bytes = sink.get();
        OutputStreamWriter writer(std::move(sink), c.charset);
        // Written one UTF-8 unit at a time: the encoder must hold partial characters.
        for (char unit : c.text) writer.write(unit);
        // The bytes are compared only after close, since the writer may hold back output until
        // then.
        writer.close();
        EXPECT_EQ(c.bytes, textOf(bytes->bytes()));

        auto trickle = std::make_unique<TrickleInputStream>(bytesOf(c.bytes));
        InputStreamReader reader(std::move(trickle), c.charset);
        EXPECT_EQ(c.text, reader.readAll());
    }
}

TEST(StreamsTest, MalformedAndUnmappableTextBecomesSubstitutes) {
    // The first two bytes make "A"; the third is half a unit. It is reported as U+FFFD, whose
    // UTF-8 form is EF BF BD, instead of being dropped.
    InputStreamReader oddUtf16(std::make_unique<ByteArrayInputStream>(bytesOf(std::string("A\0B", 3))), "UTF-16LE");
    EXPECT_EQ("A\xEF\xBF\xBD", oddUtf16.readAll());

    auto sink = std::make_unique<ByteArrayOutputStream>();
    ByteArrayOutputStream* bytes = sink.get();
    OutputStreamWriter latin(std::move(sink), "ISO-8859-1");
    latin.write("a\xE2\x82\xAC");  // the euro sign has no Latin-1 byte
    latin.close();
    // The three UTF-8 units of the euro sign become one substitute, not three. Which byte it is
    // stays open; it just must not be the first unit passed through.
    ASSERT_EQ(2, bytes->size());
    EXPECT_EQ('a', bytes->bytes()[0]);
    EXPECT_NE(0xE2, bytes->bytes()[1]);
}

TEST(StreamsTest, UnknownCharsetsFailAtConstruction) {
    for (const char* name : {"no-such-charset", ""}) {
        // The constructor itself throws, so a bad name shows up before any text is read or
        // written.
        EXPECT_EQ(std::string("Unsupported charset: ") + name, messageOf<IOException>([&] {
                      InputStreamReader r(std::make_unique<ByteArrayInputStream>(std::vector<uint8_t>{}), name);
                  }));
        EXPECT_EQ(std::string("Unsupported charset: ") + name, messageOf<IOException>([&] {
                      OutputStreamWriter w(std::make_unique<ByteArrayOutputStream>(), name);
                  }));
    }
}

TEST(StreamsTest, FileStreamsWriteAppendAndRead) {
    TempFolder temp;
    const std::string path = temp / "data.bin";
    {
        FileOutputStream out(path);
        out.write(bytesOf("hello"));
        out.close();
        out.close();  // idempotent
    }
    {
        // The second argument appends, so the 5 bytes already there stay and the file grows to 11.
        // This stream is never closed by hand; leaving the scope has to be enough.
        FileOutputStream out(path, true);
        out.write(bytesOf(" world"), 0, 6);
    }
    EXPECT_EQ("hello world", TempFolder::readFile(path));

    FileInputStream in(path);
    EXPECT_EQ(11, in.available());
    // Of 11 bytes 6 are skipped and 5 remain, so the next call reports 5 of the 100 it was asked
    // for.
    EXPECT_EQ(6, in.skip(6));
    EXPECT_EQ(5, in.skip(100));  // never past the end
    EXPECT_EQ(-1, in.read());
    in.close();
    // The file streams write "Closed" with a capital, unlike the buffered ones; both spellings are
    // compared exactly.
    EXPECT_EQ("Stream Closed", messageOf<IOException>([&] { in.read(); }));

    { FileOutputStream truncate(path); }
    // Opening without the append flag empties the file, even though nothing was written.
    EXPECT_EQ("", TempFolder::readFile(path));
}

TEST(StreamsTest, FileStreamFailuresCarryTheSystemReason) {
    TempFolder temp;
    // The slash joins the folder's path to the whole rest of the message, so the file name and the
    // system's reason are compared in one string.
    EXPECT_EQ(temp / "missing: No such file or directory", messageOf<IOException>([&] { FileInputStream in(temp / "missing"); }));
    // On Linux open(2) accepts a folder for reading, so the constructor has to find this out by
    // itself.
    EXPECT_EQ(temp.path() + ": Is a directory", messageOf<IOException>([&] { FileInputStream in(temp.path()); }));
    EXPECT_EQ(temp / "no/file: No such file or directory", messageOf<IOException>([&] { FileOutputStream out(temp / "no/file"); }));
    // A device that is always full stands in for a full disk.
    FileOutputStream full("/dev/full");
    // A failed write names the operation, where a failed open names the path.
    EXPECT_EQ("write: No space left on device", messageOf<IOException>([&] { full.write(bytesOf("x")); }));
}

TEST(StreamsTest, APipeNoOneWritesToOpensAtOnceAndReadsAsEndedWhileAWriterIsStillHeard) {
    TempFolder temp;
    const std::string pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A blocking open of the read end would wait here for a writer and hang the test.
    FileInputStream silent(pipe);
    EXPECT_EQ(-1, silent.read()) << "no writer: ended, not waited on";

    FileInputStream heard(pipe);
    // With O_NONBLOCK, opening the write end fails unless some read end is already open, so the
    // readers must come first.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "hi", 2), 2);
    ::close(writer);
    // Both bytes stay in the pipe after the writer has closed it. The end is reported only once
    // they are read.
    EXPECT_EQ('h', heard.read());
    EXPECT_EQ('i', heard.read());
    EXPECT_EQ(-1, heard.read());
}

TEST(StreamsTest, AtomicFilePublishesOnlyOnClose) {
    TempFolder temp;
    const std::string path = temp / "prefs.xml";
    TempFolder::writeFile(path, "old");
    {
        AtomicFileOutputStream out(path);
        out.write(bytesOf("new content"));
        // Until close the target keeps its old content, and the new bytes sit in a temporary in
        // the same folder.
        EXPECT_EQ("old", TempFolder::readFile(path));
        EXPECT_EQ(2u, TempFolder::entries(temp.path()).size());  // the file and its temporary
        out.close();
    }
    EXPECT_EQ("new content", TempFolder::readFile(path));
    EXPECT_EQ(std::vector<std::string>{"prefs.xml"}, TempFolder::entries(temp.path()));

    {
        // Through a buffer and dropped without close: nothing is published, nothing is left over.
        BufferedOutputStream out(std::make_unique<AtomicFileOutputStream>(path));
        // If the buffer's destructor closed the stream beneath it, this half-written text would
        // replace the good file.
        out.write(bytesOf("half"));
    }
    EXPECT_EQ("new content", TempFolder::readFile(path));
    EXPECT_EQ(std::vector<std::string>{"prefs.xml"}, TempFolder::entries(temp.path()));
}

TEST(StreamsTest, AtomicFileFailuresKeepTheOldStateAndLeaveNoTemporary) {
    TempFolder temp;
    TempFolder::writeFile(temp / "plain", "x");
    EXPECT_EQ(temp / "missing/f: No such file or directory",
              messageOf<IOException>([&] { AtomicFileOutputStream out(temp / "missing/f"); }));
    EXPECT_EQ(temp / "plain/f: Not a directory", messageOf<IOException>([&] { AtomicFileOutputStream out(temp / "plain/f"); }));

    // The rename fails when the target is a folder; the folder stays and the temporary goes.
    TempFolder::makeFolder(temp / "folder");
    // Construction succeeds because only the temporary is made at this point; the target's kind
    // matters at the rename in close.
    AtomicFileOutputStream out(temp / "folder");
    out.write(bytesOf("data"));
    EXPECT_EQ(temp / "folder: Is a directory", messageOf<IOException>([&] { out.close(); }));
    EXPECT_TRUE(TempFolder::isFolder(temp / "folder"));
    // The two entries are "plain" and "folder", so the temporary is gone although close failed.
    // The stream counts as closed all the same, as the next check shows.
    EXPECT_EQ(2u, TempFolder::entries(temp.path()).size());
    EXPECT_EQ("Stream Closed", messageOf<IOException>([&] { out.write(1); }));
}

// Sets the file's change time `seconds` into the past, as time passing would.
void age(const std::string& path, time_t seconds) {
    // A link is looked at and aged itself, not its target. A failing ASSERT here ends this helper
    // only; the calling test goes on.
    struct stat info {};
    ASSERT_EQ(0, lstat(path.c_str(), &info));
    // utimensat takes the access time first and the modification time second, and both are moved
    // back from the current modification time.
    const struct timespec times[2] = {{info.st_mtim.tv_sec - seconds, 0}, {info.st_mtim.tv_sec - seconds, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW));
}

TEST(StreamsTest, AtomicFileRemovesOnlyTheTemporariesOfWritersThatDied) {
    TempFolder temp;
    constexpr time_t kHour = 3600;
    struct Entry {
        std::string name;
        time_t age;
        bool removed;
    };
    // A leftover is a dot, a name, a dot, six letters or digits and ".atomic" with nothing after
    // it. Each kept entry breaks one of these rules or is too young. The second row shows that the
    // target's own name plays no part.
    const std::vector<Entry> entries = {
        {".prefs.xml.Ab3dE9.atomic", kHour, true},    // a crashed write, long ago
        {".history.json.000000.atomic", kHour, true},  // another file's, same folder
        {".prefs.xml.Zz9zZ9.atomic", 0, false},       // just made: maybe not locked yet
        {".prefs.xml.Zz9zZ9.atomic.bak", kHour, false},
        {"prefs.xml.Ab3dE9.atomic", kHour, false},    // not hidden
        {".prefs.xml.Ab3d-9.atomic", kHour, false},   // not six letters or digits
        {".prefs.xml.Ab3dE9", kHour, false},          // no suffix
        {".config.backup", kHour, false},
        {".Ab3dE9.atomic", kHour, false},             // no name before the random part
    };
    for (const Entry& e : entries) {
        TempFolder::writeFile(temp / e.name, "partial");
        if (e.age > 0) age(temp / e.name, e.age);
    }
    // A folder and a link of that naming are never touched either.
    TempFolder::makeFolder(temp / ".dir.Ab3dE9.atomic");
    // Aged like the leftovers, so that only its being a folder can save it.
    age(temp / ".dir.Ab3dE9.atomic", kHour);
    // The link's target is the first entry, which gets removed. The check at the end therefore
    // passes only by looking at the link itself.
    ASSERT_EQ(0, symlink((temp / ".prefs.xml.Ab3dE9.atomic").c_str(), (temp / ".link.Ab3dE9.atomic").c_str()));
    age(temp / ".link.Ab3dE9.atomic", kHour);

    // A writer that is alive keeps its temporary however old it looks.
    AtomicFileOutputStream live(temp / "live.json");
    live.write(bytesOf("live"));
    std::string liveTemporary;
    // The random part cannot be known beforehand, so the temporary is found by its prefix.
    for (const std::string& name : TempFolder::entries(temp.path())) {
        if (name.rfind(".live.json.", 0) == 0) liveTemporary = name;
    }
    // The prefix ".live.json." is 11 characters long and the random part 6, so the suffix starts
    // at 17. Masking the middle lets the rest be compared exactly.
    ASSERT_EQ(".live.json.XXXXXX.atomic", liveTemporary.substr(0, 11) + "XXXXXX" + liveTemporary.substr(17));
    // Name and age now both mark it as a leftover; only its living writer speaks against removal.
    age(temp / liveTemporary, kHour);

    // Making a writer is what triggers the removal, before anything is written, and it covers the
    // whole folder rather than this target alone.
    AtomicFileOutputStream next(temp / "prefs.xml");
    for (const Entry& e : entries) EXPECT_EQ(!e.removed, TempFolder::exists(temp / e.name)) << e.name;
    EXPECT_TRUE(TempFolder::isFolder(temp / ".dir.Ab3dE9.atomic"));
    EXPECT_TRUE(TempFolder::exists(temp / ".link.Ab3dE9.atomic"));
    EXPECT_TRUE(TempFolder::exists(temp / liveTemporary));

    live.close();
    // The older writer can still publish, so its temporary came through intact.
    EXPECT_EQ("live", TempFolder::readFile(temp / "live.json"));
    next.write(bytesOf("next"));
    next.close();
    EXPECT_EQ("next", TempFolder::readFile(temp / "prefs.xml"));
}

}  // namespace
}  // namespace doz::io
