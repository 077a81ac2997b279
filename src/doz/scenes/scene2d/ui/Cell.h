#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/scenes/scene2d/ui/Value.h"
#include "doz/scenes/scene2d/ui/detail/Constraints.h"
#include "doz/utils/Poolable.h"

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::ui {

class Table;

/// One slot of a table: at most one actor and the constraints that place it (sizes, spacing,
/// padding, fill, alignment, expansion, column span, uniform sizing). Setters return the cell.
/// An unset constraint (null value, empty optional) in a column- or row-defaults cell leaves the
/// table's default in force. After a layout the cell holds its actor's computed bounds and the
/// effective padding of each side.
///
/// Cells are pooled: the table owns them while they are in its lists. The cell holds its actor,
/// which is also the table's child. Render thread only.
class Cell : public doz::utils::Poolable {
public:
    /// A copy of the shared defaults.
    Cell();

    Table* getTable() const { return table; }
    void setTable(Table* table) { this->table = table; }
    /// Replaces the actor: the old one leaves the table when it is still its child, the new one is
    /// added to it.
    Cell& setActor(std::shared_ptr<Actor> actor);
    Cell& clearActor() { return setActor(nullptr); }
    Actor* getActor() const { return actor.get(); }
    bool hasActor() const { return actor != nullptr; }
    /// Starts a new row of the owning table after this cell.
    void row();
    bool isEndRow() const { return endRow; }
    int32_t getColumn() const { return column; }
    int32_t getRow() const { return row_; }

    void setActorBounds(float x, float y, float width, float height);
    float getActorX() const { return actorX; }
    void setActorX(float actorX) { this->actorX = actorX; }
    float getActorY() const { return actorY; }
    void setActorY(float actorY) { this->actorY = actorY; }
    float getActorWidth() const { return actorWidth; }
    void setActorWidth(float actorWidth) { this->actorWidth = actorWidth; }
    float getActorHeight() const { return actorHeight; }
    void setActorHeight(float actorHeight) { this->actorHeight = actorHeight; }
    float getComputedPadTop() const { return computedPadTop; }
    float getComputedPadLeft() const { return computedPadLeft; }
    float getComputedPadBottom() const { return computedPadBottom; }
    float getComputedPadRight() const { return computedPadRight; }

    const Value::Ptr& getMinWidthValue() const { return sizes.minWidth; }
    const Value::Ptr& getMinHeightValue() const { return sizes.minHeight; }
    const Value::Ptr& getPrefWidthValue() const { return sizes.prefWidth; }
    const Value::Ptr& getPrefHeightValue() const { return sizes.prefHeight; }
    const Value::Ptr& getMaxWidthValue() const { return sizes.maxWidth; }
    const Value::Ptr& getMaxHeightValue() const { return sizes.maxHeight; }
    const Value::Ptr& getSpaceTopValue() const { return spaceTop_; }
    const Value::Ptr& getSpaceLeftValue() const { return spaceLeft_; }
    const Value::Ptr& getSpaceBottomValue() const { return spaceBottom_; }
    const Value::Ptr& getSpaceRightValue() const { return spaceRight_; }
    const Value::Ptr& getPadTopValue() const { return pads.top; }
    const Value::Ptr& getPadLeftValue() const { return pads.left; }
    const Value::Ptr& getPadBottomValue() const { return pads.bottom; }
    const Value::Ptr& getPadRightValue() const { return pads.right; }

    // The constraints evaluated with the cell's actor as context (an unset one is 0).
    float getMinWidth() const { return eval(sizes.minWidth); }
    float getMinHeight() const { return eval(sizes.minHeight); }
    float getPrefWidth() const { return eval(sizes.prefWidth); }
    float getPrefHeight() const { return eval(sizes.prefHeight); }
    float getMaxWidth() const { return eval(sizes.maxWidth); }
    float getMaxHeight() const { return eval(sizes.maxHeight); }
    float getSpaceTop() const { return eval(spaceTop_); }
    float getSpaceLeft() const { return eval(spaceLeft_); }
    float getSpaceBottom() const { return eval(spaceBottom_); }
    float getSpaceRight() const { return eval(spaceRight_); }
    float getPadTop() const { return eval(pads.top); }
    float getPadLeft() const { return eval(pads.left); }
    float getPadBottom() const { return eval(pads.bottom); }
    float getPadRight() const { return eval(pads.right); }
    float getPadX() const { return eval(pads.left) + eval(pads.right); }
    float getPadY() const { return eval(pads.top) + eval(pads.bottom); }

    std::optional<float> getFillX() const { return fillX_; }
    std::optional<float> getFillY() const { return fillY_; }
    std::optional<int32_t> getAlign() const { return align_; }
    std::optional<int32_t> getExpandX() const { return expandX_; }
    std::optional<int32_t> getExpandY() const { return expandY_; }
    std::optional<int32_t> getColspan() const { return colspan_; }
    std::optional<bool> getUniformX() const { return uniformX_; }
    std::optional<bool> getUniformY() const { return uniformY_; }

    /// Unsets the 22 constraints; actor, table, indexes and computed values stay.
    void clear();
    /// Copies the 22 constraints, unset ones included.
    void set(const Cell& cell);
    /// Copies the constraints that are set in the other cell; null changes nothing.
    void merge(const Cell* cell);
    /// The pool's reset: no actor or table, not ending a row, and the shared defaults.
    void reset() override;

    /// The shared defaults every cell starts from; changing it changes cells made or reset
    /// afterwards. Built again for a new application (a new file service).
    static Cell* defaults();
    static void resetForTests();

    // Sizes. A null value is an invalid-argument error with the message of its argument.
    Cell& size(Value::Ptr size);
    Cell& size(Value::Ptr width, Value::Ptr height);
    Cell& size(float size);
    Cell& size(float width, float height);
    Cell& width(Value::Ptr width);
    Cell& width(float width);
    Cell& height(Value::Ptr height);
    Cell& height(float height);
    Cell& minSize(Value::Ptr size);
    Cell& minSize(Value::Ptr width, Value::Ptr height);
    Cell& minSize(float size);
    Cell& minSize(float width, float height);
    Cell& minWidth(Value::Ptr minWidth);
    Cell& minWidth(float minWidth);
    Cell& minHeight(Value::Ptr minHeight);
    Cell& minHeight(float minHeight);
    Cell& prefSize(Value::Ptr size);
    Cell& prefSize(Value::Ptr width, Value::Ptr height);
    Cell& prefSize(float size);
    Cell& prefSize(float width, float height);
    Cell& prefWidth(Value::Ptr prefWidth);
    Cell& prefWidth(float prefWidth);
    Cell& prefHeight(Value::Ptr prefHeight);
    Cell& prefHeight(float prefHeight);
    Cell& maxSize(Value::Ptr size);
    Cell& maxSize(Value::Ptr width, Value::Ptr height);
    Cell& maxSize(float size);
    Cell& maxSize(float width, float height);
    Cell& maxWidth(Value::Ptr maxWidth);
    Cell& maxWidth(float maxWidth);
    Cell& maxHeight(Value::Ptr maxHeight);
    Cell& maxHeight(float maxHeight);

    // Spacing towards the neighbouring cells (the larger of two neighbours' wins); float spacing
    // must not be negative.
    Cell& space(Value::Ptr space);
    Cell& space(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right);
    Cell& space(float space);
    Cell& space(float top, float left, float bottom, float right);
    Cell& spaceTop(Value::Ptr spaceTop);
    Cell& spaceTop(float spaceTop);
    Cell& spaceLeft(Value::Ptr spaceLeft);
    Cell& spaceLeft(float spaceLeft);
    Cell& spaceBottom(Value::Ptr spaceBottom);
    Cell& spaceBottom(float spaceBottom);
    Cell& spaceRight(Value::Ptr spaceRight);
    Cell& spaceRight(float spaceRight);

    // Padding inside the cell, also at the table's edges; may be negative.
    Cell& pad(Value::Ptr pad);
    Cell& pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right);
    Cell& pad(float pad);
    Cell& pad(float top, float left, float bottom, float right);
    Cell& padTop(Value::Ptr padTop);
    Cell& padTop(float padTop);
    Cell& padLeft(Value::Ptr padLeft);
    Cell& padLeft(float padLeft);
    Cell& padBottom(Value::Ptr padBottom);
    Cell& padBottom(float padBottom);
    Cell& padRight(Value::Ptr padRight);
    Cell& padRight(float padRight);

    Cell& fill();
    Cell& fillX();
    Cell& fillY();
    Cell& fill(float x, float y);
    Cell& fill(bool x, bool y);
    Cell& fill(bool fill);
    Cell& align(int32_t align);
    Cell& center();
    /// Sets the top bit and clears the bottom bit (top alone when unset).
    Cell& top();
    Cell& bottom();
    Cell& left();
    Cell& right();
    Cell& expand();
    Cell& expandX();
    Cell& expandY();
    Cell& expand(int32_t x, int32_t y);
    Cell& expand(bool x, bool y);
    /// Expand and fill.
    Cell& grow();
    Cell& growX();
    Cell& growY();
    Cell& colspan(int32_t colspan);
    Cell& uniform();
    Cell& uniformX();
    Cell& uniformY();
    Cell& uniform(bool uniform);
    Cell& uniform(bool x, bool y);

    /// The actor's text, or the cell's own.
    std::string toString() const;

private:
    friend class Table;

    float eval(const Value::Ptr& value) const { return value ? value->get(actor.get()) : 0; }
    Cell& alignBits(int32_t set, int32_t clear);

    detail::SizeValues sizes;
    Value::Ptr spaceTop_, spaceLeft_, spaceBottom_, spaceRight_;
    detail::PadValues pads;
    std::optional<float> fillX_, fillY_;
    std::optional<int32_t> align_;
    std::optional<int32_t> expandX_, expandY_;
    std::optional<int32_t> colspan_;
    std::optional<bool> uniformX_, uniformY_;

    std::shared_ptr<Actor> actor;
    float actorX = 0, actorY = 0;
    float actorWidth = 0, actorHeight = 0;
    Table* table = nullptr;
    bool endRow = false;
    int32_t column = 0;
    int32_t row_ = 0;
    int32_t cellAboveIndex = -1;
    float computedPadTop = 0, computedPadLeft = 0, computedPadBottom = 0, computedPadRight = 0;
};

}  // namespace doz::scenes::scene2d::ui
