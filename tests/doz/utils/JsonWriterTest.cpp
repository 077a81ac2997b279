/*
 * Drives a JSON writer through chained calls and compares the exact text that reaches its sink, in
 * the json, javascript and minimal dialects. Calls that open a container, add a name or add a
 * value return the writer, so one expression builds a document, and pop() closes the innermost
 * container. Most tests read the text back from an in-memory sink; others subclass the sink to
 * count calls or to fail on demand. Quoting is also checked directly through quoteValue and
 * quoteName, which need no writer. Tables of cases carry a label or dialect into the failure
 * message, because many cases share one assertion.
 */
#include "doz/utils/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Unicode.h"

namespace doz::utils {
namespace {

using OT = JsonWriter::OutputType;

// The sink must stay declared before the writer: members are built in declaration order, and the
// writer is constructed from the sink. text() returns a reference to the sink's live text, so a
// test that needs a snapshot has to copy it.
struct Fixture {
    io::StringWriter sink;
    JsonWriter writer{sink};
    explicit Fixture(OT type = OT::json) { writer.setOutputType(type); }
    const std::string& text() const { return sink.toString(); }
};

TEST(JsonWriterTest, MembersInEachDialect) {
    const std::vector<std::pair<OT, std::string>> cases = {
        {OT::json, R"({"a":1,"b":)"},
        {OT::javascript, "{a:1,b:"},
        {OT::minimal, "{a:1,b:"},
    };
    for (const auto& [type, expected] : cases) {
        Fixture f(type);
        // Stopping right after name("b") shows that the colon goes out with the name rather than
        // with the value that follows, and that the comma before "b" is written at the same
        // moment.
        f.writer.object().name("a").value(1).name("b");
        EXPECT_EQ(f.text(), expected) << enumName(type);
    }
}

TEST(JsonWriterTest, ArrayOfMixedValues) {
    const std::vector<std::pair<OT, std::string>> cases = {
        {OT::json, R"([1,"x",true])"},
        {OT::javascript, R"([1,"x",true])"},
        {OT::minimal, "[1,x,true]"},
    };
    for (const auto& [type, expected] : cases) {
        Fixture f(type);
        // The minimal dialect writes the string x bare, next to the literal true. A string whose
        // text is "true" therefore has to be quoted there, which MinimalValueQuoting checks.
        f.writer.array().value(1).value("x").value(true).pop();
        EXPECT_EQ(f.text(), expected) << enumName(type);
    }
}

TEST(JsonWriterTest, NestedContainersAndTopLevelSequence) {
    Fixture f;
    // The first pop closes {"k":"v"}, the second closes the empty array and the third closes
    // "list". The outer object is still open afterwards, which is why json("n", ...) can add
    // another member.
    f.writer.object().array("list").value(nullptr).object().set("k", "v").pop().array().pop().pop();
    // json() inserts its text as it stands: [7] arrives as an array, not as a quoted string.
    f.writer.json("n", "[7]").pop();
    // With no container open, values follow one another without a separator, so 2 and "s" come out
    // as 2"s".
    f.writer.value(2).value("s");
    EXPECT_EQ(f.text(), R"({"list":[null,{"k":"v"},[]],"n":[7]}2"s")");
    EXPECT_EQ(f.writer.depth(), 0u);
}

TEST(JsonWriterTest, MinimalValueQuoting) {
    // A value loses its quotes only if it would read back as the same string. Literals, empty
    // text, a trailing space, comment starts, a comma or "]" anywhere and a bracket, brace or
    // quote at the front all force quotes. A colon or a later quote does not. Escaping is separate
    // from quoting: a newline becomes \n even in bare text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"true", R"("true")"},
        {"false", R"("false")"},
        {"null", R"("null")"},
        {"a//b", R"("a//b")"},
        {"a/*b", R"("a/*b")"},
        {"", R"("")"},
        {"end ", R"("end ")"},
        {"two words", "two words"},
        {"}", R"("}")"},           // the reader ends an unquoted value at "}"
        {"{x", R"("{x")"},
        {"[x", R"("[x")"},
        {"a,b", R"("a,b")"},
        {"a]b", R"("a]b")"},
        {"a:b", "a:b"},
        {"say \"hi\"", "say \"hi\""},
        {"\"q", R"("\"q")"},
        {"line\nnext", R"(line\nnext)"},
        {"form\f", R"(form\u000c)"},
        {"a\\b", R"(a\\b)"},
        {"grüße", "grüße"},
        {"1st", "1st"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(quoteValue(OT::minimal, value), expected) << value;
    }
}

TEST(JsonWriterTest, NameQuotingPerDialect) {
    struct Case {
        std::string name;
        std::string json, javascript, minimal;
    };
    // The javascript dialect leaves only identifier-like names bare, so a leading digit or an
    // inner space brings quotes. The minimal dialect accepts both, and even "{k", although "{x" is
    // quoted as a value. A colon is the reverse: harmless in a minimal value, but quoted in a name
    // because it would end the name early.
    const std::vector<Case> cases = {
        {"abc", R"("abc")", "abc", "abc"},
        {"_$x9", R"("_$x9")", "_$x9", "_$x9"},
        {"1st", R"("1st")", R"("1st")", "1st"},
        {"a:b", R"("a:b")", R"("a:b")", R"("a:b")"},
        {"", R"("")", R"("")", R"("")"},
        {"{k", R"("{k")", R"("{k")", "{k"},
        {"}k", R"("}k")", R"("}k")", R"("}k")"},
        {"a b", R"("a b")", R"("a b")", "a b"},
        {"a ", R"("a ")", R"("a ")", R"("a ")"},
        {"a//b", R"("a//b")", R"("a//b")", R"("a//b")"},
        {"tab\t", R"("tab\t")", R"("tab\t")", R"(tab\t)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteName(OT::json, c.name), c.json) << c.name;
        EXPECT_EQ(quoteName(OT::javascript, c.name), c.javascript) << c.name;
        EXPECT_EQ(quoteName(OT::minimal, c.name), c.minimal) << c.name;
    }
}

TEST(JsonWriterTest, JsonEscapesControlsAndLineSeparators) {
    EXPECT_EQ(quoteValue(OT::json, "a\tb\"c"), R"("a\tb\"c")");
    EXPECT_EQ(quoteValue(OT::json, std::string("\x01\x1f\r\n\\", 5)), R"("\u0001\u001f\r\n\\")");
    // The explicit length of 2 is needed because a string built from the bare literal would stop
    // at the zero byte and be empty.
    EXPECT_EQ(quoteValue(OT::json, std::string("\0z", 2)), R"("\u0000z")");
    // The input holds the real characters, while the raw literal expects the six-character
    // escapes. Older JavaScript treats these two as line ends inside a string literal, although
    // JSON allows them.
    EXPECT_EQ(quoteValue(OT::json, "x\u2028y\u2029z"), R"("x\u2028y\u2029z")");
    // Characters of two, three and four UTF-8 bytes all pass unescaped.
    EXPECT_EQ(quoteValue(OT::json, "é€😀"), "\"é€😀\"");
    EXPECT_EQ(quoteName(OT::json, "\b"), R"("\u0008")");
}

TEST(JsonWriterTest, EscapesAnywhereInLongText) {
    // Plain runs are skipped many bytes at a time: an escape is still found at every position,
    // and bytes that only look notable (a 0xE2 lead of another character, high bytes) pass.
    const struct {
        // The pairs include look-alikes: U+2028 is E2 80 A8 and must be escaped, while U+2192 is
        // E2 86 92 and must pass, so the lead byte alone decides nothing. The lone 0x80 is
        // malformed and becomes U+FFFD, bytes EF BF BD.
        std::string raw;
        std::string escaped;
    } specials[] = {
        {"\n", "\\n"}, {"\"", "\\\""}, {"\\", "\\\\"}, {std::string(1, '\x1f'), "\\u001f"},
        {std::string(1, '\0'), "\\u0000"}, {"\u2028", "\\u2028"}, {"\u2192", "\u2192"}, {"\xC3\xA9", "\xC3\xA9"},
        {"\x80", "\xEF\xBF\xBD"},
    };
    for (const auto& special : specials) {
        // The plain text totals 40 bytes in each round and only the split moves. At 0 the special
        // text comes first, at 40 it comes last, and at 17 it has 17 bytes before it and 23 after.
        for (size_t at = 0; at <= 40; ++at) {
            const std::string before(at, 'a');
            const std::string after(40 - at, '~');
            EXPECT_EQ(quoteValue(OT::json, before + special.raw + after), "\"" + before + special.escaped + after + "\"")
                << at << " " << special.escaped;
        }
    }
}

TEST(JsonWriterTest, ShortNamesAndValuesAtEveryLengthAndEveryPosition) {
    // The writer copies short names and values a vector, or a vector's two overlapping ends, at
    // a time: around each width, a plain text is written whole, and a byte that needs a look is
    // found at every position (with the comma before a name or value, and without).
    const struct {
        std::string raw;
        std::string escaped;
    } specials[] = {
        {"", ""}, {std::string(1, '\x1f'), "\\u001f"}, {"\"", "\\\""}, {"\\", "\\\\"}, {"\u2028", "\\u2028"},
        {"\u20ac", "\u20ac"}, {"\x80", "\xEF\xBF\xBD"}, {"\x7f", "\x7f"},
    };
    // Plain bytes around the special one: lengths on each side of 4, 8, 16, 32 and 64 bytes.
    const size_t sizes[] = {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65};
    for (const auto& special : specials) {
        for (const size_t size : sizes) {
            // An empty special has no position to vary, so it runs once for each size and checks
            // wholly plain text. The others take size + 1 positions, both ends included.
            for (size_t at = 0; at <= (special.raw.empty() ? 0 : size); ++at) {
                const std::string before(at, 'a');
                const std::string after(size - at, '~');
                const std::string text = before + special.raw + after;
                const std::string quoted = "\"" + before + special.escaped + after + "\"";
                Fixture f;
                // One chain puts the same text in five places: first name, value after a colon,
                // name after a comma, first array element and element after a comma. The repeated
                // name is accepted, since the writer does not look for duplicates.
                f.writer.object().name(text).value(text).name(text).array().value(text).value(text).pop().pop();
                EXPECT_EQ(f.text(), "{" + quoted + ":" + quoted + "," + quoted + ":[" + quoted + "," + quoted + "]}")
                    << size << " " << at << " " << special.escaped;
            }
        }
    }
}

TEST(JsonWriterTest, IntegersAtEveryDigitCount) {
    // The minimum is listed by itself because its negation does not fit in 64 bits; min() + 1 is
    // the neighbour that can still be negated.
    std::vector<int64_t> values = {0, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                                   std::numeric_limits<int64_t>::min() + 1};
    for (int64_t power = 1;; power *= 10) {
        for (const int64_t value : {power - 1, power, power + 1}) {
            values.push_back(value);
            values.push_back(-value);
        }
        // The test comes before the multiplication, so power never overflows. The last round uses
        // 10^18, which is above max / 10 (about 9.2 * 10^17), and the loop ends there.
        if (power > std::numeric_limits<int64_t>::max() / 10) break;
    }
    for (const int64_t value : values) {
        const std::string digits = std::to_string(value);
        EXPECT_EQ(quoteValue(OT::json, value), digits);
        Fixture f;
        f.writer.array().value(value);
        // Values that fit 32 bits are written a second time through the narrower overload, so both
        // integer widths must give the same digits.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            f.writer.value(static_cast<int32_t>(value));
        } else {
            f.writer.value(value);
        }
        // The setting may change inside an open array and applies from the next value on: 7 gives
        // [7,7,"7"].
        f.writer.setQuoteLongValues(true);
        f.writer.value(value).pop();
        EXPECT_EQ(f.text(), "[" + digits + "," + digits + ",\"" + digits + "\"]");
    }
}

TEST(JsonWriterTest, FloatsAreNeverQuoted) {
    // Whole and non-finite floats take the double's short path; only doubles and 64-bit integers
    // become strings while long values are quoted.
    Fixture f;
    f.writer.setQuoteLongValues(true);
    // The double overload would write 2.0 as "2.0" under this setting, as QuoteLongValues shows.
    // The float overload keeps the bare 2, turns -0.0f into 0 and turns infinity into null.
    f.writer.array().value(2.0f).value(-0.0f).value(std::numeric_limits<float>::infinity()).value(0.5f).pop();
    EXPECT_EQ(f.text(), "[2,0,null,0.5]");
}

TEST(JsonWriterTest, MalformedUtf8IsWrittenAsReplacementCharacters) {
    // The literals are split because a hex escape takes every hex digit that follows, so "\x80b"
    // would be read as one larger number. The text holds a stray continuation byte and a lead byte
    // with nothing after it.
    const std::string bad = "a\x80" "b\xC3";
    const std::string replaced = "a\xEF\xBF\xBD" "b\xEF\xBF\xBD";
    for (const OT type : {OT::json, OT::javascript, OT::minimal}) {
        // The added newline makes escaping and replacement meet in one string: 0xC3 is followed by
        // a byte that cannot continue it, so it alone is replaced and the newline is still
        // escaped.
        for (const std::string& text : {quoteValue(type, bad + "\n"), quoteName(type, bad)}) {
            EXPECT_TRUE(isValidUtf8(text)) << enumName(type) << ": " << text;
            EXPECT_NE(text.find(replaced), std::string::npos) << enumName(type) << ": " << text;
        }
    }
    Fixture f;
    f.writer.object().set("k\xC0", bad).pop();
    EXPECT_EQ(f.text(), "{\"k\xEF\xBF\xBD\":\"" + replaced + "\"}");
}

TEST(JsonWriterTest, NumberForms) {
    struct Case {
        std::string label;
        std::function<void(JsonWriter&)> write;
        std::string json, minimal;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Whole doubles inside the 64-bit range print as integers, so 1e15 has no exponent and -0.0
    // becomes 0. Beyond it the exponent form appears, and -2^63 uses that form too although it
    // would fit. JSON has no NaN or infinity, hence null, while minimal writes their names. An
    // int8 is a number, but a UTF-16 character is a one-letter string.
    const std::vector<Case> cases = {
        {"float 2", [](JsonWriter& w) { w.value(2.0f); }, "2", "2"},
        {"float 2.5", [](JsonWriter& w) { w.value(2.5f); }, "2.5", "2.5"},
        {"float 0.1", [](JsonWriter& w) { w.value(0.1f); }, "0.1", "0.1"},
        {"double 2.5", [](JsonWriter& w) { w.value(2.5); }, "2.5", "2.5"},
        {"double 1e20", [](JsonWriter& w) { w.value(1e20); }, "1.0E20", "1.0E20"},
        {"double 1e-4", [](JsonWriter& w) { w.value(1e-4); }, "1.0E-4", "1.0E-4"},
        {"double 1e15", [](JsonWriter& w) { w.value(1e15); }, "1000000000000000", "1000000000000000"},
        {"negative zero", [](JsonWriter& w) { w.value(-0.0); }, "0", "0"},
        {"2^63", [](JsonWriter& w) { w.value(9223372036854775808.0); }, "9.223372036854776E18", "9.223372036854776E18"},
        {"-2^63", [](JsonWriter& w) { w.value(-9223372036854775808.0); }, "-9.223372036854776E18", "-9.223372036854776E18"},
        {"NaN", [](JsonWriter& w) { w.value(std::nan("")); }, "null", "NaN"},
        {"Infinity", [=](JsonWriter& w) { w.value(inf); }, "null", "Infinity"},
        {"-Infinity float", [=](JsonWriter& w) { w.value(static_cast<float>(-inf)); }, "null", "-Infinity"},
        {"long min", [](JsonWriter& w) { w.value(std::numeric_limits<int64_t>::min()); }, "-9223372036854775808", "-9223372036854775808"},
        {"int8", [](JsonWriter& w) { w.value(static_cast<int8_t>(-5)); }, "-5", "-5"},
        {"uint16", [](JsonWriter& w) { w.value(static_cast<uint16_t>(65535)); }, "65535", "65535"},
        {"char", [](JsonWriter& w) { w.value(u'x'); }, R"("x")", "x"},
        {"false", [](JsonWriter& w) { w.value(false); }, "false", "false"},
    };
    for (const auto& c : cases) {
        Fixture json(OT::json);
        c.write(json.writer);
        EXPECT_EQ(json.text(), c.json) << c.label;
        Fixture minimal(OT::minimal);
        c.write(minimal.writer);
        EXPECT_EQ(minimal.text(), c.minimal) << c.label;
    }
}

TEST(JsonWriterTest, QuoteLongValues) {
    for (OT type : {OT::json, OT::javascript, OT::minimal}) {
        Fixture f(type);
        f.writer.setQuoteLongValues(true);
        f.writer.array().value(int64_t{5}).value(5).value(2.0).value(1.5f).pop();
        // Minimal never adds the quotes, yet the setting still shows in its text: the double keeps
        // its fraction as 2.0 instead of shortening to 2. The int 5 and the float 1.5 are
        // untouched in every dialect.
        const std::string expected = type == OT::minimal ? "[5,5,2.0,1.5]" : R"(["5",5,"2.0",1.5])";
        EXPECT_EQ(f.text(), expected) << enumName(type);
    }
}

TEST(JsonWriterTest, MisuseFailsWithoutWriting) {
    struct Case {
        std::string label;
        std::function<void(JsonWriter&)> setup, fail;
        std::string message;
    };
    // Each setup brings the writer into a state where the next call is illegal. close() fails like
    // pop() after a dangling name because it pops the open containers first.
    const std::vector<Case> cases = {
        {"pop after name", [](JsonWriter& w) { w.object().name("a"); }, [](JsonWriter& w) { w.pop(); },
         "Expected an object, array, or value since a name was set."},
        {"value without name", [](JsonWriter& w) { w.object(); }, [](JsonWriter& w) { w.value(1); }, "Name must be set."},
        {"object without name", [](JsonWriter& w) { w.object(); }, [](JsonWriter& w) { w.object(); }, "Name must be set."},
        {"json without name", [](JsonWriter& w) { w.object(); }, [](JsonWriter& w) { w.json("1"); }, "Name must be set."},
        {"name at top", [](JsonWriter&) {}, [](JsonWriter& w) { w.name("a"); }, "Current item must be an object."},
        {"name in array", [](JsonWriter& w) { w.array(); }, [](JsonWriter& w) { w.name("a"); }, "Current item must be an object."},
        {"pop with nothing open", [](JsonWriter&) {}, [](JsonWriter& w) { w.pop(); }, "Array is empty."},
        {"close after name", [](JsonWriter& w) { w.object().name("a"); }, [](JsonWriter& w) { w.close(); },
         "Expected an object, array, or value since a name was set."},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.setup(f.writer);
        // Copied, not referenced, since text() follows the sink. A comma or bracket written ahead
        // of the check would make the later comparison fail.
        const std::string before = f.text();
        const size_t depth = f.writer.depth();
        try {
            c.fail(f.writer);
            ADD_FAILURE() << c.label << ": no failure";
        } catch (const IllegalStateException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.label;
        }
        EXPECT_EQ(f.text(), before) << c.label;
        EXPECT_EQ(f.writer.depth(), depth) << c.label;
    }
}

TEST(JsonWriterTest, StateUnchangedAfterFailureSoWritingGoesOn) {
    Fixture f;
    f.writer.object().name("a").value(1);
    // The value 1 used up the name "a", so a second value has none. The refused call must not
    // leave a comma behind, or the name "b" would follow two of them.
    EXPECT_THROW(f.writer.value(2), IllegalStateException);
    f.writer.name("b").value(2).pop();
    EXPECT_EQ(f.text(), R"({"a":1,"b":2})");
}

// Keeps the text it receives and counts flushes and closes. The failure is thrown before the
// append, so text_ holds exactly what arrived while writes still worked. The using declaration
// keeps the base's other write overloads visible, which the override would otherwise hide.
class RecordingSink : public io::Writer {
public:
    using io::Writer::write;
    void write(std::string_view text) override {
        if (failWrites) throw io::IOException("disk full");
        text_.append(text);
    }
    void flush() override { ++flushes; }
    void close() override { ++closes; }
    std::string text_;
    bool failWrites = false;
    int flushes = 0;
    int closes = 0;
};

TEST(JsonWriterTest, ClosePopsInnermostFirstThenClosesSink) {
    RecordingSink sink;
    JsonWriter writer(sink);
    writer.object().array("a").object();
    writer.flush();
    // Three containers are open, so close() writes }, ] and } before closing the sink once. The
    // flush count stays at the one explicit flush().
    writer.close();
    EXPECT_EQ(sink.text_, R"({"a":[{}]})");
    EXPECT_EQ(sink.flushes, 1);
    EXPECT_EQ(sink.closes, 1);
    EXPECT_EQ(writer.depth(), 0u);
}

TEST(JsonWriterTest, SinkFailurePassesThroughAndCharactersPassUnchanged) {
    RecordingSink sink;
    JsonWriter writer(sink);
    writer.array().value(1);
    // Raw characters go straight to the sink without a comma and without counting as an element,
    // so they land directly after the 1.
    writer.write("/*raw*/");
    writer.write('!');
    sink.failWrites = true;
    EXPECT_THROW(writer.value(2), io::IOException);
    EXPECT_EQ(sink.text_, "[1/*raw*/!");
    EXPECT_EQ(&writer.getWriter(), &sink);
}

TEST(JsonWriterTest, TextViewedInTheSinkItselfIsWrittenWhole) {
    // Escaping doubles the backslashes, so the sink's text grows while the view into it is read.
    const std::string backslashes(300, '\\');
    Fixture values;
    values.writer.array().value(backslashes);
    const std::string before = values.text();
    // The argument points into the buffer being appended to, and growth may move that buffer. The
    // view covers 603 bytes: a bracket, two quotes and 600 backslashes. Escaped and quoted again
    // they take 1207, so reading and growing overlap for a long stretch.
    values.writer.value(std::string_view(values.text()));
    EXPECT_EQ(values.text(), before + "," + quoteValue(OT::json, before));

    Fixture names;
    names.writer.object().name(backslashes).value(1);
    const std::string named = names.text();
    // A name takes the same self-referring view, with the comma before it and the colon after it.
    names.writer.name(std::string_view(names.text()));
    EXPECT_EQ(names.text(), named + "," + quoteName(OT::json, named) + ":");
}

// Counts write calls and still stores the text through the base class. It shows that a subclass of
// the in-memory writer has its override called and is not bypassed by appending to the base's
// buffer.
class CountingSink : public io::StringWriter {
public:
    using io::StringWriter::write;
    void write(std::string_view text) override {
        ++writes;
        io::StringWriter::write(text);
    }
    int writes = 0;
};

TEST(JsonWriterTest, DerivedInMemorySinkSeesEveryWrite) {
    CountingSink sink;
    JsonWriter writer(sink);
    writer.object().name("a").array().value(1.5).value("x").pop().pop();
    EXPECT_EQ(sink.toString(), R"({"a":[1.5,"x"]})");
    // Seven calls on the writer make seven writes: object, name, array, two values and two pops.
    // Punctuation travels with its item, so ,"x" is a single write and so is "a":.
    EXPECT_EQ(sink.writes, 7);
}

TEST(JsonWriterTest, OutputTypeNames) {
    // The order of the list is part of the contract, because ordinal() gives the position in it:
    // javascript comes second and yields 1.
    EXPECT_EQ(enumValues<OT>(), (std::vector<OT>{OT::json, OT::javascript, OT::minimal}));
    EXPECT_EQ(enumValueOf<OT>("minimal"), OT::minimal);
    EXPECT_EQ(ordinal(OT::javascript), 1);
    try {
        enumValueOf<OT>("yaml");
        ADD_FAILURE();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "No enum constant JsonWriter.OutputType.yaml");
    }
}

}  // namespace
}  // namespace doz::utils
