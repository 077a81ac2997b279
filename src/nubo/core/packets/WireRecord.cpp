// The one reader and writer of every wire record, and the codecs of the plain value kinds.

#include "nubo/core/packets/WireRecord.h"

#include <limits>
#include <memory>

#include "doz/io/Writer.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/packets/WireKeys.h"
#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::core::packets {

using doz::utils::Json;
using doz::utils::JsonValue;
using doz::utils::JsonWriter;
using doz::utils::SerializationException;

namespace {

// Recurses into the base schema first, so members of the base are filled before the keys of a
// derived level are looked at. A key condition such as statusOk depends on this order. A schema
// with its own read function replaces readKeys for its own level only; the base levels are still
// read by their own rule.
void readLevel(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    if (schema.base) readLevel(json, jsonData, record, *schema.base);
    if (schema.read) schema.read(json, jsonData, record, schema);
    else readKeys(json, jsonData, record, schema);
}

// Mirrors readLevel: keys of the base come first in the written object, and a custom write
// function replaces writeKeys for its own level only.
void writeLevel(Json& json, const WireRecord& record, const WireSchema& schema) {
    if (schema.base) writeLevel(json, record, *schema.base);
    if (schema.write) schema.write(json, record, schema);
    else writeKeys(json, record, schema);
}

// A presence set on the key wins over the codec. With ByCodec, a codec marked Fails makes the key
// required, as int32Codec does, while IsEmpty and IsNone both make it optional.
WirePresence presenceOf(const WireKey& key) {
    if (key.presence != WirePresence::ByCodec) return key.presence;
    switch (key.codec->absent) {
        case WireCodec::Absent::Fails: return WirePresence::Required;
        case WireCodec::Absent::IsEmpty: return WirePresence::Optional;
        case WireCodec::Absent::IsNone: break;
    }
    return WirePresence::Optional;
}

// Clears before applying the fallback, so a record that is read a second time does not keep an old
// value. The fallback text counts only for a codec with assignText; other codecs ignore it. The
// clear of EnumCodec and EnumTextCodec does nothing, so such a member keeps the value it had.
void takeDefault(const WireKey& key, void* member) {
    key.codec->clear(member);
    if (key.fallbackText && key.codec->assignText) key.codec->assignText(member, key.fallbackText);
}

// Reads one key's value (null when absent) into the member by the key's presence rule.
void readValue(Json& json, const WireKey& key, const JsonValue* value, void* member) {
    // A missing key and a JSON null are handled alike; for a required key only the text of the
    // exception tells them apart.
    const WirePresence presence = presenceOf(key);
    if (!value || value->isNull()) {
        if (presence == WirePresence::Required) {
            throw SerializationException(value ? "Value is null: " + std::string(key.name) : "Named value not found: " + std::string(key.name));
        }
        takeDefault(key, member);
        return;
    }
    // Lenient takes the default for an object or array, IntegerOnly for whatever is not an integer
    // value. A scalar that Lenient lets through can still fail in the codec, for instance text
    // that is no number.
    if ((presence == WirePresence::Lenient && !value->isValue()) || (presence == WirePresence::IntegerOnly && !value->isLong())) {
        takeDefault(key, member);
        return;
    }
    key.codec->read(json, *value, member);
}

// For a key "status" in a schema named X this gives "status (X)".
std::string traceOf(const WireKey& key, const WireSchema& schema) {
    return std::string(key.name) + " (" + std::string(schema.name) + ")";
}

}  // namespace

// Writes names and values only; the caller has to open and close the surrounding object, as toJson
// and wire::writeElement do.
void WireRecord::write(Json& json) const { writeLevel(json, *this, schema()); }

// Fills the record in place. When a key fails, the members read before it keep their new values,
// so a record whose read threw should be discarded.
void WireRecord::read(Json& json, const JsonValue& jsonData) {
    if (!jsonData.isObject()) wire::failKind(jsonData, "an object");
    readLevel(json, jsonData, *this, schema());
}

// The writer is set before anything is written because writerOf throws without one. The object is
// opened and closed here, around write.
std::string WireRecord::toJson() const {
    doz::io::StringWriter sink;
    Json json(JsonWriter::OutputType::json);
    json.setWriter(sink);
    json.getWriter()->object();
    write(json);
    json.getWriter()->pop();
    return std::move(sink.buffer());
}

// Handles one schema level, in table order. That order matters: a condition sees only members
// filled so far, and the compression key has to stand before the payload keys it governs. Keys of
// the message that the table does not list are ignored.
void readKeys(Json& json, const JsonValue& jsonData, WireRecord& record, const WireSchema& schema) {
    // Local to this call, so a compression key in a base schema has no effect on payload keys of a
    // derived schema.
    bool compressed = false;
    // The decoded "cdata" payload, decoded at the first key that needs it (null when it cannot be).
    std::optional<std::unique_ptr<JsonValue>> payload;
    for (const WireKey& key : schema.keys) {
        // A key whose condition does not hold is passed over entirely: its member is not cleared,
        // and a required key may then be missing without an error.
        if (key.condition && !key.condition(record)) continue;
        void* member = key.member(record);
        try {
            const JsonValue* value = jsonData.get(key.name);
            // The outer optional records whether decoding was tried, the pointer inside whether it
            // worked, so a payload that cannot be decoded is tried just once. With
            // WirePayload::Value the whole decoded tree is the key's value, and a null pointer
            // goes through the presence rule like a missing key. Otherwise the key is looked up by
            // name inside the tree, and a failed decoding fails the read.
            if (key.payload && compressed) {
                if (!payload) payload = common::Utility::cdataToJson(&jsonData);
                if (schema.payload == WirePayload::Value) {
                    value = payload->get();
                } else {
                    if (!*payload) throw SerializationException("The compressed payload cannot be read.");
                    value = (*payload)->get(key.name);
                }
            }
            readValue(json, key, value, member);
        } catch (SerializationException& e) {
            // Caught by reference and rethrown with a bare throw, so the same exception collects
            // one trace per nesting level: first the inner key of a nested record, then the key
            // that holds the record.
            e.addTrace(traceOf(key, schema));
            throw;
        } catch (const std::exception& e) {
            // Other exceptions are wrapped, with the original kept as the cause, so callers get a
            // SerializationException with a trace for these too.
            SerializationException failure(e.what(), std::current_exception());
            failure.addTrace(traceOf(key, schema));
            throw failure;
        }
        // The compression key is recognised by the address of its codec, not by its name; a key
        // using another codec would never switch payload reading on. A missing key leaves the
        // member at none, so payload keys are then read from the message itself.
        if (key.codec == &wire::compressionCodec) {
            compressed = *static_cast<const enums::CompressionType*>(member) == enums::CompressionType::zlib;
        }
    }
}

// A writeOrder replaces the key list as a whole, so a key left out of it is read but not written.
void writeKeys(Json& json, const WireRecord& record, const WireSchema& schema) {
    JsonWriter& writer = wire::writerOf(json);
    for (const WireKey& key : schema.writeOrder.value_or(schema.keys)) {
        if (key.condition && !key.condition(record)) continue;
        // The accessor takes a mutable record because reading shares it; the codec's write and
        // tests receive the member as const.
        const void* member = key.member(const_cast<WireRecord&>(record));
        // With omitEmpty an int32_t of 0 is left out; with omitNull alone it is written, since a
        // plain number is never null. With neither flag an absent optional is written as null.
        if ((key.omitNull && key.codec->isNull(member)) || (key.omitEmpty && key.codec->isEmpty(member))) continue;
        writer.name(key.name);
        key.codec->write(json, member);
    }
}

namespace wire {

namespace {

// A scalar through the mapper's conversions. Objects and arrays never stand for a scalar on the
// wire (the mapper would read an object's "value" member).
template <typename T>
T readScalar(Json& json, const JsonValue& value, std::string_view kind) {
    if (!value.isValue()) failKind(value, kind);
    return json.readValue<T>(&value);
}

}  // namespace

int32_t readInt32(Json& json, const JsonValue& value) { return readScalar<int32_t>(json, value, "a number"); }
int64_t readInt64(Json& json, const JsonValue& value) { return readScalar<int64_t>(json, value, "a number"); }
double readDouble(Json& json, const JsonValue& value) { return readScalar<double>(json, value, "a number"); }
bool readBoolean(Json& json, const JsonValue& value) { return readScalar<bool>(json, value, "a boolean"); }
std::string readText(Json& json, const JsonValue& value) { return readScalar<std::string>(json, value, "text"); }

JsonWriter& writerOf(Json& json) {
    JsonWriter* writer = json.getWriter();
    if (!writer) doz::utils::throwIllegalStateException("No writer set: call setWriter or toJson first.");
    return *writer;
}

void failKind(const JsonValue& value, std::string_view expected) {
    throw SerializationException("Expected " + std::string(expected) + ", found " + std::string(doz::utils::enumName(value.type())) + ".");
}

// An object without a tag passes. A tag that is not text fails, whatever its value.
void checkClassTag(const JsonValue& object, std::string_view tag) {
    const JsonValue* found = object.get("class");
    if (!found) return;
    if (!found->isString() || found->asString() != std::optional<std::string>(std::string(tag))) {
        throw SerializationException("Class tag " + common::Utility::excerpt(found->toString(), 64) + " is not " + std::string(tag) + ".");
    }
}

// The list and map codecs select one of these overloads by element type. They test for JSON null
// themselves and skip the call, which leaves the element at its empty value.
void readElement(Json& json, const JsonValue& value, std::string& element) { element = readText(json, value); }
void readElement(Json& json, const JsonValue& value, int32_t& element) { element = readInt32(json, value); }
void readElement(Json& json, const JsonValue& value, int64_t& element) { element = readInt64(json, value); }
void readElement(Json& json, const JsonValue& value, double& element) { element = readDouble(json, value); }
void writeElement(Json& json, const std::string& element) { writerOf(json).value(element); }
void writeElement(Json& json, int32_t element) { writerOf(json).value(element); }
void writeElement(Json& json, int64_t element) { writerOf(json).value(element); }
void writeElement(Json& json, double element) { writerOf(json).value(element); }

namespace {

// A plain number or boolean member of type T.
template <typename T, T (*readFn)(Json&, const JsonValue&)>
struct Plain {
    static void read(Json& json, const JsonValue& value, void* m) { as<T>(m) = readFn(json, value); }
    static void write(Json& json, const void* m) { writerOf(json).value(as<T>(m)); }
    // Clearing gives 0 or false, the same value that isEmpty tests for, so a defaulted member is
    // left out again under omitEmpty.
    static void clear(void* m) { as<T>(m) = T{}; }
    static bool isNull(const void*) { return false; }
    static bool isEmpty(const void* m) { return as<T>(m) == T{}; }
};

// Decimal text of an integer of type T (a number reads as its decimal text).
template <typename T>
T parseDecimalText(Json& json, const JsonValue& value) {
    // Parsed as 64 bits and checked before the cast. For int32_t, "2147483648" parses but exceeds
    // 2147483647, so it throws instead of wrapping to a negative number.
    const std::optional<int64_t> parsed = doz::utils::parseLong(readText(json, value));
    if (!parsed || *parsed < std::numeric_limits<T>::min() || *parsed > std::numeric_limits<T>::max()) {
        doz::utils::throwNumberFormatException("Not a decimal integer of " + std::to_string(sizeof(T) * 8) + " bits.");
    }
    return static_cast<T>(*parsed);
}

}  // namespace

int32_t readInt32Text(Json& json, const JsonValue& value) { return parseDecimalText<int32_t>(json, value); }

namespace {

// Only write differs from Plain. It hides the inherited one, and plainCodec picks it up because it
// takes the address through the derived type.
template <typename T>
struct DecimalText : Plain<T, &parseDecimalText<T>> {
    static void write(Json& json, const void* m) { writerOf(json).value(std::to_string(as<T>(m))); }
};

struct OptionalInt {
    using T = std::optional<int32_t>;
    // A number out of the 32-bit range is no such number: none.
    static void read(Json& json, const JsonValue& value, void* m) {
        // Read as 64 bits so that the overflow can be seen: 3000000000 becomes none, while text
        // that is no number still fails the read.
        const int64_t v = readInt64(json, value);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) as<T>(m).reset();
        else as<T>(m) = static_cast<int32_t>(v);
    }
    static void write(Json& json, const void* m) {
        if (const auto& v = as<T>(m)) writerOf(json).value(*v);
        else writerOf(json).value(nullptr);
    }
    static void clear(void* m) { as<T>(m).reset(); }
    static bool isNull(const void* m) { return !as<T>(m); }
    // A present 0 counts as empty just like none, so omitEmpty does not keep the two apart on the
    // wire.
    static bool isEmpty(const void* m) { return !as<T>(m) || *as<T>(m) == 0; }
};

struct OptionalLong {
    static void read(Json& json, const JsonValue& value, void* m) { as<std::optional<int64_t>>(m) = readInt64(json, value); }
    static void write(Json& json, const void* m) {
        if (const auto& v = as<std::optional<int64_t>>(m)) writerOf(json).value(*v);
        else writerOf(json).value(nullptr);
    }
    static void clear(void* m) { as<std::optional<int64_t>>(m).reset(); }
    static bool isNull(const void* m) { return !as<std::optional<int64_t>>(m); }
    static bool isEmpty(const void* m) { return !as<std::optional<int64_t>>(m) || *as<std::optional<int64_t>>(m) == 0; }
};

struct Text {
    using T = std::optional<std::string>;
    static void read(Json& json, const JsonValue& value, void* m) { as<T>(m) = readText(json, value); }
    static void write(Json& json, const void* m) {
        if (as<T>(m)) writerOf(json).value(*as<T>(m));
        else writerOf(json).value(nullptr);
    }
    static void clear(void* m) { as<T>(m).reset(); }
    static bool isNull(const void* m) { return !as<T>(m); }
    static bool isEmpty(const void* m) { return !as<T>(m) || as<T>(m)->empty(); }
    // Lets takeDefault store a key's fallback text without knowing the member's type.
    static void assign(void* m, std::string_view text) { as<T>(m) = std::string(text); }
};

struct Tree {
    using T = std::shared_ptr<const JsonValue>;
    // The record gets its own copy because the source may be the decoded payload, which readKeys
    // destroys when it returns. The copy loses the name it had as a member of its parent, so it
    // stands as a value by itself.
    static void read(Json&, const JsonValue& value, void* m) {
        auto copy = std::make_shared<JsonValue>(value);
        copy->setName(std::nullopt);
        as<T>(m) = std::move(copy);
    }
    static void write(Json& json, const void* m) {
        const T& tree = as<T>(m);
        JsonWriter& writer = writerOf(json);
        // Scalars go through the writer's typed calls; what remains, an object or array, is
        // printed as text in the writer's own output type and inserted as it is.
        if (!tree || tree->isNull()) writer.value(nullptr);
        else if (tree->isString()) writer.value(*tree->asString());
        else if (tree->isBoolean()) writer.value(tree->asBoolean());
        else if (tree->isLong()) writer.value(tree->asLong());
        else if (tree->isDouble()) writer.value(tree->asDouble());
        // Text the engine printed from a tree, never outside input.
        else writer.json(tree->toJson(writer.getOutputType()).value_or("null"));
    }
    static void clear(void* m) { as<T>(m).reset(); }
    // Tests the pointer only: a tree that holds a JSON null is not null here, so omitNull does not
    // drop it.
    static bool isNull(const void* m) { return !as<T>(m); }
};

struct Compression {
    using T = enums::CompressionType;
    // A value that is not text is passed on as no name at all, so it does not fail the read.
    static void read(Json&, const JsonValue& value, void* m) {
        const std::optional<std::string> text = value.isString() ? value.asString() : std::nullopt;
        as<T>(m) = enums::compressionTypeFromString(text ? std::optional<std::string_view>(*text) : std::nullopt);
    }
    static void write(Json& json, const void* m) { writerOf(json).value(doz::utils::enumName(as<T>(m))); }
    static void clear(void* m) { as<T>(m) = T::none; }
    static bool isNull(const void*) { return false; }
    static bool isEmpty(const void* m) { return as<T>(m) == T::none; }
};

int64_t readSeconds(Json& json, const JsonValue& value) {
    const int64_t seconds = readInt64(json, value);
    // The limit is 9223372036854775, the largest count whose product with 1000 still fits; the
    // check has to come before the multiplication. In range, 1700000000 becomes 1700000000000.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 1000;
    if (seconds > limit || seconds < -limit) doz::utils::throwNumberFormatException("Seconds out of range.");
    return seconds * 1000;
}

// The member stays in milliseconds, and so does the inherited isEmpty: 500 is not empty, yet it is
// written as 0. A value of 1999 is written as 1 and reads back as 1000.
struct Seconds : Plain<int64_t, &readSeconds> {
    static void write(Json& json, const void* m) { writerOf(json).value(as<int64_t>(m) / 1000); }
};

// The quoted T is a literal. The pattern has no fraction, so milliseconds are lost in writing.
constexpr std::string_view isoDatePattern = "yyyy-MM-dd'T'HH:mm:ssZ";

int64_t readIsoDate(Json& json, const JsonValue& value) {
    const std::optional<int64_t> date = common::Utility::parseISO8601DateString(readText(json, value));
    if (!date) throw SerializationException("Not an ISO 8601 date-time.");
    return *date;
}

struct IsoDate : Plain<int64_t, &readIsoDate> {
    static void write(Json& json, const void* m) {
        // The shared pointer keeps the host alive until the date is formatted.
        const std::shared_ptr<PlatformHelper> host = PlatformHelper::installed();
        if (!host) doz::utils::throwIllegalStateException("No host to write a date with.");
        writerOf(json).value(host->createDateTimeFormatter()->format(as<int64_t>(m), std::string(isoDatePattern)));
    }
};

struct HexText : Text {
    static void read(Json& json, const JsonValue& value, void* m) { as<T>(m) = common::Utility::hexToString(readText(json, value)); }
    static void write(Json& json, const void* m) {
        if (!as<T>(m)) {
            writerOf(json).value(nullptr);
            return;
        }
        // The whole text is checked before the value is written. U+00E9 passes; a line feed,
        // U+000A, is below 0x10 and fails, and so does a character outside the 16-bit range, whose
        // surrogates exceed 0xFF. writeKeys has already written the key's name by then, so the
        // output begun so far is unusable after the exception.
        for (const char16_t unit : doz::utils::utf8ToUtf16(*as<T>(m))) {
            if (unit < 0x10 || unit > 0xFF) {
                doz::utils::throwIllegalArgumentException("The text holds a character its hexadecimal form cannot carry.");
            }
        }
        writerOf(json).value(common::Utility::stringToHex(*as<T>(m)));
    }
};

// Marks the codec as Fails, which makes its keys required unless the key sets another presence.
template <typename C>
constexpr WireCodec plainCodec() {
    return WireCodec{&C::read, &C::write, &C::clear, &C::isNull, &C::isEmpty, WireCodec::Absent::Fails};
}

}  // namespace

// Constant initialization makes the codecs complete before any dynamic initializer runs, so key
// tables in other sources can point to them at any time.
constinit const WireCodec int32Codec = plainCodec<Plain<int32_t, &readInt32>>();
constinit const WireCodec int64Codec = plainCodec<Plain<int64_t, &readInt64>>();
constinit const WireCodec doubleCodec = plainCodec<Plain<double, &readDouble>>();
constinit const WireCodec booleanCodec = plainCodec<Plain<bool, &readBoolean>>();
constinit const WireCodec int32TextCodec = plainCodec<DecimalText<int32_t>>();
constinit const WireCodec int64TextCodec = plainCodec<DecimalText<int64_t>>();
constinit const WireCodec secondsCodec = plainCodec<Seconds>();
constinit const WireCodec optionalInt32Codec{&OptionalInt::read, &OptionalInt::write, &OptionalInt::clear, &OptionalInt::isNull,
                                             &OptionalInt::isEmpty, WireCodec::Absent::IsNone};
constinit const WireCodec optionalInt64Codec{&OptionalLong::read, &OptionalLong::write, &OptionalLong::clear, &OptionalLong::isNull,
                                   &OptionalLong::isEmpty, WireCodec::Absent::IsNone};
// The only codec here with an assign function, hence the only one for which a key's fallback text
// takes effect.
constinit const WireCodec textCodec{&Text::read, &Text::write, &Text::clear, &Text::isNull, &Text::isEmpty, WireCodec::Absent::IsNone, &Text::assign};
constinit const WireCodec isoDateCodec = plainCodec<IsoDate>();
// Clear and the null tests come from Text. No assign is given, so a fallback text on such a key is
// ignored.
constinit const WireCodec hexTextCodec{&HexText::read, &HexText::write, &HexText::clear, &HexText::isNull, &HexText::isEmpty,
                                       WireCodec::Absent::IsNone};
// Uses isNull for the empty test as well, so an empty object or array is written even under
// omitEmpty.
constinit const WireCodec treeCodec{&Tree::read, &Tree::write, &Tree::clear, &Tree::isNull, &Tree::isNull, WireCodec::Absent::IsNone};
// IsEmpty makes the key optional: a message without it reads as none, that is, uncompressed.
constinit const WireCodec compressionCodec{&Compression::read, &Compression::write, &Compression::clear, &Compression::isNull,
                                 &Compression::isEmpty, WireCodec::Absent::IsEmpty};

}  // namespace wire

}  // namespace nubo::core::packets
