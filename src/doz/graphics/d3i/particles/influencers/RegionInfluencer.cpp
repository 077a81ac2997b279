/*
 * Fills a texture channel with the region coordinates and billboard half sizes that sprite
 * renderers pass to their batch. Single writes its slots once in init, Random writes at activation
 * and Animated at each update, all through writeRegion, so allocateChannels has to run before any
 * of them. The regions are value copies in one list, and an empty list makes all three do nothing.
 * For a stored effect, read replaces the list first, then load refreshes the named regions from
 * the atlas; save records only the atlas reference.
 */
#include "doz/graphics/d3i/particles/influencers/RegionInfluencer.h"

#include <algorithm>
#include <string>

#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles::influencers {

using FloatChannel = ParallelArray::FloatChannel;

void RegionInfluencer::AspectTextureRegion::set(const g2d::TextureRegion& region) {
    u = region.getU();
    v = region.getV();
    u2 = region.getU2();
    v2 = region.getV2();
    // Height over width, halved: a region 64 wide and 32 high gives 32 / 64 * 0.5 = 0.25. Paired
    // with the fixed half width of 0.5 in writeRegion, this keeps the region's proportions on the
    // billboard.
    halfInvAspectRatio = static_cast<float>(region.getRegionHeight()) / static_cast<float>(region.getRegionWidth()) * 0.5f;
    // Only an atlas region brings a name. For a plain region imageName stays as it was, so one
    // that never had a name is passed over by updateUV.
    if (const auto* atlasRegion = dynamic_cast<const g2d::AtlasRegion*>(&region)) imageName = atlasRegion->name;
}

void RegionInfluencer::AspectTextureRegion::updateUV(const g2d::TextureAtlas& atlas) {
    if (!imageName) return;
    const g2d::AtlasRegion* region = atlas.findRegion(*imageName);
    if (region == nullptr) return;
    // set would replace imageName with the name of the region it is given. The stored name is
    // copied out first and put back after, so the key used for later lookups stays the one that
    // was saved.
    const std::optional<std::string> name = imageName;
    set(*region);
    imageName = name;
}

RegionInfluencer::RegionInfluencer() {
    AspectTextureRegion whole;
    whole.u2 = 1;
    whole.v2 = 1;
    // Half of a height to width ratio of 1, equal to the half width in writeRegion, hence a
    // square.
    whole.halfInvAspectRatio = 0.5f;
    regions.push_back(whole);
}

RegionInfluencer::RegionInfluencer(int32_t regionCount) {
    // A negative count cast to size_t would turn into a huge request and make reserve throw, so
    // only positive counts get through.
    if (regionCount > 0) regions.reserve(static_cast<size_t>(regionCount));
}

RegionInfluencer::RegionInfluencer(const g2d::TextureRegion& region)
    : RegionInfluencer(std::vector<const g2d::TextureRegion*>{&region}) {}

RegionInfluencer::RegionInfluencer(const std::vector<const g2d::TextureRegion*>& list) {
    setAtlasName(std::nullopt);
    regions.reserve(list.size());
    add(list);
}

RegionInfluencer::RegionInfluencer(Texture& texture) {
    // A local is enough here, because add copies the values before the constructor returns. The
    // half height follows the texture's own proportions, unlike the square of the default
    // constructor.
    const g2d::TextureRegion whole(texture);
    add({&whole});
}

// The copy keeps the atlas's name: without it a saved copy would name no atlas, its regions would
// no longer follow the atlas, and, the influencers of an effect sharing one list of atlas
// references taken in turn, loading would hand the copy the atlas of an influencer after it.
RegionInfluencer::RegionInfluencer(const RegionInfluencer& other) : regions(other.regions), atlasName(other.atlasName) {}

void RegionInfluencer::add(const std::vector<const g2d::TextureRegion*>& list) {
    regions.reserve(regions.size() + list.size());
    // Each pointer is dereferenced, so none may be null. Nothing keeps the pointers, and the
    // caller may drop its regions afterwards.
    for (const g2d::TextureRegion* region : list) regions.emplace_back(*region);
}

void RegionInfluencer::clear() {
    // The name goes with the regions, so save writes no reference until setAtlasName or load
    // supplies a name again.
    atlasName.reset();
    regions.clear();
}

void RegionInfluencer::allocateChannels() {
    regionChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::TextureRegion());
}

void RegionInfluencer::writeRegion(const AspectTextureRegion& region, int32_t particle) {
    // Slots are counted in particles and the data in floats: with a stride of 6, particle 3 would
    // start at float 18.
    const auto at = static_cast<size_t>(particle * regionChannel->strideSize);
    auto& data = regionChannel->data;
    data[at + ParticleChannels::UOffset] = region.u;
    data[at + ParticleChannels::VOffset] = region.v;
    data[at + ParticleChannels::U2Offset] = region.u2;
    data[at + ParticleChannels::V2Offset] = region.v2;
    data[at + ParticleChannels::HalfWidthOffset] = 0.5f;
    data[at + ParticleChannels::HalfHeightOffset] = region.halfInvAspectRatio;
}

void RegionInfluencer::save(assets::AssetManager&, ResourceData& resources) {
    if (!atlasName) return;
    ResourceData::SaveData* data = resources.getSaveData(std::string(ASSET_DATA));
    // The entry is shared under one key, so it is created only when absent and later influencers
    // add their reference to the same one.
    if (data == nullptr) data = &resources.createSaveData(std::string(ASSET_DATA));
    data->saveAsset(*atlasName, assets::assetType<g2d::TextureAtlas>());
}

void RegionInfluencer::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData* data = resources.getSaveData(std::string(ASSET_DATA));
    if (data == nullptr) return;
    // References are handed out in turn, so influencers have to load in the order in which they
    // were saved.
    const auto descriptor = data->loadAsset();
    // An influencer saved without an atlas keeps the coordinates it stored.
    if (!descriptor || descriptor->type != &assets::assetType<g2d::TextureAtlas>()) return;
    // The descriptor's type was compared above, which is what entitles this cast to treat the
    // result as an atlas.
    const auto* atlas = static_cast<const g2d::TextureAtlas*>(manager.get(*descriptor));
    for (AspectTextureRegion& region : regions) region.updateUV(*atlas);
    // Kept, as a copy keeps it, so the loaded effect saved again still names its atlas and its
    // regions follow the atlas when it is packed anew.
    atlasName = descriptor->fileName;
}

// The atlas name is not written here, since it travels through save. An unnamed region survives
// the round trip because read accepts a null or absent imageName.
void RegionInfluencer::write(doz::utils::Json& json) const {
    json.writeArrayStart("regions");
    for (const AspectTextureRegion& region : regions) {
        json.writeObjectStart();
        json.writeValue("u", region.u);
        json.writeValue("v", region.v);
        json.writeValue("u2", region.u2);
        json.writeValue("v2", region.v2);
        json.writeValue("halfInvAspectRatio", region.halfInvAspectRatio);
        json.writeValue("imageName", region.imageName);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
}

void RegionInfluencer::read(doz::utils::Json&, const doz::utils::JsonValue& jsonData) {
    // Built aside and moved in at the end, so an exception part way, or an empty list, leaves the
    // current regions untouched.
    std::vector<AspectTextureRegion> read;
    for (const doz::utils::JsonValue& element : detail::effectArray(jsonData, "regions")) {
        AspectTextureRegion region;
        region.u = detail::effectFloat(element, "u");
        region.v = detail::effectFloat(element, "v");
        region.u2 = detail::effectFloat(element, "u2");
        region.v2 = detail::effectFloat(element, "v2");
        region.halfInvAspectRatio = detail::effectFloat(element, "halfInvAspectRatio");
        const doz::utils::JsonValue* name = element.get("imageName");
        if (name != nullptr && !name->isNull()) region.imageName = detail::effectString(element, "imageName");
        read.push_back(std::move(region));
    }
    if (read.empty()) throw doz::utils::SerializationException("A region influencer needs at least one region");
    regions = std::move(read);
}

void RegionInfluencer::Single::init() {
    if (regions.empty()) return;
    // Slots are filled ahead of use, because Single does nothing when a particle is activated: one
    // that starts later finds its region in place. The smaller count bounds the writes; a maximum
    // of 200 with a capacity of 100 fills slots 0 to 99.
    const int32_t slots = std::min(controller->emitter->maxParticleCount, controller->particles->capacity);
    for (int32_t p = 0; p < slots; p++) writeRegion(regions.front(), p);
}

void RegionInfluencer::Random::activateParticles(int32_t startIndex, int32_t count) {
    if (regions.empty()) return;
    for (int32_t p = startIndex; p < startIndex + count; p++) {
        // The upper bound is inclusive, hence the minus one: three regions give a pick of 0, 1 or
        // 2.
        const int32_t pick = math::MathUtils::random(static_cast<int32_t>(regions.size()) - 1);
        writeRegion(regions[static_cast<size_t>(pick)], p);
    }
}

void RegionInfluencer::Animated::allocateChannels() {
    // The base call sets regionChannel; without it writeRegion would go through a null pointer in
    // update.
    RegionInfluencer::allocateChannels();
    lifeChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Life());
}

void RegionInfluencer::Animated::update() {
    if (regions.empty()) return;
    // Life percent is scaled by the last index, not by the count. With five regions, 0.5 gives
    // frame 2, 0.99 gives 3.96 and so frame 3, and the last region appears only once the percent
    // reaches 1.
    const int32_t last = static_cast<int32_t>(regions.size()) - 1;
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float lifePercent =
            lifeChannel->data[static_cast<size_t>(p * lifeChannel->strideSize + ParticleChannels::LifePercentOffset)];
        // A life percent outside 0 to 1 (a curve or a caller may write one) still names a region.
        const int32_t frame = std::clamp(doz::utils::f2i(lifePercent * static_cast<float>(last)), 0, last);
        writeRegion(regions[static_cast<size_t>(frame)], p);
    }
}

}  // namespace doz::graphics::d3i::particles::influencers
