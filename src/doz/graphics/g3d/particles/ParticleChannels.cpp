/*
 * Hands out the ids and descriptors of the particle channels and fills channels with neutral
 * values. Ids come from one counter that only grows here. The shared descriptors sit in a
 * function-local table, made whole on first access, and the accessors return references into it,
 * so a change made through one is seen by all callers. The initializers are shared single
 * instances whose init overwrites the data of a float channel.
 */
#include "doz/graphics/g3d/particles/ParticleChannels.h"

#include <algorithm>
#include <vector>

#include "doz/graphics/g3d/ModelInstance.h"
#include "doz/graphics/g3d/particles/ParticleController.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::g3d::particles {

namespace {

using Kind = ParallelArray::ChannelKind;
using Descriptor = ParallelArray::ChannelDescriptor;

// A function-local static is ready whenever it is first used, even from another file's static
// initialisation.
int32_t& particleGlobalIdCounter() {
    static int32_t counter = 0;
    return counter;
}

// The shared descriptors, made together in their documented order so their ids are 0 to 12.
struct ParticleDescriptorTable {
    // Members are initialised in declaration order, so inserting or moving one renumbers those
    // after it. When the table is the first to draw ids, life gets 0 and angularVelocity3D 12.
    Descriptor life{ParticleChannels::newGlobalId(), Kind::Float, 3};
    Descriptor position{ParticleChannels::newGlobalId(), Kind::Float, 3};
    Descriptor previousPosition{ParticleChannels::newGlobalId(), Kind::Float, 3};
    Descriptor color{ParticleChannels::newGlobalId(), Kind::Float, 4};
    Descriptor textureRegion{ParticleChannels::newGlobalId(), Kind::Float, 6};
    Descriptor rotation2D{ParticleChannels::newGlobalId(), Kind::Float, 2};
    Descriptor rotation3D{ParticleChannels::newGlobalId(), Kind::Float, 4};
    Descriptor scale{ParticleChannels::newGlobalId(), Kind::Float, 1};
    Descriptor modelInstance{Descriptor::objects<g3d::ModelInstance>(ParticleChannels::newGlobalId(), 1)};
    Descriptor particleController{Descriptor::objects<particles::ParticleController>(ParticleChannels::newGlobalId(), 1)};
    Descriptor acceleration{ParticleChannels::newGlobalId(), Kind::Float, 3};
    Descriptor angularVelocity2D{ParticleChannels::newGlobalId(), Kind::Float, 1};
    Descriptor angularVelocity3D{ParticleChannels::newGlobalId(), Kind::Float, 3};
    // These three draw no global id; they start at -1, and the counter stays where
    // angularVelocity3D left it.
    Descriptor interpolation{-1, Kind::Float, 2};
    Descriptor interpolation4{-1, Kind::Float, 4};
    Descriptor interpolation6{-1, Kind::Float, 6};
};

ParticleDescriptorTable& particleDescriptors() {
    static ParticleDescriptorTable table;
    return table;
}

// Throws on a channel of another kind, such as one holding objects. The returned vector still
// belongs to the channel.
std::vector<float>& particleFloatData(ParallelArray::Channel& channel) {
    auto* floats = dynamic_cast<ParallelArray::FloatChannel*>(&channel);
    if (floats == nullptr) throw doz::utils::IllegalArgumentException("Not a float channel: " + std::to_string(channel.id));
    return floats->data;
}

}  // namespace

// Must not reach for the table: the table's own construction calls this, and re-entering a
// static's initialisation is undefined.
int32_t ParticleChannels::newGlobalId() { return particleGlobalIdCounter()++; }

// The table is forced into being first, so the result counts its 13 ids even if no descriptor was
// asked for before.
int32_t ParticleChannels::currentGlobalId() {
    particleDescriptors();
    return particleGlobalIdCounter();
}

// Starts currentId just past the global ids handed out so far, at 13 if only the table has drawn
// any.
void ParticleChannels::resetIds() { currentId = currentGlobalId(); }

Descriptor& ParticleChannels::Life() { return particleDescriptors().life; }
Descriptor& ParticleChannels::Position() { return particleDescriptors().position; }
Descriptor& ParticleChannels::PreviousPosition() { return particleDescriptors().previousPosition; }
Descriptor& ParticleChannels::Color() { return particleDescriptors().color; }
Descriptor& ParticleChannels::TextureRegion() { return particleDescriptors().textureRegion; }
Descriptor& ParticleChannels::Rotation2D() { return particleDescriptors().rotation2D; }
Descriptor& ParticleChannels::Rotation3D() { return particleDescriptors().rotation3D; }
Descriptor& ParticleChannels::Scale() { return particleDescriptors().scale; }
Descriptor& ParticleChannels::ModelInstance() { return particleDescriptors().modelInstance; }
Descriptor& ParticleChannels::ParticleController() { return particleDescriptors().particleController; }
Descriptor& ParticleChannels::Acceleration() { return particleDescriptors().acceleration; }
Descriptor& ParticleChannels::AngularVelocity2D() { return particleDescriptors().angularVelocity2D; }
Descriptor& ParticleChannels::AngularVelocity3D() { return particleDescriptors().angularVelocity3D; }
Descriptor& ParticleChannels::Interpolation() { return particleDescriptors().interpolation; }
Descriptor& ParticleChannels::Interpolation4() { return particleDescriptors().interpolation4; }
Descriptor& ParticleChannels::Interpolation6() { return particleDescriptors().interpolation6; }

ParticleChannels::ColorInitializer& ParticleChannels::ColorInitializer::get() {
    static ColorInitializer instance;
    return instance;
}
// A 1 in each component is opaque white for a four-float colour.
void ParticleChannels::ColorInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    std::fill(data.begin(), data.end(), 1.0f);
}

ParticleChannels::ScaleInitializer& ParticleChannels::ScaleInitializer::get() {
    static ScaleInitializer instance;
    return instance;
}
void ParticleChannels::ScaleInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    std::fill(data.begin(), data.end(), 1.0f);
}

ParticleChannels::Rotation2dInitializer& ParticleChannels::Rotation2dInitializer::get() {
    static Rotation2dInitializer instance;
    return instance;
}
void ParticleChannels::Rotation2dInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // Cosine 1 and sine 0 mean a rotation of zero. With a stride of 2 and six floats, i takes 0, 2
    // and 4; strideSize must be above zero for the loop to advance.
    for (size_t i = 0; i + 1 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        data[i + CosineOffset] = 1;
        data[i + SineOffset] = 0;
    }
}

ParticleChannels::Rotation3dInitializer& ParticleChannels::Rotation3dInitializer::get() {
    static Rotation3dInitializer instance;
    return instance;
}
void ParticleChannels::Rotation3dInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // Writes the identity quaternion for each particle; all zeros would not be a valid rotation.
    for (size_t i = 0; i + 3 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        data[i + XOffset] = data[i + YOffset] = data[i + ZOffset] = 0;
        data[i + WOffset] = 1;
    }
}

ParticleChannels::TextureRegionInitializer& ParticleChannels::TextureRegionInitializer::get() {
    static TextureRegionInitializer instance;
    return instance;
}
void ParticleChannels::TextureRegionInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // The region spans the whole texture, 0 to 1 both ways, and half sizes of 0.5 make a particle
    // one unit wide and high.
    for (size_t i = 0; i + 5 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        data[i + UOffset] = 0;
        data[i + VOffset] = 0;
        data[i + U2Offset] = 1;
        data[i + V2Offset] = 1;
        data[i + HalfWidthOffset] = 0.5f;
        data[i + HalfHeightOffset] = 0.5f;
    }
}

}  // namespace doz::graphics::g3d::particles
