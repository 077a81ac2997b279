#include "nubo/core/common/Texts.h"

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
        if (upperX != upperY && u_tolower(upperX) != u_tolower(upperY)) return false;
    }
    return true;
}

}  // namespace nubo::core::common
