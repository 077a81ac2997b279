#pragma once

#include <cstdint>
#include <span>

#include "doz/io/ByteBuffer.h"
#include "doz/utils/Disposable.h"

namespace doz::graphics::glutils {

/// The 16-bit index list of one mesh; indices are unsigned 16-bit values held as shorts (40000 is
/// stored as the short with the same bits). Render thread only.
class IndexData : public utils::Disposable {
public:
    virtual int32_t getNumIndices() = 0;
    virtual int32_t getNumMaxIndices() = 0;
    /// Replaces the content with `count` indices of `indices` from `offset`; more than the
    /// capacity is a BufferOverflowException and changes nothing.
    virtual void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) = 0;
    /// Replaces the content with the source's remaining indices; its position is kept.
    virtual void setIndices(io::ShortBuffer& indices) = 0;
    /// Overwrites `count` indices from index `targetOffset`; the index count does not change.
    virtual void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                               int32_t count) = 0;
    /// The index view, marked as changed.
    virtual io::ShortBuffer& getBuffer() = 0;
    virtual io::ShortBuffer& getBuffer(bool forWriting) = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void invalidate() = 0;
};

}  // namespace doz::graphics::glutils
