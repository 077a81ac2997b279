#pragma once

#include <cstdint>
#include <span>

#include "doz/graphics/glutils/VertexData.h"

namespace doz::graphics::glutils {

/// Per-instance attributes of an instanced draw (GL ES 3.0), each advancing once per instance.
/// Offsets and counts are in floats. Render thread only.
class InstanceData : public utils::Disposable {
public:
    virtual int32_t getNumInstances() = 0;
    virtual int32_t getNumMaxInstances() = 0;
    virtual const VertexAttributes& getAttributes() = 0;
    virtual void setInstanceData(std::span<const float> data, int32_t offset, int32_t count) = 0;
    virtual void updateInstanceData(int32_t targetOffset, std::span<const float> data, int32_t sourceOffset,
                                    int32_t count) = 0;
    /// `count` floats from the source's position.
    virtual void setInstanceData(io::FloatBuffer& data, int32_t count) = 0;
    /// The source is positioned at float `sourceOffset` and stays there.
    virtual void updateInstanceData(int32_t targetOffset, io::FloatBuffer& data, int32_t sourceOffset,
                                    int32_t count) = 0;
    virtual io::FloatBuffer& getBuffer() = 0;
    virtual io::FloatBuffer& getBuffer(bool forWriting) = 0;
    void bind(ShaderProgram& shader) { bind(shader, std::nullopt); }
    virtual void bind(ShaderProgram& shader, AttributeLocations locations) = 0;
    void unbind(ShaderProgram& shader) { unbind(shader, std::nullopt); }
    virtual void unbind(ShaderProgram& shader, AttributeLocations locations) = 0;
    virtual void invalidate() = 0;
};

}  // namespace doz::graphics::glutils
