// The leak checker's check at exit, with a loaded library's thread-local block where the
// runtime's interceptor of __tls_get_addr misreads one (16 bytes past a page boundary, the
// allocator's chunk header in the two words before it; cmake/SanitizerDefaults.cpp):
//   LeakCheckProgram <DynamicTlsModule> [leak]
// Heap memory reachable only from that block and from the block of a thread still running at exit
// is no leak; with "leak", 77 bytes are lost on purpose and must be reported. Run by
// tests/SanitizerChecks.cmake.
#include <dlfcn.h>
#include <pthread.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using HoldInThreadStorage = void* (*)(size_t);

constexpr uintptr_t kPage = 4096;
// The module's block is 40 bytes: the allocator gives it a chunk of 64 bytes, a 16-byte header
// first. Chunks of that size follow one another, so once a chunk's memory starts at the last
// header's place of a page (64 - 16 bytes before its end), the next one's starts 16 bytes past
// the next page boundary.
constexpr uintptr_t kLastChunkOfAPage = kPage - 64 + 16;
constexpr size_t kBlockBytes = 40;

// Plain globals without destructors: the leak check runs after the static destructors, while the
// worker still waits.
HoldInThreadStorage holdInThreadStorage = nullptr;
void* fillers[kPage];
pthread_t worker;
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
bool workerHolds = false;

void* holdAndStay(void*) {
    holdInThreadStorage(1000);
    pthread_mutex_lock(&lock);
    workerHolds = true;
    pthread_cond_broadcast(&changed);
    // Still running when the program ends: the leak check scans this thread's storage too.
    for (;;) pthread_cond_wait(&changed, &lock);
}

void* volatile planted = nullptr;

[[gnu::noinline]] void plantLeak() {
    planted = std::malloc(77);
    planted = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <module> [leak]\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 2;
    }
    holdInThreadStorage = reinterpret_cast<HoldInThreadStorage>(dlsym(module, "holdInThreadStorage"));
    if (holdInThreadStorage == nullptr) {
        std::fprintf(stderr, "no holdInThreadStorage in %s\n", argv[1]);
        return 2;
    }
    for (size_t filled = 0; filled < kPage; ++filled) {
        fillers[filled] = std::malloc(kBlockBytes);
        if (reinterpret_cast<uintptr_t>(fillers[filled]) % kPage == kLastChunkOfAPage) break;
    }
    const auto block = reinterpret_cast<uintptr_t>(holdInThreadStorage(1000));
    if (block % kPage != 16) {
        std::fprintf(stderr, "the thread-local block starts %zu bytes past a page boundary, not 16\n",
                     static_cast<size_t>(block % kPage));
        return 3;
    }
    pthread_create(&worker, nullptr, holdAndStay, nullptr);
    pthread_mutex_lock(&lock);
    while (!workerHolds) pthread_cond_wait(&changed, &lock);
    pthread_mutex_unlock(&lock);
    if (argc > 2) plantLeak();
    std::fprintf(stderr, "a thread-local block 16 bytes past a page boundary\n");
    return 0;
}
