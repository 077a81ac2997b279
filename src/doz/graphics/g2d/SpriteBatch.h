#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/graphics/Color.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Matrix4.h"

namespace doz::graphics::g2d {

/// The batch: collects quads in one vertex array and sends them to GL as an indexed triangle
/// list through one mesh, when the texture changes, the array is full, a drawing state changes
/// (matrices, shader, blending) or the batch ends. It owns its mesh and, unless one was handed
/// in, its default shader; a shader handed in (to the constructor or setShader) is borrowed and
/// must outlive its use. Drawing allocates nothing. Render thread only; not copyable.
///
/// Leaves GL with depth writes on and blending off after end().
class SpriteBatch : public Batch {
public:
    /// The largest capacity: 8191 quads are 32,764 vertices, the most 16-bit indices can reach.
    static constexpr int32_t MAX_SPRITES = 8191;

    /// Vertex storage when GL ES 3.0 is absent.
    static inline Mesh::VertexDataType defaultVertexDataType = Mesh::VertexDataType::VertexBufferObject;
    /// When set, the storage of every batch made afterwards.
    static inline std::optional<Mesh::VertexDataType> overrideVertexType;

    /// Capacity 1000, the built-in shader.
    SpriteBatch();
    /// `size` quads, 1 to 8191 (IllegalArgumentException otherwise); `defaultShader` (borrowed)
    /// or, when null, the built-in one. The projection covers Doz::graphics' width and height.
    explicit SpriteBatch(int32_t size, glutils::ShaderProgram* defaultShader = nullptr);
    ~SpriteBatch() override;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// A new program of the built-in shader sources.
    static std::unique_ptr<glutils::ShaderProgram> createDefaultShader();
    static const std::string& defaultVertexShader();
    static const std::string& defaultFragmentShader();

    void begin() override;
    void end() override;

    void setColor(const Color& tint) override;
    void setColor(float r, float g, float b, float a) override;
    Color& getColor() override { return color; }
    void setPackedColor(float packedColor) override;
    float getPackedColor() const override { return colorPacked; }

    void draw(Texture& texture, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY, int32_t srcWidth,
              int32_t srcHeight, bool flipX, bool flipY) override;
    void draw(Texture& texture, float x, float y, float width, float height, int32_t srcX, int32_t srcY,
              int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) override;
    void draw(Texture& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
              int32_t srcHeight) override;
    void draw(Texture& texture, float x, float y, float width, float height, float u, float v, float u2,
              float v2) override;
    void draw(Texture& texture, float x, float y) override;
    void draw(Texture& texture, float x, float y, float width, float height) override;
    void draw(Texture& texture, std::span<const float> spriteVertices, int32_t offset, int32_t count) override;
    void draw(const TextureRegion& region, float x, float y) override;
    void draw(const TextureRegion& region, float x, float y, float width, float height) override;
    void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation) override;
    void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
              float height, float scaleX, float scaleY, float rotation, bool clockwise) override;
    void draw(const TextureRegion& region, float width, float height, const math::Affine2& transform) override;

    void flush() override;

    void disableBlending() override;
    void enableBlending() override;
    void setBlendFunction(int32_t srcFunc, int32_t dstFunc) override;
    void setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                  int32_t dstFuncAlpha) override;
    int32_t getBlendSrcFunc() const override { return blendSrcFunc; }
    int32_t getBlendDstFunc() const override { return blendDstFunc; }
    int32_t getBlendSrcFuncAlpha() const override { return blendSrcFuncAlpha; }
    int32_t getBlendDstFuncAlpha() const override { return blendDstFuncAlpha; }

    /// Releases the mesh and an owned shader. Idempotent; nothing may be drawn afterwards.
    void dispose() override;

    math::Matrix4& getProjectionMatrix() override { return projectionMatrix; }
    math::Matrix4& getTransformMatrix() override { return transformMatrix; }
    void setProjectionMatrix(const math::Matrix4& projection) override;
    void setTransformMatrix(const math::Matrix4& transform) override;

    void setShader(glutils::ShaderProgram* shader) override;
    glutils::ShaderProgram& getShader() override { return customShader != nullptr ? *customShader : *shader; }

    bool isBlendingEnabled() const override { return !blendingDisabled; }
    bool isDrawing() const override { return drawing; }

    Mesh::VertexDataType getVertexDataType() const { return currentDataType; }

    /// GL draw calls since the last begin().
    int32_t renderCalls = 0;
    /// GL draw calls since construction.
    int32_t totalRenderCalls = 0;
    /// The most quads sent in one draw call since construction.
    int32_t maxSpritesInBatch = 0;

protected:
    /// Combined = projection × transform, sent to the active shader with the texture unit.
    virtual void setupMatrices();
    /// Flushes, then draws with `texture` from now on.
    virtual void switchTexture(Texture& texture);

private:
    /// Checks the batch is drawing, switches the texture or flushes a full array; returns where
    /// the next quad's 20 floats go.
    float* prepareQuad(Texture& texture);
    static Texture& textureOf(const TextureRegion& region);

    Mesh::VertexDataType currentDataType;
    std::unique_ptr<Mesh> mesh;
    std::vector<float> vertices;
    int32_t idx = 0;
    Texture* lastTexture = nullptr;
    float invTexWidth = 0;
    float invTexHeight = 0;
    bool drawing = false;
    math::Matrix4 transformMatrix;
    math::Matrix4 projectionMatrix;
    math::Matrix4 combinedMatrix;
    bool blendingDisabled = false;
    int32_t blendSrcFunc;
    int32_t blendDstFunc;
    int32_t blendSrcFuncAlpha;
    int32_t blendDstFuncAlpha;
    glutils::ShaderProgram* shader = nullptr;
    std::unique_ptr<glutils::ShaderProgram> ownedShader;
    glutils::ShaderProgram* customShader = nullptr;
    Color color{1, 1, 1, 1};
    float colorPacked = Color::WHITE_FLOAT_BITS;
    bool disposed = false;
};

}  // namespace doz::graphics::g2d
