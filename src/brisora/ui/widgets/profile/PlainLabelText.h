#pragma once

#include <string>
#include <string_view>

namespace doz::scenes::scene2d::ui {
class Label;
}

namespace brisora::ui::widgets::profile {

/// Text from outside (player names from the server or the history file) set on a label so that
/// it shows as written: when the label's font reads colour markup, every "[" is doubled so that
/// no part of the text is taken for a colour tag.
void setPlainLabelText(doz::scenes::scene2d::ui::Label& label, std::string_view text);

/// The text as setPlainLabelText would give it to a label whose font reads markup.
std::string escapeLabelMarkup(std::string_view text);

}  // namespace brisora::ui::widgets::profile
