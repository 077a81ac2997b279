#pragma once

#include "doz/graphics/glutils/IndexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Indices in a GL element buffer, re-specified whole with glBufferData: at bind when changed,
/// or at once when changed while bound.
class IndexBufferObject : public IndexData {
public:
    /// A static store.
    explicit IndexBufferObject(int32_t maxIndices);
    /// A store for 0 indices reports 0 indices and a maximum of 0 for ever.
    IndexBufferObject(bool isStatic, int32_t maxIndices);
    /// Uses the caller's buffer (not owned) over its remaining bytes.
    IndexBufferObject(bool isStatic, const io::ByteBuffer& data);
    ~IndexBufferObject() override;
    IndexBufferObject(const IndexBufferObject&) = delete;
    IndexBufferObject& operator=(const IndexBufferObject&) = delete;

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(io::ShortBuffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    io::ShortBuffer& getBuffer() override;
    io::ShortBuffer& getBuffer(bool forWriting) override;
    /// After dispose() fails with "No buffer allocated!".
    void bind() override;
    void unbind() override;
    void invalidate() override;
    void dispose() override;

    int32_t getBufferHandle() const { return store.handle; }

private:
    void bufferChanged();

    detail::ShortBufferStore store;
    bool empty;
};

}  // namespace doz::graphics::glutils
