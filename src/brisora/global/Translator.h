#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "brisora/enums/Language.h"
#include "doz/utils/TextFormatter.h"

namespace doz::utils {
class I18NBundle;
}

namespace brisora::global {

/// Every text of the interface by key, in the current language with English behind it. The
/// texts come from the packaged bundles "i18n/translations" (internal files), one per language
/// locale. Texts the server sends for a language are stored in the private storage
/// (updateLanguageData) and reported by hasLanguageData, but lookups never read them.
///
/// Made by the facade at start and reached through it (Zindo::getText, ...). Render thread only.
class Translator {
public:
    using Argument = doz::utils::TextFormatter::Argument;

    /// English as the default and current language, with its bundle loaded. A bundle that cannot
    /// be loaded is logged and left out, so lookups fall through to the next one.
    Translator();
    ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    enums::Language getCurrentLanguage() const { return currentLanguage; }
    /// The current language again changes nothing; English drops the current bundle; any other
    /// language loads its bundle.
    void setCurrentLanguage(enums::Language language);

    /// The key's text from the current language's bundle, else from English. A key missing in
    /// the current bundle costs one error line; missing in English it is the bundle's
    /// MissingResourceException "Can't find bundle key " + key.
    std::string get(const std::string& key);
    /// get(key), or `fallback` when that fails in any way.
    std::string get(const std::string& key, const std::string& fallback);
    /// The key's text with "{0}", "{1}", ... filled in, asking the bundles in get's order.
    std::string format(const std::string& key, std::span<const Argument> args);
    template <typename... Args>
    std::string format(const std::string& key, const Args&... args) {
        const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
        return format(key, std::span<const Argument>(list));
    }

    /// Stores the server's texts of a language whole at Zindo::getStoragePath() +
    /// "i18n/NuboBundle_<ll>_<CC>.properties": one line "KEY=value" per entry, in the entries'
    /// order, each ending in a line feed, the key in upper case, both escaped as properties text
    /// (a line feed in a value is "\n"), and nothing else.
    /// False, with an error line, when there is no local storage or the file cannot be written.
    bool updateLanguageData(enums::Language language, const std::map<std::string, std::string>& entries);
    /// Whether the server's texts of the language are stored.
    bool hasLanguageData(enums::Language language) const;

private:
    std::shared_ptr<doz::utils::I18NBundle> defaultBundle;
    // Null while the current language is the default one.
    std::shared_ptr<doz::utils::I18NBundle> currentBundle;
    enums::Language defaultLanguage;
    enums::Language currentLanguage;
};

}  // namespace brisora::global
