// Feeds arbitrary bytes to the JSON reader. Any input must either parse or fail with a
// SerializationException, the same way whether the tree is built in place or through the
// callbacks. Every number's text must read back as its value, every child must know its parent. A
// parsed tree must print, copy and trace; in every dialect its compact and indented texts must
// read back to the same tree. The json dialect keeps every kind, so its
// text reads back unchanged at once; the others print some strings bare ("007", "Infinity"), which
// read back as numbers, so their text must be stable from the second reading on.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace {

using doz::utils::JsonReader;
using doz::utils::JsonValue;
using doz::utils::SerializationException;
using OutputType = doz::utils::JsonWriter::OutputType;

void check(bool condition) {
    if (!condition) std::abort();
}

/// The deepest first-child of a tree, to trace the longest path.
const JsonValue& deepest(const JsonValue& root) {
    const JsonValue* node = &root;
    while (node->child() != nullptr) node = node->child();
    return *node;
}

/// Builds the tree through the callbacks instead of in place.
class CallbackReader : public JsonReader::Callbacks {};

/// Every node's links, and every number's text read back as its value.
void checkNodes(const JsonValue& root) {
    std::vector<const JsonValue*> pending{&root};
    while (!pending.empty()) {
        const JsonValue& node = *pending.back();
        pending.pop_back();
        for (const JsonValue& item : node) {
            check(item.parent() == &node);
            pending.push_back(&item);
        }
        if (node.isDouble()) {
            const std::optional<double> read = doz::utils::parseDouble(*node.asString());
            check(read.has_value() && (std::bit_cast<uint64_t>(*read) == std::bit_cast<uint64_t>(node.asDouble()) ||
                                       (std::isnan(*read) && std::isnan(node.asDouble()))));
        } else if (node.isLong()) {
            check(doz::utils::parseLong(*node.asString()) == node.asLong());
        }
    }
}

/// The kinds, names and texts of a tree.
std::string dump(const JsonValue& value) {
    std::string out = value.name ? "<" + *value.name + ">" : "";
    out += std::to_string(static_cast<int>(value.type()));
    if (value.isValue()) return out + ":" + value.asString().value_or("~");
    out += "(";
    for (const JsonValue& item : value) out += dump(item) + ",";
    return out + ")";
}

void exercise(const JsonValue& root) {
    checkNodes(root);
    const std::string json = root.isValue() ? std::string() : *root.toJson(OutputType::json);
    root.prettyPrint(OutputType::minimal, 40);
    root.toString();
    deepest(root).trace();
    const JsonValue copy(root);
    if (root.isValue()) return;
    check(*copy.toJson(OutputType::json) == json);
    for (const OutputType type : {OutputType::json, OutputType::javascript, OutputType::minimal}) {
        JsonReader reader;
        const std::string text = *root.toJson(type);
        const std::unique_ptr<JsonValue> once = reader.parse(text);
        check(once != nullptr);
        const std::string settled = *once->toJson(type);
        if (type == OutputType::json) {
            check(settled == text);
        } else {
            const std::unique_ptr<JsonValue> twice = reader.parse(settled);
            check(twice != nullptr && *twice->toJson(type) == settled);
        }
        const std::unique_ptr<JsonValue> pretty = reader.parse(root.prettyPrint(type, 20));
        check(pretty != nullptr && *pretty->toJson(type) == settled);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonReader reader;
    CallbackReader callbacks;
    std::unique_ptr<JsonValue> root;
    std::unique_ptr<JsonValue> other;
    bool failed = false;
    try {
        root = reader.parse(text);
    } catch (const SerializationException&) {
        failed = true;
    }
    try {
        other = callbacks.parse(text);
        check(!failed);
    } catch (const SerializationException&) {
        check(failed);
    }
    if (failed) return 0;
    check((root == nullptr) == (other == nullptr));
    if (root) {
        check(dump(*root) == dump(*other));
        exercise(*root);
    }
    return 0;
}
