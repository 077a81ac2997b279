/*
 * Forwards to the system pasteboard and holds no text of its own.
 */
#include "doz/backends/ios/IOSClipboard.h"

#include "platform/uikit/Pasteboard.h"

namespace doz::backends::ios {

bool IOSClipboard::hasContents() { return platform::uikit::Pasteboard::hasStrings(); }

// No text and empty text both come back as "".
std::string IOSClipboard::getContents() { return platform::uikit::Pasteboard::string().value_or(""); }

void IOSClipboard::setContents(const std::string& content) { platform::uikit::Pasteboard::setString(content); }

}  // namespace doz::backends::ios
