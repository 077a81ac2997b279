#pragma once

// The one emitter: a cycle of a random delay then a random duration, emitting at a rate that
// follows a curve over the cycle, giving each particle a life (and an optional life already
// spent) from curves, and starting a new cycle when continuous. Time runs in milliseconds.

#include <cstdint>

#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/graphics/d3i/particles/values/ParticleValues.h"

namespace doz::graphics::d3i::particles::emitters {

class RegularEmitter : public Emitter {
public:
    enum class EmissionMode { Enabled, EnabledUntilCycleEnd, Disabled };

    RegularEmitter();
    RegularEmitter(const RegularEmitter& other) : RegularEmitter() { set(other); }
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<RegularEmitter>(*this);
    }
    std::unique_ptr<RegularEmitter> copy() const { return std::make_unique<RegularEmitter>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.emitters.RegularEmitter"; }

    void allocateChannels() override;
    void init() override;
    void start() override;
    void update() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    bool isComplete() const override;
    float getPercentComplete() const;

    values::ScaledNumericValue& getLife() { return lifeValue; }
    values::ScaledNumericValue& getEmission() { return emissionValue; }
    values::RangedNumericValue& getDuration() { return durationValue; }
    values::RangedNumericValue& getDelay() { return delayValue; }
    values::ScaledNumericValue& getLifeOffset() { return lifeOffsetValue; }
    bool isContinuous() const { return continuous; }
    void setContinuous(bool value) { continuous = value; }
    EmissionMode getEmissionMode() const { return emissionMode; }
    void setEmissionMode(EmissionMode mode) { emissionMode = mode; }
    /// Copies the values, the cycle's state and the continuous flag. The emission mode is the
    /// switch of the emitter running, not a setting of the effect: it is neither copied nor stored,
    /// so a copy (a placed instance of a loaded effect) and a loaded emitter start Enabled.
    void set(const RegularEmitter& other);
    using Emitter::set;

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    values::RangedNumericValue delayValue, durationValue;
    values::ScaledNumericValue lifeOffsetValue, lifeValue, emissionValue;
    int32_t emission = 0, emissionDiff = 0, emissionDelta = 0;
    int32_t lifeOffset = 0, lifeOffsetDiff = 0;
    int32_t life = 0, lifeDiff = 0;
    float duration = 0, delay = 0, durationTimer = 0, delayTimer = 0;
    bool continuous = true;
    EmissionMode emissionMode = EmissionMode::Enabled;
    ParallelArray::FloatChannel* lifeChannel = nullptr;

private:
    void addParticles(int32_t count);
};

}  // namespace doz::graphics::d3i::particles::emitters
