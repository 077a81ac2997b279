/*
 * Emits, moves and draws the particles of one emitter, and reads and writes its settings as text.
 * Particles live in slots: active and particles have equal length and grow on demand up to
 * maxParticleCount, and a dead particle's object stays in its slot for reuse. start() leads to
 * restart(), which rolls the values of one emission cycle. From then on update, or draw with a
 * delta, emits through advanceTimers and activateParticle and ages the live particles through
 * updateParticle. Sprites must be set before anything is emitted.
 */
#include "doz/graphics/g2d/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Writer.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Rectangle.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

using math::MathUtils;
using utils::f2i;
using utils::wrapAdd;
using utils::wrapSub;

namespace {

/// The next line; a missing one where the block needs it is a parse failure.
std::string requireLine(io::BufferedReader& reader) {
    // An absent line is told apart from an empty one here. The exception reaches load, which
    // reports it as "Error parsing emitter" with the emitter's name.
    std::optional<std::string> line = reader.readLine();
    if (!line) utils::throwIllegalArgumentException("The emitter block ends too early.");
    return std::move(*line);
}

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
    initValues();
    setMaxParticleCount(maxParticleCount);
}

ParticleEmitter::ParticleEmitter(io::BufferedReader& reader) {
    initValues();
    setMaxParticleCount(maxParticleCount);
    // The defaults are in place before the block is read, because an older block has no
    // premultipliedAlpha or spriteMode line and then keeps what the members held.
    load(reader);
}

// Copies the settings and the list of sprites, but no particles, timers or rolled cycle values, so
// the copy needs its own start(). The setPosition call at the end finds no particles to shift,
// even when the emitter is attached.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& emitter)
    : sprites(emitter.sprites), name(emitter.name), imagePaths(emitter.imagePaths) {
    setMaxParticleCount(emitter.maxParticleCount);
    minParticleCount = emitter.minParticleCount;
    delayValue.load(emitter.delayValue);
    durationValue.load(emitter.durationValue);
    emissionValue.load(emitter.emissionValue);
    lifeValue.load(emitter.lifeValue);
    lifeOffsetValue.load(emitter.lifeOffsetValue);
    xScaleValue.load(emitter.xScaleValue);
    yScaleValue.load(emitter.yScaleValue);
    rotationValue.load(emitter.rotationValue);
    velocityValue.load(emitter.velocityValue);
    angleValue.load(emitter.angleValue);
    windValue.load(emitter.windValue);
    gravityValue.load(emitter.gravityValue);
    transparencyValue.load(emitter.transparencyValue);
    tintValue.load(emitter.tintValue);
    // The offsets copy as ranged values: flags and the low range.
    xOffsetValue.load(static_cast<const RangedNumericValue&>(emitter.xOffsetValue));
    yOffsetValue.load(static_cast<const RangedNumericValue&>(emitter.yOffsetValue));
    spawnWidthValue.load(emitter.spawnWidthValue);
    spawnHeightValue.load(emitter.spawnHeightValue);
    spawnShapeValue.load(emitter.spawnShapeValue);
    attached = emitter.attached;
    continuous = emitter.continuous;
    aligned = emitter.aligned;
    behind = emitter.behind;
    additive = emitter.additive;
    premultipliedAlpha = emitter.premultipliedAlpha;
    cleansUpBlend = emitter.cleansUpBlend;
    spriteMode = emitter.spriteMode;
    setPosition(emitter.x, emitter.y);
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::initValues() {
    // restart and activateParticle read these values without testing whether they are active,
    // unlike delay, velocity, rotation, wind or gravity.
    durationValue.setAlwaysActive(true);
    emissionValue.setAlwaysActive(true);
    lifeValue.setAlwaysActive(true);
    xScaleValue.setAlwaysActive(true);
    transparencyValue.setAlwaysActive(true);
    spawnShapeValue.setAlwaysActive(true);
    spawnWidthValue.setAlwaysActive(true);
    spawnHeightValue.setAlwaysActive(true);
}

void ParticleEmitter::setMaxParticleCount(int32_t count) {
    if (count < 0 || count > MAX_PARTICLE_COUNT) {
        utils::throwIllegalArgumentException("maxParticleCount must be 0 to " + std::to_string(MAX_PARTICLE_COUNT) +
                                             ": " + std::to_string(count));
    }
    // The range is checked before anything changes, so a refused count leaves the emitter as it
    // was. An accepted one, even the same number again, drops the live particles.
    maxParticleCount = count;
    // The slots are made as particles are emitted: a count read from a file costs nothing until
    // that many particles are alive.
    std::vector<uint8_t>().swap(active);
    activeCount = 0;
    // Swapping with an empty vector also gives the memory back, which clear() would not do. Both
    // vectors are emptied together because their indexes must match.
    std::vector<std::unique_ptr<Particle>>().swap(particles);
}

size_t ParticleEmitter::freeSlot(size_t from) {
    while (from < active.size() && active[from] != 0) from++;
    // Slots are used from the front and a new one is made only when those from the start position
    // on are taken. A slot without a particle object can therefore stand only after the filled
    // ones, which setSprites relies on.
    if (from == active.size()) {
        // Every slot made so far is live (the caller stays below the maximum): one more slot.
        active.push_back(0);
        particles.emplace_back();
    }
    return from;
}

void ParticleEmitter::addParticle() {
    if (activeCount == maxParticleCount) return;
    // The slot is marked live after activateParticle has returned. If that throws, for example
    // because no sprites are set, the slot stays free and activeCount still matches the flags.
    const size_t slot = freeSlot(0);
    activateParticle(static_cast<int32_t>(slot));
    active[slot] = 1;
    activeCount++;
}

void ParticleEmitter::addParticles(int32_t count) {
    // Clamped to the room left: with a maximum of 100 and 95 alive, a request for 20 adds 5.
    count = std::min(count, maxParticleCount - activeCount);
    if (count <= 0) return;
    // The search goes on from the last slot filled instead of starting over, so a whole batch
    // costs one pass over the slots.
    size_t slot = 0;
    for (int32_t added = 0; added < count; added++, slot++) {
        slot = freeSlot(slot);
        activateParticle(static_cast<int32_t>(slot));
        active[slot] = 1;
        activeCount++;
    }
}

void ParticleEmitter::update(float delta) {
    // Timers count whole milliseconds and the fraction is carried over. A frame of 16.67 ms counts
    // as 16 and keeps 0.67, so the next one reaches 17.33 and counts as 17. Below one millisecond
    // nothing moves yet.
    accumulator += delta * 1000;
    if (accumulator < 1) return;
    const int32_t deltaMillis = f2i(accumulator);
    accumulator -= static_cast<float>(deltaMillis);

    // Emission comes first here, so new particles are aged in the loop below within the same call.
    // The live count is read after it for that reason. Drawing with a delta does it the other way
    // round.
    advanceTimers(deltaMillis, -1);

    int32_t live = activeCount;
    for (size_t i = 0; i < active.size(); i++) {
        if (active[i] != 0 && !updateParticle(*particles[i], delta, deltaMillis)) {
            // Only the flag is cleared. The particle object stays in its slot, and the next
            // activation sets it up again.
            active[i] = 0;
            live--;
        }
    }
    activeCount = live;
}

void ParticleEmitter::advanceTimers(int32_t deltaMillis, int32_t liveCount) {
    // During the delay just this timer runs; particles still alive from the cycle before are aged
    // by the caller. The call that completes the delay also returns, so emission begins with the
    // next one.
    if (delayTimer < delay) {
        delayTimer += static_cast<float>(deltaMillis);
        return;
    }
    // However long the frame and whatever the rate, one update emits a bounded number.
    int32_t budget = MAX_EMISSION_PER_UPDATE;
    const auto emit = [&](int32_t count) {
        // The budget is charged with what was really added, since addParticles may add fewer than
        // asked when the emitter is nearly full. The three places below that emit share this one
        // budget.
        const int32_t before = activeCount;
        addParticles(std::min(count, budget));
        budget -= activeCount - before;
    };
    // One particle appears at once after start(), however low the rate is. At one per second the
    // first would otherwise come a full second later.
    if (firstUpdate) {
        firstUpdate = false;
        emit(1);
    }
    if (durationTimer < duration) {
        durationTimer += static_cast<float>(deltaMillis);
    } else {
        // An emitter that is not to repeat stops emitting here for good, until it is started
        // again. Its live particles go on until their life runs out.
        if (!continuous || allowCompletionFlag) return;
        restart();
    }

    // The live count the caps use: the current one, or the survivors of a draw pass.
    const auto live = [&] { return liveCount >= 0 ? liveCount : activeCount; };
    emissionDelta = wrapAdd(emissionDelta, deltaMillis);
    float emissionTime =
        static_cast<float>(emission) + static_cast<float>(emissionDiff) * emissionValue.getScale(durationTimer / duration);
    if (emissionTime > 0) {
        // Turns a rate per second into milliseconds per particle: 50 per second gives 20. The test
        // for a positive rate keeps zero out of the division.
        emissionTime = 1000 / emissionTime;
        if (static_cast<float>(emissionDelta) >= emissionTime) {
            // The whole intervals that have passed since the last emission: with 50 ms pending and
            // 20 ms per particle this is 2.
            int32_t emitCount = f2i(static_cast<float>(emissionDelta) / emissionTime);
            // What does not fit is dropped, never queued.
            emitCount = std::min({emitCount, maxParticleCount - live(), budget});
            // First the time of the particles emitted is taken off, then the remainder removes
            // whole intervals that found no room. With 50 ms pending at 20 ms each, emitting 2
            // leaves 10, and a full emitter that emits none also ends at 10, so no burst follows
            // when room appears.
            emissionDelta = f2i(static_cast<float>(emissionDelta) - static_cast<float>(emitCount) * emissionTime);
            emissionDelta = f2i(std::fmod(static_cast<float>(emissionDelta), emissionTime));
            emit(emitCount);
        }
    }
    // The minimum is topped up regardless of the rate, though still within the budget of this call
    // and the maximum that addParticles keeps.
    if (live() < minParticleCount) emit(minParticleCount - live());
}

void ParticleEmitter::setBlend(Batch& batch) const {
    // Premultiplied alpha is tested first and wins when both flags are set. The additive look then
    // comes from the alpha that updateParticle writes, not from the blend function.
    if (premultipliedAlpha) batch.setBlendFunction(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA);
    else if (additive) batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE);
    else batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
}

void ParticleEmitter::cleanUpBlend(Batch& batch) const {
    // Puts back ordinary alpha blending if setBlend chose something else. With cleansUpBlend off
    // the batch keeps this emitter's function, and whoever draws next must set its own.
    if (cleansUpBlend && (additive || premultipliedAlpha)) {
        batch.setBlendFunction(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
    }
}

void ParticleEmitter::draw(Batch& batch) {
    setBlend(batch);
    for (size_t i = 0; i < active.size(); i++) {
        if (active[i] != 0) particles[i]->draw(batch);
    }
    cleanUpBlend(batch);
}

void ParticleEmitter::draw(Batch& batch, float delta) {
    accumulator += delta * 1000;
    if (accumulator < 1) {
        // Too little time has passed to age anything, but the frame still has to show the
        // particles where they are.
        draw(batch);
        return;
    }
    const int32_t deltaMillis = f2i(accumulator);
    accumulator -= static_cast<float>(deltaMillis);

    setBlend(batch);
    // Ages and draws in one pass. A particle that dies in this step is not drawn again, and the
    // count is written back before advanceTimers runs, since adding particles depends on it.
    int32_t live = activeCount;
    for (size_t i = 0; i < active.size(); i++) {
        if (active[i] == 0) continue;
        Particle& particle = *particles[i];
        if (updateParticle(particle, delta, deltaMillis)) {
            particle.draw(batch);
        } else {
            active[i] = 0;
            live--;
        }
    }
    activeCount = live;
    cleanUpBlend(batch);

    // Particles emitted now are first updated and drawn in the next frame.
    advanceTimers(deltaMillis, live);
}

void ParticleEmitter::start() {
    firstUpdate = true;
    // Lifts an earlier allowCompletion(), so a continuous emitter repeats again after being
    // started anew.
    allowCompletionFlag = false;
    restart();
}

void ParticleEmitter::reset() { reset(true); }

void ParticleEmitter::reset(bool start) {
    emissionDelta = 0;
    // restart() subtracts the duration from this timer, so setting them equal makes the new cycle
    // begin at exactly 0.
    durationTimer = duration;
    // The slots and their particles are kept for reuse; only the flags are cleared.
    std::fill(active.begin(), active.end(), 0);
    activeCount = 0;
    if (start) this->start();
}

void ParticleEmitter::restart() {
    delay = delayValue.active ? delayValue.newLowValue() : 0;
    delayTimer = 0;

    // Subtracting instead of zeroing carries the overrun into the next cycle: a timer at 1016 with
    // a duration of 1000 starts the new one at 16. It has to happen before the new duration is
    // rolled.
    durationTimer -= duration;
    duration = durationValue.newLowValue();

    // Low and high are rolled once per cycle and stored as low plus difference. A relative high
    // already is the difference, an absolute one needs the low taken off. With low 10, high 50 and
    // a timeline value of 0.5, absolute gives 10 + 40 * 0.5 = 30 and relative gives 10 + 50 * 0.5
    // = 35.
    emission = f2i(emissionValue.newLowValue());
    emissionDiff = f2i(emissionValue.newHighValue());
    if (!emissionValue.isRelative()) emissionDiff = wrapSub(emissionDiff, emission);

    // An independent value is rolled for each particle in activateParticle instead of once for the
    // whole cycle.
    if (!lifeValue.independent) generateLifeValues();
    if (!lifeOffsetValue.independent) generateLifeOffsetValues();

    spawnWidth = spawnWidthValue.newLowValue();
    spawnWidthDiff = spawnWidthValue.newHighValue();
    if (!spawnWidthValue.isRelative()) spawnWidthDiff -= spawnWidth;

    spawnHeight = spawnHeightValue.newLowValue();
    spawnHeightDiff = spawnHeightValue.newHighValue();
    if (!spawnHeightValue.isRelative()) spawnHeightDiff -= spawnHeight;

    // The flags name what updateParticle must recompute. A timeline with a single point cannot
    // change during a life, so such a value is settled at activation. Velocity, wind and gravity
    // are flagged whenever active, because they move the particle at every step.
    updateFlags = 0;
    if (angleValue.active && angleValue.timeline.size() > 1) updateFlags |= UPDATE_ANGLE;
    if (velocityValue.active) updateFlags |= UPDATE_VELOCITY;
    if (xScaleValue.timeline.size() > 1) updateFlags |= UPDATE_SCALE;
    if (yScaleValue.active && yScaleValue.timeline.size() > 1) updateFlags |= UPDATE_SCALE;
    if (rotationValue.active && rotationValue.timeline.size() > 1) updateFlags |= UPDATE_ROTATION;
    if (windValue.active) updateFlags |= UPDATE_WIND;
    if (gravityValue.active) updateFlags |= UPDATE_GRAVITY;
    if (tintValue.timeline.size() > 1) updateFlags |= UPDATE_TINT;
    if (spriteMode == SpriteMode::animated) updateFlags |= UPDATE_SPRITE;
}

void ParticleEmitter::generateLifeValues() {
    life = f2i(lifeValue.newLowValue());
    lifeDiff = f2i(lifeValue.newHighValue());
    // Signed overflow is undefined in C++, and the numbers come from a file, hence wrapSub instead
    // of a plain minus.
    if (!lifeValue.isRelative()) lifeDiff = wrapSub(lifeDiff, life);
}

void ParticleEmitter::generateLifeOffsetValues() {
    lifeOffset = lifeOffsetValue.active ? f2i(lifeOffsetValue.newLowValue()) : 0;
    lifeOffsetDiff = f2i(lifeOffsetValue.newHighValue());
    if (!lifeOffsetValue.isRelative()) lifeOffsetDiff = wrapSub(lifeOffsetDiff, lifeOffset);
}

std::unique_ptr<ParticleEmitter::Particle> ParticleEmitter::newParticle(const Sprite& sprite) {
    return std::make_unique<Particle>(sprite);
}

const Sprite& ParticleEmitter::spriteFor(SpriteMode mode) const {
    if (sprites.size == 0) {
        utils::throwIllegalArgumentException("ParticleEmitter.setSprites() must have been called before particles are emitted");
    }
    // Random mode picks anew for each activation. The other modes take the first sprite, which for
    // an animated particle is also the start of the sequence.
    return mode == SpriteMode::random ? *sprites.random() : *sprites.first();
}

void ParticleEmitter::applyFlip(Particle& particle) const {
    if (flipXSet || flipYSet) particle.flip(flipXSet, flipYSet);
}

void ParticleEmitter::activateParticle(int32_t index) {
    const Sprite& sprite = spriteFor(spriteMode);
    std::unique_ptr<Particle>& slot = particles[static_cast<size_t>(index)];
    // A reused particle takes over the new sprite in place, so once the slots are filled emitting
    // needs no further particle objects.
    if (!slot) slot = newParticle(sprite);
    else slot->set(sprite);
    Particle& particle = *slot;
    // A particle shows its sprite mirrored as the emitter asks, new or reused.
    applyFlip(particle);

    // How far the emission cycle has run, not the particle's life. It drives life, spawn size and
    // life offset, so these change over the cycle, while the particle's own timelines are read at
    // 0 for its start.
    const float percent = durationTimer / duration;
    const int32_t flags = updateFlags;

    if (lifeValue.independent) generateLifeValues();
    if (lifeOffsetValue.independent) generateLifeOffsetValues();

    particle.life = wrapAdd(life, f2i(static_cast<float>(lifeDiff) * lifeValue.getScale(percent)));
    particle.currentLife = particle.life;

    if (velocityValue.active) {
        particle.velocity = velocityValue.newLowValue();
        particle.velocityDiff = velocityValue.newHighValue();
        if (!velocityValue.isRelative()) particle.velocityDiff -= particle.velocity;
    }

    particle.angle = angleValue.newLowValue();
    particle.angleDiff = angleValue.newHighValue();
    if (!angleValue.isRelative()) particle.angleDiff -= particle.angle;
    float angle = 0;
    // A fixed angle is worked out once with its sine and cosine, which spares updateParticle the
    // trigonometry at every step. A changing angle stays as low and difference.
    if ((flags & UPDATE_ANGLE) == 0) {
        angle = particle.angle + particle.angleDiff * angleValue.getScale(0);
        particle.angle = angle;
        particle.angleCos = MathUtils::cosDeg(angle);
        particle.angleSin = MathUtils::sinDeg(angle);
    }

    const float spriteWidth = sprite.getWidth();
    const float spriteHeight = sprite.getHeight();

    // The settings give a size, while the particle needs a factor: a value of 32 on a sprite 64
    // wide becomes a scale of 0.5.
    particle.xScale = xScaleValue.newLowValue() / spriteWidth;
    particle.xScaleDiff = xScaleValue.newHighValue() / spriteWidth;
    if (!xScaleValue.isRelative()) particle.xScaleDiff -= particle.xScale;

    if (yScaleValue.active) {
        particle.yScale = yScaleValue.newLowValue() / spriteHeight;
        particle.yScaleDiff = yScaleValue.newHighValue() / spriteHeight;
        if (!yScaleValue.isRelative()) particle.yScaleDiff -= particle.yScale;
        particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue.getScale(0),
                          particle.yScale + particle.yScaleDiff * yScaleValue.getScale(0));
    } else {
        // Without its own Y value the particle gets the X factor as its one scale, so the image
        // keeps its proportions.
        particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue.getScale(0));
    }

    if (rotationValue.active) {
        particle.rotation = rotationValue.newLowValue();
        particle.rotationDiff = rotationValue.newHighValue();
        if (!rotationValue.isRelative()) particle.rotationDiff -= particle.rotation;
        float rotation = particle.rotation + particle.rotationDiff * rotationValue.getScale(0);
        if (aligned) rotation += angle;
        particle.setRotation(rotation);
    }

    if (windValue.active) {
        particle.wind = windValue.newLowValue();
        particle.windDiff = windValue.newHighValue();
        if (!windValue.isRelative()) particle.windDiff -= particle.wind;
    }

    if (gravityValue.active) {
        particle.gravity = gravityValue.newLowValue();
        particle.gravityDiff = gravityValue.newHighValue();
        if (!gravityValue.isRelative()) particle.gravityDiff -= particle.gravity;
    }

    // Kept in the particle because updateParticle reads the tint timeline again only when it has
    // more than one point.
    particle.tint = tintValue.getColor(0);

    particle.transparency = transparencyValue.newLowValue();
    // Transparency has no relative case: the high value is taken as absolute here.
    particle.transparencyDiff = transparencyValue.newHighValue() - particle.transparency;

    // The spawn point.
    float px = x;
    if (xOffsetValue.active) px += xOffsetValue.newLowValue();
    float py = y;
    if (yOffsetValue.active) py += yOffsetValue.newLowValue();
    const auto spawnSize = [&] {
        return std::pair{spawnWidth + spawnWidthDiff * spawnWidthValue.getScale(percent),
                         spawnHeight + spawnHeightDiff * spawnHeightValue.getScale(percent)};
    };
    switch (spawnShapeValue.shape) {
        case SpawnShape::point:
            break;
        case SpawnShape::square: {
            const auto [width, height] = spawnSize();
            // Centred on the spawn point: a width of 100 gives an offset from -50 to 50.
            px += MathUtils::random(width) - width * 0.5f;
            py += MathUtils::random(height) - height * 0.5f;
            break;
        }
        case SpawnShape::ellipse: {
            const auto [width, height] = spawnSize();
            const float radiusX = width * 0.5f;
            const float radiusY = height * 0.5f;
            // A degenerate or non-finite ellipse spawns at the point.
            if (radiusX == 0 || radiusY == 0 || !std::isfinite(radiusX) || !std::isfinite(radiusY)) break;
            // Both cases work on a circle of radius radiusX and divide y by this ratio. For 200 by
            // 100 the radii are 100 and 50 and the ratio is 2, so the circle's highest point at
            // 100 lands at 50.
            const float scaleY = radiusX / radiusY;
            if (spawnShapeValue.edges) {
                float spawnAngle;
                switch (spawnShapeValue.side) {
                    case SpawnEllipseSide::top:
                        // The two halves use the same range of 0 to 179 degrees and differ in the
                        // sign.
                        spawnAngle = -MathUtils::random(179.0f);
                        break;
                    case SpawnEllipseSide::bottom:
                        spawnAngle = MathUtils::random(179.0f);
                        break;
                    default:
                        spawnAngle = MathUtils::random(360.0f);
                        break;
                }
                const float cosDeg = MathUtils::cosDeg(spawnAngle);
                const float sinDeg = MathUtils::sinDeg(spawnAngle);
                px += cosDeg * radiusX;
                py += sinDeg * radiusX / scaleY;
                // With a fixed angle the particle leaves along the direction from the centre to
                // its spawn point, replacing the angle rolled above. A changing angle keeps its
                // own timeline.
                if ((flags & UPDATE_ANGLE) == 0) {
                    particle.angle = spawnAngle;
                    particle.angleCos = cosDeg;
                    particle.angleSin = sinDeg;
                }
            } else {
                // A point in the circle of radius radiusX, squeezed to the ellipse.
                const float radius2 = radiusX * radiusX;
                // Draws points in the square around the circle until one lies inside; about 79 in
                // 100 do (pi / 4). This spreads the particles evenly, whereas a random angle with
                // a random radius would crowd the centre.
                while (true) {
                    const float dx = MathUtils::random(width) - radiusX;
                    const float dy = MathUtils::random(width) - radiusX;
                    if (dx * dx + dy * dy <= radius2) {
                        px += dx;
                        py += dy / scaleY;
                        break;
                    }
                }
            }
            break;
        }
        case SpawnShape::line: {
            const auto [width, height] = spawnSize();
            if (width != 0) {
                // One random factor serves both axes, which keeps the point on the line: for 100
                // by 50, a factor of 0.4 gives (40, 20). A vertical line has no slope to divide by
                // and takes the branch below.
                const float lineX = width * MathUtils::random();
                px += lineX;
                py += lineX * (height / width);
            } else {
                py += height * MathUtils::random();
            }
            break;
        }
    }

    // The spawn point is the middle of the sprite, while the bounds start at a corner, hence half
    // a size off on each axis.
    particle.setBounds(px - spriteWidth * 0.5f, py - spriteHeight * 0.5f, spriteWidth, spriteHeight);

    int32_t offsetTime =
        f2i(static_cast<float>(lifeOffset) + static_cast<float>(lifeOffsetDiff) * lifeOffsetValue.getScale(percent));
    if (offsetTime > 0) {
        // Ages the new particle by its offset but leaves at least 1 ms of life: with a life of 500
        // an offset of 800 becomes 499. The step below then does not report a death, which is why
        // its result can be ignored.
        if (offsetTime >= particle.currentLife) offsetTime = wrapSub(particle.currentLife, 1);
        updateParticle(particle, static_cast<float>(offsetTime) / 1000.0f, offsetTime);
    }
}

// Ages one particle by deltaMillis and recomputes what the flags ask for; delta is the step in
// seconds for the movement. Returns false when the life is used up, before changing the particle,
// and the caller must then free the slot.
bool ParticleEmitter::updateParticle(Particle& particle, float delta, int32_t deltaMillis) {
    const int32_t remaining = wrapSub(particle.currentLife, deltaMillis);
    if (remaining <= 0) return false;
    particle.currentLife = remaining;

    // The part of the life already spent, from 0 towards 1: with 250 ms left of 1000 this is 0.75.
    // The timelines below are read at this point.
    const float percent = 1 - static_cast<float>(particle.currentLife) / static_cast<float>(particle.life);
    const int32_t flags = updateFlags;

    if ((flags & UPDATE_SCALE) != 0) {
        if (yScaleValue.active) {
            particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue.getScale(percent),
                              particle.yScale + particle.yScaleDiff * yScaleValue.getScale(percent));
        } else {
            particle.setScale(particle.xScale + particle.xScaleDiff * xScaleValue.getScale(percent));
        }
    }

    if ((flags & UPDATE_VELOCITY) != 0) {
        // Speed is in units per second, so the step is speed times delta. Each step is computed
        // from the values rolled at activation, not from the step before.
        const float velocity = (particle.velocity + particle.velocityDiff * velocityValue.getScale(percent)) * delta;
        float velocityX;
        float velocityY;
        if ((flags & UPDATE_ANGLE) != 0) {
            const float angle = particle.angle + particle.angleDiff * angleValue.getScale(percent);
            velocityX = velocity * MathUtils::cosDeg(angle);
            velocityY = velocity * MathUtils::sinDeg(angle);
            if ((flags & UPDATE_ROTATION) != 0) {
                float rotation = particle.rotation + particle.rotationDiff * rotationValue.getScale(percent);
                if (aligned) rotation += angle;
                particle.setRotation(rotation);
            }
        } else {
            velocityX = velocity * particle.angleCos;
            velocityY = velocity * particle.angleSin;
            // An aligned particle is turned here even if its rotation does not change, because an
            // ellipse with edges replaces the angle after activation has already set the rotation.
            if (aligned || (flags & UPDATE_ROTATION) != 0) {
                float rotation = particle.rotation + particle.rotationDiff * rotationValue.getScale(percent);
                if (aligned) rotation += particle.angle;
                particle.setRotation(rotation);
            }
        }
        // Wind adds to x and gravity to y within the velocity step, so they move a particle only
        // while the velocity value is active.
        if ((flags & UPDATE_WIND) != 0) {
            velocityX += (particle.wind + particle.windDiff * windValue.getScale(percent)) * delta;
        }
        if ((flags & UPDATE_GRAVITY) != 0) {
            velocityY += (particle.gravity + particle.gravityDiff * gravityValue.getScale(percent)) * delta;
        }
        particle.translate(velocityX, velocityY);
    } else if ((flags & UPDATE_ROTATION) != 0) {
        particle.setRotation(particle.rotation + particle.rotationDiff * rotationValue.getScale(percent));
    }

    const std::array<float, 3> color = (flags & UPDATE_TINT) != 0 ? tintValue.getColor(percent) : particle.tint;
    const float alpha = particle.transparency + particle.transparencyDiff * transparencyValue.getScale(percent);
    if (premultipliedAlpha) {
        // With the blend function for premultiplied alpha, the target is multiplied by one minus
        // the alpha written here. An alpha of 0 leaves the target whole and adds the colour, so
        // additive and normal emitters can share one blend function. The colour itself is still
        // faded by the real alpha.
        const float alphaMultiplier = additive ? 0.0f : 1.0f;
        particle.setColor(color[0] * alpha, color[1] * alpha, color[2] * alpha, alpha * alphaMultiplier);
    } else {
        particle.setColor(color[0], color[1], color[2], alpha);
    }

    if ((flags & UPDATE_SPRITE) != 0 && sprites.size > 0) {
        // Spreads the sprites evenly over the life: with 4 sprites and 0.6 of the life spent, 2.4
        // is cut to frame 2. The limits keep the index within the list.
        const int32_t frame =
            std::max(0, std::min(f2i(percent * static_cast<float>(sprites.size)), sprites.size - 1));
        if (particle.frame != frame) {
            const Sprite& sprite = *sprites.get(frame);
            const float previousWidth = particle.getWidth();
            const float previousHeight = particle.getHeight();
            // Taking a new region replaces the texture coordinates, so the emitter's mirroring has
            // to be applied again afterwards. This runs only when the frame changes.
            particle.setRegion(sprite);
            applyFlip(particle);
            particle.setSize(sprite.getWidth(), sprite.getHeight());
            particle.setOrigin(sprite.getOriginX(), sprite.getOriginY());
            // The particle keeps its centre.
            particle.translate((previousWidth - sprite.getWidth()) / 2, (previousHeight - sprite.getHeight()) / 2);
            particle.frame = frame;
        }
    }
    return true;
}

void ParticleEmitter::setPosition(float x, float y) {
    if (attached) {
        // The shift must be taken before the stored position is overwritten. Without attached,
        // particles already emitted stay where they are and only later ones start at the new
        // place.
        const float xAmount = x - this->x;
        const float yAmount = y - this->y;
        for (size_t i = 0; i < active.size(); i++) {
            if (active[i] != 0) particles[i]->translate(xAmount, yAmount);
        }
    }
    this->x = x;
    this->y = y;
}

void ParticleEmitter::setSprites(Sprites newSprites) {
    sprites = std::move(newSprites);
    // An empty list is accepted and leaves existing particles with their images, but emitting any
    // further particle then throws in spriteFor.
    if (sprites.size == 0) return;
    for (std::unique_ptr<Particle>& slot : particles) {
        // Slots are filled from the front, so the first empty one means no particle follows.
        if (!slot) break;
        Particle& particle = *slot;
        const Sprite* sprite = nullptr;
        switch (spriteMode) {
            case SpriteMode::single:
                sprite = sprites.first().get();
                break;
            case SpriteMode::random:
                sprite = sprites.random().get();
                break;
            // Live animated particles go on at the matching point of the new list, which may have
            // another length than the old one.
            case SpriteMode::animated: {
                const float percent =
                    1 - static_cast<float>(particle.currentLife) / static_cast<float>(particle.life);
                particle.frame =
                    std::max(0, std::min(f2i(percent * static_cast<float>(sprites.size)), sprites.size - 1));
                sprite = sprites.get(particle.frame).get();
                break;
            }
        }
        particle.setRegion(*sprite);
        applyFlip(particle);
        particle.setOrigin(sprite->getOriginX(), sprite->getOriginY());
    }
}

void ParticleEmitter::preAllocateParticles() {
    if (sprites.size == 0) {
        utils::throwIllegalStateException(
            "ParticleEmitter.setSprites() must have been called before preAllocateParticles()");
    }
    // Every slot up to the maximum, so that emitting makes none.
    active.resize(static_cast<size_t>(maxParticleCount), 0);
    particles.resize(static_cast<size_t>(maxParticleCount));
    for (std::unique_ptr<Particle>& slot : particles) {
        if (slot) continue;
        slot = newParticle(*sprites.first());
        applyFlip(*slot);
    }
}

void ParticleEmitter::allowCompletion() {
    // Ends the current cycle at once, and the flag keeps a continuous emitter from restarting.
    // Particles already out live to their end, and isComplete turns true after the last one.
    allowCompletionFlag = true;
    durationTimer = duration;
}

bool ParticleEmitter::isComplete() const {
    if (continuous && !allowCompletionFlag) return false;
    if (delayTimer < delay) return false;
    // A cycle whose time is up is not complete while particles are still alive.
    return durationTimer >= duration && activeCount == 0;
}

float ParticleEmitter::getPercentComplete() const {
    if (delayTimer < delay) return 0;
    return std::min(1.0f, durationTimer / duration);
}

void ParticleEmitter::setFlip(bool flipX, bool flipY) {
    // Particles already carry the old mirroring and flip() toggles it, so they receive only the
    // change. Asking for the same state twice must not turn them back.
    const bool changeX = flipX != flipXSet;
    const bool changeY = flipY != flipYSet;
    flipXSet = flipX;
    flipYSet = flipY;
    for (std::unique_ptr<Particle>& slot : particles) {
        if (slot) slot->flip(changeX, changeY);
    }
}

// Mirrors the motion by negating the settings and leaves the images to setFlip. Live particles
// keep what they rolled at activation, so the change shows in those emitted later. A second call
// restores the old signs.
void ParticleEmitter::flipY() {
    const auto negate = [](ScaledNumericValue& value) {
        value.setHigh(-value.getHighMin(), -value.getHighMax());
        value.setLow(-value.getLowMin(), -value.getLowMax());
    };
    negate(angleValue);
    negate(gravityValue);
    negate(windValue);
    negate(rotationValue);
    yOffsetValue.setLow(-yOffsetValue.getLowMin(), -yOffsetValue.getLowMax());
}

const math::collision::BoundingBox& ParticleEmitter::getBoundingBox() {
    // Starts empty on each call, so dead particles no longer count. Two opposite corners of each
    // rectangle are enough to enclose it.
    bounds.inf();
    for (size_t i = 0; i < active.size(); i++) {
        if (active[i] == 0) continue;
        const math::Rectangle& r = particles[i]->getBoundingRectangle();
        bounds.ext(r.x, r.y, 0);
        bounds.ext(r.x + r.width, r.y + r.height, 0);
    }
    return bounds;
}

std::array<ParticleEmitter::RangedNumericValue*, 3> ParticleEmitter::getXSizeValues() {
    // The order of these lists matters: the match methods pair two emitters' values by index, so X
    // scale meets X scale and spawn width meets spawn width.
    return {&xScaleValue, &spawnWidthValue, &xOffsetValue};
}

std::array<ParticleEmitter::RangedNumericValue*, 3> ParticleEmitter::getYSizeValues() {
    return {&yScaleValue, &spawnHeightValue, &yOffsetValue};
}

std::array<ParticleEmitter::RangedNumericValue*, 3> ParticleEmitter::getMotionValues() {
    return {&velocityValue, &windValue, &gravityValue};
}

void ParticleEmitter::scaleSize(float scale) {
    if (scale == 1) return;
    scaleSize(scale, scale);
}

void ParticleEmitter::scaleSize(float scaleX, float scaleY) {
    if (scaleX == 1 && scaleY == 1) return;
    // Changes the settings, not the particles already alive. New particles pick up the scale at
    // activation, while the spawn width and height are rolled in restart() and follow with the
    // next cycle.
    for (RangedNumericValue* value : getXSizeValues()) value->scale(scaleX);
    for (RangedNumericValue* value : getYSizeValues()) value->scale(scaleY);
}

void ParticleEmitter::scaleMotion(float scale) {
    if (scale == 1) return;
    for (RangedNumericValue* value : getMotionValues()) value->scale(scale);
}

void ParticleEmitter::matchSize(ParticleEmitter& emitter) {
    matchXSize(emitter);
    matchYSize(emitter);
}

void ParticleEmitter::matchXSize(ParticleEmitter& emitter) {
    const auto mine = getXSizeValues();
    const auto theirs = emitter.getXSizeValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

void ParticleEmitter::matchYSize(ParticleEmitter& emitter) {
    const auto mine = getYSizeValues();
    const auto theirs = emitter.getYSizeValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

void ParticleEmitter::matchMotion(ParticleEmitter& emitter) {
    const auto mine = getMotionValues();
    const auto theirs = emitter.getMotionValues();
    for (size_t i = 0; i < mine.size(); i++) mine[i]->set(*theirs[i]);
}

// The order of the sections is the file format: loadBlock reads them by position and skips nearly
// every header without looking at it. A section added or moved here needs the same change there.
void ParticleEmitter::save(io::Writer& writer) {
    writer.write(name + "\n");
    const auto section = [&](std::string_view header, ParticleValue& value) {
        writer.write(header);
        value.save(writer);
    };
    section("- Delay -\n", delayValue);
    section("- Duration - \n", durationValue);
    writer.write("- Count - \n");
    ParticleLines::writeLine(writer, "min", minParticleCount);
    ParticleLines::writeLine(writer, "max", maxParticleCount);
    section("- Emission - \n", emissionValue);
    section("- Life - \n", lifeValue);
    section("- Life Offset - \n", lifeOffsetValue);
    section("- X Offset - \n", xOffsetValue);
    section("- Y Offset - \n", yOffsetValue);
    section("- Spawn Shape - \n", spawnShapeValue);
    section("- Spawn Width - \n", spawnWidthValue);
    section("- Spawn Height - \n", spawnHeightValue);
    section("- X Scale - \n", xScaleValue);
    section("- Y Scale - \n", yScaleValue);
    section("- Velocity - \n", velocityValue);
    section("- Angle - \n", angleValue);
    section("- Rotation - \n", rotationValue);
    section("- Wind - \n", windValue);
    section("- Gravity - \n", gravityValue);
    section("- Tint - \n", tintValue);
    section("- Transparency - \n", transparencyValue);
    writer.write("- Options - \n");
    ParticleLines::writeLine(writer, "attached", attached);
    ParticleLines::writeLine(writer, "continuous", continuous);
    ParticleLines::writeLine(writer, "aligned", aligned);
    ParticleLines::writeLine(writer, "additive", additive);
    ParticleLines::writeLine(writer, "behind", behind);
    ParticleLines::writeLine(writer, "premultipliedAlpha", premultipliedAlpha);
    ParticleLines::writeLine(writer, "spriteMode", utils::enumName(spriteMode));
    writer.write("- Image Paths -\n");
    for (int32_t i = 0; i < imagePaths.size; i++) writer.write(imagePaths.get(i) + "\n");
    // The empty line ends the list of paths. Without it, reading would take the following block's
    // lines for image paths.
    writer.write("\n");
}

void ParticleEmitter::load(io::BufferedReader& reader) {
    // The name line is taken whole: names may hold ":".
    const std::optional<std::string> nameLine = reader.readLine();
    if (!nameLine) throw io::IOException("Missing value: name");
    name = std::string(detail::trim(*nameLine));
    try {
        loadBlock(reader);
    } catch (const io::IOException&) {
        throw;
    } catch (...) {
        utils::throwRarIvedeziZeredoruv("Error parsing emitter: " + name, std::current_exception());
    }
}

void ParticleEmitter::loadBlock(io::BufferedReader& reader) {
    // Header lines are read just to step over them; their text is not checked. One line too many
    // or too few shifts everything that follows.
    reader.readLine();
    delayValue.load(reader);
    reader.readLine();
    durationValue.load(reader);
    reader.readLine();
    setMinParticleCount(ParticleLines::readInt(reader, "minParticleCount"));
    // This also empties the slots, so loading into a running emitter drops its particles.
    setMaxParticleCount(ParticleLines::readInt(reader, "maxParticleCount"));
    reader.readLine();
    emissionValue.load(reader);
    reader.readLine();
    lifeValue.load(reader);
    reader.readLine();
    lifeOffsetValue.load(reader);
    reader.readLine();
    xOffsetValue.load(reader);
    reader.readLine();
    yOffsetValue.load(reader);
    reader.readLine();
    spawnShapeValue.load(reader);
    reader.readLine();
    spawnWidthValue.load(reader);
    reader.readLine();
    spawnHeightValue.load(reader);
    // This header is kept, because its text tells the two layouts apart.
    const std::string scaleHeader = requireLine(reader);
    xScaleValue.load(reader);
    if (detail::trim(scaleHeader) == "- Scale -") {
        // The older layout has one scale for both axes.
        yScaleValue.setActive(false);
    } else {
        reader.readLine();
        yScaleValue.load(reader);
    }
    reader.readLine();
    velocityValue.load(reader);
    reader.readLine();
    angleValue.load(reader);
    reader.readLine();
    rotationValue.load(reader);
    reader.readLine();
    windValue.load(reader);
    reader.readLine();
    gravityValue.load(reader);
    reader.readLine();
    tintValue.load(reader);
    reader.readLine();
    transparencyValue.load(reader);
    reader.readLine();
    attached = ParticleLines::readBoolean(reader, "attached");
    continuous = ParticleLines::readBoolean(reader, "continuous");
    aligned = ParticleLines::readBoolean(reader, "aligned");
    additive = ParticleLines::readBoolean(reader, "additive");
    behind = ParticleLines::readBoolean(reader, "behind");

    // Older blocks have neither of the next two lines.
    std::string line = requireLine(reader);
    // One line is held ahead: each optional line is consumed only if it is there, and otherwise
    // the same line is tested for the next case. This works because the two lines come in a fixed
    // order.
    if (startsWith(line, "premultipliedAlpha")) {
        premultipliedAlpha = ParticleLines::readBoolean(line);
        line = requireLine(reader);
    }
    if (startsWith(line, "spriteMode")) {
        spriteMode = utils::enumValueOf<SpriteMode>(ParticleLines::readString(line));
        line = requireLine(reader);
    }

    // The line held is the image paths header; the paths run to an empty line.
    utils::Array<std::string> paths;
    while (true) {
        std::optional<std::string> path = reader.readLine();
        // The end of the input closes the list as well as an empty line does, so the last block of
        // a file needs no blank line after it.
        if (!path || path->empty()) break;
        paths.add(std::move(*path));
    }
    setImagePaths(std::move(paths));
}

}  // namespace doz::graphics::g2d
