/*
 * Shows one child through a clipped window and moves it by a scroll amount for each axis. Touches,
 * the wheel, flings and the setters change amountX and amountY; act lets the visual amounts follow
 * and pulls overscroll back, and updateActorPosition places the child by the visual ones. layout
 * decides which axes scroll and computes actorArea, the ranges maxX and maxY and the bar bounds
 * that the listeners and draw rely on. amountY grows downward from the top of the content while y
 * coordinates grow upward, so vertical code flips signs or uses 1 - percent.
 */
#include "doz/scenes/scene2d/ui/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/math/Interpolation.h"
#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/ActorGestureListener.h"
#include "doz/scenes/scene2d/utils/Cullable.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using detail::truncate;
using math::MathUtils;

namespace {

// A missing drawable counts as no size, so a bar's thickness comes from whichever of knob and
// track exists.
float minWidthOf(const std::shared_ptr<utils::Drawable>& drawable) { return drawable ? drawable->getMinWidth() : 0; }
float minHeightOf(const std::shared_ptr<utils::Drawable>& drawable) { return drawable ? drawable->getMinHeight() : 0; }

}  // namespace

/// Drags the knobs and pages on the tracks; sees touches before the content does.
class ScrollPane::CaptureListener : public InputListener {
public:
    explicit CaptureListener(ScrollPane& pane) : pane(pane) {}

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        ScrollPane& p = pane;
        // One pointer at a time may hold a knob; -1 means that none does.
        if (p.draggingPointer != -1) return false;
        if (pointer == 0 && button != 0) return false;
        // Taken before the bar tests, so a press on the content also directs the wheel to this
        // pane.
        if (p.getStage() != nullptr) p.getStage()->setScrollFocus(&p);
        if (!p.flickScroll) p.setScrollbarsVisible(true);
        // Fully faded bars do not take touches, so the press goes on to the content. Without flick
        // scrolling the line above has just shown them again.
        if (p.fadeAlpha == 0) return false;
        if (p.scrollBarTouch && p.scrollX_ && p.hScrollBounds.contains(x, y)) {
            // Stopping the event in the capture phase keeps the press from the content under the
            // bar.
            event.stop();
            p.setScrollbarsVisible(true);
            if (p.hKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                // The knob's own place is remembered apart from the touch point, so a grab away
                // from its edge does not make it jump.
                handlePosition = p.hKnobBounds.x;
                p.touchScrollH = true;
                p.draggingPointer = pointer;
                return true;
            }
            // A press on the track beside the knob moves by one visible width: with an area of 200
            // and an amount of 300, a press left of the knob leads to 100. setScrollX keeps the
            // result in range.
            p.setScrollX(p.amountX + p.actorArea.width * (x < p.hKnobBounds.x ? -1 : 1));
            return true;
        }
        if (p.scrollBarTouch && p.scrollY_ && p.vScrollBounds.contains(x, y)) {
            event.stop();
            p.setScrollbarsVisible(true);
            if (p.vKnobBounds.contains(x, y)) {
                p.lastPoint.set(x, y);
                handlePosition = p.vKnobBounds.y;
                p.touchScrollV = true;
                p.draggingPointer = pointer;
                return true;
            }
            // Below the knob means further down the content, so the smaller y adds to the amount.
            p.setScrollY(p.amountY + p.actorArea.height * (y < p.vKnobBounds.y ? 1 : -1));
            return true;
        }
        return false;
    }

    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        // Other fingers may lift while a knob is held; they must not end its drag.
        if (pointer != pane.draggingPointer) return;
        pane.cancel();
    }

    void touchDragged(InputEvent&, float x, float y, int32_t pointer) override {
        ScrollPane& p = pane;
        if (pointer != p.draggingPointer) return;
        if (p.touchScrollH) {
            const float delta = x - p.lastPoint.x;
            // handlePosition itself is not clamped. After a drag past the end of the track, the
            // knob stays there until the pointer has come back the same distance.
            handlePosition += delta;
            float scrollH = std::max(p.hScrollBounds.x, handlePosition);
            scrollH = std::min(p.hScrollBounds.x + p.hScrollBounds.width - p.hKnobBounds.width, scrollH);
            const float total = p.hScrollBounds.width - p.hKnobBounds.width;
            // A knob that fills its track leaves no travel to divide by, so the scroll amount
            // stays as it is.
            if (total != 0) p.setScrollPercentX((scrollH - p.hScrollBounds.x) / total);
            p.lastPoint.set(x, y);
        } else if (p.touchScrollV) {
            const float delta = y - p.lastPoint.y;
            handlePosition += delta;
            float scrollV = std::max(p.vScrollBounds.y, handlePosition);
            scrollV = std::min(p.vScrollBounds.y + p.vScrollBounds.height - p.vKnobBounds.height, scrollV);
            const float total = p.vScrollBounds.height - p.vKnobBounds.height;
            // The top of the track is 0 percent. With a track of 100 at y 0 and a knob of 20, a
            // knob at 60 gives 1 - 60 / 80 = 0.25.
            if (total != 0) p.setScrollPercentY(1 - (scrollV - p.vScrollBounds.y) / total);
            p.lastPoint.set(x, y);
        }
    }

    bool mouseMoved(InputEvent&, float, float) override {
        if (!pane.flickScroll) pane.setScrollbarsVisible(true);
        return false;
    }

private:
    ScrollPane& pane;
    float handlePosition = 0;
};

/// Pans and flings the content; a touch stops a running fling.
class ScrollPane::FlickListener : public utils::ActorGestureListener {
public:
    explicit FlickListener(ScrollPane& pane) : pane(pane) {}

    void pan(InputEvent&, float, float, float deltaX, float deltaY) override {
        pane.setScrollbarsVisible(true);
        // An axis that does not scroll drops its movement, so a drag along it neither moves the
        // content nor cancels other touches below.
        if (!pane.scrollX_) deltaX = 0;
        if (!pane.scrollY_) deltaY = 0;
        // The content follows the finger: moving right uncovers what lies to the left and lowers
        // amountX, moving up uncovers what lies below and raises amountY.
        pane.amountX -= deltaX;
        pane.amountY += deltaY;
        pane.clamp();
        // Once the drag really scrolls, the content's own touches are cancelled, so a button under
        // the finger is not clicked on release.
        if (pane.cancelTouchFocus_ && (deltaX != 0 || deltaY != 0)) pane.cancelTouchFocus();
    }

    void fling(InputEvent&, float x, float y, int32_t) override {
        // Speeds of 150 or less do not start a fling. The y speed is negated because act subtracts
        // both velocities, while an upward fling has to raise amountY.
        const float velocityX = std::abs(x) > 150 && pane.scrollX_ ? x : 0;
        const float velocityY = std::abs(y) > 150 && pane.scrollY_ ? -y : 0;
        if (velocityX != 0 || velocityY != 0) {
            if (pane.cancelTouchFocus_) pane.cancelTouchFocus();
            pane.fling(pane.flingTime, velocityX, velocityY);
        }
    }

    bool handle(Event& event) override {
        if (ActorGestureListener::handle(event)) {
            auto* input = dynamic_cast<InputEvent*>(&event);
            // Ending the timer on touch down lets a finger catch content that is still gliding.
            if (input != nullptr && input->getType() == InputEvent::Type::touchDown) pane.flingTimer = 0;
            return true;
        }
        auto* input = dynamic_cast<InputEvent*>(&event);
        // When another actor takes the touch over, no ordinary touch up will follow, so the drag
        // state is cleared here.
        if (input != nullptr && input->isTouchFocusCancel()) pane.cancel();
        return false;
    }

private:
    ScrollPane& pane;
};

/// The mouse wheel scrolls the axes that scroll; with one axis the other wheel amount serves.
class ScrollPane::WheelListener : public InputListener {
public:
    explicit WheelListener(ScrollPane& pane) : pane(pane) {}

    bool scrolled(InputEvent& event, float, float, float scrollAmountX, float scrollAmountY) override {
        event.cancel();
        pane.setScrollbarsVisible(true);
        if (pane.scrollY_ || pane.scrollX_) {
            if (pane.scrollY_) {
                // Lets a sideways wheel move a pane that scrolls just vertically, and the branch
                // below does the reverse. With both axes scrolling, the amounts are used as they
                // come.
                if (!pane.scrollX_ && scrollAmountY == 0) scrollAmountY = scrollAmountX;
            } else if (pane.scrollX_ && scrollAmountX == 0) {
                scrollAmountX = scrollAmountY;
            }
            // The setters clamp to the content's range, so the wheel does not cause overscroll.
            pane.setScrollY(pane.amountY + pane.getMouseWheelY() * scrollAmountY);
            pane.setScrollX(pane.amountX + pane.getMouseWheelX() * scrollAmountX);
            return true;
        }
        return false;
    }

private:
    ScrollPane& pane;
};

ScrollPane::ScrollPane() = default;
ScrollPane::~ScrollPane() = default;

std::shared_ptr<ScrollPane> ScrollPane::create(std::shared_ptr<Actor> actor) {
    return create(std::move(actor), std::make_shared<ScrollPaneStyle>());
}

std::shared_ptr<ScrollPane> ScrollPane::create(std::shared_ptr<Actor> actor, std::shared_ptr<ScrollPaneStyle> style) {
    auto pane = std::make_shared<ScrollPane>();
    pane->initialize(std::move(actor), std::move(style));
    return pane;
}

std::shared_ptr<ScrollPane> ScrollPane::create(std::shared_ptr<Actor> actor, Skin& skin) {
    return create(std::move(actor), skin.get<ScrollPaneStyle>());
}

std::shared_ptr<ScrollPane> ScrollPane::create(std::shared_ptr<Actor> actor, Skin& skin, const std::string& styleName) {
    return create(std::move(actor), skin.get<ScrollPaneStyle>(styleName));
}

void ScrollPane::initialize(std::shared_ptr<Actor> actor, std::shared_ptr<ScrollPaneStyle> style) {
    // Checked before anything is attached, because sizes, layout and drawing read the style
    // without a null test.
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    this->style = std::move(style);
    setActor(std::move(actor));
    setSize(150, 150);
    addCaptureListener();
    // isPanning, cancel and act use this listener without a null test, so it has to exist before
    // the pane is used.
    flickScrollListener = newFlickScrollListener();
    addListener(flickScrollListener);
    addScrollListener();
}

void ScrollPane::addCaptureListener() { Actor::addCaptureListener(std::make_shared<CaptureListener>(*this)); }

std::shared_ptr<utils::ActorGestureListener> ScrollPane::newFlickScrollListener() {
    return std::make_shared<FlickListener>(*this);
}

void ScrollPane::addScrollListener() { addListener(std::make_shared<WheelListener>(*this)); }

void ScrollPane::setScrollbarsVisible(bool visible) {
    if (visible) {
        // fadeAlpha is a countdown in seconds, not an opacity; draw divides it by fadeAlphaSeconds
        // to get the opacity.
        fadeAlpha = fadeAlphaSeconds;
        fadeDelay = fadeDelaySeconds;
    } else {
        fadeAlpha = 0;
        fadeDelay = 0;
    }
}

void ScrollPane::cancelTouchFocus() {
    // The pane's own flick listener is spared; otherwise the drag that caused the call would end
    // with the others.
    if (Stage* stage = getStage()) stage->cancelTouchFocusExcept(flickScrollListener.get(), this);
}

// Lets go of a held knob and ends the gesture under way. Both a lifted pointer and a cancelled
// touch focus come here, so a flag added for dragging has to be reset here too.
void ScrollPane::cancel() {
    draggingPointer = -1;
    touchScrollH = false;
    touchScrollV = false;
    flickScrollListener->getGestureDetector().cancel();
}

// With a maxX of 300 and an overscrollDistance of 50, amountX is held within -50 to 350 when
// overscrollX is on and within 0 to 300 when it is off. With clamp_ off, amounts stay as they are.
void ScrollPane::clamp() {
    if (!clamp_) return;
    scrollX(overscrollX ? MathUtils::clamp(amountX, -overscrollDistance, maxX + overscrollDistance)
                        : MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(overscrollY ? MathUtils::clamp(amountY, -overscrollDistance, maxY + overscrollDistance)
                        : MathUtils::clamp(amountY, 0.0f, maxY));
}

void ScrollPane::setStyle(std::shared_ptr<ScrollPaneStyle> style) {
    if (style == nullptr) doz::utils::throwIllegalArgumentException("style cannot be null.");
    this->style = std::move(style);
    // Border and bar sizes are part of the preferred size, so the parents have to lay out again as
    // well.
    invalidateHierarchy();
}

void ScrollPane::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<ScrollPaneStyle>(style, "style must be a ScrollPaneStyle."));
}

bool ScrollPane::isPanning() const { return flickScrollListener->getGestureDetector().isPanning(); }

// The order matters: a fling first changes the amounts, then the visual amounts follow, and last
// any overscroll is pulled back. The flag collects whether some step still moves, which decides at
// the end whether another frame is needed.
void ScrollPane::act(float delta) {
    WidgetGroup::act(delta);
    const bool panning = isPanning();
    bool animating = false;

    // The countdown stands still during a pan or a knob drag, so the bars do not vanish while in
    // use.
    if (fadeAlpha > 0 && fadeScrollBars && !panning && !touchScrollH && !touchScrollV) {
        fadeDelay -= delta;
        // The delay runs out first; then a second of time takes one off, so the whole fade lasts
        // fadeAlphaSeconds.
        if (fadeDelay <= 0) fadeAlpha = std::max(0.0f, fadeAlpha - delta);
        animating = true;
    }

    if (flingTimer > 0) {
        setScrollbarsVisible(true);
        // The speed falls in a straight line to zero. With a flingTime of 1 and 0.25 left, a
        // velocity of 400 moves the content by 400 * 0.25 * 0.1 = 10 in a step of 0.1 seconds.
        const float alpha = flingTimer / flingTime;
        amountX -= velocityX * alpha * delta;
        amountY -= velocityY * alpha * delta;
        clamp();
        // With overscroll on, clamp has just set a value past the limit to exactly this one, so
        // comparing for equality works. Stopping here keeps the fling from pressing on against the
        // pull back.
        if (amountX == -overscrollDistance) velocityX = 0;
        if (amountX >= maxX + overscrollDistance) velocityX = 0;
        if (amountY == -overscrollDistance) velocityY = 0;
        if (amountY >= maxY + overscrollDistance) velocityY = 0;
        flingTimer -= delta;
        if (flingTimer <= 0) {
            velocityX = 0;
            velocityY = 0;
        }
        animating = true;
    }

    // While a knob is held, smoothing applies when one unit of knob travel moves the content by
    // more than a tenth of the view. A maxX of 5000 over a travel of 100 gives 50, which exceeds
    // 30 for a view of 300, so it is smoothed; a maxX of 2000 gives 20 and the content follows
    // directly.
    if (smoothScrolling && flingTimer <= 0 && !panning &&
        (!touchScrollH || (scrollX_ && maxX / (hScrollBounds.width - hKnobBounds.width) > actorArea.width * 0.1f)) &&
        (!touchScrollV || (scrollY_ && maxY / (vScrollBounds.height - vKnobBounds.height) > actorArea.height * 0.1f))) {
        if (visualAmountX != amountX) {
            if (visualAmountX < amountX) {
                // Moves by 7 times the gap per second but by no less than 200, so the end does not
                // crawl. For a step of 0.01 a gap of 100 moves 7 and a gap of 20 moves 2. The
                // outer min stops at the target instead of passing it.
                visualScrollX(std::min(amountX, visualAmountX + std::max(200 * delta, (amountX - visualAmountX) * 7 * delta)));
            } else {
                visualScrollX(std::max(amountX, visualAmountX - std::max(200 * delta, (visualAmountX - amountX) * 7 * delta)));
            }
            animating = true;
        }
        if (visualAmountY != amountY) {
            if (visualAmountY < amountY) {
                visualScrollY(std::min(amountY, visualAmountY + std::max(200 * delta, (amountY - visualAmountY) * 7 * delta)));
            } else {
                visualScrollY(std::max(amountY, visualAmountY - std::max(200 * delta, (visualAmountY - amountY) * 7 * delta)));
            }
            animating = true;
        }
    } else {
        // Without smoothing, and during pans and flings, the shown position matches the amount at
        // once.
        if (visualAmountX != amountX) visualScrollX(amountX);
        if (visualAmountY != amountY) visualScrollY(amountY);
    }

    // Skipped while panning, so the finger can hold the content in its overscrolled place.
    if (!panning) {
        const float speedRange = overscrollSpeedMax - overscrollSpeedMin;
        if (overscrollX && scrollX_) {
            if (amountX < 0) {
                setScrollbarsVisible(true);
                // The pull grows with the overshoot. With speeds of 30 to 200 and a distance of
                // 50, an amount of -25 returns at 30 + 170 * 25 / 50 = 115 per second.
                amountX += (overscrollSpeedMin + speedRange * -amountX / overscrollDistance) * delta;
                // A step that passes the edge is set back to it, so the content comes to rest
                // there.
                if (amountX > 0) scrollX(0);
                animating = true;
            } else if (amountX > maxX) {
                setScrollbarsVisible(true);
                // -(maxX - amountX) is the overshoot beyond the far edge, a positive number here.
                amountX -= (overscrollSpeedMin + speedRange * -(maxX - amountX) / overscrollDistance) * delta;
                if (amountX < maxX) scrollX(maxX);
                animating = true;
            }
        }
        if (overscrollY && scrollY_) {
            if (amountY < 0) {
                setScrollbarsVisible(true);
                amountY += (overscrollSpeedMin + speedRange * -amountY / overscrollDistance) * delta;
                if (amountY > 0) scrollY(0);
                animating = true;
            } else if (amountY > maxY) {
                setScrollbarsVisible(true);
                amountY -= (overscrollSpeedMin + speedRange * -(maxY - amountY) / overscrollDistance) * delta;
                if (amountY < maxY) scrollY(maxY);
                animating = true;
            }
        }
    }

    if (animating) {
        Stage* stage = getStage();
        // Asks for another frame while something moves; once the pane has settled, it makes no
        // more requests.
        if (stage != nullptr && stage->getActionsRequestRendering()) Doz::graphics->requestRendering();
    }
}

void ScrollPane::layout() {
    const std::shared_ptr<utils::Drawable>& bg = style->background;
    const float bgLeftWidth = bg ? bg->getLeftWidth() : 0, bgRightWidth = bg ? bg->getRightWidth() : 0;
    const float bgTopHeight = bg ? bg->getTopHeight() : 0, bgBottomHeight = bg ? bg->getBottomHeight() : 0;
    const float width = getWidth(), height = getHeight();
    // The window for the child inside the background's borders; bars that are not on top take
    // their share from it below.
    actorArea.set(bgLeftWidth, bgBottomHeight, width - bgLeftWidth - bgRightWidth,
                  height - bgTopHeight - bgBottomHeight);
    if (!actor) return;

    const float scrollbarHeight = std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
    const float scrollbarWidth = std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));

    float actorWidth, actorHeight;
    // A child that takes part in layout is measured by its preferred size, another by the size it
    // has now.
    if (utils::Layout* layout = actor->asLayout()) {
        actorWidth = layout->getPrefWidth();
        actorHeight = layout->getPrefHeight();
    } else {
        actorWidth = actor->getWidth();
        actorHeight = actor->getHeight();
    }

    scrollX_ = forceScrollX || (actorWidth > actorArea.width && !disableX);
    scrollY_ = forceScrollY || (actorHeight > actorArea.height && !disableY);

    // Each bar takes room from the other axis, so one can make the other necessary. With a view of
    // 200 by 200, bars of 10 and content of 195 by 300, the vertical bar leaves 190 of width, less
    // than 195, so the horizontal bar is needed too.
    if (!scrollbarsOnTop) {
        if (scrollY_) {
            actorArea.width -= scrollbarWidth;
            if (!vScrollOnRight) actorArea.x += scrollbarWidth;
            if (!scrollX_ && actorWidth > actorArea.width && !disableX) scrollX_ = true;
        }
        if (scrollX_) {
            actorArea.height -= scrollbarHeight;
            if (hScrollOnBottom) actorArea.y += scrollbarHeight;
            // Handles the opposite case: the horizontal bar has just taken height from content
            // that fitted before. The vertical bar then has to claim its width here, as the first
            // block has already been passed.
            if (!scrollY_ && actorHeight > actorArea.height && !disableY) {
                scrollY_ = true;
                actorArea.width -= scrollbarWidth;
                if (!vScrollOnRight) actorArea.x += scrollbarWidth;
            }
        }
    }

    // A child smaller than the view is stretched to fill it, and a disabled axis takes exactly the
    // view's size. The ranges below therefore cannot be negative.
    actorWidth = disableX ? actorArea.width : std::max(actorArea.width, actorWidth);
    actorHeight = disableY ? actorArea.height : std::max(actorArea.height, actorHeight);

    maxX = actorWidth - actorArea.width;
    maxY = actorHeight - actorArea.height;
    // Brings the amounts back into range when the content has shrunk or the view has grown;
    // overscroll is dropped too.
    scrollX(MathUtils::clamp(amountX, 0.0f, maxX));
    scrollY(MathUtils::clamp(amountY, 0.0f, maxY));

    if (scrollX_) {
        if (style->hScrollKnob) {
            // A bar on top starts at the border. Otherwise actorArea.x already leaves out a
            // vertical bar on the left.
            const float x = scrollbarsOnTop ? bgLeftWidth : actorArea.x;
            const float y = hScrollOnBottom ? bgBottomHeight : height - bgTopHeight - scrollbarHeight;
            hScrollBounds.set(x, y, actorArea.width, scrollbarHeight);
            // Bars on top have not been taken out of actorArea, so the track is shortened here to
            // leave the corner to the vertical bar.
            if (scrollY_ && scrollbarsOnTop) {
                hScrollBounds.width -= scrollbarWidth;
                if (!vScrollOnRight) hScrollBounds.x += scrollbarWidth;
            }
            if (variableSizeKnobs) {
                // The knob covers the same share of its track as the view does of the content: a
                // track and view of 200 with content 800 wide give 50, unless the drawable's
                // minimum is larger.
                hKnobBounds.width = std::max(style->hScrollKnob->getMinWidth(),
                                             truncate(hScrollBounds.width * actorArea.width / actorWidth));
            } else {
                hKnobBounds.width = style->hScrollKnob->getMinWidth();
            }
            // A width of 0 marks the bar as hidden; drawScrollBars tests for it.
            if (hKnobBounds.width > actorWidth) hKnobBounds.width = 0;
            hKnobBounds.height = style->hScrollKnob->getMinHeight();
            // Uses the target amount, so touches meet the knob at a valid place; draw later moves
            // it to the visual amount.
            hKnobBounds.x = hScrollBounds.x + truncate((hScrollBounds.width - hKnobBounds.width) * getScrollPercentX());
            hKnobBounds.y = hScrollBounds.y;
        } else {
            hScrollBounds.set(0, 0, 0, 0);
            hKnobBounds.set(0, 0, 0, 0);
        }
    }
    if (scrollY_) {
        if (style->vScrollKnob) {
            const float x = vScrollOnRight ? width - bgRightWidth - scrollbarWidth : bgLeftWidth;
            const float y = scrollbarsOnTop ? bgBottomHeight : actorArea.y;
            vScrollBounds.set(x, y, scrollbarWidth, actorArea.height);
            if (scrollX_ && scrollbarsOnTop) {
                vScrollBounds.height -= scrollbarHeight;
                if (hScrollOnBottom) vScrollBounds.y += scrollbarHeight;
            }
            vKnobBounds.width = style->vScrollKnob->getMinWidth();
            if (variableSizeKnobs) {
                vKnobBounds.height = std::max(style->vScrollKnob->getMinHeight(),
                                              truncate(vScrollBounds.height * actorArea.height / actorHeight));
            } else {
                vKnobBounds.height = style->vScrollKnob->getMinHeight();
            }
            if (vKnobBounds.height > actorHeight) vKnobBounds.height = 0;
            vKnobBounds.x = vScrollOnRight ? width - bgRightWidth - style->vScrollKnob->getMinWidth() : bgLeftWidth;
            // At 0 percent the factor is 1 and the knob sits at the upper end of its track.
            vKnobBounds.y =
                vScrollBounds.y + truncate((vScrollBounds.height - vKnobBounds.height) * (1 - getScrollPercentY()));
        } else {
            vScrollBounds.set(0, 0, 0, 0);
            vKnobBounds.set(0, 0, 0, 0);
        }
    }

    // Has to follow the computation of maxY and the scroll flags, which it reads.
    updateActorPosition();
    if (utils::Layout* layout = actor->asLayout()) {
        // The child gets the stretched size and is laid out at once, so it is ready when drawn. A
        // child without layout keeps its own size.
        actor->setSize(actorWidth, actorHeight);
        layout->validate();
    }
}

void ScrollPane::updateActorPosition() {
    // Cutting the fraction moves the child in whole units, although the amounts themselves stay
    // fractional.
    const float x = actorArea.x - (scrollX_ ? truncate(visualAmountX) : 0);
    // The child's origin is its bottom edge. With a maxY of 300 and nothing scrolled it lies 300
    // below the area, which lines up the tops; scrolled by 300 it lies at the area's bottom.
    const float y = actorArea.y - truncate(scrollY_ ? maxY - visualAmountY : maxY);
    actor->setPosition(x, y);
    if (auto* cullable = dynamic_cast<utils::Cullable*>(actor.get())) {
        // The visible window in the child's own coordinates, which is why the child's position is
        // subtracted.
        actorCullingArea.set(actorArea.x - x, actorArea.y - y, actorArea.width, actorArea.height);
        cullable->setCullingArea(&actorCullingArea);
    }
}

void ScrollPane::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    if (!actor) return;
    // Brings the bounds and flags up to date before they are read below.
    validate();
    applyTransform(batch, computeTransform());

    if (scrollX_) {
        // Follows the visual amount, so the knob glides along with smoothly scrolled content
        // instead of running ahead.
        hKnobBounds.x =
            hScrollBounds.x + truncate((hScrollBounds.width - hKnobBounds.width) * getVisualScrollPercentX());
    }
    if (scrollY_) {
        vKnobBounds.y = vScrollBounds.y +
                        truncate((vScrollBounds.height - vKnobBounds.height) * (1 - getVisualScrollPercentY()));
    }
    updateActorPosition();

    const graphics::Color& color = getColor();
    float alpha = color.a * parentAlpha;
    if (style->background) {
        batch.setColor(color.r, color.g, color.b, alpha);
        style->background->draw(batch, 0, 0, getWidth(), getHeight());
    }

    // Clipping applies to what is sent while it is active, so the background must leave the batch
    // before it starts, and the children must leave it before clipEnd.
    batch.flush();
    if (clipBegin(actorArea.x, actorArea.y, actorArea.width, actorArea.height)) {
        drawChildren(batch, parentAlpha);
        batch.flush();
        clipEnd();
    }

    // The children may have left another colour in the batch.
    batch.setColor(color.r, color.g, color.b, alpha);
    // Changes the alpha after the background and content have been drawn, so the fade touches the
    // bars alone.
    if (fadeScrollBars) alpha *= math::Interpolation::fade().apply(fadeAlpha / fadeAlphaSeconds);
    drawScrollBars(batch, color.r, color.g, color.b, alpha);
    resetTransform(batch);
}

void ScrollPane::drawScrollBars(graphics::g2d::Batch& batch, float r, float g, float b, float a) {
    if (a <= 0) return;
    batch.setColor(r, g, b, a);
    // Besides the flag, the knob needs a size: layout sets it to 0 when there is no knob drawable
    // or the knob would exceed the content.
    const bool x = scrollX_ && hKnobBounds.width > 0;
    const bool y = scrollY_ && vKnobBounds.height > 0;
    if (x) {
        if (y && style->corner) {
            style->corner->draw(batch, hScrollBounds.x + hScrollBounds.width, hScrollBounds.y, vScrollBounds.width,
                                vScrollBounds.y);
        }
        if (style->hScroll) {
            style->hScroll->draw(batch, hScrollBounds.x, hScrollBounds.y, hScrollBounds.width, hScrollBounds.height);
        }
        if (style->hScrollKnob) {
            style->hScrollKnob->draw(batch, hKnobBounds.x, hKnobBounds.y, hKnobBounds.width, hKnobBounds.height);
        }
    }
    if (y) {
        if (style->vScroll) {
            style->vScroll->draw(batch, vScrollBounds.x, vScrollBounds.y, vScrollBounds.width, vScrollBounds.height);
        }
        if (style->vScrollKnob) {
            style->vScrollKnob->draw(batch, vKnobBounds.x, vKnobBounds.y, vKnobBounds.width, vKnobBounds.height);
        }
    }
}

void ScrollPane::drawDebug(graphics::glutils::ShapeRenderer& shapes) {
    drawDebugBounds(shapes);
    applyTransform(shapes, computeTransform());
    if (clipBegin(actorArea.x, actorArea.y, actorArea.width, actorArea.height)) {
        drawDebugChildren(shapes);
        // The shapes must be sent while the clip is still active, as with the batch in draw.
        shapes.flush();
        clipEnd();
    }
    resetTransform(shapes);
}

Actor* ScrollPane::hit(float x, float y, bool touchable) {
    // Content that reaches beyond the pane is clipped from view, so it must not be hit there
    // either.
    if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    if (touchable && getTouchable() == Touchable::enabled && isVisible()) {
        // touchScrollH is set while the knob is held, so during a drag the pane itself is hit over
        // the bar and not the child beneath it.
        if (scrollX_ && touchScrollH && hScrollBounds.contains(x, y)) return this;
        if (scrollY_ && touchScrollV && vScrollBounds.contains(x, y)) return this;
    }
    return WidgetGroup::hit(x, y, touchable);
}

float ScrollPane::getPrefWidth() {
    float width = 0;
    if (actor) {
        utils::Layout* layout = actor->asLayout();
        width = layout ? layout->getPrefWidth() : actor->getWidth();
    }
    if (const auto& background = style->background) {
        width = std::max(width + background->getLeftWidth() + background->getRightWidth(), background->getMinWidth());
    }
    // The flags come from the last layout, so the preferred size can change once layout finds that
    // a bar is needed. The vertical bar adds to the width, the horizontal one to the height.
    if (scrollY_) width += getScrollBarWidth();
    return width;
}

float ScrollPane::getPrefHeight() {
    float height = 0;
    if (actor) {
        utils::Layout* layout = actor->asLayout();
        height = layout ? layout->getPrefHeight() : actor->getHeight();
    }
    if (const auto& background = style->background) {
        height = std::max(height + background->getTopHeight() + background->getBottomHeight(),
                          background->getMinHeight());
    }
    if (scrollX_) height += getScrollBarHeight();
    return height;
}

float ScrollPane::getScrollBarHeight() const {
    if (!scrollX_) return 0;
    return std::max(minHeightOf(style->hScrollKnob), minHeightOf(style->hScroll));
}

float ScrollPane::getScrollBarWidth() const {
    if (!scrollY_) return 0;
    return std::max(minWidthOf(style->vScrollKnob), minWidthOf(style->vScroll));
}

void ScrollPane::setActor(std::shared_ptr<Actor> actor) {
    if (actor.get() == this) doz::utils::throwIllegalArgumentException("actor cannot be the ScrollPane.");
    // The base class calls are needed: this class's own removeActor would call setActor again
    // without end, and its own addActor throws.
    if (this->actor) WidgetGroup::removeActor(this->actor.get());
    this->actor = std::move(actor);
    if (this->actor) WidgetGroup::addActor(this->actor);
}

// The pane holds one child, and the member actor has to match it, so the group's ways of adding
// are closed off.
void ScrollPane::addActor(std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use ScrollPane#setActor.");
}

void ScrollPane::addActorAt(int32_t, std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use ScrollPane#setActor.");
}

void ScrollPane::addActorBefore(Actor*, std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use ScrollPane#setActor.");
}

void ScrollPane::addActorAfter(Actor*, std::shared_ptr<Actor>) {
    doz::utils::throwUnsupportedOperationException("Use ScrollPane#setActor.");
}

bool ScrollPane::removeActor(Actor* actor) {
    if (actor == nullptr) doz::utils::throwIllegalArgumentException("actor cannot be null.");
    if (actor != this->actor.get()) return false;
    setActor(nullptr);
    return true;
}

bool ScrollPane::removeActor(Actor* actor, bool unfocus) {
    if (actor == nullptr) doz::utils::throwIllegalArgumentException("actor cannot be null.");
    if (actor != this->actor.get()) return false;
    // The local pointer keeps the actor alive while the base class works with the raw pointer, and
    // the member is already empty by then.
    const std::shared_ptr<Actor> removed = std::move(this->actor);
    return WidgetGroup::removeActor(actor, unfocus);
}

std::shared_ptr<Actor> ScrollPane::removeActorAt(int32_t index, bool unfocus) {
    std::shared_ptr<Actor> removed = WidgetGroup::removeActorAt(index, unfocus);
    // The member must be cleared as well, or layout and drawing would go on treating an actor that
    // is no longer a child as the content.
    if (removed == actor) actor.reset();
    return removed;
}

void ScrollPane::setScrollX(float pixels) { scrollX(MathUtils::clamp(pixels, 0.0f, maxX)); }

void ScrollPane::setScrollY(float pixels) { scrollY(MathUtils::clamp(pixels, 0.0f, maxY)); }

// Skips the smooth movement by making the shown position equal to the target at once.
void ScrollPane::updateVisualScroll() {
    visualAmountX = amountX;
    visualAmountY = amountY;
}

float ScrollPane::getVisualScrollPercentX() const {
    if (maxX == 0) return 0;
    // Overscroll lies outside 0 to 1 and is cut off, so an amount of -20 gives 0 and the knob
    // stays on its track.
    return MathUtils::clamp(visualAmountX / maxX, 0.0f, 1.0f);
}

float ScrollPane::getVisualScrollPercentY() const {
    if (maxY == 0) return 0;
    return MathUtils::clamp(visualAmountY / maxY, 0.0f, 1.0f);
}

float ScrollPane::getScrollPercentX() const {
    if (maxX == 0) return 0;
    return MathUtils::clamp(amountX / maxX, 0.0f, 1.0f);
}

void ScrollPane::setScrollPercentX(float percentX) { scrollX(maxX * MathUtils::clamp(percentX, 0.0f, 1.0f)); }

float ScrollPane::getScrollPercentY() const {
    if (maxY == 0) return 0;
    return MathUtils::clamp(amountY / maxY, 0.0f, 1.0f);
}

void ScrollPane::setScrollPercentY(float percentY) { scrollY(maxY * MathUtils::clamp(percentY, 0.0f, 1.0f)); }

void ScrollPane::setFlickScroll(bool flickScroll) {
    if (this->flickScroll == flickScroll) return;
    this->flickScroll = flickScroll;
    if (flickScroll) addListener(flickScrollListener);
    else removeListener(flickScrollListener.get());
    invalidate();
}

void ScrollPane::setFlickScrollTapSquareSize(float halfTapSquareSize) {
    flickScrollListener->getGestureDetector().setTapSquareSize(halfTapSquareSize);
}

void ScrollPane::scrollTo(float x, float y, float width, float height, bool centerHorizontal, bool centerVertical) {
    // The calculations below need the current view size and ranges, which a pending layout could
    // still change.
    validate();
    float amountX = this->amountX;
    if (centerHorizontal) {
        // A target at 400 with a width of 100 in a view of 200 gives 400 - 50 = 350, which leaves
        // 50 free on each side.
        amountX = x + (width - actorArea.width) / 2;
    } else {
        amountX = MathUtils::clamp(amountX, x, x + width - actorArea.width);
    }
    scrollX(MathUtils::clamp(amountX, 0.0f, maxX));

    float amountY = this->amountY;
    const float yFromTop = maxY - y;
    if (centerVertical) {
        amountY = yFromTop + (actorArea.height + height) / 2;
    } else {
        amountY = MathUtils::clamp(amountY, yFromTop + height, yFromTop + actorArea.height);
    }
    scrollY(MathUtils::clamp(amountY, 0.0f, maxY));
}

float ScrollPane::getMouseWheelX() const {
    // A quarter of 90 percent of the view or of a tenth of the range, whichever is larger, and at
    // most one view. A view of 200 gives 45 for a range of 300; for a range of 10000 the 250 is
    // cut to 200.
    return std::min(actorArea.width, std::max(actorArea.width * 0.9f, maxX * 0.1f) / 4);
}

float ScrollPane::getMouseWheelY() const {
    return std::min(actorArea.height, std::max(actorArea.height * 0.9f, maxY * 0.1f) / 4);
}

void ScrollPane::setScrollingDisabled(bool x, bool y) {
    if (x == disableX && y == disableY) return;
    disableX = x;
    disableY = y;
    invalidate();
}

void ScrollPane::setFadeScrollBars(bool fadeScrollBars) {
    if (this->fadeScrollBars == fadeScrollBars) return;
    this->fadeScrollBars = fadeScrollBars;
    // The countdown may have reached 0, and touchDown ignores bars in that state, so it is
    // refilled when fading ends.
    if (!fadeScrollBars) fadeAlpha = fadeAlphaSeconds;
    invalidate();
}

void ScrollPane::setScrollbarsOnTop(bool scrollbarsOnTop) {
    this->scrollbarsOnTop = scrollbarsOnTop;
    invalidate();
}

void ScrollPane::fling(float flingTime, float velocityX, float velocityY) {
    // Moves nothing by itself: a timer above 0 makes act carry the content along. A new call
    // replaces a fling still under way.
    flingTimer = flingTime;
    this->velocityX = velocityX;
    this->velocityY = velocityY;
}

}  // namespace doz::scenes::scene2d::ui
