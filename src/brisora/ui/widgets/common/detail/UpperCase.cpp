#include "brisora/ui/widgets/common/detail/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace brisora::ui::widgets::common::detail {

std::string upperCase(const std::string& text) {
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getDefault()).toUTF8String(upper);
    return upper;
}

}  // namespace brisora::ui::widgets::common::detail
