#pragma once

// The component that makes and ages a controller's particles; `percent` is its progress through
// the current emission cycle, which influencers and spawn shapes read.

#include <cstdint>

#include "doz/graphics/d3i/particles/ParticleControllerComponent.h"

namespace doz::graphics::d3i::particles::emitters {

class Emitter : public ParticleControllerComponent {
public:
    /// The most particles an effect file may ask one emitter for: the controller sizes every
    /// channel for the emitter's maximum up front.
    static constexpr int32_t MAX_PARTICLES_FROM_FILE = 100000;

    Emitter() = default;
    /// Progress at or past the end (or not a number).
    virtual bool isComplete() const { return !(percent < 1); }
    void init() override;
    void end() override;
    int32_t getMinParticleCount() const { return minParticleCount; }
    void setMinParticleCount(int32_t count) { minParticleCount = count; }
    int32_t getMaxParticleCount() const { return maxParticleCount; }
    void setMaxParticleCount(int32_t count) { maxParticleCount = count; }
    void setParticleCount(int32_t min, int32_t max) {
        setMinParticleCount(min);
        setMaxParticleCount(max);
    }
    void set(const Emitter& other) {
        minParticleCount = other.minParticleCount;
        maxParticleCount = other.maxParticleCount;
    }
    using ParticleControllerComponent::set;
    void write(doz::utils::Json& json) const override;
    /// Counts outside 0 to MAX_PARTICLES_FROM_FILE fail with SerializationException.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    int32_t minParticleCount = 0;
    int32_t maxParticleCount = 4;
    float percent = 0;
};

}  // namespace doz::graphics::d3i::particles::emitters
