/*
 * Defines the channel descriptors shared by the particle code and the initializers that give new
 * channels their neutral values. Ids come from one process-wide counter, and the descriptor table
 * draws its ids from it when first used. A descriptor from here goes to
 * ParallelArray::addChannel(), optionally with an initializer, whose init() then fills the whole
 * storage before any particle is added. The interpolation descriptors are placeholders that need
 * an id before each use.
 */
#include "doz/graphics/d3i/particles/ParticleChannels.h"

#include <algorithm>
#include <vector>

#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles {

namespace {

using ParticleChannelKind = ParallelArray::ChannelKind;
using ParticleDescriptor = ParallelArray::ChannelDescriptor;

// A function-local static is initialised on first call, so ids can be drawn during static
// initialisation of other source files too.
int32_t& particleGlobalIdCounter() {
    static int32_t counter = 0;
    return counter;
}

// The shared descriptors, made together in their documented order so their ids are 0 to 12.
struct ParticleDescriptorTable {
    // Members are initialised in declaration order, each drawing the next id, so moving or
    // inserting one renumbers those after it.
    ParticleDescriptor life{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 3};
    ParticleDescriptor position{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 3};
    ParticleDescriptor previousPosition{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 3};
    ParticleDescriptor color{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 4};
    ParticleDescriptor textureRegion{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 6};
    ParticleDescriptor rotation2D{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 2};
    ParticleDescriptor rotation3D{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 4};
    ParticleDescriptor scale{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 1};
    // objects<T>() also records the class and the maker, which ParallelArray needs to create a
    // typed pointer channel.
    ParticleDescriptor modelInstance{ParticleDescriptor::objects<d3i::ModelInstance>(ParticleChannels::newGlobalId(), 1)};
    ParticleDescriptor particleController{ParticleDescriptor::objects<particles::ParticleController>(ParticleChannels::newGlobalId(), 1)};
    ParticleDescriptor acceleration{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 3};
    ParticleDescriptor angularVelocity2D{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 1};
    ParticleDescriptor angularVelocity3D{ParticleChannels::newGlobalId(), ParticleChannelKind::Float, 3};
    // The placeholders draw no global id. Left at -1 they would all look like the same channel to
    // ParallelArray, and since their strides differ, requesting a second one in the same array
    // would throw.
    ParticleDescriptor interpolation{-1, ParticleChannelKind::Float, 2};
    ParticleDescriptor interpolation4{-1, ParticleChannelKind::Float, 4};
    ParticleDescriptor interpolation6{-1, ParticleChannelKind::Float, 6};
};

ParticleDescriptorTable& particleDescriptors() {
    // Built once and handed out by reference, so an id written to a placeholder is seen by every
    // later user of it.
    static ParticleDescriptorTable table;
    return table;
}

std::vector<float>& particleFloatData(ParallelArray::Channel& channel) {
    // The cast yields null for an int or object channel, so an initializer paired with the wrong
    // descriptor throws instead of misreading the storage.
    auto* floats = dynamic_cast<ParallelArray::FloatChannel*>(&channel);
    if (floats == nullptr) doz::utils::throwIllegalArgumentException("Not a float channel: " + std::to_string(channel.id));
    return floats->data;
}

}  // namespace

// Must not call particleDescriptors(): the table calls this while it is being built, and
// re-entering a static's initialisation is undefined behaviour.
int32_t ParticleChannels::newGlobalId() { return particleGlobalIdCounter()++; }

int32_t ParticleChannels::currentGlobalId() {
    // Forces the table to exist before the counter is read. Otherwise a first call could return 0,
    // which the table would then give to life; with only the table's ids drawn the result is 13.
    particleDescriptors();
    return particleGlobalIdCounter();
}

// Restarts currentId above every global id drawn so far, the shared descriptors' included.
void ParticleChannels::resetIds() { currentId = currentGlobalId(); }

ParticleDescriptor& ParticleChannels::Life() { return particleDescriptors().life; }
ParticleDescriptor& ParticleChannels::Position() { return particleDescriptors().position; }
ParticleDescriptor& ParticleChannels::PreviousPosition() { return particleDescriptors().previousPosition; }
ParticleDescriptor& ParticleChannels::Color() { return particleDescriptors().color; }
ParticleDescriptor& ParticleChannels::TextureRegion() { return particleDescriptors().textureRegion; }
ParticleDescriptor& ParticleChannels::Rotation2D() { return particleDescriptors().rotation2D; }
ParticleDescriptor& ParticleChannels::Rotation3D() { return particleDescriptors().rotation3D; }
ParticleDescriptor& ParticleChannels::Scale() { return particleDescriptors().scale; }
ParticleDescriptor& ParticleChannels::ModelInstance() { return particleDescriptors().modelInstance; }
ParticleDescriptor& ParticleChannels::ParticleController() { return particleDescriptors().particleController; }
ParticleDescriptor& ParticleChannels::Acceleration() { return particleDescriptors().acceleration; }
ParticleDescriptor& ParticleChannels::AngularVelocity2D() { return particleDescriptors().angularVelocity2D; }
ParticleDescriptor& ParticleChannels::AngularVelocity3D() { return particleDescriptors().angularVelocity3D; }
// Giving the placeholder a new id does not affect channels already made from it, since each
// channel keeps its own copy of the id.
ParticleDescriptor& ParticleChannels::Interpolation() { return particleDescriptors().interpolation; }
ParticleDescriptor& ParticleChannels::Interpolation4() { return particleDescriptors().interpolation4; }
ParticleDescriptor& ParticleChannels::Interpolation6() { return particleDescriptors().interpolation6; }

ParticleChannels::ColorInitializer& ParticleChannels::ColorInitializer::get() {
    // One instance can serve all arrays, because init() works only on the channel it is given.
    static ColorInitializer instance;
    return instance;
}
void ParticleChannels::ColorInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // Replaces the zeros a new float channel starts with, in every slot up to the capacity.
    std::fill(data.begin(), data.end(), 1.0f);
}

ParticleChannels::ScaleInitializer& ParticleChannels::ScaleInitializer::get() {
    static ScaleInitializer instance;
    return instance;
}
void ParticleChannels::ScaleInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // A factor of 1 leaves the size unchanged, where the default zero would collapse the particle.
    std::fill(data.begin(), data.end(), 1.0f);
}

ParticleChannels::Rotation2dInitializer& ParticleChannels::Rotation2dInitializer::get() {
    static Rotation2dInitializer instance;
    return instance;
}
void ParticleChannels::Rotation2dInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    // The bound leaves room for both values and is written as a sum because size() - 1 would wrap
    // around on an empty channel. Stride 2 and capacity 3 give six floats, visited at 0, 2 and 4.
    for (size_t i = 0; i + 1 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        // Cosine 1 and sine 0 describe an angle of zero; the pair 0, 0 would not be a rotation.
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
    for (size_t i = 0; i + 3 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        data[i + XOffset] = data[i + YOffset] = data[i + ZOffset] = 0;
        // The identity quaternion (0, 0, 0, 1), so an unset particle is not rotated.
        data[i + WOffset] = 1;
    }
}

ParticleChannels::TextureRegionInitializer& ParticleChannels::TextureRegionInitializer::get() {
    static TextureRegionInitializer instance;
    return instance;
}
void ParticleChannels::TextureRegionInitializer::init(ParallelArray::Channel& channel) {
    auto& data = particleFloatData(channel);
    for (size_t i = 0; i + 5 < data.size(); i += static_cast<size_t>(channel.strideSize)) {
        data[i + UOffset] = 0;
        data[i + VOffset] = 0;
        // The region from (0, 0) to (1, 1) covers the whole texture, and the half extents of 0.5
        // make a quad one unit wide and high.
        data[i + U2Offset] = 1;
        data[i + V2Offset] = 1;
        data[i + HalfWidthOffset] = 0.5f;
        data[i + HalfHeightOffset] = 0.5f;
    }
}

}  // namespace doz::graphics::d3i::particles
