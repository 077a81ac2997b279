/*
 * Checks how an environment sorts lights into one list attribute per kind and takes them out again
 * by value. Lights arrive one at a time, in a vector or as arguments, often through their base
 * type, and the runtime type selects the list. A list appears with its first light and vanishes
 * with its last. heldLights turns the state into addresses by kind, so whole states can be
 * compared in one expectation.
 */
#include "doz/graphics/d3i/Environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doz/graphics/d3i/attributes/LightsAttributes.h"
#include "doz/graphics/d3i/environment/BaseLight.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/environment/PointLight.h"
#include "doz/graphics/d3i/environment/SpotLight.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i {
namespace {

using attributes::DirectionalLightsAttribute;
using attributes::PointLightsAttribute;
using attributes::SpotLightsAttribute;
using environment::BaseLight;

/// A light of a kind the environment has no list for.
class GlowLight : public environment::BaseLightOf<GlowLight> {};

/// The lights the environment holds, by kind, in order.
struct HeldLights {
    // Plain addresses, compared by identity: an equal light in another object would not match.
    // They own nothing, so the lights must stay alive while a HeldLights is used.
    std::vector<const void*> directional, point, spot;
    bool operator==(const HeldLights&) const = default;
};

// A missing list and an empty one both give an empty vector, so tests that care about the list
// itself ask has or getMask as well.
HeldLights heldLights(const Environment& environment) {
    HeldLights held;
    if (auto* list = environment.get<DirectionalLightsAttribute>(DirectionalLightsAttribute::Type)) {
        for (const auto& light : list->lights) held.directional.push_back(light.get());
    }
    if (auto* list = environment.get<PointLightsAttribute>(PointLightsAttribute::Type)) {
        for (const auto& light : list->lights) held.point.push_back(light.get());
    }
    if (auto* list = environment.get<SpotLightsAttribute>(SpotLightsAttribute::Type)) {
        for (const auto& light : list->lights) held.spot.push_back(light.get());
    }
    return held;
}

TEST(EnvironmentTest, LightsAreAddedToOneListAndRemovedByValue) {
    Environment environment;
    auto a = std::make_shared<environment::PointLight>();
    a->set(1, 0, 0, 1, 2, 3, 4);
    auto b = std::make_shared<environment::PointLight>();
    // add returns the environment, which allows the chain; the second point light joins the list
    // the first one created.
    environment.add(a).add(b);
    auto* list = environment.get<PointLightsAttribute>(PointLightsAttribute::Type);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->lights.size(), 2u);
    // The list holds the very object that was added, not a copy.
    EXPECT_EQ(list->lights[0], a);
    // A different object with a's values. Removing it takes a out, which shows that lights are
    // matched by value and not by address.
    environment::PointLight equalToA;
    equalToA.set(*a);
    environment.remove(equalToA);
    EXPECT_EQ(list->lights.size(), 1u);
    environment.remove(*b);
    // Removing b empties the list, and the attribute goes with it. The list pointer taken above is
    // not used from here on.
    EXPECT_FALSE(environment.has(PointLightsAttribute::Type));
}

TEST(EnvironmentTest, LightsOfAnyKindGoToTheListOfTheirKind) {
    auto sun = std::make_shared<environment::DirectionalLight>();
    sun->set(1, 1, 1, 0, -1, 0);
    auto lamp = std::make_shared<environment::PointLight>();
    lamp->set(1, 0, 0, 0, 2, 0, 5);
    auto torch = std::make_shared<environment::SpotLight>();
    torch->set(0, 1, 0, 0, 0, 2, 0, 0, -1, 3, 30, 1);
    auto candle = std::make_shared<environment::PointLight>();
    // As base pointers the lights lose their static type, so the right list can be found by the
    // runtime type alone.
    const std::vector<std::shared_ptr<BaseLight>> lights{sun, lamp, torch, candle};

    Environment fromList;
    fromList.add(lights);
    Environment oneByOne;
    for (const auto& light : lights) oneByOne.add(light);
    Environment fromArguments;
    fromArguments.add({sun, lamp, torch, candle});
    // Lamp and candle share the point list in the order they were added, whichever form of add was
    // used.
    const HeldLights expected{{sun.get()}, {lamp.get(), candle.get()}, {torch.get()}};
    EXPECT_EQ(heldLights(fromList), expected);
    EXPECT_EQ(heldLights(oneByOne), expected);
    EXPECT_EQ(heldLights(fromArguments), expected);

    // Taken away by value through their base, each from its own list; emptied lists go.
    environment::SpotLight sameTorch;
    sameTorch.set(*torch);
    // Goes through the base reference, so the overload for a light of any kind is the one called.
    const BaseLight& torchByValue = sameTorch;
    fromList.remove(torchByValue);
    EXPECT_EQ(heldLights(fromList), (HeldLights{{sun.get()}, {lamp.get(), candle.get()}, {}}));
    // Asked separately, since heldLights would show an empty spot list the same way.
    EXPECT_FALSE(fromList.has(SpotLightsAttribute::Type));
    // The candle keeps its default values and so does not equal the lamp; it stays behind as the
    // one light held.
    fromList.remove(std::vector<std::shared_ptr<BaseLight>>{sun, lamp});
    EXPECT_EQ(heldLights(fromList), (HeldLights{{}, {candle.get()}, {}}));
    fromArguments.remove({sun, lamp, torch, candle});
    // A mask of 0 means that no attribute is left, not even an empty list.
    EXPECT_EQ(fromArguments.getMask(), 0);
}

TEST(EnvironmentTest, ALightOfNoKnownKindIsRefusedAndTheLightsBeforeItStay) {
    auto lamp = std::make_shared<environment::PointLight>();
    auto torch = std::make_shared<environment::SpotLight>();
    auto glow = std::make_shared<GlowLight>();
    // Runs a change and returns the exception's message, or accepted if nothing was thrown. Both
    // returns build a std::string because the deduced return type has to agree.
    const auto refused = [](auto&& change) {
        try {
            change();
            return std::string("accepted");
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            return std::string(e.what());
        }
    };
    Environment environment;
    environment.add(lamp);
    // The cast selects the overload for the base type, where the kind is checked at run time.
    EXPECT_EQ(refused([&] { environment.add(std::shared_ptr<BaseLight>(glow)); }), "Unknown light type");
    // A null light has no kind and is refused with the same message instead of being dereferenced.
    EXPECT_EQ(refused([&] { environment.add(std::shared_ptr<BaseLight>()); }), "Unknown light type");
    EXPECT_EQ(refused([&] { environment.remove(static_cast<const BaseLight&>(*glow)); }), "Unknown light type");
    EXPECT_EQ(heldLights(environment), (HeldLights{{}, {lamp.get()}, {}})) << "unchanged";

    // The list forms handle the lights before the refused one, and none after it.
    EXPECT_EQ(refused([&] { environment.add({torch, glow, lamp}); }), "Unknown light type");
    // The torch before the refused light was added and stays: a failed call is not rolled back.
    // The lamp after it was not reached, or it would be listed twice.
    EXPECT_EQ(heldLights(environment), (HeldLights{{}, {lamp.get()}, {torch.get()}}));
    EXPECT_EQ(refused([&] { environment.remove(std::vector<std::shared_ptr<BaseLight>>{torch, glow, lamp}); }),
              "Unknown light type");
    // Removal stops at the same place: the torch is gone, while the lamp, named after the refused
    // light, is still held.
    EXPECT_EQ(heldLights(environment), (HeldLights{{}, {lamp.get()}, {}}));
}

}  // namespace
}  // namespace doz::graphics::d3i
