/*
 * Draws random numbers, samples curves and gradients, and moves these settings to and from effect
 * files. Each load, write and read handles the base class's fields first and then its own, so a
 * derived value carries the whole chain. Ranges are drawn on request, while getScale and getColor
 * are deterministic lookups that find the segment around a time and blend its two ends. Curve
 * arrays can be set separately, so their lengths are checked when read and again when sampled.
 */
#include "doz/graphics/d3i/particles/values/ParticleValues.h"

#include <string>

#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles::values {

using math::MathUtils;

// One buffer for all gradients, so a colour from one gradient is overwritten by a lookup in
// another. Use the three-argument getColor to hold two colours at once.
float GradientColorValue::temp[3];

void ParticleValue::write(doz::utils::Json& json) const { json.writeValue("active", active); }

void ParticleValue::read(doz::utils::Json&, const doz::utils::JsonValue& jsonData) { active = detail::effectBool(jsonData, "active"); }

void NumericValue::load(const NumericValue& other) {
    ParticleValue::load(other);
    value = other.value;
}

void NumericValue::write(doz::utils::Json& json) const {
    ParticleValue::write(json);
    json.writeValue("value", value);
}

void NumericValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    ParticleValue::read(json, jsonData);
    value = detail::effectFloat(jsonData, "value");
}

// Equal bounds give exactly that bound, though a random number is still drawn and the shared
// generator advances. The bounds are not ordered or checked.
float RangedNumericValue::newLowValue() const { return lowMin + (lowMax - lowMin) * MathUtils::random(); }

void RangedNumericValue::load(const RangedNumericValue& other) {
    ParticleValue::load(other);
    lowMin = other.lowMin;
    lowMax = other.lowMax;
}

void RangedNumericValue::write(doz::utils::Json& json) const {
    ParticleValue::write(json);
    json.writeValue("lowMin", lowMin);
    json.writeValue("lowMax", lowMax);
}

void RangedNumericValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    ParticleValue::read(json, jsonData);
    lowMin = detail::effectFloat(jsonData, "lowMin");
    lowMax = detail::effectFloat(jsonData, "lowMax");
}

float ScaledNumericValue::newHighValue() const { return highMin + (highMax - highMin) * MathUtils::random(); }

float ScaledNumericValue::getScale(float percent) const {
    const size_t n = timeline.size();
    // The setters replace one array at a time, so a mismatch is possible until both are set.
    // Checking here keeps the indexing below inside both arrays.
    if (n == 0 || scaling.size() != n) {
        doz::utils::throwIndexOutOfBoundsException("Curve of " + std::to_string(n) + " points with " +
                                               std::to_string(scaling.size()) + " values");
    }
    // The value n means no later point was found. The search starts at 1 so that a segment has a
    // point before it; with the default single point the loop is skipped and the only value is
    // returned.
    size_t endIndex = n;
    for (size_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
    }
    if (endIndex == n) return scaling[n - 1];
    const size_t startIndex = endIndex - 1;
    const float startValue = scaling[startIndex];
    const float startTime = timeline[startIndex];
    // With timeline {0, 0.5, 1} and scaling {0, 1, 0}, 0.25 falls in the first segment and gives 0
    // + 1 * (0.25 / 0.5) = 0.5. From the second segment on, the start time was already found not
    // to exceed percent, so the divisor is positive.
    return startValue + (scaling[endIndex] - startValue) * ((percent - startTime) / (timeline[endIndex] - startTime));
}

void ScaledNumericValue::load(const ScaledNumericValue& other) {
    RangedNumericValue::load(other);
    highMax = other.highMax;
    highMin = other.highMin;
    scaling = other.scaling;
    timeline = other.timeline;
    relative = other.relative;
}

void ScaledNumericValue::write(doz::utils::Json& json) const {
    RangedNumericValue::write(json);
    json.writeValue("highMin", highMin);
    json.writeValue("highMax", highMax);
    json.writeValue("relative", relative);
    detail::writeEffectFloats(json, "scaling", scaling);
    detail::writeEffectFloats(json, "timeline", timeline);
}

void ScaledNumericValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    RangedNumericValue::read(json, jsonData);
    highMin = detail::effectFloat(jsonData, "highMin");
    highMax = detail::effectFloat(jsonData, "highMax");
    relative = detail::effectBool(jsonData, "relative");
    // Read into locals and moved only after the check, so a rejected curve leaves the previous
    // arrays in place. The ranges and flags above have been replaced by then.
    std::vector<float> scalingRead = detail::effectFloats(jsonData, "scaling");
    std::vector<float> timelineRead = detail::effectFloats(jsonData, "timeline");
    if (timelineRead.empty() || scalingRead.size() != timelineRead.size()) {
        throw doz::utils::SerializationException("A curve needs as many values as points, at least one: " +
                                            std::to_string(scalingRead.size()) + " values, " +
                                            std::to_string(timelineRead.size()) + " points");
    }
    scaling = std::move(scalingRead);
    timeline = std::move(timelineRead);
}

const float* GradientColorValue::getColor(float percent) const {
    getColor(percent, temp, 0);
    return temp;
}

void GradientColorValue::getColor(float percent, float* out, int32_t index) const {
    const size_t n = timeline.size();
    // Colours are packed as three floats per point, so point i starts at i * 3. Surplus floats are
    // ignored here, whereas read insists on an exact match.
    if (n == 0 || colors.size() < n * 3) {
        doz::utils::throwIndexOutOfBoundsException("Gradient of " + std::to_string(n) + " points with " +
                                               std::to_string(colors.size()) + " colour values");
    }
    size_t startIndex = 0;
    size_t endIndex = n;
    for (size_t i = 1; i < n; i++) {
        if (timeline[i] > percent) {
            endIndex = i;
            break;
        }
        startIndex = i;
    }
    if (endIndex == n) startIndex = n - 1;
    const float startTime = timeline[startIndex];
    const size_t s = startIndex * 3;
    const float r1 = colors[s];
    const float g1 = colors[s + 1];
    const float b1 = colors[s + 2];
    // At or past the last point there is no segment to blend, so its colour is written unchanged.
    if (endIndex == n) {
        out[index] = r1;
        out[index + 1] = g1;
        out[index + 2] = b1;
        return;
    }
    // With points at 0 and 1 coloured (1, 0, 0) and (0, 0, 1), a percent of 0.25 gives a factor of
    // 0.25 and the colour (0.75, 0, 0.25). A percent before the first point makes the factor
    // negative, and the result is not clamped.
    const float factor = (percent - startTime) / (timeline[endIndex] - startTime);
    const size_t e = endIndex * 3;
    out[index] = r1 + (colors[e] - r1) * factor;
    out[index + 1] = g1 + (colors[e + 1] - g1) * factor;
    out[index + 2] = b1 + (colors[e + 2] - b1) * factor;
}

void GradientColorValue::load(const GradientColorValue& other) {
    ParticleValue::load(other);
    colors = other.colors;
    timeline = other.timeline;
}

void GradientColorValue::write(doz::utils::Json& json) const {
    ParticleValue::write(json);
    detail::writeEffectFloats(json, "colors", colors);
    detail::writeEffectFloats(json, "timeline", timeline);
}

void GradientColorValue::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    ParticleValue::read(json, jsonData);
    std::vector<float> colorsRead = detail::effectFloats(jsonData, "colors");
    std::vector<float> timelineRead = detail::effectFloats(jsonData, "timeline");
    // Two points need exactly six floats. The comparison is made before either array is moved into
    // place.
    if (timelineRead.empty() || colorsRead.size() != timelineRead.size() * 3) {
        throw doz::utils::SerializationException("A gradient needs three colour values per point, at least one point: " +
                                            std::to_string(colorsRead.size()) + " values, " +
                                            std::to_string(timelineRead.size()) + " points");
    }
    colors = std::move(colorsRead);
    timeline = std::move(timelineRead);
}

}  // namespace doz::graphics::d3i::particles::values
