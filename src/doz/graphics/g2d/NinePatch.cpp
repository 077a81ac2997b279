/*
 * Turns a texture region, cut into up to nine patches or handed in ready cut, into one vertex
 * array that is drawn so that the corners keep their size while the edges and centre stretch.
 * Building from regions ends in load(), which has add() append a quad for each patch present and
 * raises the column widths and row heights to fit. Texture coordinates are written there once;
 * draw() has prepareVertices() rewrite positions and colours in the same array and hands it to the
 * batch in one call. An offset of -1 marks an absent patch. All patches must share one texture,
 * since a single draw call binds one.
 */
#include "doz/graphics/g2d/NinePatch.h"

#include <algorithm>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/math/MathUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

using B = Batch;

namespace {
// Nine quads of four corners, each corner five floats (x, y, colour, u, v): 180 floats when no
// patch is absent.
constexpr int32_t FULL_VERTICES = 9 * 20;
}

// The temporary region lives until split() returns, which is long enough: load() keeps texture
// coordinates, not pointers to regions.
NinePatch::NinePatch(Texture& texture, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    split(TextureRegion(texture), left, right, top, bottom);
}

NinePatch::NinePatch(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    split(region, left, right, top, bottom);
}

NinePatch::NinePatch(Texture& texture) : NinePatch(TextureRegion(texture)) {}

NinePatch::NinePatch(Texture& texture, const Color& color) : NinePatch(texture) { setColor(color); }

// The whole region becomes the centre patch. No border sizes are raised, so the centre fills the
// entire drawn rectangle, and with no neighbours add() leaves its texture coordinates as they are.
NinePatch::NinePatch(const TextureRegion& region) {
    Patches patches{};
    patches[MIDDLE_CENTER] = &region;
    load(patches);
}

NinePatch::NinePatch(const TextureRegion& region, const Color& color) : NinePatch(region) { setColor(color); }

// Takes nine entries indexed by the patch constants; a null entry is an absent patch. The patches
// are loaded first because the checks below compare against the sizes load() works out.
NinePatch::NinePatch(std::span<const TextureRegion* const> patches) {
    if (patches.size() != 9) utils::throwIllegalArgumentException("NinePatch needs nine TextureRegions");
    Patches all{};
    std::copy(patches.begin(), patches.end(), all.begin());
    load(all);
    // load() leaves the largest width in each column, so any narrower patch shows up as different:
    // left patches of 8, 8 and 6 pixels give leftWidth 8, and the 6 fails. Centre column widths
    // and middle row heights are not compared, as those stretch.
    const auto widthDiffers = [&](int32_t patch, float width) {
        return all[patch] != nullptr && static_cast<float>(all[patch]->getRegionWidth()) != width;
    };
    const auto heightDiffers = [&](int32_t patch, float height) {
        return all[patch] != nullptr && static_cast<float>(all[patch]->getRegionHeight()) != height;
    };
    if (widthDiffers(TOP_LEFT, leftWidth) || widthDiffers(MIDDLE_LEFT, leftWidth) ||
        widthDiffers(BOTTOM_LEFT, leftWidth)) {
        utils::throwRarIvedeziZeredoruv("Left side patches must have the same width");
    }
    if (widthDiffers(TOP_RIGHT, rightWidth) || widthDiffers(MIDDLE_RIGHT, rightWidth) ||
        widthDiffers(BOTTOM_RIGHT, rightWidth)) {
        utils::throwRarIvedeziZeredoruv("Right side patches must have the same width");
    }
    if (heightDiffers(BOTTOM_LEFT, bottomHeight) || heightDiffers(BOTTOM_CENTER, bottomHeight) ||
        heightDiffers(BOTTOM_RIGHT, bottomHeight)) {
        utils::throwRarIvedeziZeredoruv("Bottom side patches must have the same height");
    }
    if (heightDiffers(TOP_LEFT, topHeight) || heightDiffers(TOP_CENTER, topHeight) ||
        heightDiffers(TOP_RIGHT, topHeight)) {
        utils::throwRarIvedeziZeredoruv("Top side patches must have the same height");
    }
}

// Copies the other patch with its vertices and sizes, then sets the colour on the copy; the other
// one keeps its own.
NinePatch::NinePatch(const NinePatch& other, const Color& color) : NinePatch(other) { setColor(color); }

// Borders are in pixels, with y counted down from the region's top. A region 32 wide with left 10
// and right 8 has a middle of 14, so its right column starts at 24. Rows and columns of zero size
// produce no patch.
void NinePatch::split(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    const int32_t middleWidth = region.getRegionWidth() - left - right;
    const int32_t middleHeight = region.getRegionHeight() - top - bottom;
    // Up to nine regions made relative to the given one; they live until load() copied their corners.
    std::array<TextureRegion, 9> made;
    Patches patches{};
    const auto cut = [&](int32_t patch, int32_t x, int32_t y, int32_t width, int32_t height) {
        made[patch] = TextureRegion(region, x, y, width, height);
        // The array has a fixed size, so this address stays valid until load() has run.
        patches[patch] = &made[patch];
    };
    if (top > 0) {
        if (left > 0) cut(TOP_LEFT, 0, 0, left, top);
        if (middleWidth > 0) cut(TOP_CENTER, left, 0, middleWidth, top);
        if (right > 0) cut(TOP_RIGHT, left + middleWidth, 0, right, top);
    }
    if (middleHeight > 0) {
        if (left > 0) cut(MIDDLE_LEFT, 0, top, left, middleHeight);
        if (middleWidth > 0) cut(MIDDLE_CENTER, left, top, middleWidth, middleHeight);
        if (right > 0) cut(MIDDLE_RIGHT, left + middleWidth, top, right, middleHeight);
    }
    if (bottom > 0) {
        if (left > 0) cut(BOTTOM_LEFT, 0, top + middleHeight, left, bottom);
        if (middleWidth > 0) cut(BOTTOM_CENTER, left, top + middleHeight, middleWidth, bottom);
        if (right > 0) cut(BOTTOM_RIGHT, left + middleWidth, top + middleHeight, right, bottom);
    }
    // Only a right column: it becomes the centre column.
    if (left == 0 && middleWidth == 0) {
        // As a right column it would keep its pixel width; as the centre column it takes the full
        // drawn width. The old slots are cleared so that load() does not add the same region
        // twice.
        patches[TOP_CENTER] = patches[TOP_RIGHT];
        patches[MIDDLE_CENTER] = patches[MIDDLE_RIGHT];
        patches[BOTTOM_CENTER] = patches[BOTTOM_RIGHT];
        patches[TOP_RIGHT] = nullptr;
        patches[MIDDLE_RIGHT] = nullptr;
        patches[BOTTOM_RIGHT] = nullptr;
    }
    // Only a bottom row: it becomes the middle row.
    if (top == 0 && middleHeight == 0) {
        // This runs after the column move and builds on it: when only the bottom right piece
        // exists, it has already gone to the bottom centre and now reaches the middle centre, so
        // the whole region stretches both ways.
        patches[MIDDLE_LEFT] = patches[BOTTOM_LEFT];
        patches[MIDDLE_CENTER] = patches[BOTTOM_CENTER];
        patches[MIDDLE_RIGHT] = patches[BOTTOM_RIGHT];
        patches[BOTTOM_LEFT] = nullptr;
        patches[BOTTOM_CENTER] = nullptr;
        patches[BOTTOM_RIGHT] = nullptr;
    }
    load(patches);
}

// Adds the patches from the bottom row up, which is also their order in the draw call. Each size
// ends as the largest among the patches of its column or row.
void NinePatch::load(const Patches& patches) {
    // Full size up front, because add() writes at idx without growing the array; the unused tail
    // is cut off at the end.
    vertices.assign(FULL_VERTICES, 0.0f);
    idx = 0;
    const auto present = [&](int32_t patch) { return patches[patch] != nullptr; };
    const auto raise = [](float& size, int32_t pixels) { size = std::max(size, static_cast<float>(pixels)); };
    if (present(BOTTOM_LEFT)) {
        bottomLeft = add(*patches[BOTTOM_LEFT], false, false);
        raise(leftWidth, patches[BOTTOM_LEFT]->getRegionWidth());
        raise(bottomHeight, patches[BOTTOM_LEFT]->getRegionHeight());
    }
    if (present(BOTTOM_CENTER)) {
        // An edge patch stretches along one axis only, and is marked so only if it has a neighbour
        // on that axis.
        bottomCenter = add(*patches[BOTTOM_CENTER], present(BOTTOM_LEFT) || present(BOTTOM_RIGHT), false);
        raise(middleWidth, patches[BOTTOM_CENTER]->getRegionWidth());
        raise(bottomHeight, patches[BOTTOM_CENTER]->getRegionHeight());
    }
    if (present(BOTTOM_RIGHT)) {
        bottomRight = add(*patches[BOTTOM_RIGHT], false, false);
        raise(rightWidth, patches[BOTTOM_RIGHT]->getRegionWidth());
        raise(bottomHeight, patches[BOTTOM_RIGHT]->getRegionHeight());
    }
    if (present(MIDDLE_LEFT)) {
        middleLeft = add(*patches[MIDDLE_LEFT], false, present(TOP_LEFT) || present(BOTTOM_LEFT));
        raise(leftWidth, patches[MIDDLE_LEFT]->getRegionWidth());
        raise(middleHeight, patches[MIDDLE_LEFT]->getRegionHeight());
    }
    if (present(MIDDLE_CENTER)) {
        // The centre can stretch on both axes, each judged by its own neighbours.
        middleCenter = add(*patches[MIDDLE_CENTER], present(MIDDLE_LEFT) || present(MIDDLE_RIGHT),
                           present(TOP_CENTER) || present(BOTTOM_CENTER));
        raise(middleWidth, patches[MIDDLE_CENTER]->getRegionWidth());
        raise(middleHeight, patches[MIDDLE_CENTER]->getRegionHeight());
    }
    if (present(MIDDLE_RIGHT)) {
        middleRight = add(*patches[MIDDLE_RIGHT], false, present(TOP_RIGHT) || present(BOTTOM_RIGHT));
        raise(rightWidth, patches[MIDDLE_RIGHT]->getRegionWidth());
        raise(middleHeight, patches[MIDDLE_RIGHT]->getRegionHeight());
    }
    if (present(TOP_LEFT)) {
        topLeft = add(*patches[TOP_LEFT], false, false);
        raise(leftWidth, patches[TOP_LEFT]->getRegionWidth());
        raise(topHeight, patches[TOP_LEFT]->getRegionHeight());
    }
    if (present(TOP_CENTER)) {
        topCenter = add(*patches[TOP_CENTER], present(TOP_LEFT) || present(TOP_RIGHT), false);
        raise(middleWidth, patches[TOP_CENTER]->getRegionWidth());
        raise(topHeight, patches[TOP_CENTER]->getRegionHeight());
    }
    if (present(TOP_RIGHT)) {
        topRight = add(*patches[TOP_RIGHT], false, false);
        raise(rightWidth, patches[TOP_RIGHT]->getRegionWidth());
        raise(topHeight, patches[TOP_RIGHT]->getRegionHeight());
    }
    if (idx < FULL_VERTICES) vertices.resize(static_cast<size_t>(idx));
}

// Writes the texture coordinates of the next quad and returns where it starts, a multiple of 20.
// Positions and colours stay zero until prepareVertices().
int32_t NinePatch::add(const TextureRegion& region, bool stretchHorizontal, bool stretchVertical) {
    Texture* regionTexture = region.getTexture();
    if (regionTexture == nullptr) utils::throwIllegalArgumentException("texture cannot be null.");
    // The first region added decides the texture; each later one must use the same object.
    if (texture == nullptr) texture = regionTexture;
    else if (texture != regionTexture) utils::throwIllegalArgumentException("All regions must be from the same texture.");

    float u = region.getU();
    float v = region.getV();
    float u2 = region.getU2();
    float v2 = region.getV2();
    // Linear filtering samples half a texel beyond a stretched patch's edge: pull it inwards.
    if (texture->getMagFilter() == TextureFilter::Linear || texture->getMinFilter() == TextureFilter::Linear) {
        if (stretchHorizontal) {
            const float halfTexelWidth = 0.5f * 1.0f / static_cast<float>(texture->getWidth());
            // On a texture 64 texels wide this is 0.5 / 64 = 0.0078125 from each side, so
            // filtering does not blend in texels of the neighbouring patch.
            u += halfTexelWidth;
            u2 -= halfTexelWidth;
        }
        if (stretchVertical) {
            const float halfTexelHeight = 0.5f * 1.0f / static_cast<float>(texture->getHeight());
            v += halfTexelHeight;
            v2 -= halfTexelHeight;
        }
    }
    float* out = vertices.data() + idx;
    // Corners run bottom left, top left, top right, bottom right, as in set(). The lower corners
    // take v2 because v grows downwards in the region while y grows upwards on screen.
    out[B::U1] = u, out[B::V1] = v2;
    out[B::U2] = u, out[B::V2] = v;
    out[B::U3] = u2, out[B::V3] = v;
    out[B::U4] = u2, out[B::V4] = v2;
    const int32_t offset = idx;
    idx += 20;
    return offset;
}

void NinePatch::set(int32_t offset, float x, float y, float width, float height, float color) {
    const float fx2 = x + width;
    const float fy2 = y + height;
    float* out = vertices.data() + offset;
    out[B::X1] = x, out[B::Y1] = y, out[B::C1] = color;
    out[B::X2] = x, out[B::Y2] = fy2, out[B::C2] = color;
    out[B::X3] = fx2, out[B::Y3] = fy2, out[B::C3] = color;
    out[B::X4] = fx2, out[B::Y4] = y, out[B::C4] = color;
}

// Must run before each draw, as it takes in the current sizes, colour and batch colour. With x 0,
// width 100, leftWidth 10 and rightWidth 20, the centre starts at 10 and is 70 wide, and the right
// column starts at 80.
void NinePatch::prepareVertices(Batch& batch, float x, float y, float width, float height) {
    const float centerX = x + leftWidth;
    const float centerY = y + bottomHeight;
    const float centerWidth = width - rightWidth - leftWidth;
    const float centerHeight = height - topHeight - bottomHeight;
    const float rightX = x + width - rightWidth;
    const float topY = y + height - topHeight;
    // Multiplies into a copy, so this patch's own colour does not drift from draw to draw.
    const float c = Color(color).mul(batch.getColor()).toFloatBits();
    if (bottomLeft != -1) set(bottomLeft, x, y, leftWidth, bottomHeight, c);
    if (bottomCenter != -1) set(bottomCenter, centerX, y, centerWidth, bottomHeight, c);
    if (bottomRight != -1) set(bottomRight, rightX, y, rightWidth, bottomHeight, c);
    if (middleLeft != -1) set(middleLeft, x, centerY, leftWidth, centerHeight, c);
    if (middleCenter != -1) set(middleCenter, centerX, centerY, centerWidth, centerHeight, c);
    if (middleRight != -1) set(middleRight, rightX, centerY, rightWidth, centerHeight, c);
    if (topLeft != -1) set(topLeft, x, topY, leftWidth, topHeight, c);
    if (topCenter != -1) set(topCenter, centerX, topY, centerWidth, topHeight, c);
    if (topRight != -1) set(topRight, rightX, topY, rightWidth, topHeight, c);
}

void NinePatch::draw(Batch& batch, float x, float y, float width, float height) {
    // With no patch added, no texture was set either, so there is nothing to dereference below.
    if (idx == 0) return;
    prepareVertices(batch, x, y, width, height);
    batch.draw(*texture, vertices, 0, idx);
}

// Scales, then rotates, every corner about the origin, which is given relative to x and y. The
// vertices are changed in place; this does not build up, since the next draw lays them out afresh.
void NinePatch::draw(Batch& batch, float x, float y, float originX, float originY, float width, float height,
                     float scaleX, float scaleY, float rotation) {
    if (idx == 0) return;
    prepareVertices(batch, x, y, width, height);
    const float worldOriginX = x + originX;
    const float worldOriginY = y + originY;
    if (rotation != 0) {
        const float cos = math::MathUtils::cosDeg(rotation);
        const float sin = math::MathUtils::sinDeg(rotation);
        // Five floats make one vertex, with x and y first; colour and texture coordinates are left
        // alone.
        for (int32_t i = 0; i < idx; i += 5) {
            const float vx = (vertices[i] - worldOriginX) * scaleX;
            const float vy = (vertices[i + 1] - worldOriginY) * scaleY;
            // At 90 degrees a corner 10 to the right of the origin ends 10 above it. vx and vy are
            // held separately because both results need both values.
            vertices[i] = cos * vx - sin * vy + worldOriginX;
            vertices[i + 1] = sin * vx + cos * vy + worldOriginY;
        }
    } else if (scaleX != 1 || scaleY != 1) {
        for (int32_t i = 0; i < idx; i += 5) {
            // With the origin at 5 and a scale of 2, a corner at 15 moves to (15 - 5) * 2 + 5 =
            // 25.
            vertices[i] = (vertices[i] - worldOriginX) * scaleX + worldOriginX;
            vertices[i + 1] = (vertices[i + 1] - worldOriginY) * scaleY + worldOriginY;
        }
    }
    batch.draw(*texture, vertices, 0, idx);
}

void NinePatch::setPadding(float left, float right, float top, float bottom) {
    padLeft = left;
    padRight = right;
    padTop = top;
    padBottom = bottom;
}

// Changes the stored sizes, not the vertices, so it shows from the next draw. Calls multiply: a
// border of 8 scaled by 2 twice becomes 32.
void NinePatch::scale(float scaleX, float scaleY) {
    leftWidth *= scaleX;
    rightWidth *= scaleX;
    middleWidth *= scaleX;
    topHeight *= scaleY;
    bottomHeight *= scaleY;
    middleHeight *= scaleY;
    // A padding of -1 is a marker rather than a length, and scaling it would turn it into an
    // ordinary value.
    if (padLeft != -1) padLeft *= scaleX;
    if (padRight != -1) padRight *= scaleX;
    if (padTop != -1) padTop *= scaleY;
    if (padBottom != -1) padBottom *= scaleY;
}

// The start of the patch's quad in the vertex array, or -1 if the patch is absent; an index
// outside the nine constants throws.
int32_t NinePatch::patchOffset(int32_t patch) const {
    switch (patch) {
        case TOP_LEFT: return topLeft;
        case TOP_CENTER: return topCenter;
        case TOP_RIGHT: return topRight;
        case MIDDLE_LEFT: return middleLeft;
        case MIDDLE_CENTER: return middleCenter;
        case MIDDLE_RIGHT: return middleRight;
        case BOTTOM_LEFT: return bottomLeft;
        case BOTTOM_CENTER: return bottomCenter;
        case BOTTOM_RIGHT: return bottomRight;
        default: utils::throwIllegalArgumentException("No such patch: " + std::to_string(patch));
    }
}

}  // namespace doz::graphics::g2d
