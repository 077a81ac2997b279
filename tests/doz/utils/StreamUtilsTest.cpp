/*
 * Runs the StreamUtils copy and close helpers against in-memory streams. Input comes from a probe
 * that delivers at most three bytes per read and counts how often it is closed, so the copy loops
 * must cope with short reads and leave their source open. Results are checked as bytes, as decoded
 * text, or through the position and limit of a native buffer. A second stream, whose close throws,
 * serves the quiet-close test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/io/ByteBuffer.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/StreamUtils.h"

namespace doz::utils {
namespace {

std::vector<uint8_t> streamBytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Counts closes and hands out a few bytes per read, claiming nothing available.
class ProbeInputStream : public io::ByteArrayInputStream {
public:
    explicit ProbeInputStream(std::vector<uint8_t> bytes, int32_t available = 0)
        : io::ByteArrayInputStream(std::move(bytes)), available_(available) {}
    using io::ByteArrayInputStream::read;
    // Capping the count at 3 forces short reads: the 14 bytes of "hello, streams" arrive as 3, 3,
    // 3, 3 and 2 even though the copy offers room for 4.
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        return io::ByteArrayInputStream::read(buffer, offset, std::min(count, 3));
    }
    int32_t available() override { return available_; }
    void close() override { ++closes; }
    int closes = 0;

private:
    int32_t available_;
};

class FailingCloseStream : public io::OutputStream {
public:
    using io::OutputStream::write;
    void write(std::span<const uint8_t>, int32_t, int32_t) override {}
    void close() override { throw io::IOException("close failed"); }
};

TEST(StreamUtilsTest, CopiesEveryByteWithoutClosing) {
    EXPECT_EQ(4096, StreamUtils::DEFAULT_BUFFER_SIZE);
    EXPECT_TRUE(StreamUtils::EMPTY_BYTES.empty());
    ProbeInputStream in(streamBytesOf("hello, streams"));
    io::ByteArrayOutputStream out;
    StreamUtils::copyStream(in, out, 4);
    EXPECT_EQ(streamBytesOf("hello, streams"), out.bytes());
    EXPECT_EQ(0, in.closes);
    EXPECT_THROW(StreamUtils::copyStream(in, out, 0), IllegalArgumentException);
    // An empty buffer never reaches the end: refused as a size of 0, not read for ever.
    ProbeInputStream more(streamBytesOf("more"));
    EXPECT_THROW(StreamUtils::copyStream(more, out, std::span<uint8_t>()), IllegalArgumentException);
    io::ByteBuffer native = BufferUtils::newByteBuffer(8);
    EXPECT_THROW(StreamUtils::copyStream(more, native, std::span<uint8_t>()), IllegalArgumentException);
}

TEST(StreamUtilsTest, ByteArraysAreSizedByTheEstimate) {
    const std::vector<uint8_t> content = streamBytesOf("0123456789");
    // The estimate only sizes storage. Negative, zero, too small, exact and too large values must
    // yield the same ten bytes.
    for (int32_t estimate : {-5, 0, 3, 10, 64}) {
        ProbeInputStream in(content);
        EXPECT_EQ(content, StreamUtils::copyStreamToByteArray(in, estimate)) << estimate;
    }
    ProbeInputStream counted(content, 10);
    EXPECT_EQ(content, StreamUtils::copyStreamToByteArray(counted));

    StreamUtils::OptimizedByteArrayOutputStream out(2);
    out.write(streamBytesOf("abc"));
    EXPECT_EQ(6u, out.getBuffer().size());  // twice the three bytes needed
    EXPECT_EQ(streamBytesOf("abc"), out.toByteArray());
    out.write(streamBytesOf("def"));
    // Six bytes now fill the six-byte storage exactly. The address has to be taken before the
    // release, which empties the stream.
    const uint8_t* storage = out.getBuffer().data();
    const std::vector<uint8_t> full = out.releaseByteArray();
    EXPECT_EQ(streamBytesOf("abcdef"), full);
    EXPECT_EQ(storage, full.data());  // exactly full: handed over, not copied
    EXPECT_EQ(0, out.size());
}

TEST(StreamUtilsTest, StringsAreDecodedInTheNamedCharset) {
    // With three bytes per read, the first read ends between C3 and BC, halfway through a
    // character, so decoding each chunk separately would spoil the text.
    ProbeInputStream utf8(streamBytesOf("gr\xC3\xBC\xC3\x9F"));
    EXPECT_EQ("gr\xC3\xBC\xC3\x9F", StreamUtils::copyStreamToString(utf8));
    ProbeInputStream latin(streamBytesOf("gr\xFC\xDF"));
    EXPECT_EQ("gr\xC3\xBC\xC3\x9F", StreamUtils::copyStreamToString(latin, -1, "ISO-8859-1"));
    EXPECT_EQ(0, latin.closes);
}

TEST(StreamUtilsTest, CopiesIntoANativeBufferFromItsPosition) {
    io::ByteBuffer buffer = BufferUtils::newByteBuffer(20);
    buffer.position(4);
    ProbeInputStream empty({});
    EXPECT_EQ(0, StreamUtils::copyStream(empty, buffer));
    EXPECT_EQ(4, buffer.position());
    EXPECT_EQ(20, buffer.limit());

    ProbeInputStream ten(streamBytesOf("0123456789"));
    // The ten bytes land at 4 to 13. The position stays at the start of the data and the limit
    // moves to 4 + 10 = 14, leaving the buffer ready to be read.
    EXPECT_EQ(10, StreamUtils::copyStream(ten, buffer, 4));
    EXPECT_EQ(4, buffer.position());
    EXPECT_EQ(14, buffer.limit());
    // The offset 4 is added by hand because address() points at the start of the storage, not at
    // the position.
    EXPECT_EQ("0123456789", std::string(buffer.address() + 4, buffer.address() + 14));

    io::ByteBuffer small = BufferUtils::newByteBuffer(5);
    // Ten bytes cannot fit in a capacity of five, and the copy reports this rather than cutting
    // the data short.
    ProbeInputStream tooMuch(streamBytesOf("0123456789"));
    EXPECT_THROW(StreamUtils::copyStream(tooMuch, small), IllegalArgumentException);
}

TEST(StreamUtilsTest, CloseQuietlyIgnoresNullAndFailures) {
    // The cast gives the null pointer a stream type, which a bare nullptr lacks.
    StreamUtils::closeQuietly(static_cast<io::InputStream*>(nullptr));
    FailingCloseStream failing;
    EXPECT_NO_THROW(StreamUtils::closeQuietly(&failing));
    ProbeInputStream in({});
    StreamUtils::closeQuietly(&in);
    EXPECT_EQ(1, in.closes);
}

}  // namespace
}  // namespace doz::utils
