#pragma once

#include <cstdint>
#include <memory>

#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d {
class EventListener;
}

namespace doz::scenes::scene2d::utils {
class ActorGestureListener;
class Drawable;
}  // namespace doz::scenes::scene2d::utils

namespace doz::scenes::scene2d::ui {

class Skin;

/// Shows one actor, its content, through a window and scrolls it: by dragging or flinging
/// anywhere on the pane, by the scroll bars' knobs and tracks, by the mouse wheel and by
/// program. It overscrolls past either end and springs back, shows the amount scrolled with a
/// smoothed visual amount, and fades its bars out after a while. Amounts count pixels from the
/// left and from the top.
///
/// Made with create(). The pane owns its content and listeners; the style is shared. Render
/// thread only.
class ScrollPane : public WidgetGroup, public Styleable {
public:
    /// The pane's drawables (each may be null): background, the corner between the bars, and the
    /// horizontal and vertical tracks and knobs.
    class ScrollPaneStyle {
    public:
        ScrollPaneStyle() = default;
        ScrollPaneStyle(std::shared_ptr<utils::Drawable> background, std::shared_ptr<utils::Drawable> hScroll,
                        std::shared_ptr<utils::Drawable> hScrollKnob, std::shared_ptr<utils::Drawable> vScroll,
                        std::shared_ptr<utils::Drawable> vScrollKnob)
            : background(std::move(background)),
              hScroll(std::move(hScroll)),
              hScrollKnob(std::move(hScrollKnob)),
              vScroll(std::move(vScroll)),
              vScrollKnob(std::move(vScrollKnob)) {}
        virtual ~ScrollPaneStyle() = default;
        ScrollPaneStyle(const ScrollPaneStyle&) = default;
        ScrollPaneStyle& operator=(const ScrollPaneStyle&) = default;

        std::shared_ptr<utils::Drawable> background, corner, hScroll, hScrollKnob, vScroll, vScrollKnob;
    };

    ScrollPane();
    ~ScrollPane() override;

    /// An empty style: no bars and no background.
    static std::shared_ptr<ScrollPane> create(std::shared_ptr<Actor> actor);
    static std::shared_ptr<ScrollPane> create(std::shared_ptr<Actor> actor, std::shared_ptr<ScrollPaneStyle> style);
    static std::shared_ptr<ScrollPane> create(std::shared_ptr<Actor> actor, Skin& skin);
    static std::shared_ptr<ScrollPane> create(std::shared_ptr<Actor> actor, Skin& skin, const std::string& styleName);

    void act(float delta) override;
    void layout() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    void drawDebug(graphics::glutils::ShapeRenderer& shapes) override;
    Actor* hit(float x, float y, bool touchable) override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }

    /// The content; the pane itself is "actor cannot be the ScrollPane.". Null removes it.
    void setActor(std::shared_ptr<Actor> actor);
    Actor* getActor() const { return actor.get(); }
    void setWidget(std::shared_ptr<Actor> actor) { setActor(std::move(actor)); }
    Actor* getWidget() const { return actor.get(); }
    /// Unsupported: "Use ScrollPane#setActor.".
    void addActor(std::shared_ptr<Actor> actor) override;
    void addActorAt(int32_t index, std::shared_ptr<Actor> actor) override;
    void addActorBefore(Actor* actorBefore, std::shared_ptr<Actor> actor) override;
    void addActorAfter(Actor* actorAfter, std::shared_ptr<Actor> actor) override;
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    std::shared_ptr<Actor> removeActorAt(int32_t index, bool unfocus) override;

    /// A null style is "style cannot be null.".
    void setStyle(std::shared_ptr<ScrollPaneStyle> style);
    const std::shared_ptr<ScrollPaneStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    void setScrollX(float pixels);
    float getScrollX() const { return amountX; }
    void setScrollY(float pixels);
    float getScrollY() const { return amountY; }
    /// Shown amounts snap to the targets.
    void updateVisualScroll();
    float getVisualScrollX() const { return !scrollX_ ? 0 : visualAmountX; }
    float getVisualScrollY() const { return !scrollY_ ? 0 : visualAmountY; }
    float getVisualScrollPercentX() const;
    float getVisualScrollPercentY() const;
    float getScrollPercentX() const;
    void setScrollPercentX(float percentX);
    float getScrollPercentY() const;
    void setScrollPercentY(float percentY);
    void setFlickScroll(bool flickScroll);
    void setFlickScrollTapSquareSize(float halfTapSquareSize);
    /// Brings the rectangle (content coordinates) into view.
    void scrollTo(float x, float y, float width, float height) { scrollTo(x, y, width, height, false, false); }
    void scrollTo(float x, float y, float width, float height, bool centerHorizontal, bool centerVertical);
    float getMaxX() const { return maxX; }
    float getMaxY() const { return maxY; }
    float getScrollBarHeight() const;
    float getScrollBarWidth() const;
    float getScrollWidth() const { return actorArea.width; }
    float getScrollHeight() const { return actorArea.height; }
    bool isScrollX() const { return scrollX_; }
    bool isScrollY() const { return scrollY_; }
    void setScrollingDisabled(bool x, bool y);
    bool isScrollingDisabledX() const { return disableX; }
    bool isScrollingDisabledY() const { return disableY; }
    bool isLeftEdge() const { return !scrollX_ || amountX <= 0; }
    bool isRightEdge() const { return !scrollX_ || amountX >= maxX; }
    bool isTopEdge() const { return !scrollY_ || amountY <= 0; }
    bool isBottomEdge() const { return !scrollY_ || amountY >= maxY; }
    bool isDragging() const { return draggingPointer != -1; }
    bool isPanning() const;
    bool isFlinging() const { return flingTimer > 0; }
    void setVelocityX(float velocityX) { this->velocityX = velocityX; }
    float getVelocityX() const { return velocityX; }
    void setVelocityY(float velocityY) { this->velocityY = velocityY; }
    float getVelocityY() const { return velocityY; }
    void setOverscroll(bool overscrollX, bool overscrollY) {
        this->overscrollX = overscrollX;
        this->overscrollY = overscrollY;
    }
    void setupOverscroll(float distance, float speedMin, float speedMax) {
        overscrollDistance = distance;
        overscrollSpeedMin = speedMin;
        overscrollSpeedMax = speedMax;
    }
    float getOverscrollDistance() const { return overscrollDistance; }
    void setForceScroll(bool x, bool y) {
        forceScrollX = x;
        forceScrollY = y;
    }
    bool isForceScrollX() const { return forceScrollX; }
    bool isForceScrollY() const { return forceScrollY; }
    void setFlingTime(float flingTime) { this->flingTime = flingTime; }
    void setClamp(bool clamp) { this->clamp_ = clamp; }
    void setScrollBarPositions(bool bottom, bool right) {
        hScrollOnBottom = bottom;
        vScrollOnRight = right;
    }
    void setFadeScrollBars(bool fadeScrollBars);
    void setupFadeScrollBars(float fadeAlphaSeconds, float fadeDelaySeconds) {
        this->fadeAlphaSeconds = fadeAlphaSeconds;
        this->fadeDelaySeconds = fadeDelaySeconds;
    }
    bool getFadeScrollBars() const { return fadeScrollBars; }
    void setScrollBarTouch(bool scrollBarTouch) { this->scrollBarTouch = scrollBarTouch; }
    void setSmoothScrolling(bool smoothScrolling) { this->smoothScrolling = smoothScrolling; }
    void setScrollbarsOnTop(bool scrollbarsOnTop);
    bool getVariableSizeKnobs() const { return variableSizeKnobs; }
    void setVariableSizeKnobs(bool variableSizeKnobs) { this->variableSizeKnobs = variableSizeKnobs; }
    void setCancelTouchFocus(bool cancelTouchFocus) { this->cancelTouchFocus_ = cancelTouchFocus; }
    utils::ActorGestureListener& getFlickScrollListener() const { return *flickScrollListener; }

protected:
    /// The style, the content, 150 x 150, then the three listeners through their hooks.
    void initialize(std::shared_ptr<Actor> actor, std::shared_ptr<ScrollPaneStyle> style);
    /// Adds the capture listener that drags knobs and pages on the tracks.
    virtual void addCaptureListener();
    /// The listener that pans and flings the content.
    virtual std::shared_ptr<utils::ActorGestureListener> newFlickScrollListener();
    /// Adds the mouse wheel listener.
    virtual void addScrollListener();
    void setScrollbarsVisible(bool visible);
    /// Every touch focus but the flick listener's on this pane ends.
    void cancelTouchFocus();
    /// Ends a knob drag and the flick gesture.
    void cancel();
    /// The amounts within range (plus the overscroll distance where it is on).
    void clamp();
    void fling(float flingTime, float velocityX, float velocityY);
    float getMouseWheelX() const;
    float getMouseWheelY() const;
    virtual void drawScrollBars(graphics::g2d::Batch& batch, float r, float g, float b, float a);
    // Every change of an amount goes through these; they store the value.
    virtual void scrollX(float pixelsX) { amountX = pixelsX; }
    virtual void scrollY(float pixelsY) { amountY = pixelsY; }
    virtual void visualScrollX(float pixelsX) { visualAmountX = pixelsX; }
    virtual void visualScrollY(float pixelsY) { visualAmountY = pixelsY; }

private:
    class CaptureListener;
    class FlickListener;
    class WheelListener;

    void updateActorPosition();

    std::shared_ptr<ScrollPaneStyle> style;
    std::shared_ptr<Actor> actor;
    math::Rectangle actorArea;
    math::Rectangle hScrollBounds, hKnobBounds, vScrollBounds, vKnobBounds;
    math::Rectangle actorCullingArea;
    std::shared_ptr<utils::ActorGestureListener> flickScrollListener;
    bool scrollX_ = false, scrollY_ = false;
    bool vScrollOnRight = true, hScrollOnBottom = true;
    float amountX = 0, amountY = 0;
    float visualAmountX = 0, visualAmountY = 0;
    float maxX = 0, maxY = 0;
    bool touchScrollH = false, touchScrollV = false;
    math::Vector2 lastPoint;
    bool fadeScrollBars = true, smoothScrolling = true, scrollBarTouch = true;
    float fadeAlpha = 0, fadeAlphaSeconds = 1, fadeDelay = 0, fadeDelaySeconds = 1;
    bool cancelTouchFocus_ = true, flickScroll = true;
    float flingTime = 1, flingTimer = 0, velocityX = 0, velocityY = 0;
    bool overscrollX = true, overscrollY = true;
    float overscrollDistance = 50, overscrollSpeedMin = 30, overscrollSpeedMax = 200;
    bool forceScrollX = false, forceScrollY = false;
    bool disableX = false, disableY = false;
    bool clamp_ = true, scrollbarsOnTop = false, variableSizeKnobs = true;
    int32_t draggingPointer = -1;
};

}  // namespace doz::scenes::scene2d::ui
