// The reading half of the object mapper.

#include <cmath>

#include "doz/files/FileHandle.h"
#include "doz/io/FileStreams.h"
#include "doz/io/Reader.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Json.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/JsonTypes.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/reflect/ClassReflection.h"
#include "doz/utils/reflect/ReflectionException.h"

namespace doz::utils {

using reflect::ContainerKind;
using reflect::Kind;
using reflect::ObjectHandle;
using reflect::ObjectRef;
using reflect::TypeDescriptor;

namespace {

// Counted in UTF-16 units rather than bytes, because excerpt measures and cuts the text after
// utf8ToUtf16.
constexpr size_t excerptUnits = 64;

// Outside text in a message is cut, so no payload (tokens, chat) ends up whole in logs.
std::string excerpt(std::string_view text) {
    std::u16string units = utf8ToUtf16(text);
    if (units.size() <= excerptUnits) return std::string(text);
    units.resize(excerptUnits);
    // A cut between the two halves of a surrogate pair would leave a lone high surrogate that has
    // no valid UTF-8 form, so it is dropped and 63 units remain. Plain text of 65 letters gives 64
    // letters and the three dots.
    if (isHighSurrogate(units.back())) units.pop_back();
    return utf16ToUtf8(units) + "...";
}

// Only the name is passed through excerpt, since it can come from the JSON; the type name comes
// from the descriptor and stays whole.
std::string readWhere(std::string_view name, const TypeDescriptor& type) {
    return excerpt(name) + " (" + type.fullName + ")";
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal ignoring the case of ASCII letters: enough for the one word compared so ("true").
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// Decimal text of an integer of type I: the shared long reader, then the width's range.
template <typename I>
std::optional<I> parseDecimalInteger(std::string_view text) {
    const std::optional<int64_t> value = parseLong(text);
    // The comparison is made in 64 bits before the cast, so "300" read as int8_t gives nullopt
    // instead of wrapping to 44.
    if (!value || *value < std::numeric_limits<I>::min() || *value > std::numeric_limits<I>::max()) return std::nullopt;
    return static_cast<I>(*value);
}

// A whole number within [min, max], from a long or a double node.
std::optional<int64_t> wholeNumber(const JsonValue& node, int64_t min, int64_t max) {
    // A long node is compared as an integer throughout, since a detour through double would lose
    // exactness above 2^53.
    if (node.isLong()) {
        const int64_t value = node.asLong();
        if (value < min || value > max) return std::nullopt;
        return value;
    }
    const double d = node.asDouble();
    // The bounds are -2^63 and 2^63, both exact as doubles; the upper one is excluded because the
    // largest int64_t is 2^63 - 1. Writing the test as a negated range also turns NaN away, as NaN
    // fails both comparisons. After that 3.0 passes as 3, while 3.5 differs from its truncation
    // and is refused.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d) return std::nullopt;
    const int64_t value = d2l(d);
    if (value < min || value > max) return std::nullopt;
    return value;
}

template <typename I>
bool storeWhole(const JsonValue& node, void* at) {
    const auto value = wholeNumber(node, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
    if (!value) return false;
    *static_cast<I*>(at) = static_cast<I>(*value);
    return true;
}

}  // namespace

// This throws on every path, and callers count on it: readValue goes straight on to read elements
// after the call, with no return in between.
void Json::failConversion(const JsonValue& jsonData, const TypeDescriptor& type) const {
    throw SerializationException("Unable to convert value to required type: " + excerpt(jsonData.toString()) + " (" + type.fullName + ")");
}

// readFields asks this only when ignoreUnknownFields is off. The answer false makes the unmatched
// member a "Field not found" error; true would skip that one member.
bool Json::ignoreUnknownField(const TypeDescriptor&, std::string_view) { return false; }

// Types other than records are built through the descriptor's make function. Records go through
// reflection in two attempts: the plain newInstance, then the declared no-argument constructor
// after setAccessible(true). The caller gets a handle that owns the instance, so an address taken
// from it is valid only while some owner lives.
ObjectHandle Json::newInstance(const TypeDescriptor& type) {
    if (type.kind != Kind::Record) {
        if (!type.make) throw SerializationException("Class cannot be created (missing no-arg constructor): " + type.fullName);
        return ObjectHandle{type.make(), &type};
    }
    // The failure of the first attempt is kept because, if the second one also ends in a
    // ReflectionException, this first one is reported as the cause.
    std::exception_ptr first;
    try {
        return reflect::ClassReflection::newInstance(type);
    } catch (const reflect::ReflectionException&) {
        first = std::current_exception();
    }
    try {
        reflect::Constructor constructor = reflect::ClassReflection::getDeclaredConstructor(type, {});
        constructor.setAccessible(true);
        return constructor.newInstance();
    } catch (const reflect::ReflectionException&) {
        // A member class that is not static gets its own message, so it must be tested before the
        // general one about the missing constructor.
        if (type.is(reflect::TypeFlag::Member) && !type.is(reflect::TypeFlag::Static)) {
            throw SerializationException("Class cannot be created (non-static member class): " + type.fullName, first);
        }
        throw SerializationException("Class cannot be created (missing no-arg constructor): " + type.fullName, first);
    } catch (const std::exception&) {
        // Reached when the second attempt fails with something other than a ReflectionException,
        // such as an error raised by the constructor itself; that error becomes the cause.
        throw SerializationException("Error constructing instance of class: " + type.fullName, std::current_exception());
    }
}

// Prepares target to hold a value of the given type and returns the address the caller must fill.
// That address can differ from target.address when the storage is nullable, so callers have to
// write through the result.
void* Json::createIn(ObjectRef target, const TypeDescriptor& type) {
    const TypeDescriptor& storage = *target.type;
    if (storage.kind == Kind::Nullable) {
        // With no subtype involved and no record to construct by reflection, the value can be
        // built directly inside the nullable storage.
        if (type.kind != Kind::Record && &type == storage.target) return storage.emplace(target.address, type);
        ObjectHandle instance = newInstance(type);
        void* object = instance.object.get();
        // share reports false when the instance does not fit what the storage holds, which is the
        // case for a type unrelated to storage.target.
        if (!storage.share(target.address, instance)) {
            throw SerializationException("Class is not a " + storage.target->fullName + ": " + type.fullName);
        }
        // An optional keeps a copy of the new instance, which dies here: the copy is what gets
        // filled. A shared pointer keeps the instance itself.
        return &type == storage.target ? storage.held(target.address) : object;
    }
    // Storage held by value has room for exactly one type, so even a valid subtype is refused
    // here; subtypes need the nullable branch above.
    if (&type != &storage) throw SerializationException("Class is not a " + storage.fullName + ": " + type.fullName);
    if (type.kind == Kind::Container) {
        // A container is reused in place and emptied first, so elements from before the read do
        // not mix with the new ones.
        type.clear(target.address);
        return target.address;
    }
    ObjectHandle instance = newInstance(type);
    if (!storage.moveFrom) throw SerializationException("Class cannot be assigned: " + type.fullName);
    // The fresh instance replaces the old value before any member is read. Fields that the JSON
    // leaves out therefore end with the value the constructor gave them, not with what target held
    // earlier.
    storage.moveFrom(target.address, instance.object.get());
    return target.address;
}

// Gives target its empty state: a nullable is reset, a tree becomes null, and other storage
// receives a newly made default value. Storage that lacks make or moveFrom keeps what it has.
void Json::storeAbsent(ObjectRef target) {
    const TypeDescriptor& storage = *target.type;
    if (storage.kind == Kind::Nullable) storage.reset(target.address);
    else if (storage.kind == Kind::Tree) storage.setTree(target.address, nullptr);
    else if (storage.make && storage.moveFrom) storage.moveFrom(target.address, storage.make().get());
}

// For nullable storage this call already changes the target, since it emplaces a value to write
// into. readText therefore parses first and asks for the slot only once it has a result. The
// caller's cast must agree with the kind of the type being read.
void* Json::scalarSlot(ObjectRef target) {
    const TypeDescriptor& storage = *target.type;
    return storage.kind == Kind::Nullable ? storage.emplace(target.address, *storage.target) : target.address;
}

// Needs typeName to be set, as it is dereferenced at once. A null result means "no tag" and covers
// a missing member as well as one holding null, an array or an object. getClass is asked before
// findType, so its answer wins when both know the tag.
const TypeDescriptor* Json::resolveTag(const JsonValue& jsonData, const TypeDescriptor& requested) {
    const JsonValue* member = jsonData.get(*typeName);
    if (!member || !(member->isString() || member->isNumber() || member->isBoolean())) return nullptr;
    const std::string tag = member->asString().value_or("");
    const TypeDescriptor* type = getClass(tag);
    if (!type) type = reflect::findType(tag);
    // Tags can name records and enums only; a scalar or container name is reported the same way as
    // an unknown one.
    if (!type || (type->kind != Kind::Record && type->kind != Kind::Enum)) {
        throw SerializationException(std::make_exception_ptr(reflect::ReflectionException("Class not found: " + excerpt(tag))));
    }
    // A tag from outside may only narrow the requested type, never replace it.
    if (!reflect::isAssignable(requested, *type)) {
        throw SerializationException("Class tag " + excerpt(tag) + " is not a " + requested.fullName + ".");
    }
    return type;
}

// Each child is read into a new element of the storage type and added only after the read
// succeeds, so a child that throws is not added, while those before it stay in the container.
void Json::readElements(const TypeDescriptor& type, const TypeDescriptor* elementType, const JsonValue& array, void* at) {
    const TypeDescriptor& storage = *type.element;
    const TypeDescriptor* known = elementType ? elementType : &detail::declaredOf(storage);
    for (const JsonValue& child : array) {
        std::shared_ptr<void> element = storage.make();
        // The null element type limits elementType to one level: for a list of lists it describes
        // the inner lists, and the elements of those fall back to their own declared type.
        readValue(known, nullptr, &child, ObjectRef{element.get(), &storage});
        type.add(at, element.get());
    }
}

void Json::readMembers(const TypeDescriptor& type, const TypeDescriptor* elementType, const JsonValue& object, void* at) {
    const TypeDescriptor& storage = *type.element;
    const TypeDescriptor* known = elementType ? elementType : &detail::declaredOf(storage);
    // Only a standard map leaves the tag member out, and only under its exact name; the engine's
    // maps take every member.
    const bool skipsTag = typeName && type.containerKind == ContainerKind::Map;
    for (const JsonValue& child : object) {
        const std::string& name = *child.name;
        if (skipsTag && name == *typeName) continue;
        std::shared_ptr<void> value = storage.make();
        readValue(known, nullptr, &child, ObjectRef{value.get(), &storage});
        type.put(at, name, value.get());
    }
}

// The central dispatcher, which calls itself again through readElements, readMembers and
// readFields. The type argument may be null, and then the declared type of the storage is used;
// jsonData may be null too, meaning the member was absent. Objects are handled first and leave
// early, apart from a list wrapper, which is swapped for its "items" node and continues with the
// steps for plain values.
void Json::readValue(const TypeDescriptor* type, const TypeDescriptor* elementType, const JsonValue* jsonData, ObjectRef target) {
    DepthGuard guard(depth);
    const TypeDescriptor& storage = *target.type;
    if (storage.kind == Kind::Tree) {
        if (!jsonData || jsonData->isNull()) {
            storage.setTree(target.address, nullptr);
        } else if (jsonData->isObject() && defaultSerializer && !(typeName && jsonData->get(*typeName))) {
            // An untagged object goes to defaultSerializer when one is set; a tagged one is kept
            // as a tree below, with its tag still in it.
            defaultSerializer->read(*this, *jsonData, storage, target.address);
        } else {
            // The target gets a JsonValue of its own, because the parsed root is destroyed when
            // readFile returns.
            storage.setTree(target.address, std::make_unique<JsonValue>(*jsonData));
        }
        return;
    }
    if (!jsonData) {
        storeAbsent(target);
        return;
    }
    const TypeDescriptor* requested = type ? type : &detail::declaredOf(storage);
    // A requested type (an element type set by a caller) must fit the storage it is read into.
    if (requested != &detail::declaredOf(storage) && !reflect::isAssignable(detail::declaredOf(storage), *requested)) {
        throw SerializationException("Class is not a " + detail::declaredOf(storage).fullName + ": " + requested->fullName);
    }

    if (jsonData->isObject()) {
        if (typeName) {
            // The tag is checked against the declared type of the storage, not against the type
            // the caller passed. It therefore replaces a caller's type whenever it fits the
            // storage.
            if (const TypeDescriptor* tagged = resolveTag(*jsonData, detail::declaredOf(storage))) requested = tagged;
        }
        // A vector is both the fixed array and the standard list: an object stands for one only
        // as the list's wrapper (while type tags are on), with the elements under "items".
        const bool listWrapper = typeName && requested->containerKind == ContainerKind::List;
        // With tags on, {"items": [1, 2]} read into a list continues as if the JSON had been [1,
        // 2].
        const JsonValue* items = listWrapper ? jsonData->get("items") : nullptr;
        if (items) {
            jsonData = items;
        } else if (listWrapper) {
            throw SerializationException("Unable to convert object to collection: " + excerpt(jsonData->toString()) + " (" +
                                         requested->fullName + ")");
        } else if (reflect::ClassReflection::isArray(*requested)) {
            throw SerializationException("Encountered JSON object when expected array of type: " + requested->fullName);
        } else {
            // A registered serializer comes before all built-in handling, including the "value"
            // wrapper and Serializable. createIn runs as an argument, so the instance already
            // stands in target when read is called.
            if (Serializer* serializer = getSerializer(*requested)) {
                serializer->read(*this, *jsonData, *requested, createIn(target, *requested));
                return;
            }
            if (requested->isScalar() || requested->kind == Kind::Enum) {
                // A scalar or enum may be wrapped in an object, which leaves room for a tag:
                // {"value": 5} into an int stores 5. If "value" is missing, get yields null and
                // the call ends in storeAbsent.
                readValue(requested, nullptr, jsonData->get("value"), target);
                return;
            }
            void* at = createIn(target, *requested);
            // castTo gives null when the type is not Serializable, so this serves as both the test
            // and the conversion. It comes before the container branch, so a container that is
            // Serializable reads itself.
            if (void* self = reflect::castTo(at, *requested, reflect::typeOf<Serializable>())) {
                static_cast<Serializable*>(self)->read(*this, *jsonData);
            } else if (requested->kind == Kind::Container) {
                if (requested->containerKind == ContainerKind::ObjectSet || requested->containerKind == ContainerKind::IntSet) {
                    // Sets are written as {"values": [...]}. Without that member nothing is added,
                    // and other members of the object are not looked at.
                    if (const JsonValue* values = jsonData->get("values")) {
                        if (!values->isArray()) failConversion(*values, *requested);
                        readElements(*requested, elementType, *values, at);
                    }
                } else if (requested->put) {
                    readMembers(*requested, elementType, *jsonData, at);
                } else {
                    // An Array or a Queue maps no members: an empty object gives an empty one.
                    readFields(ObjectRef{at, requested}, *jsonData);
                }
            } else {
                readFields(ObjectRef{at, requested}, *jsonData);
            }
            return;
        }
    }

    // Plain values, null among them, meet the serializer and then Serializable before the switch.
    // A JSON null for such a type is thus passed to its read and does not reach storeAbsent.
    if (Serializer* serializer = getSerializer(*requested)) {
        serializer->read(*this, *jsonData, *requested, createIn(target, *requested));
        return;
    }
    if (reflect::isAssignable(reflect::typeOf<Serializable>(), *requested)) {
        void* at = createIn(target, *requested);
        static_cast<Serializable*>(reflect::castTo(at, *requested, reflect::typeOf<Serializable>()))->read(*this, *jsonData);
        return;
    }

    switch (jsonData->type()) {
        case JsonValue::ValueType::array: {
            const bool sequence = requested->containerKind == ContainerKind::Array || requested->containerKind == ContainerKind::Queue ||
                                  requested->containerKind == ContainerKind::List;
            // Sets and maps do not accept a bare array; they are read from objects only, in the
            // branch above.
            if (!sequence) failConversion(*jsonData, *requested);
            readElements(*requested, elementType, *jsonData, createIn(target, *requested));
            return;
        }
        case JsonValue::ValueType::doubleValue:
        case JsonValue::ValueType::longValue: readNumber(*requested, *jsonData, target); return;
        case JsonValue::ValueType::booleanValue:
            if (requested->kind == Kind::Boolean) {
                *static_cast<bool*>(scalarSlot(target)) = jsonData->asBoolean();
                return;
            }
            // A boolean for a non-boolean type is treated as its text: a string receives "true",
            // while an int fails to parse it and ends in failConversion.
            readText(*requested, *jsonData, jsonData->asBoolean() ? "true" : "false", target);
            return;
        case JsonValue::ValueType::stringValue: readText(*requested, *jsonData, *jsonData->asString(), target); return;
        case JsonValue::ValueType::nullValue:
        // An object gets this far only as the "items" of a list wrapper, since the other object
        // paths have returned or thrown.
        case JsonValue::ValueType::object: storeAbsent(target); return;
    }
}

// Whole-number kinds refuse what they cannot hold exactly: 300 into a byte or 1.5 into an int ends
// in failConversion. Float and double take the converted value without such a check.
void Json::readNumber(const TypeDescriptor& type, const JsonValue& node, ObjectRef target) {
    bool stored = true;
    switch (type.kind) {
        case Kind::Float: *static_cast<float*>(scalarSlot(target)) = node.asFloat(); break;
        case Kind::Double: *static_cast<double*>(scalarSlot(target)) = node.asDouble(); break;
        case Kind::Int: stored = storeWhole<int32_t>(node, scalarSlot(target)); break;
        case Kind::Long: stored = storeWhole<int64_t>(node, scalarSlot(target)); break;
        case Kind::Short: stored = storeWhole<int16_t>(node, scalarSlot(target)); break;
        case Kind::Byte: stored = storeWhole<int8_t>(node, scalarSlot(target)); break;
        case Kind::Char: *static_cast<char16_t*>(scalarSlot(target)) = node.asChar(); break;
        case Kind::String: *static_cast<std::string*>(scalarSlot(target)) = node.asString().value_or(""); break;
        // Zero is false and other numbers are true, so 2 reads as true.
        case Kind::Boolean: *static_cast<bool*>(scalarSlot(target)) = node.asDouble() != 0; break;
        // Kinds without a numeric form, such as an enum, are tried as text; containers and records
        // end in failConversion there.
        default: readText(type, node, node.asString().value_or(""), target); return;
    }
    if (!stored) failConversion(node, type);
}

// Handles string nodes, and also numbers and booleans already turned into text. The node is passed
// along only for the error message. A case that cannot parse its text breaks out of the switch to
// the shared failConversion at the end.
void Json::readText(const TypeDescriptor& type, const JsonValue& node, std::string_view text, ObjectRef target) {
    switch (type.kind) {
        case Kind::String: *static_cast<std::string*>(scalarSlot(target)) = std::string(text); return;
        case Kind::Int:
            if (const auto v = parseDecimalInteger<int32_t>(text)) {
                *static_cast<int32_t*>(scalarSlot(target)) = *v;
                return;
            }
            break;
        case Kind::Long:
            if (const auto v = parseDecimalInteger<int64_t>(text)) {
                *static_cast<int64_t*>(scalarSlot(target)) = *v;
                return;
            }
            break;
        case Kind::Short:
            if (const auto v = parseDecimalInteger<int16_t>(text)) {
                *static_cast<int16_t*>(scalarSlot(target)) = *v;
                return;
            }
            break;
        case Kind::Byte:
            if (const auto v = parseDecimalInteger<int8_t>(text)) {
                *static_cast<int8_t*>(scalarSlot(target)) = *v;
                return;
            }
            break;
        case Kind::Float:
            if (const auto f = parseFloat(text)) {
                *static_cast<float*>(scalarSlot(target)) = *f;
                return;
            }
            break;
        case Kind::Double:
            if (const auto v = parseDouble(text)) {
                *static_cast<double*>(scalarSlot(target)) = *v;
                return;
            }
            break;
        // Text other than "true" stores false and is not an error, so "yes" and "1" both read as
        // false.
        case Kind::Boolean: *static_cast<bool*>(scalarSlot(target)) = equalsIgnoreAsciiCase(text, "true"); return;
        case Kind::Char: {
            const std::u16string units = utf8ToUtf16(text);
            // Empty text has no first unit to take, so it raises an error instead of storing a
            // zero character.
            if (units.empty()) throwStringIndexOutOfBoundsException("Index 0 out of bounds for length 0");
            *static_cast<char16_t*>(scalarSlot(target)) = units[0];
            return;
        }
        case Kind::Enum: {
            // enumNames selects which of the two lists is matched. The index found is stored as
            // the ordinal, so both lists have to be in ordinal order. The comparison is exact,
            // including case.
            const auto& names = enumNames ? type.enumNames : type.enumTexts;
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == text) {
                    type.setOrdinal(scalarSlot(target), static_cast<int32_t>(i));
                    return;
                }
            }
            break;
        }
        default: break;
    }
    failConversion(node, type);
}

// Every field read passes through here, so errors gain their location in one place. As the calls
// unwind, each enclosing field adds its own entry, and the trace runs from the innermost field
// outwards.
void Json::readFieldValue(ObjectRef record, const FieldMetadata& m, const JsonValue& member, const TypeDescriptor* elementType,
                          const TypeDescriptor& traceType) {
    try {
        void* at = m.field.address(record);
        const TypeDescriptor& storage = m.field.getStorageType();
        if (!at) throw reflect::ReflectionException("Object is not an instance of " + reflect::ClassReflection::toString(m.field.getDeclaringClass()));
        // A null for a primitive field is an error here, although readValue alone would send it to
        // storeAbsent. A null inside an array of primitives does not pass this test and takes that
        // milder route. A serializer for the storage type lifts the check, as it may give null a
        // meaning.
        if (member.isNull() && storage.isPrimitive() && !getSerializer(storage)) {
            throw reflect::ReflectionException("Argument not valid for field: " + m.field.getName());
        }
        readValue(&m.field.getType(), elementType, &member, ObjectRef{at, &storage});
    } catch (const reflect::ReflectionException&) {
        throw SerializationException("Error accessing field: " + readWhere(m.field.getName(), traceType), std::current_exception());
    } catch (SerializationException& e) {
        // Caught by non-const reference and rethrown with a bare throw, so the same exception
        // object travels up and keeps the entries already added.
        e.addTrace(readWhere(m.field.getName(), traceType));
        throw;
    } catch (const std::exception&) {
        SerializationException wrapped(std::current_exception());
        // The JSON position goes in first and the field second, matching the inside-out order of
        // the other entries.
        wrapped.addTrace(member.trace());
        wrapped.addTrace(readWhere(m.field.getName(), traceType));
        throw wrapped;
    }
}

// Walks the JSON members, not the fields, so a field that the JSON does not mention is left
// untouched.
void Json::readFields(ObjectRef record, const JsonValue& jsonData) {
    const TypeDescriptor& type = *record.type;
    FieldList& list = fieldList(type);
    std::string name;
    for (const JsonValue& member : jsonData) {
        name = member.name.value_or("");
        for (char& c : name) {
            // Only the lookup name is changed: "max hp" finds the field max_hp, while the messages
            // below show the name as it stood in the JSON.
            if (c == ' ') c = '_';
        }
        const auto found = list.index.find(name);
        if (found == list.index.end()) {
            // The tag is skipped only after the lookup fails, so a real field with the same name
            // as the tag is still read.
            if (typeName && *member.name == *typeName) continue;
            if (ignoreUnknownFields || ignoreUnknownField(type, *member.name)) continue;
            SerializationException e("Field not found: " + readWhere(*member.name, type));
            e.addTrace(member.trace());
            throw e;
        }
        const FieldMetadata& m = list.fields[found->second];
        // Deprecated fields are passed over only when ignoreDeprecated is on and readDeprecated is
        // off; the member then counts as known and raises no error.
        if (m.deprecated && ignoreDeprecated && !readDeprecated) continue;
        // A member named twice sets its field twice: the later value stays.
        readFieldValue(record, m, member, m.elementType, type);
    }
}

void Json::readField(ObjectRef record, std::string_view fieldName, std::string_view jsonName, const TypeDescriptor* elementType,
                     const JsonValue& jsonData) {
    const FieldMetadata* m = findField(*record.type, fieldName);
    if (!m) throw SerializationException("Field not found: " + readWhere(fieldName, *record.type));
    // An element type given by the caller takes precedence over the one recorded for the field.
    readField(record, m->field, jsonName, elementType ? elementType : m->elementType, jsonData);
}

void Json::readField(ObjectRef record, const reflect::Field& field, std::string_view jsonName, const TypeDescriptor* elementType,
                     const JsonValue& jsonData) {
    const JsonValue* member = jsonData.get(jsonName);
    // A missing member leaves the field as it is, unlike a member that is present with null, which
    // goes on to readFieldValue.
    if (!member) return;
    // The temporary metadata lives until the call returns, which is long enough for the reference
    // taken there. Errors name the class that declares the field, not the type of the record.
    readFieldValue(record, FieldMetadata(field), *member, elementType, field.getDeclaringClass());
}

// Fields are matched by name, and the target must have every field of the source; extra fields in
// the target are left alone. The copy proceeds field by field, so when one is missing, those
// before it have already been set.
void Json::copyFields(ObjectRef source, ObjectRef target) {
    fieldList(*target.type);
    for (const FieldMetadata& m : getFields(*source.type)) {
        const FieldMetadata* to = findField(*target.type, m.field.getName());
        if (!to) throw SerializationException("To object is missing field: " + m.field.getName());
        try {
            to->field.set(target, m.field.get(source));
        } catch (const reflect::ReflectionException&) {
            throw SerializationException("Error copying field: " + m.field.getName(), std::current_exception());
        }
    }
}

// The target must point to an object of the storage type. Failures in opening, parsing or mapping
// all surface as one SerializationException that names the path and carries the original as its
// cause. Mapping writes directly into target, so an error midway can leave it partly filled.
void Json::readFile(const std::string& path, void* target, const TypeDescriptor& storage, const TypeDescriptor* elementType) {
    try {
        io::FileInputStream input(path);
        const std::unique_ptr<JsonValue> root = reader->parse(input);
        readValue(nullptr, elementType, root.get(), ObjectRef{target, &storage});
    } catch (const std::exception&) {
        throw SerializationException("Error reading file: " + path, std::current_exception());
    }
}

}  // namespace doz::utils

namespace doz::utils {

// Differs from the path overload in its input: the handle supplies a reader that decodes UTF-8, so
// the parser receives characters instead of a byte stream. Mapping and error wrapping are the
// same.
void Json::readFile(const files::FileHandle& file, void* target, const TypeDescriptor& storage, const TypeDescriptor* elementType) {
    try {
        const std::unique_ptr<io::Reader> input = file.reader("UTF-8");
        const std::unique_ptr<JsonValue> root = reader->parse(*input);
        readValue(nullptr, elementType, root.get(), ObjectRef{target, &storage});
    } catch (const std::exception&) {
        throw SerializationException("Error reading file: " + file.toString(), std::current_exception());
    }
}

}  // namespace doz::utils
