/*
 * Supplies the record types that the mapper tests read and write. Each record has a static
 * describe function that gives the mapper a type name and, unless the record maps itself, its
 * fields by member pointer. The records nest: a table holds players, players hold cards, and
 * shapes are held through base pointers so that their runtime type can differ from the declared
 * one. Member initializers are part of the contract, because the mapper leaves out values equal to
 * those of a fresh record.
 */
#pragma once

// Wire-like records shared by the mapper tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/ArrayMap.h"
#include "doz/utils/IntMap.h"
#include "doz/utils/IntSet.h"
#include "doz/utils/Json.h"
#include "doz/utils/LongMap.h"
#include "doz/utils/ObjectFloatMap.h"
#include "doz/utils/ObjectIntMap.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/ObjectSet.h"
#include "doz/utils/OrderedMap.h"
#include "doz/utils/Queue.h"

namespace doz::utils::testrecords {

enum class Suit { hearts, spades, clubs };

}  // namespace doz::utils::testrecords

// Declared before Card, whose description mentions a Suit field, because a specialization must
// come before the first use that would instantiate the template.
template <>
struct doz::utils::EnumTraits<doz::utils::testrecords::Suit> {
    static constexpr std::string_view typeName = "test.Suit";
    // Indexed by enumerator value: hearts 0, spades 1, clubs 2.
    static constexpr std::array<std::string_view, 3> names{"hearts", "spades", "clubs"};
};

namespace doz::utils::testrecords {

struct Card {
    int32_t rank = 0;
    Suit suit = Suit::hearts;
    // Compares rank and suit, which lets tests compare whole cards after a round trip.
    bool operator==(const Card&) const = default;
    static void describe(reflect::TypeBuilder<Card>& t) { t.name("test.Card").field("rank", &Card::rank).field("suit", &Card::suit); }
};

struct Shape {
    // Makes Shape polymorphic, which std::dynamic_pointer_cast needs to tell a Circle held through
    // a Shape pointer.
    virtual ~Shape() = default;
    float x = 0;
    static void describe(reflect::TypeBuilder<Shape>& t) { t.name("test.Shape").field("x", &Shape::x); }
};

struct Circle : Shape {
    // The default is not zero, so a radius of 1 is what gets omitted.
    float radius = 1;
    // Linking to the description of Shape brings in x, so just the added field is listed here.
    static void describe(reflect::TypeBuilder<Circle>& t) { t.name("test.Circle").super<Shape>().field("radius", &Circle::radius); }
};

struct Player {
    std::string name;
    // A 64-bit number, so it is subject to the setting that quotes long values.
    int64_t score = 0;
    // Keeps "no avatar" apart from an avatar with empty text.
    std::optional<std::string> avatar;
    Array<Card> hand;
    static void describe(reflect::TypeBuilder<Player>& t) {
        t.name("test.Player").field("name", &Player::name).field("score", &Player::score).field("avatar", &Player::avatar).field("hand", &Player::hand);
    }
};

// Gathers scalar fields of many widths beside nested and optional ones. Several start at non-zero
// values, such as seats at 4 and speed at 1.5, so taking zero for the default would show up in the
// output.
struct TableState {
    std::string table;
    int32_t round = 0;
    Suit trump = Suit::spades;
    std::vector<Player> players;
    std::shared_ptr<Shape> marker;
    double pot = 0;
    char16_t mark = u'x';
    bool open = false;
    int8_t seats = 4;
    int16_t level = 0;
    float speed = 1.5f;
    std::optional<std::string> note;
    static void describe(reflect::TypeBuilder<TableState>& t) {
        t.name("test.TableState")
            .field("table", &TableState::table)
            .field("round", &TableState::round)
            .field("trump", &TableState::trump)
            .field("players", &TableState::players)
            .field("marker", &TableState::marker)
            .field("pot", &TableState::pot)
            .field("mark", &TableState::mark)
            .field("open", &TableState::open)
            .field("seats", &TableState::seats)
            .field("level", &TableState::level)
            .field("speed", &TableState::speed)
            .field("note", &TableState::note);
    }
};

/// Every container family the mapper knows.
struct Bag {
    ObjectMap<std::string, int32_t> counts;
    OrderedMap<std::string, Card> named;
    ObjectIntMap<std::string> ints;
    ObjectFloatMap<std::string> floats;
    ObjectSet<std::string> tags;
    IntSet ids;
    // The keys here and in the next map are numbers, while JSON member names are text, so the
    // mapper must convert them both ways.
    IntMap<std::string> byId;
    LongMap<Card> byLong;
    ArrayMap<std::string, double> pairs;
    Queue<int32_t> queue;
    std::map<std::string, std::vector<int32_t>> lists;
    // Elements may be of a derived type, which is where class tags and element types matter.
    std::vector<std::shared_ptr<Shape>> shapes;
    static void describe(reflect::TypeBuilder<Bag>& t) {
        t.name("test.Bag")
            .field("counts", &Bag::counts)
            .field("named", &Bag::named)
            .field("ints", &Bag::ints)
            .field("floats", &Bag::floats)
            .field("tags", &Bag::tags)
            .field("ids", &Bag::ids)
            .field("byId", &Bag::byId)
            .field("byLong", &Bag::byLong)
            .field("pairs", &Bag::pairs)
            .field("queue", &Bag::queue)
            .field("lists", &Bag::lists)
            .field("shapes", &Bag::shapes);
    }
};

/// A record that maps itself, as the wire messages do.
struct LoginRequest : Json::Serializable {
    std::string user;
    std::optional<std::string> token;
    int64_t ts = 0;
    std::vector<Card> cards;
    // Hands over all four members whatever their values; there is no comparison with a fresh
    // record as there is for described fields.
    void write(Json& json) const override {
        json.writeValue("user", user);
        json.writeValue("token", token);
        json.writeValue("ts", ts);
        json.writeValue("cards", cards);
    }
    // The names must match those used by write, or a value would be lost in a round trip.
    void read(Json& json, const JsonValue& data) override {
        user = json.readValue<std::string>("user", data);
        token = json.readValue<std::optional<std::string>>("token", data);
        ts = json.readValue<int64_t>("ts", data);
        cards = json.readValue<std::vector<Card>>("cards", data);
    }
    static void describe(reflect::TypeBuilder<LoginRequest>& t) { t.name("test.LoginRequest"); }
};

// Refers to its own type, so the mapper has to handle a description that leads back to itself. A
// null next ends the chain.
struct Node {
    int32_t value = 0;
    std::shared_ptr<Node> next;
    static void describe(reflect::TypeBuilder<Node>& t) { t.name("test.Node").field("value", &Node::value).field("next", &Node::next); }
};

// The three numbers start at different values, so a mix-up between them is visible. Two fields
// carry the Deprecated and Transient modifiers besides Public, which gives the mapper something to
// tell them apart by.
struct Legacy {
    int32_t kept = 1;
    int32_t old = 2;
    int32_t cache = 3;
    std::string first_name;
    static void describe(reflect::TypeBuilder<Legacy>& t) {
        t.name("test.Legacy")
            .field("kept", &Legacy::kept)
            .field("old", &Legacy::old, reflect::Modifier::Public | reflect::Modifier::Deprecated)
            .field("cache", &Legacy::cache, reflect::Modifier::Public | reflect::Modifier::Transient)
            .field("first_name", &Legacy::first_name);
    }
};

}  // namespace doz::utils::testrecords
