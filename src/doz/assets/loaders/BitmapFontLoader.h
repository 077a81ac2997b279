#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"
#include "doz/graphics/GLTexture.h"

namespace doz::graphics::g2d {
class BitmapFontData;
}

namespace doz::assets::loaders {

/// Loads a BitmapFont: its page images are Texture dependencies, or its one image is a region of
/// a TextureAtlas dependency (`atlasName`). The font borrows them from the manager.
class BitmapFontLoader : public AsynchronousAssetLoader {
public:
    class BitmapFontParameter : public AssetLoaderParameters {
    public:
        /// Page-image fonts only.
        bool flip = false;
        bool genMipMaps = false;
        graphics::TextureFilter minFilter = graphics::TextureFilter::Nearest;
        graphics::TextureFilter magFilter = graphics::TextureFilter::Nearest;
        /// Ready font data instead of reading the file (then nothing is declared: the pages must be
        /// loaded already).
        std::shared_ptr<graphics::g2d::BitmapFontData> bitmapFontData;
        /// The texture atlas asset that holds the font's image as a region.
        std::optional<std::string> atlasName;
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

private:
    std::shared_ptr<graphics::g2d::BitmapFontData> data;
};

}  // namespace doz::assets::loaders
