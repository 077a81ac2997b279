/*
 * Turns an effect and its asset references into JSON and back. While saving, each part takes a
 * SaveData record whose saveAsset stores indices into one shared asset list, so an asset used by
 * several parts is written once. While loading, read rebuilds the asset list first, then the
 * records, whose indices it checks against that list, and last the effect. Two cursors drive the
 * hand-out afterwards: currentLoadIndex walks the unnamed records, and the loadIndex of each
 * record walks its assets. Both only move forward, so loading has to repeat the order of saving.
 */
#include "doz/graphics/d3i/particles/ResourceData.h"

#include <stdexcept>
#include <string>

#include "doz/assets/AssetTypes.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles {

using doz::utils::JsonValue;

namespace {

// The asset types an effect file may name; nothing else is ever loaded for an effect.
const assets::AssetType* particleAssetTypeNamed(std::string_view name) {
    const assets::AssetType* known[] = {&assets::assetType<Texture>(), &assets::assetType<g2d::TextureAtlas>(),
                                        &assets::assetType<Model>(), &assets::assetType<ParticleEffect>()};
    for (const assets::AssetType* type : known) {
        // The pointer returned is the very object that assetType hands out, so getAssetData and
        // the batches can compare types by address instead of by name.
        if (type->fullName == name) return type;
    }
    return nullptr;
}

// Both tags are written by write and compared by read, so changing one makes files saved with the
// former text fail to load.
constexpr std::string_view particleSaveDataTag = "doz.graphics.d3i.particles.ResourceData$SaveData";
constexpr std::string_view particleEffectTag = "doz.graphics.d3i.particles.ParticleEffect";

}  // namespace

// Asset records

void ResourceData::AssetData::write(doz::utils::Json& json) const {
    json.writeValue("filename", filename);
    json.writeValue("type", std::string(type != nullptr ? type->fullName : ""));
}

void ResourceData::AssetData::read(doz::utils::Json&, const JsonValue& jsonData) {
    // Name and type stay in locals until the type is known, so a throw leaves the record as it
    // was.
    std::string name = detail::effectString(jsonData, "filename");
    const std::string typeName = detail::effectString(jsonData, "type");
    const assets::AssetType* found = particleAssetTypeNamed(typeName);
    if (found == nullptr) {
        throw doz::utils::RarIvedeziZeredoruv("Class not found: " + typeName,
                                         std::make_exception_ptr(doz::utils::IllegalArgumentException(typeName)));
    }
    filename = std::move(name);
    type = found;
}

// Save-data records

void ResourceData::SaveData::saveAsset(const std::string& filename, const assets::AssetType& type) {
    // The asset joins the shared list only if the same name and type is not there yet, while the
    // record notes the index either way. If two records save the same first texture, sharedAssets
    // holds one entry and both records hold index 0.
    int32_t index = resources->getAssetData(filename, type);
    if (index == -1) {
        resources->sharedAssets.emplace_back(filename, type);
        index = static_cast<int32_t>(resources->sharedAssets.size()) - 1;
    }
    assets.push_back(index);
}

// A second save under the same key replaces the first value. The value may not be null, because
// write dereferences it.
void ResourceData::SaveData::save(const std::string& key, std::unique_ptr<JsonValue> value) { data[key] = std::move(value); }

void ResourceData::SaveData::save(const std::string& key, int32_t value) {
    save(key, std::make_unique<JsonValue>(static_cast<int64_t>(value)));
}

std::optional<assets::AssetDescriptor> ResourceData::SaveData::loadAsset() {
    // loadIndex counts the assets already handed out: with two indices recorded, the first two
    // calls give a descriptor and further calls give none.
    if (loadIndex == static_cast<int32_t>(assets.size())) return std::nullopt;
    const AssetData& asset = resources->sharedAssets.at(static_cast<size_t>(assets[static_cast<size_t>(loadIndex++)]));
    return assets::AssetDescriptor(asset.filename, *asset.type);
}

// The record keeps ownership, so the pointer is good only until the key is saved again or the
// record goes away.
const JsonValue* ResourceData::SaveData::load(const std::string& key) const {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : found->second.get();
}

// Writes bare members, so the caller must have opened an object around the call, as
// ResourceData::write does for both kinds of record.
void ResourceData::SaveData::write(doz::utils::Json& json) const {
    json.writeObjectStart("data");
    for (const auto& [key, value] : data) detail::writeEffectTree(json, &key, *value);
    json.writeObjectEnd();
    json.writeArrayStart("indices");
    for (const int32_t index : assets) json.writeValue(index);
    json.writeArrayEnd();
}

void ResourceData::SaveData::read(doz::utils::Json&, const JsonValue& jsonData) {
    // Values and indices are gathered in locals and merged at the end, so a bad index throws
    // before the record changes.
    std::map<std::string, std::unique_ptr<JsonValue>> values;
    for (const JsonValue& member : detail::effectObject(jsonData, "data")) {
        values[member.name.value_or("")] = std::make_unique<JsonValue>(member);
    }
    std::vector<int32_t> indices;
    for (const JsonValue& index : detail::effectArray(jsonData, "indices")) {
        if (!index.isLong()) throw doz::utils::SerializationException("Asset indices must be integers");
        const int64_t value = index.asLong();
        // Needs the owner's asset list to be filled already. With three shared assets the indices
        // 0 to 2 pass, while -1 and 3 throw; loadAsset can then look them up.
        if (value < 0 || value >= static_cast<int64_t>(resources->sharedAssets.size())) {
            throw doz::utils::SerializationException("Asset index " + std::to_string(value) + " names no asset of the file");
        }
        indices.push_back(static_cast<int32_t>(value));
    }
    for (auto& [key, value] : values) data[key] = std::move(value);
    assets.insert(assets.end(), indices.begin(), indices.end());
}

// The resource data

ResourceData::ResourceData(ParticleEffect& effect) : resource(std::shared_ptr<void>(), &effect) {}

ResourceData::~ResourceData() = default;

int32_t ResourceData::getAssetData(const std::string& filename, const assets::AssetType& type) const {
    // A linear search that returns the first match. The same file name under another type is a
    // different asset.
    for (size_t i = 0; i < sharedAssets.size(); i++) {
        if (sharedAssets[i].filename == filename && sharedAssets[i].type == &type) return static_cast<int32_t>(i);
    }
    return -1;
}

std::vector<assets::AssetDescriptor> ResourceData::getAssetDescriptors() const {
    std::vector<assets::AssetDescriptor> descriptors;
    for (const AssetData& asset : sharedAssets) descriptors.emplace_back(asset.filename, *asset.type);
    return descriptors;
}

ResourceData::SaveData& ResourceData::createSaveData() {
    // Records are held by pointer, so a reference returned earlier stays valid when the vector
    // grows.
    data.push_back(std::make_unique<SaveData>(*this));
    return *data.back();
}

ResourceData::SaveData& ResourceData::createSaveData(const std::string& key) {
    // Tested before the lookup below, because operator[] would itself insert the key.
    if (uniqueData.count(key) != 0) throw std::runtime_error("Key already used, data must be unique, use a different key");
    auto& slot = uniqueData[key];
    slot = std::make_unique<SaveData>(*this);
    return *slot;
}

ResourceData::SaveData& ResourceData::getSaveData() {
    // The cursor moves one record per call, so a part that created two records must also ask for
    // two, or each later part gets its neighbour's data.
    if (currentLoadIndex < 0 || currentLoadIndex >= static_cast<int32_t>(data.size())) {
        throw doz::utils::IndexOutOfBoundsException("Index " + std::to_string(currentLoadIndex) + " out of bounds for length " +
                                               std::to_string(data.size()));
    }
    return *data[static_cast<size_t>(currentLoadIndex++)];
}

ResourceData::SaveData* ResourceData::getSaveData(const std::string& key) {
    // Looking up by key moves no cursor, yet the record found keeps its own loadIndex, so its
    // assets are still handed out just once.
    const auto found = uniqueData.find(key);
    return found == uniqueData.end() ? nullptr : found->second.get();
}

void ResourceData::write(doz::utils::Json& json) const {
    json.writeObjectStart("unique");
    for (const auto& [key, record] : uniqueData) {
        json.writeObjectStart(key);
        // Keyed records carry the class tag and the unnamed ones below do not; read insists on the
        // tag for the keyed ones alone.
        json.writeValue(std::string(detail::effectTagKey), std::string(particleSaveDataTag));
        record->write(json);
        json.writeObjectEnd();
    }
    json.writeObjectEnd();
    json.writeArrayStart("data");
    for (const auto& record : data) {
        json.writeObjectStart();
        record->write(json);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
    json.writeArrayStart("assets");
    for (const AssetData& asset : sharedAssets) {
        json.writeObjectStart();
        asset.write(json);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
    json.writeObjectStart("resource");
    json.writeValue(std::string(detail::effectTagKey), std::string(particleEffectTag));
    // Without an effect the object holds nothing but its tag.
    if (resource != nullptr) resource->write(json);
    json.writeObjectEnd();
}

void ResourceData::read(doz::utils::Json& json, const JsonValue& jsonData) {
    // The assets come first: the records' indices are checked against them.
    std::vector<AssetData> assetsRead;
    for (const JsonValue& asset : detail::effectArray(jsonData, "assets")) {
        AssetData record;
        record.read(json, asset);
        assetsRead.push_back(std::move(record));
    }
    sharedAssets.insert(sharedAssets.end(), assetsRead.begin(), assetsRead.end());
    for (const JsonValue& member : detail::effectObject(jsonData, "unique")) {
        if (detail::effectTag(member) != particleSaveDataTag) {
            throw doz::utils::SerializationException("Not a save-data record: " + detail::effectTag(member));
        }
        auto record = std::make_unique<SaveData>(*this);
        record->read(json, member);
        // If a key occurs twice, the later record replaces the earlier one.
        uniqueData[member.name.value_or("")] = std::move(record);
    }
    std::vector<std::unique_ptr<SaveData>> records;
    for (const JsonValue& element : detail::effectArray(jsonData, "data")) {
        auto record = std::make_unique<SaveData>(*this);
        record->read(json, element);
        records.push_back(std::move(record));
    }
    // The unnamed records replace the former ones as a whole, and only after all of them were
    // read.
    data = std::move(records);
    const JsonValue& effect = detail::effectObject(jsonData, "resource");
    if (detail::effectTag(effect) != particleEffectTag) {
        throw doz::utils::SerializationException("The resource is not an effect: " + detail::effectTag(effect));
    }
    // The effect is made here and owned through the shared pointer, unlike the borrowed one used
    // for saving. It becomes the resource only after its own read succeeded.
    auto read = std::make_shared<ParticleEffect>();
    read->read(json, effect);
    resource = std::move(read);
}

}  // namespace doz::graphics::d3i::particles
