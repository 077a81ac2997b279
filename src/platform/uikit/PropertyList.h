#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform::uikit {

/// One value of a property-list dictionary: a boolean, an integer, a real or a text.
using PropertyValue = std::variant<bool, int64_t, double, std::string>;
using PropertyDictionary = std::map<std::string, PropertyValue>;

/// Property-list files whose root is a dictionary, through libplist: read in the XML or the
/// binary encoding, written as XML. Texts are UTF-8 and end at their first NUL.
class PropertyList {
public:
    PropertyList() = delete;

    /// The dictionary of the bytes; nullopt when they are not a property list, its root is not a
    /// dictionary, or its shape is refused before the library reads it: nested deeper than 32
    /// levels, values that hold themselves or are referred to more often than the file has bytes,
    /// a key holding a NUL (detail/PropertyListShape.h); why in `failure`. Entries of other kinds (arrays, dates,
    /// data, dictionaries) are left out.
    static std::optional<PropertyDictionary> parse(std::string_view bytes, std::string* failure = nullptr);
    /// The XML property list of the dictionary.
    static std::string toXml(const PropertyDictionary& dictionary);
};

}  // namespace platform::uikit
