#include "support/HeapInUse.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define DOZ_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOZ_SANITIZER_HEAP 1
#endif
#endif

#ifdef DOZ_SANITIZER_HEAP
// The sanitizer runtime's allocator statistics (g++ ships the runtime without this header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace doz::support {

size_t heapInUse() {
#ifdef DOZ_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace doz::support
