/*
 * Runs influencers inside an assembled controller and compares the values they write into the
 * particle channels with results worked out by hand. Channels exist only after init, so a test
 * calls init and start first and then activateParticles to fill slot 0. From there it updates
 * either the whole controller or a single influencer, and in the second case it sets by hand the
 * size, life or time step that the influencer reads. The order of the influencer list matters,
 * because tests pick influencers by index and some depend on channels that others allocate.
 */
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "../ParticleTestSupport.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/ObjectInfluencers.h"
#include "doz/graphics/d3i/particles/influencers/RegionInfluencer.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::d3i::particles::influencers {
namespace {

using FloatChannel = ParallelArray::FloatChannel;
using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

// Dereferences the lookup directly, so ask only for a channel that init has allocated. The result
// is a reference into the controller's storage and must not outlive it.
FloatChannel& particleChannelOf(ParticleController& controller, const ParallelArray::ChannelDescriptor& descriptor) {
    return *controller.particles->getChannel<FloatChannel>(descriptor);
}

// With low 2 and high 3, a relative value gives 2 + 3 = 5 and an absolute one gives the high value
// itself, 3. A controller scale of 2 then makes 3 into 6.
TEST(ScaleInfluencerTest, RelativeValuesAddTheHighValueAndTheControllerScaleXMultiplies) {
    struct Case { bool relative; float scaleX; float expected; } cases[] = {{true, 1, 5}, {false, 1, 3}, {false, 2, 6}};
    for (const auto& c : cases) {
        auto scale = std::make_unique<ScaleInfluencer>();
        scale->value.setLow(2);
        scale->value.setHigh(3);
        scale->value.setRelative(c.relative);
        auto controller = assembleController(steadyEmitter(1, 1000, 4), influencerList(std::move(scale)));
        controller->setTransform(0, 0, 0, 0, 0, 0, 1, c.scaleX);
        // Stretches only y and z. If either took part, the expected 3 would come out as 15 or 21.
        controller->scale(1, 5, 7);
        controller->init();
        controller->start();
        controller->activateParticles(0, 1);
        EXPECT_FLOAT_EQ(particleChannelOf(*controller, ParticleChannels::Scale()).data[0], c.expected) << c.relative << c.scaleX;
    }
}

TEST(ColorInfluencerTest, TheGradientAndAlphaCurveFollowEachParticlesLife) {
    auto color = std::make_unique<ColorInfluencer::Single>();
    color->colorValue.setTimeline({0, 1});
    // Three floats for each point of the timeline: red at birth, blue at death.
    color->colorValue.setColors({1, 0, 0, 0, 0, 1});
    color->alphaValue.setLow(1);
    color->alphaValue.setHigh(0);
    color->alphaValue.setTimeline({0, 1});
    color->alphaValue.setScaling({0, 1});
    color->alphaValue.setRelative(true);  // not consulted: alpha always runs from low to high
    auto controller = assembleController(steadyEmitter(10, 1000, 4), influencerList(std::move(color)));
    controller->init();
    controller->start();
    // 100 ms at ten a second make exactly one particle, which ages by the same 100 ms. With
    // emission off, the next 400 ms bring it to 500 of 1000 ms, half its life.
    controller->update(0.1f);
    static_cast<emitters::RegularEmitter&>(*controller->emitter).setEmissionMode(emitters::RegularEmitter::EmissionMode::Disabled);
    controller->update(0.4f);
    ASSERT_EQ(controller->particles->size, 1);
    const auto& colors = particleChannelOf(*controller, ParticleChannels::Color()).data;
    // Halfway, red has fallen from 1 to 0.5 and blue has risen from 0 to 0.5. Alpha is 1 + (0 - 1)
    // * 0.5 = 0.5; had the relative flag counted, a high of 0 would add nothing and alpha would
    // stay 1.
    EXPECT_NEAR(colors[0], 0.5f, 1e-5f);
    EXPECT_NEAR(colors[2], 0.5f, 1e-5f);
    EXPECT_NEAR(colors[3], 0.5f, 1e-5f);
}

TEST(SpawnInfluencerTest, NewParticlesStartAtTheShapeInTheControllersSpace) {
    auto shape = std::make_unique<values::PointSpawnShapeValue>();
    shape->setDimensions(1, 2, 3);
    shape->spawnWidthValue.setLow(1);
    shape->spawnHeightValue.setLow(2);
    shape->spawnDepthValue.setLow(3);
    auto controller = assembleController(steadyEmitter(10, 1000, 4),
                                         influencerList(std::make_unique<SpawnInfluencer>(std::move(shape))));
    // Moves the controller to x = 10 without turning or scaling it, so the shape's point (1, 2, 3)
    // has to arrive as (11, 2, 3).
    controller->setTransform(10, 0, 0, 0, 0, 0, 1, 1);
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    const auto& position = particleChannelOf(*controller, ParticleChannels::Position()).data;
    EXPECT_FLOAT_EQ(position[0], 11);
    EXPECT_FLOAT_EQ(position[1], 2);
    EXPECT_FLOAT_EQ(position[2], 3);
    const auto& rotation = particleChannelOf(*controller, ParticleChannels::Rotation3D()).data;
    // Four floats per particle in the order x, y, z, w. The controller is not rotated, so the
    // particle starts with the identity quaternion.
    EXPECT_EQ(std::vector<float>(rotation.begin(), rotation.begin() + 4), (std::vector<float>{0, 0, 0, 1}));

    // The shape is sampled at the emitter's progress through its cycle.
    auto growing = std::make_unique<values::PointSpawnShapeValue>();
    growing->spawnWidthValue.setLow(0);
    growing->spawnWidthValue.setHigh(10);
    growing->spawnWidthValue.setScaling({0, 1});
    growing->spawnWidthValue.setTimeline({0, 1});
    auto later = assembleController(steadyEmitter(10, 1000, 4),
                                    influencerList(std::make_unique<SpawnInfluencer>(std::move(growing))));
    later->init();
    later->start();
    // Set by hand because no update has moved the cycle on. The width runs from 0 to 10 over the
    // cycle, so the middle gives 5. It must be set before activateParticles, which takes the
    // sample.
    later->emitter->percent = 0.5f;
    later->activateParticles(0, 1);
    EXPECT_FLOAT_EQ(particleChannelOf(*later, ParticleChannels::Position()).data[0], 5);
}

TEST(RegionInfluencerTest, AnimatedRegionsAdvanceOverTheLifeAndStayInRangeOutsideIt) {
    auto animated = std::make_unique<RegionInfluencer::Animated>();
    animated->regions.resize(4);
    // Each region's u is its own index, so the u written to the channel tells which frame was
    // chosen.
    for (size_t i = 0; i < 4; i++) animated->regions[i].u = static_cast<float>(i);
    auto controller = assembleController(steadyEmitter(10, 1000, 4), influencerList(std::move(animated)));
    controller->init();
    controller->start();
    // Nothing has been emitted; the size makes the influencer's update cover slot 0.
    controller->particles->size = 1;
    auto& life = particleChannelOf(*controller, ParticleChannels::Life()).data;
    auto& region = particleChannelOf(*controller, ParticleChannels::TextureRegion()).data;
    struct Case { float lifePercent; float frame; } cases[] = {{0, 0}, {0.33f, 0}, {0.34f, 1}, {0.99f, 2}, {1, 3},
                                                                 {7, 3}, {-3, 0}};
    for (const auto& c : cases) {
        life[ParticleChannels::LifePercentOffset] = c.lifePercent;
        // Updates the influencer alone, so no time passes and the life percentage written above is
        // the one it reads.
        controller->influencers.front()->update();
        EXPECT_EQ(region[ParticleChannels::UOffset], c.frame) << c.lifePercent;
    }
}

// A default Single already holds one region. Its 0.5 is half of height over width for a square,
// and the copy must carry both that region and the optional atlas name.
TEST(RegionInfluencerTest, ACopyKeepsItsRegionsAndItsAtlasName) {
    RegionInfluencer::Single single;
    single.setAtlasName("sparks.atlas");
    RegionInfluencer::Single copy(single);
    EXPECT_EQ(copy.atlasName, std::optional<std::string>("sparks.atlas"));
    ASSERT_EQ(copy.regions.size(), 1u);
    EXPECT_EQ(copy.regions[0].halfInvAspectRatio, 0.5f);
}

class RegionFormsTest : public support::HeadlessGLTest {};

TEST_F(RegionFormsTest, EachVariantTakesOneRegionOrRoomForSome) {
    Pixmap pixmap(64, 32, Pixmap::Format::RGBA8888);
    Texture texture(pixmap);
    // The right half of the top half: 32 pixels wide, 16 high.
    const g2d::TextureRegion corner(texture, 32, 0, 32, 16);
    RegionInfluencer::Single single(corner);
    RegionInfluencer::Random random(corner);
    RegionInfluencer::Animated animated(corner);
    for (RegionInfluencer* made : std::initializer_list<RegionInfluencer*>{&single, &random, &animated}) {
        SCOPED_TRACE(made->typeTag());
        ASSERT_EQ(made->regions.size(), 1u);
        const RegionInfluencer::AspectTextureRegion& region = made->regions[0];
        EXPECT_EQ(std::vector<float>({region.u, region.v, region.u2, region.v2}), std::vector<float>({0.5f, 0, 1, 0.5f}));
        EXPECT_EQ(region.halfInvAspectRatio, 0.25f);
        EXPECT_FALSE(region.imageName.has_value()) << "a plain region names no atlas image";
    }
    // A plain number reserves room and adds no regions, so the vector stays empty while its
    // capacity is at least 5.
    RegionInfluencer::Single roomySingle(5);
    RegionInfluencer::Random roomyRandom(5);
    RegionInfluencer::Animated roomyAnimated(5);
    for (RegionInfluencer* made : std::initializer_list<RegionInfluencer*>{&roomySingle, &roomyRandom, &roomyAnimated}) {
        SCOPED_TRACE(made->typeTag());
        EXPECT_TRUE(made->regions.empty()) << "no region yet, not even the default one";
        EXPECT_GE(made->regions.capacity(), 5u);
    }
    texture.dispose();
}

// Builds controllers with a spawn influencer at index 0 and the dynamics influencer at index 1.
// Tests reach the dynamics through influencers[1], so that order has to stay.
class DynamicsTest : public ::testing::Test {
protected:
    std::unique_ptr<ParticleController> controllerWith(std::vector<const DynamicsModifier*> modifiers, float x = 0) {
        auto shape = std::make_unique<values::PointSpawnShapeValue>();
        // Low and high are equal, so the spawn position does not depend on how far the emitter's
        // cycle has run.
        shape->spawnWidthValue.setLow(x);
        shape->spawnWidthValue.setHigh(x);
        auto controller = assembleController(
            steadyEmitter(10, 100000, 4),
            influencerList(std::make_unique<SpawnInfluencer>(std::move(shape)), std::make_unique<DynamicsInfluencer>(modifiers)));
        return controller;
    }
};

// Acceleration 1 and a step of 0.5 s give a unit of 1 * 0.5 * 0.5 = 0.25. Each step moves the
// particle one unit further than the step before, 1, 2 and then 3 units, so the positions are
// 0.25, 0.75 and 1.5.
TEST_F(DynamicsTest, ConstantAccelerationMovesOneThreeSixTimesAccelerationTimesStepSquared) {
    DynamicsModifier::PolarAcceleration polar;
    polar.strengthValue.setLow(1);
    polar.strengthValue.setHigh(1);
    // A phi of 90 degrees points the push along positive x, which is why y has to stay 0.
    polar.phiValue.setLow(90);
    polar.phiValue.setHigh(90);
    auto controller = controllerWith({&polar});
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    controller->particles->size = 1;
    // Emission would otherwise fill the remaining slots during the updates; only the particle in
    // slot 0 is wanted.
    static_cast<emitters::RegularEmitter&>(*controller->emitter).setEmissionMode(emitters::RegularEmitter::EmissionMode::Disabled);
    const auto& position = particleChannelOf(*controller, ParticleChannels::Position()).data;
    for (const float expected : {1.0f, 3.0f, 6.0f}) {
        controller->update(0.5f);
        EXPECT_NEAR(position[0], expected * 0.25f, 1e-4f);
        EXPECT_NEAR(position[1], 0, 1e-4f);
    }
}

// The particle spawns at x = 11, one unit from the controller and eleven from the origin. Either
// way the direction is positive x, and the distance does not scale the force, so both runs expect
// the strength, 2.
TEST_F(DynamicsTest, CentripetalForceIsMeasuredFromTheControllerUnlessGlobal) {
    for (const bool global : {false, true}) {
        DynamicsModifier::CentripetalAcceleration centripetal;
        centripetal.strengthValue.setLow(2);
        centripetal.strengthValue.setHigh(2);
        centripetal.isGlobal = global;
        auto controller = controllerWith({&centripetal}, 1);
        controller->setTransform(10, 0, 0, 0, 0, 0, 1, 1);
        controller->init();
        controller->start();
        controller->activateParticles(0, 1);
        controller->particles->size = 1;
        // Runs only the dynamics influencer, so the channel holds what a single pass of the
        // modifier has given.
        controller->influencers[1]->update();
        const auto& acceleration = particleChannelOf(*controller, ParticleChannels::Acceleration()).data;
        EXPECT_NEAR(acceleration[0], 2, 1e-5f) << global;
        EXPECT_NEAR(acceleration[1], 0, 1e-5f);
    }
}

// Ninety degrees a second for one second turn the pair from (1, 0) to (0, 1), with the cosine at
// index 0 and the sine at index 1.
TEST_F(DynamicsTest, TwoDimensionalSpinTurnsTheCosineAndSinePair) {
    DynamicsModifier::Rotational2D spin;
    spin.strengthValue.setLow(90);
    spin.strengthValue.setHigh(90);
    DynamicsModifier::Rotational3D turn;
    turn.strengthValue.setLow(90);
    turn.strengthValue.setHigh(90);
    auto controller = controllerWith({&spin, &turn});
    controller->init();
    controller->start();
    controller->activateParticles(0, 1);
    controller->particles->size = 1;
    // The influencer is called directly and not through the controller's update, so the test has
    // to supply the time step.
    controller->deltaTime = 1;
    controller->influencers[1]->update();
    const auto& rotation = particleChannelOf(*controller, ParticleChannels::Rotation2D()).data;
    EXPECT_NEAR(rotation[0], 0, 1e-3f);
    EXPECT_NEAR(rotation[1], 1, 1e-3f);
    // With 2D spin present the 3D rotation is left alone.
    const auto& rotation3 = particleChannelOf(*controller, ParticleChannels::Rotation3D()).data;
    // This is w of the identity quaternion; a quarter turn in 3D would have brought it to about
    // 0.707.
    EXPECT_EQ(rotation3[3], 1);
}

// Sub-controllers advance by the application's frame time.
class ObjectInfluencersTest : public support::HeadlessGLTest {};

// The finalizer places sub-controllers but does not allocate their channel, so init must fail when
// no other influencer in the list provides it. The exception is caught by hand, and not with
// EXPECT_THROW, because the text of the message is checked too.
TEST_F(ObjectInfluencersTest, AFinalizerNeedsTheControllerChannel) {
    auto controller = assembleController(steadyEmitter(1, 1000, 2),
                                         influencerList(std::make_unique<ParticleControllerFinalizerInfluencer>()));
    try {
        controller->init();
        FAIL() << "a finalizer ran without sub-controllers";
    } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
        EXPECT_STREQ(failure.what(), "ParticleController channel not found, specify an influencer which will allocate it please.");
    }
}

// The first influencer allocates the channel of sub-controllers and the finalizer, second in the
// list, moves each one to its particle. Here 3 outer particles with up to 8 inner ones each make
// 24, which is within the bound.
TEST_F(ObjectInfluencersTest, SubControllersFollowTheirParticlesAndNestingIsBounded) {
    // The influencer receives a raw pointer to this template, while the unique_ptr here stays its
    // owner.
    auto inner = assembleController(steadyEmitter(10, 1000, 8), {});
    auto outer = assembleController(
        steadyEmitter(10, 1000, 3),
        influencerList(std::make_unique<ParticleControllerInfluencer::Single>(std::vector<ParticleController*>{inner.get()}),
                       std::make_unique<ParticleControllerFinalizerInfluencer>()),
        std::make_unique<renderers::ParticleControllerControllerRenderer>());
    outer->init();
    outer->start();
    auto& positions = particleChannelOf(*outer, ParticleChannels::Position()).data;
    outer->activateParticles(0, 1);
    outer->particles->size = 1;
    // Written after activation, so the sub-controller can be at (4, 5, 0) only if the finalizer's
    // update reads the position channel and moves it there.
    positions[0] = 4;
    positions[1] = 5;
    outer->influencers[1]->update();
    auto* channel = outer->particles->getChannel<ParallelArray::ObjectChannel<ParticleController>>(
        ParticleChannels::ParticleController());
    ParticleController* sub = channel->data[0];
    ASSERT_NE(sub, nullptr);
    // Particles get copies and not the template itself; a shared one could not stand at several
    // positions at once.
    EXPECT_NE(sub, inner.get());
    math::Vector3 at;
    sub->transform.getTranslation(at);
    EXPECT_TRUE(at.equals(math::Vector3(4, 5, 0)));

    // A template asking for more particles than the bound of nested particles allows is refused.
    auto huge = assembleController(steadyEmitter(10, 1000, 100000), {});
    // 100 outer particles with 100000 inner ones each would make ten million. The refusal comes
    // from init, before any particle is activated.
    auto greedy = assembleController(
        steadyEmitter(10, 1000, 100),
        influencerList(std::make_unique<ParticleControllerInfluencer::Single>(std::vector<ParticleController*>{huge.get()})));
    EXPECT_THROW(greedy->init(), doz::utils::RarIvedeziZeredoruv);
}

}  // namespace
}  // namespace doz::graphics::d3i::particles::influencers
