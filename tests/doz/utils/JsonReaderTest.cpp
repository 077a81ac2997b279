/*
 * Exercises the JSON reader from text, character sources, byte streams and files. Most tests are
 * tables: a parsed tree is flattened by `describe`, or a failure is reduced to its message, and
 * the result is compared with a literal. Others look at tree links, name ownership, the nesting
 * cap, reuse after a failure, and the callback interface, where a recording subclass can stop the
 * parse partway. Input helpers below count closes and can fail on demand, to show that sources are
 * closed on both success and failure.
 */
#include "doz/utils/JsonReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <span>
#include <thread>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/Reader.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using ValueType = JsonValue::ValueType;

/// A test view of a tree: kinds made visible (L long, D double with its source text, quoted
/// strings, bare true/false/null), names before a colon.
std::string describe(const JsonValue& value) {
    // An empty name still leaves its colon, so {"": 1} is shown as {:L1}, unlike an unnamed node.
    std::string out = value.name ? *value.name + ":" : "";
    switch (value.type()) {
        case ValueType::object:
        case ValueType::array: {
            out += value.isObject() ? "{" : "[";
            for (const JsonValue& item : value) {
                // The first child is recognised by its address, so a comma goes before each later
                // one.
                if (&item != value.child()) out += ",";
                out += describe(item);
            }
            out += value.isObject() ? "}" : "]";
            return out;
        }
        case ValueType::stringValue: return out + "\"" + *value.asString() + "\"";
        case ValueType::doubleValue: return out + "D" + *value.asString();
        // Numbers are shown by source text rather than value, so 007 appears as L007 and a lost
        // spelling is noticed.
        case ValueType::longValue: return out + "L" + *value.asString();
        case ValueType::booleanValue: return out + (value.asBoolean() ? "true" : "false");
        case ValueType::nullValue: return out + "null";
    }
    // Keeps the function returning a string if the type matches none of the cases.
    return out + "?";
}

std::string parseAndDescribe(std::string_view text) {
    JsonReader reader;
    // A null root means the text held no value, as with blanks or a lone comment. It is a normal
    // result, not a failure.
    const std::unique_ptr<JsonValue> root = reader.parse(text);
    return root ? describe(*root) : "<none>";
}

/// The message of the failure a parse raises; "<no failure>" when it succeeds.
std::string jsonReaderFailureOf(std::string_view text) {
    JsonReader reader;
    try {
        // Only SerializationException is turned into text; another exception type escapes and
        // fails the calling test. The cause is not included.
        reader.parse(text);
    } catch (const SerializationException& e) {
        return e.what();
    }
    return "<no failure>";
}

struct ParseCase {
    const char* text;
    const char* expected;
};

// A newline separates items as a comma does, and a newline followed by a comma counts as one
// separator. One spare comma may follow the opening bracket or precede the closing one, so {,a:1,}
// equals {a:1}.
TEST(JsonReaderTest, ParsesStrictAndLenientDocuments) {
    const ParseCase cases[] = {
        {"", "<none>"},
        {" \n\t\r\n ", "<none>"},
        {"  42 \n", "L42"},
        {"\"x\"", "\"x\""},
        {"{a:1,b:\"two\",c:[true,null,3.5]}", "{a:L1,b:\"two\",c:[true,null,D3.5]}"},
        {"{\"a\": 1, \"b\": [1, 2], \"c\": {\"d\": \"e\"}}", "{a:L1,b:[L1,L2],c:{d:\"e\"}}"},
        {"{a: 1\nb: 2}", "{a:L1,b:L2}"},
        {"{a: 1\r\nb: 2\r\n}", "{a:L1,b:L2}"},
        {"[1\n2]", "[L1,L2]"},
        {"{,a:1,}", "{a:L1}"},
        {"[,1,]", "[L1]"},
        {"{a:1\n,b:2}", "{a:L1,b:L2}"},
        {"[1\n,2]", "[L1,L2]"},
        {"{a:}", "{a:\"\"}"},
        {"{a:/*c*/}", "{a:\"\"}"},
        {"{a: hello world}", "{a:\"hello world\"}"},
        {"{a: hello // note\n}", "{a:\"hello\"}"},
        {"{a: 1 b: 2}", "{a:\"1 b: 2\"}"},
        {"{a b: 1}", "{a b:L1}"},
        {"{[x: 1, {y: 2, ]z: 3}", "{[x:L1,{y:L2,]z:L3}"},
        {"{a\n:\n1}", "{a:L1}"},
        {"a: 1", "\"a: 1\""},
        {"[a, b c, 'd']", "[\"a\",\"b c\",\"'d'\"]"},
        {"{\"a\\\"b\": \"x\\\\y\"}", "{a\"b:\"x\\y\"}"},
        {"{\"\": 1}", "{:L1}"},
        {"{a: x\\ty}", "{a:\"x\ty\"}"},
        {"[\"line\nbreak\"]", "[\"line\nbreak\"]"},
        {"[\"tab\f\"]", "[\"tab\f\"]"},
        {"/* c */ {a /*x*/ : 1 // y\n}", "{a:L1}"},
        {"[1 /* c */, 2]", "[L1,L2]"},
        {"{\"é\": \"ü😀\"}", "{é:\"ü😀\"}"},
        {"[true, false, null, \"true\", True, nullx]", "[true,false,null,\"true\",\"True\",\"nullx\"]"},
        {"[{}, [], {a: []}]", "[{},[],{a:[]}]"},
        {"/", "<none>"},
        {"// only a comment", "<none>"},
        {"\"no closing quote", "<none>"},
        {"42/", "\"42/\""},
        {"42 /", "\"42 /\""},
        {"[1] /", "[L1]"},
        {"[1 /x]", "[\"1 /x\"]"},
        {"[a/b]", "[\"a/b\"]"},
        {"{a: http://x\n}", "{a:\"http:\"}"},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseAndDescribe(c.text), c.expected) << "input: " << c.text;
}

TEST(JsonReaderTest, InterpretsUnquotedNumbers) {
    // Text that is not completely a number stays a string, as 1-2, 1e and 0x10 show. Integers
    // beyond 64 bits also become strings rather than doubles, while 1e400 remains a double
    // although its value overflows. Quoting turns "12" into a string.
    const ParseCase cases[] = {
        {"007", "L007"},
        {"1e5", "D1e5"},
        {"+5", "L+5"},
        {"-12", "L-12"},
        {"1.5e3", "D1.5e3"},
        {".5", "D.5"},
        {"-.5E-3", "D-.5E-3"},
        {"9223372036854775807", "L9223372036854775807"},
        {"-9223372036854775808", "L-9223372036854775808"},
        {"9223372036854775808", "\"9223372036854775808\""},
        {"12345678901234567890", "\"12345678901234567890\""},
        {"-", "\"-\""},
        {"+-5", "\"+-5\""},
        {"1-2", "\"1-2\""},
        {"1.2.3", "\"1.2.3\""},
        {"1e", "\"1e\""},
        {"e5", "\"e5\""},
        {".", "\".\""},
        {"0x10", "\"0x10\""},
        {"1e400", "D1e400"},
        {"\"12\"", "\"12\""},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseAndDescribe(c.text), c.expected) << "input: " << c.text;

    // The table above compares only kinds and source text, so the numeric values are checked
    // separately here.
    JsonReader reader;
    EXPECT_EQ(reader.parse("007")->asLong(), 7);
    EXPECT_EQ(reader.parse("1e5")->asDouble(), 100000.0);
    EXPECT_EQ(reader.parse("1.5e3")->asDouble(), 1500.0);
    EXPECT_EQ(reader.parse(".5")->asDouble(), 0.5);
    EXPECT_EQ(reader.parse("+5")->asLong(), 5);
    // Overflow gives infinity and underflow gives zero; neither is reported as a failure.
    EXPECT_EQ(reader.parse("1e400")->asDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(reader.parse("1e-400")->asDouble(), 0.0);
}

TEST(JsonReaderTest, NumbersInsideDocumentsReadAsTheirTextAlone) {
    // Each number, wherever it stands and whatever follows it, keeps its text and reads exactly
    // as that text does: rounding, the ends of the double's range, integers too long for 18
    // digits.
    const char* const numbers[] = {
        "0", "-0", "-0.0", "0.1", "0.30000000000000004", "2.2250738585072011e-308", "4.9e-324",
        "1.7976931348623157e308", "1e-400", "1e400", "9007199254740993", "123456789012345678",
        "-123456789012345678", "1234567890123456789", "-9223372036854775808", "12345678901234567890.5",
        "98765432109876543210987654321e-20", "1E+2", "0.1e1",
    };
    // % marks where the number goes. The frames vary what follows it: a bracket, a space and
    // comma, a brace, a newline, a comment, or the end of the text.
    const char* const frames[] = {"[%]", "[% ,1]", "{\"a\":%}", "{a:%\n}", "[%//c\n]", "% "};
    for (const char* number : numbers) {
        const std::string text = number;
        // Decides the expected kind: text that parses as a 64-bit integer must be a long, and the
        // rest must be doubles.
        const std::optional<int64_t> whole = parseLong(text);
        const std::optional<double> real = parseDouble(text);
        ASSERT_TRUE(real.has_value()) << text;
        // Taken by value because the replacement edits the frame; each number starts from a new
        // copy.
        for (std::string frame : frames) {
            frame.replace(frame.find('%'), 1, text);
            // The temporary reader is gone after this statement; the tree belongs to the returned
            // pointer and outlives it.
            const std::unique_ptr<JsonValue> root = JsonReader().parse(frame);
            // In the last frame the number is the root itself; in the others it is the container's
            // first child.
            const JsonValue& value = root->isObject() || root->isArray() ? *root->child() : *root;
            EXPECT_EQ(value.asString(), text) << frame;
            if (whole) {
                EXPECT_TRUE(value.isLong()) << frame;
                EXPECT_EQ(value.asLong(), *whole) << frame;
            } else {
                EXPECT_TRUE(value.isDouble()) << frame;
                // Comparing bits catches a last-digit rounding difference and also tells -0.0 from
                // 0.0, which == would accept.
                EXPECT_EQ(std::bit_cast<uint64_t>(value.asDouble()), std::bit_cast<uint64_t>(*real)) << frame;
            }
        }
    }
}

TEST(JsonReaderTest, ResolvesEscapes) {
    const ParseCase cases[] = {
        {"\"b\\u0041\\n\"", "\"bA\n\""},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\"\\/\b\f\n\r\t\""},
        {"\"\\u00e9\\u20AC\"", "\"é€\""},
        {"\"\\ud83d\\ude00\"", "\"😀\""},
        {"\"\\ud83dx\"", "\"\xEF\xBF\xBDx\""},
        {"\"\\ude00\"", "\"\xEF\xBF\xBD\""},
        {"\"\\ud83d\\u0041\"", "\"\xEF\xBF\xBD" "A\""},
        {"[a\\u0042]", "[\"aB\"]"},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseAndDescribe(c.text), c.expected) << "input: " << c.text;

    JsonReader reader;
    // A backslash with nothing after it is dropped by a direct call, without a failure.
    EXPECT_EQ(reader.unescape("trailing\\"), "trailing");
    EXPECT_EQ(reader.unescape("plain"), "plain");
}

TEST(JsonReaderTest, MalformedUtf8ReadsAsReplacementCharacters) {
    // U+FFFD is EF BF BD. The bad bytes sit in quoted strings (short ones and ones long enough for
    // the eight-byte scan), unquoted values, names and escaped strings, where a reader copying
    // bytes would hand them on.
#define FFFD "\xEF\xBF\xBD"
    // A malformed sequence yields one replacement character however many bytes it has: ED A0 80 is
    // three bytes and gives a single U+FFFD. Literals are split after escapes such as \x80
    // wherever the next letter is a hexadecimal digit. The last row holds valid multi-byte text,
    // which must come through unchanged.
    const ParseCase cases[] = {
        {"\"a\x80" "b\"", "\"a" FFFD "b\""},                // a lone continuation byte
        {"\"a\xC3\"", "\"a" FFFD "\""},                     // a sequence cut short
        {"\"\xC0\xAF\"", "\"" FFFD "\""},                   // an overlong form
        {"\"\xED\xA0\x80x\"", "\"" FFFD "x\""},            // an encoded surrogate
        {"\"\xFFlong enough for the eight-byte scan\"", "\"" FFFD "long enough for the eight-byte scan\""},
        {"[\"12345\xFE\",12345678]", "[\"12345" FFFD "\",L12345678]"},
        {"[\"1234567\xFE\",1234567]", "[\"1234567" FFFD "\",L1234567]"},
        {"[a\xFE" "b]", "[\"a" FFFD "b\"]"},
        {"{\"n\x80\":1}", "{n" FFFD ":L1}"},
        {"{n\xC3:1}", "{n" FFFD ":L1}"},
        {"\"\\t\x80\"", "\"\t" FFFD "\""},
        {"\"é€😀\"", "\"é€😀\""},
    };
#undef FFFD
    for (const ParseCase& c : cases) EXPECT_EQ(parseAndDescribe(c.text), c.expected) << "input: " << c.text;
}

TEST(JsonReaderTest, RejectsBadEscapesWithTheirCause) {
    struct EscapeCase {
        const char* text;
        const char* message;
        const char* cause;
    };
    const EscapeCase cases[] = {
        {"\"b\\q\"", "Error parsing JSON on line 1 near: \"b\\q*ERROR*\"", "Illegal escaped character: \\q"},
        {"[\"\\é\"]", "Error parsing JSON on line 1 near: [\"\\é*ERROR*\"]", "Illegal escaped character: \\é"},
        // Exactly four hexadecimal digits: no sign, no short form.
        {"[\"\\u-041\"]", "Error parsing JSON on line 1 near: [\"\\u-041*ERROR*\"]", "For input string: \"-041\""},
        {"[\"\\u12\"]", "Error parsing JSON on line 1 near: [\"\\u12*ERROR*\"]", "For input string: \"12\""},
        {"[\"\\u12G4\"]", "Error parsing JSON on line 1 near: [\"\\u12G4*ERROR*\"]", "For input string: \"12G4\""},
    };
    for (const EscapeCase& c : cases) {
        JsonReader reader;
        try {
            reader.parse(c.text);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const SerializationException& e) {
            EXPECT_STREQ(e.what(), c.message);
            try {
                // The outer message carries only the position; the reason sits in the nested
                // exception, which has to be rethrown to be read.
                std::rethrow_exception(e.cause());
            } catch (const std::exception& cause) {
                EXPECT_STREQ(cause.what(), c.cause) << "input: " << c.text;
            }
        }
    }
}

TEST(JsonReaderTest, ReportsSyntaxErrorsWithPosition) {
    // The mark precedes the character that could not be accepted, and the line is one more than
    // the newlines before it. Some rows are close neighbours of accepted input: {a:1,} parses but
    // {a:1\n,} doesn't, and {a:} gives an empty string while {a: } fails.
    const ParseCase cases[] = {
        {"{a:1} b", "Error parsing JSON on line 1 near: {a:1} *ERROR*b"},
        {"\n\n{a:1} b", "Error parsing JSON on line 3 near: \n\n{a:1} *ERROR*b"},
        {"{\"a\": [1}", "Error parsing JSON on line 1 near: {\"a\": [1*ERROR*}"},
        {"{a:1\n,}", "Error parsing JSON on line 2 near: {a:1\n,*ERROR*}"},
        {"[1\n,]", "Error parsing JSON on line 2 near: [1\n,*ERROR*]"},
        {"{a:1,,b:2}", "Error parsing JSON on line 1 near: {a:1,*ERROR*,b:2}"},
        {"[1,,2]", "Error parsing JSON on line 1 near: [1,*ERROR*,2]"},
        {"{a: }", "Error parsing JSON on line 1 near: {a: *ERROR*}"},
        {"{a:\n}", "Error parsing JSON on line 2 near: {a:\n*ERROR*}"},
        {"a: 1, b: 2", "Error parsing JSON on line 1 near: a: 1*ERROR*, b: 2"},
        {"{a: 1\f}", "Error parsing JSON on line 1 near: {a: 1*ERROR*\f}"},
        {"/x", "Error parsing JSON on line 1 near: /*ERROR*x"},
        {"[1, /x]", "Error parsing JSON on line 1 near: [1, /*ERROR*x]"},
        {"}", "Error parsing JSON on line 1 near: *ERROR*}"},
        {",", "Error parsing JSON on line 1 near: *ERROR*,"},
        {"[}", "Error parsing JSON on line 1 near: [*ERROR*}"},
        {"[1}", "Error parsing JSON on line 1 near: [1*ERROR*}"},
        {"{a:1]", "Error parsing JSON on line 1 near: {a:1*ERROR*]"},
        {"{:1}", "Error parsing JSON on line 1 near: {*ERROR*:1}"},
        {"{a:,}", "Error parsing JSON on line 1 near: {a:*ERROR*,}"},
        {"[:]", "Error parsing JSON on line 1 near: [*ERROR*:]"},
        {"{\"a\" x}", "Error parsing JSON on line 1 near: {\"a\" *ERROR*x}"},
        {"[1] [2]", "Error parsing JSON on line 1 near: [1] *ERROR*[2]"},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(jsonReaderFailureOf(c.text), c.expected) << "input: " << c.text;
}

TEST(JsonReaderTest, ReportsUnmatchedContainersAndFailuresAtTheEnd) {
    // The message names the innermost container still open: {a: [1, 2] has closed its array, so
    // the brace is reported. In {path: a//b} the comment swallows the closing brace. With nothing
    // open, as in the last three rows, the message quotes the text instead of a position.
    const ParseCase cases[] = {
        {"[1, 2", "Error parsing JSON, unmatched bracket."},
        {"{a: [1, 2]", "Error parsing JSON, unmatched brace."},
        {"{a: {", "Error parsing JSON, unmatched brace."},
        {"{path: a//b}", "Error parsing JSON, unmatched brace."},
        {"{a,1}", "Error parsing JSON, unmatched brace."},
        {"[\"open", "Error parsing JSON, unmatched bracket."},
        {"[\"ends with backslash\\", "Error parsing JSON, unmatched bracket."},
        {"[1 /* open comment", "Error parsing JSON, unmatched bracket."},
        {"\"ends with backslash\\", "Error parsing JSON: \"ends with backslash\\"},
        {"1 /* open comment", "Error parsing JSON: 1 /* open comment"},
        {"x\\q", "Error parsing JSON: x\\q"},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(jsonReaderFailureOf(c.text), c.expected) << "input: " << c.text;
}

TEST(JsonReaderTest, ExcerptsAreCappedAndCountUtf16Units) {
    const std::string before(100, 'a');
    const std::string after(100, 'b');
    // 32 units are shown before the mark and 64 after it: 31 a's plus the newline, then the brace
    // plus 63 b's.
    EXPECT_EQ(jsonReaderFailureOf("[" + before + "\n}" + after),
              "Error parsing JSON on line 2 near: " + std::string(31, 'a') + "\n*ERROR*}" + std::string(63, 'b'));

    // 32 units before: 15 two-unit characters (😀) and two one-unit ones (é, "[").
    std::string wide = "[";
    // The 20 characters take 40 units, more than the 32 shown, so the cut falls among them and
    // must be made between whole characters.
    for (int i = 0; i < 20; ++i) wide += "😀";
    wide += "é\n}";
    std::string shown;
    for (int i = 0; i < 15; ++i) shown += "😀";
    // The 32 units are 15 * 2 for the wide characters, one for é and one for the newline. Counting
    // bytes would show far fewer characters.
    EXPECT_EQ(jsonReaderFailureOf(wide), "Error parsing JSON on line 2 near: " + shown + "é\n*ERROR*}");

    // A failure at the end with nothing open shows a capped excerpt, never the whole document.
    const std::string secret = "x\\q" + std::string(200, 's');
    // The cap here is 64 units: the three characters x\q and 61 of the 200 s's, with dots marking
    // the cut.
    EXPECT_EQ(jsonReaderFailureOf(secret), "Error parsing JSON: x\\q" + std::string(61, 's') + "...");
}

TEST(JsonReaderTest, CapsNestingDepth) {
    // nested(3) is [[[]]].
    const auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
    JsonReader reader;
    std::unique_ptr<JsonValue> deepest = reader.parse(nested(JsonReader::maxDepth));
    ASSERT_NE(deepest, nullptr);
    int depth = 0;
    // Each array has the next one as its only child, so following first children counts the
    // levels, root included.
    for (const JsonValue* node = deepest.get(); node != nullptr; node = node->child()) ++depth;
    EXPECT_EQ(depth, JsonReader::maxDepth);

    // One level over the cap tests the boundary itself. The very deep input must end in the same
    // orderly failure rather than exhaust the stack.
    for (const int tooDeep : {JsonReader::maxDepth + 1, 100000}) {
        const std::string text = nested(tooDeep);
        try {
            reader.parse(text);
            ADD_FAILURE() << "no failure at depth " << tooDeep;
        } catch (const SerializationException& e) {
            // Positioned at the first bracket too many.
            EXPECT_EQ(std::string(e.what()), "Error parsing JSON on line 1 near: " + std::string(32, '[') + "*ERROR*" +
                                                 text.substr(JsonReader::maxDepth, 64));
            // The positioned message wraps a second exception of the same type, which states the
            // limit.
            EXPECT_TRUE(e.causedBy<SerializationException>());
            try {
                std::rethrow_exception(e.cause());
            } catch (const SerializationException& cause) {
                EXPECT_STREQ(cause.what(), "Containers are nested deeper than 512.");
            }
        }
    }
}

TEST(JsonReaderTest, ReaderIsReusableAfterAFailure) {
    JsonReader reader;
    // Ends with three containers open, and the next line fails inside an object. If anything of
    // either were left behind, the following parse could attach its root to an old parent; the
    // last check rules that out.
    EXPECT_THROW(reader.parse("{a: [1, {b: 2"), SerializationException);
    EXPECT_THROW(reader.parse("{a: {b: 2} x"), SerializationException);
    const std::unique_ptr<JsonValue> root = reader.parse("{a:1}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describe(*root), "{a:L1}");
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(JsonReaderTest, TreeLinksAreConsistent) {
    JsonReader reader;
    const std::unique_ptr<JsonValue> root = reader.parse("{a:1,b:[x,y,z],c:{}}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->size(), 3);
    EXPECT_EQ(root->name, std::nullopt);
    const JsonValue* previous = nullptr;
    for (const JsonValue& item : *root) {
        EXPECT_EQ(item.parent(), root.get());
        // `previous` starts as null, so this also requires the first child to have no predecessor.
        EXPECT_EQ(item.prev(), previous);
        previous = &item;
    }
    const JsonValue& b = root->require("b");
    EXPECT_EQ(b.size(), 3);
    // Goes forward twice and back once, so the last two siblings must agree on their links in both
    // directions.
    EXPECT_EQ(b.child()->next()->next()->prev(), b.child()->next());
    EXPECT_EQ(b.child()->name, std::nullopt);
    EXPECT_EQ(root->require("c").size(), 0);
}

TEST(JsonReaderTest, ParsesARangeOfTheGivenText) {
    JsonReader reader;
    // The second number is an end position, not a count: characters 2 to 6 are {a:1}, and the
    // surrounding letters are not looked at.
    EXPECT_EQ(describe(*reader.parse("xx{a:1}yy", 2, 7)), "{a:L1}");
    // Lines count from the start of the whole text, not from the offset.
    try {
        reader.parse("\n\n{a:1} b", 2, 9);
        FAIL() << "expected a failure";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Error parsing JSON on line 3 near: \n\n{a:1} *ERROR*b");
    }
}

/// Records the callbacks and optionally stops at one of them.
class RecordingReader : public JsonReader::Callbacks {
public:
    std::vector<std::string> events;
    // While this is empty nothing stops, because no recorded event is an empty string.
    std::string stopAt;

protected:
    void startObject(std::optional<std::string> name) override {
        // The name is recorded before it is moved into the base call. The base call also runs when
        // recording has just requested a stop, so the event that stops the parse still has its
        // effect on the tree.
        record("object " + name.value_or("-"));
        Callbacks::startObject(std::move(name));
    }
    void startArray(std::optional<std::string> name) override {
        record("array " + name.value_or("-"));
        Callbacks::startArray(std::move(name));
    }
    void pop() override {
        // Unlike the other callbacks, the base goes first, so a stop requested at "pop" finds the
        // container already closed.
        Callbacks::pop();
        record("pop");
    }
    void string(std::optional<std::string> name, std::optional<std::string> value) override {
        record("string " + name.value_or("-") + " " + value.value_or("<null>"));
        Callbacks::string(std::move(name), std::move(value));
    }
    void number(std::optional<std::string> name, double value, std::string text) override {
        record("double " + name.value_or("-") + " " + std::to_string(value) + " " + text);
        Callbacks::number(std::move(name), value, std::move(text));
    }
    void number(std::optional<std::string> name, int64_t value, std::string text) override {
        record("long " + name.value_or("-") + " " + std::to_string(value) + " " + text);
        Callbacks::number(std::move(name), value, std::move(text));
    }
    void boolean(std::optional<std::string> name, bool value) override {
        record("bool " + name.value_or("-") + " " + (value ? "true" : "false"));
        Callbacks::boolean(std::move(name), value);
    }

private:
    void record(const std::string& event) {
        events.push_back(event);
        // The event is stored before the stop, so it is the last one in the list when the parse
        // ends there.
        if (event == stopAt) stop();
    }
};

TEST(JsonReaderTest, CallbacksSeeNamesAndValuesInOrder) {
    RecordingReader reader;
    reader.parse("{a:[1,2.5,x,true,null],b:{}}");
    // Array items come without a name, shown as "-". A null arrives through the string callback
    // with no value, and each container closes with a pop, the last one for the root.
    const std::vector<std::string> expected = {
        "object -",      "array a", "long - 1 1", "double - 2.500000 2.5", "string - x", "bool - true",
        "string - <null>", "pop",   "object b",   "pop",                   "pop",
    };
    EXPECT_EQ(reader.events, expected);
    EXPECT_FALSE(reader.isStopped());
}

// A parse shares the text of each member name among the nodes named alike; every node must keep
// its name whatever becomes of the others: removed, copied, renamed, or destroyed on another
// thread. Far more distinct names than the parse's name table holds are read, so names also leave
// the table while the document is read.
TEST(JsonReaderTest, NodesNamedAlikeKeepTheirNamesWhateverBecomesOfTheOthers) {
    std::string text = "{";
    for (int i = 0; i < 20000; ++i) {
        // Outer names repeat after 6000 items, and the inner ones share "k" and seven more. For i
        // = 6001 the member is "n1":{"k":6001,"n2":1}.
        text += "\"n" + std::to_string(i % 6000) + "\":{\"k\":" + std::to_string(i) + ",\"n" + std::to_string(i % 7) + "\":1},";
    }
    // Completes the object after the loop's trailing comma and brings the count to 20001.
    text += "\"last\":0}";
    std::unique_ptr<JsonValue> root = JsonReader().parse(text);
    ASSERT_EQ(root->size(), 20001);

    // Shifts later items down by one: index 6 then means the item made for i = 7, and index 5 the
    // one for i = 6.
    std::unique_ptr<JsonValue> removed = root->remove(int32_t{3});
    JsonValue& renamed = root->require(int32_t{6}).require("k");
    // Renames one of many nodes called "k"; the checks at the end require the others to keep that
    // name.
    renamed.setName(std::string("renamed"));
    EXPECT_EQ(renamed.name, "renamed");
    // Must be taken before the root is handed to the thread, since `root` is null afterwards.
    const JsonValue copy(*root->get(int32_t{5}));
    // The tree moves into the thread and is destroyed there; `mutable` allows the captured pointer
    // to be reset. Joining first means the checks below run after the shared names have lost most
    // of their users.
    std::thread([tree = std::move(root)]() mutable { tree.reset(); }).join();

    // The removed node and the copy are the survivors. Both must still have their own names and
    // those of their children, though the tree they came from is gone.
    EXPECT_EQ(removed->name, "n3");
    EXPECT_EQ(*removed->require("k").name, "k");
    EXPECT_EQ(removed->getInt("k"), 3);
    EXPECT_EQ(copy.name.value_or(""), "n6");
    EXPECT_EQ(copy.child()->name, "k");
    EXPECT_EQ(copy.child()->next()->name, std::string("n6"));
    EXPECT_EQ(copy.getInt("k"), 6);
}

TEST(JsonReaderTest, StopEndsTheParseWithoutEndChecks) {
    {
        RecordingReader reader;
        reader.stopAt = "object -";
        EXPECT_EQ(reader.parse("{a: [1, 2]"), nullptr);  // the missing brace is never checked
        EXPECT_TRUE(reader.isStopped());
        EXPECT_EQ(reader.events.size(), 1u);
    }
    {
        RecordingReader reader;
        // The first pop belongs to the inner object, so the parse ends there and the trailing text
        // causes no error.
        reader.stopAt = "pop";
        const std::unique_ptr<JsonValue> closed = reader.parse("{a: {b: 1}, c: 2} trailing garbage");
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(describe(*closed), "a:{b:L1}");  // the container most recently closed
        // The returned container was a member of the root; it comes back detached, with its name
        // but without a parent.
        EXPECT_EQ(closed->parent(), nullptr);
    }
    {
        RecordingReader reader;
        // Recording requests the stop before the base call adds the number, and the value must
        // still be returned.
        reader.stopAt = "long - 5 5";
        const std::unique_ptr<JsonValue> scalar = reader.parse("5");
        ASSERT_NE(scalar, nullptr);
        EXPECT_EQ(describe(*scalar), "L5");
    }
    // The next parse clears the flag.
    RecordingReader reader;
    reader.stopAt = "object -";
    reader.parse("{}");
    // Without this the second parse would stop at the same event again and leave the flag set.
    reader.stopAt.clear();
    EXPECT_EQ(describe(*reader.parse("{}")), "{}");
    EXPECT_FALSE(reader.isStopped());
}

/// A text source handing out at most `chunk` units per read, counting closes; it can fail.
class ChunkedReader : public io::Reader {
public:
    ChunkedReader(std::string text, size_t chunk, bool fail) : text_(std::move(text)), chunk_(chunk), fail_(fail) {}

    using io::Reader::read;
    int32_t read(std::span<char> buffer, int32_t offset, int32_t count) override {
        // Text is handed out completely first, so a failing source breaks off only after
        // delivering valid data, and a normal one reports its end with -1.
        if (position_ == text_.size()) {
            if (fail_) throw io::IOException("device gone");
            return -1;
        }
        // Takes the smallest of the chunk size, the room asked for and the text left, so the copy
        // below stays within the stored text.
        const size_t n = std::min({chunk_, static_cast<size_t>(count), text_.size() - position_});
        std::memcpy(buffer.data() + offset, text_.data() + position_, n);
        position_ += n;
        return static_cast<int32_t>(n);
    }
    void close() override { ++closes; }

    int closes = 0;

private:
    std::string text_;
    size_t chunk_;
    bool fail_;
    size_t position_ = 0;
};

TEST(JsonReaderTest, ReadsTextSourcesOfAnyLengthAndClosesThem) {
    std::string big = "[";
    for (int i = 0; i < 2000; ++i) big += std::to_string(i) + ",";
    big += "\"end\"]";
    // Guards the test's purpose: at 700 units per read, a text this long needs several reads.
    ASSERT_GT(big.size(), 4096u);
    ChunkedReader source(big, 700, false);
    JsonReader reader;
    const std::unique_ptr<JsonValue> root = reader.parse(source);
    ASSERT_NE(root, nullptr);
    // 2000 numbers and the closing string, so each item's index equals its value up to 1999.
    EXPECT_EQ(root->size(), 2001);
    EXPECT_EQ(root->get(1999)->asInt(), 1999);
    EXPECT_EQ(root->get(2000)->asString(), std::optional<std::string>("end"));
    EXPECT_EQ(source.closes, 1);

    // Reads without an error but is not a complete document, which shows that the source is also
    // closed when parsing fails.
    ChunkedReader broken("{a:", 2, false);
    EXPECT_THROW(reader.parse(broken), SerializationException);
    EXPECT_EQ(broken.closes, 1);
}

TEST(JsonReaderTest, ReadFailuresAreWrappedAndTheSourceClosed) {
    // The five characters arrive in two reads and the third one throws. The read error must be
    // reported, not the unmatched bracket that the partial text would give.
    ChunkedReader failing("[1, 2", 3, true);
    JsonReader reader;
    try {
        reader.parse(failing);
        FAIL() << "expected a failure";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Error reading input.");
        EXPECT_TRUE(e.causedBy<io::IOException>());
    }
    EXPECT_EQ(failing.closes, 1);
}

TEST(JsonReaderTest, ReadsUtf8ByteSources) {
    const std::string text = "{\"name\": \"Zoë\", \"n\": 3}";
    io::ByteArrayInputStream bytes(std::vector<uint8_t>(text.begin(), text.end()));
    JsonReader reader;
    const std::unique_ptr<JsonValue> root = reader.parse(static_cast<io::InputStream&>(bytes));
    // The cast selects the overload for byte streams. ë is two bytes here and has to come out as
    // one character.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describe(*root), "{name:\"Zoë\",n:L3}");
}

TEST(JsonReaderTest, ParsesFilesAndNamesThemInFailures) {
    support::TempFolder folder;
    support::TempFolder::writeFile(folder / "good.json", "{\"theme\": \"dark\", size: 12}");
    support::TempFolder::writeFile(folder / "bad.json", "{\"theme\": \"dark\"");
    JsonReader reader;

    const std::unique_ptr<JsonValue> root = reader.parse(files::FileHandle(folder / "good.json"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describe(*root), "{theme:\"dark\",size:L12}");

    try {
        reader.parse(files::FileHandle(folder / "bad.json"));
        ADD_FAILURE() << "expected a failure";
    } catch (const SerializationException& e) {
        // The outer message names the file and the cause keeps the parser's own message, so both
        // place and reason can be found.
        EXPECT_EQ(std::string(e.what()), "Error parsing file: " + folder / "bad.json");
        try {
            std::rethrow_exception(e.cause());
        } catch (const SerializationException& cause) {
            EXPECT_STREQ(cause.what(), "Error parsing JSON, unmatched brace.");
        }
    }

    try {
        reader.parse(files::FileHandle(folder / "missing.json"));
        ADD_FAILURE() << "expected a failure";
    } catch (const SerializationException& e) {
        // A file that can't be opened is reported as "reading", not "parsing", and its cause is of
        // a different type from the syntax error above.
        EXPECT_EQ(std::string(e.what()), "Error reading file: " + folder / "missing.json");
        EXPECT_TRUE(e.causedBy<RarIvedeziZeredoruv>());
    }
}

}  // namespace
}  // namespace doz::utils
