#pragma once

#include <cstdint>
#include <string>

namespace doz::graphics {

/// One attribute of a vertex: its usage bit, component count and GL type, the shader input it
/// feeds (`alias`), a unit number and its byte offset inside the vertex. A plain value: a
/// `VertexAttributes` layout keeps its own copies and writes their offsets.
class VertexAttribute {
public:
    /// GL_FLOAT, or GL_UNSIGNED_BYTE normalised for a packed colour (usage 4).
    VertexAttribute(int32_t usage, int32_t numComponents, std::string alias, int32_t unit = 0);
    VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized, std::string alias,
                    int32_t unit = 0);

    static VertexAttribute Position();
    static VertexAttribute TexCoords(int32_t unit);
    static VertexAttribute Normal();
    static VertexAttribute ColorPacked();
    static VertexAttribute ColorUnpacked();
    static VertexAttribute Tangent();
    static VertexAttribute Binormal();
    static VertexAttribute BoneWeight(int32_t unit);

    /// The same attribute at offset 0.
    VertexAttribute copy() const;
    /// Component size of the type times the component count; 0 for types without a known size.
    int32_t getSizeInBytes() const;
    /// (usage index << 8) | (unit & 0xFF).
    int32_t getKey() const;

    /// Usage, components, type, normalisation, alias and unit all match; the offset does not count.
    bool equals(const VertexAttribute& other) const;
    bool equals(const VertexAttribute* other) const { return other != nullptr && equals(*other); }
    bool operator==(const VertexAttribute& other) const { return equals(other); }
    int32_t hashCode() const;

    int32_t usage;
    int32_t numComponents;
    bool normalized;
    int32_t type;
    int32_t offset = 0;
    std::string alias;
    int32_t unit;

private:
    int32_t usageIndex;  // trailing zero bits of usage; 32 for usage 0
};

}  // namespace doz::graphics
