/*
 * Checks a particle store that keeps one flat array for each channel, sized capacity times the
 * channel's stride, with element i in slot i of every channel. Descriptors tie an id, a kind and a
 * stride together, and adding a channel allocates its array and may fill it through an
 * initializer. The size counts the live elements, which sit at the front, while the capacity
 * bounds the storage. Adding, removing and resizing act on all channels together so that the slots
 * stay aligned.
 */
#include "doz/graphics/d3i/particles/ParallelArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::particles {
namespace {

using FloatChannel = ParallelArray::FloatChannel;
using Value = ParallelArray::Value;

TEST(ParticleChannelsTest, TheSharedDescriptorsHaveTheFirstThirteenIdsAndLocalIdsFollow) {
    EXPECT_EQ(ParticleChannels::Life().id, 0);
    EXPECT_EQ(ParticleChannels::Scale().id, 7);
    EXPECT_EQ(ParticleChannels::ParticleController().id, 9);
    EXPECT_EQ(ParticleChannels::AngularVelocity3D().id, 12);
    // The shared descriptors hold ids 0 to 12, so 13 is the first free one. Any further global id
    // taken in the process would shift this number.
    EXPECT_EQ(ParticleChannels::currentGlobalId(), 13);
    ParticleChannels ids;
    EXPECT_EQ(ids.newId(), 13);
    EXPECT_EQ(ids.newId(), 14);
    // Local ids restart just above the shared ones, not at 0, where they would collide with them.
    ids.resetIds();
    EXPECT_EQ(ids.newId(), 13);
}

TEST(ParallelArrayTest, ADescriptorAddedTwiceGivesOneChannelAndIgnoresTheSecondInitializer) {
    ParallelArray array(4);
    auto& first = array.addChannel<FloatChannel>(ParticleChannels::Color());
    auto& second = array.addChannel<FloatChannel>(ParticleChannels::Color(), &ParticleChannels::ColorInitializer::get());
    EXPECT_EQ(&first, &second);
    // Capacity 4 times 4 floats is 16. They are still zero, where the colour initializer would
    // have written ones, so the second call returned the existing channel untouched.
    EXPECT_EQ(second.data, std::vector<float>(16, 0.0f));
    EXPECT_EQ(array.channels().size(), 1u);
}

TEST(ParallelArrayTest, InitializersFillTheWholeCapacity) {
    ParallelArray array(3);
    // All 3 slots are filled although no element has been added, so an element's slot holds its
    // defaults before it goes live.
    EXPECT_EQ(array.addChannel<FloatChannel>(ParticleChannels::Color(), &ParticleChannels::ColorInitializer::get()).data,
              std::vector<float>(12, 1.0f));
    EXPECT_EQ(array.addChannel<FloatChannel>(ParticleChannels::TextureRegion(),
                                             &ParticleChannels::TextureRegionInitializer::get()).data,
              (std::vector<float>{0, 0, 1, 1, 0.5f, 0.5f, 0, 0, 1, 1, 0.5f, 0.5f, 0, 0, 1, 1, 0.5f, 0.5f}));
    EXPECT_EQ(array.addChannel<FloatChannel>(ParticleChannels::Rotation3D(), &ParticleChannels::Rotation3dInitializer::get()).data,
              (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(ParallelArrayTest, ElementsSpreadOverTheChannelsAndTheLastTakesARemovedSlot) {
    ParallelArray array(3);
    auto& positions = array.addChannel<FloatChannel>(ParticleChannels::Position());
    auto& instances = array.addChannel<ParallelArray::ObjectChannel<ModelInstance>>(ParticleChannels::ModelInstance());
    // Used only as a recognisable address; the test compares it and does not read through it.
    auto* marker = reinterpret_cast<ModelInstance*>(&array);
    // One element's values are listed flat in the order the channels were added: three floats for
    // the position, then one pointer.
    const Value first[] = {1.0f, 2.0f, 3.0f, static_cast<void*>(nullptr)};
    const Value second[] = {4.0f, 5, 6.0f, static_cast<void*>(marker)};
    array.addElement(first);
    array.addElement(second);
    EXPECT_EQ(array.size, 2);
    EXPECT_EQ(std::vector<float>(positions.data.begin(), positions.data.begin() + 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(instances.data[1], marker);
    // The last element, (4, 5, 6) with the marker, moves into slot 0 in both channels. That avoids
    // shifting the rest, but an index does not stay tied to a particle after a removal.
    array.removeElement(0);
    EXPECT_EQ(array.size, 1);
    EXPECT_EQ(positions.data[0], 4);
    EXPECT_EQ(instances.data[0], marker);
    array.removeElement(0);
    EXPECT_EQ(array.size, 0);
}

TEST(ParallelArrayTest, AFullArrayAndValuesOfTheWrongKindAreRefusedBeforeAnythingIsWritten) {
    ParallelArray array(1);
    auto& positions = array.addChannel<FloatChannel>(ParticleChannels::Position());
    array.addChannel<ParallelArray::ObjectChannel<ModelInstance>>(ParticleChannels::ModelInstance());
    // The count is right, but the fourth value lands on the object channel and is a float. The
    // three good floats before it must not be written either, which the zeros below confirm.
    const Value wrongKind[] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_THROW(array.addElement(wrongKind), doz::utils::IllegalArgumentException);
    const Value tooFew[] = {1.0f, 2.0f};
    EXPECT_THROW(array.addElement(tooFew), doz::utils::IllegalArgumentException);
    EXPECT_EQ(array.size, 0);
    EXPECT_EQ(positions.data, std::vector<float>(3, 0.0f));
    const Value good[] = {1.0f, 2.0f, 3.0f, static_cast<void*>(nullptr)};
    array.addElement(good);
    try {
        array.addElement(good);
        FAIL() << "a full array took an element";
    } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
        EXPECT_STREQ(failure.what(), "Capacity reached, cannot add other elements");
    }
    EXPECT_EQ(array.size, 1);
}

TEST(ParallelArrayTest, AChannelIdReusedForAnotherKindOrStrideIsRefused) {
    ParallelArray array(2);
    array.addChannel<FloatChannel>(ParticleChannels::Position());
    // An object descriptor that took the position channel's id would read floats as objects.
    auto stray = ParallelArray::ChannelDescriptor::objects<ModelInstance>(ParticleChannels::Position().id, 1);
    EXPECT_THROW(array.addChannel(stray), doz::utils::RarIvedeziZeredoruv);
    // Same id and kind, but 4 floats to an element against the position's 3: reading with the
    // wrong stride would run across element borders.
    ParallelArray::ChannelDescriptor wider(ParticleChannels::Position().id, ParallelArray::ChannelKind::Float, 4);
    EXPECT_THROW(array.addChannel(wider), doz::utils::RarIvedeziZeredoruv);
    EXPECT_EQ(array.channels().size(), 1u);
}

TEST(ParallelArrayTest, ShrinkingBelowTheLiveCountDropsTheParticlesWithoutStorage) {
    ParallelArray array(4);
    auto& scale = array.addChannel<FloatChannel>(ParticleChannels::Scale());
    for (float v : {1.0f, 2.0f, 3.0f}) {
        const Value one[] = {v};
        array.addElement(one);
    }
    // Capacity 2 leaves no slot for the third particle, so the size is cut from 3 to 2 with it.
    array.setCapacity(2);
    EXPECT_EQ(array.capacity, 2);
    EXPECT_EQ(array.size, 2);
    EXPECT_EQ(scale.data, (std::vector<float>{1, 2}));
    // Growing keeps 1 and 2 and adds zeros; the dropped 3 does not come back.
    array.setCapacity(5);
    EXPECT_EQ(scale.data, (std::vector<float>{1, 2, 0, 0, 0}));
    // The index is checked against the 2 live elements, not the 5 slots.
    EXPECT_THROW(array.removeElement(2), doz::utils::IndexOutOfBoundsException);
}

TEST(ParallelArrayTest, ClearDropsTheChannelsAndKeepsTheCapacity) {
    ParallelArray array(4);
    array.addChannel<FloatChannel>(ParticleChannels::Scale());
    array.clear();
    EXPECT_EQ(array.getChannel(ParticleChannels::Scale()), nullptr);
    EXPECT_EQ(array.capacity, 4);
    // Removing an absent channel throws, whereas looking one up, as above, gives null.
    EXPECT_THROW(array.removeArray(ParticleChannels::Scale().id), doz::utils::IndexOutOfBoundsException);
}

}  // namespace
}  // namespace doz::graphics::d3i::particles
