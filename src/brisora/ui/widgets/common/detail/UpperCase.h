#pragma once

#include <string>

namespace brisora::ui::widgets::common::detail {

/// The text in capitals by the rules of the device's default locale (texts shown in capitals).
std::string upperCase(const std::string& text);
/// The text in small letters by the same rules, every script alike (names matched ignoring case).
std::string lowerCase(const std::string& text);

}  // namespace brisora::ui::widgets::common::detail
