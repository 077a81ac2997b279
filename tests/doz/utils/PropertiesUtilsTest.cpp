#include "doz/utils/PropertiesUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/OrderedMap.h"

namespace doz::utils {
namespace {

using StringMap = ObjectMap<std::string, std::string>;
using Pairs = std::map<std::string, std::string>;

Pairs pairsOf(StringMap& map) {
    Pairs pairs;
    for (auto& entry : map) pairs.emplace(entry.key, entry.value);
    return pairs;
}

Pairs load(const std::string& text) {
    StringMap map;
    io::StringReader reader(text);
    PropertiesUtils::load(map, reader);
    return pairsOf(map);
}

// Hands out one byte per read, so that every multi-byte character is split across reads, and
// fails once its text is used up when asked to.
class TrickleReader : public io::Reader {
public:
    TrickleReader(std::string text, bool failAtEnd) : text_(std::move(text)), failAtEnd_(failAtEnd) {}

    using io::Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override {
        if (count == 0) return 0;
        if (position_ == text_.size()) {
            if (failAtEnd_) throw io::IOException("disk gone");
            return -1;
        }
        buffer[static_cast<size_t>(offset)] = text_[position_++];
        return 1;
    }

private:
    std::string text_;
    size_t position_ = 0;
    bool failAtEnd_;
};

TEST(PropertiesUtilsTest, LoadsLines) {
    const struct { const char* what; std::string text; Pairs expected; } cases[] = {
        {"key alone", "key", {{"key", ""}}},
        {"separator alone", "=", {{"", ""}}},
        {"colon alone", ":\n", {{"", ""}}},
        {"empty input", "", {}},
        {"blank lines", "   \n\t\n\f\r\n", {}},
        {"blank separator", "key value", {{"key", "value"}}},
        {"tab separator", "key\tvalue", {{"key", "value"}}},
        {"blanks around equals", "key   =   value  ", {{"key", "value  "}}},
        {"blanks around colon", "  key : value", {{"key", "value"}}},
        {"first separator only", "k v=w:x", {{"k", "v=w:x"}}},
        {"equals then colon", "a=b:c", {{"a", "b:c"}}},
        {"empty value", "a=\nb=", {{"a", ""}, {"b", ""}}},
        {"crlf lines", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"cr lines", "a=1\rb=2", {{"a", "1"}, {"b", "2"}}},
        {"last one wins", "k=1\nk=2\n", {{"k", "2"}}},
        {"continuation lf", "a=b\\\n   c", {{"a", "bc"}}},
        {"continuation cr", "a=b\\\r   c", {{"a", "bc"}}},
        {"continuation crlf", "a=b\\\r\n \t c\nd=e", {{"a", "bc"}, {"d", "e"}}},
        {"continued key", "ke\\\n  y=v", {{"key", "v"}}},
        {"continued key before blank", "k \\\n v", {{"k", "v"}}},
        {"comments", "# one\n! two\n  # three\nk=v\n#last", {{"k", "v"}}},
        {"signs inside", "k=#v!\nk#!=w", {{"k", "#v!"}, {"k#!", "w"}}},
        {"sign on continuation", "a=b\\\n#c", {{"a", "b#c"}}},
        {"escaped separators in key", "a\\:b\\=c\\ d=e", {{"a:b=c d", "e"}}},
        {"escaped leading blank", "\\ key=\\ v", {{" key", " v"}}},
        {"escapes", "k=\\t\\n\\r\\f\\b\\\\\\q\\#", {{"k", "\t\n\r\f\b\\q#"}}},
        {"unicode escapes", "k=\\u0041\\u00e9\\u20AC", {{"k", "A\xC3\xA9\xE2\x82\xAC"}}},
        {"escaped surrogate pair", "k=\\ud83d\\ude00", {{"k", "\xF0\x9F\x98\x80"}}},
        {"lone escaped surrogate", "k=\\ud83dx", {{"k", "\xEF\xBF\xBDx"}}},
        {"utf-8 text", "sch\xC3\xB6n=\xF0\x9F\x98\x80", {{"sch\xC3\xB6n", "\xF0\x9F\x98\x80"}}},
        {"no line end", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"key then blanks at end", "key   ", {{"key", ""}}},
        // A lone backslash at the end adds nothing (no NUL).
        {"trailing backslash", "k=v\\", {{"k", "v"}}},
        {"trailing backslash in key", "k\\", {{"k", ""}}},
        // Only white space may come before a comment sign: after a separator or any escape the
        // sign is text of the key or the value.
        {"sign after empty key", "=!x\nk=v", {{"", "!x"}, {"k", "v"}}},
        {"sign after colon", ":#x", {{"", "#x"}}},
        {"sign after separator and blanks", "  = #x", {{"", "#x"}}},
        {"sign after unicode escape", "\\u0041#x\nk=v", {{"A#x", ""}, {"k", "v"}}},
        {"sign after escaped blank", "\\ #x", {{" #x", ""}}},
        {"sign after continued empty line", "\\\n#x=1", {{"#x", "1"}}},
        {"sign after blanks only", " \t#x\nk=v", {{"k", "v"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(load(c.text), c.expected) << c.what;
}

TEST(PropertiesUtilsTest, LoadAddsToTheMap) {
    StringMap map;
    map.put("kept", "1");
    map.put("k", "old");
    io::StringReader reader("k=new");
    PropertiesUtils::load(map, reader);
    EXPECT_EQ(pairsOf(map), (Pairs{{"kept", "1"}, {"k", "new"}}));
}

TEST(PropertiesUtilsTest, BadUnicodeEscapesFailAndKeepEarlierPairs) {
    const struct { std::string text; std::string message; } cases[] = {
        {"a=1\nk=\\u00g1\nb=2", "Invalid Unicode sequence: illegal character"},
        {"a=1\nk=\\u-041", "Invalid Unicode sequence: illegal character"},
        {"a=1\nk=\\u00", "Invalid Unicode sequence: expected format \\uxxxx"},
        {"a=1\nk=\\u", "Invalid Unicode sequence: expected format \\uxxxx"},
    };
    for (const auto& c : cases) {
        StringMap map;
        io::StringReader reader(c.text);
        try {
            PropertiesUtils::load(map, reader);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
        EXPECT_EQ(pairsOf(map), (Pairs{{"a", "1"}})) << c.text;
    }
}

TEST(PropertiesUtilsTest, CharactersSplitAcrossReadsStayWhole) {
    StringMap map;
    TrickleReader reader("\xC3\xA9=\xF0\x9F\x98\x80\xE2\x82\xAC", false);
    PropertiesUtils::load(map, reader);
    EXPECT_EQ(pairsOf(map), (Pairs{{"\xC3\xA9", "\xF0\x9F\x98\x80\xE2\x82\xAC"}}));
}

TEST(PropertiesUtilsTest, ReaderFailurePassesThroughAfterEarlierPairs) {
    StringMap map;
    TrickleReader reader("a=1\nb=2", true);
    try {
        PropertiesUtils::load(map, reader);
        ADD_FAILURE() << "no failure";
    } catch (const io::IOException& e) {
        EXPECT_STREQ(e.what(), "disk gone");
    }
    EXPECT_EQ(pairsOf(map), (Pairs{{"a", "1"}}));
}

// The text after the comment block and the date line.
std::string entriesOf(const std::string& stored, size_t commentLength) {
    const size_t dateEnd = stored.find('\n', commentLength);
    return dateEnd == std::string::npos ? "<no date line>" : stored.substr(dateEnd + 1);
}

// "#" + "Tue Mar 05 14:07:09 CET 2024": day and month names, fixed-width numbers, a zone.
bool isDateLine(const std::string& line) {
    static const std::string days = "SunMonTueWedThuFriSat";
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto digits = [&](size_t at, size_t count) {
        return at + count <= line.size() &&
               std::all_of(line.begin() + at, line.begin() + at + count, [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto oneOf = [&](const std::string& names, size_t at) {
        if (at + 3 > line.size()) return false;
        const size_t found = names.find(line.substr(at, 3));
        return found != std::string::npos && found % 3 == 0;
    };
    const size_t zoneEnd = line.rfind(' ');
    return line.size() > 25 && line[0] == '#' && oneOf(days, 1) && line[4] == ' ' && oneOf(months, 5) &&
           line[8] == ' ' && digits(9, 2) && line[11] == ' ' && digits(12, 2) && line[14] == ':' && digits(15, 2) &&
           line[17] == ':' && digits(18, 2) && line[20] == ' ' && zoneEnd > 21 &&
           line.find(' ', 21) == zoneEnd && digits(zoneEnd + 1, 4) && zoneEnd + 5 == line.size();
}

template <typename Map>
std::string store(Map& map, std::optional<std::string_view> comment) {
    io::StringWriter writer;
    PropertiesUtils::store(map, writer, comment);
    return writer.toString();
}

TEST(PropertiesUtilsTest, StoreWritesDateLineThenEntries) {
    StringMap map;
    map.put("a b", " v w ");
    const std::string stored = store(map, std::nullopt);
    EXPECT_TRUE(isDateLine(stored.substr(0, stored.find('\n')))) << stored;
    EXPECT_EQ(entriesOf(stored, 0), "\na\\ b=\\ v w ");
    StringMap back;
    io::StringReader reader(stored);
    PropertiesUtils::load(back, reader);
    EXPECT_EQ(pairsOf(back), (Pairs{{"a b", " v w "}}));
}

TEST(PropertiesUtilsTest, StoreEscapesKeysAndValues) {
    const struct { std::string key; std::string value; std::string line; } cases[] = {
        {"k", "v", "k=v"},
        {"=:#!", "=:#!", "\\=\\:\\#\\!=\\=\\:\\#\\!"},
        {"\t\n\r\f", "\t\n\r\f", "\\t\\n\\r\\f=\\t\\n\\r\\f"},
        {"back\\slash", "\\", "back\\\\slash=\\\\"},
        {"\"$%&'()*+,-./09;<", "~>?@AZ[]^_`az{|}", "\"$%&'()*+,-./09;<=~>?@AZ[]^_`az{|}"},
        {"\x01\x7F", "\b", "\x01\x7F=\b"},
        {"gr\xC3\xBC\xC3\x9F", "\xE2\x82\xAC \xF0\x9F\x98\x80", "gr\xC3\xBC\xC3\x9F=\xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"", "", "="},
    };
    for (const auto& c : cases) {
        StringMap map;
        map.put(c.key, c.value);
        const std::string stored = store(map, std::nullopt);
        EXPECT_EQ(entriesOf(stored, 0), "\n" + c.line) << c.line;
        StringMap back;
        io::StringReader reader(stored);
        PropertiesUtils::load(back, reader);
        EXPECT_EQ(pairsOf(back), (Pairs{{c.key, c.value}})) << c.line;
    }
}

TEST(PropertiesUtilsTest, StoreFollowsTheMapOrder) {
    StringMap map;
    for (const char* key : {"one", "two", "three", "four", "five", "six"}) map.put(key, std::string(key) + "!");
    std::string lines;
    for (auto& entry : map) lines += "\n" + entry.key + "=" + entry.key + "\\!";
    EXPECT_EQ(entriesOf(store(map, std::nullopt), 0), lines);
}

TEST(PropertiesUtilsTest, StoreFollowsTheInsertionOrderOfAnOrderedMap) {
    OrderedMap<std::string, std::string> map;
    const std::vector<std::string> keys = {"zeta", "alpha", "mid", "beta", "omega", "delta", "k1", "k0"};
    std::string inserted;
    for (const std::string& key : keys) {
        map.put(key, key + "!");
        inserted += "\n" + key + "=" + key + "\\!";
    }
    // The keys' table order differs from their insertion order, so a walk of the table shows.
    const StringMap& table = map;
    std::string tableOrder;
    for (const auto& key : table.keyTable()) {
        if (key) tableOrder += "\n" + *key + "=" + *key + "\\!";
    }
    ASSERT_NE(tableOrder, inserted);
    EXPECT_EQ(entriesOf(store(map, std::nullopt), 0), inserted);
    // Through a reference to the plain map, as a caller holding any map passes it.
    StringMap& anyMap = map;
    EXPECT_EQ(entriesOf(store(anyMap, std::nullopt), 0), inserted);
}

TEST(PropertiesUtilsTest, StoreWritesCommentBlocks) {
    const struct { std::string comment; std::string block; } cases[] = {
        {"", "#\n"},
        {"plain", "#plain\n"},
        {"one\ntwo\r\nthree\rfour", "#one\n#two\n#three\n#four\n"},
        {"a\n#b\n!c", "#a\n#b\n!c\n"},
        {"end\n", "#end\n#\n"},
        {"end\r\n", "#end\n#\n"},
        {"\r\n\r\n", "#\n#\n#\n"},
        {"caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80", "#caf\xC3\xA9 \\u20ac\\ud83d\\ude00\n"},
    };
    for (const auto& c : cases) {
        StringMap map;
        const std::string stored = store(map, c.comment);
        EXPECT_EQ(stored.substr(0, c.block.size()), c.block) << c.comment;
        EXPECT_EQ(stored.substr(c.block.size(), 1), "#") << c.comment;
        EXPECT_EQ(entriesOf(stored, c.block.size()), "") << c.comment;
    }
}

class FailingWriter : public io::Writer {
public:
    using io::Writer::write;
    void write(std::string_view) override { throw io::IOException("no space"); }
};

TEST(PropertiesUtilsTest, WriterFailurePassesThrough) {
    StringMap map;
    map.put("k", "v");
    FailingWriter writer;
    try {
        PropertiesUtils::store(map, writer, "c");
        ADD_FAILURE() << "no failure";
    } catch (const io::IOException& e) {
        EXPECT_STREQ(e.what(), "no space");
    }
}

}  // namespace
}  // namespace doz::utils
