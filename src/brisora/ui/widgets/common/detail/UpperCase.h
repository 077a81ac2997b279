#pragma once

#include <string>

namespace brisora::ui::widgets::common::detail {

/// The text in capitals by the rules of the device's default locale (texts shown in capitals).
std::string upperCase(const std::string& text);

}  // namespace brisora::ui::widgets::common::detail
