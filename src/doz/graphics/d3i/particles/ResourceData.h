#pragma once

// The in-memory form of an effect file: the effect, every asset its parts refer to (once per
// file name and type) and the save-data records through which each part writes and later reads
// its references and values. Save visits the parts in a fixed order and load must visit them in
// the same order: unnamed records are handed out in creation order. One resource data serves one
// save or one load.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/assets/AssetDescriptor.h"
#include "doz/utils/Json.h"

namespace doz::assets {
class AssetManager;
class AssetType;
}  // namespace doz::assets

namespace doz::graphics::d3i::particles {

class ParticleEffect;

class ResourceData : public doz::utils::Json::Serializable {
public:
    /// What the effect and its parts do to save and load their references.
    class Configurable {
    public:
        virtual ~Configurable() = default;
        virtual void save(assets::AssetManager& manager, ResourceData& resources) = 0;
        virtual void load(assets::AssetManager& manager, ResourceData& resources) = 0;
    };

    class AssetData : public doz::utils::Json::Serializable {
    public:
        AssetData() = default;
        AssetData(std::string filename, const assets::AssetType& type) : filename(std::move(filename)), type(&type) {}
        void write(doz::utils::Json& json) const override;
        /// Only the asset types an effect may refer to (textures, atlases, models, effects); any
        /// other name fails with RarIvedeziZeredoruv "Class not found: " + name.
        void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;
        std::string filename;
        const assets::AssetType* type = nullptr;
    };

    class SaveData : public doz::utils::Json::Serializable {
    public:
        SaveData() = default;
        explicit SaveData(ResourceData& resources) : resources(&resources) {}
        void saveAsset(const std::string& filename, const assets::AssetType& type);
        void save(const std::string& key, std::unique_ptr<doz::utils::JsonValue> value);
        void save(const std::string& key, int32_t value);
        /// The next recorded asset, or none once every one was handed out.
        std::optional<assets::AssetDescriptor> loadAsset();
        /// The value under the key, or null.
        const doz::utils::JsonValue* load(const std::string& key) const;
        void write(doz::utils::Json& json) const override;
        void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

        std::map<std::string, std::unique_ptr<doz::utils::JsonValue>> data;
        std::vector<int32_t> assets;
        int32_t loadIndex = 0;
        ResourceData* resources = nullptr;
    };

    ResourceData() = default;
    /// A resource data for saving the effect (borrowed for the save).
    explicit ResourceData(ParticleEffect& effect);
    ~ResourceData() override;
    ResourceData(const ResourceData&) = delete;
    ResourceData& operator=(const ResourceData&) = delete;

    /// The index of the asset with that name and type, or -1.
    int32_t getAssetData(const std::string& filename, const assets::AssetType& type) const;
    std::vector<assets::AssetDescriptor> getAssetDescriptors() const;
    std::vector<AssetData>& getAssets() { return sharedAssets; }
    SaveData& createSaveData();
    /// A keyed record; a used key fails with std::runtime_error "Key already used, data must be
    /// unique, use a different key".
    SaveData& createSaveData(const std::string& key);
    /// The next unnamed record; IndexOutOfBoundsException when every one was handed out.
    SaveData& getSaveData();
    SaveData* getSaveData(const std::string& key);

    void write(doz::utils::Json& json) const override;
    /// Reads a whole file; the resource's tag must name the effect class. Asset indices of the
    /// records must name assets of the file.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::map<std::string, std::unique_ptr<SaveData>> uniqueData;
    std::vector<std::unique_ptr<SaveData>> data;
    std::vector<AssetData> sharedAssets;
    int32_t currentLoadIndex = 0;
    /// The effect: the caller's while saving, the one read while loading.
    std::shared_ptr<ParticleEffect> resource;
};

}  // namespace doz::graphics::d3i::particles
