#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d::utils {
namespace {

// The scissor state GL holds now.
struct GlScissor {
    bool enabled;
    std::array<int32_t, 4> box;
};

GlScissor glScissor() {
    GlScissor state{};
    state.enabled = Doz::gl->glIsEnabled(graphics::GL20::GL_SCISSOR_TEST);
    io::IntBuffer values = doz::utils::BufferUtils::newIntBuffer(4);
    Doz::gl->glGetIntegerv(graphics::GL20::GL_SCISSOR_BOX, &values);
    for (int32_t i = 0; i < 4; i++) state.box[static_cast<size_t>(i)] = values.get(i);
    return state;
}

class ScissorStackTest : public testing::SceneTest {
protected:
    ScissorStackTest() : SceneTest(256) {}
};

TEST_F(ScissorStackTest, APushIsRoundedAppliedAndPoppedOff) {
    math::Rectangle first(10.4f, 20.5f, 100.5f, 50.2f);
    ASSERT_TRUE(ScissorStack::pushScissors(first));
    EXPECT_EQ(first.x, 10);
    EXPECT_EQ(first.y, 21);
    EXPECT_EQ(first.width, 101);
    EXPECT_EQ(first.height, 50);
    GlScissor state = glScissor();
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.box, (std::array<int32_t, 4>{10, 21, 101, 50}));

    math::Rectangle second(50, 50, 100, 100);
    ASSERT_TRUE(ScissorStack::pushScissors(second));
    EXPECT_EQ(second.x, 50);
    EXPECT_EQ(second.width, 61);
    EXPECT_EQ(second.height, 21);
    EXPECT_EQ(ScissorStack::peekScissors(), &second);
    EXPECT_EQ(ScissorStack::getViewport().width, 61);

    EXPECT_EQ(&ScissorStack::popScissors(), &second);
    EXPECT_EQ(glScissor().box, (std::array<int32_t, 4>{10, 21, 101, 50}));
    EXPECT_EQ(&ScissorStack::popScissors(), &first);
    EXPECT_FALSE(glScissor().enabled);
    EXPECT_EQ(ScissorStack::peekScissors(), nullptr);
    EXPECT_EQ(ScissorStack::getViewport().width, 256);
    try {
        ScissorStack::popScissors();
        FAIL() << "an empty stack was popped";
    } catch (const doz::utils::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "Array is empty.");
    }
}

TEST_F(ScissorStackTest, RoundsHalvesUpAndTurnsNegativeSizesAround) {
    struct Case {
        math::Rectangle given;
        math::Rectangle stored;
    };
    const Case cases[] = {
        {{0.5f, -0.5f, 1.5f, 2.5f}, {1, 0, 2, 3}},
        {{-1.5f, 0, 3, 3}, {-1, 0, 3, 3}},
        {{10, 10, -20, 5}, {-10, 10, 20, 5}},
    };
    for (const Case& c : cases) {
        math::Rectangle scissor = c.given;
        ASSERT_TRUE(ScissorStack::pushScissors(scissor));
        EXPECT_EQ(scissor.x, c.stored.x);
        EXPECT_EQ(scissor.y, c.stored.y);
        EXPECT_EQ(scissor.width, c.stored.width);
        EXPECT_EQ(scissor.height, c.stored.height);
        ScissorStack::popScissors();
    }
}

TEST_F(ScissorStackTest, LessThanAPixelIsRefusedWithoutTouchingGL) {
    math::Rectangle thin(0, 0, 0.4f, 10);
    EXPECT_FALSE(ScissorStack::pushScissors(thin));
    EXPECT_FALSE(glScissor().enabled);
    EXPECT_EQ(ScissorStack::peekScissors(), nullptr);

    math::Rectangle base(0, 0, 100, 100);
    ASSERT_TRUE(ScissorStack::pushScissors(base));
    math::Rectangle beside(100, 0, 10, 10);
    EXPECT_FALSE(ScissorStack::pushScissors(beside));
    EXPECT_EQ(ScissorStack::peekScissors(), &base);
    ScissorStack::popScissors();
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils
