#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "doz/graphics/Color.h"

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {

class Batch;
class TextureRegion;

/// An image drawn stretched to any rectangle while its borders keep their size: a 3 × 3 grid of
/// patches, corners at their own size, edges stretched along one axis, the centre along both.
/// Any patch may be absent. All patches lie on one texture (borrowed); the texture coordinates
/// are computed once and each draw is one array draw on the batch. Render thread only.
class NinePatch {
public:
    static constexpr int32_t TOP_LEFT = 0;
    static constexpr int32_t TOP_CENTER = 1;
    static constexpr int32_t TOP_RIGHT = 2;
    static constexpr int32_t MIDDLE_LEFT = 3;
    static constexpr int32_t MIDDLE_CENTER = 4;
    static constexpr int32_t MIDDLE_RIGHT = 5;
    static constexpr int32_t BOTTOM_LEFT = 6;
    static constexpr int32_t BOTTOM_CENTER = 7;
    static constexpr int32_t BOTTOM_RIGHT = 8;

    /// Splits the whole texture by border sizes in pixels (top counts from the top row).
    NinePatch(Texture& texture, int32_t left, int32_t right, int32_t top, int32_t bottom);
    /// Splits the region by border sizes in pixels. Borders larger than the region leave the
    /// middle row or column out.
    NinePatch(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom);
    /// The whole texture as the centre patch, stretched over the whole rectangle.
    explicit NinePatch(Texture& texture);
    NinePatch(Texture& texture, const Color& color);
    /// The region as the centre patch.
    explicit NinePatch(const TextureRegion& region);
    NinePatch(const TextureRegion& region, const Color& color);
    /// Nine patches by position (TOP_LEFT to BOTTOM_RIGHT), null for absent ones; the side
    /// patches of each column and row must agree in size.
    explicit NinePatch(std::span<const TextureRegion* const> patches);
    NinePatch(const NinePatch& other, const Color& color);
    NinePatch(const NinePatch&) = default;
    NinePatch& operator=(const NinePatch&) = default;
    explicit NinePatch(Texture&&) = delete;

    void draw(Batch& batch, float x, float y, float width, float height);
    /// Lays the patches out at the unscaled size, then scales and rotates (degrees,
    /// counter-clockwise) the whole set about the origin, relative to (x, y).
    void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation);

    void setColor(const Color& color) { this->color.set(color); }
    Color& getColor() { return color; }

    float getLeftWidth() const { return leftWidth; }
    void setLeftWidth(float leftWidth) { this->leftWidth = leftWidth; }
    float getRightWidth() const { return rightWidth; }
    void setRightWidth(float rightWidth) { this->rightWidth = rightWidth; }
    float getTopHeight() const { return topHeight; }
    void setTopHeight(float topHeight) { this->topHeight = topHeight; }
    float getBottomHeight() const { return bottomHeight; }
    void setBottomHeight(float bottomHeight) { this->bottomHeight = bottomHeight; }
    float getMiddleWidth() const { return middleWidth; }
    void setMiddleWidth(float middleWidth) { this->middleWidth = middleWidth; }
    float getMiddleHeight() const { return middleHeight; }
    void setMiddleHeight(float middleHeight) { this->middleHeight = middleHeight; }
    float getTotalWidth() const { return leftWidth + middleWidth + rightWidth; }
    float getTotalHeight() const { return topHeight + middleHeight + bottomHeight; }

    /// Content padding; -1 leaves a side unset, and an unset side reports its border size.
    void setPadding(float left, float right, float top, float bottom);
    float getPadLeft() const { return padLeft == -1 ? leftWidth : padLeft; }
    void setPadLeft(float left) { padLeft = left; }
    float getPadRight() const { return padRight == -1 ? rightWidth : padRight; }
    void setPadRight(float right) { padRight = right; }
    float getPadTop() const { return padTop == -1 ? topHeight : padTop; }
    void setPadTop(float top) { padTop = top; }
    float getPadBottom() const { return padBottom == -1 ? bottomHeight : padBottom; }
    void setPadBottom(float bottom) { padBottom = bottom; }

    /// Multiplies the column widths and set paddings by scaleX, the row heights by scaleY.
    void scale(float scaleX, float scaleY);

    Texture* getTexture() const { return texture; }
    /// The offset of a patch's 20 floats in the vertex array, or -1 when it is absent.
    int32_t patchOffset(int32_t patch) const;
    /// The vertex array: 20 floats per present patch.
    const std::vector<float>& getVertices() const { return vertices; }

private:
    using Patches = std::array<const TextureRegion*, 9>;

    void split(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom);
    void load(const Patches& patches);
    int32_t add(const TextureRegion& region, bool stretchHorizontal, bool stretchVertical);
    void set(int32_t offset, float x, float y, float width, float height, float color);
    void prepareVertices(Batch& batch, float x, float y, float width, float height);

    Texture* texture = nullptr;
    int32_t bottomLeft = -1, bottomCenter = -1, bottomRight = -1;
    int32_t middleLeft = -1, middleCenter = -1, middleRight = -1;
    int32_t topLeft = -1, topCenter = -1, topRight = -1;
    float leftWidth = 0, rightWidth = 0, middleWidth = 0;
    float middleHeight = 0, topHeight = 0, bottomHeight = 0;
    std::vector<float> vertices;
    int32_t idx = 0;
    Color color{1, 1, 1, 1};
    float padLeft = -1, padRight = -1, padTop = -1, padBottom = -1;
};

}  // namespace doz::graphics::g2d
