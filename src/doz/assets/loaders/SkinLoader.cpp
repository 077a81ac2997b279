/*
 * Builds a skin on top of an atlas the manager has already loaded, doing all the work in loadSync.
 * The order there is fixed: atlas, new skin, the caller's resources, then the JSON file.
 */
#include "doz/assets/loaders/SkinLoader.h"

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/scenes/scene2d/ui/Skin.h"

namespace doz::assets::loaders {

namespace {

// Both getDependencies and loadSync name the atlas through this function, so the atlas looked up
// is the one declared. For "ui/a.json" without a parameter path the name is "ui/a.atlas".
std::string skinAtlasName(const files::FileHandle& file, const SkinLoader::SkinParameter* p) {
    if (p != nullptr && p->textureAtlasPath) return *p->textureAtlasPath;
    return file.pathWithoutExtension() + ".atlas";
}

}  // namespace

Dependencies SkinLoader::getDependencies(const std::string&, const files::FileHandle& file,
                                         const AssetLoaderParameters* parameter) {
    const SkinParameter* p = parametersAs<SkinParameter>(parameter);
    std::vector<AssetDescriptor> dependencies;
    dependencies.emplace_back(skinAtlasName(file, p), assetType<graphics::g2d::TextureAtlas>());
    return dependencies;
}

void SkinLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {}

Asset SkinLoader::loadSync(AssetManager& manager, const std::string&, const files::FileHandle& file,
                           const AssetLoaderParameters* parameter) {
    const SkinParameter* p = parametersAs<SkinParameter>(parameter);
    auto* atlas = manager.get<graphics::g2d::TextureAtlas>(skinAtlasName(file, p));
    // Virtual call: a subclass's skin goes through the same resource and file steps below, so
    // newSkin need not do them.
    std::shared_ptr<scenes::scene2d::ui::Skin> skin = newSkin(*atlas);
    if (p != nullptr) {
        for (const auto& add : p->resources) add(*skin);
    }
    skin->load(file);
    return skin;
}

std::shared_ptr<scenes::scene2d::ui::Skin> SkinLoader::newSkin(graphics::g2d::TextureAtlas& atlas) {
    return std::make_shared<scenes::scene2d::ui::Skin>(atlas);
}

}  // namespace doz::assets::loaders
