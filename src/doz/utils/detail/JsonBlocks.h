#pragma once

// The memory JSON trees live in: the blocks of a container's children, the texts too long to
// stay in their node, and nodes standing alone. Blocks are cut one after another from chunks of a
// thread's own, so the blocks of one document lie in the order it was read, and a chunk goes back
// to be cut again once the last of its blocks is released, on whatever thread that happens.

#include <cstddef>

namespace doz::utils::detail::json_blocks {

/// Every block's address is a multiple of this.
inline constexpr size_t kAlignment = 8;

/// The largest block cut from a chunk; a larger one is an allocation of its own.
inline constexpr size_t kLargestBlock = 8 * 1024;

/// A block of `bytes` for the calling thread. Never null; fails only as operator new does.
void* allocate(size_t bytes);

/// Gives back a block of `bytes` (as allocated), on any thread. Giving back the block this
/// thread took last lets its space serve the thread's next block.
void release(void* block, size_t bytes) noexcept;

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
