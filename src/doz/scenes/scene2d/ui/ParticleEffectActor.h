#pragma once

#include <memory>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/utils/Disposable.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics::g2d {
class ParticleEffect;
class TextureAtlas;
}  // namespace doz::graphics::g2d

namespace doz::scenes::scene2d::ui {

/// Puts a 2D particle effect into the scene graph: placed at the actor's position, advanced by
/// the time the actor acted (at drawing time), drawn while running, scaled with the actor, and
/// optionally removed from its parent once the effect completes.
///
/// An effect handed in stays the caller's (shared); one the actor loaded is its own and released
/// by dispose() or the destructor. Render thread only.
class ParticleEffectActor : public Actor, public doz::utils::Disposable {
public:
    /// A null effect is a NullPointerException.
    ParticleEffectActor(std::shared_ptr<graphics::g2d::ParticleEffect> particleEffect, bool resetOnStart);
    /// Loads the effect file with its images from the atlas (borrowed).
    ParticleEffectActor(const files::FileHandle& particleFile, graphics::g2d::TextureAtlas& atlas);
    /// Loads the effect file with its images from the folder.
    ParticleEffectActor(const files::FileHandle& particleFile, const files::FileHandle& imagesDir);
    ~ParticleEffectActor() override;

    void act(float delta) override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

    /// Runs the effect (reset first when asked).
    void start();
    bool isResetOnStart() const { return resetOnStart; }
    ParticleEffectActor& setResetOnStart(bool resetOnStart) {
        this->resetOnStart = resetOnStart;
        return *this;
    }
    bool isAutoRemove() const { return autoRemove; }
    ParticleEffectActor& setAutoRemove(bool autoRemove) {
        this->autoRemove = autoRemove;
        return *this;
    }
    bool isRunning() const { return running; }
    graphics::g2d::ParticleEffect& getEffect() const { return *particleEffect; }
    /// Stops drawing the effect (it is not reset).
    void cancel() { running = false; }
    /// Lets the emitters run out.
    void allowCompletion();
    /// Releases the effect when the actor loaded it. Idempotent.
    void dispose() override;

protected:
    /// Scales the effect by the new scale (scaling accumulates, as the effect's does).
    void scaleChanged() override;

private:
    std::shared_ptr<graphics::g2d::ParticleEffect> particleEffect;
    float lastDelta = 0;
    bool running = false;
    bool ownsEffect = false;
    bool resetOnStart = false;
    bool autoRemove = false;
    bool disposed = false;
};

}  // namespace doz::scenes::scene2d::ui
