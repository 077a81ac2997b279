#pragma once

// Influencers that give each particle an object of its own: a model instance (drawn by the model
// instance batch) or a whole sub-controller copied from a template, and the finalizer that moves
// each sub-controller to its particle and advances it. Models and templates are borrowed (they
// belong to the asset manager or to other effects); the instances and sub-controllers made here
// belong to the influencer that made them.

#include <memory>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"

namespace doz::graphics::d3i {
class Model;
}

namespace doz::graphics::d3i::particles::influencers {

class ModelInfluencer : public Influencer {
public:
    class Single;
    class Random;
    ModelInfluencer() { models.reserve(1); }
    explicit ModelInfluencer(std::vector<Model*> models) : models(std::move(models)) {}
    ModelInfluencer(const ModelInfluencer& other) : models(other.models) {}
    ~ModelInfluencer() override;
    void allocateChannels() override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    /// std::runtime_error "Model is null" when the manager has no model for a reference.
    void load(assets::AssetManager& manager, ResourceData& resources) override;

    std::vector<Model*> models;
    ParallelArray::ObjectChannel<ModelInstance>* modelChannel = nullptr;

protected:
    /// Every instance this influencer made.
    std::vector<std::unique_ptr<ModelInstance>> instances;
};

class ModelInfluencer::Single : public ModelInfluencer {
public:
    using ModelInfluencer::ModelInfluencer;
    Single() = default;
    Single(const Single& other) : ModelInfluencer(other) {}
    /// An instance of the first model in every slot; IllegalStateException "Array is empty."
    /// without a model.
    void init() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Single>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.ModelInfluencer$Single"; }
};

class ModelInfluencer::Random : public ModelInfluencer {
public:
    using ModelInfluencer::ModelInfluencer;
    Random() = default;
    Random(const Random& other) : ModelInfluencer(other) {}
    void init() override;
    /// Instances come from the free ones, or are made of a random model; without a model the
    /// slots stay empty.
    void activateParticles(int32_t startIndex, int32_t count) override;
    void killParticles(int32_t startIndex, int32_t count) override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Random>(*this); }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.ModelInfluencer$Random"; }

    /// The free instances.
    std::vector<ModelInstance*> pool;
};

class ParticleControllerInfluencer : public Influencer {
public:
    class Single;
    class Random;
    /// The most particles of sub-controllers one influencer may make (slots times the template's
    /// maximum): beyond it init fails with RarIvedeziZeredoruv.
    static constexpr int64_t MAX_NESTED_PARTICLES = 1 << 22;

    ParticleControllerInfluencer() { templates.reserve(1); }
    explicit ParticleControllerInfluencer(std::vector<ParticleController*> templates) : templates(std::move(templates)) {}
    ParticleControllerInfluencer(const ParticleControllerInfluencer& other) : templates(other.templates) {}
    ~ParticleControllerInfluencer() override;
    void allocateChannels() override;
    void end() override;
    void dispose() override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    /// std::runtime_error "Template is null" when the manager has no effect for a reference.
    void load(assets::AssetManager& manager, ResourceData& resources) override;

    std::vector<ParticleController*> templates;
    ParallelArray::ObjectChannel<ParticleController>* particleControllerChannel = nullptr;

protected:
    std::unique_ptr<ParticleController> newSubController(const ParticleController& source) const;
    std::vector<std::unique_ptr<ParticleController>> made;
};

class ParticleControllerInfluencer::Single : public ParticleControllerInfluencer {
public:
    using ParticleControllerInfluencer::ParticleControllerInfluencer;
    Single() = default;
    Single(const Single& other) : ParticleControllerInfluencer(other) {}
    void init() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void killParticles(int32_t startIndex, int32_t count) override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Single>(*this); }
    std::string_view typeTag() const override {
        return "doz.graphics.d3i.particles.influencers.ParticleControllerInfluencer$Single";
    }
};

class ParticleControllerInfluencer::Random : public ParticleControllerInfluencer {
public:
    using ParticleControllerInfluencer::ParticleControllerInfluencer;
    Random() = default;
    Random(const Random& other) : ParticleControllerInfluencer(other) {}
    void init() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void killParticles(int32_t startIndex, int32_t count) override;
    void dispose() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<Random>(*this); }
    std::string_view typeTag() const override {
        return "doz.graphics.d3i.particles.influencers.ParticleControllerInfluencer$Random";
    }

    std::vector<ParticleController*> pool;

private:
    ParticleController* obtain();
    void clearPool();
};

class ParticleControllerFinalizerInfluencer : public Influencer {
public:
    ParticleControllerFinalizerInfluencer() = default;
    ParticleControllerFinalizerInfluencer(const ParticleControllerFinalizerInfluencer&) : Influencer() {}
    void allocateChannels() override;
    void init() override;
    void update() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<ParticleControllerFinalizerInfluencer>();
    }
    std::string_view typeTag() const override {
        return "doz.graphics.d3i.particles.influencers.ParticleControllerFinalizerInfluencer";
    }

    ParallelArray::FloatChannel* positionChannel = nullptr;
    ParallelArray::FloatChannel* scaleChannel = nullptr;
    ParallelArray::FloatChannel* rotationChannel = nullptr;
    ParallelArray::ObjectChannel<ParticleController>* controllerChannel = nullptr;
    bool hasScale = false, hasRotation = false;
};

}  // namespace doz::graphics::d3i::particles::influencers
