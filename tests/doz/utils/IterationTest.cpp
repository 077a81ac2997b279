/*
 * Checks two rules of container iteration: an iterator that a later one of the same kind has
 * replaced must throw when asked for its remaining elements, and a scoped guard must restore the
 * iterator allocation setting. The first test collects one deferred action per container and
 * iterator kind from a shared template, then runs them in a loop and compares the exception text.
 * The second works on a static flag, so it depends on the flag being off at entry and checks it is
 * off again at exit.
 */
#include "doz/utils/Iteration.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/utils/ArrayMap.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/IntIntMap.h"
#include "doz/utils/IntMap.h"
#include "doz/utils/IntSet.h"
#include "doz/utils/LongMap.h"
#include "doz/utils/ObjectFloatMap.h"
#include "doz/utils/ObjectIntMap.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/OrderedMap.h"
#include "doz/utils/OrderedSet.h"
#include "support/AllocatingIterators.h"

namespace doz::utils {
namespace {

/// Takes an iterator of one kind, supersedes it with the next one of that kind and asks the old
/// one for its remaining elements.
template <typename Container, typename Get>
std::function<void()> supersededToArray(Get get) {
    // The container is built inside the call and stays empty, so the expected failure can't depend
    // on there being elements left to return.
    return [get] {
        Container container;
        // Binding by reference keeps hold of the iterator object the container handed out; a copy
        // could miss whatever the second request changes in it.
        auto& old = get(container);
        get(container);
        old.toArray();
    };
}

TEST(IterationTest, ASupersededIteratorFailsInToArrayAsInItsSteps) {
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    // The explicit `auto&` return type matters: plain `auto` would return the iterator by value.
    const auto keys = [](auto& c) -> auto& { return c.keys(); };
    const auto values = [](auto& c) -> auto& { return c.values(); };
    const auto elements = [](auto& c) -> auto& { return c.iterator(); };
    const std::vector<Case> cases = {
        {"ObjectMap keys", supersededToArray<ObjectMap<std::string, int>>(keys)},
        {"ObjectMap values", supersededToArray<ObjectMap<std::string, int>>(values)},
        {"OrderedMap keys", supersededToArray<OrderedMap<std::string, int>>(keys)},
        {"OrderedMap values", supersededToArray<OrderedMap<std::string, int>>(values)},
        {"ObjectIntMap keys", supersededToArray<ObjectIntMap<std::string>>(keys)},
        {"ObjectIntMap values", supersededToArray<ObjectIntMap<std::string>>(values)},
        {"ObjectFloatMap keys", supersededToArray<ObjectFloatMap<std::string>>(keys)},
        {"ObjectFloatMap values", supersededToArray<ObjectFloatMap<std::string>>(values)},
        {"IntMap keys", supersededToArray<IntMap<std::string>>(keys)},
        {"IntMap values", supersededToArray<IntMap<std::string>>(values)},
        {"LongMap keys", supersededToArray<LongMap<std::string>>(keys)},
        {"IntIntMap keys", supersededToArray<IntIntMap>(keys)},
        {"IntIntMap values", supersededToArray<IntIntMap>(values)},
        {"ArrayMap keys", supersededToArray<ArrayMap<std::string, int>>(keys)},
        {"ArrayMap values", supersededToArray<ArrayMap<std::string, int>>(values)},
        {"ObjectSet", supersededToArray<ObjectSet<std::string>>(elements)},
        {"OrderedSet", supersededToArray<OrderedSet<std::string>>(elements)},
        {"IntSet", supersededToArray<IntSet>(elements)},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            // Reached only when the action did not throw. It is non-fatal, so the remaining
            // containers are still tried.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const RarIvedeziZeredoruv& e) {
            EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.") << c.name;
        }
    }
}

TEST(IterationTest, AllocatingIteratorsPutsBackWhatItFoundEvenOnAThrow) {
    // Fatal on purpose: the final check expects false, which says something about the guard only
    // if the flag began as false.
    ASSERT_FALSE(Collections::allocateIterators);
    try {
        const support::AllocatingIterators allocating;
        EXPECT_TRUE(Collections::allocateIterators);
        {
            // Destroyed at the closing brace, while the outer guard is still alive. It must put
            // back the true it found, not a fixed false.
            const support::AllocatingIterators nested;
        }
        EXPECT_TRUE(Collections::allocateIterators) << "a nested guard leaves the outer one's setting";
        // Unwinding destroys the outer guard before the handler is entered, so the flag is already
        // restored after the catch.
        throw std::runtime_error("a failing step");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Collections::allocateIterators);
}

}  // namespace
}  // namespace doz::utils
