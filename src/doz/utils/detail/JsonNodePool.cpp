// The fixed-size blocks JsonValue nodes are made in: documents are built and dropped node by
// node, and a general-purpose allocation per node costs more than parsing it.

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "doz/utils/JsonValue.h"

namespace doz::utils {

namespace {

constexpr size_t kBlockSize = sizeof(JsonValue);
/// Spare blocks a thread keeps before handing a batch to the others.
constexpr size_t kCacheLimit = 4096;
/// Blocks handed between threads at once.
constexpr size_t kBatchSize = 1024;

#if defined(__SANITIZE_ADDRESS__)
// Under the address checker every block is its own allocation, so a leaked node is still
// reported, and a spare block is poisoned past its link (the link stays readable for the leak
// checker), so a use after destruction is still caught.
constexpr size_t kBlocksPerChunk = 1;
#else
constexpr size_t kBlocksPerChunk = 480;
#endif

struct FreeBlock {
    FreeBlock* next;
};

void poisonSpare([[maybe_unused]] FreeBlock* block) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(block + 1, kBlockSize - sizeof(FreeBlock));
#endif
}

void unpoisonSpare([[maybe_unused]] FreeBlock* block) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(block + 1, kBlockSize - sizeof(FreeBlock));
#endif
}

FreeBlock* linkOf(FreeBlock* block) { return block->next; }

void setLink(FreeBlock* block, FreeBlock* next) {
    block->next = next;
    poisonSpare(block);
}

struct Batch {
    FreeBlock* head;
    size_t count;
};

/// Spare blocks between threads, and every chunk ever carved (blocks are never given back to
/// the system, so a block may be freed on any thread at any time).
struct SharedPool {
    std::mutex mutex;
    std::vector<Batch> batches;
    std::vector<void*> chunks;
};

SharedPool& sharedPool() {
    // Never destroyed: threads ending after the statics are gone still hand their blocks here.
    static SharedPool* const pool = new SharedPool;
    return *pool;
}

/// Plain data, so it is usable at any time in the thread's life, its teardown included.
struct ThreadCache {
    FreeBlock* head = nullptr;
    size_t count = 0;
    bool registered = false;
    bool closed = false;
};
thread_local ThreadCache threadCache;

void handOver(FreeBlock* head, size_t count) {
    SharedPool& pool = sharedPool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    pool.batches.push_back(Batch{head, count});
}

/// Hands the ending thread's spare blocks to the others.
struct CacheCloser {
    /// Dynamic initialisation, so the first use in a thread registers the teardown.
    CacheCloser() { threadCache.registered = true; }
    CacheCloser(const CacheCloser&) = delete;
    CacheCloser& operator=(const CacheCloser&) = delete;
    void arm() const {}
    ~CacheCloser() {
        ThreadCache& cache = threadCache;
        cache.closed = true;
        if (cache.head != nullptr) handOver(cache.head, cache.count);
        cache.head = nullptr;
        cache.count = 0;
    }
};
thread_local CacheCloser cacheCloser;

void refill(ThreadCache& cache) {
    SharedPool& pool = sharedPool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.batches.empty()) {
            cache.head = pool.batches.back().head;
            cache.count = pool.batches.back().count;
            pool.batches.pop_back();
            return;
        }
    }
    auto* chunk = static_cast<std::byte*>(::operator new(kBlockSize * kBlocksPerChunk));
    if (kBlocksPerChunk > 1) {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        pool.chunks.push_back(chunk);
    }
    for (size_t i = kBlocksPerChunk; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * kBlockSize);
        setLink(block, cache.head);
        cache.head = block;
    }
    cache.count = kBlocksPerChunk;
}

void* acquireBlock() {
    ThreadCache& cache = threadCache;
    if (cache.closed) return ::operator new(kBlockSize);
    if (!cache.registered) cacheCloser.arm();
    if (cache.head == nullptr) refill(cache);
    FreeBlock* block = cache.head;
    cache.head = linkOf(block);
    --cache.count;
    unpoisonSpare(block);
    return block;
}

void releaseBlock(void* memory) {
    auto* block = static_cast<FreeBlock*>(memory);
    ThreadCache& cache = threadCache;
    if (cache.closed) {
        setLink(block, nullptr);
        handOver(block, 1);
        return;
    }
    if (!cache.registered) cacheCloser.arm();
    setLink(block, cache.head);
    cache.head = block;
    if (++cache.count <= kCacheLimit) return;
    FreeBlock* last = cache.head;
    for (size_t i = 1; i < kBatchSize; ++i) last = linkOf(last);
    FreeBlock* first = cache.head;
    cache.head = linkOf(last);
    cache.count -= kBatchSize;
    setLink(last, nullptr);
    handOver(first, kBatchSize);
}

}  // namespace

void* JsonValue::operator new(std::size_t size) {
    return size == kBlockSize ? acquireBlock() : ::operator new(size);
}

void JsonValue::operator delete(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size == kBlockSize) releaseBlock(block);
    else ::operator delete(block);
}

}  // namespace doz::utils
