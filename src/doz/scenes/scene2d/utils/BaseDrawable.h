#pragma once

#include <optional>
#include <string>

#include "doz/scenes/scene2d/utils/Drawable.h"

namespace doz::scenes::scene2d::utils {

/// A drawable that keeps its paddings, minimum size and an optional name (the skin names the
/// drawables it makes); it draws nothing itself. Drawables are shared freely between widgets, so
/// changing a padding changes it for every user.
class BaseDrawable : public virtual Drawable {
public:
    BaseDrawable() = default;
    /// The other's name (when it is a BaseDrawable), paddings and minimum size.
    explicit BaseDrawable(const Drawable& drawable);

    void draw(graphics::g2d::Batch&, float, float, float, float) override {}

    float getLeftWidth() const override { return leftWidth; }
    void setLeftWidth(float leftWidth) override { this->leftWidth = leftWidth; }
    float getRightWidth() const override { return rightWidth; }
    void setRightWidth(float rightWidth) override { this->rightWidth = rightWidth; }
    float getTopHeight() const override { return topHeight; }
    void setTopHeight(float topHeight) override { this->topHeight = topHeight; }
    float getBottomHeight() const override { return bottomHeight; }
    void setBottomHeight(float bottomHeight) override { this->bottomHeight = bottomHeight; }
    float getMinWidth() const override { return minWidth; }
    void setMinWidth(float minWidth) override { this->minWidth = minWidth; }
    float getMinHeight() const override { return minHeight; }
    void setMinHeight(float minHeight) override { this->minHeight = minHeight; }

    const std::optional<std::string>& getName() const { return name; }
    void setName(std::optional<std::string> name) { this->name = std::move(name); }

    /// The name, or the unqualified class name ("NinePatchDrawable").
    virtual std::string toString() const;

private:
    std::optional<std::string> name;
    float leftWidth = 0, rightWidth = 0, topHeight = 0, bottomHeight = 0;
    float minWidth = 0, minHeight = 0;
};

/// The text form of any drawable: a BaseDrawable's toString(), else its class name; "null" for
/// none.
std::string drawableText(const Drawable* drawable);

}  // namespace doz::scenes::scene2d::utils
