#pragma once

// Declarative wire records. Every message and nested record of the platform and game-server
// channels is a WireRecord whose JSON keys are one constant table: the key, the member, how the
// value travels and the rule for absent and null values. One generic reader and writer
// (WireRecord.cpp) applies every table, so the rules of the wire live in one place:
//
//   // PingResponse.h: the members, in wire order
//   class PingResponse : public GeneralResponse {
//   public:
//       int64_t timestamp = 0;
//       static const WireSchema wireSchema;
//       const WireSchema& schema() const override { return wireSchema; }
//   };
//   // the family's .cpp: the keys, after the base's keys
//   constexpr WireKey pingResponseKeys[] = {key<&PingResponse::timestamp>("ts").integerOnly()};
//   const WireSchema PingResponse::wireSchema{"PingResponse", &GeneralResponse::wireSchema, pingResponseKeys};
//
// The key builders and the codecs live in WireKeys.h, which only the files defining tables
// include.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "doz/utils/Json.h"

namespace nubo::core::packets {

class WireRecord;

/// How one kind of value travels: reading a present, non-null JSON value into a member and
/// writing the member back. Codecs are constant tables (WireKeys.h names them).
struct WireCodec {
    /// What an absent or null value means when the key does not say.
    enum class Absent : uint8_t {
        /// The read fails (numbers, booleans, enumerations).
        Fails,
        /// The member becomes none (text, lists, maps, records, JSON trees).
        IsNone,
        /// The member takes its empty value and the read goes on (compression: none).
        IsEmpty,
    };

    void (*read)(doz::utils::Json& json, const doz::utils::JsonValue& value, void* member);
    /// Writes the member's value; the key is already written.
    void (*write)(doz::utils::Json& json, const void* member);
    /// Stores the empty value: none, 0, false, compression none.
    void (*clear)(void* member);
    bool (*isNull)(const void* member);
    /// None, empty text or list, 0, false or compression none.
    bool (*isEmpty)(const void* member);
    Absent absent;
    /// Stores a text (the fallback of an optional text key); null for codecs that hold no text.
    void (*assignText)(void* member, std::string_view text) = nullptr;
};

/// The rule for a key whose value is absent or JSON null.
enum class WirePresence : uint8_t {
    /// The codec's rule.
    ByCodec,
    /// An absent or null value fails the read, and the message is dropped.
    Required,
    /// An absent or null value keeps the default: 0, false, none, or the key's fallback text.
    Optional,
    /// As Optional, and an object or array (a value that is not plain) also gives the default.
    Lenient,
    /// The value is taken only when it is an integer number (no fraction, no exponent);
    /// anything else, text included, gives 0.
    IntegerOnly,
};

/// One key of a record's table. Built with key<&Record::member>("name") and the modifiers below.
struct WireKey {
    std::string_view name;
    void* (*member)(WireRecord& record) = nullptr;
    const WireCodec* codec = nullptr;
    WirePresence presence = WirePresence::ByCodec;
    /// Read and written only while this holds for the record (status OK, manual mode); null: always.
    bool (*condition)(const WireRecord& record) = nullptr;
    /// Left out of the written object when the member holds none.
    bool omitNull = false;
    /// Left out of the written object when the member holds none, empty text or list, 0 or
    /// compression none.
    bool omitEmpty = false;
    /// Read from the decoded "cdata" payload when the record's "compression" read as zlib.
    bool payload = false;
    /// The text an Optional or Lenient text key takes for an absent value; null: none.
    const char* fallbackText = nullptr;

    constexpr WireKey required() const { return with(WirePresence::Required); }
    constexpr WireKey optional(const char* fallback = nullptr) const {
        WireKey k = with(WirePresence::Optional);
        k.fallbackText = fallback;
        return k;
    }
    constexpr WireKey lenient(const char* fallback = nullptr) const {
        WireKey k = with(WirePresence::Lenient);
        k.fallbackText = fallback;
        return k;
    }
    constexpr WireKey integerOnly() const { return with(WirePresence::IntegerOnly); }
    constexpr WireKey when(bool (*test)(const WireRecord&)) const {
        WireKey k = *this;
        k.condition = test;
        return k;
    }
    constexpr WireKey omittedWhenNull() const {
        WireKey k = *this;
        k.omitNull = true;
        return k;
    }
    constexpr WireKey omittedWhenEmpty() const {
        WireKey k = *this;
        k.omitEmpty = true;
        return k;
    }
    constexpr WireKey fromPayload() const {
        WireKey k = *this;
        k.payload = true;
        return k;
    }

private:
    constexpr WireKey with(WirePresence p) const {
        WireKey k = *this;
        k.presence = p;
        return k;
    }
};

/// What a compressed response's decoded "cdata" payload is.
enum class WirePayload : uint8_t {
    /// The record has no compressed payload.
    None,
    /// The decoded value is the value of the (one) payload key: a list or a map. A payload that
    /// cannot be decoded leaves the key none.
    Value,
    /// The decoded value is an object holding the payload keys. A payload that cannot be
    /// decoded fails the read.
    Object,
};

/// One level of a record's class tree: its keys, after those of its base.
struct WireSchema {
    /// The record's name, for failure traces.
    std::string_view name;
    const WireSchema* base = nullptr;
    std::span<const WireKey> keys = {};
    WirePayload payload = WirePayload::None;
    /// The keys in writing order, for the few records written in another order than read.
    std::optional<std::span<const WireKey>> writeOrder = std::nullopt;
    /// Reading steps a table cannot say (a fallback between two keys, a log line); when set it
    /// replaces the reading of this level's keys and may call readKeys itself.
    void (*read)(doz::utils::Json& json, const doz::utils::JsonValue& jsonData, WireRecord& record, const WireSchema& schema) = nullptr;
    /// As read, for writing.
    void (*write)(doz::utils::Json& json, const WireRecord& record, const WireSchema& schema) = nullptr;
};

/// A record of the wire. Reading and writing go through its schema, base levels first; a
/// failure of any key raises SerializationException naming the key and record, and the
/// message's parser drops the message.
class WireRecord : public doz::utils::Json::Serializable {
public:
    /// Writes every level's keys into the object the mapper has opened.
    void write(doz::utils::Json& json) const override;
    /// Reads every level's keys from the JSON object (or fails: a record is never read from a
    /// value that is not an object).
    void read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) override;

    /// The key table of the record's exact class.
    virtual const WireSchema& schema() const = 0;

    /// The record as standard JSON text: one object with the keys in table order, no type tag.
    std::string toJson() const;
};

/// The keys of one level, read by the shared rules (for WireSchema::read steps).
void readKeys(doz::utils::Json& json, const doz::utils::JsonValue& jsonData, WireRecord& record, const WireSchema& schema);
/// The keys of one level in writing order, written by the shared rules.
void writeKeys(doz::utils::Json& json, const WireRecord& record, const WireSchema& schema);

}  // namespace nubo::core::packets
