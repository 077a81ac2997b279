/*
 * Exercises a per-application registry by listing plain structs under two application keys,
 * walking the lists, then removing and clearing. Entries are raw pointers to locals of the test,
 * so the registry never frees them. Listing an entry also sets its managedBy field, and taking it
 * off the list sets that back to null, so the checks look at both sides.
 */
#include "doz/graphics/ManagedResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace doz::graphics {
namespace {

struct Resource {
    int id;
    Application* managedBy = nullptr;
};

std::vector<int> listed(ManagedResources<Resource>& registry, Application* app) {
    std::vector<int> ids;
    registry.forEach(app, [&](Resource& r) { ids.push_back(r.id); });
    return ids;
}

TEST(ManagedResourcesTest, ListsPerApplicationInOrderAndForgetsWithoutOwning) {
    // The registry only tells applications apart; it never calls them.
    int first = 0, second = 0;
    auto* a = reinterpret_cast<Application*>(&first);
    auto* b = reinterpret_cast<Application*>(&second);
    ManagedResources<Resource> registry;
    Resource r1{1}, r2{2}, r3{3}, r4{4}, unlisted{5};
    registry.add(a, &r1);
    registry.add(b, &r3);
    registry.add(a, &r2);
    registry.add(nullptr, &unlisted);
    EXPECT_EQ(listed(registry, a), (std::vector<int>{1, 2}));
    // Counts stand in the order the applications first appeared: a holds r1 and r2, b holds r3,
    // and the null application gets no entry.
    EXPECT_EQ(registry.status("Managed things/app: "), "Managed things/app: { 2 1 }");
    EXPECT_EQ(r2.managedBy, a);
    EXPECT_EQ(unlisted.managedBy, nullptr);

    registry.remove(&r1);
    // Removing twice, or removing something never listed, must change nothing.
    registry.remove(&r1);
    registry.remove(&unlisted);
    EXPECT_EQ(r1.managedBy, nullptr);
    EXPECT_EQ(registry.count(a), 1);

    // A resource listed while the list is walked is walked too.
    std::vector<int> visited;
    registry.forEach(a, [&](Resource& r) {
        visited.push_back(r.id);
        if (r.id == 2) registry.add(a, &r4);
    });
    EXPECT_EQ(visited, (std::vector<int>{2, 4}));

    registry.clear(a);
    EXPECT_EQ(r2.managedBy, nullptr);
    EXPECT_EQ(r4.managedBy, nullptr);
    EXPECT_EQ(registry.count(a), 0);
    EXPECT_EQ(registry.status("S: "), "S: { 1 }");
    registry.resetForTests();
    EXPECT_EQ(r3.managedBy, nullptr);
    EXPECT_EQ(registry.status("S: "), "S: { }");
}

}  // namespace
}  // namespace doz::graphics
