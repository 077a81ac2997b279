#pragma once

// The influencers of one value, colour and start position: a curve over each particle's life
// written into one channel (the scale), random or gradient colours with an alpha curve, and the
// spawn shape that places new particles in the controller's space.

#include <memory>
#include <string_view>

#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/graphics/d3i/particles/values/ParticleValues.h"
#include "doz/graphics/d3i/particles/values/SpawnShapeValues.h"

namespace doz::graphics::d3i::particles::influencers {

/// Writes value(start + diff x curve(life percent)) into the first float of a channel.
class SimpleInfluencer : public Influencer {
public:
    SimpleInfluencer() { value.setHigh(1); }
    void allocateChannels() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void update() override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    values::ScaledNumericValue value;
    ParallelArray::FloatChannel* valueChannel = nullptr;
    ParallelArray::FloatChannel* interpolationChannel = nullptr;
    ParallelArray::FloatChannel* lifeChannel = nullptr;
    const ParallelArray::ChannelDescriptor* valueChannelDescriptor = nullptr;

protected:
    void set(const SimpleInfluencer& other) {
        value.load(other.value);
        valueChannelDescriptor = other.valueChannelDescriptor;
    }
    using Influencer::set;
    /// The start and high values drawn for a new particle (the scale folds the controller's in).
    virtual void drawStartAndHigh(float& start, float& high) const;
};

class ScaleInfluencer : public SimpleInfluencer {
public:
    ScaleInfluencer();
    ScaleInfluencer(const ScaleInfluencer& other) : ScaleInfluencer() { SimpleInfluencer::set(other); }
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<ScaleInfluencer>(*this);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.ScaleInfluencer"; }

protected:
    void drawStartAndHigh(float& start, float& high) const override;
};

class ColorInfluencer : public Influencer {
public:
    class Random;
    class Single;
    void allocateChannels() override;

    ParallelArray::FloatChannel* colorChannel = nullptr;
};

/// Four random numbers (red, green, blue, alpha) per new particle, fixed for its life.
class ColorInfluencer::Random : public ColorInfluencer {
public:
    Random() = default;
    Random(const Random&) : Random() {}
    void activateParticles(int32_t startIndex, int32_t count) override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Random>(); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.ColorInfluencer$Random"; }
};

/// A gradient over the particle's life for red, green and blue, and an alpha curve.
class ColorInfluencer::Single : public ColorInfluencer {
public:
    Single() { alphaValue.setHigh(1); }
    Single(const Single& other) : Single() { set(other); }
    void set(const Single& other) {
        colorValue.load(other.colorValue);
        alphaValue.load(other.alphaValue);
    }
    using ColorInfluencer::set;
    void allocateChannels() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void update() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Single>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.ColorInfluencer$Single"; }
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    ParallelArray::FloatChannel* alphaInterpolationChannel = nullptr;
    ParallelArray::FloatChannel* lifeChannel = nullptr;
    values::ScaledNumericValue alphaValue;
    values::GradientColorValue colorValue;
};

/// Places new particles on its spawn shape, in the controller's world transform.
class SpawnInfluencer : public Influencer {
public:
    SpawnInfluencer() : spawnShapeValue(std::make_unique<values::PointSpawnShapeValue>()) {}
    explicit SpawnInfluencer(std::unique_ptr<values::SpawnShapeValue> shape) : spawnShapeValue(std::move(shape)) {}
    SpawnInfluencer(const SpawnInfluencer& other) : spawnShapeValue(other.spawnShapeValue->copy()) {}
    void allocateChannels() override;
    void init() override { spawnShapeValue->init(); }
    void start() override { spawnShapeValue->start(); }
    void activateParticles(int32_t startIndex, int32_t count) override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<SpawnInfluencer>(*this);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.SpawnInfluencer"; }
    void save(assets::AssetManager& manager, ResourceData& resources) override { spawnShapeValue->save(manager, resources); }
    void load(assets::AssetManager& manager, ResourceData& resources) override { spawnShapeValue->load(manager, resources); }
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::unique_ptr<values::SpawnShapeValue> spawnShapeValue;
    ParallelArray::FloatChannel* positionChannel = nullptr;
    ParallelArray::FloatChannel* rotationChannel = nullptr;
};

}  // namespace doz::graphics::d3i::particles::influencers
