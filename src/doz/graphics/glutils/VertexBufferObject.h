#pragma once

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Vertices in one GL array buffer, re-specified whole with glBufferData: at bind when changed,
/// or at once when changed while bound.
class VertexBufferObject : public VertexData {
public:
    VertexBufferObject(bool isStatic, int32_t numVertices, const VertexAttributes& attributes);
    /// Adopts `data` (owned or not) with the given usage hint.
    VertexBufferObject(int32_t usage, const io::ByteBuffer& data, bool ownsBuffer, const VertexAttributes& attributes);
    ~VertexBufferObject() override;
    VertexBufferObject(const VertexBufferObject&) = delete;
    VertexBufferObject& operator=(const VertexBufferObject&) = delete;

    int32_t getNumVertices() override;
    int32_t getNumMaxVertices() override;
    const VertexAttributes& getAttributes() override { return attributes; }
    void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) override;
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

    /// Replaces the memory and layout; refused while bound, and for anything but a byte buffer.
    void setBuffer(const io::Buffer& data, bool ownsBuffer, const VertexAttributes& value);
    int32_t getUsage() const { return store.usage; }
    /// Refused while bound.
    void setUsage(int32_t value);
    int32_t getBufferHandle() const { return store.handle; }

private:
    void bufferChanged();

    VertexAttributes attributes;
    detail::FloatBufferStore store;
};

}  // namespace doz::graphics::glutils
