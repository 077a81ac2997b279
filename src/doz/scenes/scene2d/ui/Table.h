#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/graphics/Color.h"
#include "doz/math/Rectangle.h"
// The cells add() returns are set up in place (`table->add(actor).width(...)`): callers need
// the whole class.
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/TableDebug.h"
#include "doz/scenes/scene2d/ui/detail/PaddedGroup.h"

namespace doz::utils {
template <typename T>
class Array;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// The grid container of the user interface: children sit in cells arranged in rows and
/// columns, built row by row (add() appends a cell to the current row, row() starts the next).
/// The table measures its cells into column widths and row heights and places every actor (see
/// Table.cpp, the layout computation). Around the grid: padding (by default its background's),
/// the alignment of the grid, optional clipping, and debug outlines.
///
/// The table owns its cells (from a pool shared by all tables) and, as a group, its children;
/// the background is shared, the skin borrowed. Not hit itself (children only); no transform
/// unless clipping. Render thread only.
class Table : public detail::PaddedGroup {
public:
    using Debug = TableDebug;
    using CellArray = doz::utils::Array<Cell*>;

    /// An outline of the debug drawing, in a colour; pooled.
    class DebugRect : public math::Rectangle {
    public:
        graphics::Color color;
    };

    static inline graphics::Color debugTableColor{0, 0, 1, 1};
    static inline graphics::Color debugCellColor{1, 0, 0, 1};
    static inline graphics::Color debugActorColor{0, 1, 0, 1};

    Table() : Table(nullptr) {}
    explicit Table(Skin* skin);
    /// Gives every cell back to the pool.
    ~Table() override;

    /// A new cell holding the actor (null for an empty cell), at the end of the current row.
    Cell& add(std::shared_ptr<Actor> actor);
    Cell& add() { return add(std::shared_ptr<Actor>()); }
    /// A cell holding a new label of the text in the skin's default label style; the three
    /// other forms take the skin's label style of that name, a new style of the skin's font of
    /// that name in the colour, or in the skin's colour of that name. Without a skin an
    /// invalid-state error "Table must have a skin set to use this method.".
    Cell& add(std::string_view text);
    Cell& add(std::string_view text, const std::string& labelStyleName);
    Cell& add(std::string_view text, const std::string& fontName, const graphics::Color& color);
    Cell& add(std::string_view text, const std::string& fontName, const std::string& colorName);
    Table& add(std::initializer_list<std::shared_ptr<Actor>> actors);
    /// A cell holding a stack of the actors.
    Cell& stack(std::initializer_list<std::shared_ptr<Actor>> actors);
    /// Ends the current row; the defaults of the next row. A second row() in a row adds nothing.
    Cell& row();
    /// The defaults of every cell added from now on.
    Cell& defaults();
    /// The defaults of a column, made when needed.
    Cell& columnDefaults(int32_t column);
    /// The first cell of the actor, or null. Null is an invalid-argument error.
    Cell* getCell(const Actor* actor) const;
    CellArray& getCells() { return *cells; }

    using WidgetGroup::removeActor;
    /// The actor's cell stays, emptied.
    bool removeActor(Actor* actor, bool unfocus) override;
    std::shared_ptr<Actor> removeActorAt(int32_t index, bool unfocus) override;
    using Group::clearChildren;
    /// Removes every cell and child.
    void clearChildren(bool unfocus) override;
    /// Children, padding, alignment, debug mode, defaults; background, clip, skin and rounding stay.
    void reset();

    // Padding around the grid, evaluated with the table. Null values are invalid-argument errors.
    Table& pad(Value::Ptr pad);
    Table& pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right);
    Table& padTop(Value::Ptr padTop);
    Table& padLeft(Value::Ptr padLeft);
    Table& padBottom(Value::Ptr padBottom);
    Table& padRight(Value::Ptr padRight);
    Table& pad(float pad);
    Table& pad(float top, float left, float bottom, float right);
    Table& padTop(float padTop);
    Table& padLeft(float padLeft);
    Table& padBottom(float padBottom);
    Table& padRight(float padRight);

    /// Where the grid sits inside the padded table.
    Table& align(int32_t align);
    Table& center();
    Table& top();
    Table& left();
    Table& bottom();
    Table& right();
    int32_t getAlign() const { return align_; }

    /// The padding follows the background's unless set otherwise.
    void setBackground(std::shared_ptr<utils::Drawable> background);
    Table& background(std::shared_ptr<utils::Drawable> background);
    /// The skin's drawable of that name; without a skin the invalid-state error of add(text).
    void setBackground(const std::string& drawableName);
    Table& background(const std::string& drawableName);
    Table& clip() { return clip(true); }
    Table& clip(bool enabled);
    void setSkin(Skin* skin) { this->skin = skin; }
    Skin* getSkin() const { return skin; }
    /// Round measured sizes up and positions down to whole units.
    void setRound(bool round) { this->round = round; }

    int32_t getRows() const { return rows; }
    int32_t getColumns() const { return columns; }
    /// From the last layout; 0 before any.
    float getRowHeight(int32_t rowIndex) const;
    float getColumnWidth(int32_t columnIndex) const;
    float getRowMinHeight(int32_t rowIndex);
    float getRowPrefHeight(int32_t rowIndex);
    float getColumnMinWidth(int32_t columnIndex);
    float getColumnPrefWidth(int32_t columnIndex);
    /// The row at a local y from the last layout, or -1.
    int32_t getRow(float y);

    float getMinWidth() override;
    float getMinHeight() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    void invalidate() override;
    void layout() override;

    /// debug(all) or debug(none).
    void setDebug(bool enabled) override;
    Table& debug() override;
    Table& debugAll() override;
    Table& debugTable();
    Table& debugCell();
    Table& debugActor();
    /// The outlines to show; none clears them at once, the others appear at the next layout.
    Table& debug(Debug debug);
    Debug getTableDebug() const { return debug_; }
    void drawDebug(graphics::glutils::ShapeRenderer& shapes) override;
    /// Nothing: a table shows itself through its outlines.
    void drawDebugBounds(graphics::glutils::ShapeRenderer&) override {}

    /// Empties the shared cell pool and scratch arrays and restores the debug colours.
    static void resetForTests();

private:
    Skin& requireSkin() const;
    Cell* obtainCell();
    void endRow();
    void computeSize();
    void clearDebugRects();
    void addDebugRect(float x, float y, float width, float height, const graphics::Color& color);
    void addDebugRects(float x, float y, float width, float height);
    void drawDebugRects(graphics::glutils::ShapeRenderer& shapes);
    void freeCells();
    Table& debugMode(Debug mode);

    int32_t columns = 0;
    int32_t rows = 0;
    bool implicitEndRow = false;
    std::unique_ptr<CellArray> cells;
    Cell* cellDefaults = nullptr;
    std::unique_ptr<CellArray> columnDefaults_;
    Cell* rowDefaults = nullptr;
    bool sizeInvalid = true;
    std::vector<float> columnMinWidth, rowMinHeight;
    std::vector<float> columnPrefWidth, rowPrefHeight;
    float tableMinWidth = 0, tableMinHeight = 0;
    float tablePrefWidth = 0, tablePrefHeight = 0;
    std::vector<float> columnWidth_, rowHeight_;
    std::vector<float> expandWidth, expandHeight;
    int32_t align_;
    Debug debug_ = Debug::none;
    std::unique_ptr<doz::utils::Array<DebugRect*>> debugRects;
    Skin* skin = nullptr;
    bool round = true;
};

}  // namespace doz::scenes::scene2d::ui
