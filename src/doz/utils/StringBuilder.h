#pragma once

// The engine's mutable text: UTF-16 code units in a public buffer that callers read and reuse.
// Positions and lengths count units. Text crosses the interface as UTF-8 (std::string_view,
// std::string) or as units (char16_t, std::u16string_view); an "array of units" is a
// std::vector<char16_t>. Growth replaces the buffer, so a reference to `chars` (or to
// getValue()) taken earlier no longer belongs to the builder after it grows.
// Not thread-safe.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "doz/utils/Elements.h"

namespace doz::utils {

class StringBuilder;

/// Values appended and inserted by their text form (objects, pointers to them, optionals,
/// enums); every other kind of argument has its own overload.
template <typename T>
concept StringBuilderObject =
    !std::is_arithmetic_v<T> && !std::is_same_v<T, std::nullptr_t> && !std::is_same_v<T, StringBuilder> &&
    !std::is_same_v<T, std::vector<char16_t>> && !std::is_convertible_v<const T&, std::string_view> &&
    !std::is_convertible_v<const T&, std::u16string_view> && !std::is_convertible_v<const T&, const StringBuilder*>;

class StringBuilder {
public:
    static constexpr int32_t INITIAL_CAPACITY = 16;
    static constexpr char16_t digits[10] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9'};

    StringBuilder();
    /// Exactly `capacity` units; a negative capacity fails with IllegalArgumentException.
    explicit StringBuilder(int32_t capacity);
    explicit StringBuilder(std::string_view text);
    explicit StringBuilder(std::u16string_view text);
    /// A copy of the other's text with room for 16 more units.
    StringBuilder(const StringBuilder& other);
    /// The moved-from builder is left empty with capacity 0.
    StringBuilder(StringBuilder&& other) noexcept;
    StringBuilder& operator=(const StringBuilder& other) = default;
    StringBuilder& operator=(StringBuilder&& other) noexcept;

    // Queries.
    int32_t capacity() const { return static_cast<int32_t>(chars.size()); }
    /// The buffer itself, not a copy.
    std::vector<char16_t>& getValue() { return chars; }
    const std::vector<char16_t>& getValue() const { return chars; }
    char16_t charAt(int32_t index) const;
    bool isEmpty() const { return length == 0; }
    bool notEmpty() const { return length > 0; }
    /// Copies the units [start, end) into dest from destStart.
    void getChars(int32_t start, int32_t end, std::vector<char16_t>& dest, int32_t destStart) const;
    std::string substring(int32_t start) const;
    std::string substring(int32_t start, int32_t end) const;
    std::string subSequence(int32_t start, int32_t end) const;
    std::string toString() const;
    std::u16string toU16String() const;
    std::string toStringAndClear();

    int32_t codePointAt(int32_t index) const;
    int32_t codePointBefore(int32_t index) const;
    int32_t codePointCount(int32_t begin, int32_t end) const;
    int32_t offsetByCodePoints(int32_t index, int32_t offset) const;

    int32_t indexOf(std::u16string_view text, int32_t start = 0) const;
    int32_t indexOf(std::string_view text, int32_t start = 0) const;
    int32_t lastIndexOf(std::u16string_view text) const;
    int32_t lastIndexOf(std::string_view text) const;
    int32_t lastIndexOf(std::u16string_view text, int32_t start) const;
    int32_t lastIndexOf(std::string_view text, int32_t start) const;
    int32_t indexOfIgnoreCase(std::u16string_view text, int32_t start) const;
    int32_t indexOfIgnoreCase(std::string_view text, int32_t start) const;
    bool contains(std::u16string_view text) const;
    bool contains(std::string_view text) const;
    bool containsIgnoreCase(std::u16string_view text) const;
    bool containsIgnoreCase(std::string_view text) const;

    bool equals(const StringBuilder& other) const;
    int32_t hashCode() const;
    bool equalsIgnoreCase(const StringBuilder& other) const;
    bool equalsIgnoreCase(std::u16string_view other) const;
    bool equalsIgnoreCase(std::string_view other) const;

    // Appending; every append returns this builder.
    /// "true" or "false". Only a real bool: a pointer never converts to one here.
    template <std::same_as<bool> Bool>
    StringBuilder& append(Bool value) {
        return appendBoolean(value);
    }
    StringBuilder& append(char16_t unit);
    /// A byte as one unit (ASCII, or Latin-1 above 0x7F).
    StringBuilder& append(char unit);
    StringBuilder& append(int32_t value);
    /// Pads with '0' to `width` digits; the sign is not counted.
    StringBuilder& append(int32_t value, int32_t width);
    StringBuilder& append(int32_t value, int32_t width, char16_t pad);
    StringBuilder& append(int32_t value, int32_t width, char pad);
    StringBuilder& append(int64_t value);
    StringBuilder& append(int64_t value, int32_t width);
    StringBuilder& append(int64_t value, int32_t width, char16_t pad);
    StringBuilder& append(int64_t value, int32_t width, char pad);
    StringBuilder& append(float value);
    StringBuilder& append(double value);
    /// A null text appends "null".
    StringBuilder& append(const char* text);
    StringBuilder& append(std::nullptr_t);
    StringBuilder& append(std::string_view text);
    StringBuilder& append(std::u16string_view text);
    /// The separator (only when this builder is not empty), then the text.
    StringBuilder& append(std::string_view text, std::string_view separator);
    StringBuilder& append(std::u16string_view text, std::u16string_view separator);
    StringBuilder& append(const std::vector<char16_t>& array);
    StringBuilder& append(const std::vector<char16_t>& array, int32_t offset, int32_t count);
    /// The units [start, end) of the sequence; for UTF-8 text they index its UTF-16 units.
    StringBuilder& append(std::string_view sequence, int32_t start, int32_t end);
    StringBuilder& append(std::u16string_view sequence, int32_t start, int32_t end);
    StringBuilder& append(const StringBuilder& builder);
    /// A null builder appends "null".
    StringBuilder& append(const StringBuilder* builder);
    /// `count` units from `start`: the third argument is a count, not an end index.
    StringBuilder& append(const StringBuilder& builder, int32_t start, int32_t count);
    /// The value's element text form; null as "null".
    template <StringBuilderObject T>
    StringBuilder& append(const T& value) {
        std::string text;
        appendElement(text, value);
        return append(std::string_view(text));
    }

    /// The text (null as "null"), then a line feed.
    StringBuilder& appendLine(const char* text);
    StringBuilder& appendLine(std::string_view text);
    StringBuilder& appendLine(std::u16string_view text);
    /// One unit, or a surrogate pair above U+FFFF; not a code point fails with IllegalArgumentException.
    StringBuilder& appendCodePoint(int32_t codePoint);

    // Inserting at an index from 0 to length; integers insert without padding.
    template <std::same_as<bool> Bool>
    StringBuilder& insert(int32_t index, Bool value) {
        return insertBoolean(index, value);
    }
    StringBuilder& insert(int32_t index, char16_t unit);
    StringBuilder& insert(int32_t index, char unit);
    StringBuilder& insert(int32_t index, int32_t value);
    StringBuilder& insert(int32_t index, int64_t value);
    StringBuilder& insert(int32_t index, float value);
    StringBuilder& insert(int32_t index, double value);
    StringBuilder& insert(int32_t index, const char* text);
    StringBuilder& insert(int32_t index, std::string_view text);
    StringBuilder& insert(int32_t index, std::u16string_view text);
    StringBuilder& insert(int32_t index, const std::vector<char16_t>& array);
    StringBuilder& insert(int32_t index, const std::vector<char16_t>& array, int32_t start, int32_t count);
    StringBuilder& insert(int32_t index, std::string_view sequence, int32_t start, int32_t end);
    StringBuilder& insert(int32_t index, std::u16string_view sequence, int32_t start, int32_t end);
    StringBuilder& insert(int32_t index, const StringBuilder& builder);
    template <StringBuilderObject T>
    StringBuilder& insert(int32_t index, const T& value) {
        std::string text;
        appendElement(text, value);
        return insert(index, std::string_view(text));
    }

    // Editing.
    /// Removes the units [start, end); `end` is clipped to length. (`delete` is a C++ keyword.)
    StringBuilder& deleteRange(int32_t start, int32_t end);
    StringBuilder& deleteCharAt(int32_t index);
    void setCharAt(int32_t index, char16_t unit);
    /// Truncates, or extends with U+0000 units.
    void setLength(int32_t newLength);
    /// Empties the text and keeps the buffer.
    void clear() { length = 0; }
    StringBuilder& replace(int32_t start, int32_t end, std::u16string_view text);
    StringBuilder& replace(int32_t start, int32_t end, std::string_view text);
    /// Replaces every occurrence, never rescanning a replacement; an empty `find` fails with
    /// IllegalArgumentException.
    StringBuilder& replace(std::u16string_view find, std::u16string_view replacement);
    StringBuilder& replace(std::string_view find, std::string_view replacement);
    StringBuilder& replace(char16_t unit, std::u16string_view replacement);
    StringBuilder& replace(char16_t unit, std::string_view replacement);
    /// Reverses by code points: a surrogate pair keeps its order.
    StringBuilder& reverse();
    void ensureCapacity(int32_t minimumCapacity);
    void trimToSize();

    /// Units of the value's text in that radix (2 or more), sign included.
    static int32_t numChars(int32_t value, int32_t radix);
    static int32_t numChars(int64_t value, int32_t radix);

    /// The buffer; its size is the capacity.
    std::vector<char16_t> chars;
    /// Units in use.
    int32_t length = 0;

private:
    StringBuilder& appendBoolean(bool value);
    StringBuilder& insertBoolean(int32_t index, bool value);
    void checkInsertIndex(int32_t index) const;
    void checkUnitIndex(int32_t index) const;
    char16_t* appendSpace(int64_t count);
    char16_t* openGap(int32_t index, int64_t count);
    void appendAscii(std::string_view ascii);
    void appendUtf8(std::string_view text);
    void appendUnits(std::u16string_view units);
    void insertAscii(int32_t index, std::string_view ascii);
    void insertUnits(int32_t index, std::u16string_view units);
    void replaceRange(int32_t start, int32_t end, std::u16string_view text);
    std::u16string_view detached(std::u16string_view units, std::u16string& scratch) const;
    std::u16string_view view(int32_t start, int32_t end) const;
    template <typename Int>
    StringBuilder& appendDecimal(Int value, int32_t width, char16_t pad);
    template <typename Int>
    StringBuilder& insertDecimal(int32_t index, Int value);
};

}  // namespace doz::utils
