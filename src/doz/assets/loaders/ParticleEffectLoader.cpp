/*
 * Chooses where a particle effect's images come from and loads the effect in a single call.
 * getDependencies and load test the same atlasFile setting, so the atlas that load asks the
 * manager for is the one that was declared beforehand.
 */
#include "doz/assets/loaders/ParticleEffectLoader.h"

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/g2d/ParticleEffect.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/TextureAtlas.h"

namespace doz::assets::loaders {

Dependencies ParticleEffectLoader::getDependencies(const std::string&, const files::FileHandle&,
                                                   const AssetLoaderParameters* parameter) {
    const ParticleEffectParameter* p = parametersAs<ParticleEffectParameter>(parameter);
    if (p == nullptr || !p->atlasFile) return std::nullopt;
    std::vector<AssetDescriptor> dependencies;
    dependencies.emplace_back(*p->atlasFile, assetType<graphics::g2d::TextureAtlas>());
    return dependencies;
}

Asset ParticleEffectLoader::load(AssetManager& manager, const std::string&, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) {
    const ParticleEffectParameter* p = parametersAs<ParticleEffectParameter>(parameter);
    auto effect = std::make_shared<graphics::g2d::ParticleEffect>();
    // Order matters when several settings are given: atlasFile wins over imagesDir, and the effect
    // file's own folder is the fallback. With both set, imagesDir is ignored.
    if (p != nullptr && p->atlasFile) {
        effect->load(file, *manager.get<graphics::g2d::TextureAtlas>(*p->atlasFile), p->atlasPrefix.value_or(""));
    } else if (p != nullptr && p->imagesDir) {
        effect->load(file, *p->imagesDir);
    } else {
        effect->load(file, file.parent());
    }
    return effect;
}

}  // namespace doz::assets::loaders
