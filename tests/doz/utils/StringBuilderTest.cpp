/*
 * Pins down the observable behaviour of StringBuilder, a growable buffer of UTF-16 units that
 * takes in and gives out UTF-8. Most tests are tables: a case holds a lambda that edits or
 * searches a builder, and a loop runs it on a newly built one and compares the text, position or
 * capacity. Lengths and indices count units, so a character outside the basic plane takes two.
 * Exact capacities are checked as well as contents, which makes the growth rules part of the
 * contract. The failure table near the end also checks that a refused call leaves text and
 * capacity unchanged.
 */
#include "doz/utils/StringBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

using Edit = std::function<void(StringBuilder&)>;

// Minimal object with a toString method, used to test the append and insert forms that take an
// arbitrary object, by reference or by pointer.
struct Tile {
    int32_t id;
    std::string toString() const { return "Tile#" + std::to_string(id); }
};

// Comparing units rather than UTF-8 lets the tests check lone surrogates and embedded zero units
// exactly.
std::u16string units(const StringBuilder& builder) { return builder.toU16String(); }

// Fixes the capacity independently of the text, as long as the text fits. Building from the text
// directly would give its length plus 16 instead.
StringBuilder withCapacity(std::string_view text, int32_t capacity) {
    StringBuilder builder(capacity);
    builder.append(text);
    return builder;
}

TEST(StringBuilderTest, ConstructorsSizeTheBuffer) {
    const StringBuilder roomy = withCapacity("abc", 100);
    // Text constructors reserve 16 units beyond the content, so "abc" gives 3 + 16 = 19. The
    // non-ASCII case has six UTF-8 bytes but three units, one for the accented letter and two for
    // the emoji, and so also gives 19. Copying the builder of capacity 100 sizes the copy from its
    // length, not from the source's capacity.
    const struct { const char* name; StringBuilder builder; int32_t capacity; std::u16string text; } cases[] = {
        {"default", StringBuilder(), 16, u""},
        {"capacity", StringBuilder(5), 5, u""},
        {"zero capacity", StringBuilder(0), 0, u""},
        {"UTF-8 text", StringBuilder("abc"), 19, u"abc"},
        {"units", StringBuilder(u"abcd"), 20, u"abcd"},
        {"non-ASCII text counts units", StringBuilder("\xC3\xA9\xF0\x9F\x98\x80"), 19, u"\u00E9\U0001F600"},
        {"copy takes length + 16", StringBuilder(roomy), 19, u"abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.builder.capacity(), c.capacity) << c.name;
        EXPECT_EQ(c.builder.length, static_cast<int32_t>(c.text.size())) << c.name;
        EXPECT_EQ(units(c.builder), c.text) << c.name;
    }
    // Zero is a valid capacity, as the table shows, but a negative one is refused.
    EXPECT_THROW(StringBuilder(-1), IllegalArgumentException);
}

TEST(StringBuilderTest, MoveLeavesAnEmptyBuilder) {
    StringBuilder source("abc");
    StringBuilder target(std::move(source));
    EXPECT_EQ(target.toString(), "abc");
    // The moved-from builder gives up its storage but stays usable, so the append below has to
    // grow from a capacity of zero.
    EXPECT_EQ(source.length, 0);
    EXPECT_EQ(source.capacity(), 0);
    source.append("again");
    EXPECT_EQ(source.toString(), "again");
}

TEST(StringBuilderTest, Int32DecimalText) {
    // The width counts digits and not the sign, and padding goes between the two: -7 at width 3
    // becomes "-007", four units long. A width below the digit count never truncates, so 123 at
    // width 2 stays "123", and a negative width adds nothing. The minimum value is written without
    // padding: it has ten digits, yet width 12 adds no spaces.
    const struct { int32_t value; int32_t width; char16_t pad; const char* text; } cases[] = {
        {0, 0, u'0', "0"},
        {0, 3, u'0', "000"},
        {7, 3, u'0', "007"},
        {-7, 3, u'0', "-007"},
        {42, 5, u' ', "   42"},
        {123, 2, u'0', "123"},
        {5, 1, u'*', "5"},
        {-5, -4, u'0', "-5"},
        {1000000000, 0, u'0', "1000000000"},
        {std::numeric_limits<int32_t>::max(), 0, u'0', "2147483647"},
        {std::numeric_limits<int32_t>::min(), 12, u' ', "-2147483648"},
    };
    for (const auto& c : cases) {
        StringBuilder builder;
        builder.append(c.value, c.width, c.pad);
        EXPECT_EQ(builder.toString(), c.text) << c.value << " width " << c.width;
    }
}

TEST(StringBuilderTest, Int64DecimalText) {
    // Same rules as for 32 bits, with values on either side of a digit-count boundary and beyond
    // the 32-bit range. 4294967296 has ten digits, so width 12 adds two pad units. The 64-bit
    // minimum ignores its width of 30, as the 32-bit minimum does.
    const struct { int64_t value; int32_t width; char16_t pad; const char* text; } cases[] = {
        {0, 0, u'0', "0"},
        {-7, 3, u'0', "-007"},
        {INT64_C(1999999999999999999), 0, u'0', "1999999999999999999"},
        {INT64_C(1000000000000000000), 0, u'0', "1000000000000000000"},
        {INT64_C(4294967296), 12, u'_', "__4294967296"},
        {std::numeric_limits<int64_t>::max(), 0, u'0', "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), 30, u'x', "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        StringBuilder builder;
        builder.append(c.value, c.width, c.pad);
        EXPECT_EQ(builder.toString(), c.text) << c.value << " width " << c.width;
    }
}

TEST(StringBuilderTest, ShortIntegerFormsPadWithZero) {
    StringBuilder builder;
    // Without a pad argument the fill is '0', so 9 at width 2 gives "09". The commas are char
    // values and must be appended as characters, not as the number 44.
    builder.append(0).append(',').append(9, 2).append(',').append(int64_t{-3}, 3).append(',').append(0, 3, '#');
    EXPECT_EQ(builder.toString(), "0,09,-003,##0");
}

TEST(StringBuilderTest, NumCharsCountsSignAndDigits) {
    // The count includes the minus sign, so -10 needs three units, and zero still needs one. In
    // radix 16, 255 is two digits; in radix 2 it is eight. The 32-bit minimum needs ten digits and
    // a sign, eleven in all.
    const struct { int64_t value; int32_t radix; int32_t count; } cases[] = {
        {0, 10, 1}, {5, 10, 1}, {10, 10, 2}, {-5, 10, 2}, {-10, 10, 3}, {255, 16, 2}, {255, 2, 8},
        {std::numeric_limits<int32_t>::min(), 10, 11},
    };
    for (const auto& c : cases) {
        // The table's values all fit in 32 bits, so the narrowing cast loses nothing and both
        // overloads must agree.
        EXPECT_EQ(StringBuilder::numChars(static_cast<int32_t>(c.value), c.radix), c.count) << c.value << " radix " << c.radix;
        EXPECT_EQ(StringBuilder::numChars(c.value, c.radix), c.count) << c.value << " radix " << c.radix;
    }
    EXPECT_EQ(StringBuilder::numChars(std::numeric_limits<int64_t>::max(), 10), 19);
    EXPECT_EQ(StringBuilder::numChars(std::numeric_limits<int64_t>::min(), 10), 20);
    // Radix 1 has no usable positional digits and is refused rather than counted.
    EXPECT_THROW(StringBuilder::numChars(5, 1), IllegalArgumentException);
}

TEST(StringBuilderTest, AppendFormsWriteTheirUnits) {
    const Tile tile{7};
    const StringBuilder other("xyz");
    // These nulls carry distinct pointer types so that overload resolution picks the builder,
    // object and C text forms in turn. Each has to write the word "null" instead of dereferencing.
    const StringBuilder* noBuilder = nullptr;
    const Tile* noTile = nullptr;
    const char* noText = nullptr;
    // Range arguments differ by source. Arrays and builders take a start and a count, so 1, 2 on
    // "pqrs" gives "qr". Character sequences take a start and an end, so 1, 3 on "hello" gives
    // "el". A separator is written only when the builder already holds something, which lets a
    // loop join items without treating the first one specially. A lone surrogate such as 0xD800 is
    // accepted as a code point and stored as one unit.
    const struct { const char* name; Edit edit; std::u16string text; } cases[] = {
        {"booleans", [](StringBuilder& b) { b.append(true).append(false); }, u"truefalse"},
        {"units", [](StringBuilder& b) { b.append(u'\u00E9').append('a'); }, u"\u00E9a"},
        {"float and double", [](StringBuilder& b) { b.append(1.0f).append(' ').append(1e7).append(' ').append(-0.0f); },
         u"1.0 1.0E7 -0.0"},
        {"NaN and infinity", [](StringBuilder& b) { b.append(std::nanf("")).append(-INFINITY); }, u"NaN-Infinity"},
        {"UTF-8 text", [](StringBuilder& b) { b.append(std::string("\xE2\x82\xAC")).append("1"); }, u"\u20AC1"},
        {"units text", [](StringBuilder& b) { b.append(u"\U0001F600"); }, u"\U0001F600"},
        {"null C text", [=](StringBuilder& b) { b.append(noText); }, u"null"},
        {"null literal", [](StringBuilder& b) { b.append(nullptr); }, u"null"},
        {"null builder", [=](StringBuilder& b) { b.append(noBuilder); }, u"null"},
        {"null object", [=](StringBuilder& b) { b.append(noTile); }, u"null"},
        {"object", [&](StringBuilder& b) { b.append(tile).append(&tile); }, u"Tile#7Tile#7"},
        {"separator skipped on empty", [](StringBuilder& b) { b.append("b", ","); }, u"b"},
        {"separator after content", [](StringBuilder& b) { b.append("a").append("b", ",").append(u"c", u";"); },
         u"a,b;c"},
        {"array", [](StringBuilder& b) { b.append(std::vector<char16_t>{u'p', u'q'}); }, u"pq"},
        {"array range", [](StringBuilder& b) { b.append(std::vector<char16_t>{u'p', u'q', u'r', u's'}, 1, 2); }, u"qr"},
        {"sequence range", [](StringBuilder& b) { b.append(u"hello", 1, 3).append("world", 3, 5); }, u"elld"},
        {"builder", [&](StringBuilder& b) { b.append(other); }, u"xyz"},
        {"builder from start by count", [&](StringBuilder& b) { b.append(other, 1, 2); }, u"yz"},
        {"line", [=](StringBuilder& b) { b.appendLine("a").appendLine(noText).appendLine(u"b"); }, u"a\nnull\nb\n"},
        {"code points", [](StringBuilder& b) { b.appendCodePoint(0x41).appendCodePoint(0x1F600).appendCodePoint(0xD800); },
         u"A\U0001F600\xD800"},
    };
    for (const auto& c : cases) {
        StringBuilder builder;
        c.edit(builder);
        EXPECT_EQ(units(builder), c.text) << c.name;
    }
}

TEST(StringBuilderTest, AppendGrowsToHalfAgainPlusTwo) {
    // A full buffer grows to its capacity plus half plus two, or to the exact need if that is
    // larger. From 16, needing 17 gives 16 + 8 + 2 = 26, while needing 40 gives 40. The padded
    // number needs one sign and twenty digits, 21 units, which exceeds the 4 + 2 + 2 = 8 of the
    // formula. The constant two is what lets a capacity of zero grow at all.
    const struct { const char* name; int32_t capacity; Edit edit; int32_t grown; } cases[] = {
        {"one past 16", 16, [](StringBuilder& b) { b.append(std::u16string(17, u'a')); }, 26},
        {"far past 16", 16, [](StringBuilder& b) { b.append(std::u16string(40, u'a')); }, 40},
        {"null needs four units", 2, [](StringBuilder& b) { b.append(nullptr); }, 5},
        {"padded number counted whole", 4, [](StringBuilder& b) { b.append(-1, 20, u'0'); }, 21},
        {"setLength", 10, [](StringBuilder& b) { b.setLength(11); }, 17},
        {"from zero", 0, [](StringBuilder& b) { b.append('x'); }, 2},
        {"no growth when it fits", 16, [](StringBuilder& b) { b.append(std::u16string(16, u'a')); }, 16},
    };
    for (const auto& c : cases) {
        StringBuilder builder(c.capacity);
        c.edit(builder);
        EXPECT_EQ(builder.capacity(), c.grown) << c.name;
    }
    // The second growth starts from the grown capacity: 27 units do not fit in 26, so the buffer
    // becomes 26 + 13 + 2 = 41, and the first text must survive the move.
    StringBuilder twice;
    twice.append(std::u16string(17, u'a'));
    twice.append(std::u16string(10, u'b'));
    EXPECT_EQ(twice.capacity(), 41);
    EXPECT_EQ(twice.toString(), std::string(17, 'a') + std::string(10, 'b'));
}

TEST(StringBuilderTest, InsertAndReplaceGrowToDoublePlusTwo) {
    // Edits in the middle follow another growth rule than append: twice the capacity plus two, or
    // the exact need if larger. One extra unit gives 16 * 2 + 2 = 34, while inserting 40 gives 16
    // + 40 = 56. Replacing one unit by three needs 18 and so also gives 34. A shorter replacement
    // leaves the capacity alone.
    const struct { const char* name; Edit edit; int32_t grown; std::string text; } cases[] = {
        {"insert one unit", [](StringBuilder& b) { b.insert(3, u'X'); }, 34, "abcXdefghijklmnop"},
        {"insert long text", [](StringBuilder& b) { b.insert(0, std::string(40, '-')); }, 56, std::string(40, '-') + "abcdefghijklmnop"},
        {"replace with longer", [](StringBuilder& b) { b.replace(1, 2, "BBB"); }, 34, "aBBBcdefghijklmnop"},
        {"replace with shorter", [](StringBuilder& b) { b.replace(1, 4, "B"); }, 16, "aBefghijklmnop"},
    };
    for (const auto& c : cases) {
        StringBuilder builder(16);
        // Sixteen letters fill the buffer completely, so even a single extra unit forces it to
        // grow.
        builder.append("abcdefghijklmnop");
        c.edit(builder);
        EXPECT_EQ(builder.capacity(), c.grown) << c.name;
        EXPECT_EQ(builder.toString(), c.text) << c.name;
    }
}

TEST(StringBuilderTest, EnsureCapacityAndTrimToSize) {
    // An explicit request uses the doubling rule: 17 turns 16 into 34, and 100 is taken as it is
    // because it exceeds 34. A request that is already met, or negative, changes nothing.
    const struct { int32_t minimum; int32_t capacity; } cases[] = {{10, 16}, {16, 16}, {17, 34}, {100, 100}, {-1, 16}};
    for (const auto& c : cases) {
        StringBuilder builder("");
        builder.ensureCapacity(c.minimum);
        EXPECT_EQ(builder.capacity(), c.capacity) << "ensureCapacity(" << c.minimum << ")";
    }
    StringBuilder builder("abc");
    builder.trimToSize();
    EXPECT_EQ(builder.capacity(), 3);
    EXPECT_EQ(builder.toString(), "abc");
    // Trimming leaves no spare room, so this append grows at once by its own rule: 3 + 1 + 2 = 6.
    builder.append('d');
    EXPECT_EQ(builder.capacity(), 6);
}

TEST(StringBuilderTest, SetLengthZeroFillsAndClearKeepsTheBuffer) {
    StringBuilder builder;
    builder.append("abcdefgh");
    // The address is kept to show later that clearing and refilling reuse the same storage.
    const char16_t* buffer = builder.getValue().data();
    builder.clear();
    EXPECT_TRUE(builder.isEmpty());
    builder.append("ab");
    // Units 2 to 4 still hold "cde" from the first text, because clearing only drops the length.
    // Lengthening must overwrite them with zeros, or the old text would reappear.
    builder.setLength(5);
    // The explicit count of 5 is needed because building a string from a bare literal would stop
    // at the first zero unit.
    EXPECT_EQ(units(builder), std::u16string(u"ab\0\0\0", 5));
    EXPECT_EQ(builder.getValue().data(), buffer);
    // The getter returns a reference to the public field itself, not a copy, so both name the same
    // storage.
    EXPECT_EQ(&builder.getValue(), &builder.chars);
    builder.setLength(1);
    EXPECT_EQ(builder.toString(), "a");
    EXPECT_TRUE(builder.notEmpty());
    // The text is taken out before the length drops to zero, and the capacity of 16 stays for the
    // next use.
    EXPECT_EQ(builder.toStringAndClear(), "a");
    EXPECT_EQ(builder.length, 0);
    EXPECT_EQ(builder.capacity(), 16);
}

TEST(StringBuilderTest, InsertFormsPlaceTheirText) {
    const Tile tile{3};
    const char* noText = nullptr;
    const StringBuilder other("XY");
    // Chained inserts run from left to right, each on the result of the one before. 2.5 goes in at
    // 0 first, and 1.0E-4 then lands in front of it. Array ranges take an offset and a count, so
    // 1, 2 of "abc" is "bc"; sequence ranges take a start and an end, so 1, 3 of "world" is "or".
    // An offset equal to the array length is allowed when the count is zero.
    const struct { const char* name; Edit edit; std::u16string text; } cases[] = {
        {"boolean", [](StringBuilder& b) { b.insert(1, true); }, u"htrueello"},
        {"unit", [](StringBuilder& b) { b.insert(5, u'!').insert(0, '>'); }, u">hello!"},
        {"int without padding", [](StringBuilder& b) { b.insert(1, -42); }, u"h-42ello"},
        {"int minimum", [](StringBuilder& b) { b.insert(0, std::numeric_limits<int32_t>::min()); }, u"-2147483648hello"},
        {"long", [](StringBuilder& b) { b.insert(5, INT64_C(12345678901)); }, u"hello12345678901"},
        {"float and double", [](StringBuilder& b) { b.insert(0, 2.5f).insert(0, 1e-4); }, u"1.0E-42.5hello"},
        {"null text", [=](StringBuilder& b) { b.insert(2, noText); }, u"henullllo"},
        {"text", [](StringBuilder& b) { b.insert(2, "\xC3\xA9").insert(0, u"\U0001F600"); }, u"\U0001F600he\u00E9llo"},
        {"empty text", [](StringBuilder& b) { b.insert(5, ""); }, u"hello"},
        {"array", [](StringBuilder& b) { b.insert(0, std::vector<char16_t>{u'a', u'b'}); }, u"abhello"},
        {"array range", [](StringBuilder& b) { b.insert(3, std::vector<char16_t>{u'a', u'b', u'c'}, 1, 2); }, u"helbclo"},
        {"array range of none", [](StringBuilder& b) { b.insert(3, std::vector<char16_t>{u'a'}, 1, 0); }, u"hello"},
        {"sequence range", [](StringBuilder& b) { b.insert(5, u"world", 1, 3).insert(0, "abc", 2, 3); }, u"chelloor"},
        {"builder", [&](StringBuilder& b) { b.insert(4, other); }, u"hellXYo"},
        {"object", [&](StringBuilder& b) { b.insert(0, tile); }, u"Tile#3hello"},
    };
    for (const auto& c : cases) {
        StringBuilder builder("hello");
        c.edit(builder);
        EXPECT_EQ(units(builder), c.text) << c.name;
    }
    // The seven units after the gap move by only two, so their old and new places overlap. A plain
    // front-to-back copy would write '3' over '5' before '5' had been moved.
    StringBuilder digits("0123456789");
    digits.insert(3, std::vector<char16_t>{u'a', u'b'}, 0, 2);
    EXPECT_EQ(digits.toString(), "012ab3456789");
}

TEST(StringBuilderTest, DeleteAndReplaceEdits) {
    // An end past the content is clipped to the length, and a start equal to the length is
    // allowed, which makes an empty range at 5 a plain insertion. The second deleteCharAt sees the
    // already shortened "ello", so index 3 removes its 'o'. Replacing by text or by unit resumes
    // after the inserted replacement: turning "l" into "ll" gives "hellllo", whereas rescanning
    // would never finish.
    const struct { const char* name; Edit edit; const char* text; } cases[] = {
        {"delete clips end", [](StringBuilder& b) { b.deleteRange(2, 100); }, "he"},
        {"delete empty range", [](StringBuilder& b) { b.deleteRange(3, 3); }, "hello"},
        {"delete at the end", [](StringBuilder& b) { b.deleteRange(5, 9); }, "hello"},
        {"delete middle", [](StringBuilder& b) { b.deleteRange(1, 3); }, "hlo"},
        {"delete one unit", [](StringBuilder& b) { b.deleteCharAt(0).deleteCharAt(3); }, "ell"},
        {"set one unit", [](StringBuilder& b) { b.setCharAt(0, u'j'); }, "jello"},
        {"replace longer", [](StringBuilder& b) { b.replace(1, 3, "XYZW"); }, "hXYZWlo"},
        {"replace with nothing", [](StringBuilder& b) { b.replace(1, 4, ""); }, "ho"},
        {"replace clips end", [](StringBuilder& b) { b.replace(1, 100, u"i"); }, "hi"},
        {"replace empty range inserts", [](StringBuilder& b) { b.replace(5, 5, "!"); }, "hello!"},
        {"replace every text", [](StringBuilder& b) { b.replace("l", "LL"); }, "heLLLLo"},
        {"replacement is not rescanned", [](StringBuilder& b) { b.replace(u"l", u"ll"); }, "hellllo"},
        {"replace text by nothing", [](StringBuilder& b) { b.replace("ll", ""); }, "heo"},
        {"replace absent text", [](StringBuilder& b) { b.replace("z", "y"); }, "hello"},
        {"replace every unit", [](StringBuilder& b) { b.replace(u'l', "\\l"); }, "he\\l\\lo"},
        {"replace unit by nothing", [](StringBuilder& b) { b.replace(u'l', u""); }, "heo"},
        {"unit replacement is not rescanned", [](StringBuilder& b) { b.replace(u'o', "oo"); }, "helloo"},
    };
    for (const auto& c : cases) {
        StringBuilder builder("hello");
        c.edit(builder);
        EXPECT_EQ(builder.toString(), c.text) << c.name;
    }
    // The match at 0 becomes "a" and the search goes on behind it, where a single 'a' is left.
    // Looking at the replacement again would find "aa" once more and shrink the result to "a".
    StringBuilder overlapping("aaa");
    overlapping.replace("aa", "a");
    EXPECT_EQ(overlapping.toString(), "aa");
    StringBuilder empty;
    empty.replace(u'a', "b");
    EXPECT_EQ(empty.length, 0);
}

// Here the source text lies inside the builder being changed, so growing the buffer or shifting
// its tail could destroy the source before it is read. The four cases cover both dangers.
TEST(StringBuilderTest, OwnUnitsCanBeAppendedInsertedAndReplaced) {
    StringBuilder full(4);
    full.append("abcd");
    // The buffer is full, so this append must replace its storage while the old storage is still
    // the source.
    full.append(full);
    EXPECT_EQ(full.toString(), "abcdabcd");

    StringBuilder inserted("abc");
    // The capacity of 19 is enough here, so the danger is the shift: opening a gap at 1 moves
    // "bc", which is part of the text still to be copied. The result is "a", the old "abc", then
    // "bc".
    inserted.insert(1, inserted);
    EXPECT_EQ(inserted.toString(), "aabcbc");

    StringBuilder viewed(3);
    viewed.append("xyz");
    // The view points at raw storage that has to grow from three units to six. The separator is
    // written first and must not disturb the two viewed units.
    viewed.append(std::u16string_view(viewed.chars.data(), 2), u"-");
    EXPECT_EQ(viewed.toString(), "xyz-xy");

    StringBuilder replaced("abcde");
    // The view covers "bcde", the same units that move right by three to make room for it. They
    // must be read as they were before the move.
    replaced.replace(0, 1, std::u16string_view(replaced.chars.data() + 1, 4));
    EXPECT_EQ(replaced.toString(), "bcdebcde");
}

TEST(StringBuilderTest, SearchesFindPositions) {
    using Search = std::function<int32_t(const StringBuilder&)>;
    // An empty search text matches anywhere, so its start is just clamped to the range from 0 to
    // the length: 3 on "ab" gives 2, and -5 gives 0. For lastIndexOf the start is the highest
    // position where a match may begin, so "l" from 2 in "hello" finds 2 and not 3, and a negative
    // start finds nothing. Results are unit positions, and -1 means no match.
    const struct { const char* name; const char* content; Search search; int32_t expected; } cases[] = {
        {"empty text past the end", "ab", [](const StringBuilder& b) { return b.indexOf("", 3); }, 2},
        {"empty text before the start", "ab", [](const StringBuilder& b) { return b.indexOf(u"", -5); }, 0},
        {"empty text at start", "ab", [](const StringBuilder& b) { return b.indexOf("", 1); }, 1},
        {"empty text in empty builder", "", [](const StringBuilder& b) { return b.indexOf(""); }, 0},
        {"first match", "hello", [](const StringBuilder& b) { return b.indexOf("l"); }, 2},
        {"match from start", "hello", [](const StringBuilder& b) { return b.indexOf(u"l", 3); }, 3},
        {"match at the end", "hello", [](const StringBuilder& b) { return b.indexOf("lo"); }, 3},
        {"no match", "hello", [](const StringBuilder& b) { return b.indexOf("lx"); }, -1},
        {"longer than content", "hello", [](const StringBuilder& b) { return b.indexOf("hello!"); }, -1},
        {"last empty text", "abcd", [](const StringBuilder& b) { return b.lastIndexOf("", 1); }, 1},
        {"last empty text past the end", "abcd", [](const StringBuilder& b) { return b.lastIndexOf(u"", 10); }, 4},
        {"last match", "hello", [](const StringBuilder& b) { return b.lastIndexOf("l"); }, 3},
        {"last match from start", "hello", [](const StringBuilder& b) { return b.lastIndexOf("l", 2); }, 2},
        {"last match at the end", "hello", [](const StringBuilder& b) { return b.lastIndexOf("lo"); }, 3},
        {"last match start capped", "hello", [](const StringBuilder& b) { return b.lastIndexOf(u"ll", 10); }, 2},
        {"last match negative start", "hello", [](const StringBuilder& b) { return b.lastIndexOf("h", -1); }, -1},
        {"last match too long", "ab", [](const StringBuilder& b) { return b.lastIndexOf("abc"); }, -1},
        {"ignore case", "Hello", [](const StringBuilder& b) { return b.indexOfIgnoreCase("LLO", 0); }, 2},
        {"ignore case from start", "abAB", [](const StringBuilder& b) { return b.indexOfIgnoreCase(u"ab", 1); }, 2},
        {"ignore case beyond ASCII", "\xC3\xA9t\xC3\xA9", [](const StringBuilder& b) { return b.indexOfIgnoreCase("\xC3\x89T", 0); }, 0},
        {"ignore case empty text", "ab", [](const StringBuilder& b) { return b.indexOfIgnoreCase("", 7); }, 2},
        {"ignore case no match", "abc", [](const StringBuilder& b) { return b.indexOfIgnoreCase("CD", 0); }, -1},
    };
    for (const auto& c : cases) {
        const StringBuilder builder(c.content);
        EXPECT_EQ(c.search(builder), c.expected) << c.name;
    }
    const StringBuilder builder("Hello");
    // Plain contains respects case, so "ELL" is found only by the variant that ignores it.
    EXPECT_TRUE(builder.contains("ell"));
    EXPECT_FALSE(builder.contains(u"ELL"));
    EXPECT_TRUE(builder.containsIgnoreCase(u"ELL"));
    EXPECT_FALSE(builder.containsIgnoreCase("elk"));
}

// Each unit is case-mapped on its own: the builder's unit must be the other's unit upper-cased,
// or that upper case lower-cased; an identical unit always matches.
TEST(StringBuilderTest, IgnoreCaseMapsEachUnitOnItsOwn) {
    // Some literals are split after an escape because a following 'e' or 'E' is a hex digit and
    // would be read as part of that escape. The sigma rows show that the comparison is not
    // symmetric: which text belongs to the builder matters.
    const struct { const char* own; const char* other; bool equal; } cases[] = {
        {"hello", "HeLLo", true},
        {"HELLO", "hello", true},
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", true},     // sharp s has no one-unit upper case
        {"\xCF\x83", "\xCF\x82", true},                     // final sigma upper-cases to the capital, then sigma
        {"\xCF\x82", "\xCF\x83", false},                    // but sigma never maps to final sigma
        {"\xCF\x82", "\xCF\x82", true},                     // identical units always match
        {"\xC4\xB1", "\xC4\xB1", true},                     // dotless i
        {"strasse", "STRA\xC3\x9F" "E", false},             // lengths differ
        {"abc", "abd", false},
    };
    for (const auto& c : cases) {
        const StringBuilder own(c.own);
        EXPECT_EQ(own.equalsIgnoreCase(c.other), c.equal) << c.own << " / " << c.other;
        EXPECT_EQ(own.equalsIgnoreCase(StringBuilder(c.other)), c.equal) << c.own << " / " << c.other;
        // For the equal pairs the lengths match, so containment has just one position to try and
        // must use the same unit mapping as equality.
        EXPECT_EQ(own.containsIgnoreCase(c.other), c.equal) << c.own << " / " << c.other;
    }
    const StringBuilder self("\xCF\x82");
    EXPECT_TRUE(self.equalsIgnoreCase(self));
}

TEST(StringBuilderTest, EqualsAndHashFollowTheUnits) {
    // The hash starts at 31 plus the length, then multiplies by 31 and adds each unit in turn. "a"
    // gives 32 * 31 + 97 = 1089. "ab" starts at 33, goes to 33 * 31 + 97 = 1120, and ends at 1120
    // * 31 + 98 = 34818. The last row holds the unit 0xFFFF, which must be added as 65535; read as
    // a signed value it would subtract one.
    const struct { const char* text; int32_t hash; } hashes[] = {{"", 31}, {"a", 1089}, {"ab", 34818}, {"\xEF\xBF\xBF", 66527}};
    for (const auto& c : hashes) EXPECT_EQ(StringBuilder(c.text).hashCode(), c.hash) << c.text;

    // Equal text in buffers of 4 and 64 units must compare equal and hash alike, so unused
    // capacity may not enter either result.
    const StringBuilder small = withCapacity("same", 4);
    const StringBuilder large = withCapacity("same", 64);
    EXPECT_TRUE(small.equals(large));
    EXPECT_TRUE(large.equals(small));
    EXPECT_EQ(small.hashCode(), large.hashCode());
    EXPECT_TRUE(small.equals(small));
    EXPECT_FALSE(small.equals(StringBuilder("Same")));
    EXPECT_FALSE(small.equals(StringBuilder("sam")));
}

TEST(StringBuilderTest, ReverseKeepsSurrogatePairs) {
    // Surrogates are built from numbers because a universal character name in a literal may not
    // denote one on its own.
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    // A valid pair keeps its inner order while the text around it turns round. In high, low, high
    // the first two form a pair, so the lone high comes first and the pair follows intact. An
    // unpaired low followed by a high is simply reversed, and the valid pair this creates must not
    // be swapped back.
    const struct { const char* name; std::u16string input; std::u16string reversed; } cases[] = {
        {"empty", u"", u""},
        {"one unit", u"a", u"a"},
        {"plain", u"abc", u"cba"},
        {"only a pair", {high, low}, {high, low}},
        {"pair inside", {u'a', high, low, u'b'}, {u'b', high, low, u'a'}},
        {"unpaired low then high", {low, high}, {high, low}},
        {"pair then a lone high", {high, low, high}, {high, high, low}},
        {"lone low then a pair", {low, high, low}, {high, low, low}},
    };
    for (const auto& c : cases) {
        StringBuilder builder(c.input);
        builder.reverse();
        EXPECT_EQ(units(builder), c.reversed) << c.name;
    }
}

TEST(StringBuilderTest, CodePointsFollowSurrogatePairs) {
    // The units are 'a' at 0, the pair at 1 and 2, and 'b' at 3, so four units hold three code
    // points.
    const StringBuilder builder(u"a\U0001F600b");
    EXPECT_EQ(builder.codePointAt(0), 'a');
    EXPECT_EQ(builder.codePointAt(1), 0x1F600);
    // Starting on the low half does not look back, so the half is returned by itself. Looking
    // backwards from 2 likewise returns only the high half.
    EXPECT_EQ(builder.codePointAt(2), 0xDE00);
    EXPECT_EQ(builder.codePointBefore(3), 0x1F600);
    EXPECT_EQ(builder.codePointBefore(2), 0xD83D);
    EXPECT_EQ(builder.codePointBefore(4), 'b');
    EXPECT_EQ(builder.codePointCount(0, 4), 3);
    // A range that cuts the pair counts the half inside it as one code point: the low half and 'b'
    // make two.
    EXPECT_EQ(builder.codePointCount(2, 4), 2);
    EXPECT_EQ(builder.codePointCount(1, 2), 1);
    // Moving over two code points passes 'a' and the whole pair, ending at 3. Going back two from
    // the end passes 'b' and the pair, ending at 1.
    EXPECT_EQ(builder.offsetByCodePoints(0, 2), 3);
    EXPECT_EQ(builder.offsetByCodePoints(0, 3), 4);
    EXPECT_EQ(builder.offsetByCodePoints(4, -2), 1);
    EXPECT_EQ(builder.offsetByCodePoints(2, 0), 2);
    // A high surrogate as the last unit has no partner and is returned unchanged. The look-ahead
    // must stop at the length, not at the spare capacity behind it.
    const StringBuilder highAtEnd(std::u16string(1, char16_t(0xD83D)));
    EXPECT_EQ(highAtEnd.codePointAt(0), 0xD83D);
}

TEST(StringBuilderTest, TextOutInUtf8AndUnits) {
    StringBuilder builder("h\xC3\xA9llo \xF0\x9F\x98\x80");
    // Eleven UTF-8 bytes become eight units: six for the letters and the space, two for the emoji.
    // The substring bounds below are unit positions, so 6 to 8 covers exactly the emoji.
    EXPECT_EQ(builder.length, 8);
    EXPECT_EQ(builder.toString(), "h\xC3\xA9llo \xF0\x9F\x98\x80");
    EXPECT_EQ(builder.substring(1), "\xC3\xA9llo \xF0\x9F\x98\x80");
    EXPECT_EQ(builder.substring(6, 8), "\xF0\x9F\x98\x80");
    EXPECT_EQ(builder.subSequence(0, 2), "h\xC3\xA9");
    EXPECT_EQ(builder.substring(8), "");
    EXPECT_EQ(builder.charAt(1), u'\u00E9');
    std::vector<char16_t> dest(5, u'-');
    // Copies units 1 to 3 to the destination from slot 2 onwards; the first two slots must keep
    // their dashes.
    builder.getChars(1, 4, dest, 2);
    EXPECT_EQ(dest, (std::vector<char16_t>{u'-', u'-', u'\u00E9', u'l', u'l'}));
}

// Every failure leaves the builder as it was.
TEST(StringBuilderTest, FailuresRaiseTheirKindAndChangeNothing) {
    // OutOfRange is the lenient kind: the handlers accept a string index, array index or general
    // index error for it. The other kinds must match exactly.
    enum class Kind { StringIndex, ArrayIndex, OutOfRange, IllegalArgument };
    const std::vector<char16_t> three{u'a', u'b', u'c'};
    // A null message means that only the kind of error is checked. Several rows fix the order of
    // the checks: an insert with both a bad index and a bad array range reports the index, and an
    // append with offset 4 into three units fails on the offset although its count is zero.
    // Inserting a single unit raises an array index error where inserting text raises a string
    // index error. Code points are reported as unsigned hex, so -1 appears as 0xFFFFFFFF.
    const struct { const char* name; Edit edit; Kind kind; const char* message; } cases[] = {
        {"charAt", [](StringBuilder& b) { b.charAt(5); }, Kind::StringIndex, "String index out of range: 5"},
        {"charAt negative", [](StringBuilder& b) { b.charAt(-1); }, Kind::StringIndex, "String index out of range: -1"},
        {"setCharAt", [](StringBuilder& b) { b.setCharAt(5, u'x'); }, Kind::StringIndex, "String index out of range: 5"},
        {"deleteCharAt", [](StringBuilder& b) { b.deleteCharAt(5); }, Kind::StringIndex, "String index out of range: 5"},
        {"codePointAt", [](StringBuilder& b) { b.codePointAt(5); }, Kind::StringIndex, "String index out of range: 5"},
        {"codePointBefore 0", [](StringBuilder& b) { b.codePointBefore(0); }, Kind::StringIndex, "String index out of range: 0"},
        {"codePointBefore", [](StringBuilder& b) { b.codePointBefore(6); }, Kind::StringIndex, "String index out of range: 6"},
        {"substring", [](StringBuilder& b) { b.substring(6); }, Kind::StringIndex, "String index out of range: 6"},
        {"setLength", [](StringBuilder& b) { b.setLength(-1); }, Kind::StringIndex, "String index out of range: -1"},
        {"insert text", [](StringBuilder& b) { b.insert(6, "x"); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert empty text", [](StringBuilder& b) { b.insert(-1, ""); }, Kind::StringIndex, "String index out of range: -1"},
        {"insert int", [](StringBuilder& b) { b.insert(-1, 5); }, Kind::StringIndex, "String index out of range: -1"},
        {"insert long", [](StringBuilder& b) { b.insert(6, INT64_C(5)); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert boolean", [](StringBuilder& b) { b.insert(6, true); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert double", [](StringBuilder& b) { b.insert(6, 1.5); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert builder", [](StringBuilder& b) { b.insert(6, StringBuilder("x")); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert object", [](StringBuilder& b) { b.insert(6, Tile{1}); }, Kind::StringIndex, "String index out of range: 6"},
        {"insert array range at bad index", [&](StringBuilder& b) { b.insert(6, three, 0, 9); }, Kind::StringIndex,
         "String index out of range: 6"},
        {"insert unit", [](StringBuilder& b) { b.insert(6, u'x'); }, Kind::ArrayIndex, "index=6"},
        {"insert array range", [&](StringBuilder& b) { b.insert(0, three, 2, 2); }, Kind::StringIndex,
         "offset 2, length 2, char[].length 3"},
        {"insert array negative start", [&](StringBuilder& b) { b.insert(0, three, -1, 1); }, Kind::StringIndex,
         "offset -1, length 1, char[].length 3"},
        {"append array offset", [&](StringBuilder& b) { b.append(three, 4, 0); }, Kind::ArrayIndex, "Offset out of bounds: 4"},
        {"append array negative offset", [&](StringBuilder& b) { b.append(three, -1, 0); }, Kind::ArrayIndex,
         "Offset out of bounds: -1"},
        {"append array count", [&](StringBuilder& b) { b.append(three, 1, 3); }, Kind::ArrayIndex, "Length out of bounds: 3"},
        {"append array negative count", [&](StringBuilder& b) { b.append(three, 0, -1); }, Kind::ArrayIndex,
         "Length out of bounds: -1"},
        {"append builder count", [](StringBuilder& b) { b.append(StringBuilder("xyz"), 2, 2); }, Kind::ArrayIndex,
         "Length out of bounds: 2"},
        {"append builder start", [](StringBuilder& b) { b.append(StringBuilder("xyz"), 4, 0); }, Kind::ArrayIndex,
         "Offset out of bounds: 4"},
        {"append code point", [](StringBuilder& b) { b.appendCodePoint(0x110000); }, Kind::IllegalArgument,
         "Not a valid Unicode code point: 0x110000"},
        {"append negative code point", [](StringBuilder& b) { b.appendCodePoint(-1); }, Kind::IllegalArgument,
         "Not a valid Unicode code point: 0xFFFFFFFF"},
        {"replace empty text", [](StringBuilder& b) { b.replace(u"", u"x"); }, Kind::IllegalArgument, "find cannot be empty."},
        {"replace empty UTF-8 text", [](StringBuilder& b) { b.replace("", ""); }, Kind::IllegalArgument, "find cannot be empty."},
        {"delete reversed", [](StringBuilder& b) { b.deleteRange(4, 2); }, Kind::StringIndex, nullptr},
        {"delete negative", [](StringBuilder& b) { b.deleteRange(-1, 2); }, Kind::StringIndex, nullptr},
        {"replace negative", [](StringBuilder& b) { b.replace(-1, 2, "x"); }, Kind::StringIndex, nullptr},
        {"replace reversed", [](StringBuilder& b) { b.replace(4, 2, "x"); }, Kind::StringIndex, nullptr},
        {"replace past the end", [](StringBuilder& b) { b.replace(7, 9, u"x"); }, Kind::StringIndex, nullptr},
        {"substring range", [](StringBuilder& b) { b.substring(3, 2); }, Kind::StringIndex, nullptr},
        {"subSequence range", [](StringBuilder& b) { b.subSequence(-1, 2); }, Kind::StringIndex, nullptr},
        {"codePointCount range", [](StringBuilder& b) { b.codePointCount(0, 6); }, Kind::StringIndex, nullptr},
        {"getChars reversed", [](StringBuilder& b) { std::vector<char16_t> d(9); b.getChars(2, 1, d, 0); }, Kind::StringIndex, nullptr},
        {"getChars past the end", [](StringBuilder& b) { std::vector<char16_t> d(9); b.getChars(0, 6, d, 0); }, Kind::StringIndex, nullptr},
        {"getChars into too little", [](StringBuilder& b) { std::vector<char16_t> d(2); b.getChars(0, 3, d, 0); }, Kind::ArrayIndex, "index=2"},
        {"append sequence range", [](StringBuilder& b) { b.append(u"abc", 2, 1); }, Kind::OutOfRange, nullptr},
        {"append sequence past the end", [](StringBuilder& b) { b.append("abc", 0, 4); }, Kind::OutOfRange, nullptr},
        {"insert sequence index", [](StringBuilder& b) { b.insert(6, u"abc", 0, 1); }, Kind::OutOfRange, nullptr},
        {"insert sequence range", [](StringBuilder& b) { b.insert(0, u"abc", -1, 1); }, Kind::OutOfRange, nullptr},
        {"offsetByCodePoints too far", [](StringBuilder& b) { b.offsetByCodePoints(0, 6); }, Kind::OutOfRange, nullptr},
        {"offsetByCodePoints back too far", [](StringBuilder& b) { b.offsetByCodePoints(1, -2); }, Kind::OutOfRange, nullptr},
        {"offsetByCodePoints index", [](StringBuilder& b) { b.offsetByCodePoints(6, 0); }, Kind::OutOfRange, nullptr},
    };
    for (const auto& c : cases) {
        StringBuilder builder("hello");
        try {
            c.edit(builder);
            // Reached only if the edit returned normally. The failure is recorded without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const StringIndexOutOfBoundsException& e) {
            // Handlers are tried in order, so the two specific index errors stand ahead of the
            // general one.
            EXPECT_TRUE(c.kind == Kind::StringIndex || c.kind == Kind::OutOfRange) << c.name << ": string index error";
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.name;
            }
        } catch (const ArrayIndexOutOfBoundsException& e) {
            EXPECT_TRUE(c.kind == Kind::ArrayIndex || c.kind == Kind::OutOfRange) << c.name << ": array index error";
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.name;
            }
        } catch (const IndexOutOfBoundsException&) {
            EXPECT_EQ(c.kind, Kind::OutOfRange) << c.name << ": out-of-range error";
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(c.kind, Kind::IllegalArgument) << c.name << ": invalid-argument error";
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.name;
            }
        }
        EXPECT_EQ(builder.toString(), "hello") << c.name;
        // The capacity is still 5 + 16 = 21, which shows that arguments are checked before the
        // buffer is grown.
        EXPECT_EQ(builder.capacity(), 21) << c.name;
    }
}

}  // namespace
}  // namespace doz::utils
