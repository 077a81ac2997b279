/*
 * Converts whole UTF-8 strings between cases through ICU's full Unicode mappings, so a result can
 * be longer than its input: in a German locale "straße" becomes "STRASSE".
 */
#include "brisora/ui/widgets/common/detail/UpperCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace brisora::ui::widgets::common::detail {

std::string upperCase(const std::string& text) {
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getDefault()).toUTF8String(upper);
    return upper;
}

std::string lowerCase(const std::string& text) {
    std::string lower;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getDefault()).toUTF8String(lower);
    return lower;
}

}  // namespace brisora::ui::widgets::common::detail
