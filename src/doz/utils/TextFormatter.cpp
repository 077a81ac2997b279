/*
 * Turns a pattern and its arguments into UTF-8 text along one of two paths, chosen once in the
 * constructor: whether messageFormat is set decides which. The simple path parses the pattern
 * itself and writes into the shared buffer. The other first rewrites the pattern into the message
 * formatter's quoting rules, then hands it over with converted arguments. Both use appendText for
 * null and booleans, so these print alike on either path.
 */
#include "doz/utils/TextFormatter.h"

#include <unicode/fieldpos.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

[[noreturn]] void invalidPattern(UErrorCode status) {
    throwIllegalArgumentException(std::string("Invalid message pattern: ") + u_errorName(status));
}

void appendText(std::string& out, const TextFormatter::Argument& argument) {
    const auto& v = argument.value;
    if (std::holds_alternative<std::monostate>(v)) out += "null";
    else if (const bool* b = std::get_if<bool>(&v)) out += *b ? "true" : "false";
    else if (const int64_t* l = std::get_if<int64_t>(&v)) out += std::to_string(*l);
    else if (const float* f = std::get_if<float>(&v)) out += floatToString(*f);
    else if (const double* d = std::get_if<double>(&v)) out += doubleToString(*d);
    else out += std::get<std::string>(v);
}

icu::Formattable formattableOf(const TextFormatter::Argument& argument) {
    const auto& v = argument.value;
    if (const int64_t* l = std::get_if<int64_t>(&v)) return icu::Formattable(*l);
    if (const float* f = std::get_if<float>(&v)) return icu::Formattable(static_cast<double>(*f));
    if (const double* d = std::get_if<double>(&v)) return icu::Formattable(*d);
    // The message formatter has no null or boolean: they go as their text, as elsewhere.
    std::string text;
    appendText(text, argument);
    return icu::Formattable(icu::UnicodeString::fromUTF8(text));
}

}  // namespace

TextFormatter::TextFormatter(const icu::Locale& locale, bool useMessageFormat) {
    if (!useMessageFormat) return;
    UErrorCode status = U_ZERO_ERROR;
    // Starts with an empty pattern; format() applies the real one on each call, and only the
    // locale stays fixed.
    messageFormat = std::make_unique<icu::MessageFormat>(icu::UnicodeString(), locale, status);
    if (U_FAILURE(status)) invalidPattern(status);
}

// Defined here because unique_ptr needs the complete MessageFormat to delete it, and the header
// only forward-declares that class.
TextFormatter::~TextFormatter() = default;

std::string TextFormatter::format(std::string_view pattern, std::span<const Argument> args) {
    if (!messageFormat) return simpleFormat(pattern, args);
    UErrorCode status = U_ZERO_ERROR;
    // The escaped pattern may be a view of the buffer, so it is converted at once, before anything
    // can overwrite it.
    messageFormat->applyPattern(icu::UnicodeString::fromUTF8(replaceEscapeChars(pattern)), status);
    if (U_FAILURE(status)) invalidPattern(status);
    std::vector<icu::Formattable> formattables;
    formattables.reserve(args.size());
    for (const Argument& argument : args) formattables.push_back(formattableOf(argument));
    icu::UnicodeString result;
    icu::FieldPosition position;
    messageFormat->format(formattables.data(), static_cast<int32_t>(formattables.size()), result, position, status);
    if (U_FAILURE(status)) invalidPattern(status);
    std::string text;
    result.toUTF8String(text);
    return text;
}

// The result views either the caller's pattern (nothing to escape) or the buffer, so it lasts only
// as long as that storage stays unchanged.
std::string_view TextFormatter::replaceEscapeChars(std::string_view pattern) {
    if (pattern.find('\'') == std::string_view::npos && pattern.find("{{") == std::string_view::npos) return pattern;
    buffer.clear();
    const size_t length = pattern.size();
    for (size_t i = 0; i < length; i++) {
        const char ch = pattern[i];
        if (ch == '\'') {
            buffer += "''";
        } else if (ch == '{') {
            size_t j = i + 1;
            while (j < length && pattern[j] == '{') j++;
            // Each pair in a run is one literal brace and an odd one left over opens a
            // placeholder: "{{{0}" has a run of 3 and becomes "'{'{0}".
            const size_t run = j - i;
            if (run >= 2) {
                buffer += '\'';
                buffer.append(run / 2, '{');
                buffer += '\'';
            }
            if (run % 2 != 0) buffer += '{';
            // The loop's own increment then lands on the first character after the run.
            i = j - 1;
        } else {
            buffer += ch;
        }
    }
    return buffer;
}

// A negative placeholder means literal text; otherwise it is the index read so far. A right brace
// in literal text is copied as it is, so "{{0}}" gives "{0}}".
std::string TextFormatter::simpleFormat(std::string_view pattern, std::span<const Argument> args) {
    buffer.clear();
    // The index saturates, so a huge index fails as out of bounds instead of wrapping around.
    int64_t placeholder = -1;
    const size_t length = pattern.size();
    for (size_t i = 0; i < length; i++) {
        const char ch = pattern[i];
        if (placeholder < 0) {
            if (ch == '{') {
                if (i + 1 < length && pattern[i + 1] == '{') {
                    buffer += ch;
                    i++;
                } else {
                    placeholder = 0;
                }
            } else {
                buffer += ch;
            }
        } else if (ch == '}') {
            // Checked before the missing index: "{}" without arguments reports index 0 out of
            // bounds, and with arguments the missing index.
            if (placeholder >= static_cast<int64_t>(args.size())) {
                throwIllegalArgumentException("Argument index out of bounds: " + std::to_string(placeholder));
            }
            if (pattern[i - 1] == '{') throwIllegalArgumentException("Missing argument index after a left curly brace");
            appendText(buffer, args[static_cast<size_t>(placeholder)]);
            placeholder = -1;
        } else if (ch >= '0' && ch <= '9') {
            placeholder = std::min<int64_t>(placeholder * 10 + (ch - '0'), std::numeric_limits<int32_t>::max());
        } else {
            // Takes the whole UTF-8 sequence, clipped to the pattern's end, so the message does
            // not cut a character in half.
            const size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(ch)), length - i);
            throwIllegalArgumentException("Unexpected '" + std::string(pattern.substr(i, n)) +
                                          "' while parsing argument index");
        }
    }
    if (placeholder >= 0) throwIllegalArgumentException("Unmatched braces in the pattern.");
    return buffer;
}

}  // namespace doz::utils
