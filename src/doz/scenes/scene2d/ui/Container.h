#pragma once

#include <cstdint>
#include <memory>

#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/Value.h"
#include "doz/scenes/scene2d/ui/detail/Constraints.h"
#include "doz/scenes/scene2d/ui/detail/PaddedGroup.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

/// A layout group with exactly one child, sized between a minimum, preferred and maximum size
/// (values evaluated with the child), padded (values evaluated with the container), optionally
/// filling the space, aligned, over an optional background and optionally clipped. Only
/// setActor() changes the child. Not hit itself (children only); no transform unless clipping.
class Container : public detail::PaddedGroup {
public:
    Container();
    /// A container holding the actor, set through the most-derived setActor.
    static std::shared_ptr<Container> create(std::shared_ptr<Actor> actor);

    /// Replaces the child. The container itself is an invalid-argument error.
    virtual void setActor(std::shared_ptr<Actor> actor);
    Actor* getActor() const { return actor.get(); }

    /// Always an unsupported-operation error "Use Container#setActor.".
    void addActor(std::shared_ptr<Actor> actor) override;
    void addActorAt(int32_t index, std::shared_ptr<Actor> actor) override;
    void addActorBefore(Actor* actorBefore, std::shared_ptr<Actor> actor) override;
    void addActorAfter(Actor* actorAfter, std::shared_ptr<Actor> actor) override;
    /// False when it is not the child; null is an invalid-argument error.
    bool removeActor(Actor* actor) override;
    bool removeActor(Actor* actor, bool unfocus) override;
    std::shared_ptr<Actor> removeActorAt(int32_t index, bool unfocus) override;

    /// setBackground(background, true).
    void setBackground(std::shared_ptr<utils::Drawable> background);
    /// With adjustPadding, the padding becomes the drawable's (fixed now) or 0 without one.
    void setBackground(std::shared_ptr<utils::Drawable> background, bool adjustPadding);
    Container& background(std::shared_ptr<utils::Drawable> background);

    // Size, padding, fill and alignment: stored only. Null values are invalid-argument errors.
    Container& size(Value::Ptr size);
    Container& size(Value::Ptr width, Value::Ptr height);
    Container& size(float size);
    Container& size(float width, float height);
    Container& width(Value::Ptr width);
    Container& width(float width);
    Container& height(Value::Ptr height);
    Container& height(float height);
    Container& minSize(Value::Ptr size);
    Container& minSize(Value::Ptr width, Value::Ptr height);
    Container& minSize(float size);
    Container& minSize(float width, float height);
    Container& minWidth(Value::Ptr minWidth);
    Container& minWidth(float minWidth);
    Container& minHeight(Value::Ptr minHeight);
    Container& minHeight(float minHeight);
    Container& prefSize(Value::Ptr size);
    Container& prefSize(Value::Ptr width, Value::Ptr height);
    Container& prefSize(float size);
    Container& prefSize(float width, float height);
    Container& prefWidth(Value::Ptr prefWidth);
    Container& prefWidth(float prefWidth);
    Container& prefHeight(Value::Ptr prefHeight);
    Container& prefHeight(float prefHeight);
    Container& maxSize(Value::Ptr size);
    Container& maxSize(Value::Ptr width, Value::Ptr height);
    Container& maxSize(float size);
    Container& maxSize(float width, float height);
    Container& maxWidth(Value::Ptr maxWidth);
    Container& maxWidth(float maxWidth);
    Container& maxHeight(Value::Ptr maxHeight);
    Container& maxHeight(float maxHeight);
    Container& pad(Value::Ptr pad);
    Container& pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right);
    Container& padTop(Value::Ptr padTop);
    Container& padLeft(Value::Ptr padLeft);
    Container& padBottom(Value::Ptr padBottom);
    Container& padRight(Value::Ptr padRight);
    Container& pad(float pad);
    Container& pad(float top, float left, float bottom, float right);
    Container& padTop(float padTop);
    Container& padLeft(float padLeft);
    Container& padBottom(float padBottom);
    Container& padRight(float padRight);
    Container& fill();
    Container& fillX();
    Container& fillY();
    Container& fill(float x, float y);
    Container& fill(bool x, bool y);
    Container& fill(bool fill);
    Container& align(int32_t align);
    Container& center();
    Container& top();
    Container& left();
    Container& bottom();
    Container& right();

    const Value::Ptr& getMinWidthValue() const { return sizes.minWidth; }
    const Value::Ptr& getMinHeightValue() const { return sizes.minHeight; }
    const Value::Ptr& getPrefWidthValue() const { return sizes.prefWidth; }
    const Value::Ptr& getPrefHeightValue() const { return sizes.prefHeight; }
    const Value::Ptr& getMaxWidthValue() const { return sizes.maxWidth; }
    const Value::Ptr& getMaxHeightValue() const { return sizes.maxHeight; }
    float getFillX() const { return fillX_; }
    float getFillY() const { return fillY_; }
    int32_t getAlign() const { return align_; }

    /// Round the child's bounds to whole units.
    void setRound(bool round) { this->round = round; }
    Container& clip() { return clip(true); }
    Container& clip(bool enabled);

    float getMinWidth() override;
    float getMinHeight() override;
    float getPrefWidth() override;
    float getPrefHeight() override;
    float getMaxWidth() override;
    float getMaxHeight() override;
    void layout() override;
    /// Also gives a cullable child the area in its own coordinates.
    void setCullingArea(math::Rectangle* cullingArea) override;
    void drawDebug(graphics::glutils::ShapeRenderer& shapes) override;

private:
    float evalChild(const Value::Ptr& value) const { return value->get(actor.get()); }

    std::shared_ptr<Actor> actor;
    detail::SizeValues sizes;
    float fillX_ = 0;
    float fillY_ = 0;
    int32_t align_ = 0;
    bool round = true;
    math::Rectangle actorCulling;
};

}  // namespace doz::scenes::scene2d::ui
