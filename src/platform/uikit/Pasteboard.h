#pragma once

#include <optional>
#include <string>

namespace platform::uikit {

/// The desktop's clipboard (text only), through SDL; it needs an open window. Main thread only.
class Pasteboard {
public:
    Pasteboard() = delete;

    static bool hasStrings();
    /// The clipboard's text, or nullopt when it holds none.
    static std::optional<std::string> string();
    /// Replaces the clipboard's text; false when the desktop refused.
    static bool setString(const std::string& text);
};

}  // namespace platform::uikit
