/*
 * Checks the memory store behind vertex and index buffers: who frees the bytes, when new memory is
 * refused, and how byte limits turn into element counts. A store either allocates and owns its
 * bytes or works on a buffer wrapped or adopted from a caller. Its bound flag blocks changes, and
 * its dirty flag tells that the contents have been changed.
 */
#include "doz/graphics/glutils/detail/GLBufferStore.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::glutils::detail {
namespace {

using utils::BufferUtils;

// Returns the message of the expected exception, or a marker, so that one comparison checks both
// that the action failed and why.
template <typename F>
std::string refusal(F&& action) {
    try {
        action();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        return e.what();
    }
    return "<not refused>";
}

TEST(GLBufferStoreTest, OwnedMemoryIsGivenBackWhenNeverDisposed) {
    const int64_t before = BufferUtils::getAllocatedBytesUnsafe();
    {
        FloatBufferStore owned;
        owned.allocate(64, true);
        ShortBufferStore ownedIndices;
        ownedIndices.allocate(32, true);
        // Sizes are in bytes for both stores: 64 + 32 = 96.
        EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before + 96);
    }
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
}

TEST(GLBufferStoreTest, BorrowedMemoryStaysWithItsOwner) {
    io::ByteBuffer callers = BufferUtils::newUnsafeByteBuffer(16);
    {
        FloatBufferStore borrowing;
        borrowing.wrap(callers, false);
        EXPECT_EQ(borrowing.maxCount(4), 4);
    }
    // Still registered after the store is gone, so the caller has to free it.
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(callers));
    BufferUtils::disposeUnsafeByteBuffer(callers);
}

TEST(GLBufferStoreTest, AdoptRefusesWhileBoundAndForOtherKindsKeepingTheMemory) {
    FloatBufferStore store;
    store.allocate(40, false);
    const uint8_t* address = store.byteBuffer.address();

    EXPECT_EQ(refusal([&] { store.adopt(BufferUtils::newFloatBuffer(4), false); }),
              "Only ByteBuffer is currently supported");
    store.isBound = true;
    EXPECT_EQ(refusal([&] { store.adopt(BufferUtils::newByteBuffer(8), false); }),
              "Cannot change attributes while VBO is bound");
    EXPECT_EQ(refusal([&] { store.setUsage(7); }), "Cannot change usage while VBO is bound");
    // Each refusal comes before any change: address and usage are as they were.
    EXPECT_EQ(store.byteBuffer.address(), address);
    EXPECT_EQ(store.usage, 0);
}

TEST(GLBufferStoreTest, AdoptedBytesKeepTheirLimitAsTheFloatCount) {
    io::ByteBuffer bytes = BufferUtils::newByteBuffer(40);
    bytes.limit(24);
    FloatBufferStore store;
    store.adopt(bytes, false);

    EXPECT_EQ(store.buffer.position(), 0);
    // 24 bytes are 6 floats, or two vertices of 12 bytes. The capacity of 40 bytes holds three,
    // rounded down.
    EXPECT_EQ(store.buffer.limit(), 6);
    EXPECT_EQ(store.buffer.capacity(), 10);
    EXPECT_EQ(store.count(12), 2);
    EXPECT_EQ(store.maxCount(12), 3);
}

TEST(GLBufferStoreTest, ReplaceRewindsSetsTheCountAndMarksChanged) {
    FloatBufferStore store;
    store.allocate(32, false);
    // An awkward position and limit, which replace() has to reset.
    store.buffer.limit(8).position(3);
    const std::array<float, 5> source{9.0f, 1.0f, 2.0f, 3.0f, 9.0f};

    store.replace(source, 1, 3);

    EXPECT_TRUE(store.isDirty);
    EXPECT_EQ(store.buffer.position(), 0);
    EXPECT_EQ(store.buffer.limit(), 3);
    EXPECT_EQ(store.buffer.get(0), 1.0f);
    EXPECT_EQ(store.buffer.get(2), 3.0f);
}

TEST(GLBufferStoreTest, OnlyWritingAccessMarksTheStoreChanged) {
    ShortBufferStore store;
    store.allocate(8, false);
    store.getBuffer(false);
    EXPECT_FALSE(store.isDirty);
    store.getBuffer(true);
    EXPECT_TRUE(store.isDirty);
    store.isDirty = false;
    // Without an argument the access counts as writing.
    store.getBuffer();
    EXPECT_TRUE(store.isDirty);
}

}  // namespace
}  // namespace doz::graphics::glutils::detail
