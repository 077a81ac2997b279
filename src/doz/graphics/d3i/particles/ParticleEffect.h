#pragma once

// A 3D particle effect: controllers driven as one, the unit loaded from an effect file, copied,
// placed and drawn. It owns its controllers. An effect from a file is a template: copy it,
// initialise the copy, start it, then update and draw it each frame.

#include <memory>
#include <string>
#include <vector>

#include "doz/assets/AssetTypes.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/ResourceData.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/Disposable.h"

namespace doz::graphics::d3i::particles {

namespace batches {
class ParticleBatch;
}

class ParticleEffect : public doz::utils::Disposable, public ResourceData::Configurable {
public:
    ParticleEffect() { controllers.reserve(3); }
    /// A deep copy: every controller copied (fresh channel ids, no particles, identity transforms).
    ParticleEffect(const ParticleEffect& other);
    explicit ParticleEffect(std::vector<std::unique_ptr<ParticleController>> controllers)
        : controllers(std::move(controllers)) {}
    ParticleEffect& operator=(const ParticleEffect&) = delete;
    ~ParticleEffect() override;

    void init();
    void start();
    void end();
    void reset();
    void update();
    void update(float deltaTime);
    void draw();
    bool isComplete() const;
    void setTransform(const math::Matrix4& transform);
    void rotate(const math::Quaternion& rotation);
    void rotate(const math::Vector3& axis, float angle);
    void translate(const math::Vector3& translation);
    void scale(float scaleX, float scaleY, float scaleZ);
    void scale(const math::Vector3& scale) { this->scale(scale.x, scale.y, scale.z); }
    std::vector<std::unique_ptr<ParticleController>>& getControllers() { return controllers; }
    ParticleController* findController(const std::string& name) const;
    void dispose() override;
    math::collision::BoundingBox& getBoundingBox();
    /// Offers the batches (borrowed) to each controller's renderer until one is accepted.
    void setBatch(const std::vector<batches::ParticleBatch*>& batches);
    std::unique_ptr<ParticleEffect> copy() const { return std::make_unique<ParticleEffect>(*this); }
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;
    /// The effect's members in a file: its controllers (and its box once computed).
    void write(doz::utils::Json& json) const;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData);

    std::vector<std::unique_ptr<ParticleController>> controllers;

private:
    std::unique_ptr<math::collision::BoundingBox> bounds;
};

}  // namespace doz::graphics::d3i::particles

template <>
struct doz::assets::AssetTypeName<doz::graphics::d3i::particles::ParticleEffect> {
    static constexpr std::string_view simpleName = "ParticleEffect";
    static constexpr std::string_view fullName = "doz.graphics.d3i.particles.ParticleEffect";
};
