#pragma once

#include <optional>
#include <string>

#include "brisora/ui/Utility.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora::ui::widgets::detail {

/// The entry fee of a match configuration as the lobby shows it: the fixed fee with its unit and
/// "*", else the range "from* - to*" (one end when both are equal); "" without a configuration.
inline std::string stakesText(const std::optional<nubo::zindo::common::MatchConfig>& config) {
    if (!config) return "";
    if (config->entryFee != 0) return Utility::getStringWithUnit(config->entryFee) + "*";
    std::string text = Utility::getStringWithUnit(config->entryFeeFrom) + "*";
    if (config->entryFeeTo != config->entryFeeFrom) {
        text.append(" - ").append(Utility::getStringWithUnit(config->entryFeeTo)).append("*");
    }
    return text;
}

}  // namespace brisora::ui::widgets::detail
