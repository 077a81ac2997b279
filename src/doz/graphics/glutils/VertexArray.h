#pragma once

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Vertices in client memory: attribute pointers into the store's own memory are set at every
/// bind. No GL objects.
class VertexArray : public VertexData {
public:
    VertexArray(int32_t numVertices, const VertexAttributes& attributes);
    ~VertexArray() override;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    int32_t getNumVertices() override;
    int32_t getNumMaxVertices() override;
    const VertexAttributes& getAttributes() override { return attributes; }
    void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) override;
    void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                        int32_t count) override;
    io::FloatBuffer& getBuffer() override { return store.buffer; }
    io::FloatBuffer& getBuffer(bool) override { return store.buffer; }
    using VertexData::bind;
    using VertexData::unbind;
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    void invalidate() override {}
    void dispose() override;

private:
    VertexAttributes attributes;
    // Client memory only: the GL name, usage and dirty flag stay unused.
    detail::FloatBufferStore store;
};

}  // namespace doz::graphics::glutils
