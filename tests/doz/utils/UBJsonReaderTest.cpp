/*
 * Feeds UBJsonReader hand-written byte strings and compares the resulting JsonValue tree, or the
 * failure, with what is expected. parse wraps the bytes in a CountingStream and returns the tree;
 * jsonOf and expectLinked then check content and links, while ubjsonFailureOf turns an exception
 * into its message. Valid input comes first, followed by malformed and truncated input and by the
 * limits on nesting and on elements that take no bytes. The last tests cover long arrays, closing
 * of the stream and files.
 */
#include "doz/utils/UBJsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"
#include "support/TempFolder.h"

namespace doz::utils {
namespace {

using namespace std::string_literals;

std::vector<uint8_t> ubjsonBytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Counts how often it was closed.
class CountingStream : public io::ByteArrayInputStream {
public:
    explicit CountingStream(const std::string& bytes) : io::ByteArrayInputStream(ubjsonBytesOf(bytes)) {}
    void close() override { closes++; }
    int closes = 0;
};

std::unique_ptr<JsonValue> parse(const std::string& bytes, bool oldFormat = true) {
    UBJsonReader reader;
    reader.oldFormat = oldFormat;
    CountingStream in(bytes);
    return reader.parse(in);
}

std::string jsonOf(const JsonValue& value) { return value.toJson(JsonWriter::OutputType::json).value_or("<none>"); }

// Walks the tree and checks every link the reader sets.
void expectLinked(const JsonValue& container) {
    // Children form a doubly linked list with links to the parent. A child has a name exactly when
    // its container is an object, and the stored size has to equal the number of children reached
    // by next.
    int32_t count = 0;
    const JsonValue* previous = nullptr;
    for (const JsonValue* child = container.child(); child != nullptr; child = child->next()) {
        EXPECT_EQ(child->parent(), &container);
        EXPECT_EQ(child->prev(), previous);
        EXPECT_EQ(child->name.has_value(), container.isObject());
        if (!child->isValue()) expectLinked(*child);
        previous = child;
        count++;
    }
    EXPECT_EQ(container.size(), count);
}

TEST(UBJsonReaderTest, ReadsContainers) {
    // Literals with a zero byte need the s suffix, or they would end at that zero. Some are split
    // after an escape because a following letter such as a would be read as another hex digit.
    // Lengths and counts keep their own widths even in the old format: in "[#i\x02" the count
    // takes one byte, while the value in "i\x00\x07" takes two.
    const struct { const char* what; std::string bytes; bool oldFormat; std::string json; } cases[] = {
        {"old i is 2 bytes", "[i\x00\x05]"s, true, "[5]"},
        {"new i is 1 byte", "[i\x05]"s, false, "[5]"},
        {"counted typed array", "[[$l#i\x02\x00\x00\x00\x01\xFF\xFF\xFF\xFEi\x00\x07]"s, true, "[[1,-2],7]"},
        {"counted array", "[#i\x02T[]]"s, true, "[true,[]]"},
        {"object", "{i\x01" "aT}"s, true, "{\"a\":true}"},
        {"nested", "{i\x01" "a[i\x00\x01{i\x01" "bZ}]}"s, true, "{\"a\":[1,{\"b\":null}]}"},
        {"counted object", "{#i\x02i\x01" "aTi\x01" "bF"s, true, "{\"a\":true,\"b\":false}"},
        {"typed counted object", "{$i#i\x02i\x01" "a\x00\x01i\x01" "b\x00\x02"s, true, "{\"a\":1,\"b\":2}"},
        {"key lengths", "{I\x00\x01" "aTl\x00\x00\x00\x01" "bTL\0\0\0\0\0\0\0\x01" "cTs\x01" "dTSi\x01" "eT}"s, true,
         "{\"a\":true,\"b\":true,\"c\":true,\"d\":true,\"e\":true}"},
        {"empty key", "{i\x00T}"s, true, "{\"\":true}"},
        {"empty array", "[]"s, true, "[]"},
        {"empty object", "{}"s, true, "{}"},
        {"count 0", "[#i\x00"s, true, "[]"},
        {"object count 0", "{#i\x00"s, true, "{}"},
        {"typed count 0", "[$l#i\x00"s, true, "[]"},
        {"data block a", "al\x02\x00\x00\x00\x01\x00\x00\x00\x02"s, true, "[1,2]"},
        {"data block A", "AU\x00\x00\x00\x02\x01\x02"s, true, "[1,2]"},
        {"empty data block", "AU\x00\x00\x00\x00"s, true, "[]"},
        {"data block of arrays", "a[\x02]]"s, true, "[[],[]]"},
        {"null elements", "[[$Z#I\x00\x03]"s, true, "[[null,null,null]]"},
        {"typed object without count", "{$Ti\x01" "ai\x01" "b}"s, true, "{\"a\":true,\"b\":true}"},
        // The byte after the type is the first element's marker; the rest carry none.
        {"typed array without count", "[$UU\x01\x02\x03"s, true, "[1,2,3]"},
        {"negative data block count", "AU\xFF\xFF\xFF\xFF"s, true, "[]"},
        // Before each element the container asks whether input remains.
        {"input ends after an array's marker", "[U"s, true, "[]"},
        {"input ends after a key's marker", "{i"s, true, "{}"},
    };
    // In the "counted typed array" case the inner array ends with its count and has no end marker:
    // it reads 1 and -2, and the next bytes, i 00 07, already belong to the outer array. A
    // lower-case a block has a one-byte count, an upper-case A block a four-byte one.
    for (const auto& c : cases) {
        std::unique_ptr<JsonValue> value;
        try {
            value = parse(c.bytes, c.oldFormat);
        } catch (const std::exception& e) {
            // Records the failure and goes on, so one bad case does not hide the rest.
            ADD_FAILURE() << c.what << ": " << e.what();
            continue;
        }
        ASSERT_NE(value, nullptr) << c.what;
        EXPECT_EQ(jsonOf(*value), c.json) << c.what;
        EXPECT_EQ(value->parent(), nullptr) << c.what;
        expectLinked(*value);
    }
}

TEST(UBJsonReaderTest, ReadsScalars) {
    // B, U and C are unsigned, so B with FF gives 255 and not -1, and the integers end up as
    // longValue whatever their width. A four-byte float is widened to double, which is why one
    // case reads 0.10000000149011612. A byte that is not valid UTF-8 becomes the replacement
    // character, and the text after it is kept.
    const struct { std::string bytes; bool oldFormat; JsonValue::ValueType type; std::string text; } cases[] = {
        {"Z", true, JsonValue::ValueType::nullValue, "<null>"},
        {"T", true, JsonValue::ValueType::booleanValue, "true"},
        {"F", true, JsonValue::ValueType::booleanValue, "false"},
        {"B\xFF", true, JsonValue::ValueType::longValue, "255"},
        {"U\x80", true, JsonValue::ValueType::longValue, "128"},
        {"i\xFF\xFE", true, JsonValue::ValueType::longValue, "-2"},
        {"i\xFE", false, JsonValue::ValueType::longValue, "-2"},
        {"I\xFF\xFF\xFF\xFE", true, JsonValue::ValueType::longValue, "-2"},
        {"I\x80\x00"s, false, JsonValue::ValueType::longValue, "-32768"},
        {"l\x80\x00\x00\x00"s, true, JsonValue::ValueType::longValue, "-2147483648"},
        {"L\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", true, JsonValue::ValueType::longValue, "9223372036854775807"},
        {"L\x80\x00\x00\x00\x00\x00\x00\x00"s, true, JsonValue::ValueType::longValue, "-9223372036854775808"},
        {"d\x3F\xC0\x00\x00"s, true, JsonValue::ValueType::doubleValue, "1.5"},
        {"d\x3D\xCC\xCC\xCD", true, JsonValue::ValueType::doubleValue, "0.10000000149011612"},
        {"D\x3F\xF8\x00\x00\x00\x00\x00\x00"s, true, JsonValue::ValueType::doubleValue, "1.5"},
        {"D\x7F\xF0\x00\x00\x00\x00\x00\x00"s, true, JsonValue::ValueType::doubleValue, "Infinity"},
        {"C\xFF\xFF", true, JsonValue::ValueType::longValue, "65535"},
        {"s\x03" "abc", true, JsonValue::ValueType::stringValue, "abc"},
        {"s\x00"s, true, JsonValue::ValueType::stringValue, ""},
        {"Si\x03" "abc", true, JsonValue::ValueType::stringValue, "abc"},
        {"SI\x00\x03" "abc"s, true, JsonValue::ValueType::stringValue, "abc"},
        {"Sl\x00\x00\x00\x03" "abc"s, true, JsonValue::ValueType::stringValue, "abc"},
        // A length marker that is no size marker starts the older 4-byte length.
        {"S\x00\x00\x00\x03" "abc"s, true, JsonValue::ValueType::stringValue, "abc"},
        {"s\x02\xC3\xA9", true, JsonValue::ValueType::stringValue, "\xC3\xA9"},
        {"s\x02\xFF" "a", true, JsonValue::ValueType::stringValue, "\xEF\xBF\xBD" "a"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<JsonValue> value = parse(c.bytes, c.oldFormat);
        ASSERT_NE(value, nullptr) << c.text;
        EXPECT_EQ(value->type(), c.type) << c.text;
        EXPECT_EQ(value->asString().value_or("<null>"), c.text);
    }
}

// Takes the expected exception type, so that a failure of another type yields marked text that
// matches no expected message.
template <typename Failure>
std::string ubjsonFailureOf(const std::string& bytes) {
    try {
        parse(bytes);
    } catch (const Failure& e) {
        return e.what();
    } catch (const std::exception& e) {
        return "<other failure: " + std::string(e.what()) + ">";
    }
    return "<no failure>";
}

TEST(UBJsonReaderTest, MalformedMarkersFail) {
    // FF FF FF FF as a signed length is -1, which is refused instead of being read as an empty
    // container. In "{Ti\x01}" the T stands where a key's length marker is due.
    const struct { const char* what; std::string bytes; std::string message; } cases[] = {
        {"unknown value marker", "N", "Unrecognized data type"},
        {"no-op marker", "[N]", "Unrecognized data type"},
        {"negative count", "[#l\xFF\xFF\xFF\xFF", "Unrecognized data type"},
        {"negative object count", "{#L\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", "Unrecognized data type"},
        {"unknown size marker", "[#x", "Unrecognized data type"},
        {"unknown key marker", "{x\x01" "aT}", "Unrecognized data type, string expected"},
        {"value marker as key", "{Ti\x01}", "Unrecognized data type, string expected"},
        {"negative string length", "Sl\xFF\xFF\xFF\xFF", "Unrecognized data type, string expected"},
    };
    for (const auto& c : cases) EXPECT_EQ(ubjsonFailureOf<RarIvedeziZeredoruv>(c.bytes), c.message) << c.what;
}

TEST(UBJsonReaderTest, TruncatedInputFails) {
    // The "2 GB string" claims 2147483632 bytes and has three: it must end in the same failure as
    // the others, not in a failed allocation. In "[$lT]" the T is the first element's own marker,
    // and the ] is then taken as the first of the four bytes of the next l.
    const struct { const char* what; std::string bytes; } cases[] = {
        {"empty input", ""},
        {"open array", "["},
        {"element without end", "[U\x01"},
        {"half a number", "[i\x00"s},
        {"key without value", "{i\x01" "a"},
        {"member without end", "{i\x01" "aT"},
        {"short string", "s\x05" "ab"},
        {"2 GB string", "S\x7F\xFF\xFF\xF0" "abc"},
        {"short long", "l\x00\x00"s},
        {"short counted array", "[#i\x03i\x00\x01"s},
        {"short data block", "al\x03\x00\x00\x00\x01"s},
        {"short counted object", "{#i\x02i\x01" "aT"},
        {"typed element cut short", "[$lT]"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.bytes);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const SerializationException& e) {
            EXPECT_STREQ(e.what(), "Unexpected end of binary JSON input.") << c.what;
            EXPECT_TRUE(e.causedBy<io::IOException>()) << c.what;
        }
    }
}

// A counted container that ends before its count was cut short: loading it partly would report
// a damaged file as read.
TEST(UBJsonReaderTest, ACountedContainerEndingBeforeItsCountFails) {
    // Elements count once they are complete: "[#i\x02U" breaks off after a marker, so it reports 0
    // of 2. "[#i\x03i\x00\x01]" holds one element and then an end marker, which does not make up
    // for the missing two.
    const struct { const char* what; std::string bytes; std::string message; } cases[] = {
        {"typed array, input ends", "[$U#i\x05\x01\x02"s, "Binary JSON container ends after 2 of its 5 elements."},
        {"input ends after a marker", "[#i\x02U"s, "Binary JSON container ends after 0 of its 2 elements."},
        {"object, input ends after a key's marker", "{#i\x02i\x01" "aTi"s,
         "Binary JSON container ends after 1 of its 2 elements."},
        {"end marker in a counted array", "[#i\x03i\x00\x01]"s, "Binary JSON container ends after 1 of its 3 elements."},
        {"nested, the inner one short", "[[$U#i\x03\x01"s, "Binary JSON container ends after 1 of its 3 elements."},
    };
    for (const auto& c : cases) EXPECT_EQ(ubjsonFailureOf<SerializationException>(c.bytes), c.message) << c.what;
}

TEST(UBJsonReaderTest, LengthBeyondIntRangeFailsWithoutReading) {
    try {
        // The length is 2 to the power 32, whose lower 32 bits are zero. Cut down to an int it
        // would be 0 and pass for an empty string, so the range has to be checked on the 64-bit
        // value.
        parse("SL\x00\x00\x00\x01\x00\x00\x00\x00" "abc"s);
        ADD_FAILURE() << "no failure";
    } catch (const SerializationException& e) {
        EXPECT_STREQ(e.what(), "Binary JSON string length out of range: 4294967296");
        EXPECT_TRUE(e.causedBy<io::IOException>());
    }
}

TEST(UBJsonReaderTest, NestingIsCapped) {
    // Exactly at the limit of 512, which must still be read.
    const std::string deepest = std::string(UBJsonReader::maxDepth, '[') + std::string(UBJsonReader::maxDepth, ']');
    const std::unique_ptr<JsonValue> value = parse(deepest);
    int32_t depth = 0;
    // An array here holds at most one child, so following child counts the levels; the innermost
    // is empty and ends the loop.
    for (const JsonValue* node = value.get(); node != nullptr; node = node->child()) depth++;
    EXPECT_EQ(depth, UBJsonReader::maxDepth);

    const std::string tooDeep = "[" + deepest + "]";
    EXPECT_EQ(ubjsonFailureOf<SerializationException>(tooDeep), "Binary JSON containers are nested deeper than 512.");
    std::string blocks = "a";
    // Type a with count 1 makes the single element another data block, so two bytes add a level.
    // 600 of them pass 512, which shows that data blocks count toward the depth too.
    for (int i = 0; i < 600; i++) blocks += "a\x01";
    EXPECT_EQ(ubjsonFailureOf<SerializationException>(blocks), "Binary JSON containers are nested deeper than 512.");
    // The depth counts open containers only: a reader can parse again after a failure.
    UBJsonReader reader;
    CountingStream in(deepest);
    EXPECT_NE(reader.parse(in), nullptr);
}

TEST(UBJsonReaderTest, EmptyElementCountsAreCapped) {
    const std::string message = "Binary JSON container of 65537 elements without data; at most 65536 are read.";
    // The count 00 01 00 01 is 65537, one above the limit. Nulls and booleans take no bytes of
    // their own, so without a cap a few bytes of input could ask for a huge tree.
    EXPECT_EQ(ubjsonFailureOf<SerializationException>("[$Z#l\x00\x01\x00\x01"s), message);
    EXPECT_EQ(ubjsonFailureOf<SerializationException>("AT\x00\x01\x00\x01"s), message);
    // Object members carry their keys, so objects need no cap.
    std::string members = "{$F#l\x00\x01\x00\x01"s;
    // A member here is an empty key of two bytes, i and 00, with no bytes for the value, so the
    // input grows with the count.
    for (int i = 0; i < 65537; i++) members += "i\x00"s;
    EXPECT_EQ(parse(members)->size(), 65537);
    const std::string huge = "[$T#L\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s;
    EXPECT_EQ(ubjsonFailureOf<SerializationException>(huge),
              "Binary JSON container of 9223372036854775807 elements without data; at most 65536 are read.");
    // 00 01 00 00 is 65536, the largest count still accepted.
    const std::unique_ptr<JsonValue> most = parse("[$Z#l\x00\x01\x00\x00]"s);
    EXPECT_EQ(most->size(), 65536);
}

// Fails a parse that reads more values than any input of these tests holds, instead of running on.
class BoundedUBJsonReader : public UBJsonReader {
public:
    using UBJsonReader::parse;

protected:
    // Declaring this overload hides the other parse overloads of the base class; the using line
    // above brings them back, which parse(in) needs.
    std::unique_ptr<JsonValue> parse(DataInput& din, uint8_t type) override {
        if (++values > 1000) throw std::runtime_error("more than 1000 values read");
        return UBJsonReader::parse(din, type);
    }

private:
    int32_t values = 0;
};

TEST(UBJsonReaderTest, ATypedArrayOfEmptyElementsWithoutACountFailsWhereInputGoesOn) {
    // Returns the JSON or the failure's message, so a parse stopped by the bound shows up as a
    // mismatch instead of running on.
    const auto parseBounded = [](const std::string& bytes) -> std::string {
        BoundedUBJsonReader reader;
        CountingStream in(bytes);
        try {
            return jsonOf(*reader.parse(in));
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    EXPECT_EQ(parseBounded("[$ZU\x05"s), "[5]") << "the input ends after the first element";
    // The 5 comes with its own marker; what follows would be nulls, which use up no input. With a
    // byte left over the input never ends, and there is no count to stop at, so the reader has to
    // refuse.
    EXPECT_EQ(parseBounded("[$ZU\x05Z"s), "Binary JSON typed array of elements without data has no count: it would never end.");
    EXPECT_EQ(parseBounded("[[$TZ]"s), "Binary JSON typed array of elements without data has no count: it would never end.");
}

TEST(UBJsonReaderTest, LongArraysLinkEveryElement) {
    // The count 00 01 86 A0 is 100000. i % 251 stays within 0 to 250, so it fits the unsigned byte
    // that U reads.
    std::string bytes = "[$U#l\x00\x01\x86\xA0"s;
    for (int i = 0; i < 100000; i++) bytes += static_cast<char>(i % 251);
    const std::unique_ptr<JsonValue> value = parse(bytes);
    ASSERT_EQ(value->size(), 100000);
    int64_t sum = 0;
    int32_t count = 0;
    const JsonValue* previous = nullptr;
    for (const JsonValue& element : *value) {
        EXPECT_EQ(element.prev(), previous);
        previous = &element;
        sum += element.asLong();
        count++;
    }
    int64_t expected = 0;
    for (int i = 0; i < 100000; i++) expected += i % 251;
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(sum, expected);
}

TEST(UBJsonReaderTest, ClosesTheStreamInEveryCase) {
    // One good input and three that fail in different ways: cut short, an unknown marker and a
    // negative count.
    for (const std::string& bytes : {"[i\x00\x05]"s, "["s, "N"s, "[#l\xFF\xFF\xFF\xFF"s}) {
        UBJsonReader reader;
        CountingStream in(bytes);
        try {
            reader.parse(in);
        } catch (const std::exception&) {
            // Only the closing is under test here.
        }
        // Closing more than once is accepted; leaving the stream open is not.
        EXPECT_GE(in.closes, 1) << bytes;
    }
}

TEST(UBJsonReaderTest, ParsesFiles) {
    support::TempFolder folder;
    const std::string path = folder / "model.ubj";
    support::TempFolder::writeFile(path, "{i\x01" "a[i\x00\x01i\x00\x02]}"s);
    UBJsonReader reader;
    // oldFormat is left at its default, and the two-byte i values show that this is the old
    // format: 00 01 is the single value 1.
    const std::unique_ptr<JsonValue> value = reader.parse(files::FileHandle(path));
    EXPECT_EQ(jsonOf(*value), "{\"a\":[1,2]}");

    const struct { std::string name; std::string bytes; } failing[] = {
        {"missing.ubj", ""},
        {"bad.ubj", "N"},
        {"short.ubj", "[i\x00"s},
    };
    for (const auto& f : failing) {
        const std::string file = folder / f.name;
        // The first file is left unwritten so that reading it fails; the others fail while
        // parsing.
        if (f.name != "missing.ubj") support::TempFolder::writeFile(file, f.bytes);
        try {
            reader.parse(files::FileHandle(file));
            ADD_FAILURE() << f.name;
        } catch (const SerializationException& e) {
            EXPECT_EQ(e.what(), "Error parsing file: " + file) << f.name;
            EXPECT_TRUE(e.cause() != nullptr) << f.name;
        }
    }
}

}  // namespace
}  // namespace doz::utils
