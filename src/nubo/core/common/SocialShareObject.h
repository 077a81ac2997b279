#pragma once

#include <optional>
#include <string>

namespace nubo::core::common {

/// What the game offers to share: a text, a subject line, an image file and whether a screenshot
/// of the game goes with them. Each part may be absent.
class SocialShareObject {
public:
    std::optional<std::string> subject;
    std::optional<std::string> text;
    std::optional<std::string> filePath;
    bool captureAndShareScreenshot = false;
};

}  // namespace nubo::core::common
