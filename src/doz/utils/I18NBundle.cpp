#include "doz/utils/I18NBundle.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "doz/utils/PropertiesUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

bool simpleFormatterSwitch = false;
bool exceptionOnMissingKeySwitch = true;

bool isRoot(const icu::Locale& locale) { return locale == icu::Locale::getRoot(); }

// Locale parts come from settings and servers; only letters and digits may go into a file name.
bool isSafePart(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Most specific first, ending with the root locale.
std::vector<icu::Locale> candidateLocales(const icu::Locale& locale) {
    const std::string language = locale.getLanguage();
    const std::string country = locale.getCountry();
    const std::string variant = locale.getVariant();
    std::vector<icu::Locale> candidates;
    if (!variant.empty()) candidates.push_back(locale);
    if (!country.empty()) {
        candidates.push_back(candidates.empty() ? locale : icu::Locale(language.c_str(), country.c_str()));
    }
    if (!language.empty()) candidates.push_back(candidates.empty() ? locale : icu::Locale(language.c_str()));
    candidates.push_back(icu::Locale::getRoot());
    return candidates;
}

// The bundle file of a locale, or nullopt when a part of the locale cannot name a file.
std::optional<files::FileHandle> bundleFile(const files::FileHandle& baseFileHandle, const icu::Locale& locale) {
    const std::string language = locale.getLanguage();
    const std::string country = locale.getCountry();
    const std::string variant = locale.getVariant();
    if (!isSafePart(language) || !isSafePart(country) || !isSafePart(variant)) return std::nullopt;
    std::string name = baseFileHandle.name();
    if (!isRoot(locale) && !(language.empty() && country.empty() && variant.empty())) {
        name += '_';
        if (!variant.empty()) name += language + "_" + country + "_" + variant;
        else if (!country.empty()) name += language + "_" + country;
        else name += language;
    }
    return baseFileHandle.sibling(name + ".properties");
}

// Whether the file can be opened; any failure counts as absent.
bool canOpen(const files::FileHandle& file) {
    try {
        file.read()->close();
        return true;
    } catch (...) {
        return false;
    }
}

void closeQuietly(io::Reader& reader) {
    try {
        reader.close();
    } catch (...) {
        // The outcome of the load is already decided.
    }
}

}  // namespace

class I18NBundleLoader {
public:
    static std::shared_ptr<I18NBundle> create(const files::FileHandle& baseFileHandle, const icu::Locale& locale,
                                              const std::string& encoding) {
        icu::Locale targetLocale = locale;
        std::shared_ptr<I18NBundle> bundle;
        std::shared_ptr<I18NBundle> baseBundle;
        while (true) {
            const std::vector<icu::Locale> candidates = candidateLocales(targetLocale);
            bundle = loadChain(baseFileHandle, encoding, candidates, 0, baseBundle);
            if (bundle) {
                const icu::Locale& bundleLocale = bundle->getLocale();
                const bool isBaseBundle = isRoot(bundleLocale);
                if (!isBaseBundle || bundleLocale == locale) break;
                if (candidates.size() == 1 && bundleLocale == candidates[0]) break;
                if (!baseBundle) baseBundle = bundle;
            }
            const icu::Locale& fallback = icu::Locale::getDefault();
            if (fallback == targetLocale) break;
            targetLocale = fallback;
        }
        if (bundle) return bundle;
        if (baseBundle) return baseBundle;
        const std::string localeText = I18NBundle::localeText(locale);
        throw MissingResourceException(
            "Can't find bundle for base file handle " + baseFileHandle.path() + ", locale " + localeText,
            baseFileHandle.toString() + "_" + localeText, "");
    }

private:
    // The chain from candidates[index] on: the most general file is read first and becomes the
    // parent of the more specific ones; missing files are skipped.
    static std::shared_ptr<I18NBundle> loadChain(const files::FileHandle& baseFileHandle, const std::string& encoding,
                                                 const std::vector<icu::Locale>& candidates, size_t index,
                                                 const std::shared_ptr<I18NBundle>& baseBundle) {
        const icu::Locale& targetLocale = candidates[index];
        std::shared_ptr<I18NBundle> parent;
        if (index != candidates.size() - 1) {
            parent = loadChain(baseFileHandle, encoding, candidates, index + 1, baseBundle);
        } else if (baseBundle && isRoot(targetLocale)) {
            return baseBundle;
        }
        std::shared_ptr<I18NBundle> bundle = loadBundle(baseFileHandle, encoding, targetLocale);
        if (!bundle) return parent;
        bundle->parent = std::move(parent);
        return bundle;
    }

    static std::shared_ptr<I18NBundle> loadBundle(const files::FileHandle& baseFileHandle, const std::string& encoding,
                                                  const icu::Locale& targetLocale) {
        const std::optional<files::FileHandle> file = bundleFile(baseFileHandle, targetLocale);
        if (!file || !canOpen(*file)) return nullptr;
        std::shared_ptr<I18NBundle> bundle(new I18NBundle());
        const std::unique_ptr<io::Reader> reader = file->reader(encoding);
        try {
            bundle->load(*reader);
        } catch (const io::IOException&) {
            closeQuietly(*reader);
            throwRarIvedeziZeredoruv(std::current_exception());
        } catch (...) {
            closeQuietly(*reader);
            throw;
        }
        closeQuietly(*reader);
        bundle->setLocale(targetLocale);
        return bundle;
    }
};

I18NBundle::~I18NBundle() = default;

std::shared_ptr<I18NBundle> I18NBundle::createBundle(const files::FileHandle& baseFileHandle) {
    return I18NBundleLoader::create(baseFileHandle, icu::Locale::getDefault(), DEFAULT_ENCODING);
}

std::shared_ptr<I18NBundle> I18NBundle::createBundle(const files::FileHandle& baseFileHandle,
                                                     const icu::Locale& locale) {
    return I18NBundleLoader::create(baseFileHandle, locale, DEFAULT_ENCODING);
}

std::shared_ptr<I18NBundle> I18NBundle::createBundle(const files::FileHandle& baseFileHandle,
                                                     const std::string& encoding) {
    return I18NBundleLoader::create(baseFileHandle, icu::Locale::getDefault(), encoding);
}

std::shared_ptr<I18NBundle> I18NBundle::createBundle(const files::FileHandle& baseFileHandle,
                                                     const icu::Locale& locale, const std::string& encoding) {
    return I18NBundleLoader::create(baseFileHandle, locale, encoding);
}

void I18NBundle::load(io::Reader& reader) {
    ObjectMap<std::string, std::string> loaded;
    PropertiesUtils::load(loaded, reader);
    properties = std::move(loaded);
}

void I18NBundle::setLocale(const icu::Locale& newLocale) {
    locale = newLocale;
    formatter = std::make_unique<TextFormatter>(locale, !simpleFormatterSwitch);
}

const icu::Locale& I18NBundle::getLocale() const { return locale; }

std::string I18NBundle::get(const std::string& key) const {
    for (const I18NBundle* bundle = this; bundle != nullptr; bundle = bundle->parent.get()) {
        const int32_t slot = bundle->properties.locateKey(key);
        if (slot >= 0) return bundle->properties.valueTable()[static_cast<size_t>(slot)];
    }
    if (exceptionOnMissingKeySwitch) {
        throw MissingResourceException("Can't find bundle key " + key, "I18NBundle", key);
    }
    return "???" + key + "???";
}

OrderedSet<std::string> I18NBundle::keys() const {
    OrderedSet<std::string> result;
    for (const auto& slot : properties.keyTable()) {
        if (slot) result.add(*slot);
    }
    return result;
}

std::string I18NBundle::format(const std::string& key, std::span<const TextFormatter::Argument> args) {
    const std::string pattern = get(key);
    // A subclass that never set a locale formats for the root locale.
    if (!formatter) setLocale(locale);
    return formatter->format(pattern, args);
}

void I18NBundle::debug(const std::string& placeholder) {
    const auto keys = properties.keyTable();
    const auto values = properties.valueTable();
    for (size_t slot = 0; slot < keys.size(); slot++) {
        if (keys[slot]) values[slot] = placeholder;
    }
}

bool I18NBundle::getSimpleFormatter() { return simpleFormatterSwitch; }

void I18NBundle::setSimpleFormatter(bool enabled) { simpleFormatterSwitch = enabled; }

bool I18NBundle::getExceptionOnMissingKey() { return exceptionOnMissingKeySwitch; }

void I18NBundle::setExceptionOnMissingKey(bool enabled) { exceptionOnMissingKeySwitch = enabled; }

void I18NBundle::resetForTests() {
    simpleFormatterSwitch = false;
    exceptionOnMissingKeySwitch = true;
}

std::string I18NBundle::localeText(const icu::Locale& locale) {
    std::string text = locale.getLanguage();
    const std::string country = locale.getCountry();
    const std::string variant = locale.getVariant();
    if (!country.empty()) text += "_" + country;
    if (!variant.empty()) text += "_" + variant;
    return text;
}

}  // namespace doz::utils
