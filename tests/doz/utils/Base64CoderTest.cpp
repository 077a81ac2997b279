/*
 * Checks Base64 encoding and decoding with the regular and the URL-safe alphabet, through byte,
 * range, string and line-broken forms. Most tests compare against fixed literals, so a mistake
 * shared by encoder and decoder can't cancel out; the line tests also round-trip generated bytes.
 * Failure tests compare the exception text as well as its type, because a wrong length and an
 * illegal character both raise IllegalArgumentException. The tests share only the two message
 * constants and the small helpers, so they can run in any order.
 */
#include "doz/utils/Base64Coder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

const std::string kLength = "Length of Base64 encoded input string is not a multiple of 4.";
const std::string kIllegal = "Illegal character in Base64 encoded data.";

// Turns the outcome of a call into a string that EXPECT_EQ can compare. A call that wrongly
// succeeds yields "<no failure>", which equals neither expected message, and an exception of
// another type passes through and fails the test.
template <typename F>
std::string illegalArgumentMessage(F&& call) {
    try {
        call();
    } catch (const IllegalArgumentException& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(Base64CoderTest, EncodesGroupsWithPadding) {
    // The bytes FB FF split into 111110, 111111 and 1111 filled up with 00, that is 62, 63 and 60.
    // They reach the two characters in which the alphabets differ, so "+/8=" becomes "-_8=".
    const struct { std::vector<uint8_t> in; std::string standard; std::string urlsafe; } cases[] = {
        {bytesOf(""), "", ""},
        {bytesOf("a"), "YQ==", "YQ=="},
        {bytesOf("ab"), "YWI=", "YWI="},
        {bytesOf("abc"), "YWJj", "YWJj"},
        {bytesOf("abcd"), "YWJjZA==", "YWJjZA=="},
        {{0xFB, 0xFF}, "+/8=", "-_8="},
        {{0x00, 0x00, 0x00}, "AAAA", "AAAA"},
        {{0xFF, 0xFF, 0xFF}, "////", "____"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Coder::encode(c.in), c.standard) << c.standard;
        EXPECT_EQ(Base64Coder::encode(c.in, Base64Coder::urlsafeMap()), c.urlsafe) << c.urlsafe;
        EXPECT_EQ(Base64Coder::decode(c.standard), c.in) << c.standard;
        EXPECT_EQ(Base64Coder::decode(c.urlsafe, Base64Coder::urlsafeMap()), c.in) << c.urlsafe;
    }
}

TEST(Base64CoderTest, EncodesRangesAndPrefixes) {
    const std::vector<uint8_t> in = bytesOf("xxabcxx");
    EXPECT_EQ(Base64Coder::encode(in, 2, 3, Base64Coder::regularMap()), "YWJj");
    EXPECT_EQ(Base64Coder::encode(in, 2, 0, Base64Coder::regularMap()), "");
    // Without an offset the number is a count from the start: 2 takes "ab" out of "abcdef".
    EXPECT_EQ(Base64Coder::encode(bytesOf("abcdef"), 2), "YWI=");
    EXPECT_EQ(Base64Coder::encode(bytesOf("ab"), Base64Coder::regularMap().getEncodingMap()), "YWI=");
    // Offset 5 plus length 3 is 8, past the 7 input bytes. Bad ranges raise the index exception,
    // while a negative length is refused as an illegal argument.
    EXPECT_THROW(Base64Coder::encode(in, 5, 3, Base64Coder::regularMap()), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Base64Coder::encode(in, -1, 3, Base64Coder::regularMap()), ArrayIndexOutOfBoundsException);
    EXPECT_THROW(Base64Coder::encode(in, 0, -1, Base64Coder::regularMap()), IllegalArgumentException);
}

TEST(Base64CoderTest, StringFormsUseUtf8) {
    EXPECT_EQ(Base64Coder::encodeString("é"), "w6k=");
    EXPECT_EQ(Base64Coder::decodeString("w6k="), "é");
    // EF BF BE gives the values 59, 59, 62, 62, so the flag for the URL-safe alphabet shows up
    // twice in one group.
    EXPECT_EQ(Base64Coder::encodeString("\xEF\xBF\xBE?", true), "77--Pw==");
    EXPECT_EQ(Base64Coder::encodeString("\xEF\xBF\xBE?", false), "77++Pw==");
    EXPECT_EQ(Base64Coder::decodeString("77--Pw==", true), "\xEF\xBF\xBE?");
    // Decoded bytes that are not UTF-8 become the replacement character.
    EXPECT_EQ(Base64Coder::decodeString("/w=="), "\xEF\xBF\xBD");
}

TEST(Base64CoderTest, DecodeFailures) {
    // The length is judged before the characters: the last entry has three units, one of them
    // illegal, and reports the length. Only trailing "=" counts as padding, so "YQ=A" fails on its
    // inner one. "A===" has a valid length but leaves a single character, whose 6 bits can't fill
    // a byte.
    const struct { std::string in; bool urlsafe; std::string message; } cases[] = {
        {"YQ", false, kLength},
        {"YWJjZ", false, kLength},
        {"YQ=A", false, kIllegal},
        {"A===", false, kIllegal},
        {"AAAAA===", false, kIllegal},
        {"-_8=", false, kIllegal},
        {"+/8=", true, kIllegal},
        {"YW J", false, kIllegal},
        {"YWJ\x7F", false, kIllegal},
        // One non-ASCII character is one unit: four units, and above 127.
        {"YWJ\xC3\xA9", false, kIllegal},
        {"YW\xC3\xA9", false, kLength},
    };
    for (const auto& c : cases) {
        const auto& map = c.urlsafe ? Base64Coder::urlsafeMap() : Base64Coder::regularMap();
        EXPECT_EQ(illegalArgumentMessage([&] { Base64Coder::decode(c.in, map); }), c.message) << c.in;
    }
}

TEST(Base64CoderTest, DecodesAnyPaddingLengthAndIgnoresUnusedLowBits) {
    EXPECT_EQ(Base64Coder::decode("YQ=="), bytesOf("a"));
    // The low bits of the last character carry no data and are not tested.
    EXPECT_EQ(Base64Coder::decode("YR=="), bytesOf("a"));
    // "J" is 001001 and only its upper four bits complete the "b", so "YWJ=" decodes like the
    // canonical "YWI=".
    EXPECT_EQ(Base64Coder::decode("YWJ="), bytesOf("ab"));
    EXPECT_EQ(Base64Coder::decode("YWJjYQ=="), bytesOf("abca"));
    // Every trailing "=" goes, so padding alone decodes to nothing.
    EXPECT_EQ(Base64Coder::decode("===="), bytesOf(""));
    EXPECT_EQ(Base64Coder::decode("YWJj===="), bytesOf("abc"));
}

TEST(Base64CoderTest, DecodesUnitRanges) {
    // Offsets and lengths count 16-bit units here, and the surrounding dots are outside the
    // alphabet, so reading beyond the range would fail.
    const std::u16string in = u"..YWJj..";
    EXPECT_EQ(Base64Coder::decode(in, 2, 4, Base64Coder::regularMap()), bytesOf("abc"));
    EXPECT_EQ(illegalArgumentMessage([&] { Base64Coder::decode(in, 2, 3, Base64Coder::regularMap()); }), kLength);
    // This range covers "..YW": its length is valid, so the dots are what gets reported.
    EXPECT_EQ(illegalArgumentMessage([&] { Base64Coder::decode(in, 0, 4, Base64Coder::regularMap()); }), kIllegal);
    EXPECT_EQ(illegalArgumentMessage([&] { Base64Coder::decode(u"YWJ\u00E9", 0, 4, Base64Coder::regularMap()); }),
              kIllegal);
    EXPECT_THROW(Base64Coder::decode(in, 6, 4, Base64Coder::regularMap()), ArrayIndexOutOfBoundsException);
}

TEST(Base64CoderTest, EncodeLinesBreaksEvery57Bytes) {
    // 57 bytes are 19 groups of three and fill 76 characters. The 58th byte opens a new line with
    // one padded group of 4, and exact multiples such as 114 must not add an empty line.
    const struct { size_t length; std::vector<size_t> lineLengths; } cases[] = {
        {0, {}},
        {1, {4}},
        {57, {76}},
        {58, {76, 4}},
        {114, {76, 76}},
        {115, {76, 76, 4}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> in(c.length);
        // Stepping by 7 gives every byte of the longest input a different value, so lost or
        // swapped lines would break the round trip.
        for (size_t i = 0; i < c.length; i++) in[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::string text = Base64Coder::encodeLines(in);
        std::vector<size_t> lineLengths;
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
            lineLengths.push_back(nl - start);
            start = nl + 1;
        }
        // After the loop, start is just past the last separator, so it equals the text size only
        // if nothing follows that separator.
        EXPECT_EQ(start, text.size()) << "every line ends with the separator, length " << c.length;
        EXPECT_EQ(lineLengths, c.lineLengths) << "length " << c.length;
        EXPECT_EQ(Base64Coder::decodeLines(text), in) << "length " << c.length;
    }
}

TEST(Base64CoderTest, EncodeLinesWithOwnLayout) {
    const std::vector<uint8_t> in = bytesOf("abcdefgh");
    // Eight characters hold six bytes, so "abcdef" fills the first line and "gh" goes to a padded
    // second one. The separator may be longer than one character.
    EXPECT_EQ(Base64Coder::encodeLines(in, 0, 8, 8, "\r\n", Base64Coder::regularMap()), "YWJjZGVm\r\nZ2g=\r\n");
    EXPECT_EQ(Base64Coder::encodeLines(in, 1, 3, 4, "|", Base64Coder::urlsafeMap()), "YmNk|");
    // A line of 2 characters holds one byte and so is encoded group by group.
    EXPECT_EQ(Base64Coder::encodeLines(in, 0, 2, 2, ",", Base64Coder::regularMap()), "YQ==,Yg==,");
    // A single character carries 6 bits and can't hold a whole byte, so length 1 is refused just
    // like zero and negative lengths.
    for (const int32_t lineLength : {1, 0, -4}) {
        try {
            Base64Coder::encodeLines(in, 0, 8, lineLength, "\n", Base64Coder::regularMap());
            ADD_FAILURE() << "line length " << lineLength;
        } catch (const IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "") << "line length " << lineLength;
        }
    }
}

TEST(Base64CoderTest, DecodeLinesDropsOnlyBlanksAndLineBreaks) {
    EXPECT_EQ(textOf(Base64Coder::decodeLines("YW Jj\r\nZA\t==\n")), "abcd");
    EXPECT_EQ(textOf(Base64Coder::decodeLines("-_8=", Base64Coder::urlsafeMap())), "\xFB\xFF");
    // A form feed is kept as data. It makes "YW\fJj" five units long, a length failure, while
    // "YW\fJ" has four and fails on the character itself.
    EXPECT_EQ(illegalArgumentMessage([] { Base64Coder::decodeLines("YW\fJj"); }), kLength);
    EXPECT_EQ(illegalArgumentMessage([] { Base64Coder::decodeLines("YW\fJ"); }), kIllegal);
}

TEST(Base64CoderTest, AlphabetTables) {
    const auto& regular = Base64Coder::regularMap();
    EXPECT_EQ(std::string(regular.getEncodingMap().begin(), regular.getEncodingMap().end()),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    int inAlphabet = 0;
    // Each non-negative entry must lead back to its own character, so no two characters can share
    // a value. Together with the count of 64 this proves that the tables are inverses.
    for (int c = 0; c < 128; c++) {
        const int value = regular.getDecodingMap()[c];
        if (value >= 0) {
            inAlphabet++;
            EXPECT_EQ(regular.getEncodingMap()[value], static_cast<char>(c));
        } else {
            EXPECT_EQ(value, -1);
        }
    }
    EXPECT_EQ(inAlphabet, 64);
    EXPECT_EQ(Base64Coder::urlsafeMap().getEncodingMap()[62], '-');
    EXPECT_EQ(Base64Coder::urlsafeMap().getDecodingMap()['_'], 63);
    EXPECT_EQ(Base64Coder::urlsafeMap().getDecodingMap()['/'], -1);
}

}  // namespace
}  // namespace doz::utils
