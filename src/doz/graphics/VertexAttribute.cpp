/*
 * Describes single vertex attributes and derives their byte size, key, equality and hash. The
 * static factories fill in usage, component count and shader input name, and both constructors end
 * in the longer one, where the usage index is derived. The offset stays 0 here until a
 * `VertexAttributes` layout writes it into its own copy, so equality and the hash leave it out.
 */
#include "doz/graphics/VertexAttribute.h"

#include <bit>
#include <utility>

#include "doz/graphics/GL20.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/StringHash.h"

namespace doz::graphics {

using glutils::ShaderProgram;

// The usage must equal ColorPacked exactly to get normalised bytes; every other usage gets floats
// that are not normalised.
VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, std::string alias, int32_t unit)
    : VertexAttribute(usage, numComponents,
                      usage == VertexAttributes::Usage::ColorPacked ? GL20::GL_UNSIGNED_BYTE : GL20::GL_FLOAT,
                      usage == VertexAttributes::Usage::ColorPacked, std::move(alias), unit) {}

// The cast is needed because `std::countr_zero` takes unsigned types only. TexCoords (16) gives
// index 4; with several bits set, the lowest one counts.
VertexAttribute::VertexAttribute(int32_t usage, int32_t numComponents, int32_t type, bool normalized,
                                 std::string alias, int32_t unit)
    : usage(usage),
      numComponents(numComponents),
      normalized(normalized),
      type(type),
      alias(std::move(alias)),
      unit(unit),
      usageIndex(std::countr_zero(static_cast<uint32_t>(usage))) {}

VertexAttribute VertexAttribute::Position() {
    return VertexAttribute(VertexAttributes::Usage::Position, 3, ShaderProgram::POSITION_ATTRIBUTE);
}

// The unit becomes part of the shader input name, so unit 1 feeds the input named
// TEXCOORD_ATTRIBUTE followed by "1".
VertexAttribute VertexAttribute::TexCoords(int32_t unit) {
    return VertexAttribute(VertexAttributes::Usage::TexCoords, 2,
                           ShaderProgram::TEXCOORD_ATTRIBUTE + std::to_string(unit), unit);
}

VertexAttribute VertexAttribute::Normal() {
    return VertexAttribute(VertexAttributes::Usage::Normal, 3, ShaderProgram::NORMAL_ATTRIBUTE);
}

// Takes 4 bytes per vertex where ColorUnpacked takes 16. Both feed the same shader input, since
// normalising turns bytes 0..255 into 0..1.
VertexAttribute VertexAttribute::ColorPacked() {
    return VertexAttribute(VertexAttributes::Usage::ColorPacked, 4, GL20::GL_UNSIGNED_BYTE, true,
                           ShaderProgram::COLOR_ATTRIBUTE);
}

VertexAttribute VertexAttribute::ColorUnpacked() {
    return VertexAttribute(VertexAttributes::Usage::ColorUnpacked, 4, GL20::GL_FLOAT, false,
                           ShaderProgram::COLOR_ATTRIBUTE);
}

VertexAttribute VertexAttribute::Tangent() {
    return VertexAttribute(VertexAttributes::Usage::Tangent, 3, ShaderProgram::TANGENT_ATTRIBUTE);
}

VertexAttribute VertexAttribute::Binormal() {
    return VertexAttribute(VertexAttributes::Usage::Binormal, 3, ShaderProgram::BINORMAL_ATTRIBUTE);
}

VertexAttribute VertexAttribute::BoneWeight(int32_t unit) {
    return VertexAttribute(VertexAttributes::Usage::BoneWeight, 2,
                           ShaderProgram::BONEWEIGHT_ATTRIBUTE + std::to_string(unit), unit);
}

// Goes through the constructor rather than the implicit copy, which would carry the offset along.
VertexAttribute VertexAttribute::copy() const {
    return VertexAttribute(usage, numComponents, type, normalized, alias, unit);
}

int32_t VertexAttribute::getSizeInBytes() const {
    switch (type) {
        case GL20::GL_FLOAT:
        case GL20::GL_FIXED:
            return 4 * numComponents;
        case GL20::GL_UNSIGNED_BYTE:
        case GL20::GL_BYTE:
            return numComponents;
        case GL20::GL_UNSIGNED_SHORT:
        case GL20::GL_SHORT:
            return 2 * numComponents;
        default:
            // With size 0, the attribute that follows in a layout gets the same offset as this
            // one.
            return 0;
    }
}

int32_t VertexAttribute::getKey() const {
    // TexCoords at unit 1 gives (4 << 8) | 1 = 1025. Units that differ by a multiple of 256 share
    // a key.
    return static_cast<int32_t>((static_cast<uint32_t>(usageIndex) << 8) | static_cast<uint32_t>(unit & 0xFF));
}

bool VertexAttribute::equals(const VertexAttribute& other) const {
    return usage == other.usage && numComponents == other.numComponents && type == other.type &&
           normalized == other.normalized && alias == other.alias && unit == other.unit;
}

// Type and normalisation are not hashed, so attributes differing only there collide, while equal
// ones still hash alike. For Position() the key is 0, the next step gives 3, and the result is 3 *
// 541 plus the alias hash, wrapped to 32 bits.
int32_t VertexAttribute::hashCode() const {
    int32_t result = getKey();
    result = utils::wrapAdd(utils::wrapMul(result, 541), numComponents);
    result = utils::wrapAdd(utils::wrapMul(result, 541), utils::stringHash(alias));
    return result;
}

}  // namespace doz::graphics
