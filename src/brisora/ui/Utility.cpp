/*
 * Builds tinted buttons, fits text by changing font scales, and formats numbers, keeping no state
 * of its own. The button overloads wrap a texture into a region, so one function per kind of
 * button builds the style. The adjustFontScale functions measure throwaway labels, lower one
 * common scale over the list and pass it to setLabelFontScale, which writes it to the real labels.
 * The unit functions divide first and let getTrimmedDecimalNumberString shorten the digits.
 */
#include "brisora/ui/Utility.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>

#include "brisora/global/Assets.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/Layout.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui {

using doz::scenes::scene2d::ui::ImageButton;
using doz::scenes::scene2d::ui::Label;
using doz::scenes::scene2d::ui::TextButton;
using doz::scenes::scene2d::utils::TextureRegionDrawable;
using nubo::core::logger::Log;

namespace utilitydetail {
/// Whether the label's scale is more than 0.01 away from `scale` on either axis.
bool scaleDiffers(const Label& label, float scale) {
    return std::fabs(label.getFontScaleX() - scale) > 0.01f || std::fabs(label.getFontScaleY() - scale) > 0.01f;
}

/// A label of the text and style at `scale`, to measure with.
std::shared_ptr<Label> probeLabel(const Label& label, float scale) {
    // A fresh label, so the scale, width and wrapping set on the real label do not affect the
    // measurement, and measuring does not disturb the real one.
    auto probe = Label::create(label.getTextUtf8(), label.getStyle());
    probe->setFontScale(scale);
    return probe;
}
}  // namespace utilitydetail

std::shared_ptr<ImageButton> Utility::createImageButton(const std::shared_ptr<TextureRegionDrawable>& drawable) {
    auto style = std::make_shared<ImageButton::ImageButtonStyle>();
    // The normal look shares the caller's drawable, so a later change to that object reaches the
    // button.
    style->imageUp = drawable;
    style->imageOver = drawable->tint(TINT_COLOR_OVER);
    style->imageDown = drawable->tint(TINT_COLOR_DOWN);
    style->imageDisabled = drawable->tint(TINT_COLOR_DISABLED);
    return ImageButton::create(style);
}

std::shared_ptr<ImageButton> Utility::createImageButton(const std::shared_ptr<TextureRegion>& region) {
    return createImageButton(std::make_shared<TextureRegionDrawable>(region));
}

std::shared_ptr<ImageButton> Utility::createImageButton(Texture& texture) {
    return createImageButton(std::make_shared<TextureRegion>(texture));
}

std::shared_ptr<TextButton> Utility::createBigButton(std::string_view text,
                                                     const std::shared_ptr<TextureRegion>& background) {
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = global::Assets::font38;
    style->fontColor = Color::WHITE;
    style->disabledFontColor = Color::GRAY;
    setTextOffsetsY(style.get(), 10, 9);
    auto drawable = std::make_shared<TextureRegionDrawable>(background);
    style->up = drawable;
    style->over = drawable->tint(TINT_COLOR_OVER);
    style->down = drawable->tint(TINT_COLOR_DOWN);
    style->disabled = drawable->tint(TINT_COLOR_DISABLED);
    auto button = TextButton::create(text, style);
    // The preferred size depends on the style and text, so it is read only after the button is
    // made.
    button->setSize(button->getPrefWidth() * 1.2f, button->getPrefHeight() * 1.2f);
    return button;
}

std::shared_ptr<TextButton> Utility::createBigButton(std::string_view text, Texture& background) {
    return createBigButton(text, std::make_shared<TextureRegion>(background));
}

void Utility::setImageButtonSize(ImageButton& button, float width, float height) {
    if (const auto& style = button.getStyle()) {
        // Empty slots are skipped. The drawables are changed in place, so other buttons using the
        // same style or drawables get the new minimum size too.
        for (const auto* image : {&style->imageUp, &style->imageDown, &style->imageOver, &style->imageChecked,
                                  &style->imageCheckedOver, &style->imageDisabled}) {
            if (*image != nullptr) {
                (*image)->setMinWidth(width);
                (*image)->setMinHeight(height);
            }
        }
    }
    button.setSize(width, height);
}

void Utility::setImageTexture(Image& image, Texture& texture) {
    const auto& drawable = image.getDrawable();
    if (drawable == nullptr) {
        Log::e("No drawable");
        return;
    }
    auto* regionDrawable = dynamic_cast<TextureRegionDrawable*>(drawable.get());
    if (regionDrawable == nullptr) {
        Log::e("Unsupported drawable type");
        return;
    }
    const auto& region = regionDrawable->getRegion();
    if (region != nullptr && region->getTexture() == &texture) return;
    // Replaces the region inside the existing drawable instead of giving the image a new drawable,
    // so whoever shares that drawable shows the new texture as well.
    regionDrawable->setRegion(std::make_shared<TextureRegion>(texture));
}

float Utility::scaledHeight(Layout& layout, float width) {
    // Keeps the preferred proportions: preferred 200 by 100 at width 50 gives 100 * 50 / 200 = 25.
    // The preferred width must not be zero.
    return layout.getPrefHeight() * width / layout.getPrefWidth();
}

float Utility::scaledWidth(Layout& layout, float height) {
    return layout.getPrefWidth() * height / layout.getPrefHeight();
}

void Utility::fitText(Label* label, std::optional<float> minScale, std::optional<float> maxScale) {
    if (label == nullptr) return;
    // Measured at scale 1, so the label's size divided by the measured size is the scale itself.
    const auto probe = utilitydetail::probeLabel(*label, 1);
    const float width = probe->getPrefWidth();
    const float height = probe->getPrefHeight();
    const float lower = minScale.value_or(FLT_TRUE_MIN);
    const float upper = maxScale.value_or(FLT_MAX);
    if (lower >= upper) return;
    // A text without size has no scale that fits it.
    if (!(width > 0) || !(height > 0)) return;
    // The smaller ratio wins, so neither axis overflows unless minScale raises the result: a 100
    // by 20 label with text of 200 by 25 gives min(0.5, 0.8) = 0.5.
    const float scale = std::clamp(std::min(label->getWidth() / width, label->getHeight() / height), lower, upper);
    if (utilitydetail::scaleDiffers(*label, scale)) label->setFontScale(scale);
}

// Starts from 1 at each call, so a text that became shorter can grow back. Each setFontScale
// changes the height that the loop condition reads next. A text still too tall at the lowest step
// keeps that scale and overflows.
void Utility::fitWrappedText(Label& label, float minScale) {
    float scale = 1;
    label.setFontScale(scale);
    // The 0.001 absorbs rounding from the repeated subtraction: with minScale 0.9 the step from
    // 0.95 to 0.9 is still taken if the float result falls slightly under 0.9.
    while (label.getPrefHeight() > label.getHeight() && scale - 0.05f >= minScale - 0.001f) {
        scale -= 0.05f;
        label.setFontScale(scale);
    }
}

void Utility::adjustFontScale(const std::vector<std::shared_ptr<TextButton>>& buttons, float maxWidth) {
    float scale = 1;
    std::vector<std::shared_ptr<Label>> labels;
    for (const auto& button : buttons) {
        if (button == nullptr) continue;
        labels.push_back(button->getLabel());
        const auto probe = TextButton::create(button->getText().toString(), button->getStyle());
        probe->getLabel()->setFontScale(scale);
        // Measured at the scale found so far: the width shrinks with it.
        const float width = probe->getLabel()->getPrefWidth();
        // Width grows in proportion to scale, so this is the scale that just fits. With maxWidth
        // 100, a text 200 wide gives 0.5; a next text, 160 wide at scale 1, measures 80 at 0.5 and
        // changes nothing.
        if (width > maxWidth) scale = std::min(scale, scale * maxWidth / width);
    }
    if (!labels.empty()) setLabelFontScale(labels, scale);
}

void Utility::adjustFontScale(const std::shared_ptr<TextButton>& button, float maxWidth) {
    adjustFontScale(std::vector<std::shared_ptr<TextButton>>{button}, maxWidth);
}

void Utility::adjustFontScale(const std::shared_ptr<TextButton>& button) {
    if (button == nullptr) return;
    adjustFontScale(button, button->getWidth() * 0.95f);
}

void Utility::adjustFontScale(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth, float startScale) {
    float scale = startScale;
    bool any = false;
    for (const auto& label : labels) {
        if (label == nullptr) continue;
        any = true;
        // The labels' current scales play no part; only the scale found so far does.
        const float width = utilitydetail::probeLabel(*label, scale)->getPrefWidth();
        if (width > maxWidth) scale = std::min(scale, scale * maxWidth / width);
    }
    if (any) setLabelFontScale(labels, scale);
}

void Utility::adjustFontScale(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth) {
    adjustFontScale(labels, maxWidth, 1);
}

void Utility::adjustFontScale(const std::shared_ptr<Label>& label) {
    if (label == nullptr) return;
    adjustFontScale(std::vector<std::shared_ptr<Label>>{label}, label->getWidth());
}

void Utility::adjustFontScaleToWords(const std::vector<std::shared_ptr<Label>>& labels, float maxWidth,
                                     float startScale) {
    float scale = startScale;
    bool any = false;
    for (const auto& label : labels) {
        if (label == nullptr) continue;
        any = true;
        std::istringstream words(label->getTextUtf8());
        std::string word;
        // Splits at whitespace, line breaks included. Words are measured at the default scale, not
        // the one found so far, so maxWidth / width is already a complete scale: a word 150 wide
        // in 120 gives 0.8.
        while (words >> word) {
            const float width = Label::create(std::string_view(word), label->getStyle())->getPrefWidth();
            if (width > 0) scale = std::min(scale, maxWidth / width);
        }
    }
    if (any) setLabelFontScale(labels, scale);
}

void Utility::setLowestFontScale(const std::vector<std::shared_ptr<Label>>& labels) {
    std::optional<float> lowest;
    for (const auto& label : labels) {
        if (label == nullptr) continue;
        // A label scaled differently on its two axes counts with the smaller one.
        const float scale = std::min(label->getFontScaleX(), label->getFontScaleY());
        if (!lowest || scale < *lowest) lowest = scale;
    }
    if (lowest) setLabelFontScale(labels, *lowest);
}

void Utility::setLabelFontScale(const std::vector<std::shared_ptr<Label>>& labels, float scale) {
    // Keeps the scale positive when a caller computed zero, as adjustFontScaleToWords does for a
    // maxWidth of 0.
    scale = std::max(scale, 0.01f);
    for (const auto& label : labels) {
        if (label != nullptr && utilitydetail::scaleDiffers(*label, scale)) label->setFontScale(scale);
    }
}

std::string Utility::getTrimmedDecimalNumberString(std::string_view number, int32_t decimals) {
    // Text without a point is returned as it is, so the zeros of "100" are kept.
    const size_t point = number.rfind('.');
    if (point == std::string_view::npos) return std::string(number);
    const auto trim = [point](std::string text) {
        while (text.size() > point + 1 && text.back() == '0') text.pop_back();
        if (text.size() == point + 1) text.pop_back();
        return text;
    };
    std::string text = trim(std::string(number));
    if (decimals != -1 && text.size() > point + 1) {
        // A negative count other than -1 is taken as 0. Cutting can expose zeros, hence the second
        // trim: "1.05" with one decimal is cut to "1.0" and ends as "1".
        const size_t keep = point + 1 + static_cast<size_t>(std::max(decimals, 0));
        if (text.size() > keep) text.resize(keep);
        text = trim(std::move(text));
    }
    return text;
}

std::string Utility::getStringWithUnitForBytes(double value) {
    const auto text = [](double number, const char* unit) {
        return getTrimmedDecimalNumberString(doz::utils::doubleToString(number), 1) + unit;
    };
    if (value < 1024) return text(value, " B");
    if (value < 1048576) return text(value / 1024, " KB");
    // Cutting instead of rounding keeps values just below a limit from reading as 1024: 1048575
    // bytes took the branch above and give "1023.9 KB".
    if (value < 1073741824) return text(value / 1048576, " MB");
    return text(value / 1073741824, " GB");
}

std::string Utility::getStringWithUnit(double value, int32_t decimals) {
    const auto text = [decimals](double number, const char* unit) {
        return getTrimmedDecimalNumberString(doz::utils::doubleToString(number), decimals) + unit;
    };
    if (value < 1000) return text(value, "");
    if (value < 1000000) return text(value / 1000, "K");
    return text(value / 1000000, "M");
}

Utility::Color Utility::createColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2.
    return Color(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                 static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f);
}

}  // namespace brisora::ui
