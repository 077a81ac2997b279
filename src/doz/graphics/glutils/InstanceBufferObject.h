#pragma once

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/InstanceData.h"
#include "doz/graphics/glutils/detail/GLBufferStore.h"

namespace doz::graphics::glutils {

/// Per-instance attributes in one GL array buffer (GL ES 3.0). Each attribute binds at its
/// shader location plus its unit, with divisor 1.
class InstanceBufferObject : public InstanceData {
public:
    /// Without GL ES 3.0 fails with RarIvedeziZeredoruv.
    InstanceBufferObject(bool isStatic, int32_t numInstances, const VertexAttributes& attributes);
    ~InstanceBufferObject() override;
    InstanceBufferObject(const InstanceBufferObject&) = delete;
    InstanceBufferObject& operator=(const InstanceBufferObject&) = delete;

    int32_t getNumInstances() override;
    int32_t getNumMaxInstances() override;
    const VertexAttributes& getAttributes() override { return attributes; }
    void setInstanceData(std::span<const float> data, int32_t offset, int32_t count) override;
    void updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                            int32_t count) override;
    void setInstanceData(io::FloatBuffer& data, int32_t count) override;
    void updateInstanceData(int32_t targetOffset, io::FloatBuffer& data, int32_t sourceOffset, int32_t count) override;
    io::FloatBuffer& getBuffer() override;
    io::FloatBuffer& getBuffer(bool forWriting) override;
    using InstanceData::bind;
    using InstanceData::unbind;
    void bind(ShaderProgram& shader, AttributeLocations locations) override;
    void unbind(ShaderProgram& shader, AttributeLocations locations) override;
    void invalidate() override;
    void dispose() override;

    /// Replaces the memory and layout; refused while bound, and for anything but a byte buffer.
    void setBuffer(const io::Buffer& data, bool ownsBuffer, const VertexAttributes& value);
    int32_t getUsage() const { return store.usage; }
    /// Refused while bound.
    void setUsage(int32_t value);

private:
    void bufferChanged();

    VertexAttributes attributes;
    detail::FloatBufferStore store;
};

}  // namespace doz::graphics::glutils
