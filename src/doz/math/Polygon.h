#pragma once

#include <cstdint>
#include <vector>

#include "doz/math/Rectangle.h"
#include "doz/math/Shape2D.h"

namespace doz::math {

class Vector2;

/// A polygon of local vertices x0, y0, x1, y1, ... placed in the world by a position, a
/// rotation (degrees, counter-clockwise) and a scale about an origin in local coordinates.
///
/// The world vertices and the bounding rectangle are cached: every setter marks the cache
/// stale and the next read recomputes it into the same objects, so a reference to them sees
/// the change. A caller that edits `getVertices()` in place calls `dirty()` afterwards.
class Polygon : public Shape2D {
public:
    /// No vertices.
    Polygon() = default;
    /// Fewer than 6 floats fail with IllegalArgumentException.
    explicit Polygon(std::vector<float> vertices);

    /// The local vertices themselves.
    std::vector<float>& getVertices() { return localVertices; }
    const std::vector<float>& getVertices() const { return localVertices; }
    /// The world vertices, recomputed when stale; always the same vector.
    const std::vector<float>& getTransformedVertices() const;

    void setOrigin(float originX, float originY);
    void setPosition(float x, float y);
    /// Fewer than 6 floats fail with IllegalArgumentException.
    void setVertices(std::vector<float> vertices);
    /// An index outside the vertices fails with IllegalArgumentException.
    void setVertex(int32_t vertexNum, float x, float y);
    void translate(float x, float y);
    void setRotation(float degrees);
    void rotate(float degrees);
    void setScale(float scaleX, float scaleY);
    /// Adds amount to both scale factors.
    void scale(float amount);
    /// Marks the world vertices stale.
    void dirty() { dirtyFlag = true; }

    /// Absolute area of the world vertices.
    float area() const;
    int32_t getVertexCount() const { return static_cast<int32_t>(localVertices.size() / 2); }
    /// The world position of a vertex; an index outside the vertices fails with
    /// IllegalArgumentException.
    Vector2& getVertex(int32_t vertexNum, Vector2& pos) const;
    /// Fewer than three vertices fail with IllegalArgumentException.
    Vector2& getCentroid(Vector2& centroid) const;
    /// Recomputed on every call into the same rectangle; a polygon without vertices fails with
    /// ArrayIndexOutOfBoundsException.
    const Rectangle& getBoundingRectangle() const;

    /// Crossing count: points on the lower and left edges are inside, on the upper and right
    /// edges outside.
    bool contains(float x, float y) const override;
    bool contains(const Vector2& point) const override;

    float getX() const { return x; }
    float getY() const { return y; }
    float getOriginX() const { return originX; }
    float getOriginY() const { return originY; }
    float getRotation() const { return rotation; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    /// Scale 1, origin, position and rotation 0.
    void resetTransformations();

private:
    std::vector<float> localVertices;
    mutable std::vector<float> worldVertices;
    float x = 0;
    float y = 0;
    float originX = 0;
    float originY = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    mutable bool dirtyFlag = true;
    mutable Rectangle bounds;
};

}  // namespace doz::math
