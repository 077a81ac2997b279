#pragma once

// Loads 3D particle effect files for the asset manager: the file is read on the worker (its
// assets become dependencies), and once they are loaded the effect and the batches of the load
// parameter take their references. Also writes effect files. Asset names in a file must stay
// inside the asset root (no absolute names, no ".."); a name not found there is looked for in
// the effect file's own folder.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "doz/assets/AssetLoader.h"
#include "doz/assets/AssetLoaderParameters.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/particles/ResourceData.h"
#include "doz/utils/JsonWriter.h"

namespace doz::graphics::d3i::particles {

class ParticleEffect;
namespace batches {
class ParticleBatch;
}

class ParticleEffectLoader : public assets::AsynchronousAssetLoader {
public:
    class ParticleEffectLoadParameter : public assets::AssetLoaderParameters {
    public:
        explicit ParticleEffectLoadParameter(std::optional<std::vector<batches::ParticleBatch*>> batches)
            : batches(std::move(batches)) {}
        /// The batches (borrowed) the loaded effect is bound to.
        std::optional<std::vector<batches::ParticleBatch*>> batches;
    };

    class ParticleEffectSaveParameter : public assets::AssetLoaderParameters {
    public:
        ParticleEffectSaveParameter(files::FileHandle file, assets::AssetManager& manager,
                                    std::optional<std::vector<batches::ParticleBatch*>> batches,
                                    doz::utils::JsonWriter::OutputType jsonOutputType = doz::utils::JsonWriter::OutputType::minimal,
                                    bool prettyPrint = false)
            : batches(std::move(batches)), file(std::move(file)), manager(&manager), jsonOutputType(jsonOutputType),
              prettyPrint(prettyPrint) {}
        std::optional<std::vector<batches::ParticleBatch*>> batches;
        files::FileHandle file;
        assets::AssetManager* manager;
        doz::utils::JsonWriter::OutputType jsonOutputType;
        bool prettyPrint;
    };

    explicit ParticleEffectLoader(std::shared_ptr<assets::FileHandleResolver> resolver);

    assets::Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                         const assets::AssetLoaderParameters* parameter) override;
    void loadAsync(assets::AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const assets::AssetLoaderParameters* parameter) override;
    /// RarIvedeziZeredoruv when the file was never read by getDependencies.
    assets::Asset loadSync(assets::AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                           const assets::AssetLoaderParameters* parameter) override;
    /// Writes the effect and the compatible batches' references to the parameter's file.
    void save(ParticleEffect& effect, const ParticleEffectSaveParameter& parameter);

    /// Reads an effect file into its resource data (the effect and its references); a malformed
    /// file fails with SerializationException, an unknown asset type with RarIvedeziZeredoruv.
    static std::unique_ptr<ResourceData> parse(const std::string& text);
    /// The text of an effect file.
    static std::string toText(ParticleEffect& effect, assets::AssetManager& manager,
                              const std::optional<std::vector<batches::ParticleBatch*>>& batches,
                              doz::utils::JsonWriter::OutputType outputType, bool prettyPrint);

private:
    std::mutex itemsLock;
    std::vector<std::pair<std::string, std::unique_ptr<ResourceData>>> items;
};

}  // namespace doz::graphics::d3i::particles
