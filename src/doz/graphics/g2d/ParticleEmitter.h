#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/g2d/ParticleEmitterValues.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/Array.h"

namespace doz::io {
class BufferedReader;
class Writer;
}  // namespace doz::io

namespace doz::graphics::g2d {

class Batch;

/// One source of 2D particles: up to a fixed number of particle slots (made as particles are first
/// needed, or all at once by preAllocateParticles), an emission rate over its run,
/// and the curves that move, scale, turn, tint and fade every live particle over its life. Times
/// are whole milliseconds inside the emitter (the fraction of a frame carries over). Particles
/// are sprites made from the emitter's sprites, which are shared with whoever gave them and with
/// copies of the emitter. Render thread only; random draws come from the shared generator.
class ParticleEmitter {
public:
    using ParticleValue = g2d::ParticleValue;
    using RangedNumericValue = g2d::RangedNumericValue;
    using ScaledNumericValue = g2d::ScaledNumericValue;
    using IndependentScaledNumericValue = g2d::IndependentScaledNumericValue;
    using GradientColorValue = g2d::GradientColorValue;
    using SpawnShapeValue = g2d::SpawnShapeValue;
    using SpawnShape = g2d::SpawnShape;
    using SpawnEllipseSide = g2d::SpawnEllipseSide;
    using SpriteMode = g2d::SpriteMode;
    using Sprites = utils::Array<std::shared_ptr<Sprite>>;

    /// A sprite with its own motion state; the emitter reuses it for the slot's next particles.
    class Particle : public Sprite {
    public:
        explicit Particle(const Sprite& sprite) : Sprite(sprite) {}

        int32_t life = 0;
        int32_t currentLife = 0;
        float xScale = 0, xScaleDiff = 0;
        float yScale = 0, yScaleDiff = 0;
        float rotation = 0, rotationDiff = 0;
        float velocity = 0, velocityDiff = 0;
        float angle = 0, angleDiff = 0;
        float angleCos = 0, angleSin = 0;
        float transparency = 0, transparencyDiff = 0;
        float wind = 0, windDiff = 0;
        float gravity = 0, gravityDiff = 0;
        std::array<float, 3> tint{};
        int32_t frame = 0;
    };

    static constexpr int32_t UPDATE_SCALE = 1 << 0;
    static constexpr int32_t UPDATE_ANGLE = 1 << 1;
    static constexpr int32_t UPDATE_ROTATION = 1 << 2;
    static constexpr int32_t UPDATE_VELOCITY = 1 << 3;
    static constexpr int32_t UPDATE_WIND = 1 << 4;
    static constexpr int32_t UPDATE_GRAVITY = 1 << 5;
    static constexpr int32_t UPDATE_TINT = 1 << 6;
    static constexpr int32_t UPDATE_SPRITE = 1 << 7;

    /// The most particle slots an emitter takes (each slot is kept for reuse).
    static constexpr int32_t MAX_PARTICLE_COUNT = 1000000;
    /// The most particles one update (or update-and-draw) emits, the first particle and the top-up
    /// to the minimum included; what a rate asks beyond it is dropped, as beyond the maximum.
    static constexpr int32_t MAX_EMISSION_PER_UPDATE = 1000;

    // The line grammar of the emitter block (ParticleLines).
    static std::string readString(std::string_view line) { return ParticleLines::readString(line); }
    static std::string readString(io::BufferedReader& reader, const std::string& name) {
        return ParticleLines::readString(reader, name);
    }
    static bool readBoolean(std::string_view line) { return ParticleLines::readBoolean(line); }
    static bool readBoolean(io::BufferedReader& reader, const std::string& name) {
        return ParticleLines::readBoolean(reader, name);
    }
    static int32_t readInt(io::BufferedReader& reader, const std::string& name) {
        return ParticleLines::readInt(reader, name);
    }
    static float readFloat(io::BufferedReader& reader, const std::string& name) {
        return ParticleLines::readFloat(reader, name);
    }

    /// Default values and 4 slots; not started.
    ParticleEmitter();
    /// Reads an emitter block (see load).
    explicit ParticleEmitter(io::BufferedReader& reader);
    /// The other's settings, sprites (shared), image paths and position; not started.
    ParticleEmitter(const ParticleEmitter& emitter);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    virtual ~ParticleEmitter();

    /// Drops every particle and slot; up to `maxParticleCount` slots (0 to MAX_PARTICLE_COUNT,
    /// IllegalArgumentException otherwise) are made again as particles are emitted.
    void setMaxParticleCount(int32_t maxParticleCount);
    void addParticle();
    /// Activates up to `count` particles, as many as free slots allow.
    void addParticles(int32_t count);
    /// Advances `delta` seconds: emits, moves and retires particles.
    void update(float delta);
    void draw(Batch& batch);
    /// Updates and draws in one pass over the particles.
    void draw(Batch& batch, float delta);
    void start();
    void reset();
    void reset(bool start);
    /// The hook that makes a particle.
    virtual std::unique_ptr<Particle> newParticle(const Sprite& sprite);
    /// The slots made so far, in slot order; a slot never filled is null.
    const std::vector<std::unique_ptr<Particle>>& getParticles() const { return particles; }
    /// Moves the emitter (and its live particles when attached).
    void setPosition(float x, float y);
    /// Every filled slot takes a new image of the sprites; an empty list keeps them.
    void setSprites(Sprites sprites);
    void setSpriteMode(SpriteMode spriteMode) { this->spriteMode = spriteMode; }
    /// Makes every slot up to the maximum and fills each empty one with a particle of the first
    /// sprite; IllegalStateException without sprites.
    void preAllocateParticles();
    /// A continuous emitter stops emitting and lets its particles die.
    void allowCompletion();
    bool getAllowCompletion() const { return allowCompletionFlag; }
    const Sprites& getSprites() const { return sprites; }
    SpriteMode getSpriteMode() const { return spriteMode; }
    const std::string& getName() const { return name; }
    void setName(std::string name) { this->name = std::move(name); }

    IndependentScaledNumericValue& getLife() { return lifeValue; }
    ScaledNumericValue& getXScale() { return xScaleValue; }
    ScaledNumericValue& getYScale() { return yScaleValue; }
    ScaledNumericValue& getRotation() { return rotationValue; }
    GradientColorValue& getTint() { return tintValue; }
    ScaledNumericValue& getVelocity() { return velocityValue; }
    ScaledNumericValue& getWind() { return windValue; }
    ScaledNumericValue& getGravity() { return gravityValue; }
    ScaledNumericValue& getAngle() { return angleValue; }
    ScaledNumericValue& getEmission() { return emissionValue; }
    ScaledNumericValue& getTransparency() { return transparencyValue; }
    RangedNumericValue& getDuration() { return durationValue; }
    RangedNumericValue& getDelay() { return delayValue; }
    IndependentScaledNumericValue& getLifeOffset() { return lifeOffsetValue; }
    RangedNumericValue& getXOffsetValue() { return xOffsetValue; }
    RangedNumericValue& getYOffsetValue() { return yOffsetValue; }
    ScaledNumericValue& getSpawnWidth() { return spawnWidthValue; }
    ScaledNumericValue& getSpawnHeight() { return spawnHeightValue; }
    SpawnShapeValue& getSpawnShape() { return spawnShapeValue; }

    bool isAttached() const { return attached; }
    void setAttached(bool attached) { this->attached = attached; }
    bool isContinuous() const { return continuous; }
    void setContinuous(bool continuous) { this->continuous = continuous; }
    bool isAligned() const { return aligned; }
    void setAligned(bool aligned) { this->aligned = aligned; }
    bool isAdditive() const { return additive; }
    void setAdditive(bool additive) { this->additive = additive; }
    bool cleansUpBlendFunction() const { return cleansUpBlend; }
    void setCleansUpBlendFunction(bool cleansUpBlendFunction) { cleansUpBlend = cleansUpBlendFunction; }
    bool isBehind() const { return behind; }
    void setBehind(bool behind) { this->behind = behind; }
    bool isPremultipliedAlpha() const { return premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultipliedAlpha) { this->premultipliedAlpha = premultipliedAlpha; }
    int32_t getMinParticleCount() const { return minParticleCount; }
    void setMinParticleCount(int32_t minParticleCount) { this->minParticleCount = minParticleCount; }
    int32_t getMaxParticleCount() const { return maxParticleCount; }
    bool isComplete() const;
    float getPercentComplete() const;
    float getX() const { return x; }
    float getY() const { return y; }
    int32_t getActiveCount() const { return activeCount; }
    const utils::Array<std::string>& getImagePaths() const { return imagePaths; }
    void setImagePaths(utils::Array<std::string> imagePaths) { this->imagePaths = std::move(imagePaths); }
    /// Particles show mirrored relative to their sprite as asked, whatever they showed before;
    /// every particle made or reused later is mirrored the same way.
    void setFlip(bool flipX, bool flipY);
    /// Mirrors the motion vertically: negates the angle, gravity, wind and rotation ranges and
    /// the y offset.
    void flipY();
    /// The box around the live particles (the same object each call).
    const math::collision::BoundingBox& getBoundingBox();
    /// x scale, spawn width, x offset.
    std::array<RangedNumericValue*, 3> getXSizeValues();
    /// y scale, spawn height, y offset.
    std::array<RangedNumericValue*, 3> getYSizeValues();
    /// velocity, wind, gravity.
    std::array<RangedNumericValue*, 3> getMotionValues();
    void scaleSize(float scale);
    void scaleSize(float scaleX, float scaleY);
    void scaleMotion(float scale);
    void matchSize(ParticleEmitter& emitter);
    void matchXSize(ParticleEmitter& emitter);
    void matchYSize(ParticleEmitter& emitter);
    void matchMotion(ParticleEmitter& emitter);

    /// Writes the emitter block: the name line, the headed value sections, the options, the
    /// image paths and an empty line.
    void save(io::Writer& writer);
    /// Reads an emitter block. The name line is taken whole (trimmed). Numbers, counts and names
    /// that do not parse, malformed curves and slot counts out of range fail with
    /// RarIvedeziZeredoruv "Error parsing emitter: " + name (the failure as cause); a missing
    /// line is io::IOException "Missing value: " + key.
    void load(io::BufferedReader& reader);

    /// Milliseconds spent in the current run.
    float getDurationTimer() const { return durationTimer; }
    /// The UPDATE_* bits of the current run.
    int32_t getUpdateFlags() const { return updateFlags; }

private:
    friend class ParticleEffect;  // sets the run's duration directly

    void initValues();
    void restart();
    void generateLifeValues();
    void generateLifeOffsetValues();
    /// The first slot from `from` on whose particle is not live, made when there is none (the
    /// caller stays below the maximum).
    size_t freeSlot(size_t from);
    void activateParticle(int32_t index);
    bool updateParticle(Particle& particle, float delta, int32_t deltaMillis);
    void applyFlip(Particle& particle) const;
    const Sprite& spriteFor(SpriteMode mode) const;
    void setBlend(Batch& batch) const;
    void cleanUpBlend(Batch& batch) const;
    /// The timing part of update() after the particles moved; `liveCount` is the count its caps use.
    void advanceTimers(int32_t deltaMillis, int32_t liveCount);
    void loadBlock(io::BufferedReader& reader);

    RangedNumericValue delayValue;
    IndependentScaledNumericValue lifeOffsetValue;
    RangedNumericValue durationValue;
    IndependentScaledNumericValue lifeValue;
    ScaledNumericValue emissionValue;
    ScaledNumericValue xScaleValue;
    ScaledNumericValue yScaleValue;
    ScaledNumericValue rotationValue;
    ScaledNumericValue velocityValue;
    ScaledNumericValue angleValue;
    ScaledNumericValue windValue;
    ScaledNumericValue gravityValue;
    ScaledNumericValue transparencyValue;
    GradientColorValue tintValue;
    // Only their low range is used; they read and write the scaled lines.
    ScaledNumericValue xOffsetValue;
    ScaledNumericValue yOffsetValue;
    ScaledNumericValue spawnWidthValue;
    ScaledNumericValue spawnHeightValue;
    SpawnShapeValue spawnShapeValue;

    float accumulator = 0;
    Sprites sprites;
    SpriteMode spriteMode = SpriteMode::single;
    std::vector<std::unique_ptr<Particle>> particles;
    int32_t minParticleCount = 0;
    int32_t maxParticleCount = 4;
    float x = 0;
    float y = 0;
    std::string name;
    utils::Array<std::string> imagePaths;
    int32_t activeCount = 0;
    std::vector<uint8_t> active;
    bool firstUpdate = false;
    bool flipXSet = false;
    bool flipYSet = false;
    int32_t updateFlags = 0;
    bool allowCompletionFlag = false;
    math::collision::BoundingBox bounds;
    int32_t emission = 0;
    int32_t emissionDiff = 0;
    int32_t emissionDelta = 0;
    int32_t lifeOffset = 0;
    int32_t lifeOffsetDiff = 0;
    int32_t life = 0;
    int32_t lifeDiff = 0;
    float spawnWidth = 0;
    float spawnWidthDiff = 0;
    float spawnHeight = 0;
    float spawnHeightDiff = 0;
    float duration = 1;
    float durationTimer = 0;
    float delay = 0;
    float delayTimer = 0;
    bool attached = false;
    bool continuous = false;
    bool aligned = false;
    bool behind = false;
    bool additive = true;
    bool premultipliedAlpha = false;
    bool cleansUpBlend = true;
};

}  // namespace doz::graphics::g2d
