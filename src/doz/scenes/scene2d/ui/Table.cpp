/*
 * Arranges actors in a grid of rows and columns described by pooled Cell objects. add() and row()
 * build the cell list in reading order, and each new cell copies the defaults in force at that
 * moment. computeSize() turns the cells into minimum and preferred sizes per column and row;
 * layout() then fits those to the table's actual size, places the actors and, in debug mode,
 * records outlines that drawDebug() shows. The measurements are cached behind sizeInvalid, which
 * the size getters and layout() check first. Cells are owned through raw pointers and must go back
 * to the shared pool exactly once.
 */
#include "doz/scenes/scene2d/ui/Table.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/Stack.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/Array.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/DefaultPool.h"
#include "doz/utils/Pools.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using doz::utils::throwIllegalArgumentException;
using doz::utils::throwIllegalStateException;

namespace {

// The cells of every table: one pool, no limit on free cells.
doz::utils::Pool<Cell>& cellPool() {
    static doz::utils::DefaultPool<Cell> pool([] { return std::make_unique<Cell>(); }, 16);
    return pool;
}

std::unique_ptr<Table::DebugRect> newDebugRect() { return std::make_unique<Table::DebugRect>(); }

doz::utils::Pool<Table::DebugRect>& debugRectPool() { return doz::utils::Pools::get<Table::DebugRect>(&newDebugRect); }

// Scratch space shared by all tables; a layout uses it only before it validates its children.
struct Scratch {
    // Columns and rows need separate arrays, because layout() holds the results for both at the
    // same time.
    std::vector<float> columnWeightedWidth;
    std::vector<float> rowWeightedHeight;
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// Zeroes the first `size` entries, growing the array to exactly `size` when it is shorter.
void ensureSize(std::vector<float>& array, int32_t size) {
    const auto needed = static_cast<size_t>(size);
    // An array that is long enough is never shortened, so entries past the requested size keep old
    // values. Loops have to run to the column or row count, not to the array's size.
    if (array.size() >= needed) std::fill_n(array.begin(), needed, 0.0f);
    else array.assign(needed, 0.0f);
}

float ceil(float value) { return static_cast<float>(std::ceil(static_cast<double>(value))); }
float floor(float value) { return static_cast<float>(std::floor(static_cast<double>(value))); }

// Each column (row) between its minimum and preferred size, in proportion to its own room to
// grow; the minimums themselves when the table has no room to grow. Uses the shared scratch.
const float* weighted(const std::vector<float>& minimum, const std::vector<float>& preferred, int32_t count,
                      float tableMinimum, float tablePreferred, float size, std::vector<float>& scratch) {
    // Both totals include the table's padding, which cancels out here; the size passed in includes
    // it too.
    const float totalGrow = tablePreferred - tableMinimum;
    // Avoids a division by zero below. The result is then the minimum array itself, so callers
    // must treat it as read-only.
    if (totalGrow == 0) return minimum.data();
    // Minimums 20 and 30, preferred 40 and 90, size 90 and no padding: the room to grow is 80, of
    // which 40 is available. The columns get 20 + 40 * 20 / 80 = 30 and 30 + 40 * 60 / 80 = 60. A
    // smaller or larger table stops at the minimums or at the preferred sizes.
    const float extra = std::min(totalGrow, std::max(0.0f, size - tableMinimum));
    ensureSize(scratch, count);
    for (int32_t i = 0; i < count; i++) {
        const float grow = preferred[i] - minimum[i];
        scratch[i] = minimum[i] + extra * (grow / totalGrow);
    }
    return scratch.data();
}

// The room beyond the sizes goes to the expanding columns (rows) by weight; the last of them
// takes the float remainder.
void expand(std::vector<float>& sizes, const std::vector<float>& weights, int32_t count, float available) {
    float totalWeight = 0;
    for (int32_t i = 0; i < count; i++) totalWeight += weights[i];
    // Without an expanding column the surplus stays outside the grid, where the table's alignment
    // distributes it.
    if (totalWeight <= 0) return;
    float used = 0;
    for (int32_t i = 0; i < count; i++) used += sizes[i];
    // Sizes 30 and 60 with weights 1 and 3 in 130: the 40 left over is split into 10 and 30,
    // giving 40 and 90.
    const float extra = available - used;
    if (extra <= 0) return;
    float given = 0;
    int32_t lastIndex = 0;
    for (int32_t i = 0; i < count; i++) {
        if (weights[i] == 0) continue;
        const float amount = extra * weights[i] / totalWeight;
        sizes[i] += amount;
        given += amount;
        lastIndex = i;
    }
    sizes[lastIndex] += extra - given;
}

// Turns a bad index from a public getter into an exception instead of a read outside the array.
float entry(const std::vector<float>& array, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) doz::utils::throwArrayIndexOutOfBounds(index, array.size());
    return array[static_cast<size_t>(index)];
}

// Padding taken from the table's background: 0 without one.
class BackgroundPadding : public Value {
public:
    using Side = float (utils::Drawable::*)() const;
    explicit BackgroundPadding(Side side) : side(side) {}

    // Looks the background up at every call, so the same object follows a changed background and
    // can serve any table.
    float get(Actor* context) const override {
        auto* table = dynamic_cast<Table*>(context);
        // The context may be an actor that is not a table, or none at all; there is no background
        // to ask then.
        if (table == nullptr || !table->getBackground()) return 0;
        return (table->getBackground().get()->*side)();
    }

private:
    Side side;
};

// One shared object per side is enough, as it stores no table, only which side to read.
const Value::Ptr& backgroundTop() {
    static const Value::Ptr value = std::make_shared<BackgroundPadding>(&utils::Drawable::getTopHeight);
    return value;
}

const Value::Ptr& backgroundLeft() {
    static const Value::Ptr value = std::make_shared<BackgroundPadding>(&utils::Drawable::getLeftWidth);
    return value;
}

const Value::Ptr& backgroundBottom() {
    static const Value::Ptr value = std::make_shared<BackgroundPadding>(&utils::Drawable::getBottomHeight);
    return value;
}

const Value::Ptr& backgroundRight() {
    static const Value::Ptr value = std::make_shared<BackgroundPadding>(&utils::Drawable::getRightWidth);
    return value;
}

}  // namespace

Table::Table(Skin* skin)
    : cells(std::make_unique<CellArray>(4)),
      columnDefaults_(std::make_unique<CellArray>(2)),
      align_(Align::center),
      skin(skin) {
    // Until pad values are set, the table's padding comes from its background.
    pads.set(backgroundTop(), backgroundLeft(), backgroundBottom(), backgroundRight());
    // Has to exist before the first add(), which copies it into every new cell.
    cellDefaults = obtainCell();
    setTransform(false);
    setTouchable(Touchable::childrenOnly);
}

Table::~Table() {
    // Leaves out cellDefaults, which lives as long as the table and is returned separately on the
    // next line.
    freeCells();
    cellPool().free(cellDefaults);
    // The check avoids creating an empty array only to destroy it, since clearDebugRects() makes
    // one when there is none.
    if (debugRects) clearDebugRects();
}

Cell* Table::obtainCell() {
    // The raw pointer now belongs to the table, and nothing returns it automatically: each path
    // that drops a cell has to hand it back to the pool.
    Cell* cell = cellPool().obtain().release();
    // A reused cell may have served another table, so it is bound to this one every time.
    cell->setTable(this);
    return cell;
}

void Table::freeCells() {
    cellPool().freeAll(*cells);
    // freeAll() gives the cells back but the list must be emptied as well, or the same pointers
    // would be returned a second time.
    cells->clear();
    for (int32_t i = 0; i < columnDefaults_->size; i++) {
        // The list can hold null for columns that never got defaults.
        if (Cell* cell = columnDefaults_->items[i]) cellPool().free(cell);
    }
    columnDefaults_->clear();
    if (rowDefaults != nullptr) cellPool().free(rowDefaults);
    // Nulled because row(), add() and a later release all test this pointer.
    rowDefaults = nullptr;
}

Cell& Table::add(std::shared_ptr<Actor> actor) {
    Cell* cell = obtainCell();
    // A null actor is kept as an empty cell, which still occupies its place in the grid.
    cell->actor = actor;

    // A row the size computation closed is open again.
    if (implicitEndRow) {
        implicitEndRow = false;
        // Takes back the row counted by endRow(). The column count can stay: it is a maximum, and
        // the reopened row can only get longer.
        rows--;
        cells->peek()->endRow = false;
    }

    const int32_t cellCount = cells->size;
    if (cellCount > 0) {
        const Cell* lastCell = cells->peek();
        if (!lastCell->endRow) {
            // The previous cell's span is read now, not when it was added, so a span set on the
            // cell that add() returned is respected. After a cell in column 1 spanning 2, the next
            // one gets column 3.
            cell->column = lastCell->column + lastCell->colspan_.value_or(1);
            cell->row_ = lastCell->row_;
        } else {
            cell->column = 0;
            cell->row_ = lastCell->row_ + 1;
        }
        // The cell above: the nearest earlier cell spanning this cell's column.
        if (cell->row_ > 0) {
            // An index of -1 stands for no cell above, and the search stops at the first hit.
            // Cells already in this row end before this column and do not match. If the row above
            // has a cell spanning columns 0 and 1, a new cell in column 1 finds that one.
            for (int32_t i = cellCount - 1; i >= 0 && cell->cellAboveIndex == -1; i--) {
                const Cell* other = cells->items[i];
                const int32_t first = other->column;
                if (cell->column >= first && cell->column < first + other->colspan_.value_or(1)) cell->cellAboveIndex = i;
            }
        }
    } else {
        cell->column = 0;
        cell->row_ = 0;
    }
    cells->add(cell);

    // The order sets the precedence: the table's defaults are the base, then come those of the
    // column and last those of the row. The column has to be known by now to choose its defaults.
    cell->set(*cellDefaults);
    if (cell->column < columnDefaults_->size) cell->merge(columnDefaults_->items[cell->column]);
    cell->merge(rowDefaults);

    // Only here does the actor become a child of the table; the cell took its own reference above,
    // so this one can be moved.
    if (actor) addActor(std::move(actor));
    return *cell;
}

Table& Table::add(std::initializer_list<std::shared_ptr<Actor>> actors) {
    // Each actor gets its own cell in the current row, unlike stack(), which puts them all in one
    // cell.
    for (const std::shared_ptr<Actor>& actor : actors) add(actor);
    return *this;
}

Cell& Table::stack(std::initializer_list<std::shared_ptr<Actor>> actors) {
    auto stack = std::make_shared<Stack>();
    for (const std::shared_ptr<Actor>& actor : actors) stack->addActor(actor);
    return add(std::move(stack));
}

Cell& Table::row() {
    if (cells->size > 0) {
        // A row that measuring has already closed is counted and marked, so it must not be ended
        // again; clearing the flag below makes that end definite.
        if (!implicitEndRow) {
            // A second row() in succession returns the same defaults, so no empty row appears and
            // settings made through the first call are kept.
            if (cells->peek()->endRow && rowDefaults != nullptr) return *rowDefaults;
            if (!cells->peek()->endRow) endRow();
        }
        invalidate();
    }
    implicitEndRow = false;
    // The defaults from the previous row() go back to the pool here, so a reference to them must
    // not be used any longer. Cells added earlier hold their own copies.
    if (rowDefaults != nullptr) cellPool().free(rowDefaults);
    rowDefaults = obtainCell();
    // Cleared, unlike the table's cellDefaults, because a row's defaults should carry only what is
    // set on them and leave the rest to the other defaults.
    rowDefaults->clear();
    return *rowDefaults;
}

void Table::endRow() {
    // Counts grid columns, not cells: spans of 1, 2 and 1 make a row of 4. Going backwards, the
    // count stops at the cell that ended the previous row.
    int32_t rowColumns = 0;
    for (int32_t i = cells->size - 1; i >= 0; i--) {
        const Cell* cell = cells->items[i];
        if (cell->endRow) break;
        rowColumns += cell->colspan_.value_or(1);
    }
    columns = std::max(columns, rowColumns);
    rows++;
    // There must be at least one cell and an open row. A call on a row already ended would count
    // it twice, so callers check first.
    cells->peek()->endRow = true;
}

Cell& Table::defaults() { return *cellDefaults; }

Cell& Table::columnDefaults(int32_t column) {
    CellArray& defaults = *columnDefaults_;
    if (column < 0) doz::utils::throwArrayIndexOutOfBounds(column, static_cast<size_t>(defaults.size));
    // Defaults are copied when a cell is added, so changes made through this reference reach later
    // cells only.
    if (column < defaults.size && defaults.items[column] != nullptr) return *defaults.items[column];
    Cell* cell = obtainCell();
    cell->clear();
    if (column < defaults.size) {
        defaults.set(column, cell);
    } else {
        while (defaults.size < column) defaults.add(nullptr);
        // Asking for column 2 on an empty list stores null, null and the new cell, so the index
        // always equals the column number.
        defaults.add(cell);
    }
    return *cell;
}

Cell* Table::getCell(const Actor* actor) const {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    for (int32_t i = 0; i < cells->size; i++) {
        Cell* cell = cells->items[i];
        // Compares addresses in a linear search. Empty cells cannot match, because a null actor
        // was refused above.
        if (cell->actor.get() == actor) return cell;
    }
    return nullptr;
}

bool Table::removeActor(Actor* actor, bool unfocus) {
    if (!WidgetGroup::removeActor(actor, unfocus)) return false;
    // The cell stays in the grid without its actor, so the other cells keep their columns and
    // rows.
    if (Cell* cell = getCell(actor)) cell->actor = nullptr;
    return true;
}

std::shared_ptr<Actor> Table::removeActorAt(int32_t index, bool unfocus) {
    std::shared_ptr<Actor> actor = WidgetGroup::removeActorAt(index, unfocus);
    // The base class finds the actor by child index; its cell can sit at another position in the
    // cell list and has to be searched for.
    if (Cell* cell = getCell(actor.get())) cell->actor = nullptr;
    return actor;
}

void Table::clearChildren(bool unfocus) {
    for (int32_t i = cells->size - 1; i >= 0; i--) {
        // A copy of the pointer keeps the actor alive while it is removed, even when its cell lets
        // go of it on the way.
        const std::shared_ptr<Actor> actor = cells->items[i]->actor;
        if (actor) actor->remove();
    }
    cellPool().freeAll(*cells);
    cells->clear();
    // The counts start over with the cells. Table and column defaults remain, so cells added later
    // still get them.
    rows = 0;
    columns = 0;
    if (rowDefaults != nullptr) cellPool().free(rowDefaults);
    rowDefaults = nullptr;
    implicitEndRow = false;
    // Also takes out children that have no cell.
    WidgetGroup::clearChildren(unfocus);
}

void Table::reset() {
    // Goes beyond clearChildren() by restoring padding, alignment, debug mode and the defaults.
    // The skin and the background stay.
    clearChildren();
    pads.set(backgroundTop(), backgroundLeft(), backgroundBottom(), backgroundRight());
    align_ = Align::center;
    debug(Debug::none);
    // Reset in place instead of being returned to the pool, since add() relies on it being there.
    cellDefaults->reset();
    for (int32_t i = 0; i < columnDefaults_->size; i++) {
        if (Cell* cell = columnDefaults_->items[i]) cellPool().free(cell);
    }
    columnDefaults_->clear();
}

Table& Table::pad(Value::Ptr pad) {
    pads.setAll(std::move(pad));
    // Marks only the measurements as stale; this does not request a layout. The next size query or
    // layout() measures again.
    sizeInvalid = true;
    return *this;
}

Table& Table::pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right) {
    pads.set(std::move(top), std::move(left), std::move(bottom), std::move(right));
    sizeInvalid = true;
    return *this;
}

Table& Table::padTop(Value::Ptr padTop) {
    pads.setTop(std::move(padTop));
    sizeInvalid = true;
    return *this;
}

Table& Table::padLeft(Value::Ptr padLeft) {
    pads.setLeft(std::move(padLeft));
    sizeInvalid = true;
    return *this;
}

Table& Table::padBottom(Value::Ptr padBottom) {
    pads.setBottom(std::move(padBottom));
    sizeInvalid = true;
    return *this;
}

Table& Table::padRight(Value::Ptr padRight) {
    pads.setRight(std::move(padRight));
    sizeInvalid = true;
    return *this;
}

Table& Table::pad(float pad) { return this->pad(Value::Fixed::valueOf(pad)); }

Table& Table::pad(float top, float left, float bottom, float right) {
    return pad(Value::Fixed::valueOf(top), Value::Fixed::valueOf(left), Value::Fixed::valueOf(bottom),
               Value::Fixed::valueOf(right));
}

Table& Table::padTop(float padTop) { return this->padTop(Value::Fixed::valueOf(padTop)); }
Table& Table::padLeft(float padLeft) { return this->padLeft(Value::Fixed::valueOf(padLeft)); }
Table& Table::padBottom(float padBottom) { return this->padBottom(Value::Fixed::valueOf(padBottom)); }
Table& Table::padRight(float padRight) { return this->padRight(Value::Fixed::valueOf(padRight)); }

Table& Table::align(int32_t align) {
    // Alignment does not affect any measured size and is read only in layout(), so the cached
    // sizes remain valid.
    align_ = align;
    return *this;
}

// Replaces both axes, whereas top(), left(), bottom() and right() change one.
Table& Table::center() { return align(Align::center); }

Table& Table::top() {
    // Opposite sides exclude each other, so setting one clears the other; the horizontal bits are
    // untouched. Calling left() and then top() gives the top-left corner.
    align_ = (align_ | Align::top) & ~Align::bottom;
    return *this;
}

Table& Table::left() {
    align_ = (align_ | Align::left) & ~Align::right;
    return *this;
}

Table& Table::bottom() {
    align_ = (align_ | Align::bottom) & ~Align::top;
    return *this;
}

Table& Table::right() {
    align_ = (align_ | Align::right) & ~Align::left;
    return *this;
}

void Table::setBackground(std::shared_ptr<utils::Drawable> background) {
    if (background_ == background) return;
    // Taken before the background changes, because padding that comes from the background has
    // other values afterwards.
    const float padTopOld = getPadTop(), padLeftOld = getPadLeft(), padBottomOld = getPadBottom(),
                padRightOld = getPadRight();
    background_ = std::move(background);
    const float padTopNew = getPadTop(), padLeftNew = getPadLeft(), padBottomNew = getPadBottom(),
                padRightNew = getPadRight();
    // Only a changed total alters the table's size and concerns its parents. Going from 4 above
    // and 6 below to 6 above and 4 below keeps the total at 10, so the table just moves its own
    // contents.
    if (padTopOld + padBottomOld != padTopNew + padBottomNew || padLeftOld + padRightOld != padLeftNew + padRightNew) {
        invalidateHierarchy();
    } else if (padTopOld != padTopNew || padLeftOld != padLeftNew || padBottomOld != padBottomNew ||
               padRightOld != padRightNew) {
        invalidate();
    }
}

Table& Table::background(std::shared_ptr<utils::Drawable> background) {
    setBackground(std::move(background));
    return *this;
}

Skin& Table::requireSkin() const {
    // Text and drawable names can be resolved only through a skin, so the methods taking them fail
    // here with a clear message rather than on a null pointer.
    if (skin == nullptr) throwIllegalStateException("Table must have a skin set to use this method.");
    return *skin;
}

void Table::setBackground(const std::string& drawableName) { setBackground(requireSkin().getDrawable(drawableName)); }

Table& Table::background(const std::string& drawableName) {
    setBackground(drawableName);
    return *this;
}

Cell& Table::add(std::string_view text) { return add(Label::create(text, requireSkin())); }

Cell& Table::add(std::string_view text, const std::string& labelStyleName) {
    return add(Label::create(text, requireSkin(), labelStyleName));
}

Cell& Table::add(std::string_view text, const std::string& fontName, const graphics::Color& color) {
    return add(Label::create(text, requireSkin(), fontName, color));
}

Cell& Table::add(std::string_view text, const std::string& fontName, const std::string& colorName) {
    return add(Label::create(text, requireSkin(), fontName, colorName));
}

Table& Table::clip(bool enabled) {
    setClip(enabled);
    return *this;
}

float Table::getRowHeight(int32_t rowIndex) const {
    // Reports the result of the last layout without measuring. computeSize() sets these heights to
    // zero and layout() fills them, so between the two they read 0.
    if (rowHeight_.empty()) return 0;
    return entry(rowHeight_, rowIndex);
}

float Table::getColumnWidth(int32_t columnIndex) const {
    if (columnWidth_.empty()) return 0;
    return entry(columnWidth_, columnIndex);
}

float Table::getRowMinHeight(int32_t rowIndex) {
    // Minimum and preferred sizes are known after measuring alone, so these getters need no
    // layout, only fresh measurements.
    if (sizeInvalid) computeSize();
    return entry(rowMinHeight, rowIndex);
}

float Table::getRowPrefHeight(int32_t rowIndex) {
    if (sizeInvalid) computeSize();
    return entry(rowPrefHeight, rowIndex);
}

float Table::getColumnMinWidth(int32_t columnIndex) {
    if (sizeInvalid) computeSize();
    return entry(columnMinWidth, columnIndex);
}

float Table::getColumnPrefWidth(int32_t columnIndex) {
    if (sizeInvalid) computeSize();
    return entry(columnPrefWidth, columnIndex);
}

int32_t Table::getRow(float y) {
    const int32_t cellCount = cells->size;
    // Also -1 when y lies below the last row, see the end of the method.
    if (cellCount == 0) return -1;
    y += getPadTop();
    int32_t row = 0;
    for (int32_t i = 0; i < cellCount; i++) {
        const Cell* cell = cells->items[i];
        // Cells are visited from the top row down while y points up, so the first cell starting
        // below y gives the row. With rows at y 50 and 0 and no padding, 60 gives row 0 and 20
        // gives row 1. The positions come from the last layout.
        if (cell->actorY + cell->computedPadTop < y) return row;
        if (cell->endRow) row++;
    }
    return -1;
}

float Table::getMinWidth() {
    if (sizeInvalid) computeSize();
    return tableMinWidth;
}

float Table::getMinHeight() {
    if (sizeInvalid) computeSize();
    return tableMinHeight;
}

float Table::getPrefWidth() {
    if (sizeInvalid) computeSize();
    const float width = tablePrefWidth;
    // The table prefers to be at least as large as its background's minimum; its own minimum size
    // is not raised.
    if (background_) return std::max(width, background_->getMinWidth());
    return width;
}

float Table::getPrefHeight() {
    if (sizeInvalid) computeSize();
    const float height = tablePrefHeight;
    if (background_) return std::max(height, background_->getMinHeight());
    return height;
}

void Table::invalidate() {
    // Set here so that every later layout measures again and starts from zeroed column and row
    // sizes.
    sizeInvalid = true;
    WidgetGroup::invalidate();
}

void Table::computeSize() {
    sizeInvalid = false;
    CellArray& cells = *this->cells;
    const int32_t cellCount = cells.size;
    // Measuring closes an open last row; the next add() or row() opens it again.
    if (cellCount > 0 && !cells.peek()->endRow) {
        // The last row has to be closed, or its columns and the row itself would be missing from
        // the counts read below.
        endRow();
        implicitEndRow = true;
    }

    // Read only after endRow(), which may have raised both counts.
    const int32_t columns = this->columns;
    const int32_t rows = this->rows;
    ensureSize(columnMinWidth, columns);
    ensureSize(rowMinHeight, rows);
    ensureSize(columnPrefWidth, columns);
    ensureSize(rowPrefHeight, rows);
    // layout() builds the final widths and heights by taking maximums and adding, so they have to
    // start from zero.
    ensureSize(columnWidth_, columns);
    ensureSize(rowHeight_, rows);
    ensureSize(expandWidth, columns);
    ensureSize(expandHeight, rows);

    float spaceRightLast = 0;
    for (int32_t i = 0; i < cellCount; i++) {
        Cell* c = cells.items[i];
        const int32_t column = c->column;
        const int32_t row = c->row_;
        const int32_t colspan = *c->colspan_;
        Actor* a = c->actor.get();

        // The first non-zero weight of a row or (single) column wins.
        if (*c->expandY_ != 0 && expandHeight[row] == 0) expandHeight[row] = static_cast<float>(*c->expandY_);
        // A spanning cell's weight waits for the second pass, when the weights of all single cells
        // are known.
        if (colspan == 1 && *c->expandX_ != 0 && expandWidth[column] == 0) {
            expandWidth[column] = static_cast<float>(*c->expandX_);
        }

        // Spacing is not additive between neighbours (the larger wins) and none at the edges.
        c->computedPadLeft = c->pads.left->get(a) + (column == 0 ? 0 : std::max(0.0f, c->spaceLeft_->get(a) - spaceRightLast));
        c->computedPadTop = c->pads.top->get(a);
        if (c->cellAboveIndex != -1) {
            const Cell* above = cells.items[c->cellAboveIndex];
            // Same rule vertically: a space of 12 below the upper cell and 8 here adds nothing, so
            // the gap stays 12.
            c->computedPadTop += std::max(0.0f, c->spaceTop_->get(a) - above->spaceBottom_->get(a));
        }
        const float spaceRight = c->spaceRight_->get(a);
        // A cell reaching the last column adds no space on its right, so spacing never appears at
        // the table's edge.
        c->computedPadRight = c->pads.right->get(a) + (column + colspan == columns ? 0 : spaceRight);
        c->computedPadBottom = c->pads.bottom->get(a) + (row == rows - 1 ? 0 : c->spaceBottom_->get(a));
        spaceRightLast = spaceRight;

        float prefWidth = c->sizes.prefWidth->get(a);
        float prefHeight = c->sizes.prefHeight->get(a);
        float minWidth = c->sizes.minWidth->get(a);
        float minHeight = c->sizes.minHeight->get(a);
        const float maxWidth = c->sizes.maxWidth->get(a);
        const float maxHeight = c->sizes.maxHeight->get(a);
        // The maximum is applied last and therefore wins: preferred 50, minimum 80 and maximum 60
        // give 60. A maximum of 0 means no limit. layout() repeats these steps and has to agree
        // with them.
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (prefHeight < minHeight) prefHeight = minHeight;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (maxHeight > 0 && prefHeight > maxHeight) prefHeight = maxHeight;
        if (round) {
            // Rounds up, so that whole numbers never make a cell smaller than its content needs.
            minWidth = ceil(minWidth);
            minHeight = ceil(minHeight);
            prefWidth = ceil(prefWidth);
            prefHeight = ceil(prefHeight);
        }

        // A spanning cell says nothing about a single column, so its width is shared out in a
        // later pass; its height counts right away.
        if (colspan == 1) {
            const float hpadding = c->computedPadLeft + c->computedPadRight;
            columnPrefWidth[column] = std::max(columnPrefWidth[column], prefWidth + hpadding);
            columnMinWidth[column] = std::max(columnMinWidth[column], minWidth + hpadding);
        }
        const float vpadding = c->computedPadTop + c->computedPadBottom;
        rowPrefHeight[row] = std::max(rowPrefHeight[row], prefHeight + vpadding);
        rowMinHeight[row] = std::max(rowMinHeight[row], minHeight + vpadding);
    }

    float uniformMinWidth = 0, uniformMinHeight = 0;
    float uniformPrefWidth = 0, uniformPrefHeight = 0;
    for (int32_t i = 0; i < cellCount; i++) {
        const Cell* c = cells.items[i];
        const int32_t column = c->column;
        const int32_t colspan = *c->colspan_;

        // A spanning cell's expansion counts only when none of its columns expands already.
        const int32_t expandX = *c->expandX_;
        if (expandX != 0) {
            bool spannedExpands = false;
            // Stops at the first column that has a weight. That column alone then takes the
            // surplus, so the span does not spread it over columns meant to stay narrow.
            for (int32_t ii = column; ii < column + colspan && !spannedExpands; ii++) spannedExpands = expandWidth[ii] != 0;
            if (!spannedExpands) {
                for (int32_t ii = column; ii < column + colspan; ii++) expandWidth[ii] = static_cast<float>(expandX);
            }
        }

        // Uniform sizes are compared without padding, as cells may be padded differently; an unset
        // flag counts as not uniform. Preferred widths of 30 with 10 padding and 50 with none give
        // a uniform 50, so the columns become 60 and 50.
        if (c->uniformX_ == true && colspan == 1) {
            const float hpadding = c->computedPadLeft + c->computedPadRight;
            uniformMinWidth = std::max(uniformMinWidth, columnMinWidth[column] - hpadding);
            uniformPrefWidth = std::max(uniformPrefWidth, columnPrefWidth[column] - hpadding);
        }
        if (c->uniformY_ == true) {
            const float vpadding = c->computedPadTop + c->computedPadBottom;
            uniformMinHeight = std::max(uniformMinHeight, rowMinHeight[c->row_] - vpadding);
            uniformPrefHeight = std::max(uniformPrefHeight, rowPrefHeight[c->row_] - vpadding);
        }
    }

    // A second walk is needed because the common size is known only after all uniform cells have
    // been seen.
    if (uniformPrefWidth > 0 || uniformPrefHeight > 0) {
        for (int32_t i = 0; i < cellCount; i++) {
            const Cell* c = cells.items[i];
            if (uniformPrefWidth > 0 && c->uniformX_ == true && *c->colspan_ == 1) {
                const float hpadding = c->computedPadLeft + c->computedPadRight;
                columnMinWidth[c->column] = uniformMinWidth + hpadding;
                columnPrefWidth[c->column] = uniformPrefWidth + hpadding;
            }
            if (uniformPrefHeight > 0 && c->uniformY_ == true) {
                const float vpadding = c->computedPadTop + c->computedPadBottom;
                rowMinHeight[c->row_] = uniformMinHeight + vpadding;
                rowPrefHeight[c->row_] = uniformPrefHeight + vpadding;
            }
        }
    }

    // Spanning cells give their width to the columns they span (rows are never spanned).
    for (int32_t i = 0; i < cellCount; i++) {
        const Cell* c = cells.items[i];
        const int32_t colspan = *c->colspan_;
        if (colspan == 1) continue;
        const int32_t column = c->column;
        Actor* a = c->actor.get();

        float minWidth = c->sizes.minWidth->get(a);
        float prefWidth = c->sizes.prefWidth->get(a);
        const float maxWidth = c->sizes.maxWidth->get(a);
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (round) {
            minWidth = ceil(minWidth);
            prefWidth = ceil(prefWidth);
        }

        // Column widths include padding, so the cell's own padding is taken off to get the room
        // its content really has.
        float spannedMinWidth = -(c->computedPadLeft + c->computedPadRight);
        float spannedPrefWidth = spannedMinWidth;
        float totalExpandWidth = 0;
        for (int32_t ii = column; ii < column + colspan; ii++) {
            spannedMinWidth += columnMinWidth[ii];
            spannedPrefWidth += columnPrefWidth[ii];
            totalExpandWidth += expandWidth[ii];
        }
        // Only what the columns lack is added. Preferred 100 with 10 padding over columns of 40
        // and 30: the content has 60, so 40 is missing and each column gets 20. The 110 that
        // results holds the content and its padding.
        const float extraMinWidth = std::max(0.0f, minWidth - spannedMinWidth);
        const float extraPrefWidth = std::max(0.0f, prefWidth - spannedPrefWidth);
        for (int32_t ii = column; ii < column + colspan; ii++) {
            // Expanding columns take the shortage by weight, so weights of 1 and 3 would share
            // those 40 as 10 and 30. Without weights the columns share evenly.
            const float ratio =
                totalExpandWidth == 0 ? 1.0f / static_cast<float>(colspan) : expandWidth[ii] / totalExpandWidth;
            columnMinWidth[ii] += extraMinWidth * ratio;
            columnPrefWidth[ii] += extraPrefWidth * ratio;
        }
    }

    const float hpadding = getPadLeft() + getPadRight();
    const float vpadding = getPadTop() + getPadBottom();
    tableMinWidth = hpadding;
    tablePrefWidth = hpadding;
    for (int32_t i = 0; i < columns; i++) {
        tableMinWidth += columnMinWidth[i];
        tablePrefWidth += columnPrefWidth[i];
    }
    tableMinHeight = vpadding;
    tablePrefHeight = vpadding;
    for (int32_t i = 0; i < rows; i++) {
        tableMinHeight += rowMinHeight[i];
        // A cell's maximum can push a row's preferred height below its minimum, so the larger of
        // the two counts.
        tablePrefHeight += std::max(rowMinHeight[i], rowPrefHeight[i]);
    }
    // Keeps preferred at or above minimum, so weighted() never gets a negative room to grow.
    tablePrefWidth = std::max(tableMinWidth, tablePrefWidth);
    tablePrefHeight = std::max(tableMinHeight, tablePrefHeight);
}

void Table::layout() {
    // A layout can be the first to need the measurements, and the column and row counts read below
    // may change while they are taken.
    if (sizeInvalid) computeSize();

    const float layoutWidth = getWidth();
    const float layoutHeight = getHeight();
    const int32_t columns = this->columns;
    const int32_t rows = this->rows;
    CellArray& cells = *this->cells;
    const int32_t cellCount = cells.size;
    const float padLeft = getPadLeft();
    const float hpadding = padLeft + getPadRight();
    const float padTop = getPadTop();
    const float vpadding = padTop + getPadBottom();

    // The result points either to the minimum array or to the shared scratch, so it has to be used
    // up before another table can lay itself out.
    const float* columnWeightedWidth = weighted(columnMinWidth, columnPrefWidth, columns, tableMinWidth, tablePrefWidth,
                                                layoutWidth, scratch().columnWeightedWidth);
    const float* rowWeightedHeight = weighted(rowMinHeight, rowPrefHeight, rows, tableMinHeight, tablePrefHeight,
                                              layoutHeight, scratch().rowWeightedHeight);

    // Actor and cell sizes before expanding and filling.
    for (int32_t i = 0; i < cellCount; i++) {
        Cell* c = cells.items[i];
        const int32_t column = c->column;
        const int32_t row = c->row_;
        const int32_t colspan = *c->colspan_;
        Actor* a = c->actor.get();

        float spannedWeightedWidth = 0;
        for (int32_t ii = column; ii < column + colspan; ii++) spannedWeightedWidth += columnWeightedWidth[ii];
        const float weightedHeight = rowWeightedHeight[row];

        float prefWidth = c->sizes.prefWidth->get(a);
        float prefHeight = c->sizes.prefHeight->get(a);
        const float minWidth = c->sizes.minWidth->get(a);
        const float minHeight = c->sizes.minHeight->get(a);
        const float maxWidth = c->sizes.maxWidth->get(a);
        const float maxHeight = c->sizes.maxHeight->get(a);
        if (prefWidth < minWidth) prefWidth = minWidth;
        if (prefHeight < minHeight) prefHeight = minHeight;
        if (maxWidth > 0 && prefWidth > maxWidth) prefWidth = maxWidth;
        if (maxHeight > 0 && prefHeight > maxHeight) prefHeight = maxHeight;

        // The actor gets its preferred size or, if less, the room inside the cell's padding.
        // Filling may replace this further down.
        c->actorWidth = std::min(spannedWeightedWidth - c->computedPadLeft - c->computedPadRight, prefWidth);
        c->actorHeight = std::min(weightedHeight - c->computedPadTop - c->computedPadBottom, prefHeight);

        // A column holding only spanning cells gets nothing here and stays at 0 until the pass
        // over spanning cells.
        if (colspan == 1) columnWidth_[column] = std::max(columnWidth_[column], spannedWeightedWidth);
        rowHeight_[row] = std::max(rowHeight_[row], weightedHeight);
    }

    // The table's own padding is no part of the columns, so it is not offered to them.
    expand(columnWidth_, expandWidth, columns, layoutWidth - hpadding);
    expand(rowHeight_, expandHeight, rows, layoutHeight - vpadding);

    // Spanning cells widen the columns they span when they got more than the columns hold.
    for (int32_t i = 0; i < cellCount; i++) {
        const Cell* c = cells.items[i];
        const int32_t colspan = *c->colspan_;
        if (colspan == 1) continue;
        float extraWidth = 0;
        for (int32_t column = c->column; column < c->column + colspan; column++) {
            // The difference is what the weighted widths granted but the columns do not yet hold.
            // Two columns at 0 whose weighted widths are 50 each are 100 short for an unpadded
            // span of 2, so each grows by 50. Columns that have expanded reduce the shortage.
            extraWidth += columnWeightedWidth[column] - columnWidth_[column];
        }
        extraWidth -= std::max(0.0f, c->computedPadLeft + c->computedPadRight);
        extraWidth /= static_cast<float>(colspan);
        if (extraWidth > 0) {
            for (int32_t column = c->column; column < c->column + colspan; column++) columnWidth_[column] += extraWidth;
        }
    }

    float tableWidth = hpadding;
    float tableHeight = vpadding;
    for (int32_t i = 0; i < columns; i++) tableWidth += columnWidth_[i];
    for (int32_t i = 0; i < rows; i++) tableHeight += rowHeight_[i];

    // The grid inside the table, from its top-left corner (y downwards).
    float x = padLeft;
    // The table width includes padding, so the difference is pure surplus. With width 300, a grid
    // of 200 and 10 padding on the left, a centred grid starts at 10 + 50 = 60, one aligned right
    // at 110 and one aligned left at 10.
    if ((align_ & Align::right) != 0) x += layoutWidth - tableWidth;
    else if ((align_ & Align::left) == 0) x += (layoutWidth - tableWidth) / 2;
    float y = padTop;
    if ((align_ & Align::bottom) != 0) y += layoutHeight - tableHeight;
    else if ((align_ & Align::top) == 0) y += (layoutHeight - tableHeight) / 2;

    float currentX = x;
    float currentY = y;
    for (int32_t i = 0; i < cellCount; i++) {
        Cell* c = cells.items[i];
        const int32_t row = c->row_;
        Actor* a = c->actor.get();

        float spannedCellWidth = 0;
        for (int32_t column = c->column; column < c->column + *c->colspan_; column++) {
            spannedCellWidth += columnWidth_[column];
        }
        // From here on this is the width inside the cell's padding; the padding itself is added to
        // currentX separately, before and after the cell.
        spannedCellWidth = spannedCellWidth - c->computedPadLeft - c->computedPadRight;
        currentX += c->computedPadLeft;

        const float fillX = *c->fillX_;
        const float fillY = *c->fillY_;
        // Without fill the size found earlier stays. With fill the actor takes that fraction of
        // the room, raised to its minimum and then cut to its maximum.
        if (fillX > 0) {
            c->actorWidth = std::max(spannedCellWidth * fillX, c->sizes.minWidth->get(a));
            const float maxWidth = c->sizes.maxWidth->get(a);
            if (maxWidth > 0) c->actorWidth = std::min(c->actorWidth, maxWidth);
        }
        if (fillY > 0) {
            // The fraction applies to the whole row height before padding is taken off, while
            // fillX applies after. Half of a 100 high row with 20 padding gives 30; half of a 100
            // wide cell with 20 padding gives 40.
            c->actorHeight = std::max(rowHeight_[row] * fillY - c->computedPadTop - c->computedPadBottom,
                                      c->sizes.minHeight->get(a));
            const float maxHeight = c->sizes.maxHeight->get(a);
            if (maxHeight > 0) c->actorHeight = std::min(c->actorHeight, maxHeight);
        }

        const int32_t cellAlign = *c->align_;
        if ((cellAlign & Align::left) != 0) c->actorX = currentX;
        else if ((cellAlign & Align::right) != 0) c->actorX = currentX + spannedCellWidth - c->actorWidth;
        else c->actorX = currentX + (spannedCellWidth - c->actorWidth) / 2;

        // For the moment this is the distance from the top of the row down to the actor. In a 60
        // high row with 10 padding above, a centred actor 20 high lands at (60 - 20 + 10) / 2 =
        // 25, leaving 15 free on either side.
        if ((cellAlign & Align::top) != 0) c->actorY = c->computedPadTop;
        else if ((cellAlign & Align::bottom) != 0) c->actorY = rowHeight_[row] - c->actorHeight - c->computedPadBottom;
        else c->actorY = (rowHeight_[row] - c->actorHeight + c->computedPadTop - c->computedPadBottom) / 2;
        // Changes from downward to upward y and from the actor's top to its bottom edge. With
        // height 200, row start 30, offset 5 and actor height 40, the result is 125, and the top
        // edge is at 165.
        c->actorY = layoutHeight - currentY - c->actorY - c->actorHeight;

        if (round) {
            // Sizes go up and positions down, which puts actors on whole coordinates without
            // making them smaller.
            c->actorWidth = ceil(c->actorWidth);
            c->actorHeight = ceil(c->actorHeight);
            c->actorX = floor(c->actorX);
            c->actorY = floor(c->actorY);
        }

        // An empty cell has no actor to move, yet the position still advances past it.
        if (a != nullptr) a->setBounds(c->actorX, c->actorY, c->actorWidth, c->actorHeight);

        if (c->endRow) {
            // Back to the left edge of the grid, not of the table, so every row starts under the
            // first.
            currentX = x;
            currentY += rowHeight_[row];
        } else {
            currentX += spannedCellWidth + c->computedPadRight;
        }
    }

    // Every child has its bounds: now the children lay themselves out.
    Group::ChildArray& children = getChildren();
    // Comes after the last use of the weighted sizes: a nested table laying itself out here
    // overwrites the shared scratch.
    for (int32_t i = 0; i < children.size; i++) {
        if (auto* layout = children.items[i]->asLayout()) layout->validate();
    }

    // The outlines are copies of this layout's numbers, which is why a change of debug mode has to
    // cause a new layout.
    if (debug_ != Debug::none) addDebugRects(x, y, tableWidth - hpadding, tableHeight - vpadding);
}

void Table::setDebug(bool enabled) { debug(enabled ? Debug::all : Debug::none); }

Table& Table::debug() {
    Actor::debug();
    return *this;
}

Table& Table::debugAll() {
    WidgetGroup::debugAll();
    return *this;
}

Table& Table::debugTable() { return debugMode(Debug::table); }
Table& Table::debugCell() { return debugMode(Debug::cell); }
Table& Table::debugActor() { return debugMode(Debug::actor); }

Table& Table::debugMode(Debug mode) {
    // The qualified call only switches the actor's flag. Table's own setDebug() would select all
    // outlines and override the mode asked for.
    Actor::setDebug(true);
    if (debug_ != mode) {
        debug_ = mode;
        invalidate();
    }
    return *this;
}

Table& Table::debug(Debug debug) {
    // Qualified for another reason than in debugMode(): Table's setDebug() calls this method, so
    // going through it would never end.
    Actor::setDebug(debug != Debug::none);
    if (debug_ != debug) {
        debug_ = debug;
        // Switching off needs no layout; the recorded outlines are simply dropped.
        if (debug == Debug::none) clearDebugRects();
        else invalidate();
    }
    return *this;
}

void Table::clearDebugRects() {
    // Created on first use, so a table that is never debugged carries only a null pointer.
    if (!debugRects) debugRects = std::make_unique<doz::utils::Array<DebugRect*>>();
    debugRectPool().freeAll(*debugRects);
    // Forgets the pointers once they are back in the pool, so they are not returned twice.
    debugRects->clear();
}

void Table::addDebugRect(float x, float y, float width, float height, const graphics::Color& color) {
    DebugRect* rect = debugRectPool().obtain().release();
    // Pooled rectangles keep earlier contents, so colour and bounds are both overwritten before
    // use.
    rect->color.set(color);
    rect->set(x, y, width, height);
    debugRects->add(rect);
}

void Table::addDebugRects(float currentX, float currentY, float width, float height) {
    // Returns the outlines of the previous layout first; otherwise they would pile up with every
    // layout.
    clearDebugRects();
    if (debug_ == Debug::table || debug_ == Debug::all) {
        addDebugRect(0, 0, getWidth(), getHeight(), debugTableColor);
        // currentY counts down from the top, so it is subtracted from the height. The rectangle
        // starts at its top edge, and the negative height makes it extend downwards.
        addDebugRect(currentX, getHeight() - currentY, width, -height, debugTableColor);
    }
    // Remembers the grid's left edge for the start of each row. The walk below follows the one in
    // layout() and has to advance in the same way, or the outlines drift away from the cells.
    const float x = currentX;
    for (int32_t i = 0; i < cells->size; i++) {
        const Cell* c = cells->items[i];
        if (debug_ == Debug::actor || debug_ == Debug::all) {
            // These positions were already converted to upward y by layout() and are used as they
            // are.
            addDebugRect(c->actorX, c->actorY, c->actorWidth, c->actorHeight, debugActorColor);
        }
        float spannedCellWidth = 0;
        for (int32_t column = c->column; column < c->column + *c->colspan_; column++) {
            spannedCellWidth += columnWidth_[column];
        }
        spannedCellWidth -= c->computedPadLeft + c->computedPadRight;
        currentX += c->computedPadLeft;
        if (debug_ == Debug::cell || debug_ == Debug::all) {
            // The outline shows the cell inside its padding, so the padding is taken off the row
            // height and added to the top position.
            const float h = rowHeight_[c->row_] - c->computedPadTop - c->computedPadBottom;
            const float y = currentY + c->computedPadTop;
            addDebugRect(currentX, getHeight() - y, spannedCellWidth, -h, debugCellColor);
        }
        if (c->endRow) {
            currentX = x;
            currentY += rowHeight_[c->row_];
        } else {
            currentX += spannedCellWidth + c->computedPadRight;
        }
    }
}

void Table::drawDebug(graphics::glutils::ShapeRenderer& shapes) {
    // Without a transform of its own the table draws in its parent's coordinates, and
    // drawDebugRects() adds the position itself.
    if (!isTransform()) {
        drawDebugRects(shapes);
        WidgetGroup::drawDebug(shapes);
        return;
    }
    // With a transform the position is already part of the matrix, so the offset stays 0. The
    // reset at the end has to follow, or whatever is drawn next would be shifted too.
    applyTransform(shapes, computeTransform());
    drawDebugRects(shapes);
    drawDebugChildrenClipped(shapes);
    resetTransform(shapes);
}

void Table::drawDebugRects(graphics::glutils::ShapeRenderer& shapes) {
    // The rectangles can still be there after the debug flag was switched off on the actor, so
    // both are checked.
    if (!debugRects || !getDebug()) return;
    shapes.set(graphics::glutils::ShapeRenderer::ShapeType::Line);
    // Each rectangle sets its own colour in the loop below, so this one applies only until then.
    if (getStage() != nullptr) shapes.setColor(getStage()->getDebugColor());
    float x = 0, y = 0;
    if (!isTransform()) {
        x = getX();
        y = getY();
    }
    for (int32_t i = 0; i < debugRects->size; i++) {
        const DebugRect* rect = debugRects->items[i];
        shapes.setColor(rect->color);
        shapes.rect(x + rect->x, y + rect->y, rect->width, rect->height);
    }
}

void Table::resetForTests() {
    // The pool, the scratch arrays and the colours are shared by all tables, so anything a test
    // leaves in them would carry over to the next.
    cellPool().clear();
    scratch() = Scratch();
    // Blue marks the table, red the cells and green the actors.
    debugTableColor.set(0, 0, 1, 1);
    debugCellColor.set(1, 0, 0, 1);
    debugActorColor.set(0, 1, 0, 1);
}

}  // namespace doz::scenes::scene2d::ui
