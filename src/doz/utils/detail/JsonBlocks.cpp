// Blocks for JSON trees, cut in order from 64 KB chunks of a thread's own. A chunk counts
// the blocks cut from it that are still in use; while a thread still cuts from it, a large
// bias keeps the count above zero, so only the thread's own bookkeeping changes on each cut.
// The last release returns the chunk to a shared cache, from which any thread cuts again.
//
// A document is read and dropped node by node, and a general-purpose allocation per node costs
// more than reading it. Cutting in order also puts each document's nodes side by side in the
// order they are read, the same way on every run, whatever was read and dropped before.

#include "doz/utils/detail/JsonBlocks.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace doz::utils::detail::json_blocks {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the address checker every block has a chunk of its own, so a leaked node is reported
// as itself and a released one is really freed (a use after release is caught). The space a
// thread takes back from its last block stays poisoned until it is cut again.
constexpr bool kChunkPerBlock = true;
#else
constexpr bool kChunkPerBlock = false;
#endif

constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kHeaderBytes = 64;
constexpr size_t kStandardCapacity = kChunkBytes - kHeaderBytes;
/// Added to the count of the chunk a thread cuts from: releases alone never bring it to zero.
constexpr int64_t kCutting = int64_t{1} << 40;
/// Empty chunks kept for reuse (16 MB); more go back to the system allocator.
constexpr size_t kCachedChunks = 256;

struct Chunk {
    /// Blocks in use, plus kCutting while a thread cuts from the chunk.
    std::atomic<int64_t> live;
    /// Bytes after the header.
    size_t capacity;
    char padding[kHeaderBytes - sizeof(std::atomic<int64_t>) - sizeof(size_t)];
};
static_assert(sizeof(Chunk) == kHeaderBytes);

char* blocksOf(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + kHeaderBytes; }

Chunk* chunkOf(void* block) {
    if constexpr (kChunkPerBlock) return reinterpret_cast<Chunk*>(static_cast<char*>(block) - kHeaderBytes);
    // A chunk is aligned to its size and every block starts in its first kChunkBytes.
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kChunkBytes} - 1));
}

void poison([[maybe_unused]] char* from, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(from, bytes);
#endif
}

void unpoison([[maybe_unused]] char* from, [[maybe_unused]] size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(from, bytes);
#endif
}

struct ChunkCache {
    std::mutex mutex;
    std::vector<Chunk*> chunks;
};

ChunkCache& chunkCache() {
    // Never destroyed: chunks are released by threads that end after the statics are gone.
    static ChunkCache* const cache = new ChunkCache;
    return *cache;
}

/// An empty chunk with room for a block of `bytes`.
Chunk* obtainChunk(size_t bytes) {
    if (!kChunkPerBlock && bytes <= kStandardCapacity) {
        ChunkCache& cache = chunkCache();
        {
            const std::lock_guard<std::mutex> lock(cache.mutex);
            if (!cache.chunks.empty()) {
                Chunk* chunk = cache.chunks.back();
                cache.chunks.pop_back();
                return chunk;
            }
        }
        bytes = kStandardCapacity;
    }
    void* memory = kChunkPerBlock ? ::operator new(kHeaderBytes + bytes)
                                  : ::operator new(kHeaderBytes + bytes, std::align_val_t{kChunkBytes});
    Chunk* chunk = new (memory) Chunk{};
    chunk->capacity = bytes;
    return chunk;
}

void freeChunk(Chunk* chunk) {
    if constexpr (kChunkPerBlock) {
        chunk->~Chunk();
        ::operator delete(chunk);
        return;
    }
    if (chunk->capacity == kStandardCapacity) {
        ChunkCache& cache = chunkCache();
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.chunks.size() < kCachedChunks) {
            cache.chunks.push_back(chunk);
            return;
        }
    }
    chunk->~Chunk();
    ::operator delete(chunk, std::align_val_t{kChunkBytes});
}

/// Takes `count` from the chunk's count and frees it when that leaves nothing in use.
void drop(Chunk* chunk, int64_t count) {
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) freeChunk(chunk);
}

/// Plain data, so it is usable at any time in the thread's life, its teardown included.
struct ThreadBlocks {
    /// The chunk blocks are cut from, and the free space left in it.
    Chunk* chunk = nullptr;
    char* cut = nullptr;
    char* end = nullptr;
    /// Blocks cut from `chunk`.
    int64_t handedOut = 0;
    /// The block cut last, while its space can still be taken back.
    char* last = nullptr;
    /// Releases counted for one chunk while a ReleaseBatch lives.
    Chunk* batchChunk = nullptr;
    int64_t batchCount = 0;
    int32_t batchDepth = 0;
    bool registered = false;
    bool closed = false;
};
thread_local ThreadBlocks threadBlocks;

void flushBatch(ThreadBlocks& blocks) {
    if (blocks.batchCount > 0) drop(blocks.batchChunk, blocks.batchCount);
    blocks.batchChunk = nullptr;
    blocks.batchCount = 0;
}

/// Stops cutting from the thread's chunk: the bias comes off, less the blocks never cut.
void retireChunk(ThreadBlocks& blocks) {
    if (blocks.chunk == nullptr) return;
    Chunk* chunk = blocks.chunk;
    blocks.chunk = nullptr;
    blocks.cut = blocks.end = blocks.last = nullptr;
    drop(chunk, kCutting - blocks.handedOut);
}

/// Gives the ending thread's chunk up.
struct ThreadCloser {
    /// Dynamic initialisation, so the first use in a thread registers the teardown.
    ThreadCloser() { threadBlocks.registered = true; }
    ThreadCloser(const ThreadCloser&) = delete;
    ThreadCloser& operator=(const ThreadCloser&) = delete;
    void arm() const {}
    ~ThreadCloser() {
        ThreadBlocks& blocks = threadBlocks;
        flushBatch(blocks);
        retireChunk(blocks);
        blocks.closed = true;
    }
};
thread_local ThreadCloser threadCloser;

void startChunk(ThreadBlocks& blocks, size_t bytes) {
    retireChunk(blocks);
    Chunk* chunk = obtainChunk(bytes);
    chunk->live.store(kCutting, std::memory_order_relaxed);
    blocks.chunk = chunk;
    blocks.cut = blocksOf(chunk);
    blocks.end = blocks.cut + chunk->capacity;
    blocks.handedOut = 0;
    poison(blocks.cut, chunk->capacity);
}

}  // namespace

void* allocate(size_t bytes) {
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    // A large block would leave most of a chunk unused.
    if (bytes > kLargestBlock) return ::operator new(bytes);
    ThreadBlocks& blocks = threadBlocks;
    if (blocks.closed) {
        // The thread is ending: a chunk for this block alone.
        Chunk* chunk = obtainChunk(bytes);
        chunk->live.store(1, std::memory_order_relaxed);
        return blocksOf(chunk);
    }
    if (!blocks.registered) threadCloser.arm();
    if (static_cast<size_t>(blocks.end - blocks.cut) < bytes) startChunk(blocks, bytes);
    char* block = blocks.cut;
    blocks.cut += bytes;
    // One block per chunk there: the chunk is full, whatever room the block leaves (a block cut
    // after a larger one was taken back would not start the chunk).
    if constexpr (kChunkPerBlock) blocks.end = blocks.cut;
    blocks.handedOut++;
    blocks.last = block;
    unpoison(block, bytes);
    return block;
}

void release(void* block, size_t bytes) noexcept {
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    ThreadBlocks& blocks = threadBlocks;
    Chunk* chunk = chunkOf(block);
    if (!blocks.closed) {
        if (block == blocks.last) {
            // The block cut last: its space serves the next block.
            poison(blocks.last, static_cast<size_t>(blocks.cut - blocks.last));
            blocks.cut = blocks.last;
            blocks.last = nullptr;
            blocks.handedOut--;
            return;
        }
        if (blocks.batchDepth > 0) {
            if (chunk != blocks.batchChunk) {
                flushBatch(blocks);
                blocks.batchChunk = chunk;
            }
            blocks.batchCount++;
            return;
        }
    }
    drop(chunk, 1);
}

ReleaseBatch::ReleaseBatch() noexcept { threadBlocks.batchDepth++; }

ReleaseBatch::~ReleaseBatch() {
    ThreadBlocks& blocks = threadBlocks;
    if (--blocks.batchDepth == 0) flushBatch(blocks);
}

}  // namespace doz::utils::detail::json_blocks
