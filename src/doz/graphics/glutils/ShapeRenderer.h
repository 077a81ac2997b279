#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "doz/graphics/Color.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/Enums.h"

namespace doz::math {
class Vector3;
}

namespace doz::graphics::glutils {

class ImmediateModeRenderer;
class ShaderProgram;

/// Draws points, lines and filled triangles of simple shapes in colour through an immediate-mode
/// renderer. Shapes of one kind are batched until the kind or the matrices change, the next shape
/// does not fit, or end()/flush(). Every shape reserves its whole vertex count first, so a shape
/// never straddles two draw calls. With autoShapeType a shape of another kind switches the
/// batch by itself. Render thread only; not copyable.
class ShapeRenderer : public utils::Disposable {
public:
    enum class ShapeType { Point, Line, Filled };

    /// 5000 vertices.
    ShapeRenderer();
    explicit ShapeRenderer(int32_t maxVertices);
    /// `shader` (borrowed, may be null for the generated one) must outlive the renderer.
    ShapeRenderer(int32_t maxVertices, ShaderProgram* shader);
    ~ShapeRenderer() override;
    ShapeRenderer(const ShapeRenderer&) = delete;
    ShapeRenderer& operator=(const ShapeRenderer&) = delete;

    void setColor(const Color& color) { this->color.set(color); }
    void setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }
    /// The live colour.
    Color& getColor() { return color; }

    /// For callers that changed the live matrices directly.
    void updateMatrices() { matrixDirty = true; }
    void setProjectionMatrix(const math::Matrix4& matrix);
    math::Matrix4& getProjectionMatrix() { return projectionMatrix; }
    void setTransformMatrix(const math::Matrix4& matrix);
    math::Matrix4& getTransformMatrix() { return transformMatrix; }
    void identity();
    void translate(float x, float y, float z);
    void rotate(float axisX, float axisY, float axisZ, float degrees);
    void scale(float scaleX, float scaleY, float scaleZ);

    void setAutoShapeType(bool autoShapeType) { this->autoShapeType = autoShapeType; }
    /// A Line batch; needs autoShapeType.
    void begin();
    void begin(ShapeType type);
    /// Switches the open batch to the type (needs autoShapeType unless it already has it).
    void set(ShapeType type);

    void point(float x, float y, float z);
    void line(float x, float y, float z, float x2, float y2, float z2);
    void line(const math::Vector3& v0, const math::Vector3& v1);
    void line(float x, float y, float x2, float y2);
    void line(const math::Vector2& v0, const math::Vector2& v1);
    void line(float x, float y, float x2, float y2, const Color& c1, const Color& c2);
    void line(float x, float y, float z, float x2, float y2, float z2, const Color& c1, const Color& c2);
    /// A cubic Bezier curve by forward differencing.
    void curve(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2, int32_t segments);
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3);
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& col1, const Color& col2,
                  const Color& col3);
    void rect(float x, float y, float width, float height);
    void rect(float x, float y, float width, float height, const Color& col1, const Color& col2, const Color& col3,
              const Color& col4);
    /// Rotated by degrees about (x + originX, y + originY) and scaled.
    void rect(float x, float y, float originX, float originY, float width, float height, float scaleX, float scaleY,
              float degrees);
    void rect(float x, float y, float originX, float originY, float width, float height, float scaleX, float scaleY,
              float degrees, const Color& col1, const Color& col2, const Color& col3, const Color& col4);
    /// A line of the given thickness as a quad.
    void rectLine(float x1, float y1, float x2, float y2, float width);
    void rectLine(float x1, float y1, float x2, float y2, float width, const Color& c1, const Color& c2);
    void rectLine(const math::Vector2& p1, const math::Vector2& p2, float width);
    /// Spans x .. x + width, y .. y + height and z .. z - depth.
    void box(float x, float y, float z, float width, float height, float depth);
    void x(float x, float y, float size);
    void x(const math::Vector2& p, float size);
    void arc(float x, float y, float radius, float start, float degrees);
    void arc(float x, float y, float radius, float start, float degrees, int32_t segments);
    void circle(float x, float y, float radius);
    void circle(float x, float y, float radius, int32_t segments);
    void ellipse(float x, float y, float width, float height);
    void ellipse(float x, float y, float width, float height, int32_t segments);
    void ellipse(float x, float y, float width, float height, float rotation);
    void ellipse(float x, float y, float width, float height, float rotation, int32_t segments);
    void cone(float x, float y, float z, float radius, float height);
    void cone(float x, float y, float z, float radius, float height, int32_t segments);
    /// x, y pairs, closed.
    void polygon(std::span<const float> vertices);
    void polygon(std::span<const float> vertices, int32_t offset, int32_t count);
    /// x, y pairs, open.
    void polyline(std::span<const float> vertices);
    void polyline(std::span<const float> vertices, int32_t offset, int32_t count);

    /// Draws the pending batch and ends it.
    void end();
    /// Draws the pending batch and begins again with the same type.
    void flush();
    std::optional<ShapeType> getCurrentType() const { return shapeType; }
    ImmediateModeRenderer& getRenderer() { return *renderer; }
    bool isDrawing() const { return shapeType.has_value(); }
    void dispose() override;

    /// Thickness of lines drawn in a Filled batch and size of points drawn as lines or boxes.
    float defaultRectLineWidth = 0.75f;

private:
    /// Makes the open batch accept the shape and leaves room for its vertices.
    void check(ShapeType preferred, std::optional<ShapeType> other, int32_t newVertices);
    /// Reserves for the open kind: outline vertices in a Line batch, filled ones otherwise.
    void checkOutlineOrFilled(int32_t outlineVertices, int32_t filledVertices);
    void emit(float colorBits, float x, float y, float z);

    std::unique_ptr<ImmediateModeRenderer> renderer;
    bool matrixDirty = false;
    math::Matrix4 projectionMatrix;
    math::Matrix4 transformMatrix;
    math::Matrix4 combinedMatrix;
    math::Vector2 tmp;
    Color color{1, 1, 1, 1};
    std::optional<ShapeType> shapeType;
    bool autoShapeType = false;
};

/// GL_POINTS, GL_LINES or GL_TRIANGLES.
int32_t getGlType(ShapeRenderer::ShapeType type);

}  // namespace doz::graphics::glutils

template <>
struct doz::utils::EnumTraits<doz::graphics::glutils::ShapeRenderer::ShapeType> {
    static constexpr std::string_view typeName = "ShapeType";
    static constexpr std::array<std::string_view, 3> names{"Point", "Line", "Filled"};
};
