#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Pixmap.h"

namespace doz::graphics {
class Cubemap;
class CubemapData;
}  // namespace doz::graphics

namespace doz::assets::loaders {

/// Loads a Cubemap from a KTX file (".ktx" or ".zktx" anywhere in the name, no mipmaps) or from
/// the data in its parameters; with a cube map in the parameters the data goes into that one.
class CubemapLoader : public AsynchronousAssetLoader {
public:
    class CubemapLoaderInfo {
    public:
        std::string filename;
        std::shared_ptr<graphics::CubemapData> data;
        std::shared_ptr<graphics::Cubemap> cubemap;
    };

    class CubemapParameter : public AssetLoaderParameters {
    public:
        /// Not used by the loader.
        std::optional<graphics::Pixmap::Format> format;
        std::shared_ptr<graphics::Cubemap> cubemap;
        std::shared_ptr<graphics::CubemapData> cubemapData;
        graphics::TextureFilter minFilter = graphics::TextureFilter::Nearest;
        graphics::TextureFilter magFilter = graphics::TextureFilter::Nearest;
        graphics::TextureWrap wrapU = graphics::TextureWrap::ClampToEdge;
        graphics::TextureWrap wrapV = graphics::TextureWrap::ClampToEdge;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    /// A name that is no KTX file, without data in the parameters, fails: there is nothing to read.
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

    CubemapLoaderInfo info;
};

}  // namespace doz::assets::loaders
