/*
 * Holds the layout settings of one table cell, where a null Value or an empty optional means "not
 * set", which differs from zero or false. A new cell starts as a copy of one shared defaults cell,
 * built on first use and rebuilt when Doz::files changes. Settings then change through chained
 * setters, through set, which copies everything including unset entries, or through merge, which
 * takes over only what the other cell has set. Setters taking plain numbers for sizes, spacing and
 * padding wrap them as fixed Values and forward to the Value overloads. Giving the cell an actor
 * also updates the children of its table.
 */
#include "doz/scenes/scene2d/ui/Cell.h"

#include <utility>

#include "doz/Doz.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/detail/FixedValue.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using doz::utils::throwIllegalArgumentException;
using detail::required;

namespace {

// Returns the value so that the check can sit inside a call. Zero passes, and so does NaN, since
// NaN < 0 is false. The prefix ends just before the offending number.
float notNegative(float value, const char* prefix) {
    if (value < 0) throwIllegalArgumentException(prefix + doz::utils::floatToString(value));
    return value;
}

// The shared defaults cell and the Doz::files pointer it was built under. The built flag is needed
// because that pointer may be null, which alone would look the same as never built.
struct Defaults {
    std::unique_ptr<Cell> cell;
    const Files* files = nullptr;
    bool built = false;
};

// A static inside the function is constructed on first call, so cells created during static
// initialization find it ready.
Defaults& defaultsState() {
    static Defaults state;
    return state;
}

}  // namespace

Cell::Cell() {
    // Null only while the very first defaults cell is being constructed; that cell keeps its
    // members' initial values until defaults() fills them in.
    if (Cell* defaults = Cell::defaults()) set(*defaults);
}

// Returns the shared defaults, rebuilding them when Doz::files points to another object than at
// the last build. A rebuild destroys the previous cell, so the returned pointer should not be kept
// across such a change.
Cell* Cell::defaults() {
    Defaults& state = defaultsState();
    if (!state.built || state.files != Doz::files) {
        // Recorded first: the new cell's constructor copies the previous defaults, if any.
        state.built = true;
        // Together with the built flag this ends the recursion: make_unique runs Cell(), which
        // calls defaults() again and must find nothing left to build.
        state.files = Doz::files;
        auto cell = std::make_unique<Cell>();
        // The new cell may carry copies of the previous defaults, so every setting that clear()
        // covers is assigned here. A setting added to the class needs a line here and in clear,
        // set and merge.
        cell->sizes.minWidth = Value::minWidth();
        cell->sizes.minHeight = Value::minHeight();
        cell->sizes.prefWidth = Value::prefWidth();
        cell->sizes.prefHeight = Value::prefHeight();
        cell->sizes.maxWidth = Value::maxWidth();
        cell->sizes.maxHeight = Value::maxHeight();
        cell->spaceTop_ = cell->spaceLeft_ = cell->spaceBottom_ = cell->spaceRight_ = Value::zero();
        cell->pads.top = cell->pads.left = cell->pads.bottom = cell->pads.right = Value::zero();
        cell->fillX_ = 0.0f;
        cell->fillY_ = 0.0f;
        cell->align_ = Align::center;
        cell->expandX_ = 0;
        cell->expandY_ = 0;
        cell->colspan_ = 1;
        // Unset rather than false, unlike the fill and expand settings, which start at an explicit
        // zero.
        cell->uniformX_.reset();
        cell->uniformY_.reset();
        state.cell = std::move(cell);
    }
    return state.cell.get();
}

// Makes the next defaults() call build anew, even when Doz::files has not changed. Pointers
// obtained from defaults() earlier become invalid.
void Cell::resetForTests() {
    Defaults& state = defaultsState();
    state.cell.reset();
    state.files = nullptr;
    state.built = false;
}

// Replaces the cell's actor and keeps the table's children in step. Null empties the cell; without
// a table only the pointer changes.
Cell& Cell::setActor(std::shared_ptr<Actor> newActor) {
    // Otherwise the same actor would be removed from the table and added again.
    if (actor == newActor) return *this;
    // An actor that has since moved to another parent is left there.
    if (actor && table != nullptr && actor->getParent() == table) {
        // The local copy keeps the actor alive through remove(), even if code run by that call
        // changes this cell's actor.
        const std::shared_ptr<Actor> old = actor;
        old->remove();
    }
    actor = std::move(newActor);
    if (actor && table != nullptr) table->addActor(actor);
    return *this;
}

// Ends the row in the owning table; a cell without a table, as after reset(), does nothing.
void Cell::row() {
    if (table != nullptr) table->row();
}

// Only records the numbers in the cell; the actor itself is not moved or resized here.
void Cell::setActorBounds(float x, float y, float width, float height) {
    actorX = x;
    actorY = y;
    actorWidth = width;
    actorHeight = height;
}

// Unsets the settings instead of returning them to the defaults, as reset() does. A cleared cell
// changes nothing when passed to merge. The actor, the table and the actor's bounds stay.
void Cell::clear() {
    sizes.minWidth = sizes.minHeight = sizes.prefWidth = sizes.prefHeight = sizes.maxWidth = sizes.maxHeight = nullptr;
    spaceTop_ = spaceLeft_ = spaceBottom_ = spaceRight_ = nullptr;
    pads.top = pads.left = pads.bottom = pads.right = nullptr;
    fillX_.reset();
    fillY_.reset();
    align_.reset();
    expandX_.reset();
    expandY_.reset();
    colspan_.reset();
    uniformX_.reset();
    uniformY_.reset();
}

// Copies unset entries too, so a setting present here can become unset. The actor, table, row end
// and bounds are not copied.
void Cell::set(const Cell& cell) {
    sizes = cell.sizes;
    spaceTop_ = cell.spaceTop_;
    spaceLeft_ = cell.spaceLeft_;
    spaceBottom_ = cell.spaceBottom_;
    spaceRight_ = cell.spaceRight_;
    pads = cell.pads;
    fillX_ = cell.fillX_;
    fillY_ = cell.fillY_;
    align_ = cell.align_;
    expandX_ = cell.expandX_;
    expandY_ = cell.expandY_;
    colspan_ = cell.colspan_;
    uniformX_ = cell.uniformX_;
    uniformY_ = cell.uniformY_;
}

// Lays the other cell's settings over this one; a null cell changes nothing.
void Cell::merge(const Cell* cell) {
    if (cell == nullptr) return;
    // Tests whether a setting is present, not its value: a fillX of 0 or a uniformX of false in
    // the other cell still replaces a 1 or true here, while an unset one leaves it alone.
    const auto take = [](auto& to, const auto& from) {
        if (from) to = from;
    };
    take(sizes.minWidth, cell->sizes.minWidth);
    take(sizes.minHeight, cell->sizes.minHeight);
    take(sizes.prefWidth, cell->sizes.prefWidth);
    take(sizes.prefHeight, cell->sizes.prefHeight);
    take(sizes.maxWidth, cell->sizes.maxWidth);
    take(sizes.maxHeight, cell->sizes.maxHeight);
    take(spaceTop_, cell->spaceTop_);
    take(spaceLeft_, cell->spaceLeft_);
    take(spaceBottom_, cell->spaceBottom_);
    take(spaceRight_, cell->spaceRight_);
    take(pads.top, cell->pads.top);
    take(pads.left, cell->pads.left);
    take(pads.bottom, cell->pads.bottom);
    take(pads.right, cell->pads.right);
    take(fillX_, cell->fillX_);
    take(fillY_, cell->fillY_);
    take(align_, cell->align_);
    take(expandX_, cell->expandX_);
    take(expandY_, cell->expandY_);
    take(colspan_, cell->colspan_);
    take(uniformX_, cell->uniformX_);
    take(uniformY_, cell->uniformY_);
}

// Returns the cell to its starting state for reuse. The actor is only let go, not removed from the
// table as setActor(nullptr) would do, so the caller must deal with the table's children.
void Cell::reset() {
    actor.reset();
    table = nullptr;
    endRow = false;
    cellAboveIndex = -1;
    set(*defaults());
}

// The size setters, from here to maxHeight, pass their Values straight to sizes; no null or range
// check is made at this level.
Cell& Cell::size(Value::Ptr size) {
    sizes.setSize(std::move(size));
    return *this;
}

Cell& Cell::size(Value::Ptr width, Value::Ptr height) {
    sizes.setSize(std::move(width), std::move(height));
    return *this;
}

// The parameter hides the method of the same name, so this-> is needed here and in the similar
// one-line setters below. Without it the call would be applied to the float.
Cell& Cell::size(float size) { return this->size(fixed(size)); }
Cell& Cell::size(float width, float height) { return size(fixed(width), fixed(height)); }

Cell& Cell::width(Value::Ptr width) {
    sizes.setWidth(std::move(width));
    return *this;
}

Cell& Cell::width(float width) { return this->width(fixed(width)); }

Cell& Cell::height(Value::Ptr height) {
    sizes.setHeight(std::move(height));
    return *this;
}

Cell& Cell::height(float height) { return this->height(fixed(height)); }

// The minimum, preferred and maximum setters follow one pattern: the single-value form serves both
// axes, the two-value form takes width before height.
Cell& Cell::minSize(Value::Ptr size) {
    sizes.setMinSize(std::move(size));
    return *this;
}

Cell& Cell::minSize(Value::Ptr width, Value::Ptr height) {
    sizes.setMinSize(std::move(width), std::move(height));
    return *this;
}

Cell& Cell::minSize(float size) { return minSize(fixed(size)); }
Cell& Cell::minSize(float width, float height) { return minSize(fixed(width), fixed(height)); }

Cell& Cell::minWidth(Value::Ptr minWidth) {
    sizes.setMinWidth(std::move(minWidth));
    return *this;
}

Cell& Cell::minWidth(float minWidth) { return this->minWidth(fixed(minWidth)); }

Cell& Cell::minHeight(Value::Ptr minHeight) {
    sizes.setMinHeight(std::move(minHeight));
    return *this;
}

Cell& Cell::minHeight(float minHeight) { return this->minHeight(fixed(minHeight)); }

Cell& Cell::prefSize(Value::Ptr size) {
    sizes.setPrefSize(std::move(size));
    return *this;
}

Cell& Cell::prefSize(Value::Ptr width, Value::Ptr height) {
    sizes.setPrefSize(std::move(width), std::move(height));
    return *this;
}

Cell& Cell::prefSize(float size) { return prefSize(fixed(size)); }
Cell& Cell::prefSize(float width, float height) { return prefSize(fixed(width), fixed(height)); }

Cell& Cell::prefWidth(Value::Ptr prefWidth) {
    sizes.setPrefWidth(std::move(prefWidth));
    return *this;
}

Cell& Cell::prefWidth(float prefWidth) { return this->prefWidth(fixed(prefWidth)); }

Cell& Cell::prefHeight(Value::Ptr prefHeight) {
    sizes.setPrefHeight(std::move(prefHeight));
    return *this;
}

Cell& Cell::prefHeight(float prefHeight) { return this->prefHeight(fixed(prefHeight)); }

Cell& Cell::maxSize(Value::Ptr size) {
    sizes.setMaxSize(std::move(size));
    return *this;
}

Cell& Cell::maxSize(Value::Ptr width, Value::Ptr height) {
    sizes.setMaxSize(std::move(width), std::move(height));
    return *this;
}

Cell& Cell::maxSize(float size) { return maxSize(fixed(size)); }
Cell& Cell::maxSize(float width, float height) { return maxSize(fixed(width), fixed(height)); }

Cell& Cell::maxWidth(Value::Ptr maxWidth) {
    sizes.setMaxWidth(std::move(maxWidth));
    return *this;
}

Cell& Cell::maxWidth(float maxWidth) { return this->maxWidth(fixed(maxWidth)); }

Cell& Cell::maxHeight(Value::Ptr maxHeight) {
    sizes.setMaxHeight(std::move(maxHeight));
    return *this;
}

Cell& Cell::maxHeight(float maxHeight) { return this->maxHeight(fixed(maxHeight)); }

// Null is refused because a null space means "not set"; clear() is the way to unset it.
Cell& Cell::space(Value::Ptr space) {
    required(space, "space cannot be null.");
    // Assignment runs from right to left: the pointer is moved into spaceRight_ and copied from
    // there, so the four sides refer to the same Value.
    spaceTop_ = spaceLeft_ = spaceBottom_ = spaceRight_ = std::move(space);
    return *this;
}

// All four are checked before the first is stored, so a null among them leaves the cell unchanged.
Cell& Cell::space(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right) {
    required(top, "top cannot be null.");
    required(left, "left cannot be null.");
    required(bottom, "bottom cannot be null.");
    required(right, "right cannot be null.");
    spaceTop_ = std::move(top);
    spaceLeft_ = std::move(left);
    spaceBottom_ = std::move(bottom);
    spaceRight_ = std::move(right);
    return *this;
}

Cell& Cell::space(float space) { return this->space(fixed(notNegative(space, "space cannot be < 0: "))); }

// The checks are separate statements because C++ does not fix the order in which arguments are
// evaluated. This way the first negative side in the order top, left, bottom, right is the one
// reported, and nothing is stored.
Cell& Cell::space(float top, float left, float bottom, float right) {
    notNegative(top, "top cannot be < 0: ");
    notNegative(left, "left cannot be < 0: ");
    notNegative(bottom, "bottom cannot be < 0: ");
    notNegative(right, "right cannot be < 0: ");
    return space(fixed(top), fixed(left), fixed(bottom), fixed(right));
}

Cell& Cell::spaceTop(Value::Ptr spaceTop) {
    // The check hands the pointer back, so a null throws before the assignment and the old spacing
    // stays.
    spaceTop_ = required(spaceTop, "spaceTop cannot be null.");
    return *this;
}

// The number is checked before a Value is made from it; the other three sides work the same way.
Cell& Cell::spaceTop(float spaceTop) { return this->spaceTop(fixed(notNegative(spaceTop, "spaceTop cannot be < 0: "))); }

Cell& Cell::spaceLeft(Value::Ptr spaceLeft) {
    spaceLeft_ = required(spaceLeft, "spaceLeft cannot be null.");
    return *this;
}

Cell& Cell::spaceLeft(float spaceLeft) {
    return this->spaceLeft(fixed(notNegative(spaceLeft, "spaceLeft cannot be < 0: ")));
}

Cell& Cell::spaceBottom(Value::Ptr spaceBottom) {
    spaceBottom_ = required(spaceBottom, "spaceBottom cannot be null.");
    return *this;
}

Cell& Cell::spaceBottom(float spaceBottom) {
    return this->spaceBottom(fixed(notNegative(spaceBottom, "spaceBottom cannot be < 0: ")));
}

Cell& Cell::spaceRight(Value::Ptr spaceRight) {
    spaceRight_ = required(spaceRight, "spaceRight cannot be null.");
    return *this;
}

Cell& Cell::spaceRight(float spaceRight) {
    return this->spaceRight(fixed(notNegative(spaceRight, "spaceRight cannot be < 0: ")));
}

// Null handling is left to pads, unlike the space setters, which check for themselves.
Cell& Cell::pad(Value::Ptr pad) {
    pads.setAll(std::move(pad));
    return *this;
}

Cell& Cell::pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right) {
    pads.set(std::move(top), std::move(left), std::move(bottom), std::move(right));
    return *this;
}

// No sign check is made here: space(-4) throws in this class, while pad(-4) is passed on.
Cell& Cell::pad(float pad) { return this->pad(fixed(pad)); }

Cell& Cell::pad(float top, float left, float bottom, float right) {
    return pad(fixed(top), fixed(left), fixed(bottom), fixed(right));
}

Cell& Cell::padTop(Value::Ptr padTop) {
    pads.setTop(std::move(padTop));
    return *this;
}

Cell& Cell::padTop(float padTop) { return this->padTop(fixed(padTop)); }

Cell& Cell::padLeft(Value::Ptr padLeft) {
    pads.setLeft(std::move(padLeft));
    return *this;
}

Cell& Cell::padLeft(float padLeft) { return this->padLeft(fixed(padLeft)); }

Cell& Cell::padBottom(Value::Ptr padBottom) {
    pads.setBottom(std::move(padBottom));
    return *this;
}

Cell& Cell::padBottom(float padBottom) { return this->padBottom(fixed(padBottom)); }

Cell& Cell::padRight(Value::Ptr padRight) {
    pads.setRight(std::move(padRight));
    return *this;
}

Cell& Cell::padRight(float padRight) { return this->padRight(fixed(padRight)); }

Cell& Cell::fill() {
    fillX_ = 1.0f;
    fillY_ = 1.0f;
    return *this;
}

Cell& Cell::fillX() {
    fillX_ = 1.0f;
    return *this;
}

Cell& Cell::fillY() {
    fillY_ = 1.0f;
    return *this;
}

// Stored as given, with no range check.
Cell& Cell::fill(float x, float y) {
    fillX_ = x;
    fillY_ = y;
    return *this;
}

// False stores an explicit 0, not "unset", so it also overrides another cell's fill in merge.
Cell& Cell::fill(bool x, bool y) {
    fillX_ = x ? 1.0f : 0.0f;
    fillY_ = y ? 1.0f : 0.0f;
    return *this;
}

Cell& Cell::fill(bool fill) { return this->fill(fill, fill); }

// Replaces the whole alignment, both axes at once, whereas top, bottom, left and right change one
// axis and keep the other.
Cell& Cell::align(int32_t align) {
    align_ = align;
    return *this;
}

// Drops any edge set before: left() followed by center() is no longer left-aligned.
Cell& Cell::center() { return align(Align::center); }

// Clears the given bits, then sets the new ones, so a bit may be in both masks. With bottom | left
// stored, top() clears top and bottom and adds top, giving top | left. An unset alignment has no
// bits to keep and simply becomes the new ones.
Cell& Cell::alignBits(int32_t set, int32_t clear) {
    if (!align_) align_ = set;
    else align_ = (*align_ & ~clear) | set;
    return *this;
}

// Both vertical bits are cleared, so a cell never ends up with top and bottom together through
// these two methods.
Cell& Cell::top() { return alignBits(Align::top, Align::top | Align::bottom); }

Cell& Cell::bottom() { return alignBits(Align::bottom, Align::top | Align::bottom); }

// The same for the horizontal pair; a vertical edge set earlier survives.
Cell& Cell::left() { return alignBits(Align::left, Align::left | Align::right); }

Cell& Cell::right() { return alignBits(Align::right, Align::left | Align::right); }

Cell& Cell::expand() {
    expandX_ = 1;
    expandY_ = 1;
    return *this;
}

Cell& Cell::expandX() {
    expandX_ = 1;
    return *this;
}

Cell& Cell::expandY() {
    expandY_ = 1;
    return *this;
}

// The numbers are stored unchecked, so weights other than the 0 and 1 used by the other overloads
// are possible.
Cell& Cell::expand(int32_t x, int32_t y) {
    expandX_ = x;
    expandY_ = y;
    return *this;
}

// As with fill, false is an explicit 0 and wins over an earlier value in merge.
Cell& Cell::expand(bool x, bool y) {
    expandX_ = x ? 1 : 0;
    expandY_ = y ? 1 : 0;
    return *this;
}

// Sets expand and fill to 1 on both axes; growX and growY do so for one axis and leave the other
// untouched.
Cell& Cell::grow() {
    expand();
    return fill();
}

Cell& Cell::growX() {
    expandX_ = 1;
    fillX_ = 1.0f;
    return *this;
}

Cell& Cell::growY() {
    expandY_ = 1;
    fillY_ = 1.0f;
    return *this;
}

// Zero is accepted. The check comes before the store, so a refused span leaves the old one in
// place.
Cell& Cell::colspan(int32_t colspan) {
    // A negative span would place cells at negative columns.
    if (colspan < 0) throwIllegalArgumentException("colspan cannot be < 0: " + std::to_string(colspan));
    colspan_ = colspan;
    return *this;
}

// Marks both axes; uniformX and uniformY each leave the other axis as it was.
Cell& Cell::uniform() { return uniform(true, true); }

Cell& Cell::uniformX() {
    uniformX_ = true;
    return *this;
}

Cell& Cell::uniformY() {
    uniformY_ = true;
    return *this;
}

Cell& Cell::uniform(bool uniform) { return this->uniform(uniform, uniform); }

// False is stored as a set value, which differs from the unset default: in merge it switches off a
// true from the cell below it.
Cell& Cell::uniform(bool x, bool y) {
    uniformX_ = x;
    uniformY_ = y;
    return *this;
}

// Uses the actor's own text when there is one, so a cell reads like its content.
std::string Cell::toString() const {
    if (actor) return actor->toString();
    return "Cell";
}

}  // namespace doz::scenes::scene2d::ui
