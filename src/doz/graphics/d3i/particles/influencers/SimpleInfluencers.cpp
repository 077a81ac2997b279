/*
 * Gives particles their scale, colour, and starting position and rotation by writing into the
 * controller's channels. The curve-driven influencers share one scheme: activateParticles draws a
 * start and a difference for each new particle and stores them in an interpolation channel, and
 * update combines them with a curve read at the particle's life percent. That percent is only read
 * here, so it has to be advanced elsewhere. The channel pointers come from allocateChannels, which
 * must run before activation or update, and they are not part of what write stores.
 */
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"

#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/detail/ComponentTypes.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/graphics/d3i/particles/emitters/Emitter.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/JsonValue.h"

namespace doz::graphics::d3i::particles::influencers {

using FloatChannel = ParallelArray::FloatChannel;

namespace {

// Both callers pass the same shared descriptor, so it gets a fresh id before each use. That keeps
// a scale and an alpha curve on one controller from overwriting each other's start and difference.
// As the id changes in place, the descriptor cannot be used later to find an earlier channel;
// callers have to keep the returned one.
FloatChannel& addInterpolationChannel(ParticleController& controller, ParallelArray::ChannelDescriptor& descriptor) {
    descriptor.id = controller.particleChannels->newId();
    return controller.particles->addChannel<FloatChannel>(descriptor);
}

void writeInfluencerValue(doz::utils::Json& json, std::string_view key, const values::ParticleValue& value) {
    json.writeObjectStart(key);
    value.write(json);
    json.writeObjectEnd();
}

}  // namespace

void SimpleInfluencer::allocateChannels() {
    // The descriptor must be set by now, since it is dereferenced here; ScaleInfluencer does so in
    // its constructor.
    valueChannel = &controller->particles->addChannel<FloatChannel>(*valueChannelDescriptor);
    interpolationChannel = &addInterpolationChannel(*controller, ParticleChannels::Interpolation());
    lifeChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Life());
}

// Each call draws new values, so activateParticles calls it once per particle and stores the
// result instead of asking again in update.
void SimpleInfluencer::drawStartAndHigh(float& start, float& high) const {
    start = value.newLowValue();
    high = value.newHighValue();
}

void SimpleInfluencer::activateParticles(int32_t startIndex, int32_t count) {
    const bool relative = value.isRelative();
    const int32_t valueStride = valueChannel->strideSize;
    const int32_t interpolationStride = interpolationChannel->strideSize;
    for (int32_t p = startIndex; p < startIndex + count; p++) {
        float start, high;
        drawStartAndHigh(start, high);
        // A relative high is an offset from the start, an absolute one is the target. With start 2
        // and high 5, a curve value of 1 ends at 7 when relative and at 5 when not.
        const float diff = relative ? high : high - start;
        const auto a = static_cast<size_t>(p * interpolationStride);
        interpolationChannel->data[a + ParticleChannels::InterpolationStartOffset] = start;
        interpolationChannel->data[a + ParticleChannels::InterpolationDiffOffset] = diff;
        // Written at once with the curve's value at life 0, so a new particle does not show what
        // its slot held before its first update.
        valueChannel->data[static_cast<size_t>(p * valueStride)] = start + diff * value.getScale(0);
    }
}

void SimpleInfluencer::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const auto a = static_cast<size_t>(p * interpolationChannel->strideSize);
        const float lifePercent =
            lifeChannel->data[static_cast<size_t>(p * lifeChannel->strideSize + ParticleChannels::LifePercentOffset)];
        // The curve is common to all particles while the bounds are each particle's own: start 2,
        // difference 3 and a curve value of 0.5 give 3.5. Only the first float of the value
        // channel's stride is written.
        valueChannel->data[static_cast<size_t>(p * valueChannel->strideSize)] =
            interpolationChannel->data[a + ParticleChannels::InterpolationStartOffset] +
            interpolationChannel->data[a + ParticleChannels::InterpolationDiffOffset] * value.getScale(lifePercent);
    }
}

void SimpleInfluencer::write(doz::utils::Json& json) const { writeInfluencerValue(json, "value", value); }

void SimpleInfluencer::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    value.read(json, detail::effectObject(jsonData, "value"));
}

// The address is kept, so the descriptor has to outlive the influencer. It is not stored in JSON
// and comes from this constructor again when an effect is read.
ScaleInfluencer::ScaleInfluencer() { valueChannelDescriptor = &ParticleChannels::Scale(); }

// Only the x scale of the controller counts. Low 1 and high 3 under a scale of 2 become 2 and 6.
// The factor is folded in at activation, so a later change of the controller's scale does not
// reach particles already alive.
void ScaleInfluencer::drawStartAndHigh(float& start, float& high) const {
    start = value.newLowValue() * controller->scale_.x;
    high = value.newHighValue() * controller->scale_.x;
}

void ColorInfluencer::allocateChannels() {
    colorChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Color());
}

void ColorInfluencer::Random::activateParticles(int32_t startIndex, int32_t count) {
    const int32_t stride = colorChannel->strideSize;
    // i and c count floats, not particles: start 2, count 3 and stride 4 visit 8, 12 and 16 and
    // stop before 20.
    for (int32_t i = startIndex * stride, c = i + count * stride; i < c; i += stride) {
        const auto at = static_cast<size_t>(i);
        colorChannel->data[at + ParticleChannels::RedOffset] = math::MathUtils::random();
        colorChannel->data[at + ParticleChannels::GreenOffset] = math::MathUtils::random();
        colorChannel->data[at + ParticleChannels::BlueOffset] = math::MathUtils::random();
        colorChannel->data[at + ParticleChannels::AlphaOffset] = math::MathUtils::random();
    }
}

void ColorInfluencer::Single::allocateChannels() {
    ColorInfluencer::allocateChannels();
    // Only alpha needs stored bounds, because red, green and blue depend on the gradient and the
    // life percent alone.
    alphaInterpolationChannel = &addInterpolationChannel(*controller, ParticleChannels::Interpolation());
    lifeChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Life());
}

void ColorInfluencer::Single::activateParticles(int32_t startIndex, int32_t count) {
    for (int32_t p = startIndex; p < startIndex + count; p++) {
        const float alphaStart = alphaValue.newLowValue();
        // The relative flag is not consulted here, unlike in SimpleInfluencer: high is the target
        // itself, so 0.2 and 1 give a difference of 0.8.
        const float alphaDiff = alphaValue.newHighValue() - alphaStart;
        const auto c = static_cast<size_t>(p * colorChannel->strideSize);
        colorValue.getColor(0, colorChannel->data.data(), static_cast<int32_t>(c));
        // The gradient is taken at 0, but alpha uses the life percent held in the slot. The life
        // data of a new particle therefore has to be set before this runs, or a reused slot would
        // start with the alpha of its previous particle.
        const float lifePercent =
            lifeChannel->data[static_cast<size_t>(p * lifeChannel->strideSize + ParticleChannels::LifePercentOffset)];
        colorChannel->data[c + ParticleChannels::AlphaOffset] = alphaStart + alphaDiff * alphaValue.getScale(lifePercent);
        const auto a = static_cast<size_t>(p * alphaInterpolationChannel->strideSize);
        alphaInterpolationChannel->data[a + ParticleChannels::InterpolationStartOffset] = alphaStart;
        alphaInterpolationChannel->data[a + ParticleChannels::InterpolationDiffOffset] = alphaDiff;
    }
}

void ColorInfluencer::Single::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float lifePercent =
            lifeChannel->data[static_cast<size_t>(p * lifeChannel->strideSize + ParticleChannels::LifePercentOffset)];
        const auto c = static_cast<size_t>(p * colorChannel->strideSize);
        colorValue.getColor(lifePercent, colorChannel->data.data(), static_cast<int32_t>(c));
        const auto a = static_cast<size_t>(p * alphaInterpolationChannel->strideSize);
        // Alpha is written after getColor has filled the colour: start 0.2, difference 0.8 and a
        // curve value of 0.5 give 0.6.
        colorChannel->data[c + ParticleChannels::AlphaOffset] =
            alphaInterpolationChannel->data[a + ParticleChannels::InterpolationStartOffset] +
            alphaInterpolationChannel->data[a + ParticleChannels::InterpolationDiffOffset] * alphaValue.getScale(lifePercent);
    }
}

void ColorInfluencer::Single::write(doz::utils::Json& json) const {
    writeInfluencerValue(json, "alpha", alphaValue);
    writeInfluencerValue(json, "color", colorValue);
}

void ColorInfluencer::Single::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    alphaValue.read(json, detail::effectObject(jsonData, "alpha"));
    colorValue.read(json, detail::effectObject(jsonData, "color"));
}

void SpawnInfluencer::allocateChannels() {
    positionChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Position());
    rotationChannel = &controller->particles->addChannel<FloatChannel>(ParticleChannels::Rotation3D());
}

void SpawnInfluencer::activateParticles(int32_t startIndex, int32_t count) {
    const int32_t positionStride = positionChannel->strideSize;
    for (int32_t i = startIndex * positionStride, c = i + count * positionStride; i < c; i += positionStride) {
        // The emitter's percent lets a shape vary over the emission. TMP_V1 is scratch storage
        // overwritten on each pass, so its values are copied into the channel before the next
        // spawn.
        spawnShapeValue->spawn(TMP_V1, controller->emitter->percent);
        // Moves the point from the shape's space into the controller's. This happens once, at
        // activation, so nothing here carries living particles along when the controller moves.
        TMP_V1.mul(controller->transform);
        const auto at = static_cast<size_t>(i);
        positionChannel->data[at + ParticleChannels::XOffset] = TMP_V1.x;
        positionChannel->data[at + ParticleChannels::YOffset] = TMP_V1.y;
        positionChannel->data[at + ParticleChannels::ZOffset] = TMP_V1.z;
    }
    // Rotation has a stride of its own, so the offsets of the position loop cannot be reused.
    const int32_t rotationStride = rotationChannel->strideSize;
    for (int32_t i = startIndex * rotationStride, c = i + count * rotationStride; i < c; i += rotationStride) {
        controller->transform.getRotation(TMP_Q, true);
        const auto at = static_cast<size_t>(i);
        rotationChannel->data[at + ParticleChannels::XOffset] = TMP_Q.x;
        rotationChannel->data[at + ParticleChannels::YOffset] = TMP_Q.y;
        rotationChannel->data[at + ParticleChannels::ZOffset] = TMP_Q.z;
        rotationChannel->data[at + ParticleChannels::WOffset] = TMP_Q.w;
    }
}

void SpawnInfluencer::write(doz::utils::Json& json) const {
    json.writeObjectStart("spawnShape");
    // The tag sits in the same object as the shape's fields, so read can create the right class
    // before that class reads the rest.
    json.writeValue(std::string(detail::effectTagKey), std::string(spawnShapeValue->typeTag()));
    spawnShapeValue->write(json);
    json.writeObjectEnd();
}

void SpawnInfluencer::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    const doz::utils::JsonValue& shapeData = detail::effectObject(jsonData, "spawnShape");
    auto shape = detail::newEffectSpawnShape(detail::effectTag(shapeData));
    shape->read(json, shapeData);
    // Replaced only after the new shape has read itself, so an exception leaves the old one in
    // place. The member is expected to hold a shape at all times, as init, start and copying
    // dereference it.
    spawnShapeValue = std::move(shape);
}

}  // namespace doz::graphics::d3i::particles::influencers
