#pragma once

// A component that writes per-particle data into the controller's channels: when particles are
// activated and, for some, on every update. The controller calls its influencers in list order
// after the emitter.

#include "doz/graphics/d3i/particles/ParticleControllerComponent.h"

namespace doz::graphics::d3i::particles::influencers {

class Influencer : public ParticleControllerComponent {};

}  // namespace doz::graphics::d3i::particles::influencers
