#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics {
class Texture;
}
namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
}

namespace brisora::ui::widgets::profile {

/// The base of an illustrated instruction page: labels and pictures laid out from the top edge
/// down in design units, 603 wide. A page learns its preferred height while it lays itself out
/// (the height its content needs from the top); the font scales it sets invalidate the
/// hierarchy, so the section above it lays out again and picks the new height up. Pages are
/// re-texted on a language change and hold no listener or timer. Render thread only; made with
/// std::make_shared.
class InstructionsContent : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Label = doz::scenes::scene2d::ui::Label;
    using LabelStyle = doz::scenes::scene2d::ui::Label::LabelStyle;
    using Image = doz::scenes::scene2d::ui::Image;

    static constexpr float TitleOffset = 30;
    static constexpr float ParagraphOffset = 4;
    static constexpr float ParagraphFontScale = 0.8f;

    float getPrefWidth() override { return 603; }
    float getPrefHeight() override { return prefHeight; }
    void setPrefHeight(float height) { prefHeight = height; }
    /// Sets every text, then lays the page out.
    virtual void retranslateUI() = 0;

protected:
    InstructionsContent() = default;

    /// An empty untouchable label with the style, wrap and alignment, added as the next child.
    std::shared_ptr<Label> createLabel(std::shared_ptr<LabelStyle> style, bool wrap, int32_t align);
    /// An untouchable picture, added as the next child.
    std::shared_ptr<Image> createImage(doz::graphics::Texture& texture);
    std::shared_ptr<Image> createImage(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region);
    /// The label across the page, its top 30 (title) or 4 below y; its new y.
    float layoutTitle(Label& label, float y) { return layoutFullWidthLabel(label, y, true); }
    float layoutParagraph(Label& label, float y) { return layoutFullWidthLabel(label, y, false); }
    float layoutFullWidthLabel(Label& label, float y, bool isTitle);
    /// Centres the label on a taller picture, else levels their tops.
    static void alignLabelVerticallyToImageCenter(Label& label, const Image& image);
    static std::shared_ptr<LabelStyle> createDefaultLabelStyle();
    static std::shared_ptr<LabelStyle> createDefaultTitleStyle();
    /// The default style over the red button picture.
    static std::shared_ptr<LabelStyle> createRedButtonLabelStyle();
    /// A label's preferred height at the width it has now.
    static float prefHeightAtWidth(Label& label);
    /// Sets the scale unless it is 1 (the default).
    static void setTableFontScale(Label& label, float scale);

private:
    float prefHeight = 0;
};

}  // namespace brisora::ui::widgets::profile
