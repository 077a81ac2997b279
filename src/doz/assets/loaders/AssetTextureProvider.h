#pragma once

// Textures for a model from an asset manager, which keeps owning them: the texture must be loaded
// already (the model loader lists it as a dependency).

#include "doz/graphics/d3i/utils/TextureProvider.h"

namespace doz::assets {
class AssetManager;
}

namespace doz::assets::loaders {

class AssetTextureProvider : public graphics::d3i::utils::TextureProvider {
public:
    explicit AssetTextureProvider(AssetManager& assetManager) : assetManager(assetManager) {}
    /// The manager's texture, lent: the returned pointer does not own it.
    std::shared_ptr<graphics::Texture> load(const std::string& fileName) override;

    AssetManager& assetManager;
};

}  // namespace doz::assets::loaders
