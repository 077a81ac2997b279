#pragma once

// A texture and cube-map source of KTX files (".ktx", and ".zktx": the same gzip-wrapped with a
// length prefix). The file's levels and faces go to GL as stored, each face a view of one native
// buffer; ETC1 images are decoded on the CPU where GL lacks ETC1. The source reads its file
// again at each prepare(), so it survives a context loss.
//
// The header and the level records are checked against the bytes present before anything is
// read past the header or sent to GL: a truncated file fails with "Truncated KTX file '<path>'".

#include <cstdint>
#include <memory>
#include <optional>

#include "doz/files/FileHandle.h"
#include "doz/graphics/CubemapData.h"
#include "doz/graphics/TextureData.h"
#include "doz/io/ByteBuffer.h"

namespace doz::graphics::glutils {

class KTXTextureData : public TextureData, public CubemapData {
public:
    // One placeholder value for the targets that have no GL ES 2.0 upload.
    static constexpr int32_t GL_TEXTURE_1D = 0x1234;
    static constexpr int32_t GL_TEXTURE_3D = 0x1234;
    static constexpr int32_t GL_TEXTURE_1D_ARRAY_EXT = 0x1234;
    static constexpr int32_t GL_TEXTURE_2D_ARRAY_EXT = 0x1234;

    KTXTextureData(files::FileHandle file, bool genMipMaps);
    ~KTXTextureData() override;
    KTXTextureData(const KTXTextureData&) = delete;
    KTXTextureData& operator=(const KTXTextureData&) = delete;

    TextureDataType getType() const override { return TextureDataType::Custom; }
    bool isPrepared() const override { return compressedData.has_value(); }
    void prepare() override;
    /// Always fails: this source uploads itself.
    std::shared_ptr<Pixmap> consumePixmap() override;
    /// Always fails: this source uploads itself.
    bool disposePixmap() const override;
    void consumeCustomData(int32_t target) override;
    void consumeCubemapData() override;
    /// pixelWidth and pixelHeight of level 0; -1 until prepared.
    int32_t getWidth() const override { return pixelWidth; }
    int32_t getHeight() const override { return pixelHeight; }
    /// Always fails: the file's own GL formats are used.
    Pixmap::Format getFormat() const override;
    bool useMipMaps() const override { return useMipMaps_; }
    bool isManaged() const override { return true; }

    int32_t getNumberOfMipMapLevels() const { return numberOfMipmapLevels; }
    int32_t getNumberOfFaces() const { return numberOfFaces; }
    int32_t getGlInternalFormat() const { return glInternalFormat; }

    /// A view of one face of one level (the prepared buffer's position moves to it); nullopt when
    /// not prepared or when the level or face is out of range.
    std::optional<io::ByteBuffer> getData(int32_t level, int32_t face);
    /// Frees the prepared buffer.
    void disposePreparedData();

private:
    [[noreturn]] void truncated() const;
    void checkLevelSizes(bool compressed, bool decodeEtc1) const;

    files::FileHandle file;
    int32_t glType = 0;
    int32_t glTypeSize = 0;
    int32_t glFormat = 0;
    int32_t glInternalFormat = 0;
    int32_t glBaseInternalFormat = 0;
    int32_t pixelWidth = -1;
    int32_t pixelHeight = -1;
    int32_t pixelDepth = -1;
    int32_t numberOfArrayElements = 0;
    int32_t numberOfFaces = 0;
    int32_t numberOfMipmapLevels = 0;
    int32_t imagePos = 0;
    std::optional<io::ByteBuffer> compressedData;  // an unsafe buffer (BufferUtils) while prepared
    bool useMipMaps_;
};

}  // namespace doz::graphics::glutils
