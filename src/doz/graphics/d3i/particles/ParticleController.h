#pragma once

// One particle emitter in the world: its particles (a structure of arrays sized by the emitter's
// maximum count), its emitter, its influencers in order and its renderer, its transform and the
// time step of the current update. It owns its components and particles. Per frame a caller runs
// update(dt) and then draw(). A controller read from a file is a template: users work on copies.
// Render thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ResourceData.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/Json.h"

namespace doz::graphics::d3i::particles {

namespace emitters {
class Emitter;
}
namespace renderers {
class ParticleControllerRenderer;
}

class ParticleController : public doz::utils::Json::Serializable, public ResourceData::Configurable {
public:
    static constexpr float DEFAULT_TIME_STEP = 1.0f / 60;

    /// No components (the file reader's form).
    ParticleController();
    ParticleController(std::string name, std::unique_ptr<emitters::Emitter> emitter,
                       std::unique_ptr<renderers::ParticleControllerRenderer> renderer,
                       std::vector<std::unique_ptr<influencers::Influencer>> influencers);
    ~ParticleController() override;
    ParticleController(const ParticleController&) = delete;
    ParticleController& operator=(const ParticleController&) = delete;

    void setTransform(const math::Matrix4& transform);
    void setTransform(float x, float y, float z, float qx, float qy, float qz, float qw, float scale);
    void rotate(const math::Quaternion& rotation);
    void rotate(const math::Vector3& axis, float angle);
    void translate(const math::Vector3& translation);
    void setTranslation(const math::Vector3& translation);
    void scale(float scaleX, float scaleY, float scaleZ);
    void scale(const math::Vector3& scale) { this->scale(scale.x, scale.y, scale.z); }
    void mul(const math::Matrix4& transform);
    void getTransform(math::Matrix4& out) const { out.set(transform); }
    bool isComplete() const;
    /// Binds the components, (re)allocates the particles to the emitter's maximum count and
    /// initialises the components. A second call ends the components and drops every particle.
    void init();
    void allocateChannels(int32_t maxParticleCount);
    void bind();
    void start();
    void reset();
    void end();
    void activateParticles(int32_t startIndex, int32_t count);
    void killParticles(int32_t startIndex, int32_t count);
    /// update(Doz::graphics->getDeltaTime()).
    void update();
    void update(float deltaTime);
    void draw();
    /// A new controller with copies of the components: fresh channel ids, identity transform, no
    /// particles; it must be initialised before use.
    std::unique_ptr<ParticleController> copy() const;
    void dispose();
    math::collision::BoundingBox& getBoundingBox();
    /// The box of the live particles' positions (the empty box when there is none).
    void calculateBoundingBox();

    template <typename T>
    T* findInfluencer() const {
        const int32_t index = findIndex<T>();
        return index < 0 ? nullptr : static_cast<T*>(influencers[static_cast<size_t>(index)].get());
    }
    template <typename T>
    void removeInfluencer() {
        const int32_t index = findIndex<T>();
        if (index >= 0) influencers.erase(influencers.begin() + index);
    }
    template <typename T>
    bool replaceInfluencer(std::unique_ptr<influencers::Influencer> newInfluencer) {
        const int32_t index = findIndex<T>();
        if (index < 0) return false;
        influencers[static_cast<size_t>(index)] = std::move(newInfluencer);
        return true;
    }

    void write(doz::utils::Json& json) const override;
    /// Replaces name, emitter and renderer; appends the influencers read.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;

    std::string name;
    std::unique_ptr<emitters::Emitter> emitter;
    std::vector<std::unique_ptr<influencers::Influencer>> influencers;
    std::unique_ptr<renderers::ParticleControllerRenderer> renderer;
    std::unique_ptr<ParallelArray> particles;
    /// Local channel ids; made on first use by a controller built without one.
    std::unique_ptr<ParticleChannels> particleChannels;
    math::Matrix4 transform;
    math::Vector3 scale_{1, 1, 1};
    std::unique_ptr<math::collision::BoundingBox> boundingBox;
    float deltaTime = 0;
    float deltaTimeSqr = 0;

private:
    template <typename T>
    int32_t findIndex() const {
        for (size_t i = 0; i < influencers.size(); i++) {
            if (dynamic_cast<const T*>(influencers[i].get()) != nullptr) return static_cast<int32_t>(i);
        }
        return -1;
    }
    void setTimeStep(float delta);
};

}  // namespace doz::graphics::d3i::particles
