#include "doz/utils/StringBuilder.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

#include <unicode/uchar.h>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();

[[noreturn]] void throwStringIndex(int64_t index) {
    throwStringIndexOutOfBoundsException("String index out of range: " + std::to_string(index));
}

int64_t checkedCapacity(int64_t needed) {
    if (needed > kMaxCapacity) throw std::length_error("StringBuilder: text longer than the largest int");
    return needed;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Moves count units inside one buffer; the ranges may overlap.
void moveUnits(char16_t* data, int64_t from, int64_t to, int64_t count) {
    if (to < from) std::copy(data + from, data + from + count, data + to);
    else std::copy_backward(data + from, data + from + count, data + to + count);
}

// Each unit is case-mapped on its own: the builder's unit must be the other unit, its upper
// case, or that upper case lower-cased. The identity test keeps a text equal to itself for units
// such as final sigma, whose upper case lower-cases to another letter.
bool unitMatchesIgnoreCase(char16_t own, char16_t other) {
    if (own == other) return true;
    const UChar32 upper = u_toupper(other);
    return own == upper || own == u_tolower(upper);
}

template <typename Match>
int32_t searchForward(const char16_t* data, int32_t length, std::u16string_view text, int32_t start, Match match) {
    if (start < 0) start = 0;
    if (text.empty()) return start < length || start == 0 ? start : length;
    if (text.size() > static_cast<size_t>(length)) return -1;
    const int32_t last = length - static_cast<int32_t>(text.size());
    for (int32_t i = start; i <= last; ++i) {
        if (!match(data[i], text[0])) continue;
        if (std::equal(text.begin() + 1, text.end(), data + i + 1, [&](char16_t t, char16_t d) { return match(d, t); })) {
            return i;
        }
    }
    return -1;
}

template <typename Int>
int32_t numCharsOf(Int value, int32_t radix) {
    if (radix < 2) throwIllegalArgumentException("radix must be at least 2: " + std::to_string(radix));
    int32_t result = value < 0 ? 2 : 1;
    while ((value /= radix) != 0) ++result;
    return result;
}

// Writes the decimal digits of a non-negative value into out[0, count).
template <typename Int>
void writeDigits(char16_t* out, int32_t count, Int value) {
    for (int32_t i = count - 1; i >= 0; --i) {
        out[i] = StringBuilder::digits[value % 10];
        value /= 10;
    }
}

template <typename Int>
constexpr std::string_view minimumText() {
    return sizeof(Int) == 4 ? std::string_view("-2147483648") : std::string_view("-9223372036854775808");
}

}  // namespace

// Construction.

StringBuilder::StringBuilder() : chars(INITIAL_CAPACITY) {}

StringBuilder::StringBuilder(int32_t capacity) {
    if (capacity < 0) throwIllegalArgumentException();
    chars.resize(static_cast<size_t>(capacity));
}

StringBuilder::StringBuilder(std::string_view text) : StringBuilder(std::u16string_view(utf8ToUtf16(text))) {}

StringBuilder::StringBuilder(std::u16string_view text)
    : chars(static_cast<size_t>(checkedCapacity(int64_t(text.size()) + INITIAL_CAPACITY))) {
    appendUnits(text);
}

StringBuilder::StringBuilder(const StringBuilder& other) : chars(static_cast<size_t>(other.length) + INITIAL_CAPACITY) {
    appendUnits(other.view(0, other.length));
}

StringBuilder::StringBuilder(StringBuilder&& other) noexcept : chars(std::move(other.chars)), length(other.length) {
    other.chars.clear();
    other.length = 0;
}

StringBuilder& StringBuilder::operator=(StringBuilder&& other) noexcept {
    if (this != &other) {
        chars = std::move(other.chars);
        length = other.length;
        other.chars.clear();
        other.length = 0;
    }
    return *this;
}

// Private helpers.

void StringBuilder::checkInsertIndex(int32_t index) const {
    if (index < 0 || index > length) throwStringIndex(index);
}

void StringBuilder::checkUnitIndex(int32_t index) const {
    if (index < 0 || index >= length) throwStringIndex(index);
}

std::u16string_view StringBuilder::view(int32_t start, int32_t end) const {
    return std::u16string_view(chars.data() + start, static_cast<size_t>(end - start));
}

// A view into this builder's own buffer would be moved or freed by the edit it feeds: copy it.
std::u16string_view StringBuilder::detached(std::u16string_view units, std::u16string& scratch) const {
    if (units.empty() || chars.empty()) return units;
    const char16_t* begin = chars.data();
    const char16_t* end = begin + chars.size();
    if (std::less_equal<>{}(begin, units.data()) && std::less<>{}(units.data(), end)) {
        scratch.assign(units);
        return scratch;
    }
    return units;
}

// Growth for appends: max(needed, capacity + capacity / 2 + 2). Returns where the new units go.
char16_t* StringBuilder::appendSpace(int64_t count) {
    const int64_t needed = checkedCapacity(length + count);
    const int64_t capacity = static_cast<int64_t>(chars.size());
    if (needed > capacity) {
        const int64_t grown = std::min(capacity + (capacity >> 1) + 2, kMaxCapacity);
        std::vector<char16_t> buffer(static_cast<size_t>(std::max(needed, grown)));
        std::copy_n(chars.data(), length, buffer.data());
        chars.swap(buffer);
    }
    char16_t* out = chars.data() + length;
    length = static_cast<int32_t>(needed);
    return out;
}

// Growth for insertions: max(length + count, capacity * 2 + 2), opening the gap in the same copy.
char16_t* StringBuilder::openGap(int32_t index, int64_t count) {
    const int64_t needed = checkedCapacity(length + count);
    const int64_t capacity = static_cast<int64_t>(chars.size());
    if (needed > capacity) {
        const int64_t grown = std::min(capacity * 2 + 2, kMaxCapacity);
        std::vector<char16_t> buffer(static_cast<size_t>(std::max(needed, grown)));
        std::copy_n(chars.data(), index, buffer.data());
        std::copy(chars.data() + index, chars.data() + length, buffer.data() + index + count);
        chars.swap(buffer);
    } else {
        moveUnits(chars.data(), index, index + count, length - index);
    }
    length = static_cast<int32_t>(needed);
    return chars.data() + index;
}

void StringBuilder::appendAscii(std::string_view ascii) {
    char16_t* out = appendSpace(static_cast<int64_t>(ascii.size()));
    for (const char c : ascii) *out++ = static_cast<unsigned char>(c);
}

void StringBuilder::appendUtf8(std::string_view text) {
    if (isAscii(text)) appendAscii(text);
    else appendUnits(utf8ToUtf16(text));
}

void StringBuilder::appendUnits(std::u16string_view units) {
    std::u16string scratch;
    units = detached(units, scratch);
    std::copy(units.begin(), units.end(), appendSpace(static_cast<int64_t>(units.size())));
}

void StringBuilder::insertAscii(int32_t index, std::string_view ascii) {
    char16_t* out = openGap(index, static_cast<int64_t>(ascii.size()));
    for (const char c : ascii) *out++ = static_cast<unsigned char>(c);
}

void StringBuilder::insertUnits(int32_t index, std::u16string_view units) {
    if (units.empty()) return;
    std::u16string scratch;
    units = detached(units, scratch);
    std::copy(units.begin(), units.end(), openGap(index, static_cast<int64_t>(units.size())));
}

// Replaces [start, end), start < end <= length, growing by the insertion rule when longer.
void StringBuilder::replaceRange(int32_t start, int32_t end, std::u16string_view text) {
    std::u16string scratch;
    text = detached(text, scratch);
    const int64_t added = static_cast<int64_t>(text.size());
    const int64_t difference = added - (end - start);
    const int64_t capacity = static_cast<int64_t>(chars.size());
    const int64_t needed = checkedCapacity(length + difference);
    if (needed > capacity) {
        const int64_t grown = std::min(capacity * 2 + 2, kMaxCapacity);
        std::vector<char16_t> buffer(static_cast<size_t>(std::max(needed, grown)));
        std::copy_n(chars.data(), start, buffer.data());
        std::copy(chars.data() + end, chars.data() + length, buffer.data() + start + added);
        chars.swap(buffer);
    } else if (difference != 0) {
        moveUnits(chars.data(), end, start + added, length - end);
    }
    std::copy(text.begin(), text.end(), chars.data() + start);
    length = static_cast<int32_t>(needed);
}

template <typename Int>
StringBuilder& StringBuilder::appendDecimal(Int value, int32_t width, char16_t pad) {
    if (value == std::numeric_limits<Int>::min()) {
        appendAscii(minimumText<Int>());
        return *this;
    }
    const bool negative = value < 0;
    if (negative) value = -value;
    const int32_t digitCount = numChars(value, 10);
    const int32_t padCount = width > 1 ? std::max(width - digitCount, 0) : 0;
    char16_t* out = appendSpace(int64_t{negative} + padCount + digitCount);
    if (negative) *out++ = u'-';
    out = std::fill_n(out, padCount, pad);
    writeDigits(out, digitCount, value);
    return *this;
}

template <typename Int>
StringBuilder& StringBuilder::insertDecimal(int32_t index, Int value) {
    checkInsertIndex(index);
    if (value == std::numeric_limits<Int>::min()) {
        insertAscii(index, minimumText<Int>());
        return *this;
    }
    char16_t text[20];
    const bool negative = value < 0;
    if (negative) {
        text[0] = u'-';
        value = -value;
    }
    const int32_t digitCount = numChars(value, 10);
    writeDigits(text + int32_t{negative}, digitCount, value);
    insertUnits(index, std::u16string_view(text, static_cast<size_t>(digitCount + int32_t{negative})));
    return *this;
}

// Queries.

char16_t StringBuilder::charAt(int32_t index) const {
    checkUnitIndex(index);
    return chars[static_cast<size_t>(index)];
}

void StringBuilder::getChars(int32_t start, int32_t end, std::vector<char16_t>& dest, int32_t destStart) const {
    if (start < 0 || end > length || start > end) throwStringIndexOutOfBoundsException();
    const int64_t count = end - start;
    const int64_t destSize = static_cast<int64_t>(dest.size());
    if (destStart < 0 || destStart + count > destSize) {
        throwArrayIndexOutOfBoundsException("index=" + std::to_string(destStart < 0 || destStart > destSize ? destStart : destSize));
    }
    std::copy(chars.data() + start, chars.data() + end, dest.data() + destStart);
}

std::string StringBuilder::substring(int32_t start) const {
    if (start < 0 || start > length) throwStringIndex(start);
    return utf16ToUtf8(view(start, length));
}

std::string StringBuilder::substring(int32_t start, int32_t end) const {
    if (start < 0 || end > length || start > end) throwStringIndexOutOfBoundsException();
    return utf16ToUtf8(view(start, end));
}

std::string StringBuilder::subSequence(int32_t start, int32_t end) const { return substring(start, end); }

std::string StringBuilder::toString() const { return utf16ToUtf8(view(0, length)); }

std::u16string StringBuilder::toU16String() const { return std::u16string(view(0, length)); }

std::string StringBuilder::toStringAndClear() {
    std::string text = toString();
    clear();
    return text;
}

int32_t StringBuilder::codePointAt(int32_t index) const {
    checkUnitIndex(index);
    const char16_t unit = chars[static_cast<size_t>(index)];
    if (isHighSurrogate(unit) && index + 1 < length && isLowSurrogate(chars[static_cast<size_t>(index) + 1])) {
        return 0x10000 + ((unit - 0xD800) << 10) + (chars[static_cast<size_t>(index) + 1] - 0xDC00);
    }
    return unit;
}

int32_t StringBuilder::codePointBefore(int32_t index) const {
    if (index < 1 || index > length) throwStringIndex(index);
    const char16_t unit = chars[static_cast<size_t>(index) - 1];
    if (isLowSurrogate(unit) && index - 2 >= 0 && isHighSurrogate(chars[static_cast<size_t>(index) - 2])) {
        return 0x10000 + ((chars[static_cast<size_t>(index) - 2] - 0xD800) << 10) + (unit - 0xDC00);
    }
    return unit;
}

int32_t StringBuilder::codePointCount(int32_t begin, int32_t end) const {
    if (begin < 0 || end > length || begin > end) throwStringIndexOutOfBoundsException();
    int32_t count = end - begin;
    for (int32_t i = begin; i + 1 < end; ++i) {
        if (isHighSurrogate(chars[static_cast<size_t>(i)]) && isLowSurrogate(chars[static_cast<size_t>(i) + 1])) {
            --count;
            ++i;
        }
    }
    return count;
}

int32_t StringBuilder::offsetByCodePoints(int32_t index, int32_t offset) const {
    if (index < 0 || index > length) throwIndexOutOfBoundsException();
    int32_t x = index;
    if (offset >= 0) {
        for (int32_t i = 0; i < offset; ++i) {
            if (x >= length) throwIndexOutOfBoundsException();
            if (isHighSurrogate(chars[static_cast<size_t>(x++)]) && x < length && isLowSurrogate(chars[static_cast<size_t>(x)])) ++x;
        }
    } else {
        for (int32_t i = offset; i < 0; ++i) {
            if (x <= 0) throwIndexOutOfBoundsException();
            if (isLowSurrogate(chars[static_cast<size_t>(--x)]) && x > 0 && isHighSurrogate(chars[static_cast<size_t>(x) - 1])) --x;
        }
    }
    return x;
}

int32_t StringBuilder::indexOf(std::u16string_view text, int32_t start) const {
    return searchForward(chars.data(), length, text, start, std::equal_to<char16_t>());
}

int32_t StringBuilder::indexOf(std::string_view text, int32_t start) const { return indexOf(utf8ToUtf16(text), start); }

int32_t StringBuilder::lastIndexOf(std::u16string_view text) const { return lastIndexOf(text, length); }

int32_t StringBuilder::lastIndexOf(std::string_view text) const { return lastIndexOf(utf8ToUtf16(text), length); }

int32_t StringBuilder::lastIndexOf(std::u16string_view text, int32_t start) const {
    const int64_t size = static_cast<int64_t>(text.size());
    if (size > length || start < 0) return -1;
    if (size == 0) return std::min(start, length);
    const int64_t first = std::min<int64_t>(start, length - size);
    for (int64_t i = first; i >= 0; --i) {
        if (std::equal(text.begin(), text.end(), chars.data() + i)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t StringBuilder::lastIndexOf(std::string_view text, int32_t start) const {
    return lastIndexOf(utf8ToUtf16(text), start);
}

int32_t StringBuilder::indexOfIgnoreCase(std::u16string_view text, int32_t start) const {
    return searchForward(chars.data(), length, text, start, unitMatchesIgnoreCase);
}

int32_t StringBuilder::indexOfIgnoreCase(std::string_view text, int32_t start) const {
    return indexOfIgnoreCase(utf8ToUtf16(text), start);
}

bool StringBuilder::contains(std::u16string_view text) const { return indexOf(text, 0) != -1; }

bool StringBuilder::contains(std::string_view text) const { return indexOf(text, 0) != -1; }

bool StringBuilder::containsIgnoreCase(std::u16string_view text) const { return indexOfIgnoreCase(text, 0) != -1; }

bool StringBuilder::containsIgnoreCase(std::string_view text) const { return indexOfIgnoreCase(text, 0) != -1; }

bool StringBuilder::equals(const StringBuilder& other) const {
    if (this == &other) return true;
    return length == other.length && view(0, length) == other.view(0, other.length);
}

int32_t StringBuilder::hashCode() const {
    int32_t hash = wrapAdd(31, length);
    for (int32_t i = 0; i < length; ++i) hash = wrapAdd(wrapMul(31, hash), int32_t{chars[static_cast<size_t>(i)]});
    return hash;
}

bool StringBuilder::equalsIgnoreCase(const StringBuilder& other) const {
    if (this == &other) return true;
    return equalsIgnoreCase(other.view(0, other.length));
}

bool StringBuilder::equalsIgnoreCase(std::u16string_view other) const {
    if (other.size() != static_cast<size_t>(length)) return false;
    return std::equal(other.begin(), other.end(), chars.data(),
                      [](char16_t theirs, char16_t own) { return unitMatchesIgnoreCase(own, theirs); });
}

bool StringBuilder::equalsIgnoreCase(std::string_view other) const { return equalsIgnoreCase(utf8ToUtf16(other)); }

// Appending.

StringBuilder& StringBuilder::appendBoolean(bool value) {
    appendAscii(value ? "true" : "false");
    return *this;
}

StringBuilder& StringBuilder::append(char16_t unit) {
    *appendSpace(1) = unit;
    return *this;
}

StringBuilder& StringBuilder::append(char unit) { return append(static_cast<char16_t>(static_cast<unsigned char>(unit))); }

StringBuilder& StringBuilder::append(int32_t value) { return appendDecimal(value, 0, u'0'); }

StringBuilder& StringBuilder::append(int32_t value, int32_t width) { return appendDecimal(value, width, u'0'); }

StringBuilder& StringBuilder::append(int32_t value, int32_t width, char16_t pad) { return appendDecimal(value, width, pad); }

StringBuilder& StringBuilder::append(int32_t value, int32_t width, char pad) {
    return appendDecimal(value, width, static_cast<char16_t>(static_cast<unsigned char>(pad)));
}

StringBuilder& StringBuilder::append(int64_t value) { return appendDecimal(value, 0, u'0'); }

StringBuilder& StringBuilder::append(int64_t value, int32_t width) { return appendDecimal(value, width, u'0'); }

StringBuilder& StringBuilder::append(int64_t value, int32_t width, char16_t pad) { return appendDecimal(value, width, pad); }

StringBuilder& StringBuilder::append(int64_t value, int32_t width, char pad) {
    return appendDecimal(value, width, static_cast<char16_t>(static_cast<unsigned char>(pad)));
}

StringBuilder& StringBuilder::append(float value) {
    appendAscii(floatToString(value));
    return *this;
}

StringBuilder& StringBuilder::append(double value) {
    appendAscii(doubleToString(value));
    return *this;
}

StringBuilder& StringBuilder::append(const char* text) {
    if (text == nullptr) appendAscii("null");
    else appendUtf8(text);
    return *this;
}

StringBuilder& StringBuilder::append(std::nullptr_t) {
    appendAscii("null");
    return *this;
}

StringBuilder& StringBuilder::append(std::string_view text) {
    appendUtf8(text);
    return *this;
}

StringBuilder& StringBuilder::append(std::u16string_view text) {
    appendUnits(text);
    return *this;
}

StringBuilder& StringBuilder::append(std::string_view text, std::string_view separator) {
    if (length > 0) appendUtf8(separator);
    appendUtf8(text);
    return *this;
}

StringBuilder& StringBuilder::append(std::u16string_view text, std::u16string_view separator) {
    std::u16string scratch;
    text = detached(text, scratch);
    if (length > 0) appendUnits(separator);
    appendUnits(text);
    return *this;
}

StringBuilder& StringBuilder::append(const std::vector<char16_t>& array) {
    appendUnits(std::u16string_view(array.data(), array.size()));
    return *this;
}

StringBuilder& StringBuilder::append(const std::vector<char16_t>& array, int32_t offset, int32_t count) {
    const int64_t size = static_cast<int64_t>(array.size());
    if (offset < 0 || offset > size) throwArrayIndexOutOfBoundsException("Offset out of bounds: " + std::to_string(offset));
    if (count < 0 || int64_t{offset} + count > size) {
        throwArrayIndexOutOfBoundsException("Length out of bounds: " + std::to_string(count));
    }
    appendUnits(std::u16string_view(array.data() + offset, static_cast<size_t>(count)));
    return *this;
}

StringBuilder& StringBuilder::append(std::string_view sequence, int32_t start, int32_t end) {
    return append(std::u16string_view(utf8ToUtf16(sequence)), start, end);
}

StringBuilder& StringBuilder::append(std::u16string_view sequence, int32_t start, int32_t end) {
    if (start < 0 || start > end || static_cast<size_t>(end) > sequence.size()) throwIndexOutOfBoundsException();
    appendUnits(sequence.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    return *this;
}

StringBuilder& StringBuilder::append(const StringBuilder& builder) {
    appendUnits(builder.view(0, builder.length));
    return *this;
}

StringBuilder& StringBuilder::append(const StringBuilder* builder) {
    if (builder == nullptr) appendAscii("null");
    else appendUnits(builder->view(0, builder->length));
    return *this;
}

StringBuilder& StringBuilder::append(const StringBuilder& builder, int32_t start, int32_t count) {
    if (start < 0 || start > builder.length) {
        throwArrayIndexOutOfBoundsException("Offset out of bounds: " + std::to_string(start));
    }
    if (count < 0 || int64_t{start} + count > builder.length) {
        throwArrayIndexOutOfBoundsException("Length out of bounds: " + std::to_string(count));
    }
    appendUnits(builder.view(start, start + count));
    return *this;
}

StringBuilder& StringBuilder::appendLine(const char* text) { return append(text).append(u'\n'); }

StringBuilder& StringBuilder::appendLine(std::string_view text) { return append(text).append(u'\n'); }

StringBuilder& StringBuilder::appendLine(std::u16string_view text) { return append(text).append(u'\n'); }

StringBuilder& StringBuilder::appendCodePoint(int32_t codePoint) {
    if (codePoint >= 0 && codePoint < 0x10000) return append(static_cast<char16_t>(codePoint));
    if (codePoint < 0 || codePoint > 0x10FFFF) {
        char message[64];
        std::snprintf(message, sizeof message, "Not a valid Unicode code point: 0x%X", static_cast<unsigned>(codePoint));
        throwIllegalArgumentException(message);
    }
    char16_t* out = appendSpace(2);
    out[0] = static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    return *this;
}

// Inserting.

StringBuilder& StringBuilder::insertBoolean(int32_t index, bool value) {
    checkInsertIndex(index);
    insertAscii(index, value ? "true" : "false");
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, char16_t unit) {
    if (index < 0 || index > length) throwArrayIndexOutOfBoundsException("index=" + std::to_string(index));
    *openGap(index, 1) = unit;
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, char unit) {
    return insert(index, static_cast<char16_t>(static_cast<unsigned char>(unit)));
}

StringBuilder& StringBuilder::insert(int32_t index, int32_t value) { return insertDecimal(index, value); }

StringBuilder& StringBuilder::insert(int32_t index, int64_t value) { return insertDecimal(index, value); }

StringBuilder& StringBuilder::insert(int32_t index, float value) {
    checkInsertIndex(index);
    insertAscii(index, floatToString(value));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, double value) {
    checkInsertIndex(index);
    insertAscii(index, doubleToString(value));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, const char* text) {
    return insert(index, std::string_view(text == nullptr ? "null" : text));
}

StringBuilder& StringBuilder::insert(int32_t index, std::string_view text) {
    checkInsertIndex(index);
    if (isAscii(text)) insertAscii(index, text);
    else insertUnits(index, utf8ToUtf16(text));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, std::u16string_view text) {
    checkInsertIndex(index);
    insertUnits(index, text);
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, const std::vector<char16_t>& array) {
    return insert(index, std::u16string_view(array.data(), array.size()));
}

StringBuilder& StringBuilder::insert(int32_t index, const std::vector<char16_t>& array, int32_t start, int32_t count) {
    checkInsertIndex(index);
    const int64_t size = static_cast<int64_t>(array.size());
    if (start < 0 || count < 0 || int64_t{start} + count > size) {
        throwStringIndexOutOfBoundsException("offset " + std::to_string(start) + ", length " + std::to_string(count) +
                                             ", char[].length " + std::to_string(size));
    }
    insertUnits(index, std::u16string_view(array.data() + start, static_cast<size_t>(count)));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, std::string_view sequence, int32_t start, int32_t end) {
    return insert(index, std::u16string_view(utf8ToUtf16(sequence)), start, end);
}

StringBuilder& StringBuilder::insert(int32_t index, std::u16string_view sequence, int32_t start, int32_t end) {
    if (index < 0 || index > length || start < 0 || start > end || static_cast<size_t>(end) > sequence.size()) {
        throwIndexOutOfBoundsException();
    }
    insertUnits(index, sequence.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    return *this;
}

StringBuilder& StringBuilder::insert(int32_t index, const StringBuilder& builder) {
    return insert(index, builder.view(0, builder.length));
}

// Editing.

StringBuilder& StringBuilder::deleteRange(int32_t start, int32_t end) {
    if (end > length) end = length;
    if (start < 0) throwStringIndexOutOfBoundsException();
    if (end == start) return *this;
    if (end < start) throwStringIndexOutOfBoundsException();
    moveUnits(chars.data(), end, start, length - end);
    length -= end - start;
    return *this;
}

StringBuilder& StringBuilder::deleteCharAt(int32_t index) {
    checkUnitIndex(index);
    moveUnits(chars.data(), index + 1, index, length - index - 1);
    --length;
    return *this;
}

void StringBuilder::setCharAt(int32_t index, char16_t unit) {
    checkUnitIndex(index);
    chars[static_cast<size_t>(index)] = unit;
}

void StringBuilder::setLength(int32_t newLength) {
    if (newLength < 0) throwStringIndex(newLength);
    if (newLength > length) {
        const int32_t oldLength = length;
        std::fill_n(appendSpace(newLength - oldLength), newLength - oldLength, u'\0');
    } else {
        length = newLength;
    }
}

StringBuilder& StringBuilder::replace(int32_t start, int32_t end, std::u16string_view text) {
    if (start < 0) throwStringIndexOutOfBoundsException();
    if (end > length) end = length;
    if (end < start) throwStringIndexOutOfBoundsException();
    if (end == start) insertUnits(start, text);
    else replaceRange(start, end, text);
    return *this;
}

StringBuilder& StringBuilder::replace(int32_t start, int32_t end, std::string_view text) {
    return replace(start, end, std::u16string_view(utf8ToUtf16(text)));
}

StringBuilder& StringBuilder::replace(std::u16string_view find, std::u16string_view replacement) {
    // An empty search text matches everywhere, so replacing it would never end.
    if (find.empty()) throwIllegalArgumentException("find cannot be empty.");
    std::u16string findScratch;
    std::u16string replacementScratch;
    find = detached(find, findScratch);
    replacement = detached(replacement, replacementScratch);
    const auto findLength = static_cast<int32_t>(find.size());
    int32_t position = 0;
    while ((position = indexOf(find, position)) != -1) {
        replaceRange(position, position + findLength, replacement);
        position += static_cast<int32_t>(replacement.size());
    }
    return *this;
}

StringBuilder& StringBuilder::replace(std::string_view find, std::string_view replacement) {
    return replace(std::u16string_view(utf8ToUtf16(find)), std::u16string_view(utf8ToUtf16(replacement)));
}

StringBuilder& StringBuilder::replace(char16_t unit, std::u16string_view replacement) {
    std::u16string scratch;
    replacement = detached(replacement, scratch);
    int32_t position = 0;
    while (position < length) {
        if (chars[static_cast<size_t>(position)] == unit) {
            replaceRange(position, position + 1, replacement);
            position += static_cast<int32_t>(replacement.size());
        } else {
            ++position;
        }
    }
    return *this;
}

StringBuilder& StringBuilder::replace(char16_t unit, std::string_view replacement) {
    return replace(unit, std::u16string_view(utf8ToUtf16(replacement)));
}

StringBuilder& StringBuilder::reverse() {
    char16_t* data = chars.data();
    std::reverse(data, data + length);
    // Each pair of the original now reads low-high; swap those back. A reversed low-high
    // adjacency can only come from an original pair, so unpaired surrogates stay as they are.
    for (int32_t i = 0; i + 1 < length; ++i) {
        if (isLowSurrogate(data[i]) && isHighSurrogate(data[i + 1])) {
            std::swap(data[i], data[i + 1]);
            ++i;
        }
    }
    return *this;
}

void StringBuilder::ensureCapacity(int32_t minimumCapacity) {
    const int64_t capacity = static_cast<int64_t>(chars.size());
    if (minimumCapacity <= capacity) return;
    const int64_t grown = std::min(capacity * 2 + 2, kMaxCapacity);
    std::vector<char16_t> buffer(static_cast<size_t>(std::max<int64_t>(minimumCapacity, grown)));
    std::copy_n(chars.data(), length, buffer.data());
    chars.swap(buffer);
}

void StringBuilder::trimToSize() {
    if (static_cast<size_t>(length) < chars.size()) {
        chars.resize(static_cast<size_t>(length));
        chars.shrink_to_fit();
    }
}

int32_t StringBuilder::numChars(int32_t value, int32_t radix) { return numCharsOf(value, radix); }

int32_t StringBuilder::numChars(int64_t value, int32_t radix) { return numCharsOf(value, radix); }

}  // namespace doz::utils
