/*
 * Turns an image file into a texture in two steps that share the info member: loadAsync leaves
 * prepared pixel data there, and loadSync builds or refills the texture from it. loadSync must
 * therefore follow loadAsync for the same asset, and info holds one asset at a time.
 */
#include "doz/assets/loaders/TextureLoader.h"

#include "doz/graphics/Texture.h"
#include "doz/graphics/TextureData.h"

namespace doz::assets::loaders {

Dependencies TextureLoader::getDependencies(const std::string&, const files::FileHandle&,
                                            const AssetLoaderParameters* parameter) {
    parametersAs<TextureParameter>(parameter);
    return std::nullopt;
}

void TextureLoader::loadAsync(AssetManager&, const std::string& fileName, const files::FileHandle& file,
                              const AssetLoaderParameters* parameter) {
    const TextureParameter* p = parametersAs<TextureParameter>(parameter);
    info.filename = fileName;
    info.data = nullptr;
    // Ready textureData wins over the file, which is then not read; format and genMipMaps count
    // only for the file.
    if (p == nullptr || p->textureData == nullptr) {
        info.texture = p != nullptr ? p->texture : nullptr;
        info.data = graphics::TextureData::Factory::loadFromFile(file, p != nullptr ? p->format : std::nullopt,
                                                                 p != nullptr && p->genMipMaps);
    } else {
        info.data = p->textureData;
        info.texture = p->texture;
    }
    // Data handed in through the parameters may be prepared already.
    if (!info.data->isPrepared()) info.data->prepare();
}

Asset TextureLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&,
                              const AssetLoaderParameters* parameter) {
    const TextureParameter* p = parametersAs<TextureParameter>(parameter);
    std::shared_ptr<graphics::Texture> texture = info.texture;
    // Refilling the existing object lets everyone who shares it see the new data.
    if (texture != nullptr) {
        texture->load(info.data);
    } else {
        texture = std::make_shared<graphics::Texture>(info.data);
    }
    if (p != nullptr) {
        texture->setFilter(p->minFilter, p->magFilter);
        texture->setWrap(p->wrapU, p->wrapV);
    }
    return texture;
}

}  // namespace doz::assets::loaders
