/*
 * Checks how records described by key tables are turned into JSON text and back, with three small
 * record classes that differ in key kinds and rules. A table row binds a member pointer to a wire
 * key, and a record hands its table to the shared reader and writer through the virtual schema().
 * A derived schema points to its base schema, whose keys are handled first, so a condition on a
 * derived key can depend on a base field. Reads go through readRecord, which throws when the text
 * does not fit, or through readFailure, which returns the message of that failure.
 */
#include "nubo/core/packets/WireRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/enums/Status.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/core/packets/WireTesting.h"

namespace nubo::core::packets {
namespace {

using namespace wire;
using enums::CompressionType;
using enums::Status;
using enums::TokenProvider;
using testing::readFailure;
using testing::readRecord;

// Records exercising every rule of the shared reader and writer.
class Inner : public WireRecord {
public:
    // Required whenever an Inner object is present: {"label":"x"} fails for want of it. A null
    // list element is different, as it gives a default Inner with id 0.
    int32_t id = 0;
    std::optional<std::string> label;
    // Only declared here, because the key table takes pointers to members and therefore needs the
    // complete class. The definition follows the tables.
    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }
};

class Sample : public WireRecord {
public:
    int32_t count = 0;
    int64_t id = 0;
    double ratio = 0;
    bool flag = false;
    std::optional<std::string> name;
    std::optional<std::string> nick;
    int64_t score = 0;
    int32_t rank = 0;
    Status status = Status::OK;
    std::optional<TokenProvider> provider;
    std::optional<Inner> inner;
    std::optional<std::vector<Inner>> items;
    std::optional<std::vector<std::string>> tags;
    std::optional<std::map<std::string, int32_t>> counts;
    // Holds arbitrary JSON as a tree. readRecord destroys its parsed root before it returns, so
    // this pointer has to keep a tree of its own and must not point into the root.
    std::shared_ptr<const JsonValue> extra;
    // Travels as decimal text, unlike id, which has the same C++ type but is written as a JSON
    // number.
    int64_t bigId = 0;
    // Milliseconds in memory, whole seconds on the wire: 1700000000 is read as 1700000000000.
    int64_t when = 0;
    CompressionType compression = CompressionType::none;
    std::optional<std::string> note;
    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }
};

// A level below Sample whose one key counts only while Sample's flag is set.
class Flagged : public Sample {
public:
    std::optional<std::string> secret;
    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }
};

// The cast is unchecked, so this condition may be attached only to keys of Sample or of a class
// derived from it.
bool flagSet(const WireRecord& record) { return static_cast<const Sample&>(record).flag; }

constexpr WireKey innerKeys[] = {key<&Inner::id>("id"), key<&Inner::label>("label")};
// The order of the rows is the order of the written keys, so moving a row changes the text that
// the writing test expects.
constexpr WireKey sampleKeys[] = {
    key<&Sample::count>("count"),
    key<&Sample::id>("id"),
    key<&Sample::ratio>("ratio"),
    key<&Sample::flag>("flag"),
    key<&Sample::name>("name"),
    key<&Sample::nick>("nick").optional(""),
    key<&Sample::score>("score").lenient(),
    key<&Sample::rank>("rank").integerOnly(),
    key<&Sample::status>("status"),
    key<&Sample::provider>("provider"),
    key<&Sample::inner>("inner"),
    key<&Sample::items>("items"),
    key<&Sample::tags>("tags"),
    key<&Sample::counts>("counts"),
    key<&Sample::extra>("extra"),
    key<&Sample::bigId>("bigId", int64TextCodec),
    key<&Sample::when>("when", secondsCodec),
    key<&Sample::compression>("compression").omittedWhenEmpty(),
    key<&Sample::note>("note").omittedWhenNull(),
};
// The condition works in both directions: with the flag clear the key is neither written nor taken
// from the text.
constexpr WireKey flaggedKeys[] = {key<&Flagged::secret>("secret").when(flagSet)};

// constinit makes the compiler reject a schema that would need initialisation at run time, so no
// record can meet a schema that is not set up yet.
constinit const WireSchema Inner::wireSchema{"Inner", nullptr, innerKeys};
constinit const WireSchema Sample::wireSchema{"Sample", nullptr, sampleKeys};
constinit const WireSchema Flagged::wireSchema{"Flagged", &Sample::wireSchema, flaggedKeys};

// The smallest object Sample reads: every required key present.
constexpr std::string_view minimal = R"({"count":1,"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":4})";

// Drops the closing brace of the minimal object and appends the members after a comma, so extra
// must hold at least one member and no outer braces. A key that minimal already has ends up as the
// second of its name and loses to the first.
std::string with(std::string_view extra) {
    std::string text(minimal);
    text.pop_back();
    return text + "," + std::string(extra) + "}";
}

TEST(WireRecordTest, WritesEveryKeyInTableOrderWithEnumIdsNeverOrdinals) {
    Sample sample;
    sample.count = -7;
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through floating
    // point would write ...992.
    sample.id = 9007199254740993;
    sample.ratio = 1.25;
    sample.flag = true;
    sample.name = "Ann \"A\"";
    sample.status = Status::AccessDenied;
    sample.provider = TokenProvider::Apple;
    sample.inner = Inner();
    sample.inner->id = 5;
    sample.items = std::vector<Inner>(1);
    sample.tags = std::vector<std::string>{"a", "b"};
    sample.counts = std::map<std::string, int32_t>{{"x", 1}};
    sample.bigId = 9223372036854775807;
    sample.when = 1700000000999;
    sample.compression = CompressionType::zlib;
    // Unset fields differ by rule: nick and extra are written as null, while note is left out
    // because its row says omittedWhenNull. The 999 ms of when are cut off, and status and
    // provider appear as the ids 3 and 10.
    EXPECT_EQ(sample.toJson(),
              R"({"count":-7,"id":9007199254740993,"ratio":1.25,"flag":true,"name":"Ann \"A\"","nick":null,"score":0,"rank":0,)"
              R"("status":3,"provider":10,"inner":{"id":5,"label":null},"items":[{"id":0,"label":null}],"tags":["a","b"],)"
              R"("counts":{"x":1},"extra":null,"bigId":"9223372036854775807","when":1700000000,"compression":"zlib"})");
}

TEST(WireRecordTest, ReadsEveryKindIgnoringTheCaseOfKeys) {
    // Values are converted where the kinds allow it: the text "12" fills an integer and the number
    // 17.50 fills a text field. Null inside a container becomes the empty value of the element, so
    // tags gets "" and counts gets 0.
    const Sample s = readRecord<Sample>(
        R"({"COUNT":"12","Id":-9007199254740993,"ratio":2,"flag":true,"name":17.50,"status":9,"provider":9,)"
        R"("inner":{"ID":4,"label":"in"},"items":[{"id":1},null],"tags":["t",null],"counts":{"a":1,"b":null},)"
        R"("extra":{"k":[1,"two"]},"bigId":"-9223372036854775808","when":1700000000,"compression":"ZLIB","note":"n"})");
    EXPECT_EQ(s.count, 12);
    EXPECT_EQ(s.id, -9007199254740993);
    EXPECT_EQ(s.ratio, 2.0);
    EXPECT_TRUE(s.flag);
    // The number keeps its spelling from the source; going through a double would have lost the
    // trailing zero.
    EXPECT_EQ(s.name, "17.50");
    EXPECT_EQ(s.status, Status::AlreadyAuthenticated);
    EXPECT_EQ(s.provider, TokenProvider::Guest);
    ASSERT_TRUE(s.inner.has_value());
    EXPECT_EQ(s.inner->id, 4);
    EXPECT_EQ(s.inner->label, "in");
    ASSERT_TRUE(s.items.has_value());
    ASSERT_EQ(s.items->size(), 2u);
    EXPECT_EQ((*s.items)[0].id, 1);
    EXPECT_EQ((*s.items)[1].id, 0) << "a null element reads as the element's empty value";
    EXPECT_EQ(s.tags, (std::vector<std::string>{"t", ""}));
    EXPECT_EQ(s.counts, (std::map<std::string, int32_t>{{"a", 1}, {"b", 0}}));
    ASSERT_TRUE(s.extra);
    EXPECT_EQ(s.extra->toJson(doz::utils::JsonWriter::OutputType::json), R"({"k":[1,"two"]})");
    EXPECT_EQ(s.bigId, INT64_MIN);
    EXPECT_EQ(s.when, 1700000000000);
    EXPECT_EQ(s.compression, CompressionType::zlib);
    EXPECT_EQ(s.note, "n");
}

TEST(WireRecordTest, AbsentAndNullValuesFollowTheKeysRule) {
    const Sample absent = readRecord<Sample>(minimal);
    EXPECT_EQ(absent.name, std::nullopt) << "text reads as none";
    EXPECT_EQ(absent.nick, "") << "an optional key takes its fallback";
    EXPECT_EQ(absent.provider, std::nullopt);
    EXPECT_FALSE(absent.inner.has_value());
    EXPECT_FALSE(absent.items.has_value());
    EXPECT_FALSE(absent.extra);
    EXPECT_EQ(absent.compression, CompressionType::none);

    // An explicit null is treated like a missing key for these fields. A required field such as
    // count is stricter and fails on null with a message of its own.
    const Sample nulls = readRecord<Sample>(with(R"("name":null,"nick":null,"score":null,"provider":null,"inner":null,"items":null)"));
    EXPECT_EQ(nulls.name, std::nullopt);
    EXPECT_EQ(nulls.nick, "");
    EXPECT_EQ(nulls.score, 0);
    EXPECT_FALSE(nulls.inner.has_value());
    EXPECT_FALSE(nulls.items.has_value());
}

TEST(WireRecordTest, LenientAndIntegerOnlyKeysFallBackInsteadOfFailing) {
    struct Case {
        std::string_view members;
        int64_t score;
        int32_t rank;
    };
    // The two rules differ on text. The lenient score still converts "6" to 6 and falls back to 0
    // only for an object or an array, whereas the integer-only rank takes nothing but a whole JSON
    // number, so "3", 3.5 and true all give 0.
    const Case cases[] = {
        {R"("score":5,"rank":3)", 5, 3},
        {R"("score":{"a":1},"rank":3.5)", 0, 0},
        {R"("score":[1],"rank":"3")", 0, 0},
        {R"("score":"6","rank":true)", 6, 0},
    };
    for (const Case& c : cases) {
        const Sample s = readRecord<Sample>(with(c.members));
        EXPECT_EQ(s.score, c.score) << c.members;
        EXPECT_EQ(s.rank, c.rank) << c.members;
    }
}

TEST(WireRecordTest, AReadFailsOnMissingRequiredKeysWrongKindsAndUnknownIds) {
    struct Case {
        std::string text;
        std::string failure;
    };
    // The trace names the innermost field first, as in id (Inner) before inner (Sample). The row
    // with 9300000000000000 seconds is an overflow case: times 1000 it is 9.3e18, above the 64-bit
    // limit of about 9.22e18, so the read has to fail instead of wrapping round.
    const Case cases[] = {
        {R"({"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":4})", "Named value not found: count"},
        {R"({"count":null,"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":4})", "Value is null: count"},
        {R"({"count":1.5,"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":4})", "Unable to convert value to required type"},
        {R"({"count":{"value":1},"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":4})", "Expected a number, found object."},
        {R"({"count":1,"id":2,"ratio":0.5,"flag":[],"status":0,"bigId":"3","when":4})", "Expected a boolean, found array."},
        {R"({"count":1,"id":2,"ratio":0.5,"flag":false,"status":13,"bigId":"3","when":4})", "13\nSerialization trace:\nstatus (Sample)"},
        {with(R"("provider":-1)"), "-1\nSerialization trace:\nprovider (Sample)"},
        {R"({"count":1,"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3x","when":4})", "Not a decimal integer"},
        {R"({"count":1,"id":2,"ratio":0.5,"flag":false,"status":0,"bigId":"3","when":9300000000000000})", "Seconds out of range."},
        {with(R"("name":{})"), "Expected text, found object."},
        {with(R"("inner":5)"), "Expected an object, found longValue."},
        {with(R"("inner":{"label":"x"})"), "Named value not found: id\nSerialization trace:\nid (Inner)\ninner (Sample)"},
        {with(R"("items":{"id":1})"), "Expected an array, found object."},
        {with(R"("tags":[[1]])"), "Expected text, found array."},
    };
    for (const Case& c : cases) {
        const std::string failure = readFailure<Sample>(c.text);
        // rfind from position 0 matches only at the start, so this is a prefix test. Rows that
        // give just the message leave the trace behind it unchecked.
        EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << c.text << "\n-> " << failure;
    }
    EXPECT_EQ(readFailure<Sample>("[1]"), "Expected an object, found array.");
}

TEST(WireRecordTest, BaseKeysComeFirstAndConditionsHoldForReadingAndWriting) {
    Flagged flagged;
    flagged.secret = "s";
    // The secret is set but the flag is still false, so the key has to be missing from the text.
    const std::string cleared = flagged.toJson();
    EXPECT_EQ(cleared.find("secret"), std::string::npos) << cleared;
    flagged.flag = true;
    // note is the last row of Sample and is omitted while null. Setting it puts a known base key
    // directly before secret, which pins the order of the two levels.
    flagged.note = "last of Sample";
    const std::string set = flagged.toJson();
    EXPECT_NE(set.find(R"("note":"last of Sample","secret":"s"})"), std::string::npos) << set;

    EXPECT_EQ(readRecord<Flagged>(with(R"("secret":"s")")).secret, std::nullopt);
    EXPECT_EQ(readRecord<Flagged>(with(R"("FLAG":true,"secret":"s")")).secret, std::nullopt) << "the first key wins";
    // Spelled out in full because with() can only append, and the flag that minimal already has
    // would win over an appended one.
    EXPECT_EQ(readRecord<Flagged>(R"({"count":1,"id":2,"ratio":0.5,"flag":true,"status":0,"bigId":"3","when":4,"secret":"s"})").secret,
              "s");
}

TEST(WireRecordTest, ARecordReadBackFromItsTextEqualsWhatWasWritten) {
    Sample sample;
    sample.name = "";
    sample.tags = std::vector<std::string>();
    sample.note = "x";
    sample.when = -1500;  // written as -1 (rounded toward zero), read back as -1000
    // Works for a barely filled record because required keys are written even at their default
    // values.
    const Sample back = readRecord<Sample>(sample.toJson());
    EXPECT_EQ(back.name, "") << "empty text is not none";
    EXPECT_EQ(back.tags, std::vector<std::string>()) << "an empty list is not none";
    EXPECT_EQ(back.when, -1000);
    // The first trip may round when, but a second one changes nothing: -1000 is written as -1 and
    // read as -1000 again.
    EXPECT_EQ(back.toJson(), readRecord<Sample>(back.toJson()).toJson());
}

}  // namespace
}  // namespace nubo::core::packets
