/*
 * Checks how storage for JSON nodes is reused: on one thread a freed node's memory serves the next
 * node, and trees may be built on one thread and destroyed on another. Both tests join their
 * threads or stay on one, so no tree is used by two threads at once.
 */
#include "doz/utils/JsonValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "doz/utils/JsonReader.h"

namespace doz::utils {
namespace {

using ValueType = JsonValue::ValueType;

TEST(JsonValuePoolTest, AFreedNodesStorageServesTheNextNodeOnTheSameThread) {
    auto first = std::make_unique<JsonValue>(ValueType::object);
    // Kept for comparison alone; it is not dereferenced after the node is gone.
    const void* address = first.get();
    first.reset();
    const auto second = std::make_unique<JsonValue>(int64_t{7});
    EXPECT_EQ(static_cast<const void*>(second.get()), address);
    EXPECT_EQ(second->asLong(), 7);
    // Reused storage must not show the name or children of its former owner.
    EXPECT_FALSE(second->name.has_value());
    EXPECT_EQ(second->child(), nullptr);
}

TEST(JsonValuePoolTest, TreesBuiltOnOneThreadAreDestroyedOnAnother) {
    // Far more nodes than a thread keeps spare, so blocks move between the threads both ways.
    std::string text = "[";
    // Each element is an object with two members, so a tree has 1 + 6000 * 3 = 18001 nodes.
    for (int i = 0; i < 6000; ++i) text += (i > 0 ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"s\":\"t\"}";
    text += "]";
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<JsonValue> built;
        std::thread producer([&] { built = JsonReader().parse(text); });
        producer.join();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->size(), 6000);
        EXPECT_EQ(built->require(5999).getLong("id"), 5999);
        built.reset();
        const std::unique_ptr<JsonValue> again = JsonReader().parse(text);
        EXPECT_EQ(again->require(4321).getString("s"), "t");
        // The lambda's captures are const, but the tree behind the shared pointer can still be
        // reset, so it is destroyed on the consumer thread.
        std::thread consumer([tree = std::make_shared<std::unique_ptr<JsonValue>>(JsonReader().parse(text))] {
            EXPECT_EQ((*tree)->size(), 6000);
            tree->reset();
        });
        consumer.join();
    }
}

}  // namespace
}  // namespace doz::utils
