#pragma once

// Helpers the container tests share: failures checked with their exact messages, and keys whose
// home slot in a hash table the test chooses.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "doz/utils/HashTables.h"

namespace doz::support {

/// Runs action and expects it to fail with an E whose text is message.
template <typename E, typename F>
void expectFailure(F&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no failure; expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

/// A key whose hash code the test chooses, so the test decides its home slot. Equal by id.
struct Slotted {
    int32_t id = 0;
    int32_t hash = 0;
    int32_t hashCode() const { return hash; }
    bool operator==(const Slotted& other) const { return id == other.id; }
    std::string toString() const { return std::to_string(id); }
};

/// The `count` smallest positive hash codes whose home slot in a table of `length` slots is
/// `home`. An int key is its own hash code, so these are also such int keys.
inline std::vector<int32_t> hashesHomedAt(int32_t home, int32_t length, size_t count) {
    const int32_t shift = utils::hashtables::shiftFor(length - 1);
    std::vector<int32_t> hashes;
    for (int32_t hash = 1; hashes.size() < count; hash++) {
        if (utils::hashtables::place(hash, shift) == home) hashes.push_back(hash);
    }
    return hashes;
}

/// The smallest positive hash code whose home slot in a table of `length` slots is `slot`.
inline int32_t hashHomedAt(int32_t slot, int32_t length) { return hashesHomedAt(slot, length, 1)[0]; }

/// The key `id` homed at `slot` of a table of `length` slots.
inline Slotted homedAt(int32_t id, int32_t slot, int32_t length = 8) { return Slotted{id, hashHomedAt(slot, length)}; }

}  // namespace doz::support
