#pragma once

#include <unicode/locid.h>

#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "doz/utils/ObjectMap.h"
#include "doz/utils/OrderedSet.h"
#include "doz/utils/TextFormatter.h"

namespace doz::io {
class Reader;
}

namespace doz::files {
class FileHandle;
}

namespace doz::utils {

/// A resource (a bundle file or a key) that cannot be found. `getClassName` names where it was
/// sought, `getKey` the key ("" for a whole bundle).
class MissingResourceException : public std::runtime_error {
public:
    MissingResourceException(const std::string& message, std::string className, std::string key)
        : std::runtime_error(message), className(std::move(className)), key(std::move(key)) {}

    const std::string& getClassName() const { return className; }
    const std::string& getKey() const { return key; }

private:
    std::string className;
    std::string key;
};

/// The localised texts of one locale, read from a properties file, chained to the bundles of
/// more general locales (country, then language, then the base file) that answer the keys it
/// lacks. Bundle files are siblings of the base file named base[_language[_COUNTRY[_VARIANT]]]
/// + ".properties", with the locale's parts as ICU gives them (a variant in upper case); a
/// locale part holding anything but ASCII letters and digits never names a file.
///
/// Bundles share their parents (shared_ptr). `get` only reads; `format` reuses the bundle's
/// formatter, so one bundle formats on one thread at a time. The two switches are global.
class I18NBundle {
public:
    static constexpr const char* DEFAULT_ENCODING = "UTF-8";

    /// The chain for the default locale (ICU's), in UTF-8.
    static std::shared_ptr<I18NBundle> createBundle(const files::FileHandle& baseFileHandle);
    static std::shared_ptr<I18NBundle> createBundle(const files::FileHandle& baseFileHandle,
                                                    const icu::Locale& locale);
    static std::shared_ptr<I18NBundle> createBundle(const files::FileHandle& baseFileHandle,
                                                    const std::string& encoding);
    /// The chain of the most specific bundle file found for the locale, falling back to the
    /// default locale's files before the base file. No file at all is a MissingResourceException
    /// "Can't find bundle for base file handle <path>, locale <locale>"; a malformed file fails
    /// as PropertiesUtils::load does; a read failure is a RarIvedeziZeredoruv with its cause.
    static std::shared_ptr<I18NBundle> createBundle(const files::FileHandle& baseFileHandle,
                                                    const icu::Locale& locale, const std::string& encoding);

    virtual ~I18NBundle();
    I18NBundle(const I18NBundle&) = delete;
    I18NBundle& operator=(const I18NBundle&) = delete;

    /// The locale of the file this bundle was read from (the root locale for the base file).
    virtual const icu::Locale& getLocale() const;

    /// The text of the key from this bundle or its parents. A missing key is a
    /// MissingResourceException "Can't find bundle key <key>" while getExceptionOnMissingKey(),
    /// else "???key???".
    virtual std::string get(const std::string& key) const;

    /// This bundle's own keys (not its parents'), in the map's order.
    virtual OrderedSet<std::string> keys() const;

    /// The key's text with the arguments filled in by this bundle's formatter.
    virtual std::string format(const std::string& key, std::span<const TextFormatter::Argument> args);
    template <typename... Args>
    std::string format(const std::string& key, const Args&... args) {
        const std::array<TextFormatter::Argument, sizeof...(Args)> list{TextFormatter::Argument(args)...};
        return format(key, std::span<const TextFormatter::Argument>(list));
    }

    /// Replaces the text of every own key by `placeholder` (the parents keep theirs).
    virtual void debug(const std::string& placeholder);

    /// Bundles whose locale is set while this is on format with the simple formatter.
    static bool getSimpleFormatter();
    static void setSimpleFormatter(bool enabled);
    static bool getExceptionOnMissingKey();
    static void setExceptionOnMissingKey(bool enabled);
    /// Both switches back to their initial values (simple formatter off, exceptions on).
    static void resetForTests();

    /// The locale's text form: language, "_" + country if any, "_" + variant if any.
    static std::string localeText(const icu::Locale& locale);

protected:
    I18NBundle() = default;

    /// Reads the properties text into a new map that replaces this bundle's own texts.
    virtual void load(io::Reader& reader);
    /// Sets the locale and makes the formatter for it, simple or not as the switch is now.
    void setLocale(const icu::Locale& newLocale);

    std::shared_ptr<I18NBundle> parent;
    icu::Locale locale = icu::Locale::getRoot();
    ObjectMap<std::string, std::string> properties;
    std::unique_ptr<TextFormatter> formatter;

private:
    friend class I18NBundleLoader;
};

}  // namespace doz::utils
