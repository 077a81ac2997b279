#pragma once

// Building key tables: key<&Record::member>("name") picks the codec from the member's type;
// a second argument names another codec where the wire form differs from the member's plain
// form (a long carried as decimal text, a date carried in seconds). Included only by the
// sources that define tables, never by record headers.
//
// Member types and their default codecs:
//   int32_t, int64_t, double, bool         numbers and booleans; absent or null fails the read
//   std::optional<int32_t>, std::optional<int64_t>  a number that may be none (a 32-bit number
//                                          out of range reads as none)
//   std::optional<std::string>             text; absent or null reads as none
//   E, std::optional<E> (wire enum)        the enumeration's wire id, never its ordinal
//   CompressionType                        its name ("none", "zlib"); anything else reads as none
//   std::optional<R> (R a WireRecord, or any record that maps itself) a nested object
//   std::optional<std::vector<V>>          an array of V (records, text, numbers, wire enums by id)
//   std::vector<V>                         an array of V that is never none: absent or null reads as
//                                          empty, and it is always written
//   std::optional<std::map<std::string, V>> an object of named V (text, int32_t, double)
//   std::shared_ptr<const JsonValue>       any JSON value, kept as a tree
// A JSON null inside an array or map reads as the element's empty value, as the object mapper
// reads it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "doz/utils/Enums.h"
#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::packets::wire {

using doz::utils::Json;
using doz::utils::JsonValue;

// Scalar conversions, by the object mapper's rules (numeric text reads as a number, a number
// reads as its decimal text; objects and arrays fail).
int32_t readInt32(Json& json, const JsonValue& value);
int64_t readInt64(Json& json, const JsonValue& value);
double readDouble(Json& json, const JsonValue& value);
bool readBoolean(Json& json, const JsonValue& value);
std::string readText(Json& json, const JsonValue& value);
/// The member a codec is handed, as the type it holds.
template <typename T>
T& as(void* member) {
    return *static_cast<T*>(member);
}
template <typename T>
const T& as(const void* member) {
    return *static_cast<const T*>(member);
}
/// The writer the mapper is writing with.
doz::utils::JsonWriter& writerOf(Json& json);
/// Fails the read: the value is not of the kind the key needs.
[[noreturn]] void failKind(const JsonValue& value, std::string_view expected);
/// An int32_t carried as decimal text (a number reads as its text); other text fails the read.
int32_t readInt32Text(Json& json, const JsonValue& value);
/// Fails the read unless the object's type tag "class" is absent or exactly `tag`.
void checkClassTag(const JsonValue& object, std::string_view tag);

// Codecs of the plain member types.
extern const WireCodec int32Codec;
extern const WireCodec int64Codec;
extern const WireCodec optionalInt32Codec;
extern const WireCodec optionalInt64Codec;
extern const WireCodec doubleCodec;
extern const WireCodec booleanCodec;
extern const WireCodec textCodec;
extern const WireCodec treeCodec;
extern const WireCodec compressionCodec;

// Codecs for wire forms that differ from the member's plain form.
/// int32_t carried as decimal text (a JSON number works too: it reads as its decimal text).
extern const WireCodec int32TextCodec;
/// int64_t carried as decimal text, as above.
extern const WireCodec int64TextCodec;
/// A time as int64_t milliseconds since 1970, carried as whole seconds (written rounded toward zero).
extern const WireCodec secondsCodec;
/// A time as int64_t milliseconds since 1970, carried as ISO 8601 date-time text with any offset
/// ("2023-11-14T22:13:20Z", "...+02:00"); text that is no such time fails the read. Written in the
/// device's zone with its offset; reading and writing need the installed host.
extern const WireCodec isoDateCodec;
/// Text carried in the hexadecimal form of Utility::stringToHex, read back with hexToString. That
/// form holds two digits per character only for U+0010 to U+00FF, so writing a text with any
/// other character fails rather than send it corrupted.
extern const WireCodec hexTextCodec;

// Elements of arrays and values of maps.
void readElement(Json& json, const JsonValue& value, std::string& element);
void readElement(Json& json, const JsonValue& value, int32_t& element);
void readElement(Json& json, const JsonValue& value, int64_t& element);
void readElement(Json& json, const JsonValue& value, double& element);
void writeElement(Json& json, const std::string& element);
void writeElement(Json& json, int32_t element);
void writeElement(Json& json, int64_t element);
void writeElement(Json& json, double element);

template <doz::utils::WireEnum E>
void readElement(Json& json, const JsonValue& value, E& element) {
    element = enums::fromId<E>(readInt32(json, value));
}

template <doz::utils::WireEnum E>
void writeElement(Json& json, E element) {
    writerOf(json).value(doz::utils::enumId(element));
}

template <typename R>
    requires std::is_base_of_v<Json::Serializable, R>
void readElement(Json& json, const JsonValue& value, R& element) {
    if (!value.isObject()) failKind(value, "an object");
    element.read(json, value);
}

template <typename R>
    requires std::is_base_of_v<Json::Serializable, R>
void writeElement(Json& json, const R& element) {
    writerOf(json).object();
    element.write(json);
    writerOf(json).pop();
}

/// The wire id of E.
template <doz::utils::WireEnum E>
struct EnumCodec {
    static void read(Json& json, const JsonValue& value, void* m) { *static_cast<E*>(m) = enums::fromId<E>(readInt32(json, value)); }
    static void write(Json& json, const void* m) { writerOf(json).value(doz::utils::enumId(*static_cast<const E*>(m))); }
    static void clear(void*) {}
    static bool isNull(const void*) { return false; }
    static bool isEmpty(const void*) { return false; }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::Fails};
};

/// The wire id of E, or none.
template <doz::utils::WireEnum E>
struct OptionalEnumCodec {
    static std::optional<E>& at(void* m) { return *static_cast<std::optional<E>*>(m); }
    static const std::optional<E>& at(const void* m) { return *static_cast<const std::optional<E>*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) { at(m) = enums::fromId<E>(readInt32(json, value)); }
    static void write(Json& json, const void* m) {
        if (at(m)) writerOf(json).value(doz::utils::enumId(*at(m)));
        else writerOf(json).value(nullptr);
    }
    static void clear(void* m) { at(m).reset(); }
    static bool isNull(const void* m) { return !at(m); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isNull, WireCodec::Absent::IsNone};
};

/// The wire id of E carried as its decimal text ("2"; a number reads as its text). Text that is
/// no decimal integer, or an id no constant has, fails the read.
template <doz::utils::WireEnum E>
struct EnumTextCodec {
    static void read(Json& json, const JsonValue& value, void* m) {
        *static_cast<E*>(m) = enums::fromId<E>(readInt32Text(json, value));
    }
    static void write(Json& json, const void* m) { writerOf(json).value(std::to_string(doz::utils::enumId(*static_cast<const E*>(m)))); }
    static void clear(void*) {}
    static bool isNull(const void*) { return false; }
    static bool isEmpty(const void*) { return false; }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::Fails};
};

/// A nested record (a WireRecord or any other record that maps itself), or none.
template <typename R>
struct RecordCodec {
    static std::optional<R>& at(void* m) { return *static_cast<std::optional<R>*>(m); }
    static const std::optional<R>& at(const void* m) { return *static_cast<const std::optional<R>*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) { readElement(json, value, at(m).emplace()); }
    static void write(Json& json, const void* m) {
        if (at(m)) writeElement(json, *at(m));
        else writerOf(json).value(nullptr);
    }
    static void clear(void* m) { at(m).reset(); }
    static bool isNull(const void* m) { return !at(m); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isNull, WireCodec::Absent::IsNone};
};

/// An array of V, or none.
template <typename V>
struct ListCodec {
    using List = std::optional<std::vector<V>>;
    static List& at(void* m) { return *static_cast<List*>(m); }
    static const List& at(const void* m) { return *static_cast<const List*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) {
        if (!value.isArray()) failKind(value, "an array");
        std::vector<V>& list = at(m).emplace();
        list.reserve(static_cast<size_t>(value.size()));
        for (const JsonValue& element : value) {
            V& item = list.emplace_back();
            if (!element.isNull()) readElement(json, element, item);
        }
    }
    static void write(Json& json, const void* m) {
        if (!at(m)) {
            writerOf(json).value(nullptr);
            return;
        }
        writerOf(json).array();
        for (const V& item : *at(m)) writeElement(json, item);
        writerOf(json).pop();
    }
    static void clear(void* m) { at(m).reset(); }
    static bool isNull(const void* m) { return !at(m); }
    static bool isEmpty(const void* m) { return !at(m) || at(m)->empty(); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::IsNone};
};

/// An array of V that is never none.
template <typename V>
struct VectorCodec {
    static std::vector<V>& at(void* m) { return *static_cast<std::vector<V>*>(m); }
    static const std::vector<V>& at(const void* m) { return *static_cast<const std::vector<V>*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) {
        std::optional<std::vector<V>> list;
        ListCodec<V>::read(json, value, &list);
        at(m) = std::move(*list);
    }
    static void write(Json& json, const void* m) {
        writerOf(json).array();
        for (const V& item : at(m)) writeElement(json, item);
        writerOf(json).pop();
    }
    static void clear(void* m) { at(m).clear(); }
    static bool isNull(const void*) { return false; }
    static bool isEmpty(const void* m) { return at(m).empty(); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::IsNone};
};

/// An array of records R, or none, each element object beginning with the type tag "class":
/// R::classTag. On reading, an element's tag, when present, must be exactly that name; any other
/// tag fails the read, so a message never chooses what is created.
template <typename R>
struct TaggedListCodec {
    using List = std::optional<std::vector<R>>;
    static List& at(void* m) { return *static_cast<List*>(m); }
    static const List& at(const void* m) { return *static_cast<const List*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) {
        if (!value.isArray()) failKind(value, "an array");
        std::vector<R>& list = at(m).emplace();
        list.reserve(static_cast<size_t>(value.size()));
        for (const JsonValue& element : value) {
            if (!element.isObject()) failKind(element, "an object");
            checkClassTag(element, R::classTag);
            list.emplace_back().read(json, element);
        }
    }
    static void write(Json& json, const void* m) {
        doz::utils::JsonWriter& writer = writerOf(json);
        if (!at(m)) {
            writer.value(nullptr);
            return;
        }
        writer.array();
        for (const R& item : *at(m)) {
            writer.object();
            writer.name("class");
            writer.value(R::classTag);
            item.write(json);
            writer.pop();
        }
        writer.pop();
    }
    static void clear(void* m) { at(m).reset(); }
    static bool isNull(const void* m) { return !at(m); }
    static bool isEmpty(const void* m) { return !at(m) || at(m)->empty(); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::IsNone};
};

/// An object of named V, or none.
template <typename V>
struct MapCodec {
    using Map = std::optional<std::map<std::string, V>>;
    static Map& at(void* m) { return *static_cast<Map*>(m); }
    static const Map& at(const void* m) { return *static_cast<const Map*>(m); }
    static void read(Json& json, const JsonValue& value, void* m) {
        if (!value.isObject()) failKind(value, "an object");
        std::map<std::string, V>& map = at(m).emplace();
        for (const JsonValue& member : value) {
            V item{};
            if (!member.isNull()) readElement(json, member, item);
            map.insert_or_assign(member.name.value_or(""), std::move(item));
        }
    }
    static void write(Json& json, const void* m) {
        if (!at(m)) {
            writerOf(json).value(nullptr);
            return;
        }
        writerOf(json).object();
        for (const auto& [name, item] : *at(m)) {
            writerOf(json).name(name);
            writeElement(json, item);
        }
        writerOf(json).pop();
    }
    static void clear(void* m) { at(m).reset(); }
    static bool isNull(const void* m) { return !at(m); }
    static bool isEmpty(const void* m) { return !at(m) || at(m)->empty(); }
    static constexpr WireCodec codec{&read, &write, &clear, &isNull, &isEmpty, WireCodec::Absent::IsNone};
};

namespace detail {

template <typename P>
struct MemberPointer;
template <typename C, typename V>
struct MemberPointer<V C::*> {
    using Class = C;
    using Value = V;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Held = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <typename T>
struct IsTextMap : std::false_type {};
template <typename T>
struct IsTextMap<std::map<std::string, T>> : std::true_type {
    using Value = T;
};

template <typename>
inline constexpr bool unsupported = false;

template <auto Member>
void* memberOf(WireRecord& record) {
    using P = MemberPointer<decltype(Member)>;
    static_assert(std::is_base_of_v<WireRecord, typename P::Class>, "a key names a member of a wire record");
    return &(static_cast<typename P::Class&>(record).*Member);
}

/// The codec of a member type (see the list at the top of this file).
template <typename V>
constexpr const WireCodec* codecFor() {
    if constexpr (std::is_same_v<V, int32_t>) return &int32Codec;
    else if constexpr (std::is_same_v<V, int64_t>) return &int64Codec;
    else if constexpr (std::is_same_v<V, std::optional<int32_t>>) return &optionalInt32Codec;
    else if constexpr (std::is_same_v<V, std::optional<int64_t>>) return &optionalInt64Codec;
    else if constexpr (std::is_same_v<V, double>) return &doubleCodec;
    else if constexpr (std::is_same_v<V, bool>) return &booleanCodec;
    else if constexpr (std::is_same_v<V, std::optional<std::string>>) return &textCodec;
    else if constexpr (std::is_same_v<V, std::shared_ptr<const JsonValue>>) return &treeCodec;
    else if constexpr (std::is_same_v<V, enums::CompressionType>) return &compressionCodec;
    else if constexpr (doz::utils::WireEnum<V>) return &EnumCodec<V>::codec;
    else if constexpr (IsOptional<V>::value) {
        using H = typename IsOptional<V>::Held;
        if constexpr (doz::utils::WireEnum<H>) return &OptionalEnumCodec<H>::codec;
        else if constexpr (std::is_base_of_v<Json::Serializable, H>) return &RecordCodec<H>::codec;
        else if constexpr (IsVector<H>::value) return &ListCodec<typename IsVector<H>::Element>::codec;
        else if constexpr (IsTextMap<H>::value) return &MapCodec<typename IsTextMap<H>::Value>::codec;
        else static_assert(unsupported<V>, "no codec for this member type: name one");
    } else if constexpr (IsVector<V>::value) {
        return &VectorCodec<typename IsVector<V>::Element>::codec;
    } else {
        static_assert(unsupported<V>, "no codec for this member type: name one");
    }
}

}  // namespace detail

/// The key `name` of the member, with the codec of the member's type.
template <auto Member>
constexpr WireKey key(std::string_view name) {
    using V = typename detail::MemberPointer<decltype(Member)>::Value;
    return WireKey{name, &detail::memberOf<Member>, detail::codecFor<V>()};
}

/// The key `name` of the member, with a named codec.
template <auto Member>
constexpr WireKey key(std::string_view name, const WireCodec& codec) {
    return WireKey{name, &detail::memberOf<Member>, &codec};
}

}  // namespace nubo::core::packets::wire
