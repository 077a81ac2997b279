#include "brisora/global/Translator.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <exception>
#include <optional>
#include <string>

#include "brisora/global/PrivateFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/I18NBundle.h"
#include "doz/utils/detail/PropertiesText.h"
#include "nubo/core/logger/Log.h"

namespace brisora::global {

using doz::utils::I18NBundle;
using doz::utils::MissingResourceException;
using enums::Language;
using nubo::core::logger::Log;

namespace {

// The packaged bundle of the language; null, with an error line, when it cannot be loaded.
std::shared_ptr<I18NBundle> loadBundle(Language language) {
    if (doz::Doz::files == nullptr) {
        Log::e("LoadBundle. No file service");
        return nullptr;
    }
    try {
        return I18NBundle::createBundle(doz::Doz::files->internal("i18n/translations"), enums::getLocale(language));
    } catch (const std::exception& failure) {
        Log::e(std::string("LoadBundle. ") + failure.what());
        return nullptr;
    }
}

// The file of the server's texts of a language: "i18n/NuboBundle_de_DE.properties" for German.
std::string serverBundlePath(Language language) {
    const icu::Locale locale = enums::getLocale(language);
    return Zindo::getStoragePath() + "i18n/NuboBundle_" + locale.getLanguage() + "_" + locale.getCountry() +
           ".properties";
}

std::string upperCase(const std::string& text) {
    std::string upper;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

// Asks the bundles in lookup order. A key missing in the current bundle is logged and the
// default bundle answers; missing there too, the bundle's failure goes to the caller.
template <typename Lookup>
std::string lookUp(const std::string& key, I18NBundle* current, I18NBundle* fallback, Lookup&& lookup) {
    if (current != nullptr) {
        try {
            return lookup(*current);
        } catch (const MissingResourceException& missing) {
            Log::e(missing.what());
        }
    }
    if (fallback == nullptr) throw MissingResourceException("Can't find bundle key " + key, "I18NBundle", key);
    return lookup(*fallback);
}

}  // namespace

Translator::Translator()
    : defaultBundle(loadBundle(enums::getDefaultLanguage())),
      defaultLanguage(enums::getDefaultLanguage()),
      currentLanguage(defaultLanguage) {}

Translator::~Translator() = default;

void Translator::setCurrentLanguage(Language language) {
    if (language == currentLanguage) return;
    currentBundle = language == defaultLanguage ? nullptr : loadBundle(language);
    currentLanguage = language;
}

std::string Translator::get(const std::string& key) {
    return lookUp(key, currentBundle.get(), defaultBundle.get(), [&](I18NBundle& bundle) { return bundle.get(key); });
}

std::string Translator::get(const std::string& key, const std::string& fallback) {
    try {
        return get(key);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string Translator::format(const std::string& key, std::span<const Argument> args) {
    return lookUp(key, currentBundle.get(), defaultBundle.get(),
                  [&](I18NBundle& bundle) { return bundle.format(key, args); });
}

bool Translator::updateLanguageData(Language language, const std::map<std::string, std::string>& entries) {
    const std::optional<doz::files::FileHandle> file = Zindo::getStorageFileHandle(serverBundlePath(language));
    if (doz::Doz::files == nullptr || !doz::Doz::files->isLocalStorageAvailable() || !file) {
        Log::e("UpdateLanguageData. No local storage available!");
        return false;
    }
    // One line per entry, in the entries' order, each ending in a line feed; nothing else.
    std::string text;
    for (const auto& [key, value] : entries) {
        doz::utils::detail::appendPropertiesEntry(text, upperCase(key), value);
        text += '\n';
    }
    try {
        writeWholeFile(*file, text, FileAccess::Shared);
    } catch (const std::exception& failure) {
        Log::e("UpdateLanguageData. " + std::string(failure.what()));
        return false;
    }
    return true;
}

bool Translator::hasLanguageData(Language language) const {
    const std::optional<doz::files::FileHandle> file = Zindo::getStorageFileHandle(serverBundlePath(language));
    try {
        return file && file->exists();
    } catch (const std::exception& failure) {
        // A path the storage refuses (a link leading out of it) holds no texts of ours.
        Log::e("HasLanguageData. " + std::string(failure.what()));
        return false;
    }
}

}  // namespace brisora::global
