/*
 * Decodes the image file into a member in loadAsync and moves that member out in loadSync, which
 * must come second.
 */
#include "doz/assets/loaders/PixmapLoader.h"

#include <utility>

#include "doz/graphics/Pixmap.h"

namespace doz::assets::loaders {

Dependencies PixmapLoader::getDependencies(const std::string&, const files::FileHandle&,
                                           const AssetLoaderParameters* parameter) {
    parametersAs<PixmapParameter>(parameter);
    return std::nullopt;
}

void PixmapLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle& file,
                             const AssetLoaderParameters*) {
    // Drops a leftover pixmap before the new one is decoded, and leaves null behind if the
    // constructor throws.
    pixmap = nullptr;
    pixmap = std::make_shared<graphics::Pixmap>(file);
}

Asset PixmapLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {
    return std::exchange(pixmap, nullptr);
}

}  // namespace doz::assets::loaders
