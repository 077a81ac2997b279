#pragma once

// The memory JsonValue nodes live in: each node's block holds the node and, after it, the node's
// own text. Blocks are cut one after another from chunks of a thread's own, so the nodes of one
// document lie in the order it was read, and a chunk goes back to be cut again once the last of
// its blocks is released, on whatever thread that happens.

#include <cstddef>

namespace doz::utils::detail::json_blocks {

/// Every block's address is a multiple of this.
inline constexpr size_t kAlignment = 8;

/// The largest block: a node with a longer text keeps the text apart.
inline constexpr size_t kLargestBlock = 8 * 1024;

/// A block of `bytes` (at most kLargestBlock) for the calling thread. Never null; fails only as
/// operator new does.
void* allocate(size_t bytes);

/// Gives a block back, on any thread. Giving back the block this thread took last lets its
/// space serve the thread's next block.
void release(void* block) noexcept;

/// While one lives, this thread's releases are counted per chunk and applied together (when
/// the chunk changes and at the end), so tearing down a document costs one update per chunk,
/// not one per node.
class ReleaseBatch {
public:
    ReleaseBatch() noexcept;
    ~ReleaseBatch();
    ReleaseBatch(const ReleaseBatch&) = delete;
    ReleaseBatch& operator=(const ReleaseBatch&) = delete;
};

}  // namespace doz::utils::detail::json_blocks
