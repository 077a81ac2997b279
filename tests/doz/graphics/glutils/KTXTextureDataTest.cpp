/*
 * Checks loading of KTX images, plain or zipped, and their upload to 2D textures and cube maps. A
 * small builder writes files field by field, so a test changes one value and sees how the loader
 * reacts. Loading has two stages: prepare() reads the file and rejects damaged structure, and
 * consumeCustomData() checks layout, target and level sizes before it uploads. The tests pin down
 * which stage reports which problem, with which message, and that a failure leaves neither GL
 * calls nor buffers behind.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "../TextureTestSupport.h"
#include "doz/Doz.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Cubemap.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/glutils/ETC1.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace doz::graphics::glutils {
namespace {

using testing::GLCall;
using utils::RarIvedeziZeredoruv;

/// A KTX file built field by field; images[level][face] are the face bytes before padding.
struct Ktx {
    bool bigEndian = false;
    int32_t glType = GL20::GL_UNSIGNED_BYTE;
    int32_t glFormat = GL20::GL_RGBA;
    int32_t glInternalFormat = GL20::GL_RGBA;
    int32_t width = 2;
    int32_t height = 2;
    int32_t depth = 0;
    int32_t arrays = 0;
    int32_t faces = 1;
    int32_t levels = 1;
    int32_t keyValueBytes = 0;
    std::vector<std::vector<std::vector<uint8_t>>> images{{{0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF,
                                                            0xFF, 0xFF, 0xFF, 0xFF}}};

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out{0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
        // Writes one 32-bit word in the chosen byte order. Pixel data is added as plain bytes and
        // is the same in both orders.
        auto word = [&](int32_t value) {
            const auto v = static_cast<uint32_t>(value);
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (bigEndian ? 24 - i * 8 : i * 8)));
        };
        // The marker is written in the file's own byte order, so a reader can tell from it whether
        // to swap the words that follow.
        word(0x04030201);
        // The 12 identifier bytes and 13 words make a 64-byte header. The size of the key values
        // is its last word, at offset 60. The 1 is the size in bytes of one component, and
        // glFormat is used again as the base format.
        for (const int32_t value : {glType, 1, glFormat, glInternalFormat, glFormat, width, height, depth, arrays,
                                    faces, levels, keyValueBytes}) {
            word(value);
        }
        // Filler instead of real key values: the loader has to skip it by its size.
        out.insert(out.end(), static_cast<size_t>(keyValueBytes), 0x55);
        for (const auto& level : images) {
            // The stored size is that of a single face without padding, even when the level has
            // six.
            word(static_cast<int32_t>(level.at(0).size()));
            for (const auto& face : level) {
                // Each face is padded to a multiple of four in the whole file. As the header has
                // 64 bytes, this also aligns the faces themselves while keyValueBytes is a
                // multiple of four.
                out.insert(out.end(), face.begin(), face.end());
                while (out.size() % 4 != 0) out.push_back(0);
            }
        }
        return out;
    }
};

std::vector<uint8_t> solid(int32_t pixels, std::vector<uint8_t> rgba) {
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < pixels; ++i) out.insert(out.end(), rgba.begin(), rgba.end());
    return out;
}

// One colour per face in GL's order: +X, -X, +Y, -Y, +Z, -Z.
const std::vector<std::vector<uint8_t>> FACE_COLORS{{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                                    {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

Ktx sixFaces(int32_t levels) {
    Ktx ktx;
    ktx.faces = 6;
    ktx.levels = levels;
    ktx.images.clear();
    for (int32_t level = 0; level < levels; ++level) {
        ktx.images.emplace_back();
        // Level 0 has 4 pixels (2x2) and level 1 has 4 >> 2 = 1, so this is meant for one or two
        // levels.
        for (const auto& color : FACE_COLORS) ktx.images.back().push_back(solid(4 >> (level * 2), color));
    }
    return ktx;
}

class KTXTextureDataTest : public testing::TextureGLTest {
protected:
    files::FileHandle write(const Ktx& ktx, const std::string& name = "image.ktx") {
        return writeBytes(ktx.bytes(), name);
    }
    files::FileHandle writeBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
        support::TempFolder::writeFile(temp / name, std::string(bytes.begin(), bytes.end()));
        return files::FileHandle(temp / name);
    }
    // Writes the zipped form: a big-endian length and the KTX bytes in one gzip stream. The length
    // is passed separately so that it can be wrong.
    files::FileHandle writeZipped(const std::vector<uint8_t>& bytes, int32_t announced, const std::string& name) {
        const auto n = static_cast<uint32_t>(announced);
        std::vector<uint8_t> content{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                                     static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
        content.insert(content.end(), bytes.begin(), bytes.end());
        gzFile out = gzopen((temp / name).c_str(), "wb");
        gzwrite(out, content.data(), static_cast<unsigned>(content.size()));
        gzclose(out);
        return files::FileHandle(temp / name);
    }
    // Turns an expected failure into its text. An exception of another type is not caught and
    // fails the test.
    static std::string messageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const RarIvedeziZeredoruv& e) {
            return e.what();
        }
        return "no failure";
    }

    support::TempFolder temp;
};

TEST_F(KTXTextureDataTest, BothByteOrdersGiveTheSameFields) {
    Ktx ktx;
    ktx.width = 4;
    ktx.height = 1;
    // Eight bytes of key values sit between header and image, so a loader that does not skip them
    // reads a wrong level size.
    ktx.keyValueBytes = 8;
    ktx.images = {{solid(4, {1, 2, 3, 4})}};
    std::vector<std::vector<int32_t>> fields;
    for (const bool bigEndian : {false, true}) {
        ktx.bigEndian = bigEndian;
        KTXTextureData data(write(ktx), false);
        // Before prepare() nothing has been read, and -1 stands for the unknown width.
        EXPECT_EQ(-1, data.getWidth());
        data.prepare();
        fields.push_back({data.getWidth(), data.getHeight(), data.getNumberOfFaces(), data.getNumberOfMipMapLevels(),
                          data.getGlInternalFormat()});
        const std::optional<io::ByteBuffer> face = data.getData(0, 0);
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(16, face->capacity());
        // The third byte of {1, 2, 3, 4}: pixel bytes are not swapped in a big-endian file.
        EXPECT_EQ(3, face->get(2));
        // A level or a face the file lacks gives an empty result instead of a failure.
        EXPECT_FALSE(data.getData(1, 0).has_value());
        EXPECT_FALSE(data.getData(0, 1).has_value());
    }
    EXPECT_EQ((std::vector<int32_t>{4, 1, 1, 1, GL20::GL_RGBA}), fields[0]);
    EXPECT_EQ(fields[0], fields[1]);
}

TEST_F(KTXTextureDataTest, UploadsTheImageIntoATextureAndFreesItsBuffer) {
    for (const char* name : {"image.ktx", "image.zktx"}) {
        const Ktx ktx;
        const files::FileHandle file =
            std::string(name) == "image.ktx" ? write(ktx) : writeZipped(ktx.bytes(), static_cast<int32_t>(ktx.bytes().size()), name);
        recording.calls.clear();
        Texture texture(file);
        EXPECT_TRUE(texture.isManaged());
        EXPECT_EQ((std::vector<GLCall>{{"glTexImage2D", {GL20::GL_TEXTURE_2D, 0, GL20::GL_RGBA, 2, 2, 0,
                                                         GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE}}}),
                  recording.named("glTexImage2D"));
        EXPECT_TRUE(recording.named("glGenerateMipmap").empty());
        // Consuming the data drops the prepared state and its buffer, so nothing of the file stays
        // in memory after the upload.
        EXPECT_FALSE(texture.getTextureData()->isPrepared());
        EXPECT_EQ(0, utils::BufferUtils::getAllocatedBytesUnsafe());
        texture.bind(0);
        const int32_t w = support::HeadlessGL::drawableWidth(), h = support::HeadlessGL::drawableHeight();
        // A quarter and three quarters of the surface fall on the centres of the first and last
        // texel of the 2x2 image, so the colours come out exact.
        EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255}), testing::drawTexture2D(w / 4, h / 4)) << name;
        EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 255}), testing::drawTexture2D(3 * w / 4, 3 * h / 4)) << name;
        texture.reload();  // prepares from the file again
        EXPECT_EQ(2u, recording.named("glTexImage2D").size());
    }
}

TEST_F(KTXTextureDataTest, ZeroLevelsUploadOneAndGenerateTheRest) {
    Ktx ktx;
    // A level count of 0 means that the file holds one level and asks for the rest to be
    // generated. This overrides the `false` given to the constructor.
    ktx.levels = 0;
    auto data = std::make_shared<KTXTextureData>(write(ktx), false);
    recording.calls.clear();
    Texture texture(data);
    EXPECT_TRUE(data->useMipMaps());
    EXPECT_EQ(1u, recording.named("glTexImage2D").size());
    EXPECT_EQ((std::vector<GLCall>{{"glGenerateMipmap", {GL20::GL_TEXTURE_2D}}}), recording.named("glGenerateMipmap"));
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(KTXTextureDataTest, LevelSizesHalveDownToOne) {
    Ktx ktx;
    ktx.width = 5;
    ktx.height = 3;
    ktx.levels = 3;
    // 5 * 3 * 4 = 60 bytes, then 2 * 1 * 4 = 8, then 1 * 1 * 4 = 4. Halving rounds down but never
    // goes below 1.
    ktx.images = {{std::vector<uint8_t>(60, 9)}, {std::vector<uint8_t>(8, 9)}, {std::vector<uint8_t>(4, 9)}};
    recording.calls.clear();
    Texture texture(write(ktx));
    std::vector<std::vector<int32_t>> sizes;
    // Arguments 1, 3 and 4 of glTexImage2D are the level, the width and the height.
    for (const GLCall& call : recording.named("glTexImage2D")) sizes.push_back({call.args[1], call.args[3], call.args[4]});
    EXPECT_EQ((std::vector<std::vector<int32_t>>{{0, 5, 3}, {1, 2, 1}, {2, 1, 1}}), sizes);
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(KTXTextureDataTest, FacesArePaddedToFourBytes) {
    Ktx ktx = sixFaces(1);
    // Six bytes are too few for a 2x2 face, but prepare() accepts that; the size is compared with
    // the dimensions at the upload.
    for (auto& face : ktx.images[0]) face.resize(6);
    KTXTextureData data(write(ktx), false);
    data.prepare();
    const io::ByteBuffer first = *data.getData(0, 0);
    const io::ByteBuffer second = *data.getData(0, 1);
    // The second face starts after the padding, 6 rounded up to 8, and the first face's buffer
    // includes those two extra bytes.
    EXPECT_EQ(8, second.address() - first.address());
    EXPECT_EQ(8, first.capacity());
}

TEST_F(KTXTextureDataTest, SixFacesGoToTheCubeMapOrToTheRequestedFace) {
    recording.calls.clear();
    Cubemap cubemap(std::make_shared<KTXTextureData>(write(sixFaces(2)), false));
    std::vector<int32_t> targets;
    for (const GLCall& call : recording.named("glTexImage2D")) targets.push_back(call.args[0]);
    // The targets are the six faces from +X (34069) to -Z (34074), all of level 0 first and then
    // all of level 1.
    EXPECT_EQ((std::vector<int32_t>{34069, 34070, 34071, 34072, 34073, 34074, 34069, 34070, 34071, 34072, 34073,
                                    34074}),
              targets);
    cubemap.bind(0);
    // Looking along an axis must show the colour of its face, which proves that no two of these
    // faces were swapped.
    EXPECT_EQ(FACE_COLORS[0], testing::drawCubemapDirection(1, 0, 0));
    EXPECT_EQ(FACE_COLORS[3], testing::drawCubemapDirection(0, -1, 0));
    EXPECT_EQ(FACE_COLORS[5], testing::drawCubemapDirection(0, 0, -1));

    KTXTextureData data(write(sixFaces(2)), true);
    data.prepare();
    // The upload goes to whichever texture is bound, so the cube map has to be bound before the
    // data is consumed.
    cubemap.bind();
    recording.calls.clear();
    data.consumeCustomData(34071);
    targets.clear();
    for (const GLCall& call : recording.named("glTexImage2D")) targets.push_back(call.args[0]);
    // With a single face requested (+Y), both of its levels go to that target and the other five
    // faces are left alone.
    EXPECT_EQ((std::vector<int32_t>{34071, 34071}), targets);
    // Generated on the cube map: GL cannot generate on one face.
    EXPECT_EQ((std::vector<GLCall>{{"glGenerateMipmap", {GL20::GL_TEXTURE_CUBE_MAP}}}),
              recording.named("glGenerateMipmap"));
    EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
}

TEST_F(KTXTextureDataTest, UnpackAlignmentIsFourDuringTheUploadOnly) {
    // Starting from a value other than 4 makes both the change and the return visible.
    Doz::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
    KTXTextureData data(write(Ktx()), false);
    data.prepare();
    recording.calls.clear();
    data.consumeCustomData(GL20::GL_TEXTURE_2D);
    // The order matters: GL applies the alignment when it reads the pixels, so it has to be set
    // before the upload and put back after it.
    EXPECT_EQ((std::vector<std::string>{"glPixelStorei", "glTexImage2D", "glPixelStorei"}),
              ([&] {
                  std::vector<std::string> names;
                  for (const GLCall& call : recording.calls) names.push_back(call.name);
                  return names;
              }()));
    EXPECT_EQ((std::vector<GLCall>{{"glPixelStorei", {GL20::GL_UNPACK_ALIGNMENT, 4}},
                                   {"glPixelStorei", {GL20::GL_UNPACK_ALIGNMENT, 1}}}),
              recording.named("glPixelStorei"));
    io::IntBuffer value = utils::BufferUtils::newIntBuffer(16);
    Doz::gl->glGetIntegerv(GL20::GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(1, value.get(0));
}

TEST_F(KTXTextureDataTest, UnsupportedLayoutsFailAtUploadWithTheirMessages) {
    const std::string unsupported =
        "Unsupported texture format (only 2D texture are supported in Taveno for the time being)";
    // `change` turns a valid image into an unsupported one, and `target` is where the upload is
    // attempted. The last rows leave the file valid and choose a wrong target, or shorten the
    // data.
    struct Row {
        const char* what;
        std::function<void(Ktx&)> change;
        int32_t target;
        std::string message;
    };
    const std::vector<Row> rows{
        {"1D", [](Ktx& k) { k.height = 0; }, GL20::GL_TEXTURE_2D, unsupported},
        {"3D", [](Ktx& k) { k.depth = 1; }, GL20::GL_TEXTURE_2D, unsupported},
        {"2D array", [](Ktx& k) { k.arrays = 2; }, GL20::GL_TEXTURE_2D, unsupported},
        {"three faces", [](Ktx& k) { k.faces = 3; k.images[0].resize(3, k.images[0][0]); }, GL20::GL_TEXTURE_2D,
         "numberOfFaces must be either 1 or 6"},
        {"1D cube", [](Ktx& k) { k.height = 0; k.faces = 6; k.images[0].resize(6, k.images[0][0]); },
         GL20::GL_TEXTURE_CUBE_MAP, "cube map needs 2D faces"},
        {"cube array", [](Ktx& k) { k = sixFaces(1); k.arrays = 1; }, GL20::GL_TEXTURE_CUBE_MAP,
         "No API for 3D and cube arrays yet"},
        {"half compressed", [](Ktx& k) { k.glType = 0; }, GL20::GL_TEXTURE_2D,
         "either both or none of glType, glFormat must be zero"},
        {"2D at the cube map", [](Ktx&) {}, GL20::GL_TEXTURE_CUBE_MAP,
         "Invalid target requested : 0x8513, expecting : 0xde1"},
        {"cube at 2D", [](Ktx& k) { k = sixFaces(1); }, GL20::GL_TEXTURE_2D,
         "You must specify either GL_TEXTURE_CUBE_MAP to bind all 6 faces of the cube or the requested face "
         "GL_TEXTURE_CUBE_MAP_POSITIVE_X and followings."},
        {"short level", [](Ktx& k) { k.images[0][0].resize(4); }, GL20::GL_TEXTURE_2D,
         "KTX file '" + (temp / "image.ktx") + "': level 0 holds 4 bytes, its size needs 16"},
    };
    for (const Row& row : rows) {
        Ktx ktx;
        row.change(ktx);
        KTXTextureData data(write(ktx), false);
        // Has to succeed in every row: these files are well formed, and their layout is judged
        // when they are consumed.
        data.prepare();
        recording.calls.clear();
        EXPECT_EQ(row.message, messageOf([&] { data.consumeCustomData(row.target); })) << row.what;
        // The checks come before the first upload, so a rejected file leaves the texture
        // untouched.
        EXPECT_TRUE(recording.named("glTexImage2D").empty()) << row.what;
    }
}

TEST_F(KTXTextureDataTest, DamagedFilesFailBeforeAnythingIsUploaded) {
    const std::string truncated = "Truncated KTX file '" + (temp / "image.ktx") + "'";
    // 64 header bytes, a 4-byte level size and 16 bytes of pixels, 84 in all. The rows cut this
    // file or alter single bytes.
    std::vector<uint8_t> good = Ktx().bytes();
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    std::vector<uint8_t> badIdentifier = good;
    badIdentifier[5] = 0x32;
    std::vector<uint8_t> badEndianness = good;
    // Byte 12 is the first of the endianness marker, which then matches neither byte order.
    badEndianness[12] = 0x02;
    Ktx manyLevels;
    // The file holds one level and claims a million, so reading has to stop at the end of the
    // data.
    manyLevels.levels = 1000000;
    Ktx hugeKeyValues;
    hugeKeyValues.keyValueBytes = 0;
    std::vector<uint8_t> keyValuesPastTheEnd = hugeKeyValues.bytes();
    // Bytes 60 and 61 are the low bytes of the key value size in a little-endian file. Set to FF
    // they announce 65535 bytes, far past the end.
    keyValuesPastTheEnd[60] = 0xFF;
    keyValuesPastTheEnd[61] = 0xFF;
    Ktx negativeWidth;
    negativeWidth.width = -2;
    const std::vector<Row> rows{
        {"empty", {}, truncated},
        {"identifier only", std::vector<uint8_t>(good.begin(), good.begin() + 12), truncated},
        {"wrong identifier", badIdentifier, "Invalid KTX Header"},
        {"wrong endianness", badEndianness, "Invalid KTX Header"},
        {"cut image", std::vector<uint8_t>(good.begin(), good.end() - 4), truncated},
        {"cut level size", std::vector<uint8_t>(good.begin(), good.begin() + 66), truncated},
        {"levels past the end", manyLevels.bytes(), truncated},
        {"key values past the end", keyValuesPastTheEnd, truncated},
        {"negative width", negativeWidth.bytes(), "Invalid KTX Header"},
    };
    for (const Row& row : rows) {
        KTXTextureData data(writeBytes(row.bytes, "image.ktx"), false);
        EXPECT_EQ(row.message, messageOf([&] { data.prepare(); })) << row.what;
        // A failed prepare() must neither count as prepared nor keep the buffer it read into.
        EXPECT_FALSE(data.isPrepared()) << row.what;
        EXPECT_EQ(0, utils::BufferUtils::getAllocatedBytesUnsafe()) << row.what;
    }
    const std::string zipped = "Couldn't load zktx file '" + (temp / "image.zktx") + "'";
    // One byte too many or too few is enough: the announced length has to match exactly.
    for (const int32_t announced : {static_cast<int32_t>(good.size()) + 1, static_cast<int32_t>(good.size()) - 1}) {
        KTXTextureData data(writeZipped(good, announced, "image.zktx"), false);
        EXPECT_EQ(zipped, messageOf([&] { data.prepare(); })) << announced;
    }
}

TEST_F(KTXTextureDataTest, ContractMessages) {
    KTXTextureData data(write(Ktx()), false);
    EXPECT_EQ("Call prepare() before calling consumeCompressedData()",
              messageOf([&] { data.consumeCustomData(GL20::GL_TEXTURE_2D); }));
    data.prepare();
    // The rejected second call leaves the data prepared, which the check without a context further
    // down relies on.
    EXPECT_EQ("Already prepared", messageOf([&] { data.prepare(); }));
    EXPECT_EQ("This TextureData implementation does not return a Pixmap", messageOf([&] { data.consumePixmap(); }));
    EXPECT_EQ("This TextureData implementation does not return a Pixmap", messageOf([&] { data.disposePixmap(); }));
    EXPECT_EQ("This TextureData implementation directly handles texture formats.",
              messageOf([&] { data.getFormat(); }));
    // An empty handle is accepted by the constructor and reported when the file is needed.
    KTXTextureData noFile(files::FileHandle(), false);
    EXPECT_EQ("Need a file to load from", messageOf([&] { noFile.prepare(); }));
    // A file that passes every check still needs a context to upload to.
    GL20* gl = Doz::gl;
    // The global is cleared for one call and restored at once, so that the fixture can still use
    // GL when it tears down.
    Doz::gl = nullptr;
    EXPECT_EQ("No GL context to upload the KTX file '" + (temp / "image.ktx") + "' to",
              messageOf([&] { data.consumeCustomData(GL20::GL_TEXTURE_2D); }));
    Doz::gl = gl;
}

TEST_F(KTXTextureDataTest, ETC1ImagesAreDecodedWhereGLLacksETC1) {
    Pixmap image(4, 4, Pixmap::Format::RGB888);
    image.setColor(0x0000FFFF);
    image.fill();
    // Encoded without a PKM header, since the KTX header already carries the size. A 4x4 image is
    // a single block of 8 bytes.
    std::unique_ptr<ETC1::ETC1Data> blocks = ETC1::encodeImage(image);
    Ktx ktx;
    // Type and format both zero mark the data as compressed; the internal format then names the
    // compression.
    ktx.glType = 0;
    ktx.glFormat = 0;
    ktx.glInternalFormat = ETC1::ETC1_RGB8_OES;
    ktx.width = 4;
    ktx.height = 4;
    ktx.images = {{std::vector<uint8_t>(blocks->compressedData.address(), blocks->compressedData.address() + 8)}};
    recording.calls.clear();
    Texture texture(write(ktx));
    // The block reaches GL as plain RGB bytes, with the internal format changed to match.
    EXPECT_EQ((std::vector<GLCall>{{"glTexImage2D", {GL20::GL_TEXTURE_2D, 0, GL20::GL_RGB, 4, 4, 0, GL20::GL_RGB,
                                                     GL20::GL_UNSIGNED_BYTE}}}),
              recording.named("glTexImage2D"));
    EXPECT_TRUE(recording.named("glCompressedTexImage2D").empty());
    texture.bind(0);
    // Channel 2 is blue, with some slack for the lossy blocks.
    EXPECT_GE(testing::drawTexture2D(10, 10)[2], 240);
}

}  // namespace
}  // namespace doz::graphics::glutils
