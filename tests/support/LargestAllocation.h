#pragma once

#include <cstddef>

namespace doz::support {

/// The largest single heap block anyone (the code under test, the libraries it calls, any thread)
/// asked for while this watch lives, so a test can show that hostile input is refused before a big
/// allocation. Only sanitized builds can see every allocation (through the sanitizer allocator's
/// hooks); elsewhere available() is false and tests skip the check. One watch at a time.
class LargestAllocation {
public:
    LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static bool available();
    /// The largest block since the watch started, in bytes.
    size_t bytes() const;
};

}  // namespace doz::support
