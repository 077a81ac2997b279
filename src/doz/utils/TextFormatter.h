#pragma once

#include <unicode/uversion.h>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

U_NAMESPACE_BEGIN
class Locale;
class MessageFormat;
U_NAMESPACE_END

namespace doz::utils {

/// Fills numbered arguments ({0}, {1}, ...) into a pattern, either with the engine's simple
/// formatter (arguments by their plain text form) or with the locale-aware message formatter
/// (numbers with the locale's marks). Both read patterns alike: an apostrophe is a plain
/// character and "{{" is a literal left brace. Each formatter reuses one buffer and one message
/// formatter, so it must not format on two threads at once.
class TextFormatter {
public:
    /// One argument: null (printed "null"), a boolean, an integer, a float, a double or a text.
    class Argument {
    public:
        Argument(std::nullptr_t) {}
        Argument(bool value) : value(value) {}
        template <std::integral I>
            requires(!std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, char8_t> &&
                     !std::same_as<I, char16_t> && !std::same_as<I, char32_t> && !std::same_as<I, wchar_t>)
        Argument(I value) : value(static_cast<int64_t>(value)) {}
        Argument(float value) : value(value) {}
        Argument(double value) : value(value) {}
        Argument(std::string text) : value(std::move(text)) {}
        Argument(std::string_view text) : value(std::string(text)) {}
        /// A null pointer is the null argument.
        Argument(const char* text) {
            if (text != nullptr) value = std::string(text);
        }

        std::variant<std::monostate, bool, int64_t, float, double, std::string> value;
    };

    /// With `useMessageFormat`, formats through the message formatter of `locale`; else with the
    /// simple formatter.
    TextFormatter(const icu::Locale& locale, bool useMessageFormat);
    ~TextFormatter();
    TextFormatter(const TextFormatter&) = delete;
    TextFormatter& operator=(const TextFormatter&) = delete;

    /// Simple formatter failures are IllegalArgumentException: "Argument index out of bounds: n",
    /// "Missing argument index after a left curly brace", "Unexpected 'c' while parsing argument
    /// index", "Unmatched braces in the pattern."; a pattern the message formatter rejects is an
    /// IllegalArgumentException "Invalid message pattern: " + the reason.
    std::string format(std::string_view pattern, std::span<const Argument> args);

    template <typename... Args>
    std::string format(std::string_view pattern, const Args&... args) {
        const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
        return format(pattern, std::span<const Argument>(list));
    }

    bool usesMessageFormat() const { return messageFormat != nullptr; }

private:
    std::string simpleFormat(std::string_view pattern, std::span<const Argument> args);
    /// The pattern with apostrophes doubled and "{{" runs quoted, for the message formatter.
    std::string_view replaceEscapeChars(std::string_view pattern);

    std::string buffer;
    std::unique_ptr<icu::MessageFormat> messageFormat;
};

}  // namespace doz::utils
