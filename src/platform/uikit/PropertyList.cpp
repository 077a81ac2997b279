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

// Calls `visit` with each item of the array, in order. Through the library's iterator: its
// lookup by index walks the items from the first, so a loop over it takes the square of their number.
template <typename Visit>
void forEachItem(plist_t array, Visit visit) {
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, iterator, &item);
        if (item == nullptr) break;
        visit(item);
    }
    std::free(iterator);
}

// What a tree the library read takes in XML, and a copy of it to write. `leastXmlBytes` counts
// fewer bytes than the tree takes: one per value, and its texts, data and keys. The library's own
// copy keeps the length of a text with a NUL inside but copies the text only up to the NUL, and
// its writer then reads past the copy: a tree holding such a text (`holdsNul`) is copied here, the
// text up to the NUL. The tree's depth was bounded by its shape.
struct TreeMeasure {
    size_t leastXmlBytes = 0;
    bool holdsNul = false;

    void measure(plist_t node) {
        ++leastXmlBytes;
        switch (plist_get_node_type(node)) {
            case PLIST_DICT:
                forEachEntry(node, [this](const char* key, plist_t item) {
                    leastXmlBytes += std::string_view(key).size();
                    measure(item);
                });
                break;
            case PLIST_ARRAY: forEachItem(node, [this](plist_t item) { measure(item); }); break;
            case PLIST_STRING: {
                const std::string_view text = textOf(node);
                leastXmlBytes += text.size();
                holdsNul = holdsNul || text.find('\0') != std::string_view::npos;
                break;
            }
            case PLIST_DATA: {
                uint64_t length = 0;
                if (plist_get_data_ptr(node, &length) != nullptr) leastXmlBytes += static_cast<size_t>(length);
                break;
            }
            default: break;
        }
    }

    plist_t copy(plist_t node) const { return holdsNul ? copyCuttingTexts(node) : plist_copy(node); }

private:
    static std::string_view textOf(plist_t node) {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return text != nullptr ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
    }

    template <typename Visit>
    static void forEachEntry(plist_t dictionary, Visit visit) {
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(dictionary, &iterator);
        for (uint32_t i = 0; i < plist_dict_get_size(dictionary); ++i) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(dictionary, iterator, &key, &item);
            if (key != nullptr && item != nullptr) visit(key, item);
            std::free(key);
        }
        std::free(iterator);
    }

    static plist_t copyCuttingTexts(plist_t node) {
        switch (plist_get_node_type(node)) {
            case PLIST_DICT: {
                plist_t copy = plist_new_dict();
                forEachEntry(node, [copy](const char* key, plist_t item) { plist_dict_set_item(copy, key, copyCuttingTexts(item)); });
                return copy;
            }
            case PLIST_ARRAY: {
                plist_t copy = plist_new_array();
                forEachItem(node, [copy](plist_t item) { plist_array_append_item(copy, copyCuttingTexts(item)); });
                return copy;
            }
            case PLIST_STRING: {
                const std::string_view text = textOf(node);
                return plist_new_string(std::string(text.substr(0, text.find('\0'))).c_str());
            }
            default: return plist_copy(node);
        }
    }
};

}  // namespace

namespace detail {

struct OtherValueAccess {
    // A copy of the node, shared by the copies of the value.
    static OtherValue of(plist_t node) {
        TreeMeasure tree;
        tree.measure(node);
        return OtherValue(std::shared_ptr<void>(tree.copy(node), PlistFree()), tree.leastXmlBytes, tree.holdsNul);
    }
    static plist_t node(const OtherValue& value) { return static_cast<plist_t>(value.node.get()); }
};

}  // namespace detail

namespace {

PropertyValue valueOf(plist_t node) {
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
            // Read in place and whole: the copying getter aborts on a text with a NUL inside.
            uint64_t length = 0;
            const char* value = plist_get_string_ptr(node, &length);
            return PropertyValue(value != nullptr ? std::string(value, static_cast<size_t>(length)) : std::string());
        }
        default: return PropertyValue(detail::OtherValueAccess::of(node));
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
            plist_array_iter right = nullptr;
            plist_array_new_iter(b, &right);
            bool same = true;
            forEachItem(a, [&](plist_t leftItem) {
                plist_t rightItem = nullptr;
                plist_array_next_item(b, right, &rightItem);
                same = same && rightItem != nullptr && sameTree(leftItem, rightItem);
            });
            std::free(right);
            return same;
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
        dictionary.insert_or_assign(key, valueOf(item));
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
            case 3: item = plist_new_string(std::get<std::string>(value).c_str()); break;
            default: item = plist_copy(detail::OtherValueAccess::node(std::get<OtherValue>(value))); break;
        }
        plist_dict_set_item(root.get(), key.c_str(), item);
    }
    return xmlOf(root.get());
}

bool PropertyList::writesBack(const std::string& key, const PropertyValue& value) {
    const PropertyDictionary entry{{key, value}};
    const std::string xml = toXml(entry);
    return parse(xml) == entry;
}

bool OtherValue::operator==(const OtherValue& other) const {
    return node == other.node || (holdsNul == other.holdsNul && sameTree(detail::OtherValueAccess::node(*this),
                                                                         detail::OtherValueAccess::node(other)));
}

}  // namespace platform::uikit
