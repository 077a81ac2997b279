// Feeds arbitrary bytes to the JSON reader. Any input must either parse or fail with a
// SerializationException. A parsed tree must print, copy and trace; in every dialect its compact
// and indented texts must read back to the same tree. The json dialect keeps every kind, so its
// text reads back unchanged at once; the others print some strings bare ("007", "Infinity"), which
// read back as numbers, so their text must be stable from the second reading on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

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

void exercise(const JsonValue& root) {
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
    std::unique_ptr<JsonValue> root;
    try {
        root = reader.parse(text);
    } catch (const SerializationException&) {
        return 0;
    }
    if (root) exercise(*root);
    return 0;
}
