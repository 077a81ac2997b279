/*
 * Parses an atlas description in getDependencies, lists one texture per page, and in load fills
 * those textures in and builds the atlas. The parsed data is held between the two calls, so load
 * must follow getDependencies for the same file, and a new getDependencies replaces what was held.
 */
#include "doz/assets/loaders/TextureAtlasLoader.h"

#include <algorithm>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureAtlasData.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

TextureAtlasLoader::TextureAtlasLoader(std::shared_ptr<FileHandleResolver> resolver)
    : SynchronousAssetLoader(std::move(resolver)) {}

TextureAtlasLoader::~TextureAtlasLoader() = default;

Dependencies TextureAtlasLoader::getDependencies(const std::string&, const files::FileHandle& atlasFile,
                                                 const AssetLoaderParameters* parameter) {
    const TextureAtlasParameter* p = parametersAs<TextureAtlasParameter>(parameter);
    data = std::make_unique<graphics::g2d::TextureAtlasData>(atlasFile, atlasFile.parent(), p != nullptr && p->flip);
    std::vector<AssetDescriptor> dependencies;
    for (const auto& page : data->getPages()) {
        // A fresh parameter object for each page, since pages may differ in format, mipmaps and
        // filters.
        auto params = std::make_shared<TextureLoader::TextureParameter>();
        params->format = page->format;
        params->genMipMaps = page->useMipMaps;
        params->minFilter = page->minFilter;
        params->magFilter = page->magFilter;
        dependencies.emplace_back(page->textureFile, assetType<graphics::Texture>(), std::move(params));
    }
    return dependencies;
}

Asset TextureAtlasLoader::load(AssetManager& manager, const std::string& fileName, const files::FileHandle&,
                               const AssetLoaderParameters*) {
    if (data == nullptr) utils::throwRarIvedeziZeredoruv("No atlas description read for " + fileName);
    for (const auto& page : data->getPages()) {
        std::string path = page->textureFile.path();
        // Page paths may hold backslashes; "ui\a.png" is looked up as "ui/a.png".
        std::replace(path.begin(), path.end(), '\\', '/');
        page->texture = manager.get<graphics::Texture>(path);
    }
    auto atlas = std::make_shared<graphics::g2d::TextureAtlas>(*data);
    // Released once used, so a repeated load without getDependencies hits the check above instead
    // of reusing old pages.
    data = nullptr;
    return atlas;
}

}  // namespace doz::assets::loaders
