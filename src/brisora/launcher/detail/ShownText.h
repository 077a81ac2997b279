#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text read from a file a person named (a deployment file, a push payload), and the names a
// person passed (the files' names, the program's arguments), as the messages about them show it:
// they reach a terminal, which would obey an escape sequence in them.

namespace brisora::launcher::detail {

/// How many characters of a text from a file a message quotes.
inline constexpr size_t kQuotedChars = 64;

/// The text with every byte a terminal could take for a command (control characters, and
/// anything from 0x7f up) as '?'.
inline std::string shownText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) c = '?';
    }
    return shown;
}

/// The text shown so, in quotes, cut after kQuotedChars characters ("..." before the closing quote
/// marks the cut).
inline std::string quotedText(std::string_view text) {
    std::string shown = "\"" + shownText(text.substr(0, kQuotedChars)) + "\"";
    if (text.size() > kQuotedChars) shown.insert(shown.size() - 1, "...");
    return shown;
}

}  // namespace brisora::launcher::detail
