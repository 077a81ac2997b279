#pragma once

// Reads the engine's model format: one JSON document, as JSON text (".d3ij") or binary JSON
// (".d3ib"), version [0, 1]. Keys are found without regard to case. Texture file names must stay
// inside the model file's folder; indices must be 16-bit vertex numbers. One instance reads one
// file at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "doz/assets/loaders/ModelLoader.h"
#include "doz/graphics/d3i/model/data/ModelData.h"

namespace doz::utils {
class BaseJsonReader;
class JsonValue;
}  // namespace doz::utils

namespace doz::graphics::d3i::loader {

class D3iModelLoader : public assets::loaders::ModelLoader {
public:
    static constexpr int16_t VERSION_HI = 0;
    static constexpr int16_t VERSION_LO = 1;

    explicit D3iModelLoader(std::shared_ptr<doz::utils::BaseJsonReader> reader,
                            std::shared_ptr<assets::FileHandleResolver> resolver = nullptr);

    std::shared_ptr<model::data::ModelData> loadModelData(const files::FileHandle& file,
                                                          const ModelParameters* parameters) override;
    using ModelLoader::loadModelData;
    std::shared_ptr<model::data::ModelData> parseModel(const files::FileHandle& file);
    /// The model of a parsed document; textures are looked for in that folder ("" for none).
    std::shared_ptr<model::data::ModelData> parseModel(const doz::utils::JsonValue& json, const std::string& folder);

protected:
    void parseMeshes(model::data::ModelData& model, const doz::utils::JsonValue& json);
    int32_t parseType(const std::string& type);
    std::vector<VertexAttribute> parseAttributes(const doz::utils::JsonValue& attributes);
    void parseMaterials(model::data::ModelData& model, const doz::utils::JsonValue& json, const std::string& materialDir);
    int32_t parseTextureUsage(const std::string& value);
    Color parseColor(const doz::utils::JsonValue& colorArray);
    math::Vector2 readVector2(const doz::utils::JsonValue* vectorArray, float x, float y);
    void parseNodes(model::data::ModelData& model, const doz::utils::JsonValue& json);
    model::data::ModelNode parseNodesRecursively(const doz::utils::JsonValue& json, int32_t depth);
    void parseAnimations(model::data::ModelData& model, const doz::utils::JsonValue& json);

    const std::shared_ptr<doz::utils::BaseJsonReader> reader;
};

}  // namespace doz::graphics::d3i::loader
