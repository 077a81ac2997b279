/*
 * Loads a cube map in two steps joined by `info`: `loadAsync` chooses the source data and prepares
 * it, and `loadSync` puts it into a given or new cube map and applies the sampling state.
 * `loadSync` relies on `info.data` being set, which `loadAsync` ensures by throwing otherwise.
 */
#include "doz/assets/loaders/CubemapLoader.h"

#include "doz/graphics/Cubemap.h"
#include "doz/graphics/CubemapData.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

Dependencies CubemapLoader::getDependencies(const std::string&, const files::FileHandle&,
                                            const AssetLoaderParameters* parameter) {
    parametersAs<CubemapParameter>(parameter);
    return std::nullopt;
}

void CubemapLoader::loadAsync(AssetManager&, const std::string& fileName, const files::FileHandle& file,
                              const AssetLoaderParameters* parameter) {
    const CubemapParameter* p = parametersAs<CubemapParameter>(parameter);
    info.filename = fileName;
    info.data = nullptr;  // never the data of an earlier load
    if (p == nullptr || p->cubemapData == nullptr) {
        info.cubemap = p != nullptr ? p->cubemap : nullptr;
        // Both searches are needed, because ".zktx" does not contain ".ktx".
        if (fileName.find(".ktx") != std::string::npos || fileName.find(".zktx") != std::string::npos) {
            info.data = std::make_shared<graphics::glutils::KTXTextureData>(file, false);
        }
    } else {
        // Given data takes precedence even when the name is that of a KTX file.
        info.data = p->cubemapData;
        info.cubemap = p->cubemap;
    }
    if (info.data == nullptr) {
        utils::throwRarIvedeziZeredoruv("No cube map data for " + fileName + ": neither a KTX file nor given data");
    }
    // Given data may come prepared, so it is not prepared twice.
    if (!info.data->isPrepared()) info.data->prepare();
}

Asset CubemapLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&,
                              const AssetLoaderParameters* parameter) {
    const CubemapParameter* p = parametersAs<CubemapParameter>(parameter);
    std::shared_ptr<graphics::Cubemap> cubemap = info.cubemap;
    if (cubemap != nullptr) {
        // Loading into the given object keeps its identity, so existing holders see the new data.
        cubemap->load(*info.data);
    } else {
        cubemap = std::make_shared<graphics::Cubemap>(info.data);
    }
    // Parameters set all four values, defaults included, so a reload must copy the old ones in to
    // keep them.
    if (p != nullptr) {
        cubemap->setFilter(p->minFilter, p->magFilter);
        cubemap->setWrap(p->wrapU, p->wrapV);
    }
    return cubemap;
}

}  // namespace doz::assets::loaders
