/*
 * Reads model data in getDependencies, where the texture names are first needed, and keeps it in a
 * list until loadSync builds the Model from it. The list is keyed by file name and guarded by
 * itemsLock, because the two calls may come from different threads. loadModel bypasses the list
 * and builds a Model directly through whichever texture provider it is given.
 */
#include "doz/assets/loaders/ModelLoader.h"

#include <algorithm>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/AssetTextureProvider.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/model/data/ModelData.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

// Wraps the manager's raw pointer in a shared_ptr whose deleter does nothing, so dropping the last
// reference leaves the texture alone. The pointer stays good just as long as the manager keeps the
// texture.
std::shared_ptr<graphics::Texture> AssetTextureProvider::load(const std::string& fileName) {
    graphics::Texture* texture = assetManager.get<graphics::Texture>(fileName);
    return std::shared_ptr<graphics::Texture>(texture, [](graphics::Texture*) {});
}

// defaultParameters is built here as well, so these settings also apply when a load passes no
// parameters.
ModelLoader::ModelParameters::ModelParameters() : textureParameter(std::make_shared<TextureLoader::TextureParameter>()) {
    textureParameter->minFilter = textureParameter->magFilter = graphics::TextureFilter::Linear;
    textureParameter->wrapU = textureParameter->wrapV = graphics::TextureWrap::Repeat;
}

ModelLoader::ModelLoader(std::shared_ptr<FileHandleResolver> resolver) : AsynchronousAssetLoader(std::move(resolver)) {}

ModelLoader::~ModelLoader() = default;

std::shared_ptr<graphics::d3i::Model> ModelLoader::loadModel(const files::FileHandle& file,
                                                             graphics::d3i::utils::TextureProvider& textureProvider,
                                                             const ModelParameters* parameters) {
    const auto data = loadModelData(file, parameters);
    if (data == nullptr) return nullptr;
    return std::make_shared<graphics::d3i::Model>(*data, textureProvider);
}

std::shared_ptr<graphics::d3i::Model> ModelLoader::loadModel(const files::FileHandle& file,
                                                             const ModelParameters* parameters) {
    graphics::d3i::utils::TextureProvider::FileTextureProvider provider;
    return loadModel(file, provider, parameters);
}

Dependencies ModelLoader::getDependencies(const std::string& fileName, const files::FileHandle& file,
                                          const AssetLoaderParameters* parameters) {
    const ModelParameters* p = parametersAs<ModelParameters>(parameters);
    std::vector<AssetDescriptor> dependencies;
    auto data = loadModelData(file, p);
    // An empty list, with nothing stored in items: loadSync then finds no data for the name and
    // throws.
    if (data == nullptr) return dependencies;
    {
        std::lock_guard<std::mutex> lock(itemsLock);
        items.emplace_back(fileName, data);
    }
    const auto& textureParameter = p != nullptr ? p->textureParameter : defaultParameters.textureParameter;
    for (const auto& material : data->materials) {
        if (!material.textures) continue;
        for (const auto& texture : *material.textures) {
            // Two materials naming the same file yield two entries; all entries share one
            // parameter object.
            dependencies.emplace_back(texture.fileName, assetType<graphics::Texture>(), textureParameter);
        }
    }
    return dependencies;
}

// Empty because getDependencies has already read the file.
void ModelLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {}

Asset ModelLoader::loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle&,
                            const AssetLoaderParameters*) {
    std::shared_ptr<graphics::d3i::model::data::ModelData> data;
    {
        std::lock_guard<std::mutex> lock(itemsLock);
        // Takes the last match and removes all of them: with items a, b, a and the name a, data is
        // the third entry's and b alone remains.
        for (auto it = items.begin(); it != items.end();) {
            if (it->first == fileName) {
                data = it->second;
                it = items.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (data == nullptr) utils::throwRarIvedeziZeredoruv("No model in " + fileName);
    AssetTextureProvider provider(manager);
    auto result = std::make_shared<graphics::d3i::Model>(*data, provider);
    // The manager owns the textures: the model must not dispose them.
    auto& disposables = result->getManagedDisposables();
    disposables.erase(std::remove_if(disposables.begin(), disposables.end(),
                                     [](const std::shared_ptr<utils::Disposable>& disposable) {
                                         // The cast gives null for any other disposable, so those
                                         // stay in the list and remain the model's to dispose.
                                         return dynamic_cast<graphics::Texture*>(disposable.get()) != nullptr;
                                     }),
                      disposables.end());
    return result;
}

}  // namespace doz::assets::loaders
