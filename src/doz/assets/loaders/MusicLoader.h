#pragma once

#include <memory>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::audio {
class Music;
}

namespace doz::assets::loaders {

/// Loads a Music through the application's audio service, on the worker; parameters are
/// ignored.
class MusicLoader : public AsynchronousAssetLoader {
public:
    class MusicParameter : public AssetLoaderParameters {};

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    /// Hands the music out once; null afterwards.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

protected:
    /// The music of the last loadAsync, not yet handed out.
    const std::shared_ptr<audio::Music>& getLoadedMusic() const { return music; }

private:
    std::shared_ptr<audio::Music> music;
};

}  // namespace doz::assets::loaders
