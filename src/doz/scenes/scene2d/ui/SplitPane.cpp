/*
 * Divides a pane's length between two actors and a handle, and turns drags on the handle into a
 * new share for the first actor. A drag or setSplitAmount() only stores the share and invalidates;
 * the next layout() clamps it and derives three rectangles, which draw() uses for clipping and the
 * drag listener for hit tests. Every size calculation reads the style's handle, so initialize()
 * sets the style before it asks for a size. The two slots and the group's child list have to stay
 * in step, so the methods that remove a child also empty its slot.
 */
#include "doz/scenes/scene2d/ui/SplitPane.h"

#include <algorithm>

#include "doz/graphics/g2d/Batch.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::throwIllegalArgumentException;

namespace {

// An actor without a Layout has no preferred size to ask for, so its current width stands in. An
// empty slot takes no room.
float prefWidthOf(Actor* actor) {
    if (actor == nullptr) return 0;
    utils::Layout* layout = actor->asLayout();
    return layout ? layout->getPrefWidth() : actor->getWidth();
}

float prefHeightOf(Actor* actor) {
    if (actor == nullptr) return 0;
    utils::Layout* layout = actor->asLayout();
    return layout ? layout->getPrefHeight() : actor->getHeight();
}

// Unlike the preferred size, an actor without a Layout counts as 0 here, so it sets no lower limit
// on the pane's size or the split.
float minWidthOf(Actor* actor) {
    utils::Layout* layout = actor ? actor->asLayout() : nullptr;
    return layout ? layout->getMinWidth() : 0;
}

float minHeightOf(Actor* actor) {
    utils::Layout* layout = actor ? actor->asLayout() : nullptr;
    return layout ? layout->getMinHeight() : 0;
}

}  // namespace

/// Drags the handle: the first pointer only with the primary button, others with any.
class SplitPane::DragListener : public InputListener {
public:
    explicit DragListener(SplitPane& pane) : pane(pane) {}

    bool touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        // One pointer drags at a time: a second finger on the handle is refused until touchUp()
        // clears the first.
        if (draggingPointer != -1) return false;
        if (pointer == 0 && button != 0) return false;
        if (!pane.handleBounds.contains(x, y)) return false;
        draggingPointer = pointer;
        pane.lastPoint.set(x, y);
        // The drag starts from the handle's laid-out corner, not from the pointer, so the handle
        // does not jump to the place where it was grabbed.
        pane.handlePosition.set(pane.handleBounds.x, pane.handleBounds.y);
        // Returning true claims the touch, which is what brings the following drag and release
        // events to this listener.
        return true;
    }
    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        // The release of some other pointer must not end the drag in progress.
        if (pointer == draggingPointer) draggingPointer = -1;
    }
    void touchDragged(InputEvent&, float x, float y, int32_t pointer) override {
        if (pointer != draggingPointer) return;
        const float available = pane.available();
        if (!pane.vertical) {
            // The position is accumulated without clamping; only the value derived from it is
            // clamped. When the pointer runs 30 past the end, it has to come back 30 before the
            // handle moves again, so the two stay together.
            pane.handlePosition.x += x - pane.lastPoint.x;
            // No length to share: the split stays as it is.
            if (available > 0) pane.splitAmount = std::min(available, std::max(0.0f, pane.handlePosition.x)) / available;
        } else {
            pane.handlePosition.y += y - pane.lastPoint.y;
            if (available > 0) {
                // The handle's y counts from the bottom while the split is the share of the top
                // actor, hence the reversal. With 200 available and the handle at y 50, the split
                // is 1 - 50 / 200 = 0.75: 150 for the top, 50 for the bottom.
                pane.splitAmount = 1 - std::min(available, std::max(0.0f, pane.handlePosition.y)) / available;
            }
        }
        pane.lastPoint.set(x, y);
        pane.invalidate();
    }
    bool mouseMoved(InputEvent&, float x, float y) override {
        pane.cursorOverHandle = pane.handleBounds.contains(x, y);
        // Only the hover flag is updated; the event is left unhandled for others.
        return false;
    }

private:
    SplitPane& pane;
    // -1 while nothing is being dragged.
    int32_t draggingPointer = -1;
};

SplitPane::SplitPane() = default;

std::shared_ptr<SplitPane> SplitPane::create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, std::shared_ptr<SplitPaneStyle> style) {
    auto pane = std::make_shared<SplitPane>();
    pane->initialize(std::move(firstWidget), std::move(secondWidget), vertical, std::move(style));
    return pane;
}

std::shared_ptr<SplitPane> SplitPane::create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, Skin& skin) {
    return create(std::move(firstWidget), std::move(secondWidget), vertical, skin,
                  vertical ? "default-vertical" : "default-horizontal");
}

std::shared_ptr<SplitPane> SplitPane::create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, Skin& skin, const std::string& styleName) {
    return create(std::move(firstWidget), std::move(secondWidget), vertical, skin.get<SplitPaneStyle>(styleName));
}

void SplitPane::initialize(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget, bool vertical,
                           std::shared_ptr<SplitPaneStyle> style) {
    this->vertical = vertical;
    // The order matters: setSize() below asks for the preferred sizes, which read the orientation,
    // the style's handle and both widgets.
    setStyle(std::move(style));
    setFirstWidget(std::move(firstWidget));
    setSecondWidget(std::move(secondWidget));
    setSize(getPrefWidth(), getPrefHeight());
    // The listener keeps a plain reference to the pane, so it must not be attached to anything
    // that outlives it.
    addListener(std::make_shared<DragListener>(*this));
}

void SplitPane::setStyle(std::shared_ptr<SplitPaneStyle> style) {
    // Both checks come before the assignment, so a rejected style leaves the current one in place.
    if (style == nullptr) throwIllegalArgumentException("style cannot be null.");
    if (style->handle == nullptr) throwIllegalArgumentException("Missing SplitPaneStyle handle.");
    this->style = std::move(style);
    // A handle of another thickness changes the pane's preferred and minimum sizes, so the parents
    // have to lay out again too.
    invalidateHierarchy();
}

void SplitPane::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<SplitPaneStyle>(style, "style must be a SplitPaneStyle."));
}

// Can be zero or negative when the pane is no longer than its handle; callers test for that before
// dividing by it.
float SplitPane::available() const {
    return vertical ? getHeight() - style->handle->getMinHeight() : getWidth() - style->handle->getMinWidth();
}

void SplitPane::layout() {
    // Has to run first, as the areas below are computed from the clamped split.
    clampSplitAmount();
    const utils::Drawable& handle = *style->handle;
    if (!vertical) {
        const float handleWidth = handle.getMinWidth();
        const float availableWidth = getWidth() - handleWidth;
        // The second area is what remains after the first, so the two and the handle always fill
        // the width. With width 210, handle 10 and split 0.25, the first gets 50, the handle sits
        // at 50 and the second starts at 60 with 150.
        const float leftAreaWidth = detail::truncate(availableWidth * splitAmount);
        const float rightAreaWidth = availableWidth - leftAreaWidth;
        firstWidgetBounds.set(0, 0, leftAreaWidth, getHeight());
        secondWidgetBounds.set(leftAreaWidth + handleWidth, 0, rightAreaWidth, getHeight());
        handleBounds.set(leftAreaWidth, 0, handleWidth, getHeight());
    } else {
        const float handleHeight = handle.getMinHeight();
        const float availableHeight = getHeight() - handleHeight;
        const float topAreaHeight = detail::truncate(availableHeight * splitAmount);
        const float bottomAreaHeight = availableHeight - topAreaHeight;
        // With y pointing up, the first widget is placed at the top by starting at the height less
        // its own; the second starts at 0 and the handle rests on top of it.
        firstWidgetBounds.set(0, getHeight() - topAreaHeight, getWidth(), topAreaHeight);
        secondWidgetBounds.set(0, 0, getWidth(), bottomAreaHeight);
        handleBounds.set(0, bottomAreaHeight, getWidth(), handleHeight);
    }
    for (const auto& [widget, bounds] : {std::pair{firstWidget.get(), &firstWidgetBounds},
                                         std::pair{secondWidget.get(), &secondWidgetBounds}}) {
        if (widget == nullptr) continue;
        widget->setBounds(bounds->x, bounds->y, bounds->width, bounds->height);
        // Lays the widget out at once, so its contents fit the new bounds before anything is
        // drawn.
        if (utils::Layout* layout = widget->asLayout()) layout->validate();
    }
}

float SplitPane::getPrefWidth() {
    const float first = prefWidthOf(firstWidget.get()), second = prefWidthOf(secondWidget.get());
    // Across the split the wider widget decides; along it the widths and the handle add up.
    if (vertical) return std::max(first, second);
    return style->handle->getMinWidth() + first + second;
}

float SplitPane::getPrefHeight() {
    const float first = prefHeightOf(firstWidget.get()), second = prefHeightOf(secondWidget.get());
    if (!vertical) return std::max(first, second);
    return style->handle->getMinHeight() + first + second;
}

float SplitPane::getMinWidth() {
    const float first = minWidthOf(firstWidget.get()), second = minWidthOf(secondWidget.get());
    if (vertical) return std::max(first, second);
    return style->handle->getMinWidth() + first + second;
}

float SplitPane::getMinHeight() {
    const float first = minHeightOf(firstWidget.get()), second = minHeightOf(secondWidget.get());
    if (!vertical) return std::max(first, second);
    return style->handle->getMinHeight() + first + second;
}

void SplitPane::setVertical(bool vertical) {
    if (this->vertical == vertical) return;
    this->vertical = vertical;
    // Turning the pane swaps which sizes are added and which are compared, so its preferred size
    // changes for the parents as well.
    invalidateHierarchy();
}

void SplitPane::clampSplitAmount() {
    const float available = this->available();
    // Nothing to share: dividing by the length would make the split NaN or infinite.
    if (!(available > 0)) return;
    // The widgets' minimums can only narrow the configured limits. With 200 available and minimums
    // of 50 and 80, the split is held within 0.25 and 0.6, so 0.7 becomes 0.6.
    float effectiveMin = minAmount, effectiveMax = maxAmount;
    if (utils::Layout* layout = firstWidget ? firstWidget->asLayout() : nullptr) {
        const float minimum = vertical ? layout->getMinHeight() : layout->getMinWidth();
        effectiveMin = std::max(effectiveMin, std::min(minimum / available, 1.0f));
    }
    if (utils::Layout* layout = secondWidget ? secondWidget->asLayout() : nullptr) {
        const float minimum = vertical ? layout->getMinHeight() : layout->getMinWidth();
        effectiveMax = std::min(effectiveMax, 1 - std::min(minimum / available, 1.0f));
    }
    // Both minimums do not fit, so the shortage is shared. With 200 available and minimums of 150
    // and 100, the limits are 0.75 and 0.5 and the split becomes 0.625, whatever was asked for.
    if (effectiveMin > effectiveMax) splitAmount = 0.5f * (effectiveMin + effectiveMax);
    else splitAmount = std::max(std::min(splitAmount, effectiveMax), effectiveMin);
}

void SplitPane::drawWidget(graphics::g2d::Batch& batch, Actor* widget, const math::Rectangle& bounds, float alpha) {
    if (widget == nullptr || !widget->isVisible()) return;
    // What is already batched was drawn under the previous scissors and must go out before they
    // change.
    batch.flush();
    getStage()->calculateScissors(bounds, tempScissors);
    // Nothing is drawn when the push is refused, and the pop must stay inside this branch so that
    // it matches a push that took place.
    if (utils::ScissorStack::pushScissors(tempScissors)) {
        widget->draw(batch, alpha);
        // Sends the widget's own drawing while its scissors still apply; after the pop it would
        // appear unclipped.
        batch.flush();
        utils::ScissorStack::popScissors();
    }
}

void SplitPane::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    // Clipping needs the stage to convert the areas, so a pane outside a stage draws nothing.
    if (getStage() == nullptr) return;
    // Brings the three rectangles up to date before they are used.
    validate();
    const graphics::Color& color = getColor();
    const float alpha = color.a * parentAlpha;
    applyTransform(batch, computeTransform());
    drawWidget(batch, firstWidget.get(), firstWidgetBounds, alpha);
    drawWidget(batch, secondWidget.get(), secondWidgetBounds, alpha);
    // Set after the widgets, which may have left another colour on the batch. The handle comes
    // last and so lies over both.
    batch.setColor(color.r, color.g, color.b, alpha);
    style->handle->draw(batch, handleBounds.x, handleBounds.y, handleBounds.width, handleBounds.height);
    resetTransform(batch);
}

void SplitPane::setSplitAmount(float splitAmount) {
    this->splitAmount = splitAmount;
    // The preferred size does not depend on the split, so the parents need no new layout.
    invalidate();
}

void SplitPane::setMinSplitAmount(float minAmount) {
    if (minAmount < 0 || minAmount > 1) doz::utils::throwRarIvedeziZeredoruv("minAmount has to be >= 0 and <= 1");
    // Only stored: the current split moves when clampSplitAmount() next runs. A minimum above the
    // maximum is accepted and resolved there by the midpoint.
    this->minAmount = minAmount;
}

void SplitPane::setMaxSplitAmount(float maxAmount) {
    if (maxAmount < 0 || maxAmount > 1) doz::utils::throwRarIvedeziZeredoruv("maxAmount has to be >= 0 and <= 1");
    this->maxAmount = maxAmount;
}

void SplitPane::setFirstWidget(std::shared_ptr<Actor> widget) {
    if (firstWidget) WidgetGroup::removeActor(firstWidget.get());
    firstWidget = std::move(widget);
    // Calls the group's version by name, because this class's own addActor() throws. A null widget
    // simply leaves the slot empty.
    if (firstWidget) WidgetGroup::addActor(firstWidget);
    invalidate();
}

void SplitPane::setSecondWidget(std::shared_ptr<Actor> widget) {
    if (secondWidget) WidgetGroup::removeActor(secondWidget.get());
    secondWidget = std::move(widget);
    if (secondWidget) WidgetGroup::addActor(secondWidget);
    invalidate();
}

void SplitPane::addActor(std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use SplitPane#setWidget.");
}

void SplitPane::addActorAt(int32_t, std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use SplitPane#setWidget.");
}

void SplitPane::addActorBefore(Actor*, std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use SplitPane#setWidget.");
}

bool SplitPane::removeActor(Actor* actor) {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    // Goes through the setter, so the slot and the child list change together.
    if (actor == firstWidget.get()) {
        setFirstWidget(nullptr);
        return true;
    }
    if (actor == secondWidget.get()) {
        setSecondWidget(nullptr);
        return true;
    }
    return false;
}

bool SplitPane::removeActor(Actor* actor, bool unfocus) {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    std::shared_ptr<Actor>* slot =
        actor == firstWidget.get() ? &firstWidget : actor == secondWidget.get() ? &secondWidget : nullptr;
    if (slot == nullptr) return false;
    // Empties the slot but keeps the actor alive until the end of the method, since the raw
    // pointer is still passed to the group below.
    const std::shared_ptr<Actor> removed = std::move(*slot);
    WidgetGroup::removeActor(actor, unfocus);
    invalidate();
    return true;
}

std::shared_ptr<Actor> SplitPane::removeActorAt(int32_t index, bool unfocus) {
    std::shared_ptr<Actor> actor = WidgetGroup::removeActorAt(index, unfocus);
    // The index counts children, not slots, so the slot is found by comparing the removed actor.
    // One that was in neither slot leaves both as they are.
    if (actor == firstWidget) {
        firstWidget.reset();
        invalidate();
    } else if (actor == secondWidget) {
        secondWidget.reset();
        invalidate();
    }
    return actor;
}

}  // namespace doz::scenes::scene2d::ui
