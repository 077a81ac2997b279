/*
 * Reads typed members out of a parsed effect tree, and writes number lists and whole trees back.
 * Each reader reaches its value through effectMember and checks the kind before converting, so a
 * missing or mistyped member ends in a SerializationException and not in a default value. Readers
 * that return a reference point into the caller's tree, which must outlive it; the others return
 * copies.
 */
#include "doz/graphics/d3i/particles/detail/EffectJson.h"

#include <string>

#include "doz/utils/Json.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::graphics::d3i::particles::detail {

using doz::utils::JsonValue;
using doz::utils::SerializationException;

namespace {

// Being noreturn, it lets a reader carry on after its check as if the kind were proven. For the
// key "count" and "an integer" the message is: Effect member "count" must be an integer.
[[noreturn]] void failEffectMember(std::string_view key, const char* expected) {
    throw SerializationException(std::string("Effect member \"").append(key).append("\" must be ").append(expected));
}

}  // namespace

const JsonValue& effectMember(const JsonValue& object, std::string_view key) {
    if (!object.isObject()) throw SerializationException(std::string("Expected an object holding \"").append(key).append("\""));
    const JsonValue* found = object.get(key);
    if (found == nullptr) throw SerializationException(std::string("Missing effect member: ").append(key));
    return *found;
}

// Converting to float can round: 16777217 comes back as 16777216.
float effectFloat(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isNumber()) failEffectMember(key, "a number");
    return value.asFloat();
}

int32_t effectInt(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isLong()) failEffectMember(key, "an integer");
    const int64_t number = value.asLong();
    // Compared while still 64 bits wide, because the cast would lose the upper bits: 2147483648
    // would turn into -2147483648.
    if (number < INT32_MIN || number > INT32_MAX) failEffectMember(key, "a 32-bit integer");
    return static_cast<int32_t>(number);
}

bool effectBool(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isBoolean()) failEffectMember(key, "a boolean");
    return value.asBoolean();
}

std::string effectString(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isString()) failEffectMember(key, "a string");
    // The pointer is dereferenced only after the isString check, and the text is copied out of the
    // tree.
    return *value.asString();
}

// An empty list gives an empty vector. One element that is not a number fails the whole list, and
// the error names the list's key, not the element's position.
std::vector<float> effectFloats(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectArray(object, key);
    std::vector<float> floats;
    floats.reserve(static_cast<size_t>(value.size()));
    for (const JsonValue& element : value) {
        if (!element.isNumber()) failEffectMember(key, "a list of numbers");
        floats.push_back(element.asFloat());
    }
    return floats;
}

std::string effectTag(const JsonValue& object) { return effectString(object, effectTagKey); }

const JsonValue& effectObject(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isObject()) failEffectMember(key, "an object");
    return value;
}

const JsonValue& effectArray(const JsonValue& object, std::string_view key) {
    const JsonValue& value = effectMember(object, key);
    if (!value.isArray()) failEffectMember(key, "a list");
    return value;
}

// An empty vector still writes its array, so effectFloats finds the key again instead of failing
// on a missing member.
void writeEffectFloats(doz::utils::Json& json, std::string_view key, const std::vector<float>& values) {
    json.writeArrayStart(key);
    for (const float value : values) json.writeValue(value);
    json.writeArrayEnd();
}

// Writes a value and everything below it, depth first, recursing once per nesting level. A null
// name means the value has no key, as for the root or a list element. For {"a":[1,2]} the calls
// are object start, array start "a", 1, 2, array end, object end.
void writeEffectTree(doz::utils::Json& json, const std::string* name, const JsonValue& value) {
    if (value.isObject() || value.isArray()) {
        if (value.isObject()) {
            if (name != nullptr) json.writeObjectStart(*name); else json.writeObjectStart();
        } else {
            if (name != nullptr) json.writeArrayStart(*name); else json.writeArrayStart();
        }
        for (const JsonValue& child : value) {
            // Names are passed on only inside an object; list elements go out without one even if
            // the child carries a name. The pointer refers to the child's own string, which
            // outlives the call.
            if (value.isObject() && child.name) {
                writeEffectTree(json, &*child.name, child);
            } else {
                writeEffectTree(json, nullptr, child);
            }
        }
        if (value.isObject()) json.writeObjectEnd(); else json.writeArrayEnd();
        return;
    }
    // Generic, because the scalars below have different types and each must reach the writeValue
    // overload for its own type.
    auto writeScalar = [&](const auto& scalar) {
        if (name != nullptr) json.writeValue(*name, scalar); else json.writeValue(scalar);
    };
    if (value.isBoolean()) {
        writeScalar(value.asBoolean());
    } else if (value.isLong()) {
        // Integers stay 64-bit integers; through a double, 9007199254740993 would become
        // 9007199254740992.
        writeScalar(value.asLong());
    } else if (value.isDouble()) {
        writeScalar(value.asDouble());
    } else if (value.isString()) {
        writeScalar(*value.asString());
    } else {
        // Of the JSON kinds only null is left here; the empty optional gives it a type that
        // writeValue can be called with.
        writeScalar(std::optional<std::string>());
    }
}

}  // namespace doz::graphics::d3i::particles::detail
