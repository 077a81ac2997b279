#pragma once

// How the effect file's records are read and written: required members with the kind the record
// expects (a missing or mistyped member fails with SerializationException naming the key), float
// lists, and the type tags ("class") that choose a component's class from a closed table of
// the particle classes; a tag outside the table, or of another family, is refused.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace doz::utils {
class Json;
class JsonValue;
}  // namespace doz::utils

namespace doz::graphics::d3i::particles::detail {

const doz::utils::JsonValue& effectMember(const doz::utils::JsonValue& object, std::string_view key);
float effectFloat(const doz::utils::JsonValue& object, std::string_view key);
int32_t effectInt(const doz::utils::JsonValue& object, std::string_view key);
bool effectBool(const doz::utils::JsonValue& object, std::string_view key);
std::string effectString(const doz::utils::JsonValue& object, std::string_view key);
std::vector<float> effectFloats(const doz::utils::JsonValue& object, std::string_view key);
/// The object's type tag; SerializationException when it has none.
std::string effectTag(const doz::utils::JsonValue& object);
/// A member that must be an object (or an array with `array`).
const doz::utils::JsonValue& effectObject(const doz::utils::JsonValue& object, std::string_view key);
const doz::utils::JsonValue& effectArray(const doz::utils::JsonValue& object, std::string_view key);

void writeEffectFloats(doz::utils::Json& json, std::string_view key, const std::vector<float>& values);
/// Writes a JSON tree as the named member (or, without a name, as an array element).
void writeEffectTree(doz::utils::Json& json, const std::string* name, const doz::utils::JsonValue& value);

/// The tag member's name.
inline constexpr std::string_view effectTagKey = "class";

}  // namespace doz::graphics::d3i::particles::detail
