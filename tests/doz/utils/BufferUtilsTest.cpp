/*
 * Exercises the BufferUtils helpers that allocate buffers, convert units, copy, transform and
 * search float data, and track unsafe memory. Many expectations turn on the unit in use: positions
 * and limits count elements of the buffer's type, while strides and offsets for transforms and
 * searches count bytes. The copy forms also differ in whether they start at the buffer's position
 * and whether they set its limit. Unsafe allocations are counted in state shared by the whole
 * process, so the fixture resets BufferUtils around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doz/io/ByteBuffer.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::utils {
namespace {

using support::messageOf;

class BufferUtilsTest : public ::testing::Test {
protected:
    // The reset runs on both sides because a test may end with memory still registered, as the
    // unsafe buffer test does with 40 bytes.
    void SetUp() override { BufferUtils::resetForTests(); }
    void TearDown() override { BufferUtils::resetForTests(); }
};

TEST_F(BufferUtilsTest, NewBuffersAreNativeOrderedAndEmpty) {
    io::FloatBuffer floats = BufferUtils::newFloatBuffer(16);
    EXPECT_EQ(16, floats.capacity());
    EXPECT_EQ(16, floats.limit());
    EXPECT_EQ(0, floats.position());
    EXPECT_EQ(4, floats.elementSize());
    EXPECT_EQ(io::nativeOrder(), floats.order());
    EXPECT_EQ(0.0f, floats.get(15));
    EXPECT_EQ(0, BufferUtils::newByteBuffer(0).capacity());
    EXPECT_EQ(io::nativeOrder(), BufferUtils::newByteBuffer(1).order());
    EXPECT_EQ(3, BufferUtils::newDoubleBuffer(3).capacity());
    EXPECT_EQ(io::BufferKind::Char, BufferUtils::newCharBuffer(2).kind());
    // INT32_MAX / 4 longs need 4294967288 bytes, which a 32-bit size can't hold. The request must
    // be refused, not wrapped to a small or negative size.
    EXPECT_THROW(BufferUtils::newLongBuffer(INT32_MAX / 4), IllegalArgumentException);
}

TEST_F(BufferUtilsTest, ConvertsBetweenElementsAndBytes) {
    io::FloatBuffer floats = BufferUtils::newFloatBuffer(8);
    floats.position(3);
    EXPECT_EQ(12, BufferUtils::positionInBytes(floats));
    io::ByteBuffer bytes = BufferUtils::newByteBuffer(8);
    bytes.position(3);
    EXPECT_EQ(3, BufferUtils::positionInBytes(bytes));
    // The buffer only supplies the element size; its capacity of 1 doesn't limit the result. Seven
    // bytes hold three whole shorts, as the division rounds down.
    EXPECT_EQ(3, BufferUtils::bytesToElements(BufferUtils::newShortBuffer(1), 7));
    EXPECT_EQ(24, BufferUtils::elementsToBytes(BufferUtils::newLongBuffer(1), 3));
    // address() gives the start of the buffer whatever the position is, while
    // getUnsafeBufferAddress adds the position in bytes, here 3 * 4.
    EXPECT_EQ(reinterpret_cast<intptr_t>(floats.address()) + 12, BufferUtils::getUnsafeBufferAddress(floats));
}

TEST_F(BufferUtilsTest, WholeArrayFloatCopyStartsAtTheFirstByte) {
    const std::vector<float> source{9, 9, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f};
    io::ByteBuffer bytes = BufferUtils::newByteBuffer(32);
    bytes.position(5);
    // In this form the count comes before the source offset: six floats, skipping the two nines.
    // The old position 5 is ignored and reset to 0, and the limit becomes 6 * 4 = 24 bytes.
    BufferUtils::copy(source, bytes, 6, 2);
    EXPECT_EQ(24, bytes.limit());
    EXPECT_EQ(0, bytes.position());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(source[2 + i], bytes.getFloat(i * 4)) << i;

    io::FloatBuffer floats = BufferUtils::newFloatBuffer(8);
    floats.position(2);
    BufferUtils::copy(source, floats, 3, 0);
    // For a float buffer the same form sets the limit in floats, so 3 and not 12.
    EXPECT_EQ(3, floats.limit());
    EXPECT_EQ(0, floats.position());
    EXPECT_EQ(9.0f, floats.get(0));
}

TEST_F(BufferUtilsTest, ElementCopiesLandAtThePositionAndSetTheLimit) {
    const std::vector<int16_t> shorts{0x1111, 0x2222, 0x3333};
    io::ByteBuffer bytes = BufferUtils::newByteBuffer(20);
    bytes.position(10);
    // Here the source offset comes first and the count last. Writing starts at byte 10 and the
    // limit becomes 10 + 3 * 2 = 16, while the position stays put so that the new data can be read
    // at once.
    BufferUtils::copy(shorts, 0, bytes, 3);
    EXPECT_EQ(16, bytes.limit());
    EXPECT_EQ(10, bytes.position());
    EXPECT_EQ(0, bytes.get(9));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shorts[i], bytes.getShort(10 + 2 * i)) << i;

    // The forms without a limit leave it alone.
    io::FloatBuffer floats = BufferUtils::newFloatBuffer(10);
    floats.limit(5).position(1);
    const std::vector<float> values{1, 2, 3, 4};
    BufferUtils::copy(std::span<const float>(values), 1, 3, floats);
    EXPECT_EQ(5, floats.limit());
    EXPECT_EQ(2.0f, floats.get(1));
    EXPECT_EQ(4.0f, floats.get(3));

    // Buffer to buffer: elements of the source, limit in the destination's elements.
    io::ShortBuffer destination = BufferUtils::newShortBuffer(8);
    destination.position(1);
    io::FloatBuffer source = BufferUtils::newFloatBuffer(4);
    source.put(0, 7.0f).put(1, 8.0f).position(1);
    // Two floats are 8 bytes or four shorts, so the limit is 1 + 4 = 5. The source is also read
    // from its own position, which makes 8.0 the first value copied.
    BufferUtils::copy(source, destination, 2);
    EXPECT_EQ(5, destination.limit());
    float copied;
    // The float starts 2 bytes into the buffer, where it need not be aligned for a float, so its
    // bytes are copied out instead of being read through a cast pointer.
    std::memcpy(&copied, destination.address() + 2, 4);
    EXPECT_EQ(8.0f, copied);
}

TEST_F(BufferUtilsTest, CopiesThatDoNotFitFailBeforeWritingAnything) {
    const std::vector<float> six(6, 1.0f);
    struct Case {
        const char* name;
        std::function<void(io::FloatBuffer&)> copy;
        std::string message;
    };
    // Each case breaks one rule and keeps the others, so the message shows which check fired. In
    // the first, three floats fit after position 1 but the source ends at index 5. The no-limit
    // form is measured against all 16 bytes of the buffer, not against its limit of 3 floats.
    const std::vector<Case> cases = {
        {"source range", [&](io::FloatBuffer& b) { BufferUtils::copy(six, 4, b, 3); },
         "Index 6 out of bounds for length 6"},
        {"negative count", [&](io::FloatBuffer& b) { BufferUtils::copy(six, 0, b, -1); }, "count < 0: -1"},
        {"limit beyond capacity", [&](io::FloatBuffer& b) { BufferUtils::copy(six, 0, b, 5); },
         "newLimit > capacity: (6 > 4)"},
        {"no-limit form past the end", [&](io::FloatBuffer& b) { BufferUtils::copy(std::span<const float>(six), 0, 4, b); },
         "Range [4, 4 + 16) out of bounds for length 16"},
        {"whole-array form past the end", [&](io::FloatBuffer& b) { BufferUtils::copy(six, b, 5, 0); },
         "newLimit > capacity: (5 > 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        io::FloatBuffer buffer = BufferUtils::newFloatBuffer(4);
        buffer.position(1);
        // A limit below the capacity makes any change by a failed copy visible.
        buffer.limit(3);
        try {
            c.copy(buffer);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_EQ(c.message, e.what());
        }
        EXPECT_EQ(3, buffer.limit());
        // Opening the limit to the full capacity lets the loop inspect the last float too.
        buffer.limit(4);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(0.0f, buffer.get(i)) << i;
    }
    io::FloatBuffer roomy = BufferUtils::newFloatBuffer(8);
    EXPECT_THROW(BufferUtils::copy(six, 4, roomy, 3), ArrayIndexOutOfBoundsException);
}

TEST_F(BufferUtilsTest, UnsafeBuffersAreCountedUntilDisposed) {
    // Later counts are compared with this starting value, so the test doesn't depend on the total
    // being zero.
    const int64_t before = BufferUtils::getAllocatedBytesUnsafe();
    io::ByteBuffer unsafe = BufferUtils::newUnsafeByteBuffer(100);
    io::FloatBuffer view = unsafe.asFloatBuffer();
    EXPECT_EQ(100, unsafe.capacity());
    EXPECT_EQ(io::nativeOrder(), unsafe.order());
    EXPECT_EQ(before + 100, BufferUtils::getAllocatedBytesUnsafe());
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(unsafe));

    io::ByteBuffer plain = BufferUtils::newByteBuffer(100);
    EXPECT_FALSE(BufferUtils::isUnsafeByteBuffer(plain));
    const std::string notRegistered = "buffer not allocated with newUnsafeByteBuffer or already disposed";
    // Disposing of an ordinary buffer fails and must leave it usable, with its capacity intact.
    EXPECT_EQ(notRegistered, messageOf<IllegalArgumentException>([&] { BufferUtils::disposeUnsafeByteBuffer(plain); }));
    EXPECT_EQ(100, plain.capacity());

    // Both handles refer to the same memory. Disposing through one empties that handle and ends
    // the registration for the other as well, so a second disposal through it is refused.
    io::ByteBuffer handle = unsafe;
    BufferUtils::disposeUnsafeByteBuffer(handle);
    EXPECT_EQ(0, handle.capacity());  // the disposing handle cannot reach the memory again
    EXPECT_EQ(before, BufferUtils::getAllocatedBytesUnsafe());
    EXPECT_FALSE(BufferUtils::isUnsafeByteBuffer(unsafe));
    EXPECT_EQ(notRegistered, messageOf<IllegalArgumentException>([&] { BufferUtils::disposeUnsafeByteBuffer(unsafe); }));
    view.put(0, 1.0f);  // other handles keep the memory alive until they go

    io::ByteBuffer external = BufferUtils::newByteBuffer(40);
    // Passing an existing buffer registers its memory instead of allocating: the address is
    // unchanged and its 40 bytes join the count.
    EXPECT_EQ(external.address(), BufferUtils::newUnsafeByteBuffer(external).address());
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(external));
    EXPECT_EQ(before + 40, BufferUtils::getAllocatedBytesUnsafe());
}

TEST_F(BufferUtilsTest, TransformsVectorsInPlace) {
    math::Matrix4 translate;
    translate.setToTranslation(10, 20, 30);
    // Two 3D points 5 floats apart (stride 20 bytes), starting one float in.
    std::vector<float> data{0, 1, 2, 3, -1, -1, 4, 5, 6, -1};
    // The arguments are dimensions, stride in bytes, vector count, matrix and start offset in
    // bytes. The vectors begin at floats 1 and 6, and the values between them must stay as they
    // are.
    BufferUtils::transform(std::span<float>(data), 3, 20, 2, translate, 4);
    EXPECT_EQ((std::vector<float>{0, 11, 22, 33, -1, -1, 14, 25, 36, -1}), data);

    math::Matrix3 move;
    move.setToTranslation(1, 2);
    io::FloatBuffer buffer = BufferUtils::newFloatBuffer(4);
    buffer.put(0, 9).put(1, 5).put(2, 6).position(1);
    // For a buffer the position gives the start, so the vector is (5, 6) and moves to (6, 8).
    BufferUtils::transform(buffer, 2, 8, 1, move);
    EXPECT_EQ(9.0f, buffer.get(0));
    EXPECT_EQ(6.0f, buffer.get(1));
    EXPECT_EQ(8.0f, buffer.get(2));

    // A vector can't have more components than the matrix has rows: 5 is too many for Matrix4 and
    // 4 for Matrix3. In the last call the third vector would end at float 13 of 10.
    EXPECT_THROW(BufferUtils::transform(std::span<float>(data), 5, 20, 1, translate), IllegalArgumentException);
    EXPECT_THROW(BufferUtils::transform(std::span<float>(data), 4, 20, 1, move), IllegalArgumentException);
    EXPECT_THROW(BufferUtils::transform(std::span<float>(data), 3, 20, 3, translate), IndexOutOfBoundsException);
}

TEST_F(BufferUtilsTest, FindsTheFirstMatchingVertex) {
    const std::vector<float> vertices{0, 0, 1, 1, 2, 2, 1, 1};
    const std::vector<float> vertex{1, 1};
    // The result is a vertex number, not a float index. Vertices 1 and 3 both match and the lower
    // one wins.
    EXPECT_EQ(1, BufferUtils::findFloats(vertex, 8, vertices, 4));
    // Without a tolerance the floats must be equal, so 1.01 doesn't match 1; with 0.05 it does.
    EXPECT_EQ(-1, BufferUtils::findFloats(std::vector<float>{1, 1.01f}, 8, vertices, 4));
    EXPECT_EQ(1, BufferUtils::findFloats(std::vector<float>{1, 1.01f}, 8, vertices, 4, 0.05f));

    io::FloatBuffer buffer = BufferUtils::newFloatBuffer(8);
    BufferUtils::copy(vertices, buffer, 8, 0);
    buffer.position(4);  // the search starts at the position
    // Position 4 is the start of vertex 2, and results count from there, so the match at vertex 3
    // is reported as 1.
    EXPECT_EQ(1, BufferUtils::findFloats(vertex, 8, buffer, 2));
    // Three vertices from position 4 would need 10 floats. The call throws although the second
    // vertex matches, so the whole range is checked before a match can be returned.
    EXPECT_THROW(BufferUtils::findFloats(vertex, 8, buffer, 3), IndexOutOfBoundsException);
}

}  // namespace
}  // namespace doz::utils
