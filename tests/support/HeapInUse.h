#pragma once

#include <cstddef>

namespace doz::support {

/// The heap bytes the whole process (every thread) has in use now, so a test can show that a long
/// run holds no more than it did: the sanitizer allocator's count in sanitized builds, the C
/// library's count of its arenas and mapped blocks elsewhere.
size_t heapInUse();

}  // namespace doz::support
