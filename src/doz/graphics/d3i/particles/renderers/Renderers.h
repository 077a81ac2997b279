/*
 * Gives particle controllers their drawing component: the base pairs a borrowed batch with owned
 * render data, and its subclasses decide which batch fits. A batch arrives through a constructor
 * or setBatch, and update then passes the render data on. ModelInstanceRenderer and
 * ParticleControllerControllerRenderer replace update with a step of their own. Copying a renderer
 * builds a new component through a constructor, so channels and render data are not taken over
 * from the source.
 */
#pragma once

// The renderers: each connects its controller's channels to a batch of its kind. Billboards and
// point sprites go to buffered batches, model instances are placed and tinted here and drawn by
// the model instance batch, and nested controllers draw themselves.

#include <memory>
#include <string_view>

#include "doz/graphics/d3i/particles/ParticleControllerComponent.h"
#include "doz/graphics/d3i/particles/renderers/ParticleControllerRenderData.h"

namespace doz::graphics::d3i::particles::batches {
// A declaration is enough because only pointers to the batch appear below.
class ParticleBatch;
}

namespace doz::graphics::d3i::particles::renderers {

class ParticleControllerRenderer : public ParticleControllerComponent {
public:
    ParticleControllerRenderer() = default;
    explicit ParticleControllerRenderer(std::unique_ptr<ParticleControllerRenderData> data) : renderData(std::move(data)) {}
    void set(ParticleController& controller) override;
    /// Hands the render data to the batch (nothing without a batch).
    void update() override;
    /// Keeps the batch (borrowed) when it is of this renderer's kind.
    bool setBatch(batches::ParticleBatch* batch);
    virtual bool isCompatible(const batches::ParticleBatch* batch) const = 0;

    // Not owned: a plain pointer that must not outlive the batch, which may serve several
    // renderers.
    batches::ParticleBatch* batch = nullptr;
    std::unique_ptr<ParticleControllerRenderData> renderData;
};

class BillboardRenderer : public ParticleControllerRenderer {
public:
    BillboardRenderer();
    // The delegated constructor finishes first, and by then the object is a BillboardRenderer, so
    // a kind check made through isCompatible reaches this class's override. In the base
    // constructor that function would still be pure virtual.
    explicit BillboardRenderer(batches::ParticleBatch* batch) : BillboardRenderer() { setBatch(batch); }
    void allocateChannels() override;
    bool isCompatible(const batches::ParticleBatch* batch) const override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        // The copy points at the same batch, which may be null, but needs its own allocateChannels
        // before it can draw.
        return std::make_unique<BillboardRenderer>(batch);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.renderers.BillboardRenderer"; }
};

class PointSpriteRenderer : public ParticleControllerRenderer {
public:
    PointSpriteRenderer();
    explicit PointSpriteRenderer(batches::ParticleBatch* batch) : PointSpriteRenderer() { setBatch(batch); }
    void allocateChannels() override;
    bool isCompatible(const batches::ParticleBatch* batch) const override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<PointSpriteRenderer>(batch);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.renderers.PointSpriteRenderer"; }
};

class ModelInstanceRenderer : public ParticleControllerRenderer {
public:
    ModelInstanceRenderer();
    explicit ModelInstanceRenderer(batches::ParticleBatch* batch) : ModelInstanceRenderer() { setBatch(batch); }
    void allocateChannels() override;
    void init() override;
    void update() override;
    bool isCompatible(const batches::ParticleBatch* batch) const override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<ModelInstanceRenderer>(batch);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.renderers.ModelInstanceRenderer"; }

    bool hasColor = false, hasScale = false, hasRotation = false;
};

class ParticleControllerControllerRenderer : public ParticleControllerRenderer {
public:
    void init() override;
    void update() override;
    // Refusing each batch leaves the base update with nothing to hand over, which is why this
    // class overrides update.
    bool isCompatible(const batches::ParticleBatch*) const override { return false; }
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<ParticleControllerControllerRenderer>();
    }
    std::string_view typeTag() const override {
        return "doz.graphics.d3i.particles.renderers.ParticleControllerControllerRenderer";
    }

    // Null until assigned, and not owned by the renderer.
    ParallelArray::ObjectChannel<ParticleController>* controllerChannel = nullptr;
};

}  // namespace doz::graphics::d3i::particles::renderers
