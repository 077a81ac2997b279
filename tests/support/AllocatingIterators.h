#pragma once

#include "doz/utils/Iteration.h"

namespace doz::support {

/// Turns Collections::allocateIterators on for its own lifetime and puts back the value it found,
/// also when the test fails or throws in between, so no later test runs with it left on.
class AllocatingIterators {
public:
    AllocatingIterators() : previous_(utils::Collections::allocateIterators) { utils::Collections::allocateIterators = true; }
    ~AllocatingIterators() { utils::Collections::allocateIterators = previous_; }
    AllocatingIterators(const AllocatingIterators&) = delete;
    AllocatingIterators& operator=(const AllocatingIterators&) = delete;

private:
    bool previous_;
};

}  // namespace doz::support
