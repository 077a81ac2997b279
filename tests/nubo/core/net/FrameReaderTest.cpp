/*
 * Feeds FrameReader byte streams cut at awkward places and checks the payloads it puts together,
 * the lengths it rejects and the way a body can be written straight into its buffer. The helpers
 * build a stream and run it through one reader, which keeps its partial state between pieces.
 */
#include "nubo/core/net/FrameReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nubo::core::net {
namespace {

std::string frame(const std::string& payload) {
    // The length goes first as four bytes, highest byte first: 300 becomes 00 00 01 2c.
    const auto length = static_cast<uint32_t>(payload.size());
    return std::string{static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                       static_cast<char>(length)} +
           payload;
}

// Feeds the stream in pieces of `piece` bytes; the payloads, then "!" + the length of a bad header.
std::vector<std::string> read(const std::string& stream, size_t piece) {
    FrameReader reader;
    std::vector<std::string> out;
    std::vector<uint8_t> payload;
    for (size_t at = 0; at < stream.size(); at += piece) {
        const std::string chunk = stream.substr(at, piece);
        std::span<const uint8_t> input(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size());
        // One piece may hold several frames. A call can stop at the end of a frame, so the loop
        // goes on with whatever lies behind the used bytes.
        while (!input.empty()) {
            size_t used = 0;
            const FrameReader::Status status = reader.feed(input, used, payload);
            input = input.subspan(used);
            if (status == FrameReader::Status::BadLength) {
                out.push_back("!" + std::to_string(reader.badLength()));
                // A bad length gives no hint where the next frame starts, so the rest of the
                // stream is abandoned.
                return out;
            }
            if (status == FrameReader::Status::Frame) out.emplace_back(payload.begin(), payload.end());
        }
    }
    return out;
}

TEST(FrameReaderTest, FramesComeWholeWhateverThePieces) {
    const std::string stream = frame("first") + frame("{\"a\":1}") + frame(std::string(300, 'x'));
    const std::vector<std::string> expected{"first", "{\"a\":1}", std::string(300, 'x')};
    // Pieces of 1 byte split headers as well as bodies; the full size delivers three frames in one
    // piece.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{64}, stream.size()}) {
        EXPECT_EQ(read(stream, piece), expected) << "pieces of " << piece;
    }
}

TEST(FrameReaderTest, LengthsBelowOneOrAboveTheCapAreBad) {
    struct Case {
        std::string header;
        std::vector<std::string> expected;
    };
    // The length is read as a signed number, so ff ff ff ff is -1. The explicit size 4 keeps the
    // zero bytes, at which a plain literal would end.
    const Case cases[] = {
        {std::string("\0\0\0\0", 4), {"!0"}},
        {std::string("\xff\xff\xff\xff", 4), {"!-1"}},
        {std::string("\x80\0\0\0", 4), {"!-2147483648"}},
        {std::string("\x01\0\0\x01", 4), {"!16777217"}},
        {std::string("\x7f\xff\xff\xff", 4), {"!2147483647"}},
    };
    // The "ok" frame takes 6 bytes, so with pieces of 3 the bad header is split 3 and 1. The good
    // frame before it must still be delivered.
    for (const Case& c : cases) EXPECT_EQ(read(frame("ok") + c.header + "rest", 3), (std::vector<std::string>{"ok", c.expected[0]}));
}

TEST(FrameReaderTest, ALongPayloadCanBeFilledInPlace) {
    FrameReader reader;
    std::vector<uint8_t> payload;
    // Four header bytes and two of the ten body bytes, which leaves 8 pending.
    const std::string header = frame(std::string(10, 'y')).substr(0, 6);
    size_t used = 0;
    EXPECT_EQ(reader.feed(std::span(reinterpret_cast<const uint8_t*>(header.data()), header.size()), used, payload),
              FrameReader::Status::NeedMore);
    EXPECT_EQ(used, 6u);
    std::span<uint8_t> rest = reader.pendingBody();
    ASSERT_EQ(rest.size(), 8u);
    std::fill(rest.begin(), rest.end(), 'y');
    // Reports how many bytes were written to the pending span: 3 are too few, 5 more complete the
    // 8.
    EXPECT_EQ(reader.filled(3, payload), FrameReader::Status::NeedMore);
    EXPECT_EQ(reader.filled(5, payload), FrameReader::Status::Frame);
    EXPECT_EQ(std::string(payload.begin(), payload.end()), std::string(10, 'y'));
    EXPECT_TRUE(reader.pendingBody().empty());
}

}  // namespace
}  // namespace nubo::core::net
