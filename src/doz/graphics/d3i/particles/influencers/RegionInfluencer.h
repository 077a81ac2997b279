#pragma once

// Gives every particle a rectangle of a texture (its coordinates and the half size of its
// billboard): the first region, a random one per particle, or the regions in turn over the
// particle's life. Regions are kept as copies with the atlas image name they came from, so an
// effect file stores them without the texture and takes them from the atlas again when loaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"

namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class TextureRegion;
class TextureAtlas;
}  // namespace doz::graphics::g2d

namespace doz::graphics::d3i::particles::influencers {

class RegionInfluencer : public Influencer {
public:
    class Single;
    class Random;
    class Animated;

    class AspectTextureRegion {
    public:
        AspectTextureRegion() = default;
        explicit AspectTextureRegion(const g2d::TextureRegion& region) { set(region); }
        void set(const g2d::TextureRegion& region);
        /// Takes the coordinates of the atlas's image of this name; keeps them when the atlas has none.
        void updateUV(const g2d::TextureAtlas& atlas);

        float u = 0, v = 0, u2 = 0, v2 = 0;
        float halfInvAspectRatio = 0;
        std::optional<std::string> imageName;
    };

    static constexpr std::string_view ASSET_DATA = "atlasAssetData";

    /// One region: the whole texture as a square.
    RegionInfluencer();
    /// No region yet, with room for regionCount of them (none for a count below 1).
    explicit RegionInfluencer(int32_t regionCount);
    explicit RegionInfluencer(const g2d::TextureRegion& region);
    explicit RegionInfluencer(const std::vector<const g2d::TextureRegion*>& regions);
    explicit RegionInfluencer(Texture& texture);
    RegionInfluencer(const RegionInfluencer& other);

    void setAtlasName(std::optional<std::string> name) { atlasName = std::move(name); }
    void add(const std::vector<const g2d::TextureRegion*>& regions);
    void clear();
    void allocateChannels() override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;
    void write(doz::utils::Json& json) const override;
    /// Replaces the regions; a file without any region fails with SerializationException.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::vector<AspectTextureRegion> regions;
    ParallelArray::FloatChannel* regionChannel = nullptr;
    /// The atlas the regions come from, saved as the effect's reference to it: kept by a copy and
    /// taken by load from the reference it used, so neither a copy nor a loaded effect saved
    /// again loses it.
    std::optional<std::string> atlasName;

protected:
    void writeRegion(const AspectTextureRegion& region, int32_t particle);
};

class RegionInfluencer::Single : public RegionInfluencer {
public:
    using RegionInfluencer::RegionInfluencer;
    Single() = default;
    Single(const Single& other) : RegionInfluencer(other) {}
    void init() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Single>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.RegionInfluencer$Single"; }
};

class RegionInfluencer::Random : public RegionInfluencer {
public:
    using RegionInfluencer::RegionInfluencer;
    Random() = default;
    Random(const Random& other) : RegionInfluencer(other) {}
    void activateParticles(int32_t startIndex, int32_t count) override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Random>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.RegionInfluencer$Random"; }
};

class RegionInfluencer::Animated : public RegionInfluencer {
public:
    using RegionInfluencer::RegionInfluencer;
    Animated() = default;
    Animated(const Animated& other) : RegionInfluencer(other) {}
    void allocateChannels() override;
    void update() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Animated>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.RegionInfluencer$Animated"; }

    ParallelArray::FloatChannel* lifeChannel = nullptr;
};

}  // namespace doz::graphics::d3i::particles::influencers
