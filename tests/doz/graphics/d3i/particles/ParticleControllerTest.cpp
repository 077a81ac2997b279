/*
 * Checks particle controllers and the effects, system and sorters around them. A controller gets
 * its particle arrays from init, so tests call that first, then write positions straight into the
 * channel and set the live count by hand. The bounding box and the sorters read these arrays only
 * up to that count. A distance sorter also needs a camera and enough capacity before it sorts
 * render data, and it answers with a draw slot for each particle.
 */
#include "doz/graphics/d3i/particles/ParticleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ParticleTestSupport.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleEffect.h"
#include "doz/graphics/d3i/particles/ParticleSorter.h"
#include "doz/graphics/d3i/particles/ParticleSystem.h"
#include "doz/graphics/d3i/particles/batches/ModelInstanceParticleBatch.h"
#include "doz/graphics/d3i/particles/influencers/DynamicsInfluencer.h"
#include "doz/graphics/d3i/particles/influencers/SimpleInfluencers.h"
#include "doz/graphics/d3i/particles/renderers/ParticleControllerRenderData.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::particles {
namespace {

using testing::assembleController;
using testing::influencerList;
using testing::steadyEmitter;

TEST(ParticleControllerTest, ATransformFromPartsKeepsItsScaleThroughARotation) {
    auto controller = assembleController(steadyEmitter(1, 1000, 2), {});
    // A position, then the quaternion (0, 0, 0, 1), which is no rotation, then a uniform scale of
    // 2.
    controller->setTransform(1, 2, 3, 0, 0, 0, 1, 2);
    math::Vector3 at;
    controller->transform.getTranslation(at);
    EXPECT_TRUE(at.equals(math::Vector3(1, 2, 3)));
    EXPECT_TRUE(controller->scale_.equals(math::Vector3(2, 2, 2)));
    controller->rotate(math::Vector3(0, 0, 1), 90);
    // The rotation must leave the stored scale alone; losing it would bring the particles back to
    // size 1.
    EXPECT_TRUE(controller->scale_.equals(math::Vector3(2, 2, 2)));
}

TEST(ParticleControllerTest, TheBoundingBoxHoldsOnlyTheLiveParticles) {
    auto controller = assembleController(steadyEmitter(1, 1000, 4), {});
    controller->init();
    auto& positions = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position())->data;
    const float points[] = {1, 1, 1, 2, 3, 4};
    std::copy(std::begin(points), std::end(points), positions.begin());
    // Only the first two of the four slots are written. With the count at 2, the unused slots
    // cannot stretch the box.
    controller->particles->size = 2;
    const auto& box = controller->getBoundingBox();
    // The box starts empty, not at the origin.
    EXPECT_TRUE(box.min.equals(math::Vector3(1, 1, 1)));
    EXPECT_TRUE(box.max.equals(math::Vector3(2, 3, 4)));
}

TEST(ParticleControllerTest, InfluencersAreFoundAndReplacedInPlace) {
    auto controller = assembleController(
        steadyEmitter(1, 1000, 2),
        influencerList(std::make_unique<influencers::ColorInfluencer::Random>(), std::make_unique<influencers::ScaleInfluencer>(),
                       std::make_unique<influencers::DynamicsInfluencer>()));
    // The lookup accepts derived types: Random is found as a ColorInfluencer, and the scale
    // influencer answers to SimpleInfluencer.
    EXPECT_EQ(controller->findInfluencer<influencers::ColorInfluencer>(), controller->influencers[0].get());
    EXPECT_EQ(controller->findInfluencer<influencers::SimpleInfluencer>(), controller->influencers[1].get());
    auto replacement = std::make_unique<influencers::ColorInfluencer::Single>();
    // Ownership moves into the controller on the next line, so the address is noted first to
    // recognise the object afterwards.
    auto* kept = replacement.get();
    // The replacement need not be of the type it replaces: a colour influencer now stands at index
    // 1.
    EXPECT_TRUE(controller->replaceInfluencer<influencers::ScaleInfluencer>(std::move(replacement)));
    EXPECT_EQ(controller->influencers[1].get(), kept);
    // No scale influencer is left to replace, so the call returns false and the list stays as it
    // was.
    EXPECT_FALSE(controller->replaceInfluencer<influencers::ScaleInfluencer>(std::make_unique<influencers::ScaleInfluencer>()));
    // Two of the three influencers are colour ones by now, Random at 0 and Single at 1. Just one
    // goes, leaving 2.
    controller->removeInfluencer<influencers::ColorInfluencer>();
    EXPECT_EQ(controller->influencers.size(), 2u);
}

TEST(ParticleControllerTest, ASecondInitGivesTheSameLocalChannelIds) {
    auto controller = assembleController(steadyEmitter(1, 1000, 2), influencerList(std::make_unique<influencers::ScaleInfluencer>()));
    controller->init();
    // The downcast holds because the scale influencer is the only one in the list.
    auto* scale = static_cast<influencers::ScaleInfluencer*>(controller->influencers[0].get());
    const int32_t first = scale->interpolationChannel->id;
    // Initialising again restarts the local ids. Without that they would climb with each init, and
    // the channel's id would change.
    controller->init();
    EXPECT_EQ(scale->interpolationChannel->id, first);
    EXPECT_GE(first, 13);
}

TEST(ParticleControllerTest, ACopyIsIndependentAndStartsAtTheOrigin) {
    ParticleEffect effect;
    effect.controllers.push_back(assembleController(steadyEmitter(5, 1000, 3), influencerList(std::make_unique<influencers::ScaleInfluencer>())));
    effect.controllers[0]->setTransform(5, 0, 0, 0, 0, 0, 1, 1);
    auto copy = effect.copy();
    ASSERT_EQ(copy->controllers.size(), 1u);
    EXPECT_NE(copy->controllers[0].get(), effect.controllers[0].get());
    math::Vector3 at;
    // The source was moved to x 5, but a copy does not take over the placement.
    copy->controllers[0]->transform.getTranslation(at);
    EXPECT_TRUE(at.equals(math::Vector3(0, 0, 0)));
    // This allocates particles for the copy alone; the source was never initialised, so its
    // pointer stays null.
    copy->init();
    EXPECT_EQ(effect.controllers[0]->particles, nullptr);
    // An effect with no controllers has nothing left to finish and counts as complete.
    EXPECT_TRUE(ParticleEffect().isComplete());
}

TEST(ParticleSystemTest, RemovingAnEffectTakesOnlyItsFirstOccurrence) {
    ParticleSystem system;
    ParticleEffect effect;
    batches::ModelInstanceParticleBatch batch;
    system.add(batch);
    system.add(effect);
    // The same effect may be added twice, and the list holds both entries; a removal takes one of
    // them.
    system.add(effect);
    system.remove(effect);
    EXPECT_EQ(system.effects.size(), 1u);
    system.removeAll();
    EXPECT_TRUE(system.effects.empty());
    // Removing all effects leaves the batches in place, so the system can take new effects without
    // registering them again.
    EXPECT_EQ(system.getBatches().size(), 1u);
}

TEST(ParticleSorterTest, DistanceOrdersFarthestFirstAcrossRenderData) {
    auto first = assembleController(steadyEmitter(1, 1000, 3), {});
    auto second = assembleController(steadyEmitter(1, 1000, 3), {});
    first->init();
    second->init();
    // Writes only the z of each position, the third float of every three, and makes the live count
    // equal to the list's length. An empty list therefore leaves the controller with no live
    // particles.
    auto setZ = [](ParticleController& controller, std::vector<float> zs) {
        auto& positions = controller.particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position())->data;
        for (size_t i = 0; i < zs.size(); i++) positions[i * 3 + 2] = zs[i];
        controller.particles->size = static_cast<int32_t>(zs.size());
    };
    OrthographicCamera camera(4, 4);
    camera.position.set(0, 0, 10);
    camera.update();
    // View-space z is the world z here: keys 5, -1, 3 give slots 2, 0, 1.
    setZ(*first, {5, -1, 3});
    renderers::BillboardControllerRenderData a;
    a.controller = first.get();
    a.positionChannel = first->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position());
    ParticleSorter::Distance sorter;
    sorter.setCamera(&camera);
    // Room for both controllers together, 3 + 2 particles. The result is as long as this capacity,
    // which is why a sort of one controller is compared over its first three entries.
    sorter.ensureCapacity(5);
    auto offsets = sorter.sort({&a});
    EXPECT_EQ(std::vector<int32_t>(offsets.begin(), offsets.begin() + 3), (std::vector<int32_t>{2, 0, 1}));
    setZ(*second, {0, -7});
    renderers::BillboardControllerRenderData b;
    b.controller = second.get();
    b.positionChannel = second->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position());
    // Slots run across both controllers in list order. The keys 5, -1, 3, 0, -7 sorted upwards are
    // -7, -1, 0, 3, 5, so the first particle is drawn at 4 and the last, farthest from the camera
    // at z 10, at 0.
    offsets = sorter.sort({&a, &b});
    EXPECT_EQ(offsets, (std::vector<int32_t>{4, 1, 3, 2, 0}));
    // Equal keys keep their particle order; a position that is not a number sorts last.
    setZ(*second, {});
    setZ(*first, {2, std::nanf(""), 2});
    offsets = sorter.sort({&a});
    EXPECT_EQ(std::vector<int32_t>(offsets.begin(), offsets.begin() + 3), (std::vector<int32_t>{0, 2, 1}));
    setZ(*second, {0, -7});
    // More particles than the sorter has room for are refused.
    sorter.currentSize = 4;
    EXPECT_THROW(sorter.sort({&a, &b}), doz::utils::IllegalStateException);
    ParticleSorter::None none;
    none.ensureCapacity(4);
    // A smaller request does not shrink the sorter: the four slots stay, in plain order, even with
    // no render data.
    none.ensureCapacity(2);
    EXPECT_EQ(none.sort({}), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(ParticleSorterTest, DistanceWeighsPositionsByTheViewsDepthRow) {
    auto controller = assembleController(steadyEmitter(1, 1000, 3), {});
    controller->init();
    auto& positions = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position())->data;
    const float xs[] = {5, -1, 3};
    // With y and z at zero only x can change the order, so the test shows which entries of the
    // view matrix weigh the position.
    for (size_t i = 0; i < 3; i++) {
        positions[i * 3] = xs[i];
        positions[i * 3 + 1] = 0;
        positions[i * 3 + 2] = 0;
    }
    controller->particles->size = 3;
    // Looking along -x, the view's depth row is (1, 0, 0) and its third column (-1, 0, 0): the
    // keys are the positions' x, 5, -1 and 3, which give slots 2, 0, 1.
    OrthographicCamera camera(4, 4);
    camera.direction.set(-1, 0, 0);
    // The view matrix follows the new direction only after this call.
    camera.update();
    renderers::BillboardControllerRenderData data;
    data.controller = controller.get();
    data.positionChannel = controller->particles->getChannel<ParallelArray::FloatChannel>(ParticleChannels::Position());
    ParticleSorter::Distance sorter;
    sorter.setCamera(&camera);
    sorter.ensureCapacity(3);
    // Weighing by the third column instead of the row would give the keys -5, 1 and -3, and so the
    // slots 0, 2, 1. The capacity equals the particle count, so the whole result can be compared.
    EXPECT_EQ(sorter.sort({&data}), (std::vector<int32_t>{2, 0, 1}));
}

}  // namespace
}  // namespace doz::graphics::d3i::particles
