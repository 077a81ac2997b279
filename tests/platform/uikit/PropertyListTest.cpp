#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/PropertyList.h"
#include "support/LargestAllocation.h"
#include "support/PropertyListFiles.h"

namespace platform::uikit {
namespace {

using doz::support::BinaryPropertyList;
using doz::support::nestedXmlPropertyList;

// What the reader makes of the bytes: 7 under "n", or why it refused them.
std::string readingOf(const std::string& bytes) {
    std::string why;
    const auto read = PropertyList::parse(bytes, &why);
    if (!read) return "refused: " + why;
    const auto n = read->find("n");
    return n != read->end() && n->second == PropertyValue(int64_t{7}) ? "read" : "read something else";
}

TEST(PropertyList, WritesAndReadsEveryKind) {
    const PropertyDictionary values{{"b", true}, {"i", int64_t{-42}}, {"r", 2.5}, {"s", std::string("a<b>&\"c\"")}};
    const std::string xml = PropertyList::toXml(values);
    EXPECT_NE(xml.find("<dict>"), std::string::npos);
    EXPECT_EQ(PropertyList::parse(xml), values);
}

TEST(PropertyList, RefusesWhatIsNotADictionary) {
    struct Case {
        const char* bytes;
        const char* why;
    };
    for (const Case& c : {Case{"", "the file is empty"}, Case{"garbage", "not a property list"},
                          Case{"<plist><array><integer>1</integer></array></plist>", "the root is not a dictionary"},
                          Case{"<plist><dict><key>a</key>", "not a property list"},
                          Case{"bplist00\xff\xff\xff", "not a property list"}}) {
        std::string why;
        EXPECT_FALSE(PropertyList::parse(c.bytes, &why).has_value()) << c.bytes;
        EXPECT_EQ(why, c.why) << c.bytes;
    }
}

TEST(PropertyList, ATextWithANulInsideIsReadWholeAndNeverWritten) {
    BinaryPropertyList list;
    const size_t key = list.add(BinaryPropertyList::text("k"));
    const size_t text = list.add(BinaryPropertyList::utf16Text(std::u16string(u"ab\0cd", 5)));
    const PropertyValue whole(std::string("ab\0cd", 5));
    EXPECT_EQ(PropertyList::parse(list.file(list.add(list.dictionary({key}, {text})))), (PropertyDictionary{{"k", whole}}));
    EXPECT_FALSE(PropertyList::writesBack("k", whole)) << "XML holds no NUL";
    // The library takes a raw NUL in XML too, and the text read holds one.
    const auto xml = PropertyList::parse(std::string("<plist><dict><key>k</key><string>ab") + '\0' + "cd</string></dict></plist>");
    ASSERT_TRUE(xml.has_value());
    EXPECT_FALSE(PropertyList::writesBack("k", xml->at("k")));
    EXPECT_TRUE(PropertyList::writesBack("k", std::string("abcd")));
}

TEST(PropertyList, KeepsEntriesOfOtherKindsAndWritesThemBackUnchanged) {
    const auto store = [](const std::string& list) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>list</key><array>" + list +
               "</array><key>n</key><integer>7</integer><key>when</key><date>2020-01-01T00:00:00Z</date>"
               "<key>blob</key><data>AAH/</data><key>inner</key><dict><key>a</key><true/></dict></dict></plist>";
    };
    const auto read = PropertyList::parse(store("<integer>1</integer><string>two</string>"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 5u);
    EXPECT_EQ(PropertyList::parse(PropertyList::toXml(*read)), read);
    for (const auto& [key, value] : *read) EXPECT_TRUE(PropertyList::writesBack(key, value)) << key;
    EXPECT_NE(PropertyList::parse(store("<integer>2</integer><string>two</string>"))->at("list"), read->at("list"))
        << "values of other kinds compare by what they hold";

    // What XML cannot hold as the binary form held it.
    const auto entry = [](const std::string& value) {
        BinaryPropertyList list;
        const size_t key = list.add(BinaryPropertyList::text("v"));
        const size_t inner = list.add(value);
        const size_t top = list.add(list.dictionary({key}, {list.add(list.array({inner}))}));
        return PropertyList::parse(list.file(top)).value().at("v");
    };
    const auto deep = [](size_t arrays) { return PropertyList::parse(BinaryPropertyList::nested(arrays)).value().at("deep"); };
    struct Case {
        const char* what;
        PropertyValue value;
        bool writesBack;
    };
    const Case cases[] = {
        {"a date to the second", entry(BinaryPropertyList::date(600000000.0)), true},
        {"a date finer than a second", entry(BinaryPropertyList::date(600000000.5)), false},
        {"data", entry(BinaryPropertyList::data(std::string("\0\x01\xff", 3))), true},
        {"a keyed archive's reference, which XML writes as a dictionary", entry(BinaryPropertyList::uid(5)), false},
        {"a text holding a NUL", entry(BinaryPropertyList::utf16Text(std::u16string(u"a\0b", 3))), false},
        {"arrays as deep as XML is read", deep(30), true},
        {"one level deeper, in XML under its plist element", deep(31), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PropertyList::writesBack("v", c.value), c.writesBack) << c.what;
}

TEST(PropertyList, NestingIsBoundedInBothFormsBeforeTheLibraryDescends) {
    // The library descends once per level: the deep files here overflow its stack unless they are
    // refused first. 32 levels are read, counting the plist element in XML and the top value in
    // the binary form.
    const std::string deeper = "refused: nested deeper than 32 levels";
    struct Case {
        const char* form;
        std::string bytes;
        std::string reading;
    };
    const Case cases[] = {
        {"XML, 32 levels", nestedXmlPropertyList(30), "read"},
        {"XML, 33 levels", nestedXmlPropertyList(31), deeper},
        {"XML, a value at 33 levels", nestedXmlPropertyList(30, "<true/>"), deeper},
        {"XML, 200,000 levels (3 MB)", nestedXmlPropertyList(200000), deeper},
        {"binary, 32 levels", BinaryPropertyList::nested(31), "read"},
        {"binary, 33 levels", BinaryPropertyList::nested(32), deeper},
        {"binary, a value at 33 levels", BinaryPropertyList::nested(31, true), deeper},
        {"binary, 116,000 levels (1 MB)", BinaryPropertyList::nested(116000), deeper},
    };
    for (const Case& c : cases) EXPECT_EQ(readingOf(c.bytes), c.reading) << c.form;

    // The walk of the binary form keeps no more than its 32 levels on its path: what it holds
    // per value (a few bytes) is its largest block, well under the file's size.
    const std::string deep = BinaryPropertyList::nested(116000);
    const doz::support::LargestAllocation largest;
    EXPECT_EQ(readingOf(deep), deeper);
    if (doz::support::LargestAllocation::available()) { EXPECT_LT(largest.bytes(), deep.size() / 2); }
}

TEST(PropertyList, XmlElementsAreCountedAsTheLibraryNestsThem) {
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "<array>";
    std::string empties;
    for (int i = 0; i < 1000; ++i) empties += "<true/>";
    // Each of these would nest 200,000 levels in the library, past its stack.
    std::string quotedEmpty;
    for (int i = 0; i < 200000; ++i) quotedEmpty += "<array x=\"/>\">";
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    const std::string store = "<plist><dict><key>n</key><integer>7</integer></dict></plist>";
    struct Case {
        const char* what;
        std::string bytes;
        std::string reading;
    };
    const Case cases[] = {
        // Markup inside a comment, a character data section or an instruction is no element.
        {"a comment", nestedXmlPropertyList(1, "<!-- " + forty + " -->"), "read"},
        {"a comment holding '>' and '--'", nestedXmlPropertyList(1, "<!-- > -- " + forty + " -->"), "read"},
        {"a text of character data", nestedXmlPropertyList(1, "<string><![CDATA[ > " + forty + " ]]></string>"), "read"},
        {"an instruction", nestedXmlPropertyList(1, "<?note > " + forty + " ?>"), "read"},
        // Empty elements nest nothing, however many there are.
        {"empty elements", nestedXmlPropertyList(1, empties), "read"},
        // A tag ends at its first '>' only when no quote mark or '<' could make the library end it
        // elsewhere: here '/>' inside a quoted value ends no element, and each array stays open.
        {"'/>' in a quoted value", nestedXmlPropertyList(1, quotedEmpty), "refused: a tag whose end is unclear"},
        {"a single quote mark", nestedXmlPropertyList(1, "<array x='>" + forty), "refused: a tag whose end is unclear"},
        {"a '<' inside a tag", nestedXmlPropertyList(1, "<array <array>"), "refused: a tag whose end is unclear"},
        // The library ends a document type with declarations at its first ']>', so the arrays
        // after it are elements, not a comment.
        {"a document type with declarations", "<!DOCTYPE plist [ > <!-- ]>" + deep + "-->" + store,
         "refused: a document type with declarations of its own"},
        {"a plain document type", "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" \"x.dtd\">" + store, "read"},
        // Left to the library, which refuses them; they open nothing.
        {"closing tags before any opening one", "</array></array>" + store, "refused: not a property list"},
        {"an unclosed comment", store + "<!-- " + deep, "refused: a comment is never closed"},
        {"an unclosed tag", store + "<array", "refused: a tag is never closed"},
    };
    for (const Case& c : cases) EXPECT_EQ(readingOf(c.bytes), c.reading) << c.what;
}

TEST(PropertyList, BinaryValuesThatHoldThemselvesOrUnrollPastTheFileAreRefused) {
    BinaryPropertyList list;
    const size_t top = list.add(list.dictionary({1, 3}, {2, 4}));
    list.add(BinaryPropertyList::text("n"));
    list.add(BinaryPropertyList::integer(7));
    list.add(BinaryPropertyList::text("deep"));
    // Index 4 and on: the value under "deep" and what it holds.
    const auto withDeep = [&](const std::vector<std::string>& values) {
        BinaryPropertyList file = list;
        for (const std::string& value : values) file.add(value);
        return file.file(top);
    };
    // A ladder: each array refers twice to the next, so 20 rungs unroll into a million copies.
    std::vector<std::string> ladder;
    for (size_t rung = 0; rung < 20; ++rung) ladder.push_back(list.array({5 + rung, 5 + rung}));
    ladder.push_back(list.array({}));
    // An array of one-byte references that says it holds five but has one: the other four would
    // be read from the offset table after it (0, 0, 0, 8: values that exist).
    BinaryPropertyList narrow(1);
    narrow.add(BinaryPropertyList::integer(7));
    narrow.add(BinaryPropertyList::text("n"));
    narrow.add(BinaryPropertyList::text("deep"));
    for (int i = 3; i < 9; ++i) narrow.add("\x08");
    const size_t narrowTop = narrow.add(narrow.dictionary({1, 2}, {0, 10}));
    narrow.add(std::string("\xA5\x00", 2));
    // A good file whose trailer or offset table says otherwise: the number of `width` bytes at
    // `fromEnd` bytes before its end (the array under "deep" holds value 5, which the file does
    // not have).
    const std::string good = withDeep({list.array({2})});
    const auto trailerSays = [&](size_t fromEnd, uint64_t number, size_t width = 8) {
        std::string bytes = withDeep({list.array({5})});
        for (size_t i = 0; i < width; ++i) {
            bytes[bytes.size() - fromEnd + i] = static_cast<char>((number >> (8 * (width - 1 - i))) & 0xFF);
        }
        return bytes;
    };
    // A store of one key (its bytes given) holding 7.
    const auto keyed = [](const std::string& key) {
        BinaryPropertyList file;
        const size_t name = file.add(key);
        const size_t seven = file.add(BinaryPropertyList::integer(7));
        return file.file(file.add(file.dictionary({name}, {seven})));
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string reading;
    };
    const Case cases[] = {
        {"a good file", good, "read"},
        // The library takes a key with a NUL inside, then aborts the process when it is read.
        {"a UTF-16 key", keyed(std::string("\x61\x00\x6e", 3)), "read"},
        {"a UTF-16 key holding a NUL", keyed(std::string("\x62\x00\x6e\x00\x00", 5)), "refused: a key holds a NUL"},
        {"an ASCII key holding a NUL", keyed(std::string("\x52\x6e\x00", 3)), "refused: a key holds a NUL"},
        {"a top value past the values", trailerSays(16, 6), "refused: not a property list"},
        {"more values than the table holds", trailerSays(24, 6), "refused: not a property list"},
        {"a table past the end", trailerSays(8, good.size()), "refused: not a property list"},
        {"offsets and references of no bytes", trailerSays(26, 0, 2), "refused: not a property list"},
        // The offset of the value under "deep", last in the table before the trailer.
        {"a value in the header", trailerSays(36, 0, 4), "refused: a value runs past the values"},
        {"a value past the end", trailerSays(36, 0xFFFFFFFF, 4), "refused: a value runs past the values"},
        {"a value shared by a few", withDeep({list.array({2, 2, 2, 1})}), "read"},
        {"an array holding itself", withDeep({list.array({4})}), "refused: a value holds itself"},
        {"two arrays holding each other", withDeep({list.array({5}), list.array({4})}), "refused: a value holds itself"},
        {"a ladder of shared references", withDeep(ladder), "refused: refers to its values more often than its size allows"},
        {"a reference to no value", withDeep({list.array({99})}), "refused: refers to a value it does not have"},
        {"references past the values", narrow.file(narrowTop), "refused: a value runs past the values"},
        {"a count that is no number", withDeep({std::string("\xAF\x50\x01\x00\x00\x00\x02", 7)}),
         "refused: a value runs past the values"},
        {"a count past the values", withDeep({std::string("\xAF\x13", 2)}), "refused: a value runs past the values"},
        // Twice 2^63 + 1 keys and values would wrap around to two references.
        {"a dictionary of more pairs than numbers hold",
         withDeep({std::string("\xDF\x13\x80\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x02", 18)}),
         "refused: a value runs past the values"},
        {"a trailer that says nothing", "bplist00" + std::string(40, '\0'), "refused: not a property list"},
    };
    for (const Case& c : cases) EXPECT_EQ(readingOf(c.bytes), c.reading) << c.what;
}

TEST(PropertyList, AnEntryIsTakenOutOfTheTopDictionaryAloneAndTheRestKeepsItsBytes) {
    // The store holds "a" (true), "PlexaToken" and "b" (false), in XML with the entries in one
    // line, or in the binary form.
    const auto xml = [](const std::string& token) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><true/>" + token +
               "<key>b</key><false/></dict></plist>";
    };
    // In the binary form with `pairs` entries before the token's (a count of 15 or more takes a
    // number of its own); the token's value is `token`, "b" holds it too when `shared`, its key is
    // in UTF-16 when `wide`.
    const auto binary = [](bool withToken, size_t pairs, const std::string& token, bool shared = false, bool wide = false) {
        BinaryPropertyList list;
        std::vector<size_t> keys;
        std::vector<size_t> values;
        const size_t yes = list.add("\x09");
        for (size_t i = 0; i < pairs; ++i) {
            keys.push_back(list.add(BinaryPropertyList::text("a" + std::to_string(i))));
            values.push_back(yes);
        }
        const size_t tokenKey =
            list.add(wide ? BinaryPropertyList::utf16Text(u"PlexaToken") : BinaryPropertyList::text("PlexaToken"));
        const size_t tokenValue = list.add(token);
        if (withToken) {
            keys.push_back(tokenKey);
            values.push_back(tokenValue);
        }
        keys.push_back(list.add(BinaryPropertyList::text("b")));
        values.push_back(shared ? tokenValue : list.add("\x08"));
        return list.file(list.add(list.dictionary(keys, values)));
    };
    const std::string secret = BinaryPropertyList::text("old-account-token");
    const std::string blank = "\x50";  // an empty text in the secret's place
    const std::string alone = "refused: the entry cannot be taken out alone";
    struct Case {
        const char* what;
        std::string bytes;
        std::string rest;  // or "refused: " and why
    };
    const Case cases[] = {
        {"XML, a text", xml("<key>PlexaToken</key><string>s</string>"), xml("")},
        {"XML, an empty text", xml("<key>PlexaToken</key><string/>"), xml("")},
        {"XML, a dictionary", xml("<key>PlexaToken</key><dict><key>x</key><array><string>y</string></array></dict>"), xml("")},
        {"XML, only a nested one", xml("<key>n</key><dict><key>PlexaToken</key><string>s</string></dict>"),
         xml("<key>n</key><dict><key>PlexaToken</key><string>s</string></dict>")},
        {"XML, a key of character references", xml("<key>Plexa&#84;oken</key><string>s</string>"), alone},
        {"XML, markup after the top dictionary", "<plist><dict><key>PlexaToken</key><string>s</string></dict><array/></plist>",
         "<plist><dict></dict><array/></plist>"},
        {"binary, a text", binary(true, 1, secret), binary(false, 1, blank)},
        {"binary, one of 20 entries", binary(true, 19, secret), binary(false, 19, blank)},
        {"binary, a key in UTF-16", binary(true, 1, secret, false, true), binary(false, 1, blank, false, true)},
        {"binary, a text in UTF-16", binary(true, 1, BinaryPropertyList::utf16Text(u"old")), binary(false, 1, blank)},
        {"binary, a text another entry holds too", binary(true, 1, secret, true), binary(false, 1, secret, true)},
        {"binary, none", binary(false, 1, secret), binary(false, 1, secret)},
        {"not a property list", "<plist><dict>", "refused: not a property list"},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<std::string> rest = PropertyList::withoutEntry(c.bytes, "PlexaToken", &why);
        EXPECT_EQ(rest.value_or("refused: " + why), c.rest) << c.what;
    }
}

}  // namespace
}  // namespace platform::uikit
