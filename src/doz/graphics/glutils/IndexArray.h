#pragma once

#include "doz/graphics/glutils/IndexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Indices in client memory, handed to GL at each draw. No GL objects.
class IndexArray : public IndexData {
public:
    /// A store for 0 indices reports 0 indices and a maximum of 0 for ever.
    explicit IndexArray(int32_t maxIndices);
    ~IndexArray() override;
    IndexArray(const IndexArray&) = delete;
    IndexArray& operator=(const IndexArray&) = delete;

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(io::ShortBuffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    io::ShortBuffer& getBuffer() override { return store.buffer; }
    io::ShortBuffer& getBuffer(bool) override { return store.buffer; }
    void bind() override {}
    void unbind() override {}
    void invalidate() override {}
    void dispose() override;

private:
    // Client memory only: the GL name, usage and dirty flag stay unused.
    detail::ShortBufferStore store;
    bool empty;
};

}  // namespace doz::graphics::glutils
