#include "platform/uikit/PropertyList.h"

#include <plist/plist.h>

#include <memory>

#include "platform/uikit/detail/PropertyListShape.h"

namespace platform::uikit {

namespace {

// Larger files are not property lists this program writes.
constexpr size_t MAX_BYTES = 64u * 1024u * 1024u;

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistFree>;

std::optional<PropertyValue> valueOf(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PropertyValue(value != 0);
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return PropertyValue(static_cast<int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return PropertyValue(value);
        }
        case PLIST_STRING: {
            // Read in place: the copying getter aborts on a text with a NUL inside.
            uint64_t length = 0;
            const char* value = plist_get_string_ptr(node, &length);
            std::string text = value != nullptr ? std::string(value, static_cast<size_t>(length)) : std::string();
            return PropertyValue(text.substr(0, text.find('\0')));
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<PropertyDictionary> PropertyList::parse(std::string_view bytes, std::string* failure) {
    const auto fail = [failure](const char* why) -> std::optional<PropertyDictionary> {
        if (failure != nullptr) *failure = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.size() > MAX_BYTES) return fail("the file is too large");
    // The shape is checked in the form the library will read, before it reads a byte.
    const auto length = static_cast<uint32_t>(bytes.size());
    const bool binary = plist_is_binary(bytes.data(), length) != 0;
    if (auto problem = binary ? detail::binaryShapeProblem(bytes) : detail::xmlShapeProblem(bytes)) {
        if (failure != nullptr) *failure = std::move(*problem);
        return std::nullopt;
    }
    plist_t parsed = nullptr;
    if (binary) {
        plist_from_bin(bytes.data(), length, &parsed);
    } else {
        plist_from_xml(bytes.data(), length, &parsed);
    }
    const Node root(parsed);
    if (root == nullptr) return fail("not a property list");
    if (plist_get_node_type(parsed) != PLIST_DICT) return fail("the root is not a dictionary");
    PropertyDictionary dictionary;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(parsed, &iterator);
    while (iterator != nullptr) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(parsed, iterator, &key, &item);
        if (key == nullptr || item == nullptr) {
            std::free(key);
            break;
        }
        if (auto value = valueOf(item)) dictionary.insert_or_assign(key, std::move(*value));
        std::free(key);
    }
    std::free(iterator);
    return dictionary;
}

std::string PropertyList::toXml(const PropertyDictionary& dictionary) {
    const Node root(plist_new_dict());
    for (const auto& [key, value] : dictionary) {
        plist_t item = nullptr;
        switch (value.index()) {
            case 0: item = plist_new_bool(std::get<bool>(value) ? 1 : 0); break;
            case 1: item = plist_new_uint(static_cast<uint64_t>(std::get<int64_t>(value))); break;
            case 2: item = plist_new_real(std::get<double>(value)); break;
            default: item = plist_new_string(std::get<std::string>(value).c_str()); break;
        }
        plist_dict_set_item(root.get(), key.c_str(), item);
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml != nullptr ? xml : "", xml != nullptr ? length : 0);
    plist_to_xml_free(xml);
    return text;
}

}  // namespace platform::uikit
