/*
 * Moves and turns particles by summing what a list of modifiers asks for and integrating the sums
 * once per update. The modifiers add into acceleration and angular velocity channels that they
 * share with the influencer, while their own random strengths and angles sit in channels private
 * to each. In update() the influencer clears the shared sums, runs the modifiers in list order,
 * then advances positions and rotations. set() must come before allocateChannels(), and that
 * before particles are activated or updated.
 */
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"

#include <algorithm>
#include <string>

#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/detail/ComponentTypes.h"
#include "doz/graphics/d3i/particles/detail/EffectJson.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Matrix3.h"
#include "doz/utils/JsonValue.h"

namespace doz::graphics::d3i::particles::influencers {

using FloatChannel = ParallelArray::FloatChannel;
using math::MathUtils;

// Scratch space shared by all modifiers, and by the influencer for TMP_Q. Nothing in it outlasts
// the handling of one particle, and the code relies on updates running one at a time.
math::Vector3 DynamicsModifier::TMP_V1, DynamicsModifier::TMP_V2, DynamicsModifier::TMP_V3;
math::Quaternion DynamicsModifier::TMP_Q;

namespace {

FloatChannel& addModifierChannel(ParticleController& controller, const ParallelArray::ChannelDescriptor& descriptor) {
    return controller.particles->addChannel<FloatChannel>(descriptor);
}

// Gives the descriptor a new id before adding, so two modifiers of the same kind don't write their
// start and difference values into one channel. The descriptor is changed in place, hence the
// non-const reference.
FloatChannel& addFreshModifierChannel(ParticleController& controller, ParallelArray::ChannelDescriptor& descriptor) {
    descriptor.id = controller.particleChannels->newId();
    return controller.particles->addChannel<FloatChannel>(descriptor);
}

// Channels are flat arrays of strideSize floats per particle: with a stride of 4, offset 1 of
// particle 3 is element 13. The reference is good only as long as the channel's data isn't
// reallocated.
float& modifierAt(FloatChannel& channel, int32_t particle, int32_t offset) {
    return channel.data[static_cast<size_t>(particle * channel.strideSize + offset)];
}

void writeModifierValue(doz::utils::Json& json, std::string_view key, const values::ParticleValue& value) {
    json.writeObjectStart(key);
    value.write(json);
    json.writeObjectEnd();
}

}  // namespace

// Modifier bases

void DynamicsModifier::allocateChannels() { lifeChannel = &addModifierChannel(*controller, ParticleChannels::Life()); }

// Subclasses call their parent's write() first, so the keys of the whole chain land side by side
// in one object, and read() climbs the same chain.
void DynamicsModifier::write(doz::utils::Json& json) const { json.writeValue("isGlobal", isGlobal); }

void DynamicsModifier::read(doz::utils::Json&, const doz::utils::JsonValue& jsonData) { isGlobal = detail::effectBool(jsonData, "isGlobal"); }

void DynamicsModifier::Strength::allocateChannels() {
    DynamicsModifier::allocateChannels();
    strengthChannel = &addFreshModifierChannel(*controller, ParticleChannels::Interpolation());
}

// Each particle draws its own range, stored as start and difference so that strengthAt() needs one
// multiplication. Low 2 and high 5 store 2 and 3; a relative high of 5 is stored as 5 unchanged.
void DynamicsModifier::Strength::activateParticles(int32_t startIndex, int32_t count) {
    for (int32_t p = startIndex; p < startIndex + count; p++) {
        const float start = strengthValue.newLowValue();
        const float high = strengthValue.newHighValue();
        modifierAt(*strengthChannel, p, ParticleChannels::VelocityStrengthStartOffset) = start;
        modifierAt(*strengthChannel, p, ParticleChannels::VelocityStrengthDiffOffset) =
            strengthValue.isRelative() ? high : high - start;
    }
}

// Reads what the emitter wrote to the life channel, both when it activated the particle and each
// time it aged it.
float DynamicsModifier::Strength::lifePercentOf(int32_t particle) const {
    return modifierAt(*lifeChannel, particle, ParticleChannels::LifePercentOffset);
}

// Start 2, difference 3 and a curve scale of 0.5 at the particle's current age give 3.5.
float DynamicsModifier::Strength::strengthAt(int32_t particle) const {
    return modifierAt(*strengthChannel, particle, ParticleChannels::VelocityStrengthStartOffset) +
           modifierAt(*strengthChannel, particle, ParticleChannels::VelocityStrengthDiffOffset) *
               strengthValue.getScale(lifePercentOf(particle));
}

void DynamicsModifier::Strength::write(doz::utils::Json& json) const {
    DynamicsModifier::write(json);
    writeModifierValue(json, "strengthValue", strengthValue);
}

void DynamicsModifier::Strength::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    DynamicsModifier::read(json, jsonData);
    strengthValue.read(json, detail::effectObject(jsonData, "strengthValue"));
}

void DynamicsModifier::Angular::allocateChannels() {
    Strength::allocateChannels();
    angularChannel = &addFreshModifierChannel(*controller, ParticleChannels::Interpolation4());
}

// Theta and phi are drawn separately for each particle, after all the strengths of the range, and
// kept as start and difference in the same way.
void DynamicsModifier::Angular::activateParticles(int32_t startIndex, int32_t count) {
    Strength::activateParticles(startIndex, count);
    for (int32_t p = startIndex; p < startIndex + count; p++) {
        float start = thetaValue.newLowValue();
        float high = thetaValue.newHighValue();
        modifierAt(*angularChannel, p, ParticleChannels::VelocityThetaStartOffset) = start;
        modifierAt(*angularChannel, p, ParticleChannels::VelocityThetaDiffOffset) = thetaValue.isRelative() ? high : high - start;
        start = phiValue.newLowValue();
        high = phiValue.newHighValue();
        modifierAt(*angularChannel, p, ParticleChannels::VelocityPhiStartOffset) = start;
        modifierAt(*angularChannel, p, ParticleChannels::VelocityPhiDiffOffset) = phiValue.isRelative() ? high : high - start;
    }
}

// Turns two angles in degrees into a unit vector with Y as the pole: phi tilts away from +Y and
// theta turns around it. Phi 0 gives (0, 1, 0) whatever theta is; phi 90 gives (1, 0, 0) for theta
// 0 and (0, 0, 1) for theta 90. Both angles follow their curves over the particle's life.
math::Vector3& DynamicsModifier::Angular::directionAt(int32_t p, math::Vector3& out) const {
    const float lifePercent = lifePercentOf(p);
    const float theta = modifierAt(*angularChannel, p, ParticleChannels::VelocityThetaStartOffset) +
                        modifierAt(*angularChannel, p, ParticleChannels::VelocityThetaDiffOffset) * thetaValue.getScale(lifePercent);
    const float phi = modifierAt(*angularChannel, p, ParticleChannels::VelocityPhiStartOffset) +
                      modifierAt(*angularChannel, p, ParticleChannels::VelocityPhiDiffOffset) * phiValue.getScale(lifePercent);
    const float cosTheta = MathUtils::cosDeg(theta), sinTheta = MathUtils::sinDeg(theta);
    const float cosPhi = MathUtils::cosDeg(phi), sinPhi = MathUtils::sinDeg(phi);
    return out.set(cosTheta * sinPhi, cosPhi, sinTheta * sinPhi);
}

void DynamicsModifier::Angular::write(doz::utils::Json& json) const {
    Strength::write(json);
    writeModifierValue(json, "thetaValue", thetaValue);
    writeModifierValue(json, "phiValue", phiValue);
}

void DynamicsModifier::Angular::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    Strength::read(json, jsonData);
    thetaValue.read(json, detail::effectObject(jsonData, "thetaValue"));
    phiValue.read(json, detail::effectObject(jsonData, "phiValue"));
}

// Concrete modifiers

void DynamicsModifier::FaceDirection::allocateChannels() {
    // The base version isn't called, so lifeChannel is not set here; update() below works without
    // the particle's age.
    rotationChannel = &addModifierChannel(*controller, ParticleChannels::Rotation3D());
    accellerationChannel = &addModifierChannel(*controller, ParticleChannels::Acceleration());
}

// Reads the acceleration summed so far in this update, so only modifiers placed earlier in the
// list affect the facing.
void DynamicsModifier::FaceDirection::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        TMP_V1.set(modifierAt(*accellerationChannel, p, 0), modifierAt(*accellerationChannel, p, 1),
                   modifierAt(*accellerationChannel, p, 2))
            .nor();
        // Builds an upright frame around the acceleration: TMP_V2 is the part of Y at right angles
        // to it and TMP_V3 the side axis. An acceleration along +Z gives TMP_V2 = (0, 1, 0) and
        // TMP_V3 = (1, 0, 0), which is the unrotated frame.
        TMP_V2.set(TMP_V1).crs(math::Vector3::Y).nor().crs(TMP_V1).nor();
        TMP_V3.set(TMP_V2).crs(TMP_V1).nor();
        // The rotation whose matrix has the three axes as its columns.
        math::Matrix3 axes;
        axes.val[math::Matrix3::M00] = TMP_V3.x, axes.val[math::Matrix3::M01] = TMP_V2.x, axes.val[math::Matrix3::M02] = TMP_V1.x;
        axes.val[math::Matrix3::M10] = TMP_V3.y, axes.val[math::Matrix3::M11] = TMP_V2.y, axes.val[math::Matrix3::M12] = TMP_V1.y;
        axes.val[math::Matrix3::M20] = TMP_V3.z, axes.val[math::Matrix3::M21] = TMP_V2.z, axes.val[math::Matrix3::M22] = TMP_V1.z;
        TMP_Q.setFromMatrix(false, axes);
        modifierAt(*rotationChannel, p, ParticleChannels::XOffset) = TMP_Q.x;
        modifierAt(*rotationChannel, p, ParticleChannels::YOffset) = TMP_Q.y;
        modifierAt(*rotationChannel, p, ParticleChannels::ZOffset) = TMP_Q.z;
        modifierAt(*rotationChannel, p, ParticleChannels::WOffset) = TMP_Q.w;
    }
}

void DynamicsModifier::Rotational2D::allocateChannels() {
    Strength::allocateChannels();
    rotationalVelocity2dChannel = &addModifierChannel(*controller, ParticleChannels::AngularVelocity2D());
}

void DynamicsModifier::Rotational2D::update() {
    const int32_t size = controller->particles->size;
    // The strength is in degrees per second here, because the influencer multiplies the sum by the
    // frame time and passes it to cosDeg() and sinDeg().
    for (int32_t p = 0; p < size; p++) modifierAt(*rotationalVelocity2dChannel, p, 0) += strengthAt(p);
}

void DynamicsModifier::Rotational3D::allocateChannels() {
    Angular::allocateChannels();
    rotationChannel = &addModifierChannel(*controller, ParticleChannels::Rotation3D());
    rotationalForceChannel = &addModifierChannel(*controller, ParticleChannels::AngularVelocity3D());
}

void DynamicsModifier::Rotational3D::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float strength = strengthAt(p);
        // The direction is the axis to spin around and the strength the speed. It is converted to
        // radians because the quaternion step in DynamicsInfluencer::update() needs radians per
        // second, unlike the 2D case.
        directionAt(p, TMP_V3).scl(strength * MathUtils::degreesToRadians);
        modifierAt(*rotationalForceChannel, p, 0) += TMP_V3.x;
        modifierAt(*rotationalForceChannel, p, 1) += TMP_V3.y;
        modifierAt(*rotationalForceChannel, p, 2) += TMP_V3.z;
    }
}

void DynamicsModifier::CentripetalAcceleration::allocateChannels() {
    Strength::allocateChannels();
    accelerationChannel = &addModifierChannel(*controller, ParticleChannels::Acceleration());
    positionChannel = &addModifierChannel(*controller, ParticleChannels::Position());
}

// Pushes along the line from the centre to the particle: a positive strength points outward, a
// negative one inward. With the centre at the origin, a particle at (3, 4, 0) and strength 10 get
// (6, 8, 0), and distance makes no difference.
void DynamicsModifier::CentripetalAcceleration::update() {
    float cx = 0, cy = 0, cz = 0;
    // The centre is the controller's position, taken from the translation column of its transform;
    // a global modifier keeps the world origin.
    if (!isGlobal) {
        const auto& m = controller->transform.val;
        cx = m[math::Matrix4::M03];
        cy = m[math::Matrix4::M13];
        cz = m[math::Matrix4::M23];
    }
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float strength = strengthAt(p);
        TMP_V3.set(modifierAt(*positionChannel, p, 0) - cx, modifierAt(*positionChannel, p, 1) - cy,
                   modifierAt(*positionChannel, p, 2) - cz)
            .nor()
            .scl(strength);
        modifierAt(*accelerationChannel, p, 0) += TMP_V3.x;
        modifierAt(*accelerationChannel, p, 1) += TMP_V3.y;
        modifierAt(*accelerationChannel, p, 2) += TMP_V3.z;
    }
}

void DynamicsModifier::PolarAcceleration::allocateChannels() {
    Angular::allocateChannels();
    directionalVelocityChannel = &addModifierChannel(*controller, ParticleChannels::Acceleration());
}

void DynamicsModifier::PolarAcceleration::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float strength = strengthAt(p);
        // Normalised again before scaling, so the strength alone sets the length.
        directionAt(p, TMP_V3).nor().scl(strength);
        // The angles of a non-global modifier are relative to the controller, so the direction
        // turns with it.
        if (!isGlobal) {
            controller->transform.getRotation(TMP_Q, true);
            TMP_V3.mul(TMP_Q);
        }
        modifierAt(*directionalVelocityChannel, p, 0) += TMP_V3.x;
        modifierAt(*directionalVelocityChannel, p, 1) += TMP_V3.y;
        modifierAt(*directionalVelocityChannel, p, 2) += TMP_V3.z;
    }
}

void DynamicsModifier::TangentialAcceleration::allocateChannels() {
    Angular::allocateChannels();
    directionalVelocityChannel = &addModifierChannel(*controller, ParticleChannels::Acceleration());
    positionChannel = &addModifierChannel(*controller, ParticleChannels::Position());
}

void DynamicsModifier::TangentialAcceleration::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float strength = strengthAt(p);
        // Here the direction is the axis that the particle is driven around, not the way it is
        // pushed.
        directionAt(p, TMP_V3);
        TMP_V1.set(modifierAt(*positionChannel, p, 0), modifierAt(*positionChannel, p, 1), modifierAt(*positionChannel, p, 2));
        // Axis and position must be in matching terms: for a non-global modifier the position
        // becomes an offset from the controller and the axis is turned with it. A global one
        // circles the world origin.
        if (!isGlobal) {
            controller->transform.getTranslation(TMP_V2);
            TMP_V1.sub(TMP_V2);
            controller->transform.getRotation(TMP_Q, true);
            TMP_V3.mul(TMP_Q);
        }
        // The cross product is at right angles to both axis and offset: axis (0, 1, 0) and offset
        // (1, 0, 0) give (0, 0, -1). Normalising removes the distance, so near and far particles
        // get the same push.
        TMP_V3.crs(TMP_V1).nor().scl(strength);
        modifierAt(*directionalVelocityChannel, p, 0) += TMP_V3.x;
        modifierAt(*directionalVelocityChannel, p, 1) += TMP_V3.y;
        modifierAt(*directionalVelocityChannel, p, 2) += TMP_V3.z;
    }
}

void DynamicsModifier::BrownianAcceleration::allocateChannels() {
    Strength::allocateChannels();
    accelerationChannel = &addModifierChannel(*controller, ParticleChannels::Acceleration());
}

void DynamicsModifier::BrownianAcceleration::update() {
    const int32_t size = controller->particles->size;
    for (int32_t p = 0; p < size; p++) {
        const float strength = strengthAt(p);
        // Drawn into separate variables because C++ doesn't fix the order in which call arguments
        // are evaluated; this keeps x, y, z in step with the random sequence. The direction is new
        // for each particle in each update.
        const float x = MathUtils::random(-1.0f, 1.0f);
        const float y = MathUtils::random(-1.0f, 1.0f);
        const float z = MathUtils::random(-1.0f, 1.0f);
        TMP_V3.set(x, y, z).nor().scl(strength);
        modifierAt(*accelerationChannel, p, 0) += TMP_V3.x;
        modifierAt(*accelerationChannel, p, 1) += TMP_V3.y;
        modifierAt(*accelerationChannel, p, 2) += TMP_V3.z;
    }
}

// The influencer

DynamicsInfluencer::DynamicsInfluencer(const std::vector<const DynamicsModifier*>& modifiers) {
    velocities.reserve(modifiers.size());
    for (const DynamicsModifier* modifier : modifiers) {
        velocities.push_back(detail::copyEffectComponent<DynamicsModifier>(*modifier));
    }
}

// Deep copy: the modifiers are duplicated so that two influencers never share one. Channels are
// not taken over and have to be set up by allocateChannels() for the new owner.
DynamicsInfluencer::DynamicsInfluencer(const DynamicsInfluencer& other) {
    velocities.reserve(other.velocities.size());
    for (const auto& modifier : other.velocities) {
        velocities.push_back(detail::copyEffectComponent<DynamicsModifier>(*modifier));
    }
}

void DynamicsInfluencer::set(ParticleController& owner) {
    Influencer::set(owner);
    // Modifiers reach the particles through their own controller pointer, so they need the owner
    // as much as the influencer does.
    for (auto& modifier : velocities) modifier->set(owner);
}

void DynamicsInfluencer::init() {
    for (auto& modifier : velocities) modifier->init();
}

void DynamicsInfluencer::allocateChannels() {
    // The modifiers go first because the lookups below only find channels that somebody has
    // already added. A missing channel means there is nothing to integrate, and the matching step
    // in update() is skipped.
    for (auto& modifier : velocities) modifier->allocateChannels();
    ParallelArray& particles = *controller->particles;
    accellerationChannel = particles.getChannel<FloatChannel>(ParticleChannels::Acceleration());
    hasAcceleration = accellerationChannel != nullptr;
    if (hasAcceleration) {
        positionChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Position());
        previousPositionChannel = &particles.addChannel<FloatChannel>(ParticleChannels::PreviousPosition());
    }
    // 2D spin takes precedence: when both angular velocity channels exist, only the 2D one is
    // cleared and integrated here.
    angularVelocityChannel = particles.getChannel<FloatChannel>(ParticleChannels::AngularVelocity2D());
    has2dAngularVelocity = angularVelocityChannel != nullptr;
    if (has2dAngularVelocity) {
        rotationChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Rotation2D());
        has3dAngularVelocity = false;
    } else {
        angularVelocityChannel = particles.getChannel<FloatChannel>(ParticleChannels::AngularVelocity3D());
        has3dAngularVelocity = angularVelocityChannel != nullptr;
        if (has3dAngularVelocity) rotationChannel = &particles.addChannel<FloatChannel>(ParticleChannels::Rotation3D());
    }
}

void DynamicsInfluencer::activateParticles(int32_t startIndex, int32_t count) {
    // Speed isn't stored but follows from position minus previous position, so making the two
    // equal starts the particle at rest. The positions of this range must therefore be written
    // before this call.
    if (hasAcceleration) {
        const int32_t stride = positionChannel->strideSize;
        const auto from = static_cast<size_t>(startIndex * stride);
        const auto to = static_cast<size_t>((startIndex + count) * stride);
        std::copy(positionChannel->data.begin() + static_cast<std::ptrdiff_t>(from),
                  positionChannel->data.begin() + static_cast<std::ptrdiff_t>(to),
                  previousPositionChannel->data.begin() + static_cast<std::ptrdiff_t>(from));
    }
    if (has2dAngularVelocity) {
        for (int32_t p = startIndex; p < startIndex + count; p++) {
            // Cosine 1 and sine 0 stand for an angle of 0; the 3D branch below likewise starts
            // from the identity quaternion.
            modifierAt(*rotationChannel, p, ParticleChannels::CosineOffset) = 1;
            modifierAt(*rotationChannel, p, ParticleChannels::SineOffset) = 0;
        }
    } else if (has3dAngularVelocity) {
        for (int32_t p = startIndex; p < startIndex + count; p++) {
            modifierAt(*rotationChannel, p, ParticleChannels::XOffset) = 0;
            modifierAt(*rotationChannel, p, ParticleChannels::YOffset) = 0;
            modifierAt(*rotationChannel, p, ParticleChannels::ZOffset) = 0;
            modifierAt(*rotationChannel, p, ParticleChannels::WOffset) = 1;
        }
    }
    for (auto& modifier : velocities) modifier->activateParticles(startIndex, count);
}

void DynamicsInfluencer::update() {
    const int32_t size = controller->particles->size;
    // Modifiers only add to these channels, so last frame's sums must be cleared before they run
    // or the forces would pile up from frame to frame. Just the living particles are cleared.
    if (hasAcceleration) {
        std::fill_n(accellerationChannel->data.begin(), size * accellerationChannel->strideSize, 0.0f);
    }
    if (has2dAngularVelocity || has3dAngularVelocity) {
        std::fill_n(angularVelocityChannel->data.begin(), size * angularVelocityChannel->strideSize, 0.0f);
    }
    for (auto& modifier : velocities) modifier->update();
    if (hasAcceleration) {
        const float deltaSqr = controller->deltaTimeSqr;
        const int32_t stride = positionChannel->strideSize;
        auto& position = positionChannel->data;
        auto& previous = previousPositionChannel->data;
        auto& acceleration = accellerationChannel->data;
        for (int32_t p = 0; p < size; p++) {
            for (int32_t c = 0; c < 3; c++) {
                const auto at = static_cast<size_t>(p * stride + c);
                const float x = position[at];
                // Verlet step: the last movement is repeated and the acceleration added. Position
                // 10, previous 9, acceleration 100 and a squared frame time of 0.01 give 20 - 9 +
                // 1 = 12. One index serves all three channels, so they must have the same stride.
                position[at] = x + x - previous[at] + acceleration[at] * deltaSqr;
                // Uses the value saved before the step; storing the new position would wipe out
                // the speed.
                previous[at] = x;
            }
        }
    }
    if (has2dAngularVelocity) {
        for (int32_t p = 0; p < size; p++) {
            // Degrees turned in this frame: 90 degrees per second over 0.1 seconds is 9.
            const float angle = modifierAt(*angularVelocityChannel, p, 0) * controller->deltaTime;
            if (angle == 0) continue;
            const float c = MathUtils::cosDeg(angle), s = MathUtils::sinDeg(angle);
            float& cosine = modifierAt(*rotationChannel, p, ParticleChannels::CosineOffset);
            float& sine = modifierAt(*rotationChannel, p, ParticleChannels::SineOffset);
            // Adds the angles through the sum formulas for cosine and sine. Both results are
            // worked out before either is stored, as each needs both old values.
            const float newCosine = cosine * c - sine * s;
            const float newSine = sine * c + cosine * s;
            cosine = newCosine;
            sine = newSine;
        }
    } else if (has3dAngularVelocity) {
        const float halfDelta = 0.5f * controller->deltaTime;
        for (int32_t p = 0; p < size; p++) {
            float& qx = modifierAt(*rotationChannel, p, ParticleChannels::XOffset);
            float& qy = modifierAt(*rotationChannel, p, ParticleChannels::YOffset);
            float& qz = modifierAt(*rotationChannel, p, ParticleChannels::ZOffset);
            float& qw = modifierAt(*rotationChannel, p, ParticleChannels::WOffset);
            // Integrates the rotation as q + dt/2 * (w * q), with the angular velocity w as a
            // quaternion without a real part. From the identity, w = (0, 0, 2) and 0.1 seconds
            // give (0, 0, 0.1, 1), normalised to about (0, 0, 0.0995, 0.995), close to a turn of
            // 0.2 radians.
            TMP_Q.set(modifierAt(*angularVelocityChannel, p, 0), modifierAt(*angularVelocityChannel, p, 1),
                      modifierAt(*angularVelocityChannel, p, 2), 0)
                .mul(qx, qy, qz, qw);
            // The step adds a little length each time; normalising keeps the quaternion a pure
            // rotation.
            TMP_Q.set(TMP_Q.x * halfDelta + qx, TMP_Q.y * halfDelta + qy, TMP_Q.z * halfDelta + qz,
                      TMP_Q.w * halfDelta + qw)
                .nor();
            qx = TMP_Q.x;
            qy = TMP_Q.y;
            qz = TMP_Q.z;
            qw = TMP_Q.w;
        }
    }
}

void DynamicsInfluencer::write(doz::utils::Json& json) const {
    json.writeArrayStart("velocities");
    for (const auto& modifier : velocities) {
        json.writeObjectStart();
        // The tag is what read() uses to choose the class to create, so it has to be in the same
        // object as the modifier's own members.
        json.writeValue(std::string(detail::effectTagKey), std::string(modifier->typeTag()));
        modifier->write(json);
        json.writeObjectEnd();
    }
    json.writeArrayEnd();
}

void DynamicsInfluencer::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    // Collected apart first: if an element fails to read, the exception leaves velocities as it
    // was.
    std::vector<std::unique_ptr<DynamicsModifier>> read;
    for (const doz::utils::JsonValue& element : detail::effectArray(jsonData, "velocities")) {
        auto modifier = detail::newEffectModifier(detail::effectTag(element));
        modifier->read(json, element);
        read.push_back(std::move(modifier));
    }
    // Appends in file order and keeps modifiers already present. The new ones still need set() to
    // learn their controller.
    for (auto& modifier : read) velocities.push_back(std::move(modifier));
}

}  // namespace doz::graphics::d3i::particles::influencers
