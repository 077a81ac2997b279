/*
 * Pins down the behaviour of the JSON tree node: its kinds, conversions, child links, editing,
 * copying and printing. Most tests parse a short lenient document, act on the tree and compare
 * values, exact failure messages or printed text. Two helpers walk a tree and check parent,
 * neighbour and index links; tests call them after edits, because a wrong link may not show in the
 * printed text. Removing a child hands its ownership to the caller, while the tree owns the nodes
 * still in it.
 */
#include "doz/utils/JsonValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/SerializationException.h"
#include "support/Failures.h"

namespace doz::utils {
namespace {

using support::messageOf;

using ValueType = JsonValue::ValueType;
using OutputType = JsonWriter::OutputType;

// Parses with a reader that is gone when the tree is returned, so the tree stands on its own. A
// null root is recorded as a failure that names the text.
std::unique_ptr<JsonValue> parse(std::string_view text) {
    JsonReader reader;
    std::unique_ptr<JsonValue> root = reader.parse(text);
    if (!root) ADD_FAILURE() << "no value in " << text;
    return root;
}

/// Children in order, checking every back link on the way.
std::vector<const JsonValue*> childrenOf(const JsonValue& container) {
    std::vector<const JsonValue*> result;
    const JsonValue* previous = nullptr;
    for (const JsonValue& item : container) {
        EXPECT_EQ(item.prev(), previous);
        EXPECT_EQ(item.parent(), &container);
        result.push_back(&item);
        previous = &item;
    }
    // Compares the walk with the stored size, which catches a count that was not updated by an
    // edit.
    EXPECT_EQ(static_cast<int32_t>(result.size()), container.size());
    return result;
}

/// Checks every link below `node`: each child's parent, neighbours and place.
void checkLinksBelow(const JsonValue& node) {
    // A list of nodes still to visit replaces recursion, so the depth of the tree does not use up
    // the call stack.
    std::vector<const JsonValue*> pending{&node};
    while (!pending.empty()) {
        const JsonValue& container = *pending.back();
        pending.pop_back();
        const std::vector<const JsonValue*> children = childrenOf(container);
        for (size_t i = 0; i < children.size(); ++i) {
            // The last child must have no next sibling.
            EXPECT_EQ(children[i]->next(), i + 1 < children.size() ? children[i + 1] : nullptr);
            // Lookup by index has to agree with the order of the walk.
            EXPECT_EQ(container.get(static_cast<int32_t>(i)), children[i]);
            pending.push_back(children[i]);
        }
    }
}

TEST(JsonValueTest, ValueTypeConstants) {
    EXPECT_EQ(ordinal(ValueType::object), 0);
    EXPECT_EQ(ordinal(ValueType::nullValue), 6);
    const std::vector<ValueType> all = enumValues<ValueType>();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(enumName(all[3]), "doubleValue");
    EXPECT_EQ(enumValueOf<ValueType>("booleanValue"), ValueType::booleanValue);
    // The lookup by name is case-sensitive, unlike the lookup of children: "Object" is not
    // "object".
    EXPECT_EQ(messageOf<IllegalArgumentException>([] { enumValueOf<ValueType>("Object"); }),
              "No enum constant JsonValue.ValueType.Object");
}

TEST(JsonValueTest, ConstructorsAndSettersStoreKindAndValues) {
    EXPECT_EQ(JsonValue("text").type(), ValueType::stringValue);
    // The cast selects the const char* constructor, and a null pointer gives the null kind instead
    // of an empty string.
    EXPECT_EQ(JsonValue(static_cast<const char*>(nullptr)).type(), ValueType::nullValue);
    EXPECT_EQ(JsonValue(std::optional<std::string>()).type(), ValueType::nullValue);
    // Empty text is a string in its own right and is kept apart from null.
    EXPECT_EQ(JsonValue(std::string("")).asString(), std::optional<std::string>(""));
    // An int is widened: there is one kind for whole numbers and one for fractions.
    EXPECT_EQ(JsonValue(7).type(), ValueType::longValue);
    EXPECT_EQ(JsonValue(7.5).type(), ValueType::doubleValue);
    EXPECT_EQ(JsonValue(true).type(), ValueType::booleanValue);
    EXPECT_EQ(JsonValue(ValueType::object).size(), 0);

    // The number and its text are stored side by side: the text comes back as "2.750", while the
    // conversion to long cuts 2.75 to 2.
    JsonValue value(2.75, "2.750");
    EXPECT_EQ(value.asString(), std::optional<std::string>("2.750"));
    EXPECT_EQ(value.asLong(), 2);
    value.set(int64_t{-3}, "-3");
    EXPECT_TRUE(value.isLong());
    EXPECT_EQ(value.asDouble(), -3.0);
    // Setting a boolean also changes the text, so "-3" from the call before no longer shows.
    value.set(false);
    EXPECT_TRUE(value.isBoolean());
    EXPECT_EQ(value.asString(), std::optional<std::string>("false"));
    value.set("s");
    EXPECT_TRUE(value.isString());
    value.set(static_cast<const char*>(nullptr));
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(value.asString(), std::nullopt);

    // setType changes only the kind: the stored number stays.
    JsonValue number(int64_t{41});
    number.setType(ValueType::doubleValue);
    EXPECT_EQ(number.asDouble(), 41.0);
}

// Item i of the document is meant to satisfy query i and no other, so the order of the list must
// match the order of the queries.
TEST(JsonValueTest, KindQueries) {
    const std::unique_ptr<JsonValue> root = parse("[{}, [], s, 1.5, 2, true, null]");
    const std::vector<const JsonValue*> items = childrenOf(*root);
    using Query = bool (JsonValue::*)() const;
    const Query queries[] = {&JsonValue::isObject, &JsonValue::isArray,   &JsonValue::isString, &JsonValue::isDouble,
                             &JsonValue::isLong,   &JsonValue::isBoolean, &JsonValue::isNull};
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t q = 0; q < std::size(queries); ++q) EXPECT_EQ((items[i]->*queries[q])(), i == q) << i << "," << q;
        // The first two items are containers; null counts as a value like the scalars.
        EXPECT_EQ(items[i]->isValue(), i >= 2) << i;
        EXPECT_EQ(items[i]->isNumber(), i == 3 || i == 4) << i;
    }
}

TEST(JsonValueTest, GetByIndexAndByNameIgnoringCase) {
    const std::unique_ptr<JsonValue> root = parse("{Score: 1, score: 2, other: 3, \"Ünïcode\": 4}");
    // A negative index gives the first child instead of failing.
    EXPECT_EQ(root->get(-1), root->child());
    EXPECT_EQ(root->get(0)->asInt(), 1);
    EXPECT_EQ(root->get(3)->asInt(), 4);
    EXPECT_EQ(root->get(4), nullptr);
    // The first match wins. Even the exact name "score" finds Score with value 1, because it comes
    // earlier.
    EXPECT_EQ(root->get("SCORE")->asInt(), 1);
    EXPECT_EQ(root->get("score")->asInt(), 1);
    // Case is ignored beyond ASCII too.
    EXPECT_EQ(root->get("üNÏCODE")->asInt(), 4);
    // A prefix of a name is no match.
    EXPECT_EQ(root->get("scor"), nullptr);
    EXPECT_TRUE(root->has("OTHER"));
    EXPECT_FALSE(root->has("missing"));

    JsonValue empty(ValueType::array);
    // The negative index has no first child to fall back on here.
    EXPECT_EQ(empty.get(-1), nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.notEmpty());

    // Unnamed children never match a name, not even the empty one.
    const std::unique_ptr<JsonValue> array = parse("[1, 2]");
    EXPECT_EQ(array->get(""), nullptr);
    const std::unique_ptr<JsonValue> emptyName = parse("{\"\": 5}");
    EXPECT_EQ(emptyName->get("")->asInt(), 5);
}

// Unlike get, require throws when the child is missing, and it names the index or the name that
// was asked for. Names still match without regard to case.
TEST(JsonValueTest, RequireNamesTheMissingChild) {
    const std::unique_ptr<JsonValue> root = parse("{a: 1}");
    EXPECT_EQ(root->require("A").asInt(), 1);
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { root->require(3); }), "Child not found with index: 3");
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { root->require("b"); }), "Child not found with name: b");
}

TEST(JsonValueTest, GetChildIsTheFirstChildOfTheNamedChild) {
    const std::unique_ptr<JsonValue> nested = parse("{\"a\": {\"b\": 1}}");
    // The result is one level deeper than the name suggests: b, the first child of a, and not a
    // itself.
    const JsonValue* b = nested->getChild("a");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, std::optional<std::string>("b"));
    EXPECT_EQ(b->asInt(), 1);
    EXPECT_TRUE(nested->hasChild("a"));

    const std::unique_ptr<JsonValue> scalar = parse("{\"a\": 5}");
    // A child that exists but holds no children gives null, just like a missing one; has tells the
    // two apart.
    EXPECT_EQ(scalar->getChild("a"), nullptr);
    EXPECT_FALSE(scalar->hasChild("a"));
    EXPECT_TRUE(scalar->has("a"));
    EXPECT_EQ(scalar->getChild("missing"), nullptr);
}

TEST(JsonValueTest, TypedGettersWithDefault) {
    const std::unique_ptr<JsonValue> root = parse("{o: {}, a: [], n: null, i: 12, s: text, f: 2.5, b: true, c: xyz}");
    // The default is used for a missing name and also for an object, an array or a null.
    for (const char* name : {"missing", "o", "a", "n"}) {
        EXPECT_EQ(root->getInt(name, 7), 7) << name;
        EXPECT_EQ(root->getString(name, "dflt"), "dflt") << name;
        EXPECT_EQ(root->getFloat(name, 1.25f), 1.25f) << name;
        EXPECT_EQ(root->getDouble(name, 2.5), 2.5) << name;
        EXPECT_EQ(root->getLong(name, -9), -9) << name;
        EXPECT_TRUE(root->getBoolean(name, true)) << name;
        EXPECT_EQ(root->getByte(name, 3), 3) << name;
        EXPECT_EQ(root->getShort(name, 4), 4) << name;
        EXPECT_EQ(root->getChar(name, u'q'), u'q') << name;
    }
    EXPECT_EQ(root->getInt("I", 7), 12);
    EXPECT_EQ(root->getString("s", "dflt"), "text");
    // A number asked for as a string gives its text, not the default.
    EXPECT_EQ(root->getString("i", "dflt"), "12");
    EXPECT_EQ(root->getFloat("f", 0), 2.5f);
    EXPECT_TRUE(root->getBoolean("b", false));
    EXPECT_EQ(root->getChar("c", u'q'), u'x');
    // A present value that cannot convert fails even with a default.
    EXPECT_EQ(messageOf<NumberFormatException>([&] { root->getInt("s", 7); }), "For input string: \"text\"");
}

// Without a default, a missing child and a child that cannot convert fail with different exception
// types.
TEST(JsonValueTest, TypedGettersByNameAndByIndex) {
    const std::unique_ptr<JsonValue> root = parse("{n: null, i: 12, d: 2.5, b: false, s: \"Hi\"}");
    // Null is a valid answer for a string, but not for a number, as the failing getInt below
    // shows.
    EXPECT_EQ(root->getString("n"), std::nullopt);
    EXPECT_EQ(root->getString("i"), std::optional<std::string>("12"));
    EXPECT_EQ(root->getInt("i"), 12);
    EXPECT_EQ(root->getLong("i"), 12);
    EXPECT_EQ(root->getShort("i"), 12);
    EXPECT_EQ(root->getByte("i"), 12);
    EXPECT_EQ(root->getDouble("d"), 2.5);
    EXPECT_EQ(root->getFloat("d"), 2.5f);
    EXPECT_FALSE(root->getBoolean("b"));
    EXPECT_EQ(root->getChar("s"), u'H');
    EXPECT_EQ(messageOf<IllegalStateException>([&] { root->getInt("n"); }), "Value cannot be converted to int: nullValue");
    // The failure repeats the name that was looked up.
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { root->getFloat("zz"); }), "Named value not found: zz");

    EXPECT_EQ(root->getInt(1), 12);
    EXPECT_EQ(root->getString(4), std::optional<std::string>("Hi"));
    EXPECT_EQ(root->getDouble(2), 2.5);

    const std::unique_ptr<JsonValue> named = parse("{items: [1, 2]}");
    const JsonValue& items = named->require("items");
    // The message names the container and not the index; a container without a name shows as null.
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { items.getString(5); }), "Indexed value not found: items");
    const std::unique_ptr<JsonValue> unnamed = parse("[1, 2]");
    EXPECT_EQ(messageOf<IllegalArgumentException>([&] { unnamed->getString(5); }), "Indexed value not found: null");
}

/// One row per kind of node: the result (or failure message) of each scalar conversion.
struct ConversionRow {
    const char* document;  // an array holding the one node
    const char* asString;
    const char* asFloat;
    const char* asDouble;
    const char* asLong;
    const char* asInt;
    const char* asBoolean;
    const char* asByte;
    const char* asShort;
    const char* asChar;
};

// Turns a conversion's result or its exception into one string, so that a table row can hold
// either. Failures start with "! " to keep them apart from ordinary text.
template <typename T>
std::string outcome(const std::function<T()>& convert) {
    try {
        const T value = convert();
        // The branches pick the text form by type. The last one widens to a 64-bit integer, so a
        // byte or a UTF-16 unit prints as its number: the unit '3' gives "51".
        if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::optional<std::string>>) return value ? *value : "<null>";
        else if constexpr (std::is_same_v<T, float>) return floatToString(value);
        else if constexpr (std::is_same_v<T, double>) return doubleToString(value);
        else return std::to_string(static_cast<int64_t>(value));
    } catch (const std::exception& e) {
        return std::string("! ") + e.what();
    }
}

TEST(JsonValueTest, ScalarConversionTable) {
    // Text and numbers convert by different rules. The text "300" is refused as a byte because
    // parsing checks the range, while the number 300 wraps to 300 - 256 = 44. As a short, 70000
    // wraps to 70000 - 65536 = 4464, and 4294967297, one above 2^32, becomes the int 1. A double
    // first clamps: 1e30 gives the largest int, whose low byte is all ones, hence -1 as a byte and
    // 65535 as a char.
    const ConversionRow rows[] = {
        {"[\"300\"]", "300", "300.0", "300.0", "300", "300", "false", "! Value out of range. Value:\"300\" Radix:10", "300", "51"},
        {"[\"TRUE\"]", "TRUE", "! For input string: \"TRUE\"", "! For input string: \"TRUE\"",
         "! For input string: \"TRUE\"", "! For input string: \"TRUE\"", "true", "! For input string: \"TRUE\"",
         "! For input string: \"TRUE\"", "84"},
        {"[\"\"]", "", "! For input string: \"\"", "! For input string: \"\"", "! For input string: \"\"",
         "! For input string: \"\"", "false", "! For input string: \"\"", "! For input string: \"\"", "0"},
        {"[1.50]", "1.50", "1.5", "1.5", "1", "1", "true", "1", "1", "1"},
        {"[-0.0]", "-0.0", "-0.0", "-0.0", "0", "0", "false", "0", "0", "0"},
        {"[1e30]", "1e30", "1.0E30", "1.0E30", "9223372036854775807", "2147483647", "true", "-1", "-1", "65535"},
        {"[-1e30]", "-1e30", "-1.0E30", "-1.0E30", "-9223372036854775808", "-2147483648", "true", "0", "0", "0"},
        {"[300]", "300", "300.0", "300.0", "300", "300", "true", "44", "300", "300"},
        {"[70000]", "70000", "70000.0", "70000.0", "70000", "70000", "true", "112", "4464", "4464"},
        {"[4294967297]", "4294967297", "4.2949673E9", "4.294967297E9", "4294967297", "1", "true", "1", "1", "1"},
        {"[true]", "true", "1.0", "1.0", "1", "1", "true", "1", "1", "1"},
        {"[false]", "false", "0.0", "0.0", "0", "0", "false", "0", "0", "0"},
        {"[null]", "<null>", "! Value cannot be converted to float: nullValue", "! Value cannot be converted to double: nullValue",
         "! Value cannot be converted to long: nullValue", "! Value cannot be converted to int: nullValue",
         "! Value cannot be converted to boolean: nullValue", "! Value cannot be converted to byte: nullValue",
         "! Value cannot be converted to short: nullValue", "! Value cannot be converted to char: nullValue"},
        {"[{}]", "! Value cannot be converted to string: object", "! Value cannot be converted to float: object",
         "! Value cannot be converted to double: object", "! Value cannot be converted to long: object",
         "! Value cannot be converted to int: object", "! Value cannot be converted to boolean: object",
         "! Value cannot be converted to byte: object", "! Value cannot be converted to short: object",
         "! Value cannot be converted to char: object"},
        {"[[]]", "! Value cannot be converted to string: array", "! Value cannot be converted to float: array",
         "! Value cannot be converted to double: array", "! Value cannot be converted to long: array",
         "! Value cannot be converted to int: array", "! Value cannot be converted to boolean: array",
         "! Value cannot be converted to byte: array", "! Value cannot be converted to short: array",
         "! Value cannot be converted to char: array"},
    };
    for (const ConversionRow& row : rows) {
        const std::unique_ptr<JsonValue> root = parse(row.document);
        // Each document wraps its node in an array, so the node under test is the first child.
        const JsonValue& v = *root->child();
        // Calls go through lambdas so that an exception is raised inside outcome, where it is
        // caught.
        EXPECT_EQ(outcome<std::optional<std::string>>([&] { return v.asString(); }), row.asString) << row.document;
        EXPECT_EQ(outcome<float>([&] { return v.asFloat(); }), row.asFloat) << row.document;
        EXPECT_EQ(outcome<double>([&] { return v.asDouble(); }), row.asDouble) << row.document;
        EXPECT_EQ(outcome<int64_t>([&] { return v.asLong(); }), row.asLong) << row.document;
        EXPECT_EQ(outcome<int32_t>([&] { return v.asInt(); }), row.asInt) << row.document;
        // For text just "true" in any case counts as true, so "300" is false, while any non-zero
        // number in the table is true.
        EXPECT_EQ(outcome<bool>([&] { return v.asBoolean(); }), row.asBoolean) << row.document;
        EXPECT_EQ(outcome<int8_t>([&] { return v.asByte(); }), row.asByte) << row.document;
        EXPECT_EQ(outcome<int16_t>([&] { return v.asShort(); }), row.asShort) << row.document;
        // Text gives its first UTF-16 unit, or 0 when empty; a number gives the unit with that
        // code.
        EXPECT_EQ(outcome<char16_t>([&] { return v.asChar(); }), row.asChar) << row.document;
    }
}

// With no text to fall back on, the string is derived from the number itself.
TEST(JsonValueTest, NumberTextWithoutSourceText) {
    EXPECT_EQ(JsonValue(1.5).asString(), std::optional<std::string>("1.5"));
    // Large and small magnitudes switch to exponent form with at least one digit after the point.
    EXPECT_EQ(JsonValue(1.0e7).asString(), std::optional<std::string>("1.0E7"));
    EXPECT_EQ(JsonValue(1.0e-4).asString(), std::optional<std::string>("1.0E-4"));
    EXPECT_EQ(JsonValue(-0.0).asString(), std::optional<std::string>("-0.0"));
    EXPECT_EQ(JsonValue(std::nan("")).asString(), std::optional<std::string>("NaN"));
    EXPECT_EQ(JsonValue(-std::numeric_limits<double>::infinity()).asString(), std::optional<std::string>("-Infinity"));
    EXPECT_EQ(JsonValue(int64_t{-42}).asString(), std::optional<std::string>("-42"));
    // NaN counts as false although it does not equal zero, and it converts to the long 0.
    EXPECT_FALSE(JsonValue(std::nan("")).asBoolean());
    EXPECT_EQ(JsonValue(std::nan("")).asLong(), 0);
    EXPECT_TRUE(JsonValue(int64_t{2}).asBoolean());
    // Text other than "true" is false and causes no failure.
    EXPECT_EQ(JsonValue("yes").asBoolean(), false);
    // NaN is the one double that differs from itself, so this shows that the text "NaN" parses to
    // it.
    EXPECT_EQ(JsonValue("NaN").asDouble() != JsonValue("NaN").asDouble(), true);
    // The emoji needs two UTF-16 units, and the first of the pair is returned.
    EXPECT_EQ(JsonValue("😀").asChar(), u'\xD83D');
    // Two bytes in UTF-8 but one UTF-16 unit, so the whole letter comes back.
    EXPECT_EQ(JsonValue("é").asChar(), u'é');
}

TEST(JsonValueTest, ArrayConversions) {
    const std::unique_ptr<JsonValue> mixed = parse("[0, 1.5, \"True\", false]");
    // Each element converts by the rule of its own kind: 0 is false, 1.5 is not zero, and "True"
    // matches in any case.
    EXPECT_EQ(mixed->asBooleanArray(), (std::vector<bool>{false, true, true, false}));

    // Elements keep their source text, so 1.50 does not shrink to 1.5, and null becomes an empty
    // optional.
    const std::unique_ptr<JsonValue> strings = parse("[1.50, 2, true, null]");
    EXPECT_EQ(strings->asStringArray(),
              (std::vector<std::optional<std::string>>{"1.50", "2", "true", std::nullopt}));

    const std::unique_ptr<JsonValue> numbers = parse("[1, 2.5, -3, true]");
    EXPECT_EQ(numbers->asFloatArray(), (std::vector<float>{1, 2.5f, -3, 1}));
    EXPECT_EQ(numbers->asDoubleArray(), (std::vector<double>{1, 2.5, -3, 1}));
    // The fraction of 2.5 is cut off and true counts as 1.
    EXPECT_EQ(numbers->asLongArray(), (std::vector<int64_t>{1, 2, -3, 1}));
    EXPECT_EQ(numbers->asIntArray(), (std::vector<int32_t>{1, 2, -3, 1}));
    EXPECT_EQ(numbers->asByteArray(), (std::vector<int8_t>{1, 2, -3, 1}));
    EXPECT_EQ(numbers->asShortArray(), (std::vector<int16_t>{1, 2, -3, 1}));
    // The letter gives itself, the number 66 gives the unit with that code, and empty text gives
    // 0.
    EXPECT_EQ(parse("[A, 66, \"\"]")->asCharArray(), (std::vector<char16_t>{u'A', u'B', 0}));
    EXPECT_TRUE(parse("[]")->asIntArray().empty());

    const std::unique_ptr<JsonValue> withObject = parse("[1, {}]");
    // One element that cannot convert fails the whole call.
    EXPECT_EQ(messageOf<IllegalStateException>([&] { withObject->asFloatArray(); }),
              "Value cannot be converted to float: object");
    const std::unique_ptr<JsonValue> object = parse("{}");
    // The node itself must be an array. An object is refused even when empty, as is a plain
    // number.
    EXPECT_EQ(messageOf<IllegalStateException>([&] { object->asFloatArray(); }), "Value is not an array: object");
    EXPECT_EQ(messageOf<IllegalStateException>([] { JsonValue(5).asStringArray(); }), "Value is not an array: longValue");
}

TEST(JsonValueTest, RemoveUnlinksAndHandsBackTheChild) {
    const std::unique_ptr<JsonValue> root = parse("{a: 1, b: 2, c: 3}");
    // Removing what is not there gives null and leaves the tree alone.
    EXPECT_EQ(root->remove("missing"), nullptr);
    EXPECT_EQ(root->remove(7), nullptr);
    EXPECT_EQ(root->size(), 3);

    // Ownership passes to the caller, and the node comes out with no parent or neighbours, so it
    // can stand as a root.
    std::unique_ptr<JsonValue> b = root->remove("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->asInt(), 2);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->prev(), nullptr);
    EXPECT_EQ(b->next(), nullptr);
    const std::vector<const JsonValue*> rest = childrenOf(*root);
    ASSERT_EQ(rest.size(), 2u);
    // The former neighbours of the removed node must now point at each other.
    EXPECT_EQ(rest[0]->next(), rest[1]);
    EXPECT_EQ(rest[1]->name, std::optional<std::string>("c"));

    std::unique_ptr<JsonValue> first = root->remove(0);
    EXPECT_EQ(first->name, std::optional<std::string>("a"));
    // With the first child gone, its successor becomes the first and must drop its link back.
    EXPECT_EQ(root->child()->prev(), nullptr);
    EXPECT_EQ(root->child()->asInt(), 3);

    // A node can also remove itself through its parent; the returned pointer is then its owner.
    std::unique_ptr<JsonValue> last = root->child()->remove();
    EXPECT_EQ(last->asInt(), 3);
    EXPECT_EQ(root->child(), nullptr);
    EXPECT_EQ(root->size(), 0);

    // A node without a parent has nothing to be removed from.
    EXPECT_THROW(last->remove(), IllegalStateException);
}

// The sibling moves to stand beside the node. With a null sibling it is the node itself that
// moves, to the end for setNext and to the front for setPrev.
TEST(JsonValueTest, SetNextAndSetPrevMoveASiblingWithinTheParent) {
    struct Case {
        const char* what;
        int32_t node;
        bool next;  // setNext, else setPrev
        int32_t sibling;  // -1: null
        const char* order;
    };
    // Each child is a container, so the moves carry children whose parent links must follow.
    const std::vector<Case> cases = {
        {"a later sibling moves up to follow the node", 0, true, 3, "[[0],[3],[1],[2],[4]]"},
        {"an earlier sibling moves down to follow the node", 3, true, 1, "[[0],[2],[3],[1],[4]]"},
        {"the next sibling already follows", 1, true, 2, "[[0],[1],[2],[3],[4]]"},
        {"no next: the node moves to the end", 1, true, -1, "[[0],[2],[3],[4],[1]]"},
        {"the last node already has no next", 4, true, -1, "[[0],[1],[2],[3],[4]]"},
        {"an earlier sibling moves to stand before the node", 3, false, 0, "[[1],[2],[0],[3],[4]]"},
        {"a later sibling moves up to stand before the node", 1, false, 4, "[[0],[4],[1],[2],[3]]"},
        {"the previous sibling already stands before", 2, false, 1, "[[0],[1],[2],[3],[4]]"},
        {"no previous: the node moves to the front", 3, false, -1, "[[3],[0],[1],[2],[4]]"},
        {"the first node already has no previous", 0, false, -1, "[[0],[1],[2],[3],[4]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<JsonValue> root = parse("[[0],[1],[2],[3],[4]]");
        JsonValue* node = root->get(c.node);
        // The check for -1 matters because get(-1) would return the first child instead of null.
        JsonValue* sibling = c.sibling >= 0 ? root->get(c.sibling) : nullptr;
        // The checks below use the returned reference and not the two pointers taken before the
        // move, since a move changes the children's places.
        JsonValue& moved = c.next ? node->setNext(sibling) : node->setPrev(sibling);
        EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>(c.order));
        checkLinksBelow(*root);
        // The node handed back is the same node at its new place, beside the moved sibling.
        EXPECT_EQ(moved.require(0).asInt(), c.node);
        EXPECT_EQ(moved.parent(), root.get());
        // Looks on the side that was set; with no sibling given, there must be no neighbour on
        // that side.
        const JsonValue* beside = c.next ? moved.next() : moved.prev();
        if (c.sibling >= 0) {
            ASSERT_NE(beside, nullptr);
            EXPECT_EQ(beside->require(0).asInt(), c.sibling);
        } else {
            EXPECT_EQ(beside, nullptr);
        }
    }
}

TEST(JsonValueTest, SetNextRelinksSiblingsIntoOrder) {
    // A caller sorting members by value, moving each after the last smaller one before it.
    const std::unique_ptr<JsonValue> root = parse("{d: {v: 3}, b: {v: 1}, e: {v: 4}, a: {v: 0}, c: {v: 2}}");
    // Insertion sort: the children before index i are in order when a round starts. Node b with
    // value 1 finds only the larger 3 before it and goes to the front. Node c with value 2 passes
    // 4 and 3 and is placed after the 1.
    for (int32_t i = 1; i < root->size(); ++i) {
        JsonValue* node = root->get(i);
        // Taken before the search, so the comparison does not depend on the node's place.
        const int32_t value = node->getInt("v");
        int32_t before = i - 1;
        while (before >= 0 && root->get(before)->getInt("v") > value) --before;
        // An index below zero means that no earlier value is smaller or equal, so the node becomes
        // the first.
        if (before < 0) node->setPrev(nullptr);
        else root->get(before)->setNext(node);
    }
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>(R"({"a":{"v":0},"b":{"v":1},"c":{"v":2},"d":{"v":3},"e":{"v":4}})"));
    checkLinksBelow(*root);
    // The path is built from parent links, so it shows that the grandchildren followed their moved
    // parents.
    EXPECT_EQ(root->require("c").require("v").trace(), "{}.c.v");
}

// A node with another parent, a node from another tree, the node itself, its own child and a
// separate root are all refused.
TEST(JsonValueTest, SetNextAndSetPrevTakeOnlySiblings) {
    const std::unique_ptr<JsonValue> root = parse("{a: [1, 2], b: [3]}");
    const std::unique_ptr<JsonValue> other = parse("[9]");
    JsonValue& a = root->require("a");
    JsonValue* one = a.get(0);
    const std::vector<std::pair<std::function<void()>, std::string>> refused = {
        {[&] { one->setNext(root->require("b").get(0)); }, "next is not a sibling of this node."},
        {[&] { one->setPrev(other->get(0)); }, "prev is not a sibling of this node."},
        {[&] { one->setNext(one); }, "next is not a sibling of this node."},
        {[&] { one->setPrev(one); }, "prev is not a sibling of this node."},
        {[&] { a.setNext(one); }, "next is not a sibling of this node."},
        {[&] { root->setNext(other.get()); }, "next is not a sibling of this node."},
        {[&] { other->setPrev(root.get()); }, "prev is not a sibling of this node."},
    };
    for (const auto& [action, message] : refused) {
        // After each refusal both trees print as before, so a rejected move must leave nothing
        // half done.
        EXPECT_EQ(messageOf<IllegalArgumentException>(action), message);
        EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>(R"({"a":[1,2],"b":[3]})"));
        EXPECT_EQ(other->toJson(OutputType::json), std::optional<std::string>("[9]"));
    }
    // A node standing alone has no siblings to move among.
    EXPECT_EQ(&root->setNext(nullptr), root.get());
    EXPECT_EQ(&other->setPrev(nullptr), other.get());
    checkLinksBelow(*root);
}

TEST(JsonValueTest, AddChildAppendsAndChecksNames) {
    JsonValue object(ValueType::object);
    // The name is given with the call, so the new node needs none of its own.
    object.addChild("a", std::make_unique<JsonValue>(1));
    JsonValue& b = object.addChild("b", std::make_unique<JsonValue>("two"));
    EXPECT_EQ(b.parent(), &object);
    EXPECT_EQ(childrenOf(object).size(), 2u);
    EXPECT_EQ(object.getString("b"), std::optional<std::string>("two"));

    auto unnamed = std::make_unique<JsonValue>(5);
    // The message shows the value of the nameless node, as there is no name to report.
    EXPECT_EQ(messageOf<IllegalStateException>([&] { object.addChild(std::move(unnamed)); }),
              "An object child requires a name: 5");
    // The refused child was not counted or linked.
    EXPECT_EQ(object.size(), 2);

    JsonValue array(ValueType::array);
    // Arrays take children without names.
    array.addChild(std::make_unique<JsonValue>(1));
    array.addChild(std::make_unique<JsonValue>(ValueType::object));
    EXPECT_EQ(childrenOf(array).size(), 2u);
    EXPECT_EQ(array.toJson(OutputType::json), std::optional<std::string>("[1,{}]"));
}

// Replacing matches names exactly, whereas get ignores case. Here get("score") would find Score
// first, but setChild must replace the second member and keep its position.
TEST(JsonValueTest, SetChildReplacesTheExactNameInPlace) {
    const std::unique_ptr<JsonValue> root = parse("{Score: 1, score: 2, x: 3}");
    JsonValue& placed = root->setChild("score", std::make_unique<JsonValue>(20));
    EXPECT_EQ(placed.parent(), root.get());
    EXPECT_EQ(root->size(), 3);
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>("{\"Score\":1,\"score\":20,\"x\":3}"));
    // Called for the link checks it makes; the returned list is not needed.
    childrenOf(*root);

    root->setChild("Score", std::make_unique<JsonValue>(10));
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>("{\"Score\":10,\"score\":20,\"x\":3}"));
    childrenOf(*root);

    // A name with no exact match is appended at the end.
    root->setChild("new", std::make_unique<JsonValue>(true));
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>("{\"Score\":10,\"score\":20,\"x\":3,\"new\":true}"));

    JsonValue empty(ValueType::object);
    empty.setChild("only", std::make_unique<JsonValue>(1));
    EXPECT_EQ(empty.toJson(OutputType::json), std::optional<std::string>("{\"only\":1}"));

    EXPECT_EQ(messageOf<IllegalStateException>([&] { root->setChild(std::make_unique<JsonValue>("v")); }),
              "An object child requires a name: v");
}

TEST(JsonValueTest, IteratorWalksAndRemoves) {
    const std::unique_ptr<JsonValue> root = parse("[1, 2, 3]");
    JsonValue::JsonIterator it = root->iterator();
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.next().asInt(), 1);
    // Removes the child that next returned last, and the walk then goes on with the one after it.
    it.remove();
    EXPECT_EQ(root->size(), 2);
    EXPECT_EQ(root->child()->asInt(), 2);
    EXPECT_EQ(root->child()->prev(), nullptr);
    std::vector<int32_t> rest;
    // Looping over the iterator continues from where it stands, so it yields 2 and 3 and leaves
    // the iterator used up.
    for (JsonValue& item : it) rest.push_back(item.asInt());
    EXPECT_EQ(rest, (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(it.hasNext());
    EXPECT_THROW(it.next(), NoSuchElementException);

    // Removing the middle while walking relinks both neighbours.
    const std::unique_ptr<JsonValue> three = parse("[a, b, c]");
    JsonValue::JsonIterator walk = three->iterator();
    walk.next();
    walk.next();
    walk.remove();
    // After the middle child is removed, the walk still reaches the one behind it.
    EXPECT_EQ(walk.next().asString(), std::optional<std::string>("c"));
    EXPECT_EQ(three->toJson(OutputType::json), std::optional<std::string>("[\"a\",\"c\"]"));
    childrenOf(*three);

    JsonValue::JsonIterator fresh = three->iterator();
    // There is nothing to remove before the first next, nor a second time after the same next.
    EXPECT_THROW(fresh.remove(), IllegalStateException);
    fresh.next();
    fresh.remove();
    EXPECT_THROW(fresh.remove(), IllegalStateException);

    const std::unique_ptr<JsonValue> named = parse("{list: [4, 5], x: 1}");
    std::vector<int32_t> list;
    // Walks the children of the named child, found without regard to case.
    for (JsonValue& item : named->iterator("LIST")) list.push_back(item.asInt());
    EXPECT_EQ(list, (std::vector<int32_t>{4, 5}));
    // A missing name gives an iterator with nothing in it instead of a failure.
    EXPECT_FALSE(named->iterator("missing").hasNext());
}

// The copy keeps its name and its whole subtree but has no parent or siblings, whatever place the
// source had.
TEST(JsonValueTest, DeepCopyIsADetachedRoot) {
    const std::unique_ptr<JsonValue> root = parse("{a: [1, {b: x}], c: 2.50}");
    const JsonValue& a = root->require("a");
    JsonValue copy(a);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.next(), nullptr);
    EXPECT_EQ(copy.prev(), nullptr);
    EXPECT_EQ(copy.name, std::optional<std::string>("a"));
    EXPECT_EQ(copy.toJson(OutputType::json), std::optional<std::string>("[1,{\"b\":\"x\"}]"));
    childrenOf(copy);
    childrenOf(*copy.get(1));

    // Edits below and directly in the copy must leave the source tree as it was.
    copy.get(1)->setChild("b", std::make_unique<JsonValue>("changed"));
    copy.remove(0);
    // Printing formats the double and gives 2.5, while the next check shows that asString returns
    // the source text 2.50, even from a copy.
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>("{\"a\":[1,{\"b\":\"x\"}],\"c\":2.5}"));
    EXPECT_EQ(JsonValue(root->require("c")).asString(), std::optional<std::string>("2.50"));
}

// One stack frame per level or per sibling could exhaust the call stack at these sizes, so
// copying, printing and destroying have to work without recursion.
TEST(JsonValueTest, HugeAndDeepTreesCopyAndDestroyWithoutRecursion) {
    JsonValue wide(ValueType::array);
    for (int i = 0; i < 200000; ++i) wide.addChild(std::make_unique<JsonValue>(i));
    JsonValue wideCopy(wide);
    EXPECT_EQ(wideCopy.get(199999)->asInt(), 199999);

    auto deep = std::make_unique<JsonValue>(ValueType::array);
    JsonValue* tip = deep.get();
    // Each new array becomes the parent of the next one, which gives a chain of 200000 levels
    // below the root.
    for (int i = 0; i < 200000; ++i) tip = &tip->addChild(std::make_unique<JsonValue>(ValueType::array));
    JsonValue deepCopy(*deep);
    int depth = 0;
    for (const JsonValue* node = &deepCopy; node->child() != nullptr; node = node->child()) ++depth;
    EXPECT_EQ(depth, 200000);
    // The root contributes "[]" and each level below it "[0]", so the length is 2 + 3 * 200000.
    EXPECT_EQ(tip->trace().size(), 2u + 3u * 200000u);
    // There are 200001 arrays in the chain, and each prints two brackets.
    EXPECT_EQ(deep->toJson(OutputType::json)->size(), 2u * 200001u);
    // Destroys the deep tree inside the test body; tip must not be used after this.
    deep.reset();
}

// Source text must survive parsing, copying and direct construction, whatever its number of
// digits, and the double read must still be exact.
TEST(JsonValueTest, NumbersKeepTheTextTheyWereReadFrom) {
    // Plain texts whose digits follow from the double, texts with more digits than the double
    // keeps, and the forms that keep their text as it is.
    std::vector<std::string> texts = {"1.50",  "-0.0",      "0.0",      "0.000123", "-65.613616999999977",
                                      "43.420273000000008", "1e5",  "1.5E3",    "-2.5e-10", ".5",
                                      "007",   "007.5",     "-0",       "+5",       "12345678901234567890.5",
                                      "0.10000000000000000000001",      "9223372036854775807"};
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        const int count = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
        // The index of the last digit before the decimal point. For digits 1234 and point 1 the
        // text is 12.34; when it is the last index, no fraction is added.
        const size_t point = random() % digits.size();
        std::string text = (random() % 2 != 0 ? "-" : "") + digits.substr(0, point + 1);
        if (point + 1 < digits.size()) text += "." + digits.substr(point + 1);
        else if (digits.size() > 18) text += ".5";  // a whole number beyond the long range reads as text
        texts.push_back(text);
    }
    std::string document = "[";
    // Leaves a comma after the last number, which the reader accepts without adding an element;
    // the size check below relies on that.
    for (const std::string& text : texts) document += text + ",";
    document += "]";
    const std::unique_ptr<JsonValue> root = parse(document);
    // Stops the test on a mismatch, because the loop looks up one child for each text.
    ASSERT_EQ(root->size(), static_cast<int32_t>(texts.size()));
    // Taken before the comparisons, to show that copying carries the text along.
    const JsonValue copy(*root);
    for (size_t i = 0; i < texts.size(); ++i) {
        const JsonValue& read = *root->get(static_cast<int32_t>(i));
        ASSERT_TRUE(read.isNumber()) << texts[i];
        EXPECT_EQ(read.asString(), texts[i]);
        EXPECT_EQ(copy.get(static_cast<int32_t>(i))->asString(), texts[i]);
        // Texts read as long have no double value to compare, so they skip this part.
        if (read.isDouble()) {
            const std::optional<double> expected = parseDouble(texts[i]);
            ASSERT_TRUE(expected.has_value()) << texts[i];
            // Comparing bits tells -0.0 from 0.0, which == treats as equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(read.asDouble()), std::bit_cast<uint64_t>(*expected)) << texts[i];
            // A node built from a value and its text must behave like the one the reader made.
            const JsonValue made(*expected, texts[i]);
            EXPECT_EQ(made.asString(), texts[i]);
            EXPECT_EQ(std::bit_cast<uint64_t>(made.asDouble()), std::bit_cast<uint64_t>(*expected)) << texts[i];
        }
    }
    // A text that is not the value's stays as given.
    EXPECT_EQ(JsonValue(2.5, "2.50000000000000000001").asString(), "2.50000000000000000001");
    EXPECT_EQ(JsonValue(2.5, "3.5").asString(), "3.5");
    EXPECT_EQ(JsonValue(2.5, "-2.5").asString(), "-2.5");
    // The same holds for long values, even when the text is no number at all.
    EXPECT_EQ(JsonValue(int64_t{5}, "05").asString(), "05");
    EXPECT_EQ(JsonValue(int64_t{5}, "five").asString(), "five");
}

TEST(JsonValueTest, SettersAndSetTypeKeepTheStorageTheyDoNotChange) {
    JsonValue number(int64_t{5});
    // Changes the kind and the text but leaves the number 5 in place, so switching back to long
    // brings it out again.
    number.set("s");
    number.setType(ValueType::longValue);
    EXPECT_EQ(number.asLong(), 5);
    EXPECT_EQ(number.asString(), "s");  // the text stays, and a long shows its text

    JsonValue half(2.5);
    // The double 2.5 stays stored beneath the boolean. The text "true" goes with the boolean kind
    // and is gone once the kind is double again.
    half.set(true);
    EXPECT_EQ(half.asString(), "true");
    half.setType(ValueType::doubleValue);
    EXPECT_EQ(half.asDouble(), 2.5);
    EXPECT_EQ(half.asString(), "2.5");

    // 2^53 + 1 is the first whole number a double cannot hold; it rounds to 9007199254740992.
    // Getting the exact value back afterwards shows that setType did not convert the stored long.
    constexpr int64_t kBeyondDoubles = (int64_t{1} << 53) + 1;
    JsonValue large(kBeyondDoubles);
    large.setType(ValueType::doubleValue);
    EXPECT_EQ(large.asDouble(), 9007199254740992.0);
    large.setType(ValueType::longValue);
    EXPECT_EQ(large.asLong(), kBeyondDoubles);

    JsonValue text("kept");
    // The null kind hides the text without erasing it.
    text.setType(ValueType::nullValue);
    EXPECT_EQ(text.asString(), std::nullopt);
    text.setType(ValueType::stringValue);
    EXPECT_EQ(text.asString(), "kept");
    JsonValue none(ValueType::nullValue);
    // Turning a null node into a string does not invent empty text.
    none.setType(ValueType::stringValue);
    EXPECT_EQ(none.asString(), std::nullopt);

    // A scalar may hold children, and a container turned scalar keeps them.
    JsonValue seven(int64_t{7});
    JsonValue& added = seven.addChild(std::make_unique<JsonValue>("child"));
    EXPECT_EQ(added.parent(), &seven);
    EXPECT_EQ(seven.size(), 1);
    EXPECT_EQ(seven.asLong(), 7);
    const std::unique_ptr<JsonValue> object = parse("{a: [1, 2], b: x}");
    object->setType(ValueType::longValue);
    // A container has no number stored, so it reads as 0.
    EXPECT_EQ(object->asLong(), 0);
    // The children can still be reached while the node counts as a number.
    EXPECT_EQ(object->require("a").getInt(1), 2);
    // Gives the former object a number and a text; its children are untouched, as the return to
    // the object kind shows.
    object->set(3.25, "3.250");
    object->setType(ValueType::object);
    EXPECT_EQ(object->toJson(OutputType::json), "{\"a\":[1,2],\"b\":\"x\"}");
    object->setType(ValueType::doubleValue);
    EXPECT_EQ(object->asString(), "3.250");
    // The copy must carry both the number's text and the children.
    const JsonValue copy(*object);
    EXPECT_EQ(copy.asString(), "3.250");
    EXPECT_EQ(copy.require("b").asString(), "x");
    checkLinksBelow(copy);
}

TEST(JsonValueTest, ChildrenStayLinkedThroughAddingRemovingAndReplacing) {
    const std::unique_ptr<JsonValue> root = parse("{p: {}, q: {r: [1, {s: 2}]}, t: {u: 3}, v: 4}");
    checkLinksBelow(*root);
    // Enough children that the block moves several times.
    for (int i = 0; i < 100; ++i) root->addChild("n" + std::to_string(i), std::make_unique<JsonValue>(i));
    checkLinksBelow(*root);
    // The path goes through a name, an index and a name again, so it checks parent links on each
    // level after the many additions.
    EXPECT_EQ(root->require("q").require("r").get(1)->require("s").trace(), "{}.q.r[1].s");

    std::unique_ptr<JsonValue> p = root->remove("p");
    EXPECT_EQ(p->parent(), nullptr);
    // Taking out p shifts the children behind it, and r must still name the current place of q as
    // its parent.
    EXPECT_EQ(root->require("q").require("r").parent(), root->get("q"));
    checkLinksBelow(*root);

    std::unique_ptr<JsonValue> q = root->remove("q");
    // q has left the tree for storage of its own, and its children must point there.
    EXPECT_EQ(q->require("r").parent(), q.get());
    EXPECT_EQ(q->require("r").get(1)->parent(), q->get("r"));
    checkLinksBelow(*q);
    EXPECT_EQ(q->toJson(OutputType::json), "{\"r\":[1,{\"s\":2}]}");

    root->setChild(std::move(q));  // no child is named "q" any more: appended
    // The replacement brings children and grandchildren, whose parent links must lead to the node
    // in its new place.
    JsonValue& replaced = root->setChild("t", parse("[[5]]"));
    EXPECT_EQ(replaced.get(0)->get(0)->parent()->parent(), &replaced);
    // With p gone and q moved to the end, t is the first child and keeps that place when replaced.
    EXPECT_EQ(root->get(0), &replaced);
    checkLinksBelow(*root);

    JsonValue::JsonIterator walk = root->iterator();
    walk.next();
    walk.next();
    // Removes v, the second child.
    walk.remove();
    checkLinksBelow(*root);
    // Four members plus 100 make 104; removing p and v leaves 102, as q was taken out and put
    // back.
    EXPECT_EQ(root->size(), 102);
    EXPECT_EQ(root->toJson(OutputType::json)->substr(0, 24), "{\"t\":[[5]],\"n0\":0,\"n1\":1");
}

// Compact output formats doubles anew, so 1.50 prints as 1.5 while 1.0 keeps one digit after the
// point.
TEST(JsonValueTest, CompactText) {
    const std::unique_ptr<JsonValue> root = parse("[1.0, 2, true, null, 1.50, \"a b\", {}, []]");
    EXPECT_EQ(root->toJson(OutputType::json), std::optional<std::string>("[1.0,2,true,null,1.5,\"a b\",{},[]]"));
    // A string at the root is given as its bare text, without quotes.
    EXPECT_EQ(JsonValue("a b").toJson(OutputType::json), std::optional<std::string>("a b"));
    // A null root yields an empty optional and not the text "null".
    EXPECT_EQ(JsonValue(ValueType::nullValue).toJson(OutputType::json), std::nullopt);
    const std::unique_ptr<JsonValue> object = parse("{\"s\": \"a b\", n: {x: 1}}");
    EXPECT_EQ(object->toJson(OutputType::json), std::optional<std::string>("{\"s\":\"a b\",\"n\":{\"x\":1}}"));
    // The three forms differ in quoting: json quotes names and strings, javascript leaves simple
    // names bare, and minimal also leaves simple strings bare.
    EXPECT_EQ(object->toJson(OutputType::javascript), std::optional<std::string>("{s:\"a b\",n:{x:1}}"));
    EXPECT_EQ(object->toJson(OutputType::minimal), std::optional<std::string>("{s:a b,n:{x:1}}"));
}

TEST(JsonValueTest, DoubleText) {
    struct Case {
        double value;
        const char* json;
        const char* minimal;
    };
    // NaN and the infinities have no JSON form and print as null, while minimal output writes them
    // by name. Negative zero loses its sign here, although asString keeps it. The largest long
    // rounds to 2^63 as a double, hence the last digits of its text.
    const Case cases[] = {
        {5.0, "5.0", "5.0"},
        {1.5, "1.5", "1.5"},
        {-0.0, "0.0", "0.0"},
        {1e20, "1.0E20", "1.0E20"},
        {9223372036854775807.0, "9.223372036854776E18", "9.223372036854776E18"},
        {std::nan(""), "null", "NaN"},
        {std::numeric_limits<double>::infinity(), "null", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "null", "-Infinity"},
    };
    for (const Case& c : cases) {
        JsonValue array(ValueType::array);
        // The text is deliberately unlike the number, to show that printing formats the double.
        array.addChild(std::make_unique<JsonValue>(c.value, "source text is not used"));
        EXPECT_EQ(*array.toJson(OutputType::json), std::string("[") + c.json + "]") << c.value;
        EXPECT_EQ(array.prettyPrint(OutputType::minimal, 80), std::string("[ ") + c.minimal + " ]") << c.value;
    }
}

TEST(JsonValueTest, PrettyPrintLayouts) {
    struct Case {
        const char* document;
        OutputType type;
        int32_t columns;
        bool wrapNumeric;
        const char* expected;
    };
    // The text up to the closing bracket has to fit: the 18 characters of the two-member object
    // fit at 17 columns but not at 16. Arrays of numbers stay on one line even at 0 columns unless
    // wrapNumeric is set. Broken over lines, minimal output drops the commas. The root's children
    // are not indented; each deeper level adds a tab.
    const Case cases[] = {
        {"{\"a\": 1, \"b\": [1, 2]}", OutputType::minimal, 0, false, "{\na: 1\nb: [ 1, 2 ]\n}"},
        {"{\"a\": 1, \"b\": [1, 2]}", OutputType::json, 0, false, "{\n\"a\": 1,\n\"b\": [ 1, 2 ]\n}"},
        {"{\"a\": 1, \"b\": 2}", OutputType::json, 17, false, "{ \"a\": 1, \"b\": 2 }"},
        {"{\"a\": 1, \"b\": 2}", OutputType::json, 16, false, "{\n\"a\": 1,\n\"b\": 2\n}"},
        {"{a: 1, b: 2}", OutputType::minimal, 80, false, "{ a: 1, b: 2 }"},
        {"[1, 2, 3]", OutputType::minimal, 0, false, "[ 1, 2, 3 ]"},
        {"[1, 2, 3]", OutputType::minimal, 0, true, "[\n1\n2\n3\n]"},
        {"[1, 2, 3]", OutputType::json, 0, true, "[\n1,\n2,\n3\n]"},
        {"[x, 2]", OutputType::minimal, 0, false, "[\nx\n2\n]"},
        {"[x, 2]", OutputType::minimal, 7, false, "[ x, 2 ]"},
        {"[]", OutputType::json, 0, false, "[]"},
        {"\"s\"", OutputType::json, 0, false, "\"s\""},
        {"{a:{b:{c:[1,{d:1}]}}}", OutputType::json, 0, false,
         "{\n\"a\": {\n\t\"b\": {\n\t\t\"c\": [\n\t\t\t1,\n\t\t\t{\n\t\t\t\t\"d\": 1\n\t\t\t}\n\t\t]\n\t}\n}\n}"},
        // Columns count UTF-16 units: "é" is one, "😀" two.
        {"[\"ééé\"]", OutputType::json, 8, false, "[ \"ééé\" ]"},
        {"[\"😀😀\"]", OutputType::json, 9, false, "[ \"😀😀\" ]"},
        {"[\"😀😀\"]", OutputType::json, 8, false, "[\n\"😀😀\"\n]"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<JsonValue> root = parse(c.document);
        JsonValue::PrettyPrintSettings settings;
        settings.outputType = c.type;
        settings.singleLineColumns = c.columns;
        settings.wrapNumericArrays = c.wrapNumeric;
        EXPECT_EQ(root->prettyPrint(settings), c.expected) << c.document << " @" << c.columns;
    }
}

// Writing to a sink uses a layout rule without a column setting: here six simple members stay on
// one line and seven are broken up.
TEST(JsonValueTest, PrettyPrintToASink) {
    io::StringWriter seven;
    parse("{a:1,b:2,c:3,d:4,e:5,f:6,g:7}")->prettyPrint(OutputType::minimal, seven);
    EXPECT_EQ(seven.toString(), "{\na: 1\nb: 2\nc: 3\nd: 4\ne: 5\nf: 6\ng: 7\n}");
    io::StringWriter six;
    parse("{a:1,b:2,c:3,d:4,e:5,f:6}")->prettyPrint(OutputType::minimal, six);
    EXPECT_EQ(six.toString(), "{ a: 1, b: 2, c: 3, d: 4, e: 5, f: 6 }");
    io::StringWriter nested;
    parse("{list: [1, {x: [a, b]}]}")->prettyPrint(OutputType::json, nested);
    // The innermost array fits on one line, while the list and the object around it, which hold
    // containers, are broken up.
    EXPECT_EQ(nested.toString(), "{\n\"list\": [\n\t1,\n\t{\n\t\t\"x\": [ \"a\", \"b\" ]\n\t}\n]\n}");
}

TEST(JsonValueTest, ToStringIsTheDebuggingForm) {
    JsonValue named(int64_t{3});
    named.setName("x");
    // A name is put before the value.
    EXPECT_EQ(named.toString(), "x: 3");
    EXPECT_EQ(JsonValue(ValueType::object).toString(), "{}");
    EXPECT_EQ(JsonValue(ValueType::nullValue).toString(), "null");
    const std::unique_ptr<JsonValue> root = parse("{outer: {a: \"b c\", d: [1]}}");
    // Strings appear without quotes and members without commas, as in minimal output.
    EXPECT_EQ(root->require("outer").toString(), "outer: {\na: b c\nd: [ 1 ]\n}");
}

TEST(JsonValueTest, TraceNamesThePathFromTheRoot) {
    const std::unique_ptr<JsonValue> root = parse("{\"a\": [1, {\"b.c\": 2, \"q\\\"d.\": 3}]}");
    const JsonValue& a = root->require("a");
    // A name with a dot is quoted, as it would otherwise look like two steps of the path.
    EXPECT_EQ(a.get(1)->require("b.c").trace(), "{}.a[1].\"b.c\"");
    // Quotes inside such a name are escaped.
    EXPECT_EQ(a.get(1)->require("q\"d.").trace(), "{}.a[1].\"q\\\"d.\"");
    EXPECT_EQ(a.get(0)->trace(), "{}.a[0]");
    EXPECT_EQ(root->trace(), "{}");
    // A lone scalar adds nothing to the path; a root container shows as its pair of brackets.
    EXPECT_EQ(JsonValue(5).trace(), "");
    EXPECT_EQ(parse("[1, 2]")->get(1)->trace(), "[][1]");
}

TEST(JsonValueTest, UnknownKindCannotBePrinted) {
    // The kinds run from 0 to 6, so 9 matches none of them and the message can give just the
    // number.
    const JsonValue broken(static_cast<ValueType>(9));
    EXPECT_EQ(messageOf<SerializationException>([&] { broken.prettyPrint(OutputType::json, 0); }), "Unknown object type: 9");
}

TEST(JsonValueTest, PrintedTextReadsBackTheSameTree) {
    // The documents hold what a printer could get wrong: control characters, names and strings
    // that look like comments, brackets or separators, and the strings "true" and "null", which
    // unquoted would read back as another kind.
    const char* documents[] = {
        "{\"name\": \"tab\\there\", \"ctl\": \"\\u0001\\u001f\", \"ls\": \"\\u2028\", \"ff\": \"end\\f\", \"sp\": \"end \"}",
        "{\"k \": 1, \"\": 2, \"a:b\": [\"//x\", \"/*y\", \"true\", \"null\", \"\", \"}\", \"{x\", \"q\\\"q\"]}",
        "[1.5, -2, 1e300, -0.0, true, false, null, {\"nested\": {\"deep\": [[], {}]}}]",
    };
    for (const char* document : documents) {
        const std::unique_ptr<JsonValue> original = parse(document);
        // The standard form of the first parse is the yardstick, so what printing drops, such as
        // the sign of -0.0, does not count as a difference.
        const std::string expected = *original->toJson(OutputType::json);
        for (const OutputType type : {OutputType::json, OutputType::javascript, OutputType::minimal}) {
            // Each dialect is read back and printed as json again, first from its compact and then
            // from its pretty form.
            const std::unique_ptr<JsonValue> compact = parse(*original->toJson(type));
            EXPECT_EQ(*compact->toJson(OutputType::json), expected) << enumName(type) << " " << document;
            const std::unique_ptr<JsonValue> pretty = parse(original->prettyPrint(type, 40));
            EXPECT_EQ(*pretty->toJson(OutputType::json), expected) << enumName(type) << " " << document;
        }
    }
}

}  // namespace
}  // namespace doz::utils
