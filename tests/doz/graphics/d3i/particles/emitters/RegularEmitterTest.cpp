/*
 * Drives a controller through explicit time steps and checks how its emitter spends that time: how
 * many particles are alive, how old they are and what time is left over. A test assembles the
 * controller, calls init and then start, and only after that calls update or activateParticles.
 * Results are read straight from the particle channels and the emitter's fields, so the numbers
 * follow from rate, life and step alone.
 */
#include "doz/graphics/d3i/particles/emitters/RegularEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../ParticleTestSupport.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"

namespace doz::graphics::d3i::particles::emitters {
namespace {

using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

// Counts the kill notifications the emitter sends through its controller.
class ParticleKillCounter : public influencers::Influencer {
public:
    // Overwrites the last range on each call, so a test that trusts lastStart and lastCount has to
    // check calls as well.
    void killParticles(int32_t startIndex, int32_t count) override {
        calls++;
        lastStart = startIndex;
        lastCount = count;
    }
    // A copy starts with fresh counters; the counts gathered so far stay behind.
    std::unique_ptr<ParticleControllerComponent> copyComponent() const override { return std::make_unique<ParticleKillCounter>(); }
    std::string_view typeTag() const override { return "test.ParticleKillCounter"; }
    // lastStart begins at -1 so that a notification for index 0 can be told from none at all.
    int calls = 0, lastStart = -1, lastCount = 0;
};

// Life takes three floats per particle, so particle 1 starts at index 3. The live count is not
// checked, which lets a test read a slot whose particle has already died.
float particleLifeOf(ParticleController& controller, int32_t particle, int32_t offset) {
    auto* life = controller.particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Life());
    return life->data[static_cast<size_t>(particle * 3 + offset)];
}

// Ten a second is one particle per 100 ms. The first 250 ms make 2 and carry 50 ms over; the next
// 250 ms bring that to 300, which makes 3 more and leaves 0. The long life keeps deaths out of the
// count.
TEST(RegularEmitterTest, ARateOfTenASecondEmitsByTheAccumulatedTime) {
    auto controller = assembleController(steadyEmitter(10, 10000, 100), {});
    controller->init();
    controller->start();
    controller->update(0.25f);
    EXPECT_EQ(controller->particles->size, 2);
    EXPECT_EQ(controller->emitter->percent, 0.25f);
    EXPECT_EQ(static_cast<RegularEmitter&>(*controller->emitter).emissionDelta, 50);
    controller->update(0.25f);
    EXPECT_EQ(controller->particles->size, 5);
    EXPECT_EQ(static_cast<RegularEmitter&>(*controller->emitter).emissionDelta, 0);
}

// 350 ms make 3 particles and leave 50 ms. The next step has 550 ms, enough for 5, but only one
// fits under the cap of 4. The time for the other four is dropped, so 50 remains and not 450.
TEST(RegularEmitterTest, TheMaximumCapsEmissionAndDropsTheUnspentTime) {
    auto controller = assembleController(steadyEmitter(10, 10000, 4), {});
    controller->init();
    controller->start();
    controller->update(0.35f);
    EXPECT_EQ(controller->particles->size, 3);
    controller->update(0.5f);
    EXPECT_EQ(controller->particles->size, 4);
    EXPECT_EQ(static_cast<RegularEmitter&>(*controller->emitter).emissionDelta, 50);
}

// 1000 - 1500 would be negative, so the life left is held at 1 ms. The percentage is then 1 -
// 1/1000 = 0.999.
TEST(RegularEmitterTest, ALifeOffsetBeyondTheLifeLeavesOneMillisecond) {
    auto emitter = steadyEmitter(10, 1000, 10);
    emitter->getLifeOffset().setActive(true);
    emitter->getLifeOffset().setLow(1500);
    emitter->getLifeOffset().setHigh(1500);
    auto controller = assembleController(std::move(emitter), {});
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    EXPECT_EQ(particleLifeOf(*controller, 0, ParticleChannels::CurrentLifeOffset), 1);
    EXPECT_FLOAT_EQ(particleLifeOf(*controller, 0, ParticleChannels::LifePercentOffset), 0.999f);
}

TEST(RegularEmitterTest, ParticlesAgeAndDieWithOneKillNotification) {
    auto influencer = std::make_unique<ParticleKillCounter>();
    // Taken before the move, since the controller owns the influencer afterwards; valid only while
    // the controller lives.
    ParticleKillCounter* counter = influencer.get();
    auto controller = assembleController(steadyEmitter(10, 500, 10), influencerList(std::move(influencer)));
    controller->init();
    controller->start();
    controller->update(0.3f);
    ASSERT_EQ(controller->particles->size, 3);
    // Particles also age in the step that makes them: 300 of 500 ms gives 0.6.
    EXPECT_FLOAT_EQ(particleLifeOf(*controller, 0, ParticleChannels::LifePercentOffset), 0.6f);
    // Without this the next 200 ms would emit again and the size could not fall to 0.
    static_cast<RegularEmitter&>(*controller->emitter).setEmissionMode(RegularEmitter::EmissionMode::Disabled);
    controller->update(0.2f);
    EXPECT_EQ(controller->particles->size, 0);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->lastStart, 0);
    EXPECT_EQ(counter->lastCount, 3);
}

// Duration and life are both 0 here, so a plain division for either percentage would be 0/0. The
// cycle counts as finished instead, with a percent of 1.
TEST(RegularEmitterTest, ACycleWithoutDurationOrLifeNeverGivesNotANumber) {
    auto emitter = std::make_unique<RegularEmitter>();
    emitter->setParticleCount(2, 4);
    auto controller = assembleController(std::move(emitter), {});
    controller->init();
    controller->start();
    EXPECT_EQ(controller->emitter->percent, 1);
    controller->update(0.1f);
    // Two particles are made each step (the minimum) and die at once: their life is 0.
    EXPECT_EQ(controller->particles->size, 0);
    EXPECT_FALSE(std::isnan(particleLifeOf(*controller, 0, ParticleChannels::LifePercentOffset)));
}

TEST(RegularEmitterTest, UntilCycleEndStopsEmittingAndCompletesWhenTheLastParticleDies) {
    auto emitter = steadyEmitter(10, 200, 100);
    emitter->setEmissionMode(RegularEmitter::EmissionMode::EnabledUntilCycleEnd);
    auto controller = assembleController(std::move(emitter), {});
    controller->init();
    controller->start();
    // 0.125 is exact in binary, so eight steps add up to exactly one cycle of 1000 ms. Particles
    // live 200 ms, so the youngest are still alive then.
    for (int i = 0; i < 8; i++) controller->update(0.125f);
    EXPECT_FALSE(controller->isComplete());
    const int32_t before = controller->particles->size;
    controller->update(0.1f);
    EXPECT_LE(controller->particles->size, before);
    for (int i = 0; i < 5; i++) controller->update(0.1f);
    EXPECT_EQ(controller->particles->size, 0);
    EXPECT_TRUE(controller->isComplete());
}

// 250 ms would give 25 particles at this rate, but the delay of 500 ms is not over. An emitter
// still waiting has made no progress and is not complete, although it has no particles.
TEST(RegularEmitterTest, ADelayHoldsEmission) {
    auto emitter = steadyEmitter(100, 1000, 100);
    emitter->getDelay().setActive(true);
    emitter->getDelay().setLow(500);
    auto controller = assembleController(std::move(emitter), {});
    controller->init();
    controller->start();
    controller->update(0.25f);
    EXPECT_EQ(controller->particles->size, 0);
    EXPECT_EQ(static_cast<RegularEmitter&>(*controller->emitter).getPercentComplete(), 0);
    EXPECT_FALSE(controller->isComplete());
}

TEST(RegularEmitterTest, ACopyHasTheSettingsButStartsEnabledWhateverTheSourcesMode) {
    // The mode switches an emitter that runs; a copy is a new one, placed to emit.
    auto source = assembleController(steadyEmitter(10, 10000, 100), {});
    auto& emitter = static_cast<RegularEmitter&>(*source->emitter);
    emitter.setEmissionMode(RegularEmitter::EmissionMode::Disabled);
    emitter.setContinuous(false);
    emitter.getLife().setHigh(42000);
    auto copy = source->copy();
    auto& copied = static_cast<RegularEmitter&>(*copy->emitter);
    EXPECT_EQ(copied.getEmissionMode(), RegularEmitter::EmissionMode::Enabled);
    EXPECT_FALSE(copied.isContinuous());
    EXPECT_EQ(copied.getLife().highMax, 42000);
    // Both run the same steps, so the source's 0 particles and the copy's 2 differ by mode alone.
    for (ParticleController* controller : {source.get(), copy.get()}) {
        controller->init();
        controller->start();
        controller->update(0.25f);
    }
    EXPECT_EQ(source->particles->size, 0);
    EXPECT_EQ(copy->particles->size, 2);
    copied.getLife().setHigh(7);
    EXPECT_EQ(emitter.getLife().highMax, 42000) << "the copy's values are its own";
}

}  // namespace
}  // namespace doz::graphics::d3i::particles::emitters
