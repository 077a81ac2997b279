#pragma once

// A texture source of ETC1 data: uploaded as stored where GL takes ETC1, else decoded to RGB565
// on the CPU. A file-backed source reads its file again at each prepare(); one built from
// ETC1Data can be uploaded once.

#include <cstdint>
#include <memory>
#include <optional>

#include "doz/files/FileHandle.h"
#include "doz/graphics/TextureData.h"
#include "doz/graphics/glutils/ETC1.h"

namespace doz::graphics::glutils {

class ETC1TextureData : public TextureData {
public:
    explicit ETC1TextureData(files::FileHandle file, bool useMipMaps = false);
    /// Takes the data; it is freed after its upload.
    ETC1TextureData(std::unique_ptr<ETC1::ETC1Data> encodedImage, bool useMipMaps);
    ~ETC1TextureData() override;
    ETC1TextureData(const ETC1TextureData&) = delete;
    ETC1TextureData& operator=(const ETC1TextureData&) = delete;

    TextureDataType getType() const override { return TextureDataType::Custom; }
    bool isPrepared() const override { return prepared; }
    void prepare() override;
    /// Always fails: this source uploads itself.
    std::shared_ptr<Pixmap> consumePixmap() override;
    /// Always fails: this source uploads itself.
    bool disposePixmap() const override;
    void consumeCustomData(int32_t target) override;
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    Pixmap::Format getFormat() const override { return Pixmap::Format::RGB565; }
    bool useMipMaps() const override { return useMipMaps_; }
    bool isManaged() const override { return true; }

private:
    std::optional<files::FileHandle> file;
    std::unique_ptr<ETC1::ETC1Data> data;
    bool useMipMaps_;
    int32_t width = 0;
    int32_t height = 0;
    bool prepared = false;
};

}  // namespace doz::graphics::glutils
