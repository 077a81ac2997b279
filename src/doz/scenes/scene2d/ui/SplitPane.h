#pragma once

#include <memory>
#include <string>

#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// Two actors side by side (or the first above the second) with a draggable handle between
/// them. The split amount, the first actor's share of the length, is kept within its limits and
/// those the actors' minimum sizes impose; each actor is drawn clipped to its area.
///
/// Made with create(). The pane owns the two actors while they sit in its slots; the style is
/// shared. Render thread only.
class SplitPane : public WidgetGroup, public Styleable {
public:
    /// The handle; its minimum width (or height, vertically) is its thickness.
    class SplitPaneStyle {
    public:
        SplitPaneStyle() = default;
        explicit SplitPaneStyle(std::shared_ptr<utils::Drawable> handle) : handle(std::move(handle)) {}
        virtual ~SplitPaneStyle() = default;
        SplitPaneStyle(const SplitPaneStyle&) = default;
        SplitPaneStyle& operator=(const SplitPaneStyle&) = default;

        std::shared_ptr<utils::Drawable> handle;
    };

    SplitPane();

    static std::shared_ptr<SplitPane> create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, std::shared_ptr<SplitPaneStyle> style);
    /// The skin's style "default-vertical" or "default-horizontal".
    static std::shared_ptr<SplitPane> create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, Skin& skin);
    static std::shared_ptr<SplitPane> create(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget,
                                             bool vertical, Skin& skin, const std::string& styleName);

    /// A null style, or one without a handle, is "style cannot be null." / "Missing
    /// SplitPaneStyle handle." (every size reads the handle).
    void setStyle(std::shared_ptr<SplitPaneStyle> style);
    const std::shared_ptr<SplitPaneStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    void layout() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMinWidth() override;
    float getMinHeight() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

    void setVertical(bool vertical);
    bool isVertical() const { return vertical; }
    /// Stored as given; clamped at the next layout.
    void setSplitAmount(float splitAmount);
    float getSplitAmount() const { return splitAmount; }
    /// Outside 0..1 is RarIvedeziZeredoruv "minAmount has to be >= 0 and <= 1".
    void setMinSplitAmount(float minAmount);
    float getMinSplitAmount() const { return minAmount; }
    /// Outside 0..1 is RarIvedeziZeredoruv "maxAmount has to be >= 0 and <= 1".
    void setMaxSplitAmount(float maxAmount);
    float getMaxSplitAmount() const { return maxAmount; }
    void setFirstWidget(std::shared_ptr<Actor> widget);
    void setSecondWidget(std::shared_ptr<Actor> widget);
    Actor* getFirstWidget() const { return firstWidget.get(); }
    Actor* getSecondWidget() const { return secondWidget.get(); }
    bool isCursorOverHandle() const { return cursorOverHandle; }
    const math::Rectangle& getHandleBounds() const { return handleBounds; }

    /// Unsupported: "Use SplitPane#setWidget.". addActorAfter is the group's own: the actor it
    /// adds is a child beside the two widgets, which the pane neither lays out nor draws.
    void addActor(std::shared_ptr<Actor> actor) override;
    void addActorAt(int32_t index, std::shared_ptr<Actor> actor) override;
    void addActorBefore(Actor* actorBefore, std::shared_ptr<Actor> actor) override;
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    std::shared_ptr<Actor> removeActorAt(int32_t index, bool unfocus) override;

protected:
    void initialize(std::shared_ptr<Actor> firstWidget, std::shared_ptr<Actor> secondWidget, bool vertical,
                    std::shared_ptr<SplitPaneStyle> style);
    /// The split within the limits; unchanged while there is no length to share.
    void clampSplitAmount();

private:
    class DragListener;

    /// The length shared by the two widgets (size less the handle).
    float available() const;
    void drawWidget(graphics::g2d::Batch& batch, Actor* widget, const math::Rectangle& bounds, float alpha);

    std::shared_ptr<SplitPaneStyle> style;
    std::shared_ptr<Actor> firstWidget, secondWidget;
    bool vertical = false;
    float splitAmount = 0.5f, minAmount = 0, maxAmount = 1;
    math::Rectangle firstWidgetBounds, secondWidgetBounds, handleBounds;
    bool cursorOverHandle = false;
    math::Rectangle tempScissors;
    math::Vector2 lastPoint, handlePosition;
};

}  // namespace doz::scenes::scene2d::ui
