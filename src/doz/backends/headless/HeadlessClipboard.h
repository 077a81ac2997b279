#pragma once

#include <string>

#include "doz/utils/Clipboard.h"

namespace doz::backends::headless {

/// A clipboard held in memory: there is no system clipboard without a display.
class HeadlessClipboard : public utils::Clipboard {
public:
    bool hasContents() override { return !contents.empty(); }
    std::string getContents() override { return contents; }
    void setContents(const std::string& content) override { contents = content; }

private:
    std::string contents;
};

}  // namespace doz::backends::headless
