#pragma once

#include <memory>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::graphics::g2d {
class TextureAtlasData;
}

namespace doz::assets::loaders {

/// Loads a TextureAtlas; each page image is a Texture dependency (named by its file's path),
/// which the atlas borrows from the manager.
class TextureAtlasLoader : public SynchronousAssetLoader {
public:
    class TextureAtlasParameter : public AssetLoaderParameters {
    public:
        TextureAtlasParameter() = default;
        explicit TextureAtlasParameter(bool flip) : flip(flip) {}
        /// Whether the regions are flipped vertically.
        bool flip = false;
    };

    explicit TextureAtlasLoader(std::shared_ptr<FileHandleResolver> resolver);
    ~TextureAtlasLoader() override;

    /// Reads the atlas description (page files beside it).
    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& atlasFile,
                                 const AssetLoaderParameters* parameter) override;
    Asset load(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
               const AssetLoaderParameters* parameter) override;

private:
    std::unique_ptr<graphics::g2d::TextureAtlasData> data;
};

}  // namespace doz::assets::loaders
