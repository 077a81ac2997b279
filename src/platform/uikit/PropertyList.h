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
    /// The property list `bytes` without the entry of its top dictionary under `key` (of ASCII
    /// characters), in its own form: every other entry keeps its bytes, of whatever kind (arrays,
    /// dates, data, nested dictionaries, texts holding a NUL), and so does the rest of an XML
    /// file; the value of a binary file's entry, unless another entry refers to it, does not stay
    /// in the file. `bytes` themselves when there is no such entry. nullopt, why in `failure`,
    /// when `parse` refuses the bytes or the entry cannot be taken out alone (what is left would
    /// read as more than the file without it).
    static std::optional<std::string> withoutEntry(std::string_view bytes, const std::string& key,
                                                   std::string* failure = nullptr);
};

}  // namespace platform::uikit
