/*
 * Declares a vertex store that pairs client memory with a GL buffer of fixed size, so the vertex
 * count can vary up to the capacity given at construction. Callers fill it, bind it to a shader,
 * draw and unbind.
 */
#pragma once

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Vertices in one GL array buffer allocated at full capacity at creation; changes made while
/// bound go up with glBufferSubData from offset 0.
class VertexBufferObjectSubData : public VertexData {
public:
    VertexBufferObjectSubData(bool isStatic, int32_t numVertices, const VertexAttributes& attributes);
    ~VertexBufferObjectSubData() override;
    // Not copyable, because two objects holding one GL name would both delete it.
    VertexBufferObjectSubData(const VertexBufferObjectSubData&) = delete;
    VertexBufferObjectSubData& operator=(const VertexBufferObjectSubData&) = delete;

    int32_t getNumVertices() override;
    int32_t getNumMaxVertices() override;
    const VertexAttributes& getAttributes() override { return attributes; }
    void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) override;
    // Both offsets and the count are in floats; a target range beyond the capacity throws.
    void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                        int32_t count) override;
    io::FloatBuffer& getBuffer() override;
    io::FloatBuffer& getBuffer(bool forWriting) override;
    using VertexData::bind;
    using VertexData::unbind;
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    void invalidate() override;
    void dispose() override;

    // The name changes with invalidate(), so it must not be kept across that call.
    int32_t getBufferHandle() const { return store.handle; }

private:
    void bufferChanged();

    VertexAttributes attributes;
    // Holds the client memory, the GL name and the bound, dirty and disposed flags.
    detail::FloatBufferStore store;
};

}  // namespace doz::graphics::glutils
