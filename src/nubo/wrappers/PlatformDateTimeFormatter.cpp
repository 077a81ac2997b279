/*
 * Writes and reads dates, held as milliseconds since the epoch, by patterns of repeated letters
 * and quoted text, with English names and the process's local time zone. compile turns the pattern
 * into elements; format walks them over a broken-down local time, while parse walks them with a
 * cursor over the text, collects ParsedFields and converts these to a time at the end. A bad
 * pattern throws in both directions, but text that does not match its pattern gives nullopt.
 * Nothing is kept between calls.
 */
#include "nubo/wrappers/PlatformDateTimeFormatter.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "doz/utils/TimeUtils.h"
#include "doz/utils/detail/Throw.h"

namespace nubo::wrappers {
namespace {

using doz::utils::throwIllegalArgumentException;

// compile refuses letters outside this list. A letter added here also needs a case in format and
// in readField, and in isNumeric if it is read as digits.
constexpr std::string_view supportedLetters = "GyMdHkKhmsSEaDzZX";
// Ordered so that tm_mon, which counts from 0, is the index. The short forms are the first three
// letters, so these must stay distinct within a table.
constexpr std::array<std::string_view, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because tm_wday counts from there.
constexpr std::array<std::string_view, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
// Parsed numbers beyond this are refused rather than handed to the calendar.
constexpr int64_t maxFieldValue = 100000000;

// One element of a compiled pattern: a field letter repeated `count` times, or literal text.
struct Element {
    // Zero marks literal text; count is then unused.
    char letter = 0;
    int32_t count = 0;
    std::string literal;
};

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Joins neighbouring literals, so " 'at' " becomes the single element " at " and parse compares it
// in one step.
void appendLiteral(std::vector<Element>& elements, const std::string& text) {
    if (!elements.empty() && elements.back().letter == 0) {
        elements.back().literal += text;
    } else {
        elements.push_back(Element{0, 0, text});
    }
}

// Splits a pattern into elements: "dd/MM 'o''clock'" gives d twice, "/", M twice and " o'clock".
// Inside quotes letters lose their meaning; outside them an ASCII letter must be a supported one,
// and other characters stand for themselves.
std::vector<Element> compile(const std::string& pattern) {
    std::vector<Element> elements;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            // A doubled quote outside a quoted section is one literal quote and opens nothing.
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                appendLiteral(elements, "'");
                i += 2;
                continue;
            }
            std::string text;
            ++i;
            for (;;) {
                if (i >= pattern.size()) throwIllegalArgumentException("Unterminated quote");
                if (pattern[i] == '\'') {
                    // The same pair inside a quoted section adds a quote without closing it.
                    if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += pattern[i++];
            }
            appendLiteral(elements, text);
        } else if (isAsciiLetter(c)) {
            if (supportedLetters.find(c) == std::string_view::npos) {
                throwIllegalArgumentException(std::string("Illegal pattern character '") + c + "'");
            }
            int32_t count = 0;
            while (i < pattern.size() && pattern[i] == c) {
                ++count;
                ++i;
            }
            // The count of X selects one of three offset shapes, so a fourth has no meaning.
            if (c == 'X' && count > 3) throwIllegalArgumentException("invalid ISO 8601 format: length=" + std::to_string(count));
            elements.push_back(Element{c, count, {}});
        } else {
            appendLiteral(elements, std::string(1, c));
            ++i;
        }
    }
    return elements;
}

// Tells whether parse reads the element as digits. M is a number up to MM and a name from MMM on.
// The answer also decides where adjoining numbers need fixed widths.
bool isNumeric(const Element& element) {
    switch (element.letter) {
        case 'y': case 'd': case 'H': case 'k': case 'K': case 'h': case 'm': case 's': case 'S': case 'D':
            return true;
        case 'M':
            return element.count < 3;
        default:
            return false;
    }
}

// The width is a minimum, and longer numbers are never cut: 7 at width 3 gives "007", 2024 at
// width 2 stays "2024". A minus sign comes on top of the width, so -5 at width 2 gives "-05".
void appendPadded(std::string& out, int64_t value, int32_t width) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int32_t>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

// Writes 19800 seconds as "+0530", as "+05:30" with the colon, or as "+05" without minutes.
// Seconds beyond a whole minute are dropped.
void appendOffset(std::string& out, int64_t offsetSeconds, bool colon, bool withMinutes) {
    const int64_t minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    // The sign comes from the whole offset, not from the hours: -1800 has zero hours and must
    // still give "-0030".
    out += offsetSeconds < 0 ? '-' : '+';
    appendPadded(out, minutes / 60, 2);
    if (!withMinutes) return;
    if (colon) out += ':';
    appendPadded(out, minutes % 60, 2);
}

// Rounds down where C++ division rounds toward zero. A date of -1 ms then falls in second -1 with
// 999 ms left, so the milliseconds format derives stay between 0 and 999 before the epoch too.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Needs `at` no greater than the text's size, or the unsigned subtraction wraps. The readers keep
// to this by advancing only over what they matched.
bool equalsIgnoringCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return true;
}

// The index of the longest name (full or its three-letter short form) found at `at`; -1 when none.
template <size_t N>
int32_t matchName(std::string_view text, size_t& at, const std::array<std::string_view, N>& names) {
    // Full names go first; otherwise "March" would match as "Mar" and leave "ch" to fail the next
    // element. Either form is accepted whatever the pattern's letter count.
    for (size_t i = 0; i < N; ++i) {
        if (equalsIgnoringCase(text, at, names[i])) {
            at += names[i].size();
            return static_cast<int32_t>(i);
        }
    }
    for (size_t i = 0; i < N; ++i) {
        if (equalsIgnoringCase(text, at, names[i].substr(0, 3))) {
            at += 3;
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Reads decimal digits at `at`: exactly `width` of them when width > 0, else as many as follow.
bool readNumber(std::string_view text, size_t& at, int32_t width, int64_t& value, int32_t& digits) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) &&
           (width <= 0 || static_cast<int32_t>(end - at) < width)) {
        ++end;
    }
    // Failure leaves `at`, `value` and `digits` untouched.
    if (end == at || (width > 0 && static_cast<int32_t>(end - at) != width)) return false;
    // Twelve digits fit easily in 64 bits, so the sum below cannot overflow. Leading zeros count
    // toward the limit.
    if (end - at > 12) return false;
    value = 0;
    for (size_t i = at; i < end; ++i) value = value * 10 + (text[i] - '0');
    digits = static_cast<int32_t>(end - at);
    at = end;
    return true;
}

// "+hhmm", or "+hh:mm" when `colon`, or "+hh" alone when `hoursOnly`; the offset in seconds.
bool readNumericOffset(std::string_view text, size_t& at, bool colon, bool hoursOnly, int64_t& offset) {
    // Works on a copy of the position, so a failed read moves neither `at` nor `offset`. "-03:30"
    // with the colon gives -(3 * 3600 + 30 * 60) = -12600.
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    const int64_t sign = text[at] == '-' ? -1 : 1;
    size_t pos = at + 1;
    int64_t hours = 0;
    int64_t minutes = 0;
    int32_t digits = 0;
    if (!readNumber(text, pos, 2, hours, digits) || hours > 23) return false;
    if (!hoursOnly) {
        if (colon) {
            if (pos >= text.size() || text[pos] != ':') return false;
            ++pos;
        }
        if (!readNumber(text, pos, 2, minutes, digits) || minutes > 59) return false;
    }
    offset = sign * (hours * 3600 + minutes * 60);
    at = pos;
    return true;
}

// "GMT" or "UTC", optionally followed by "+h", "+hh", "+hh:mm" or "+hhmm".
bool readGeneralOffset(std::string_view text, size_t& at, int64_t& offset) {
    // GMT and UTC are the only zone names read, and alone they mean offset 0. "GMT+5:30" and
    // "GMT+0530" both give 19800; a run of three digits is refused as ambiguous between hours and
    // minutes. The position moves only on success.
    if (!equalsIgnoringCase(text, at, "GMT") && !equalsIgnoringCase(text, at, "UTC")) return false;
    size_t pos = at + 3;
    offset = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int64_t sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        size_t end = pos;
        while (end < text.size() && end - pos < 4 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view digits = text.substr(pos, end - pos);
        int64_t hours = 0;
        int64_t minutes = 0;
        if (digits.size() == 1 || digits.size() == 2) {
            for (char d : digits) hours = hours * 10 + (d - '0');
            pos = end;
            if (pos < text.size() && text[pos] == ':') {
                size_t minutesAt = pos + 1;
                int32_t count = 0;
                if (!readNumber(text, minutesAt, 2, minutes, count)) return false;
                pos = minutesAt;
            }
        } else if (digits.size() == 4) {
            hours = (digits[0] - '0') * 10 + (digits[1] - '0');
            minutes = (digits[2] - '0') * 10 + (digits[3] - '0');
            pos = end;
        } else {
            return false;
        }
        if (hours > 23 || minutes > 59) return false;
        offset = sign * (hours * 3600 + minutes * 60);
    }
    at = pos;
    return true;
}

// The year a two-digit year stands for: the one within 80 years before and 20 after today.
int64_t widenTwoDigitYear(int64_t twoDigits) {
    // With 2025 as today's year the window starts at 1945: 50 gives 1950, while 30 gives 1930,
    // which lies before the start and becomes 2030.
    const time_t now = static_cast<time_t>(doz::utils::TimeUtils::millis() / 1000);
    tm today{};
    localtime_r(&now, &today);
    const int64_t startYear = today.tm_year + 1900 - 80;
    int64_t year = startYear / 100 * 100 + twoDigits;
    if (year < startYear) year += 100;
    return year;
}

// The fields read so far; unset fields keep the start of the epoch.
struct ParsedFields {
    // The year as written, counted within its era; parse applies beforeChrist later.
    int64_t year = 1970;
    bool beforeChrist = false;
    // Counted from 0 as in tm_mon, while the day counts from 1.
    int64_t month = 0;
    int64_t day = 1;
    // Stays -1 until D is read; once set, it replaces month and day.
    int64_t dayOfYear = -1;
    int64_t hour = 0;
    // Holds the hour from K or h, with 12 stored as 0. Any value from 0 up takes precedence over
    // `hour`.
    int64_t hour12 = -1;
    // 0 for AM, 1 for PM, -1 when the text gave neither.
    int32_t amPm = -1;
    int64_t minute = 0;
    int64_t second = 0;
    int64_t millis = 0;
    bool hasOffset = false;
    // Seconds east of UTC, meaningful only with hasOffset.
    int64_t offset = 0;
};

// Reads one non-literal element at `at` and stores its value. With `abutting` a number takes
// exactly as many digits as the pattern has letters: "yyyyMMdd" splits "20240315" into 2024, 03
// and 15. Without it, the digits that follow are taken together, so "d" also reads "15".
bool readField(const Element& element, bool abutting, std::string_view text, size_t& at, ParsedFields& fields) {
    int64_t value = 0;
    int32_t digits = 0;
    if (isNumeric(element)) {
        if (!readNumber(text, at, abutting ? element.count : 0, value, digits)) return false;
        // Keeps each field small enough for the int members of tm that parse casts to.
        if (value > maxFieldValue) return false;
        switch (element.letter) {
            case 'y':
                // Only two digits under y or yy are widened. "2024" under yy is taken as it
                // stands, and "24" under yyyy is the year 24.
                fields.year = (element.count <= 2 && digits == 2) ? widenTwoDigitYear(value) : value;
                break;
            case 'M': fields.month = value - 1; break;
            case 'd': fields.day = value; break;
            case 'D': fields.dayOfYear = value; break;
            case 'H': fields.hour = value; break;
            // k runs from 1 to 24, so its 24 is midnight, hour 0; h below treats 12 likewise.
            case 'k': fields.hour = value == 24 ? 0 : value; break;
            case 'K': fields.hour12 = value; break;
            case 'h': fields.hour12 = value == 12 ? 0 : value; break;
            case 'm': fields.minute = value; break;
            case 's': fields.second = value; break;
            // A count of milliseconds, not a decimal fraction: "5" is 5 ms, not 500.
            case 'S': fields.millis = value; break;
            default: return false;
        }
        return true;
    }
    switch (element.letter) {
        case 'M': {
            const int32_t month = matchName(text, at, monthNames);
            if (month < 0) return false;
            fields.month = month;
            return true;
        }
        case 'E':
            // The weekday must be a known name, but it is neither stored nor compared with the
            // date.
            return matchName(text, at, dayNames) >= 0;
        case 'a':
            if (equalsIgnoringCase(text, at, "AM")) {
                fields.amPm = 0;
            } else if (equalsIgnoringCase(text, at, "PM")) {
                fields.amPm = 1;
            } else {
                return false;
            }
            at += 2;
            return true;
        case 'G':
            if (equalsIgnoringCase(text, at, "AD")) {
                fields.beforeChrist = false;
            } else if (equalsIgnoringCase(text, at, "BC")) {
                fields.beforeChrist = true;
            } else {
                return false;
            }
            at += 2;
            return true;
        case 'z':
            // The second reader can start at the same place because the first leaves `at` alone
            // when it fails.
            fields.hasOffset = readGeneralOffset(text, at, fields.offset) ||
                               readNumericOffset(text, at, false, false, fields.offset);
            return fields.hasOffset;
        case 'Z':
            fields.hasOffset = readGeneralOffset(text, at, fields.offset) ||
                               readNumericOffset(text, at, false, false, fields.offset);
            return fields.hasOffset;
        case 'X':
            if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
                ++at;
                fields.hasOffset = true;
                fields.offset = 0;
                return true;
            }
            // The letter count fixes the shape: X reads "+05", XX "+0530" and XXX "+05:30", the
            // same shapes format writes.
            fields.hasOffset = readNumericOffset(text, at, element.count == 3, element.count == 1, fields.offset);
            return fields.hasOffset;
        default:
            return false;
    }
}

}  // namespace

// Writes the date in local time. Only the pattern or a date whose year does not fit in tm makes it
// throw.
std::string PlatformDateTimeFormatter::format(int64_t date, const std::string& pattern) {
    const std::vector<Element> elements = compile(pattern);
    const int64_t seconds = floorDiv(date, 1000);
    const int64_t millis = date - seconds * 1000;
    const time_t time = static_cast<time_t>(seconds);
    tm local{};
    if (localtime_r(&time, &local) == nullptr) throwIllegalArgumentException("Date out of range: " + std::to_string(date));
    const int64_t year = static_cast<int64_t>(local.tm_year) + 1900;
    // There is no year 0 in the era count: year 0 is 1 BC and year -1 is 2 BC. parse undoes this
    // with the same formula.
    const int64_t yearOfEra = year > 0 ? year : 1 - year;
    const int64_t offset = local.tm_gmtoff;

    std::string out;
    for (const Element& element : elements) {
        const int32_t n = element.count;
        switch (element.letter) {
            case 0: out += element.literal; break;
            case 'G': out += year > 0 ? "AD" : "BC"; break;
            // Only yy shortens the year, 2005 to "05"; other counts are minimum widths, so y and
            // yyyy both give "2005".
            case 'y': n == 2 ? appendPadded(out, yearOfEra % 100, 2) : appendPadded(out, yearOfEra, n); break;
            case 'M':
                if (n >= 4) {
                    out += monthNames[static_cast<size_t>(local.tm_mon)];
                } else if (n == 3) {
                    out += monthNames[static_cast<size_t>(local.tm_mon)].substr(0, 3);
                } else {
                    appendPadded(out, local.tm_mon + 1, n);
                }
                break;
            case 'd': appendPadded(out, local.tm_mday, n); break;
            case 'D': appendPadded(out, local.tm_yday + 1, n); break;
            case 'H': appendPadded(out, local.tm_hour, n); break;
            case 'k': appendPadded(out, local.tm_hour == 0 ? 24 : local.tm_hour, n); break;
            case 'K': appendPadded(out, local.tm_hour % 12, n); break;
            // Midnight and noon both show as 12, and 13 shows as 1.
            case 'h': appendPadded(out, local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12, n); break;
            case 'm': appendPadded(out, local.tm_min, n); break;
            case 's': appendPadded(out, local.tm_sec, n); break;
            // 7 ms gives "7" under S and "007" under SSS.
            case 'S': appendPadded(out, millis, n); break;
            case 'E':
                out += n >= 4 ? dayNames[static_cast<size_t>(local.tm_wday)]
                              : dayNames[static_cast<size_t>(local.tm_wday)].substr(0, 3);
                break;
            case 'a': out += local.tm_hour < 12 ? "AM" : "PM"; break;
            case 'z': out += local.tm_zone != nullptr ? local.tm_zone : ""; break;
            case 'Z': appendOffset(out, offset, false, true); break;
            case 'X':
                // X writes a zero offset as "Z", whereas the letter Z writes it as "+0000".
                if (offset == 0) {
                    out += 'Z';
                } else {
                    appendOffset(out, offset, n == 3, n != 1);
                }
                break;
            default: break;
        }
    }
    return out;
}

// Matches the elements from left to right and stops at the first mismatch. Text after the last
// element is not looked at. Without an offset in the text, the fields are taken as local time.
std::optional<int64_t> PlatformDateTimeFormatter::parse(const std::string& text, const std::string& pattern) {
    const std::vector<Element> elements = compile(pattern);
    ParsedFields fields;
    size_t at = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& element = elements[i];
        if (element.letter == 0) {
            if (text.compare(at, element.literal.size(), element.literal) != 0) return std::nullopt;
            at += element.literal.size();
            continue;
        }
        // A number directly followed by another has no separator to end it, so its width must come
        // from the pattern. The last number of such a run is read freely.
        const bool abutting = isNumeric(element) && i + 1 < elements.size() && isNumeric(elements[i + 1]);
        if (!readField(element, abutting, text, at, fields)) return std::nullopt;
    }

    tm broken{};
    // 1 BC becomes year 0 and 44 BC becomes -43, the numbering tm needs.
    const int64_t year = fields.beforeChrist ? 1 - fields.year : fields.year;
    // With h, 12 PM is 0 + 12 = 12 and 12 AM is 0; with no marker the hour counts as morning. With
    // H, PM lifts only hours below 12, so 3 PM gives 15 and 15 PM stays 15.
    const int64_t hour = fields.hour12 >= 0 ? fields.hour12 + (fields.amPm == 1 ? 12 : 0)
                                            : fields.hour + (fields.amPm == 1 && fields.hour < 12 ? 12 : 0);
    broken.tm_year = static_cast<int>(year - 1900);
    broken.tm_mon = static_cast<int>(fields.dayOfYear >= 0 ? 0 : fields.month);
    // Day 60 of January is valid input for mktime and timegm, which carry it over to 29 February
    // in a leap year and 1 March otherwise. Other fields out of range roll over too: 31 February
    // 2024 becomes 2 March.
    broken.tm_mday = static_cast<int>(fields.dayOfYear >= 0 ? fields.dayOfYear : fields.day);
    broken.tm_hour = static_cast<int>(hour);
    broken.tm_min = static_cast<int>(fields.minute);
    broken.tm_sec = static_cast<int>(fields.second);
    time_t seconds;
    if (fields.hasOffset) {
        // timegm reads the fields as UTC, so the offset is taken away: 12:00 at +0200 gives 10:00
        // UTC.
        seconds = timegm(&broken) - static_cast<time_t>(fields.offset);
    } else {
        // Lets the system decide whether daylight saving applies on that date; the 0 from the
        // initializer would declare standard time even in summer.
        broken.tm_isdst = -1;
        seconds = mktime(&broken);
    }
    return static_cast<int64_t>(seconds) * 1000 + fields.millis;
}

}  // namespace nubo::wrappers
