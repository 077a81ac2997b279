#include "doz/utils/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "JsonTestRecords.h"
#include "doz/io/IOException.h"
#include "doz/io/Writer.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/reflect/ReflectionException.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using namespace testrecords;
using OT = JsonWriter::OutputType;

TableState sampleState() {
    reflect::registerType<Circle>();
    TableState state;
    state.table = "Table \"7\", east wing\n";
    state.round = 12;
    state.trump = Suit::clubs;
    Player ana;
    ana.name = "ana";
    ana.score = 9007199254740993;  // beyond double precision
    ana.avatar = "https://cdn.example/a.png";
    ana.hand.add(Card{10, Suit::spades});
    ana.hand.add(Card{1, Suit::hearts});
    Player bo;
    bo.name = "true";
    bo.score = -3;
    state.players = {ana, bo};
    auto circle = std::make_shared<Circle>();
    circle->x = 2.5f;
    circle->radius = 0.25f;
    state.marker = circle;
    state.pot = 0.1;
    state.mark = u'é';
    state.open = true;
    state.seats = -2;
    state.level = 300;
    state.speed = 3.0f;
    state.note = "";
    return state;
}

void expectSameState(const TableState& a, const TableState& b) {
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.round, b.round);
    EXPECT_EQ(a.trump, b.trump);
    ASSERT_EQ(a.players.size(), b.players.size());
    for (size_t i = 0; i < a.players.size(); ++i) {
        EXPECT_EQ(a.players[i].name, b.players[i].name);
        EXPECT_EQ(a.players[i].score, b.players[i].score);
        EXPECT_EQ(a.players[i].avatar, b.players[i].avatar);
        ASSERT_EQ(a.players[i].hand.size, b.players[i].hand.size);
        for (int32_t k = 0; k < a.players[i].hand.size; ++k) EXPECT_EQ(a.players[i].hand.get(k), b.players[i].hand.get(k));
    }
    auto ca = std::dynamic_pointer_cast<Circle>(a.marker);
    auto cb = std::dynamic_pointer_cast<Circle>(b.marker);
    ASSERT_TRUE(ca && cb);
    EXPECT_EQ(ca->x, cb->x);
    EXPECT_EQ(ca->radius, cb->radius);
    EXPECT_EQ(a.pot, b.pot);
    EXPECT_EQ(a.mark, b.mark);
    EXPECT_EQ(a.open, b.open);
    EXPECT_EQ(a.seats, b.seats);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.note, b.note);
}

template <typename F>
SerializationException failureOf(F&& f) {
    try {
        f();
    } catch (const SerializationException& e) {
        return e;
    }
    ADD_FAILURE() << "no SerializationException";
    return SerializationException("none");
}

std::string causeMessage(const SerializationException& e) {
    return RarIvedeziZeredoruv::messageOf(e.cause());
}

TEST(JsonTest, WireRecordRoundTripsInEveryDialect) {
    const TableState state = sampleState();
    for (OT type : {OT::json, OT::javascript, OT::minimal}) {
        Json json(type);
        const std::string text = json.toJson(state);
        Json reader;
        const TableState back = reader.fromJson<TableState>(text);
        expectSameState(state, back);
        EXPECT_EQ(json.toJson(back), text) << enumName(type);
    }
}

TEST(JsonTest, ExactJsonText) {
    reflect::registerType<Circle>();
    Json json(OT::json);
    TableState state;
    state.round = 3;
    state.speed = 3.0f;
    state.marker = std::make_shared<Circle>();
    Player p;
    p.name = "x";
    p.hand.add(Card{5, Suit::clubs});
    state.players.push_back(p);
    EXPECT_EQ(json.toJson(state),
              R"({"round":3,"players":[{"name":"x","hand":[{"rank":5,"suit":"clubs"}]}],"marker":{"class":"test.Circle"},"speed":3})");
}

TEST(JsonTest, DefaultRecordIsEmptyObjectAndPrototypesCanBeOff) {
    Json json(OT::json);
    EXPECT_EQ(json.toJson(Card{}), "{}");
    EXPECT_EQ(json.toJson(Player{}), "{}");
    Json all(OT::json);
    all.setUsePrototypes(false);
    EXPECT_EQ(all.toJson(Card{}), R"({"rank":0,"suit":"hearts"})");
    EXPECT_EQ(all.toJson(Player{}), R"({"name":"","score":0,"avatar":null,"hand":[]})");
}

TEST(JsonTest, SerializableRecordMapsItself) {
    LoginRequest request;
    request.user = "mo";
    request.ts = 1700000000123;
    request.cards = {Card{2, Suit::clubs}};
    Json json(OT::json);
    const std::string text = json.toJson(request);
    EXPECT_EQ(text, R"({"user":"mo","token":null,"ts":1700000000123,"cards":[{"rank":2,"suit":"clubs"}]})");
    Json reader;
    const LoginRequest back = reader.fromJson<LoginRequest>(R"({user:mo,token:abc,TS:"42",cards:[{rank:7}]})");
    EXPECT_EQ(back.user, "mo");
    EXPECT_EQ(back.token, std::optional<std::string>("abc"));
    EXPECT_EQ(back.ts, 42);
    ASSERT_EQ(back.cards.size(), 1u);
    EXPECT_EQ(back.cards[0], (Card{7, Suit::hearts}));
}

TEST(JsonTest, OptionalRecordsAreFilledInPlace) {
    Json json;
    const auto card = json.fromJson<std::optional<Card>>(R"({rank: 9, suit: spades})");
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(*card, (Card{9, Suit::spades}));
    const auto requests = json.fromJson<std::vector<std::optional<LoginRequest>>>(R"([{user: mo, ts: 5}])");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].has_value());
    EXPECT_EQ(requests[0]->user, "mo");
    EXPECT_EQ(requests[0]->ts, 5);
}

TEST(JsonTest, NamedReadValueDefaultsAndNull) {
    Json json;
    const auto data = json.getReader().parse(R"({a: 5, n: null})");
    EXPECT_EQ(json.readValue<int32_t>("missing", 9, *data), 9);
    EXPECT_EQ(json.readValue<int32_t>("A", 9, *data), 5);
    EXPECT_EQ(json.readValue<std::optional<std::string>>("n", std::optional<std::string>("d"), *data), std::nullopt);
    EXPECT_EQ(json.readValue<std::optional<std::string>>("missing", *data), std::nullopt);
}

TEST(JsonTest, ReadValueWithElementTypeAndDefault) {
    reflect::registerType<Circle>();
    Json json;
    const auto data = json.getReader().parse(R"({shapes: [{radius: 4}], none: null})");
    const std::vector<std::shared_ptr<Shape>> fallback{std::make_shared<Shape>()};
    using Shapes = std::vector<std::shared_ptr<Shape>>;

    const Shapes circles = json.readValue<Shapes>("SHAPES", &reflect::typeOf<Circle>(), fallback, *data);
    ASSERT_EQ(circles.size(), 1u);
    const auto circle = std::dynamic_pointer_cast<Circle>(circles[0]);
    ASSERT_NE(circle, nullptr) << "the element type decides what is made";
    EXPECT_EQ(circle->radius, 4);
    EXPECT_EQ(json.readValue<Shapes>("missing", &reflect::typeOf<Circle>(), fallback, *data), fallback);
    EXPECT_TRUE(json.readValue<Shapes>("none", &reflect::typeOf<Circle>(), fallback, *data).empty()) << "null is no value, not a missing one";

    EXPECT_EQ(json.readValue<Shapes>(&reflect::typeOf<Circle>(), fallback, nullptr), fallback);
    const Shapes direct = json.readValue<Shapes>(&reflect::typeOf<Circle>(), fallback, data->get("shapes"));
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<Circle>(direct[0]), nullptr);
    EXPECT_TRUE(json.readValue<Shapes>(&reflect::typeOf<Circle>(), fallback, data->get("none")).empty());
}

TEST(JsonTest, FromJsonReadsARangeOfTheText) {
    Json json;
    const std::string text = "{rank: 4}{rank: 5, suit: clubs}";
    EXPECT_EQ(json.fromJson<Card>(text, 0, 9), (Card{4, Suit::hearts}));
    EXPECT_EQ(json.fromJson<Card>(text, 9, 22), (Card{5, Suit::clubs}));
    EXPECT_EQ(json.fromJson<Card>(text, 9, INT32_MAX), (Card{5, Suit::clubs})) << "a range past the end ends with the text";
    EXPECT_THROW(json.fromJson<Card>(text, 0, 20), SerializationException) << "two values in the range";
    const std::vector<std::shared_ptr<Shape>> shapes =
        json.fromJson<std::vector<std::shared_ptr<Shape>>>("x [{radius: 2}] y", 2, 13, &reflect::typeOf<Circle>());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<Circle>(shapes[0]), nullptr);
}

TEST(JsonTest, PrettyPrintOfAValueTakesTheSettingsDialect) {
    Json json;  // minimal, which would leave the names and texts bare
    JsonValue::PrettyPrintSettings settings;
    settings.outputType = OT::json;
    settings.singleLineColumns = 40;
    EXPECT_EQ(json.prettyPrint(Card{5, Suit::clubs}, settings), R"({ "rank": 5, "suit": "clubs" })");
    settings.singleLineColumns = 10;
    EXPECT_EQ(json.prettyPrint(Card{5, Suit::clubs}, settings), "{\n\"rank\": 5,\n\"suit\": \"clubs\"\n}");
    EXPECT_EQ(json.prettyPrint(Card{5, Suit::clubs}, 40), "{ rank: 5, suit: clubs }");
}

TEST(JsonTest, ObjectsReadIntoSequences) {
    struct Case {
        const char* what;
        bool typeName;
        std::string input;
        std::string message;  // empty: read without failure
    };
    const std::vector<Case> cases = {
        {"a list's wrapper needs its items", true, R"({"players":{"name":"x"}})",
         "Unable to convert object to collection: players: {\nname: x\n} (std.vector)\nSerialization trace:\nplayers (test.TableState)"},
        {"a vector is an array without tags too", false, R"({"players":{}})",
         "Encountered JSON object when expected array of type: std.vector\nSerialization trace:\nplayers (test.TableState)"},
        {"a list wrapper holds the elements", true, R"({"players":{"items":[{"name":"x"}]}})", ""},
        {"an Array maps no members", true, R"({"players":[{"hand":{"rank":1}}]})",
         "Field not found: rank (doz.utils.Array)\nSerialization trace:\n{}.players[0].hand.rank\nhand (test.Player)\nplayers (test.TableState)"},
        {"an empty object is an empty Array", true, R"({"players":[{"hand":{}}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json;
        if (!c.typeName) json.setTypeName(std::nullopt);
        if (c.message.empty()) {
            const TableState state = json.fromJson<TableState>(c.input);
            ASSERT_EQ(state.players.size(), 1u);
            EXPECT_EQ(state.players[0].hand.size, 0);
        } else {
            EXPECT_EQ(std::string(failureOf([&] { json.fromJson<TableState>(c.input); }).what()), c.message);
        }
    }
    Json json;
    const auto e = failureOf([&] { json.fromJson<Bag>(R"({"queue":{"first":1}})"); });
    EXPECT_EQ(std::string(e.what()), "Field not found: first (doz.utils.Queue)\nSerialization trace:\n{}.queue.first\nqueue (test.Bag)");
}

TEST(JsonTest, ContainersRoundTrip) {
    reflect::registerType<Circle>();
    Bag bag;
    bag.counts.put("a", 1);
    bag.counts.put("b", 2);
    bag.named.put("z", Card{1, Suit::clubs});
    bag.named.put("a", Card{2, Suit::spades});
    bag.ints.put("i", 7);
    bag.floats.put("f", 0.5f);
    bag.tags.add("x");
    bag.tags.add("y");
    bag.ids.add(4);
    bag.ids.add(-9);
    bag.byId.put(-3, "minus three");
    bag.byLong.put(int64_t{1} << 40, Card{3, Suit::hearts});
    bag.pairs.put("p", 2.25);
    bag.queue.addLast(5);
    bag.queue.addLast(6);
    bag.lists["l"] = {1, 2, 3};
    bag.shapes.push_back(std::make_shared<Circle>());
    bag.shapes.push_back(std::make_shared<Shape>());
    bag.shapes.push_back(nullptr);
    for (OT type : {OT::json, OT::minimal}) {
        Json json(type);
        const std::string text = json.toJson(bag);
        Bag back = Json().fromJson<Bag>(text);
        EXPECT_EQ(back.counts.get("a"), 1);
        EXPECT_EQ(back.counts.get("b"), 2);
        ASSERT_EQ(back.named.size, 2);
        EXPECT_EQ(back.named.orderedKeys().get(0), "z");
        EXPECT_EQ(back.named.get("a"), (Card{2, Suit::spades}));
        EXPECT_EQ(back.ints.get("i", 0), 7);
        EXPECT_EQ(back.floats.get("f", 0), 0.5f);
        EXPECT_TRUE(back.tags.contains("x") && back.tags.contains("y") && back.tags.size == 2);
        EXPECT_TRUE(back.ids.contains(4) && back.ids.contains(-9) && back.ids.size == 2);
        EXPECT_EQ(back.byId.get(-3), "minus three");
        EXPECT_EQ(back.byLong.get(int64_t{1} << 40), (Card{3, Suit::hearts}));
        EXPECT_EQ(back.pairs.get("p"), 2.25);
        ASSERT_EQ(back.queue.size, 2);
        EXPECT_EQ(back.queue.get(1), 6);
        EXPECT_EQ(back.lists.at("l"), (std::vector<int32_t>{1, 2, 3}));
        ASSERT_EQ(back.shapes.size(), 3u);
        EXPECT_NE(std::dynamic_pointer_cast<Circle>(back.shapes[0]), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<Circle>(back.shapes[1]), nullptr);
        EXPECT_NE(back.shapes[1], nullptr);
        EXPECT_EQ(back.shapes[2], nullptr);
        EXPECT_EQ(Json(type).toJson(back), text) << enumName(type);
    }
}

TEST(JsonTest, ClassTagsSelectOnlyRegisteredFittingTypes) {
    reflect::registerType<Circle>();
    Json json(OT::json);
    json.addClassTag<Circle>("c");
    TableState state;
    state.marker = std::make_shared<Circle>();
    EXPECT_EQ(json.toJson(state), R"({"marker":{"class":"c"}})");
    EXPECT_NE(std::dynamic_pointer_cast<Circle>(json.fromJson<TableState>(R"({"marker":{"class":"c","radius":4}})").marker), nullptr);
    // The tag is found ignoring case, but the record passes over only the member of its exact
    // name: the circle is made, then fails on its unknown member.
    EXPECT_STREQ(failureOf([&] { json.fromJson<TableState>(R"({"marker":{"CLASS":"test.Circle"}})"); }).what(),
                 "Field not found: CLASS (test.Circle)\nSerialization trace:\n{}.marker.CLASS\nmarker (test.TableState)");

    const auto unknown = failureOf([&] { json.fromJson<TableState>(R"({"marker":{"class":"evil.Thing"}})"); });
    EXPECT_STREQ(unknown.what(), "Serialization trace:\nmarker (test.TableState)");
    EXPECT_EQ(causeMessage(unknown), "Class not found: evil.Thing");
    EXPECT_TRUE(unknown.causedBy<reflect::ReflectionException>());

    const auto unrelated = failureOf([&] { json.fromJson<TableState>(R"({"marker":{"class":"test.Card","rank":1}})"); });
    EXPECT_STREQ(unrelated.what(), "Class tag test.Card is not a test.Shape.\nSerialization trace:\nmarker (test.TableState)");
}

TEST(JsonTest, OnlyStandardMapsLeaveTheTagMemberOut) {
    // A tag member that holds no text chooses no type; the engine's maps keep it as an entry.
    const Bag bag = Json().fromJson<Bag>(R"({"named":{"class":{"rank":2},"a":{"rank":1}},"lists":{"class":[1],"CLASS":[3],"l":[2]}})");
    EXPECT_EQ(bag.named.size, 2);
    EXPECT_EQ(bag.named.get("class"), (Card{2, Suit::hearts}));
    EXPECT_EQ(bag.lists.size(), 2u);
    EXPECT_EQ(bag.lists.count("class"), 0u) << "a standard map leaves out the member of the tag's exact name only";
}

TEST(JsonTest, AMemberNamedTwiceSetsItsFieldTwiceAndTheLaterValueStays) {
    EXPECT_EQ(Json().fromJson<TableState>(R"({"round":1,"round":2})").round, 2);
}

TEST(JsonTest, TypeNameAbsentWritesNoTagsAndTreatsClassAsMember) {
    reflect::registerType<Circle>();
    Json json(OT::json);
    json.setTypeName(std::nullopt);
    TableState state;
    state.marker = std::make_shared<Circle>();
    EXPECT_EQ(json.toJson(state), R"({"marker":{}})");
    const auto e = failureOf([&] { json.fromJson<Card>(R"({"class":"test.Card"})"); });
    EXPECT_STREQ(e.what(), "Field not found: class (test.Card)\nSerialization trace:\n{}.class");
    json.setIgnoreUnknownFields(true);
    EXPECT_EQ(json.fromJson<Card>(R"({"class":"x","rank":3})").rank, 3);
}

TEST(JsonTest, BadInputGivesClearErrors) {
    struct Case {
        std::string input;
        std::string message;
    };
    const std::string longText(200, 'z');
    const std::vector<Case> cases = {
        {R"({"round":"abc"})", "Unable to convert value to required type: round: abc (int)\nSerialization trace:\nround (test.TableState)"},
        {R"({"round":1.5})", "Unable to convert value to required type: round: 1.5 (int)\nSerialization trace:\nround (test.TableState)"},
        {R"({"round":3000000000})", "Unable to convert value to required type: round: 3000000000 (int)\nSerialization trace:\nround (test.TableState)"},
        {R"({"seats":300})", "Unable to convert value to required type: seats: 300 (byte)\nSerialization trace:\nseats (test.TableState)"},
        {R"({"trump":"Clubs"})", "Unable to convert value to required type: trump: Clubs (test.Suit)\nSerialization trace:\ntrump (test.TableState)"},
        {R"({"speed":"fast"})", "Unable to convert value to required type: speed: fast (float)\nSerialization trace:\nspeed (test.TableState)"},
        {R"({"players":{"a":1}})",
         "Unable to convert object to collection: players: {\na: 1\n} (std.vector)\nSerialization trace:\nplayers (test.TableState)"},
        {R"({"players":[{"hand":[{"rank":[1]}]}]})",
         "Unable to convert value to required type: rank: [ 1 ] (int)\nSerialization trace:\nrank (test.Card)\nhand (test.Player)\nplayers (test.TableState)"},
        {R"({"bogus":1})", "Field not found: bogus (test.TableState)\nSerialization trace:\n{}.bogus"},
        {R"({"round":null})", "Error accessing field: round (test.TableState)"},
        {R"({"round":")" + longText + R"("})", "Unable to convert value to required type: round: " + std::string(57, 'z') +
                                                    "... (int)\nSerialization trace:\nround (test.TableState)"},
    };
    for (const auto& c : cases) {
        const auto e = failureOf([&] { Json().fromJson<TableState>(c.input); });
        EXPECT_EQ(std::string(e.what()), c.message) << c.input;
    }
}

TEST(JsonTest, ValueConversions) {
    Json json;
    const auto open = [&](const std::string& v) { return json.fromJson<TableState>("{open:" + v + "}").open; };
    EXPECT_TRUE(open("1"));
    EXPECT_TRUE(open("-0.5"));
    EXPECT_FALSE(open("0"));
    EXPECT_TRUE(open("TRUE"));
    EXPECT_FALSE(open("yes"));
    EXPECT_EQ(json.fromJson<TableState>(R"({table:true})").table, "true");
    EXPECT_EQ(json.fromJson<TableState>(R"({table:007})").table, "007");
    EXPECT_EQ(json.fromJson<TableState>(R"({round:"-17"})").round, -17);
    EXPECT_EQ(json.fromJson<TableState>(R"({round:2.0})").round, 2);
    EXPECT_EQ(json.fromJson<TableState>(R"({pot:"1e3"})").pot, 1000.0);
    EXPECT_EQ(json.fromJson<TableState>(R"({mark:"Zed"})").mark, u'Z');
    EXPECT_EQ(json.fromJson<TableState>(R"({mark:65})").mark, u'A');
}

TEST(JsonTest, BlanksInMemberNamesFillUnderscoreFields) {
    Json json;
    EXPECT_EQ(json.fromJson<Legacy>(R"({"first name":"al"})").first_name, "al");
}

TEST(JsonTest, DeepInputFailsCleanly) {
    Json json;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(json.fromJson<std::vector<int32_t>>(deep), SerializationException);

    auto head = std::make_shared<Node>();
    Node* tail = head.get();
    for (int i = 0; i < 600; ++i) {
        tail->next = std::make_shared<Node>();
        tail = tail->next.get();
    }
    const auto e = failureOf([&] { Json(OT::json).toJson(*head); });
    EXPECT_EQ(std::string(e.what()).substr(0, 39), "Nesting too deep: more than 512 levels.");
    // Tear the chain down iteratively: a 600-deep recursive destructor is fine, but keep it cheap.
    while (head) head = std::move(head->next);
}

struct Labelled {
    virtual ~Labelled() = default;
    int32_t id = 0;
    std::string label;
    static void describe(reflect::TypeBuilder<Labelled>& t) { t.name("test.Labelled").field("id", &Labelled::id).field("label", &Labelled::label); }
};

// Declares a field of its super type's name, of another type.
struct Renumbered : Labelled {
    int64_t number = 0;
    bool extra = false;
    static void describe(reflect::TypeBuilder<Renumbered>& t) {
        t.name("test.Renumbered").super<Labelled>().field("label", &Renumbered::number).field("extra", &Renumbered::extra);
    }
};

TEST(JsonTest, FieldMetadataOrderAndSettings) {
    reflect::registerType<Circle>();
    Json json;
    const auto& fields = json.getFields(reflect::typeOf<Circle>());
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].field.getName(), "x");
    EXPECT_EQ(fields[1].field.getName(), "radius");

    Json sorted;
    sorted.setSortFields(true);
    std::vector<std::string> names;
    for (const auto& m : sorted.getFields(reflect::typeOf<TableState>())) names.push_back(m.field.getName());
    EXPECT_EQ(names, (std::vector<std::string>{"level", "mark", "marker", "note", "open", "players", "pot", "round", "seats", "speed", "table", "trump"}));

    std::vector<std::string> legacy;
    for (const auto& m : json.getFields(reflect::typeOf<Legacy>())) legacy.push_back(m.field.getName());
    EXPECT_EQ(legacy, (std::vector<std::string>{"kept", "old", "first_name"}));

    const auto& player = json.getFields(reflect::typeOf<Player>());
    EXPECT_EQ(player[3].elementType, &reflect::typeOf<Card>());
    EXPECT_EQ(player[0].elementType, nullptr);
    const auto& bag = json.getFields(reflect::typeOf<Bag>());
    EXPECT_EQ(bag[0].elementType, &reflect::typeOf<int32_t>());
    EXPECT_EQ(bag[11].elementType, &reflect::typeOf<Shape>());

    // The subtype's field takes the place of the super type's field of its name.
    std::vector<std::string> renumbered;
    for (const auto& m : json.getFields(reflect::typeOf<Renumbered>())) renumbered.push_back(m.field.getName());
    EXPECT_EQ(renumbered, (std::vector<std::string>{"id", "label", "extra"}));
    const Renumbered read = json.fromJson<Renumbered>(R"({"label":7})");
    EXPECT_EQ(read.number, 7);
    EXPECT_EQ(read.label, "");

    const auto e = failureOf([&] { json.setElementType(reflect::typeOf<Card>(), "x", nullptr); });
    EXPECT_STREQ(e.what(), "Field not found: x (test.Card)");
}

TEST(JsonTest, ElementTypeThatDoesNotFitIsRefused) {
    Json json;
    json.setElementType(reflect::typeOf<Player>(), "hand", &reflect::typeOf<std::string>());
    const auto e = failureOf([&] { json.fromJson<Player>(R"({"hand":["x"]})"); });
    EXPECT_STREQ(e.what(), "Class is not a test.Card: string\nSerialization trace:\nhand (test.Player)");
}

TEST(JsonTest, DeprecatedFields) {
    Legacy legacy;
    legacy.kept = 5;
    legacy.old = 6;
    Json json(OT::json);
    EXPECT_EQ(json.toJson(legacy), R"({"kept":5,"old":6})");
    Json ignoring(OT::json);
    ignoring.setIgnoreDeprecated(true);
    legacy.first_name = "q";
    EXPECT_EQ(ignoring.toJson(legacy), R"({"kept":5,"first_name":"q"})");
    EXPECT_EQ(ignoring.fromJson<Legacy>(R"({"old":9})").old, 2);
    ignoring.setReadDeprecated(true);
    EXPECT_EQ(ignoring.fromJson<Legacy>(R"({"old":9})").old, 9);
}

TEST(JsonTest, ToSinkClosesItAndReportsSinkFailures) {
    class FailingSink : public io::Writer {
    public:
        using io::Writer::write;
        void write(std::string_view) override { throw io::IOException("disk full"); }
    };
    FailingSink sink;
    Json json(OT::json);
    const auto e = failureOf([&] { json.toJson(Card{3, Suit::clubs}, sink); });
    EXPECT_STREQ(e.what(), "");
    EXPECT_TRUE(e.causedBy<io::IOException>());
    EXPECT_EQ(json.getWriter(), nullptr);
}

TEST(JsonTest, FilesAreReplacedWholeOrNotAtAll) {
    support::TempFolder dir;
    const std::string file = dir / "history.json";
    Json json(OT::json);
    json.toJsonFile(Card{4, Suit::spades}, file);
    EXPECT_EQ(support::TempFolder::readFile(file), R"({"rank":4,"suit":"spades"})");
    EXPECT_EQ(Json().fromJsonFile<Card>(file), (Card{4, Suit::spades}));

    auto cycle = std::make_shared<Node>();
    cycle->next = cycle;
    const auto e = failureOf([&] { json.toJsonFile(*cycle, file); });
    EXPECT_STREQ(e.what(), ("Error writing file: " + file).c_str());
    cycle->next.reset();
    EXPECT_EQ(support::TempFolder::readFile(file), R"({"rank":4,"suit":"spades"})");

    const std::string missing = dir / "no/such/dir.json";
    EXPECT_STREQ(failureOf([&] { json.toJsonFile(Card{}, missing); }).what(), ("Error writing file: " + missing).c_str());
    EXPECT_STREQ(failureOf([&] { json.fromJsonFile<Card>(missing); }).what(), ("Error reading file: " + missing).c_str());
}

TEST(JsonTest, CopyFields) {
    Json json;
    Circle from;
    from.x = 3;
    from.radius = 8;
    Circle to;
    json.copyFields(from, to);
    EXPECT_EQ(to.x, 3);
    EXPECT_EQ(to.radius, 8);
    reflect::registerType<Circle>();
    Shape base;
    const auto e = failureOf([&] { json.copyFields(from, base); });
    EXPECT_STREQ(e.what(), "To object is missing field: radius");
    EXPECT_EQ(base.x, 3);
}

TEST(JsonTest, MissingConstructorAndAbstractTypes) {
    Json json;
    const auto e = failureOf([&] { json.fromJson<Card>(R"({"class":"test.Shape"})"); });
    EXPECT_STREQ(e.what(), "Class tag test.Shape is not a test.Card.");
    const auto abstract = failureOf([&] { json.newInstance(reflect::typeOf<Json::Serializable>()); });
    EXPECT_STREQ(abstract.what(), "Class cannot be created (missing no-arg constructor): doz.utils.Json$Serializable");
}

}  // namespace
}  // namespace doz::utils
