/*
 * Builds a bitmap font in two steps that share the `data` member. `getDependencies` reads the font
 * description, or takes a ready one, and reports the atlas or page textures to load first;
 * `loadSync` then fetches those from the manager and assembles the font. The first step must have
 * run for the same font, since a call for another font in between replaces `data`.
 */
#include "doz/assets/loaders/BitmapFontLoader.h"

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Array.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

Dependencies BitmapFontLoader::getDependencies(const std::string&, const files::FileHandle& file,
                                               const AssetLoaderParameters* parameter) {
    const BitmapFontParameter* p = parametersAs<BitmapFontParameter>(parameter);
    std::vector<AssetDescriptor> dependencies;
    // Ready data wins over `atlasName` here, so the atlas is not declared either. When both are
    // set, `loadSync` still looks the atlas up, and it must be loaded already.
    if (p != nullptr && p->bitmapFontData != nullptr) {
        data = p->bitmapFontData;
        return dependencies;
    }
    data = std::make_shared<graphics::g2d::BitmapFontData>(file, p != nullptr && p->flip);
    if (p != nullptr && p->atlasName) {
        dependencies.emplace_back(*p->atlasName, assetType<graphics::g2d::TextureAtlas>());
        return dependencies;
    }
    // One texture per page image. Without font parameters the texture parameters keep their own
    // defaults.
    for (const std::string& path : data->getImagePaths()) {
        auto textureParams = std::make_shared<TextureLoader::TextureParameter>();
        if (p != nullptr) {
            textureParams->genMipMaps = p->genMipMaps;
            textureParams->minFilter = p->minFilter;
            textureParams->magFilter = p->magFilter;
        }
        dependencies.emplace_back(resolve(path), assetType<graphics::Texture>(), std::move(textureParams));
    }
    return dependencies;
}

// Nothing is left to do here: the description was read in `getDependencies`, and the images load
// as assets of their own.
void BitmapFontLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle&,
                                 const AssetLoaderParameters*) {}

Asset BitmapFontLoader::loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) {
    const BitmapFontParameter* p = parametersAs<BitmapFontParameter>(parameter);
    if (data == nullptr) utils::throwRarIvedeziZeredoruv("No font description read for " + fileName);
    if (p != nullptr && p->atlasName) {
        auto* atlas = manager.get<graphics::g2d::TextureAtlas>(*p->atlasName);
        if (data->getImagePaths().empty()) {
            utils::throwRarIvedeziZeredoruv("Font " + fileName + " names no page image to find in atlas " +
                                            *p->atlasName);
        }
        // Only the first page's base name counts: an image "page0.png" looks for the region
        // "page0". The description serves just for this name, as the font is built from the file
        // and the region.
        const std::string name = file.sibling(data->getImagePaths().front()).nameWithoutExtension();
        graphics::g2d::AtlasRegion* region = atlas->findRegion(name);
        if (region == nullptr) {
            utils::throwRarIvedeziZeredoruv("Could not find font region " + name + " in atlas " + *p->atlasName);
        }
        return std::make_shared<graphics::g2d::BitmapFont>(file, *region);
    }
    const std::vector<std::string>& paths = data->getImagePaths();
    utils::Array<graphics::g2d::TextureRegion> regions(static_cast<int32_t>(paths.size()));
    // Regions are added in path order, so a region's index is its page's index.
    for (const std::string& path : paths) {
        regions.add(graphics::g2d::TextureRegion(*manager.get<graphics::Texture>(path)));
    }
    // The exchange hands the description to the font and leaves `data` null, so a later font
    // cannot pick it up. `paths` refers into that description, which is why the loop comes first.
    auto font = std::make_shared<graphics::g2d::BitmapFont>(std::exchange(data, nullptr), &regions, true);
    return font;
}

}  // namespace doz::assets::loaders
