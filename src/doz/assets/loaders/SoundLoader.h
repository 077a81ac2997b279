#pragma once

#include <memory>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::audio {
class Sound;
}

namespace doz::assets::loaders {

/// Loads a Sound through the application's audio service, on the worker; parameters are
/// ignored.
class SoundLoader : public AsynchronousAssetLoader {
public:
    class SoundParameter : public AssetLoaderParameters {};

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    /// Hands the sound out once; null afterwards.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

protected:
    /// The sound of the last loadAsync, not yet handed out.
    const std::shared_ptr<audio::Sound>& getLoadedSound() const { return sound; }

private:
    std::shared_ptr<audio::Sound> sound;
};

}  // namespace doz::assets::loaders
