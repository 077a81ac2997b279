#pragma once

#include <map>
#include <string>

namespace brisora::global {

/// Small packaged bundles: English has every key, German most, French one.
inline std::map<std::string, std::string> testBundles() {
    return {
        {"i18n/translations_en.properties",
         "HELLO=Hello\nONLY_EN=Only English\nGREETING=Hi {0}, you have {1} chips\nGENERAL_ERROR=Something went "
         "wrong\n"},
        {"i18n/translations_de.properties", "HELLO=Hallo\nGREETING=Hallo {0}, du hast {1} Chips\n"},
        {"i18n/translations_fr.properties", "HELLO=Bonjour\n"},
    };
}

}  // namespace brisora::global
