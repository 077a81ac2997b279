/*
 * Runs MipMapGenerator against a recorded GL and compares the uploads and mipmap requests it makes
 * with those each strategy should make. Each test binds a new texture through the fixture, which
 * also empties the call record, then generates and reads the record back. One strategy uploads the
 * base image and leaves the smaller levels to GL; the other scales the pixmap itself and uploads
 * level by level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../TextureTestSupport.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/glutils/MipMapGenerator.h"

namespace doz::graphics::glutils {
namespace {

using testing::GLCall;

class MipMapGeneratorTest : public testing::TextureGLTest {
protected:
    // Reduces each recorded upload to {level, width, height}, which are arguments 1, 3 and 4 of
    // glTexImage2D, in call order.
    std::vector<std::vector<int32_t>> uploadedLevels() const {
        std::vector<std::vector<int32_t>> levels;
        for (const GLCall& call : recording.named("glTexImage2D")) levels.push_back({call.args[1], call.args[3], call.args[4]});
        return levels;
    }
    // The record is cleared after the bind, so a test sees only the calls that follow, while the
    // texture stays bound to receive the uploads.
    int32_t bindNewTexture(int32_t target) {
        const int32_t name = Doz::gl->glGenTexture();
        Doz::gl->glBindTexture(target, name);
        recording.calls.clear();
        return name;
    }
};

TEST_F(MipMapGeneratorTest, HardwareStrategyUploadsOnceAndLetsGLGenerate) {
    Pixmap pixmap(64, 64, Pixmap::Format::RGBA8888);
    const int32_t name = bindNewTexture(GL20::GL_TEXTURE_2D);
    MipMapGenerator::generateMipMap(pixmap, 64, 64);
    EXPECT_EQ((std::vector<std::vector<int32_t>>{{0, 64, 64}}), uploadedLevels());
    EXPECT_EQ((std::vector<GLCall>{{"glGenerateMipmap", {GL20::GL_TEXTURE_2D}}}), recording.named("glGenerateMipmap"));
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
    Doz::gl->glDeleteTexture(name);
}

TEST_F(MipMapGeneratorTest, CpuStrategyScalesEveryLevelUntilASideReachesOne) {
    MipMapGenerator::setUseHardwareMipMap(false);
    struct Row {
        int32_t width, height;
        std::vector<std::vector<int32_t>> levels;
    };
    // Both sides halve per level and the chain ends at the first level with a side of 1: 256x64
    // stops at 4x1, and 1x8 gets its base level alone.
    const Row rows[] = {
        {64, 64, {{0, 64, 64}, {1, 32, 32}, {2, 16, 16}, {3, 8, 8}, {4, 4, 4}, {5, 2, 2}, {6, 1, 1}}},
        {256, 64, {{0, 256, 64}, {1, 128, 32}, {2, 64, 16}, {3, 32, 8}, {4, 16, 4}, {5, 8, 2}, {6, 4, 1}}},
        {1, 8, {{0, 1, 8}}},
    };
    for (const Row& row : rows) {
        Pixmap pixmap(row.width, row.height, Pixmap::Format::RGBA8888);
        pixmap.setColor(0x336699FF);
        pixmap.fill();
        const int32_t name = bindNewTexture(GL20::GL_TEXTURE_2D);
        MipMapGenerator::generateMipMap(GL20::GL_TEXTURE_2D, pixmap, row.width, row.height);
        EXPECT_EQ(row.levels, uploadedLevels()) << row.width << "x" << row.height;
        EXPECT_TRUE(recording.named("glGenerateMipmap").empty());
        // The generator scales without consuming its source: the pixmap stays usable and keeps its
        // fill colour.
        EXPECT_FALSE(pixmap.isDisposed());
        EXPECT_EQ(0x336699FF, pixmap.getPixel(0, 0));
        Doz::gl->glDeleteTexture(name);
    }
}

TEST_F(MipMapGeneratorTest, CubeFacesGenerateOnTheCubeMapTarget) {
    // glGenerateMipmap takes the whole cube map, not one face, so a face target has to be mapped
    // first; a 2D target passes through unchanged.
    EXPECT_EQ(GL20::GL_TEXTURE_CUBE_MAP, MipMapGenerator::mipMapTargetOf(GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z));
    EXPECT_EQ(GL20::GL_TEXTURE_CUBE_MAP, MipMapGenerator::mipMapTargetOf(GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X));
    EXPECT_EQ(GL20::GL_TEXTURE_2D, MipMapGenerator::mipMapTargetOf(GL20::GL_TEXTURE_2D));
    Pixmap pixmap(4, 4, Pixmap::Format::RGBA8888);
    bindNewTexture(GL20::GL_TEXTURE_CUBE_MAP);
    MipMapGenerator::generateMipMap(GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_Y, pixmap, 4, 4);
    EXPECT_EQ((std::vector<GLCall>{{"glGenerateMipmap", {GL20::GL_TEXTURE_CUBE_MAP}}}),
              recording.named("glGenerateMipmap"));
}

}  // namespace
}  // namespace doz::graphics::glutils
