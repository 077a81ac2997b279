#pragma once

// The base of a controller's emitter, influencers and renderer: the lifecycle callbacks the
// controller fans out (empty by default), copying, the resource bookkeeping of an effect file
// and the component's own members in that file. A component keeps a back link to its controller
// (not owned). The scratch values are shared by all components: render thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "doz/graphics/d3i/particles/ResourceData.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector3.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/Json.h"

namespace doz::graphics::d3i::particles {

class ParticleController;

class ParticleControllerComponent : public doz::utils::Disposable,
                                    public doz::utils::Json::Serializable,
                                    public ResourceData::Configurable {
public:
    ParticleControllerComponent() = default;
    ~ParticleControllerComponent() override = default;
    ParticleControllerComponent(const ParticleControllerComponent&) = delete;
    ParticleControllerComponent& operator=(const ParticleControllerComponent&) = delete;

    virtual void activateParticles(int32_t startIndex, int32_t count) { (void)startIndex, (void)count; }
    virtual void killParticles(int32_t startIndex, int32_t count) { (void)startIndex, (void)count; }
    virtual void update() {}
    virtual void init() {}
    virtual void start() {}
    virtual void end() {}
    void dispose() override {}
    virtual std::unique_ptr<ParticleControllerComponent> copyComponent() const = 0;
    virtual void allocateChannels() {}
    virtual void set(ParticleController& controller) { this->controller = &controller; }
    void save(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }
    void load(assets::AssetManager& manager, ResourceData& resources) override { (void)manager, (void)resources; }
    void write(doz::utils::Json& json) const override { (void)json; }
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override { (void)json, (void)jsonData; }
    /// The component's type tag in effect files.
    virtual std::string_view typeTag() const = 0;

    ParticleController* controller = nullptr;

    static math::Vector3 TMP_V1, TMP_V2, TMP_V3, TMP_V4, TMP_V5, TMP_V6;
    static math::Quaternion TMP_Q, TMP_Q2;
    static math::Matrix3 TMP_M3;
    static math::Matrix4 TMP_M4;
};

}  // namespace doz::graphics::d3i::particles
