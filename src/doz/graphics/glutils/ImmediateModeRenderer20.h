#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/glutils/ImmediateModeRenderer.h"
#include "doz/math/Matrix4.h"

namespace doz::graphics {
class Mesh;
class VertexAttributes;
}  // namespace doz::graphics

namespace doz::graphics::glutils {

class ShaderProgram;

/// The immediate-mode renderer over a dynamic mesh and a shader program, generated for its own
/// vertex layout (position; normal; packed colour; texture coordinates per unit) unless the
/// caller brings one. A caller's shader is borrowed and must outlive the renderer (or be replaced
/// through setShader). The batch holds at most maxVertices vertices: a vertex beyond that is
/// refused with ArrayIndexOutOfBoundsException. One upload and one draw call per flush; nothing
/// is allocated per vertex or per flush. Render thread only; not copyable.
class ImmediateModeRenderer20 : public ImmediateModeRenderer {
public:
    /// 5000 vertices and a generated shader, owned.
    ImmediateModeRenderer20(bool hasNormals, bool hasColors, int32_t numTexCoords);
    /// A generated shader, owned.
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords);
    /// The caller's shader, borrowed.
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords,
                            ShaderProgram& shader);
    ~ImmediateModeRenderer20() override;
    ImmediateModeRenderer20(const ImmediateModeRenderer20&) = delete;
    ImmediateModeRenderer20& operator=(const ImmediateModeRenderer20&) = delete;

    /// Disposes the current shader when owned; the new one is borrowed. The current shader itself
    /// changes nothing.
    virtual void setShader(ShaderProgram& shader);
    virtual ShaderProgram& getShader() { return *shader; }

    /// Keeps pending vertices; touches no GL.
    void begin(const math::Matrix4& projModelView, int32_t primitiveType) override;
    void color(const Color& color) override;
    void color(float r, float g, float b, float a) override;
    void color(float colorBits) override;
    /// Successive calls fill texture units 0, 1, ... of the vertex being built.
    void texCoord(float u, float v) override;
    void normal(float x, float y, float z) override;
    /// Completes the vertex.
    void vertex(float x, float y, float z) override;
    /// Draws and empties the batch; nothing when it is empty.
    void flush() override;
    void end() override { flush(); }
    int32_t getNumVertices() const override { return numVertices; }
    int32_t getMaxVertices() const override { return maxVertices; }
    /// Idempotent.
    void dispose() override;

    /// Fails with RarIvedeziZeredoruv "Error compiling shader: " + log.
    static std::unique_ptr<ShaderProgram> createDefaultShader(bool hasNormals, bool hasColors, int32_t numTexCoords);
    static std::string createVertexShader(bool hasNormals, bool hasColors, int32_t numTexCoords);
    static std::string createFragmentShader(bool hasNormals, bool hasColors, int32_t numTexCoords);

protected:
    ImmediateModeRenderer20(int32_t maxVertices, bool hasNormals, bool hasColors, int32_t numTexCoords,
                            std::unique_ptr<ShaderProgram> ownedShader, ShaderProgram* shader);
    void writeAt(int32_t offset, float value);

    int32_t primitiveType = 0;
    int32_t vertexIdx = 0;
    int32_t numSetTexCoords = 0;
    const int32_t maxVertices;
    int32_t numVertices = 0;
    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<ShaderProgram> ownedShader;
    ShaderProgram* shader;
    const int32_t numTexCoords;
    int32_t vertexSize = 0;
    int32_t normalOffset = 0;
    int32_t colorOffset = 0;
    int32_t texCoordOffset = 0;
    math::Matrix4 projModelView;
    std::vector<float> vertices;
    std::vector<std::string> shaderUniformNames;
    bool disposed = false;
};

}  // namespace doz::graphics::glutils
