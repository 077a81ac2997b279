#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Tooltip.h"

namespace doz::scenes::scene2d::ui {

class Skin;

/// A tooltip showing a label, styled with a background and an optional wrapping width.
class TextTooltip : public Tooltip<Label>, public Styleable {
public:
    /// The label's style, the container's background, and the width at which the text wraps
    /// (0: no wrapping).
    class TextTooltipStyle {
    public:
        TextTooltipStyle() = default;
        TextTooltipStyle(std::shared_ptr<Label::LabelStyle> label, std::shared_ptr<utils::Drawable> background)
            : label(std::move(label)), background(std::move(background)) {}
        virtual ~TextTooltipStyle() = default;
        /// A copy of the label style; the background is shared.
        TextTooltipStyle(const TextTooltipStyle& style)
            : label(style.label ? std::make_shared<Label::LabelStyle>(*style.label) : nullptr),
              background(style.background),
              wrapWidth(style.wrapWidth) {}
        TextTooltipStyle& operator=(const TextTooltipStyle&) = default;

        std::shared_ptr<Label::LabelStyle> label;
        std::shared_ptr<utils::Drawable> background;
        float wrapWidth = 0;
    };

    /// With the shared manager.
    static std::shared_ptr<TextTooltip> create(std::string_view text, std::shared_ptr<TextTooltipStyle> style);
    static std::shared_ptr<TextTooltip> create(std::string_view text, Skin& skin);
    static std::shared_ptr<TextTooltip> create(std::string_view text, Skin& skin, const std::string& styleName);
    /// With the given manager and the skin's default or named style.
    static std::shared_ptr<TextTooltip> create(std::string_view text, std::shared_ptr<TooltipManager> manager, Skin& skin);
    static std::shared_ptr<TextTooltip> create(std::string_view text, std::shared_ptr<TooltipManager> manager, Skin& skin,
                                               const std::string& styleName);
    static std::shared_ptr<TextTooltip> create(std::string_view text, std::shared_ptr<TooltipManager> manager,
                                               std::shared_ptr<TextTooltipStyle> style);

    explicit TextTooltip(std::shared_ptr<TooltipManager> manager) : Tooltip<Label>(nullptr, std::move(manager)) {}

    /// A null style is a NullPointerException "style cannot be null".
    void setStyle(std::shared_ptr<TextTooltipStyle> style);
    const std::shared_ptr<TextTooltipStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

protected:
    void initialize(std::string_view text, std::shared_ptr<TextTooltipStyle> style);
    virtual std::shared_ptr<Label> newLabel(std::string_view text, std::shared_ptr<Label::LabelStyle> style);

private:
    std::shared_ptr<TextTooltipStyle> style;
};

}  // namespace doz::scenes::scene2d::ui
