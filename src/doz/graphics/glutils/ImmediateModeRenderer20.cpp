/*
 * Gathers vertices in a float array and draws them with one mesh upload and one render call. The
 * setters write into the slot of the vertex under construction, at offsets taken from the mesh's
 * attributes; vertex() fills in the position and moves on to the next slot. begin() only stores
 * the matrix and primitive type, which flush() applies to the whole batch before it resets the
 * counters. A generated shader is owned and disposed here, a caller's shader is only pointed to.
 */
#include "doz/graphics/glutils/ImmediateModeRenderer20.h"

#include <span>

#include "doz/graphics/Color.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

namespace {

// The order fixes the layout the setters rely on: position comes first because vertex() writes it
// at the start of the slot, and the texture coordinates come last, side by side, because
// texCoord() steps through them. With normals, colours and one texture unit a vertex takes 3 + 3 +
// 1 + 2 = 9 floats.
VertexAttributes buildVertexAttributes(bool hasNormals, bool hasColors, int32_t numTexCoords) {
    std::vector<VertexAttribute> attributes;
    // createVertexShader() spells the attribute names out as literals, so the ShaderProgram
    // constants used here have to agree with them.
    attributes.push_back(VertexAttribute(VertexAttributes::Usage::Position, 3, ShaderProgram::POSITION_ATTRIBUTE));
    if (hasNormals) {
        attributes.push_back(VertexAttribute(VertexAttributes::Usage::Normal, 3, ShaderProgram::NORMAL_ATTRIBUTE));
    }
    if (hasColors) {
        attributes.push_back(VertexAttribute(VertexAttributes::Usage::ColorPacked, 4, ShaderProgram::COLOR_ATTRIBUTE));
    }
    for (int32_t i = 0; i < numTexCoords; i++) {
        attributes.push_back(VertexAttribute(VertexAttributes::Usage::TexCoords, 2,
                                             ShaderProgram::TEXCOORD_ATTRIBUTE + std::to_string(i), i));
    }
    return VertexAttributes(std::span<const VertexAttribute>(attributes));
}

}  // namespace

ImmediateModeRenderer20::ImmediateModeRenderer20(bool hasNormals, bool hasColors, int32_t numTexCoords)
    : ImmediateModeRenderer20(5000, hasNormals, hasColors, numTexCoords) {}

ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords)
    : ImmediateModeRenderer20(maxVertices, hasNormals, hasColors, numTexCoords,
                              createDefaultShader(hasNormals, hasColors, numTexCoords), nullptr) {}

ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords, ShaderProgram& shader)
    : ImmediateModeRenderer20(maxVertices, hasNormals, hasColors, numTexCoords, nullptr, &shader) {}

// The other constructors end here with either an owned or a borrowed shader, the other being null.
// The shader pointer is initialised from ownedShader, which works because ownedShader is declared
// before it in the class; swapping the declarations would read an unset member.
ImmediateModeRenderer20::ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors,
                                                 int32_t numTexCoords, std::unique_ptr<ShaderProgram> owned,
                                                 ShaderProgram* borrowed)
    : maxVertices(maxVertices),
      ownedShader(std::move(owned)),
      shader(borrowed != nullptr ? borrowed : ownedShader.get()),
      numTexCoords(numTexCoords) {
    const VertexAttributes attributes = buildVertexAttributes(hasNormals, hasColors, numTexCoords);
    mesh = std::make_unique<Mesh>(false, maxVertices, 0, attributes);
    // The mesh counts in bytes, the array in floats, hence the divisions by 4: a vertex of 36
    // bytes is 9 floats, and a colour at byte 24 is float 6.
    vertexSize = mesh->getVertexAttributes().vertexSize / 4;
    // Allocated once at full size, for example 5000 * 9 = 45000 floats, and never resized; its
    // size is what the range checks of the setters test against.
    vertices.assign(static_cast<std::size_t>(maxVertices) * static_cast<std::size_t>(vertexSize), 0.0f);
    const VertexAttribute* normal = mesh->getVertexAttribute(VertexAttributes::Usage::Normal);
    // Without the attribute the offset is 0. A colour or normal set all the same then lands on the
    // position floats, which vertex() overwrites.
    normalOffset = normal != nullptr ? normal->offset / 4 : 0;
    const VertexAttribute* color = mesh->getVertexAttribute(VertexAttributes::Usage::ColorPacked);
    colorOffset = color != nullptr ? color->offset / 4 : 0;
    const VertexAttribute* texCoords = mesh->getVertexAttribute(VertexAttributes::Usage::TexCoords);
    texCoordOffset = texCoords != nullptr ? texCoords->offset / 4 : 0;
    // Built here once so that flush() needs no string work for the samplers.
    for (int32_t i = 0; i < numTexCoords; i++) shaderUniformNames.push_back("u_sampler" + std::to_string(i));
}

// Defined here, where Mesh and ShaderProgram are complete types; the header only declares them,
// and unique_ptr needs the full type to delete its object.
ImmediateModeRenderer20::~ImmediateModeRenderer20() = default;

void ImmediateModeRenderer20::setShader(ShaderProgram& newShader) {
    // Handing back the renderer's own shader changes nothing: disposing it would break the renderer.
    if (&newShader == shader) return;
    // Pending vertices stay and are drawn with the new shader. The mesh layout does not change
    // either, so that shader has to work with the same attributes and with the uniforms flush()
    // sets.
    ownedShader.reset();
    shader = &newShader;
}

void ImmediateModeRenderer20::begin(const math::Matrix4& matrix, int32_t primitiveType) {
    // The matrix is copied, so the caller may change its own afterwards. Vertices still pending
    // from before are drawn with the new matrix and type.
    projModelView.set(matrix);
    this->primitiveType = primitiveType;
}

// Writes into the vertex being built; past the last vertex the write is refused.
void ImmediateModeRenderer20::writeAt(int32_t offset, float value) {
    // Summed in 64 bits, so the check sees the true index.
    const int64_t index = static_cast<int64_t>(vertexIdx) + offset;
    utils::checkArrayRange(vertices.size(), index, index + 1);
    vertices[static_cast<std::size_t>(index)] = value;
}

void ImmediateModeRenderer20::color(const Color& color) { writeAt(colorOffset, color.toFloatBits()); }

void ImmediateModeRenderer20::color(float r, float g, float b, float a) {
    writeAt(colorOffset, Color::toFloatBits(r, g, b, a));
}

void ImmediateModeRenderer20::color(float colorBits) { writeAt(colorOffset, colorBits); }

void ImmediateModeRenderer20::texCoord(float u, float v) {
    // With an offset of 7 the first call fills floats 7 and 8 and the second 9 and 10. Make at
    // most numTexCoords calls per vertex: the check covers the end of the array, not the end of
    // the vertex.
    const int32_t index = texCoordOffset + numSetTexCoords;
    utils::checkArrayRange(vertices.size(), static_cast<int64_t>(vertexIdx) + index,
                           static_cast<int64_t>(vertexIdx) + index + 2);
    vertices[static_cast<std::size_t>(vertexIdx + index)] = u;
    vertices[static_cast<std::size_t>(vertexIdx + index + 1)] = v;
    numSetTexCoords += 2;
}

void ImmediateModeRenderer20::normal(float x, float y, float z) {
    const int64_t index = static_cast<int64_t>(vertexIdx) + normalOffset;
    utils::checkArrayRange(vertices.size(), index, index + 3);
    vertices[static_cast<std::size_t>(index)] = x;
    vertices[static_cast<std::size_t>(index + 1)] = y;
    vertices[static_cast<std::size_t>(index + 2)] = z;
}

void ImmediateModeRenderer20::vertex(float x, float y, float z) {
    // Tests the room for the whole vertex before anything is written, so a refused one leaves the
    // counters alone. With 9 floats and 5000 vertices the last one starts at 44991 and ends at
    // 45000; the next would need 45009. Attributes not set for this vertex keep what the slot
    // held, 0 or a value from an earlier batch, not the previous vertex's value.
    utils::checkArrayRange(vertices.size(), vertexIdx, static_cast<int64_t>(vertexIdx) + vertexSize);
    vertices[static_cast<std::size_t>(vertexIdx)] = x;
    vertices[static_cast<std::size_t>(vertexIdx + 1)] = y;
    vertices[static_cast<std::size_t>(vertexIdx + 2)] = z;
    numSetTexCoords = 0;
    vertexIdx += vertexSize;
    numVertices++;
}

void ImmediateModeRenderer20::flush() {
    // An empty batch returns before the shader is bound, so it leaves the GL state as it was.
    if (numVertices == 0) return;
    shader->bind();
    shader->setUniformMatrix("u_projModelView", projModelView);
    // Sampler i reads texture unit i; the textures themselves must be bound to these units by the
    // caller.
    for (int32_t i = 0; i < numTexCoords; i++) shader->setUniformi(shaderUniformNames[static_cast<std::size_t>(i)], i);
    // Only the first vertexIdx floats count; what lies behind them is left over from larger
    // batches.
    mesh->setVertices(vertices, 0, vertexIdx);
    mesh->render(*shader, primitiveType);
    // Resetting the counters is enough to empty the batch, as the array is overwritten in place.
    // Texture coordinates set for an unfinished vertex are forgotten too.
    numSetTexCoords = 0;
    vertexIdx = 0;
    numVertices = 0;
}

void ImmediateModeRenderer20::dispose() {
    if (disposed) return;
    disposed = true;
    // A borrowed shader stays usable for its owner.
    if (ownedShader != nullptr) ownedShader->dispose();
    mesh->dispose();
}

std::unique_ptr<ShaderProgram> ImmediateModeRenderer20::createDefaultShader(bool hasNormals, bool hasColors,
                                                                          int32_t numTexCoords) {
    auto program = std::make_unique<ShaderProgram>(createVertexShader(hasNormals, hasColors, numTexCoords),
                                                   createFragmentShader(hasNormals, hasColors, numTexCoords));
    // Checked here so that a bad shader fails at construction, with its log, and not at the first
    // draw.
    if (!program->isCompiled()) utils::throwRarIvedeziZeredoruv("Error compiling shader: " + program->getLog());
    return program;
}

// The names v_col, v_tex and u_sampler with their numbers tie this source to
// createFragmentShader() and flush(); rename them in all places together, and call both generators
// with the same arguments.
std::string ImmediateModeRenderer20::createVertexShader(bool hasNormals, bool hasColors, int32_t numTexCoords) {
    std::string shader = "attribute vec4 a_position;\n";
    if (hasNormals) shader += "attribute vec3 a_normal;\n";
    if (hasColors) shader += "attribute vec4 a_color;\n";
    for (int32_t i = 0; i < numTexCoords; i++) shader += "attribute vec2 a_texCoord" + std::to_string(i) + ";\n";
    shader += "uniform mat4 u_projModelView;\n";
    if (hasColors) shader += "varying vec4 v_col;\n";
    for (int32_t i = 0; i < numTexCoords; i++) shader += "varying vec2 v_tex" + std::to_string(i) + ";\n";
    shader += "void main() {\n   gl_Position = u_projModelView * a_position;\n";
    // The packed colour carries at most 254/255 of alpha.
    if (hasColors) shader += "   v_col = a_color;\n   v_col.a *= 255.0 / 254.0;\n";
    for (int32_t i = 0; i < numTexCoords; i++) {
        shader += "   v_tex" + std::to_string(i) + " = a_texCoord" + std::to_string(i) + ";\n";
    }
    // GLSL leaves the point size undefined if it is not written, which matters when points are
    // drawn.
    shader += "   gl_PointSize = 1.0;\n}\n";
    return shader;
}

std::string ImmediateModeRenderer20::createFragmentShader(bool, bool hasColors, int32_t numTexCoords) {
    // GLSL ES has no default float precision in fragment shaders, while desktop GLSL may not
    // accept the statement, hence the guard.
    std::string shader = "#ifdef GL_ES\nprecision mediump float;\n#endif\n";
    if (hasColors) shader += "varying vec4 v_col;\n";
    for (int32_t i = 0; i < numTexCoords; i++) {
        shader += "varying vec2 v_tex" + std::to_string(i) + ";\n";
        shader += "uniform sampler2D u_sampler" + std::to_string(i) + ";\n";
    }
    // The result is a product: with colours and two units it reads v_col times the texel of unit 0
    // times the texel of unit 1. Without colours white is the neutral first factor. Normals play
    // no part, so there is no lighting.
    shader += "void main() {\n   gl_FragColor = ";
    shader += hasColors ? "v_col" : "vec4(1, 1, 1, 1)";
    if (numTexCoords > 0) shader += " * ";
    for (int32_t i = 0; i < numTexCoords; i++) {
        shader += " texture2D(u_sampler" + std::to_string(i) + ",  v_tex" + std::to_string(i) + ")";
        if (i != numTexCoords - 1) shader += " *";
    }
    shader += ";\n}";
    return shader;
}

}  // namespace doz::graphics::glutils
