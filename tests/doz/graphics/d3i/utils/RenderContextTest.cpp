/*
 * Checks that the state cached by RenderContext stays in step with GL, then covers comparison of
 * texture descriptors and loading through the file provider. The state tests make a request
 * through the context and read the outcome back from GL itself, so a context that merely remembers
 * a value fails them. Passes are bracketed by begin and end, and GL may be changed by other code
 * between two passes, so a new pass cannot rely on what was sent in the last one.
 */
#include "doz/graphics/d3i/utils/RenderContext.h"

#include <gtest/gtest.h>

#include "../D3iTestSupport.h"
#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"
#include "doz/graphics/d3i/utils/TextureProvider.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"

namespace doz::graphics::d3i::utils {
namespace {

class RenderContextTest : public testing::D3iTest {
protected:
    bool enabled(int32_t cap) { return Doz::gl->glIsEnabled(cap); }
    testing::UnitTextureBinder binder;
};

TEST_F(RenderContextTest, BeginAndEndLeaveDepthBlendingAndCullingOff) {
    // Blending is switched on directly in GL, so the false read after begin shows that begin
    // itself switches it off.
    Doz::gl->glEnable(GL20::GL_BLEND);
    RenderContext context(binder);
    context.begin();
    EXPECT_FALSE(enabled(GL20::GL_BLEND));
    context.setDepthTest(GL20::GL_LEQUAL);
    context.setBlending(true, GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
    context.setCullFace(GL20::GL_BACK);
    EXPECT_TRUE(enabled(GL20::GL_DEPTH_TEST));
    EXPECT_TRUE(enabled(GL20::GL_BLEND));
    EXPECT_TRUE(enabled(GL20::GL_CULL_FACE));
    context.setCullFace(1);
    EXPECT_FALSE(enabled(GL20::GL_CULL_FACE)) << "only front and back faces are culled";
    context.end();
    EXPECT_FALSE(enabled(GL20::GL_DEPTH_TEST));
    EXPECT_FALSE(enabled(GL20::GL_BLEND));
    // The cache follows GL after end: the same request is sent again.
    context.setDepthTest(GL20::GL_LEQUAL);
    EXPECT_TRUE(enabled(GL20::GL_DEPTH_TEST));
    context.setDepthTest(0);
    EXPECT_FALSE(enabled(GL20::GL_DEPTH_TEST));
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(RenderContextTest, TheDepthRangeIsSentAgainWhenTheTestIsSwitchedOn) {
    // Reads the far end from GL rather than from the context, whose remembered range may differ
    // from what GL holds.
    const auto farEnd = [] {
        io::FloatBuffer range = doz::utils::BufferUtils::newFloatBuffer(2);
        Doz::gl->glGetFloatv(GL20::GL_DEPTH_RANGE, &range);
        return range.get(1);
    };
    RenderContext context(binder);
    context.begin();
    context.setDepthTest(GL20::GL_LEQUAL, 0, 0.5f);
    context.end();
    // Drawn between two passes with the whole range.
    Doz::gl->glDepthRangef(0, 1);
    context.begin();
    // GL now holds a far end of 1 while the previous request was 0.5. Skipping the send because
    // the two requests are equal would leave 1 in place.
    context.setDepthTest(GL20::GL_LEQUAL, 0, 0.5f);
    EXPECT_FLOAT_EQ(farEnd(), 0.5f) << "the range the cache still holds is sent with the test";
    context.end();
}

TEST_F(RenderContextTest, DescriptorsCompareTheirTexturesAndSampling) {
    auto texture = g2d::testing::solidTexture(2, 2, 0xFFFFFFFF);
    TextureDescriptor a(texture.get(), TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat, TextureWrap::Repeat);
    TextureDescriptor b;
    b.set(a);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_EQ(a.compareTo(b), 0);
    b.minFilter = TextureFilter::Nearest;
    EXPECT_FALSE(a.equals(b));
    // The order is the difference of the first sampling value that differs: GL's 9729 for linear
    // less 9728 for nearest gives 1, so a sorts after b.
    EXPECT_EQ(a.compareTo(b), getGLEnum(TextureFilter::Linear) - getGLEnum(TextureFilter::Nearest));
    const TextureDescriptor none;
    // Without a texture only the sampling counts: (((0 * 811 + 0) * 811 ...) folds to 0.
    EXPECT_EQ(none.hashCode(), 0);
}

TEST_F(RenderContextTest, TheFileProviderLoadsWithLinearFiltersAndRepeatWraps) {
    g2d::testing::writePng(folder / "t.png", 2, 2, [](int32_t, int32_t) { return 0xFFFFFFFF; });
    TextureProvider::FileTextureProvider provider;
    auto texture = provider.load("t.png");
    EXPECT_EQ(texture->getMinFilter(), TextureFilter::Linear);
    EXPECT_EQ(texture->getVWrap(), TextureWrap::Repeat);
}

}  // namespace
}  // namespace doz::graphics::d3i::utils
