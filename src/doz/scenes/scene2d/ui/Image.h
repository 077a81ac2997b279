#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/Widget.h"

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {
class NinePatch;
class TextureRegion;
}  // namespace doz::graphics::g2d

namespace doz::utils {
class Scaling;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// Shows one drawable, its natural size fitted into the widget by a scaling rule and placed by
/// an alignment, drawn in the actor's colour, scale and rotation. Its minimum size is 0, its
/// preferred size the drawable's minimum size. The drawable is shared. Render thread only.
class Image : public Widget {
public:
    /// No drawable, stretched, centred; create() gives the content.
    Image();

    /// `drawable` may be null; the size becomes the preferred size.
    static std::shared_ptr<Image> create(std::shared_ptr<utils::Drawable> drawable = nullptr);
    static std::shared_ptr<Image> create(std::shared_ptr<utils::Drawable> drawable, const doz::utils::Scaling& scaling,
                                         int32_t align = 1);
    static std::shared_ptr<Image> create(std::shared_ptr<graphics::g2d::NinePatch> patch);
    static std::shared_ptr<Image> create(std::shared_ptr<graphics::g2d::TextureRegion> region);
    /// The texture is borrowed.
    static std::shared_ptr<Image> create(graphics::Texture& texture);
    static std::shared_ptr<Image> create(Skin& skin, const std::string& drawableName);

    /// Nothing for the current drawable; invalidates the hierarchy unless the new one has the
    /// same minimum size as the current preferred size.
    void setDrawable(std::shared_ptr<utils::Drawable> drawable);
    void setDrawable(Skin& skin, const std::string& drawableName);
    const std::shared_ptr<utils::Drawable>& getDrawable() const { return drawable; }
    void setScaling(const doz::utils::Scaling& scaling);
    void setAlign(int32_t align);
    int32_t getAlign() const { return align; }
    /// The fitted image of the last layout, relative to the widget.
    float getImageX() const { return imageX; }
    float getImageY() const { return imageY; }
    float getImageWidth() const { return imageWidth; }
    float getImageHeight() const { return imageHeight; }

    float getMinWidth() override { return 0; }
    float getMinHeight() override { return 0; }
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;
    /// Transformed (about the actor's origin) through a TransformDrawable when scaled or rotated.
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    /// The name, or the class name (with "Image " before a name holding '$'), ": " and the
    /// drawable's text.
    std::string toString() const override;

protected:
    void initialize(std::shared_ptr<utils::Drawable> drawable, const doz::utils::Scaling& scaling, int32_t align);

private:
    const doz::utils::Scaling* scaling;
    int32_t align = 1;
    float imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    std::shared_ptr<utils::Drawable> drawable;
};

}  // namespace doz::scenes::scene2d::ui
