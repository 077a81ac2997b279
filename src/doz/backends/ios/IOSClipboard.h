#pragma once

#include <string>

#include "doz/utils/Clipboard.h"

namespace doz::backends::ios {

/// The clipboard over the desktop's clipboard (text). Render thread; needs the window.
class IOSClipboard : public utils::Clipboard {
public:
    bool hasContents() override;
    /// The clipboard's text; "" when it holds none.
    std::string getContents() override;
    void setContents(const std::string& content) override;
};

}  // namespace doz::backends::ios
