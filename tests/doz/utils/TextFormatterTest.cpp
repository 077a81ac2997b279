/*
 * Checks how TextFormatter turns a pattern and its arguments into text in the two modes picked by
 * the constructor's second argument: false for the simple parser, true for ICU's message format.
 * The simple mode is pinned down first with a table of patterns and texts, and then serves as the
 * reference for the message mode. formatOrFailure feeds these tables, since it turns a refused
 * pattern into text. Locale effects and ICU's own failures are tested apart, as the two modes
 * differ there.
 */
#include "doz/utils/TextFormatter.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

using Args = std::vector<TextFormatter::Argument>;

// Returns the failure's message with a prefix instead of throwing, so one table column can hold
// results and failures alike. Another exception type still escapes and fails the test.
std::string formatOrFailure(TextFormatter& formatter, const std::string& pattern, const Args& args) {
    try {
        return formatter.format(pattern, std::span<const TextFormatter::Argument>(args));
    } catch (const IllegalArgumentException& e) {
        return std::string("failure: ") + e.what();
    }
}

TEST(TextFormatterTest, SimpleFormatterPatterns) {
    // A doubled left brace gives one literal brace, so "{{{0}" with "a" becomes "{a", while a
    // right brace outside an argument is plain text. An index too large for 32 bits stays at
    // 2147483647 and is then out of bounds. "{}" fails with a different message depending on
    // whether there are arguments.
    const struct { std::string pattern; Args args; std::string expected; } cases[] = {
        {"{0} of {1}", {3, 5}, "3 of 5"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{{0}", {}, "{0}"},
        {"{{{0}", {"a"}, "{a"},
        {"{{{{0}}", {}, "{{0}}"},
        {"}{0}}", {"a"}, "}a}"},
        {"it's '{0}'", {"x"}, "it's 'x'"},
        {"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
        {"{007}", {0, 1, 2, 3, 4, 5, 6, "seven"}, "seven"},
        {"no arguments", {}, "no arguments"},
        {"", {}, ""},
        {"{}", {}, "failure: Argument index out of bounds: 0"},
        {"{}", {1}, "failure: Missing argument index after a left curly brace"},
        {"{1}", {1}, "failure: Argument index out of bounds: 1"},
        {"{99999999999}", {1}, "failure: Argument index out of bounds: 2147483647"},
        {"{0", {1}, "failure: Unmatched braces in the pattern."},
        {"x {", {}, "failure: Unmatched braces in the pattern."},
        {"{ }", {1}, "failure: Unexpected ' ' while parsing argument index"},
        {"{0 }", {1}, "failure: Unexpected ' ' while parsing argument index"},
        {"{-1}", {1}, "failure: Unexpected '-' while parsing argument index"},
        {"{\xC3\xA9}", {1}, "failure: Unexpected '\xC3\xA9' while parsing argument index"},
    };
    TextFormatter formatter(icu::Locale::getRoot(), false);
    EXPECT_FALSE(formatter.usesMessageFormat());
    for (const auto& c : cases) EXPECT_EQ(formatOrFailure(formatter, c.pattern, c.args), c.expected) << c.pattern;
}

TEST(TextFormatterTest, SimpleFormatterArgumentTexts) {
    TextFormatter formatter(icu::Locale("de"), false);
    const char* const absent = nullptr;
    EXPECT_EQ(formatter.format("{0}|{1}|{2}|{3}|{4}", nullptr, absent, true, false, std::string("s")),
              "null|null|true|false|s");
    // The smallest int64_t is written as a subtraction because 9223372036854775808 does not fit a
    // signed 64-bit literal. The uint8_t must print as a number, and German grouping must not
    // appear.
    EXPECT_EQ(formatter.format("{0}|{1}|{2}|{3}", 1234567, int64_t{-9223372036854775807 - 1}, uint8_t{200}, -5),
              "1234567|-9223372036854775808|200|-5");
    // 0.1f widened to double would print as 0.10000000149011612, so a float has to be formatted at
    // its own precision.
    EXPECT_EQ(formatter.format("{0}|{1}|{2}|{3}|{4}", 0.1f, 0.1, 1e7, 2.0f, std::numeric_limits<double>::quiet_NaN()),
              "0.1|0.1|1.0E7|2.0|NaN");
}

TEST(TextFormatterTest, MessageFormatterReadsPatternsLikeTheSimpleOne) {
    const struct { std::string pattern; Args args; } cases[] = {
        {"{0} of {1}", {"3", "5"}},
        {"{{0}", {}},
        {"{{{0}", {"a"}},
        {"{{{{0}}", {}},
        {"it's '{0}'", {"x"}},
        {"''", {}},
        {"'{0}' and '}'", {"y"}},
        {"{1}{0}", {"a", "b"}},
    };
    TextFormatter simple(icu::Locale("en"), false);
    TextFormatter message(icu::Locale("en"), true);
    EXPECT_TRUE(message.usesMessageFormat());
    for (const auto& c : cases) {
        const std::string expected = formatOrFailure(simple, c.pattern, c.args);
        EXPECT_EQ(formatOrFailure(message, c.pattern, c.args), expected) << c.pattern;
        // Without this check two equal failures would pass as agreement.
        EXPECT_EQ(expected.rfind("failure", 0), std::string::npos) << c.pattern;
    }
}

TEST(TextFormatterTest, MessageFormatterFollowsTheLocale) {
    const struct { const char* locale; std::string expected; } cases[] = {
        {"de", "1.234.567 / 2,5 / true / null"},
        {"en", "1,234,567 / 2.5 / true / null"},
    };
    for (const auto& c : cases) {
        TextFormatter formatter{icu::Locale(c.locale), true};
        EXPECT_EQ(formatter.format("{0} / {1} / {2} / {3}", 1234567, 2.5, true, nullptr), c.expected) << c.locale;
        // A formatter is reused: the next pattern replaces the last one.
        EXPECT_EQ(formatter.format("{0}!", "again"), "again!") << c.locale;
    }
}

TEST(TextFormatterTest, MessageFormatterFailures) {
    TextFormatter formatter(icu::Locale("en"), true);
    EXPECT_EQ(formatOrFailure(formatter, "{0", {1}), "failure: Invalid message pattern: U_UNMATCHED_BRACES");
    // A missing argument stays as written.
    EXPECT_EQ(formatOrFailure(formatter, "{0} {1}", {"a"}), "a {1}");
}

}  // namespace
}  // namespace doz::utils
