/*
 * Turns shape calls into coloured vertices and hands them to an immediate-mode renderer as batches
 * of GL points, lines or triangles. A batch runs from begin() to end(), and shapeType holds its
 * kind, empty while none is open. Shape methods first go through check(), directly or through the
 * method they forward to; it makes sure the open kind, the matrix and the free room suit the shape
 * and restarts the batch if not. They then emit vertices in pairs for outlines or in threes for
 * fills. Matrix setters only mark matrixDirty; the product is rebuilt at the next begin().
 */
#include "doz/graphics/glutils/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ImmediateModeRenderer20.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Vector3.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::glutils {

using math::MathUtils;
using utils::f2i;

namespace {

constexpr float TWO_PI = 6.2831855f;

// The default segment counts: truncated, then at least 1.
int32_t atLeastOne(float segments) { return std::max(1, f2i(segments)); }

float cubeRoot(float value) { return static_cast<float>(std::cbrt(static_cast<double>(value))); }

// Callers run this before dividing a full turn by segments, so the angle step is never computed
// from zero.
void checkSegments(int32_t segments) {
    if (segments <= 0) utils::throwIllegalArgumentException("segments must be > 0.");
}

std::string typeText(ShapeRenderer::ShapeType type) { return std::string(utils::enumName(type)); }

}  // namespace

// Fixes how the vertices are grouped: singly, in pairs or in threes. The return after the switch
// catches a value that matches no enumerator.
int32_t getGlType(ShapeRenderer::ShapeType type) {
    switch (type) {
        case ShapeRenderer::ShapeType::Point: return GL20::GL_POINTS;
        case ShapeRenderer::ShapeType::Line: return GL20::GL_LINES;
        case ShapeRenderer::ShapeType::Filled: return GL20::GL_TRIANGLES;
    }
    return GL20::GL_POINTS;
}

ShapeRenderer::ShapeRenderer() : ShapeRenderer(5000) {}

ShapeRenderer::ShapeRenderer(int32_t maxVertices) : ShapeRenderer(maxVertices, nullptr) {}

ShapeRenderer::ShapeRenderer(int32_t maxVertices, ShaderProgram* shader) {
    // A null shader selects the renderer constructor that takes none; only a non-null pointer is
    // dereferenced.
    if (shader == nullptr) {
        renderer = std::make_unique<ImmediateModeRenderer20>(maxVertices, false, true, 0);
    } else {
        renderer = std::make_unique<ImmediateModeRenderer20>(maxVertices, false, true, 0, *shader);
    }
    // Reads the window size once, so Doz::graphics must be set before construction, and a later
    // resize needs a call to setProjectionMatrix. The units are pixels with the origin at (0, 0).
    projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(Doz::graphics->getWidth()),
                                  static_cast<float>(Doz::graphics->getHeight()));
    matrixDirty = true;
}

// Defined here, where the renderer header is included, because deleting through a unique_ptr needs
// the complete type.
ShapeRenderer::~ShapeRenderer() = default;

// May be called inside an open batch. Vertices already queued belong to the old matrix; the next
// check() sees matrixDirty and restarts the batch before the new shape is added.
void ShapeRenderer::setProjectionMatrix(const math::Matrix4& matrix) {
    projectionMatrix.set(matrix);
    matrixDirty = true;
}

void ShapeRenderer::setTransformMatrix(const math::Matrix4& matrix) {
    transformMatrix.set(matrix);
    matrixDirty = true;
}

void ShapeRenderer::identity() {
    transformMatrix.idt();
    matrixDirty = true;
}

// Builds on the current transform instead of replacing it, as rotate() and scale() do, so the
// order of these calls matters. Call identity() to start afresh.
void ShapeRenderer::translate(float x, float y, float z) {
    transformMatrix.translate(x, y, z);
    matrixDirty = true;
}

void ShapeRenderer::rotate(float axisX, float axisY, float axisZ, float degrees) {
    transformMatrix.rotate(axisX, axisY, axisZ, degrees);
    matrixDirty = true;
}

void ShapeRenderer::scale(float scaleX, float scaleY, float scaleZ) {
    transformMatrix.scale(scaleX, scaleY, scaleZ);
    matrixDirty = true;
}

// Opens as Line without knowing what will be drawn; this is allowed only with autoShapeType, since
// check() can then switch the kind when a shape needs another one.
void ShapeRenderer::begin() {
    if (!autoShapeType) utils::throwIllegalStateException("autoShapeType must be true to use this method.");
    begin(ShapeType::Line);
}

void ShapeRenderer::begin(ShapeType type) {
    if (shapeType.has_value()) utils::throwIllegalStateException("Call end() before beginning a new shape batch.");
    shapeType = type;
    // The product is kept in combinedMatrix between batches, so restarts caused by a full buffer
    // or a change of kind skip the multiplication. The projection is copied in first because mul
    // writes its result into its first argument.
    if (matrixDirty) {
        combinedMatrix.set(projectionMatrix);
        math::Matrix4::mul(combinedMatrix.val, transformMatrix.val);
        matrixDirty = false;
    }
    renderer->begin(combinedMatrix, getGlType(type));
}

void ShapeRenderer::set(ShapeType type) {
    // An empty shapeType equals no kind, so a call before begin() falls through to the exception
    // below. Asking for the kind already open returns here even when autoShapeType is off.
    if (shapeType == type) return;
    if (!shapeType.has_value()) utils::throwIllegalStateException("begin must be called first.");
    if (!autoShapeType) utils::throwIllegalStateException("autoShapeType must be enabled.");
    end();
    begin(type);
}

// Gets the batch ready for newVertices more vertices; call it before emitting, since a restart
// halfway through a shape would split its lines or triangles. Pass other when the shape can be
// drawn in two kinds, or nullopt when only preferred will do. Code that branches on outline or
// fill must read shapeType after this call if it is to follow a switch made here.
void ShapeRenderer::check(ShapeType preferred, std::optional<ShapeType> other, int32_t newVertices) {
    if (!shapeType.has_value()) utils::throwIllegalStateException("begin must be called first.");
    // Copied because end() clears shapeType, and the restarts below still need the kind.
    const ShapeType open = *shapeType;
    // An empty other never equals the open kind, so only preferred is accepted then. With
    // autoShapeType on, a mismatch switches to preferred, never to other.
    if (open != preferred && open != other) {
        if (!autoShapeType) {
            if (!other.has_value()) {
                utils::throwIllegalStateException("Must call begin(ShapeType." + typeText(preferred) + ").");
            }
            utils::throwIllegalStateException("Must call begin(ShapeType." + typeText(preferred) +
                                              ") or begin(ShapeType." + typeText(*other) + ").");
        }
        end();
        begin(preferred);
    } else if (matrixDirty) {
        end();
        // Reopening the same kind makes begin() rebuild the combined matrix, so earlier vertices
        // keep the old one and later ones get the new.
        begin(open);
    } else if (renderer->getMaxVertices() - renderer->getNumVertices() < newVertices) {
        end();
        begin(open);
    }
}

void ShapeRenderer::checkOutlineOrFilled(int32_t outlineVertices, int32_t filledVertices) {
    // A batch switched here from Point becomes Line and is drawn as an outline, which never needs
    // more room than the filled form reserved.
    check(ShapeType::Line, ShapeType::Filled, shapeType == ShapeType::Line ? outlineVertices : filledVertices);
}

void ShapeRenderer::emit(float colorBits, float x, float y, float z) {
    renderer->color(colorBits);
    renderer->vertex(x, y, z);
}

void ShapeRenderer::point(float x, float y, float z) {
    if (shapeType == ShapeType::Line) {
        const float size = defaultRectLineWidth * 0.5f;
        line(x - size, y - size, z, x + size, y + size, z);
        return;
    }
    if (shapeType == ShapeType::Filled) {
        const float size = defaultRectLineWidth * 0.5f;
        box(x - size, y - size, z - size, defaultRectLineWidth, defaultRectLineWidth, defaultRectLineWidth);
        return;
    }
    check(ShapeType::Point, std::nullopt, 1);
    renderer->color(color);
    renderer->vertex(x, y, z);
}

void ShapeRenderer::line(float x, float y, float z, float x2, float y2, float z2) {
    line(x, y, z, x2, y2, z2, color, color);
}

void ShapeRenderer::line(const math::Vector3& v0, const math::Vector3& v1) {
    line(v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, color, color);
}

void ShapeRenderer::line(float x, float y, float x2, float y2) { line(x, y, 0, x2, y2, 0, color, color); }

void ShapeRenderer::line(const math::Vector2& v0, const math::Vector2& v1) {
    line(v0.x, v0.y, 0, v1.x, v1.y, 0, color, color);
}

void ShapeRenderer::line(float x, float y, float x2, float y2, const Color& c1, const Color& c2) {
    line(x, y, 0, x2, y2, 0, c1, c2);
}

// The other line overloads end up here. In a Filled batch the line becomes a flat rectangle of
// width defaultRectLineWidth at z 0, since two vertices cannot make a triangle.
void ShapeRenderer::line(float x, float y, float z, float x2, float y2, float z2, const Color& c1, const Color& c2) {
    if (shapeType == ShapeType::Filled) {
        rectLine(x, y, x2, y2, defaultRectLineWidth, c1, c2);
        return;
    }
    check(ShapeType::Line, std::nullopt, 2);
    emit(c1.toFloatBits(), x, y, z);
    emit(c2.toFloatBits(), x2, y2, z2);
}

// Draws a cubic Bezier curve by forward differences: the start value and its first, second and
// third differences are worked out once, and each further point then costs three additions per
// axis. The curve has only a line form, so a Filled batch is switched or refused by check().
void ShapeRenderer::curve(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
                          int32_t segments) {
    // A negative count draws the single closing line; reserve what is really emitted.
    check(ShapeType::Line, std::nullopt, std::max(2, segments * 2 + 2));
    const float colorBits = color.toFloatBits();

    // For x values 0, 0, 4, 4 and 2 segments, step is 0.5, tmp1x is 4 and tmp2x is -8. That gives
    // dfx = 2, ddfx = 0 and dddfx = -6, so fx runs 0, 2, 4.
    const float step = 1.0f / static_cast<float>(segments);
    const float step2 = step * step;
    const float step3 = step * step * step;
    const float pre1 = 3 * step;
    const float pre2 = 3 * step2;
    const float pre4 = 6 * step2;
    const float pre5 = 6 * step3;

    const float tmp1x = x1 - cx1 * 2 + cx2;
    const float tmp1y = y1 - cy1 * 2 + cy2;
    const float tmp2x = (cx1 - cx2) * 3 - x1 + x2;
    const float tmp2y = (cy1 - cy2) * 3 - y1 + y2;

    float fx = x1;
    float fy = y1;
    float dfx = (cx1 - x1) * pre1 + tmp1x * pre2 + tmp2x * step3;
    float dfy = (cy1 - y1) * pre1 + tmp1y * pre2 + tmp2y * step3;
    float ddfx = tmp1x * pre4 + tmp2x * pre5;
    float ddfy = tmp1y * pre4 + tmp2y * pre5;
    const float dddfx = tmp2x * pre5;
    const float dddfy = tmp2y * pre5;

    for (int32_t i = 0; i < segments; i++) {
        emit(colorBits, fx, fy, 0);
        // The order matters: the position takes the current first difference before that is
        // advanced, and the first takes the current second difference before that is advanced in
        // turn.
        fx += dfx;
        fy += dfy;
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        emit(colorBits, fx, fy, 0);
    }
    // Joins the last summed point to the exact end point, closing any gap left by rounding in the
    // additions. This pair is the + 2 in the reservation: 3 segments emit 8 vertices.
    emit(colorBits, fx, fy, 0);
    emit(colorBits, x2, y2, 0);
}

void ShapeRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    triangle(x1, y1, x2, y2, x3, y3, color, color, color);
}

void ShapeRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& col1,
                             const Color& col2, const Color& col3) {
    // Reserves for the larger form: three edges of two vertices make 6, while the fill needs 3.
    check(ShapeType::Line, ShapeType::Filled, 6);
    const float c1 = col1.toFloatBits();
    const float c2 = col2.toFloatBits();
    const float c3 = col3.toFloatBits();
    if (shapeType == ShapeType::Line) {
        emit(c1, x1, y1, 0);
        emit(c2, x2, y2, 0);
        emit(c2, x2, y2, 0);
        emit(c3, x3, y3, 0);
        emit(c3, x3, y3, 0);
        emit(c1, x1, y1, 0);
    } else {
        emit(c1, x1, y1, 0);
        emit(c2, x2, y2, 0);
        emit(c3, x3, y3, 0);
    }
}

namespace {

// The corners must go round the quad in order, since emitQuad joins each to the next and the
// fourth back to the first.
struct Corners {
    float x1, y1, x2, y2, x3, y3, x4, y4;
};

}  // namespace

// Outline P1 P2, P2 P3, P3 P4, P4 P1; filled P1 P2 P3, P3 P4 P1.
static void emitQuad(ShapeRenderer& shapes, ImmediateModeRenderer& renderer, const Corners& p,
                     const std::array<float, 4>& colors) {
    auto at = [&renderer](float colorBits, float x, float y) {
        renderer.color(colorBits);
        renderer.vertex(x, y, 0);
    };
    if (shapes.getCurrentType() == ShapeRenderer::ShapeType::Line) {
        at(colors[0], p.x1, p.y1);
        at(colors[1], p.x2, p.y2);
        at(colors[1], p.x2, p.y2);
        at(colors[2], p.x3, p.y3);
        at(colors[2], p.x3, p.y3);
        at(colors[3], p.x4, p.y4);
        at(colors[3], p.x4, p.y4);
        at(colors[0], p.x1, p.y1);
    } else {
        at(colors[0], p.x1, p.y1);
        at(colors[1], p.x2, p.y2);
        at(colors[2], p.x3, p.y3);
        at(colors[2], p.x3, p.y3);
        at(colors[3], p.x4, p.y4);
        at(colors[0], p.x1, p.y1);
    }
}

void ShapeRenderer::rect(float x, float y, float width, float height) {
    rect(x, y, width, height, color, color, color, color);
}

void ShapeRenderer::rect(float x, float y, float width, float height, const Color& col1, const Color& col2,
                         const Color& col3, const Color& col4) {
    check(ShapeType::Line, ShapeType::Filled, 8);
    // The colours go round from (x, y): col1 there, col2 at the far x, col3 at the opposite corner
    // and col4 at the far y.
    emitQuad(*this, *renderer, {x, y, x + width, y, x + width, y + height, x, y + height},
             {col1.toFloatBits(), col2.toFloatBits(), col3.toFloatBits(), col4.toFloatBits()});
}

void ShapeRenderer::rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                         float scaleY, float degrees) {
    rect(x, y, originX, originY, width, height, scaleX, scaleY, degrees, color, color, color, color);
}

// The origin is an offset from (x, y) and is the point that stays put while the rectangle is
// scaled and then turned. Corners are first taken relative to it, then moved back by worldOriginX
// and worldOriginY.
void ShapeRenderer::rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                         float scaleY, float degrees, const Color& col1, const Color& col2, const Color& col3,
                         const Color& col4) {
    check(ShapeType::Line, ShapeType::Filled, 8);
    const float cos = MathUtils::cosDeg(degrees);
    const float sin = MathUtils::sinDeg(degrees);
    float fx = -originX;
    float fy = -originY;
    float fx2 = width - originX;
    float fy2 = height - originY;
    if (scaleX != 1 || scaleY != 1) {
        fx *= scaleX;
        fy *= scaleY;
        fx2 *= scaleX;
        fy2 *= scaleY;
    }
    const float worldOriginX = x + originX;
    const float worldOriginY = y + originY;
    const float x1 = cos * fx - sin * fy + worldOriginX;
    const float y1 = sin * fx + cos * fy + worldOriginY;
    const float x2 = cos * fx2 - sin * fy + worldOriginX;
    const float y2 = sin * fx2 + cos * fy + worldOriginY;
    const float x3 = cos * fx2 - sin * fy2 + worldOriginX;
    const float y3 = sin * fx2 + cos * fy2 + worldOriginY;
    // The fourth corner follows from the other three because opposite sides are equal, which saves
    // a rotation. A 4 by 2 rect at (10, 10) with origin (0, 0) turned 90 degrees has corners (10,
    // 10), (10, 14) and (8, 14), so the fourth is 10 + (8 - 10) = 8 and 14 - (14 - 10) = 10.
    const float x4 = x1 + (x3 - x2);
    const float y4 = y3 - (y2 - y1);
    emitQuad(*this, *renderer, {x1, y1, x2, y2, x3, y3, x4, y4},
             {col1.toFloatBits(), col2.toFloatBits(), col3.toFloatBits(), col4.toFloatBits()});
}

void ShapeRenderer::rectLine(float x1, float y1, float x2, float y2, float width) {
    rectLine(x1, y1, x2, y2, width, color, color);
}

void ShapeRenderer::rectLine(const math::Vector2& p1, const math::Vector2& p2, float width) {
    rectLine(p1.x, p1.y, p2.x, p2.y, width, color, color);
}

void ShapeRenderer::rectLine(float x1, float y1, float x2, float y2, float width, const Color& c1, const Color& c2) {
    check(ShapeType::Line, ShapeType::Filled, 8);
    const float col1 = c1.toFloatBits();
    const float col2 = c2.toFloatBits();
    // A vector at right angles to the line, cut to length 1 and then scaled to half the width,
    // gives the offset to both long sides. From (0, 0) to (10, 0) with width 4 the offset is (0,
    // -2), so the sides lie at y -2 and y 2. It uses the shared member tmp, whose previous
    // contents are lost.
    const math::Vector2& t = tmp.set(y2 - y1, x1 - x2).nor();
    width *= 0.5f;
    const float tx = t.x * width;
    const float ty = t.y * width;
    if (shapeType == ShapeType::Line) {
        // The two short ends come first, each in one colour, then the two long sides, which run
        // between col2 and col1.
        emit(col1, x1 + tx, y1 + ty, 0);
        emit(col1, x1 - tx, y1 - ty, 0);
        emit(col2, x2 + tx, y2 + ty, 0);
        emit(col2, x2 - tx, y2 - ty, 0);
        emit(col2, x2 + tx, y2 + ty, 0);
        emit(col1, x1 + tx, y1 + ty, 0);
        emit(col2, x2 - tx, y2 - ty, 0);
        emit(col1, x1 - tx, y1 - ty, 0);
    } else {
        // The two triangles share the diagonal from the minus side of the first point to the plus
        // side of the second.
        emit(col1, x1 + tx, y1 + ty, 0);
        emit(col1, x1 - tx, y1 - ty, 0);
        emit(col2, x2 + tx, y2 + ty, 0);
        emit(col2, x2 - tx, y2 - ty, 0);
        emit(col2, x2 + tx, y2 + ty, 0);
        emit(col1, x1 - tx, y1 - ty, 0);
    }
}

void ShapeRenderer::box(float x, float y, float z, float width, float height, float depth) {
    // Corner indexes as BoundingBox::corners numbers them: x digit 4, y digit 2, z digit 1.
    static constexpr uint8_t EDGES[24] = {0, 4, 4, 5, 5, 1, 1, 0, 0, 2, 2, 6, 6, 7, 7, 3, 3, 2, 4, 6, 5, 7, 1, 3};
    static constexpr uint8_t TRIANGLES[36] = {
        0, 4, 6, 0, 6, 2,  // front
        5, 1, 7, 7, 1, 3,  // back
        1, 0, 2, 1, 2, 3,  // left
        4, 5, 7, 4, 7, 6,  // right
        2, 6, 7, 2, 7, 3,  // top
        1, 5, 4, 1, 4, 0,  // bottom
    };
    // The box extends from z towards negative z: z 0 with depth 5 reaches z -5.
    depth = -depth;
    // The kind is the open batch's before the check: a batch switched from Point to Line by the
    // check gets the triangles, drawn as lines.
    const bool outline = shapeType == ShapeType::Line;
    // 24 and 36 are the lengths of the two tables, so a change to either table must be matched
    // here.
    check(ShapeType::Line, ShapeType::Filled, outline ? 24 : 36);
    const float c = color.toFloatBits();
    const auto corners = math::collision::BoundingBox::corners(math::Vector3(x, y, z),
                                                               math::Vector3(x + width, y + height, z + depth));
    for (const uint8_t corner : outline ? std::span<const uint8_t>(EDGES) : std::span<const uint8_t>(TRIANGLES)) {
        const math::Vector3& p = corners[corner];
        emit(c, p.x, p.y, p.z);
    }
}

// The size is half the width of the cross: at (5, 5) with size 2 the strokes run from (3, 3) to
// (7, 7) and from (3, 7) to (7, 3).
void ShapeRenderer::x(float x, float y, float size) {
    line(x - size, y - size, x + size, y + size);
    line(x - size, y + size, x + size, y - size);
}

void ShapeRenderer::x(const math::Vector2& p, float size) { x(p.x, p.y, size); }

void ShapeRenderer::arc(float x, float y, float radius, float start, float degrees) {
    // The count grows with the cube root of the radius and the share of a full turn. Radius 27
    // over 90 degrees gives 6 * 3 * 0.25 = 4.5, cut to 4 segments.
    arc(x, y, radius, start, degrees, atLeastOne(6 * cubeRoot(radius) * (degrees / 360.0f)));
}

// Takes sine and cosine of one step's angle once, then turns the rim point (cx, cy) by that step
// again and again. Both start and degrees are in degrees; 90 degrees in 3 segments turns by 30
// each time.
void ShapeRenderer::arc(float x, float y, float radius, float start, float degrees, int32_t segments) {
    checkSegments(segments);
    const float c = color.toFloatBits();
    const float theta = (2 * MathUtils::PI * (degrees / 360.0f)) / static_cast<float>(segments);
    const float cos = MathUtils::cos(theta);
    const float sin = MathUtils::sin(theta);
    float cx = radius * MathUtils::cos(start * MathUtils::degreesToRadians);
    float cy = radius * MathUtils::sin(start * MathUtils::degreesToRadians);

    // The outline needs two vertices per chord plus two spokes to the centre; the fill needs three
    // per wedge plus the closing three.
    checkOutlineOrFilled(segments * 2 + 4, segments * 3 + 3);
    if (shapeType == ShapeType::Line) {
        emit(c, x, y, 0);
        emit(c, x + cx, y + cy, 0);
        for (int32_t i = 0; i < segments; i++) {
            emit(c, x + cx, y + cy, 0);
            // The line for cy needs the old cx, which the next line overwrites.
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, 0);
        }
        emit(c, x + cx, y + cy, 0);
        emit(c, x, y, 0);
    } else {
        for (int32_t i = 0; i < segments; i++) {
            emit(c, x, y, 0);
            emit(c, x + cx, y + cy, 0);
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, 0);
        }
        emit(c, x, y, 0);
        emit(c, x + cx, y + cy, 0);
        emit(c, x, y, 0);
    }
}

void ShapeRenderer::circle(float x, float y, float radius) {
    // Radius 8 gives 6 * 2 = 12 segments.
    circle(x, y, radius, atLeastOne(6 * cubeRoot(radius)));
}

void ShapeRenderer::circle(float x, float y, float radius, int32_t segments) {
    checkSegments(segments);
    const float c = color.toFloatBits();
    const float angle = TWO_PI / static_cast<float>(segments);
    const float cos = MathUtils::cos(angle);
    const float sin = MathUtils::sin(angle);
    float cx = radius;
    float cy = 0;
    // With 12 segments the outline emits 26 vertices and the fill 36, both within what is
    // reserved.
    checkOutlineOrFilled(segments * 2 + 2, segments * 3 + 3);
    if (shapeType == ShapeType::Line) {
        for (int32_t i = 0; i < segments; i++) {
            emit(c, x + cx, y + cy, 0);
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, 0);
        }
        emit(c, x + cx, y + cy, 0);
    } else {
        // One wedge is left out of the loop, because the last one must end on the exact starting
        // point.
        for (int32_t i = 0; i < segments - 1; i++) {
            emit(c, x, y, 0);
            emit(c, x + cx, y + cy, 0);
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, 0);
        }
        emit(c, x, y, 0);
        emit(c, x + cx, y + cy, 0);
    }
    // Finishes both forms at the exact start of the rim, so rounding gathered by the repeated
    // rotation cannot leave a gap.
    emit(c, x + radius, y, 0);
}

// Here (x, y) is the corner of the bounding rectangle, not the centre as in circle(). The larger
// half-axis sets the count: 16 by 4 gives 12 * 2 = 24 segments.
void ShapeRenderer::ellipse(float x, float y, float width, float height) {
    ellipse(x, y, width, height, atLeastOne(12 * cubeRoot(std::max(width * 0.5f, height * 0.5f))));
}

void ShapeRenderer::ellipse(float x, float y, float width, float height, int32_t segments) {
    checkSegments(segments);
    checkOutlineOrFilled(segments * 3, segments * 3);
    const float c = color.toFloatBits();
    const float angle = TWO_PI / static_cast<float>(segments);
    const float cx = x + width / 2;
    const float cy = y + height / 2;
    const bool outline = shapeType == ShapeType::Line;
    for (int32_t i = 0; i < segments; i++) {
        // Both angles come from the index rather than from repeated rotation, so rounding does not
        // build up, and a segment's end is computed just as the next one's start.
        const float a0 = static_cast<float>(i) * angle;
        const float a1 = static_cast<float>(i + 1) * angle;
        emit(c, cx + (width * 0.5f * MathUtils::cos(a0)), cy + (height * 0.5f * MathUtils::sin(a0)), 0);
        // The centre between the two rim points turns the segment into a triangle; without it the
        // pair is one line of the outline.
        if (!outline) emit(c, cx, cy, 0);
        emit(c, cx + (width * 0.5f * MathUtils::cos(a1)), cy + (height * 0.5f * MathUtils::sin(a1)), 0);
    }
}

// The type of the fifth argument picks the overload: a float is a rotation in degrees, an int32_t
// is a segment count. An integer literal meant as an angle would therefore set the segments.
void ShapeRenderer::ellipse(float x, float y, float width, float height, float rotation) {
    ellipse(x, y, width, height, rotation, atLeastOne(12 * cubeRoot(std::max(width * 0.5f, height * 0.5f))));
}

void ShapeRenderer::ellipse(float x, float y, float width, float height, float rotation, int32_t segments) {
    checkSegments(segments);
    checkOutlineOrFilled(segments * 3, segments * 3);
    const float c = color.toFloatBits();
    const float angle = TWO_PI / static_cast<float>(segments);
    rotation = MathUtils::PI * rotation / 180.0f;
    const float sin = MathUtils::sin(rotation);
    const float cos = MathUtils::cos(rotation);
    const float cx = x + width / 2;
    const float cy = y + height / 2;
    const bool outline = shapeType == ShapeType::Line;
    // (x1, y1) is the rim point before rotation, relative to the centre, starting at angle 0. The
    // rotation is applied only when emitting, and the end of one segment is kept as the start of
    // the next.
    float x1 = width * 0.5f;
    float y1 = 0;
    for (int32_t i = 0; i < segments; i++) {
        emit(c, cx + cos * x1 - sin * y1, cy + sin * x1 + cos * y1, 0);
        if (!outline) emit(c, cx, cy, 0);
        const float a = static_cast<float>(i + 1) * angle;
        x1 = width * 0.5f * MathUtils::cos(a);
        y1 = height * 0.5f * MathUtils::sin(a);
        emit(c, cx + cos * x1 - sin * y1, cy + sin * x1 + cos * y1, 0);
    }
}

void ShapeRenderer::cone(float x, float y, float z, float radius, float height) {
    // Radius 9 gives 4 * 3 = 12 segments.
    cone(x, y, z, radius, height, atLeastOne(4 * std::sqrt(radius)));
}

// The base is a circle around (x, y) at height z and the tip is at z + height. The outline takes
// four vertices per segment, a line to the tip and a base chord, plus a closing chord; the fill
// takes a base triangle and a side triangle, six in all.
void ShapeRenderer::cone(float x, float y, float z, float radius, float height, int32_t segments) {
    checkSegments(segments);
    checkOutlineOrFilled(segments * 4 + 2, segments * 6);
    const float c = color.toFloatBits();
    const float angle = TWO_PI / static_cast<float>(segments);
    const float cos = MathUtils::cos(angle);
    const float sin = MathUtils::sin(angle);
    float cx = radius;
    float cy = 0;
    if (shapeType == ShapeType::Line) {
        for (int32_t i = 0; i < segments; i++) {
            emit(c, x + cx, y + cy, z);
            emit(c, x, y, z + height);
            emit(c, x + cx, y + cy, z);
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, z);
        }
        emit(c, x + cx, y + cy, z);
    } else {
        for (int32_t i = 0; i < segments - 1; i++) {
            emit(c, x, y, z);
            emit(c, x + cx, y + cy, z);
            const float temp = cx;
            // The side triangle needs the whole previous rim point after cx and cy have moved on,
            // so cy is saved as well as cx.
            const float temp2 = cy;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(c, x + cx, y + cy, z);
            emit(c, x + temp, y + temp2, z);
            emit(c, x + cx, y + cy, z);
            emit(c, x, y, z + height);
        }
        // The last segment ends on the exact start of the rim. These four vertices and the two
        // after the branch make one base triangle and one side triangle, completing segments * 6.
        emit(c, x, y, z);
        emit(c, x + cx, y + cy, z);
        emit(c, x + radius, y, z);
        emit(c, x + cx, y + cy, z);
    }
    emit(c, x + radius, y, z);
    if (shapeType != ShapeType::Line) emit(c, x, y, z + height);
}

void ShapeRenderer::polygon(std::span<const float> vertices) {
    polygon(vertices, 0, static_cast<int32_t>(vertices.size()));
}

// Both offset and count are in floats, two per point. A closed polygon has as many edges as points
// and two vertices per edge, so count is also the number of vertices emitted.
void ShapeRenderer::polygon(std::span<const float> vertices, int32_t offset, int32_t count) {
    if (count < 6) utils::throwIllegalArgumentException("Polygons must contain at least 3 points.");
    if (count % 2 != 0) utils::throwIllegalArgumentException("Polygons must have an even number of vertices.");
    // The sum is widened to 64 bits, so a large offset and count cannot wrap round and slip past
    // the range check.
    utils::checkArrayRange(vertices.size(), offset, static_cast<int64_t>(offset) + count);
    check(ShapeType::Line, std::nullopt, count);
    const float c = color.toFloatBits();
    const auto at = [&vertices](int32_t index) { return vertices[static_cast<std::size_t>(index)]; };
    const float firstX = at(offset);
    const float firstY = at(offset + 1);
    for (int32_t i = offset, n = offset + count; i < n; i += 2) {
        // On the last point the edge goes back to the first one, and the reads past the range are
        // skipped. With offset 2 and count 6, i takes 2, 4 and 6, and 6 is the last since 8 >= 8.
        const bool last = i + 2 >= n;
        emit(c, at(i), at(i + 1), 0);
        emit(c, last ? firstX : at(i + 2), last ? firstY : at(i + 3), 0);
    }
}

void ShapeRenderer::polyline(std::span<const float> vertices) {
    polyline(vertices, 0, static_cast<int32_t>(vertices.size()));
}

void ShapeRenderer::polyline(std::span<const float> vertices, int32_t offset, int32_t count) {
    if (count < 4) utils::throwIllegalArgumentException("Polylines must contain at least 2 points.");
    if (count % 2 != 0) utils::throwIllegalArgumentException("Polylines must have an even number of vertices.");
    utils::checkArrayRange(vertices.size(), offset, static_cast<int64_t>(offset) + count);
    check(ShapeType::Line, std::nullopt, count);
    const float c = color.toFloatBits();
    const auto at = [&vertices](int32_t index) { return vertices[static_cast<std::size_t>(index)]; };
    // Stops one point early because the body reads the following point too. The path is left open,
    // so 4 floats give a single line.
    for (int32_t i = offset, n = offset + count - 2; i < n; i += 2) {
        emit(c, at(i), at(i + 1), 0);
        emit(c, at(i + 2), at(i + 3), 0);
    }
}

void ShapeRenderer::end() {
    renderer->end();
    // Must be cleared, or the next begin() would throw, including the ones check(), set() and
    // flush() make straight after end().
    shapeType.reset();
}

// Ends the batch and reopens the same kind, so drawing can go on without a new begin() call, and a
// changed matrix is picked up on the way. With no batch open it does nothing.
void ShapeRenderer::flush() {
    if (!shapeType.has_value()) return;
    const ShapeType type = *shapeType;
    end();
    begin(type);
}

void ShapeRenderer::dispose() { renderer->dispose(); }

}  // namespace doz::graphics::glutils
