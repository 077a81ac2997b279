// The asset manager's side of the reload of textures and cube maps after a context loss: an object
// the manager knows by name is unloaded and loaded again into the same object, with its data and
// its sampling state, keeping its reference count.

#include <optional>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/CubemapLoader.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/graphics/Cubemap.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Texture.h"

namespace doz::graphics {

namespace {

/// Puts the reference count back once the object is loaded again.
class RestoreReferences : public assets::AssetLoaderParameters::LoadedCallback {
public:
    explicit RestoreReferences(int32_t refCount) : refCount(refCount) {}
    void finishedLoading(assets::AssetManager& manager, const std::string& fileName, const assets::AssetType&) override {
        manager.setReferenceCount(fileName, refCount);
    }

private:
    int32_t refCount;
};

/// Reloads each object through the manager when it knows the object by name, directly otherwise.
/// The count is set aside and the object unloaded: `setHandle(object, 0)` first, because its GL
/// name died with the context and so must not be deleted, and the object itself stays alive in
/// the parameter `parameterFor(object, fileName)` makes. Then it takes a new GL name and is queued
/// again with that parameter, whose callback puts the count back.
template <typename T, typename ParameterFor, typename SetHandle>
void reloadInPlace(assets::AssetManager& manager, const std::vector<T*>& objects, ParameterFor parameterFor,
                   SetHandle setHandle) {
    manager.finishLoading();
    for (T* object : objects) {
        const std::optional<std::string> fileName = manager.getAssetFileName(object);
        if (!fileName) {
            object->reload();
            continue;
        }
        const int32_t refCount = manager.getReferenceCount(*fileName);
        manager.setReferenceCount(*fileName, 0);
        setHandle(*object, 0);
        std::shared_ptr<assets::AssetLoaderParameters> params = parameterFor(*object, *fileName);
        params->loadedCallback = std::make_shared<RestoreReferences>(refCount);
        manager.unload(*fileName);
        setHandle(*object, Doz::gl->glGenTexture());
        manager.load(*fileName, assets::assetType<T>(), std::move(params));
    }
}

/// A loader parameter carrying the object's filters and wraps.
template <typename Parameter>
std::shared_ptr<Parameter> samplingOf(const GLTexture& object) {
    auto params = std::make_shared<Parameter>();
    params->minFilter = object.getMinFilter();
    params->magFilter = object.getMagFilter();
    params->wrapU = object.getUWrap();
    params->wrapV = object.getVWrap();
    return params;
}

}  // namespace

void Texture::setAssetManager(assets::AssetManager* manager) {
    assetManager = manager;
    managerReload = manager != nullptr ? &Texture::reloadThroughManager : nullptr;
}

void Texture::reloadThroughManager(assets::AssetManager& manager, const std::vector<Texture*>& textures) {
    reloadInPlace(
        manager, textures,
        [&manager](Texture& texture, const std::string& fileName) {
            auto params = samplingOf<assets::loaders::TextureLoader::TextureParameter>(texture);
            params->textureData = texture.getTextureData();
            params->genMipMaps = texture.data->useMipMaps();
            params->texture = std::static_pointer_cast<Texture>(manager.sharedObject(fileName));
            return params;
        },
        [](Texture& texture, int32_t handle) { texture.glHandle = handle; });
}

void Cubemap::setAssetManager(assets::AssetManager* manager) {
    assetManager = manager;
    managerReload = manager != nullptr ? &Cubemap::reloadThroughManager : nullptr;
}

void Cubemap::reloadThroughManager(assets::AssetManager& manager, const std::vector<Cubemap*>& cubemaps) {
    reloadInPlace(
        manager, cubemaps,
        [&manager](Cubemap& cubemap, const std::string& fileName) {
            auto params = samplingOf<assets::loaders::CubemapLoader::CubemapParameter>(cubemap);
            params->cubemapData = cubemap.getCubemapData();
            params->cubemap = std::static_pointer_cast<Cubemap>(manager.sharedObject(fileName));
            return params;
        },
        [](Cubemap& cubemap, int32_t handle) { cubemap.glHandle = handle; });
}

}  // namespace doz::graphics
