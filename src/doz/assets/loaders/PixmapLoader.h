/*
 * Declares a two-step loader whose private member carries the decoded image from loadAsync to
 * loadSync.
 */
#pragma once

#include <memory>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::graphics {
// A declaration is enough for the shared_ptr member; code that creates a Pixmap needs the full
// header.
class Pixmap;
}

namespace doz::assets::loaders {

/// Loads a Pixmap, decoded on the worker; parameters are ignored.
class PixmapLoader : public AsynchronousAssetLoader {
public:
    class PixmapParameter : public AssetLoaderParameters {};

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    /// Hands the decoded pixmap out once.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

private:
    // Null before the first loadAsync and after loadSync; there is one slot, so a second loadAsync
    // replaces a pixmap not yet collected.
    std::shared_ptr<graphics::Pixmap> pixmap;
};

}  // namespace doz::assets::loaders
