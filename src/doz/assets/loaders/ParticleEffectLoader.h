#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::assets::loaders {

/// Loads a 2D ParticleEffect on the driving thread, its images taken from a TextureAtlas asset
/// (`atlasFile`, a dependency), a folder (`imagesDir`) or the effect file's folder. Images read
/// from files belong to the effect, not to the manager.
class ParticleEffectLoader : public SynchronousAssetLoader {
public:
    class ParticleEffectParameter : public AssetLoaderParameters {
    public:
        std::optional<std::string> atlasFile;
        /// Put in front of each image name looked up in the atlas.
        std::optional<std::string> atlasPrefix;
        std::optional<files::FileHandle> imagesDir;
    };

    using SynchronousAssetLoader::SynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    Asset load(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
               const AssetLoaderParameters* parameter) override;
};

}  // namespace doz::assets::loaders
