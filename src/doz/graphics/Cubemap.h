#pragma once

// The six-face GL texture: a GLTexture at GL_TEXTURE_CUBE_MAP whose faces come from a
// CubemapData. Cube maps whose data is managed are listed per application, like textures.
// Render thread only. The pixmap forms borrow their pixmaps as Texture does.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/CubemapData.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Pixmap.h"
#include "doz/utils/Enums.h"

namespace doz {
class Application;
}

namespace doz::files {
class FileHandle;
}

namespace doz::assets {
class AssetManager;
}

namespace doz::math {
class Vector3;
}

namespace doz::graphics {

template <typename R>
class ManagedResources;

class TextureData;

class Cubemap : public GLTexture {
public:
    /// The faces, in the order of their index (0..5) and GL targets (GL_TEXTURE_CUBE_MAP_POSITIVE_X
    /// + index).
    enum class CubemapSide { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

    static int32_t index(CubemapSide side) { return static_cast<int32_t>(side); }
    static int32_t getGLEnum(CubemapSide side);
    /// Copies the face's up vector into `out` and returns `out`.
    static math::Vector3& getUp(CubemapSide side, math::Vector3& out);
    static math::Vector3& getDirection(CubemapSide side, math::Vector3& out);

    /// Takes a new GL name, uploads the data and, when it is managed, lists the cube map under
    /// Doz::app. A failure deletes the GL name again.
    explicit Cubemap(std::shared_ptr<CubemapData> data);
    /// Faces in the order PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ.
    Cubemap(std::shared_ptr<TextureData> positiveX, std::shared_ptr<TextureData> negativeX,
            std::shared_ptr<TextureData> positiveY, std::shared_ptr<TextureData> negativeY,
            std::shared_ptr<TextureData> positiveZ, std::shared_ptr<TextureData> negativeZ);
    Cubemap(const files::FileHandle& positiveX, const files::FileHandle& negativeX, const files::FileHandle& positiveY,
            const files::FileHandle& negativeY, const files::FileHandle& positiveZ, const files::FileHandle& negativeZ,
            bool useMipMaps = false);
    /// A null pixmap leaves its face empty (and the construction then fails).
    Cubemap(Pixmap* positiveX, Pixmap* negativeX, Pixmap* positiveY, Pixmap* negativeY, Pixmap* positiveZ,
            Pixmap* negativeZ, bool useMipMaps = false);
    /// Blank faces: X faces depth x height, Y faces width x depth, Z faces width x height.
    Cubemap(int32_t width, int32_t height, int32_t depth, Pixmap::Format format);
    ~Cubemap() override;

    /// Uploads `data` into this cube map (the stored data stays).
    void load(CubemapData& data);
    const std::shared_ptr<CubemapData>& getCubemapData() const { return data; }
    bool isManaged() const override { return data->isManaged(); }
    /// Takes a new GL name and uploads the data again; fails with "Tried to reload an unmanaged
    /// Cubemap" for unmanaged data.
    void reload() override;
    int32_t getWidth() const override { return data->getWidth(); }
    int32_t getHeight() const override { return data->getHeight(); }
    int32_t getDepth() const override { return 0; }
    /// Deletes the GL name and leaves the managed list; a second call does nothing.
    void dispose() override;

    static void clearAllCubemaps(Application* app);
    /// Reloads every managed cube map of the application, in order: through the asset manager set
    /// with setAssetManager for the cube maps it knows by name (loaded again in place, with their
    /// data, filters and wraps, and their reference counts kept), directly for the others.
    static void invalidateAllCubemaps(Application* app);
    /// The manager that reloads its cube maps after a context loss (borrowed; null: none). Defined
    /// by the assets library, which callers of it link.
    static void setAssetManager(assets::AssetManager* manager);
    /// "Managed cubemap/app: { " + each application's count and a blank + "}".
    static std::string getManagedStatus();
    /// The number of cube maps listed under Doz::app (0 when it has none).
    static int32_t getNumManagedCubemaps();
    /// Forgets every list and the asset manager, so a test starts clean.
    static void resetForTests();

private:
    void unregister();
    /// Reloads the listed cube maps through the manager (the assets library).
    static void reloadThroughManager(assets::AssetManager& manager, const std::vector<Cubemap*>& cubemaps);

    inline static assets::AssetManager* assetManager = nullptr;
    inline static void (*managerReload)(assets::AssetManager&, const std::vector<Cubemap*>&) = nullptr;

    std::shared_ptr<CubemapData> data;
    friend class ManagedResources<Cubemap>;
    Application* managedBy = nullptr;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::Cubemap::CubemapSide> {
    static constexpr std::string_view typeName = "Cubemap.CubemapSide";
    static constexpr std::array<std::string_view, 6> names{"PositiveX", "NegativeX", "PositiveY",
                                                           "NegativeY", "PositiveZ", "NegativeZ"};
};
