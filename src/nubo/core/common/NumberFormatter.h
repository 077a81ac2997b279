#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nubo::core::common {

/// Chip amounts as the game shows them: decimal digits grouped in threes from the right.
class NumberFormatter {
public:
    NumberFormatter() = delete;

    /// The amount with `separator` (the language's thousands separator) between groups of three
    /// digits, "-" first when negative: 1234567 with "." gives "1.234.567". Never fails.
    static std::string format(int64_t amount, std::string_view separator);
};

}  // namespace nubo::core::common
