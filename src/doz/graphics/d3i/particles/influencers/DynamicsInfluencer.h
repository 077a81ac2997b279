#pragma once

// Moves and turns particles: its modifiers add their forces into per-particle acceleration and
// angular-velocity channels each step, then it integrates positions (Verlet), 2D rotations
// (turning a cosine and sine pair) and 3D rotations (a quaternion). The influencer owns its
// modifiers.

#include <memory>
#include <string_view>
#include <vector>

#include "doz/graphics/d3i/particles/ParallelArray.h"
#include "doz/graphics/d3i/particles/influencers/Influencer.h"
#include "doz/graphics/d3i/particles/values/ParticleValues.h"

namespace doz::graphics::d3i::particles::influencers {

class DynamicsModifier : public Influencer {
public:
    class FaceDirection;
    class Strength;
    class Angular;
    class Rotational2D;
    class Rotational3D;
    class CentripetalAcceleration;
    class PolarAcceleration;
    class TangentialAcceleration;
    class BrownianAcceleration;

    DynamicsModifier() = default;
    DynamicsModifier(const DynamicsModifier& other) : isGlobal(other.isGlobal) {}
    void allocateChannels() override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    bool isGlobal = false;
    ParallelArray::FloatChannel* lifeChannel = nullptr;

    static math::Vector3 TMP_V1, TMP_V2, TMP_V3;
    static math::Quaternion TMP_Q;
};

class DynamicsModifier::Strength : public DynamicsModifier {
public:
    Strength() = default;
    Strength(const Strength& other) : DynamicsModifier(other) { strengthValue.load(other.strengthValue); }
    void allocateChannels() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    ParallelArray::FloatChannel* strengthChannel = nullptr;
    values::ScaledNumericValue strengthValue;

protected:
    float strengthAt(int32_t particle) const;
    float lifePercentOf(int32_t particle) const;
};

class DynamicsModifier::Angular : public DynamicsModifier::Strength {
public:
    Angular() = default;
    Angular(const Angular& other) : Strength(other) {
        thetaValue.load(other.thetaValue);
        phiValue.load(other.phiValue);
    }
    void allocateChannels() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    ParallelArray::FloatChannel* angularChannel = nullptr;
    values::ScaledNumericValue thetaValue, phiValue;

protected:
    /// The direction of the particle's angles at its life percent (not normalised).
    math::Vector3& directionAt(int32_t particle, math::Vector3& out) const;
};

#define DOZ_PARTICLE_MODIFIER(Name, Base)                                                                   \
    class DynamicsModifier::Name : public DynamicsModifier::Base {                                         \
    public:                                                                                                \
        Name() = default;                                                                                  \
        Name(const Name& other) : Base(other) {}                                                           \
        void allocateChannels() override;                                                                  \
        void update() override;                                                                            \
        std::unique_ptr<ParticleControllerComponent> copyComponent() const override {                      \
            return std::make_unique<Name>(*this);                                                          \
        }                                                                                                  \
        std::string_view typeTag() const override {                                                        \
            return "doz.graphics.d3i.particles.influencers.DynamicsModifier$" #Name;                       \
        }
DOZ_PARTICLE_MODIFIER(Rotational2D, Strength)
    ParallelArray::FloatChannel* rotationalVelocity2dChannel = nullptr;
};
DOZ_PARTICLE_MODIFIER(Rotational3D, Angular)
    ParallelArray::FloatChannel* rotationChannel = nullptr;
    ParallelArray::FloatChannel* rotationalForceChannel = nullptr;
};
DOZ_PARTICLE_MODIFIER(CentripetalAcceleration, Strength)
    ParallelArray::FloatChannel* accelerationChannel = nullptr;
    ParallelArray::FloatChannel* positionChannel = nullptr;
};
DOZ_PARTICLE_MODIFIER(PolarAcceleration, Angular)
    ParallelArray::FloatChannel* directionalVelocityChannel = nullptr;
};
DOZ_PARTICLE_MODIFIER(TangentialAcceleration, Angular)
    ParallelArray::FloatChannel* directionalVelocityChannel = nullptr;
    ParallelArray::FloatChannel* positionChannel = nullptr;
};
DOZ_PARTICLE_MODIFIER(BrownianAcceleration, Strength)
    ParallelArray::FloatChannel* accelerationChannel = nullptr;
};
#undef DOZ_PARTICLE_MODIFIER

/// Turns each particle to face along its acceleration (belongs after the acceleration modifiers).
class DynamicsModifier::FaceDirection : public DynamicsModifier {
public:
    FaceDirection() = default;
    FaceDirection(const FaceDirection& other) : DynamicsModifier(other) {}
    void allocateChannels() override;
    void update() override;
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<FaceDirection>(*this);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.DynamicsModifier$FaceDirection"; }

    ParallelArray::FloatChannel* rotationChannel = nullptr;
    ParallelArray::FloatChannel* accellerationChannel = nullptr;
};

class DynamicsInfluencer : public Influencer {
public:
    DynamicsInfluencer() { velocities.reserve(3); }
    /// Holds copies of the given modifiers (the caller keeps its own).
    explicit DynamicsInfluencer(const std::vector<const DynamicsModifier*>& modifiers);
    DynamicsInfluencer(const DynamicsInfluencer& other);
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override {
        return std::make_unique<DynamicsInfluencer>(*this);
    }
    std::string_view typeTag() const override { return "doz.graphics.d3i.particles.influencers.DynamicsInfluencer"; }
    void set(ParticleController& controller) override;
    void init() override;
    void allocateChannels() override;
    void activateParticles(int32_t startIndex, int32_t count) override;
    void update() override;
    void write(doz::utils::Json& json) const override;
    /// Appends the modifiers read.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    std::vector<std::unique_ptr<DynamicsModifier>> velocities;

private:
    ParallelArray::FloatChannel* accellerationChannel = nullptr;
    ParallelArray::FloatChannel* positionChannel = nullptr;
    ParallelArray::FloatChannel* previousPositionChannel = nullptr;
    ParallelArray::FloatChannel* rotationChannel = nullptr;
    ParallelArray::FloatChannel* angularVelocityChannel = nullptr;
    bool hasAcceleration = false, has2dAngularVelocity = false, has3dAngularVelocity = false;
};

}  // namespace doz::graphics::d3i::particles::influencers
