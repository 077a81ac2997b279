// A loaded library's thread-local storage, as Mesa's drivers have it: a block of 40 bytes per
// thread, which the C library allocates when the thread first touches it. Loaded with dlopen by
// LeakCheckProgram.cpp.
#include <cstdlib>

namespace {
thread_local void* held[5];
}

// Touches the calling thread's block, keeping `size` bytes of heap reachable only from it; the
// block's address.
extern "C" void* holdInThreadStorage(size_t size) {
    held[0] = std::malloc(size);
    return held;
}
