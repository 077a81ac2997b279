#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform::uikit {

namespace detail {
struct OtherValueAccess;
}

/// A value of a kind the program does not read (an array, a date, data, a dictionary, ...), held
/// as the library read it so that it is written back unchanged. Copies share it; it never changes.
class OtherValue {
public:
    /// Equal when the library sees the same values in the same order, to the last byte.
    bool operator==(const OtherValue& other) const;
    /// Fewer bytes than the value takes in XML: one per value inside it, and the bytes of its
    /// texts, data and keys.
    size_t leastXmlBytes() const { return least; }

private:
    friend struct detail::OtherValueAccess;
    OtherValue(std::shared_ptr<void> node, size_t least, bool holdsNul)
        : node(std::move(node)), least(least), holdsNul(holdsNul) {}

    std::shared_ptr<void> node;
    size_t least;
    // A text inside held a NUL: the copy holds the text before it, and equals no value read from
    // what it writes.
    bool holdsNul;
};

/// One value of a property-list dictionary: a boolean, an integer, a real, a text or a value of
/// another kind.
using PropertyValue = std::variant<bool, int64_t, double, std::string, OtherValue>;
using PropertyDictionary = std::map<std::string, PropertyValue>;

/// Property-list files whose root is a dictionary, through libplist: read in the XML or the
/// binary encoding, written as XML. Texts are UTF-8.
class PropertyList {
public:
    PropertyList() = delete;

    /// The dictionary of the bytes; nullopt when they are not a property list, its root is not a
    /// dictionary, or its shape is refused before the library reads it: nested deeper than 32
    /// levels, values that hold themselves or are referred to more often than the file has bytes,
    /// a key holding a NUL (detail/PropertyListShape.h); why in `failure`. Every entry is kept,
    /// texts whole (a NUL inside too), values of other kinds as OtherValue.
    static std::optional<PropertyDictionary> parse(std::string_view bytes, std::string* failure = nullptr);
    /// The XML property list of the dictionary. A text, inside a value of another kind too, is
    /// written up to a NUL inside it: see writesBack.
    static std::string toXml(const PropertyDictionary& dictionary);
    /// Whether the entry, written by toXml, reads back through parse as it is: not for a text
    /// holding a NUL (XML cannot hold one), a date finer than a second, a value that XML writes as
    /// another kind, or one nested too deep to be read in XML.
    static bool writesBack(const std::string& key, const PropertyValue& value);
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
