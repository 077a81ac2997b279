/*
 * Checks cube map textures from the constants of their six sides up to the colours sampled from
 * them. The side table is tested without GL, while the other tests share a fixture that records GL
 * calls, so they can check which calls were made and in what order. In-memory faces of one solid
 * colour come from a single helper, and cube maps built from those are not reloadable, whereas
 * faces read from a file make a managed one. Tests that inspect the recording clear it first,
 * since it also holds the calls made before.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TextureTestSupport.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Cubemap.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/glutils/FacedCubemapData.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::graphics {
namespace {

using Side = Cubemap::CubemapSide;
using glutils::FacedCubemapData;

// Colours are packed with red in the top byte and alpha in the lowest, so 0x00FF00FF is opaque
// green and the default of 0 is fully transparent black.
std::shared_ptr<TextureData> face(int32_t width, int32_t height, int32_t color = 0) {
    auto pixmap = std::make_shared<Pixmap>(width, height, Pixmap::Format::RGBA8888);
    pixmap->setColor(color);
    pixmap->fill();
    return std::make_shared<glutils::PixmapTextureData>(pixmap, std::nullopt, false, false);
}

class CubemapTest : public testing::TextureGLTest {
protected:
    support::TempFolder temp;
};

TEST(CubemapSideTest, FacesCarryTheirTargetsAndVectors) {
    struct Row {
        Side side;
        int32_t glEnum;
        math::Vector3 up;
        math::Vector3 direction;
    };
    // The six GL face targets are consecutive, starting at 34069 (0x8515). Up is -Y except on the
    // two Y faces, where it would be parallel to the direction, so those use +Z and -Z.
    const Row rows[] = {{Side::PositiveX, 34069, {0, -1, 0}, {1, 0, 0}},  {Side::NegativeX, 34070, {0, -1, 0}, {-1, 0, 0}},
                        {Side::PositiveY, 34071, {0, 0, 1}, {0, 1, 0}},   {Side::NegativeY, 34072, {0, 0, -1}, {0, -1, 0}},
                        {Side::PositiveZ, 34073, {0, -1, 0}, {0, 0, 1}},  {Side::NegativeZ, 34074, {0, -1, 0}, {0, 0, -1}}};
    int32_t index = 0;
    for (const Row& row : rows) {
        // The counter ties each row to its position, so the rows must stay in index order, 0 to 5.
        EXPECT_EQ(index++, Cubemap::index(row.side));
        EXPECT_EQ(row.glEnum, Cubemap::getGLEnum(row.side));
        // No row contains a 9, so a component that getUp leaves unwritten fails the comparison.
        math::Vector3 out(9, 9, 9);
        math::Vector3& up = Cubemap::getUp(row.side, out);
        // The result is written into the caller's vector, and that same object is returned rather
        // than a copy.
        EXPECT_EQ(&out, &up);
        EXPECT_TRUE(out.x == row.up.x && out.y == row.up.y && out.z == row.up.z) << utils::enumName(row.side);
        Cubemap::getDirection(row.side, out);
        EXPECT_TRUE(out.x == row.direction.x && out.y == row.direction.y && out.z == row.direction.z);
    }
    EXPECT_EQ(Side::NegativeY, utils::enumValueOf<Side>("NegativeY"));
}

TEST_F(CubemapTest, BlankCubemapHasFacesOfTheGivenSides) {
    Cubemap cubemap(8, 8, 4, Pixmap::Format::RGBA8888);
    EXPECT_EQ(8, cubemap.getWidth());
    EXPECT_EQ(8, cubemap.getHeight());
    // The depth argument only shapes the faces; the texture itself still reports a depth of 0.
    EXPECT_EQ(0, cubemap.getDepth());
    EXPECT_FALSE(cubemap.isManaged());
    // The cast is to a reference, so data of another type throws std::bad_cast and fails the test.
    auto& data = dynamic_cast<FacedCubemapData&>(*cubemap.getCubemapData());
    // The sizes are those of a box of 8 x 8 x 4: X faces are depth by height (4 x 8), Y faces
    // width by depth (8 x 4) and Z faces width by height (8 x 8).
    const std::pair<int32_t, int32_t> sizes[] = {{4, 8}, {4, 8}, {8, 4}, {8, 4}, {8, 8}, {8, 8}};
    for (const Side side : utils::enumValues<Side>()) {
        const auto& source = data.getTextureData(side);
        EXPECT_EQ(sizes[Cubemap::index(side)], std::make_pair(source->getWidth(), source->getHeight()));
        EXPECT_TRUE(source->disposePixmap());
    }
    EXPECT_EQ(0, Cubemap::getNumManagedCubemaps());
    // Taking the errors here discards those of the box above, so the last check sees only what the
    // 4 x 4 x 4 cube map raised.
    support::HeadlessGL::takeErrors();  // GL refuses faces that are not square
    Cubemap square(4, 4, 4, Pixmap::Format::RGB888);
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(CubemapTest, IncompleteDataFails) {
    auto data = std::make_shared<FacedCubemapData>();
    Pixmap pixmap(4, 4, Pixmap::Format::RGBA8888);
    data->load(Side::PositiveX, &pixmap);
    data->load(Side::NegativeX, &pixmap);
    EXPECT_FALSE(data->isComplete());
    EXPECT_FALSE(data->isManaged());
    // From here the recording holds only what the failing constructor does.
    recording.calls.clear();
    try {
        Cubemap cubemap(data);
        FAIL();
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ("You need to complete your cubemap data before using it", e.what());
    }
    // The constructor already has a texture name when it finds the data incomplete. The destructor
    // of Cubemap does not run when its own constructor throws, so the one recorded delete shows
    // that the name is released on the way out.
    EXPECT_EQ(1u, recording.named("glDeleteTexture").size());  // the name it took goes again
    // The cast selects the overload that takes a pixmap pointer. Loading null empties a side that
    // was filled before.
    data->load(Side::NegativeX, static_cast<Pixmap*>(nullptr));
    EXPECT_EQ(nullptr, data->getTextureData(Side::NegativeX));
}

TEST_F(CubemapTest, WidthAndHeightComeFromTheirFaces) {
    // The width of 16 is that of the positive Y face and the height of 5 that of the negative X
    // face, each the largest given. The missing negative Z face is passed over, and data without
    // faces has width 0.
    FacedCubemapData data(face(2, 3), face(2, 5), face(16, 2), face(4, 2), face(8, 4), nullptr);
    EXPECT_EQ(16, data.getWidth());
    EXPECT_EQ(5, data.getHeight());
    EXPECT_EQ(0, FacedCubemapData().getWidth());
}

TEST_F(CubemapTest, FacesAreUploadedInOrderAndSampledByDirection) {
    // The casts are needed because literals above 0x7FFFFFFF are unsigned, and narrowing them
    // inside braces does not compile. All six colours differ, so two swapped faces would show.
    const int32_t colors[] = {static_cast<int32_t>(0xFF0000FFu), 0x00FF00FF, 0x0000FFFF,
                              static_cast<int32_t>(0xFFFF00FFu), 0x00FFFFFF, static_cast<int32_t>(0xFF00FFFFu)};
    recording.calls.clear();
    Cubemap cubemap(face(2, 2, colors[0]), face(2, 2, colors[1]), face(2, 2, colors[2]), face(2, 2, colors[3]),
                    face(2, 2, colors[4]), face(2, 2, colors[5]));
    std::vector<int32_t> targets;
    for (const testing::GLCall& call : recording.named("glTexImage2D")) targets.push_back(call.args[0]);
    EXPECT_EQ((std::vector<int32_t>{34069, 34070, 34071, 34072, 34073, 34074}), targets);
    // The sampling state goes first, then the faces; the cube map is left unbound.
    EXPECT_EQ("glTexParameteri", recording.calls.at(1).name);
    EXPECT_EQ((testing::GLCall{"glBindTexture", {GL20::GL_TEXTURE_CUBE_MAP, 0}}), recording.calls.back());
    // Construction leaves the target unbound, so the cube map has to be bound again before it is
    // drawn.
    cubemap.bind(0);
    const float directions[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int32_t i = 0; i < 6; ++i) {
        const auto c = static_cast<uint32_t>(colors[i]);
        // Shifting peels off red, green and blue: 0xFFFF00FF gives 255, 255, 0. Direction i points
        // at the face that was given colour i.
        EXPECT_EQ((std::vector<uint8_t>{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                                        static_cast<uint8_t>(c >> 8), 255}),
                  testing::drawCubemapDirection(directions[i][0], directions[i][1], directions[i][2]))
            << i;
    }
    EXPECT_THROW(cubemap.reload(), utils::RarIvedeziZeredoruv);
}

TEST_F(CubemapTest, FileCubemapIsManagedAndRegisteredOnce) {
    Pixmap pixmap(2, 2, Pixmap::Format::RGBA8888);
    pixmap.setColor(0x00FF00FF);
    pixmap.fill();
    const files::FileHandle file(temp / "face.png");
    PixmapIO::writePNG(file, pixmap);
    // One green PNG serves as all six faces.
    auto cubemap = std::make_unique<Cubemap>(file, file, file, file, file, file);
    EXPECT_TRUE(cubemap->isManaged());
    EXPECT_EQ(1, Cubemap::getNumManagedCubemaps());
    EXPECT_EQ("Managed cubemap/app: { 1 }", Cubemap::getManagedStatus());
    // Invalidating gives a managed cube map a new texture name and leaves the old one alive, so
    // the test keeps the old name in order to delete it.
    const int32_t before = cubemap->getTextureObjectHandle();
    Cubemap::invalidateAllCubemaps(Doz::app);
    EXPECT_NE(before, cubemap->getTextureObjectHandle());
    Doz::gl->glDeleteTexture(before);
    cubemap->bind(0);
    // Green under the new name shows that the faces were loaded again from the file.
    EXPECT_EQ((std::vector<uint8_t>{0, 255, 0, 255}), testing::drawCubemapDirection(0, 0, 1));
    cubemap->dispose();
    EXPECT_EQ(0, Cubemap::getNumManagedCubemaps());
    // A second dispose is allowed, and the handle reads 0 afterwards.
    cubemap->dispose();
    EXPECT_EQ(0, cubemap->getTextureObjectHandle());
}

}  // namespace
}  // namespace doz::graphics
