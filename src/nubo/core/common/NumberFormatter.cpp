#include "nubo/core/common/NumberFormatter.h"

namespace nubo::core::common {

std::string NumberFormatter::format(int64_t amount, std::string_view separator) {
    // The magnitude in unsigned arithmetic, so the most negative amount has one too.
    const uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string text = amount < 0 ? "-" : "";
    size_t counter = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        if (counter == 0) {
            counter = 2;
        } else if (--counter == 0 && i + 1 < digits.size()) {
            text += separator;
        }
    }
    return text;
}

}  // namespace nubo::core::common
