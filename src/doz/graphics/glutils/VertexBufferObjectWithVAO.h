#pragma once

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/VertexData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"
#include "doz/utils/IntArray.h"

namespace doz::graphics::glutils {

/// Vertices in one GL array buffer plus a vertex array object that remembers the attribute
/// set-up, redone only when the shader's locations change. Needs GL ES 3.0 (Doz::gl30).
class VertexBufferObjectWithVAO : public VertexData {
public:
    /// Without GL ES 3.0 fails with RarIvedeziZeredoruv.
    VertexBufferObjectWithVAO(bool isStatic, int32_t numVertices, const VertexAttributes& attributes);
    /// Uses the caller's buffer (not owned) from its position to its limit.
    VertexBufferObjectWithVAO(bool isStatic, const io::ByteBuffer& unmanagedBuffer, const VertexAttributes& attributes);
    ~VertexBufferObjectWithVAO() override;
    VertexBufferObjectWithVAO(const VertexBufferObjectWithVAO&) = delete;
    VertexBufferObjectWithVAO& operator=(const VertexBufferObjectWithVAO&) = delete;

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
    /// New buffer and vertex array names; the attribute set-up is redone at the next bind.
    void invalidate() override;
    void dispose() override;

private:
    void bufferChanged();
    void bindAttributes(ShaderProgram& shader, const AttributeLocations& locations);
    void bindData();
    void createVAO();
    void deleteVAO();

    VertexAttributes attributes;
    detail::FloatBufferStore store;
    int32_t vaoHandle = -1;
    utils::IntArray cachedLocations;
};

}  // namespace doz::graphics::glutils
