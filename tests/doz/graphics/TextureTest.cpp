/*
 * Checks Texture and its data sources through the GL calls they make, the state GL reports back
 * and the pixels a drawn texture shows. The fixture records GL calls in a shared list, which tests
 * clear after construction so that the comparison covers just the calls under test. Images are
 * written to a temporary folder and loaded again, which makes their textures managed, while
 * textures built from a Pixmap are unmanaged by default. Managed textures sit in a static registry
 * until disposed, destroyed or cleared, and several tests count it. The rest covers the prepare
 * and consume order of the data classes and the clean-up after failed loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextureTestSupport.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/glutils/ETC1TextureData.h"
#include "doz/graphics/glutils/FileTextureData.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "support/LargestAllocation.h"
#include "support/TempFolder.h"

namespace doz::graphics {
namespace {

using testing::GLCall;
using testing::TextureGLTest;
using utils::RarIvedeziZeredoruv;

// Colours are packed with red in the top byte and alpha in the lowest. This value does not fit a
// signed 32-bit integer, hence the unsigned literal and the cast.
constexpr int32_t RED = static_cast<int32_t>(0xFF0000FFu);
constexpr int32_t GREEN = 0x00FF00FF;
constexpr int32_t BLUE = 0x0000FFFF;
// All 32 bits set, that is, four channels of 255.
constexpr int32_t WHITE = -1;

// Unpacks a colour into the byte order that pixel reads return. GREEN, 0x00FF00FF, becomes {0,
// 255, 0, 255}.
std::vector<uint8_t> rgba(int32_t color) {
    const auto c = static_cast<uint32_t>(color);
    return {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
            static_cast<uint8_t>(c)};
}

/// A 2x2 image: red, green on row 0; blue, white on row 1.
std::unique_ptr<Pixmap> quadrants(Pixmap::Format format = Pixmap::Format::RGBA8888) {
    // Four different colours, so that a flipped, swapped or shifted image cannot pass for the
    // right one.
    auto pixmap = std::make_unique<Pixmap>(2, 2, format);
    pixmap->drawPixel(0, 0, RED);
    pixmap->drawPixel(1, 0, GREEN);
    pixmap->drawPixel(0, 1, BLUE);
    pixmap->drawPixel(1, 1, WHITE);
    return pixmap;
}

// Runs the action and requires one exception type with exactly this message. Another type passes
// through to the caller.
template <typename F>
void expectFailure(F&& action, const std::string& message) {
    try {
        action();
        // FAIL returns from this helper alone, so the calling test goes on with its next check.
        FAIL() << "expected failure: " << message;
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_EQ(message, e.what());
    }
}

// Adds a temporary folder, a PNG writer and a check of drawn quadrants to the GL fixture. The
// folder is a member, so a file handle from writePng stays usable for the whole test.
class TextureTest : public TextureGLTest {
protected:
    /// Draws the texture over the drawable and checks each quadrant's colour.
    void expectQuadrants(Texture& texture, const std::vector<int32_t>& colors) {
        // Binding to unit 0 also makes that unit active, whichever one an earlier step had
        // selected.
        texture.bind(0);
        const int32_t w = support::HeadlessGL::drawableWidth(), h = support::HeadlessGL::drawableHeight();
        // Samples the middle of each quadrant, well away from the edges between texels. The
        // colours are listed in image order, row 0 first, and row 0 shows at the low y of the
        // drawable.
        EXPECT_EQ(rgba(colors[0]), testing::drawTexture2D(w / 4, h / 4));
        EXPECT_EQ(rgba(colors[1]), testing::drawTexture2D(3 * w / 4, h / 4));
        EXPECT_EQ(rgba(colors[2]), testing::drawTexture2D(w / 4, 3 * h / 4));
        EXPECT_EQ(rgba(colors[3]), testing::drawTexture2D(3 * w / 4, 3 * h / 4));
    }

    files::FileHandle writePng(const std::string& name, Pixmap& pixmap) {
        files::FileHandle file(temp / name);
        PixmapIO::writePNG(file, pixmap);
        return file;
    }

    support::TempFolder temp;
};

// Uses no fixture, as these lookups need no GL context.
TEST(TextureEnumsTest, FiltersAndWrapsCarryTheirGLValues) {
    struct Row {
        TextureFilter filter;
        int32_t gl;
        bool mipMap;
        const char* name;
    };
    // MipMap and MipMapLinearLinear share the GL value 9987 but stay two constants, so a filter
    // cannot be recovered from its GL value alone.
    const Row rows[] = {{TextureFilter::Nearest, 9728, false, "Nearest"},
                        {TextureFilter::Linear, 9729, false, "Linear"},
                        {TextureFilter::MipMap, 9987, true, "MipMap"},
                        {TextureFilter::MipMapNearestNearest, 9984, true, "MipMapNearestNearest"},
                        {TextureFilter::MipMapLinearNearest, 9985, true, "MipMapLinearNearest"},
                        {TextureFilter::MipMapNearestLinear, 9986, true, "MipMapNearestLinear"},
                        {TextureFilter::MipMapLinearLinear, 9987, true, "MipMapLinearLinear"}};
    // Ties the table to the enum: a constant added without a row here fails the test.
    ASSERT_EQ(7u, utils::enumValues<TextureFilter>().size());
    for (const Row& row : rows) {
        EXPECT_EQ(row.gl, getGLEnum(row.filter)) << row.name;
        EXPECT_EQ(row.mipMap, isMipMap(row.filter)) << row.name;
        EXPECT_EQ(row.filter, utils::enumValueOf<TextureFilter>(row.name));
    }
    EXPECT_NE(TextureFilter::MipMap, TextureFilter::MipMapLinearLinear);
    EXPECT_EQ(33648, getGLEnum(Texture::TextureWrap::MirroredRepeat));
    EXPECT_EQ(33071, getGLEnum(Texture::TextureWrap::ClampToEdge));
    EXPECT_EQ(10497, getGLEnum(Texture::TextureWrap::Repeat));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The order of the values is part of the check.
    EXPECT_EQ((std::vector{TextureWrap::MirroredRepeat, TextureWrap::ClampToEdge, TextureWrap::Repeat}),
              utils::enumValues<TextureWrap>());
    try {
        utils::enumValueOf<TextureWrap>("Clamp");
        FAIL();
    } catch (const utils::IllegalArgumentException& e) {
        // The message carries the nested name Texture.TextureWrap, not the bare enum name.
        EXPECT_STREQ("No enum constant Texture.TextureWrap.Clamp", e.what());
    }
}

TEST_F(TextureTest, NewTextureHasDefaultSamplingStateAndShowsItsPixmap) {
    auto pixmap = quadrants();
    // Built from a reference, so the texture must leave the caller's pixmap undisposed after the
    // upload, as checked below.
    Texture texture(*pixmap);
    EXPECT_EQ(TextureFilter::Nearest, texture.getMinFilter());
    EXPECT_EQ(TextureFilter::Nearest, texture.getMagFilter());
    EXPECT_EQ(TextureWrap::ClampToEdge, texture.getUWrap());
    EXPECT_EQ(TextureWrap::ClampToEdge, texture.getVWrap());
    EXPECT_EQ(1.0f, texture.getAnisotropicFilter());
    EXPECT_FALSE(texture.isManaged());
    EXPECT_EQ(2, texture.getWidth());
    EXPECT_EQ(0, texture.getDepth());
    // The caller's pixmap is still usable.
    EXPECT_FALSE(pixmap->isDisposed());
    EXPECT_EQ(GREEN, pixmap->getPixel(1, 0));
    expectQuadrants(texture, {RED, GREEN, BLUE, WHITE});
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

// The unsafe setters do not bind, so the texture has to be bound beforehand. They skip a side
// given as nullopt or already holding the value, unless the last argument forces the call.
TEST_F(TextureTest, UnsafeFilterSendsOnlyChangedSides) {
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    texture.bind();
    // Drops the calls made by the upload and the bind, so that an exact comparison is possible.
    recording.calls.clear();
    texture.unsafeSetFilter(TextureFilter::Linear, std::nullopt);
    EXPECT_EQ((std::vector<GLCall>{{"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MIN_FILTER, 9729}}}),
              recording.calls);
    EXPECT_EQ(TextureFilter::Linear, texture.getMinFilter());
    EXPECT_EQ(TextureFilter::Nearest, texture.getMagFilter());
    recording.calls.clear();
    // The filter is already Linear and both wraps are at their default, so nothing may reach GL.
    texture.unsafeSetFilter(TextureFilter::Linear, std::nullopt);
    texture.unsafeSetWrap(TextureWrap::ClampToEdge, TextureWrap::ClampToEdge);
    EXPECT_TRUE(recording.calls.empty());
    // Repeat differs from the stored wrap, so it is sent even without force. The next call repeats
    // the stored filters and is sent because of force.
    texture.unsafeSetWrap(std::nullopt, TextureWrap::Repeat, false);
    texture.unsafeSetFilter(TextureFilter::Linear, TextureFilter::Nearest, true);
    EXPECT_EQ((std::vector<GLCall>{{"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_WRAP_T, 10497}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MIN_FILTER, 9729}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAG_FILTER, 9728}}}),
              recording.calls);
}

// Unlike the unsafe setters, these bind the texture themselves and send both sides even when a
// value is unchanged, as ClampToEdge and Nearest are here.
TEST_F(TextureTest, SetFilterAndWrapBindFirstAndAlwaysSendBoth) {
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    recording.calls.clear();
    texture.setWrap(TextureWrap::ClampToEdge, TextureWrap::MirroredRepeat);
    texture.setFilter(TextureFilter::Nearest, TextureFilter::Linear);
    const int32_t handle = texture.getTextureObjectHandle();
    EXPECT_EQ((std::vector<GLCall>{{"glBindTexture", {GL20::GL_TEXTURE_2D, handle}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_WRAP_S, 33071}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_WRAP_T, 33648}},
                                   {"glBindTexture", {GL20::GL_TEXTURE_2D, handle}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MIN_FILTER, 9728}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAG_FILTER, 9729}}}),
              recording.calls);
    EXPECT_EQ(TextureWrap::MirroredRepeat, texture.getVWrap());
    EXPECT_EQ(TextureFilter::Linear, texture.getMagFilter());
}

// Without the extension both setters answer 1 and make no GL call, not even a bind. The extension
// is looked up once and the answer kept, so the list of queries has one entry after two calls.
TEST_F(TextureTest, AnisotropyWithoutTheExtensionIsOneAndAskedOnce) {
    useExtensions({});
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    recording.calls.clear();
    EXPECT_EQ(1.0f, texture.setAnisotropicFilter(8));
    EXPECT_EQ(1.0f, texture.unsafeSetAnisotropicFilter(4, true));
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(1.0f, texture.getAnisotropicFilter());
    EXPECT_EQ(std::vector<std::string>{"GL_EXT_texture_filter_anisotropic"}, graphics->asked);
}

TEST_F(TextureTest, AnisotropyIsClampedToTheDeviceMaximumWithinATolerance) {
    useExtensions({"GL_EXT_texture_filter_anisotropic"});
    // The extension list set above is the test's own, so the real context is asked as well. A
    // driver without the feature could not supply a maximum above 1.
    if (!testing::contextHasExtension("GL_EXT_texture_filter_anisotropic")) {
        GTEST_SKIP() << "the GL ES driver has no anisotropic filtering";
    }
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    const float max = GLTexture::getMaxAnisotropicFilterLevel();
    ASSERT_GT(max, 1.0f);
    recording.calls.clear();
    EXPECT_EQ(max, texture.setAnisotropicFilter(max * 2));
    EXPECT_EQ(max, texture.getAnisotropicFilter());
    ASSERT_EQ(2u, recording.calls.size());
    EXPECT_EQ("glBindTexture", recording.calls[0].name);
    // Recorded arguments are integers, so the float appears multiplied by 100: a level of 16 would
    // be listed as 1600.
    EXPECT_EQ((GLCall{"glTexParameterf",
                      {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<int32_t>(max * 100)}}),
              recording.calls[1]);
    recording.calls.clear();
    // A request within the tolerance of the stored level changes nothing and sends nothing. The
    // two setters answer differently: this one returns the requested value, while the unsafe one
    // returns the stored maximum.
    EXPECT_EQ(max - 0.05f, texture.setAnisotropicFilter(max - 0.05f));
    EXPECT_EQ(max, texture.unsafeSetAnisotropicFilter(max - 0.05f));
    EXPECT_EQ(max, texture.getAnisotropicFilter());
    EXPECT_TRUE(recording.calls.empty());
}

// The first deletion sets the handle to zero, and the later deletion and dispose then find nothing
// to delete. A second GL delete could hit an unrelated texture that had been given the same name.
TEST_F(TextureTest, DeleteTwiceDeletesTheNameOnce) {
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    // Kept before deletion, because the texture reports 0 afterwards and GL must still be asked
    // about the old name.
    const int32_t handle = texture.getTextureObjectHandle();
    ASSERT_NE(0, handle);
    recording.calls.clear();
    texture.deleteTexture();
    texture.deleteTexture();
    texture.dispose();
    EXPECT_EQ((std::vector<GLCall>{{"glDeleteTexture", {handle}}}), recording.calls);
    EXPECT_EQ(0, texture.getTextureObjectHandle());
    EXPECT_FALSE(Doz::gl->glIsTexture(handle));
}

TEST_F(TextureTest, BindToAUnitActivatesItFirst) {
    auto pixmap = quadrants();
    Texture texture(*pixmap);
    recording.calls.clear();
    texture.bind(3);
    // The unit comes first because glBindTexture acts on the active unit. In the other order the
    // texture would land on the unit used before.
    EXPECT_EQ((std::vector<GLCall>{{"glActiveTexture", {GL20::GL_TEXTURE0 + 3}},
                                   {"glBindTexture", {GL20::GL_TEXTURE_2D, texture.getTextureObjectHandle()}}}),
              recording.calls);
    io::IntBuffer value = utils::BufferUtils::newIntBuffer(16);
    Doz::gl->glGetIntegerv(GL20::GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(GL20::GL_TEXTURE0 + 3, value.get(0));
    // This query answers for the active unit, which is still unit 3.
    Doz::gl->glGetIntegerv(GL20::GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(texture.getTextureObjectHandle(), value.get(0));
    // Puts unit 0 back, since the active unit is GL state that outlives the texture.
    Doz::gl->glActiveTexture(GL20::GL_TEXTURE0);
}

// A texture made from a size and format begins blank, and draw then overwrites part of it in
// place.
TEST_F(TextureTest, DrawingIntoAPixmapTextureReplacesThoseTexels) {
    Texture texture(4, 4, Pixmap::Format::RGBA8888);
    EXPECT_EQ(4, texture.getWidth());
    EXPECT_EQ(4, texture.getHeight());
    auto blank = texture.getTextureData()->consumePixmap();
    EXPECT_TRUE(blank->isDisposed());  // the blank image went after its upload
    Pixmap patch(2, 1, Pixmap::Format::RGBA8888);
    patch.setColor(GREEN);
    patch.fill();
    // The 2 by 1 patch covers columns 2 and 3 of row 3, the last row of the 4 by 4 texture.
    texture.draw(patch, 2, 3);
    texture.bind(0);
    const int32_t w = support::HeadlessGL::drawableWidth(), h = support::HeadlessGL::drawableHeight();
    // The added 2 steps off the boundary between columns 2 and 3, and h - 2 falls in row 3. The
    // next two reads take the same row left of the patch and the row above it, where the texels
    // must still be blank.
    EXPECT_EQ(rgba(GREEN), testing::drawTexture2D(3 * w / 4 + 2, h - 2));
    EXPECT_EQ(rgba(0), testing::drawTexture2D(w / 4, h - 2));
    EXPECT_EQ(rgba(0), testing::drawTexture2D(3 * w / 4 + 2, h / 2 + 2));
}

TEST_F(TextureTest, FileTextureIsManagedRegisteredOnceAndLeavesOnDispose) {
    auto pixmap = quadrants();
    const files::FileHandle file = writePng("a.png", *pixmap);
    auto texture = std::make_unique<Texture>(file);
    EXPECT_TRUE(texture->isManaged());
    // The PNG suffix leads to a file source, which can be decoded again after a context loss. That
    // is what makes the texture managed.
    EXPECT_NE(nullptr, dynamic_cast<glutils::FileTextureData*>(texture->getTextureData().get()));
    EXPECT_EQ(file.path(), texture->toString());
    EXPECT_EQ(1, Texture::getNumManagedTextures());
    expectQuadrants(*texture, {RED, GREEN, BLUE, WHITE});
    // A managed texture is rebuilt from its file, so pixels drawn into it would be lost at the
    // next reload.
    expectFailure([&] { texture->draw(*pixmap, 0, 0); }, "can't draw to a managed texture");
    texture->dispose();
    EXPECT_EQ(0, Texture::getNumManagedTextures());
    recording.calls.clear();
    // A second dispose makes no GL call, as the handle is already zero.
    texture->dispose();
    EXPECT_TRUE(recording.calls.empty());
    // The application keeps its entry with a count of 0. It goes away only through
    // clearAllTextures, after which the braces are empty.
    EXPECT_EQ("Managed textures/app: { 0 }", Texture::getManagedStatus());
}

TEST_F(TextureTest, DestroyingAManagedTextureUnlistsIt) {
    auto pixmap = quadrants();
    const files::FileHandle file = writePng("a.png", *pixmap);
    {
        Texture first(file);
        Texture second(file);
        Texture third(file);
        // Counts textures and not files: three textures of one file are three entries.
        EXPECT_EQ("Managed textures/app: { 3 }", Texture::getManagedStatus());
    }
    // No dispose was called, so the destructors did the unlisting. Locals are destroyed in reverse
    // order, which takes the last entry out first.
    EXPECT_EQ(0, Texture::getNumManagedTextures());
}

TEST_F(TextureTest, LoadingDataOfAnotherManagedStatusFailsAndKeepsTheTexture) {
    auto pixmap = quadrants();
    Texture texture(writePng("a.png", *pixmap));
    // Held so that the pointer can be compared after the failed load.
    const std::shared_ptr<TextureData> old = texture.getTextureData();
    auto other = std::make_unique<Pixmap>(1, 1, Pixmap::Format::RGBA8888);
    auto unmanaged = std::make_shared<glutils::PixmapTextureData>(std::move(other), std::nullopt, false, false);
    // The managed status is compared before anything is replaced, so the old data, the GL image
    // and the filters survive the failure.
    expectFailure([&] { texture.load(unmanaged); }, "New data must have the same managed status as the old data");
    EXPECT_EQ(old, texture.getTextureData());
    expectQuadrants(texture, {RED, GREEN, BLUE, WHITE});
    Texture pixmapTexture(*pixmap);
    // Pixmap data is unmanaged unless flagged otherwise, and reload refuses such a texture.
    expectFailure([&] { pixmapTexture.reload(); }, "Tried to reload unmanaged Texture");
}

// Sampling parameters belong to the GL texture object, so a recreated texture begins with GL's own
// defaults. Invalidation therefore has to upload the image and also send the stored filters and
// wraps again.
TEST_F(TextureTest, InvalidateRecreatesManagedTexturesWithTheirState) {
    auto pixmap = quadrants();
    Texture texture(writePng("a.png", *pixmap));
    texture.setWrap(TextureWrap::Repeat, TextureWrap::MirroredRepeat);
    // Filters and wraps other than the defaults, so that losing them shows.
    texture.setFilter(TextureFilter::Linear, TextureFilter::Linear);
    // Invalidation leaves the old name undeleted, as the names are taken to be lost with the
    // context. Here the context still lives, so the test deletes that name itself further down.
    const int32_t oldHandle = texture.getTextureObjectHandle();
    recording.calls.clear();
    Texture::invalidateAllTextures(Doz::app);
    EXPECT_NE(oldHandle, texture.getTextureObjectHandle());
    EXPECT_EQ(TextureWrap::Repeat, texture.getUWrap());
    EXPECT_EQ(TextureFilter::Linear, texture.getMinFilter());
    EXPECT_EQ(1u, recording.named("glTexImage2D").size());
    const int32_t handle = texture.getTextureObjectHandle();
    EXPECT_EQ((std::vector<GLCall>{{"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MIN_FILTER, 9729}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAG_FILTER, 9729}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_WRAP_S, 10497}},
                                   {"glTexParameteri", {GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_WRAP_T, 33648}}}),
              recording.named("glTexParameteri"));
    // The new name is bound before the upload and the parameters, or they would go to whatever
    // texture was bound.
    EXPECT_EQ((GLCall{"glBindTexture", {GL20::GL_TEXTURE_2D, handle}}), recording.calls.front());
    // GL itself holds them for the new texture.
    texture.bind();
    for (const int32_t name : {GL20::GL_TEXTURE_MIN_FILTER, GL20::GL_TEXTURE_MAG_FILTER}) {
        io::IntBuffer value = utils::BufferUtils::newIntBuffer(1);
        Doz::gl->glGetTexParameteriv(GL20::GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value.get(0), GL20::GL_LINEAR) << name;
    }
    // The image came back too; sampled without blending, its quadrants show exactly.
    texture.setFilter(TextureFilter::Nearest, TextureFilter::Nearest);
    expectQuadrants(texture, {RED, GREEN, BLUE, WHITE});
    Doz::gl->glDeleteTexture(oldHandle);
    // Drops the application's whole entry, which is why the status shows empty braces and not a 0.
    Texture::clearAllTextures(Doz::app);
    EXPECT_EQ(0, Texture::getNumManagedTextures());
    EXPECT_EQ("Managed textures/app: { }", Texture::getManagedStatus());
}

TEST_F(TextureTest, FactoryChoosesTheSourceByCaseSensitiveSuffix) {
    auto pixmap = quadrants();
    PixmapIO::writeCIM(files::FileHandle(temp / "x.cim"), *pixmap);
    writePng("x.png", *pixmap);
    // The content is a PNG under an upper-case suffix. The match is case-sensitive, so this name
    // goes to the general file source and still decodes.
    writePng("X.KTX", *pixmap);
    using glutils::ETC1TextureData;
    using glutils::FileTextureData;
    using glutils::KTXTextureData;
    // The .etc1 file was never written: choosing the source goes by name alone and leaves reading
    // for later.
    EXPECT_NE(nullptr, dynamic_cast<ETC1TextureData*>(
                           TextureData::Factory::loadFromFile(files::FileHandle(temp / "x.etc1"), false).get()));
    EXPECT_NE(nullptr, dynamic_cast<KTXTextureData*>(
                           TextureData::Factory::loadFromFile(files::FileHandle(temp / "x.ktx"), false).get()));
    EXPECT_NE(nullptr, dynamic_cast<KTXTextureData*>(
                           TextureData::Factory::loadFromFile(files::FileHandle(temp / "x.zktx"), false).get()));
    for (const char* name : {"x.cim", "x.png", "X.KTX"}) {
        // With nullopt as the format, the source reports the format of the image itself.
        auto data = TextureData::Factory::loadFromFile(files::FileHandle(temp / name), std::nullopt, true);
        auto* file = dynamic_cast<FileTextureData*>(data.get());
        ASSERT_NE(nullptr, file) << name;
        EXPECT_EQ(2, file->getWidth()) << name;  // decoded at once
        EXPECT_EQ(Pixmap::Format::RGBA8888, file->getFormat()) << name;
        EXPECT_TRUE(file->useMipMaps());
        // The decoded pixels are already held, but prepare still has to be called before they can
        // be consumed.
        EXPECT_FALSE(file->isPrepared());
    }
}

// The size is checked against the GL limit from the PNG's header, before memory for the pixels is
// taken. The limit is set to 64, so 64 passes and 65 does not.
TEST_F(TextureTest, APictureLargerThanGLTakesIsRefusedBeforeItIsDecoded) {
    recording.maxTextureSize = 64;
    Pixmap fits(64, 2, Pixmap::Format::RGBA8888);
    Pixmap wide(65, 2, Pixmap::Format::RGBA8888);
    const files::FileHandle fitsFile = writePng("fits.png", fits);
    const files::FileHandle wideFile = writePng("wide.png", wide);
    const files::FileHandle hugeFile(temp / "huge.png");
    // 16384 * 16384 is 268435456, exactly the total allowed, so it is the side length that exceeds
    // its bound. Decoded at four bytes a pixel it would take 1 GiB.
    const std::vector<uint8_t> huge = g2d::testing::blankBitmapPng(16384, 16384);
    hugeFile.writeBytes(huge, false);
    const std::string beyond = " is too large: at most 64 pixels a side and 268435456 pixels in all";
    // The reason at the end of the failure's causes.
    const auto reasonOf = [](const std::function<void()>& load) -> std::string {
        try {
            load();
            return "loaded";
        } catch (const RarIvedeziZeredoruv& e) {
            std::string reason = e.what();
            // A cause is an exception_ptr, which can be inspected only by throwing it again. An
            // exception without causes of its own ends the loop.
            for (std::exception_ptr cause = e.cause(); cause;) {
                try {
                    std::rethrow_exception(cause);
                } catch (const RarIvedeziZeredoruv& inner) {
                    reason = inner.what();
                    cause = inner.cause();
                } catch (const std::exception& inner) {
                    reason = inner.what();
                    cause = nullptr;
                }
            }
            return reason;
        }
    };
    EXPECT_EQ(reasonOf([&] { Texture texture(wideFile); }), "Error loading pixmap: PNG size 65x2" + beyond);
    // Created just before the huge load, so that the earlier, smaller images do not count towards
    // the peak.
    support::LargestAllocation largest;
    EXPECT_EQ(reasonOf([&] { Texture texture(hugeFile); }), "Error loading pixmap: PNG size 16384x16384" + beyond);
    // The largest single allocation must stay under 1 MiB, far below the size of the decoded
    // image. The check is left out where allocations cannot be measured.
    if (support::LargestAllocation::available()) { EXPECT_LT(largest.bytes(), size_t{1} << 20); }
    // A file texture decoded again (after a context loss) is held to the same bound.
    EXPECT_EQ(reasonOf([&] { glutils::FileTextureData(wideFile, nullptr, std::nullopt, false).prepare(); }),
              "Error loading pixmap: PNG size 65x2" + beyond);
    Texture texture(fitsFile);
    EXPECT_EQ(texture.getWidth(), 64);
    EXPECT_EQ(GLTexture::getMaxTextureSize(), 64);
    // Four loads were tried and the limit read once more, yet GL was asked a single time.
    EXPECT_EQ(recording.maxTextureSizeAsked, 1) << "asked once, then kept";
}

TEST_F(TextureTest, FileTextureDataPrepareAndConsumeRules) {
    auto pixmap = quadrants();
    // No decoded pixmap is handed in, so the width stays 0 until prepare reads the file. The
    // RGB888 request makes prepare convert the RGBA image.
    glutils::FileTextureData data(writePng("a.png", *pixmap), nullptr, Pixmap::Format::RGB888, false);
    EXPECT_EQ(0, data.getWidth());
    expectFailure([&] { data.consumePixmap(); }, "Call prepare() before calling getPixmap()");
    data.prepare();
    expectFailure([&] { data.prepare(); }, "Already prepared");
    EXPECT_EQ(2, data.getHeight());
    EXPECT_EQ(Pixmap::Format::RGB888, data.getFormat());
    // Consuming hands the pixmap over and clears the prepared flag. disposePixmap() then tells the
    // receiver to dispose it after use.
    std::shared_ptr<Pixmap> decoded = data.consumePixmap();
    // RGB888 stores no alpha, and getPixel reports it as 255, so the value still equals BLUE.
    EXPECT_EQ(BLUE, decoded->getPixel(0, 1));
    EXPECT_FALSE(data.isPrepared());
    EXPECT_TRUE(data.disposePixmap());
    expectFailure([&] { data.consumeCustomData(GL20::GL_TEXTURE_2D); },
                  "This TextureData implementation does not upload data itself");
    data.prepare();  // decodes the file again
    // The first pixmap is still held, so its address cannot be reused, and unequal pointers prove
    // a new decode.
    EXPECT_NE(decoded, data.consumePixmap());
}

// The pixmap exists from the start, so this source counts as prepared at once and refuses prepare.
// Consuming does not give the pixmap away: both calls return the same one.
TEST_F(TextureTest, PixmapTextureDataRules) {
    auto pixmap = std::shared_ptr<Pixmap>(quadrants());
    glutils::PixmapTextureData data(pixmap, std::nullopt, true, false);
    EXPECT_TRUE(data.isPrepared());
    EXPECT_EQ(Pixmap::Format::RGBA8888, data.getFormat());
    EXPECT_FALSE(data.isManaged());
    EXPECT_EQ(pixmap, data.consumePixmap());
    EXPECT_EQ(pixmap, data.consumePixmap());
    expectFailure([&] { data.prepare(); },
                  "prepare() must not be called on a PixmapTextureData instance as it is already prepared.");
    expectFailure([&] { data.consumeCustomData(GL20::GL_TEXTURE_2D); },
                  "This TextureData implementation does not upload data itself");
    // The fifth argument sets the managed flag, which is false when left out.
    EXPECT_TRUE(glutils::PixmapTextureData(pixmap, std::nullopt, false, false, true).isManaged());
}

// The source is RGBA while RGB888 is asked for, so the upload goes through a converted copy. The
// flag decides about the caller's pixmap, and both settings must give the same picture.
TEST_F(TextureTest, UploadConvertsToTheRequestedFormatAndDisposesAsTold) {
    struct Row {
        bool disposeSource;
    };
    for (const Row row : {Row{false}, Row{true}}) {
        auto source = std::shared_ptr<Pixmap>(quadrants());
        auto data =
            std::make_shared<glutils::PixmapTextureData>(source, Pixmap::Format::RGB888, false, row.disposeSource);
        recording.calls.clear();
        Texture texture(data);
        const auto uploads = recording.named("glTexImage2D");
        ASSERT_EQ(1u, uploads.size());
        // In glTexImage2D argument 2 is the internal format and argument 6 the format of the
        // supplied pixels. Both have to be RGB to match the converted data.
        EXPECT_EQ(GL20::GL_RGB, uploads[0].args[2]);
        EXPECT_EQ(GL20::GL_RGB, uploads[0].args[6]);
        EXPECT_EQ(row.disposeSource, source->isDisposed());
        // Rows of two RGB pixels are 6 bytes long. Under GL's default alignment of 4 it would step
        // 8 bytes per row and read the second row from the wrong place.
        EXPECT_EQ((GLCall{"glPixelStorei", {GL20::GL_UNPACK_ALIGNMENT, 1}}), recording.named("glPixelStorei").at(0));
        expectQuadrants(texture, {RED, GREEN, BLUE, WHITE});
    }
}

// When a constructor throws, the object's own destructor does not run, so the GL name taken before
// the load has to be released on the failure path.
TEST_F(TextureTest, AFailedUploadDeletesTheNameItTook) {
    // The .ktx source is chosen without opening the file, so the failure comes after the texture
    // has its name.
    const files::FileHandle missing(temp / "missing.ktx");
    recording.calls.clear();
    EXPECT_THROW(Texture texture(missing), RarIvedeziZeredoruv);
    ASSERT_EQ(1u, recording.named("glDeleteTexture").size());
    EXPECT_FALSE(Doz::gl->glIsTexture(recording.named("glDeleteTexture")[0].args[0]));
    // A texture that failed to load must not enter the registry, where a later invalidation would
    // reach an object that no longer exists.
    EXPECT_EQ(0, Texture::getNumManagedTextures());
}

}  // namespace
}  // namespace doz::graphics
