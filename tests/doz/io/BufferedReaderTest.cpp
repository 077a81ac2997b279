/*
 * Checks that a BufferedReader finds the same lines, marks and single units however the reader
 * beneath it cuts the text. A ChunkedReader deals the text out in short reads and notes its own
 * close, while buffers of 2 or 4 units force refills in the middle of lines and line ends. The
 * BufferedReader takes ownership of its source, so a test that inspects the source later keeps a
 * reference from before the move.
 */
#include "doz/io/BufferedReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "support/Failures.h"

namespace doz::io {
namespace {

using support::messageOf;

// Hands out at most `chunk` units per read, so lines and "\r\n" pairs split across reads.
class ChunkedReader : public Reader {
public:
    ChunkedReader(std::string text, int32_t chunk) : text(std::move(text)), chunk(chunk) {}
    using Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override {
        if (position == text.size()) return -1;
        // Three bounds meet here: the room asked for, the chunk and the text left. Five units with
        // chunk 2 come out as 2, 2 and 1, then -1.
        const size_t n = std::min({static_cast<size_t>(count), static_cast<size_t>(chunk), text.size() - position});
        std::copy_n(text.data() + position, n, buffer.data() + offset);
        position += n;
        return static_cast<int32_t>(n);
    }
    void close() override { closed = true; }
    bool closed = false;

private:
    std::string text;
    int32_t chunk;
    size_t position = 0;
};

std::vector<std::string> linesOf(BufferedReader& reader) {
    // A blank line is an optional that holds "", so the loop goes on past it and stops only at
    // nullopt.
    std::vector<std::string> lines;
    while (std::optional<std::string> line = reader.readLine()) lines.push_back(*line);
    return lines;
}

TEST(BufferedReaderTest, LinesEndAtLineFeedCarriageReturnOrBoth) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A terminator at the very end adds no empty line, while two in a row enclose one. In
    // "a\r\r\nb" the first "\r" ends "a", and the second joins the "\n" to end an empty line.
    const std::vector<Case> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo\rthree\n\nfive", {"one", "two", "three", "", "five"}},
        {"\n\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    // Chunk 1 puts "\r" and "\n" into separate reads; 64 delivers the longest text in one.
    for (const int32_t chunk : {1, 2, 3, 64}) {
        for (const Case& c : cases) {
            BufferedReader reader(std::make_unique<ChunkedReader>(c.text, chunk), 2);
            EXPECT_EQ(linesOf(reader), c.lines) << "text " << testing::PrintToString(c.text) << ", chunk " << chunk;
        }
    }
}

TEST(BufferedReaderTest, ResetReturnsToTheMarkWithinItsLimit) {
    BufferedReader reader(std::make_unique<ChunkedReader>("first\r\nsecond\nthird\n", 2), 4);
    ASSERT_EQ(reader.readLine(), "first");
    // The mark must outlive several refills of the 4-unit buffer: its limit of 100 covers the 13
    // units that follow "first\r\n".
    reader.mark(100);
    EXPECT_EQ(reader.readLine(), "second");
    reader.reset();
    EXPECT_EQ(reader.readLine(), "second");
    EXPECT_EQ(reader.readLine(), "third");
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

TEST(BufferedReaderTest, ResetFailsWithoutMarkOrPastItsLimit) {
    BufferedReader reader(std::make_unique<ChunkedReader>("a long first line\nb\n", 3), 4);
    EXPECT_EQ(messageOf<IOException>([&] { reader.reset(); }), "Stream not marked");
    // The line takes 18 units with its "\n", well past the limit of 5 and the buffer of 4, so the
    // mark is given up.
    reader.mark(5);
    ASSERT_EQ(reader.readLine(), "a long first line");
    EXPECT_EQ(messageOf<IOException>([&] { reader.reset(); }), "Mark invalid");
    // A failed reset leaves the reading position where it was.
    EXPECT_EQ(reader.readLine(), "b");
}

TEST(BufferedReaderTest, ReadsUnitsAndClosesTheReaderUnderneath) {
    auto inner = std::make_unique<ChunkedReader>("ab\r\ncd", 1);
    // The move hands over the pointer, not the object, so this reference holds as long as the
    // reader lives.
    ChunkedReader& underneath = *inner;
    BufferedReader reader(std::move(inner), 8);
    EXPECT_EQ(reader.readLine(), "ab");
    // The "\n" of the "\r\n" belongs to the line that ended.
    EXPECT_EQ(reader.read(), 'c');
    EXPECT_EQ(reader.readAll(), "d");
    reader.close();
    EXPECT_TRUE(underneath.closed);
    EXPECT_EQ(messageOf<IOException>([&] { reader.readLine(); }), "Stream closed");
}

}  // namespace
}  // namespace doz::io
