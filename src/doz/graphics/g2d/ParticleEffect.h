#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/Array.h"
#include "doz/utils/Disposable.h"

namespace doz::files {
class FileHandle;
}

namespace doz::io {
class BufferedReader;
class Writer;
}  // namespace doz::io

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {

class Batch;
class ParticleEmitter;
class Sprite;
class TextureAtlas;

/// Particle emitters that run, move and draw together, read from and written to the
/// particle-effect text file (emitter blocks separated by an empty line). Images are found as
/// files in a folder (the effect then owns their textures; dispose() releases them) or as
/// regions of an atlas (which keeps them). A copy shares the emitters' sprites and textures
/// without owning them. Render thread only.
class ParticleEffect : public utils::Disposable {
public:
    using Emitters = utils::Array<std::unique_ptr<ParticleEmitter>>;

    ParticleEffect();
    ParticleEffect(const ParticleEffect& effect);
    ParticleEffect& operator=(const ParticleEffect&) = delete;
    ~ParticleEffect() override;

    void start();
    /// Empties and restarts every emitter and undoes the scaling.
    void reset();
    void reset(bool resetScaling);
    void reset(bool resetScaling, bool start);
    void update(float delta);
    void draw(Batch& batch);
    void draw(Batch& batch, float delta);
    void allowCompletion();
    bool isComplete() const;
    /// Every emitter runs once for `duration` milliseconds from now.
    void setDuration(int32_t duration);
    void setPosition(float x, float y);
    void setFlip(bool flipX, bool flipY);
    void flipY();
    Emitters& getEmitters() { return emitters; }
    /// The first emitter of that name, or null.
    ParticleEmitter* findEmitter(const std::string& name) const;
    void preAllocateParticles();
    /// Writes every emitter's block, an empty line before each but the first.
    void save(io::Writer& writer);

    /// The effect file's emitters with images from a folder.
    void load(const files::FileHandle& effectFile, const files::FileHandle& imagesDir);
    /// The effect file's emitters with images from the atlas (file names without extension, the
    /// prefix in front).
    void load(const files::FileHandle& effectFile, TextureAtlas& atlas);
    void load(const files::FileHandle& effectFile, TextureAtlas& atlas, const std::string& prefix);
    /// Replaces the emitters with the file's, all or nothing: a missing file fails as the file
    /// handle does, a read failure or a block cut short with RarIvedeziZeredoruv
    /// "Error loading effect: " + path, a malformed block with "Error parsing emitter: " + name;
    /// the emitters stay as they were. Blank lines between blocks and at the end are skipped.
    void loadEmitters(const files::FileHandle& effectFile);
    void loadEmitterImages(TextureAtlas& atlas);
    /// IllegalArgumentException "Atlas is missing region: " + name for an image the atlas lacks.
    void loadEmitterImages(TextureAtlas& atlas, const std::string& prefix);
    /// Loads each distinct image file of the folder once; the effect owns the textures.
    void loadEmitterImages(const files::FileHandle& imagesDir);

    /// Hooks for subclasses.
    virtual std::unique_ptr<ParticleEmitter> newEmitter(io::BufferedReader& reader);
    virtual std::unique_ptr<ParticleEmitter> newEmitter(const ParticleEmitter& emitter);
    virtual std::unique_ptr<Texture> loadTexture(const files::FileHandle& file);

    /// Releases the textures the effect loaded itself, when it owns them.
    void dispose() override;
    /// The box around every emitter's particles (the same object each call).
    const math::collision::BoundingBox& getBoundingBox();
    void scaleEffect(float scaleFactor);
    void scaleEffect(float scaleFactor, float motionScaleFactor);
    void scaleEffect(float xSizeScaleFactor, float ySizeScaleFactor, float motionScaleFactor);
    void setEmittersCleanUpBlendFunction(bool cleanUpBlendFunction);

private:
    /// Gives each emitter with image paths the sprites of its paths' file names, in order.
    void setEmitterSprites(const std::function<std::shared_ptr<Sprite>(std::string fileName)>& spriteOf);

    Emitters emitters{8};
    math::collision::BoundingBox bounds;
    bool ownsTexture = false;
    // Textures loaded from a folder; a copy of the effect holds them too, without owning them.
    std::vector<std::shared_ptr<Texture>> textures;
    float xSizeScale = 1;
    float ySizeScale = 1;
    float motionScale = 1;
};

}  // namespace doz::graphics::g2d
