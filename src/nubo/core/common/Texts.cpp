/*
 * Compares texts without regard to letter case, after converting both to UTF-16. Both functions
 * apply the same case rule, so compareIgnoreCase gives 0 exactly when equalsIgnoreCase gives true.
 */
#include "nubo/core/common/Texts.h"

#include <algorithm>
#include <string>

#include <unicode/uchar.h>

#include "doz/utils/Unicode.h"

namespace nubo::core::common {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    const std::u16string x = doz::utils::utf8ToUtf16(a);
    const std::u16string y = doz::utils::utf8ToUtf16(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        const UChar32 upperX = u_toupper(x[i]);
        const UChar32 upperY = u_toupper(y[i]);
        // The lower-case step is needed for letters such as "İ" (U+0130), which is its own upper
        // case but shares the lower case "i" with "I".
        if (upperX != upperY && u_tolower(upperX) != u_tolower(upperY)) return false;
    }
    return true;
}

int32_t compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::u16string x = doz::utils::utf8ToUtf16(a);
    const std::u16string y = doz::utils::utf8ToUtf16(b);
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i) {
        if (x[i] == y[i]) continue;
        const UChar32 upperX = u_toupper(x[i]);
        const UChar32 upperY = u_toupper(y[i]);
        if (upperX == upperY) continue;
        const UChar32 lowerX = u_tolower(upperX);
        const UChar32 lowerY = u_tolower(upperY);
        // Ordering by lower case puts "_" (95) before "A", which counts as "a" (97).
        if (lowerX != lowerY) return lowerX - lowerY;
    }
    return static_cast<int32_t>(x.size()) - static_cast<int32_t>(y.size());
}

}  // namespace nubo::core::common
