/*
 * Sets label text that may contain square brackets, escaping it only if the label's font has
 * markup turned on. Without markup a doubled bracket would show as two, so the check comes first.
 */
#include "brisora/ui/widgets/profile/PlainLabelText.h"

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora::ui::widgets::profile {

std::string escapeLabelMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // "[RED]Bob" becomes "[[RED]Bob"; closing brackets stay single.
        escaped.push_back(c);
        if (c == '[') escaped.push_back('[');
    }
    return escaped;
}

void setPlainLabelText(doz::scenes::scene2d::ui::Label& label, std::string_view text) {
    const auto& style = label.getStyle();
    const bool markup = style != nullptr && style->font != nullptr && style->font->getData().markupEnabled;
    if (markup) {
        label.setText(std::string_view(escapeLabelMarkup(text)));
    } else {
        label.setText(text);
    }
}

}  // namespace brisora::ui::widgets::profile
