/*
 * Loads a KTX texture container, plain or gzip-packed, and uploads its mip levels and faces
 * directly to GL. prepare parses the header, checks that each level record lies within the data
 * and keeps the bytes in compressedData. consumeCustomData then matches the file against the
 * requested target, uploads and frees the bytes, so another upload needs another prepare. Between
 * those two calls getData can pick out a single face of a level. Later walks over the levels start
 * at imagePos and rely on the bounds and the byte order that prepare established.
 */
#include "doz/graphics/glutils/KTXTextureData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ETC1.h"
#include "doz/graphics/glutils/GzipFiles.h"
#include "doz/graphics/glutils/MipMapGenerator.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/CheckedArithmetic.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

constexpr std::array<uint8_t, 12> IDENTIFIER{0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr int32_t HEADER_SIZE = 64;
constexpr int32_t ETC1_EXTENSION_FORMAT = ETC1::ETC1_RGB8_OES;

// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8. The 64-bit type keeps a size near the
// 32-bit maximum from overflowing.
constexpr int64_t padded(int64_t size) { return (size + 3) & ~int64_t{3}; }

// Halves the side once per level but never goes below 1: a side of 20 is 2 at level 3 and 1 at
// level 5. Levels from 31 up skip the shift, because shifting a 32-bit value by 32 or more is
// undefined.
constexpr int32_t levelSize(int32_t size, int32_t level) { return std::max(1, level >= 31 ? 0 : size >> level); }

std::string hex(int32_t value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%x", static_cast<uint32_t>(value));
    return text.data();
}

[[noreturn]] void failKtx(const std::string& message) { utils::throwRarIvedeziZeredoruv(message); }

/// Bytes per pixel of uncompressed data, or 0 for a combination GL ES does not read.
int32_t bytesPerPixel(int32_t format, int32_t type) {
    // Packed types hold a whole pixel in one value, so their size does not depend on the format.
    switch (type) {
        case GL20::GL_UNSIGNED_SHORT_5_6_5:
        case GL20::GL_UNSIGNED_SHORT_4_4_4_4:
        case GL20::GL_UNSIGNED_SHORT_5_5_5_1:
            return 2;
        case 0x8368:  // GL_UNSIGNED_INT_2_10_10_10_REV
        case 0x8C3B:  // GL_UNSIGNED_INT_10F_11F_11F_REV
        case 0x8C3E:  // GL_UNSIGNED_INT_5_9_9_9_REV
        case 0x84FA:  // GL_UNSIGNED_INT_24_8
            return 4;
        case 0x8DAD:  // GL_FLOAT_32_UNSIGNED_INT_24_8_REV
            return 8;
        default:
            break;
    }
    // For the other types the size is bytes per component times components per pixel: GL_RGBA with
    // GL_FLOAT takes 4 * 4 = 16 bytes, GL_RGB with GL_UNSIGNED_BYTE takes 3.
    int32_t component = 0;
    switch (type) {
        case GL20::GL_UNSIGNED_BYTE:
        case GL20::GL_BYTE:
            component = 1;
            break;
        case GL20::GL_UNSIGNED_SHORT:
        case GL20::GL_SHORT:
        case 0x140B:  // GL_HALF_FLOAT
        case 0x8D61:  // GL_HALF_FLOAT_OES
            component = 2;
            break;
        case GL20::GL_UNSIGNED_INT:
        case GL20::GL_INT:
        case GL20::GL_FLOAT:
            component = 4;
            break;
        default:
            return 0;
    }
    switch (format) {
        case GL20::GL_ALPHA:
        case GL20::GL_LUMINANCE:
        case GL20::GL_DEPTH_COMPONENT:
        case 0x1903:  // GL_RED
        case 0x8D94:  // GL_RED_INTEGER
            return component;
        case GL20::GL_LUMINANCE_ALPHA:
        case 0x8227:  // GL_RG
        case 0x8228:  // GL_RG_INTEGER
            return component * 2;
        case GL20::GL_RGB:
        case 0x8D98:  // GL_RGB_INTEGER
            return component * 3;
        case GL20::GL_RGBA:
        case 0x8D99:  // GL_RGBA_INTEGER
            return component * 4;
        default:
            return 0;
    }
}

}  // namespace

KTXTextureData::KTXTextureData(files::FileHandle file, bool genMipMaps)
    : file(std::move(file)), useMipMaps_(genMipMaps) {}

KTXTextureData::~KTXTextureData() { disposePreparedData(); }

void KTXTextureData::truncated() const { failKtx("Truncated KTX file '" + file.path() + "'"); }

void KTXTextureData::prepare() {
    // A second call is refused until the earlier data has been consumed or disposed.
    if (compressedData) failKtx("Already prepared");
    if (file.storedPath().empty()) failKtx("Need a file to load from");
    const std::string name = file.name();
    // The length test keeps size() - 5 from wrapping around for short names. The comparison is
    // case-sensitive, so another spelling of the extension is read as a plain file.
    const bool zipped = name.size() >= 5 && name.compare(name.size() - 5, 5, ".zktx") == 0;
    io::ByteBuffer buffer;
    if (zipped) {
        try {
            buffer = GzipFiles::readLengthPrefixed(file);
        } catch (...) {
            utils::throwRarIvedeziZeredoruv("Couldn't load zktx file '" + file.path() + "'", std::current_exception());
        }
    } else {
        const std::vector<uint8_t> bytes = file.readBytes();
        buffer = io::ByteBuffer::allocateDirect(static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) std::memcpy(buffer.address(), bytes.data(), bytes.size());
    }
    // Registered buffers go back to BufferUtils on any failure below.
    auto release = [&] {
        if (zipped) utils::BufferUtils::disposeUnsafeByteBuffer(buffer);
    };
    try {
        const int32_t size = buffer.capacity();
        for (int32_t i = 0; i < static_cast<int32_t>(IDENTIFIER.size()); ++i) {
            // Checking the length per byte separates two errors: a short file that matches as far
            // as it goes is truncated, while one that differs earlier has an invalid header.
            if (i >= size) truncated();
            if (buffer.get(i) != IDENTIFIER[static_cast<size_t>(i)]) failKtx("Invalid KTX Header");
        }
        if (size < HEADER_SIZE) truncated();
        // The marker is read in the buffer's current order. 0x04030201 means the file already
        // agrees with it, and 0x01020304 means the bytes come out reversed, so the order is
        // switched. The reads of multi-byte values that follow depend on this.
        const int32_t endianness = buffer.getInt(12);
        if (endianness == 0x01020304) {
            buffer.order(buffer.order() == io::ByteOrder::BigEndian ? io::ByteOrder::LittleEndian
                                                                    : io::ByteOrder::BigEndian);
        } else if (endianness != 0x04030201) {
            failKtx("Invalid KTX Header");
        }
        // Twelve identifier bytes and the four marker bytes lie behind. The twelve ints read from
        // here end at 16 + 12 * 4 = 64, which is HEADER_SIZE, so the order of the reads is the
        // file layout and must not change.
        buffer.position(16);
        glType = buffer.getInt();
        glTypeSize = buffer.getInt();
        glFormat = buffer.getInt();
        glInternalFormat = buffer.getInt();
        glBaseInternalFormat = buffer.getInt();
        pixelWidth = buffer.getInt();
        pixelHeight = buffer.getInt();
        pixelDepth = buffer.getInt();
        numberOfArrayElements = buffer.getInt();
        numberOfFaces = buffer.getInt();
        numberOfMipmapLevels = buffer.getInt();
        // A level count of 0 is how KTX asks the loader to generate mipmaps: one level is stored
        // and the rest are made after the upload.
        if (numberOfMipmapLevels == 0) {
            numberOfMipmapLevels = 1;
            useMipMaps_ = true;
        }
        const int32_t bytesOfKeyValueData = buffer.getInt();
        // The fields are read as signed ints, so a value with the top bit set shows up as negative
        // and is rejected before any offset is computed from it.
        if (pixelWidth < 0 || pixelHeight < 0 || pixelDepth < 0 || numberOfArrayElements < 0 || numberOfFaces < 0 ||
            numberOfMipmapLevels < 0 || bytesOfKeyValueData < 0) {
            failKtx("Invalid KTX Header");
        }
        // The levels start after the key/value block: 28 bytes of it put the first level at 64 +
        // 28 = 92. The sum is 64-bit so that a huge length fails the check instead of wrapping.
        const int64_t firstLevel = static_cast<int64_t>(buffer.position()) + bytesOfKeyValueData;
        if (firstLevel > size) truncated();
        imagePos = static_cast<int32_t>(firstLevel);
        // Every level record must lie within the data before anything relies on it.
        int64_t end = imagePos;
        for (int32_t level = 0; level < numberOfMipmapLevels; ++level) {
            // The 4-byte length field itself must fit before it is read.
            if (end + 4 > size) truncated();
            const int32_t imageSize = buffer.getInt(static_cast<int32_t>(end));
            if (imageSize < 0) failKtx("Invalid KTX Header");
            // One record is the length field plus a padded image per face: an image size of 30
            // with 6 faces takes 4 + 32 * 6 = 196 bytes. As end is compared with the file size on
            // each pass, the 64-bit sum cannot overflow, and a huge level count soon runs out of
            // data.
            end += 4 + padded(imageSize) * numberOfFaces;
            if (end > size) truncated();
        }
        if (zipped) {
            // The unpacked buffer already comes from BufferUtils, so it is kept as it is, and
            // disposePreparedData can release either kind in the same way.
            buffer.position(0);
            compressedData = buffer;
        } else {
            // Keep only the header and the levels, in native memory.
            io::ByteBuffer trimmed = utils::BufferUtils::newUnsafeByteBuffer(static_cast<int32_t>(end));
            if (end > 0) std::memcpy(trimmed.address(), buffer.address(), static_cast<size_t>(end));
            // The order found from the marker has to be carried over, because the level lengths
            // are read again from this copy.
            trimmed.order(buffer.order());
            compressedData = trimmed;
        }
    } catch (...) {
        release();
        throw;
    }
}

std::shared_ptr<Pixmap> KTXTextureData::consumePixmap() {
    failKtx("This TextureData implementation does not return a Pixmap");
}

bool KTXTextureData::disposePixmap() const { failKtx("This TextureData implementation does not return a Pixmap"); }

Pixmap::Format KTXTextureData::getFormat() const {
    failKtx("This TextureData implementation directly handles texture formats.");
}

void KTXTextureData::consumeCubemapData() { consumeCustomData(GL20::GL_TEXTURE_CUBE_MAP); }

// Walks the levels as the upload does and fails if one holds fewer bytes than its dimensions call
// for, so that neither GL nor the ETC1 decoder reads beyond a level that is too short.
void KTXTextureData::checkLevelSizes(bool compressed, bool decodeEtc1) const {
    if (compressed && !decodeEtc1) return;  // GL checks compressed sizes against the format itself
    const int32_t pixelSize = compressed ? 0 : bytesPerPixel(glFormat, glType);
    if (!compressed && pixelSize == 0) {
        failKtx("Unsupported KTX pixel format: glFormat 0x" + hex(glFormat) + ", glType 0x" + hex(glType));
    }
    int64_t position = imagePos;
    for (int32_t level = 0; level < numberOfMipmapLevels; ++level) {
        const int64_t width = levelSize(pixelWidth, level);
        const int64_t height = levelSize(pixelHeight, level);
        const int32_t imageSize = compressedData->getInt(static_cast<int32_t>(position));
        // The sides come from the file: a product that overflows is a level no data can hold.
        const std::optional<int64_t> needed =
            compressed ? utils::checkedMul((width + 3) / 4 * ((height + 3) / 4), int64_t{8})
                       : utils::checkedMul(padded(width * pixelSize), height);
        if (!needed) {
            failKtx("KTX file '" + file.path() + "': level " + std::to_string(level) + " of " + std::to_string(width) +
                 "x" + std::to_string(height) + " pixels is too large");
        }
        if (imageSize < *needed) {
            failKtx("KTX file '" + file.path() + "': level " + std::to_string(level) + " holds " +
                 std::to_string(imageSize) + " bytes, its size needs " + std::to_string(*needed));
        }
        position += 4 + padded(imageSize) * numberOfFaces;
    }
}

void KTXTextureData::consumeCustomData(int32_t target) {
    if (!compressedData) failKtx("Call prepare() before calling consumeCompressedData()");
    bool compressed = false;
    if (glType == 0 || glFormat == 0) {
        // At least one of the two is zero here, so the sum is zero exactly when both are, which is
        // how KTX marks compressed data.
        if (glType + glFormat != 0) failKtx("either both or none of glType, glFormat must be zero");
        compressed = true;
    }
    int32_t textureDimensions = 1;
    int32_t glTarget = GL_TEXTURE_1D;
    // The dimension count follows from which sizes are non-zero: 64x64 with depth 0 is 2D, and
    // height 0 with depth 0 is 1D.
    if (pixelHeight > 0) {
        textureDimensions = 2;
        glTarget = GL20::GL_TEXTURE_2D;
    }
    if (pixelDepth > 0) {
        textureDimensions = 3;
        glTarget = GL_TEXTURE_3D;
    }
    if (numberOfFaces == 6) {
        if (textureDimensions != 2) failKtx("cube map needs 2D faces");
        glTarget = GL20::GL_TEXTURE_CUBE_MAP;
    } else if (numberOfFaces != 1) {
        failKtx("numberOfFaces must be either 1 or 6");
    }
    const std::string unsupported =
        "Unsupported texture format (only 2D texture are supported in Taveno for the time being)";
    if (numberOfArrayElements > 0) {
        if (glTarget == GL_TEXTURE_1D || glTarget == GL20::GL_TEXTURE_2D) failKtx(unsupported);
        failKtx("No API for 3D and cube arrays yet");
    }
    if (glTarget == GL_TEXTURE_1D) failKtx(unsupported);

    int32_t singleFace = -1;
    int32_t baseTarget = target;
    const bool cubeFace =
        target >= GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
    if (numberOfFaces == 6) {
        if (target == GL20::GL_TEXTURE_CUBE_MAP) {
            baseTarget = GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X;
        } else if (cubeFace) {
            // The requested face becomes an index from 0 to 5, while baseTarget stays at the first
            // face so that adding the index gives the requested target back.
            singleFace = target - GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X;
            baseTarget = GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X;
        } else {
            failKtx("You must specify either GL_TEXTURE_CUBE_MAP to bind all 6 faces of the cube or the requested face "
                 "GL_TEXTURE_CUBE_MAP_POSITIVE_X and followings.");
        }
    } else if (target != glTarget && !(glTarget == GL20::GL_TEXTURE_2D && cubeFace)) {
        failKtx("Invalid target requested : 0x" + hex(target) + ", expecting : 0x" + hex(glTarget));
    }

    // Without the driver extension, or with no graphics object to ask, ETC1 images are decoded on
    // the CPU and uploaded as plain RGB888.
    const bool decodeEtc1 =
        compressed && glInternalFormat == ETC1_EXTENSION_FORMAT &&
        !(Doz::graphics != nullptr && Doz::graphics->supportsExtension("GL_OES_compressed_ETC1_RGB8_texture"));
    // Runs before any GL call that changes state, so a level that is too short leaves the texture
    // and the unpack alignment as they were.
    checkLevelSizes(compressed, decodeEtc1);

    if (Doz::gl == nullptr) failKtx("No GL context to upload the KTX file '" + file.path() + "' to");
    GL20& gl = *Doz::gl;
    io::IntBuffer alignment = utils::BufferUtils::newIntBuffer(16);
    gl.glGetIntegerv(GL20::GL_UNPACK_ALIGNMENT, &alignment);
    const int32_t previousAlignment = alignment.get(0);
    // KTX pads uncompressed rows to 4 bytes, so GL must unpack with that alignment or it would
    // read skewed rows. The earlier value is put back after success and after an exception.
    if (previousAlignment != 4) gl.glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 4);
    try {
        io::ByteBuffer& data = *compressedData;
        int32_t position = imagePos;
        for (int32_t level = 0; level < numberOfMipmapLevels; ++level) {
            const int32_t width = levelSize(pixelWidth, level);
            const int32_t height = levelSize(pixelHeight, level);
            const int32_t imageSize = data.getInt(position);
            position += 4;
            const auto paddedSize = static_cast<int32_t>(padded(imageSize));
            for (int32_t face = 0; face < numberOfFaces; ++face) {
                // Unwanted faces are not uploaded, but position still moves past them, or the next
                // length field would be read from the wrong place.
                if (singleFace == -1 || singleFace == face) {
                    io::ByteBuffer view = data.duplicate();
                    view.limit(position + paddedSize);
                    view.position(position);
                    view = view.slice();
                    // The six cube face targets are consecutive GL constants, so the face index
                    // can simply be added. A file with one face adds 0 and keeps the requested
                    // target.
                    const int32_t faceTarget = baseTarget + face;
                    if (decodeEtc1) {
                        ETC1::ETC1Data etc1(width, height, view, 0);
                        std::unique_ptr<Pixmap> pixmap = ETC1::decodeImage(etc1, Pixmap::Format::RGB888);
                        gl.glTexImage2D(faceTarget, level, pixmap->getGLInternalFormat(), pixmap->getWidth(),
                                        pixmap->getHeight(), 0, pixmap->getGLFormat(), pixmap->getGLType(),
                                        &pixmap->getPixels());
                        pixmap->dispose();
                    } else if (compressed) {
                        // GL gets the unpadded imageSize, since it expects the exact size of the
                        // compressed image; the padding only counts for finding the next face.
                        gl.glCompressedTexImage2D(faceTarget, level, glInternalFormat, width, height, 0, imageSize,
                                                  &view);
                    } else {
                        gl.glTexImage2D(faceTarget, level, glInternalFormat, width, height, 0, glFormat, glType, &view);
                    }
                }
                position += paddedSize;
            }
        }
    } catch (...) {
        if (previousAlignment != 4) gl.glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, previousAlignment);
        throw;
    }
    if (previousAlignment != 4) gl.glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, previousAlignment);
    // Generated on the texture's own target: the cube map whenever faces were uploaded.
    if (useMipMaps_) gl.glGenerateMipmap(MipMapGenerator::mipMapTargetOf(baseTarget));
    // Reached only when the whole upload succeeded. After an exception the data stays prepared, so
    // the upload can be tried again, but prepare refuses until the data is disposed.
    disposePreparedData();
}

// Returns nothing before prepare, after the data was freed, or for a level or face out of range.
// With imagePos 64, six faces and image sizes of 64 and 16, level 1 starts at 64 + 4 + 64 * 6 =
// 452, and its face 2 at 456 + 16 * 2 = 488.
std::optional<io::ByteBuffer> KTXTextureData::getData(int32_t level, int32_t face) {
    if (!compressedData || level < 0 || level >= numberOfMipmapLevels || face < 0 || face >= numberOfFaces) {
        return std::nullopt;
    }
    io::ByteBuffer& data = *compressedData;
    int32_t position = imagePos;
    for (int32_t current = 0; current <= level; ++current) {
        const auto paddedSize = static_cast<int32_t>(padded(data.getInt(position)));
        position += 4;
        if (current == level) {
            position += paddedSize * face;
            // The limit is widened first so that the new position lies within it. This moves the
            // prepared buffer's own position, which the upload does not depend on because it
            // tracks its offsets itself.
            data.limit(data.capacity());
            data.position(position);
            io::ByteBuffer view = data.duplicate();
            view.limit(position + paddedSize);
            return view.slice();
        }
        position += paddedSize * numberOfFaces;
    }
    return std::nullopt;
}

void KTXTextureData::disposePreparedData() {
    // Together with the reset below, this lets the destructor run after an upload without
    // releasing the buffer twice.
    if (!compressedData) return;
    utils::BufferUtils::disposeUnsafeByteBuffer(*compressedData);
    compressedData.reset();
}

}  // namespace doz::graphics::glutils
