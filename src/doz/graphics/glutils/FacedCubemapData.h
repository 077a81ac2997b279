#pragma once

// Cube-map data from six ordinary texture sources, one per face (indexed by the face's index);
// a face may stay empty until filled. Only level 0 of each face is uploaded.

#include <array>
#include <cstdint>
#include <memory>

#include "doz/graphics/Cubemap.h"
#include "doz/graphics/CubemapData.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/TextureData.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics::glutils {

class FacedCubemapData : public CubemapData {
public:
    using CubemapSide = Cubemap::CubemapSide;

    /// Six empty faces.
    FacedCubemapData() = default;
    FacedCubemapData(std::shared_ptr<TextureData> positiveX, std::shared_ptr<TextureData> negativeX,
                     std::shared_ptr<TextureData> positiveY, std::shared_ptr<TextureData> negativeY,
                     std::shared_ptr<TextureData> positiveZ, std::shared_ptr<TextureData> negativeZ);
    FacedCubemapData(const files::FileHandle& positiveX, const files::FileHandle& negativeX,
                     const files::FileHandle& positiveY, const files::FileHandle& negativeY,
                     const files::FileHandle& positiveZ, const files::FileHandle& negativeZ, bool useMipMaps = false);
    /// Borrowed pixmaps; a null pixmap leaves its face empty.
    FacedCubemapData(Pixmap* positiveX, Pixmap* negativeX, Pixmap* positiveY, Pixmap* negativeY, Pixmap* positiveZ,
                     Pixmap* negativeZ, bool useMipMaps = false);
    /// Blank faces (X: depth x height, Y: width x depth, Z: width x height), disposed after
    /// their upload.
    FacedCubemapData(int32_t width, int32_t height, int32_t depth, Pixmap::Format format);

    void load(CubemapSide side, const files::FileHandle& file);
    /// A null pixmap empties the face.
    void load(CubemapSide side, Pixmap* pixmap);
    bool isComplete() const;
    const std::shared_ptr<TextureData>& getTextureData(CubemapSide side) const;

    /// The largest width of the Z and Y faces present (0 when none).
    int32_t getWidth() const override;
    /// The largest height of the Z and X faces present (0 when none).
    int32_t getHeight() const override;
    /// True when every face is present and managed.
    bool isManaged() const override;
    bool isPrepared() const override { return false; }
    /// Fails with "You need to complete your cubemap data before using it" when a face is empty.
    void prepare() override;
    void consumeCubemapData() override;

private:
    std::array<std::shared_ptr<TextureData>, 6> data;
};

}  // namespace doz::graphics::glutils
