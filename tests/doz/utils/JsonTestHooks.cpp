/*
 * Exercises the mapper's extension points by driving a Json instance and comparing exact output
 * text or the records read back. The serializers, the self-mapping record and the enum traits
 * declared here plug into the mapper, which finds a record's fields through its static describe
 * function. Each test builds its own Json, so a serializer, tag or setting made in one test does
 * not reach another. Tests that write by hand must set a writer first and then close objects and
 * arrays in the reverse of the order they opened them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JsonTestRecords.h"
#include "doz/files/FileHandle.h"
#include "doz/io/InputStream.h"
#include "doz/io/Reader.h"
#include "doz/io/Writer.h"
#include "doz/utils/Json.h"
#include "doz/utils/reflect/ClassReflection.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using namespace testrecords;
using OT = JsonWriter::OutputType;

enum class Mood { calm, angry };

}  // namespace
}  // namespace doz::utils

// A specialization must be declared in a namespace that encloses the primary template, so the
// unnamed namespace is closed before it and reopened after it. Mood can still be named as
// doz::utils::Mood from here.
template <>
struct doz::utils::EnumTraits<doz::utils::Mood> {
    static constexpr std::string_view typeName = "test.Mood";
    // Entries follow the declaration order of the enumerators: angry has value 1 and so pairs with
    // the second entry. Reordering one without the other would change the written names.
    static constexpr std::array<std::string_view, 2> names{"calm", "angry"};
    // These differ from the names in more than case, so a test can tell which of the two forms was
    // written or accepted.
    static constexpr std::array<std::string_view, 2> texts{"Calm!", "Angry!"};
};

namespace doz::utils {
namespace {

// Members that still equal those of a fresh Envelope are left out of the output, so the expected
// texts below hold just what a test changed. The unique_ptr member makes the record move-only.
struct Envelope {
    std::string kind;
    std::unique_ptr<JsonValue> payload;
    Mood mood = Mood::calm;
    Card card;
    static void describe(reflect::TypeBuilder<Envelope>& t) {
        t.name("test.Envelope").field("kind", &Envelope::kind).field("payload", &Envelope::payload).field("mood", &Envelope::mood).field("card", &Envelope::card);
    }
};

// Cards travel as "rank/suit" text.
class CardText : public Json::TypedSerializer<Card> {
public:
    // Goes straight to the underlying writer to emit one string in place of an object. Card{9,
    // Suit::clubs} becomes "9/clubs".
    void write(Json& json, const Card& card, const reflect::TypeDescriptor*) override {
        json.getWriter()->value(std::to_string(card.rank) + "/" + std::string(enumName(card.suit)));
    }
    // Splits at the first slash: for "9/clubs" the slash is at index 1, so the rank is "9" and the
    // suit starts at index 2. The rank part must be a number, since std::stoi throws
    // std::invalid_argument otherwise, as it does for the empty text a null node gives.
    Card read(Json&, const JsonValue& data) override {
        const std::string text = data.asString().value_or("");
        const size_t slash = text.find('/');
        return Card{std::stoi(text.substr(0, slash)), enumValueOf<Suit>(text.substr(slash + 1))};
    }
};

// Handles its own mapping and remembers what it was handed, so a test can check that read ran and
// on which kind of node.
struct Counter : Json::Serializable {
    int32_t reads = 0;
    // Starts at a kind the tests do not look for, so a match on nullValue or array proves that
    // read stored it.
    JsonValue::ValueType seen = JsonValue::ValueType::object;
    void write(Json& json) const override { json.writeValue("reads", reads); }
    void read(Json&, const JsonValue& data) override {
        ++reads;
        seen = data.type();
    }
    // Lists a name and no fields, because write and read above do the mapping.
    static void describe(reflect::TypeBuilder<Counter>& t) { t.name("test.Counter"); }
};

struct Holder {
    // Starts null, which separates a member that was absent from one that was read into a new
    // Counter.
    std::shared_ptr<Counter> counter;
    static void describe(reflect::TypeBuilder<Holder>& t) { t.name("test.Holder").field("counter", &Holder::counter); }
};

// The registered serializer takes over the whole Card in both directions, even though the card is
// a field inside another record.
TEST(JsonHooksTest, TypedSerializerWritesAndReadsWholeValue) {
    Json json(OT::json);
    json.setSerializer<Card>(std::make_shared<CardText>());
    Envelope envelope;
    envelope.card = Card{9, Suit::clubs};
    const std::string text = json.toJson(envelope);
    // The other three members keep their defaults and are omitted.
    EXPECT_EQ(text, R"({"card":"9/clubs"})");
    EXPECT_EQ(json.fromJson<Envelope>(text).card, (Card{9, Suit::clubs}));
    EXPECT_NE(json.getSerializer(reflect::typeOf<Card>()), nullptr);
    // The lookup goes by the registered type itself: Player holds cards, yet has no serializer of
    // its own.
    EXPECT_EQ(json.getSerializer(reflect::typeOf<Player>()), nullptr);
}

TEST(JsonHooksTest, ReadOnlySerializerWritesNothing) {
    class Zero : public Json::ReadOnlySerializer {
    public:
        // The target comes as an untyped pointer, so the cast is right just because this
        // serializer is registered for Card and nothing else.
        void read(Json&, const JsonValue&, const reflect::TypeDescriptor&, void* target) override { static_cast<Card*>(target)->rank = 99; }
    };
    Json json(OT::json);
    json.setSerializer<Card>(std::make_shared<Zero>());
    EXPECT_EQ(json.fromJson<Card>("{}").rank, 99);
    // A bare number is no valid object for a Card, but the hook runs before any such check and
    // ignores the data, so 99 comes out again.
    EXPECT_EQ(json.fromJson<Card>("5").rank, 99);
}

// A JsonValue member takes its part of the document as a tree, without mapping it to a record.
TEST(JsonHooksTest, JsonTreesPassThroughFields) {
    Json json(OT::json);
    Envelope envelope = json.fromJson<Envelope>(R"({"kind":"chat","payload":{"text":"hi","n":[1,2.5,null,true]}})");
    ASSERT_NE(envelope.payload, nullptr);
    EXPECT_EQ(envelope.payload->getString("text", ""), "hi");
    // The tree goes back out with the same member order and number kinds and without a class tag.
    // The explicit null inside the array is kept, while unchanged record members are dropped.
    EXPECT_EQ(json.toJson(envelope), R"({"kind":"chat","payload":{"text":"hi","n":[1,2.5,null,true]}})");
    // A JSON null gives a null pointer here, not a node of kind nullValue.
    EXPECT_EQ(json.fromJson<Envelope>(R"({"payload":null})").payload, nullptr);
}

// The payload object carries no class tag, so nothing in it says what to build and the default
// serializer is asked.
TEST(JsonHooksTest, DefaultSerializerReadsUntaggedTrees) {
    class Wrap : public Json::ReadOnlySerializer {
    public:
        // The cast relies on payload being the one member in the input, so the target is known to
        // be a unique_ptr to JsonValue.
        void read(Json&, const JsonValue& data, const reflect::TypeDescriptor&, void* target) override {
            auto node = std::make_unique<JsonValue>(JsonValue::ValueType::array);
            // The incoming node is const and belongs to the parsed tree, so a deep copy goes into
            // the wrapper.
            node->addChild(std::make_unique<JsonValue>(data));
            *static_cast<std::unique_ptr<JsonValue>*>(target) = std::move(node);
        }
    };
    Json json(OT::json);
    json.setDefaultSerializer(std::make_shared<Wrap>());
    const Envelope envelope = json.fromJson<Envelope>(R"({"payload":{"a":1}})");
    ASSERT_NE(envelope.payload, nullptr);
    // The kind is the telling check: the unwrapped object {"a":1} would have size 1 as well.
    EXPECT_TRUE(envelope.payload->isArray());
    EXPECT_EQ(envelope.payload->size(), 1);
}

// A Serializable gets its read call for null and for an array too, so it decides itself what those
// mean.
TEST(JsonHooksTest, SerializableReceivesEveryJsonKind) {
    Json json;
    const Holder fromNull = json.fromJson<Holder>(R"({"counter":null})");
    // Even for null, a Counter is created and read once; the pointer is not simply left empty.
    ASSERT_NE(fromNull.counter, nullptr);
    EXPECT_EQ(fromNull.counter->reads, 1);
    EXPECT_EQ(fromNull.counter->seen, JsonValue::ValueType::nullValue);
    EXPECT_EQ(json.fromJson<Holder>(R"({"counter":[1]})").counter->seen, JsonValue::ValueType::array);
    // With no member in the input there is no read, and the pointer stays as the constructor left
    // it.
    EXPECT_EQ(json.fromJson<Holder>("{}").counter, nullptr);
}

// setEnumNames picks between the two arrays of EnumTraits, for reading as well as for writing.
TEST(JsonHooksTest, EnumsByNameOrByText) {
    Envelope envelope;
    envelope.mood = Mood::angry;
    Json names(OT::json);
    EXPECT_EQ(names.toJson(envelope), R"({"mood":"angry"})");
    EXPECT_EQ(names.fromJson<Envelope>(R"({"mood":"angry"})").mood, Mood::angry);
    Json texts(OT::json);
    texts.setEnumNames(false);
    EXPECT_EQ(texts.toJson(envelope), R"({"mood":"Angry!"})");
    EXPECT_EQ(texts.fromJson<Envelope>(R"({"mood":"Angry!"})").mood, Mood::angry);
    // In text mode the name "angry" is refused, not accepted as a fallback for "Angry!".
    EXPECT_THROW(texts.fromJson<Envelope>(R"({"mood":"angry"})"), SerializationException);
}

TEST(JsonHooksTest, QuoteLongValuesAndDialects) {
    Player player;
    player.score = 5;
    player.hand.add(Card{2, Suit::hearts});
    Json json(OT::javascript);
    json.setQuoteLongValues(true);
    // Only the 64-bit score is quoted; the 32-bit rank stays bare. The empty name, the unset
    // avatar and the default suit hearts are omitted.
    EXPECT_EQ(json.toJson(player), R"({score:"5",hand:[{rank:2}]})");
    // A mapper with default settings reads the unquoted names and turns the text "5" back into a
    // number.
    EXPECT_EQ(Json().fromJson<Player>(json.toJson(player)).score, 5);
}

// The latest tag is the one reported for the class, but the earlier one still leads to it. Unknown
// tags and untagged types give null.
TEST(JsonHooksTest, TagsBothWays) {
    Json json;
    json.addClassTag<Card>("one");
    json.addClassTag<Card>("two");
    EXPECT_EQ(*json.getTag(reflect::typeOf<Card>()), "two");
    EXPECT_EQ(json.getClass("one"), &reflect::typeOf<Card>());
    EXPECT_EQ(json.getClass("three"), nullptr);
    EXPECT_EQ(json.getTag(reflect::typeOf<Player>()), nullptr);
}

TEST(JsonHooksTest, WritingByHandThroughSetWriter) {
    // Declared before the mapper that writes into it, so it is destroyed after it.
    io::StringWriter sink;
    Json json(OT::json);
    json.setWriter(sink);
    json.writeObjectStart();
    // Rank 3 and spades both differ from a default Card, so both fields appear.
    json.writeValue("card", Card{3, Suit::spades});
    json.writeArrayStart("list");
    json.writeValue(int32_t{1});
    json.writeArrayEnd();
    // Passing no known type makes the writer add the "class" member, so even this otherwise empty
    // object names its type.
    json.writeObjectStart("tagged", reflect::typeOf<Card>(), nullptr);
    json.writeObjectEnd();
    // The third argument replaces the member name in the output: field rank appears as "r", and
    // suit is not touched.
    json.writeField(Card{8, Suit::hearts}, "rank", "r");
    json.writeObjectEnd();
    EXPECT_EQ(sink.toString(), R"({"card":{"rank":3,"suit":"spades"},"list":[1],"tagged":{"class":"test.Card"},"r":8})");
    // Comes after the text comparison, so the failed call has no bearing on it.
    EXPECT_THROW(json.writeField(Card{}, "nope"), SerializationException);
}

// Reads a single member of an existing object; its other members keep their values.
TEST(JsonHooksTest, ReadFieldByName) {
    Json json;
    const auto data = json.getReader().parse(R"({RANK: 4, suit: clubs})");
    Card card;
    json.readField(card, "rank", *data);
    // The input says RANK, so the member is matched without regard to case.
    EXPECT_EQ(card.rank, 4);
    // The input holds clubs, but suit was not asked for and keeps its default.
    EXPECT_EQ(card.suit, Suit::hearts);
    EXPECT_STREQ([&] {
        try {
            json.readField(card, "nope", *data);
        } catch (const SerializationException& e) {
            return std::string(e.what());
        }
        // Reached when nothing was thrown; the empty text then fails the comparison.
        return std::string();
    }().c_str(), "Field not found: nope (test.Card)");
}

// Runs the readField overloads over the same list field. An element type decides what is built for
// elements that carry no class tag; without it they become the declared Shape.
TEST(JsonHooksTest, FieldFormsWithAJsonNameAndAnElementType) {
    reflect::registerType<Circle>();
    const reflect::TypeDescriptor* circle = &reflect::typeOf<Circle>();
    Json json;
    struct Case {
        const char* form;
        const char* input;
        std::function<void(Bag&, const JsonValue&)> read;
        bool circles;  // the element type made circles
    };
    const std::vector<Case> cases = {
        {"(field, element type)", "{shapes: [{radius: 3}]}", [&](Bag& b, const JsonValue& d) { json.readField(b, "shapes", circle, d); }, true},
        {"(field, JSON name)", "{s: [{x: 2}]}", [&](Bag& b, const JsonValue& d) { json.readField(b, "shapes", "s", d); }, false},
        {"(field, JSON name, element type)", "{s: [{radius: 3}]}",
         [&](Bag& b, const JsonValue& d) { json.readField(b, "shapes", "s", circle, d); }, true},
        {"(Field, JSON name, element type)", "{s: [{radius: 3}]}",
         [&](Bag& b, const JsonValue& d) {
             json.readField(b, reflect::ClassReflection::getDeclaredField(reflect::typeOf<Bag>(), "shapes"), "s", circle, d);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const auto data = json.getReader().parse(c.input);
        // A fresh bag for each form keeps the expected size at one.
        Bag bag;
        c.read(bag, *data);
        ASSERT_EQ(bag.shapes.size(), 1u);
        ASSERT_NE(bag.shapes[0], nullptr);
        // Checks both outcomes: forms with an element type must give a Circle, the one without
        // must not.
        EXPECT_EQ(std::dynamic_pointer_cast<Circle>(bag.shapes[0]) != nullptr, c.circles);
    }
    Bag untouched;
    json.readField(untouched, "shapes", "s", circle, *json.getReader().parse("{shapes: [{}]}"));
    EXPECT_TRUE(untouched.shapes.empty()) << "no member of the JSON name: the field stays";

    Bag bag;
    bag.shapes.push_back(std::make_shared<Circle>());
    // The radius has to differ from its default of 1, or it would be omitted and the output could
    // not show it.
    static_cast<Circle&>(*bag.shapes[0]).radius = 3;
    io::StringWriter sink;
    Json writer(OT::json);
    writer.setWriter(sink);
    writer.writeObjectStart();
    writer.writeField(bag, "shapes");
    writer.writeField(bag, "shapes", circle);
    writer.writeField(bag, "shapes", "s", circle);
    writer.writeObjectEnd();
    // Without an element type, the Circle differs from the declared Shape and gets a class tag;
    // naming circle makes the tag needless. The writer also lets the member name "shapes" appear
    // twice.
    EXPECT_EQ(sink.toString(), R"({"shapes":[{"class":"test.Circle","radius":3}],"shapes":[{"radius":3}],"s":[{"radius":3}]})");
}

// The same text through five kinds of source must give the same single Circle, which the untagged
// element becomes only if the element type reaches the mapper.
TEST(JsonHooksTest, FromJsonOfEverySourceTakesAnElementType) {
    reflect::registerType<Circle>();
    const reflect::TypeDescriptor* circle = &reflect::typeOf<Circle>();
    const support::TempFolder temp;
    const std::string path = temp.path() + "/shapes.json";
    const std::string text = "[{radius: 3}]";
    const files::FileHandle file(path, files::FileHandle::FileType::Absolute);
    file.writeString(text, false);
    using Shapes = std::vector<std::shared_ptr<Shape>>;
    Json json;
    const std::vector<std::pair<const char*, std::function<Shapes()>>> sources = {
        {"text", [&] { return json.fromJson<Shapes>(text, circle); }},
        {"character source", [&] {
             // Made inside the function, so the read starts at the beginning of the text.
             io::StringReader reader(text);
             return json.fromJson<Shapes>(reader, circle);
         }},
        {"byte source", [&] {
             io::ByteArrayInputStream input(std::vector<uint8_t>(text.begin(), text.end()));
             return json.fromJson<Shapes>(input, circle);
         }},
        {"file handle", [&] { return json.fromJson<Shapes>(file, circle); }},
        {"file path", [&] { return json.fromJsonFile<Shapes>(path, circle); }},
    };
    for (const auto& [source, read] : sources) {
        SCOPED_TRACE(source);
        const Shapes shapes = read();
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_NE(std::dynamic_pointer_cast<Circle>(shapes[0]), nullptr);
    }
}

TEST(JsonHooksTest, PrettyPrint) {
    Json json(OT::json);
    // The lenient input is parsed and printed again in strict form. The result is 20 characters
    // long and so fits on one line of 40 columns.
    EXPECT_EQ(json.prettyPrintJson(R"({a:1,b:"x"})", 40), R"({ "a": 1, "b": "x" })");
    EXPECT_EQ(json.prettyPrint(Card{1, Suit::clubs}, 40), R"({ "rank": 1, "suit": "clubs" })");
}

// Covers a round trip through a file and the messages of a failed read and a failed write.
TEST(JsonHooksTest, FileHandles) {
    const support::TempFolder temp;
    const std::string& dir = temp.path();
    // The test does not create the "nested" folder itself, so the write has to make it.
    const files::FileHandle file(dir + "/nested/deck.json", files::FileHandle::FileType::Absolute);
    Json json(OT::json);
    json.toJson(Card{6, Suit::spades}, file);
    EXPECT_EQ(json.fromJson<Card>(file), (Card{6, Suit::spades}));
    const files::FileHandle missing(dir + "/none.json", files::FileHandle::FileType::Absolute);
    try {
        json.fromJson<Card>(missing);
        // Marks the test as failed if the call returns without throwing.
        ADD_FAILURE();
    } catch (const SerializationException& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading file: " + dir + "/none.json");
    }
    // Internal handles refuse writing, and the message shows the path just as it was given.
    const files::FileHandle internal("deck.json", files::FileHandle::FileType::Internal);
    try {
        json.toJson(Card{}, internal);
        ADD_FAILURE();
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Error writing file: deck.json");
    }
}

}  // namespace
}  // namespace doz::utils
