/*
 * Collects the time given to act and hands it to a particle effect when the actor is drawn, so
 * several acts between two draws become one update by their sum. start sets the running flag that
 * lets draw show the effect, and the effect's completion clears it again. Ownership is fixed at
 * construction and decides whether dispose touches the effect.
 */
#include "doz/scenes/scene2d/ui/ParticleEffectActor.h"

#include "doz/graphics/g2d/ParticleEffect.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using graphics::g2d::ParticleEffect;

ParticleEffectActor::ParticleEffectActor(std::shared_ptr<ParticleEffect> particleEffect, bool resetOnStart)
    : particleEffect(std::move(particleEffect)), resetOnStart(resetOnStart) {
    // The parameter of the same name has been moved from by now and is null, so the test has to go
    // through the member.
    if (this->particleEffect == nullptr) doz::utils::throwNullPointerException("particleEffect cannot be null");
}

ParticleEffectActor::ParticleEffectActor(const files::FileHandle& particleFile, graphics::g2d::TextureAtlas& atlas)
    : particleEffect(std::make_shared<ParticleEffect>()), ownsEffect(true) {
    particleEffect->load(particleFile, atlas);
}

ParticleEffectActor::ParticleEffectActor(const files::FileHandle& particleFile, const files::FileHandle& imagesDir)
    : particleEffect(std::make_shared<ParticleEffect>()), ownsEffect(true) {
    particleEffect->load(particleFile, imagesDir);
}

ParticleEffectActor::~ParticleEffectActor() { dispose(); }

void ParticleEffectActor::act(float delta) {
    Actor::act(delta);
    lastDelta += delta;
    if (autoRemove && particleEffect->isComplete()) remove();
}

void ParticleEffectActor::draw(graphics::g2d::Batch& batch, float) {
    particleEffect->setPosition(getX(), getY());
    // Outside the running test, so the effect goes on advancing after cancel has stopped the
    // drawing.
    if (lastDelta > 0) {
        particleEffect->update(lastDelta);
        lastDelta = 0;
    }
    if (running) {
        particleEffect->draw(batch);
        running = !particleEffect->isComplete();
    }
}

void ParticleEffectActor::start() {
    running = true;
    if (resetOnStart) particleEffect->reset(false);
    particleEffect->start();
}

void ParticleEffectActor::allowCompletion() { particleEffect->allowCompletion(); }

void ParticleEffectActor::dispose() {
    if (disposed) return;
    disposed = true;
    // An effect handed in may still be in use by its other holders, so it is left alone.
    if (ownsEffect) particleEffect->dispose();
}

void ParticleEffectActor::scaleChanged() {
    Actor::scaleChanged();
    particleEffect->scaleEffect(getScaleX(), getScaleY(), getScaleY());
}

}  // namespace doz::scenes::scene2d::ui
