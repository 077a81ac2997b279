#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"
#include "doz/graphics/g2d/PolygonRegionLoader.h"

namespace doz::assets::loaders {

/// Loads a PolygonRegion from a polygon shape file; the image it names (or the image beside it)
/// is its Texture dependency, borrowed from the manager. The shape file is read by the 2D
/// polygon reader, which keeps image names inside the shape file's folder.
class PolygonRegionLoader : public SynchronousAssetLoader {
public:
    class PolygonRegionParameters : public AssetLoaderParameters,
                                    public graphics::g2d::PolygonRegionLoader::PolygonRegionParameters {};

    explicit PolygonRegionLoader(std::shared_ptr<FileHandleResolver> resolver);

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    Asset load(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
               const AssetLoaderParameters* parameter) override;

private:
    graphics::g2d::PolygonRegionLoader reader;
    std::optional<std::string> imageName;  // the dependency of the load in progress
};

}  // namespace doz::assets::loaders
