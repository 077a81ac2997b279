#include "platform/uikit/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <string_view>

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

// The tree of the bytes, once their size and shape allow the library to read them; null, why in
// `failure`, when it refuses them or their root is not a dictionary.
Node dictionaryTree(std::string_view bytes, std::string* failure) {
    const auto fail = [failure](std::string why) {
        if (failure != nullptr) *failure = std::move(why);
        return Node();
    };
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.size() > MAX_BYTES) return fail("the file is too large");
    // The shape is checked in the form the library will read, before it reads a byte.
    const auto length = static_cast<uint32_t>(bytes.size());
    const bool binary = plist_is_binary(bytes.data(), length) != 0;
    if (auto problem = binary ? detail::binaryShapeProblem(bytes) : detail::xmlShapeProblem(bytes)) {
        return fail(std::move(*problem));
    }
    plist_t parsed = nullptr;
    if (binary) {
        plist_from_bin(bytes.data(), length, &parsed);
    } else {
        plist_from_xml(bytes.data(), length, &parsed);
    }
    Node root(parsed);
    if (root == nullptr) return fail("not a property list");
    if (plist_get_node_type(parsed) != PLIST_DICT) return fail("the root is not a dictionary");
    return root;
}

std::string xmlOf(plist_t node) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    std::string text(xml != nullptr ? xml : "", xml != nullptr ? length : 0);
    plist_to_xml_free(xml);
    return text;
}

// Whether two trees hold the same values in the same order, to the last byte of every text and
// data. Their depth was bounded by their shape.
bool sameTree(plist_t a, plist_t b) {
    const plist_type type = plist_get_node_type(a);
    if (type != plist_get_node_type(b)) return false;
    switch (type) {
        case PLIST_DICT: {
            if (plist_dict_get_size(a) != plist_dict_get_size(b)) return false;
            plist_dict_iter left = nullptr;
            plist_dict_iter right = nullptr;
            plist_dict_new_iter(a, &left);
            plist_dict_new_iter(b, &right);
            bool same = true;
            for (uint32_t i = 0; same && i < plist_dict_get_size(a); ++i) {
                char* leftKey = nullptr;
                char* rightKey = nullptr;
                plist_t leftItem = nullptr;
                plist_t rightItem = nullptr;
                plist_dict_next_item(a, left, &leftKey, &leftItem);
                plist_dict_next_item(b, right, &rightKey, &rightItem);
                same = leftKey != nullptr && rightKey != nullptr && std::string_view(leftKey) == rightKey &&
                       leftItem != nullptr && rightItem != nullptr && sameTree(leftItem, rightItem);
                std::free(leftKey);
                std::free(rightKey);
            }
            std::free(left);
            std::free(right);
            return same;
        }
        case PLIST_ARRAY: {
            if (plist_array_get_size(a) != plist_array_get_size(b)) return false;
            for (uint32_t i = 0; i < plist_array_get_size(a); ++i) {
                if (!sameTree(plist_array_get_item(a, i), plist_array_get_item(b, i))) return false;
            }
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            uint64_t leftLength = 0;
            uint64_t rightLength = 0;
            const char* left = plist_get_string_ptr(a, &leftLength);
            const char* right = plist_get_string_ptr(b, &rightLength);
            return std::string_view(left, left != nullptr ? leftLength : 0) ==
                   std::string_view(right, right != nullptr ? rightLength : 0);
        }
        case PLIST_DATA: {
            uint64_t leftLength = 0;
            uint64_t rightLength = 0;
            const char* left = plist_get_data_ptr(a, &leftLength);
            const char* right = plist_get_data_ptr(b, &rightLength);
            return std::string_view(left, left != nullptr ? leftLength : 0) ==
                   std::string_view(right, right != nullptr ? rightLength : 0);
        }
        default: return plist_compare_node_value(a, b) != 0;
    }
}

}  // namespace

std::optional<PropertyDictionary> PropertyList::parse(std::string_view bytes, std::string* failure) {
    const Node root = dictionaryTree(bytes, failure);
    if (root == nullptr) return std::nullopt;
    plist_t parsed = root.get();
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

std::optional<std::string> PropertyList::withoutEntry(std::string_view bytes, const std::string& key,
                                                      std::string* failure) {
    const Node before = dictionaryTree(bytes, failure);
    if (before == nullptr) return std::nullopt;
    const bool binary = plist_is_binary(bytes.data(), static_cast<uint32_t>(bytes.size())) != 0;
    std::optional<std::string> rest = binary ? detail::binaryWithoutEntry(bytes, key) : detail::xmlWithoutEntry(bytes, key);
    // What is left must read as the file without the entry, to the last value: the library's
    // reading of both is the judge, so an entry it sees where the cut did not (a key written with
    // character references, say) leaves the file as it was.
    const Node after = rest ? dictionaryTree(*rest, nullptr) : Node();
    plist_dict_remove_item(before.get(), key.c_str());
    if (after == nullptr || !sameTree(before.get(), after.get())) {
        if (failure != nullptr) *failure = "the entry cannot be taken out alone";
        return std::nullopt;
    }
    return rest;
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
    return xmlOf(root.get());
}

}  // namespace platform::uikit
