/*
 * Compares DeflaterOutputStream and InflaterInputStream with zlib itself, in both zlib and gzip
 * framing. The reference functions call zlib directly, so an error shared by the two classes
 * cannot cancel itself out in a round trip. Content comes from a fixed generator and can be made
 * again for comparison instead of being stored. ZlibTrickleInputStream feeds the inflater byte by
 * byte, and FailingOutputStream stands for a target that fills up or cannot be closed. The
 * remaining tests fix the exact error messages and how finish, close and repeated calls behave.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/io/DeflaterOutputStream.h"
#include "doz/io/IOException.h"
#include "doz/io/InflaterInputStream.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::io {
namespace {

using support::messageOf;

using Bytes = std::vector<uint8_t>;

const char* nameOf(ZlibFraming framing) { return framing == ZlibFraming::GZIP ? "gzip" : "zlib"; }

// Half noise, half repetition, so that both stored and matched blocks occur.
Bytes sample(size_t size) {
    Bytes bytes(size);
    // The fixed start value makes equal sizes give equal bytes, which lets tests call sample again
    // for the expected content.
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
        state = state * 1103515245u + 12345u;
        // Blocks of 4096 bytes alternate, noise first: bytes 0 to 4095 are noise, 4096 to 8191
        // repeat 0 to 6. A sample of up to 4096 bytes is therefore noise throughout. The noise
        // uses higher bits of the state, as the lowest bits of such a generator repeat quickly.
        bytes[i] = (i / 4096) % 2 == 0 ? static_cast<uint8_t>(state >> 16) : static_cast<uint8_t>(i % 7);
    }
    return bytes;
}

// Hands out at most one byte per read, so the inflater refills at every step.
class ZlibTrickleInputStream : public InputStream {
public:
    explicit ZlibTrickleInputStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    using InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        checkRange(buffer.size(), offset, count);
        if (count == 0) return 0;
        if (position_ == bytes_.size()) return -1;
        buffer[static_cast<size_t>(offset)] = bytes_[position_++];
        return 1;
    }
    void close() override { ++closes; }
    // A count rather than a flag, so that a second close would be noticed.
    int closes = 0;

private:
    Bytes bytes_;
    size_t position_ = 0;
};

// Accepts `room` bytes, then fails every write; close can be made to fail too.
class FailingOutputStream : public OutputStream {
public:
    FailingOutputStream(size_t room, bool failClose) : room_(room), failClose_(failClose) {}
    using OutputStream::write;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        checkRange(buffer.size(), offset, count);
        // A write that does not fit is refused whole: room stays as it was, and a later, smaller
        // write could still succeed.
        if (static_cast<size_t>(count) > room_) throw IOException("No space left on device");
        room_ -= static_cast<size_t>(count);
    }
    void close() override {
        // Counted before the throw, so a failed close counts as well.
        ++closes;
        if (failClose_) throw IOException("close failed");
    }
    int closes = 0;

private:
    size_t room_;
    bool failClose_;
};

// Level -1 asks zlib for its default level.
Bytes compress(const Bytes& content, ZlibFraming framing, int32_t level = -1) {
    auto sink = std::make_unique<ByteArrayOutputStream>();
    ByteArrayOutputStream* bytes = sink.get();
    DeflaterOutputStream out(std::move(sink), level, framing);
    out.write(std::span<const uint8_t>(content));
    // Close writes the final block and the trailer; without it the data would read as cut off.
    out.close();
    // The result is built while the deflater, and with it the sink behind the raw pointer, still
    // exists.
    return bytes->toByteArray();
}

// Decodes with zlib itself, independently of the class under test.
Bytes referenceInflate(const Bytes& data, ZlibFraming framing) {
    z_stream z{};
    // 15 selects the largest window with a zlib header; adding 16 makes zlib expect a gzip header
    // and trailer instead.
    EXPECT_EQ(Z_OK, inflateInit2(&z, framing == ZlibFraming::GZIP ? 31 : 15));
    Bytes out;
    uint8_t piece[4096];
    // Unless told otherwise at compile time, zlib declares its input pointer non-const; it does
    // not write through it.
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    // The loop ends at the end of the stream or at an error. Cut-off input cannot spin here, since
    // zlib reports Z_BUF_ERROR once it can make no progress.
    while (result == Z_OK) {
        z.next_out = piece;
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        // avail_out is the unused rest of the piece, so the difference is what this round
        // produced.
        out.insert(out.end(), piece, piece + (sizeof piece - z.avail_out));
    }
    EXPECT_EQ(Z_STREAM_END, result);
    inflateEnd(&z);
    return out;
}

Bytes referenceDeflate(const Bytes& content, ZlibFraming framing) {
    z_stream z{};
    EXPECT_EQ(Z_OK, deflateInit2(&z, 6, Z_DEFLATED, framing == ZlibFraming::GZIP ? 31 : 15, 8, Z_DEFAULT_STRATEGY));
    // deflateBound gives the worst-case size for these settings. That is why one call with
    // Z_FINISH must reach the end, and why the result is cut to total_out afterwards.
    Bytes out(deflateBound(&z, static_cast<uLong>(content.size())));
    z.next_in = const_cast<Bytef*>(content.data());
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    deflateEnd(&z);
    return Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(z.total_out));
}

// Reads to the end in reads of `step` bytes.
Bytes readAll(InputStream& in, int32_t step) {
    Bytes out;
    Bytes piece(static_cast<size_t>(step));
    // A read with room for data must give at least one byte or -1. The check inside reports a 0,
    // which would otherwise just go round the loop again.
    for (int32_t n; (n = in.read(std::span<uint8_t>(piece))) != -1;) {
        EXPECT_GT(n, 0);
        out.insert(out.end(), piece.begin(), piece.begin() + n);
    }
    return out;
}

Bytes inflateWith(const Bytes& data, ZlibFraming framing, int32_t step = 1000) {
    InflaterInputStream in(std::make_unique<ZlibTrickleInputStream>(data), framing);
    return readAll(in, step);
}

// Three paths must yield the same content: packed here and unpacked by zlib, packed and unpacked
// here, and packed by zlib and unpacked here in reads of 3 bytes.
TEST(ZlibStreamsTest, RoundTripsInBothFramingsAgreeWithZlib) {
    struct Case {
        ZlibFraming framing;
        int32_t level;
        size_t size;
        uint8_t firstByte;  // of the header: 0x78 starts zlib data, 0x1f gzip data
    };
    // Size 0 still yields a header and a trailer. At level 0 the data is stored as it is, and
    // 70000 bytes exceed the 65535 one stored block can hold, so several blocks are needed.
    const Case cases[] = {
        {ZlibFraming::ZLIB, -1, 0, 0x78},      {ZlibFraming::ZLIB, -1, 1, 0x78},
        {ZlibFraming::ZLIB, 0, 70000, 0x78},   {ZlibFraming::ZLIB, 9, 70000, 0x78},
        {ZlibFraming::GZIP, -1, 0, 0x1f},      {ZlibFraming::GZIP, -1, 1, 0x1f},
        {ZlibFraming::GZIP, 0, 70000, 0x1f},   {ZlibFraming::GZIP, 9, 70000, 0x1f},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(nameOf(c.framing)) + " level " + std::to_string(c.level) + " size " +
                                 std::to_string(c.size);
        const Bytes content = sample(c.size);
        const Bytes packed = compress(content, c.framing, c.level);
        ASSERT_FALSE(packed.empty()) << what;
        EXPECT_EQ(c.firstByte, packed[0]) << what;
        EXPECT_EQ(content, referenceInflate(packed, c.framing)) << what;
        EXPECT_EQ(content, inflateWith(packed, c.framing)) << what;
        EXPECT_EQ(content, inflateWith(referenceDeflate(content, c.framing), c.framing, 3)) << what;
    }
}

TEST(ZlibStreamsTest, EmptyDataReadsAsTheEndAndNoDataAtAllIsTruncated) {
    for (const ZlibFraming framing : {ZlibFraming::ZLIB, ZlibFraming::GZIP}) {
        InflaterInputStream in(std::make_unique<ByteArrayInputStream>(compress({}, framing)), framing);
        uint8_t byte = 0;
        // A request for nothing gives 0, although the stream has no content and the next read
        // gives -1.
        EXPECT_EQ(0, in.read(std::span<uint8_t>(&byte, 1), 0, 0)) << nameOf(framing);
        EXPECT_EQ(-1, in.read()) << nameOf(framing);
        // The end must hold on repeated reads and not turn into an error.
        EXPECT_EQ(-1, in.read()) << nameOf(framing);
    }
    const std::pair<ZlibFraming, std::string> nothing[] = {
        {ZlibFraming::ZLIB, "Unexpected end of ZLIB input stream"},
        {ZlibFraming::GZIP, "Unexpected end of the gzip stream"},
    };
    for (const auto& [framing, message] : nothing) {
        // No input at all differs from packed empty content: even the header is absent, so this is
        // an error and not a quiet end.
        InflaterInputStream in(std::make_unique<ByteArrayInputStream>(Bytes{}), framing);
        EXPECT_EQ(message, messageOf<IOException>([&] { in.read(); })) << nameOf(framing);
    }
}

TEST(ZlibStreamsTest, TruncatedAndDamagedDataFailClearly) {
    const Bytes content = sample(20000);
    const Bytes zlib = compress(content, ZlibFraming::ZLIB);
    const Bytes gzip = compress(content, ZlibFraming::GZIP);
    // Drops bytes from the end, where the trailer lies.
    auto cut = [](const Bytes& bytes, size_t drop) { return Bytes(bytes.begin(), bytes.end() - drop); };
    auto flipped = [](Bytes bytes, size_t at) {
        // XOR with 0xFF inverts all eight bits, so the byte is sure to differ from before.
        bytes[at] ^= 0xFF;
        return bytes;
    };
    struct Case {
        const char* name;
        ZlibFraming framing;
        Bytes data;
        std::string message;
    };
    // The positions follow the trailers. Zlib data ends in a 4-byte checksum, so flipping its last
    // byte damages that. Gzip data ends in a 4-byte CRC and then a 4-byte length, so size - 8 hits
    // the CRC and size - 1 the length.
    const Case cases[] = {
        {"zlib without its checksum", ZlibFraming::ZLIB, cut(zlib, 4), "Unexpected end of ZLIB input stream"},
        {"zlib cut in the middle", ZlibFraming::ZLIB, cut(zlib, zlib.size() / 2), "Unexpected end of ZLIB input stream"},
        {"zlib header only", ZlibFraming::ZLIB, Bytes(zlib.begin(), zlib.begin() + 2),
         "Unexpected end of ZLIB input stream"},
        {"zlib bad header", ZlibFraming::ZLIB, flipped(zlib, 0), "Invalid ZLIB data: incorrect header check"},
        {"zlib bad checksum", ZlibFraming::ZLIB, flipped(zlib, zlib.size() - 1),
         "Invalid ZLIB data: incorrect data check"},
        {"gzip data as zlib", ZlibFraming::ZLIB, gzip, "Invalid ZLIB data: incorrect header check"},
        {"gzip without its trailer", ZlibFraming::GZIP, cut(gzip, 8), "Unexpected end of the gzip stream"},
        {"gzip cut in the middle", ZlibFraming::GZIP, cut(gzip, gzip.size() / 2), "Unexpected end of the gzip stream"},
        {"gzip bad magic", ZlibFraming::GZIP, flipped(gzip, 0), "Damaged gzip stream: incorrect header check"},
        {"gzip bad crc", ZlibFraming::GZIP, flipped(gzip, gzip.size() - 8),
         "Damaged gzip stream: incorrect data check"},
        {"gzip bad length", ZlibFraming::GZIP, flipped(gzip, gzip.size() - 1),
         "Damaged gzip stream: incorrect length check"},
        {"zlib data as gzip", ZlibFraming::GZIP, zlib, "Damaged gzip stream: incorrect header check"},
        {"gzip with trailing garbage", ZlibFraming::GZIP, [&] {
             // After a complete gzip member, further bytes are taken as the start of another one.
             // These four are no gzip header, so reading fails although the first member is
             // intact.
             Bytes bytes = gzip;
             bytes.insert(bytes.end(), {1, 2, 3, 4});
             return bytes;
         }(),
         "Damaged gzip stream: incorrect header check"},
    };
    for (const Case& c : cases) {
        // The data is read to its end, because damage in a trailer only shows after the content
        // has been delivered.
        EXPECT_EQ(c.message, messageOf<IOException>([&] { inflateWith(c.data, c.framing); })) << c.name;
    }
}

TEST(ZlibStreamsTest, GzipMembersReadAsOneAndBytesAfterZlibDataAreIgnored) {
    const Bytes first = sample(5000);
    const Bytes second = sample(300);
    Bytes members = compress(first, ZlibFraming::GZIP);
    const Bytes more = compress(second, ZlibFraming::GZIP);
    members.insert(members.end(), more.begin(), more.end());
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    // The first member's 5000 bytes are 78 reads of 64 and 8 bytes over, so the change of member
    // does not fall on a multiple of the read size.
    EXPECT_EQ(both, inflateWith(members, ZlibFraming::GZIP, 64));

    Bytes zlib = compress(first, ZlibFraming::ZLIB);
    zlib.insert(zlib.end(), {9, 9, 9});
    // Zlib data has no notion of members: reading stops at its checksum and the three extra bytes
    // cause no error.
    EXPECT_EQ(first, inflateWith(zlib, ZlibFraming::ZLIB));
}

TEST(ZlibStreamsTest, InflaterCloseClosesTheSourceOnce) {
    auto source = std::make_unique<ZlibTrickleInputStream>(compress(sample(10), ZlibFraming::ZLIB));
    ZlibTrickleInputStream* raw = source.get();
    // No framing is given, and the data was packed as zlib, so this also relies on zlib being the
    // default.
    InflaterInputStream in(std::move(source));
    EXPECT_EQ(sample(10)[0], in.read());
    in.close();
    in.close();
    EXPECT_EQ(1, raw->closes);
    EXPECT_EQ("Stream closed", messageOf<IOException>([&] { in.read(); }));
}

TEST(ZlibStreamsTest, DeflaterRefusesWritesAfterFinishAndClose) {
    auto sink = std::make_unique<ByteArrayOutputStream>();
    ByteArrayOutputStream* bytes = sink.get();
    DeflaterOutputStream out(std::move(sink));
    out.write(std::span<const uint8_t>(sample(100)));
    // Finish completes the data, trailer included, but leaves the target open, so the result can
    // be decoded at once.
    out.finish();
    const Bytes finished = bytes->toByteArray();
    EXPECT_EQ(sample(100), referenceInflate(finished, ZlibFraming::ZLIB));
    out.finish();
    // After finish and after close a write is refused with different messages, so a caller can
    // tell the two states apart.
    EXPECT_EQ("write beyond end of stream", messageOf<IOException>([&] { out.write(1); }));
    out.close();
    out.close();
    // Neither the second finish nor the two closes added a byte.
    EXPECT_EQ(finished, bytes->toByteArray());
    EXPECT_EQ("Stream closed", messageOf<IOException>([&] { out.write(1); }));
    EXPECT_EQ("Stream closed", messageOf<IOException>([&] { out.finish(); }));
}

TEST(ZlibStreamsTest, DeflaterCloseReportsTargetFailuresAndClosesTheTarget) {
    struct Case {
        const char* name;
        size_t room;
        bool failClose;
        std::string message;
    };
    // With both failures present the write error wins, since it comes first and explains why the
    // data is incomplete.
    const Case cases[] = {
        {"full target", 10, false, "No space left on device"},
        {"failing close", 1 << 20, true, "close failed"},
        {"full target and failing close", 10, true, "No space left on device"},
    };
    for (const Case& c : cases) {
        auto target = std::make_unique<FailingOutputStream>(c.room, c.failClose);
        FailingOutputStream* raw = target.get();
        DeflaterOutputStream out(std::move(target));
        // This write must succeed even with room for 10 bytes: the packed data is still held back.
        // A hundred bytes of noise do not shrink to 10, so the failure comes when close pushes
        // them out.
        out.write(std::span<const uint8_t>(sample(100)));
        EXPECT_EQ(c.message, messageOf<IOException>([&] { out.close(); })) << c.name;
        // The target is closed even though writing to it failed, or its resources would stay open.
        EXPECT_EQ(1, raw->closes) << c.name;
        // A close that threw still counts as done: the repeat neither throws nor reaches the
        // target again.
        out.close();
        EXPECT_EQ(1, raw->closes) << c.name;
    }
}

TEST(ZlibStreamsTest, ConstructionChecksItsArguments) {
    // These are the nearest values outside the valid range of -1 to 9.
    for (const int32_t level : {-2, 10}) {
        try {
            DeflaterOutputStream out(std::make_unique<ByteArrayOutputStream>(), level);
            ADD_FAILURE() << level;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ("invalid compression level: " + std::to_string(level), e.what());
        }
    }
    // The valid level and framing leave the 0 at the end as the only argument to refuse.
    EXPECT_THROW(DeflaterOutputStream(std::make_unique<ByteArrayOutputStream>(), -1, ZlibFraming::ZLIB, 0),
                 utils::IllegalArgumentException);
    EXPECT_THROW(InflaterInputStream(std::make_unique<ByteArrayInputStream>(Bytes{}), ZlibFraming::ZLIB, 0),
                 utils::IllegalArgumentException);
    // A missing target or source is refused at construction, not at the first read or write.
    EXPECT_THROW(DeflaterOutputStream(nullptr), utils::NullPointerException);
    EXPECT_THROW(InflaterInputStream(nullptr), utils::NullPointerException);
}

}  // namespace
}  // namespace doz::io
