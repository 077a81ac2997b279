#pragma once

#include "doz/graphics/glutils/IndexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Indices in a GL element buffer allocated once at full capacity; every upload is a sub-range
/// write from offset 0.
class IndexBufferObjectSubData : public IndexData {
public:
    /// A static store.
    explicit IndexBufferObjectSubData(int32_t maxIndices);
    IndexBufferObjectSubData(bool isStatic, int32_t maxIndices);
    ~IndexBufferObjectSubData() override;
    IndexBufferObjectSubData(const IndexBufferObjectSubData&) = delete;
    IndexBufferObjectSubData& operator=(const IndexBufferObjectSubData&) = delete;

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(io::ShortBuffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    io::ShortBuffer& getBuffer() override;
    io::ShortBuffer& getBuffer(bool forWriting) override;
    /// After dispose() fails with "IndexBufferObject cannot be used after it has been disposed.".
    void bind() override;
    void unbind() override;
    void invalidate() override;
    void dispose() override;

    int32_t getBufferHandle() const { return store.handle; }

private:
    void bufferChanged();

    detail::ShortBufferStore store;
};

}  // namespace doz::graphics::glutils
