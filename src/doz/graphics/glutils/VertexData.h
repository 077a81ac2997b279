#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "doz/io/ByteBuffer.h"
#include "doz/utils/Disposable.h"

namespace doz::graphics {
class VertexAttribute;
class VertexAttributes;
}

namespace doz::graphics::glutils {

class ShaderProgram;

/// Shader locations to bind a store's attributes to, one per attribute in layout order; nullopt
/// takes each attribute's location from the shader by its alias. A negative entry skips the
/// attribute.
using AttributeLocations = std::optional<std::span<const int32_t>>;

/// The vertices of one mesh in the layout of its `VertexAttributes`, and the source of the
/// shader's attribute inputs while bound. Offsets and counts are in floats. Render thread only.
class VertexData : public utils::Disposable {
public:
    virtual int32_t getNumVertices() = 0;
    virtual int32_t getNumMaxVertices() = 0;
    virtual const VertexAttributes& getAttributes() = 0;
    /// Replaces the whole content with `count` floats of `vertices` from `offset`.
    virtual void setVertices(std::span<const float> vertices, int32_t offset, int32_t count) = 0;
    /// Overwrites `count` floats from float `targetOffset`; the vertex count does not change.
    virtual void updateVertices(int32_t targetOffset, std::span<const float> vertices, int32_t sourceOffset,
                                int32_t count) = 0;
    /// The float view of the store's memory, marked as changed.
    virtual io::FloatBuffer& getBuffer() = 0;
    /// The float view, marked as changed only when `forWriting`.
    virtual io::FloatBuffer& getBuffer(bool forWriting) = 0;
    void bind(ShaderProgram& shader) { bind(shader, std::nullopt); }
    virtual void bind(ShaderProgram& shader, AttributeLocations locations) = 0;
    void unbind(ShaderProgram& shader) { unbind(shader, std::nullopt); }
    virtual void unbind(ShaderProgram& shader, AttributeLocations locations) = 0;
    /// Makes new GL objects after a context loss; the data goes up again at the next bind.
    virtual void invalidate() = 0;
};

/// The location of attribute number `index`: the entry of `locations`, or the shader's location
/// of its alias. A locations list too short is an ArrayIndexOutOfBoundsException.
int32_t attributeLocation(const ShaderProgram& shader, const AttributeLocations& locations,
                          const VertexAttribute& attribute, int32_t index);

/// Enables each attribute that has a location and points it at its byte offset in the bound
/// array buffer.
void pointAttributesIntoBuffer(ShaderProgram& shader, const VertexAttributes& attributes,
                               const AttributeLocations& locations);
/// Disables the attributes: by alias without locations, else each non-negative location.
void disableAttributes(ShaderProgram& shader, const VertexAttributes& attributes, const AttributeLocations& locations);

/// Writes `count` elements of `source` from `sourceOffset` into the memory of `view` from element
/// `targetOffset`, ignoring the view's position and limit but not its capacity. Out-of-range
/// counts fail before anything is written.
void writeElements(io::FloatBuffer& view, int32_t targetOffset, std::span<const float> source, int32_t sourceOffset,
                   int32_t count);
void writeElements(io::ShortBuffer& view, int32_t targetOffset, std::span<const int16_t> source,
                   int32_t sourceOffset, int32_t count);

/// Replaces the content of an index view and its byte buffer with `count` indices of `indices`
/// from `offset`: view position 0 and limit count, byte position 0 and limit count x 2. More than
/// the capacity is a BufferOverflowException; nothing changes on failure.
void replaceIndices(io::ShortBuffer& view, io::ByteBuffer& bytes, std::span<const int16_t> indices, int32_t offset,
                    int32_t count);
/// The same with the remaining indices of `source`, whose position is kept.
void replaceIndices(io::ShortBuffer& view, io::ByteBuffer& bytes, io::ShortBuffer& source);

/// Returns native memory from BufferUtils::newUnsafeByteBuffer and empties the handle; a buffer no
/// longer registered (the registry was reset) is only dropped.
void releaseUnsafeBuffer(io::ByteBuffer& buffer);

/// The bytes of `count` elements of `elementSize` bytes, refusing sizes that do not fit an int.
int32_t storeBytes(int64_t count, int64_t elementSize);

}  // namespace doz::graphics::glutils
