#pragma once

// The small settings the emitter and the influencers draw their numbers from: an on/off flag, a
// constant, a random range, a pair of random ranges joined by a curve over normalised time, and
// a colour gradient over normalised time. Random numbers come from the engine's shared generator.
// Each writes and reads itself in effect files under fixed keys.

#include <cstdint>
#include <vector>

#include "doz/utils/Json.h"

namespace doz::graphics::d3i::particles::values {

class ParticleValue : public doz::utils::Json::Serializable {
public:
    ParticleValue() = default;
    ParticleValue(const ParticleValue& other) : active(other.active) {}
    ParticleValue& operator=(const ParticleValue&) = delete;
    ~ParticleValue() override = default;
    bool isActive() const { return active; }
    virtual void setActive(bool flag) { active = flag; }
    void load(const ParticleValue& value) { active = value.active; }
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    bool active = false;
};

class NumericValue : public ParticleValue {
public:
    float getValue() const { return value; }
    void setValue(float newValue) { value = newValue; }
    void load(const NumericValue& other);
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    float value = 0;
};

class RangedNumericValue : public ParticleValue {
public:
    /// lowMin + (lowMax - lowMin) * random().
    float newLowValue() const;
    void setLow(float value) { lowMin = lowMax = value; }
    void setLow(float min, float max) { lowMin = min, lowMax = max; }
    float getLowMin() const { return lowMin; }
    void setLowMin(float value) { lowMin = value; }
    float getLowMax() const { return lowMax; }
    void setLowMax(float value) { lowMax = value; }
    void load(const RangedNumericValue& other);
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    float lowMin = 0, lowMax = 0;
};

class ScaledNumericValue : public RangedNumericValue {
public:
    float newHighValue() const;
    void setHigh(float value) { highMin = highMax = value; }
    void setHigh(float min, float max) { highMin = min, highMax = max; }
    float getHighMin() const { return highMin; }
    void setHighMin(float value) { highMin = value; }
    float getHighMax() const { return highMax; }
    void setHighMax(float value) { highMax = value; }
    const std::vector<float>& getScaling() const { return scaling; }
    /// The curve's values; the timeline must be as long (checked when the curve is read).
    void setScaling(std::vector<float> values) { scaling = std::move(values); }
    const std::vector<float>& getTimeline() const { return timeline; }
    void setTimeline(std::vector<float> values) { timeline = std::move(values); }
    bool isRelative() const { return relative; }
    void setRelative(bool value) { relative = value; }
    /// The curve at `percent` (linear between points, the last value past the end, extrapolated
    /// along the first segment before the start). A curve whose arrays differ in length or are
    /// empty fails with IndexOutOfBoundsException.
    float getScale(float percent) const;
    void load(const ScaledNumericValue& other);
    void write(doz::utils::Json& json) const override;
    /// The curve must have as many values as points, at least one: otherwise SerializationException.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::vector<float> scaling{1};
    std::vector<float> timeline{0};
    float highMin = 0, highMax = 0;
    bool relative = false;
};

class GradientColorValue : public ParticleValue {
public:
    const std::vector<float>& getTimeline() const { return timeline; }
    void setTimeline(std::vector<float> values) { timeline = std::move(values); }
    const std::vector<float>& getColors() const { return colors; }
    void setColors(std::vector<float> values) { colors = std::move(values); }
    /// The colour at `percent` in the shared scratch array (overwritten by the next call).
    const float* getColor(float percent) const;
    /// Writes red, green and blue at out[index] to out[index + 2].
    void getColor(float percent, float* out, int32_t index) const;
    void load(const GradientColorValue& other);
    void write(doz::utils::Json& json) const override;
    /// Three colour values per point, at least one point: otherwise SerializationException.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::vector<float> colors{1, 1, 1};
    std::vector<float> timeline{0};
    static float temp[3];
};

}  // namespace doz::graphics::d3i::particles::values
