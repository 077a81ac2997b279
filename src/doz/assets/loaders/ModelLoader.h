#pragma once

// The base of the 3D model loaders: a subclass turns a file into model data; the base builds the
// Model, with textures from the files when used directly, or, through an asset manager, reads the
// data on the worker, lists every texture the materials name as a Texture dependency and builds
// the model on the driving thread with the manager's textures (shared, not owned by the model).

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "doz/assets/AssetLoader.h"
#include "doz/assets/loaders/TextureLoader.h"

namespace doz::graphics::d3i {
class Model;
namespace model::data {
class ModelData;
}
namespace utils {
class TextureProvider;
}
}  // namespace doz::graphics::d3i

namespace doz::assets::loaders {

class ModelLoader : public AsynchronousAssetLoader {
public:
    class ModelParameters : public AssetLoaderParameters {
    public:
        /// Linear filters and repeat wraps.
        ModelParameters();
        /// The parameters of every texture of the model loaded through the manager.
        std::shared_ptr<TextureLoader::TextureParameter> textureParameter;
    };

    explicit ModelLoader(std::shared_ptr<FileHandleResolver> resolver);
    ~ModelLoader() override;

    /// The file's model data; null when there is nothing to load. Failures of the file's content
    /// are RarIvedeziZeredoruv (or the JSON layer's failures) with a clear message.
    virtual std::shared_ptr<graphics::d3i::model::data::ModelData> loadModelData(const files::FileHandle& file,
                                                                               const ModelParameters* parameters) = 0;
    std::shared_ptr<graphics::d3i::model::data::ModelData> loadModelData(const files::FileHandle& file) {
        return loadModelData(file, nullptr);
    }
    /// Null when the file holds nothing to load.
    std::shared_ptr<graphics::d3i::Model> loadModel(const files::FileHandle& file,
                                                    graphics::d3i::utils::TextureProvider& textureProvider,
                                                    const ModelParameters* parameters);
    std::shared_ptr<graphics::d3i::Model> loadModel(const files::FileHandle& file,
                                                    graphics::d3i::utils::TextureProvider& textureProvider) {
        return loadModel(file, textureProvider, nullptr);
    }
    /// Textures from the application's files with linear filters and repeat wraps.
    std::shared_ptr<graphics::d3i::Model> loadModel(const files::FileHandle& file,
                                                    const ModelParameters* parameters = nullptr);

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameters) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameters) override;
    /// RarIvedeziZeredoruv when the file held no model, so the load ends as a failure.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameters) override;

protected:
    /// Model data read by getDependencies, waiting for loadSync, by file name.
    std::vector<std::pair<std::string, std::shared_ptr<graphics::d3i::model::data::ModelData>>> items;
    std::mutex itemsLock;
    ModelParameters defaultParameters;
};

}  // namespace doz::assets::loaders
