/*
 * Holds the JSON reader's two ways of building a tree to the same results. A plain reader builds
 * in place, while a subclass that overrides nothing is driven through the callbacks; both outcomes
 * are turned into text and compared, failures included. Two further tests fix what such trees must
 * contain: how integers near the 64-bit limits are typed, and how quotes and escapes are found at
 * varying offsets.
 */
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::utils {
namespace {

using ValueType = JsonValue::ValueType;

/// Kinds, names, texts and numbers of every node, so two trees can be compared exactly.
std::string dump(const JsonValue& value) {
    // The brackets keep an empty name, shown as "<>", apart from a node with no name, which adds
    // nothing.
    std::string out = value.name ? "<" + *value.name + ">" : "";
    out += std::string(enumName(value.type())) + " ";
    switch (value.type()) {
        case ValueType::object:
        case ValueType::array:
            out += "(";
            for (const JsonValue& item : value) out += dump(item) + ";";
            // The stored size is added next to the items reached by walking, so a count that
            // disagrees with the links shows up as a difference.
            return out + ")#" + std::to_string(value.size());
        case ValueType::nullValue: return out;
        case ValueType::stringValue: return out + "'" + *value.asString() + "'";
        // Covers longs, doubles and booleans. The source text is dumped along with both numeric
        // readings, so two nodes that look alike but convert differently still differ.
        default:
            return out + "'" + *value.asString() + "' " + std::to_string(value.asLong()) + " " +
                   std::to_string(value.asDouble());
    }
}

/// Overrides nothing, so the reader goes through the callbacks' own tree building instead of
/// building in place.
class CallbackReader : public JsonReader::Callbacks {};

/// The tree, or the failure's message.
std::string outcome(JsonReader& reader, const std::string& text) {
    try {
        const std::unique_ptr<JsonValue> root = reader.parse(text);
        return root ? dump(*root) : std::string("<none>");
    } catch (const SerializationException& e) {
        std::string message = std::string("error: ") + e.what();
        try {
            // Rethrowing is the way to read an exception held by pointer, and it requires a
            // non-null one; hence the test. Adding the cause makes both paths agree on the inner
            // reason as well as the outer message.
            if (e.cause()) std::rethrow_exception(e.cause());
        } catch (const std::exception& cause) {
            message += " / " + std::string(cause.what());
        }
        return message;
    }
}

TEST(JsonReaderDirectBuildTest, BuildingInPlaceGivesTheSameTreesAndFailuresAsTheCallbacks) {
    // Valid and broken documents are mixed on purpose. No expected result is listed: the test asks
    // only that both readers agree, so an error shared by both would pass here.
    const std::vector<std::string> documents = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        R"({"n\u00e9\"x":"v\\a\/l\n","k":"\ud83d\ude00"})",
        "{a:1\nb:2,\n}",
        "[1,2,\n,3]",
        "{a:}",
        "[123456789012345678,-123456789012345678,1234567890123456789,9223372036854775807]",
        "[-9223372036854775808,9223372036854775808,-0,007,+5,1-2,-,--1,0x10]",
        "[1.5,-2e3,1E-7,.5,5.,1e400,NaN,Infinity]",
        "[plain words, with\\ttab, http://x/y, a//comment\n]",
        "\"root string\"",
        "42",
        "{a:[{b:{c:[[]]}}],d:{}}",
        "{\"a\":\"\\q\"}",
        "{\"a\":\"\\u12g4\"}",
        "{\"a\\q\":1}",
        "{a:1 b:2}",
        "[1,2",
        "{\"unterminated: 1}",
        "[\"tail\\",
    };
    for (const std::string& text : documents) {
        // New readers for each document keep a failed parse from influencing the next comparison.
        JsonReader direct;
        CallbackReader callbacks;
        EXPECT_EQ(outcome(direct, text), outcome(callbacks, text)) << text;
    }
}

TEST(JsonReaderDirectBuildTest, IntegersUpToTheLongLimitsAreLongsAndBeyondThemText) {
    JsonReader reader;
    const std::unique_ptr<JsonValue> root = reader.parse(
        "[123456789012345678,-9223372036854775808,9223372036854775807,9223372036854775808,-0,0012]");
    ASSERT_NE(root, nullptr);
    struct Case {
        ValueType type;
        int64_t value;
        std::string text;
    };
    // 9223372036854775808 is one more than INT64_MAX, so it stays text, while the negative limit
    // still fits. Longs keep their source spelling: "-0" reads as 0 and "0012" as decimal 12.
    const std::vector<Case> cases = {
        {ValueType::longValue, 123456789012345678, "123456789012345678"},
        {ValueType::longValue, INT64_MIN, "-9223372036854775808"},
        {ValueType::longValue, INT64_MAX, "9223372036854775807"},
        {ValueType::stringValue, 0, "9223372036854775808"},
        {ValueType::longValue, 0, "-0"},
        {ValueType::longValue, 12, "0012"},
    };
    // Fatal, so that the loop does not ask for items the array doesn't have.
    ASSERT_EQ(root->size(), static_cast<int32_t>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const JsonValue& item = root->require(static_cast<int32_t>(i));
        EXPECT_EQ(item.type(), cases[i].type) << i;
        EXPECT_EQ(item.asString(), cases[i].text) << i;
        // The 0 in the text row only fills the field and is not compared.
        if (cases[i].type == ValueType::longValue) {
            EXPECT_EQ(item.asLong(), cases[i].value) << i;
        }
    }
}

TEST(JsonReaderDirectBuildTest, QuotesAndEscapesAreFoundAtEveryPositionOfALongString) {
    JsonReader reader;
    for (size_t length = 0; length < 40; ++length) {
        // `at` equal to `length` is the case without an escape, so for each length the plain
        // string is tested as well.
        for (size_t at = 0; at <= length; ++at) {
            std::string body(length, 'x');
            std::string expected = body;
            if (at < length) {
                // One x becomes two characters, a backslash and a quote, while the expected text
                // keeps its length: length 3 and position 1 give x\"x in the source and x"x in the
                // result.
                body.replace(at, 1, "\\\"");
                expected[at] = '"';
            }
            // The same body appears twice so that the second copy starts at another offset and is
            // read only if the first ended at its real closing quote.
            const std::unique_ptr<JsonValue> root = reader.parse("[\"" + body + "\",\"" + body + "\"]");
            ASSERT_NE(root, nullptr);
            ASSERT_EQ(root->size(), 2) << length << " " << at;
            EXPECT_EQ(root->getString(0), expected) << length << " " << at;
            EXPECT_EQ(root->getString(1), expected) << length << " " << at;
        }
    }
}

}  // namespace
}  // namespace doz::utils
