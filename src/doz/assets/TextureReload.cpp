// The asset manager's side of Texture's reload after a context loss: a texture the manager knows
// by name is unloaded and loaded again into the same object, keeping its reference count.

#include "doz/Doz.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Texture.h"

namespace doz::graphics {

namespace {

/// Puts the reference count back once the texture is loaded again.
class RestoreTextureReferences : public assets::AssetLoaderParameters::LoadedCallback {
public:
    explicit RestoreTextureReferences(int32_t refCount) : refCount(refCount) {}
    void finishedLoading(assets::AssetManager& manager, const std::string& fileName, const assets::AssetType&) override {
        manager.setReferenceCount(fileName, refCount);
    }

private:
    int32_t refCount;
};

}  // namespace

void Texture::setAssetManager(assets::AssetManager* manager) {
    assetManager = manager;
    managerReload = manager != nullptr ? &Texture::reloadThroughManager : nullptr;
}

void Texture::reloadThroughManager(assets::AssetManager& manager, const std::vector<Texture*>& textures) {
    manager.finishLoading();
    for (Texture* texture : textures) {
        const std::optional<std::string> fileName = manager.getAssetFileName(texture);
        if (!fileName) {
            texture->reload();
            continue;
        }
        const int32_t refCount = manager.getReferenceCount(*fileName);
        manager.setReferenceCount(*fileName, 0);
        texture->glHandle = 0;  // the name died with the context: nothing to delete
        auto params = std::make_shared<assets::loaders::TextureLoader::TextureParameter>();
        params->textureData = texture->getTextureData();
        params->minFilter = texture->getMinFilter();
        params->magFilter = texture->getMagFilter();
        params->wrapU = texture->getUWrap();
        params->wrapV = texture->getVWrap();
        params->genMipMaps = texture->data->useMipMaps();
        params->texture = std::static_pointer_cast<Texture>(manager.sharedObject(*fileName));
        params->loadedCallback = std::make_shared<RestoreTextureReferences>(refCount);
        manager.unload(*fileName);
        texture->glHandle = Doz::gl->glGenTexture();
        manager.load(*fileName, assets::assetType<Texture>(), std::move(params));
    }
}

}  // namespace doz::graphics
