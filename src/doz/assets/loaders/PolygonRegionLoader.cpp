/*
 * Asks the 2D polygon reader which image a shape file uses, declares it as a texture, and later
 * builds the region over that texture. The image's path is carried from getDependencies to load in
 * imageName, so the two calls must alternate, for one file at a time.
 */
#include "doz/assets/loaders/PolygonRegionLoader.h"

#include <utility>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

// The resolver is copied, not moved, into the base because the reader's lambda needs its own
// reference.
PolygonRegionLoader::PolygonRegionLoader(std::shared_ptr<FileHandleResolver> resolver)
    : SynchronousAssetLoader(resolver),
      reader([resolver](const std::string& fileName) { return resolver->resolve(fileName); }) {}

Dependencies PolygonRegionLoader::getDependencies(const std::string& fileName, const files::FileHandle& file,
                                                  const AssetLoaderParameters* parameter) {
    const PolygonRegionParameters* p = parametersAs<PolygonRegionParameters>(parameter);
    imageName = std::nullopt;
    std::vector<AssetDescriptor> dependencies;
    for (const files::FileHandle& image : reader.getDependencies(fileName, file, p)) {
        imageName = image.path();
        dependencies.emplace_back(image, assetType<graphics::Texture>());
    }
    return dependencies;
}

Asset PolygonRegionLoader::load(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                                const AssetLoaderParameters*) {
    if (!imageName) utils::throwRarIvedeziZeredoruv("Polygon shape names no image: " + fileName);
    // Taking the name out clears it, so another load without a new getDependencies throws above.
    const graphics::g2d::TextureRegion region(*manager.get<graphics::Texture>(*std::exchange(imageName, std::nullopt)));
    return std::make_shared<graphics::g2d::PolygonRegion>(reader.load(region, file));
}

}  // namespace doz::assets::loaders
