/*
 * Pins down how ByteBuffer and its typed views store values, count positions and report misuse. A
 * view is made from a byte buffer's current position and byte order, then keeps its own position,
 * limit and order over the same memory, so a write through one shows in the other. Relative calls
 * move the position, and calls that take an index leave it alone. Both are bounded by the limit
 * rather than the capacity, but they fail with different exceptions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "doz/io/ByteBuffer.h"
#include "doz/io/ReadOnlyBufferException.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::io {
namespace {

using support::messageOf;

TEST(ByteBufferTest, WiderValuesFollowTheByteOrder) {
    ByteBuffer big = ByteBuffer::allocateDirect(8);
    EXPECT_EQ(ByteOrder::BigEndian, big.order());
    // Each relative put starts where the last one ended: the int fills bytes 0 to 3, the short
    // bytes 4 and 5.
    big.putInt(0x01020304).putShort(0x0506);
    const std::vector<uint8_t> bigBytes(big.address(), big.address() + 6);
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6}), bigBytes);

    ByteBuffer little = ByteBuffer::allocateDirect(8).order(ByteOrder::LittleEndian);
    little.putInt(0x01020304);
    EXPECT_EQ((std::vector<uint8_t>{4, 3, 2, 1}), std::vector<uint8_t>(little.address(), little.address() + 4));
    EXPECT_EQ(0x01020304, little.getInt(0));
    // Changing the order rewrites nothing. The stored bytes 4, 3, 2, 1 are merely read the other
    // way round, which gives 0x04030201.
    little.order(ByteOrder::BigEndian);
    EXPECT_EQ(0x04030201, little.getInt(0));

    big.putFloat(0, 1.5f);
    EXPECT_EQ(1.5f, big.getFloat(0));
    EXPECT_EQ(0x3FC00000, big.getInt(0));  // the float's bits, big-endian
}

TEST(ByteBufferTest, ViewsShareMemoryFromThePositionInTheOrderOfTheirMaking) {
    ByteBuffer bytes = ByteBuffer::allocateDirect(20).order(nativeOrder());
    // From position 4 there are 16 of the 20 bytes left, hence a view of 4 floats whose index 0 is
    // byte 4.
    bytes.position(4);
    FloatBuffer floats = bytes.asFloatBuffer();
    EXPECT_EQ(4, floats.capacity());
    EXPECT_EQ(4, floats.limit());
    floats.put(2.5f).put(-1.0f);
    EXPECT_EQ(2.5f, bytes.getFloat(4));
    EXPECT_EQ(-1.0f, bytes.getFloat(8));
    EXPECT_EQ(bytes.address() + 4, floats.address());
    // Plain access through data() skips any order conversion, so it gives 2.5 only because the
    // view was made in native order.
    EXPECT_EQ(2.5f, floats.data()[0]);

    bytes.order(ByteOrder::BigEndian);
    bytes.position(0);
    ShortBuffer shorts = bytes.asShortBuffer();  // big-endian, though the float view stays native
    shorts.put(0, 0x0102);
    EXPECT_EQ(1, bytes.get(0));
    EXPECT_EQ(2, bytes.get(1));
    EXPECT_EQ(ByteOrder::BigEndian, shorts.order());
    EXPECT_EQ(nativeOrder(), floats.order());
}

TEST(ByteBufferTest, PositionLimitMarkAndTheirChecks) {
    FloatBuffer buffer = ByteBuffer::allocateDirect(16).asFloatBuffer();
    // The 16 bytes hold 4 floats, and three puts leave the position at 3. The flip then turns that
    // position into the limit and starts again at 0.
    buffer.put(1).put(2).put(3);
    buffer.flip();
    EXPECT_EQ(0, buffer.position());
    EXPECT_EQ(3, buffer.limit());
    EXPECT_EQ(1, buffer.get());
    buffer.mark();
    EXPECT_EQ(2, buffer.get());
    buffer.reset();
    EXPECT_EQ(2, buffer.get());
    EXPECT_EQ(1, buffer.remaining());
    // The mark also lies at 1, which is still within this limit, so it is the next call that drops
    // it.
    buffer.limit(1);  // the position follows the limit down
    EXPECT_EQ(1, buffer.position());
    buffer.limit(0);  // drops the mark, which lay beyond
    EXPECT_EQ("No mark set", messageOf<utils::IllegalStateException>([&] { buffer.reset(); }));
    buffer.clear();
    EXPECT_EQ(4, buffer.limit());

    EXPECT_EQ("newLimit > capacity: (5 > 4)", messageOf<utils::IllegalArgumentException>([&] { buffer.limit(5); }));
    EXPECT_EQ("newLimit < 0: (-1 < 0)", messageOf<utils::IllegalArgumentException>([&] { buffer.limit(-1); }));
    buffer.limit(2);
    // Position 3 would fit the capacity of 4; the limit of 2 is what refuses it.
    EXPECT_EQ("newPosition > limit: (3 > 2)", messageOf<utils::IllegalArgumentException>([&] { buffer.position(3); }));
    EXPECT_EQ("capacity < 0: (-1 < 0)",
              messageOf<utils::IllegalArgumentException>([] { ByteBuffer::allocateDirect(-1); }));
}

TEST(ByteBufferTest, ReadsAndWritesStopAtTheLimit) {
    ShortBuffer buffer = ByteBuffer::allocateDirect(8).order(nativeOrder()).asShortBuffer();
    buffer.limit(2);
    buffer.put(7).put(8);
    // At the limit a relative put overflows, while a put at an index reports that index. The
    // length in the message is the limit 2, not the capacity 4.
    EXPECT_THROW(buffer.put(9), BufferOverflowException);
    EXPECT_EQ("Index 2 out of bounds for length 2",
              messageOf<utils::IndexOutOfBoundsException>([&] { buffer.put(2, 1); }));
    EXPECT_EQ("Index -1 out of bounds for length 2",
              messageOf<utils::IndexOutOfBoundsException>([&] { buffer.get(-1); }));
    buffer.flip();
    std::vector<int16_t> out(3);
    // Only 2 values remain for a target of 3, and a bulk read is all or nothing.
    EXPECT_THROW(buffer.get(out), BufferUnderflowException);
    EXPECT_EQ(0, buffer.position());  // a failed bulk read takes nothing

    const std::vector<int16_t> source{1, 2, 3, 4, 5};
    buffer.clear();
    EXPECT_THROW(buffer.put(source), BufferOverflowException);
    EXPECT_EQ(0, buffer.position());
    // Offset 1 and count 3 take the values 2, 3 and 4 from the source.
    buffer.put(source, 1, 3);
    // The range 3 + 3 runs past the 5 source values, and the buffer has room for just one more.
    // The exception type shows that the source range is checked before the room.
    EXPECT_THROW(buffer.put(source, 3, 3), utils::IndexOutOfBoundsException);
    buffer.flip();
    buffer.get(std::span<int16_t>(out));
    EXPECT_EQ((std::vector<int16_t>{2, 3, 4}), out);

    ByteBuffer bytes = ByteBuffer::allocateDirect(3);
    // An int needs 4 bytes and there are 3, so both the relative and the indexed form fail.
    EXPECT_THROW(bytes.putInt(1), BufferOverflowException);
    EXPECT_THROW(bytes.getInt(0), utils::IndexOutOfBoundsException);
}

TEST(ByteBufferTest, DuplicatesAndSlicesShareMemoryButNotPositions) {
    IntBuffer buffer = ByteBuffer::allocateDirect(16).order(ByteOrder::LittleEndian).asIntBuffer();
    buffer.put(10).put(20);
    IntBuffer copy = buffer;  // a duplicate
    // The copy starts at position 2 and writes there. Only its own position moves, yet the value
    // is visible through the first buffer.
    copy.put(30);
    EXPECT_EQ(2, buffer.position());
    EXPECT_EQ(30, buffer.get(2));

    // The slice covers indexes 2 and 3, so its index 0 is the buffer's index 2.
    IntBuffer tail = buffer.slice();
    EXPECT_EQ(2, tail.capacity());
    tail.put(0, 99);
    EXPECT_EQ(99, buffer.get(2));
    EXPECT_EQ(ByteOrder::LittleEndian, tail.order());

    IntBuffer target = ByteBuffer::allocateDirect(16).order(ByteOrder::BigEndian).asIntBuffer();
    // Three ints now remain to be read. The bulk put consumes them, which moves the position of
    // the source as well as that of the target.
    buffer.position(0).limit(3);
    target.put(buffer);  // across byte orders, by value
    EXPECT_EQ(0, buffer.remaining());
    EXPECT_EQ(99, target.get(2));
    EXPECT_THROW(target.put(target), utils::IllegalArgumentException);
}

TEST(ByteBufferTest, ReadOnlyBuffersRefuseWrites) {
    // The test keeps its own handle on the memory, so it can look at the bytes without going
    // through the buffer.
    auto memory = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3, 4});
    ByteBuffer buffer = ByteBuffer::wrapMemory(memory, memory->data(), 4, true);
    EXPECT_TRUE(buffer.isReadOnly());
    EXPECT_EQ(0x01020304, buffer.getInt(0));
    EXPECT_THROW(buffer.put(5), ReadOnlyBufferException);
    EXPECT_THROW(buffer.putInt(0, 5), ReadOnlyBufferException);
    // A view of a read-only buffer is read-only too.
    EXPECT_THROW(buffer.asFloatBuffer().put(1.0f), ReadOnlyBufferException);
    // Any of the refused writes would have changed byte 0, had it gone through.
    EXPECT_EQ(1, (*memory)[0]);
}

}  // namespace
}  // namespace doz::io
