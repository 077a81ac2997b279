#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/assets/AssetLoader.h"

namespace doz::graphics::g2d {
class TextureAtlas;
}
namespace doz::scenes::scene2d::ui {
class Skin;
}

namespace doz::assets::loaders {

/// Loads a Skin from its JSON file over a TextureAtlas dependency: the skin file's path with
/// ".atlas" for its extension, or the parameter's atlas. The skin borrows the atlas: it is the
/// manager's, which other assets may share, and the manager disposes it when the last goes.
class SkinLoader : public AsynchronousAssetLoader {
public:
    class SkinParameter : public AssetLoaderParameters {
    public:
        /// Adds one named resource to a skin.
        using ResourceAdder = std::function<void(scenes::scene2d::ui::Skin& skin)>;

        SkinParameter() = default;
        explicit SkinParameter(std::string textureAtlasPath) : textureAtlasPath(std::move(textureAtlasPath)) {}
        explicit SkinParameter(std::vector<ResourceAdder> resources) : resources(std::move(resources)) {}
        SkinParameter(std::string textureAtlasPath, std::vector<ResourceAdder> resources)
            : textureAtlasPath(std::move(textureAtlasPath)), resources(std::move(resources)) {}

        /// The atlas asset's name.
        const std::optional<std::string> textureAtlasPath{};
        /// Named objects added to the skin before its file is read, in order.
        const std::vector<ResourceAdder> resources{};
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

protected:
    /// The skin over the atlas; a subclass makes its own skin class.
    virtual std::shared_ptr<scenes::scene2d::ui::Skin> newSkin(graphics::g2d::TextureAtlas& atlas);
};

}  // namespace doz::assets::loaders
