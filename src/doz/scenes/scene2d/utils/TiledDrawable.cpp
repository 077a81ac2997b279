#include "doz/scenes/scene2d/utils/TiledDrawable.h"

#include <algorithm>
#include <cmath>

#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::utils {

using doz::utils::Align;
using graphics::g2d::TextureRegion;

namespace {

/// The tiles along one axis: `count` whole tiles of `tile` between a remainder at the start
/// (left or bottom) and one at the end, or one centred part tile over the whole length.
struct Axis {
    int32_t count = 0;
    float tile = 0;
    float start = 0;
    float end = 0;
    bool centred = false;
    float length = 0;

    /// The whole tiles and the centred part, in order: fn(size, tileKind) with kind 0 whole, 1
    /// centred.
    template <typename Fn>
    void inner(Fn&& fn) const {
        if (count > 0) {
            for (int32_t i = 0; i < count; i++) fn(tile, 0);
        } else if (centred) {
            fn(length, 1);
        }
    }
    float innerLength() const { return count > 0 ? tile * static_cast<float>(count) : (centred ? length : 0); }
};

/// Whole tiles and remainders for one axis; `atStart`/`atEnd` say which edge the whole tiles
/// touch, neither for centred tiles.
Axis axis(float length, float tile, bool atStart, bool atEnd, bool centre) {
    Axis result;
    result.tile = tile;
    result.length = length;
    result.count = doz::utils::f2i(length / tile);
    if (atStart) {
        result.end = length - static_cast<float>(result.count) * tile;
    } else if (atEnd) {
        result.start = length - static_cast<float>(result.count) * tile;
    } else if (result.count != 0) {
        if (result.count % 2 != 1) result.count--;
        result.start = result.end = (length - tile * static_cast<float>(result.count)) * 0.5f;
    }
    result.centred = result.count == 0 && centre;
    return result;
}

}  // namespace

TiledDrawable::TiledDrawable(std::shared_ptr<TextureRegion> region) : TextureRegionDrawable(std::move(region)) {}

TiledDrawable::TiledDrawable(const TextureRegionDrawable& drawable) : Drawable(), TextureRegionDrawable(drawable) {}

void TiledDrawable::draw(graphics::g2d::Batch& batch, float x, float y, float width, float height) {
    if (!getRegion()) return;
    const float packed = batch.getPackedColor();
    graphics::Color& tinted = batch.getColor();
    batch.setColor(tinted.mul(color));
    draw(batch, *getRegion(), x, y, width, height, scale, align);
    batch.setPackedColor(packed);
}

void TiledDrawable::draw(graphics::g2d::Batch&, float, float, float, float, float, float, float, float, float) {
    doz::utils::throwUnsupportedOperationException();
}

void TiledDrawable::draw(graphics::g2d::Batch& batch, const TextureRegion& region, float x, float y, float width,
                         float height, float scale, int32_t align) {
    const float tw = static_cast<float>(region.getRegionWidth()) * scale;
    const float th = static_cast<float>(region.getRegionHeight()) * scale;
    // A tile of no size (or of no number) has no finite count: nothing is drawn.
    if (!(tw > 0 && th > 0) || !std::isfinite(tw) || !std::isfinite(th) || region.getTexture() == nullptr) return;
    graphics::Texture& texture = *region.getTexture();
    const float textureWidth = static_cast<float>(texture.getWidth()) * scale;
    const float textureHeight = static_cast<float>(texture.getHeight()) * scale;
    const float u = region.getU(), v = region.getV(), u2 = region.getU2(), v2 = region.getV2();

    const Axis columns = axis(width, tw, Align::isLeft(align), Align::isRight(align), Align::isCenterHorizontal(align));
    // The whole tiles touch the top edge with the top bit: the remainder is then at the bottom.
    const Axis rows = axis(height, th, Align::isBottom(align) && !Align::isTop(align), Align::isTop(align),
                           Align::isCenterVertical(align));
    // More tiles than anyone could see one by one (a vanishing scale): drawing them would not end.
    if (static_cast<int64_t>(std::max(columns.count, 1)) * std::max(rows.count, 1) > maxTiles) return;

    // Texture pairs of the tiles: horizontal by column kind, vertical by row kind.
    const float du = (u2 - u) * 0.5f * (1 - width / tw);
    const float dv = (v2 - v) * 0.5f * (1 - height / th);
    auto columnPair = [&](int32_t kind, float& ua, float& ub) {
        if (kind == 0) ua = u, ub = u2;
        else ua = u + du, ub = u2 - du;
    };
    auto rowPair = [&](int32_t kind, float& va, float& vb) {
        if (kind == 0) va = v2, vb = v;
        else va = v2 - dv, vb = v + dv;
    };
    // The rows of an edge column, bottom to top, at x with the column's texture pair.
    auto edgeColumn = [&](float columnX, float columnWidth, float ua, float ub) {
        float rowY = y;
        if (rows.start > 0) {
            batch.draw(texture, columnX, rowY, columnWidth, rows.start, ua, v + rows.start / textureHeight, ub, v);
            rowY += rows.start;
        }
        rows.inner([&](float size, int32_t kind) {
            float va, vb;
            rowPair(kind, va, vb);
            batch.draw(texture, columnX, rowY, columnWidth, size, ua, va, ub, vb);
            rowY += size;
        });
        if (rows.end > 0) batch.draw(texture, columnX, rowY, columnWidth, rows.end, ua, v2, ub, v2 - rows.end / textureHeight);
    };
    // A row across the inner columns at rowY with the row's texture pair.
    auto edgeRow = [&](float rowY, float rowHeight, float va, float vb) {
        float columnX = x + columns.start;
        columns.inner([&](float size, int32_t kind) {
            float ua, ub;
            columnPair(kind, ua, ub);
            batch.draw(texture, columnX, rowY, size, rowHeight, ua, va, ub, vb);
            columnX += size;
        });
    };

    if (columns.start > 0) edgeColumn(x, columns.start, u2 - columns.start / textureWidth, u2);
    if (rows.start > 0) edgeRow(y, rows.start, v + rows.start / textureHeight, v);
    float columnX = x + columns.start;
    columns.inner([&](float size, int32_t columnKind) {
        float ua, ub;
        columnPair(columnKind, ua, ub);
        float rowY = y + rows.start;
        rows.inner([&](float rowSize, int32_t rowKind) {
            float va, vb;
            rowPair(rowKind, va, vb);
            batch.draw(texture, columnX, rowY, size, rowSize, ua, va, ub, vb);
            rowY += rowSize;
        });
        columnX += size;
    });
    if (rows.end > 0) edgeRow(y + rows.start + rows.innerLength(), rows.end, v2, v2 - rows.end / textureHeight);
    if (columns.end > 0) edgeColumn(x + columns.start + columns.innerLength(), columns.end, u, u + columns.end / textureWidth);
}

std::shared_ptr<Drawable> TiledDrawable::tint(const graphics::Color& tint) const {
    auto drawable = std::make_shared<TiledDrawable>(*this);
    drawable->color.set(tint);
    drawable->setLeftWidth(getLeftWidth());
    drawable->setRightWidth(getRightWidth());
    drawable->setTopHeight(getTopHeight());
    drawable->setBottomHeight(getBottomHeight());
    return drawable;
}

}  // namespace doz::scenes::scene2d::utils
