/*
 * Turns effect text into a ParticleEffect in two steps, and writes effects back to text.
 * getDependencies() parses the file, settles the asset names and parks the result in items under
 * the file name; once those assets are loaded, loadSync() takes the entry out and lets the effect
 * and the batches fetch their references from it. The two steps meet only in items, which
 * itemsLock guards. Saving runs the other way: toText() gathers references into a ResourceData and
 * serialises it, and save() writes that string to a file.
 */
#include "doz/graphics/d3i/particles/ParticleEffectLoader.h"

#include <string>
#include <typeinfo>

#include "doz/assets/AssetManager.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/batches/ParticleBatch.h"
#include "doz/graphics/d3i/particles/renderers/Renderers.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/FileStreams.h"
#include "doz/io/Writer.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles {

namespace {

// Null is a valid parameter and means no batches; a parameter of another class throws
// std::bad_cast instead of being ignored.
const ParticleEffectLoader::ParticleEffectLoadParameter* effectLoadParameter(const assets::AssetLoaderParameters* parameter) {
    if (parameter == nullptr) return nullptr;
    const auto* typed = dynamic_cast<const ParticleEffectLoader::ParticleEffectLoadParameter*>(parameter);
    if (typed == nullptr) throw std::bad_cast();
    return typed;
}

}  // namespace

ParticleEffectLoader::ParticleEffectLoader(std::shared_ptr<assets::FileHandleResolver> resolver)
    : AsynchronousAssetLoader(std::move(resolver)) {}

}  // namespace doz::graphics::d3i::particles

// Makes this loader one of the asset manager's default loaders in every program this library is
// linked into: the library's link options name this symbol, so the linker keeps this object (and
// runs the registration at start-up) even in a program that calls nothing else of it.
extern "C" const int dozD3iParticleEffectLoaderRegistration = [] {
    using doz::graphics::d3i::particles::ParticleEffect;
    using doz::graphics::d3i::particles::ParticleEffectLoader;
    doz::assets::AssetManager::addDefaultLoader(
        doz::assets::assetType<ParticleEffect>(),
        [](std::shared_ptr<doz::assets::FileHandleResolver> resolver) -> std::shared_ptr<doz::assets::AssetLoader> {
            // A new loader is made on each call, so items and its lock are not shared between
            // loaders.
            return std::make_shared<ParticleEffectLoader>(std::move(resolver));
        });
    return 1;
}();

namespace doz::graphics::d3i::particles {

std::unique_ptr<ResourceData> ParticleEffectLoader::parse(const std::string& text) {
    doz::utils::JsonReader reader;
    std::unique_ptr<doz::utils::JsonValue> root = reader.parse(text);
    // An empty result, or a root such as an array or a bare number, is refused before ResourceData
    // reads members from it.
    if (root == nullptr || !root->isObject()) throw doz::utils::SerializationException("An effect file holds one JSON object");
    doz::utils::Json json;
    auto data = std::make_unique<ResourceData>();
    data->read(json, *root);
    return data;
}

assets::Dependencies ParticleEffectLoader::getDependencies(const std::string& fileName, const files::FileHandle& file,
                                                           const assets::AssetLoaderParameters* parameter) {
    const auto* typed = effectLoadParameter(parameter);
    std::unique_ptr<ResourceData> data = parse(file.readString());
    // A reference, not a copy: names changed below stay in data, so loadSync() later works with
    // the same names the descriptors carry.
    std::vector<ResourceData::AssetData>& assetsOfFile = data->getAssets();
    for (ResourceData::AssetData& asset : assetsOfFile) {
        // Names from the file stay inside the asset root.
        g2d::detail::checkRelativeName(asset.filename);
        if (!resolve(asset.filename).exists()) {
            // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole
            // name is kept. For an effect in effects/, a textures/fire.png that the resolver
            // cannot find becomes effects/fire.png.
            const std::string name = asset.filename.substr(asset.filename.find_last_of("/\\") + 1);
            asset.filename = file.parent().child(name).path();
        }
    }
    std::vector<assets::AssetDescriptor> descriptors;
    for (const ResourceData::AssetData& asset : assetsOfFile) {
        std::shared_ptr<assets::AssetLoaderParameters> nested;
        // An effect referenced by this one receives the same batches; other asset types get a null
        // parameter.
        if (asset.type == &assets::assetType<ParticleEffect>() && typed != nullptr) {
            nested = std::make_shared<ParticleEffectLoadParameter>(typed->batches);
        }
        descriptors.emplace_back(asset.filename, *asset.type, nested);
    }
    {
        // Parsing is over by now, so the lock covers only the change to items, which loadSync()
        // may be searching on another thread.
        std::lock_guard<std::mutex> lock(itemsLock);
        // A load of this name that failed after this step left its entry: the new file replaces it.
        std::erase_if(items, [&fileName](const auto& item) { return item.first == fileName; });
        items.emplace_back(fileName, std::move(data));
    }
    return descriptors;
}

// Nothing is left to do here, since getDependencies() has already read and parsed the file.
void ParticleEffectLoader::loadAsync(assets::AssetManager&, const std::string&, const files::FileHandle&,
                                     const assets::AssetLoaderParameters*) {}

assets::Asset ParticleEffectLoader::loadSync(assets::AssetManager& manager, const std::string& fileName,
                                             const files::FileHandle&, const assets::AssetLoaderParameters* parameter) {
    const auto* typed = effectLoadParameter(parameter);
    std::unique_ptr<ResourceData> data;
    {
        std::lock_guard<std::mutex> lock(itemsLock);
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->first == fileName) {
                // The entry is used up: a second loadSync() for this name fails unless
                // getDependencies() has run again.
                data = std::move(it->second);
                items.erase(it);
                break;
            }
        }
    }
    if (data == nullptr) doz::utils::throwRarIvedeziZeredoruv("No effect was read for " + fileName);
    // Sharing ownership keeps the effect alive when data is destroyed at the end of this method.
    std::shared_ptr<ParticleEffect> effect = data->resource;
    effect->load(manager, *data);
    if (typed != nullptr && typed->batches) {
        // The batches are borrowed, so the pointers must be non-null and still alive when this
        // step runs, not just when the load was requested.
        for (batches::ParticleBatch* batch : *typed->batches) batch->load(manager, *data);
        effect->setBatch(*typed->batches);
    }
    return assets::Asset(effect);
}

std::string ParticleEffectLoader::toText(ParticleEffect& effect, assets::AssetManager& manager,
                                         const std::optional<std::vector<batches::ParticleBatch*>>& batches,
                                         doz::utils::JsonWriter::OutputType outputType, bool prettyPrint) {
    ResourceData data(effect);
    effect.save(manager, data);
    if (batches) {
        for (batches::ParticleBatch* batch : *batches) {
            bool used = false;
            // One compatible renderer is enough, and once used is true no further renderer is
            // asked. An effect without controllers saves no batch.
            for (const auto& controller : effect.controllers) used = used || controller->renderer->isCompatible(batch);
            if (used) batch->save(manager, data);
        }
    }
    doz::utils::Json json(outputType);
    io::StringWriter sink;
    json.setWriter(sink);
    json.writeObjectStart();
    data.write(json);
    json.writeObjectEnd();
    // Text still buffered in the writer would be missing from the string taken next.
    json.getWriter()->flush();
    std::string text = sink.toString();
    return prettyPrint ? json.prettyPrintJson(text) : text;
}

void ParticleEffectLoader::save(ParticleEffect& effect, const ParticleEffectSaveParameter& parameter) {
    // The whole text is built before the file is touched, so an exception while gathering
    // references leaves an existing file unchanged.
    const std::string text = toText(effect, *parameter.manager, parameter.batches, parameter.jsonOutputType, parameter.prettyPrint);
    parameter.file.writeString(text, false);
}

}  // namespace doz::graphics::d3i::particles
