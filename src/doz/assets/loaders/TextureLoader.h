#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Pixmap.h"

namespace doz::graphics {
class Texture;
class TextureData;
}  // namespace doz::graphics

namespace doz::assets::loaders {

/// Loads a Texture: the file is read and decoded on the worker, the texture made on the driving
/// thread. With a texture in the parameters the data is loaded into that texture instead (the
/// reload after a context loss).
class TextureLoader : public AsynchronousAssetLoader {
public:
    class TextureLoaderInfo {
    public:
        std::string filename;
        std::shared_ptr<graphics::TextureData> data;
        std::shared_ptr<graphics::Texture> texture;
    };

    class TextureParameter : public AssetLoaderParameters {
    public:
        /// The format to convert the file to; none keeps the file's.
        std::optional<graphics::Pixmap::Format> format;
        bool genMipMaps = false;
        /// An existing texture to load into.
        std::shared_ptr<graphics::Texture> texture;
        /// Ready data to use instead of reading the file.
        std::shared_ptr<graphics::TextureData> textureData;
        graphics::TextureFilter minFilter = graphics::TextureFilter::Nearest;
        graphics::TextureFilter magFilter = graphics::TextureFilter::Nearest;
        graphics::TextureWrap wrapU = graphics::TextureWrap::ClampToEdge;
        graphics::TextureWrap wrapV = graphics::TextureWrap::ClampToEdge;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    /// Without parameters the texture keeps the texture class's filters and wraps.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

    TextureLoaderInfo info;
};

}  // namespace doz::assets::loaders
