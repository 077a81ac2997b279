// Wire inputs made to make readers allocate for data that never comes
// (tests/data/regressions/wire/README.md says what each does): every one is refused, or waits
// for more, without a big allocation; payloads that really are long still arrive whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doz/utils/Base64Coder.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/net/FrameReader.h"
#include "nubo/support/LogCapture.h"
#include "nubo/wrappers/PlatformCompressor.h"
#include "support/LargestAllocation.h"
#include "support/TempFolder.h"

namespace nubo {
namespace {

using core::common::Utility;
using core::net::FrameReader;
using doz::support::LargestAllocation;
using wrappers::PlatformCompressor;

// 1 MiB, a sixteenth of the 16 MiB the inputs announce: a buffer sized by the announced length
// would go over it clearly.
constexpr size_t kHostileAllocationLimit = size_t{1} << 20;

std::vector<uint8_t> wireRegression(const std::string& name) {
    const std::string bytes =
        doz::support::TempFolder::readFile(std::string(DOZ_TEST_DATA_DIR) + "/regressions/wire/" + name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Bytes that do not repeat within a window, so a compressed copy is not trivially small.
std::vector<uint8_t> patternBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // The fixed start gives the same bytes in every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat quickly. The
        // result is a letter from a to g; the first state, 3554416254, gives 54236 after the
        // shift, which 7 divides evenly, so the first byte is 'a'.
        byte = static_cast<uint8_t>((state >> 16) % 7 + 'a');
    }
    return bytes;
}

TEST(HostileWireTest, ACompressedPayloadAnnouncingMuchButHoldingNothingIsRefusedSmall) {
    const std::vector<uint8_t> payload = wireRegression("cdata-16MiB.bin");
    // The first four bytes announce the unpacked length. Checking them keeps the test from passing
    // on a file that no longer announces 16 MiB.
    ASSERT_EQ(Utility::byteArrayToInt(std::span(payload).first(4)), 16 * 1024 * 1024);
    PlatformCompressor compressor;
    {
        // Measures from here to the end of the block, so the reading of the file above is not
        // counted.
        LargestAllocation largest;
        EXPECT_EQ(compressor.decompress(payload), std::nullopt);
        // Where allocations cannot be measured, the refusal itself is still checked.
        if (LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), kHostileAllocationLimit);
        }
    }
    support::LogCapture log;
    {
        // As a server sends it: Base64 text in a "cdata" string.
        const std::string text = doz::utils::Base64Coder::encode(payload);
        // Made after the Base64 text, so that only the decoding and unpacking are measured.
        LargestAllocation largest;
        EXPECT_EQ(Utility::base64ZlibStringToJson(text, compressor), nullptr);
        if (LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), kHostileAllocationLimit);
        }
    }
    // The capture began after the direct decompress call, so the one message comes from
    // base64ZlibStringToJson, which logs and returns null instead of throwing.
    EXPECT_EQ(log.count("(invalid compressed payload)"), 1);
}

TEST(HostileWireTest, LongCompressedPayloadsStillReadWhole) {
    PlatformCompressor compressor;
    // A tiny payload, one that fills the first output buffer exactly, one that passes it by a
    // byte, and one of 3145733 bytes.
    for (const size_t size : {size_t{2}, PlatformCompressor::FIRST_OUTPUT, PlatformCompressor::FIRST_OUTPUT + 1,
                              size_t{3} * 1024 * 1024 + 5}) {
        const std::vector<uint8_t> original = patternBytes(size);
        std::vector<uint8_t> packed = compressor.compress(original);
        EXPECT_EQ(compressor.decompress(packed), original) << size;
        // One byte more or less than the stream holds is refused.
        for (const int32_t wrong : {static_cast<int32_t>(size) - 1, static_cast<int32_t>(size) + 1}) {
            const auto length = Utility::intToByteArray(wrong);
            // Overwrites only the four length bytes in front of the compressed stream. The second
            // wrong value replaces the first, so nothing has to be restored; for size 2 the
            // announced lengths are 1 and 3.
            std::copy(length.begin(), length.end(), packed.begin());
            EXPECT_EQ(compressor.decompress(packed), std::nullopt) << size << " announced as " << wrong;
        }
    }
}

TEST(HostileWireTest, AFrameHeaderAnnouncingMuchWithoutABodyTakesOnlyAWindow) {
    const std::vector<uint8_t> file = wireRegression("frame-16MiB-header-only.bin");
    // Byte 0 is the fuzz target's piece size; the stream follows.
    const std::span<const uint8_t> stream = std::span(file).subspan(1);
    // The announced length equals the maximum, so the header itself is accepted and the reader has
    // to wait for a body.
    ASSERT_EQ(Utility::byteArrayToInt(stream.first(4)), FrameReader::MAX_FRAME_LENGTH);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "filled in place" : "fed");
        FrameReader reader;
        std::vector<uint8_t> frame;
        LargestAllocation largest;
        size_t used = 0;
        EXPECT_EQ(reader.feed(stream, used, frame), FrameReader::Status::NeedMore);
        EXPECT_EQ(used, stream.size());
        if (inPlace) {
            // The reader offers one window to fill, not the announced 16 MiB. The call lies inside
            // the measured part, so a buffer made for it counts as well.
            EXPECT_EQ(reader.pendingBody().size(), FrameReader::FIRST_WINDOW);
        }
        if (LargestAllocation::available()) {
            EXPECT_LT(largest.bytes(), kHostileAllocationLimit);
        }
    }
}

TEST(HostileWireTest, LongFramesStillArriveWholeFedOrFilledInPlace) {
    const std::vector<uint8_t> payload = patternBytes(size_t{3} * 1024 * 1024 + 5);
    std::vector<uint8_t> stream(4);
    // A frame is a four-byte length, which does not count itself, followed by the payload.
    const auto header = Utility::intToByteArray(static_cast<int32_t>(payload.size()));
    std::copy(header.begin(), header.end(), stream.begin());
    stream.insert(stream.end(), payload.begin(), payload.end());

    {
        FrameReader reader;
        std::vector<uint8_t> frame;
        std::span<const uint8_t> rest(stream);
        FrameReader::Status status = FrameReader::Status::NeedMore;
        while (!rest.empty() && status == FrameReader::Status::NeedMore) {
            // An odd piece size makes the cuts fall at uneven places. The 3145737 bytes take 45
            // pieces, and the first holds the header and 69997 bytes of the body.
            const std::span<const uint8_t> piece = rest.first(std::min<size_t>(70001, rest.size()));
            size_t used = 0;
            status = reader.feed(piece, used, frame);
            // Moves on by what the reader took, not by the size of the piece, so bytes left unread
            // would show up in the check that rest is empty.
            rest = rest.subspan(used);
        }
        EXPECT_EQ(status, FrameReader::Status::Frame);
        EXPECT_TRUE(rest.empty());
        EXPECT_TRUE(frame == payload);
    }
    {
        FrameReader reader;
        std::vector<uint8_t> frame;
        size_t used = 0;
        // Only the header goes through feed(); the body is then written straight into the reader's
        // buffer.
        ASSERT_EQ(reader.feed(std::span(stream).first(4), used, frame), FrameReader::Status::NeedMore);
        size_t at = 4;
        FrameReader::Status status = FrameReader::Status::NeedMore;
        while (status == FrameReader::Status::NeedMore && at < stream.size()) {
            // Asked for again in every round, because the buffer may grow in filled() and a span
            // from before would no longer point into it.
            const std::span<uint8_t> room = reader.pendingBody();
            ASSERT_FALSE(room.empty());
            // The room is a window, or at most what already arrived: the buffer at most doubles.
            EXPECT_LE(room.size(), std::max(FrameReader::FIRST_WINDOW, at - 4));
            // Often less than the room, as a socket read may be; filled() has to be told exactly
            // how many bytes were written.
            const size_t count = std::min({room.size(), size_t{50000}, stream.size() - at});
            std::copy_n(stream.begin() + static_cast<ptrdiff_t>(at), count, room.begin());
            at += count;
            status = reader.filled(count, frame);
        }
        EXPECT_EQ(status, FrameReader::Status::Frame);
        EXPECT_TRUE(frame == payload);
        // Once the frame has been handed over no body is pending, so there is no room to offer
        // until another header arrives.
        EXPECT_TRUE(reader.pendingBody().empty());
    }
}

}  // namespace
}  // namespace nubo
