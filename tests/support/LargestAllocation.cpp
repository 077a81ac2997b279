#include "support/LargestAllocation.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define DOZ_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOZ_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef DOZ_ALLOCATION_HOOKS
// The sanitizer runtime's hook interface (g++ ships the runtime without this header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace doz::support {

namespace {

std::atomic<size_t> largest{0};

#ifdef DOZ_ALLOCATION_HOOKS
void onMalloc(const volatile void*, size_t size) {
    size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void onFree(const volatile void*) {}

// Hooks cannot be removed again; they are installed once, at the first watch.
bool installHooks() { return __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0; }
#else
bool installHooks() { return false; }
#endif

}  // namespace

bool LargestAllocation::available() {
    static const bool installed = installHooks();
    return installed;
}

LargestAllocation::LargestAllocation() {
    available();
    largest.store(0);
}

size_t LargestAllocation::bytes() const { return largest.load(); }

}  // namespace doz::support
