/*
 * Turns the controller's frame time into new particles and ages the living ones. start() draws the
 * random figures of a cycle; update() then waits out the delay, emits along the rate curve and
 * finally ages, all from the same frame time. percent, the progress through the duration, picks
 * both the emission rate and the life that activateParticles() hands out. allocateChannels() must
 * have set the life channel before particles are activated or aged.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/graphics/d3i/particles/emitters/RegularEmitter.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles::emitters {

namespace {

void writeEmitterValue(doz::utils::Json& json, std::string_view key, const values::ParticleValue& value) {
    json.writeObjectStart(key);
    value.write(json);
    json.writeObjectEnd();
}

// Both ends of the range are allowed: 0 and 100000 pass, while -1 and 100001 throw.
int32_t readEmitterCount(const doz::utils::JsonValue& jsonData, std::string_view key) {
    const int32_t count = detail::effectInt(jsonData, key);
    if (count < 0 || count > Emitter::MAX_PARTICLES_FROM_FILE) {
        throw doz::utils::SerializationException(std::string(key) + " out of range 0 to " +
                                            std::to_string(Emitter::MAX_PARTICLES_FROM_FILE) + ": " + std::to_string(count));
    }
    return count;
}

}  // namespace

void Emitter::init() {}

// Drops the particles at once, without the killParticles() call that ageing makes.
void Emitter::end() { controller->particles->size = 0; }

void Emitter::write(doz::utils::Json& json) const {
    json.writeValue("minParticleCount", minParticleCount);
    json.writeValue("maxParticleCount", maxParticleCount);
}

void Emitter::read(doz::utils::Json&, const doz::utils::JsonValue& jsonData) {
    // Both counts are checked before either is stored, so a bad maximum leaves the old pair in
    // place. A minimum above the maximum is accepted here; addParticles() still stops at the
    // maximum.
    const int32_t min = readEmitterCount(jsonData, "minParticleCount");
    const int32_t max = readEmitterCount(jsonData, "maxParticleCount");
    minParticleCount = min;
    maxParticleCount = max;
}

RegularEmitter::RegularEmitter() {
    durationValue.setActive(true);
    emissionValue.setActive(true);
    lifeValue.setActive(true);
}

// Neither percent nor lifeChannel is copied: the channel belongs to the other emitter's particle
// array, so a copy needs its own allocateChannels() call.
void RegularEmitter::set(const RegularEmitter& other) {
    Emitter::set(other);
    delayValue.load(other.delayValue);
    durationValue.load(other.durationValue);
    lifeOffsetValue.load(other.lifeOffsetValue);
    lifeValue.load(other.lifeValue);
    emissionValue.load(other.emissionValue);
    emission = other.emission;
    emissionDiff = other.emissionDiff;
    emissionDelta = other.emissionDelta;
    lifeOffset = other.lifeOffset;
    lifeOffsetDiff = other.lifeOffsetDiff;
    life = other.life;
    lifeDiff = other.lifeDiff;
    duration = other.duration;
    delay = other.delay;
    durationTimer = other.durationTimer;
    delayTimer = other.delayTimer;
    continuous = other.continuous;
}

void RegularEmitter::allocateChannels() {
    lifeChannel = &controller->particles->addChannel<ParallelArray::FloatChannel>(ParticleChannels::Life());
}

void RegularEmitter::init() {
    Emitter::init();
    controller->particles->size = 0;
    emissionDelta = 0;
    // Puts the timer at the cycle's end, so no emission cycle is running until start() sets the
    // timer back to 0.
    durationTimer = duration;
}

// Leaves emissionDelta alone, so time saved up towards the next particle carries over from one
// cycle to the next; only init() clears it.
void RegularEmitter::start() {
    delay = delayValue.active ? delayValue.newLowValue() : 0;
    delayTimer = 0;
    durationTimer = 0;
    duration = durationValue.newLowValue();
    // A cycle without duration is over at once (progress 1), never "not a number".
    percent = duration > 0 ? durationTimer / duration : 1;
    emission = doz::utils::f2i(emissionValue.newLowValue());
    emissionDiff = doz::utils::f2i(emissionValue.newHighValue());
    // The high value is kept as a distance from the low one: low 100 and high 300 give a
    // difference of 200, and a curve scale of 0.5 then yields a rate of 200. A relative high value
    // is already that distance.
    if (!emissionValue.isRelative()) emissionDiff -= emission;
    life = doz::utils::f2i(lifeValue.newLowValue());
    lifeDiff = doz::utils::f2i(lifeValue.newHighValue());
    if (!lifeValue.isRelative()) lifeDiff -= life;
    lifeOffset = lifeOffsetValue.active ? doz::utils::f2i(lifeOffsetValue.newLowValue()) : 0;
    lifeOffsetDiff = doz::utils::f2i(lifeOffsetValue.newHighValue());
    if (!lifeOffsetValue.isRelative()) lifeOffsetDiff -= lifeOffset;
}

void RegularEmitter::update() {
    const float deltaMillis = controller->deltaTime * 1000;
    ParallelArray& particles = *controller->particles;
    if (delayTimer < delay) {
        // The frame that reaches the end of the delay is spent on it whole; the duration starts
        // counting with the next update.
        delayTimer += deltaMillis;
    } else {
        bool emit = emissionMode != EmissionMode::Disabled;
        if (durationTimer < duration) {
            durationTimer += deltaMillis;
            // May pass 1 in the cycle's last frame: a duration of 1000 with the timer going from
            // 990 to 1006 gives 1.006.
            percent = durationTimer / duration;
        } else if (continuous && emit && emissionMode == EmissionMode::Enabled) {
            // Only the Enabled mode starts another cycle; EnabledUntilCycleEnd lets the current
            // one run out and then stops emitting. emit stays true here, so this frame's time
            // still counts towards new particles.
            controller->start();
        } else {
            emit = false;
        }
        if (emit) {
            emissionDelta = doz::utils::f2i(static_cast<float>(emissionDelta) + deltaMillis);
            const float rate = static_cast<float>(emission) + static_cast<float>(emissionDiff) * emissionValue.getScale(percent);
            // Keeps the division below from a zero rate, and a negative rate emits nothing.
            if (rate > 0) {
                const float interval = 1000 / rate;
                if (static_cast<float>(emissionDelta) >= interval) {
                    // At 250 particles a second the interval is 4 ms, so 18 saved milliseconds
                    // give 4 particles and leave 2 ms for later.
                    int32_t count = doz::utils::f2i(static_cast<float>(emissionDelta) / interval);
                    count = std::min(count, maxParticleCount - particles.size);
                    emissionDelta = doz::utils::f2i(static_cast<float>(emissionDelta) - static_cast<float>(count) * interval);
                    // When the maximum cut the count, whole intervals are still left over. With an
                    // interval of 10, 57 ms saved and room for 2, the line above leaves 37 and
                    // this one 7, so the refused particles don't burst out once there is room.
                    emissionDelta = doz::utils::f2i(std::fmod(static_cast<float>(emissionDelta), interval));
                    addParticles(count);
                }
            }
            // Tops up to the minimum whatever the rate says, but only while emitting: not during
            // the delay or after the last cycle.
            if (particles.size < minParticleCount) addParticles(minParticleCount - particles.size);
        }
    }
    // Ageing
    const int32_t activeParticles = particles.size;
    auto& lives = lifeChannel->data;
    const int32_t stride = lifeChannel->strideSize;
    // Runs over the particles added above as well, so a new particle loses this frame's time at
    // once. i and k move together, k being the particle's place in the life data.
    for (int32_t i = 0, k = 0; i < particles.size;) {
        const size_t at = static_cast<size_t>(k);
        const float current = lives[at + ParticleChannels::CurrentLifeOffset] - deltaMillis;
        lives[at + ParticleChannels::CurrentLifeOffset] = current;
        if (current <= 0) {
            // The index stays put because removal changes what is in this slot and lowers the
            // size; stepping on would skip a particle.
            particles.removeElement(i);
            continue;
        }
        const float total = lives[at + ParticleChannels::TotalLifeOffset];
        lives[at + ParticleChannels::LifePercentOffset] = total > 0 ? 1 - current / total : 1;
        i++;
        k += stride;
    }
    // One call reports all the deaths of this frame, as the range just behind the survivors.
    if (particles.size < activeParticles) controller->killParticles(particles.size, activeParticles - particles.size);
}

void RegularEmitter::addParticles(int32_t count) {
    count = std::min(count, maxParticleCount - controller->particles->size);
    // The channels hold capacity particles, whatever the maximum was changed to since.
    count = std::min(count, controller->particles->capacity - controller->particles->size);
    if (count <= 0) return;
    // The new slots are filled before the size grows, since the old size is their start index.
    controller->activateParticles(controller->particles->size, count);
    controller->particles->size += count;
}

void RegularEmitter::activateParticles(int32_t startIndex, int32_t count) {
    // Worked out once per call, so particles added together get the same life: life 500,
    // difference 1000 and scale 0.5 give 1000 ms.
    const int32_t total = life + doz::utils::f2i(static_cast<float>(lifeDiff) * lifeValue.getScale(percent));
    int32_t current = total;
    const int32_t offset = doz::utils::f2i(static_cast<float>(lifeOffset) + static_cast<float>(lifeOffsetDiff) *
                                                                           lifeOffsetValue.getScale(percent));
    // An offset of 300 on a life of 1000 leaves 700 and a life percent of 0.3. An offset that
    // would use up the whole life leaves 1 ms instead.
    if (offset > 0) current = offset < total ? total - offset : 1;
    // A particle without life dies at the next ageing; its progress is complete, never "not a number".
    const float lifePercent = total > 0 ? 1 - static_cast<float>(current) / static_cast<float>(total) : 1;
    auto& lives = lifeChannel->data;
    const int32_t stride = lifeChannel->strideSize;
    for (int32_t i = startIndex * stride, c = i + count * stride; i < c; i += stride) {
        const size_t at = static_cast<size_t>(i);
        lives[at + ParticleChannels::CurrentLifeOffset] = static_cast<float>(current);
        lives[at + ParticleChannels::TotalLifeOffset] = static_cast<float>(total);
        lives[at + ParticleChannels::LifePercentOffset] = lifePercent;
    }
}

bool RegularEmitter::isComplete() const {
    if (delayTimer < delay) return false;
    // Stricter than the base class: the cycle must be over and its last particle gone.
    return durationTimer >= duration && controller->particles->size == 0;
}

float RegularEmitter::getPercentComplete() const {
    if (delayTimer < delay) return 0;
    // The order of the arguments matters: with a duration of 0 and a timer of 0 the quotient is
    // not a number, and std::min then returns its first argument, 1.
    return std::min(1.0f, durationTimer / duration);
}

void RegularEmitter::write(doz::utils::Json& json) const {
    Emitter::write(json);
    // read() looks for exactly this spelling and throws when the key is absent, so the two must
    // change together.
    json.writeValue("continous", continuous);
    writeEmitterValue(json, "emission", emissionValue);
    writeEmitterValue(json, "delay", delayValue);
    writeEmitterValue(json, "duration", durationValue);
    writeEmitterValue(json, "life", lifeValue);
    writeEmitterValue(json, "lifeOffset", lifeOffsetValue);
}

void RegularEmitter::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    Emitter::read(json, jsonData);
    continuous = detail::effectBool(jsonData, "continous");
    emissionValue.read(json, detail::effectObject(jsonData, "emission"));
    delayValue.read(json, detail::effectObject(jsonData, "delay"));
    durationValue.read(json, detail::effectObject(jsonData, "duration"));
    lifeValue.read(json, detail::effectObject(jsonData, "life"));
    lifeOffsetValue.read(json, detail::effectObject(jsonData, "lifeOffset"));
}

}  // namespace doz::graphics::d3i::particles::emitters
